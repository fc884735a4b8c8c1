// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/picture_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>
#if defined(Q_OS_UNIX)
#include <sys/mman.h>
#include <unistd.h>
#endif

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

// A kept picture is mapped from its file rather than read: its pages come in as they are
// painted, straight from the file cache, and may be let go once painted. The mapping lasts as
// long as the file object that made it.
struct Mapping {
    uchar *base = nullptr;
    std::size_t length = 0;
    QFile *file = nullptr;
};
// Never destroyed: a picture may be let go by a screen torn down after static destructors ran.
std::vector<Mapping> &mappings() {
    static auto *all = new std::vector<Mapping>;
    return *all;
}
const Mapping *mappingOf(const QImage &picture) {
    const uchar *bits = picture.constBits();
    for (const Mapping &m : mappings()) {
        if (bits && m.base + sizeof(Header) == bits)
            return &m;
    }
    return nullptr;
}
void unmap(void *base) {
    auto &all = mappings();
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const Mapping &m) { return m.base == base; });
    if (it == all.end())
        return;
    it->file->unmap(it->base);
    delete it->file;
    all.erase(it);
}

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
    auto file = std::make_unique<QFile>(pathFor(key));
    if (!file->open(QIODevice::ReadOnly))
        return {};
    Header header;
    if (file->read(reinterpret_cast<char *>(&header), sizeof header) != qint64(sizeof header) ||
        header.magic != kMagic || header.width != pixels.width() ||
        header.height != pixels.height())
        return {};
    const qint64 bytes = qint64(pixels.width()) * pixels.height() * 4;
    if (header.bytes != bytes || file->size() != qint64(sizeof header) + bytes)
        return {};
    const std::size_t length = sizeof header + std::size_t(bytes);
    uchar *base = file->map(0, qint64(length), QFileDevice::MapPrivateOption);
    if (!base)
        return {};
    // The mapping outlives the open file.
    file->close();
    mappings().push_back({base, length, file.release()});
    // Read-only pixels: the picture is only ever painted from, never painted on.
    QImage picture(static_cast<const uchar *>(base) + sizeof header, pixels.width(),
                   pixels.height(), pixels.width() * 4, kFormat, unmap, base);
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

void letGoOfRows(const QImage &picture, int top, int rows) {
#if defined(Q_OS_UNIX)
    const Mapping *m = mappingOf(picture);
    if (!m || rows <= 0)
        return;
    // Whole pages around the rows: a page shared with a neighbouring band comes in again
    // from the file cache when that band is painted.
    static const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t base = std::uintptr_t(m->base);
    const std::uintptr_t first = std::uintptr_t(picture.constScanLine(top));
    const std::uintptr_t last = first + std::uintptr_t(rows) * picture.bytesPerLine();
    const std::uintptr_t from = std::max(base, first / page * page);
    const std::uintptr_t to =
        std::min(base + (m->length + page - 1) / page * page, (last + page - 1) / page * page);
    if (to > from)
        ::madvise(reinterpret_cast<void *>(from), to - from, MADV_DONTNEED);
#else
    // Qt has no way to let go of part of a mapping: the rows stay until the picture goes.
    Q_UNUSED(picture);
    Q_UNUSED(top);
    Q_UNUSED(rows);
#endif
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
