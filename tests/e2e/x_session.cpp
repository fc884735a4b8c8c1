// The private X display, the program under test on it, and xdotool driving it.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x_session.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

namespace {

// Nothing the test starts may outlive it, not even when it is killed outright.
void dieWithParent(pid_t parent) {
    // The kernel sends this child SIGKILL once its parent dies. The check below covers a parent
    // that ended between the fork and this call, when no signal would ever come.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A child whose parent has already gone has been handed to another process, so getppid no
    // longer matches the pid taken before the fork and the child leaves at once.
    if (getppid() != parent)
        _exit(1);
}

// Xvfb writes its display number on this descriptor once it accepts connections.
// Ends a child process: a few seconds to shut down cleanly, then no more. Leaves pid at -1.
void endProcess(pid_t &pid) {
    // A pid of -1 or 0 does nothing, so stop may be called again by a destructor after a failed
    // start has already ended the process.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    // 100 polls of 50 ms give SIGTERM up to five seconds before SIGKILL.
    for (int i = 0; i < 100; ++i) {
        // WNOHANG reaps the child without blocking if it has exited, so it never lingers as a
        // zombie.
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        usleep(50 * 1000);
    }
    ::kill(pid, SIGKILL);
    // After SIGKILL this blocks until the child is reaped.
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// The descriptor number handed to Xvfb with -displayfd; the child moves the pipe's write end onto
// it.
constexpr int kDisplayFd = 3;
// Bounds both Xvfb's and the window manager's start-up; the error messages divide it by 1000 to
// give seconds.
constexpr int kDisplayTimeoutMs = 15000;
// Bounds each wait for xdotool and the xwininfo and xprop helpers to start and finish, and the
// program under test to start.
constexpr int kXdotoolTimeoutMs = 10000;

} // namespace

// --------------------------------------------------------------------------- VirtualDisplay

bool VirtualDisplay::start(QSize size, QString *error) {
    // fds[0] stays with the parent to read the display number; fds[1] goes to Xvfb.
    int fds[2];
    if (pipe(fds) != 0) {
        *error = QStringLiteral("pipe: %1").arg(qt_error_string(errno));
        return false;
    }
    // A 1024 by 768 size gives "1024x768x24": screen 0's width, height and depth.
    const QByteArray screen =
        QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()).toLatin1();
    const QByteArray fd = QByteArray::number(kDisplayFd);
    // Taken before the fork, so the child can compare its getppid with it.
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        *error = QStringLiteral("fork: %1").arg(qt_error_string(errno));
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        dieWithParent(parent);
        close(fds[0]);
        // The copy at kDisplayFd does not have close-on-exec set, so it survives execvp at the
        // number Xvfb was told.
        if (dup2(fds[1], kDisplayFd) < 0)
            _exit(127);
        // If pipe already returned 3 as the write end, dup2 changed nothing and closing it would
        // lose the only copy.
        if (fds[1] != kDisplayFd)
            close(fds[1]);
        // Xvfb's own messages are discarded; a failed start shows up only as end of file or a
        // timeout.
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        const char *argv[] = {
            "Xvfb",      "-displayfd", fd.constData(), "-screen", "0", screen.constData(),
            "-nolisten", "tcp",        "-nocursor",    nullptr};
        // execvp searches PATH. On return the exec failed, and the child exits with 127, which the
        // parent sees as end of file.
        execvp("Xvfb", const_cast<char *const *>(argv));
        _exit(127);
    }
    pid_ = child;
    // Once the parent's write end is closed, Xvfb holds the only writer. If it dies before
    // writing, read returns 0 and the loop ends early instead of running to the deadline.
    close(fds[1]);

    // Read "N\n"; end of file first means Xvfb could not start.
    QByteArray number;
    // One deadline covers the whole read, so a series of short waits cannot stretch it.
    QDeadlineTimer deadline(kDisplayTimeoutMs);
    bool done = false;
    while (!done && !deadline.hasExpired()) {
        pollfd p{fds[0], POLLIN, 0};
        // Waits at most the time left. EINTR retries, while a timeout (0) or an error ends the
        // loop.
        const int ready = poll(&p, 1, static_cast<int>(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char c;
        // Reads one byte at a time up to the newline. For display 5, Xvfb writes "5\n", which
        // gives number "5" and name ":5".
        const ssize_t n = read(fds[0], &c, 1);
        if (n <= 0)
            break;
        if (c == '\n')
            done = true;
        else
            number += c;
    }
    close(fds[0]);
    // A bare newline with no digits counts as a failure too.
    if (!done || number.isEmpty()) {
        *error = QStringLiteral("Xvfb did not start a display within %1 s; it comes with "
                                "Debian's xvfb package (scripts/deps.sh test installs it)")
                     .arg(kDisplayTimeoutMs / 1000);
        // Ends an Xvfb that may still be running after a timeout.
        stop();
        return false;
    }
    name_ = QStringLiteral(":") + QString::fromLatin1(number);
    return true;
}

void VirtualDisplay::stop() {
    endProcess(pid_);
}

// ---------------------------------------------------------------------------- WindowManager

bool WindowManager::installed(const QString &program) {
    // findExecutable searches PATH; an empty result means not found.
    return !QStandardPaths::findExecutable(program).isEmpty();
}

bool WindowManager::start(const QString &program, const QString &display, QString *error) {
    // The window manager runs this once it manages the screen.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        *error = QStringLiteral("no temporary directory for the window manager's signal");
        return false;
    }
    const QByteArray ready = QFile::encodeName(dir.filePath(QStringLiteral("ready")));
    // The window manager gets this shell command through --startup; the appearance of the file is
    // the only readiness signal.
    const QByteArray startup = "touch " + ready;
    // Resolved here because the child uses execv, which does not search PATH.
    const QByteArray path = QFile::encodeName(QStandardPaths::findExecutable(program));
    const QByteArray displayName = display.toLatin1();
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        *error = QStringLiteral("fork: %1").arg(qt_error_string(errno));
        return false;
    }
    if (child == 0) {
        dieWithParent(parent);
        // Only the child's environment gets DISPLAY; the test's own is left as it was.
        setenv("DISPLAY", displayName.constData(), 1);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        const char *argv[] = {path.constData(), "--startup", startup.constData(), nullptr};
        execv(path.constData(), const_cast<char *const *>(argv));
        _exit(127);
    }
    pid_ = child;
    QDeadlineTimer deadline(kDisplayTimeoutMs);
    // Every 20 ms this checks for the file, then whether the window manager has exited, then the
    // deadline.
    while (!QFile::exists(QFile::decodeName(ready))) {
        // Reaped here, so pid_ becomes -1 and a later stop does nothing.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            *error = QStringLiteral("%1 ended as it started").arg(program);
            return false;
        }
        if (deadline.hasExpired()) {
            *error = QStringLiteral("%1 did not start within %2 s")
                         .arg(program)
                         .arg(kDisplayTimeoutMs / 1000);
            stop();
            return false;
        }
        usleep(20 * 1000);
    }
    return true;
}

void WindowManager::stop() {
    endProcess(pid_);
}

// ---------------------------------------------------------------------------------- Program

bool Program::start(const QString &path, const QProcessEnvironment &env, QString *error) {
    const pid_t parent = getpid();
    // The modifier runs in the child between fork and exec, giving the program under test the same
    // parent-death kill as the other children.
    process_.setChildProcessModifier([parent] { dieWithParent(parent); });
    process_.setProcessEnvironment(env);
    // Standard output and standard error share one channel, which output() drains.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(path, {});
    if (!process_.waitForStarted(kXdotoolTimeoutMs)) {
        *error = QStringLiteral("could not start %1: %2").arg(path, process_.errorString());
        return false;
    }
    return true;
}

// Returns true at once for a process that has already ended; waitForFinished alone would report
// false there.
bool Program::waitEnded(int timeoutMs) {
    if (process_.state() == QProcess::NotRunning)
        return true;
    return process_.waitForFinished(timeoutMs);
}

QString Program::output() {
    // readAll drains what QProcess has buffered, so it is kept in output_ and each call returns
    // everything written so far.
    output_ += process_.readAll();
    return QString::fromLocal8Bit(output_);
}

void Program::kill() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    // Waits up to 5 s for QProcess to see the killed process end.
    process_.waitForFinished(5000);
}

// ------------------------------------------------------------------------------------- xdo

bool xdo::run(const QStringList &args, QString *output, QString *error) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Window titles are Chinese; xdotool converts them by the locale.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    const pid_t parent = getpid();
    p.setChildProcessModifier([parent] { dieWithParent(parent); });
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForStarted(kXdotoolTimeoutMs)) {
        if (error)
            *error = QStringLiteral("could not run xdotool (Debian package xdotool): ") +
                     p.errorString();
        return false;
    }
    // A hung xdotool is killed and briefly waited on, so it is reaped before p is destroyed.
    if (!p.waitForFinished(kXdotoolTimeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        if (error)
            *error = QStringLiteral("xdotool %1 did not finish").arg(args.join(u' '));
        return false;
    }
    // Standard output is filled before the status check, so a caller receives it even when run
    // returns false.
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput());
    // A crash or any non-zero exit counts as failure; the error then carries xdotool's standard
    // error.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("xdotool %1: %2")
                         .arg(args.join(u' '), QString::fromUtf8(p.readAllStandardError()));
        return false;
    }
    return true;
}

namespace {

// A run of a helper from Debian's x11-utils, with the same bounds as xdotool's.
bool runX11Util(const QString &tool, const QStringList &args, QString *output) {
    // Unlike xdo::run, the environment is inherited unchanged, and a failure to start is only
    // logged.
    QProcess p;
    const pid_t parent = getpid();
    p.setChildProcessModifier([parent] { dieWithParent(parent); });
    p.start(tool, args);
    if (!p.waitForStarted(kXdotoolTimeoutMs)) {
        qWarning("could not run %s (Debian package x11-utils)", qPrintable(tool));
        return false;
    }
    if (!p.waitForFinished(kXdotoolTimeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        return false;
    }
    *output = QString::fromUtf8(p.readAllStandardOutput());
    // As in xdo::run, output is set before the status decides the result.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

int field(const QString &text, const QString &name) {
    // Matches a whole line of the form "Name: value" with an optional minus. "Border width: 0"
    // cannot match "Width", since only whitespace may precede the name.
    const QRegularExpression line(
        QStringLiteral("^\\s*%1:\\s*(-?\\d+)\\s*$").arg(QRegularExpression::escape(name)),
        QRegularExpression::MultilineOption);
    // With no match, captured is empty and toInt gives 0.
    return line.match(text).captured(1).toInt();
}

// Where a window's client area lies on the screen. xwininfo reads it from the X server as
// offsets from the root; xdotool's own geometry counts a window manager's frame offset twice.
std::optional<QRect> clientGeometry(const QString &id) {
    QString info;
    if (!runX11Util(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}, &info))
        return std::nullopt;
    return QRect(field(info, QStringLiteral("Absolute upper-left X")),
                 field(info, QStringLiteral("Absolute upper-left Y")),
                 field(info, QStringLiteral("Width")), field(info, QStringLiteral("Height")));
}

// The frame a window manager keeps round the client area: left, right, top, bottom.
QMargins frameExtents(const QString &id) {
    QString text;
    if (!runX11Util(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}, &text))
        return {};
    // Compiled once. It takes the four numbers after "=", in the property's order: left, right,
    // top, bottom.
    static const QRegularExpression numbers(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
    const QRegularExpressionMatch m = numbers.match(text);
    // Without the property, as with no window manager, the margins are zero and frame equals the
    // client area.
    if (!m.hasMatch())
        return {};
    // QMargins takes left, top, right, bottom, hence captures 1, 3, 2, 4.
    return QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(),
                    m.captured(4).toInt());
}

} // namespace

QList<Window> xdo::windowsOf(qint64 pid) {
    QList<Window> windows;
    QString ids;
    // Nothing found is an exit status of 1, and simply no windows.
    if (!run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
              QString::number(pid)},
             &ids))
        return windows;
    // xdotool prints one window id per line.
    for (const QString &line : ids.split(u'\n', Qt::SkipEmptyParts)) {
        const QString id = line.trimmed();
        QString title;
        const std::optional<QRect> geometry = clientGeometry(id);
        // A window that vanished between the search and these queries, or whose title cannot be
        // read, is skipped.
        if (!geometry || !run({QStringLiteral("getwindowname"), id}, &title))
            continue;
        // The frame is the client area grown by the extents. Client (100, 50, 400x300) with
        // extents 2, 2, 20, 2 gives (98, 30, 404x322).
        windows.append({id, *geometry, title.trimmed(), geometry->marginsAdded(frameExtents(id))});
    }
    return windows;
}

} // namespace e2e
