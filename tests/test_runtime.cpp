// The forms runtime: number text, palette, the twips mapping, painting of bars and figures,
// the trace layer, scroll bars, labels and pictures taking the mouse.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/colors.h"
#include "framework/fonts.h"
#include "framework/form.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>

using namespace framework;

namespace {

// A small form with one control of each painted kind, laid out like a screen's table.
class SampleForm : public Form {
public:
    SampleForm()
        : Form(QStringLiteral("SampleForm"), {.caption = QStringLiteral("sample"),
                                              .backColor = rgb(255, 192, 192),
                                              .client = {6000, 4500},
                                              .autoRedraw = true}) {
        caption =
            label("Label1", {4000, 3000, 1500, 600}, QStringLiteral("標籤"), {.font = ming(12)});
        pin = shape("Shape1", {1000, 1000, 600, 600},
                    {.kind = ShapeControl::Circle,
                     .fillStyle = ShapeControl::Solid,
                     .fillColor = rgb(0, 0, 255)});
        bar = line("Line1", {300, 3000, 3300, 3000}, {.color = rgb(255, 0, 255), .width = 5});
        speed = hscroll("HScroll1", {300, 300, 2000, 300}, {.max = 60});
    }
    LabelControl *caption;
    ShapeControl *pin;
    LineControl *bar;
    ScrollBarControl *speed;
};

QColor pixelAt(Form &form, QPointF twips) {
    const QImage image = form.grab().toImage();
    const QPointF p = form.toPixels(twips) * image.devicePixelRatio();
    return image.pixelColor(p.toPoint());
}

} // namespace

class RuntimeTest : public QObject {
    Q_OBJECT

private slots:
    void numberText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addRow("zero") << 0.0 << " 0";
        QTest::addRow("whole") << 4.0 << " 4";
        QTest::addRow("sixty") << 60.0 << " 60";
        QTest::addRow("hundredths") << 452.0 / 100 << " 4.52";
        QTest::addRow("no trailing zero") << 1710.0 / 100 << " 17.1";
        QTest::addRow("largest factor") << 9999.0 / 100 << " 99.99";
        QTest::addRow("negative") << -3.25 << "-3.25";
        QTest::addRow("small") << 0.001 << " 0.001";
    }
    void numberText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(framework::numberText(value), text);
    }

    void paletteColours() {
        QCOMPARE(paletteColor(2), rgb(0, 128, 0));
        QCOMPARE(paletteColor(4), rgb(128, 0, 0));
        QCOMPARE(paletteColor(6), rgb(128, 128, 0));
    }

    // The design area fills the window with one scale, top-left anchored, whichever side
    // limits it.
    void twipsAndPixels_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("scale");
        QTest::addRow("wide window, height limits") << QSize(1200, 450) << 0.1;
        QTest::addRow("tall window, width limits") << QSize(300, 900) << 0.05;
    }
    void twipsAndPixels() {
        QFETCH(QSize, window);
        QFETCH(double, scale);
        SampleForm form;
        form.resize(window);
        QCOMPARE(form.scale(), scale);
        const QPointF twips(1234, 567);
        QCOMPARE(form.toPixels(twips), twips * scale);
        QCOMPARE(form.toTwips(form.toPixels(twips)), twips);
        QCOMPARE(form.toTwips(QPointF(0, 0)), QPointF(0, 0));
    }

    void barAndFilledCirclePaintedInPlace() {
        SampleForm form;
        form.resize(600, 450);
        QCOMPARE(pixelAt(form, {1800, 3000}), rgb(255, 0, 255));   // on the bar
        QCOMPARE(pixelAt(form, {1300, 1300}), rgb(0, 0, 255));     // the circle's centre
        QCOMPARE(pixelAt(form, {1800, 1300}), rgb(255, 192, 192)); // background beside it
        form.bar->setY1(1300);
        form.bar->setY2(1300);
        QCOMPARE(pixelAt(form, {1800, 3000}), rgb(255, 192, 192));
        // The pin lies above the bar: it comes first in the layout.
        QCOMPARE(pixelAt(form, {1300, 1300}), rgb(0, 0, 255));
        QCOMPARE(pixelAt(form, {2500, 1300}), rgb(255, 0, 255));
    }

    void coordinatesAreStoredInSinglePrecision() {
        SampleForm form;
        form.bar->setProperty("X2", 3054.4321234567);
        QCOMPARE(form.bar->property("X2").toDouble(), double(float(3054.4321234567)));
        QCOMPARE(form.bar->property("X2").metaType(), QMetaType::fromType<float>());
    }

    void traceLayerSurvivesResize() {
        SampleForm form;
        form.resize(600, 450);
        form.setDrawWidth(3);
        form.drawSegment({500, 4000}, {5500, 4000}, paletteColor(4));
        form.plotPoint({3000, 500});
        QCOMPARE(pixelAt(form, {2000, 4000}), paletteColor(4));
        form.resize(1200, 900);
        QCOMPARE(pixelAt(form, {2000, 4000}), paletteColor(4));
        QCOMPARE(pixelAt(form, {3000, 500}), kBlack);
        form.resize(1, 1);
        form.resize(300, 225);
        QCOMPARE(pixelAt(form, {2000, 4000}), paletteColor(4));
        form.clearTrace();
        QCOMPARE(form.traceLayer().size(), std::size_t(0));
        QCOMPARE(pixelAt(form, {2000, 4000}), rgb(255, 192, 192));
    }

    // A design drawn smaller changes the scale at the same size of window: the strokes are
    // drawn again at their new places and none stays at the old, and a layer cleared shows the
    // background alone at either scale.
    void traceLayerFollowsANewScale() {
        SampleForm form;
        form.resize(600, 450);
        form.setDrawWidth(3);
        form.drawSegment({500, 4000}, {5500, 4000}, paletteColor(4));
        form.plotPoint({3000, 500});
        QCoreApplication::processEvents();
        const QPointF before = form.toPixels({2000, 4000});
        form.setExtent(QRectF(QPointF(), form.designClientSize() * 1.5));
        QVERIFY(form.toPixels({2000, 4000}) != before);
        QCOMPARE(pixelAt(form, {2000, 4000}), paletteColor(4));
        QCOMPARE(pixelAt(form, {3000, 500}), kBlack);
        const QImage image = form.grab().toImage();
        QCOMPARE(image.pixelColor((before * image.devicePixelRatio()).toPoint()),
                 rgb(255, 192, 192));
        form.clearTrace();
        form.setExtent(QRectF(QPointF(), form.designClientSize()));
        QCOMPARE(pixelAt(form, {2000, 4000}), rgb(255, 192, 192));
        form.setExtent(QRectF(QPointF(), form.designClientSize() * 1.5));
        QCOMPARE(pixelAt(form, {2000, 4000}), rgb(255, 192, 192));
    }

    void scrollBarChangeFollowsCodeAndUser() {
        SampleForm form;
        form.resize(600, 450);
        QSignalSpy changes(form.speed, &ScrollBarControl::Change);
        form.speed->setProperty("Value", 4);
        QCOMPARE(changes.count(), 1);
        form.speed->setProperty("Value", 4); // no change, no event
        QCOMPARE(changes.count(), 1);
        form.speed->setProperty("Value", 1000); // kept within Max
        QCOMPARE(form.speed->property("Value").toInt(), 60);
        QCOMPARE(changes.count(), 2);
        form.speed->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(form.speed->property("Value").toInt(), 59);
        QCOMPARE(changes.count(), 3);
    }

    // The style properties are read and written as the platform's plain numbers, whatever the
    // enums the code names them by.
    void stylePropertiesAreNumbers_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("laidOut");
        QTest::addColumn<int>("written");
        QTest::addRow("circle, made a rounded rectangle")
            << "Shape1" << QByteArray("Shape") << 3 << 4;
        QTest::addRow("solid fill, made upward hatch")
            << "Shape1" << QByteArray("FillStyle") << 0 << 4;
        QTest::addRow("figure's solid border, made none")
            << "Shape1" << QByteArray("BorderStyle") << 1 << 0;
        QTest::addRow("figure's transparent back, made opaque")
            << "Shape1" << QByteArray("BackStyle") << 0 << 1;
        QTest::addRow("solid bar, made dotted") << "Line1" << QByteArray("BorderStyle") << 1 << 3;
        QTest::addRow("opaque label, made transparent")
            << "Label1" << QByteArray("BackStyle") << 1 << 0;
        QTest::addRow("label without border, given one")
            << "Label1" << QByteArray("BorderStyle") << 0 << 1;
        QTest::addRow("label left-justified, made centred")
            << "Label1" << QByteArray("Alignment") << 0 << 2;
    }
    void stylePropertiesAreNumbers() {
        QFETCH(QString, control);
        QFETCH(QByteArray, property);
        QFETCH(int, laidOut);
        QFETCH(int, written);
        SampleForm form;
        QObject *c = form.findChild<QObject *>(control);
        QCOMPARE(c->property(property).metaType(), QMetaType::fromType<int>());
        QCOMPARE(c->property(property).toInt(), laidOut);
        QVERIFY(c->setProperty(property, written));
        QCOMPARE(c->property(property).toInt(), written);
    }

    // Bars and figures pass the mouse to the form; labels take it.
    // A layout's face name stands for the first of its substitutes installed here, spelt as it
    // is installed, and the fonts the captions are drawn in are that face; a name with no
    // installed substitute stands for itself.
    void faceNamesStandForInstalledFaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("face");
        QTest::newRow("Ming") << QStringLiteral("新細明體") << QStringLiteral("AR PL UMing TW");
        QTest::newRow("Kai") << QStringLiteral("標楷體") << QStringLiteral("AR PL UKai TW");
        QTest::newRow("unknown") << QStringLiteral("No Such Face")
                                 << QStringLiteral("No Such Face");
    }
    void faceNamesStandForInstalledFaces() {
        QFETCH(QString, name);
        QFETCH(QString, face);
        QCOMPARE(installedFace(name), face);
        if (QFontDatabase::families().contains(face)) {
            const QFont font = scaledFont({name, 12, true, false}, 1.0);
            QCOMPARE(font.family(), face);
            QCOMPARE(QFontInfo(font).family(), face);
        }
    }

    void mouseGoesToFormButNotThroughLabels() {
        SampleForm form;
        form.resize(600, 450);
        form.show();
        QSignalSpy downs(&form, &Form::MouseDown);
        QSignalSpy moves(&form, &Form::MouseMove);
        QTest::mousePress(&form, Qt::RightButton, {}, form.toPixels({1300, 1300}).toPoint());
        QCOMPARE(downs.count(), 1);
        QCOMPARE(downs.at(0).at(0).toInt(), kRightButton);
        QVERIFY(qAbs(downs.at(0).at(2).toFloat() - 1300) <= 10);
        QTest::mouseMove(&form, form.toPixels({4500, 3200}).toPoint());
        QTest::mouseRelease(&form, Qt::RightButton, {}, form.toPixels({4500, 3200}).toPoint());
        QTest::mousePress(&form, Qt::LeftButton, {}, form.toPixels({4500, 3200}).toPoint());
        QCOMPARE(downs.count(), 1); // on the label
        QTest::mouseRelease(&form, Qt::LeftButton, {}, form.toPixels({4500, 3200}).toPoint());
    }
};

QTEST_MAIN(RuntimeTest)
#include "test_runtime.moc"
