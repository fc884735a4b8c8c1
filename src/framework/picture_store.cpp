// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/picture_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>
#include <cstdint>
#include <cstring>

namespace framework {

namespace {

QString &directory() {
    static QString dir;
    return dir;
}

// A kept picture is its pixels as they lie in memory, premultiplied, behind a short header: no
// conversion on the way in or out, so the pixels come back bit for bit.
constexpr std::array<char, 8> kMagic = {'m', 'p', 'i', 'c', 't', 'u', 'r', '1'};
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
struct Header {
    std::array<char, 8> magic = kMagic;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int64_t bytes = 0;
};

// Each new window size the splash is drawn at makes new pictures: only the newest few are kept,
// and a run keeps no more than a few, however often its window is resized.
constexpr int kKept = 18;
constexpr int kWritesPerRun = 6;
int writesThisRun = 0;

QString pathFor(const QByteArray &key) {
    return directory() + QLatin1Char('/') + QString::fromLatin1(key.toHex()) +
           QStringLiteral(".picture");
}

void forgetOldest() {
    QDir dir(directory());
    const QFileInfoList kept = dir.entryInfoList({QStringLiteral("*.picture")}, QDir::Files,
                                                 QDir::Time); // newest first
    for (qsizetype i = kKept; i < kept.size(); ++i)
        QFile::remove(kept[i].absoluteFilePath());
}

} // namespace

void keepDrawnPicturesIn(const QString &dir) {
    directory() = dir;
}

QString drawnPicturesDirectory() {
    return directory();
}

QImage storedPicture(const QByteArray &key, QSize pixels, qreal devicePixelRatio) {
    if (directory().isEmpty() || pixels.isEmpty())
        return {};
    QFile file(pathFor(key));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Header header;
    if (file.read(reinterpret_cast<char *>(&header), sizeof header) != qint64(sizeof header) ||
        header.magic != kMagic || header.width != pixels.width() ||
        header.height != pixels.height())
        return {};
    QImage picture(pixels, kFormat);
    if (picture.isNull() || header.bytes != picture.sizeInBytes() ||
        file.size() != qint64(sizeof header) + header.bytes)
        return {};
    if (file.read(reinterpret_cast<char *>(picture.bits()), header.bytes) != header.bytes)
        return {};
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

void storePicture(const QByteArray &key, const QImage &picture) {
    if (directory().isEmpty() || picture.isNull() || picture.format() != kFormat ||
        writesThisRun >= kWritesPerRun || !QDir().mkpath(directory()))
        return;
    ++writesThisRun;
    QSaveFile file(pathFor(key));
    if (!file.open(QIODevice::WriteOnly))
        return;
    Header header;
    header.width = picture.width();
    header.height = picture.height();
    header.bytes = picture.sizeInBytes();
    file.write(reinterpret_cast<const char *>(&header), sizeof header);
    file.write(reinterpret_cast<const char *>(picture.constBits()), header.bytes);
    if (file.commit())
        forgetOldest();
}

} // namespace framework
