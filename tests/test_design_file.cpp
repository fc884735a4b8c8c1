// Designs kept as files: every mechanism's changed design written and read back to the same
// bits, names left out keeping their described values, and each way a file can be wrong
// refused with its own reason.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/design_file.h"
#include "registry/registry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

using analysis::Assembly;
using analysis::DesignFault;
using analysis::Lengths;

const registry::Mechanism &mechanism(const char *form) {
    const registry::Mechanism *m = registry::find(std::string_view(form));
    if (!m)
        qFatal("no mechanism %s", form);
    return *m;
}

// Each length moved off its described value by an amount no short decimal writes, yet by so
// little that the design still assembles as described.
Lengths nudged(const kinematics::AnyDesign &described) {
    Lengths l = analysis::describedLengths(described);
    for (std::size_t i = 0; i < l.mm.size(); ++i)
        l.mm[i] = l.mm[i] * (1 + 1e-3 / 3) + std::sqrt(2.0) * 1e-4 * double(i + 1);
    return l;
}

QByteArray file(const char *form, const char *design, const char *rest = "") {
    return QByteArray(R"({"format": "mechanisms-design", "version": 1, "form": ")") + form +
           R"(", "design": )" + design + rest + "}";
}

} // namespace

class DesignFileTest : public QObject {
    Q_OBJECT

private slots:
    // Every mechanism's changed design reads back from its text to the same doubles, and the
    // four-bars' crossed branch with it.
    void roundTrip_data() {
        QTest::addColumn<QString>("form");
        for (const registry::Mechanism &m : registry::all())
            QTest::newRow(m.form) << QString::fromLatin1(m.form);
    }
    void roundTrip() {
        QFETCH(QString, form);
        const registry::Mechanism &m = mechanism(qPrintable(form));
        Lengths lengths = nudged(m.design);
        if (lengths.assembly)
            lengths.assembly = Assembly::Crossed;
        QVERIFY(analysis::check(m.design, lengths));
        const QByteArray text = analysis::designText(m.form, m.design, lengths);
        const analysis::DesignRead read = analysis::readDesign(text, m.form, m.design);
        QVERIFY2(read, qPrintable(read.reason));
        QVERIFY(read.reason.isEmpty());
        QCOMPARE(*read.lengths, lengths);

        // The text is the file as documented: every name, and the branch only where there is
        // a choice of two.
        const QJsonObject top = QJsonDocument::fromJson(text).object();
        QCOMPARE(top.value("format").toString(), QStringLiteral("mechanisms-design"));
        QCOMPARE(top.value("version").toInt(), 1);
        QCOMPARE(top.value("form").toString(), form);
        QCOMPARE(top.value("design").toObject().size(),
                 qsizetype(analysis::namedLengths(m.design).size()));
        QCOMPARE(top.contains("branch"), lengths.assembly.has_value());
        if (lengths.assembly)
            QCOMPARE(top.value("branch").toString(), QStringLiteral("crossed"));
    }

    // A name or the branch left out keeps the described value; those given are taken.
    void leftOutKeepsDescribed() {
        const registry::Mechanism &fourBar = mechanism("crank_roller_form");
        const Lengths described = analysis::describedLengths(fourBar.design);
        const double coupler = described.mm[2] + 1.5;
        const analysis::DesignRead read = analysis::readDesign(
            file("crank_roller_form",
                 qPrintable(QStringLiteral(R"({"coupler": %1})").arg(coupler, 0, 'g', 17))),
            "crank_roller_form", fourBar.design);
        QVERIFY2(read, qPrintable(read.reason));
        Lengths expected = described;
        expected.mm[2] = coupler;
        QCOMPARE(*read.lengths, expected);

        // Nothing but the branch; and no "design" at all.
        const analysis::DesignRead crossed =
            analysis::readDesign(file("crank_roller_form", "{}", R"(, "branch": "crossed")"),
                                 "crank_roller_form", fourBar.design);
        QVERIFY2(crossed, qPrintable(crossed.reason));
        QCOMPARE(crossed.lengths->mm, described.mm);
        QCOMPARE(crossed.lengths->assembly, std::optional(Assembly::Crossed));
        const analysis::DesignRead bare = analysis::readDesign(
            R"({"format": "mechanisms-design", "version": 1, "form": "crank_slider_form"})",
            "crank_slider_form", mechanism("crank_slider_form").design);
        QVERIFY2(bare, qPrintable(bare.reason));
        QCOMPARE(*bare.lengths, analysis::describedLengths(mechanism("crank_slider_form").design));

        // The crank-slider's offset may lie below the pivot as well as above.
        const analysis::DesignRead below =
            analysis::readDesign(file("crank_slider_form", R"({"offset": -5})"),
                                 "crank_slider_form", mechanism("crank_slider_form").design);
        QVERIFY2(below, qPrintable(below.reason));
        QCOMPARE(below.lengths->mm[2], -5.0);
    }

    // Each wrong file gives its own fault, and its reason names what is wrong: the name, the
    // form, the range, the version.
    void refused_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<DesignFault::Kind>("kind");
        QTest::addColumn<QStringList>("named");
        using K = DesignFault::Kind;
        const char *fb = "crank_roller_form";
        QTest::newRow("not JSON") << fb << QByteArray(R"({"format": )") << K::Malformed
                                  << QStringList{"JSON"};
        QTest::newRow("empty") << fb << QByteArray() << K::Malformed << QStringList{"JSON"};
        QTest::newRow("an array") << fb << QByteArray("[1, 2]") << K::NotADesign
                                  << QStringList{"mechanisms-design"};
        QTest::newRow("another format")
            << fb
            << QByteArray(R"({"format": "pictures", "version": 1, "form": "crank_roller_form"})")
            << K::NotADesign << QStringList{"mechanisms-design"};
        QTest::newRow("no version")
            << fb << QByteArray(R"({"format": "mechanisms-design", "form": "crank_roller_form"})")
            << K::NotADesign << QStringList{};
        QTest::newRow("version as text")
            << fb
            << QByteArray(
                   R"({"format": "mechanisms-design", "version": "1", "form": "crank_roller_form"})")
            << K::NotADesign << QStringList{};
        // Versions count from 1: a file that says 0 was written by no version of the program.
        QTest::newRow("version 0")
            << fb
            << QByteArray(
                   R"({"format": "mechanisms-design", "version": 0, "form": "crank_roller_form"})")
            << K::NotADesign << QStringList{"mechanisms-design"};
        QTest::newRow("no form") << fb
                                 << QByteArray(R"({"format": "mechanisms-design", "version": 1})")
                                 << K::NotADesign << QStringList{};
        QTest::newRow("later version")
            << fb
            << QByteArray(
                   R"({"format": "mechanisms-design", "version": 2, "form": "crank_roller_form"})")
            << K::LaterVersion << QStringList{"2", "1"};
        QTest::newRow("another form's")
            << fb << file("drag_link_form", "{}") << K::OtherForm << QStringList{"drag_link_form"};
        QTest::newRow("design not an object")
            << fb << file(fb, "[25]") << K::NotADesign << QStringList{};
        QTest::newRow("unknown name")
            << fb << file(fb, R"({"crank": 20, "rocker": 30})") << K::UnknownName
            << QStringList{"rocker", "ground, crank, coupler, follower"};
        QTest::newRow("a text for a number")
            << fb << file(fb, R"({"crank": "20"})") << K::NotANumber << QStringList{"crank"};
        QTest::newRow("null") << fb << file(fb, R"({"follower": null})") << K::NotANumber
                              << QStringList{"follower"};
        QTest::newRow("zero") << fb << file(fb, R"({"coupler": 0})") << K::NotPositive
                              << QStringList{"coupler"};
        QTest::newRow("below zero")
            << fb << file(fb, R"({"ground": -40})") << K::NotPositive << QStringList{"ground"};
        QTest::newRow("under a millimetre")
            << fb << file(fb, R"({"crank": 0.5})") << K::OutOfRange << QStringList{"crank", "1"};
        QTest::newRow("too long") << fb << file(fb, R"({"crank": 100000})") << K::OutOfRange
                                  << QStringList{"crank", "mm"};
        QTest::newRow("offset too far below")
            << "crank_slider_form" << file("crank_slider_form", R"({"offset": -100000})")
            << K::OutOfRange << QStringList{"offset"};
        QTest::newRow("unknown branch") << fb << file(fb, "{}", R"(, "branch": "sideways")")
                                        << K::BadBranch << QStringList{"sideways"};
        QTest::newRow("branch of a one-way design")
            << "crank_slider_form" << file("crank_slider_form", "{}", R"(, "branch": "open")")
            << K::NoBranch << QStringList{"branch"};
        // A rod shorter than the crank pin's reach to the guide: it reaches the guide nowhere.
        QTest::newRow("assembles nowhere")
            << "crank_slider_form"
            << file("crank_slider_form", R"({"crank": 10, "rod": 2, "offset": 20})")
            << K::AssemblesNowhere << QStringList{};
    }
    void refused() {
        QFETCH(QString, form);
        QFETCH(QByteArray, text);
        QFETCH(DesignFault::Kind, kind);
        QFETCH(QStringList, named);
        const registry::Mechanism &m = mechanism(qPrintable(form));
        const analysis::DesignRead read = analysis::readDesign(text, m.form, m.design);
        QVERIFY(!read);
        QVERIFY(!read.lengths);
        QCOMPARE(read.fault.kind, kind);
        QVERIFY(!read.reason.isEmpty());
        for (const QString &word : named)
            QVERIFY2(read.reason.contains(word), qPrintable(read.reason));
    }

    // The range a refusal gives is the length's own, in mm.
    void rangeInReason() {
        const registry::Mechanism &m = mechanism("crank_roller_form");
        const analysis::DesignRead read =
            analysis::readDesign(file(m.form, R"({"crank": 100000})"), m.form, m.design);
        const analysis::NamedLength entry = analysis::namedLengths(m.design)[1];
        QCOMPARE(read.fault.least, entry.least);
        QCOMPARE(read.fault.most, entry.most);
        QVERIFY2(read.reason.contains(QString::number(entry.most, 'g', 6)),
                 qPrintable(read.reason));
    }

    // A design written to a file reads back from it; a write that cannot be made says why and
    // leaves the file that was there as it was.
    void files() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const registry::Mechanism &m = mechanism("whitworth_form");
        const Lengths lengths = nudged(m.design);
        const QString path = dir.filePath("whitworth.json");
        QString why;
        QVERIFY2(analysis::writeDesignFile(path, m.form, m.design, lengths, &why), qPrintable(why));
        const analysis::DesignRead read = analysis::readDesignFile(path, m.form, m.design);
        QVERIFY2(read, qPrintable(read.reason));
        QCOMPARE(*read.lengths, lengths);

        // A file in a directory that is not there is not written, and says so.
        QVERIFY(!analysis::writeDesignFile(dir.filePath("missing/whitworth.json"), m.form, m.design,
                                           lengths, &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("missing/whitworth.json")));

        const analysis::DesignRead none =
            analysis::readDesignFile(dir.filePath("none.json"), m.form, m.design);
        QVERIFY(!none);
        QCOMPARE(none.fault.kind, DesignFault::Kind::Unreadable);
        QVERIFY(!none.reason.isEmpty());
    }
};

QTEST_GUILESS_MAIN(DesignFileTest)
#include "test_design_file.moc"
