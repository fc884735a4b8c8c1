// Every export the analysis window writes, and the same made with no window shown: the cycle's
// samples or the pantograph's traced points as CSV, the curves or the screen as SVG or PNG, the
// worksheet as PDF, and the cycle filmed as a GIF. Each is made whole as bytes before anything
// is written, and written in one piece.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/exports.h"

#include "analysis/export.h"
#include "analysis/rates.h"
#include "animation/cycle_film.h"
#include "animation/cycle_gif.h"
#include "framework/canvas.h"
#include "framework/file_dialog.h"
#include "framework/navigation.h"
#include "registry/registry.h"
#include "screens/kit/hand_input.h"
#include "screens/kit/mechanism_input.h"
#include "window/analysis_window.h"
#include "window/curves_view.h"
#include "window/design_panel.h"
#include "window/figures.h"
#include "window/path_plot.h"
#include "window/worksheet.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <functional>
#include <memory>

namespace window {

std::optional<ExportFormat> formatForSuffix(const QString &suffix) {
    const QString s = suffix.toLower();
    if (s == QLatin1String("csv"))
        return ExportFormat::Csv;
    if (s == QLatin1String("svg"))
        return ExportFormat::Svg;
    if (s == QLatin1String("png"))
        return ExportFormat::Png;
    if (s == QLatin1String("pdf"))
        return ExportFormat::Pdf;
    if (s == QLatin1String("gif"))
        return ExportFormat::Gif;
    return std::nullopt;
}

namespace {

// A picture as SVG, or as PNG at twice the pixels so that it stays crisp on a slide or a sharp
// screen, drawn on white by `paint` over `size`; empty, with the reason, if nothing came of it.
QByteArray drawn(ExportFormat format, QSize size, const QString &title, QString *why,
                 const std::function<void(QPainter &)> &paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == ExportFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(), size));
        svg.setTitle(title);
        QPainter painter(&svg);
        paint(painter);
    } else {
        QImage image(size * 2, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            paint(painter);
        }
        image.save(&buffer, "PNG");
    }
    if (bytes.isEmpty())
        *why = Figures::tr("無法繪出圖形");
    return bytes;
}

// The pantograph: a screen whose input a pen copies, whose pictures are of what it drew.
bool drawsWithAPen(const QObject *form) {
    const kit::MechanismInput *input = kit::inputOf(form);
    return input && input->pen();
}

} // namespace

QByteArray exportForm(const QString &name, ExportFormat format, double stepDegrees, QString *why,
                      const ExportChoice &choice) {
    if (const std::unique_ptr<framework::Form> form = navigation::buildUnshown(name)) {
        // The design size at its twips a pixel, as the worksheet pictures it.
        form->resize(
            qRound(form->property("ScaleWidth").toDouble() / framework::kTwipsPerDesignPixel),
            qRound(form->property("ScaleHeight").toDouble() / framework::kTwipsPerDesignPixel));
        AnalysisWindow window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.follow(form.get(), stepDegrees);
        // A changed design is taken as the design tab takes it: the screen and every curve
        // and figure laid out anew.
        if (window.cycle() && choice.lengths && !window.design()->setLengths(*choice.lengths)) {
            *why = QStringLiteral("the design cannot be laid out on %1").arg(name);
            return {};
        }
        if (window.cycle()) {
            // The input stands where it is asked to, or as laid out. A lever turned by hand
            // (the toggle press's) shows its force only once it is moved: it is driven to where
            // it stands, and the window follows it there as it follows a drag.
            if (kit::MechanismInput *input = kit::inputOf(form.get());
                input && std::holds_alternative<double>(input->value())) {
                if (choice.at)
                    input->driveTo(*choice.at);
                else if (qobject_cast<kit::HandInput *>(input))
                    input->driveTo(input->value());
            }
            // Nobody has traced on the pantograph: it draws the star its film draws, which the
            // window follows as it follows a drag.
            if (drawsWithAPen(form.get())) {
                if (std::optional<animation::Film> film = animation::filmOf(form.get())) {
                    for (std::size_t k = 0; k < film->endsMs.size(); ++k)
                        film->show(int(k));
                    film->end();
                }
            }
            window.resize(1000, 760);
            window.show();
            // The charts lay out their plot areas when the window's events are handled.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QByteArray bytes = window.exportBytes(format, choice, why);
            window.close();
            return bytes;
        }
    }
    *why = QStringLiteral("no analysis for a form named '%1'").arg(name);
    return {};
}

// --------------------------------------------------------------------- the window's exports

void AnalysisWindow::renderCurves(QPainter &painter, const QRectF &target) const {
    const QWidget *source = curves_->isVisible() || !tracePlot_->isVisible()
                                ? static_cast<const QWidget *>(curves_)
                                : static_cast<const QWidget *>(tracePlot_);
    const QSizeF size = source->size();
    if (size.isEmpty())
        return;
    const double scale = std::min(target.width() / size.width(), target.height() / size.height());
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    if (source == tracePlot_) {
        tracePlot_->QGraphicsView::render(&painter, QRectF(QPointF(), size),
                                          tracePlot_->viewport()->rect());
    } else {
        for (CurveChart *chart : curves_->charts())
            chart->QGraphicsView::render(&painter, QRectF(chart->geometry()),
                                         chart->viewport()->rect());
    }
    painter.restore();
}

ExportChoice AnalysisWindow::windowChoice(ExportFormat format) const {
    ExportChoice choice;
    choice.blank = format == ExportFormat::Pdf && blankBox_->isChecked();
    choice.polygons =
        format == ExportFormat::Pdf && polygonsBox_->isEnabled() && polygonsBox_->isChecked();
    if (format == ExportFormat::Gif || format == ExportFormat::Png || format == ExportFormat::Svg)
        choice.picture = wholeScreenBox_->isChecked() ? Picture::Screen : Picture::Mechanism;
    return choice;
}

QByteArray AnalysisWindow::exportBytes(ExportFormat format, QString *why) const {
    ExportChoice choice = windowChoice(format);
    // The pictures the Ctrl+S dialog offers are of the curves; the mechanism has its own button.
    if (format == ExportFormat::Png || format == ExportFormat::Svg)
        choice.picture = Picture::Curves;
    return exportBytes(format, choice, why);
}

QByteArray AnalysisWindow::exportBytes(ExportFormat format, const ExportChoice &choice,
                                       QString *why) const {
    if (!cycle_) {
        *why = Figures::tr("沒有機構可以匯出：請先打開一個機構畫面");
        return {};
    }
    if (format == ExportFormat::Csv)
        return cycle_->samples.empty() ? analysis::traceCsv(traced_) : analysis::toCsv(*cycle_);
    if (format == ExportFormat::Pdf)
        return worksheet(choice, why);
    if (format == ExportFormat::Gif) {
        // The screen's cycle filmed on a copy of the form of its own, at its design size, laid
        // out with the design kept for it; the screen beside the window is left as it stands.
        const QString formName = QString::fromStdString(cycle_->form);
        std::optional<kinematics::AnyLayout> layout;
        if (const registry::Mechanism *m = registry::find(formName))
            if (const analysis::Lengths *kept = design_->kept(formName))
                layout = analysis::layoutWith(m->design, *kept);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const std::optional<QByteArray> gif =
            animation::cycleGif(formName, QSize(), why,
                                choice.picture == Picture::Screen ? animation::Picture::Screen
                                                                  : animation::Picture::Mechanism,
                                layout);
        QApplication::restoreOverrideCursor();
        return gif.value_or(QByteArray());
    }
    if (choice.picture != Picture::Curves)
        return screenPicture(format, choice.picture, why);
    const QWidget *source = curves_->isVisible() || !tracePlot_->isVisible()
                                ? static_cast<const QWidget *>(curves_)
                                : static_cast<const QWidget *>(tracePlot_);
    const QSize size = source->size().expandedTo(QSize(320, 240));
    return drawn(format, size, windowTitle(), why,
                 [&](QPainter &painter) { renderCurves(painter, QRectF(QPointF(), size)); });
}

// The screen beside the window as it stands: its mechanism alone, cut to what it draws with a
// margin of white and without the captions that belong to its controls (the rpm, the force),
// or the whole screen at its design size, buttons and all. A drawing keeps
// the bars as lines; the whole screen is a picture inside it.
QByteArray AnalysisWindow::screenPicture(ExportFormat format, Picture picture, QString *why) const {
    const auto *form = qobject_cast<const Form *>(form_.data());
    if (!form) {
        *why = Figures::tr("沒有機構可以匯出：請先打開一個機構畫面");
        return {};
    }
    // The box the window shows whole: the client area, or what a changed design widened it to.
    const QRectF client = form->extent();
    const QRectF twips =
        picture == Picture::Mechanism ? mechanismBox(*form, Form::Captions::Left) & client : client;
    constexpr double kPixelsPerTwip = 1 / framework::kTwipsPerDesignPixel;
    const QSize size = (twips.size() * kPixelsPerTwip).toSize().expandedTo(QSize(1, 1));
    const auto paint = [&](QPainter &painter) {
        if (picture == Picture::Mechanism) {
            form->paintDrawing(painter, twips, kPixelsPerTwip, Qt::white, Form::Captions::Left);
            return;
        }
        QImage shown = const_cast<Form *>(form)->grab().toImage();
        const QRectF area(form->toPixels(client.topLeft()), form->toPixels(client.bottomRight()));
        painter.drawImage(QRectF(QPointF(), size), shown,
                          QRectF(area.topLeft() * shown.devicePixelRatio(),
                                 area.size() * shown.devicePixelRatio()));
    };
    return drawn(format, size, Figures::mechanismName(*cycle_), why, paint);
}

// The worksheet of the mechanism as the screen holds it. The pantograph draws only what has
// been traced: where nothing has been yet, a copy of the screen traces the star its film
// draws, for the sheet to show.
QByteArray AnalysisWindow::worksheet(const ExportChoice &choice, QString *why) const {
    Worksheet sheet;
    sheet.cycle = &*cycle_;
    sheet.form = qobject_cast<const Form *>(form_.data());
    const QString formName = QString::fromStdString(cycle_->form);
    const registry::Mechanism *mechanism = registry::find(formName);
    const analysis::Lengths *kept = mechanism ? design_->kept(formName) : nullptr;
    if (kept)
        sheet.design = Worksheet::designLine(mechanism->design, *kept);
    sheet.blank = choice.blank;
    sheet.input = cursorInput_;
    if (choice.polygons && cursorInput_)
        if (const std::optional<analysis::Sample> s = analysis::sampleAt(*cycle_, *cursorInput_)) {
            std::optional<analysis::polygons::Polygons> built =
                analysis::polygons::build(*s, cycle_->inputSpeed != 0 ? cycle_->inputSpeed : 1);
            if (built && analysis::polygons::finite(*built) &&
                analysis::jointRatesBounded(*cycle_, *s))
                sheet.polygons = std::move(built);
            else
                sheet.polygonsUnbounded = built.has_value();
        }
    std::unique_ptr<Form> copy;
    if (drawsWithAPen(form_.data())) {
        for (const analysis::TracedPoint &p : traced_) {
            sheet.tracer.emplace_back(p.pointerX, p.pointerY);
            sheet.pen.emplace_back(p.penX, p.penY);
        }
        if (sheet.tracer.empty()) {
            copy = navigation::buildUnshown(formName);
            // The copy draws as the screen does, with the design kept for it.
            if (auto *screen = qobject_cast<kit::MechanismScreen *>(copy.get()); screen && kept)
                screen->redesign(analysis::layoutWith(mechanism->design, *kept));
            if (kit::MechanismInput *tracer = kit::inputOf(copy.get())) {
                connect(tracer, &kit::MechanismInput::moved, tracer,
                        [&sheet, tracer](const kit::InputValue &at) {
                            const kinematics::Point p = std::get<kinematics::Point>(at);
                            if (const std::optional<kinematics::Vec> q = tracer->pen()) {
                                sheet.tracer.emplace_back(millimetres(p.x), millimetres(p.y));
                                sheet.pen.emplace_back(millimetres(q->x), millimetres(q->y));
                            }
                        });
                if (std::optional<animation::Film> film = animation::filmOf(copy.get())) {
                    for (std::size_t k = 0; k < film->endsMs.size(); ++k)
                        film->show(int(k));
                    film->end();
                }
                sheet.form = copy.get();
            }
        }
    }
    return sheet.pdf(why);
}

bool AnalysisWindow::exportTo(const QString &path, ExportFormat format) {
    ExportChoice choice = windowChoice(format);
    if (format == ExportFormat::Png || format == ExportFormat::Svg)
        choice.picture = Picture::Curves;
    return exportTo(path, format, choice);
}

bool AnalysisWindow::exportTo(const QString &path, ExportFormat format,
                              const ExportChoice &choice) {
    QString why;
    const QByteArray bytes = exportBytes(format, choice, &why);
    if (bytes.isEmpty() || !analysis::writeOutput(path, bytes, &why)) {
        setStatus(Figures::tr("無法寫入 %1：%2").arg(QDir::toNativeSeparators(path), why), true);
        return false;
    }
    setStatus(Figures::tr("已寫入 %1").arg(QDir::toNativeSeparators(path)), false);
    return true;
}

void AnalysisWindow::saveWithDialog(ExportFormat preferred) {
    if (!cycle_)
        return;
    struct Kind {
        ExportFormat format;
        QString suffix;
        QString filter;
        Picture picture = Picture::Curves;
    };
    const Kind kinds[] = {
        {ExportFormat::Csv, QStringLiteral("csv"), Figures::tr("CSV 資料 (*.csv)")},
        {ExportFormat::Svg, QStringLiteral("svg"), Figures::tr("SVG 圖形 (*.svg)")},
        {ExportFormat::Png, QStringLiteral("png"), Figures::tr("PNG 圖片 (*.png)")},
        {ExportFormat::Svg, QStringLiteral("svg"), Figures::tr("機構圖 SVG 圖形 (*.svg)"),
         Picture::Mechanism},
        {ExportFormat::Png, QStringLiteral("png"), Figures::tr("機構圖 PNG 圖片 (*.png)"),
         Picture::Mechanism},
        {ExportFormat::Pdf, QStringLiteral("pdf"), Figures::tr("PDF 工作單 (*.pdf)")},
        {ExportFormat::Gif, QStringLiteral("gif"), Figures::tr("GIF 動畫 (*.gif)")},
    };
    // The samples, the curves and the mechanism's pictures share one dialog, the kind asked
    // for first; the worksheet and the animation have one each.
    const auto shared = [](ExportFormat f) {
        return f == ExportFormat::Csv || f == ExportFormat::Svg || f == ExportFormat::Png;
    };
    QStringList filters;
    QString suffix;
    for (const Kind &kind : kinds) {
        if (kind.format == preferred && kind.picture == Picture::Curves) {
            filters.prepend(kind.filter);
            suffix = kind.suffix;
        } else if (shared(preferred) && shared(kind.format)) {
            filters.append(kind.filter);
        }
    }
    QString chosenFilter;
    const QString title = shared(preferred) ? Figures::tr("匯出樣本（CSV）或曲線圖（SVG、PNG）")
                                            : Figures::tr("匯出");
    const QString path = framework::askSaveFileName(
        this, title, QString::fromStdString(cycle_->form) + u'.' + suffix,
        filters.join(QStringLiteral(";;")), &chosenFilter);
    if (path.isEmpty())
        return;
    // The suffix says the format; the filter chosen says whether a picture is of the curves or
    // of the mechanism.
    std::optional<ExportFormat> format = formatForSuffix(QFileInfo(path).suffix());
    Picture picture = Picture::Curves;
    for (const Kind &kind : kinds) {
        if (kind.filter != chosenFilter)
            continue;
        if (!format)
            format = kind.format;
        picture = kind.picture;
    }
    const ExportFormat chosen = format.value_or(preferred);
    ExportChoice choice = windowChoice(chosen);
    if (chosen == ExportFormat::Png || chosen == ExportFormat::Svg)
        choice.picture = picture == Picture::Curves ? Picture::Curves : choice.picture;
    exportTo(path, chosen, choice);
}

} // namespace window
