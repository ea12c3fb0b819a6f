// The window on a screen whose work area cannot hold its whole size but can
// hold its compact arrangement: a laptop's 1366 by 768 at 150 % and a full
// HD screen at 200 % (see CMakeLists.txt). Every control, on every page and
// on either sheet, lies inside the window and the work area, and nothing
// scrolls.

#include "frmmain.h"
#include "screenrows.h"
#include "windowcontrols.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

class TestCompact : public QObject {
    Q_OBJECT

private:
    // The window shown and active, its Listing sheet in front.
    static void showOnListingSheet(frmMain& window, QTabWidget*& sheets)
    {
        window.load(false);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        sheets = window.findChild<QTabWidget*>(QStringLiteral("tabSheets"));
        QVERIFY(sheets != nullptr);
        sheets->setCurrentIndex(1);
    }

private slots:
    void initTestCase()
    {
        // What this test is about: a work area smaller than the window's
        // whole size (1004 by 549 and more) on either side.
        const QSize work = QGuiApplication::primaryScreen()->availableGeometry().size();
        QVERIFY2(work.width() < 1004 && work.height() < 549, qPrintable(described(QRect(QPoint(), work))));
    }

    void everyControlIsInsideTheWorkAreaWithoutScrolling_data() { addEveryProgram(); }

    void everyControlIsInsideTheWorkAreaWithoutScrolling()
    {
        QFETCH(const ChipProfile*, profile);
        QTemporaryDir folder;
        frmMain window(*profile, folder.path());
        window.load(false);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect work = window.screen()->availableGeometry();
        QVERIFY2(work.contains(window.frameGeometry()), qPrintable(described(window.frameGeometry())));

        auto* scroller = window.findChild<QScrollArea*>(QStringLiteral("scrContent"));
        QWidget* content = scroller->widget();
        QCOMPARE(window.size(), content->size());
        QVERIFY(!scroller->horizontalScrollBar()->isVisible());
        QVERIFY(!scroller->verticalScrollBar()->isVisible());

        auto* sheets = window.findChild<QTabWidget*>(QStringLiteral("tabSheets"));
        QVERIFY(sheets != nullptr && sheets->isVisible());
        auto* pages = qobject_cast<QTabWidget*>(window.control(QStringLiteral("SSTab1")));
        const QRect inside = window.rect();
        int checked = 0;
        for (int page = 0; page < pages->count(); ++page) {
            sheets->setCurrentIndex(0);
            pages->setCurrentIndex(page);
            for (const std::string& name : window.editor().controls().order()) {
                const Control& control = window.editor().controls().at(name);
                if (control.page >= 0 && control.page != page)
                    continue;
                // Bit boxes are one control in the model and sixteen widgets.
                const QStringList widgets = control.kind == ControlKind::BitBoxes
                    ? [&name] {
                          QStringList boxes;
                          for (int bit = 0; bit < 16; ++bit)
                              boxes << QStringLiteral("%1(%2)").arg(QString::fromStdString(name)).arg(bit);
                          return boxes;
                      }()
                    : QStringList{QString::fromStdString(name)};
                for (const QString& widgetName : widgets) {
                    QWidget* widget = window.control(widgetName);
                    if (widget == nullptr)
                        continue;
                    // A user turns to the sheet that holds it.
                    for (int sheet = 0; sheet < sheets->count(); ++sheet)
                        if (sheets->widget(sheet)->isAncestorOf(widget))
                            sheets->setCurrentIndex(sheet);
                    QVERIFY2(widget->isVisible(), qPrintable(widgetName));
                    const QRect shown(widget->mapTo(&window, QPoint(0, 0)), widget->size());
                    QVERIFY2(inside.contains(shown), qPrintable(widgetName + QLatin1Char(' ') + described(shown)));
                    ++checked;
                }
            }
        }
        QVERIFY(checked > 20 * pages->count());
    }

    // The editor, which follows the focus from sheet to sheet, places each
    // control on the sheet the window puts it on.
    void theEditorKnowsTheSheetOfEveryControl_data() { addEveryProgram(); }

    void theEditorKnowsTheSheetOfEveryControl()
    {
        QFETCH(const ChipProfile*, profile);
        QTemporaryDir folder;
        frmMain window(*profile, folder.path());
        window.load(false);
        auto* sheets = window.findChild<QTabWidget*>(QStringLiteral("tabSheets"));
        QVERIFY(sheets != nullptr && sheets->isVisible());
        int listing = 0;
        for (const std::string& name : window.editor().controls().order()) {
            const Control& control = window.editor().controls().at(name);
            const QString widgetName = QString::fromStdString(control.kind == ControlKind::BitBoxes ? name + "(0)" : name);
            QWidget* widget = window.control(widgetName);
            if (widget == nullptr || control.kind == ControlKind::Tabs)
                continue;
            const int sheet = window.editor().sheetOf(widgetName.toStdString());
            QVERIFY2(sheets->widget(sheet)->isAncestorOf(widget), qPrintable(widgetName));
            listing += sheet;
        }
        QCOMPARE(listing, int(std::size(Controls::listingColumn)));
    }

    // Enter in Comment Prefix goes on to Generate, as in every field: from
    // the Listing sheet it turns to the sheet that holds the button.
    void enterOnTheListingSheetTurnsToGenerate()
    {
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        QTabWidget* sheets = nullptr;
        showOnListingSheet(window, sheets);
        QVERIFY(sheets != nullptr);
        QWidget* prefix = window.control(QStringLiteral("txtCommentPrefix"));
        prefix->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        QCOMPARE(sheets->currentIndex(), 0);
        QVERIFY(window.control(QStringLiteral("cmdGenerateOutput"))->hasFocus());
        QCOMPARE(window.editor().focus(), std::string("cmdGenerateOutput"));
    }

    // A key that brings the focus to a control on the other sheet turns to it.
    void aShortcutTurnsToTheSheetOfItsControl()
    {
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        QTabWidget* sheets = nullptr;
        showOnListingSheet(window, sheets);
        QVERIFY(sheets != nullptr);
        window.control(QStringLiteral("txtCommentPrefix"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.windowHandle(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(sheets->currentIndex(), 0);
        QVERIFY(window.control(QStringLiteral("txtAutoSelect"))->hasFocus());
    }
};

QTEST_MAIN(TestCompact)
#include "test_compact.moc"
