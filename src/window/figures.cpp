// The figures in words and formulas. The symbols are the usual ones: θ the input angle, ω and
// α the output's angular speed and acceleration, μ the transmission angle, Q the time ratio.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/figures.h"

#include "analysis/angles.h"
#include "registry/registry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace window {

QString figureText(const analysis::Cycle &c, const std::string &key) {
    for (const analysis::Figure &f : c.summary) {
        if (f.key == key)
            if (const std::string *text = std::get_if<std::string>(&f.value))
                return QString::fromStdString(*text);
    }
    return {};
}

const registry::ClassTexts *classTexts(const analysis::Cycle &c) {
    if (hasFigure(c, "grashof"))
        return registry::fourBarTexts(figureText(c, "grashof").toStdString(),
                                      !hasFigure(c, "input_min"));
    // What else a changed design may have become: a crank that only rocks, a lever that
    // turns right round or only rocks.
    const QString lever = figureText(c, "lever");
    const char *kind = hasFigure(c, "input_min")         ? "rocking-crank"
                       : hasFigure(c, "reversals")       ? "turns-back"
                       : lever == QLatin1String("turns") ? "lever-turns"
                       : lever == QLatin1String("rocks") ? "lever-rocks"
                                                         : "";
    return registry::kindTexts(c.form, kind);
}

double millimetres(double twips) {
    return twips * analysis::kMillimetresPerTwip;
}

void appendNumber(QString &text, double v, int decimals) {
    if (!std::isfinite(v)) {
        text += QString::number(v, 'f', decimals);
        return;
    }
    std::array<char, 64> digits;
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), v,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc{}) {
        text += QString::number(v, 'f', decimals);
        return;
    }
    const char *begin = digits.data();
    const char *const last = end;
    // A value that rounds to nought is written without a sign: "-0.000" would say it is not.
    if (*begin == '-' &&
        std::all_of(begin + 1, last, [](char ch) { return ch == '0' || ch == '.'; }))
        ++begin;
    text += QLatin1StringView(begin, last - begin);
}

QString numberText(double value, int decimals) {
    QString text;
    appendNumber(text, value, decimals);
    return text;
}

namespace {

// Every worked number is marked as one, so that a worksheet for an exercise can leave it out.
QString fixed(double v, int decimals = 2) {
    return QStringLiteral("<span class=\"value\">") + numberText(v, decimals) +
           QStringLiteral("</span>");
}

// Cut to hundredths as the toggle's screen cuts its factor: the window says what it says.
double hundredthsCut(double v) {
    return std::floor(v * 100 + 1e-9) / 100;
}

QString mm(double twips) {
    return fixed(millimetres(twips)) + QStringLiteral(" mm");
}

QString deg(double degrees) {
    return fixed(degrees) + QStringLiteral("°");
}

QString heading(const QString &text) {
    return QStringLiteral("<h3>") + text + QStringLiteral("</h3>");
}

QString para(const QString &text) {
    return QStringLiteral("<p>") + text + QStringLiteral("</p>");
}

} // namespace

// A design changed into another kind than its screen shows is named for what it is, and for the
// screen it was made on: 三搖桿機構（由曲柄搖桿機構改）.
QString Figures::mechanismName(const analysis::Cycle &c) {
    const registry::Mechanism *m = registry::find(c.form);
    if (!m)
        return QString::fromStdString(c.form);
    const QString own = tr(m->name);
    const registry::ClassTexts *byClass = classTexts(c);
    if (!byClass || !byClass->name || tr(byClass->name) == own)
        return own;
    return tr("%1（由%2改）").arg(tr(byClass->name), own);
}

QString Figures::markName(const std::string &key) {
    if (key == "output_min" || key == "output_max" || key == "lever_limit")
        return tr("極限位置");
    if (key == "transmission_min")
        return tr("最小傳力角");
    if (key == "transmission_max")
        return tr("最大傳力角");
    return QString::fromStdString(key);
}

QString Figures::overview() {
    QString text = QStringLiteral("<h2>") + tr("說明與分析") + QStringLiteral("</h2>");
    text += para(tr("打開一個機構畫面，這裡就顯示它在一個循環中的位移、速度、加速度曲線與重要數據；"
                    "在機構畫面上按 F1 可開關本視窗。"));
    text += QStringLiteral("<ul>");
    for (const registry::Mechanism &m : registry::all())
        text += QStringLiteral("<li>") + tr(m.overview) + QStringLiteral("</li>");
    return text + QStringLiteral("</ul>");
}

QString Figures::html(const analysis::Cycle &c, Angles angles) {
    // A crank's position where the curves' axis puts it.
    const auto crankAt = [angles](double screenDegrees) {
        return analysis::degreesInTurn(angles == Angles::Textbook ? -screenDegrees : screenDegrees);
    };
    QString text = QStringLiteral("<h2>") + mechanismName(c) + QStringLiteral("</h2>");
    // Which figures there are says which mechanism this is: a stroke for a slider or a ram,
    // the four lengths for a four-bar, the force factor for the toggle, the scale for the
    // pantograph.
    const bool stroke = hasFigure(c, "stroke");
    const bool fourBar = hasFigure(c, "grashof");
    if (const registry::ClassTexts *byClass = classTexts(c))
        text += para(tr(byClass->about));
    else if (const registry::Mechanism *m = registry::find(c.form))
        text += para(tr(m->about));
    if (stroke) {
        const double slow = figure(c, "slow_arc"), quick = figure(c, "quick_arc");
        text += heading(tr("行程"));
        text += para(tr("s = x<sub>max</sub> − x<sub>min</sub> = %1 − %2 = <b>%3</b>")
                         .arg(mm(figure(c, "output_max")), mm(figure(c, "output_min")),
                              mm(figure(c, "stroke"))));
        if (hasFigure(c, "time_ratio")) {
            text += heading(tr("時間比（急回比）"));
            text += para(tr("Q = 慢行程曲柄角 ÷ 快行程曲柄角 = %1 ÷ %2 = <b>%3</b>")
                             .arg(deg(slow), deg(quick), fixed(figure(c, "time_ratio"), 3)));
            text += para(tr("慢行程佔一轉的 %1 %。曲線上兩種顏色分別是慢行程與快行程，"
                            "虛線為滑塊的極限位置（死點）。")
                             .arg(fixed(100 * slow / 360, 1)));
        } else if (hasFigure(c, "reversals")) {
            // An output that steps back on its way has no one slow stroke and one quick.
            text += heading(tr("時間比（急回比）"));
            text += para((c.output == "ram_x" ? tr("滑枕在一轉中折返 %1 次，多於兩次：")
                                              : tr("滑塊在一轉中折返 %1 次，多於兩次："))
                             .arg(fixed(figure(c, "reversals"), 0)) +
                         tr("去程與回程不只各一段，所以沒有時間比 Q。"));
        }
    }
    // A crank that cannot turn right round rocks between two limits and turns back at each.
    if (hasFigure(c, "input_min")) {
        // The limits are the textbook's, the reach running counter-clockwise from the first to
        // the second. The arc is named from the end where θ, as shown, is least along it, with
        // its middle, so that it cannot be read as the arc the crank never enters.
        const double from = figure(c, "input_min");
        const double arc = analysis::degreesInTurn(figure(c, "input_max") - from);
        const auto shown = [angles](double textbook) {
            return analysis::degreesInTurn(angles == Angles::Textbook ? textbook : -textbook);
        };
        const bool reversed = angles != Angles::Textbook;
        const double first = shown(reversed ? from + arc : from);
        text += heading(tr("曲柄的極限位置"));
        text += para(tr("曲柄不能整圈轉動，只在 θ 由 <b>%1</b> 增加到 <b>%2</b> 的範圍內擺動"
                        "（經過 θ = %4），擺角 <b>%3</b>；到了極限位置便折返，"
                        "去程與回程的曲柄角相同，沒有急回。")
                         .arg(deg(first), deg(analysis::degreesInTurn(first + arc)), deg(arc),
                              deg(analysis::degreesInTurn(first + arc / 2))));
    }
    if (fourBar) {
        const double lengths[] = {figure(c, "ground"), figure(c, "crank"), figure(c, "coupler"),
                                  figure(c, "follower")};
        // A follower that turns a whole turn is a crank of its own, as is a parallelogram's
        // behind a crank that turns.
        const bool turningChangePoint = figureText(c, "grashof") == QLatin1String("change-point") &&
                                        !hasFigure(c, "input_min") && !hasFigure(c, "swing");
        const QString follower =
            figureText(c, "grashof") == QLatin1String("double-crank") ||
                    figureText(c, "grashof") == QLatin1String("rocker-crank") || turningChangePoint
                ? tr("從動曲柄")
                : tr("搖桿");
        text += heading(tr("四桿長度"));
        text += para(
            tr("固定桿 d = %1，曲柄 a = %2，連桿 b = %3，%4 c = %5")
                .arg(mm(lengths[0]), mm(lengths[1]), mm(lengths[2]), follower, mm(lengths[3])));
        const analysis::Grashof rule =
            analysis::grashof(lengths[0], lengths[1], lengths[2], lengths[3]);
        const double sl = rule.shortestPlusLongest, pq = rule.otherTwo;
        const QString kind = figureText(c, "grashof");
        QString kindName = kind;
        if (kind == QLatin1String("crank-rocker"))
            kindName = tr("曲柄搖桿機構");
        else if (kind == QLatin1String("double-crank"))
            kindName = tr("雙曲柄機構");
        else if (kind == QLatin1String("rocker-crank"))
            kindName = tr("搖桿曲柄機構（從動桿整圈轉動，曲柄只能擺動）");
        else if (kind == QLatin1String("double-rocker"))
            kindName = tr("雙搖桿機構");
        else if (kind == QLatin1String("change-point"))
            kindName = tr("變點機構");
        else if (kind == QLatin1String("triple-rocker"))
            kindName = tr("三搖桿機構（無整圈轉動的桿）");
        text += heading(tr("葛拉索夫定理"));
        text += para(tr("最短桿 s、最長桿 l、其餘兩桿 p、q：s + l ≤ p + q 時最短桿能整圈轉動。"));
        const QString relation = kind == QLatin1String("change-point") ? QStringLiteral("=")
                                 : sl <= pq                            ? QStringLiteral("≤")
                                                                       : QStringLiteral(">");
        text += para(
            tr("s + l = %1 %2 %3 = p + q → <b>%4</b>").arg(mm(sl), relation, mm(pq), kindName));
        if (hasFigure(c, "swing") && hasFigure(c, "time_ratio")) {
            text += heading(tr("搖桿擺角與時間比"));
            text += para(tr("擺角 ψ = φ<sub>max</sub> − φ<sub>min</sub> = <b>%1</b>")
                             .arg(deg(figure(c, "swing"))));
            text += para(tr("Q = %1 ÷ %2 = <b>%3</b>")
                             .arg(deg(figure(c, "slow_arc")), deg(figure(c, "quick_arc")),
                                  fixed(figure(c, "time_ratio"), 3)));
        } else if (hasFigure(c, "swing")) {
            text += heading(tr("從動桿擺角"));
            text += para(tr("擺角 ψ = φ<sub>max</sub> − φ<sub>min</sub> = <b>%1</b>")
                             .arg(deg(figure(c, "swing"))));
        }
        text += heading(tr("傳力角 μ"));
        text += para(tr("連桿與%1在接頭處所夾的角：cos μ = (b² + c² − d² − a² + 2ad cos θ) ÷ 2bc。"
                        "μ 愈接近 90° 傳力愈好；141° 與 39° 一樣差，"
                        "所以看 μ 與 180° − μ 中較小的一個，一般宜大於 40°。")
                         .arg(follower));
        const double least = figure(c, "transmission_min"), most = figure(c, "transmission_max");
        text +=
            para(tr("μ<sub>min</sub> = <b>%1</b>（θ = %2），μ<sub>max</sub> = <b>%3</b>（θ = %4）")
                     .arg(deg(least), deg(crankAt(figure(c, "transmission_min_at"))), deg(most),
                          deg(crankAt(figure(c, "transmission_max_at")))));
        // The worst is at whichever extreme of mu lies further from a right angle.
        const double worstAt = least <= 180 - most ? figure(c, "transmission_min_at")
                                                   : figure(c, "transmission_max_at");
        text += para(tr("最差傳力角 min(μ, 180° − μ) = min(μ<sub>min</sub>, 180° − μ<sub>max</sub>)"
                        " = min(%1, %2) = <b>%3</b>（θ = %4）")
                         .arg(deg(least), deg(180 - most), deg(figure(c, "transmission_worst")),
                              deg(crankAt(worstAt))));
    }
    if (hasFigure(c, "factor_min")) {
        text += heading(tr("力量放大倍數"));
        if (angles == Angles::Textbook)
            text +=
                para(tr("F<sub>出</sub> ÷ F<sub>入</sub> = 1 ÷ tan θ，θ 為槓桿在水平之上的角度；"
                        "θ → 0 時趨於無限大（曲線上的漸近線）。"));
        else
            text +=
                para(tr("F<sub>出</sub> ÷ F<sub>入</sub> = 1 ÷ tan(−θ)，θ 為槓桿在水平之上的角度；"
                        "θ → 0 時趨於無限大（曲線上的漸近線）。"));
        text += para(tr("在槓桿可動的範圍內由 <b>%1</b> 到 <b>%2</b>。")
                         .arg(fixed(hundredthsCut(figure(c, "factor_min"))),
                              fixed(hundredthsCut(figure(c, "factor_max")))));
    }
    if (hasFigure(c, "scale")) {
        const double k = figure(c, "scale");
        text += heading(tr("縮放比與中心"));
        text += para(
            tr("k = OB ÷ AP = OQ ÷ OP = <b>%1</b>（約 1 : %2）").arg(fixed(k, 4), fixed(1 / k, 2)));
        text += para(tr("Q = O + k (P − O)，中心 O = (%1, %2) mm")
                         .arg(fixed(millimetres(figure(c, "centre_x")), 1),
                              fixed(millimetres(figure(c, "centre_y")), 1)));
        text += para(tr("按住右鍵在畫面上移動來描點，下面的圖畫出描點 P 與筆尖 Q 的路徑。"));
    }
    return text;
}

} // namespace window
