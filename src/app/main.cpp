// The program starts on the splash screen; everything after that is the forms' own doing.
// Before any of that, the command line is read: --help and --version answer without a display,
// and an argument the program does not take ends it with one line and status 2.
#include "framework/first_paint.h"
#include "framework/fonts.h"
#include "framework/navigation.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The exit statuses the manual page lists.
constexpr int kNoWindow = 1;
constexpr int kBadUsage = 2;

const char *const kHowToRun = "run it on a desktop, or under a virtual one: xvfb-run mechanisms";

// What the command line asks the program to do.
struct Request {
    enum class Action { OpenWindow, ShowHelp, ShowVersion };
    Action action = Action::OpenWindow;

    // The first action named wins, in the order of the option table, so that --help beside
    // --version shows the help.
    void choose(Action wanted) {
        if (action == Action::OpenWindow)
            action = wanted;
    }
};

// One option: how it is written and described, and what it asks of the program. `apply`
// receives the option's value (empty for an option that takes none).
struct OptionRow {
    QCommandLineOption option;
    std::function<void(Request &, const QString &value)> apply;
};

// Every option the program takes, in the order --help lists them. A new option is one row here.
std::vector<OptionRow> optionTable() {
    return {
        {QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")),
         [](Request &r, const QString &) { r.choose(Request::Action::ShowHelp); }},
        {QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                            QStringLiteral("Show the program's version and exit.")),
         [](Request &r, const QString &) { r.choose(Request::Action::ShowVersion); }},
    };
}

// The program's arguments as Qt reads them, without an application object: on this platform
// QCoreApplication::arguments() decodes argv in the same way.
QStringList argumentList(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The argument that made the command line unusable, named as the user typed it, in a phrase
// for the one line of standard error; empty when the command line is usable.
QString usageProblem(const QCommandLineParser &parser, const QStringList &arguments, bool parsed) {
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty()) {
            // A value missing after an option that takes one, or given to one that does not;
            // Qt's own sentence names the option with its dashes.
            QString text = parser.errorText();
            if (text.endsWith(u'.'))
                text.chop(1);
            if (!text.isEmpty())
                text[0] = text[0].toLower();
            return text;
        }
        // Qt gives the name without its dashes; a one-letter name came from "-x" unless the
        // user wrote "--x".
        const QString &name = unknown.first();
        const bool shortForm = name.size() == 1 && !arguments.contains(QStringLiteral("--") + name);
        return QStringLiteral("unknown option '%1%2'")
            .arg(shortForm ? QStringLiteral("-") : QStringLiteral("--"), name);
    }
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
    return {};
}

// Without a display Qt would abort; say plainly what is missing and how to run anyway.
bool displayAvailable() {
    if (std::getenv("QT_QPA_PLATFORM"))
        return true;
    const char *x = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// While the window system is being opened, a display that cannot be reached would end in a
// page of plugin diagnostics and an abort; say it in one line and end with a failure status.
void startupMessages(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtFatalMsg) {
        const char *display = std::getenv("DISPLAY");
        std::fprintf(stderr, "mechanisms: cannot open a window on display %s; %s\n",
                     display && *display ? display : "(none)", kHowToRun);
        std::_Exit(kNoWindow);
    }
    if (QByteArray(context.category).startsWith("qt.qpa."))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

int openWindow(int &argc, char *argv[]) {
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "mechanisms: no display to open a window on (DISPLAY is not set); %s\n",
                     kHowToRun);
        return kNoWindow;
    }
    const QtMessageHandler usual = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(usual);
    framework::FirstPaintReport::installIfAsked();
    // Desktops match the window to the installed desktop entry, and so to its icon, by this.
    QApplication::setDesktopFileName(QStringLiteral("io.mechanisms.Mechanisms"));
    // The program ends when its last form is unloaded, not when a window happens to close.
    QApplication::setQuitOnLastWindowClosed(false);
    framework::installFontSubstitutions();
    if (!navigation::show(QStringLiteral("Caption_form")))
        return kNoWindow;
    return QApplication::exec();
}

// The usage line names the program as it was started, which Qt reads from the application
// object; a core one needs no display.
void showHelp(const QCommandLineParser &parser, int &argc, char *argv[]) {
    const QCoreApplication app(argc, argv);
    std::fputs(qPrintable(parser.helpText()), stdout);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("mechanisms"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MECHANISMS_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A teaching program for planar mechanisms: pick a linkage from the menu "
                       "and watch it move."));
    const std::vector<OptionRow> options = optionTable();
    for (const OptionRow &row : options)
        parser.addOption(row.option);

    const QStringList arguments = argumentList(argc, argv);
    const bool parsed = parser.parse(arguments);
    if (const QString problem = usageProblem(parser, arguments, parsed); !problem.isEmpty()) {
        std::fprintf(stderr, "mechanisms: %s; try 'mechanisms --help'\n", qPrintable(problem));
        return kBadUsage;
    }

    Request request;
    for (const OptionRow &row : options) {
        if (parser.isSet(row.option))
            row.apply(request, parser.value(row.option));
    }
    switch (request.action) {
    case Request::Action::ShowHelp:
        showHelp(parser, argc, argv);
        return 0;
    case Request::Action::ShowVersion:
        std::printf("mechanisms %s\n", MECHANISMS_VERSION);
        return 0;
    case Request::Action::OpenWindow:
        break;
    }
    return openWindow(argc, argv);
}
