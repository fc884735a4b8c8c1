// Pictures that cost more to draw than to read, kept between runs. A caption whose glyphs stand
// taller than Qt's glyph cache (the splash screen's two titles) is filled outline by outline,
// and the splash's car is drawn path by path from its SVG: together they cost more than
// everything else the program does before its first frame. The picture that drawing gives is
// kept in the user's cache under a name made from everything its pixels depend on, and a later
// run at the same size copies it instead: the same pixels, without the drawing.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace framework {

// Where drawn pictures are kept; empty (as it starts) keeps none and reads none. Only the
// program's window sets it: what draws without a display (exports, films) writes nothing but
// its own file.
void keepDrawnPicturesIn(const QString &directory);
QString drawnPicturesDirectory();

// The kept picture for a key (premultiplied ARGB), exactly as it was drawn, if one of that
// size is kept: read-only pixels mapped from the file, which come into memory as they are
// painted.
QImage storedPicture(const QByteArray &key, QSize pixels, qreal devicePixelRatio);
// Lets the rows [top, top + rows) of a kept picture leave memory once they are painted; they
// are read again from the file cache if they are painted again. Any other picture is left as
// it is.
void letGoOfRows(const QImage &picture, int top, int rows);
// Keeps a picture under a key, whole or not at all; a failure only means it is drawn again.
void storePicture(const QByteArray &key, const QImage &picture);

} // namespace framework
