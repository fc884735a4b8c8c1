// A screen's cycle filmed twice on fresh, unshown forms: once to count its colours, once to
// encode it with the colour table that count gives.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "animation/cycle_gif.h"

#include "analysis/export.h"
#include "animation/cycle_film.h"
#include "animation/gif_encoder.h"
#include "framework/navigation.h"
#include "registry/registry.h"
#include "screens/kit/mechanism_input.h"

#include <functional>
#include <memory>

namespace animation {

namespace {

// A frame as the screen paints it, at the form's present size in pixels, or its mechanism
// alone at that size. On a screen of more than one device pixel to a pixel the form paints
// finer: the picture is brought back to its size in pixels.
QImage frameOf(Form &form, Picture picture) {
    QImage image = picture == Picture::Mechanism ? form.drawing(form.size(), Qt::white)
                                                 : form.grab().toImage();
    if (image.size() != form.size())
        image = image.scaled(form.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_RGB32);
}

// Plays the cycle on a fresh form of `size` (empty: as designed), laid out anew to `layout`
// where one is given, handing every frame to `take`; the frames' end times go to `endsMs`.
// False, and why, for a form with no cycle or one that cannot take the layout.
bool play(const QString &name, QSize size, Picture picture,
          const std::optional<kinematics::AnyLayout> &layout, std::vector<double> *endsMs,
          QString *why, const std::function<void(const QImage &)> &take) {
    const std::unique_ptr<Form> form = navigation::buildUnshown(name);
    *why = QStringLiteral("no cycle to film for a form named '%1'").arg(name);
    if (!form)
        return false;
    // The form keeps its picture to its one scale, top-left anchored, as a maximised window.
    if (!size.isEmpty())
        form->resize(size);
    if (layout) {
        auto *screen = qobject_cast<kit::MechanismScreen *>(form.get());
        if (!screen || !screen->redesign(*layout)) {
            *why = QStringLiteral("the screen %1 cannot be laid out to this design").arg(name);
            return false;
        }
    }
    std::optional<Film> film = filmOf(form.get());
    if (!film)
        return false;
    for (std::size_t k = 0; k < film->endsMs.size(); ++k) {
        film->show(int(k));
        take(frameOf(*form, picture));
    }
    film->end();
    *endsMs = film->endsMs;
    return true;
}

} // namespace

QStringList filmedForms() {
    return registry::formNames();
}

bool sizeAllowed(QSize size) {
    const auto within = [](int side) { return side >= kSmallestSide && side <= kLargestSide; };
    return size.isEmpty() ? size == QSize() || size == QSize(0, 0)
                          : within(size.width()) && within(size.height());
}

std::optional<QByteArray> cycleGif(const QString &form, QSize size, QString *why, Picture picture,
                                   const std::optional<kinematics::AnyLayout> &layout) {
    const auto refuse = [why](const QString &reason) -> std::optional<QByteArray> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (!filmedForms().contains(form))
        return refuse(QStringLiteral("no cycle to film for a form named '%1'").arg(form));
    if (!sizeAllowed(size))
        return refuse(QStringLiteral("a picture %1 x %2 pixels is not made: each side must be "
                                     "from %3 to %4")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(kSmallestSide)
                          .arg(kLargestSide));

    // A GIF holds 256 colours: those the cycle uses most, counted where each frame changes.
    ColourCount colours;
    QImage previous;
    std::vector<double> endsMs;
    QString unplayed;
    if (!play(form, size, picture, layout, &endsMs, &unplayed, [&](const QImage &frame) {
            colours.add(frame, changedArea(previous, frame));
            previous = frame;
        }))
        return refuse(unplayed);

    GifEncoder encoder(previous.size(), colours.mostUsed(GifEncoder::kColours));
    const std::vector<int> delays = hundredthsBetween(endsMs);
    std::size_t k = 0;
    play(form, size, picture, layout, &endsMs, &unplayed, [&](const QImage &frame) {
        encoder.add(frame, k < delays.size() ? delays[k] : 0);
        ++k;
    });
    QString failure;
    std::optional<QByteArray> gif = encoder.finish(&failure);
    if (!gif)
        return refuse(failure);
    return gif;
}

bool writeCycleGif(const QString &form, QSize size, const QString &path, QString *why,
                   Picture picture) {
    const std::optional<QByteArray> gif = cycleGif(form, size, why, picture);
    return gif && analysis::writeOutput(path, *gif, why);
}

} // namespace animation
