// The program's modes, each with the application object it needs: a window on the display, the
// offscreen platform for a drawn export, Qt Core alone for numbers.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/modes.h"

#include "analysis/export.h"
#include "analysis/polygons.h"
#include "animation/cycle_gif.h"
#include "framework/first_paint.h"
#include "framework/fonts.h"
#include "framework/navigation.h"
#include "framework/picture_store.h"
#include "i18n/language.h"
#include "registry/registry.h"
#include "screens/kit/mechanism_input.h"
#include "window/analysis_key.h"
#include "window/analysis_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

const char *const kHowToRun = "run it on a desktop, or under a virtual one: xvfb-run mechanisms";

// Without a display Qt would abort; say plainly what is missing and how to run anyway.
bool displayAvailable() {
    if (std::getenv("QT_QPA_PLATFORM"))
        return true;
    const char *x = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// While the window system is being opened, a display that cannot be reached would end in a
// page of plugin diagnostics and an abort; say it in one line and end with a failure status.
void startupMessages(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtFatalMsg) {
        const char *display = std::getenv("DISPLAY");
        std::fprintf(stderr, "mechanisms: cannot open a window on display %s; %s\n",
                     display && *display ? display : "(none)", kHowToRun);
        std::_Exit(kFailure);
    }
    if (QByteArray(context.category).startsWith("qt.qpa."))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Every mode calls this right after creating its application object, so that the first form
// it builds already speaks the language asked for. The translations are compiled in: failing
// to load one is a broken build, said in one line.
bool speak(QCoreApplication &app, const QString &language) {
    if (i18n::installLanguage(app, language))
        return true;
    std::fprintf(stderr, "mechanisms: cannot load the translation for '%s'\n",
                 qPrintable(language));
    return false;
}

// Qt looks up the session's runtime directory while it opens the window system. Where the
// session gives none (XDG_RUNTIME_DIR unset, as for root on a console or after su), Qt falls
// back to TMPDIR/runtime-USER and says so on standard error at every start. The same
// directory is prepared here as the XDG base directory rules want it (the user's own, mode
// 0700, no link) and named to Qt, so a normal start says nothing; one that cannot be made so
// is left to Qt to report, for then something is wrong. A runtime directory the session gave
// is never touched.
void provideRuntimeDirectory() {
    if (const char *given = std::getenv("XDG_RUNTIME_DIR"); given && *given)
        return;
    const uid_t user = ::geteuid();
    const passwd *account = ::getpwuid(user);
    const QByteArray name = account && account->pw_name && *account->pw_name
                                ? QByteArray(account->pw_name)
                                : QByteArray::number(quint64(user));
    const QByteArray directory = QFile::encodeName(QDir::tempPath()) + "/runtime-" + name;
    if (::mkdir(directory.constData(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat made {};
    if (::lstat(directory.constData(), &made) != 0 || !S_ISDIR(made.st_mode) ||
        made.st_uid != user || (made.st_mode & 07777) != 0700)
        return;
    ::setenv("XDG_RUNTIME_DIR", directory.constData(), 1);
}

// The exports are worked from the screens' own layouts, which are widgets: they are built on
// the platform that draws into memory, so no display is ever needed. Call before the
// application object is made.
void drawIntoMemory() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries one line when something goes wrong, and nothing else: Qt's notes
    // about the environment (no runtime directory, say) are not the user's concern here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtFatalMsg || type == QtCriticalMsg)
            std::fprintf(stderr, "mechanisms: %s\n", qPrintable(text));
    });
}

// `--output -` names standard output, as for most tools that write files.
bool toStandardOutput(const QString &output) {
    return output == QLatin1String("-");
}

// An export to the file named, or to standard output for none or "-"; status 1 when it
// cannot be written, having said why in one line.
int writeOut(const QString &output, const QByteArray &bytes) {
    QString why;
    if (output.isEmpty() || toStandardOutput(output)) {
        if (analysis::writeStandardOutput(bytes, &why))
            return 0;
        std::fprintf(stderr, "mechanisms: cannot write to standard output: %s\n", qPrintable(why));
        return kFailure;
    }
    if (analysis::writeOutput(output, bytes, &why))
        return 0;
    std::fprintf(stderr, "mechanisms: cannot write %s: %s\n", qPrintable(output), qPrintable(why));
    return kFailure;
}

// The layout of the design the command line asks for where it is not the described one; a
// described design is shown as it always has been.
std::optional<kinematics::AnyLayout> changedLayout(const Request &request) {
    const registry::Mechanism *mechanism = registry::find(request.form);
    if (!mechanism || !request.lengths ||
        *request.lengths == analysis::describedLengths(mechanism->design))
        return std::nullopt;
    return analysis::layoutWith(mechanism->design, *request.lengths);
}

// Whether the named screen can be laid out to a changed design: a screen that cannot is a
// request this program cannot meet, said before anything is drawn.
bool takesLayout(const QString &form, const kinematics::AnyLayout &layout) {
    const std::unique_ptr<framework::Form> built = navigation::buildUnshown(form);
    auto *screen = qobject_cast<kit::MechanismScreen *>(built.get());
    return screen && screen->redesign(layout);
}

// Whether the mechanism asked for, in the design asked for, has velocity and acceleration
// polygons: the pantograph's links make no chain from a turning input, and have none. A form
// that is no mechanism is left to the drawing, which names it.
bool hasPolygons(const Request &request) {
    const registry::Mechanism *mechanism = registry::find(request.form);
    if (!mechanism)
        return true;
    const analysis::Cycle cycle = analysis::analyse(
        analysis::layoutWith(mechanism->design, request.lengths.value_or(
                                                    analysis::describedLengths(mechanism->design))),
        request.stepDegrees);
    return !cycle.samples.empty() && analysis::polygons::hasPolygons(cycle.samples.front());
}

// The numbers of a cycle need no window system: Qt Core alone, so no platform plugin and no
// font is loaded to write them.
int writeNumbers(const Request &request, int &argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    if (!speak(app, request.language))
        return kFailure;
    const registry::Mechanism *mechanism = registry::find(request.form);
    if (!mechanism) {
        std::fprintf(stderr, "mechanisms: no analysis for a form named '%s'\n",
                     qPrintable(request.form));
        return kBadUsage;
    }
    const analysis::Lengths lengths =
        request.lengths.value_or(analysis::describedLengths(mechanism->design));
    analysis::Cycle cycle =
        analysis::analyse(analysis::layoutWith(mechanism->design, lengths), request.stepDegrees);
    cycle.form = mechanism->form;
    return writeOut(request.output, request.format == QLatin1String("csv")
                                        ? analysis::toCsv(cycle)
                                        : analysis::toJson(cycle, mechanism->design, lengths));
}

// The curves, the screen and the worksheet are drawn as the analysis window draws them, in the
// program's own fonts, on the platform that draws into memory.
int writePicture(const Request &request, int &argc, char *argv[]) {
    if (request.polygons && !hasPolygons(request)) {
        std::fprintf(stderr,
                     "mechanisms: '--polygons': %s has no velocity and acceleration "
                     "polygons\n",
                     qPrintable(request.form));
        return kBadUsage;
    }
    drawIntoMemory();
    QApplication app(argc, argv);
    if (!speak(app, request.language))
        return kFailure;
    framework::installFontSubstitutions();
    QString why;
    window::ExportChoice choice;
    choice.blank = request.blank;
    choice.polygons = request.polygons;
    // The textbook's angle counter-clockwise is the screen's clockwise one, turned in sign.
    if (request.atDegrees)
        choice.at = -*request.atDegrees * std::numbers::pi / 180;
    if (changedLayout(request))
        choice.lengths = request.lengths;
    if (request.picture == QLatin1String("mechanism"))
        choice.picture = window::Picture::Mechanism;
    else if (request.picture == QLatin1String("screen"))
        choice.picture = window::Picture::Screen;
    const QByteArray picture = window::exportForm(
        request.form, *window::formatForSuffix(request.format), request.stepDegrees, &why, choice);
    if (picture.isEmpty()) {
        std::fprintf(stderr, "mechanisms: cannot draw the analysis of %s: %s\n",
                     qPrintable(request.form), qPrintable(why));
        return kFailure;
    }
    return writeOut(request.output, picture);
}

} // namespace

int openWindow(const Request &request, int &argc, char *argv[]) {
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "mechanisms: no display to open a window on (DISPLAY is not set); %s\n",
                     kHowToRun);
        return kFailure;
    }
    provideRuntimeDirectory();
    const QtMessageHandler usual = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(usual);
    if (!speak(app, request.language))
        return kFailure;
    framework::FirstPaintReport::installIfAsked();
    // Desktops match the window to the installed desktop entry, and so to its icon, by this.
    QApplication::setDesktopFileName(QStringLiteral("io.mechanisms.Mechanisms"));
    // The program ends when its last form is unloaded, not when a window happens to close.
    QApplication::setQuitOnLastWindowClosed(false);
    framework::installFontSubstitutions();
    // The splash screen's titles and car, drawn once at a window size, are kept for the next
    // start.
    if (const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        !cache.isEmpty())
        framework::keepDrawnPicturesIn(cache + QStringLiteral("/pictures"));
    window::installAnalysisKey();
    if (!navigation::show(QStringLiteral("Caption_form")))
        return kFailure;
    return QApplication::exec();
}

// Status 1 when the file cannot be written, having said why.
int writeAnalysis(const Request &request, int &argc, char *argv[]) {
    if (request.format == QLatin1String("json") || request.format == QLatin1String("csv"))
        return writeNumbers(request, argc, argv);
    return writePicture(request, argc, argv);
}

// A GIF is no text for a terminal: without --output it goes to FORM.gif in the current
// directory, and to standard output only when asked for with "-". Status 1 when it cannot be
// made or written, having said why.
int writeGif(const Request &request, int &argc, char *argv[]) {
    drawIntoMemory();
    QApplication app(argc, argv);
    if (!speak(app, request.language))
        return kFailure;
    const QString path =
        request.output.isEmpty() ? request.form + QStringLiteral(".gif") : request.output;
    QString why;
    // The whole screen unless asked otherwise: what a GIF has always shown.
    const animation::Picture picture = request.picture == QLatin1String("mechanism")
                                           ? animation::Picture::Mechanism
                                           : animation::Picture::Screen;
    const std::optional<kinematics::AnyLayout> layout = changedLayout(request);
    if (layout && !takesLayout(request.form, *layout)) {
        std::fprintf(stderr, "mechanisms: the screen %s cannot be laid out to a changed design\n",
                     qPrintable(request.form));
        return kBadUsage;
    }
    const std::optional<QByteArray> gif =
        animation::cycleGif(request.form, request.size, &why, picture, layout);
    if (!gif) {
        std::fprintf(stderr, "mechanisms: cannot write %s: %s\n",
                     toStandardOutput(path) ? "to standard output" : qPrintable(path),
                     qPrintable(why));
        return kFailure;
    }
    return writeOut(path, *gif);
}

// The usage line names the program as it was started, which Qt reads from the application
// object; a core one needs no display.
void showHelp(const QCommandLineParser &parser, int &argc, char *argv[]) {
    const QCoreApplication app(argc, argv);
    std::fputs(qPrintable(parser.helpText()), stdout);
}

} // namespace app
