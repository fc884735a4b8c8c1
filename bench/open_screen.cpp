// Opening a mechanism screen from the main screen's menu, up to the screen's first frame on
// the display: the menu item is chosen, the main screen unloaded, the mechanism screen built,
// loaded, shown maximised and painted. Each screen is opened several times, going back to
// the main screen in between; the median and the fastest are printed in milliseconds, one
// line per screen:
//   open crank_slider_form median_ms 9.812 min_ms 8.904
// Run it on a real display or under Xvfb (bench/run.sh does):
//   open_screen [rounds [form name]]
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/fonts.h"
#include "framework/navigation.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Runs the event loop until the loaded form's window has painted its first frame and that
// frame has been flushed (the event loop has turned once more after the paint event).
class FirstFrame : public QObject {
public:
    FirstFrame() { qApp->installEventFilter(this); }
    ~FirstFrame() override { qApp->removeEventFilter(this); }

    // Waits at most `patience`; false if no frame came.
    bool wait(std::chrono::milliseconds patience) {
        QTimer::singleShot(patience, &loop_, [this] { loop_.exit(1); });
        return loop_.exec() == 0;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched == navigation::loaded()) {
            seen_ = true;
            QTimer::singleShot(0, &loop_, [this] { loop_.exit(0); });
        }
        return false;
    }

private:
    QEventLoop loop_;
    bool seen_ = false;
};

struct Screen {
    const char *menuItem;
    const char *form;
};

const Screen kScreens[] = {
    {"crank_slider", "crank_slider_form"},
    {"crank_roller", "crank_roller_form"},
    {"drag_link", "drag_link_form"},
    {"Crank_shaper", "crank_shaper_form"},
    {"whitworth", "whitworth_form"},
    {"pantograph", "pantograph_form"},
    {"toggle", "toggle_form"},
};

constexpr auto kPatience = std::chrono::milliseconds(5000);

bool showMainForm() {
    FirstFrame frame;
    navigation::show(QStringLiteral("MainForm"));
    return frame.wait(kPatience);
}

// Milliseconds from choosing the menu item to the screen's first frame; negative on failure.
[[gnu::noinline]] double openFromMenu(const Screen &screen) {
    Form *main = navigation::loaded();
    auto *item = main ? main->findChild<QAction *>(QLatin1String(screen.menuItem)) : nullptr;
    if (!item)
        return -1;
    FirstFrame frame;
    const auto start = Clock::now();
    item->trigger();
    if (!frame.wait(kPatience))
        return -1;
    const auto end = Clock::now();
    Form *opened = navigation::loaded();
    if (!opened || opened->objectName() != QLatin1String(screen.form))
        return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    framework::installFontSubstitutions();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    if (!showMainForm()) {
        std::fprintf(stderr, "open_screen: the main screen never painted\n");
        return 1;
    }
    // A second argument opens only the screen of that name.
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    int status = 0;
    for (const Screen &screen : kScreens) {
        if (!only.isEmpty() && only != QLatin1String(screen.form))
            continue;
        std::vector<double> times;
        for (int i = 0; i < rounds; ++i) {
            const double ms = openFromMenu(screen);
            if (ms < 0 || !showMainForm()) {
                std::fprintf(stderr, "open_screen: opening %s failed\n", screen.form);
                status = 1;
                break;
            }
            times.push_back(ms);
        }
        if (times.empty())
            continue;
        std::sort(times.begin(), times.end());
        std::printf("open %s median_ms %.3f min_ms %.3f\n", screen.form, times[times.size() / 2],
                    times.front());
        std::fflush(stdout);
    }
    navigation::endProgram();
    return status;
}
