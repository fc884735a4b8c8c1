// The save dialog, sized so that what it lists can be read.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/file_dialog.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

namespace framework {

namespace {

// Qt's dialog opens at some 590 by 410 pixels, where a date column and a longer name are cut
// off. In widths of an average character: a long name, the size, the kind and a full date
// side by side; in lines: a dozen files listed under the folder bar and above the name field.
constexpr int kWidthInCharacters = 140;
constexpr int kHeightInLines = 30;
// Never more of the screen than this, so that the dialog's frame stays on it.
constexpr double kLargestShareOfScreen = 0.9;

QSize fittedSize(const QFileDialog &dialog) {
    const QFontMetrics metrics(dialog.font());
    QSize wanted(metrics.averageCharWidth() * kWidthInCharacters,
                 metrics.lineSpacing() * kHeightInLines);
    const QScreen *screen =
        dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QSize room = screen->availableGeometry().size() * kLargestShareOfScreen;
        wanted = wanted.boundedTo(room);
    }
    return wanted.expandedTo(dialog.minimumSizeHint());
}

} // namespace

void fitFileDialog(QFileDialog &dialog) {
    auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!details)
        return; // a native dialog: the platform sizes it
    dialog.resize(fittedSize(dialog));
    QHeaderView *header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

QString askSaveFileName(QWidget *parent, const QString &title, const QString &name,
                        const QString &filters, QString *chosenFilter) {
    QFileDialog dialog(parent, title, name, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    fitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    if (chosenFilter)
        *chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().value(0);
}

} // namespace framework
