// How the window looks to the user and to assistive technology: its
// decorations, its colours under a light and a dark theme, the page list's
// size and the accessible names of the controls.

#include "focusring.h"
#include "frmmain.h"
#include "frmsplash.h"
#include "palettes.h"
#include "programs.h"
#include "rfm01profile.h"
#include "rfm02profile.h"
#include "rfm12bprofile.h"
#include "rfm12profile.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <utility>

Q_DECLARE_METATYPE(const ChipProfile*)

namespace {

// Sets the application's palette for one test and puts the old one back.
class ThemeScope {
public:
    explicit ThemeScope(const QPalette& palette) : saved_(QApplication::palette()) { QApplication::setPalette(palette); }
    ~ThemeScope() { QApplication::setPalette(saved_); }
    ThemeScope(const ThemeScope&) = delete;
    ThemeScope& operator=(const ThemeScope&) = delete;

private:
    QPalette saved_;
};

// Is `widget` drawn on the window's own background, outside the pages?
bool onWindowBackground(const frmMain& window, const QWidget* widget)
{
    const QWidget* pages = window.control(QStringLiteral("SSTab1"));
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w == pages)
            return false;
    }
    return true;
}

// One row for each program of the registry, with the ink that reads best on
// its colour: black or white, whichever has the higher contrast.
void addProgramRows()
{
    QTest::addColumn<const ChipProfile*>("profile");
    QTest::addColumn<QColor>("ink");
    for (const auto& [name, profileOf] : programs()) {
        const ChipProfile& profile = profileOf();
        const QColor background(profile.background.red, profile.background.green, profile.background.blue);
        const bool white = contrast(Qt::white, background) > contrast(Qt::black, background);
        const QColor ink = white ? QColor(Qt::white) : QColor(Qt::black);
        QTest::newRow(qPrintable(QString::fromStdString(name) + (white ? ", white on " : ", black on ") + background.name()))
            << &profile << ink;
    }
}

} // namespace

class TestLook : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

private slots:
    void mainWindowAsksForTitleAndCloseBoxOnly()
    {
        frmMain window(rfm12bProfile(), folder_.path());
        window.load(false);
        const Qt::WindowFlags flags = window.windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        for (const Qt::WindowType unwanted : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                 Qt::WindowContextHelpButtonHint, Qt::MSWindowsFixedSizeDialogHint, Qt::FramelessWindowHint})
            QVERIFY2(!flags.testFlag(unwanted), qPrintable(QString::number(unwanted, 16)));
    }

    void splashHasNoTitleBarAndNoButtons()
    {
        const frmSplash splash(rfm12bProfile());
        const Qt::WindowFlags flags = splash.windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::SplashScreen);
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        for (const Qt::WindowType unwanted : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                 Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
            QVERIFY2(!flags.testFlag(unwanted), qPrintable(QString::number(unwanted, 16)));
    }

    void pageListShowsEveryEntryWhole_data() { addProgramRows(); }
    void pageListShowsEveryEntryWhole()
    {
        QFETCH(const ChipProfile*, profile);
        frmMain window(*profile, folder_.path());
        window.load(false);
        auto* list = qobject_cast<QListWidget*>(window.control(QStringLiteral("lstTabs")));
        QVERIFY(list != nullptr);
        QCOMPARE(list->count(), profile->pageCount());
        const QRect viewport = list->viewport()->rect();
        for (int row = 0; row < list->count(); ++row)
            QVERIFY2(viewport.contains(list->visualItemRect(list->item(row))), qPrintable(list->item(row)->text()));
        QCOMPARE(list->verticalScrollBar()->maximum(), 0);
    }

    void everyKindOfControlSaysWhatItIs_data()
    {
        QTest::addColumn<const ChipProfile*>("profile");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        const ChipProfile* t = &rfm12bProfile();
        const ChipProfile* p = &rfm12Profile();
        const ChipProfile* o = &rfm01Profile();
        const ChipProfile* q = &rfm02Profile();
        QTest::newRow("Tarnwick, field with its unit") << t << "txtCenterFrequency" << "Center frequency, MHz";
        QTest::newRow("Tarnwick, hex digits field") << t << "txtParamF" << "f11 ... f0, hex";
        QTest::newRow("Tarnwick, list") << t << "cboBandSelect" << "b1 ... b0";
        QTest::newRow("Tarnwick, digit after a list") << t << "txtBandSelect" << "b1 ... b0, hex";
        QTest::newRow("Tarnwick, bit box") << t << "chkConfiguration(7)" << "Bit 7, el : Enable TX register";
        QTest::newRow("Tarnwick, fixed bit box") << t << "chkConfiguration(15)" << "Bit 15, fixed to 1";
        QTest::newRow("Tarnwick, fixed bit box at 0") << t << "chkConfiguration(14)" << "Bit 14, fixed to 0";
        QTest::newRow("Tarnwick, command word") << t << "txtConfiguration" << "Command word, hex";
        QTest::newRow("Tarnwick, page list") << t << "lstTabs" << "Jump to";
        QTest::newRow("Tarnwick, recognizer field") << t << "txtAutoSelect" << "Tab by Code, hex";
        QTest::newRow("Tarnwick, comment prefix") << t << "txtCommentPrefix" << "Comment Prefix";
        QTest::newRow("Tarnwick, button with a shortcut") << t << "cmdExit" << "Exit";
        QTest::newRow("Tarnwick, button") << t << "cmdGenerateOutput" << "Generate !";
        QTest::newRow("Tarnwick, option box") << t << "chkPICASM" << "Use PIC ASM Syntax";
        QTest::newRow("Pellinor, field with its unit") << p << "txtBitrate" << "Bitrate, kbps";
        QTest::newRow("Pellinor, bit box") << p << "chkConfiguration(6)" << "Bit 6, ef : Enable RX FIFO buffer";
        QTest::newRow("Pellinor, list") << p << "cboCapSelect" << "x3 ... x0";
        QTest::newRow("Orvanne, list") << o << "cboReceiverBW" << "Receiver bandwidth";
        QTest::newRow("Orvanne, field with its unit") << o << "txtLowBattV" << "Low Batt Voltage, V";
        QTest::newRow("Orvanne, bit box") << o << "chkConfiguration(11)" << "Bit 11, b0 : Band select Bit 0";
        QTest::newRow("Quessel, list") << q << "cboTXPower" << "Output Power";
        QTest::newRow("Quessel, command word") << q << "txtTXControl" << "Command word, hex";
        QTest::newRow("Quessel, fixed bit box") << q << "chkConfiguration(15)" << "Bit 15, fixed to 1";
    }
    void everyKindOfControlSaysWhatItIs()
    {
        QFETCH(const ChipProfile*, profile);
        QFETCH(QString, control);
        QFETCH(QString, name);
        frmMain window(*profile, folder_.path());
        window.load(false);
        QWidget* widget = window.control(control);
        QVERIFY(widget != nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible != nullptr);
        // Qt on X11 reports a drop-down list's current item as its name and
        // names the list through its label (see the next test); elsewhere
        // the name set on the list is reported.
        if (qobject_cast<QComboBox*>(widget) != nullptr)
            QCOMPARE(widget->accessibleName(), name);
        else
            QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void captionsAreTheLabelsOfTheirFields_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::newRow("field") << "txtCenterFrequency" << "Center frequency :";
        QTest::newRow("list") << "cboBandSelect" << "b1 ... b0 :";
        QTest::newRow("list of the capacitor") << "cboCapSelect" << "x3 ... x0 :";
        QTest::newRow("bit box") << "chkConfiguration(7)" << "7 :";
        QTest::newRow("comment prefix") << "txtCommentPrefix" << "Comment Prefix :";
    }
    void captionsAreTheLabelsOfTheirFields()
    {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        frmMain window(rfm12bProfile(), folder_.path());
        window.load(false);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window.control(control));
        QVERIFY(accessible != nullptr);
        const auto labels = accessible->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), caption);
    }

    void textOnTheProgrammeColourIsReadable_data() { addProgramRows(); }
    void textOnTheProgrammeColourIsReadable()
    {
        QFETCH(const ChipProfile*, profile);
        QFETCH(QColor, ink);
        frmMain window(*profile, folder_.path());
        window.load(false);
        const QColor background = window.palette().color(QPalette::Window);
        QCOMPARE(background, QColor(profile->background.red, profile->background.green, profile->background.blue));
        int checked = 0;
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            if (!onWindowBackground(window, widget)
                || !(qobject_cast<QLabel*>(widget) || qobject_cast<QCheckBox*>(widget) || qobject_cast<QGroupBox*>(widget)))
                continue;
            const QColor text = widget->palette().color(QPalette::WindowText);
            QCOMPARE(text, ink);
            QVERIFY2(contrast(text, background) >= 4.5, qPrintable(widget->objectName() + QString::number(contrast(text, background))));
            ++checked;
        }
        // Jump to, Tab by Code, h, Comment Prefix, the group, its Fill In and the three options.
        QCOMPARE(checked, 9);
    }

    void autoSelectFrameStandsOutFromTheBackground_data() { addProgramRows(); }
    void autoSelectFrameStandsOutFromTheBackground()
    {
        QFETCH(const ChipProfile*, profile);
        frmMain window(*profile, folder_.path());
        window.load(false);
        auto* group = window.findChild<QGroupBox*>(QStringLiteral("fraAutoSelect"));
        QVERIFY(group != nullptr);
        const QColor background = window.palette().color(QPalette::Window);
        // Along the middle row, from the left edge inwards: the frame's line
        // comes before any control and reaches the 3:1 that a line needs.
        const QImage image = group->grab().toImage();
        const int y = image.height() / 2;
        double best = 1;
        for (int x = 0; x < 6 && x < image.width(); ++x)
            best = std::max(best, contrast(image.pixelColor(x, y), background));
        QVERIFY2(best >= 3.0, qPrintable(QString::number(best)));
    }

    // The focus mark of every kind of control stands out, by at least the
    // 3:1 of a line, from what was there before it (the frame colour or the
    // page) and from the control's own colour, on each side, light and dark.
    void theFocusMarkStandsOut_data()
    {
        QTest::addColumn<const ChipProfile*>("profile");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("dark");
        const std::pair<const ChipProfile*, const char*> rows[] = {
            {&rfm12bProfile(), "cmdPORAll"},
            {&rfm12bProfile(), "chkPICASM"},
            {&rfm12bProfile(), "chkAutoSelectFillIn"},
            {&rfm12bProfile(), "txtCommentPrefix"},
            {&rfm12bProfile(), "chkConfiguration(7)"},
            {&rfm12bProfile(), "cboBandSelect"},
            {&rfm12bProfile(), "lstTabs"},
            {&rfm01Profile(), "chkPICASM"},
            {&rfm01Profile(), "cmdGenerateOutput"},
            {&rfm02Profile(), "cmdExit"},
        };
        for (const auto& [profile, control] : rows)
            for (const bool dark : {false, true})
                QTest::addRow("%s %s %s", profile->title.c_str(), control, dark ? "dark" : "light")
                    << profile << QString::fromLatin1(control) << dark;
    }
    void theFocusMarkStandsOut()
    {
        QFETCH(const ChipProfile*, profile);
        QFETCH(QString, control);
        QFETCH(bool, dark);
        const ThemeScope theme(dark ? darkPalette() : QApplication::palette());
        frmMain window(*profile, folder_.path());
        window.load(false);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget* widget = window.control(control);
        QVERIFY(widget != nullptr);
        QWidget* elsewhere = window.control(control == QStringLiteral("txtAutoSelect") ? QStringLiteral("txtCommentPrefix")
                                                                                     : QStringLiteral("txtAutoSelect"));
        elsewhere->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // The whole content, wherever the mark lies in it.
        QWidget* behind = window.findChild<QScrollArea*>(QStringLiteral("scrContent"))->widget();
        const QImage before = behind->grab().toImage();
        widget->setFocus(Qt::TabFocusReason);
        QVERIFY(widget->hasFocus());
        QCoreApplication::processEvents();
        const QImage after = behind->grab().toImage();

        const QRect edge(widget->mapTo(behind, QPoint(0, 0)), widget->size());
        // The control's own colour, just inside its corner.
        const QColor own = before.pixelColor(edge.topLeft() + QPoint(3, 3));
        // From the middle of each side outwards, through the mark.
        const std::pair<QPoint, QPoint> sides[] = {
            {QPoint(edge.left(), edge.center().y()), QPoint(-1, 0)},
            {QPoint(edge.right(), edge.center().y()), QPoint(1, 0)},
            {QPoint(edge.center().x(), edge.top()), QPoint(0, -1)},
            {QPoint(edge.center().x(), edge.bottom()), QPoint(0, 1)},
        };
        for (const auto& [start, outwards] : sides) {
            double fromBefore = 1;
            double fromControl = 1;
            for (int step = 1; step <= FocusRing::kWidth; ++step) {
                const QPoint at = start + outwards * step;
                QVERIFY(before.rect().contains(at));
                fromBefore = std::max(fromBefore, contrast(after.pixelColor(at), before.pixelColor(at)));
                fromControl = std::max(fromControl, contrast(after.pixelColor(at), own));
            }
            QVERIFY2(fromBefore >= 3.0, qPrintable(QStringLiteral("against the frame %1").arg(fromBefore)));
            QVERIFY2(fromControl >= 3.0, qPrintable(QStringLiteral("against the control %1").arg(fromControl)));
        }
    }

    // A newcomer finds what a control is for by hovering over it; the
    // captions stay as they are.
    void theControlsExplainThemselvesOnHovering_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("explains");
        QTest::newRow("POR All") << "cmdPORAll" << "POR All" << "Power-on reset: every word";
        QTest::newRow("POR Single") << "cmdPORSingle" << "POR Single" << "Power-on reset of this page";
        QTest::newRow("recognizer") << "txtAutoSelect" << ""
                                    << "to find its page; with Fill In the page takes the word";
        QTest::newRow("Fill In") << "chkAutoSelectFillIn" << "Fill In" << "the page that Tab by Code finds takes the word";
        QTest::newRow("PIC syntax") << "chkPICASM" << "Use PIC ASM Syntax" << "applies to the next Generate";
        QTest::newRow("comments") << "chkIncludeComments" << "Include Comments" << "applies to the next Generate";
        QTest::newRow("extended comments") << "chkExtendedComments" << "Use extended Comments"
                                           << "applies to the next Generate";
        QTest::newRow("comment prefix") << "txtCommentPrefix" << ";" << "applies to the next Generate";
        QTest::newRow("bit of a field") << "chkConfiguration(3)" << "x3 : Crystal load capacitor Bit3"
                                        << "x3 ... x0: Crystal load capacitor (bit 3 of 4)";
        QTest::newRow("bit of its own") << "chkConfiguration(7)" << "el : Enable TX register"
                                        << "el: Enable TX register";
        QTest::newRow("reserved band") << "txtCenterFrequency" << "N/A"
                                       << "Choose the band on the Configuration page first";
    }
    void theControlsExplainThemselvesOnHovering()
    {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(QString, explains);
        frmMain window(rfm12bProfile(), folder_.path());
        window.load(false);
        QWidget* widget = window.control(control);
        QVERIFY(widget != nullptr);
        QVERIFY2(widget->toolTip().contains(explains), qPrintable(widget->toolTip()));
        const std::string shown = window.editor().controls().at(
            control.contains(QLatin1Char('(')) ? control.section(QLatin1Char('('), 0, 0).toStdString() : control.toStdString()).text;
        if (auto* box = qobject_cast<QAbstractButton*>(widget))
            QCOMPARE(box->text(), caption);
        else if (auto* field = qobject_cast<QLineEdit*>(widget))
            QCOMPARE(field->text(), caption.isEmpty() ? qs(shown) : caption);
    }

    // Every bit box that a field sets names its field on hovering, in every
    // program; a fixed bit has nothing to explain.
    void everyParameterBitNamesItsField_data() { addProgramRows(); }
    void everyParameterBitNamesItsField()
    {
        QFETCH(const ChipProfile*, profile);
        frmMain window(*profile, folder_.path());
        for (std::size_t page = 0; page < profile->table.size(); ++page) {
            const CommandDef& command = profile->table[page];
            for (int bit = 0; bit < 16; ++bit) {
                const QString name = qs(command.bitBoxes) + QStringLiteral("(%1)").arg(bit);
                const QString tip = window.control(name)->toolTip();
                QCOMPARE(tip.isEmpty(), command.isFixed(bit));
                if (!command.isFixed(bit))
                    QVERIFY2(tip.contains(QStringLiteral(": ")), qPrintable(name + tip));
            }
        }
    }

    // No bit box leaves a newcomer with the bare "a value of ... shown in the
    // fields below": every field of every page says what it sets, on each of
    // its bits, in every program.
    void everyFieldSaysWhatItSets_data() { addProgramRows(); }
    void everyFieldSaysWhatItSets()
    {
        QFETCH(const ChipProfile*, profile);
        frmMain window(*profile, folder_.path());
        int boxes = 0;
        for (std::size_t page = 0; page < profile->table.size(); ++page) {
            const CommandDef& command = profile->table[page];
            for (const FieldDecl& field : profile->pages[page].fields) {
                const QString symbol = QString::fromStdString(fieldSymbol(field));
                const QString range = field.width == 1
                    ? symbol
                    : symbol + QString::number(field.width - 1) + QStringLiteral(" ... ") + symbol + QStringLiteral("0");
                for (int bit = field.lsb; bit < field.lsb + field.width; ++bit) {
                    const QString name = qs(command.bitBoxes) + QStringLiteral("(%1)").arg(bit);
                    const QString tip = window.control(name)->toolTip();
                    QVERIFY2(tip.startsWith(range + QStringLiteral(": ")), qPrintable(name + QStringLiteral(": ") + tip));
                    QVERIFY2(tip.size() > range.size() + 2, qPrintable(name));
                    QVERIFY2(!tip.contains(QStringLiteral("shown in the fields below")), qPrintable(name + QStringLiteral(": ") + tip));
                    ++boxes;
                }
            }
        }
        QVERIFY(boxes > 0);
    }

    // The fields whose caption is only their bits say what the page turns
    // them into, with the module's data sheet formula and constants.
    void theBitFieldsGiveTheirFormula_data()
    {
        QTest::addColumn<const ChipProfile*>("profile");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("tip");
        QTest::newRow("Tarnwick, deviation") << &rfm12bProfile() << "chkTXControl(5)"
                                             << "m3 ... m0: FSK deviation = 15 kHz x (m + 1) (bit 1 of 4)";
        QTest::newRow("Tarnwick, shift sign")
            << &rfm12bProfile() << "chkTXControl(8)"
            << "mp: sign of the FSK shift\noutput frequency = f0 + (-1)^SIGN x 15 kHz x (m + 1), SIGN = mp XOR the data bit";
        QTest::newRow("Tarnwick, bit rate") << &rfm12bProfile() << "chkDataRate(0)"
                                            << "r6 ... r0: bit rate parameter R, 0 to 127 (bit 0 of 7)\n"
                                               "bit rate = 10000 kbps / 29 / (R + 1) / (1 + 7 x cs)";
        QTest::newRow("Tarnwick, prescaler") << &rfm12bProfile() << "chkDataRate(7)"
                                             << "cs: prescaler: set, it divides the bit rate by 8\n"
                                                "bit rate = 10000 kbps / 29 / (R + 1) / (1 + 7 x cs)";
        QTest::newRow("Tarnwick, wake-up exponent") << &rfm12bProfile() << "chkWakeUp(12)"
                                                    << "r4 ... r0: exponent R of the wake-up period, 0 to 29 (bit 4 of 5)\n"
                                                       "T = (1.03 x M x 2^R + 0.5) ms";
        QTest::newRow("Tarnwick, wake-up mantissa") << &rfm12bProfile() << "chkWakeUp(7)"
                                                    << "m7 ... m0: mantissa M of the wake-up period (bit 7 of 8)\n"
                                                       "T = (1.03 x M x 2^R + 0.5) ms\n"
                                                       "and of the low duty-cycle: duty-cycle = (2 x D + 1) / M x 100 %";
        QTest::newRow("Tarnwick, duty-cycle") << &rfm12bProfile() << "chkDutyCycle(1)"
                                              << "d6 ... d0: on-time D of the low duty-cycle mode (bit 0 of 7)\n"
                                                 "duty-cycle = (2 x D + 1) / M x 100 %, M from the Wake-Up Timer word";
        QTest::newRow("Tarnwick, frequency") << &rfm12bProfile() << "chkFrequency(11)"
                                             << "f11 ... f0: frequency parameter F, 96 to 3903 from the frequency entries"
                                                " (bit 11 of 12)\n"
                                                "centre frequency = 10 MHz x C1 x (C2 + F / 4000),\n"
                                                "C1 and C2 by the band b of the Configuration word:\n"
                                                "b = 0: reserved, no frequency\n"
                                                "b = 1: C1 = 1, C2 = 43: 430 MHz + F x 2.5 kHz\n"
                                                "b = 2: C1 = 2, C2 = 43: 860 MHz + F x 5 kHz\n"
                                                "b = 3: C1 = 3, C2 = 30: 900 MHz + F x 7.5 kHz";
        QTest::newRow("Pellinor, wake-up exponent") << &rfm12Profile() << "chkWakeUp(8)"
                                                    << "r4 ... r0: exponent R of the wake-up period, 0 to 29 (bit 0 of 5)\n"
                                                       "T = M x 2^R ms";
        QTest::newRow("Orvanne, 315 MHz band") << &rfm01Profile() << "chkFrequency(0)"
                                               << "f11 ... f0: frequency parameter F, 96 to 3903 from the frequency entries"
                                                  " (bit 0 of 12)\n"
                                                  "centre frequency = 10 MHz x C1 x (C2 + F / 4000),\n"
                                                  "C1 and C2 by the band b of the Configuration word:\n"
                                                  "b = 0: C1 = 1, C2 = 31: 310 MHz + F x 2.5 kHz\n"
                                                  "b = 1: C1 = 1, C2 = 43: 430 MHz + F x 2.5 kHz\n"
                                                  "b = 2: C1 = 2, C2 = 43: 860 MHz + F x 5 kHz\n"
                                                  "b = 3: C1 = 3, C2 = 30: 900 MHz + F x 7.5 kHz";
        QTest::newRow("Orvanne, wake-up exponent") << &rfm01Profile() << "chkWakeUp(8)"
                                                   << "r4 ... r0: exponent R of the wake-up period, 0 to 31 (bit 0 of 5)\n"
                                                      "T = M x 2^R ms";
        QTest::newRow("Quessel, bit rate") << &rfm02Profile() << "chkDataRate(0)"
                                           << "r7 ... r0: bit rate parameter R, 0 to 255 (bit 0 of 8)\n"
                                              "bit rate = 10000 kbps / 29 / (R + 1)";
        QTest::newRow("Quessel, deviation") << &rfm02Profile() << "chkConfiguration(0)"
                                            << "m2 ... m0: FSK deviation = 30 kHz x (m + 1) (bit 0 of 3)";
        QTest::newRow("Quessel, wake-up mantissa") << &rfm02Profile() << "chkWakeUp(0)"
                                                   << "m7 ... m0: mantissa M of the wake-up period (bit 0 of 8)\n"
                                                      "T = M x 2^R ms";
        QTest::newRow("Quessel, sleep") << &rfm02Profile() << "chkSleep(0)"
                                        << "s7 ... s0: sleep count: the module sleeps after s periods of the clock output"
                                           " (bit 0 of 8)";
    }
    void theBitFieldsGiveTheirFormula()
    {
        QFETCH(const ChipProfile*, profile);
        QFETCH(QString, box);
        QFETCH(QString, tip);
        frmMain window(*profile, folder_.path());
        QWidget* widget = window.control(box);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->toolTip(), tip);
    }

    // Once a band is chosen the centre frequency takes a value and has
    // nothing to explain.
    void theCentreFrequencyExplainsOnlyWhileItWaitsForABand()
    {
        frmMain window(rfm12bProfile(), folder_.path());
        window.load(false);
        QWidget* centre = window.control(QStringLiteral("txtCenterFrequency"));
        QVERIFY(!centre->toolTip().isEmpty());
        auto* band = qobject_cast<QComboBox*>(window.control(QStringLiteral("cboBandSelect")));
        band->setCurrentIndex(1);
        emit band->activated(1);
        QVERIFY(window.editor().controls().at("txtCenterFrequency").text != "N/A");
        QCOMPARE(centre->toolTip(), QString());
    }

    void controlsKeepTheThemeColours_data()
    {
        QTest::addColumn<const ChipProfile*>("profile");
        QTest::addColumn<QString>("control");
        QTest::newRow("Quessel, bit box on a page") << &rfm02Profile() << QStringLiteral("chkConfiguration(7)");
        QTest::newRow("Quessel, field on a page") << &rfm02Profile() << QStringLiteral("txtConfiguration");
        QTest::newRow("Quessel, option box") << &rfm02Profile() << QStringLiteral("chkPICASM");
        QTest::newRow("Quessel, pages") << &rfm02Profile() << QStringLiteral("SSTab1");
        QTest::newRow("Tarnwick, recognizer box") << &rfm12bProfile() << QStringLiteral("chkAutoSelectFillIn");
        QTest::newRow("Tarnwick, list on a page") << &rfm12bProfile() << QStringLiteral("cboBandSelect");
        QTest::newRow("Pellinor, button") << &rfm12Profile() << QStringLiteral("cmdPORAll");
        QTest::newRow("Orvanne, comment prefix") << &rfm01Profile() << QStringLiteral("txtCommentPrefix");
    }
    void controlsKeepTheThemeColours()
    {
        QFETCH(const ChipProfile*, profile);
        QFETCH(QString, control);
        frmMain window(*profile, folder_.path());
        window.load(false);
        const QColor programme = window.palette().color(QPalette::Window);
        QWidget* widget = window.control(control);
        QVERIFY(widget != nullptr);
        const QPalette theme = QApplication::palette();
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::Text,
                 QPalette::ButtonText, QPalette::Light, QPalette::Dark, QPalette::Mid}) {
            QVERIFY2(widget->palette().color(role) != programme, qPrintable(QString::number(role)));
            QCOMPARE(widget->palette().color(role), theme.color(role));
        }
    }

    void readOnlyFieldHasNoEntryBackground()
    {
        frmMain window(rfm12bProfile(), folder_.path());
        window.load(false);
        // The POR band of Tarnwick is the reserved one: no centre frequency.
        QCOMPARE(window.editor().controls().at("txtCenterFrequency").text, std::string("N/A"));
        auto* readOnly = qobject_cast<QLineEdit*>(window.control(QStringLiteral("txtCenterFrequency")));
        auto* writable = qobject_cast<QLineEdit*>(window.control(QStringLiteral("txtParamF")));
        QVERIFY(readOnly->isReadOnly());
        QVERIFY(!writable->isReadOnly());
        QCOMPARE(readOnly->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));
        QVERIFY(readOnly->palette().color(QPalette::Base) != writable->palette().color(QPalette::Base));
        QCOMPARE(writable->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    }

    void fixedBackgroundsKeepDarkTextUnderADarkTheme_data()
    {
        QTest::addColumn<bool>("themeFirst");
        QTest::newRow("dark theme set before the window") << true;
        QTest::newRow("dark theme set while the window is open") << false;
    }
    void fixedBackgroundsKeepDarkTextUnderADarkTheme()
    {
        QFETCH(bool, themeFirst);
        std::unique_ptr<ThemeScope> theme;
        if (themeFirst)
            theme = std::make_unique<ThemeScope>(darkPalette());
        frmMain window(rfm12bProfile(), folder_.path());
        window.load(false);
        if (!themeFirst)
            theme = std::make_unique<ThemeScope>(darkPalette());
        for (const char* name : {"lstTabs", "txtOutput"}) {
            const QPalette palette = window.control(QString::fromLatin1(name))->palette();
            QVERIFY2(contrast(palette.color(QPalette::Text), palette.color(QPalette::Base)) >= 4.5, name);
        }
        QCOMPARE(window.control(QStringLiteral("lstTabs"))->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(window.control(QStringLiteral("txtOutput"))->palette().color(QPalette::Base), QColor(192, 255, 255));
        // Text on the programme colour does not follow the theme, and what is
        // on the pages does.
        const QLabel* prefix = nullptr;
        for (const QLabel* label : window.findChildren<QLabel*>())
            if (label->text() == QStringLiteral("Comment Prefix :"))
                prefix = label;
        QVERIFY(prefix != nullptr);
        QCOMPARE(prefix->palette().color(QPalette::WindowText), QColor(Qt::white));
        const QPalette page = window.control(QStringLiteral("chkConfiguration(7)"))->palette();
        QCOMPARE(page.color(QPalette::WindowText), darkPalette().color(QPalette::WindowText));
        QCOMPARE(page.color(QPalette::Window), darkPalette().color(QPalette::Window));
        const QPalette field = window.control(QStringLiteral("txtParamF"))->palette();
        QCOMPARE(field.color(QPalette::Base), darkPalette().color(QPalette::Base));
        QCOMPARE(window.control(QStringLiteral("txtCenterFrequency"))->palette().color(QPalette::Base),
            darkPalette().color(QPalette::Window));
    }
};

QTEST_MAIN(TestLook)
#include "test_look.moc"
