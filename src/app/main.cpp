// The program starts on the splash screen; everything after that is the forms' own doing.
#include "framework/first_paint.h"
#include "framework/fonts.h"
#include "framework/navigation.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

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
        std::_Exit(1);
    }
    if (QByteArray(context.category).startsWith("qt.qpa."))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[]) {
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "mechanisms: no display to open a window on (DISPLAY is not set); %s\n",
                     kHowToRun);
        return 1;
    }
    const QtMessageHandler usual = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(usual);
    framework::FirstPaintReport::installIfAsked();
    QApplication::setApplicationName(QStringLiteral("mechanisms"));
    // Desktops match the window to the installed desktop entry, and so to its icon, by this.
    QApplication::setDesktopFileName(QStringLiteral("io.mechanisms.Mechanisms"));
    // The program ends when its last form is unloaded, not when a window happens to close.
    QApplication::setQuitOnLastWindowClosed(false);
    framework::installFontSubstitutions();
    if (!navigation::show(QStringLiteral("Caption_form")))
        return 1;
    return QApplication::exec();
}
