// An opt-in report for measuring start-up (bench/run.sh): with MECHANISMS_REPORT_FIRST_PAINT
// set in the environment, the moment the first window has painted its first frame and that
// frame has gone to the screen is written to standard error, once, as a reading of the
// monotonic clock in milliseconds:
//   first-paint-monotonic-ms 123456.789
// The reader subtracts the moment it started the process. Without the variable nothing is
// installed and nothing changes. Header-only, so that the minimal program the start-up is
// compared with reports in the very same way without linking the program's code.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace framework {

class FirstPaintReport : public QObject {
public:
    // Reads the variable once, at start-up.
    static void installIfAsked() {
        if (qEnvironmentVariableIsSet("MECHANISMS_REPORT_FIRST_PAINT"))
            qApp->installEventFilter(new FirstPaintReport(qApp));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            // The paint event's handler, the children's and the flush to the screen run
            // before the event loop turns again.
            QTimer::singleShot(0, this, [this] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::fprintf(stderr, "first-paint-monotonic-ms %.3f\n",
                             double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6);
                std::fflush(stderr);
                deleteLater();
            });
        }
        return false;
    }

private:
    using QObject::QObject;
};

} // namespace framework
