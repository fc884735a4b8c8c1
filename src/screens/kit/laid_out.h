// Where a screen's controls stand as its layout table lays them out, kept so that a changed
// design can move the fixed parts standing on a pivot it moves, by the pivot's move from its
// laid-out place, and so that the described design brings every part back to the very place
// the table gave it.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/geometry.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <cstring>
#include <utility>
#include <vector>

namespace kit {

class LaidOut {
public:
    // Keeps the controls' places as they stand now, before anything has moved them: a line's
    // ends, a figure's or a picture's corner and size, a label's caption.
    void keep(const QList<QObject *> &controls);
    // Puts the controls back as they were kept.
    void restore(const QList<QObject *> &controls) const;
    // Stands the controls off their kept places by a vector: a line with both its ends, a figure
    // or a picture by its corner. No move at all writes the kept places back to the last bit.
    void shift(const QList<QObject *> &controls, kinematics::Vec by) const;
    // One of a control's kept coordinates or sizes written back changed by an amount: a line
    // whose one end follows a pivot, a hatched ground that stretches under it.
    void offset(QObject *control, const char *property, double by) const;

private:
    const QVariant *kept(const QObject *control, const char *property) const;

    struct Kept {
        QObject *control;
        std::vector<std::pair<const char *, QVariant>> values;
    };
    std::vector<Kept> kept_;
};

namespace laid_out {
inline const char *const kPlaces[] = {"X1",  "Y1",    "X2",     "Y2",     "Left",
                                      "Top", "Width", "Height", "Caption"};
} // namespace laid_out

inline void LaidOut::keep(const QList<QObject *> &controls) {
    for (QObject *c : controls) {
        Kept k{c, {}};
        for (const char *p : laid_out::kPlaces)
            if (const QVariant v = c->property(p); v.isValid())
                k.values.emplace_back(p, v);
        kept_.push_back(std::move(k));
    }
}

inline void LaidOut::restore(const QList<QObject *> &controls) const {
    for (QObject *c : controls)
        for (const Kept &k : kept_)
            if (k.control == c)
                for (const auto &[property, value] : k.values)
                    c->setProperty(property, value);
}

inline void LaidOut::shift(const QList<QObject *> &controls, kinematics::Vec by) const {
    for (QObject *c : controls) {
        const bool line = kept(c, "X1") != nullptr;
        offset(c, line ? "X1" : "Left", by.x);
        offset(c, line ? "Y1" : "Top", by.y);
        if (line) {
            offset(c, "X2", by.x);
            offset(c, "Y2", by.y);
        }
    }
}

// Worked in double precision and stored as the control stores it; adding nothing gives the
// kept value back exactly.
inline void LaidOut::offset(QObject *control, const char *property, double by) const {
    if (const QVariant *v = kept(control, property))
        control->setProperty(property, kinematics::stored(v->toDouble() + by));
}

inline const QVariant *LaidOut::kept(const QObject *control, const char *property) const {
    for (const Kept &k : kept_)
        if (k.control == control)
            for (const auto &[name, value] : k.values)
                if (std::strcmp(name, property) == 0)
                    return &value;
    return nullptr;
}

} // namespace kit
