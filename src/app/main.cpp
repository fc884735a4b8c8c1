// The program starts on the splash screen; everything after that is the forms' own doing.
// Before any of that, the command line is read: --help and --version answer without a display,
// and an argument the program does not take ends it with one line and status 2.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"
#include "app/modes.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("mechanisms"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MECHANISMS_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A teaching program for planar mechanisms: pick a linkage from the menu "
                       "and watch it move."));
    const std::vector<app::OptionRow> options = app::optionTable();
    for (const app::OptionRow &row : options)
        parser.addOption(row.option);

    const app::Request request = app::readRequest(parser, options, app::argumentList(argc, argv));
    if (!request.problem.isEmpty()) {
        std::fprintf(stderr, "mechanisms: %s; try 'mechanisms --help'\n",
                     qPrintable(request.problem));
        return app::kBadUsage;
    }
    switch (request.action) {
    case app::Request::Action::ShowHelp:
        app::showHelp(parser, argc, argv);
        return 0;
    case app::Request::Action::ShowVersion:
        std::printf("mechanisms %s\n", MECHANISMS_VERSION);
        return 0;
    case app::Request::Action::Analyse:
        return app::writeAnalysis(request, argc, argv);
    case app::Request::Action::Film:
        return app::writeGif(request, argc, argv);
    case app::Request::Action::OpenWindow:
        break;
    }
    return app::openWindow(request, argc, argv);
}
