// English on request: the translation covers every text, every form built with it shows
// English and nothing else, the run button's protocol works on the English captions, and each
// English caption fits its control at the design size as the Chinese ones do. The sources'
// own Chinese needs no translator, and asking for it installs none.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/file_dialog.h"
#include "framework/navigation.h"
#include "i18n/language.h"
#include "window/analysis_window.h"
#include "window/curves_view.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QChart>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetricsF>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <QXmlStreamReader>
#include <algorithm>
#include <memory>

using namespace framework;

namespace {

// Deletes the forms that earlier steps unloaded.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<QTranslator *> installedTranslators() {
    return qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly);
}

// The translators of the program's own texts, compiled into it; Qt's translation of its own
// texts comes from Qt's directory beside them.
QList<QTranslator *> programTranslators() {
    QList<QTranslator *> own = installedTranslators();
    own.removeIf([](const QTranslator *t) { return !t->filePath().startsWith(u':'); });
    return own;
}

void removeTranslators() {
    for (QTranslator *translator : installedTranslators()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// Switches the program's language, as a fresh start with --lang would have it.
bool speak(const QString &language) {
    removeTranslators();
    return i18n::installLanguage(*qApp, language);
}

// Han characters and the full-width forms: none may be left on an English screen.
bool hasChinese(const QString &text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
               (u >= 0xFF00 && u <= 0xFFEF);
    });
}

// Every text a form shows: its title, its buttons' and labels' captions, its menus (with the
// items under them) and its tooltips, each named by the control that shows it.
QList<QPair<QString, QString>> shownTexts(const Form *form) {
    QList<QPair<QString, QString>> texts{{form->objectName(), form->windowTitle()}};
    for (const CommandButton *b : form->findChildren<CommandButton *>())
        texts.append({b->objectName(), b->text()});
    for (const LabelControl *l : form->findChildren<LabelControl *>())
        texts.append({l->objectName(), l->caption()});
    for (const MenuItem *m : form->findChildren<MenuItem *>())
        texts.append({m->objectName(), m->text()});
    for (const QWidget *w : form->findChildren<QWidget *>())
        if (!w->toolTip().isEmpty())
            texts.append({w->objectName() + QStringLiteral(" tooltip"), w->toolTip()});
    return texts;
}

// The box a push button draws its caption in, as the style lays the button out.
QRect captionBox(const CommandButton *button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

// A label's caption is drawn from the top of its box, less the border's inset when it has one;
// the ink must end inside the box, whatever the line spacing below it.
QSizeF labelTextRoom(const LabelControl *label, double scale) {
    QSizeF room = QSizeF(label->width(), label->height()) * scale;
    if (label->borderStyle() == LabelControl::SingleBorder) {
        const double pen = std::max(1.0, scale * kTwipsPerDesignPixel);
        room -= QSizeF(4 * pen, 2 * pen);
    }
    return room;
}

// The speed readout holds blanks, a number and "rpm" in every language, and is set smaller
// by design when it runs wider than its label; it is no translated caption.
bool isSpeedReadout(const Form *form, const LabelControl *label) {
    return form->objectName() == QLatin1String("crank_slider_form") &&
           label->objectName() == QLatin1String("Label1");
}

void addFormRows(const QStringList &languages) {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("form");
    for (const QString &language : languages)
        for (const navigation::FormEntry &entry : navigation::formTable())
            QTest::addRow("%s %s", qPrintable(language), entry.name)
                << language << QString::fromLatin1(entry.name);
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(speak(QStringLiteral("en"))); }

    void cleanup() {
        if (Form *form = navigation::loaded())
            navigation::unload(form);
        settle();
        QVERIFY(speak(QStringLiteral("en")));
    }

    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("translated");
        QTest::addRow("English") << "en" << true << true;
        QTest::addRow("Traditional Chinese") << "zh_TW" << true << false;
        QTest::addRow("Chinese") << "zh" << true << false;
        QTest::addRow("none given") << "" << false << false;
        QTest::addRow("French") << "fr" << false << false;
        QTest::addRow("English with a country") << "en_US" << false << false;
        QTest::addRow("English in capitals") << "EN" << false << false;
    }
    // Only English brings a translation of the program's texts; the program's own Chinese, or
    // nothing named, needs none and leaves the texts as the sources write them (Qt's own texts
    // take Qt's Chinese); an unknown name installs nothing.
    void names() {
        QFETCH(QString, name);
        QFETCH(bool, known);
        QFETCH(bool, translated);
        QCOMPARE(i18n::isKnownLanguage(name), known);
        QVERIFY(speak(QString()));
        removeTranslators();
        QCOMPARE(i18n::installLanguage(*qApp, name), known || name.isEmpty());
        QCOMPARE(programTranslators().size(), translated ? 1 : 0);
        if (!known && !name.isEmpty())
            QVERIFY(installedTranslators().isEmpty());
        QCOMPARE(i18n::showsSourceTexts(), !translated);
        Form *form = navigation::show(QStringLiteral("crank_slider_form"));
        QCOMPARE(form->findChild<CommandButton *>("Command3")->text(),
                 translated ? QStringLiteral("Phase") : QStringLiteral("相位"));
    }

    void qtTexts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("chinese");
        QTest::addRow("Traditional Chinese") << "zh_TW" << true;
        QTest::addRow("none given") << "" << true;
        QTest::addRow("English") << "en" << false;
    }
    // The texts Qt writes itself follow the language shown: Qt's own save dialog (the one the
    // exports ask through where no desktop offers its own) names its buttons and its fields
    // in Chinese inside the Chinese program, and in English in the English one.
    void qtTexts() {
        QFETCH(QString, language);
        QFETCH(bool, chinese);
        QVERIFY(speak(language));
        if (chinese)
            QVERIFY2(!i18n::qtTranslationFile(language).isEmpty(),
                     "Qt's Chinese is missing: install qt6-translations-l10n");
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        const QString save = buttons->button(QDialogButtonBox::Save)->text();
        const QString cancel = buttons->button(QDialogButtonBox::Cancel)->text();
        QCOMPARE(hasChinese(save), chinese);
        QCOMPARE(hasChinese(cancel), chinese);
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            if (!label->text().isEmpty())
                QVERIFY2(hasChinese(label->text()) == chinese, qPrintable(label->text()));
    }

    // The export dialog opens where its columns read whole: the file's name, its size, its
    // kind and its date each as wide as what they show, a long name included.
    void fileDialogColumnsWhole() {
        QTemporaryDir dir;
        const QString name = QStringLiteral("crank_shaper_form_worksheet_class_2b.pdf");
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QFileDialog dialog(nullptr, QString(), dir.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        framework::fitFileDialog(dialog);
        auto *model = dialog.findChild<QFileSystemModel *>();
        auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(model && details);
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(loaded.count() > 0 || loaded.wait());
        QCoreApplication::processEvents();
        const QModelIndex listed = model->index(dir.filePath(name));
        QVERIFY(listed.isValid());
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString what = model->headerData(column, Qt::Horizontal).toString();
            const int shown = details->sizeHintForIndex(listed.siblingAtColumn(column)).width();
            QVERIFY2(details->columnWidth(column) >= shown,
                     qPrintable(what + QStringLiteral(" is cut off")));
        }
        QVERIFY(dialog.frameGeometry().width() <= dialog.screen()->availableGeometry().width());
    }

    // The translation as kept in the repository: every text lupdate found has its English,
    // finished, and none is left over from texts the sources no longer have.
    void translationComplete() {
        QFile file(QStringLiteral(MECHANISMS_TS_FILE));
        QVERIFY2(file.open(QIODevice::ReadOnly), MECHANISMS_TS_FILE);
        QXmlStreamReader xml(&file);
        QString context, source;
        int messages = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                const QString english = xml.readElementText();
                const QString where = context + QStringLiteral(": ") + source;
                QVERIFY2(type.isEmpty(), qPrintable(where + QStringLiteral(" is ") + type));
                QVERIFY2(!english.trimmed().isEmpty(), qPrintable(where + " has no English"));
                QVERIFY2(!hasChinese(english), qPrintable(where + " is left in Chinese"));
                ++messages;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(messages > 0);
    }

    void formsShowEnglish_data() { addFormRows({QStringLiteral("en")}); }
    // Whatever the form shows was translated: a text added to the sources but not to the
    // translation would show up here in Chinese.
    void formsShowEnglish() {
        QFETCH(QString, form);
        Form *shown = navigation::show(form);
        QVERIFY(shown);
        for (const auto &[control, text] : shownTexts(shown))
            QVERIFY2(!hasChinese(text), qPrintable(control + QStringLiteral(": ") + text));
    }

    void analysisWindowShowsEnglish_data() { addFormRows({QStringLiteral("en")}); }
    // The analysis window beside each screen, and its overview: its title, figures, readout,
    // chart titles and buttons all in English.
    void analysisWindowShowsEnglish() {
        QFETCH(QString, form);
        Form *shown = navigation::show(form);
        QVERIFY(shown);
        window::AnalysisWindow analysis;
        analysis.follow(shown);
        analysis.show();
        QList<QPair<QString, QString>> texts = {
            {QStringLiteral("title"), analysis.windowTitle()},
            {QStringLiteral("figures"), analysis.figuresText()},
            {QStringLiteral("readout"), analysis.readoutText()}};
        for (const QAbstractButton *b : analysis.findChildren<QAbstractButton *>())
            texts.append({QStringLiteral("button"), b->text() + b->toolTip()});
        // The pace row beside a crank screen: its speed, its directions and their names.
        for (const QAbstractSpinBox *box : analysis.findChildren<QAbstractSpinBox *>())
            texts.append({QStringLiteral("spin box"), box->text() + box->toolTip()});
        for (const QComboBox *box : analysis.findChildren<QComboBox *>()) {
            texts.append({QStringLiteral("choice"), box->toolTip()});
            for (int i = 0; i < box->count(); ++i)
                texts.append({QStringLiteral("choice"), box->itemText(i)});
        }
        for (const QLabel *label : analysis.findChildren<QLabel *>())
            texts.append({QStringLiteral("label"), label->text()});
        for (const window::CurveChart *chart : analysis.curves()->charts()) {
            texts.append({QStringLiteral("chart"), chart->title()});
            texts.append({QStringLiteral("axis"), chart->axisTitle()});
            QVERIFY(!chart->title().isEmpty() && !chart->axisTitle().isEmpty());
            for (const QAbstractSeries *s : chart->chart()->series())
                texts.append({QStringLiteral("series"), s->name()});
        }
        for (const auto &[where, text] : texts)
            QVERIFY2(!hasChinese(text), qPrintable(where + QStringLiteral(": ") + text));
        QVERIFY(!analysis.figuresText().isEmpty());
    }

    void captions_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("english");
        QTest::addRow("crank-slider's phase") << "crank_slider_form"
                                              << "Command3"
                                              << "Phase";
        QTest::addRow("crank-slider's run") << "crank_slider_form"
                                            << "Command1"
                                            << "Rotate";
        QTest::addRow("crank-slider's back") << "crank_slider_form"
                                             << "Command2"
                                             << "Back";
        QTest::addRow("crank-slider's title") << "crank_slider_form"
                                              << ""
                                              << "Crank-Slider";
        QTest::addRow("Whitworth's title") << "whitworth_form"
                                           << ""
                                           << "Whitworth Quick-Return";
        QTest::addRow("pantograph's clear") << "pantograph_form"
                                            << "Command1"
                                            << "Clear";
        QTest::addRow("menu's end of the program") << "MainForm"
                                                   << "program_end"
                                                   << "Exit Program";
    }
    void captions() {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(QString, english);
        Form *shown = navigation::show(form);
        const QObject *c = control.isEmpty() ? shown : shown->findChild<QObject *>(control);
        QVERIFY(c);
        QCOMPARE(c->property("Caption").toString(), english);
    }

    void runButton_data() {
        QTest::addColumn<QString>("form");
        QTest::addRow("pressed down") << "crank_slider_form";
        QTest::addRow("clicked") << "crank_roller_form";
    }
    // The button tells running from paused by its own caption, which in English is English:
    // a start runs the timer and relabels it "Pause", the next press stops it.
    void runButton() {
        QFETCH(QString, form);
        Form *shown = navigation::show(form);
        auto *run = shown->findChild<CommandButton *>("Command1");
        auto *timer = shown->findChild<TimerControl *>("Timer1");
        QCOMPARE(run->text(), QStringLiteral("Rotate"));
        QTest::mouseClick(run, Qt::LeftButton);
        QCOMPARE(run->text(), QStringLiteral("Pause"));
        QVERIFY(timer->interval() > 0);
        QTest::mouseClick(run, Qt::LeftButton);
        QCOMPARE(run->text(), QStringLiteral("Rotate"));
        QCOMPARE(timer->interval(), 0);
    }

    void buttonSizes_data() { addFormRows({QStringLiteral("zh_TW"), QStringLiteral("en")}); }
    // In English every button of a screen is set in one size, so that run, phase and back read
    // alike side by side; the Chinese keeps each button at the size its layout gives it.
    void buttonSizes() {
        QFETCH(QString, language);
        QFETCH(QString, form);
        QVERIFY(speak(language));
        Form *shown = navigation::show(form);
        QVERIFY(shown);
        QMap<QString, double> points;
        QSet<int> pixels;
        for (const CommandButton *button : shown->findChildren<CommandButton *>()) {
            QVERIFY(button->fontSpec());
            points.insert(button->objectName(), button->fontSpec()->points);
            pixels.insert(button->font().pixelSize());
        }
        if (language == QLatin1String("en")) {
            const QList<double> sizes = points.values();
            QVERIFY2(std::all_of(sizes.begin(), sizes.end(),
                                 [&](double p) { return p == sizes.value(0); }),
                     qPrintable(form + QStringLiteral(" sets its buttons in several sizes")));
            QVERIFY(pixels.size() <= 1);
        } else if (form == QLatin1String("crank_shaper_form")) {
            // As drawn: the run button's four characters smaller than the others' two.
            QCOMPARE(points.value(QStringLiteral("Command2")), 18.0);
            QCOMPARE(points.value(QStringLiteral("Command3")), 27.75);
            QCOMPARE(points.value(QStringLiteral("Command1")), 24.0);
        }
    }

    void splashTitle_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("proportional");
        QTest::addRow("English") << "en" << true;
        QTest::addRow("Traditional Chinese") << "zh_TW" << false;
    }
    // The English title is set in a proportional face, its narrow letters narrower than its
    // wide ones, and its first line ends in no dash; the Chinese title keeps the Ming face and
    // the dash that joins its two lines, as drawn.
    void splashTitle() {
        QFETCH(QString, language);
        QFETCH(bool, proportional);
        QVERIFY(speak(language));
        Form *shown = navigation::show(QStringLiteral("Caption_form"));
        QVERIFY(shown);
        for (const char *name : {"Label1", "Label2"}) {
            const auto *title = shown->findChild<LabelControl *>(QLatin1String(name));
            QVERIFY(title);
            const QFont font = scaledFont(title->font(), shown->scale());
            const QFontMetricsF metrics(font);
            QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")) <
                         metrics.horizontalAdvance(QStringLiteral("MMMM")),
                     proportional);
            QCOMPARE(title->caption().trimmed().endsWith(u'-'),
                     !proportional && QLatin1String(name) == QLatin1String("Label1"));
        }
    }

    void captionsFit_data() { addFormRows({QStringLiteral("zh_TW"), QStringLiteral("en")}); }
    // At the design size (15 twips to a pixel), each caption in its own font lies within its
    // control: a button's within the box its style draws captions in, a label's within its
    // box, every menu of the bar on the bar. The Chinese rows show that the measure holds for
    // the layouts as drawn.
    void captionsFit() {
        QFETCH(QString, language);
        QFETCH(QString, form);
        QVERIFY(speak(language));
        const auto table = navigation::formTable();
        const auto entry = std::find_if(table.begin(), table.end(), [&](const auto &e) {
            return form == QLatin1String(e.name);
        });
        const std::unique_ptr<Form> built(entry->make());
        const double scale = built->scale();
        QVERIFY(scale > 0 && scale <= 1 / kTwipsPerDesignPixel + 1e-9);

        for (const CommandButton *button : built->findChildren<CommandButton *>()) {
            const QFontMetricsF metrics(button->font());
            const QRect room = captionBox(button);
            const QString what = button->objectName() + QStringLiteral(" \"") + button->text() +
                                 QStringLiteral("\"");
            QVERIFY2(metrics.horizontalAdvance(button->text()) <= room.width(),
                     qPrintable(what + QStringLiteral(" is too wide")));
            QVERIFY2(metrics.height() <= room.height(),
                     qPrintable(what + QStringLiteral(" is too tall")));
        }
        for (const LabelControl *label : built->findChildren<LabelControl *>()) {
            if (label->caption().isEmpty() || isSpeedReadout(built.get(), label))
                continue;
            const QFontMetricsF metrics(scaledFont(label->font(), scale));
            const QSizeF room = labelTextRoom(label, scale);
            const QRectF ink = metrics.tightBoundingRect(label->caption());
            const QString what = label->objectName() + QStringLiteral(" \"") + label->caption() +
                                 QStringLiteral("\"");
            QVERIFY2(metrics.horizontalAdvance(label->caption()) <= room.width(),
                     qPrintable(what + QStringLiteral(" is too wide")));
            QVERIFY2(metrics.ascent() + ink.bottom() <= room.height(),
                     qPrintable(what + QStringLiteral(" is too tall")));
        }
        if (const QMenuBar *bar = built->findChild<QMenuBar *>()) {
            for (QAction *menu : bar->actions()) {
                const QRect at = bar->actionGeometry(menu);
                QVERIFY2(!at.isEmpty() && bar->rect().contains(at),
                         qPrintable(menu->text() + QStringLiteral(" is not on the menu bar")));
            }
        }
    }
};

QTEST_MAIN(LanguageTest)
#include "test_language.moc"
