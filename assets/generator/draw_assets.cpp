// draw_assets — draws the bitmap pictures used by the mechanisms program:
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
//   sky.png          640 x 480 blue sky with soft cumulus clouds, saved as an
//                    8-bit palette (256 colour) PNG
//   hand_cursor.png  32 x 32 pointing hand, black outline, white fill
//   stylus.png       32 x 32 hollow (outline only) stylus, tip at top left
//   pencil.png       32 x 32 solid black pencil with a white edge, tip at top left
//
// Everything is drawn procedurally, so the pictures can be re-made at any time:
//   draw_assets <output directory>
//
// The output is deterministic: the clouds use a private fixed-seed random
// generator rather than the standard library distributions.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRgb>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// small helpers

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

double smoothstep(double edge0, double edge1, double x) {
    const double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb mix(const Rgb &a, const Rgb &b, double t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)};
}

// xorshift32: tiny, fast and identical on every platform
class Random {
public:
    explicit Random(std::uint32_t seed)
        : state_(seed ? seed : 1u) {}
    double next() // uniform in [0, 1)
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return double(state_ >> 8) / double(1u << 24);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};

bool save(const QImage &image, const QString &dir, const char *name) {
    const QString path = dir + QLatin1Char('/') + QLatin1String(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "draw_assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s (%dx%d)\n", qPrintable(path), image.width(), image.height());
    return true;
}

// ---------------------------------------------------------------------------
// sky with clouds

struct Puff {
    double x, y, r;
};

struct Cloud {
    double base; // y of the flat cloud bottom
    double top;  // y of the highest puff top
    // wide flat ellipse that fills the body of the cloud between the puffs
    double coreX, coreY, coreRx, coreRy;
    std::vector<Puff> puffs;
};

// A cumulus cloud: a row of round puffs along the flat base, a few bigger
// domes above the middle and one or two crowning puffs on top, so that the
// cloud towers up in the centre.
Cloud makeCloud(Random &rnd, double cx, double base, double width, double height) {
    Cloud c;
    c.base = base;
    c.coreX = cx;
    c.coreY = base - height * 0.3;
    c.coreRx = width * 0.46;
    c.coreRy = height * 0.5;
    const double aspect = width / height;
    const int low = std::max(3, int(aspect * 1.6));
    for (int i = 0; i < low; ++i) {
        const double u = double(i) / double(low - 1) - 0.5; // -0.5..0.5 across
        const double end = 1.0 - 0.35 * std::abs(u) * 2.0;
        const double x = cx + u * width * 0.78 + rnd.range(-0.03, 0.03) * width;
        const double r = height * 0.36 * end * rnd.range(0.85, 1.15);
        c.puffs.push_back({x, base - r * 0.7, r});
    }
    const int mid = std::max(1, int(aspect * 0.9));
    for (int i = 0; i < mid; ++i) {
        const double u = (mid == 1) ? 0.0 : double(i) / double(mid - 1) - 0.5;
        const double x = cx + u * width * 0.5 + rnd.range(-0.05, 0.05) * width;
        const double r = height * rnd.range(0.36, 0.48);
        c.puffs.push_back({x, base - height * 0.5 + rnd.range(-0.06, 0.06) * height, r});
    }
    const int top = aspect > 2.8 ? 2 : 1;
    for (int i = 0; i < top; ++i) {
        const double u = (top == 1) ? 0.0 : double(i) - 0.5;
        const double x = cx + u * width * 0.22 + rnd.range(-0.08, 0.08) * width;
        const double r = height * rnd.range(0.28, 0.36);
        c.puffs.push_back({x, base - height * 0.78 + rnd.range(-0.05, 0.05) * height, r});
    }
    c.top = base;
    for (const Puff &p : c.puffs)
        c.top = std::min(c.top, p.y - p.r);
    return c;
}

Rgb skyColour(double y, double h) {
    // deep blue at the zenith, paler and slightly hazy at the horizon
    const Rgb zenith{28, 86, 178};
    const Rgb middle{86, 150, 222};
    const Rgb horizon{196, 226, 246};
    const double t = y / (h - 1.0);
    if (t < 0.55)
        return mix(zenith, middle, smoothstep(0.0, 0.55, t) * 0.85 + t / 0.55 * 0.15);
    return mix(middle, horizon, std::pow((t - 0.55) / 0.45, 1.2));
}

// smooth value noise in [0, 1), used to roughen the cloud edges
double latticeValue(int x, int y) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return double(h & 0xffffffu) / double(1u << 24);
}

double valueNoise(double x, double y) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const double tx = smoothstep(0.0, 1.0, x - fx), ty = smoothstep(0.0, 1.0, y - fy);
    const double a = latticeValue(ix, iy), b = latticeValue(ix + 1, iy);
    const double c = latticeValue(ix, iy + 1), d = latticeValue(ix + 1, iy + 1);
    return mix(mix(a, b, tx), mix(c, d, tx), ty);
}

double fractalNoise(double x, double y) {
    double sum = 0.0, amp = 0.5, norm = 0.0;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amp * valueNoise(x, y);
        norm += amp;
        x = x * 2.03 + 17.1;
        y = y * 2.03 + 5.7;
        amp *= 0.5;
    }
    return sum / norm;
}

QImage drawSkyRgb() {
    constexpr int W = 640, H = 480;
    Random rnd(0x5eed1234u);

    // (centre x, base y, width, height); clouds get smaller and flatter
    // towards the horizon
    struct Placement {
        double x, base, w, h;
    };
    const std::array<Placement, 8> placements{{
        {120, 150, 230, 92},
        {455, 128, 280, 100},
        {330, 262, 190, 62},
        {575, 292, 150, 50},
        {80, 336, 170, 48},
        {250, 392, 120, 30},
        {470, 404, 170, 32},
        {620, 436, 100, 20},
    }};

    QImage img(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        const Rgb c = skyColour(y + 0.5, H);
        for (int x = 0; x < W; ++x)
            line[x] = qRgb(int(std::lround(c.r)), int(std::lround(c.g)), int(std::lround(c.b)));
    }

    const Rgb white{255, 255, 255};
    const Rgb shadow{160, 176, 202};
    // direction the light comes from: above and a little to the left
    const double lx = -0.35, ly = -0.75, lz = 0.56;

    for (std::size_t ci = 0; ci < placements.size(); ++ci) {
        const Placement &s = placements[ci];
        const Cloud cl = makeCloud(rnd, s.x, s.base, s.w, s.h);
        const double noiseScale = 1.0 / std::max(8.0, s.h * 0.22);
        const double noiseOffset = 37.0 * double(ci);

        // bounding box of the cloud, with room for the soft edge
        int x0 = W, x1 = 0;
        for (const Puff &p : cl.puffs) {
            x0 = std::min(x0, int(p.x - p.r * 1.7) - 2);
            x1 = std::max(x1, int(p.x + p.r * 1.7) + 2);
        }
        const int y0 = int(cl.top - 0.4 * s.h) - 2, y1 = int(cl.base) + 8;
        const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;

        // density: a smooth sum of round puffs, roughened with noise and
        // cut off along the flat base
        std::vector<double> field(std::size_t(bw * bh), 0.0);
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                const double px = x0 + x + 0.5, py = y0 + y + 0.5;
                // a soft maximum (4-norm) of the puffs keeps each puff's
                // rounded top visible while blending the joins
                const double cqx = (px - cl.coreX) / cl.coreRx, cqy = (py - cl.coreY) / cl.coreRy;
                const double cq = cqx * cqx + cqy * cqy;
                double f = cq < 1.0 ? std::pow(1.0 - cq, 8.0) : 0.0;
                for (const Puff &p : cl.puffs) {
                    const double rr = p.r * 1.6;
                    const double q =
                        ((px - p.x) * (px - p.x) + (py - p.y) * (py - p.y)) / (rr * rr);
                    if (q < 1.0)
                        f += std::pow(1.0 - q, 8.0);
                }
                f = std::pow(f, 1.0 / 4.0);
                f += 0.24 * (fractalNoise(px * noiseScale + noiseOffset, py * noiseScale) - 0.5);
                f *= smoothstep(cl.base + 4.0, cl.base - 9.0, py);
                field[std::size_t(y * bw + x)] = f;
            }

        auto at = [&](int x, int y) {
            x = std::clamp(x, 0, bw - 1);
            y = std::clamp(y, 0, bh - 1);
            return field[std::size_t(y * bw + x)];
        };

        for (int y = 0; y < bh; ++y) {
            const int iy = y0 + y;
            if (iy < 0 || iy >= H)
                continue;
            QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(iy));
            for (int x = 0; x < bw; ++x) {
                const int ix = x0 + x;
                if (ix < 0 || ix >= W)
                    continue;
                const double f = at(x, y);
                const double alpha = smoothstep(0.10, 0.40, f);
                if (alpha <= 0.0)
                    continue;
                // treat the density as a height field and light it
                const double gx = (at(x + 2, y) - at(x - 2, y)) * 0.25;
                const double gy = (at(x, y + 2) - at(x, y - 2)) * 0.25;
                double nx = -gx * 9.0, ny = -gy * 9.0, nz = 1.0;
                const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
                nx /= len;
                ny /= len;
                nz /= len;
                const double lambert = clamp01(nx * lx + ny * ly + nz * lz);
                // greyer towards the flat base, brighter in the thick core
                const double up = clamp01((cl.base - (iy + 0.5)) / std::max(1.0, cl.base - cl.top));
                const double core = smoothstep(0.4, 1.4, f);
                const double light =
                    clamp01(0.15 + 0.6 * lambert + 0.35 * smoothstep(0.0, 0.75, up) + 0.15 * core);
                const QRgb old = line[ix];
                const Rgb sky{double(qRed(old)), double(qGreen(old)), double(qBlue(old))};
                // shadowed parts pick up some of the sky colour behind them
                const Rgb shade = mix(shadow, sky, 0.15);
                const Rgb cloud = mix(shade, white, light);
                const Rgb c = mix(sky, cloud, alpha);
                line[ix] =
                    qRgb(int(std::lround(c.r)), int(std::lround(c.g)), int(std::lround(c.b)));
            }
        }
    }
    return img;
}

// Median-cut colour quantisation: splits the colour cube into boxes of
// similar pixel counts and returns the average colour of each box.
QList<QRgb> medianCutPalette(const QImage &img, int colours) {
    std::unordered_map<QRgb, int> histogram;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            ++histogram[line[x] | 0xff000000u];
    }
    struct Entry {
        std::array<int, 3> c;
        int count;
    };
    std::vector<Entry> entries;
    entries.reserve(histogram.size());
    for (const auto &[rgb, count] : histogram)
        entries.push_back({{qRed(rgb), qGreen(rgb), qBlue(rgb)}, count});

    struct Box {
        std::size_t begin, end; // range in entries
    };
    auto boxStats = [&](const Box &b, int &channel, long long &score) {
        std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
        long long pixels = 0;
        for (std::size_t i = b.begin; i < b.end; ++i) {
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], entries[i].c[k]);
                hi[k] = std::max(hi[k], entries[i].c[k]);
            }
            pixels += entries[i].count;
        }
        channel = 0;
        for (int k = 1; k < 3; ++k)
            if (hi[k] - lo[k] > hi[channel] - lo[channel])
                channel = k;
        const int range = hi[channel] - lo[channel];
        // weigh the range by the pixel count so that large smooth areas
        // (the sky gradient) get enough colours
        score = (b.end - b.begin < 2 || range == 0)
                    ? -1
                    : (long long)range * (long long)std::sqrt(double(pixels));
    };

    std::vector<Box> boxes{{0, entries.size()}};
    while (int(boxes.size()) < colours) {
        int best = -1, bestChannel = 0;
        long long bestScore = -1;
        for (int i = 0; i < int(boxes.size()); ++i) {
            int ch;
            long long score;
            boxStats(boxes[i], ch, score);
            if (score > bestScore) {
                bestScore = score;
                best = i;
                bestChannel = ch;
            }
        }
        if (best < 0)
            break; // nothing left to split
        Box b = boxes[best];
        std::sort(entries.begin() + long(b.begin), entries.begin() + long(b.end),
                  [bestChannel](const Entry &a, const Entry &e) {
                      return a.c[bestChannel] < e.c[bestChannel];
                  });
        long long total = 0;
        for (std::size_t i = b.begin; i < b.end; ++i)
            total += entries[i].count;
        long long acc = 0;
        std::size_t cut = b.begin + 1;
        for (std::size_t i = b.begin; i < b.end - 1; ++i) {
            acc += entries[i].count;
            cut = i + 1;
            if (acc * 2 >= total)
                break;
        }
        boxes[best] = {b.begin, cut};
        boxes.push_back({cut, b.end});
    }

    QList<QRgb> palette;
    for (const Box &b : boxes) {
        double r = 0, g = 0, bl = 0, n = 0;
        for (std::size_t i = b.begin; i < b.end; ++i) {
            r += entries[i].c[0] * double(entries[i].count);
            g += entries[i].c[1] * double(entries[i].count);
            bl += entries[i].c[2] * double(entries[i].count);
            n += entries[i].count;
        }
        palette.push_back(
            qRgb(int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(bl / n))));
    }
    return palette;
}

int nearest(const QList<QRgb> &palette, double r, double g, double b) {
    int best = 0;
    double bestDist = 1e30;
    for (int i = 0; i < palette.size(); ++i) {
        const double dr = qRed(palette[i]) - r, dg = qGreen(palette[i]) - g,
                     db = qBlue(palette[i]) - b;
        const double dist = dr * dr * 0.30 + dg * dg * 0.59 + db * db * 0.11;
        if (dist < bestDist) {
            bestDist = dist;
            best = i;
        }
    }
    return best;
}

// Light Floyd-Steinberg error diffusion onto the palette, so the sky
// gradient shows no hard bands; afterwards every pixel is exactly one of
// the palette colours.
QImage ditherToPalette(const QImage &src, const QList<QRgb> &palette) {
    const int w = src.width(), h = src.height();
    std::vector<std::array<double, 3>> err(std::size_t(w + 2) * 2, {0, 0, 0});
    QImage out(w, h, QImage::Format_RGB32);
    constexpr double strength = 0.75;
    for (int y = 0; y < h; ++y) {
        auto *cur = &err[std::size_t((y & 1) * (w + 2))];
        auto *nxt = &err[std::size_t(((y + 1) & 1) * (w + 2))];
        std::fill(nxt, nxt + w + 2, std::array<double, 3>{0, 0, 0});
        const QRgb *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        QRgb *o = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double r = qRed(in[x]) + cur[x + 1][0];
            const double g = qGreen(in[x]) + cur[x + 1][1];
            const double b = qBlue(in[x]) + cur[x + 1][2];
            const QRgb p = palette[nearest(palette, r, g, b)];
            o[x] = p;
            const std::array<double, 3> e{(r - qRed(p)) * strength, (g - qGreen(p)) * strength,
                                          (b - qBlue(p)) * strength};
            for (int k = 0; k < 3; ++k) {
                cur[x + 2][k] += e[k] * 7.0 / 16.0;
                nxt[x][k] += e[k] * 3.0 / 16.0;
                nxt[x + 1][k] += e[k] * 5.0 / 16.0;
                nxt[x + 2][k] += e[k] * 1.0 / 16.0;
            }
        }
    }
    return out;
}

QImage drawSky() {
    const QImage rgb = drawSkyRgb();
    const QList<QRgb> palette = medianCutPalette(rgb, 256);
    const QImage snapped = ditherToPalette(rgb, palette);
    // every pixel is now a palette colour, so this conversion is exact
    return snapped.convertToFormat(QImage::Format_Indexed8, palette,
                                   Qt::ThresholdDither | Qt::AvoidDither);
}

// ---------------------------------------------------------------------------
// cursors: drawn as a filled silhouette with QPainter (antialiasing off),
// then outlined pixel by pixel so the result has only crisp pixels.

constexpr QRgb kClear = 0x00000000u;
constexpr QRgb kBlack = 0xff000000u;
constexpr QRgb kWhite = 0xffffffffu;

QImage newCursor() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

bool inside(const QImage &mask, int x, int y) {
    return x >= 0 && y >= 0 && x < mask.width() && y < mask.height() &&
           qAlpha(mask.pixel(x, y)) != 0;
}

// pixels of the silhouette that touch the outside (4-neighbourhood)
bool onEdge(const QImage &mask, int x, int y) {
    return inside(mask, x, y) && (!inside(mask, x - 1, y) || !inside(mask, x + 1, y) ||
                                  !inside(mask, x, y - 1) || !inside(mask, x, y + 1));
}

// pixels just outside the silhouette (8-neighbourhood)
bool aroundEdge(const QImage &mask, int x, int y) {
    if (inside(mask, x, y))
        return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (inside(mask, x + dx, y + dy))
                return true;
    return false;
}

// Pointing hand, index finger up.  The fingertip's top pixel row is y = 0,
// spanning x = 10..12; the hot spot is (11, 0).
QImage drawHandCursor() {
    QImage mask = newCursor();
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // index finger, with the corners of the tip cut off
        p.drawRect(10, 0, 3, 1);
        p.drawRect(9, 1, 5, 16);
        // three curled fingers, tops stepping down towards the little finger
        p.drawRect(14, 7, 3, 1);
        p.drawRect(13, 8, 5, 8);
        p.drawRect(18, 8, 3, 1);
        p.drawRect(17, 9, 5, 8);
        p.drawRect(22, 10, 3, 1);
        p.drawRect(21, 11, 5, 8);
        // palm, narrowing to the wrist
        p.drawRect(9, 14, 17, 9);
        p.drawRect(10, 23, 15, 2);
        p.drawRect(11, 25, 13, 2);
        // thumb, reaching out to the left
        p.drawPolygon(QPolygonF{QPointF(9.5, 17.0), QPointF(6.0, 13.5), QPointF(3.0, 13.5),
                                QPointF(2.5, 15.5), QPointF(8.0, 23.5), QPointF(9.5, 23.5)});
        // cuff of the sleeve
        p.drawRect(10, 27, 15, 5);
    }

    QImage out = newCursor();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (inside(mask, x, y))
                out.setPixel(x, y, onEdge(mask, x, y) ? kBlack : kWhite);

    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(Qt::black), 0));
    // gaps between the fingers
    p.drawLine(13, 7, 13, 12);
    p.drawLine(17, 8, 17, 13);
    p.drawLine(21, 10, 21, 15);
    // crease where the thumb meets the palm
    p.drawLine(9, 16, 9, 19);
    // cuff seam
    p.drawLine(10, 27, 24, 27);
    p.end();
    return out;
}

// Outline of a long pen-like body lying on the diagonal, tip at (0, 0).
// `profile` lists (distance along the axis, half width) pairs.
QPolygonF diagonalBody(const std::vector<std::pair<double, double>> &profile) {
    const double k = std::sqrt(0.5);
    const QPointF axis(k, k), side(-k, k);
    QPolygonF poly;
    for (const auto &[s, w] : profile)
        poly << axis * s + side * w;
    for (auto it = profile.rbegin(); it != profile.rend(); ++it)
        poly << axis * it->first - side * it->second;
    return poly;
}

// a line straight across the body at distance s along the axis
void crossLine(QPainter &p, double s, double halfWidth) {
    const double k = std::sqrt(0.5);
    const QPointF axis(k, k), side(-k, k);
    const QPointF c = axis * s;
    p.drawLine(c + side * halfWidth, c - side * halfWidth);
}

QImage fillMask(const QPolygonF &shape) {
    QImage mask = newCursor();
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(shape);
    p.end();
    // the body is symmetric about the diagonal: mirror the rasterised pixels
    // so that both sides come out identical
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < y; ++x)
            if (qAlpha(mask.pixel(x, y)) != 0 || qAlpha(mask.pixel(y, x)) != 0) {
                mask.setPixel(x, y, kWhite);
                mask.setPixel(y, x, kWhite);
            }
    mask.setPixel(0, 0, kWhite); // make sure the very tip is there
    return mask;
}

// Hollow stylus: only the black outline is drawn, the inside stays clear.
QImage drawStylus() {
    const QPolygonF shape = diagonalBody(
        {{0.0, 0.0}, {2.0, 0.8}, {9.0, 3.2}, {12.0, 3.6}, {37.0, 3.6}, {39.5, 2.6}, {41.0, 0.8}});
    const QImage mask = fillMask(shape);
    QImage out = newCursor();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (onEdge(mask, x, y))
                out.setPixel(x, y, kBlack);
    out.setPixel(0, 0, kBlack);

    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(Qt::black), 0));
    crossLine(p, 9.5, 3.0);  // where the cone meets the barrel
    crossLine(p, 16.0, 3.2); // end of the grip
    p.end();
    return out;
}

// Solid pencil: black body, a one-pixel white edge around it and white
// lines marking the sharpened wood and the ferrule.
QImage drawPencil() {
    const QPolygonF shape =
        diagonalBody({{0.0, 0.0}, {3.0, 1.0}, {10.0, 3.8}, {35.0, 3.8}, {38.5, 3.2}, {40.0, 1.5}});
    const QImage mask = fillMask(shape);
    QImage out = newCursor();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (inside(mask, x, y))
                out.setPixel(x, y, kBlack);
            else if (aroundEdge(mask, x, y))
                out.setPixel(x, y, kWhite);
        }

    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(Qt::white), 0));
    crossLine(p, 4.5, 1.2);  // lead point
    crossLine(p, 11.0, 3.0); // sharpened wood meets the painted body
    crossLine(p, 30.0, 3.0); // ferrule
    crossLine(p, 33.0, 3.0); // eraser
    p.end();
    return out;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    ok = save(drawSky(), dir, "sky.png") && ok;
    ok = save(drawHandCursor(), dir, "hand_cursor.png") && ok;
    ok = save(drawStylus(), dir, "stylus.png") && ok;
    ok = save(drawPencil(), dir, "pencil.png") && ok;
    return ok ? 0 : 1;
}
