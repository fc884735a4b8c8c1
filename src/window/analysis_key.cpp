// One listener on the application: it sees F1 and the stepping keys pressed in any of the
// program's windows before the widget with the keyboard does, and every screen as it is
// shown. It also keeps the window above the screen it explains and out of its controls' way.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/analysis_key.h"

#include "framework/form.h"
#include "framework/navigation.h"
#include "window/analysis_window.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace window {

namespace {

// The window, once made, lives as long as the process: a plain pointer, which no destructor
// clears at exit, so the window is still reachable from it when a leak checker looks.
AnalysisWindow *theWindow = nullptr;

// Where the program last put the window's client area, and where the person put its frame,
// once they have moved or resized it: that place holds for the rest of the run.
QRect placedClient;
std::optional<QRect> chosenFrame;

// Whether the window system has taken the open window off the screen (a window manager
// withdrawing it, say) without the program closing it.
bool withdrawn = false;

// Room left between the window and a control, so that the control's edge stays in view.
constexpr int kClearance = 6;

// The screen's own controls, in the screen's global pixels: its buttons, scroll bars and menu
// bar (real widgets), and its text boxes (painted labels such as the rpm readout).
std::vector<QRect> controlsOf(const QWidget *form) {
    std::vector<QRect> boxes;
    if (!form)
        return boxes;
    const QPoint origin = form->mapToGlobal(QPoint());
    for (const QWidget *child : form->findChildren<QWidget *>()) {
        const bool control = qobject_cast<const QAbstractButton *>(child) ||
                             qobject_cast<const QAbstractSlider *>(child) ||
                             qobject_cast<const QMenuBar *>(child);
        if (control && child->isVisibleTo(form))
            boxes.emplace_back(child->mapTo(form, QPoint()) + origin, child->size());
    }
    if (const auto *screen = qobject_cast<const framework::Form *>(form)) {
        for (const framework::LabelControl *label :
             screen->findChildren<framework::LabelControl *>()) {
            if (!label->isShown())
                continue;
            const QRectF twips = label->boundsTwips();
            const QRectF pixels(screen->toPixels(twips.topLeft()),
                                screen->toPixels(twips.bottomRight()));
            boxes.push_back(pixels.toAlignedRect().translated(origin));
        }
    }
    return boxes;
}

// The frame round the window's client area: known once the window has been shown under a
// window manager. Before that, a title bar's height is a fair guess wherever windows have
// frames, so that the frame's guessed top does not fall on a control.
QMargins frameOf(const QWidget *window) {
    static QMargins known = [] {
        const QString platform = QGuiApplication::platformName();
        if (platform == u"offscreen" || platform == u"minimal")
            return QMargins();
        const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
        return QMargins(4, title + 6, 4, 6);
    }();
    if (const QWindow *handle = window->windowHandle()) {
        const QMargins frame = handle->frameMargins();
        if (!frame.isNull())
            known = frame;
    }
    return known;
}

// Remembers where the window is as the person's own place, if it is not where it was put.
void noteChosenPlace(const QWidget *window) {
    if (placedClient.isNull() || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const QRect now = window->geometry();
    const QPoint moved = now.topLeft() - placedClient.topLeft();
    const QSize resized = now.size() - placedClient.size();
    if (moved.manhattanLength() > 3 || std::abs(resized.width()) + std::abs(resized.height()) > 3)
        chosenFrame = window->frameGeometry();
}

// Puts the window where the person last had it, or else beside the screen's controls.
void place(AnalysisWindow *window, const QWidget *form) {
    const QScreen *screen = form ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->winId();
    const QMargins frame = frameOf(window);
    const QSize minimum =
        window->minimumSizeHint().expandedTo(window->minimumSize()).grownBy(frame);
    QRect target;
    if (chosenFrame) {
        // Kept on this screen, whatever happened to the screens meanwhile.
        target = QRect(chosenFrame->topLeft(), chosenFrame->size().boundedTo(area.size()));
        target.moveRight(std::min(target.right(), area.right()));
        target.moveBottom(std::min(target.bottom(), area.bottom()));
        target.moveLeft(std::max(target.left(), area.left()));
        target.moveTop(std::max(target.top(), area.top()));
    } else {
        const QSize preferred(std::min(std::clamp(area.width() / 2, 640, 1100), area.width()),
                              std::min(area.height(), 900));
        target = freePlace(area, controlsOf(form), preferred, minimum);
        if (target.isEmpty()) {
            // The screen's controls leave no room: the right part of the screen, as before.
            target = QRect(QPoint(), preferred);
            target.moveTopRight(area.topRight());
        }
    }
    // The client area is placed, not the frame: a window not shown yet has no frame to place,
    // and the window manager puts the frame round the client where the client is asked to be.
    placedClient = target.marginsRemoved(frame);
    window->setGeometry(placedClient);
}

// The window is kept above the screen it explains: a tool window whose transient parent is
// that screen. The window system reads the parent when the window is mapped, so a window
// already open is mapped again to take a new screen's.
void keepAbove(AnalysisWindow *window, QWidget *form) {
    window->winId();
    QWindow *handle = window->windowHandle();
    QWindow *parent = form && form->isWindow() ? form->windowHandle() : nullptr;
    if (!handle || handle->transientParent() == parent)
        return;
    const bool shown = window->isVisible();
    if (shown)
        window->hide();
    handle->setTransientParent(parent);
    if (shown) {
        place(window, form);
        window->show();
    }
}

// Open, and where the person can see it: not minimised, nor taken off the screen by the
// window system; the window manager keeps it above the screen shown.
bool inView(const AnalysisWindow *window) {
    return window->isVisible() && !window->isMinimized() && !withdrawn;
}

// An open window out of view brought back above the screen shown.
void bringForward(AnalysisWindow *window, QWidget *form) {
    if (window->isMinimized())
        window->showNormal();
    if (withdrawn) {
        // Mapped again: the window system shows only what is mapped anew.
        window->hide();
        window->show();
    }
    keepAbove(window, form);
    window->raise();
}

class AnalysisKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            auto *widget = qobject_cast<QWidget *>(watched);
            if (!widget)
                return false;
            if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier &&
                ownsKey(widget->window())) {
                toggleAnalysisWindow();
                return true;
            }
            if (stepsWith(widget) && (theWindow->stepKey(key) || theWindow->overlayKey(key) ||
                                      theWindow->designKey(key)))
                return true;
        } else if (event->type() == QEvent::Show && watched == theWindow) {
            withdrawn = false;
        } else if (event->type() == QEvent::Hide && watched == theWindow) {
            // Closed with F1, with its close box or by the program: where it stood is kept.
            noteChosenPlace(theWindow);
        } else if (event->type() == QEvent::Show) {
            // A screen shown while the window is open: the window turns to it.
            auto *form = qobject_cast<framework::Form *>(watched);
            if (form && theWindow && theWindow->isVisible() && form == navigation::loaded())
                theWindow->followLoaded();
            // Closed, the window still lays a changed design out on its mechanism's screen.
            else if (form && theWindow && form == navigation::loaded())
                theWindow->layOutKept(form);
        } else if (event->type() == QEvent::Expose && theWindow &&
                   watched == theWindow->windowHandle()) {
            // Exposed as nothing while open: the window system has unmapped it.
            withdrawn = theWindow->isVisible() && !theWindow->windowHandle()->isExposed();
        } else if (event->type() == QEvent::Expose) {
            // The screen is mapped, and so known to the window manager: only now can the
            // window be made the transient of it, which the window manager keeps above it.
            QWidget *form = navigation::loaded();
            if (form && watched == form->windowHandle() && theWindow && theWindow->isVisible())
                keepAbove(theWindow, form);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool ownsKey(const QWidget *window) {
        return qobject_cast<const framework::Form *>(window) || window == theWindow;
    }
    // The stepping keys belong to the open window wherever its keyboard is (a chart, the
    // figures, a button) but in its speed box, where the arrows move along the number typed
    // and the pages change it; and to the screen it follows, except in a scroll bar there,
    // which the arrows and pages move.
    static bool stepsWith(const QWidget *widget) {
        if (!theWindow || !theWindow->isVisible())
            return false;
        const QWidget *window = widget->window();
        if (window == theWindow)
            return !qobject_cast<const QAbstractSpinBox *>(widget) &&
                   !qobject_cast<const QAbstractSpinBox *>(widget->parentWidget());
        return window == theWindow->followed() && !qobject_cast<const QAbstractSlider *>(widget);
    }
};

} // namespace

QRect freePlace(const QRect &area, const std::vector<QRect> &controls, QSize preferred,
                QSize minimum) {
    std::vector<QRect> blocked;
    std::vector<int> xs{area.left(), area.right() + 1}, ys{area.top(), area.bottom() + 1};
    for (const QRect &c : controls) {
        const QRect b = c.adjusted(-kClearance, -kClearance, kClearance, kClearance) & area;
        if (b.isEmpty())
            continue;
        blocked.push_back(b);
        xs.insert(xs.end(), {b.left(), b.right() + 1});
        ys.insert(ys.end(), {b.top(), b.bottom() + 1});
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    QRect best;
    qint64 bestHeld = -1, bestArea = -1;
    // Every rectangle whose edges are the area's or the controls' edges: a free rectangle
    // grown as far as it goes has such edges, so the best of them is the best of all.
    for (std::size_t l = 0; l < xs.size(); ++l)
        for (std::size_t r = l + 1; r < xs.size(); ++r)
            for (std::size_t t = 0; t < ys.size(); ++t)
                for (std::size_t b = t + 1; b < ys.size(); ++b) {
                    const QRect free(QPoint(xs[l], ys[t]), QPoint(xs[r] - 1, ys[b] - 1));
                    if (free.width() < minimum.width() || free.height() < minimum.height())
                        continue;
                    if (std::any_of(blocked.begin(), blocked.end(),
                                    [&](const QRect &c) { return c.intersects(free); }))
                        continue;
                    const QSize held = preferred.boundedTo(free.size());
                    const qint64 heldArea = qint64(held.width()) * held.height();
                    const qint64 freeArea = qint64(free.width()) * free.height();
                    if (heldArea > bestHeld || (heldArea == bestHeld && freeArea > bestArea)) {
                        bestHeld = heldArea;
                        bestArea = freeArea;
                        best = QRect(QPoint(), held);
                        best.moveTopRight(free.topRight());
                    }
                }
    return best;
}

void installAnalysisKey() {
    static AnalysisKey *key = nullptr;
    if (key)
        return;
    key = new AnalysisKey(qApp);
    qApp->installEventFilter(key);
    // Ending the program closes the window with it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
        if (theWindow)
            theWindow->close();
    });
}

AnalysisWindow *openAnalysisWindow() {
    AnalysisWindow *window = theWindow;
    return window && window->isVisible() ? window : nullptr;
}

void toggleAnalysisWindow() {
    QWidget *form = navigation::loaded();
    if (theWindow && theWindow->isVisible()) {
        if (inView(theWindow)) {
            theWindow->close();
            return;
        }
        bringForward(theWindow, form);
        return;
    }
    if (!theWindow)
        theWindow = new AnalysisWindow;
    AnalysisWindow *window = theWindow;
    window->follow(form);
    window->winId();
    if (window->windowHandle())
        window->windowHandle()->setTransientParent(form ? form->windowHandle() : nullptr);
    place(window, form);
    window->show();
}

} // namespace window
