// The command line of the real program, run where no window can be opened: answers to --help
// and --version need no display, and an argument the program does not take is refused in one
// line with status 2 before any window is tried.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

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

Run runProgram(const QStringList &arguments) {
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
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
        QTest::addRow("step of nothing")
            << QStringList{"--analysis", "whitworth_form", "--step", "0"} << "0";
        QTest::addRow("step that is no number")
            << QStringList{"--analysis", "whitworth_form", "--step", "one"} << "one";
        QTest::addRow("format without analysis") << QStringList{"--format", "csv"} << "--format";
        QTest::addRow("unknown language") << QStringList{"--lang", "fr"} << "fr";
        QTest::addRow("language with a country") << QStringList{"--lang", "en_GB"} << "en_GB";
        QTest::addRow("unknown language beside an analysis")
            << QStringList{"--analysis", "whitworth_form", "--lang", "xx"} << "xx";
        QTest::addRow("language with no name") << QStringList{"--lang"} << "--lang";
    }
    // One line on standard error naming the argument, nothing on standard output, status 2:
    // the program stops before it looks for a display, which would end it with status 1.
    void refused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        const Run run = runProgram(arguments);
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
        const QStringList stroke{"stroke", "time_ratio"};
        QTest::addRow("crank-slider") << "crank_slider_form"
                                      << "slider_x" << 360 << stroke;
        QTest::addRow("crank-rocker") << "crank_roller_form"
                                      << "follower_angle" << 360
                                      << QStringList{"grashof", "transmission_min",
                                                     "transmission_max", "swing", "time_ratio"};
        QTest::addRow("drag-link")
            << "drag_link_form"
            << "follower_angle" << 360
            << QStringList{"grashof", "transmission_min", "transmission_max"};
        QTest::addRow("crank shaper") << "crank_shaper_form"
                                      << "ram_x" << 360 << stroke;
        QTest::addRow("Whitworth") << "whitworth_form"
                                   << "ram_x" << 360 << stroke;
        // From just above the steepest lever the guard admits to the flattest, a degree apart.
        QTest::addRow("toggle press")
            << "toggle_form"
            << "slider_x" << 29 << QStringList{"factor_min", "factor_max"};
        QTest::addRow("pantograph") << "pantograph_form"
                                    << "pen" << 0 << QStringList{"scale"};
    }
    // With no display, the JSON names the form and its output, has a sample a degree and
    // every figure; the CSV has a header and a row a sample.
    void analysis() {
        QFETCH(QString, form);
        QFETCH(QString, output);
        QFETCH(int, samples);
        QFETCH(QStringList, figures);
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
        }
        for (const QString &figure : figures)
            QVERIFY2(root.value("summary").toObject().contains(figure), qPrintable(figure));

        const Run csv = runProgram({"--analysis", form, "--format", "csv", "--step", "2"});
        QCOMPARE(csv.status, 0);
        const QStringList lines = csv.out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines.value(0).startsWith(QStringLiteral("input_deg,input,output,")) ||
                samples == 0);
        if (samples == 360)
            QCOMPARE(lines.size(), 1 + 180);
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
        for (const QString &target : {intoNowhere, onADirectory}) {
            const Run failed = runProgram({"--analysis", "crank_roller_form", "--output", target});
            QCOMPARE(failed.status, 1);
            QCOMPARE(failed.out, QString());
            QVERIFY2(failed.err.count(u'\n') == 1 && failed.err.contains(target),
                     qPrintable(failed.err));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"rocker.csv"});
    }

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
