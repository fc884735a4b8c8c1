// The GIF encoder: counting a film's colours, finding what changed, and giflib writing into
// memory.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "animation/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace animation {

namespace {

// Looping for ever is a loop count of 0 in the application block browsers and viewers
// have read since the first animated GIFs.
const char kLoopBlockName[] = "NETSCAPE2.0";
const unsigned char kLoopForEver[] = {1, 0, 0}; // sub-block 1, count 0 (little-endian)

// Two colours this far apart in some channel are told apart in the first pass of the table.
constexpr int kApart = 12;

int appendTo(GifFileType *gif, const GifByteType *bytes, int count) {
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), count);
    return count;
}

// A colour table in a GIF holds a power of two of entries, from 2 to 256.
int colourBits(qsizetype colours) {
    int bits = 1;
    while ((qsizetype(1) << bits) < colours && bits < 8)
        ++bits;
    return bits;
}

QImage asRgb32(const QImage &frame) {
    return frame.format() == QImage::Format_RGB32 ? frame
                                                  : frame.convertToFormat(QImage::Format_RGB32);
}

bool rowsEqual(const QImage &a, const QImage &b, int y, int left, int right) {
    const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
    const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
    return std::memcmp(pa + left, pb + left, sizeof(QRgb) * std::size_t(right - left)) == 0;
}

bool columnEqual(const QImage &a, const QImage &b, int x, int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
        if (reinterpret_cast<const QRgb *>(a.constScanLine(y))[x] !=
            reinterpret_cast<const QRgb *>(b.constScanLine(y))[x])
            return false;
    }
    return true;
}

} // namespace

// ----------------------------------------------------------------------------- colours

void ColourCount::add(const QImage &frame, const QRect &area) {
    const QImage image = asRgb32(frame);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            ++pixels_[row[x] | 0xff000000u];
    }
}

// Ranked by use alone, the table would fill with the many shades antialiasing leaves along
// the moving bars, counted again in every frame, and the grey edges of the captions, painted
// once, would go to the nearest bar colour. So the first half of the table takes, most used
// first, only colours clearly apart from those already taken; the rest is filled by use,
// which keeps the gentle gradients of the buttons.
QList<QRgb> ColourCount::mostUsed(int n) const {
    std::vector<std::pair<qint64, QRgb>> ranked;
    ranked.reserve(std::size_t(pixels_.size()));
    for (auto it = pixels_.cbegin(); it != pixels_.cend(); ++it)
        ranked.emplace_back(it.value(), it.key());
    // Ties go to the lower colour value, so the same film always gets the same table.
    std::sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QList<QRgb> colours;
    std::vector<bool> taken(ranked.size(), false);
    const auto apart = [&colours](QRgb c) {
        return std::all_of(colours.cbegin(), colours.cend(), [c](QRgb t) {
            return std::max({std::abs(qRed(c) - qRed(t)), std::abs(qGreen(c) - qGreen(t)),
                             std::abs(qBlue(c) - qBlue(t))}) > kApart;
        });
    };
    for (std::size_t i = 0; i < ranked.size() && colours.size() < n / 2; ++i) {
        if (apart(ranked[i].second)) {
            colours << ranked[i].second;
            taken[i] = true;
        }
    }
    for (std::size_t i = 0; i < ranked.size() && colours.size() < n; ++i) {
        if (!taken[i])
            colours << ranked[i].second;
    }
    if (colours.isEmpty())
        colours << qRgb(0, 0, 0);
    return colours;
}

// --------------------------------------------------------------------------- changes

QRect changedArea(const QImage &previous, const QImage &frame) {
    if (previous.isNull() || previous.size() != frame.size())
        return frame.rect();
    const QImage a = asRgb32(previous), b = asRgb32(frame);
    const int w = b.width();
    int top = 0, bottom = b.height();
    while (top < bottom && rowsEqual(a, b, top, 0, w))
        ++top;
    if (top == bottom)
        return {};
    while (rowsEqual(a, b, bottom - 1, 0, w))
        --bottom;
    int left = 0, right = w;
    while (columnEqual(a, b, left, top, bottom))
        ++left;
    while (columnEqual(a, b, right - 1, top, bottom))
        --right;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

std::vector<int> hundredthsBetween(const std::vector<double> &endsMs) {
    std::vector<int> delays;
    delays.reserve(endsMs.size());
    long shown = 0;
    for (double end : endsMs) {
        const long until = std::lround(end / 10);
        delays.push_back(int(until - shown));
        shown = until;
    }
    return delays;
}

// --------------------------------------------------------------------------- encoder

GifEncoder::GifEncoder(QSize size, const QList<QRgb> &colours)
    : size_(size)
    , colours_(colours.mid(0, kColours))
    , unchanged_(int(colours_.size())) {
    int error = 0;
    gif_ = EGifOpen(&bytes_, appendTo, &error);
    if (!gif_) {
        failure_ = QString::fromUtf8(GifErrorString(error));
        return;
    }
    // Delays and the loop block are GIF89a's.
    EGifSetGifVersion(gif_, true);
    const int bits = colourBits(colours_.size() + 1);
    ColorMapObject *map = GifMakeMapObject(1 << bits, nullptr);
    if (!map) {
        failure_ = QStringLiteral("out of memory for the colour table");
        return;
    }
    for (int i = 0; i < map->ColorCount; ++i) {
        const QRgb c = i < colours_.size() ? colours_[i] : qRgb(0, 0, 0);
        map->Colors[i] = {GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    // giflib keeps a copy of the table.
    check(EGifPutScreenDesc(gif_, size.width(), size.height(), bits, 0, map));
    GifFreeMapObject(map);
    putLoop();
}

GifEncoder::~GifEncoder() {
    if (gif_)
        EGifCloseFile(gif_, nullptr);
}

bool GifEncoder::check(int status) {
    if (status == GIF_ERROR && failure_.isEmpty())
        failure_ = QString::fromUtf8(GifErrorString(gif_->Error));
    return status != GIF_ERROR;
}

void GifEncoder::putLoop() {
    check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
    check(EGifPutExtensionBlock(gif_, int(std::strlen(kLoopBlockName)), kLoopBlockName));
    check(EGifPutExtensionBlock(gif_, int(sizeof kLoopForEver), kLoopForEver));
    check(EGifPutExtensionTrailer(gif_));
}

void GifEncoder::add(const QImage &frame, int hundredths) {
    if (!failure_.isEmpty())
        return;
    QImage image = asRgb32(frame);
    if (image.size() != size_)
        image = image.scaled(size_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QRect area = changedArea(previous_, image);
    // A frame like the one before still stands for its time: one pixel of it, unchanged.
    if (area.isEmpty())
        area = QRect(0, 0, 1, 1);
    putArea(image, area, hundredths);
    previous_ = image;
}

// Each frame is laid over the one before, which stays where this one does not cover it or is
// transparent. Within the changed rectangle the bars have moved across a still background:
// the pixels that kept their colour become long runs of the one transparent entry, which the
// compression packs far tighter than the picture itself.
void GifEncoder::putArea(const QImage &frame, const QRect &area, int hundredths) {
    const bool overPrevious = !previous_.isNull();
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = std::clamp(hundredths, 0, 65535);
    control.TransparentColor = overPrevious ? unchanged_ : NO_TRANSPARENT_COLOR;
    GifByteType block[4];
    const std::size_t length = EGifGCBToExtension(&control, block);
    check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, int(length), block));

    // Qt maps each colour to the nearest in the table, without dithering: flat fills stay flat.
    QImage indexed = frame.copy(area).convertToFormat(QImage::Format_Indexed8, colours_);
    if (overPrevious) {
        for (int y = 0; y < area.height(); ++y) {
            const auto *now = reinterpret_cast<const QRgb *>(frame.constScanLine(area.y() + y));
            const auto *before =
                reinterpret_cast<const QRgb *>(previous_.constScanLine(area.y() + y));
            uchar *row = indexed.scanLine(y);
            for (int x = 0; x < area.width(); ++x) {
                if (now[area.x() + x] == before[area.x() + x])
                    row[x] = uchar(unchanged_);
            }
        }
    }
    check(EGifPutImageDesc(gif_, area.x(), area.y(), area.width(), area.height(), false, nullptr));
    for (int y = 0; y < indexed.height() && failure_.isEmpty(); ++y)
        check(EGifPutLine(gif_, indexed.scanLine(y), area.width()));
}

std::optional<QByteArray> GifEncoder::finish(QString *why) {
    if (gif_) {
        int error = 0;
        const int status = EGifCloseFile(gif_, &error);
        gif_ = nullptr;
        if (status == GIF_ERROR && failure_.isEmpty())
            failure_ = QString::fromUtf8(GifErrorString(error));
    }
    if (!failure_.isEmpty()) {
        if (why)
            *why = failure_;
        return std::nullopt;
    }
    return bytes_;
}

} // namespace animation
