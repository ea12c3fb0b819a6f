// How text and focus reach the real window: every way text enters a field
// keeps the field's rules, a commit's message comes before the question that
// follows it, and Tab skips the bits that cannot change.

#include "frmmain.h"
#include "rfm12bprofile.h"
#include "shortcuts.h"
#include "sourceread.h"
#include "sourcewords.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>

class TestInput : public QObject {
    Q_OBJECT

private:
    static void focusByClick(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }

    static void activate(frmMain& window)
    {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // Starts the window without the splash, active, on a page.
    static void openOnPage(frmMain& window, int page)
    {
        window.load(false);
        activate(window);
        window.findChild<QListWidget*>(QStringLiteral("lstTabs"))->setCurrentRow(page);
    }

    static void writeSettings(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    static QByteArray readSettings(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QLineEdit* field(frmMain& window, const char* name)
    {
        return qobject_cast<QLineEdit*>(window.control(QString::fromLatin1(name)));
    }

private slots:
    // A pasted prefix of three lines is one line in the field, in the listing
    // and in the settings file.
    void aMultiLinePasteStaysOneLine()
    {
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        window.load(false);
        activate(window);
        QLineEdit* prefix = field(window, "txtCommentPrefix");
        focusByClick(prefix);
        prefix->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("ab\r\ncd\nef\tg\x01h"));
        QTest::keyClick(window.windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(prefix->text(), QStringLiteral("ab cd ef gh"));
        QTest::mouseClick(window.control(QStringLiteral("cmdGenerateOutput")), Qt::LeftButton);
        QCOMPARE(window.findChild<QPlainTextEdit*>(QStringLiteral("txtOutput"))->toPlainText(),
            QStringLiteral("ab cd ef ghRFM12B - Configuration Command\nab cd ef ghel : Enable TX register = 0\n"
                           "ab cd ef ghef : Enable RX FIFO buffer = 0\nab cd ef ghSelect reserved band\n"
                           "ab cd ef ghSelect 12.5 pF crystal load capacitor\n8008\n\n"));
        window.prompter().setAnswerer([](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton); });
        QVERIFY(window.close());
        QFile saved(folder.filePath(QStringLiteral("~global.cfg")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = saved.readAll().split('\n');
        QVERIFY(lines.contains(QByteArray("~CommentPrefix:ab cd ef gh\r")));
        for (const QByteArray& line : lines)
            QVERIFY2(line.isEmpty() || line.startsWith("~") || line.startsWith("Tarnwick - Config"), line.constData());
    }

    // The paste shortcut, a drop and the context menu all stop at the limit.
    void everyPasteKeepsTheLimit()
    {
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        openOnPage(window, 1);
        QLineEdit* hex = field(window, "txtPowerManagement");
        focusByClick(hex);
        hex->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("82F1999"));
        QTest::keyClick(window.windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(hex->text(), QStringLiteral("82F1"));

        hex->selectAll();
        hex->del();
        QMimeData dropped;
        dropped.setText(QStringLiteral("9999\r\n9999"));
        QDragEnterEvent enter(hex->rect().center(), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(hex, &enter);
        QDropEvent drop(QPointF(hex->rect().center()), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(hex, &drop);
        QCOMPARE(hex->text(), QStringLiteral("9999"));
    }

    // A middle-click pastes the X11 primary selection through the same rule.
    void aMiddleClickKeepsTheLimit()
    {
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("this platform has no primary selection");
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        openOnPage(window, 1);
        QLineEdit* hex = field(window, "txtPowerManagement");
        QGuiApplication::clipboard()->setText(QStringLiteral("9999"), QClipboard::Selection);
        QTest::mouseClick(hex, Qt::MiddleButton, Qt::NoModifier, hex->rect().center());
        QCOMPARE(hex->text(), QStringLiteral("8208"));
        hex->clear();
        QTest::mouseClick(hex, Qt::MiddleButton, Qt::NoModifier, hex->rect().center());
        QCOMPARE(hex->text(), QStringLiteral("9999"));
    }

    // Exit while a field holds a value out of range: the range message is
    // shown and closed before "Save settings ?" is asked.
    void theCommitsMessageComesBeforeTheQuestion()
    {
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        openOnPage(window, 13);
        QLineEdit* volts = field(window, "txtLowBattV");
        focusByClick(volts);
        volts->selectAll();
        QTest::keyClick(window.windowHandle(), Qt::Key_9);
        QStringList order;
        window.prompter().setAnswerer([&](QMessageBox& box) {
            order << box.text();
            QAbstractButton* no = box.button(QMessageBox::No);
            QTest::mouseClick(no != nullptr ? no : box.button(QMessageBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(window.control(QStringLiteral("cmdExit")), Qt::LeftButton);
        QTRY_COMPARE(order.size(), 2);
        QCOMPARE(order[0], QStringLiteral("Calculated value for v4...v0 was bigger than 31dec.\nReset to 31."));
        QCOMPARE(order[1], QStringLiteral("Save settings ?"));
    }

    // However the window is closed while a typed value waits for its commit,
    // the value on the screen is what gets saved: Alt+X (which moves no
    // focus), the close box, and a close request of the window system.
    void closingSavesTheValueOnTheScreen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Alt+X") << "alt-x";
        QTest::newRow("close box") << "close";
        QTest::newRow("window system") << "system";
    }

    void closingSavesTheValueOnTheScreen()
    {
        QFETCH(QString, how);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("~global.cfg"));
        writeSettings(path, "Tarnwick - Config\r\n~Configuration:8018\r\n"); // 433 MHz band
        frmMain window(rfm12bProfile(), folder.path());
        openOnPage(window, 2);
        QLineEdit* centre = field(window, "txtCenterFrequency");
        focusByClick(centre);
        centre->selectAll();
        for (const QChar c : QStringLiteral("433.92"))
            QTest::keyClick(window.windowHandle(), c.toLatin1());
        QStringList asked;
        window.prompter().setAnswerer([&](QMessageBox& box) {
            asked << box.text();
            QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
        });
        if (how == QLatin1String("alt-x"))
            QTest::keyClick(window.windowHandle(), Qt::Key_X, Qt::AltModifier);
        else if (how == QLatin1String("close"))
            window.close();
        else
            window.windowHandle()->close();
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(asked, QStringList{QStringLiteral("Save settings ?")});
        QVERIFY2(readSettings(path).contains("~Frequency:A620\r\n"), readSettings(path).constData());
    }

    // Escape on "Save settings ?", or closing that box, takes the closing
    // back: the window stays open as it was and nothing is written.
    void dismissingTheCloseQuestionKeepsTheWindowOpen_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("the box's close button") << false;
    }

    void dismissingTheCloseQuestionKeepsTheWindowOpen()
    {
        QFETCH(bool, byEscape);
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        openOnPage(window, 0);
        int asked = 0;
        window.prompter().setAnswerer([&](QMessageBox& box) {
            ++asked;
            if (byEscape)
                QTest::keyClick(&box, Qt::Key_Escape);
            else
                box.close();
        });
        QVERIFY(!window.close());
        QCOMPARE(asked, 1);
        QVERIFY(window.isVisible());
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("~global.cfg"))));
        // The question has only Yes and No to show.
        window.prompter().setAnswerer([&](QMessageBox& box) {
            QStringList shown;
            for (QAbstractButton* button : box.buttons())
                if (button->isVisible())
                    shown << button->text().remove(QLatin1Char('&'));
            QCOMPARE(shown, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
            QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
        });
        QVERIFY(window.close());
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("~global.cfg"))));
    }

    // A dismissed close question takes the whole closing back: a field left
    // afterwards commits as it did before, whether the close came from the
    // close box or from Exit.
    void aFieldLeftAfterADismissedCloseCommits_data()
    {
        QTest::addColumn<bool>("byExit");
        QTest::newRow("close box") << false;
        QTest::newRow("Exit") << true;
    }

    void aFieldLeftAfterADismissedCloseCommits()
    {
        QFETCH(bool, byExit);
        QTemporaryDir folder;
        writeSettings(folder.filePath(QStringLiteral("~global.cfg")), "Tarnwick - Config\r\n~Configuration:8018\r\n");
        frmMain window(rfm12bProfile(), folder.path());
        openOnPage(window, 2);
        int asked = 0;
        window.prompter().setAnswerer([&](QMessageBox& box) {
            ++asked;
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        if (byExit)
            QTest::mouseClick(window.control(QStringLiteral("cmdExit")), Qt::LeftButton);
        else
            QVERIFY(!window.close());
        QTRY_COMPARE(asked, 1);
        QVERIFY(window.isVisible());
        activate(window);
        QLineEdit* centre = field(window, "txtCenterFrequency");
        focusByClick(centre);
        centre->selectAll();
        for (const QChar c : QStringLiteral("433.92"))
            QTest::keyClick(window.windowHandle(), c.toLatin1());
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QCOMPARE(field(window, "txtFrequency")->text(), QStringLiteral("A620"));
    }

    // Firmware source dropped onto the window, as a file or as text, loads
    // its words after the question, and the window shows them.
    void aDroppedSourceLoadsItsWords_data()
    {
        QTest::addColumn<bool>("asFile");
        QTest::newRow("a source file") << true;
        QTest::newRow("source text") << false;
    }

    void aDroppedSourceLoadsItsWords()
    {
        QFETCH(bool, asFile);
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        openOnPage(window, 3);
        const QByteArray source = "spi_write(0x80D7); // 433 MHz band\nspi_write(0xA620);\nspi_write(0xC608); // 38.4 kbps\n";
        QMimeData data;
        if (asFile) {
            const QString path = folder.filePath(QStringLiteral("radio.c"));
            writeSettings(path, source);
            data.setUrls({QUrl::fromLocalFile(path)});
        } else {
            data.setText(QString::fromLatin1(source));
        }
        QStringList asked;
        window.prompter().setAnswerer([&](QMessageBox& box) {
            asked << box.text();
            QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
        });
        const QPoint at = window.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        QCOMPARE(asked, QStringList{QStringLiteral("Load 3 words of Configuration, Frequency and Datarate from the dropped source ?")});
        QCOMPARE(window.editor().word(0), 0x80D7);
        QCOMPARE(window.editor().word(2), 0xA620);
        QCOMPARE(window.editor().word(3), 0xC608);
        QCOMPARE(field(window, "txtDataRate")->text(), QStringLiteral("C608"));
        QCOMPARE(field(window, "txtBitrate")->text(), QStringLiteral("38.3141762452107"));
        QCOMPARE(field(window, "txtCenterFrequency")->text(), QStringLiteral("433.92"));
    }

    // Tab passes the fixed bits by; a click still reaches them.
    void tabSkipsTheFixedBits()
    {
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        window.load(false);
        activate(window);
        auto* top = qobject_cast<QCheckBox*>(window.control(QStringLiteral("chkConfiguration(15)")));
        auto* el = qobject_cast<QCheckBox*>(window.control(QStringLiteral("chkConfiguration(7)")));
        QCOMPARE(top->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(el->focusPolicy(), Qt::StrongFocus);
        el->setFocus(Qt::TabFocusReason);
        int tabs = 0;
        while (!field(window, "txtConfiguration")->hasFocus() && tabs < 40) {
            QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
            ++tabs;
        }
        QCOMPARE(tabs, 8); // x0 ... b1, ef from el, then the hex field
    }

    // Every list opens from the keyboard, also one that swallows typed keys;
    // the arrows and Enter in the open list choose, as a click there does.
    void aListOpensFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (const char* list : {"cboBandSelect", "cboCapSelect", "cboReceiverBW"}) {
            QTest::addRow("%s Alt+Down", list) << QString::fromLatin1(list) << int(Qt::Key_Down) << int(Qt::AltModifier);
            QTest::addRow("%s F4", list) << QString::fromLatin1(list) << int(Qt::Key_F4) << int(Qt::NoModifier);
            QTest::addRow("%s Space", list) << QString::fromLatin1(list) << int(Qt::Key_Space) << int(Qt::NoModifier);
        }
    }

    void aListOpensFromTheKeyboard()
    {
        QFETCH(QString, list);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        openOnPage(window, window.editor().controls().at(list.toStdString()).page);
        auto* combo = qobject_cast<QComboBox*>(window.control(list));
        QVERIFY(combo != nullptr);
        combo->setFocus(Qt::TabFocusReason);
        QVERIFY(combo->hasFocus());
        const int before = combo->currentIndex();
        const bool down = before + 1 < combo->count();
        const int chosen = down ? before + 1 : before - 1;

        QTest::keyClick(window.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(combo->view()->isVisible());
        QCOMPARE(combo->currentIndex(), before);
        // A typed letter in the open list searches it only where the list takes typed keys.
        QTest::keyClick(combo->view(), down ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTRY_VERIFY(!combo->view()->isVisible());
        QCOMPARE(combo->currentIndex(), chosen);
        QCOMPARE(window.editor().controls().selected(list.toStdString()), chosen);
        QVERIFY(combo->hasFocus());
    }

    // A list that swallows typed keys swallows them in its open list too:
    // a letter or a digit chooses nothing there.
    void anOpenBandListIgnoresTypedKeys()
    {
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        openOnPage(window, 0);
        auto* band = qobject_cast<QComboBox*>(window.control(QStringLiteral("cboBandSelect")));
        band->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.windowHandle(), Qt::Key_F4);
        QTRY_VERIFY(band->view()->isVisible());
        const QModelIndex current = band->view()->currentIndex();
        for (const Qt::Key key : {Qt::Key_8, Qt::Key_9, Qt::Key_R})
            QTest::keyClick(band->view(), key);
        QCOMPARE(band->view()->currentIndex(), current);
        QTest::keyClick(band->view(), Qt::Key_Escape);
        QTRY_VERIFY(!band->view()->isVisible());
        QCOMPARE(band->currentIndex(), 0);
        QCOMPARE(window.editor().word(0), 0x8008);
    }

    // A shortcut works from every kind of control, leaves the focus where it
    // is, and takes the typed value of the field it is pressed in.
    void aShortcutActsFromAnyControl_data()
    {
        QTest::addColumn<QString>("focus");
        for (const char* name : {"txtConfiguration", "txtCommentPrefix", "cboBandSelect", "chkConfiguration(7)",
                 "lstTabs", "txtOutput", "cmdPORAll", "chkPICASM"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void aShortcutActsFromAnyControl()
    {
        QFETCH(QString, focus);
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        openOnPage(window, 0);
        QWidget* target = window.control(focus);
        target->setFocus(Qt::TabFocusReason);
        QVERIFY(target->hasFocus());
        if (auto* edit = qobject_cast<QLineEdit*>(target)) {
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("80D7"));
        }
        const QString typed = field(window, "txtConfiguration")->text();
        QTest::keyClick(window.windowHandle(), Qt::Key_G, Qt::ControlModifier);
        QTest::keyClick(window.windowHandle(), Qt::Key_D, Qt::ControlModifier);
        const auto* listing = qobject_cast<QPlainTextEdit*>(window.control(QStringLiteral("txtOutput")));
        QVERIFY(listing->toPlainText().contains(typed + QStringLiteral("\n")));
        QCOMPARE(QGuiApplication::clipboard()->text(), typed);
        QVERIFY(target->hasFocus());
        QCOMPARE(window.editor().focus(), focus.toStdString());

        // A page turn hides a control of the page: the focus goes where the
        // model puts it, and a control of the frame keeps it.
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(window.editor().currentPage(), 1);
        QCOMPARE(QApplication::focusWidget()->objectName().toStdString(), window.editor().focus());
        QCOMPARE(target->hasFocus(), window.editor().controls().find(focus.toStdString()) != nullptr
                && window.editor().controls().at(focus.toStdString()).page < 0);
    }

    // Every key of the shortcut table acts from a focused text field, where
    // the field's own editing keys (Ctrl+E is the end of the line on X11,
    // Ctrl+D deletes a character) would otherwise take it first. The keys
    // come from the window system's side, as a keyboard sends them.
    void everyShortcutActsFromAFocusedTextField_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("key");
        for (const char* focus : {"txtParamF", "txtAutoSelect", "txtCommentPrefix", "txtOutput"})
            for (const ShortcutKeys& entry : shortcutTable())
                for (const std::string& key : entry.keys)
                    QTest::addRow("%s %s", focus, key.c_str()) << QString::fromLatin1(focus) << QString::fromStdString(key);
    }

    void everyShortcutActsFromAFocusedTextField()
    {
        QFETCH(QString, focus);
        QFETCH(QString, key);
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        const int page = window.editor().controls().at("txtParamF").page;
        QVERIFY(page > 0);
        openOnPage(window, page);
        QTest::mouseClick(window.control(QStringLiteral("cmdGenerateOutput")), Qt::LeftButton);
        auto* listing = qobject_cast<QPlainTextEdit*>(window.control(QStringLiteral("txtOutput")));
        const QString listed = listing->toPlainText();
        QVERIFY(!listed.isEmpty());
        QGuiApplication::clipboard()->clear();
        QWidget* target = window.control(focus);
        target->setFocus(Qt::TabFocusReason);
        QVERIFY(target->hasFocus());
        const QString recognizer = field(window, "txtAutoSelect")->text();

        const QKeySequence sequence(key, QKeySequence::PortableText);
        const QKeyCombination pressed = sequence[0];
        QTest::keyClick(window.windowHandle(), pressed.key(), pressed.keyboardModifiers());

        const Shortcut action = findShortcut(key.toStdString())->action;
        const QString word = field(window, rfm12bProfile().table[static_cast<std::size_t>(page)].hexField.c_str())->text();
        switch (action) {
        case Shortcut::Generate:
            // The same page, the same word: the same entry once more.
            QCOMPARE(listing->toPlainText(), listed + listed);
            break;
        case Shortcut::CopyListing:
            QCOMPARE(QGuiApplication::clipboard()->text(), listed);
            break;
        case Shortcut::Clear:
            QCOMPARE(listing->toPlainText(), QString());
            break;
        case Shortcut::CopySingle:
            QCOMPARE(QGuiApplication::clipboard()->text(), word);
            break;
        case Shortcut::NextPage:
        case Shortcut::PreviousPage:
            QCOMPARE(window.editor().currentPage(), page + (action == Shortcut::NextPage ? 1 : -1));
            break;
        case Shortcut::PageValues:
        case Shortcut::Recognizer: {
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now != nullptr);
            QCOMPARE(now->objectName().toStdString(), window.editor().focus());
            QCOMPARE(now->objectName() == QStringLiteral("txtAutoSelect"), action == Shortcut::Recognizer);
            QCOMPARE(window.editor().controls().at(window.editor().focus()).page,
                action == Shortcut::Recognizer ? -1 : page);
            // A digit typed next goes where the focus went, and the
            // recognizer keeps what it had unless the focus is there.
            QTest::keyClick(window.windowHandle(), Qt::Key_1);
            if (action == Shortcut::PageValues)
                QCOMPARE(field(window, "txtAutoSelect")->text(), recognizer);
            break;
        }
        case Shortcut::CopySetup:
            QCOMPARE(SourceWords::languageOf(QGuiApplication::clipboard()->text().toStdString()), SourceWords::Language::C);
            QCOMPARE(setupWordsOf(QGuiApplication::clipboard()->text()), setupWordsOf(window));
            QVERIFY(target->hasFocus());
            break;
        case Shortcut::PairCheck:
            // This window has no pair dialog: the key leaves the focus where it was.
            QVERIFY(target->hasFocus());
            QCOMPARE(window.editor().focus(), focus.toStdString());
            break;
        }
    }

    // The words of a setup copied for firmware, read back as the terminal
    // reads a source (a file of #define lines alone is its list of words).
    static std::vector<CommandWord> setupWordsOf(const QString& text)
    {
        std::vector<CommandWord> found;
        SourceRead::read(rfm12bProfile(), {{"export", text.toStdString()}}, {}, [&](const SourceRead::Word& read) {
            if (read.use == SourceRead::Use::Load)
                found.push_back(read.found.word);
        });
        return found;
    }

    // The window's words, in page order.
    static std::vector<CommandWord> setupWordsOf(frmMain& window)
    {
        std::vector<CommandWord> words;
        for (std::size_t page = 0; page < rfm12bProfile().table.size(); ++page)
            words.push_back(window.editor().word(static_cast<int>(page)));
        return words;
    }

    // The band and capacitor lists swallow typed characters, but the
    // navigation keys choose in them as in every other list, and the
    // editor takes the choice.
    void theGuardedListsTakeTheNavigationKeys_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("chosen"); // -1: the last item
        for (const char* list : {"cboBandSelect", "cboCapSelect"}) {
            const QString name = QString::fromLatin1(list);
            QTest::addRow("%s Down", list) << name << 1 << int(Qt::Key_Down) << 2;
            QTest::addRow("%s Up", list) << name << 1 << int(Qt::Key_Up) << 0;
            QTest::addRow("%s Home", list) << name << 2 << int(Qt::Key_Home) << 0;
            QTest::addRow("%s End", list) << name << 1 << int(Qt::Key_End) << -1;
            // A page of a closed list is one item, as in every other list.
            QTest::addRow("%s Page Down", list) << name << 1 << int(Qt::Key_PageDown) << 2;
            QTest::addRow("%s Page Up", list) << name << 2 << int(Qt::Key_PageUp) << 1;
            // A typed digit still chooses nothing.
            QTest::addRow("%s 3", list) << name << 1 << int(Qt::Key_3) << 1;
        }
    }

    void theGuardedListsTakeTheNavigationKeys()
    {
        QFETCH(QString, list);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, chosen);
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        openOnPage(window, window.editor().controls().at(list.toStdString()).page);
        auto* combo = qobject_cast<QComboBox*>(window.control(list));
        QVERIFY(combo != nullptr && combo->count() > 3);
        // Choose the starting item by the mouse's way, then move by the key.
        combo->setCurrentIndex(start);
        emit combo->activated(start);
        QCOMPARE(window.editor().controls().selected(list.toStdString()), start);
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.windowHandle(), Qt::Key(key));
        QVERIFY(!combo->view()->isVisible());
        if (chosen == -1)
            chosen = combo->count() - 1;
        QCOMPARE(combo->currentIndex(), chosen);
        QCOMPARE(window.editor().controls().selected(list.toStdString()), combo->currentIndex());
    }

    // The listing's menu copies the whole setup for firmware source, with the
    // value still being typed in a field: the words read back from the text
    // are the setup's, in page order.
    void theListingMenuCopiesTheSetupForFirmware_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("language");
        QTest::newRow("C array") << "actCopySetupC" << int(SourceWords::Language::C);
        QTest::newRow("#define lines") << "actCopySetupDefines" << int(SourceWords::Language::C);
        QTest::newRow("BASIC Data lines") << "actCopySetupBasic" << int(SourceWords::Language::Basic);
    }

    void theListingMenuCopiesTheSetupForFirmware()
    {
        QFETCH(QString, entry);
        QFETCH(int, language);
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        openOnPage(window, 0);
        QLineEdit* word = field(window, "txtConfiguration");
        word->setFocus(Qt::TabFocusReason);
        word->selectAll();
        QTest::keyClicks(word, QStringLiteral("80D7"));
        QGuiApplication::clipboard()->clear();

        auto* listing = qobject_cast<QPlainTextEdit*>(window.control(QStringLiteral("txtOutput")));
        emit listing->customContextMenuRequested(QPoint(5, 5));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QAction* action = menu->findChild<QAction*>(entry);
        QVERIFY(action != nullptr);
        action->trigger();
        menu->close();

        const QString text = QGuiApplication::clipboard()->text();
        QCOMPARE(int(SourceWords::languageOf(text.toStdString())), language);
        const std::vector<CommandWord> found = setupWordsOf(text);
        QCOMPARE(found, setupWordsOf(window));
        QCOMPARE(found[0], CommandWord(0x80D7));
    }

    // The buttons name their keys.
    void theButtonsNameTheirShortcuts_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::newRow("Generate") << QStringLiteral("cmdGenerateOutput") << QStringLiteral("Ctrl+G");
        QTest::newRow("Copy") << QStringLiteral("cmdCopyOutput") << QStringLiteral("Ctrl+Shift+C");
        QTest::newRow("Clear") << QStringLiteral("cmdClearOutput") << QStringLiteral("Ctrl+L");
        QTest::newRow("Copy Single") << QStringLiteral("cmdCopy") << QStringLiteral("Ctrl+D");
    }

    void theButtonsNameTheirShortcuts()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        QVERIFY(window.control(button)->toolTip().endsWith(QStringLiteral(" (") + key + QStringLiteral(")")));
    }

    // The focus frame shows from the start, and Tab goes from the page
    // captions to the page's first free bit, not to the captions' scroll arrows.
    void theFocusIsVisibleAndTabLeavesTheCaptionsForThePage()
    {
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        window.load(false);
        activate(window);
        QVERIFY(window.testAttribute(Qt::WA_KeyboardFocusChange));
        auto* pages = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        pages->tabBar()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != nullptr);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkConfiguration(7)"));
        int tabs = 1;
        while (!field(window, "txtConfiguration")->hasFocus() && tabs < 40) {
            QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
            ++tabs;
        }
        QCOMPARE(tabs, 9); // el ... x0, then the hex field
    }

    void theListingIsFixedWidth()
    {
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        const QFont font = window.findChild<QPlainTextEdit*>(QStringLiteral("txtOutput"))->font();
        QCOMPARE(font.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    }
};

QTEST_MAIN(TestInput)
#include "test_input.moc"
