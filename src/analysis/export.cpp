// An analysis as JSON and as CSV, and the file written whole or not at all, or a device or
// pipe written straight into.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/export.h"

#include "analysis/rest.h"

#include "analysis/angles.h"
#include "analysis/rates.h"

#include <QFile>
#include <QSaveFile>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <numbers>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace analysis {

namespace {

// Degrees to a millionth, the shortest text of that: an angle reached by steps of whole or
// decimal degrees reads as it was stepped (350, not 350.00000000000006, the noise of taking
// radians back to degrees), while a millionth of a degree (1.7e-8 rad, a ten-thousandth of a
// twip at the longest bar) keeps every sample the smallest step allows apart and loses nothing
// a drawing could show. Never -0.
std::string degreesText(double degrees) {
    double rounded = std::round(degrees * 1e6) / 1e6;
    if (rounded == 0)
        rounded = 0;
    return jsonNumber(rounded);
}

// One value of a sample: its key in the JSON, its column's header in the CSV (the key with its
// unit), and its text.
struct Field {
    std::string key;
    std::string header;
    std::string text;
};

Field exact(const std::string &key, const std::string &unit, double value) {
    return {key, unit.empty() ? key : key + '_' + unit, jsonNumber(value)};
}

// The spans of the rates a cycle gives, worked out once for its whole file, per radian of
// input. A rate beyond its bound is unbounded and written as null, as one that is no number is.
struct Bounds {
    RateSpan output, output2, joints, joints2;
};

Bounds boundsOf(const Cycle &c) {
    return {rateSpan(c, Rate::OutputVelocity), rateSpan(c, Rate::OutputAcceleration),
            rateSpan(c, Rate::JointVelocity), rateSpan(c, Rate::JointAcceleration)};
}

// A rate as written, or no number where it is unbounded, which its value per radian of input
// tells.
double within(const RateSpan &span, double perRadian, double written) {
    return span.bounded(perRadian) ? written : NAN;
}

// The output's velocity and acceleration at the screen's own pace, in mm/s and mm/s^2 for a
// length, rad/s and rad/s^2 for an angle; none for a mechanism moved by hand.
std::vector<Field> paceFields(const Cycle &c, const Bounds &b, const Sample &s) {
    if (c.inputSpeed == 0)
        return {};
    const double w = c.inputSpeed;
    if (c.angularOutput)
        return {
            exact("velocity_rad_s", "", within(b.output, s.d_output, s.d_output * w)),
            exact("acceleration_rad_s2", "", within(b.output2, s.dd_output, s.dd_output * w * w))};
    return {exact("velocity_mm_s", "",
                  within(b.output, s.d_output, s.d_output * w * kMillimetresPerTwip)),
            exact("acceleration_mm_s2", "",
                  within(b.output2, s.dd_output, s.dd_output * w * w * kMillimetresPerTwip))};
}

// The further curves' units: the transmission angle in degrees, a coupler point's place in
// mm; the force factor is a ratio.
std::string extraUnit(const std::string &key) {
    if (key == "coupler_x" || key == "coupler_y")
        return "mm";
    return key == "transmission_angle" ? "deg" : "";
}

// The input as a textbook gives it: degrees counter-clockwise from +x with y upward, a crank's
// within one turn, a lever's as it stands.
double textbookInput(const Cycle &c, double input) {
    const double degrees = textbookDegrees(input);
    return c.input == "crank_angle" ? degreesInTurn(std::round(degrees * 1e6) / 1e6) : degrees;
}

// An angular output as a textbook gives it, continuous over the cycle as the output is, taken
// whole turns on so that the first sample lies within [0, 360).
double textbookOutput(const Cycle &c, double output) {
    const double first = textbookDegrees(c.samples.front().output);
    return textbookDegrees(output) - 360 * std::floor(first / 360);
}

// The sample's values in the order of the CSV's columns: those a sample has always had (the
// input and output as the screen holds them, the output's derivatives per radian of input, the
// pace's velocity and acceleration, the further curves), then the textbook's input angle and
// the output in millimetres or textbook degrees.
std::vector<Field> sampleFields(const Cycle &c, const Bounds &b, const Sample &s) {
    const std::string unit = c.angularOutput ? "rad" : "twip";
    std::vector<Field> fields = {
        exact("input", "rad", s.input), exact("output", unit, s.output),
        exact("d_output", unit + "_per_rad", within(b.output, s.d_output, s.d_output)),
        exact("dd_output", unit + "_per_rad2", within(b.output2, s.dd_output, s.dd_output))};
    for (Field &f : paceFields(c, b, s))
        fields.push_back(std::move(f));
    for (std::size_t i = 0; i < c.extraKeys.size() && i < s.extra.size(); ++i)
        fields.push_back(exact(c.extraKeys[i], extraUnit(c.extraKeys[i]), s.extra[i]));
    const std::string inputDeg = c.input + "_deg";
    fields.push_back({inputDeg, inputDeg, degreesText(textbookInput(c, s.input))});
    if (c.angularOutput) {
        const std::string key = c.output + "_deg";
        fields.push_back({key, key, degreesText(textbookOutput(c, s.output))});
    } else {
        fields.push_back(exact(c.output + "_mm", "", s.output * kMillimetresPerTwip));
    }
    return fields;
}

// The rates the joints' derivatives are given in: per second at the screen's pace, or per
// radian of the input for a mechanism moved by hand, which has no pace.
bool perSecond(const Cycle &c) {
    return c.inputSpeed != 0;
}

// A joint's position, velocity and acceleration in millimetres, keyed x, y, vx, vy, ax, ay, and
// headed in the CSV with the joint's name and the unit: mm, mm_s and mm_s2 at the screen's
// pace, mm_per_rad and mm_per_rad2 along the input of a mechanism moved by hand. The pace is
// steady, so the acceleration is the second derivative times its square alone. A joint's
// velocity or acceleration beyond the bound is unbounded, both its parts null.
std::vector<Field> jointFields(const Cycle &c, const Bounds &b, const kinematics::NamedJoint &j) {
    const double w = perSecond(c) ? c.inputSpeed : 1;
    const double k = kMillimetresPerTwip;
    const bool v = b.joints.bounded(std::hypot(j.at.x.d, j.at.y.d));
    const bool a = b.joints2.bounded(std::hypot(j.at.x.dd, j.at.y.dd));
    const std::string rate = perSecond(c) ? "mm_s" : "mm_per_rad";
    const std::string rate2 = perSecond(c) ? "mm_s2" : "mm_per_rad2";
    const auto field = [&](const char *key, const std::string &unit, double value) {
        return Field{key, j.name + '_' + key + '_' + unit, jsonNumber(value)};
    };
    return {field("x", "mm", j.at.x.v * k),
            field("y", "mm", j.at.y.v * k),
            field("vx", rate, v ? j.at.x.d * w * k : NAN),
            field("vy", rate, v ? j.at.y.d * w * k : NAN),
            field("ax", rate2, a ? j.at.x.dd * w * w * k : NAN),
            field("ay", rate2, a ? j.at.y.dd * w * w * k : NAN)};
}

// An instant centre's x and y in millimetres; both null in the JSON and empty in the CSV for a
// centre at infinity.
std::array<std::string, 2> centreTexts(const kinematics::InstantCentre &centre, bool csv) {
    if (!centre.at)
        return {csv ? "" : "null", csv ? "" : "null"};
    return {jsonNumber(centre.at->x * kMillimetresPerTwip),
            jsonNumber(centre.at->y * kMillimetresPerTwip)};
}

// The joints and instant centres of a sample as the JSON gives them, after its other fields:
// "joints": {"crank_pin": {"x": ..., ...}, ...}, "instant_centres": {"I12": [x, y], "I14": null}.
std::string jointsJson(const Cycle &c, const Bounds &b, const Sample &s) {
    std::string out;
    if (!s.joints.empty()) {
        out += ", \"joints\": {";
        for (std::size_t i = 0; i < s.joints.size(); ++i) {
            out += (i ? ", " : "") + jsonString(s.joints[i].name) + ": {";
            const std::vector<Field> fields = jointFields(c, b, s.joints[i]);
            for (std::size_t k = 0; k < fields.size(); ++k)
                out += (k ? ", " : "") + jsonString(fields[k].key) + ": " + fields[k].text;
            out += '}';
        }
        out += '}';
    }
    if (!s.instantCentres.empty()) {
        out += ", \"instant_centres\": {";
        for (std::size_t i = 0; i < s.instantCentres.size(); ++i) {
            const kinematics::InstantCentre &centre = s.instantCentres[i];
            out += (i ? ", " : "") + jsonString(centre.name) + ": ";
            if (centre.at) {
                const std::array<std::string, 2> xy = centreTexts(centre, false);
                out += '[' + xy[0] + ", " + xy[1] + ']';
            } else {
                out += "null";
            }
        }
        out += '}';
    }
    return out;
}

// The CSV's columns after the sample's other fields: each joint's six, then each centre's x
// and y ("I13_x_mm").
std::vector<Field> jointColumns(const Cycle &c, const Bounds &b, const Sample &s) {
    std::vector<Field> columns;
    for (const kinematics::NamedJoint &j : s.joints)
        for (Field &f : jointFields(c, b, j))
            columns.push_back(std::move(f));
    for (const kinematics::InstantCentre &centre : s.instantCentres) {
        const std::array<std::string, 2> xy = centreTexts(centre, true);
        columns.push_back({centre.name, centre.name + "_x_mm", xy[0]});
        columns.push_back({centre.name, centre.name + "_y_mm", xy[1]});
    }
    return columns;
}

} // namespace

// A number as JSON and CSV both read it.
std::string jsonNumber(double v) {
    if (!std::isfinite(v))
        return "null";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// Texts here are names of our own making; quotes and backslashes are escaped all the same.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

namespace {

// "design": {"crank": 28.8, ..., "branch": "open"}, the branch only where there are two.
std::string designJson(const kinematics::AnyDesign &described, const Lengths &lengths) {
    const std::vector<NamedLength> entries = namedLengths(described);
    std::string out = "\"design\": {";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double mm = i < lengths.mm.size() ? lengths.mm[i] : entries[i].described;
        // The crank-slider's described offset is measured as -0; it is written as 0.
        out +=
            (i ? ", " : "") + jsonString(entries[i].name) + ": " + jsonNumber(mm == 0 ? 0.0 : mm);
    }
    if (describedLengths(described).assembly)
        out += std::string(entries.empty() ? "" : ", ") + "\"branch\": " +
               (lengths.assembly == Assembly::Crossed ? "\"crossed\"" : "\"open\"");
    return out + '}';
}

// "rest": {"input": RAD, "input_deg": DEG}, the input the screen is laid out at, as the screen
// holds it and as a textbook gives it.
std::string restJson(const Cycle &c, std::optional<double> rest) {
    if (!rest || c.samples.empty())
        return {};
    return ", \"rest\": {\"input\": " + jsonNumber(*rest) +
           ", \"input_deg\": " + degreesText(textbookInput(c, *rest)) + '}';
}

QByteArray json(const Cycle &c, const std::string &design, std::optional<double> rest) {
    std::string out = "{\"form\": " + jsonString(c.form) + ", \"input\": " + jsonString(c.input) +
                      ", \"output\": " + jsonString(c.output);
    if (!design.empty())
        out += ",\n " + design;
    out += ",\n \"input_speed\": " + jsonNumber(c.inputSpeed) + restJson(c, rest);
    if (!c.samples.empty() && !c.samples.front().joints.empty())
        out += std::string(", \"joint_rates\": ") +
               (perSecond(c) ? "\"per_second\"" : "\"per_radian\"");
    out += ",\n \"samples\": [";
    const Bounds bounds = boundsOf(c);
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        out += i ? ",\n  {" : "\n  {";
        const std::vector<Field> fields = sampleFields(c, bounds, c.samples[i]);
        for (std::size_t k = 0; k < fields.size(); ++k)
            out += (k ? ", " : "") + jsonString(fields[k].key) + ": " + fields[k].text;
        out += jointsJson(c, bounds, c.samples[i]);
        out += '}';
    }
    out += c.samples.empty() ? "],\n \"summary\": {" : "\n ],\n \"summary\": {";
    for (std::size_t i = 0; i < c.summary.size(); ++i) {
        const Figure &f = c.summary[i];
        out += (i ? ", " : "") + jsonString(f.key) + ": ";
        if (const double *v = std::get_if<double>(&f.value))
            out += jsonNumber(*v);
        else
            out += jsonString(std::get<std::string>(f.value));
    }
    out += "},\n \"marks\": {";
    for (std::size_t i = 0; i < c.marks.size(); ++i)
        out += (i ? ", " : "") + jsonString(c.marks[i].key) + ": " + jsonNumber(c.marks[i].input);
    out += "}}\n";
    return QByteArray::fromStdString(out);
}

} // namespace

QByteArray toJson(const Cycle &c) {
    return json(c, {}, std::nullopt);
}

QByteArray toJson(const Cycle &c, const kinematics::AnyDesign &described, const Lengths &lengths) {
    return json(c, designJson(described, lengths),
                restInput(described, layoutWith(described, lengths)));
}

QByteArray toCsv(const Cycle &c) {
    if (c.samples.empty())
        return traceCsv({});
    const Bounds bounds = boundsOf(c);
    std::string out = "input_deg";
    for (const Field &f : sampleFields(c, bounds, c.samples.front()))
        out += ',' + f.header;
    for (const Field &f : jointColumns(c, bounds, c.samples.front()))
        out += ',' + f.header;
    out += '\n';
    for (const Sample &s : c.samples) {
        out += degreesText(s.input * 180 / std::numbers::pi);
        for (const Field &f : sampleFields(c, bounds, s))
            out += ',' + f.text;
        for (const Field &f : jointColumns(c, bounds, s))
            out += ',' + f.text;
        out += '\n';
    }
    return QByteArray::fromStdString(out);
}

QByteArray traceCsv(const std::vector<TracedPoint> &points) {
    std::string out = "pointer_x_mm,pointer_y_mm,pen_x_mm,pen_y_mm\n";
    for (const TracedPoint &p : points)
        out += jsonNumber(p.pointerX) + ',' + jsonNumber(p.pointerY) + ',' + jsonNumber(p.penX) +
               ',' + jsonNumber(p.penY) + '\n';
    return QByteArray::fromStdString(out);
}

namespace {

// The reason for the last failed system call, as the C library words it.
QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// While held, a write to a pipe or socket whose reader has gone away fails with EPIPE instead of
// ending the program with SIGPIPE: the window's exports run inside the open program, and a
// reader gone is a failed write to report like a full disk. A SIGPIPE raised meanwhile is taken
// from the queue before the signal mask is put back, so it is never delivered late.
class SigpipeHeld {
public:
    SigpipeHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~SigpipeHeld() {
        sigset_t pending;
        sigpending(&pending);
        if (!pendingBefore_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld &) = delete;
    SigpipeHeld &operator=(const SigpipeHeld &) = delete;

private:
    sigset_t pipe_{}, old_{};
    bool pendingBefore_ = false;
};

// Every byte to an open descriptor, unbuffered, so that the error of a full device or a pipe
// with no reader shows at the write that meets it rather than at a later flush.
bool writeAll(int fd, const QByteArray &data, QString *why) {
    const SigpipeHeld held;
    const char *at = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, std::size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            *why = systemError(errno);
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

// The whole file written to a temporary beside it and renamed over the old one.
bool replaceWhole(const QString &path, const QByteArray &data, QString *why) {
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

// Written straight into what the name leads to: opened without creating or truncating, so
// that a name that has meanwhile become a regular file is replaced whole after all. Opening a
// FIFO waits for its reader, as a shell's `>` does.
bool writeInto(const QString &path, const QByteArray &data, QString *why) {
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        *why = systemError(errno);
        return false;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
        ::close(fd);
        return replaceWhole(path, data, why);
    }
    bool written = writeAll(fd, data, why);
    if (::close(fd) != 0 && errno != EINTR && written) {
        *why = systemError(errno);
        written = false;
    }
    return written;
}

} // namespace

bool writeOutput(const QString &path, const QByteArray &data, QString *why) {
    struct stat found {};
    if (::stat(QFile::encodeName(path).constData(), &found) == 0 && !S_ISREG(found.st_mode))
        return writeInto(path, data, why);
    return replaceWhole(path, data, why);
}

bool writeStandardOutput(const QByteArray &data, QString *why) {
    return writeAll(STDOUT_FILENO, data, why);
}

} // namespace analysis
