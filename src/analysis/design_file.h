// A design kept as a file: the lengths a student set, in mm, as JSON that another start of the
// program (or the command line's --design) opens again, and the specific reason a file that
// cannot be opened is refused.
//
//   {"format": "mechanisms-design", "version": 1, "form": "crank_roller_form",
//    "design": {"ground": 76.2, "crank": 25.4, ...}, "branch": "open"}
//
// A name or the branch left out keeps its described value; "branch" is written only for a
// design that assembles two ways (the four-bars).
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/lengths.h"
#include "kinematics/design.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

namespace analysis {

// What the files say they are, and the one version this program writes and reads.
inline constexpr std::string_view kDesignFormat = "mechanisms-design";
inline constexpr int kDesignVersion = 1;

// The design as a file's text: every name of the design with its value in mm, written so that
// it reads back to the same double, and the branch where the design has two.
QByteArray designText(std::string_view form, const kinematics::AnyDesign &described,
                      const Lengths &lengths);

// Why a file, or a length given on the command line, is no design for the form.
struct DesignFault {
    enum class Kind {
        None,
        Unreadable,       // the file cannot be read: `detail` says why
        Malformed,        // not JSON: `detail` is the parser's reason, `at` the byte offset
        NotADesign,       // JSON, but no "format": "mechanisms-design" with a version
        LaterVersion,     // `version` is newer than this program reads
        OtherForm,        // `detail` is the form the file is for
        UnknownName,      // `detail` is the name; `names` lists the design's own
        NotANumber,       // `detail` is the name whose value is no finite number
        NotPositive,      // `detail` is the name whose length is at or below zero
        OutOfRange,       // `detail` is the name, `least` and `most` its range in mm
        BadBranch,        // "branch" is neither "open" nor "crossed": `detail` is what it is
        NoBranch,         // "branch" given for a design that assembles only one way
        AssemblesNowhere, // the links close at no input
        BlockOffLever,    // a quick-return's block runs off its lever somewhere in the turn
    };
    Kind kind = Kind::None;
    QString detail;
    QString names;
    double least = 0, most = 0;
    int version = 0;
    int at = 0;
};

// A file read: the lengths it comes to, or why it was refused (and no lengths).
struct DesignRead {
    std::optional<Lengths> lengths;
    DesignFault fault;
    // The fault as one sentence in the language the program speaks (context "DesignFile");
    // empty when the file was read.
    QString reason;
    explicit operator bool() const { return lengths.has_value(); }
};

// The lengths a file's text sets for the form's described design, the names it leaves out and
// its branch kept as described; or the reason it is refused. A design that passes `check` is
// the only one given back.
DesignRead readDesign(const QByteArray &text, std::string_view form,
                      const kinematics::AnyDesign &described);

// The same, from the file at `path`; a file that cannot be read is refused with the system's
// reason.
DesignRead readDesignFile(const QString &path, std::string_view form,
                          const kinematics::AnyDesign &described);

// Writes the design to `path` whole or not at all (see writeOutput); on failure `why` says
// what went wrong and a file that was there is left as it was.
bool writeDesignFile(const QString &path, std::string_view form,
                     const kinematics::AnyDesign &described, const Lengths &lengths, QString *why);

// The fault `check` finds in a set of lengths, named by the length at fault; Kind::None for a
// sound design.
DesignFault faultOf(const kinematics::AnyDesign &described, const Lengths &lengths);

// The fault as one sentence in the language the program speaks; empty for Kind::None.
QString reasonText(const DesignFault &fault);

} // namespace analysis
