// What only the real window has: the splash, the title, colours, object names,
// the key filters on real key events, and real message boxes.

#include "configfile.h"
#include "frmmain.h"
#include "rfm01profile.h"
#include "rfm02profile.h"
#include "rfm12bprofile.h"
#include "rfm12profile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QWheelEvent>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>

#include <functional>
#include <vector>

class TestWindow : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    // Clicks into a widget the way a person does, so that it takes the focus.
    static void focusByClick(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }

    static void activate(frmMain& window)
    {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

private slots:
    void splashComesFirstAndTheMainWindowAfterIt()
    {
        frmMain window(rfm12bProfile(), folder_.path());
        bool checkedDuringSplash = false;
        QTimer::singleShot(200, this, [&] {
            QWidget* splash = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String("frmSplash") && top->isVisible())
                    splash = top;
            QVERIFY(splash != nullptr);
            QVERIFY(!window.isVisible());
            auto* timer = window.findChild<QTimer*>(QStringLiteral("tmrTimer1"));
            QVERIFY(timer != nullptr);
            QCOMPARE(timer->interval(), 4000);
            QVERIFY(timer->isActive());
            QCOMPARE(splash->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 1.0.0"));
            QCOMPARE(splash->findChild<QLabel*>(QStringLiteral("lblProductName"))->text(), QStringLiteral("Tarnwick"));
            checkedDuringSplash = true;
        });
        QElapsedTimer clock;
        clock.start();
        window.load();
        QVERIFY(checkedDuringSplash);
        QVERIFY(clock.elapsed() >= 3900);
        QVERIFY(window.isVisible());
        QVERIFY(window.splashDone());
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(top->objectName() != QLatin1String("frmSplash") || !top->isVisible());
        QCOMPARE(window.findChild<QTimer*>(QStringLiteral("tmrTimer1"))->interval(), 0);

        // A second load in the same run shows no splash.
        QElapsedTimer again;
        again.start();
        window.load();
        QVERIFY(again.elapsed() < 3000);
    }

    void titleColoursAndObjectNames()
    {
        frmMain window(rfm12bProfile(), folder_.path());
        window.load(false);
        QVERIFY(window.windowTitle().startsWith(QStringLiteral("Tarnwick V1.0.0 - ")));
        QCOMPARE(window.palette().color(QPalette::Window), QColor(0, 128, 128));
        QCOMPARE(window.control(QStringLiteral("txtOutput"))->palette().color(QPalette::Base), QColor(192, 255, 255));
        QCOMPARE(window.control(QStringLiteral("lstTabs"))->palette().color(QPalette::Base), QColor(255, 255, 192));
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window.minimumSize(), window.maximumSize());

        for (const std::string& name : window.editor().controls().order()) {
            const QString qName = QString::fromStdString(name);
            if (window.editor().controls().at(name).kind == ControlKind::BitBoxes) {
                for (int bit = 0; bit < 16; ++bit) {
                    const QString box = QStringLiteral("%1(%2)").arg(qName).arg(bit);
                    QVERIFY2(window.findChild<QCheckBox*>(box) != nullptr, qPrintable(box));
                }
            } else {
                QWidget* widget = window.findChild<QWidget*>(qName);
                QVERIFY2(widget != nullptr && widget == window.control(qName), qPrintable(qName));
            }
        }
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        QCOMPARE(tabs->count(), 14);
        QCOMPARE(tabs->tabText(13), QStringLiteral("LB Det./Clock Div."));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("cmdGenerateOutput"))->font().bold(), true);
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("txtPLL"))->alignment(), Qt::AlignCenter);
    }

    void eachProgramHasItsTitleAndBackground_data()
    {
        QTest::addColumn<const ChipProfile*>("profile");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QColor>("background");
        QTest::newRow("Tarnwick") << &rfm12bProfile()
                                  << QStringLiteral("Tarnwick V1.0.0 - RFM12B command words, bit by bit - by the RFM tools team")
                                  << QColor(0, 128, 128);
        QTest::newRow("Quessel") << &rfm02Profile()
                                 << QStringLiteral("Quessel V1.0.4 - RFM02 command words, bit by bit - by the RFM tools team")
                                 << QColor(192, 0, 0);
        QTest::newRow("Pellinor") << &rfm12Profile()
                                  << QStringLiteral("Pellinor V1.0.4 - RFM12 command words, bit by bit - by the RFM tools team")
                                  << QColor(0, 0, 192);
        QTest::newRow("Orvanne") << &rfm01Profile()
                                 << QStringLiteral("Orvanne V1.0.4 - RFM01 command words, bit by bit - by the RFM tools team")
                                 << QColor(0, 192, 0);
    }

    void eachProgramHasItsTitleAndBackground()
    {
        QFETCH(const ChipProfile*, profile);
        QFETCH(QString, title);
        QFETCH(QColor, background);
        frmMain window(*profile, folder_.path());
        window.load(false);
        QCOMPARE(window.windowTitle(), title);
        QCOMPARE(window.palette().color(QPalette::Window), background);
    }

    void keyFiltersActOnRealKeyEvents()
    {
        frmMain window(rfm12bProfile(), folder_.path());
        window.load(false);
        activate(window);
        QTest::mouseClick(window.control(QStringLiteral("chkExtendedComments")), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        QCOMPARE(window.editor().controls().state("chkExtendedComments"), 0);
        window.findChild<QListWidget*>(QStringLiteral("lstTabs"))->setCurrentRow(1);
        auto* field = window.findChild<QLineEdit*>(QStringLiteral("txtPowerManagement"));
        focusByClick(field);
        QVERIFY(field->hasFocus());
        field->selectAll();

        QGuiApplication::clipboard()->setText(QStringLiteral("12"));
        QWindow* input = window.windowHandle();
        const QString before = field->text();
        // The editing shortcuts are commands, not typed characters.
        QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("12"));
        QTest::keySequence(input, QKeySequence(QKeySequence::Undo));
        QCOMPARE(field->text(), before);
        QTest::keySequence(input, QKeySequence(QKeySequence::Redo));
        QCOMPARE(field->text(), QStringLiteral("12"));
        QTest::keyClick(input, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("12"));
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(input, 'f');
        QTest::keyClick(input, Qt::Key_G);
        QTest::keyClick(input, Qt::Key_Minus);
        QTest::keyClick(input, Qt::Key_Space);
        QTest::keyClick(input, 'a');
        QCOMPARE(field->text(), QStringLiteral("FA"));
        QTest::keyClick(input, Qt::Key_Backspace);
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(field->text(), QStringLiteral("820F"));
        QCOMPARE(window.editor().word(1), 0x820F);

        // Enter or Escape in the comment prefix moves on to Generate; a
        // second Enter generates.
        auto* prefix = window.findChild<QLineEdit*>(QStringLiteral("txtCommentPrefix"));
        focusByClick(prefix);
        QTest::keyClick(input, Qt::Key_Escape);
        QCOMPARE(prefix->text(), QStringLiteral(";"));
        QVERIFY(window.control(QStringLiteral("cmdGenerateOutput"))->hasFocus());
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(window.findChild<QPlainTextEdit*>(QStringLiteral("txtOutput"))->toPlainText(),
            QStringLiteral(";RFM12B - Power Management Command\n820F\n\n"));
    }

    void typedKeysAndTheWheelLeaveTheBandListAlone()
    {
        frmMain window(rfm12bProfile(), folder_.path());
        window.load(false);
        activate(window);
        auto* band = window.findChild<QComboBox*>(QStringLiteral("cboBandSelect"));
        band->setFocus(Qt::MouseFocusReason);
        QVERIFY(band->hasFocus());
        // Up, Down and the other navigation keys choose here as in any list.
        for (Qt::Key key : {Qt::Key_9, Qt::Key_R, Qt::Key_3})
            QTest::keyClick(window.windowHandle(), key);
        QWheelEvent wheel(QPointF(5, 5), band->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(band, &wheel);
        QCOMPARE(band->currentIndex(), 0);
        QCOMPARE(window.editor().word(0), 0x8008);

        // The receiver lists have no such guard: the keyboard moves them.
        auto* bandwidth = window.findChild<QComboBox*>(QStringLiteral("cboReceiverBW"));
        bandwidth->setFocus(Qt::MouseFocusReason);
        const int before = bandwidth->currentIndex();
        QTest::keyClick(window.windowHandle(), Qt::Key_Down);
        QCOMPARE(bandwidth->currentIndex(), before + 1);
    }

    void theHexUnitShowsOnlyWhereThePageHasIt_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("unit");
        QTest::newRow("Sleep") << 6 << "txtSleep" << false;
        QTest::newRow("Power Setting") << 4 << "txtTXControl" << false;
        QTest::newRow("PLL") << 8 << "txtPLL" << true;
    }

    void theHexUnitShowsOnlyWhereThePageHasIt()
    {
        QFETCH(int, page);
        QFETCH(QString, field);
        QFETCH(bool, unit);
        frmMain window(rfm02Profile(), folder_.path());
        window.load(false);
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        tabs->setCurrentIndex(page);
        QCoreApplication::processEvents();
        QWidget* hex = window.control(field);
        QWidget* pageWidget = tabs->widget(page);
        const QRect row(hex->mapTo(pageWidget, QPoint(0, 0)), hex->size());
        bool found = false;
        for (QLabel* label : pageWidget->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text() != QLatin1String("h"))
                continue;
            const QRect at(label->mapTo(pageWidget, QPoint(0, 0)), label->size());
            if (at.left() >= row.right() && at.center().y() >= row.top() && at.center().y() <= row.bottom())
                found = true;
        }
        QCOMPARE(found, unit);
    }

    void messageBoxesCarryTheTitleAndNoIcon()
    {
        frmMain window(rfm12bProfile(), folder_.path());
        window.load(false);
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::Information;
        QAbstractButton* defaultButton = nullptr;
        QAbstractButton* yes = nullptr;
        window.prompter().setAnswerer([&](QMessageBox& box) {
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            defaultButton = box.defaultButton();
            yes = box.button(QMessageBox::Yes);
            QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
        });
        QTest::mouseClick(window.control(QStringLiteral("cmdPORAll")), Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("Tarnwick"));
        QCOMPARE(text, QStringLiteral("Really reset ALL values to POR defaults ?"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QVERIFY(yes != nullptr);
        QCOMPARE(defaultButton, yes);
    }

    // A box is wide enough for its title beside a title bar's icon and
    // buttons, and a long path breaks only after its separators.
    void messageBoxesShowTheirTitleWholeAndBreakPathsAtSeparators_data()
    {
        QTest::addColumn<QString>("message");
        QString path = QStringLiteral("/home");
        for (int i = 0; i < 30; ++i)
            path += QStringLiteral("/folder-with-a-long-name-%1").arg(i);
        QTest::newRow("short notice") << QStringLiteral("Invalid command !");
        QTest::newRow("path") << QStringLiteral("The settings could not be saved to ") + path
                + QStringLiteral("/~global.cfg\r\nPermission denied");
        QTest::newRow("short path") << QStringLiteral("The settings were saved to /tmp/a/~global.cfg\r\nNo sync");
    }

    void messageBoxesShowTheirTitleWholeAndBreakPathsAtSeparators()
    {
        QFETCH(QString, message);
        frmMain window(rfm12bProfile(), folder_.path());
        window.load(false);
        bool shown = false;
        int width = 0;
        int titleBar = 0;
        QString text;
        QString shownText;
        QFont font;
        int labelWidth = 0;
        bool wraps = false;
        window.prompter().setAnswerer([&](QMessageBox& box) {
            shown = true;
            width = box.width();
            QFont bold = box.font();
            bold.setBold(true);
            titleBar = QFontMetrics(bold).horizontalAdvance(box.windowTitle())
                + 4 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
            text = QtPrompter::messageOf(box);
            if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                shownText = label->text();
                font = label->font();
                labelWidth = label->contentsRect().width();
                wraps = label->wordWrap();
            }
            QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        });
        window.prompter().notify(message.toStdString());
        QTRY_VERIFY(shown);
        QVERIFY2(width > titleBar, qPrintable(QStringLiteral("%1 <= %2").arg(width).arg(titleBar)));
        QCOMPARE(text, QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(!shownText.isEmpty());
        // A label that does not wrap shows each line whole. One that wraps
        // ends each line that does not end its paragraph at a blank or after
        // a path's separator, as its own layout lays it out.
        if (!wraps)
            return;
        int broken = 0;
        for (const QString& paragraph : shownText.split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            QList<QTextLine> lines;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(labelWidth);
                lines << line;
            }
            layout.endLayout();
            for (int i = 0; i + 1 < lines.size(); ++i) {
                const QChar last = paragraph.at(lines[i].textStart() + lines[i].textLength() - 1);
                QVERIFY2(last == QLatin1Char(' ') || last == QtPrompter::kBreakMark,
                    qPrintable(paragraph.mid(lines[i].textStart(), lines[i].textLength())));
                QVERIFY(lines[i].naturalTextWidth() <= labelWidth);
                ++broken;
            }
        }
        QVERIFY(broken > 0);
    }

    // The window keeps the listing's text for Copy as the listing grows. What
    // Copy puts on the clipboard is the model's listing at every step: after
    // Generates, after Clear, after the model replaced the listing (also by
    // one of the same length) and with text beyond ASCII.
    void copyHandsOverTheModelsListing()
    {
        frmMain window(rfm12bProfile(), folder_.path());
        window.load(false);
        ControlModel& controls = window.editor().controls();
        const auto click = [&](const char* name) { QTest::mouseClick(window.control(QLatin1String(name)), Qt::LeftButton); };
        const std::vector<std::function<void()>> steps{
            [&] { click("cmdGenerateOutput"); },
            [&] { click("cmdGenerateOutput"); },
            [&] { click("cmdClearOutput"); },
            [&] {
                controls.setText("txtOutput", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\r\n");
                click("cmdGenerateOutput");
            },
            [&] { click("cmdGenerateOutput"); },
            // Not yet shown: the same length as the shown listing, other text.
            [&] { controls.setText("txtOutput", std::string(controls.text("txtOutput").size(), 'x')); },
        };
        for (std::size_t i = 0; i < steps.size(); ++i) {
            steps[i]();
            click("cmdCopyOutput");
            // The clipboard ends the listing's lines with LF, the platform's.
            QCOMPARE(QGuiApplication::clipboard()->text(),
                QString::fromStdString(controls.text("txtOutput")).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            QVERIFY2(!QGuiApplication::clipboard()->text().isEmpty() || i == 2, qPrintable(QString::number(i)));
        }
    }

    // Captions and check boxes share the sizes measured in their window. Each
    // must still report what Qt measures for it: at start, after every page's
    // word changed the value captions, and after a font change.
    void sharedSizeHintsAreTheMeasuredOnes()
    {
        frmMain window(rfm12bProfile(), folder_.path());
        window.load(false);
        const auto checkAll = [&](const char* when) {
            int checked = 0;
            for (QLabel* label : window.findChildren<QLabel*>()) {
                QCOMPARE(label->sizeHint(), label->QLabel::sizeHint());
                QCOMPARE(label->minimumSizeHint(), label->QLabel::minimumSizeHint());
                ++checked;
            }
            for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
                QCOMPARE(box->sizeHint(), box->QCheckBox::sizeHint());
                QCOMPARE(box->minimumSizeHint(), box->QCheckBox::minimumSizeHint());
                ++checked;
            }
            QVERIFY2(checked > 400, when);
        };
        checkAll("at start");

        const ChipProfile& profile = window.editor().profile();
        for (std::size_t page = 0; page < profile.table.size(); ++page) {
            const CommandDef& def = profile.table[page];
            auto* field = qobject_cast<QLineEdit*>(window.control(QString::fromStdString(def.hexField)));
            QVERIFY(field != nullptr);
            const CommandWord word = static_cast<CommandWord>(def.porDefault ^ (def.parameterMask() & 0x00FF));
            field->selectAll();
            QTest::keyClicks(field, QString::fromStdString(formatWord(word)));
            QTest::keyClick(field, Qt::Key_Return);
        }
        checkAll("after new words");

        QFont larger = window.font();
        larger.setPointSize(larger.pointSize() + 3);
        window.setFont(larger);
        checkAll("after a font change");
    }

    // A page laid out again after its values changed, in a window that is
    // up, has every widget where a window built afresh with those values puts
    // it: the page area and tab row included, for every program.
    void pagesLaidOutAgainMatchAFreshWindow_data()
    {
        QTest::addColumn<const ChipProfile*>("profile");
        QTest::newRow("Tarnwick") << &rfm12bProfile();
        QTest::newRow("Pellinor") << &rfm12Profile();
        QTest::newRow("Orvanne") << &rfm01Profile();
        QTest::newRow("Quessel") << &rfm02Profile();
    }

    void pagesLaidOutAgainMatchAFreshWindow()
    {
        QFETCH(const ChipProfile*, profile);
        QTemporaryDir folder;
        frmMain window(*profile, folder.path());
        window.load(false);
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        for (int page = 0; page < static_cast<int>(profile->table.size()); ++page) {
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            const CommandDef& def = profile->table[static_cast<std::size_t>(page)];
            auto* field = qobject_cast<QLineEdit*>(window.control(QString::fromStdString(def.hexField)));
            QVERIFY(field != nullptr);
            field->selectAll();
            QTest::keyClicks(field, QString::fromStdString(formatWord(static_cast<CommandWord>(def.porDefault ^ def.parameterMask()))));
            QTest::keyClick(field, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        QVERIFY(window.editor().saveSettings());
        frmMain fresh(*profile, folder.path());
        fresh.load(false);
        auto* freshTabs = fresh.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            freshTabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            QCOMPARE(tabs->tabBar()->geometry(), freshTabs->tabBar()->geometry());
            QCOMPARE(tabs->widget(page)->geometry(), freshTabs->widget(page)->geometry());
            const QList<QWidget*> shown = tabs->widget(page)->findChildren<QWidget*>();
            const QList<QWidget*> built = freshTabs->widget(page)->findChildren<QWidget*>();
            QCOMPARE(shown.size(), built.size());
            for (int i = 0; i < shown.size(); ++i)
                QVERIFY2(shown[i]->geometry() == built[i]->geometry(),
                    qPrintable(QStringLiteral("page %1, %2 %3").arg(page).arg(shown[i]->metaObject()->className(), shown[i]->objectName())));
        }
    }

    void aFailedSaveKeepsTheWindowOpen()
    {
        // A folder where the settings file should be cannot be replaced.
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("~global.cfg")));
        frmMain window(rfm12bProfile(), folder.path());
        window.load(false);
        QStringList texts;
        window.prompter().setAnswerer([&](QMessageBox& box) {
            texts << box.text();
            QAbstractButton* button = box.button(QMessageBox::Yes);
            QTest::mouseClick(button != nullptr ? button : box.button(QMessageBox::Ok), Qt::LeftButton);
        });
        QVERIFY(!window.close());
        QTRY_COMPARE(texts.size(), 2);
        QVERIFY(window.isVisible());
        QCOMPARE(texts[0], QStringLiteral("Save settings ?"));
        QVERIFY(texts[1].contains(QStringLiteral("~global.cfg")));
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("~global.cfg"))).isDir());
    }

    void theWindowReadsAndSavesTheSettingsFileItIsHanded()
    {
        // As with --settings FILE: a file of any name, instead of ~global.cfg.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("radio.cfg"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("note\r\n~PowerManagement:82A1\r\n");
        }
        frmMain window(rfm12bProfile(), SettingsPlace{path.toStdString(), {}});
        QCOMPARE(window.editor().settingsFile(), path.toStdString());
        window.load(false);
        auto* field = qobject_cast<QLineEdit*>(window.control(QStringLiteral("txtPowerManagement")));
        QVERIFY(field != nullptr);
        QCOMPARE(field->text(), QStringLiteral("82A1"));
        window.prompter().setAnswerer([](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton); });
        QVERIFY(window.close());
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QVERIFY(bytes.startsWith("note\r\n~PowerManagement:82A1\r\n~Configuration:8008\r\n"));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("~global.cfg"))));
    }

    void anotherProgramsSaveIsSeenAndLoadsOnlyWhatTheWindowDidNotChange()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("~global.cfg"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Tarnwick - Config\r\n~PowerManagement:82A1\r\n~Datarate:C623\r\n");
        }
        frmMain window(rfm12bProfile(), folder.path());
        window.load(false);
        auto* power = qobject_cast<QLineEdit*>(window.control(QStringLiteral("txtPowerManagement")));
        auto* rate = qobject_cast<QLineEdit*>(window.control(QStringLiteral("txtDataRate")));
        QVERIFY(power != nullptr && rate != nullptr);
        activate(window);
        focusByClick(power);
        power->selectAll();
        QTest::keyClicks(power, QStringLiteral("82F1"));
        QTest::keyClick(power, Qt::Key_Return);
        QCOMPARE(window.editor().word(1), 0x82F1);

        // Another program saves both words, replacing the file by a rename.
        std::string error;
        QCOMPARE(SettingsFiles::replace(path.toStdString(),
                     "Tarnwick - Config\r\n~PowerManagement:8239\r\n~Datarate:C606\r\n", error),
            SettingsFiles::SaveResult::Done);
        QMessageBox* notice = nullptr;
        QTRY_VERIFY((notice = window.findChild<QMessageBox*>(QStringLiteral("msgSettingsChanged"))) != nullptr
            && notice->isVisible());
        QVERIFY(notice->text().contains(QStringLiteral("Power Management, Datarate")));
        QCOMPARE(rate->text(), QStringLiteral("C623")); // nothing reloads by itself
        QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("cmdLoadSettings")), Qt::LeftButton);
        QVERIFY(!notice->isVisible());
        QCOMPARE(rate->text(), QStringLiteral("C606"));
        QCOMPARE(power->text(), QStringLiteral("82F1")); // the window's own change stays

        // Closing asks about the word changed on both sides.
        QStringList texts;
        window.prompter().setAnswerer([&](QMessageBox& box) {
            texts << box.text();
            QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
        });
        QVERIFY(window.close());
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[1], QStringLiteral("Power Management was changed by another program to 8239 since this window "
                                          "loaded 82A1. Keep the window's value?"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const ConfigFile file = ConfigFile::parse(saved.readAll().toStdString());
        QCOMPARE(file.read("PowerManagement"), std::string("82F1"));
        QCOMPARE(file.read("Datarate"), std::string("C606"));
    }
};

QTEST_MAIN(TestWindow)
#include "test_window.moc"
