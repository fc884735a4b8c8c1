// The command line's options, each a row of the table --help lists, and the checks that find
// what cannot go together.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include "analysis/angles.h"
#include "analysis/design_file.h"
#include "analysis/rest.h"
#include "animation/cycle_gif.h"
#include "i18n/language.h"
#include "registry/registry.h"
#include "window/analysis_window.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace app {

namespace {

// The options that only mean something beside an export, and the exports they go with.
struct ExportOption {
    // The option's name with its dashes, the same string the option's row adds to the request's
    // exportOptions, so the two compare directly.
    const char *name;
    // The actions this option may go with; when the request's action is none of them, the option
    // is misplaced.
    std::vector<Request::Action> goesWith;
};
// Built once, on the first call, and kept for the program's life; the rows' order decides which
// misplaced option is named when several are given without their export.
const std::vector<ExportOption> &exportOptionTable() {
    using Action = Request::Action;
    static const std::vector<ExportOption> table = {
        {"--format", {Action::Analyse}},
        {"--step", {Action::Analyse}},
        {"--output", {Action::Analyse, Action::Film}},
        {"--size", {Action::Film}},
        {"--picture", {Action::Analyse, Action::Film}},
        {"--blank", {Action::Analyse}},
        {"--polygons", {Action::Analyse}},
        {"--at", {Action::Analyse}},
        {"--set", {Action::Analyse, Action::Film}},
        {"--design", {Action::Analyse, Action::Film}},
    };
    return table;
}

// "'--size' goes with '--gif'" for an export option given without its export; empty when
// every one given has its export beside it.
QString misplacedExportOption(const Request &request) {
    // Rows are tried in table order and the first misplaced one is reported, so with both
    // '--format' and '--size' given to '--gif' the message names '--format'. For '--size 640x480
    // --analysis F', the '--size' row goes only with Film while the action is Analyse, giving
    // "'--size' goes with '--gif'".
    for (const ExportOption &row : exportOptionTable()) {
        // A repeated option such as '--set' appears in exportOptions once per value; being there
        // at all is what counts.
        if (!request.exportOptions.contains(QLatin1String(row.name)))
            continue;
        if (std::find(row.goesWith.begin(), row.goesWith.end(), request.action) !=
            row.goesWith.end())
            continue;
        // Every action other than Analyse is spelled '--gif', which holds because the table's rows
        // name only Analyse and Film; '--output' reads "goes with '--analysis' or '--gif'".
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
    // For a film only 'curves' is refused; an empty picture passes here, whatever default the film
    // then takes.
    if (request.action == Request::Action::Film) {
        if (request.picture == QLatin1String("curves"))
            return QStringLiteral("a GIF shows the mechanism or the screen, not 'curves'");
        return {};
    }
    // Help, version and any other action have nothing here to check; options given without any
    // export have already been reported by misplacedExportOption.
    if (request.action != Request::Action::Analyse)
        return {};
    // The checks run in this order and only the first that fails is reported, so '--blank --at 30
    // --format csv' names only '--blank'.
    if (request.blank && request.format != QLatin1String("pdf"))
        return QStringLiteral("'--blank' goes with '--format pdf'");
    if (request.polygons && request.format != QLatin1String("pdf"))
        return QStringLiteral("'--polygons' goes with '--format pdf'");
    if (request.atDegrees && request.format != QLatin1String("svg") &&
        request.format != QLatin1String("png") && request.format != QLatin1String("pdf"))
        return QStringLiteral("'--at' goes with '--format svg', '--format png' or '--format pdf'");
    // The message can name '--gif' because a film has already returned above; here '--picture'
    // with csv, json or pdf is refused.
    if (!request.picture.isEmpty() && request.format != QLatin1String("svg") &&
        request.format != QLatin1String("png"))
        return QStringLiteral("'--picture' goes with '--format svg', '--format png' or '--gif'");
    return {};
}

// "WxH", each side a whole number of pixels the pictures may have.
std::optional<QSize> pictureSize(const QString &text) {
    // Anchored, a lowercase x between them, one to five digits a side: "640X480", " 640x480" or
    // "640x" fail. Five digits keep toInt well inside an int; sizeAllowed then checks the range.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // sizeAllowed takes an empty size as the screen's design size, but a written WxH must not:
    // "0x0" gives QSize(0, 0), empty, and is refused here. "16x4096" passes, "15x100" fails in
    // sizeAllowed.
    if (size.isEmpty() || !animation::sizeAllowed(size))
        return std::nullopt;
    return size;
}

// Each mechanism's length names, "crank_slider_form: crank, rod, offset; ...", for the help.
QString lengthNamesByForm() {
    QStringList forms;
    // In the registry's order, read each time the help's option table is built.
    for (const registry::Mechanism &m : registry::all())
        forms << QStringLiteral("%1: %2").arg(
            QLatin1String(m.form), QString::fromStdString(analysis::lengthNames(m.design)));
    return forms.join(QStringLiteral("; "));
}

// A design file's fault in the command line's words.
QString faultText(const analysis::DesignFault &f) {
    using Kind = analysis::DesignFault::Kind;
    // Every kind has its case; None breaks out to the empty text at the end, as any other value
    // would.
    switch (f.kind) {
    case Kind::None:
        break;
    case Kind::Unreadable:
        return f.detail;
    case Kind::Malformed:
        // `at` is the byte offset in the file where the JSON reading stopped.
        return QStringLiteral("not JSON (at byte %1: %2)").arg(f.at).arg(f.detail);
    case Kind::NotADesign:
        return QStringLiteral("not a design file (no \"format\": \"mechanisms-design\" "
                              "with a version)");
    case Kind::LaterVersion:
        return QStringLiteral("a design file of version %1, later than this program reads (%2)")
            .arg(f.version)
            .arg(analysis::kDesignVersion);
    case Kind::OtherForm:
        return QStringLiteral("a design for another mechanism, '%1'").arg(f.detail);
    case Kind::UnknownName:
        return QStringLiteral("no length named '%1' (the names are %2)").arg(f.detail, f.names);
    case Kind::NotANumber:
        return QStringLiteral("the value of '%1' is not a finite number").arg(f.detail);
    case Kind::NotPositive:
        return QStringLiteral("'%1' is not above zero").arg(f.detail);
    case Kind::OutOfRange:
        return QStringLiteral("'%1' is out of range (%2 to %3 mm)")
            .arg(f.detail, QString::number(f.least, 'g', 6), QString::number(f.most, 'g', 6));
    case Kind::BadBranch:
        return QStringLiteral("unknown branch '%1' (open or crossed)").arg(f.detail);
    case Kind::NoBranch:
        return QStringLiteral("a \"branch\" for a mechanism that assembles only one way");
    case Kind::AssemblesNowhere:
        return QStringLiteral("the links close at no input");
    case Kind::BlockOffLever:
        return QStringLiteral("the sliding block runs off the end of its lever as the crank "
                              "turns (the lever must be longer than the centres' distance and "
                              "the crank together)");
    }
    return {};
}

// The design's lengths as NAME=MM, for a message about the design as a whole.
QString lengthsText(const kinematics::AnyDesign &described, const analysis::Lengths &lengths) {
    // Names and millimetres are paired by index; the loop stops at the shorter list, so a mismatch
    // drops the extras instead of reading past either.
    const std::vector<analysis::NamedLength> entries = analysis::namedLengths(described);
    QStringList parts;
    for (std::size_t i = 0; i < entries.size() && i < lengths.mm.size(); ++i)
        parts << QStringLiteral("%1=%2").arg(QLatin1String(entries[i].name),
                                             QString::number(lengths.mm[i], 'g', 6));
    // Only a design that assembles two ways has a branch to show.
    if (lengths.assembly)
        parts << (*lengths.assembly == analysis::Assembly::Crossed
                      ? QStringLiteral("branch=crossed")
                      : QStringLiteral("branch=open"));
    // Numbers go to six significant figures, so 12.3456789 shows as 12.3457, and the parts are
    // joined with single spaces.
    return parts.join(u' ');
}

// One --set over the lengths so far; what is wrong with it, or nothing.
QString applySet(const kinematics::AnyDesign &described, const QString &form, const QString &set,
                 analysis::Lengths &lengths) {
    // indexOf gives -1 with no '=' and 0 when the text starts with it; both leave no name and are
    // refused. "rod=" passes here, and its empty value fails the number check below.
    const qsizetype equals = set.indexOf(u'=');
    if (equals <= 0)
        return QStringLiteral("--set needs NAME=MM, a length's name and millimetres, not '%1'")
            .arg(set);
    // Split at the first '=', so in "a=b=c" the value is "b=c", which is not a number.
    const QString name = set.left(equals), value = set.mid(equals + 1);
    // 'branch' is looked at before any length name, so it always means the assembly.
    if (name == QLatin1String("branch")) {
        // An absent assembly means the mechanism closes only one way.
        if (!lengths.assembly)
            return QStringLiteral("'%1': %2 assembles only one way, it has no branch to choose")
                .arg(set, form);
        if (value != QLatin1String("open") && value != QLatin1String("crossed"))
            return QStringLiteral("'%1': the branch is open or crossed").arg(set);
        lengths.assembly = value == QLatin1String("crossed") ? analysis::Assembly::Crossed
                                                             : analysis::Assembly::Open;
        return {};
    }
    const std::optional<std::size_t> index = analysis::lengthIndex(described, name.toStdString());
    if (!index)
        return QStringLiteral("no length named '%1' in %2 (the names are %3%4)")
            .arg(name, form, QString::fromStdString(analysis::lengthNames(described)),
                 lengths.assembly ? QStringLiteral(", and branch") : QString());
    // isfinite also refuses infinities or NaN the conversion may give.
    bool ok = false;
    const double mm = value.toDouble(&ok);
    if (!ok || !std::isfinite(mm))
        return QStringLiteral("'%1': a length is a finite number of millimetres").arg(set);
    const analysis::NamedLength entry = analysis::namedLengths(described)[*index];
    // A length whose least value is above zero gets the plainer message for zero or less before
    // the range check: with least 5, 0 gives "must be above zero" and 3 gives the range.
    if (entry.least > 0 && mm <= 0)
        return QStringLiteral("'%1': a length must be above zero").arg(set);
    if (mm < entry.least || mm > entry.most)
        return QStringLiteral("'%1': %2 may be from %3 to %4 mm")
            .arg(set, name, QString::number(entry.least, 'g', 6),
                 QString::number(entry.most, 'g', 6));
    // Sets apply in command-line order, so a later '--set' of the same name overrides an earlier
    // one.
    lengths.mm[*index] = mm;
    return {};
}

// The design an analysis or a film is of: the described one, or the file's with every --set
// over it; what is wrong with it, or nothing.
QString readDesign(Request &request) {
    // Only the two exports have a design to read; other actions leave request.lengths unset.
    if (request.action != Request::Action::Analyse && request.action != Request::Action::Film)
        return {};
    // An unknown form has already been reported by its option, so nothing is added here.
    const registry::Mechanism *mechanism = registry::find(request.form);
    if (!mechanism)
        return {};
    // The described lengths are the start; a design file replaces them whole, then the sets change
    // them one at a time.
    analysis::Lengths lengths = analysis::describedLengths(mechanism->design);
    if (!request.designFile.isEmpty()) {
        const analysis::DesignRead read =
            analysis::readDesignFile(request.designFile, mechanism->form, mechanism->design);
        if (!read)
            return QStringLiteral("cannot use the design in '%1': %2")
                .arg(request.designFile, faultText(read.fault));
        lengths = *read.lengths;
    }
    // The first set with a problem stops the rest.
    for (const QString &set : request.sets)
        if (QString problem = applySet(mechanism->design, request.form, set, lengths);
            !problem.isEmpty())
            return problem;
    // Lengths each within range may still fail to close together, so the design is checked as a
    // whole only after every set.
    const analysis::DesignFault fault = analysis::faultOf(mechanism->design, lengths);
    if (fault.kind != analysis::DesignFault::Kind::None)
        return QStringLiteral("the design '%1' cannot be put together: %2")
            .arg(lengthsText(mechanism->design, lengths), faultText(fault));
    // Stored only when the design can be put together; atProblem needs these lengths.
    request.lengths = lengths;
    return {};
}

// An angle as the reach's ends are written: textbook degrees within a turn, to hundredths.
QString reachEnd(double screenRadians) {
    // Screen radians to textbook degrees, brought within one turn, written to two decimals.
    return QString::number(analysis::degreesInTurn(analysis::textbookDegrees(screenRadians)), 'f',
                           2);
}

// Whether the input asked for with --at is one the design's input can take; what is wrong with
// it, or nothing.
QString atProblem(const Request &request) {
    // Without lengths there is no design to stand, and '--at' is only accepted with an analysis,
    // which has lengths once readDesign has passed.
    if (!request.atDegrees || !request.lengths)
        return {};
    const registry::Mechanism *mechanism = registry::find(request.form);
    if (!mechanism)
        return {};
    const kinematics::AnyLayout layout = analysis::layoutWith(mechanism->design, *request.lengths);
    // A mechanism with no input angle cannot stand at one.
    if (!analysis::restInput(mechanism->design, layout))
        return QStringLiteral("'--at': %1 has no input angle to stand at").arg(request.form);
    // The screen's y runs down, so the textbook's counter-clockwise degrees turn into negated
    // screen radians: '--at 90' is tested as -π/2.
    if (analysis::withinReach(layout, -*request.atDegrees * std::numbers::pi / 180))
        return {};
    const std::optional<analysis::Reach> reach = analysis::reach(layout);
    // The textbook runs the other way round from the screen: the reach's far end comes first.
    return QStringLiteral("'--at %1' is outside what the input can take (from %2° "
                          "counter-clockwise to %3°)")
        .arg(QString::number(*request.atDegrees), reachEnd(reach->to), reachEnd(reach->from));
}

} // namespace

// Each row pairs a Qt option with the function that applies its value to the Request; the third
// field, true only for '--set', marks an option whose every value is applied. The help's texts are
// built from the registry at each call.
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
             // The language is kept even when unknown. Rows run in table order and each failing
             // row overwrites the problem, so of several bad values the row latest in the table is
             // reported.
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
             // The form is kept even when unknown, so the problem can name it.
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
                 // The '--analysis' row comes before this one, so with both given the action is
                 // already Analyse; returning keeps the analysis' form and action.
                 r.problem = QStringLiteral("'--gif' and '--analysis' do not go together");
                 return;
             }
             r.choose(Request::Action::Film);
             r.form = form;
             // The forms a film takes are the registry's form names, as for '--analysis'.
             if (!animation::filmedForms().contains(form))
                 r.problem = QStringLiteral("no cycle to film for a form named '%1'").arg(form);
         }},
        {QCommandLineOption(QStringLiteral("set"),
                            QStringLiteral("Analyse or film FORM with one of its lengths "
                                           "changed: NAME=MM, a length in millimetres, or "
                                           "branch=open or branch=crossed for a four-bar's "
                                           "assembly. May be given again for other lengths. "
                                           "The names: ") +
                                lengthNamesByForm() + QStringLiteral("."),
                            QStringLiteral("NAME=MM")),
         [](Request &r, const QString &set) {
             // Added once per value, as the row repeats; misplacedExportOption looks only for the
             // name.
             r.exportOptions << QStringLiteral("--set");
             r.sets << set;
         },
         true},
        {QCommandLineOption(QStringLiteral("design"),
                            QStringLiteral("Analyse or film FORM as the design saved in FILE (a "
                                           "design file the analysis window saves); each --set "
                                           "changes it further."),
                            QStringLiteral("FILE")),
         [](Request &r, const QString &file) {
             r.exportOptions << QStringLiteral("--design");
             r.designFile = file;
         }},
        {QCommandLineOption(QStringLiteral("format"),
                            QStringLiteral("The analysis as json (the default) or csv, or its "
                                           "curves as svg or png, or a one-page pdf worksheet "
                                           "(the mechanism, its curves and its figures)."),
                            QStringLiteral("FORMAT")),
         [](Request &r, const QString &format) {
             r.exportOptions << QStringLiteral("--format");
             r.format = format;
             // Any suffix the analysis window knows, except gif, which has its own option; json is
             // taken on its own.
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
             // The step is kept even when refused; the negated range test also refuses NaN, for
             // which both comparisons are false.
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
             // '-' is kept as it is written; the help gives it as standard output.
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
             // 'curves' passes here; whether it suits the export is pictureProblem's check.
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
        {QCommandLineOption(QStringLiteral("polygons"),
                            QStringLiteral("Add the velocity and acceleration polygons at the "
                                           "input as laid out to the worksheet (with --format "
                                           "pdf; not on the pantograph).")),
         [](Request &r, const QString &) {
             r.exportOptions << QStringLiteral("--polygons");
             r.polygons = true;
         }},
        {QCommandLineOption(QStringLiteral("at"),
                            QStringLiteral("Stand the picture, the polygons and the worksheet "
                                           "at the input DEGREES (counter-clockwise from +x, y "
                                           "up; the lever above level positive) instead of as "
                                           "laid out (with --format svg, png or pdf)."),
                            QStringLiteral("DEGREES")),
         [](Request &r, const QString &text) {
             r.exportOptions << QStringLiteral("--at");
             bool ok = false;
             const double degrees = text.toDouble(&ok);
             // On a bad value atDegrees stays unset and only the problem records it.
             if (ok && std::isfinite(degrees))
                 r.atDegrees = degrees;
             else
                 r.problem = QStringLiteral("--at needs a number of degrees, not '%1'").arg(text);
         }},
        {QCommandLineOption(QStringLiteral("size"),
                            QStringLiteral("The GIF's frames WIDTHxHEIGHT pixels, each from %1 "
                                           "to %2 (default: the screen's own size).")
                                .arg(animation::kSmallestSide)
                                .arg(animation::kLargestSide),
                            QStringLiteral("WxH")),
         [](Request &r, const QString &text) {
             r.exportOptions << QStringLiteral("--size");
             // pictureSize refuses anything but digits, 'x' and digits, and any side out of range.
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

// Every argument, the program's name first as QCommandLineParser::parse expects, decoded from the
// local 8-bit encoding.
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
    // parse fails either on an unknown option or on a value missing after an option, or given to
    // one that takes none.
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty()) {
            // A value missing after an option that takes one, or given to one that does not;
            // Qt's own sentence names the option with its dashes.
            QString text = parser.errorText();
            // Qt's sentence loses its full stop and capital so it reads as one phrase in the line
            // of standard error.
            if (text.endsWith(u'.'))
                text.chop(1);
            if (!text.isEmpty())
                text[0] = text[0].toLower();
            return text;
        }
        // Qt gives the name without its dashes; a one-letter name came from "-x" unless the
        // user wrote "--x".
        const QString &name = unknown.first();
        // Both "-q" and "--q" come back as "q"; only when the arguments hold "--q" is the double
        // dash shown.
        const bool shortForm = name.size() == 1 && !arguments.contains(QStringLiteral("--") + name);
        return QStringLiteral("unknown option '%1%2'")
            .arg(shortForm ? QStringLiteral("-") : QStringLiteral("--"), name);
    }
    // No positional argument is taken; the first one is named.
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
    // A command line that does not parse applies none of its options.
    if (!request.problem.isEmpty())
        return request;
    // Options apply in table order, not in the order typed.
    for (const OptionRow &row : options) {
        if (!parser.isSet(row.option))
            continue;
        // A repeating option applies every value in turn; any other applies the one
        // QCommandLineParser::value returns, the last given.
        if (row.repeats) {
            for (const QString &value : parser.values(row.option))
                row.apply(request, value);
        } else {
            row.apply(request, parser.value(row.option));
        }
    }
    // Each check runs only while no problem is found: a design file is read only for a command
    // already whole, and atProblem runs last as it needs the lengths readDesign stores.
    if (request.problem.isEmpty())
        request.problem = misplacedExportOption(request);
    if (request.problem.isEmpty())
        request.problem = pictureProblem(request);
    if (request.problem.isEmpty())
        request.problem = readDesign(request);
    if (request.problem.isEmpty())
        request.problem = atProblem(request);
    // On any problem the request still carries what was read up to it; the caller decides from the
    // problem alone.
    return request;
}

} // namespace app
