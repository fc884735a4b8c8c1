// The command line of the real program, run where no window can be opened: answers to --help
// and --version need no display, nor do the analysis and the GIF, and an argument the program
// does not take is refused in one line with status 2 before any window is tried.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare.h"
#include "fifo.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <numbers>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using support::Fifo;

// Generous, for the sanitizer build; a run that answers at all answers in milliseconds.
constexpr int kRunTimeoutMs = 60000;

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// The program's environment with every way to a display removed, as on a server or in a
// plain terminal session.
QProcessEnvironment withoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    return env;
}

// Run in `directory` when one is given; `limit`, when given, runs in the child before the
// program starts; `environment` is added to the program's.
Run runProgram(const QStringList &arguments, const QString &directory = {},
               const std::function<void()> &limit = {},
               const QProcessEnvironment &environment = {}) {
    QProcess process;
    QProcessEnvironment env = withoutDisplay();
    env.insert(environment);
    process.setProcessEnvironment(env);
    if (!directory.isEmpty())
        process.setWorkingDirectory(directory);
    if (limit)
        process.setChildProcessModifier(limit);
    process.start(QStringLiteral(MECHANISMS_PROGRAM), arguments);
    Run run;
    if (!process.waitForFinished(kRunTimeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Everything in a directory, hidden files included.
QStringList entries(const QString &directory) {
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot |
                                     QDir::System);
}

} // namespace

class CliTest : public QObject {
    Q_OBJECT

private slots:
    void answers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("whole");
        // The help lists the other option, so a reader finds --version from it.
        const char *help = "--version";
        const char *version = "mechanisms " MECHANISMS_VERSION "\n";
        QTest::addRow("--help") << QStringList{"--help"} << help << false;
        QTest::addRow("-h") << QStringList{"-h"} << help << false;
        QTest::addRow("--help beside --version")
            << QStringList{"--version", "--help"} << help << false;
        QTest::addRow("--version") << QStringList{"--version"} << version << true;
        QTest::addRow("-v") << QStringList{"-v"} << version << true;
        QTest::addRow("--version in English")
            << QStringList{"--lang", "en", "--version"} << version << true;
        QTest::addRow("--help names --lang") << QStringList{"--help"} << "--lang <LANG>" << false;
    }
    // Answered on standard output with status 0, though there is no display.
    void answers() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QFETCH(bool, whole);
        const Run run = runProgram(arguments);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        if (whole)
            QCOMPARE(run.out, expected);
        else
            QVERIFY2(run.out.contains(expected), qPrintable(run.out));
    }

    void refused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::addRow("unknown long option") << QStringList{"--frob"} << "--frob";
        QTest::addRow("unknown short option") << QStringList{"-x"} << "-x";
        QTest::addRow("stray argument") << QStringList{"foo"} << "foo";
        QTest::addRow("stray argument after --") << QStringList{"--", "foo"} << "foo";
        QTest::addRow("value given to --help") << QStringList{"--help=3"} << "--help";
        // A mistake is refused even beside an option that would have been answered.
        QTest::addRow("unknown option beside --help")
            << QStringList{"--help", "--frob"} << "--frob";
        QTest::addRow("stray argument beside --version")
            << QStringList{"--version", "foo"} << "foo";
        QTest::addRow("analysis of no such form") << QStringList{"--analysis", "foo"} << "foo";
        QTest::addRow("analysis of a screen with no mechanism")
            << QStringList{"--analysis", "MainForm"} << "MainForm";
        QTest::addRow("analysis with no form") << QStringList{"--analysis"} << "--analysis";
        QTest::addRow("unknown format")
            << QStringList{"--analysis", "whitworth_form", "--format", "xls"} << "xls";
        QTest::addRow("film asked of the analysis")
            << QStringList{"--analysis", "whitworth_form", "--format", "gif"} << "gif";
        QTest::addRow("step of nothing")
            << QStringList{"--analysis", "whitworth_form", "--step", "0"} << "0";
        QTest::addRow("step that is no number")
            << QStringList{"--analysis", "whitworth_form", "--step", "one"} << "one";
        QTest::addRow("format without analysis") << QStringList{"--format", "csv"} << "--format";
        QTest::addRow("film of no such form") << QStringList{"--gif", "foo"} << "foo";
        QTest::addRow("film of a screen with no mechanism")
            << QStringList{"--gif", "MainForm"} << "MainForm";
        QTest::addRow("film with no form") << QStringList{"--gif"} << "--gif";
        QTest::addRow("film beside analysis")
            << QStringList{"--analysis", "whitworth_form", "--gif", "whitworth_form"} << "--gif";
        QTest::addRow("frames too narrow")
            << QStringList{"--gif", "toggle_form", "--size", "15x100"} << "15x100";
        QTest::addRow("frames too tall")
            << QStringList{"--gif", "toggle_form", "--size", "100x4097"} << "100x4097";
        QTest::addRow("size that is no size")
            << QStringList{"--gif", "toggle_form", "--size", "big"} << "big";
        QTest::addRow("size with one side")
            << QStringList{"--gif", "toggle_form", "--size", "100x"} << "100x";
        QTest::addRow("size without film") << QStringList{"--size", "100x100"} << "--size";
        QTest::addRow("size beside analysis")
            << QStringList{"--analysis", "whitworth_form", "--size", "100x100"} << "--size";
        QTest::addRow("format beside film")
            << QStringList{"--gif", "whitworth_form", "--format", "csv"} << "--format";
        QTest::addRow("step beside film")
            << QStringList{"--gif", "whitworth_form", "--step", "2"} << "--step";
        QTest::addRow("output without an export") << QStringList{"--output", "x.gif"} << "--output";
        QTest::addRow("blank numbers of no worksheet")
            << QStringList{"--analysis", "whitworth_form", "--format", "csv", "--blank"}
            << "--blank";
        QTest::addRow("blank numbers without an export") << QStringList{"--blank"} << "--blank";
        QTest::addRow("polygons on no worksheet")
            << QStringList{"--analysis", "whitworth_form", "--format", "svg", "--polygons"}
            << "--polygons";
        QTest::addRow("polygons without an export") << QStringList{"--polygons"} << "--polygons";
        QTest::addRow("polygons of the pantograph")
            << QStringList{"--analysis", "pantograph_form", "--format", "pdf", "--polygons"}
            << "--polygons";
        QTest::addRow("picture that is no picture")
            << QStringList{"--analysis", "whitworth_form", "--format", "png", "--picture", "photo"}
            << "photo";
        QTest::addRow("picture beside the worksheet")
            << QStringList{"--analysis", "whitworth_form", "--format",
                           "pdf",        "--picture",      "mechanism"}
            << "--picture";
        QTest::addRow("curves filmed")
            << QStringList{"--gif", "whitworth_form", "--picture", "curves"} << "curves";
        QTest::addRow("unknown language") << QStringList{"--lang", "fr"} << "fr";
        QTest::addRow("language with a country") << QStringList{"--lang", "en_GB"} << "en_GB";
        QTest::addRow("unknown language beside an analysis")
            << QStringList{"--analysis", "whitworth_form", "--lang", "xx"} << "xx";
        QTest::addRow("language with no name") << QStringList{"--lang"} << "--lang";
        // A changed design, refused before anything is worked out or drawn.
        const QStringList rocker{"--analysis", "crank_roller_form"};
        QTest::addRow("set without a value") << rocker + QStringList{"--set", "crank"} << "crank";
        QTest::addRow("set without a name") << rocker + QStringList{"--set", "=20"} << "=20";
        QTest::addRow("set of an unknown name")
            << rocker + QStringList{"--set", "rocker=20"} << "rocker";
        QTest::addRow("set to a word")
            << rocker + QStringList{"--set", "crank=long"} << "crank=long";
        QTest::addRow("set to no number")
            << rocker + QStringList{"--set", "crank=nan"} << "crank=nan";
        QTest::addRow("set to infinity")
            << rocker + QStringList{"--set", "crank=inf"} << "crank=inf";
        QTest::addRow("set to nothing") << rocker + QStringList{"--set", "crank=0"} << "crank=0";
        QTest::addRow("set below nothing")
            << rocker + QStringList{"--set", "coupler=-30"} << "coupler=-30";
        // The crank-slider's offset may be below zero; its crank may not.
        QTest::addRow("set a crank-slider's crank below nothing")
            << QStringList{"--analysis", "crank_slider_form", "--set", "crank=-5"} << "crank=-5";
        QTest::addRow("set out of range")
            << rocker + QStringList{"--set", "crank=100000"} << "crank=100000";
        QTest::addRow("set to an unknown branch")
            << rocker + QStringList{"--set", "branch=sideways"} << "branch=sideways";
        QTest::addRow("branch of a mechanism with one")
            << QStringList{"--analysis", "crank_slider_form", "--set", "branch=open"}
            << "branch=open";
        // A rod too short to reach the guide from the crank pin at any angle.
        QTest::addRow("set to a design that assembles nowhere")
            << QStringList{"--analysis", "crank_slider_form", "--set", "crank=10", "--set", "rod=2",
                           "--set",      "offset=20"}
            << "crank=10 rod=2 offset=20";
        QTest::addRow("a later set still checked")
            << rocker + QStringList{"--set", "crank=20", "--set", "follower=x"} << "follower=x";
        QTest::addRow("set refused for a film too")
            << QStringList{"--gif", "crank_roller_form", "--set", "rocker=20"} << "rocker";
        QTest::addRow("set without an export") << QStringList{"--set", "crank=20"} << "--set";
        // An input to stand at: only on a picture or a worksheet, and only one the input takes.
        QTest::addRow("at beside the numbers")
            << QStringList{"--analysis", "crank_roller_form", "--at", "10"} << "--at";
        QTest::addRow("at without an export") << QStringList{"--at", "10"} << "--at";
        QTest::addRow("at that is no angle")
            << QStringList{"--analysis", "crank_roller_form", "--format", "pdf", "--at", "east"}
            << "east";
        QTest::addRow("at on the pantograph")
            << QStringList{"--analysis", "pantograph_form", "--format", "png", "--at", "30"}
            << "--at";
        QTest::addRow("at beyond the toggle's lever")
            << QStringList{"--analysis", "toggle_form", "--format", "png", "--at", "45"}
            << "--at 45";
        QTest::addRow("at where a rocking crank never goes")
            << QStringList{"--analysis", "crank_slider_form",
                           "--format",   "pdf",
                           "--set",      "crank=70",
                           "--set",      "rod=40",
                           "--at",       "40"}
            << "--at 40";
        QTest::addRow("design without an export")
            << QStringList{"--design", "rocker.json"} << "--design";
        QTest::addRow("design file that is not there")
            << rocker + QStringList{"--design", "rocker.json"} << "rocker.json";
    }
    // One line on standard error naming the argument, nothing on standard output, no file
    // written, status 2: the program stops before it looks for a display, which would end it
    // with status 1.
    void refused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const Run run = runProgram(arguments, dir.path());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.endsWith(u'\n') && run.err.count(u'\n') == 1, qPrintable(run.err));
        QVERIFY2(run.err.startsWith(QStringLiteral("mechanisms: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(u'\'' + named + u'\''), qPrintable(run.err));
    }

    void analysis_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("samples");
        QTest::addColumn<QStringList>("figures");
        QTest::addColumn<QStringList>("textbook"); // the input's and the output's keys
        const QStringList stroke{"stroke", "time_ratio"};
        const QStringList slider{"crank_angle_deg", "slider_x_mm"};
        const QStringList follower{"crank_angle_deg", "follower_angle_deg"};
        const QStringList ram{"crank_angle_deg", "ram_x_mm"};
        QTest::addRow("crank-slider") << "crank_slider_form"
                                      << "slider_x" << 360 << stroke << slider;
        QTest::addRow("crank-rocker")
            << "crank_roller_form"
            << "follower_angle" << 360
            << QStringList{"grashof", "transmission_min", "transmission_max", "swing", "time_ratio"}
            << follower;
        QTest::addRow("drag-link")
            << "drag_link_form"
            << "follower_angle" << 360
            << QStringList{"grashof", "transmission_min", "transmission_max"} << follower;
        QTest::addRow("crank shaper") << "crank_shaper_form"
                                      << "ram_x" << 360 << stroke << ram;
        QTest::addRow("Whitworth") << "whitworth_form"
                                   << "ram_x" << 360 << stroke << ram;
        // From the steepest lever to the flattest, a degree apart, both ends kept.
        QTest::addRow("toggle press") << "toggle_form"
                                      << "slider_x" << 30 << QStringList{"factor_min", "factor_max"}
                                      << QStringList{"lever_angle_deg", "slider_x_mm"};
        QTest::addRow("pantograph") << "pantograph_form"
                                    << "pen" << 0 << QStringList{"scale"} << QStringList{};
    }
    // With no display, the JSON names the form and its output, has a sample a degree and
    // every figure, the textbook's angles beside the screen's; the CSV has a header with units
    // and a row a sample.
    void analysis() {
        QFETCH(QString, form);
        QFETCH(QString, output);
        QFETCH(int, samples);
        QFETCH(QStringList, figures);
        QFETCH(QStringList, textbook);
        const Run json = runProgram({"--analysis", form});
        QCOMPARE(json.status, 0);
        QCOMPARE(json.err, QString());
        QJsonParseError error;
        const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(root.value("form").toString(), form);
        QCOMPARE(root.value("output").toString(), output);
        const QJsonArray rows = root.value("samples").toArray();
        QCOMPARE(rows.size(), samples);
        for (const QJsonValue &row : rows) {
            for (const char *key : {"input", "output", "d_output", "dd_output"})
                QVERIFY2(row.toObject().value(key).isDouble(), key);
            for (const QString &key : textbook)
                QVERIFY2(row.toObject().value(key).isDouble(), qPrintable(key));
            QVERIFY(row.toObject().value("joints").isObject());
        }
        // A crank a degree on, clockwise on the screen, stands at 359 degrees in the textbook.
        if (textbook.value(0) == QLatin1String("crank_angle_deg"))
            QCOMPARE(json.out.count(QStringLiteral("\"crank_angle_deg\": 359,")), 1);
        for (const QString &figure : figures)
            QVERIFY2(root.value("summary").toObject().contains(figure), qPrintable(figure));

        const Run csv = runProgram({"--analysis", form, "--format", "csv", "--step", "2"});
        QCOMPARE(csv.status, 0);
        const QStringList lines = csv.out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines.value(0).startsWith(QStringLiteral("input_deg,input_rad,output_")) ||
                samples == 0);
        // The textbook's columns end the sample's own; only the joints' and the instant
        // centres' follow them.
        const QStringList header = lines.value(0).split(u',');
        const qsizetype textbookAt =
            textbook.isEmpty() ? header.size() : header.indexOf(textbook[0]);
        QCOMPARE(header.mid(textbookAt, textbook.size()), textbook);
        static const QRegularExpression jointColumn(QStringLiteral(
            "^([a-z_]+_(x|y)_mm|[a-z_]+_(vx|vy|ax|ay)_mm_(s2?|per_rad2?)|I[1-4]{2}_[xy]_mm)$"));
        for (const QString &column : header.mid(textbookAt + textbook.size()))
            QVERIFY2(jointColumn.match(column).hasMatch(), qPrintable(column));
        if (samples == 360)
            QCOMPARE(lines.size(), 1 + 180);
    }

    // An unknown name is refused with the names the mechanism has.
    void unknownNameListsTheNames() {
        const Run run = runProgram({"--analysis", "whitworth_form", "--set", "arm=20"});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("crank, centres, short_arm, long_arm, link")),
                 qPrintable(run.err));
    }

    // The analysis says where the screen stands before anyone moves it: the crank-rocker's
    // crank is laid out from (2220, 4415) to (2820, 3615) twips, 53.13° above +x; a crank
    // that only rocks stands within its reach.
    void restAsLaidOut_data() {
        QTest::addColumn<QStringList>("design");
        QTest::addColumn<double>("degrees"); // NaN: anywhere on the reach
        QTest::addRow("crank-rocker") << QStringList{"crank_roller_form"}
                                      << std::atan2(800.0, 600.0) * 180 / std::numbers::pi;
        QTest::addRow("rocking crank-slider")
            << QStringList{"crank_slider_form", "--set", "crank=70", "--set", "rod=40"}
            << double(NAN);
        QTest::addRow("pantograph") << QStringList{"pantograph_form"} << double(NAN);
    }
    void restAsLaidOut() {
        QFETCH(QStringList, design);
        QFETCH(double, degrees);
        const Run run = runProgram(QStringList{"--analysis"} + design + QStringList{"--step", "5"});
        QCOMPARE(run.status, 0);
        const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
        const QJsonObject rest = root.value("rest").toObject();
        // The pantograph's tracer has no angle to stand at.
        if (root.value("samples").toArray().isEmpty()) {
            QVERIFY(!root.contains("rest"));
            return;
        }
        const double deg = rest.value("input_deg").toDouble();
        // The screen's angle runs clockwise, the textbook's counter-clockwise.
        COMPARE_NEAR(std::fmod(-rest.value("input").toDouble() * 180 / std::numbers::pi + 720, 360),
                     deg, 1e-5);
        if (!std::isnan(degrees)) {
            COMPARE_NEAR(deg, degrees, 1e-5);
            return;
        }
        // The reach runs counter-clockwise from input_min to input_max.
        const QJsonObject summary = root.value("summary").toObject();
        const double from = summary.value("input_min").toDouble();
        const double to = summary.value("input_max").toDouble();
        QVERIFY2(std::fmod(deg - from + 360, 360) <= std::fmod(to - from + 360, 360) + 1e-6,
                 qPrintable(QStringLiteral("%1 not from %2 to %3").arg(deg).arg(from).arg(to)));
    }

    // Every analysis carries its design, every name in mm and the four-bars' branch; a
    // changed length is in it, and the motion worked out from it differs. The numbers as CSV
    // follow the design too.
    void changedDesign() {
        const Run described = runProgram({"--analysis", "crank_roller_form", "--step", "10"});
        const Run changed = runProgram(
            {"--analysis", "crank_roller_form", "--step", "10", "--set", "coupler=60.5"});
        QCOMPARE(changed.status, 0);
        QCOMPARE(changed.err, QString());
        const QJsonObject before = QJsonDocument::fromJson(described.out.toUtf8()).object();
        const QJsonObject after = QJsonDocument::fromJson(changed.out.toUtf8()).object();
        const QJsonObject design = after.value("design").toObject();
        QCOMPARE(design.keys(), (QStringList{"branch", "coupler", "crank", "follower", "ground"}));
        QCOMPARE(design.value("coupler").toDouble(), 60.5);
        QCOMPARE(design.value("branch").toString(), QStringLiteral("open"));
        for (const char *kept : {"ground", "crank", "follower"})
            QCOMPARE(design.value(kept), before.value("design").toObject().value(kept));
        QVERIFY(before.value("design").toObject().value("coupler").toDouble() != 60.5);
        QCOMPARE(after.value("samples").toArray().size(), 36);
        QVERIFY(after.value("samples") != before.value("samples"));
        QVERIFY(after.value("summary").toObject().value("swing") !=
                before.value("summary").toObject().value("swing"));

        // The crossed branch is a design of its own.
        const Run crossed = runProgram(
            {"--analysis", "crank_roller_form", "--step", "10", "--set", "branch=crossed"});
        const QJsonObject crossedRoot = QJsonDocument::fromJson(crossed.out.toUtf8()).object();
        QCOMPARE(crossedRoot.value("design").toObject().value("branch").toString(),
                 QStringLiteral("crossed"));
        QVERIFY(crossedRoot.value("samples") != before.value("samples"));

        const Run csv = runProgram({"--analysis", "crank_roller_form", "--step", "10", "--format",
                                    "csv", "--set", "coupler=60.5"});
        QCOMPARE(csv.status, 0);
        QVERIFY(
            csv.out !=
            runProgram({"--analysis", "crank_roller_form", "--step", "10", "--format", "csv"}).out);
    }

    // A four-bar whose crank cannot turn right round is sampled from one limit to the other,
    // and the summary gives both limits in the textbook's degrees.
    void crankThatRocks_data() {
        QTest::addColumn<QStringList>("design");
        QTest::addRow("triple-rocker") << QStringList{"crank_roller_form", "--set", "crank=40"};
        QTest::addRow("rocker-crank")
            << QStringList{"crank_roller_form", "--set", "ground=50",  "--set", "crank=40", "--set",
                           "coupler=45",        "--set", "follower=20"};
        // A reach through 0°: the crank swings about the guide's line, 325° to 35°.
        QTest::addRow("crank-slider through nought")
            << QStringList{"crank_slider_form", "--set", "crank=70", "--set", "rod=40"};
    }
    void crankThatRocks() {
        // The crank as long as the others nearly: the shortest and longest links together are
        // longer than the other two, and no link turns right round.
        QFETCH(QStringList, design);
        const Run run =
            runProgram(QStringList{"--analysis", design.first(), "--step", "2"} + design.mid(1));
        QCOMPARE(run.status, 0);
        const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
        const QJsonObject summary = root.value("summary").toObject();
        if (design.first() == QLatin1String("crank_roller_form"))
            QVERIFY(summary.value("grashof").toString().endsWith(QLatin1String("rocker")) ||
                    summary.value("grashof").toString() == QLatin1String("rocker-crank"));
        QVERIFY(summary.value("input_min").isDouble());
        QVERIFY(summary.value("input_max").isDouble());
        const double least = summary.value("input_min").toDouble();
        const double most = summary.value("input_max").toDouble();
        // Every angle of the summary lies within the turn.
        for (const QString &key : summary.keys())
            if (key.startsWith(QLatin1String("input_")) || key.endsWith(QLatin1String("_at")))
                QVERIFY2(summary.value(key).toDouble() >= 0 && summary.value(key).toDouble() < 360,
                         qPrintable(key));
        const double arc = std::fmod(most - least + 360, 360);
        QVERIFY2(arc > 10 && arc < 360, qPrintable(run.out.left(400)));
        // The samples run as the screen turns the crank, clockwise: from the textbook's
        // greater limit round to its lesser, every one on the arc between.
        const QJsonArray samples = root.value("samples").toArray();
        QVERIFY(samples.size() > 10);
        const double first = samples.first().toObject().value("crank_angle_deg").toDouble();
        const double last = samples.last().toObject().value("crank_angle_deg").toDouble();
        QCOMPARE_LT(std::abs(first - most), 1e-5);
        QCOMPARE_LT(std::abs(last - least), 1e-5);
        for (const QJsonValue &sample : samples) {
            const double at = sample.toObject().value("crank_angle_deg").toDouble();
            // The samples' degrees are rounded to millionths: the last may fall a hair short.
            const double along = std::fmod(at - least + 360 + 1e-5, 360) - 1e-5;
            QVERIFY2(along >= -1e-5 && along <= arc + 1e-5, qPrintable(QString::number(at)));
        }
        QVERIFY(!summary.contains("time_ratio"));
    }

    // A --set is the design analysed, a length that may be signed as any other: the
    // crank-slider's guide below its crank's pivot, or on the pivot's line.
    void setIsTheDesign_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("mm");
        QTest::addRow("offset below the pivot") << "crank_slider_form"
                                                << "offset" << -5.0;
        QTest::addRow("offset on the pivot's line") << "crank_slider_form"
                                                    << "offset" << 0.0;
        QTest::addRow("offset above the pivot") << "crank_slider_form"
                                                << "offset" << 5.0;
        QTest::addRow("crank") << "crank_slider_form"
                               << "crank" << 30.0;
    }
    void setIsTheDesign() {
        QFETCH(QString, form);
        QFETCH(QString, name);
        QFETCH(double, mm);
        const Run run = runProgram(
            {"--analysis", form, "--step", "30", "--set", name + u'=' + QString::number(mm)});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(root.value("design").toObject().value(name).toDouble(), mm);
        QCOMPARE(root.value("samples").toArray().size(), 12);
    }

    // The figures of a changed design, as the JSON gives them, are those of its motion: the
    // triple-rocker's swing is the range its follower's samples sweep; a double-rocker's
    // transmission angles are numbers, its worst 0 where coupler and follower fall in line at
    // a limit; a shaper whose ram turns back four times a turn has no time ratio; a
    // parallelogram's follower turns with the crank, with no swing, time ratio or limits.
    // A figure NaN here is one the summary must not have.
    void figuresOfAChangedDesign_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        const QString rocker = QStringLiteral("crank_roller_form");
        const QStringList parallelogram{"ground=50", "crank=20", "coupler=50", "follower=20"};
        QTest::addRow("triple-rocker swing")
            << rocker << QStringList{"crank=40"} << "swing" << 218.80 << 0.01;
        QTest::addRow("double-rocker least transmission")
            << rocker << QStringList{"crank=40", "coupler=10"} << "transmission_min" << 0.0 << 1e-4;
        QTest::addRow("double-rocker worst transmission")
            << rocker << QStringList{"crank=40", "coupler=10"} << "transmission_worst" << 0.0
            << 1e-4;
        QTest::addRow("shaper turning back four times")
            << "crank_shaper_form" << QStringList{"crank=25"} << "reversals" << 4.0 << 0.0;
        QTest::addRow("shaper turning back four times: no time ratio")
            << "crank_shaper_form" << QStringList{"crank=25"} << "time_ratio" << double(NAN) << 0.0;
        QTest::addRow("parallelogram: no swing")
            << rocker << parallelogram << "swing" << double(NAN) << 0.0;
        QTest::addRow("parallelogram: no time ratio")
            << rocker << parallelogram << "time_ratio" << double(NAN) << 0.0;
    }
    void figuresOfAChangedDesign() {
        QFETCH(QString, form);
        QFETCH(QStringList, sets);
        QFETCH(QString, key);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        QStringList arguments{"--analysis", form};
        for (const QString &set : sets)
            arguments << "--set" << set;
        const Run run = runProgram(arguments);
        QCOMPARE(run.status, 0);
        const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
        const QJsonObject summary = root.value("summary").toObject();
        if (std::isnan(expected)) {
            QVERIFY2(!summary.contains(key), qPrintable(key));
            // A follower with no swing has no limit positions either.
            if (key == QLatin1String("swing"))
                QVERIFY(!root.value("marks").toObject().contains("output_min"));
        } else {
            QVERIFY2(summary.value(key).isDouble(), qPrintable(key));
            QCOMPARE_LE(std::abs(summary.value(key).toDouble() - expected), tolerance);
        }
        for (const char *each : {"transmission_min", "transmission_max", "transmission_worst"})
            QVERIFY(summary.contains(each) == summary.contains("grashof") &&
                    (!summary.contains(each) || summary.value(each).isDouble()));
        if (key == QLatin1String("swing") && !std::isnan(expected)) {
            double least = INFINITY, most = -INFINITY;
            for (const QJsonValue &row : root.value("samples").toArray()) {
                least = std::min(least, row.toObject().value("follower_angle_deg").toDouble());
                most = std::max(most, row.toObject().value("follower_angle_deg").toDouble());
            }
            QCOMPARE_LE(std::abs(summary.value(key).toDouble() - (most - least)), 0.05);
        }
    }

    // A design file is the design analysed; a --set after it changes it further, the file's
    // other lengths kept; a --set before it also counts over the file.
    void designFileThenSet() {
        QTemporaryDir dir;
        const QString path = dir.filePath("slider.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"format": "mechanisms-design", "version": 1, "form": "crank_slider_form",
                       "design": {"crank": 25, "offset": -6.25}})");
        file.close();
        const auto designOf = [](const Run &run) {
            return QJsonDocument::fromJson(run.out.toUtf8()).object().value("design").toObject();
        };
        const QStringList analysis{"--analysis", "crank_slider_form", "--step", "30"};
        const Run fromFile = runProgram(analysis + QStringList{"--design", path});
        QCOMPARE(fromFile.status, 0);
        QCOMPARE(designOf(fromFile).value("crank").toDouble(), 25.0);
        QCOMPARE(designOf(fromFile).value("offset").toDouble(), -6.25);
        const double rod = designOf(runProgram(analysis)).value("rod").toDouble();
        QCOMPARE(designOf(fromFile).value("rod").toDouble(), rod);

        for (const QStringList &order : {QStringList{"--design", path, "--set", "crank=30"},
                                         QStringList{"--set", "crank=30", "--design", path}}) {
            const Run both = runProgram(analysis + order);
            QCOMPARE(both.status, 0);
            QCOMPARE(designOf(both).value("crank").toDouble(), 30.0);
            QCOMPARE(designOf(both).value("offset").toDouble(), -6.25);
        }
    }

    // A design file that cannot be used is refused in one line naming the file and why, with
    // nothing written.
    void badDesignFile_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("why");
        QTest::addRow("not JSON") << QByteArray("{\"format\"") << "not JSON";
        QTest::addRow("not a design")
            << QByteArray(R"({"format": "picture"})") << "not a design file";
        QTest::addRow("later version")
            << QByteArray(
                   R"({"format": "mechanisms-design", "version": 3, "form": "crank_roller_form"})")
            << "version 3";
        QTest::addRow("another form's")
            << QByteArray(R"({"format": "mechanisms-design", "version": 1, "form": "toggle_form"})")
            << "'toggle_form'";
        QTest::addRow("unknown name") << QByteArray(R"({"format": "mechanisms-design", "version": 1,
                              "form": "crank_roller_form", "design": {"rocker": 20}})")
                                      << "ground, crank, coupler, follower";
        QTest::addRow("out of range") << QByteArray(R"({"format": "mechanisms-design", "version": 1,
                              "form": "crank_roller_form", "design": {"crank": 0.25}})")
                                      << "'crank' is out of range (1 to";
    }
    void badDesignFile() {
        QFETCH(QByteArray, text);
        QFETCH(QString, why);
        QTemporaryDir dir;
        QFile file(dir.filePath("rocker.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        const Run run = runProgram(
            {"--analysis", "crank_roller_form", "--design", "rocker.json", "--output", "out.json"},
            dir.path());
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.count(u'\n') == 1 && run.err.contains("'rocker.json'") &&
                     run.err.contains(why),
                 qPrintable(run.err));
        QCOMPARE(entries(dir.path()), QStringList{"rocker.json"});
    }

    void analysisInAnyLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addRow("English") << "en";
        QTest::addRow("Traditional Chinese") << "zh_TW";
        QTest::addRow("Chinese") << "zh";
    }
    // The language reaches the export modes too, and an analysis, numbers and names of
    // figures, reads the same in every language.
    void analysisInAnyLanguage() {
        QFETCH(QString, language);
        const QStringList analysis{"--analysis", "crank_roller_form", "--step", "10"};
        const Run plain = runProgram(analysis);
        const Run spoken = runProgram(QStringList{"--lang", language} + analysis);
        QCOMPARE(spoken.status, 0);
        QCOMPARE(spoken.err, QString());
        QVERIFY(!plain.out.isEmpty());
        QCOMPARE(spoken.out, plain.out);
    }

    void numbersNeedNoWindowSystem_data() {
        QTest::addColumn<QString>("format");
        QTest::addRow("json") << "json";
        QTest::addRow("csv") << "csv";
    }
    // The numbers are written with Qt Core alone: no platform plugin is looked for (there is
    // none by the name given) and no font is looked up (fontconfig, had it been started, would
    // complain of its missing configuration on standard error).
    void numbersNeedNoWindowSystem() {
        QFETCH(QString, format);
        QProcessEnvironment bare;
        bare.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
        bare.insert(QStringLiteral("FONTCONFIG_FILE"), QStringLiteral("/nonexistent/fonts.conf"));
        const QStringList arguments{"--analysis", "toggle_form", "--format", format};
        const Run run = runProgram(arguments, {}, {}, bare);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, runProgram(arguments).out);
    }

    // Written to the file named, and to nothing else; a file that cannot be written is said
    // so in one line, with status 1, and leaves nothing behind.
    void analysisToFile() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("rocker.csv"));
        const Run written =
            runProgram({"--analysis", "crank_roller_form", "--format", "csv", "--output", file});
        QCOMPARE(written.status, 0);
        QCOMPARE(written.out, QString());
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QVERIFY(csv.readLine().startsWith("input_deg,"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"rocker.csv"});

        const QString intoNowhere = dir.filePath(QStringLiteral("missing/rocker.json"));
        const QString onADirectory = dir.path();
        QStringList targets{intoNowhere, onADirectory};
        // A directory that may not be written to; root may write anywhere, so only for others.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
        const QString locked = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        if (::geteuid() != 0)
            targets << locked + QStringLiteral("/rocker.json");
        for (const QString &target : targets) {
            const Run failed = runProgram({"--analysis", "crank_roller_form", "--output", target});
            QCOMPARE(failed.status, 1);
            QCOMPARE(failed.out, QString());
            QVERIFY2(failed.err.count(u'\n') == 1 && failed.err.contains(target),
                     qPrintable(failed.err));
        }
        QCOMPARE(entries(dir.path()), (QStringList{"locked", "rocker.csv"}));
        QCOMPARE(entries(locked), QStringList());
    }

    // A name that is not a regular file is written straight into, never replaced: a FIFO with
    // a reader gets the whole export and stays a FIFO, for every writer the command line has.
    void exportIntoAFifo_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("starts");
        QTest::addColumn<QByteArray>("ends");
        QTest::addRow("analysis") << QStringList{"--analysis", "crank_roller_form"}
                                  << QByteArray("{\"form\": \"crank_roller_form\"")
                                  << QByteArray("}}\n");
        QTest::addRow("curves") << QStringList{"--analysis", "toggle_form", "--format", "png"}
                                << QByteArray("\x89PNG\r\n") << QByteArray("IEND\xae\x42\x60\x82");
        QTest::addRow("film") << QStringList{"--gif", "toggle_form", "--size", "160x120"}
                              << QByteArray("GIF89a") << QByteArray(";");
    }
    void exportIntoAFifo() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, starts);
        QFETCH(QByteArray, ends);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pipe"));
        Fifo fifo(path, true);
        QVERIFY(fifo.made());
        const Run run = runProgram(arguments + QStringList{"--output", path});
        const QByteArray read = fifo.finish();
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, QString());
        QVERIFY2(read.startsWith(starts) && read.endsWith(ends), read.left(40).constData());
        QVERIFY(fifo.stillAFifo());
        QCOMPARE(entries(dir.path()), QStringList{"pipe"});
    }

    // A reader that goes away is a failed write like a full device: one line naming the FIFO,
    // status 1, and the FIFO left a FIFO. The analysis is larger than a pipe holds, so the
    // writer meets the closed end whenever the reader leaves.
    void fifoWhoseReaderLeaves() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pipe"));
        Fifo fifo(path, false);
        QVERIFY(fifo.made());
        const Run run =
            runProgram({"--analysis", "crank_roller_form", "--step", "0.1", "--output", path});
        fifo.finish();
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.startsWith(QStringLiteral("mechanisms: ")) && run.err.count(u'\n') == 1 &&
                     run.err.contains(path),
                 qPrintable(run.err));
        QVERIFY(fifo.stillAFifo());
        QCOMPARE(entries(dir.path()), QStringList{"pipe"});
    }

    // "-" is standard output, for the film too, and no file of that name is made.
    void dashIsStandardOutput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("starts");
        QTest::addRow("analysis") << QStringList{"--analysis", "whitworth_form", "--format", "csv"}
                                  << QByteArray("input_deg,");
        QTest::addRow("film") << QStringList{"--gif", "toggle_form", "--size", "160x120"}
                              << QByteArray("GIF89a");
    }
    void dashIsStandardOutput() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, starts);
        QTemporaryDir dir;
        QProcess process;
        process.setProcessEnvironment(withoutDisplay());
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(MECHANISMS_PROGRAM), arguments + QStringList{"--output", "-"});
        QVERIFY(process.waitForFinished(kRunTimeoutMs));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(process.readAllStandardError(), QByteArray());
        QVERIFY(process.readAllStandardOutput().startsWith(starts));
        QCOMPARE(entries(dir.path()), QStringList());
    }

    // Standard output that will not take the whole analysis (here a file that may grow to
    // 4 KiB only, as a full disk would stop it) is said so in one line with status 1.
    void standardOutputThatFails() {
        QTemporaryDir dir;
        QProcess process;
        process.setProcessEnvironment(withoutDisplay());
        process.setStandardOutputFile(dir.filePath(QStringLiteral("out")));
        process.setChildProcessModifier([] {
            const rlimit small{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &small);
            std::signal(SIGXFSZ, SIG_IGN);
        });
        process.start(QStringLiteral(MECHANISMS_PROGRAM), {"--analysis", "crank_slider_form"});
        QVERIFY(process.waitForFinished(kRunTimeoutMs));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(err.count(u'\n') == 1 && err.contains(QStringLiteral("standard output")),
                 qPrintable(err));
    }

    void gif_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addRow("named for its form, at the design size")
            << QStringList{"--gif", "crank_roller_form"} << "crank_roller_form.gif"
            << QSize(543, 402);
        QTest::addRow("to a file, at a size")
            << QStringList{"--gif", "toggle_form", "--size", "320x240", "--output", "press.gif"}
            << "press.gif" << QSize(320, 240);
    }
    // Without a display, the film goes to the file named, or to FORM.gif in the current
    // directory, and to nothing else; it is readable by whoever could read a file the user
    // makes there (giflib's own file opening would keep it to its owner).
    void gif() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QTemporaryDir dir;
        const Run run = runProgram(arguments, dir.path());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QString());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{file});
        QFile gif(dir.filePath(file));
        QVERIFY(gif.open(QIODevice::ReadOnly));
        const QByteArray header = gif.read(10);
        QVERIFY(header.startsWith("GIF89a"));
        const auto side = [&header](int at) {
            return int(uchar(header[at])) | int(uchar(header[at + 1])) << 8;
        };
        QCOMPARE(QSize(side(6), side(8)), size);

        QFile usual(dir.filePath(QStringLiteral("usual")));
        QVERIFY(usual.open(QIODevice::WriteOnly));
        QCOMPARE(gif.permissions(), usual.permissions());
    }

    // A film of a changed design, from --set or a design file, shows the screen laid out to it.
    void gifOfAChangedDesign() {
        QTemporaryDir dir;
        QFile design(dir.filePath("rocker.json"));
        QVERIFY(design.open(QIODevice::WriteOnly));
        design.write(R"({"format": "mechanisms-design", "version": 1, "form": "crank_roller_form",
                         "design": {"coupler": 60}})");
        design.close();
        QCOMPARE(runProgram({"--gif", "crank_roller_form", "--output", "described.gif"}, dir.path())
                     .status,
                 0);
        const Run set =
            runProgram({"--gif", "crank_roller_form", "--set", "coupler=60", "--output", "set.gif"},
                       dir.path());
        QCOMPARE(set.status, 0);
        QCOMPARE(set.err, QString());
        const Run file = runProgram(
            {"--gif", "crank_roller_form", "--design", "rocker.json", "--output", "file.gif"},
            dir.path());
        QCOMPARE(file.status, 0);
        const auto bytes = [&dir](const char *name) {
            QFile gif(dir.filePath(name));
            return gif.open(QIODevice::ReadOnly) ? gif.readAll() : QByteArray();
        };
        QVERIFY(bytes("set.gif").startsWith("GIF89a"));
        QVERIFY(bytes("set.gif") != bytes("described.gif"));
        QCOMPARE(bytes("file.gif"), bytes("set.gif"));
    }

    // A film that cannot be written is said so in one line, with status 1, and what was there
    // before is left whole with nothing beside it: into a missing directory, onto a directory,
    // and onto an old file when the disk will not take the new one.
    void gifNotWritten() {
        QTemporaryDir dir;
        const QString old = dir.filePath(QStringLiteral("old.gif"));
        QFile oldFile(old);
        QVERIFY(oldFile.open(QIODevice::WriteOnly));
        oldFile.write("the old picture");
        oldFile.close();
        // Files may grow to 4 KiB only: the write fails part way (as on a full disk) instead
        // of the program being stopped by the signal for it.
        const auto smallDisk = [] {
            const rlimit small{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &small);
            std::signal(SIGXFSZ, SIG_IGN);
        };
        const struct {
            QString target;
            std::function<void()> limit;
        } cases[] = {{dir.filePath(QStringLiteral("missing/slider.gif")), {}},
                     {dir.path(), {}},
                     {old, smallDisk}};
        for (const auto &c : cases) {
            const Run failed =
                runProgram({"--gif", "crank_slider_form", "--output", c.target}, {}, c.limit);
            QCOMPARE(failed.status, 1);
            QCOMPARE(failed.out, QString());
            QVERIFY2(failed.err.count(u'\n') == 1 && failed.err.contains(c.target),
                     qPrintable(failed.err));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"old.gif"});
        QVERIFY(oldFile.open(QIODevice::ReadOnly));
        QCOMPARE(oldFile.readAll(), QByteArray("the old picture"));
    }

    // The curves and the worksheet, drawn with no display as the analysis window draws them:
    // a whole file of the kind asked for, and for the worksheet one page.
    void analysisPictures_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("starts");
        QTest::addRow("svg") << "drag_link_form"
                             << "svg" << QByteArray("<?xml");
        QTest::addRow("png") << "toggle_form"
                             << "png" << QByteArray("\x89PNG\r\n");
        QTest::addRow("pdf") << "crank_slider_form"
                             << "pdf" << QByteArray("%PDF-");
        QTest::addRow("pdf of the pantograph") << "pantograph_form"
                                               << "pdf" << QByteArray("%PDF-");
    }
    void analysisPictures() {
        QFETCH(QString, form);
        QFETCH(QString, format);
        QFETCH(QByteArray, starts);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("curves.") + format);
        const Run written = runProgram({"--analysis", form, "--format", format, "--output", file});
        QCOMPARE(written.status, 0);
        QCOMPARE(written.err, QString());
        QFile picture(file);
        QVERIFY(picture.open(QIODevice::ReadOnly));
        const QByteArray bytes = picture.readAll();
        QVERIFY(bytes.startsWith(starts));
        if (format == QLatin1String("svg"))
            QVERIFY(bytes.contains("<polyline") && bytes.contains("<text") &&
                    bytes.trimmed().endsWith("</svg>"));
        if (format == QLatin1String("pdf")) {
            QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1);
            QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        }
        if (format == QLatin1String("png")) {
            QImage image;
            QVERIFY(image.loadFromData(bytes, "PNG"));
            QVERIFY(image.width() >= 640 && image.height() >= 480);
        }
    }

    // A worksheet asked for with --polygons carries the polygons at the input as laid out, in
    // a row of their own: the page is laid out anew round them, which the file's size shows
    // (two pages without would differ only in the time they were made).
    void worksheetWithPolygons() {
        QTemporaryDir dir;
        QByteArray pages[2];
        for (const bool polygons : {false, true}) {
            const QString file = dir.filePath(polygons ? "with.pdf" : "without.pdf");
            QStringList arguments{"--analysis", "crank_shaper_form", "--format",
                                  "pdf",        "--output",          file};
            if (polygons)
                arguments << "--polygons";
            const Run written = runProgram(arguments);
            QCOMPARE(written.status, 0);
            QCOMPARE(written.err, QString());
            QFile page(file);
            QVERIFY(page.open(QIODevice::ReadOnly));
            pages[polygons] = page.readAll();
            QVERIFY(pages[polygons].startsWith("%PDF-"));
            QCOMPARE(
                pages[polygons].count("/Type /Page\n") + pages[polygons].count("/Type /Page\r"), 1);
        }
        QVERIFY2(qAbs(pages[1].size() - pages[0].size()) > 4096,
                 qPrintable(
                     QStringLiteral("%1 and %2 bytes").arg(pages[0].size()).arg(pages[1].size())));
    }

    // A crank that only rocks stands at a limit when its laid-out direction lies beyond its
    // reach, where its rates grow without bound: the sheet says there are no polygons to draw
    // rather than write coordinates that are no numbers into the page.
    void worksheetPolygonsAtALimit() {
        QTemporaryDir dir;
        const QString file = dir.filePath("rocking.pdf");
        const Run written =
            runProgram({"--analysis", "crank_slider_form", "--set", "crank=70", "--set", "rod=40",
                        "--format", "pdf", "--polygons", "--output", file});
        QCOMPARE(written.status, 0);
        QFile page(file);
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray pdf = page.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        // The page's drawing is in deflated streams: each is inflated and every point a path
        // moves or draws to read, as a PDF reader would stumble on one that is no number (a
        // coordinate beyond what the writer can spell comes out as garbage such as "7536./").
        static const QRegularExpression pathPoint(QStringLiteral("(\\S+) (\\S+) [ml]\\s"));
        int points = 0;
        const QByteArray opens = ">>\nstream\n";
        for (qsizetype at = pdf.indexOf(opens); at >= 0; at = pdf.indexOf(opens, at)) {
            at += opens.size();
            const qsizetype end = pdf.indexOf("endstream", at);
            if (end < 0)
                break;
            // Only the deflated streams; the pictures' are JPEG.
            const qsizetype object = pdf.lastIndexOf(" obj", at);
            if (!pdf.mid(object, at - object).contains("/FlateDecode")) {
                at = end;
                continue;
            }
            // qUncompress takes the inflated size first, big-endian; a generous guess serves.
            const QString inflated = QString::fromLatin1(
                qUncompress(QByteArray::fromHex("04000000") + pdf.mid(at, end - at)));
            for (const QRegularExpressionMatch &m : pathPoint.globalMatch(inflated)) {
                ++points;
                for (const int part : {1, 2}) {
                    bool number = false;
                    m.captured(part).toDouble(&number);
                    QVERIFY2(number, qPrintable(m.captured(0)));
                }
            }
            at = end;
        }
        QVERIFY(points > 0);
    }

    // The pictures of a changed design are drawn from it: the curves over the crank's reach
    // only where it rocks, the mechanism laid out anew; the worksheet made whole.
    void picturesOfAChangedDesign_data() {
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<QByteArray>("starts");
        QTest::addRow("curves as SVG") << QStringList{"--format", "svg"} << QByteArray("<?xml");
        QTest::addRow("curves as PNG") << QStringList{"--format", "png"} << QByteArray("\x89PNG");
        QTest::addRow("mechanism as SVG")
            << QStringList{"--format", "svg", "--picture", "mechanism"} << QByteArray("<?xml");
        QTest::addRow("worksheet") << QStringList{"--format", "pdf"} << QByteArray("%PDF");
    }
    void picturesOfAChangedDesign() {
        QFETCH(QStringList, picture);
        QFETCH(QByteArray, starts);
        const QStringList analysis{"--analysis", "crank_roller_form", "--output", "-"};
        const auto drawn = [&](const QStringList &design) {
            QProcess process;
            process.setProcessEnvironment(withoutDisplay());
            process.start(QStringLiteral(MECHANISMS_PROGRAM), analysis + picture + design);
            process.waitForFinished(kRunTimeoutMs);
            return std::pair(process.exitCode(), process.readAllStandardOutput());
        };
        const auto [describedStatus, described] = drawn({});
        const auto [changedStatus, changed] = drawn({"--set", "crank=40"});
        QCOMPARE(describedStatus, 0);
        QCOMPARE(changedStatus, 0);
        QVERIFY(changed.startsWith(starts));
        if (starts != "%PDF") // a PDF carries the time it was made
            QVERIFY(changed != described);
        else
            QCOMPARE(changed.count("/Type /Page\n") + changed.count("/Type /Page\r"), 1);
    }

    // A normal start says nothing on standard error, whether or not the session names a
    // runtime directory (root on a console names none, and Qt would complain of it at every
    // start). Started on the platform that draws into memory, it runs until its first window
    // has painted, which it reports on standard error when asked: that line alone may be there.
    void normalStartSaysNothing_data() {
        QTest::addColumn<bool>("sessionGivesRuntime");
        QTest::addRow("no runtime directory") << false;
        QTest::addRow("the session's runtime directory") << true;
    }
    void normalStartSaysNothing() {
        QFETCH(bool, sessionGivesRuntime);
        QTemporaryDir dir;
        QProcessEnvironment env = withoutDisplay();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("MECHANISMS_REPORT_FIRST_PAINT"), QStringLiteral("1"));
        // The runtime directory Qt falls back on, and the pictures' cache, in the test's own.
        env.insert(QStringLiteral("TMPDIR"), dir.path());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        const QString session = dir.filePath(QStringLiteral("session"));
        if (sessionGivesRuntime) {
            QVERIFY(QDir().mkdir(session, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), session);
        }
        QProcess process;
        process.setProcessEnvironment(env);
        process.setReadChannel(QProcess::StandardError);
        process.start(QStringLiteral(MECHANISMS_PROGRAM), QStringList{});
        QByteArray err;
        while (!err.contains('\n') && process.waitForReadyRead(kRunTimeoutMs))
            err += process.readAllStandardError();
        const bool ran = process.state() == QProcess::Running;
        process.kill();
        process.waitForFinished();
        err += process.readAllStandardError();
        QVERIFY2(ran, err.constData());
        QVERIFY2(err.startsWith("first-paint-monotonic-ms ") && err.count('\n') == 1,
                 err.constData());
        // Without a runtime directory from the session, the one prepared is the user's alone.
        const QStringList prepared =
            QDir(dir.path()).entryList({QStringLiteral("runtime-*")}, QDir::Dirs | QDir::Hidden);
        QCOMPARE(prepared.size(), sessionGivesRuntime ? 0 : 1);
        if (!sessionGivesRuntime)
            QCOMPARE(QFile::permissions(dir.filePath(prepared.first())) & 0x0777,
                     QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    }

    void mechanismPicture_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("screen");
        QTest::addRow("the mechanism alone") << "mechanism" << false;
        QTest::addRow("the whole screen") << "screen" << true;
    }
    // The crank-slider as a picture: alone, its bars on white and nothing of the screen's pink
    // or its buttons' grey; as the screen, the pink it is shown on.
    void mechanismPicture() {
        QFETCH(QString, picture);
        QFETCH(bool, screen);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("slider.png"));
        const Run written = runProgram({"--analysis", "crank_slider_form", "--format", "png",
                                        "--picture", picture, "--output", file});
        QCOMPARE(written.status, 0);
        QCOMPARE(written.err, QString());
        QImage image;
        QVERIFY(image.load(file, "PNG"));
        QMap<QRgb, int> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++colours[image.pixel(x, y) | 0xff000000];
        const int pink = colours.value(qRgb(255, 192, 192));
        QVERIFY(colours.value(qRgb(255, 0, 255)) > 20); // the crank
        // A button's face; a few pixels of a bar's antialiased edge may come out so.
        const int buttonFace = colours.value(qRgb(240, 240, 240));
        if (screen) {
            QVERIFY(pink > image.width() * image.height() / 2);
            QVERIFY(buttonFace > 1000);
        } else {
            QCOMPARE(pink, 0);
            QVERIFY(colours.value(qRgb(255, 255, 255)) > image.width() * image.height() / 2);
            QVERIFY2(buttonFace < 20, qPrintable(QString::number(buttonFace)));
        }
    }

    // With no arguments the program goes on to open its window, and without a display it says
    // so in one line with status 1; this also shows the runs above truly had no display.
    void noArgumentsOpensTheWindow_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addRow("no arguments") << QStringList{};
        QTest::addRow("in English") << QStringList{"--lang", "en"};
        QTest::addRow("in Chinese") << QStringList{"--lang", "zh_TW"};
    }
    // With no arguments, or a language alone, the program goes on to open its window, and
    // without a display it says so in one line with status 1; this also shows the runs above
    // truly had no display.
    void noArgumentsOpensTheWindow() {
        QFETCH(QStringList, arguments);
        const Run run = runProgram(arguments);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.count(u'\n') == 1 && run.err.contains(QStringLiteral("display")),
                 qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(CliTest)
#include "test_cli.moc"
