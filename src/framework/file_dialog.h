// Asking where to save a file: the platform's file dialog, and where that is Qt's own, a size
// at which its columns read whole.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace framework {

// As QFileDialog::getSaveFileName: `name` is the file offered (in the working directory, or
// with its own path), `filters` the kinds separated by ";;", the first offered first. The path
// chosen, with the kind chosen in `chosenFilter`; empty when the user cancelled.
QString askSaveFileName(QWidget *parent, const QString &title, const QString &name,
                        const QString &filters, QString *chosenFilter = nullptr);

// Sizes Qt's own file dialog to its screen and lets the file name take the room the other
// columns leave, each of those as wide as what it shows: a date or a long name is never cut
// to "…". Does nothing to the platform's native dialogs, which size themselves.
void fitFileDialog(QFileDialog &dialog);

} // namespace framework
