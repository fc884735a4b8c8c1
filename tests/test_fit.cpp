// The form's extent, the box of twips it shows whole: by default its client area at the scale
// it always had; a larger box draws the whole form smaller, controls, mouse and pictures
// through the same mapping, and the client area given back brings the scale back exactly. And
// the box the screen kit works out for a changed design's motion.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/cycle.h"
#include "analysis/lengths.h"
#include "registry/registry.h"
#include "screen_support.h"
#include "screens/kit/fit.h"

#include <QAbstractButton>

#include <cmath>

using namespace support;
namespace k = kinematics;

namespace {

const k::AnyDesign &designOf(const char *form) {
    return registry::find(std::string_view(form))->design;
}

k::AnyLayout changed(const char *form, const char *name, double mm) {
    const k::AnyDesign &design = designOf(form);
    analysis::Lengths lengths = analysis::describedLengths(design);
    lengths.mm[*analysis::lengthIndex(design, name)] = mm;
    return analysis::layoutWith(design, lengths);
}

} // namespace

class FitTest : public QObject {
    Q_OBJECT

    Form *form = nullptr;

private slots:
    void cleanup() { closeAll(); }

    // A box larger than the client area on every side maps whole into the window, the twips
    // and the pixels going back and forth through the one smaller scale; the client area given
    // back restores the scale and the origin exactly.
    void extentMapsWhole() {
        form = open("crank_slider_form");
        const double scale = form->scale();
        const QPointF origin = form->canvasOrigin();
        const QRectF client(QPointF(), form->designClientSize());
        QCOMPARE(form->extent(), client);
        // A button drawn smaller takes its caption smaller with it.
        const auto *button = form->findChild<QAbstractButton *>();
        QVERIFY(button);
        const int pixelSize = button->font().pixelSize();

        const QRectF wide = client.adjusted(-3000, -2000, 4000, 1000);
        form->setExtent(wide);
        QVERIFY(form->scale() < scale);
        const QRectF window(QPointF(), QSizeF(form->size()));
        QVERIFY(window.contains(form->toPixels(wide.topLeft())));
        QVERIFY(window.contains(form->toPixels(wide.bottomRight()) - QPointF(1, 1)));
        const QPointF p(-2500, 5800);
        QVERIFY((form->toTwips(form->toPixels(p)) - p).manhattanLength() < 1e-6);
        QVERIFY(button->font().pixelSize() < pixelSize);

        form->setExtent(client);
        QCOMPARE(form->scale(), scale);
        QCOMPARE(form->canvasOrigin(), origin);
        QCOMPARE(button->font().pixelSize(), pixelSize);
    }

    // The kit's box for a changed design holds every joint over the whole reach, on screens
    // whose described motion stays inside the client area; the described layout keeps the
    // client area.
    void motionExtentHoldsTheMotion_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("length");
        QTest::addColumn<double>("mm");
        QTest::newRow("crank_shaper_form link=200") << "crank_shaper_form"
                                                    << "link" << 200.0;
        QTest::newRow("crank_roller_form crank=45") << "crank_roller_form"
                                                    << "crank" << 45.0;
        QTest::newRow("toggle_form lever=200") << "toggle_form"
                                               << "lever" << 200.0;
    }
    void motionExtentHoldsTheMotion() {
        QFETCH(QString, form);
        QFETCH(QString, length);
        QFETCH(double, mm);
        const QByteArray name = form.toLatin1();
        this->form = open(name.constData());
        const QRectF client(QPointF(), this->form->designClientSize());
        const k::AnyLayout described = k::measure(designOf(name.constData()));
        QCOMPARE(kit::motionExtent(*this->form, described, described), client);

        const k::AnyLayout far = changed(name.constData(), qPrintable(length), mm);
        const QRectF box = kit::motionExtent(*this->form, far, described);
        QVERIFY(box.contains(client));
        QVERIFY(box != client);
        // Drawn smaller by whole steps of a sixteenth, the same both ways.
        const double ratio = box.width() / client.width();
        QCOMPARE(box.height() / client.height(), ratio);
        const double steps = std::log(ratio) / std::log(1.0625);
        QVERIFY2(steps > 0.5 && std::fabs(steps - std::round(steps)) < 1e-9,
                 qPrintable(QString::number(steps)));
        bool outside = false;
        for (const analysis::Sample &s : analysis::analyse(far, 5).samples)
            for (const k::NamedJoint &j : s.joints) {
                const QPointF at(j.at.x.v, j.at.y.v);
                outside = outside || !client.contains(at);
                QVERIFY2(box.contains(at), j.name.c_str());
            }
        QVERIFY(outside);
    }
};

QTEST_MAIN(FitTest)
#include "test_fit.moc"
