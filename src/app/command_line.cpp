// The command line's options, each a row of the table --help lists, and the checks that find
// what cannot go together.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include "animation/cycle_gif.h"
#include "i18n/language.h"
#include "registry/registry.h"
#include "window/analysis_window.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace app {

namespace {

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

} // namespace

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
                                registry::formNames().join(QStringLiteral(", ")) +
                                QStringLiteral("."),
                            QStringLiteral("FORM")),
         [](Request &r, const QString &form) {
             r.choose(Request::Action::Analyse);
             r.form = form;
             if (!registry::formNames().contains(form))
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

QStringList argumentList(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

namespace {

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

} // namespace

Request readRequest(QCommandLineParser &parser, const std::vector<OptionRow> &options,
                    const QStringList &arguments) {
    Request request;
    const bool parsed = parser.parse(arguments);
    request.problem = usageProblem(parser, arguments, parsed);
    if (!request.problem.isEmpty())
        return request;
    for (const OptionRow &row : options) {
        if (parser.isSet(row.option))
            row.apply(request, parser.value(row.option));
    }
    if (request.problem.isEmpty())
        request.problem = misplacedExportOption(request);
    if (request.problem.isEmpty())
        request.problem = pictureProblem(request);
    return request;
}

} // namespace app
