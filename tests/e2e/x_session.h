// The X side of the end-to-end test: a private Xvfb display, the program under test running
// on it, and xdotool driving it as a person would. Every process started here is ended when
// its owner goes, on every path: by the destructors, and by the kernel (a parent-death
// signal) should the test itself be killed.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace e2e {

// An Xvfb server on a display number it picks itself (-displayfd), so that several runs
// and a developer's own X servers never collide.
class VirtualDisplay {
public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;
    ~VirtualDisplay() { stop(); }

    // Starts the server with one screen of the given size, 24 bits deep; false with a
    // reason when it cannot be started or does not answer within the timeout.
    bool start(QSize size, QString *error);
    void stop();
    // ":N", once started.
    QString name() const { return name_; }

private:
    pid_t pid_ = -1;
    QString name_;
};

// A window manager on the display, for the runs that check what only a desktop has: focus,
// stacking, frames and title bars.
class WindowManager {
public:
    WindowManager() = default;
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;
    ~WindowManager() { stop(); }

    // Whether the window manager's program is installed at all.
    static bool installed(const QString &program);
    // Starts it on the display and waits until it manages windows; false with a reason when it
    // cannot be started or does not come up within the timeout.
    bool start(const QString &program, const QString &display, QString *error);
    void stop();

private:
    pid_t pid_ = -1;
};

// The program under test, started with its output collected.
class Program {
public:
    Program() = default;
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;
    ~Program() { kill(); }

    bool start(const QString &path, const QProcessEnvironment &env, QString *error);
    qint64 pid() const { return process_.processId(); }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // Waits for the program to end by itself; false when it is still running at the timeout.
    bool waitEnded(int timeoutMs);
    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
    int exitCode() const { return process_.exitCode(); }
    // What the program wrote on its standard output and error so far.
    QString output();
    void kill();

private:
    QProcess process_;
    QByteArray output_;
};

// A visible top-level window: its X id, where its client area lies on the screen, its title,
// and the frame a window manager put round it (the client area itself where there is none).
struct Window {
    QString id;
    QRect geometry;
    QString title;
    QRect frame;
};

// xdotool, run to completion with a bounded wait.
namespace xdo {
// Runs xdotool with the arguments; false (with stderr in error) when it fails or hangs.
bool run(const QStringList &args, QString *output = nullptr, QString *error = nullptr);
// The visible top-level windows of a process.
QList<Window> windowsOf(qint64 pid);
} // namespace xdo

} // namespace e2e
