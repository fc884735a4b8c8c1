// A row of widgets that goes on to a further line where the width runs out, each widget at its
// own width: the overlay's boxes keep their captions whole on a narrow window, in any language,
// and take one line where there is room for it.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLayout>
#include <QList>

namespace window {

class FlowRow : public QLayout {
public:
    // `across` between two widgets on a line, `down` between two lines, in pixels.
    FlowRow(int across, int down);
    ~FlowRow() override;
    FlowRow(const FlowRow &) = delete;
    FlowRow &operator=(const FlowRow &) = delete;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    // All on one line; at least the widest widget.
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // The height the widgets take in `rect`'s width, placing them there when asked.
    int arrange(const QRect &rect, bool place) const;

    QList<QLayoutItem *> items_;
    int across_, down_;
};

} // namespace window
