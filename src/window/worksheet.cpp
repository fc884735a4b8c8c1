// The worksheet's page, laid out in tenths of a millimetre on A4 with 15 mm margins: the
// heading and the name line across the top, the mechanism beside its figures, the curves two
// to a row below, and the questions with ruled lines at the foot. Fonts are given in the
// page's own units, so the page looks the same on paper, in a picture and in a test.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/worksheet.h"

#include "analysis/angles.h"

#include "window/polygon_view.h"

#include "registry/registry.h"
#include "window/curves_view.h"
#include "window/figures.h"
#include "window/polygon_view.h"

#include <QApplication>
#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace window {

namespace {

constexpr double kMargin = 150;               // 15 mm
constexpr double kWidth = 2100 - 2 * kMargin; // the page's usable width
constexpr double kBottom = 2970 - kMargin;    // the foot of the usable page
constexpr double kChartPixelsPerUnit = 0.5;   // charts laid out at 5 pixels a millimetre
constexpr int kChartFineness = 3;             // device pixels to a chart's pixel
constexpr QRgb kInk = 0xff202020;             // near-black, softer than black on paper
constexpr double kMechanismMargin = 240;      // twips of white round the drawing
constexpr double kFiguresPrint = 34;          // the figures' print at its largest

QFont fontOf(double units, bool bold = false) {
    QFont font = QApplication::font();
    font.setPixelSize(std::max(1, int(std::lround(units))));
    font.setBold(bold);
    return font;
}

// Where a joint stands on the control the registry gives for it.
QPointF barEnd(const Form &form, const char *bar, int end) {
    const QObject *line = form.findChild<QObject *>(QString::fromLatin1(bar));
    if (!line)
        return {NAN, NAN};
    if (end == 3)
        return {line->property("Left").toDouble() + line->property("Width").toDouble() / 2,
                line->property("Top").toDouble() + line->property("Height").toDouble() / 2};
    const QPointF one(line->property("X1").toDouble(), line->property("Y1").toDouble());
    const QPointF two(line->property("X2").toDouble(), line->property("Y2").toDouble());
    return end == 1 ? one : end == 2 ? two : (one + two) / 2;
}

// Which way a joint's letter goes: away from the middle of the mechanism, so that it stands
// outside the bars that meet there.
QPointF awayFrom(QPointF middle, QPointF at) {
    const QPointF d = at - middle;
    const double length = std::hypot(d.x(), d.y());
    return length > 1e-9 ? d / length : QPointF(-0.7, -0.7);
}

// A nice step for a grid over `span` millimetres in about `lines` lines.
double gridStep(double span, int lines) {
    const double raw = span / lines;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw)
            return m * power;
    return 10 * power;
}

} // namespace

// ---------------------------------------------------------------------------------- words

QString Worksheet::heading() const {
    return cycle ? Figures::mechanismName(*cycle) : QString();
}

QString Worksheet::nameLine() {
    return tr("姓名：＿＿＿＿＿＿　班級：＿＿＿＿　座號：＿＿＿　日期：＿＿＿＿＿＿");
}

QString Worksheet::designLine(const kinematics::AnyDesign &described,
                              const analysis::Lengths &lengths) {
    if (lengths == analysis::describedLengths(described))
        return {};
    const std::vector<analysis::NamedLength> entries = analysis::namedLengths(described);
    QStringList parts;
    for (std::size_t i = 0; i < entries.size() && i < lengths.mm.size(); ++i)
        parts << tr("%1 = %2 mm")
                     .arg(QCoreApplication::translate("Design", entries[i].label))
                     .arg(lengths.mm[i], 0, 'f', 2);
    if (lengths.assembly == analysis::Assembly::Crossed)
        parts << tr("交叉組合");
    return tr("改變後的設計：%1").arg(parts.join(tr("，")));
}

QString Worksheet::figuresHtml() const {
    if (!cycle)
        return {};
    QString html = Figures::html(*cycle);
    // The page's heading names the mechanism already.
    html.remove(QRegularExpression(QStringLiteral("^<h2>.*?</h2>")));
    // Instructions for the window's own plot mean nothing on paper.
    if (hasFigure(*cycle, "scale"))
        html.remove(
            QStringLiteral("<p>") +
            Figures::tr("按住右鍵在畫面上移動來描點，下面的圖畫出描點 P 與筆尖 Q 的路徑。") +
            QStringLiteral("</p>"));
    // The toggle's force at the lever as it stands, beside its range.
    if (hasFigure(*cycle, "factor_min") && input) {
        if (const std::optional<analysis::Sample> s = analysis::sampleAt(*cycle, *input);
            s && !s->extra.empty()) {
            const auto value = [](double v, int decimals) {
                return QStringLiteral("<span class=\"value\">%1</span>")
                    .arg(numberText(v, decimals));
            };
            // The factor cut to hundredths, as the screen's force box shows it.
            const double factor = std::floor(s->extra.front() * 100 + 1e-9) / 100;
            html += QStringLiteral("<p>") +
                    tr("槓桿在 θ = %1° 時：F<sub>出</sub> ÷ F<sub>入</sub> = <b>%2</b>")
                        .arg(numberText(analysis::textbookDegrees(s->input), 1), value(factor, 2)) +
                    QStringLiteral("</p>");
        }
    }
    if (polygonsUnbounded)
        html += QStringLiteral("<p>") +
                tr("曲柄在這個位置時速度與加速度無限大（極限位置或變換點），畫不出速度與加速度"
                   "多邊形。") +
                QStringLiteral("</p>");
    // Where the crank stands in the drawing and the polygons: given, never left blank.
    if (cycle->input == "crank_angle" && input)
        html +=
            QStringLiteral("<p>") +
            tr("圖中曲柄位於 θ = %1°（由 +x 軸逆時針量起）。")
                .arg(numberText(analysis::degreesInTurn(analysis::textbookDegrees(*input)), 1)) +
            QStringLiteral("</p>");
    if (blank) {
        static const QRegularExpression value(QStringLiteral("<span class=\"value\">[^<]*</span>"));
        html.replace(value, QStringLiteral("＿＿＿＿"));
    }
    return html;
}

QStringList Worksheet::questions() const {
    if (!cycle)
        return {};
    const registry::Mechanism *m = registry::find(cycle->form);
    if (!m)
        return {};
    const registry::ClassTexts *byClass = classTexts(*cycle);
    QStringList questions;
    for (const char *question : byClass ? byClass->questions : m->questions)
        questions << tr(question);
    return questions;
}

std::vector<Joint> Worksheet::joints() const {
    std::vector<Joint> joints;
    const registry::Mechanism *m = cycle ? registry::find(cycle->form) : nullptr;
    if (!m || !form)
        return joints;
    for (const registry::JointLetter &row : m->joints) {
        const QPointF at = barEnd(*form, row.control, row.at);
        if (std::isfinite(at.x()) && std::isfinite(at.y()))
            joints.push_back({QString::fromUtf8(row.letter), at, row.at == 0});
    }
    const auto find = [&](const QString &letter) -> const Joint * {
        for (const Joint &j : joints)
            if (j.letter == letter)
                return &j;
        return nullptr;
    };
    // The four-bar's ground is drawn by no bar: its letter goes between the fixed pivots.
    if (hasFigure(*cycle, "grashof")) {
        if (const Joint *a = find(QStringLiteral("A")), *d = find(QStringLiteral("D")); a && d)
            joints.push_back({QStringLiteral("d"), (a->at + d->at) / 2, true});
    }
    // The pen point lies on the line from O to P, the scale's way along it.
    if (hasFigure(*cycle, "scale")) {
        const double k = analysis::figure(*cycle, "scale");
        if (const Joint *o = find(QStringLiteral("O")), *p = find(QStringLiteral("P"));
            o && p && std::isfinite(k))
            joints.push_back({QStringLiteral("Q"), o->at + k * (p->at - o->at)});
    }
    return joints;
}

// ------------------------------------------------------------------------------- painting

QRectF mechanismBox(const Form &form, Form::Captions captions) {
    const QRectF drawn = form.drawingBounds(captions);
    if (drawn.isEmpty())
        return form.extent();
    return drawn.adjusted(-kMechanismMargin, -kMechanismMargin, kMechanismMargin, kMechanismMargin);
}

QRectF Worksheet::mechanismTwips() const {
    QRectF box = mechanismBox(*form, Form::Captions::Left);
    for (const Joint &j : joints())
        box |=
            QRectF(j.at, QSizeF(1, 1))
                .adjusted(-kMechanismMargin, -kMechanismMargin, kMechanismMargin, kMechanismMargin);
    return box;
}

void Worksheet::paintMechanism(QPainter &painter, const QRectF &box) const {
    if (!form)
        return;
    const QRectF twips = mechanismTwips();
    const double scale = std::min(box.width() / twips.width(), box.height() / twips.height());
    const QPointF origin = box.topLeft();
    painter.save();
    painter.translate(origin);
    form->paintDrawing(painter, twips, scale, Qt::white, Form::Captions::Left);

    // The letters, each on a patch of white so that no bar runs through it.
    const std::vector<Joint> all = joints();
    QPointF middle;
    int fixedJoints = 0;
    for (const Joint &j : all)
        if (!j.link) {
            middle += j.at;
            ++fixedJoints;
        }
    if (fixedJoints > 0)
        middle /= fixedJoints;
    painter.setFont(fontOf(40, true));
    const QFontMetricsF metrics(painter.font());
    for (const Joint &j : all) {
        const QPointF at = (j.at - twips.topLeft()) * scale;
        QFont font = fontOf(j.link ? 34 : 40, !j.link);
        font.setItalic(j.link);
        painter.setFont(font);
        const QFontMetricsF m(font);
        const QSizeF size(m.horizontalAdvance(j.letter) + 8, m.height());
        const QPointF centre = at + awayFrom(middle, j.at) * (j.link ? 30.0 : 42.0);
        QRectF label(centre - QPointF(size.width() / 2, size.height() / 2), size);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.drawRoundedRect(label, 6, 6);
        painter.setPen(QColor(kInk));
        painter.drawText(label, Qt::AlignCenter, j.letter);
    }
    painter.restore();
    painter.save();
    painter.setPen(QPen(QColor(kInk), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(origin, twips.size() * scale));
    painter.restore();
}

// The figures laid out `width` wide, in print `size` units tall.
void Worksheet::layFigures(QTextDocument &text, double width, double size) const {
    text.setDocumentMargin(0);
    text.setDefaultFont(fontOf(size));
    text.setDefaultStyleSheet(QStringLiteral("h3 { margin-top: 10px; margin-bottom: 2px; } "
                                             "p { margin-top: 2px; margin-bottom: 4px; }"));
    text.setHtml(figuresHtml());
    text.setTextWidth(width);
}

double Worksheet::figuresHeight(double width) const {
    QTextDocument text;
    layFigures(text, width, kFiguresPrint);
    return text.size().height();
}

void Worksheet::paintFigures(QPainter &painter, const QRectF &box) const {
    // The largest print that lets every figure fit its box.
    QTextDocument text;
    for (double size = kFiguresPrint; size >= 18; size -= 2) {
        layFigures(text, box.width(), size);
        if (text.size().height() <= box.height())
            break;
    }
    painter.save();
    painter.translate(box.topLeft());
    text.drawContents(&painter, QRectF(QPointF(), box.size()));
    painter.restore();
}

void Worksheet::paintCurves(QPainter &painter, const QRectF &box) const {
    CurvesView view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.setCycle(*cycle);
    const auto charts = view.charts();
    if (charts.empty())
        return;
    // Two to a row, the last alone across the page when their number is odd.
    const int count = int(charts.size());
    const int columns = count > 1 ? 2 : 1;
    const int rows = (count + columns - 1) / columns;
    const double gap = 40;
    const double height = (box.height() - gap * (rows - 1)) / rows;
    view.resize(
        QSize(int(box.width() * kChartPixelsPerUnit), int(box.height() * kChartPixelsPerUnit)));
    view.show();
    QCoreApplication::processEvents();
    for (int i = 0; i < count; ++i) {
        const int row = i / columns, column = i % columns;
        const bool alone = i == count - 1 && count % columns != 0;
        const double width = alone ? box.width() : (box.width() - gap * (columns - 1)) / columns;
        const QRectF cell(box.left() + column * (width + gap), box.top() + row * (height + gap),
                          width, height);
        CurveChart *chart = charts[std::size_t(i)];
        chart->setParent(nullptr);
        chart->setAttribute(Qt::WA_DontShowOnScreen);
        chart->resize((cell.size() * kChartPixelsPerUnit).toSize());
        chart->show();
        QCoreApplication::processEvents();
        // Drawn at the chart's own resolution, three times over: the chart sets its texts in
        // points for the screen, which a printer's finer points would make three times too big.
        const QSize pixels = chart->viewport()->size();
        QImage picture(pixels * kChartFineness, QImage::Format_RGB32);
        picture.setDevicePixelRatio(kChartFineness);
        picture.fill(Qt::white);
        {
            QPainter onPicture(&picture);
            onPicture.setRenderHint(QPainter::Antialiasing);
            onPicture.setRenderHint(QPainter::TextAntialiasing);
            chart->QGraphicsView::render(&onPicture, QRectF(QPointF(), QSizeF(pixels)),
                                         chart->viewport()->rect());
        }
        painter.drawImage(cell, picture);
        chart->hide();
        chart->setParent(&view);
    }
}

void Worksheet::paintPaths(QPainter &painter, const QRectF &box) const {
    // The traced paths on millimetre paper, one scale for both axes, y downward as on the
    // screen; the fixed point O marked.
    QRectF span;
    for (const auto *path : {&tracer, &pen})
        for (const QPointF &p : *path)
            span |= QRectF(p, QSizeF(1e-6, 1e-6));
    const double ox = millimetres(analysis::figure(*cycle, "centre_x"));
    const double oy = millimetres(analysis::figure(*cycle, "centre_y"));
    if (std::isfinite(ox) && std::isfinite(oy))
        span |= QRectF(QPointF(ox, oy), QSizeF(1e-6, 1e-6));
    if (span.isEmpty())
        return;
    const double step = gridStep(std::max(span.width(), span.height()), 10);
    span = QRectF(
        QPointF(std::floor(span.left() / step) * step, std::floor(span.top() / step) * step),
        QPointF(std::ceil(span.right() / step) * step, std::ceil(span.bottom() / step) * step));
    const QRectF plotBox = box.adjusted(90, 60, -20, -70);
    const double scale = std::min(plotBox.width() / span.width(), plotBox.height() / span.height());
    const QRectF plot(plotBox.topLeft(), span.size() * scale);
    const auto toPage = [&](QPointF mm) { return plot.topLeft() + (mm - span.topLeft()) * scale; };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(fontOf(30, true));
    painter.setPen(QColor(kInk));
    painter.drawText(QRectF(box.left(), box.top(), box.width(), 50), Qt::AlignLeft | Qt::AlignTop,
                     tr("描點 P 與筆尖 Q 的路徑（mm）"));
    painter.setFont(fontOf(26));
    for (double x = span.left(); x <= span.right() + 1e-9; x += step) {
        painter.setPen(QPen(QColor(200, 200, 200), 1.5));
        painter.drawLine(toPage({x, span.top()}), toPage({x, span.bottom()}));
        painter.setPen(QColor(kInk));
        painter.drawText(QRectF(toPage({x, span.bottom()}) + QPointF(-60, 6), QSizeF(120, 40)),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(x));
    }
    for (double y = span.top(); y <= span.bottom() + 1e-9; y += step) {
        painter.setPen(QPen(QColor(200, 200, 200), 1.5));
        painter.drawLine(toPage({span.left(), y}), toPage({span.right(), y}));
        painter.setPen(QColor(kInk));
        painter.drawText(QRectF(toPage({span.left(), y}) + QPointF(-90, -20), QSizeF(80, 40)),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(y));
    }
    painter.setPen(QPen(QColor(kInk), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    const struct {
        const std::vector<QPointF> *points;
        QColor colour;
        QString name;
    } paths[] = {{&tracer, QColor(0, 90, 200), tr("描點 P")},
                 {&pen, QColor(200, 40, 0), tr("筆尖 Q")}};
    double legendX = plot.left();
    for (const auto &path : paths) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(path.colour);
        for (const QPointF &p : *path.points)
            painter.drawEllipse(toPage(p), 4, 4);
        const QPointF legend(legendX, plot.bottom() + 50);
        painter.drawEllipse(legend + QPointF(10, 0), 8, 8);
        painter.setPen(QColor(kInk));
        painter.drawText(QRectF(legend + QPointF(26, -20), QSizeF(300, 40)),
                         Qt::AlignLeft | Qt::AlignVCenter, path.name);
        legendX += 320;
    }
    if (std::isfinite(ox) && std::isfinite(oy)) {
        painter.setPen(QPen(QColor(kInk), 3));
        painter.setBrush(Qt::white);
        painter.drawEllipse(toPage({ox, oy}), 8, 8);
        painter.setPen(QColor(kInk));
        painter.setFont(fontOf(30, true));
        painter.drawText(QRectF(toPage({ox, oy}) + QPointF(12, -44), QSizeF(60, 40)),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("O"));
    }
    painter.restore();
}

// The two polygons side by side, each whole, framed and titled with its unit.
void Worksheet::paintPolygons(QPainter &painter, const QRectF &box) const {
    const double gap = 50, width = (box.width() - gap) / 2;
    for (const bool accelerations : {false, true}) {
        const QRectF cell(box.left() + (accelerations ? width + gap : 0), box.top(), width,
                          box.height());
        painter.save();
        painter.setPen(QColor(kInk));
        painter.setFont(fontOf(30, true));
        painter.drawText(QRectF(cell.left(), cell.top(), cell.width(), 50),
                         Qt::AlignLeft | Qt::AlignTop,
                         accelerations ? tr("加速度多邊形（mm/s²）") : tr("速度多邊形（mm/s）"));
        const QRectF drawing = cell.adjusted(0, 60, 0, 0);
        painter.setPen(QPen(QColor(170, 170, 170), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(drawing);
        painter.setFont(fontOf(24));
        const analysis::polygons::Polygon &polygon =
            accelerations ? polygons->acceleration : polygons->velocity;
        PolygonPicture picture;
        picture.polygon = &polygon;
        picture.accelerations = accelerations;
        picture.steps = int(polygon.steps.size());
        picture.hideNumbers = blank;
        paintPolygon(painter, drawing, picture);
        painter.restore();
    }
}

void Worksheet::paintQuestions(QPainter &painter, const QRectF &box) const {
    const QStringList asked = questions();
    if (asked.isEmpty())
        return;
    painter.save();
    painter.setPen(QColor(kInk));
    painter.setFont(fontOf(34, true));
    painter.drawText(QRectF(box.left(), box.top(), box.width(), 50), Qt::AlignLeft | Qt::AlignTop,
                     tr("問題"));
    const double each = (box.height() - 60) / asked.size();
    const double ruled = 72; // room for a line of handwriting
    for (int i = 0; i < asked.size(); ++i) {
        const double top = box.top() + 60 + i * each;
        painter.setFont(fontOf(30));
        painter.setPen(QColor(kInk));
        const QRectF question(box.left(), top, box.width(), 90);
        QRectF used;
        painter.drawText(question, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         QStringLiteral("%1. %2").arg(i + 1).arg(asked[i]), &used);
        painter.setPen(QPen(QColor(170, 170, 170), 2));
        for (double y = used.bottom() + ruled; y <= top + each - 10; y += ruled)
            painter.drawLine(QPointF(box.left() + 40, y), QPointF(box.right(), y));
    }
    painter.restore();
}

void Worksheet::paint(QPainter &painter) const {
    if (!cycle)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(kInk));

    // The heading, and on its right what the page is.
    painter.setFont(fontOf(72, true));
    const QRectF headingBox(kMargin, kMargin, kWidth, 100);
    painter.drawText(headingBox, Qt::AlignLeft | Qt::AlignVCenter, heading());
    painter.setFont(fontOf(30));
    painter.drawText(headingBox, Qt::AlignRight | Qt::AlignVCenter,
                     blank ? tr("機構學工作單（練習）") : tr("機構學工作單"));
    painter.setFont(fontOf(34));
    painter.drawText(QRectF(kMargin, kMargin + 120, kWidth, 60), Qt::AlignLeft | Qt::AlignVCenter,
                     nameLine());
    painter.setPen(QPen(QColor(kInk), 4));
    painter.drawLine(QPointF(kMargin, kMargin + 200), QPointF(kMargin + kWidth, kMargin + 200));
    // A changed design says so under the rule, so that the page's numbers are read as its own.
    double designHeight = 0;
    if (!design.isEmpty()) {
        designHeight = 60;
        painter.setFont(fontOf(30));
        painter.drawText(QRectF(kMargin, kMargin + 215, kWidth, 50),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, design);
    }

    // The mechanism on the left, its figures on the right, in a row as tall as the taller
    // of the two needs.
    const double top = kMargin + 230 + designHeight;
    const double pictureWidth = kWidth * 0.56;
    const double figuresWidth = kWidth - pictureWidth - 50;
    double rowHeight = 0;
    if (form) {
        const QRectF twips = mechanismTwips();
        rowHeight = pictureWidth * twips.height() / twips.width();
    }
    rowHeight = std::clamp(std::max(rowHeight, figuresHeight(figuresWidth)), 420.0, 760.0);
    paintMechanism(painter, QRectF(kMargin, top, pictureWidth, rowHeight));
    paintFigures(painter, QRectF(kMargin + pictureWidth + 50, top, figuresWidth, rowHeight));

    // The questions at the foot, the curves (or the pantograph's paths) across the page
    // between.
    const double questionsHeight = 680;
    double curvesTop = top + rowHeight + 60;
    if (polygons) {
        // The polygons take a row of their own off the curves' room.
        constexpr double polygonsHeight = 520;
        paintPolygons(painter, QRectF(kMargin, curvesTop, kWidth, polygonsHeight));
        curvesTop += polygonsHeight + 40;
    }
    const QRectF curvesBox(kMargin, curvesTop, kWidth, kBottom - questionsHeight - 40 - curvesTop);
    if (cycle->samples.empty())
        paintPaths(painter, curvesBox);
    else
        paintCurves(painter, curvesBox);
    paintQuestions(painter, QRectF(kMargin, kBottom - questionsHeight, kWidth, questionsHeight));
    painter.restore();
}

QByteArray Worksheet::pdf(QString *why) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(heading());
        writer.setCreator(QStringLiteral("mechanisms"));
        QPainter painter(&writer);
        // Tenths of a millimetre: 254 to the inch.
        const double toDevice = writer.resolution() / 254.0;
        painter.scale(toDevice, toDevice);
        paint(painter);
    }
    if (bytes.isEmpty() && why)
        *why = tr("無法產生 PDF");
    return bytes;
}

} // namespace window
