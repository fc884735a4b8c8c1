// An analysis as JSON and as CSV, and the file written whole or not at all.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/export.h"

#include <QSaveFile>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace analysis {

namespace {

// A number as JSON and CSV both read it: the shortest text that reads back to the same double;
// a value with no number (there is none in a sound analysis) as null.
std::string number(double v) {
    if (!std::isfinite(v))
        return "null";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// Texts here are names of our own making; quotes and backslashes are escaped all the same.
std::string quoted(const std::string &text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// The fields of a sample beyond the derivatives per radian: the output's velocity and
// acceleration at the screen's own pace, in mm/s and mm/s^2 for a length, rad/s and rad/s^2
// for an angle; none for a mechanism moved by hand.
struct Field {
    std::string key;
    double value;
};
std::vector<Field> paceFields(const Cycle &c, const Sample &s) {
    if (c.inputSpeed == 0)
        return {};
    const double w = c.inputSpeed;
    if (c.angularOutput)
        return {{"velocity_rad_s", s.d_output * w}, {"acceleration_rad_s2", s.dd_output * w * w}};
    return {{"velocity_mm_s", s.d_output * w * kMillimetresPerTwip},
            {"acceleration_mm_s2", s.dd_output * w * w * kMillimetresPerTwip}};
}

std::vector<Field> sampleFields(const Cycle &c, const Sample &s) {
    std::vector<Field> fields = {{"input", s.input},
                                 {"output", s.output},
                                 {"d_output", s.d_output},
                                 {"dd_output", s.dd_output}};
    for (Field &f : paceFields(c, s))
        fields.push_back(std::move(f));
    for (std::size_t i = 0; i < c.extraKeys.size() && i < s.extra.size(); ++i)
        fields.push_back({c.extraKeys[i], s.extra[i]});
    return fields;
}

} // namespace

QByteArray toJson(const Cycle &c) {
    std::string out = "{\"form\": " + quoted(c.form) + ", \"input\": " + quoted(c.input) +
                      ", \"output\": " + quoted(c.output) +
                      ",\n \"input_speed\": " + number(c.inputSpeed) + ",\n \"samples\": [";
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        out += i ? ",\n  {" : "\n  {";
        const std::vector<Field> fields = sampleFields(c, c.samples[i]);
        for (std::size_t k = 0; k < fields.size(); ++k)
            out += (k ? ", " : "") + quoted(fields[k].key) + ": " + number(fields[k].value);
        out += '}';
    }
    out += c.samples.empty() ? "],\n \"summary\": {" : "\n ],\n \"summary\": {";
    for (std::size_t i = 0; i < c.summary.size(); ++i) {
        const Figure &f = c.summary[i];
        out += (i ? ", " : "") + quoted(f.key) + ": ";
        if (const double *v = std::get_if<double>(&f.value))
            out += number(*v);
        else
            out += quoted(std::get<std::string>(f.value));
    }
    out += "},\n \"marks\": {";
    for (std::size_t i = 0; i < c.marks.size(); ++i)
        out += (i ? ", " : "") + quoted(c.marks[i].key) + ": " + number(c.marks[i].input);
    out += "}}\n";
    return QByteArray::fromStdString(out);
}

QByteArray toCsv(const Cycle &c) {
    std::string out;
    if (c.samples.empty()) {
        out = "input,output,d_output,dd_output\n";
        return QByteArray::fromStdString(out);
    }
    const std::vector<Field> header = sampleFields(c, c.samples.front());
    out += "input_deg";
    for (const Field &f : header)
        out += ',' + f.key;
    out += '\n';
    for (const Sample &s : c.samples) {
        out += number(s.input * 180 / std::numbers::pi);
        for (const Field &f : sampleFields(c, s))
            out += ',' + number(f.value);
        out += '\n';
    }
    return QByteArray::fromStdString(out);
}

bool writeAtomically(const QString &path, const QByteArray &data, QString *why) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *why = file.errorString();
        return false;
    }
    if (const qint64 written = file.write(data); written != data.size()) {
        // A write cut short by a full disk or a file size limit sets no error of its own.
        *why = file.error() == QFileDevice::NoError
                   ? QStringLiteral("only %1 of %2 bytes could be written (is the disk full?)")
                         .arg(written)
                         .arg(data.size())
                   : file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *why = file.errorString();
        return false;
    }
    return true;
}

} // namespace analysis
