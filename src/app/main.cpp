// The program starts on the splash screen; everything after that is the forms' own doing.
#include "framework/fonts.h"
#include "framework/navigation.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would abort; say plainly what is missing and how to run anyway.
bool displayAvailable() {
    if (std::getenv("QT_QPA_PLATFORM"))
        return true;
    const char *x = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

} // namespace

int main(int argc, char *argv[]) {
    if (!displayAvailable()) {
        std::fprintf(stderr, "mechanisms: no display to open a window on (DISPLAY is not set); "
                             "run it on a desktop, or under a virtual one: xvfb-run mechanisms\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mechanisms"));
    QApplication::setApplicationDisplayName(QStringLiteral("機構教學軟體"));
    // The program ends when its last form is unloaded, not when a window happens to close.
    QApplication::setQuitOnLastWindowClosed(false);
    framework::installFontSubstitutions();
    if (!navigation::show(QStringLiteral("Caption_form")))
        return 1;
    return QApplication::exec();
}
