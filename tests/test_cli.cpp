// The command line of the real program, run where no window can be opened: answers to --help
// and --version need no display, and an argument the program does not take is refused in one
// line with status 2 before any window is tried.
#include <QProcess>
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

    // With no arguments the program goes on to open its window, and without a display it says
    // so in one line with status 1; this also shows the runs above truly had no display.
    void noArgumentsOpensTheWindow() {
        const Run run = runProgram({});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.count(u'\n') == 1 && run.err.contains(QStringLiteral("display")),
                 qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(CliTest)
#include "test_cli.moc"
