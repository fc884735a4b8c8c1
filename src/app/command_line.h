// The command line: what it asks the program to do, read from the arguments, and the one line
// that says what is wrong with it when it cannot be done.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/lengths.h"

#include <QCommandLineParser>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace app {

// The exit statuses the manual page lists: what the program was asked could not be done (no
// window could be opened, an export could not be made or written), or the command line itself
// was wrong.
inline constexpr int kFailure = 1;
inline constexpr int kBadUsage = 2;

// What the command line asks the program to do.
struct Request {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, Analyse, Film };
    Action action = Action::OpenWindow;

    // What an analysis or a film asks for, and a problem with it found while reading the
    // options.
    QString form;
    QString format = QStringLiteral("json");
    double stepDegrees = 1;
    QString output;        // empty: standard output for an analysis, FORM.gif for a film
    QSize size;            // empty: the screen's design size
    QString picture;       // empty: the curves for a picture, the screen for a GIF
    bool blank = false;    // the worksheet's figures without their numbers
    bool polygons = false; // the worksheet carries the polygons at the input as laid out
    // The input a picture or a worksheet stands at, textbook degrees (counter-clockwise from
    // +x, y up); nothing for the input as laid out.
    std::optional<double> atDegrees;
    QStringList exportOptions; // --format, --step, --output, --size as given, for the check below
    // The design to analyse or film: a file's (--design) with each --set NAME=MM over it, in
    // the order given; the described design where neither is given. Known once the command
    // line is read and found usable.
    QString designFile;
    QStringList sets;
    std::optional<analysis::Lengths> lengths;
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

// One option: how it is written and described, and what it asks of the program. `apply`
// receives the option's value (empty for an option that takes none).
struct OptionRow {
    QCommandLineOption option;
    std::function<void(Request &, const QString &value)> apply;
    // Whether the option may be given more than once, `apply` receiving each value in turn;
    // otherwise the last value given counts.
    bool repeats = false;
};

// Every option the program takes, in the order --help lists them. A new option is one row here.
std::vector<OptionRow> optionTable();

// The program's arguments as Qt reads them, without an application object: on this platform
// QCoreApplication::arguments() decodes argv in the same way.
QStringList argumentList(int argc, char *argv[]);

// The request the arguments make, read with `parser` (which holds the options of `options`);
// its `problem` says, in a phrase for the one line of standard error, what makes it unusable.
Request readRequest(QCommandLineParser &parser, const std::vector<OptionRow> &options,
                    const QStringList &arguments);

} // namespace app
