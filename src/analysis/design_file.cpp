// A design as a JSON file: written in a fixed order a person can read and compare, read back
// with every way a file can be wrong named.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/design_file.h"

#include "analysis/export.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <charconv>
#include <cmath>
#include <string>

namespace analysis {

namespace {

namespace k = kinematics;

// True when the described design has a branch to choose, which only the two-way designs (the
// four-bars) do; designText writes "branch" only then.
bool hasAssembly(const k::AnyDesign &described) {
    return describedLengths(described).assembly.has_value();
}

// Any assembly other than Crossed is named "open". These two words are the only ones readDesign
// accepts back.
const char *branchName(Assembly a) {
    return a == Assembly::Crossed ? "crossed" : "open";
}

// The reason is worked out before the fault is moved into the result, so reasonText still sees its
// detail. The lengths stay empty, so the result tests false.
DesignRead refused(DesignFault fault) {
    DesignRead read;
    read.reason = reasonText(fault);
    read.fault = std::move(fault);
    return read;
}

// A fault with only its kind and detail set; the callers fill in any range, version, offset or
// name list themselves.
DesignFault fault(DesignFault::Kind kind, const QString &detail = {}) {
    DesignFault f;
    f.kind = kind;
    f.detail = detail;
    return f;
}

// A range's ends as a person reads them: enough digits to tell them, no noise of the twips
// they were measured in.
QString millimetres(double v) {
    // Six significant digits, 'g' style: 76.2 stays "76.2", and 1234.56789 becomes "1234.57".
    return QString::number(v, 'g', 6);
}

} // namespace

// The lengths are walked in the order namedLengths gives them, so that two files of one design
// line up when compared.
QByteArray designText(std::string_view form, const k::AnyDesign &described,
                      const Lengths &lengths) {
    const std::vector<NamedLength> entries = namedLengths(described);
    std::string out = "{\n";
    out += "    \"format\": " + jsonString(kDesignFormat) + ",\n";
    out += "    \"version\": " + std::to_string(kDesignVersion) + ",\n";
    out += "    \"form\": " + jsonString(form) + ",\n";
    out += "    \"design\": {";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // If lengths.mm holds fewer values than the design has names, the remaining names are
        // written with their described values.
        const double v = i < lengths.mm.size() ? lengths.mm[i] : entries[i].described;
        out += (i == 0 ? "\n" : ",\n");
        // The crank-slider's described offset is measured as -0; the file says 0. A length
        // that is no number (a sound design has none) is null, which reads back as refused.
        out += "        " + jsonString(entries[i].name) + ": " + jsonNumber(v == 0 ? 0.0 : v);
    }
    out += "\n    }";
    // A Lengths with no assembly set is written as "open".
    if (hasAssembly(described))
        out += std::string(",\n    \"branch\": ") +
               jsonString(branchName(lengths.assembly.value_or(Assembly::Open)));
    out += "\n}\n";
    return QByteArray::fromStdString(out);
}

// Turns check's refusal into a file fault, naming the length by check's index.
DesignFault faultOf(const k::AnyDesign &described, const Lengths &lengths) {
    const Check c = check(described, lengths);
    if (c)
        return {};
    const std::vector<NamedLength> entries = namedLengths(described);
    // An index below zero or past the names gives an empty name; the faults tied to no one length
    // carry none.
    const QString name = c.length >= 0 && std::size_t(c.length) < entries.size()
                             ? QString::fromLatin1(entries[std::size_t(c.length)].name)
                             : QString();
    switch (c.refusal) {
    case Refusal::NotFinite:
        return fault(DesignFault::Kind::NotANumber, name);
    case Refusal::NotPositive:
        return fault(DesignFault::Kind::NotPositive, name);
    case Refusal::OutOfRange: {
        DesignFault f = fault(DesignFault::Kind::OutOfRange, name);
        f.least = entries[std::size_t(c.length)].least;
        f.most = entries[std::size_t(c.length)].most;
        return f;
    }
    case Refusal::BlockOffLever:
        return fault(DesignFault::Kind::BlockOffLever);
    // A refusal not handled above, None included, is reported as AssemblesNowhere.
    case Refusal::None:
    case Refusal::AssemblesNowhere:
        break;
    }
    return fault(DesignFault::Kind::AssemblesNowhere);
}

// The checks run in a fixed order and the first one that fails is the fault reported: JSON syntax,
// format and version, form, the design object, each name and value, the branch, and last check
// itself.
DesignRead readDesign(const QByteArray &text, std::string_view form,
                      const k::AnyDesign &described) {
    using Kind = DesignFault::Kind;
    QJsonParseError parsed{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &parsed);
    if (parsed.error != QJsonParseError::NoError) {
        DesignFault f = fault(Kind::Malformed, parsed.errorString());
        f.at = parsed.offset;
        return refused(f);
    }
    // A document that is not an object gives an empty object here; the isObject test below refuses
    // it.
    const QJsonObject top = document.object();
    const QJsonValue version = top.value(QLatin1String("version"));
    // The version must be a whole number of at least 1: 1 passes, while 0, 1.5 or "1" (a string)
    // make the file NotADesign.
    if (!document.isObject() ||
        top.value(QLatin1String("format")).toString() != QLatin1String(kDesignFormat) ||
        !version.isDouble() || version.toDouble() < 1 ||
        version.toDouble() != std::floor(version.toDouble()))
        return refused(fault(Kind::NotADesign));
    // A whole number above kDesignVersion, such as 2, is a later version rather than no design.
    if (version.toDouble() > kDesignVersion) {
        DesignFault f = fault(Kind::LaterVersion);
        // The version is clamped before it becomes an int: 2 stays 2, and 1e12 is reported as
        // 999999999.
        f.version = version.toDouble() < 1e9 ? int(version.toDouble()) : 999999999;
        return refused(f);
    }
    const QJsonValue fileForm = top.value(QLatin1String("form"));
    if (!fileForm.isString())
        return refused(fault(Kind::NotADesign));
    if (fileForm.toString() != QLatin1String(form))
        return refused(fault(Kind::OtherForm, fileForm.toString()));
    const QJsonValue designValue = top.value(QLatin1String("design"));
    // A missing "design" is allowed; every length then keeps its described value.
    if (!designValue.isUndefined() && !designValue.isObject())
        return refused(fault(Kind::NotADesign));

    // Starting from the described lengths is what keeps a name left out of the file at its
    // described value.
    Lengths lengths = describedLengths(described);
    const QJsonObject design = designValue.toObject();
    for (auto it = design.begin(); it != design.end(); ++it) {
        const std::optional<std::size_t> index = lengthIndex(described, it.key().toStdString());
        if (!index) {
            DesignFault f = fault(Kind::UnknownName, it.key());
            f.names = QString::fromStdString(lengthNames(described));
            return refused(f);
        }
        // Only a JSON number is taken: "25" as a string is refused as NotANumber, naming the key.
        if (!it.value().isDouble() || !std::isfinite(it.value().toDouble()))
            return refused(fault(Kind::NotANumber, it.key()));
        lengths.mm[*index] = it.value().toDouble();
    }
    const QJsonValue branch = top.value(QLatin1String("branch"));
    if (!branch.isUndefined()) {
        // A branch that is not a string becomes an empty name. On a two-way design that is refused
        // as BadBranch; on a one-way design NoBranch is checked first and wins.
        const QString name = branch.isString() ? branch.toString() : QString();
        if (!lengths.assembly)
            return refused(fault(Kind::NoBranch));
        if (name != QLatin1String("open") && name != QLatin1String("crossed"))
            return refused(fault(Kind::BadBranch, name));
        lengths.assembly = name == QLatin1String("crossed") ? Assembly::Crossed : Assembly::Open;
    }
    // Ranges, signs and whether the links close at all are judged only once every value has been
    // set, by the same check used for command-line lengths.
    if (DesignFault f = faultOf(described, lengths); f.kind != Kind::None)
        return refused(f);
    DesignRead read;
    read.lengths = std::move(lengths);
    return read;
}

DesignRead readDesignFile(const QString &path, std::string_view form,
                          const k::AnyDesign &described) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(fault(DesignFault::Kind::Unreadable, file.errorString()));
    // A design is a few hundred bytes; anything far beyond is no design and is not read whole.
    constexpr qint64 kLargest = 1 << 20;
    const QByteArray text = file.read(kLargest + 1);
    // A read error that comes after a successful open is reported as Unreadable with the device's
    // own reason.
    if (file.error() != QFileDevice::NoError)
        return refused(fault(DesignFault::Kind::Unreadable, file.errorString()));
    if (text.size() > kLargest)
        return refused(fault(DesignFault::Kind::NotADesign));
    return readDesign(text, form, described);
}

bool writeDesignFile(const QString &path, std::string_view form, const k::AnyDesign &described,
                     const Lengths &lengths, QString *why) {
    // The same text designText gives is handed to writeOutput, which either replaces the file
    // whole or writes straight into a device or pipe.
    return writeOutput(path, designText(form, described, lengths), why);
}

// Each kind fills its sentence's placeholders from the fields that kind sets: Malformed puts the
// byte offset before the parser's reason, LaterVersion the file's version before kDesignVersion,
// and OutOfRange the name and then both ends of the range through millimetres.
QString reasonText(const DesignFault &f) {
    using Kind = DesignFault::Kind;
    switch (f.kind) {
    case Kind::None:
        return {};
    case Kind::Unreadable:
        return QCoreApplication::translate("DesignFile", "無法讀取檔案：%1").arg(f.detail);
    case Kind::Malformed:
        return QCoreApplication::translate("DesignFile", "不是正確的 JSON（第 %1 位元組：%2）")
            .arg(f.at)
            .arg(f.detail);
    case Kind::NotADesign:
        return QCoreApplication::translate(
            "DesignFile", "不是機構設計檔（沒有 \"format\": \"mechanisms-design\" 與版本）");
    case Kind::LaterVersion:
        return QCoreApplication::translate("DesignFile",
                                           "設計檔是第 %1 版，比本程式能讀的第 %2 版新")
            .arg(f.version)
            .arg(kDesignVersion);
    case Kind::OtherForm:
        return QCoreApplication::translate("DesignFile", "這是另一個機構（%1）的設計")
            .arg(f.detail);
    case Kind::UnknownName:
        return QCoreApplication::translate("DesignFile", "沒有名為「%1」的長度（可用的名稱：%2）")
            .arg(f.detail, f.names);
    case Kind::NotANumber:
        return QCoreApplication::translate("DesignFile", "「%1」的值不是有限的數").arg(f.detail);
    case Kind::NotPositive:
        return QCoreApplication::translate("DesignFile", "「%1」的長度必須大於零").arg(f.detail);
    case Kind::OutOfRange:
        return QCoreApplication::translate("DesignFile", "「%1」超出範圍（%2 至 %3 mm）")
            .arg(f.detail, millimetres(f.least), millimetres(f.most));
    case Kind::BadBranch:
        return QCoreApplication::translate("DesignFile", "組合方式「%1」不明（open 或 crossed）")
            .arg(f.detail);
    case Kind::NoBranch:
        return QCoreApplication::translate("DesignFile",
                                           "此機構只有一種組合方式，沒有 \"branch\" 可選");
    case Kind::AssemblesNowhere:
        return QCoreApplication::translate("DesignFile", "這組長度在任何輸入角度都組合不起來");
    case Kind::BlockOffLever:
        return QCoreApplication::translate("DesignFile",
                                           "曲柄轉動時滑塊會滑出擺桿之外：擺桿須長於中心距加曲柄");
    }
    // Reached only for a Kind value outside the enumerators, which also gets an empty reason.
    return {};
}

} // namespace analysis
