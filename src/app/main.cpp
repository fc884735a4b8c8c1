// The program starts on the splash screen; everything after that is the forms' own doing.
// Before any of that, the command line is read: --help and --version answer without a display,
// and an argument the program does not take ends it with one line and status 2.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/export.h"
#include "analysis/screens.h"
#include "animation/cycle_gif.h"
#include "framework/first_paint.h"
#include "framework/fonts.h"
#include "framework/navigation.h"
#include "framework/picture_store.h"
#include "i18n/language.h"
#include "window/analysis_key.h"
#include "window/analysis_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The exit statuses the manual page lists.
constexpr int kNoWindow = 1;
constexpr int kBadUsage = 2;

const char *const kHowToRun = "run it on a desktop, or under a virtual one: xvfb-run mechanisms";

// What the command line asks the program to do.
struct Request {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, Analyse, Film };
    Action action = Action::OpenWindow;

    // What an analysis or a film asks for, and a problem with it found while reading the
    // options.
    QString form;
    QString format = QStringLiteral("json");
    double stepDegrees = 1;
    QString output;            // empty: standard output for an analysis, FORM.gif for a film
    QSize size;                // empty: the screen's design size
    QString picture;           // empty: the curves for a picture, the screen for a GIF
    bool blank = false;        // the worksheet's figures without their numbers
    QStringList exportOptions; // --format, --step, --output, --size as given, for the check below
    QString problem;

    // The language the texts are shown in; empty for the sources' own Chinese.
    QString language;

    // The first action named wins, in the order of the option table, so that --help beside
    // --version shows the help.
    void choose(Action wanted) {
        if (action == Action::OpenWindow)
            action = wanted;
    }
};

// The options that only mean something beside an export, and the exports they go with.
struct ExportOption {
    const char *name;
    std::vector<Request::Action> goesWith;
};
const std::vector<ExportOption> &exportOptionTable() {
    using Action = Request::Action;
    static const std::vector<ExportOption> table = {
        {"--format", {Action::Analyse}},
        {"--step", {Action::Analyse}},
        {"--output", {Action::Analyse, Action::Film}},
        {"--size", {Action::Film}},
        {"--picture", {Action::Analyse, Action::Film}},
        {"--blank", {Action::Analyse}},
    };
    return table;
}

// "'--size' goes with '--gif'" for an export option given without its export; empty when
// every one given has its export beside it.
QString misplacedExportOption(const Request &request) {
    for (const ExportOption &row : exportOptionTable()) {
        if (!request.exportOptions.contains(QLatin1String(row.name)))
            continue;
        if (std::find(row.goesWith.begin(), row.goesWith.end(), request.action) !=
            row.goesWith.end())
            continue;
        QStringList exports;
        for (Request::Action action : row.goesWith)
            exports << (action == Request::Action::Analyse ? QStringLiteral("'--analysis'")
                                                           : QStringLiteral("'--gif'"));
        return QStringLiteral("'%1' goes with %2")
            .arg(QLatin1String(row.name), exports.join(QStringLiteral(" or ")));
    }
    return {};
}

// What a picture or a worksheet option asks that its format cannot give; empty when it can.
QString pictureProblem(const Request &request) {
    if (request.action == Request::Action::Film) {
        if (request.picture == QLatin1String("curves"))
            return QStringLiteral("a GIF shows the mechanism or the screen, not 'curves'");
        return {};
    }
    if (request.action != Request::Action::Analyse)
        return {};
    if (request.blank && request.format != QLatin1String("pdf"))
        return QStringLiteral("'--blank' goes with '--format pdf'");
    if (!request.picture.isEmpty() && request.format != QLatin1String("svg") &&
        request.format != QLatin1String("png"))
        return QStringLiteral("'--picture' goes with '--format svg', '--format png' or '--gif'");
    return {};
}

// "WxH", each side a whole number of pixels the pictures may have.
std::optional<QSize> pictureSize(const QString &text) {
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.isEmpty() || !animation::sizeAllowed(size))
        return std::nullopt;
    return size;
}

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
        {QCommandLineOption(QStringLiteral("lang"),
                            QStringLiteral("Show the program's texts in LANG: en for English, "
                                           "zh_TW (the default) for Traditional Chinese."),
                            QStringLiteral("LANG")),
         [](Request &r, const QString &language) {
             r.language = language;
             if (!i18n::isKnownLanguage(language))
                 r.problem = QStringLiteral("no language named '%1' (en or zh_TW)").arg(language);
         }},
        {QCommandLineOption(QStringLiteral("analysis"),
                            QStringLiteral("Write the motion of FORM over one cycle, its "
                                           "derivatives and its figures, and exit; no display "
                                           "is needed. FORM is one of: ") +
                                analysis::analysedForms().join(QStringLiteral(", ")) +
                                QStringLiteral("."),
                            QStringLiteral("FORM")),
         [](Request &r, const QString &form) {
             r.choose(Request::Action::Analyse);
             r.form = form;
             if (!analysis::analysedForms().contains(form))
                 r.problem = QStringLiteral("no analysis for a form named '%1'").arg(form);
         }},
        {QCommandLineOption(QStringLiteral("gif"),
                            QStringLiteral("Write one cycle of FORM's motion at its own pace as "
                                           "a looping animated GIF, to FORM.gif unless --output "
                                           "names another file, and exit; no display is "
                                           "needed. FORM is one of the forms --analysis takes."),
                            QStringLiteral("FORM")),
         [](Request &r, const QString &form) {
             // Both exports at once would be two answers to one command.
             if (r.action == Request::Action::Analyse) {
                 r.problem = QStringLiteral("'--gif' and '--analysis' do not go together");
                 return;
             }
             r.choose(Request::Action::Film);
             r.form = form;
             if (!animation::filmedForms().contains(form))
                 r.problem = QStringLiteral("no cycle to film for a form named '%1'").arg(form);
         }},
        {QCommandLineOption(QStringLiteral("format"),
                            QStringLiteral("The analysis as json (the default) or csv, or its "
                                           "curves as svg or png, or a one-page pdf worksheet "
                                           "(the mechanism, its curves and its figures)."),
                            QStringLiteral("FORMAT")),
         [](Request &r, const QString &format) {
             r.exportOptions << QStringLiteral("--format");
             r.format = format;
             const auto picture = window::formatForSuffix(format);
             if (format != QLatin1String("json") &&
                 (!picture || *picture == window::ExportFormat::Gif))
                 r.problem =
                     QStringLiteral("unknown format '%1' (json, csv, svg, png or pdf)").arg(format);
         }},
        {QCommandLineOption(QStringLiteral("step"),
                            QStringLiteral("Degrees of input between two samples of the "
                                           "analysis, from 0.001 to 90 (default 1)."),
                            QStringLiteral("DEGREES")),
         [](Request &r, const QString &step) {
             r.exportOptions << QStringLiteral("--step");
             bool ok = false;
             r.stepDegrees = step.toDouble(&ok);
             if (!ok || !(r.stepDegrees >= 0.001 && r.stepDegrees <= 90))
                 r.problem = QStringLiteral("--step needs a number of degrees from 0.001 to 90, "
                                            "not '%1'")
                                 .arg(step);
         }},
        {QCommandLineOption(QStringLiteral("output"),
                            QStringLiteral("Write the analysis (instead of to standard output) "
                                           "or the GIF (instead of to FORM.gif) to FILE, - for "
                                           "standard output. A file is replaced only once the "
                                           "whole is written, so a failed write leaves it as it "
                                           "was; a device or a FIFO is written straight into."),
                            QStringLiteral("FILE")),
         [](Request &r, const QString &file) {
             r.exportOptions << QStringLiteral("--output");
             r.output = file;
         }},
        {QCommandLineOption(QStringLiteral("picture"),
                            QStringLiteral("What a picture shows: curves (the analysis' curves; "
                                           "the default for --format svg or png), mechanism "
                                           "(the mechanism alone on white, without the "
                                           "screen's buttons) or screen (the whole screen as "
                                           "shown; the default for --gif)."),
                            QStringLiteral("WHAT")),
         [](Request &r, const QString &what) {
             r.exportOptions << QStringLiteral("--picture");
             r.picture = what;
             const QStringList kinds = {QStringLiteral("curves"), QStringLiteral("mechanism"),
                                        QStringLiteral("screen")};
             if (!kinds.contains(what))
                 r.problem =
                     QStringLiteral("unknown picture '%1' (curves, mechanism or screen)").arg(what);
         }},
        {QCommandLineOption(QStringLiteral("blank"),
                            QStringLiteral("Leave the worksheet's figures without their numbers, "
                                           "for the pupils to work out (with --format pdf).")),
         [](Request &r, const QString &) {
             r.exportOptions << QStringLiteral("--blank");
             r.blank = true;
         }},
        {QCommandLineOption(QStringLiteral("size"),
                            QStringLiteral("The GIF's frames WIDTHxHEIGHT pixels, each from %1 "
                                           "to %2 (default: the screen's own size).")
                                .arg(animation::kSmallestSide)
                                .arg(animation::kLargestSide),
                            QStringLiteral("WxH")),
         [](Request &r, const QString &text) {
             r.exportOptions << QStringLiteral("--size");
             if (const std::optional<QSize> size = pictureSize(text))
                 r.size = *size;
             else
                 r.problem = QStringLiteral("--size needs WIDTHxHEIGHT in pixels, each from %1 "
                                            "to %2, not '%3'")
                                 .arg(animation::kSmallestSide)
                                 .arg(animation::kLargestSide)
                                 .arg(text);
         }},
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

// Every mode calls this right after creating its application object, so that the first form
// it builds already speaks the language asked for. The translations are compiled in: failing
// to load one is a broken build, said in one line.
bool speak(QCoreApplication &app, const QString &language) {
    if (i18n::installLanguage(app, language))
        return true;
    std::fprintf(stderr, "mechanisms: cannot load the translation for '%s'\n",
                 qPrintable(language));
    return false;
}

// Qt looks up the session's runtime directory while it opens the window system. Where the
// session gives none (XDG_RUNTIME_DIR unset, as for root on a console or after su), Qt falls
// back to TMPDIR/runtime-USER and says so on standard error at every start. The same
// directory is prepared here as the XDG base directory rules want it (the user's own, mode
// 0700, no link) and named to Qt, so a normal start says nothing; one that cannot be made so
// is left to Qt to report, for then something is wrong. A runtime directory the session gave
// is never touched.
void provideRuntimeDirectory() {
    if (const char *given = std::getenv("XDG_RUNTIME_DIR"); given && *given)
        return;
    const uid_t user = ::geteuid();
    const passwd *account = ::getpwuid(user);
    const QByteArray name = account && account->pw_name && *account->pw_name
                                ? QByteArray(account->pw_name)
                                : QByteArray::number(quint64(user));
    const QByteArray directory = QFile::encodeName(QDir::tempPath()) + "/runtime-" + name;
    if (::mkdir(directory.constData(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat made {};
    if (::lstat(directory.constData(), &made) != 0 || !S_ISDIR(made.st_mode) ||
        made.st_uid != user || (made.st_mode & 07777) != 0700)
        return;
    ::setenv("XDG_RUNTIME_DIR", directory.constData(), 1);
}

int openWindow(const Request &request, int &argc, char *argv[]) {
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "mechanisms: no display to open a window on (DISPLAY is not set); %s\n",
                     kHowToRun);
        return kNoWindow;
    }
    provideRuntimeDirectory();
    const QtMessageHandler usual = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(usual);
    if (!speak(app, request.language))
        return kNoWindow;
    framework::FirstPaintReport::installIfAsked();
    // Desktops match the window to the installed desktop entry, and so to its icon, by this.
    QApplication::setDesktopFileName(QStringLiteral("io.mechanisms.Mechanisms"));
    // The program ends when its last form is unloaded, not when a window happens to close.
    QApplication::setQuitOnLastWindowClosed(false);
    framework::installFontSubstitutions();
    // The splash screen's titles and car, drawn once at a window size, are kept for the next
    // start.
    if (const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        !cache.isEmpty())
        framework::keepDrawnPicturesIn(cache + QStringLiteral("/pictures"));
    window::installAnalysisKey();
    if (!navigation::show(QStringLiteral("Caption_form")))
        return kNoWindow;
    return QApplication::exec();
}

// The exports are worked from the screens' own layouts, which are widgets: they are built on
// the platform that draws into memory, so no display is ever needed. Call before the
// application object is made.
void drawIntoMemory() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries one line when something goes wrong, and nothing else: Qt's notes
    // about the environment (no runtime directory, say) are not the user's concern here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtFatalMsg || type == QtCriticalMsg)
            std::fprintf(stderr, "mechanisms: %s\n", qPrintable(text));
    });
}

// `--output -` names standard output, as for most tools that write files.
bool toStandardOutput(const QString &output) {
    return output == QLatin1String("-");
}

// An export to the file named, or to standard output for none or "-"; status 1 when it
// cannot be written, having said why in one line.
int writeOut(const QString &output, const QByteArray &bytes) {
    QString why;
    if (output.isEmpty() || toStandardOutput(output)) {
        if (analysis::writeStandardOutput(bytes, &why))
            return 0;
        std::fprintf(stderr, "mechanisms: cannot write to standard output: %s\n", qPrintable(why));
        return kNoWindow;
    }
    if (analysis::writeOutput(output, bytes, &why))
        return 0;
    std::fprintf(stderr, "mechanisms: cannot write %s: %s\n", qPrintable(output), qPrintable(why));
    return kNoWindow;
}

// Status 1 when the file cannot be written, having said why.
int writeAnalysis(const Request &request, int &argc, char *argv[]) {
    drawIntoMemory();
    QApplication app(argc, argv);
    if (!speak(app, request.language))
        return kNoWindow;
    if (!analysis::analysedForms().contains(request.form)) {
        std::fprintf(stderr, "mechanisms: no analysis for a form named '%s'\n",
                     qPrintable(request.form));
        return kBadUsage;
    }
    QByteArray text;
    if (request.format == QLatin1String("json") || request.format == QLatin1String("csv")) {
        const std::optional<analysis::Cycle> cycle =
            analysis::analyseForm(request.form, request.stepDegrees);
        if (cycle)
            text = request.format == QLatin1String("csv") ? analysis::toCsv(*cycle)
                                                          : analysis::toJson(*cycle);
    } else {
        // The curves and the worksheet are drawn as the analysis window draws them, in the
        // program's own fonts.
        framework::installFontSubstitutions();
        QString why;
        window::ExportChoice choice;
        choice.blank = request.blank;
        if (request.picture == QLatin1String("mechanism"))
            choice.picture = window::Picture::Mechanism;
        else if (request.picture == QLatin1String("screen"))
            choice.picture = window::Picture::Screen;
        text = window::exportForm(request.form, *window::formatForSuffix(request.format),
                                  request.stepDegrees, &why, choice);
        if (text.isEmpty()) {
            std::fprintf(stderr, "mechanisms: cannot draw the analysis of %s: %s\n",
                         qPrintable(request.form), qPrintable(why));
            return kNoWindow;
        }
    }
    return writeOut(request.output, text);
}

// A GIF is no text for a terminal: without --output it goes to FORM.gif in the current
// directory, and to standard output only when asked for with "-". Status 1 when it cannot be
// made or written, having said why.
int writeGif(const Request &request, int &argc, char *argv[]) {
    drawIntoMemory();
    QApplication app(argc, argv);
    if (!speak(app, request.language))
        return kNoWindow;
    const QString path =
        request.output.isEmpty() ? request.form + QStringLiteral(".gif") : request.output;
    QString why;
    // The whole screen unless asked otherwise: what a GIF has always shown.
    const animation::Picture picture = request.picture == QLatin1String("mechanism")
                                           ? animation::Picture::Mechanism
                                           : animation::Picture::Screen;
    const std::optional<QByteArray> gif =
        animation::cycleGif(request.form, request.size, &why, picture);
    if (!gif) {
        std::fprintf(stderr, "mechanisms: cannot write %s: %s\n",
                     toStandardOutput(path) ? "to standard output" : qPrintable(path),
                     qPrintable(why));
        return kNoWindow;
    }
    return writeOut(path, *gif);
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
    if (request.problem.isEmpty())
        request.problem = misplacedExportOption(request);
    if (request.problem.isEmpty())
        request.problem = pictureProblem(request);
    if (!request.problem.isEmpty()) {
        std::fprintf(stderr, "mechanisms: %s; try 'mechanisms --help'\n",
                     qPrintable(request.problem));
        return kBadUsage;
    }
    switch (request.action) {
    case Request::Action::ShowHelp:
        showHelp(parser, argc, argv);
        return 0;
    case Request::Action::ShowVersion:
        std::printf("mechanisms %s\n", MECHANISMS_VERSION);
        return 0;
    case Request::Action::Analyse:
        return writeAnalysis(request, argc, argv);
    case Request::Action::Film:
        return writeGif(request, argc, argv);
    case Request::Action::OpenWindow:
        break;
    }
    return openWindow(request, argc, argv);
}
