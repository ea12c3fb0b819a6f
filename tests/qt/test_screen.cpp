// The window on a screen too small for it: run with a scale factor of 2 on a
// laptop's 1366 by 768 screen (see CMakeLists.txt), where the window's whole
// size is larger than the work area. It must lie inside the work area, and
// every control must come into view by scrolling its content.

#include "frmmain.h"
#include "screenrows.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

class TestScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // What this test is about: a screen smaller than the window.
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(683, 384));
    }

    void theWindowFitsAndEveryControlScrollsIntoView_data() { addEveryProgram(); }

    void theWindowFitsAndEveryControlScrollsIntoView()
    {
        QFETCH(const ChipProfile*, profile);
        QTemporaryDir folder;
        frmMain window(*profile, folder.path());
        window.load(false);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect work = window.screen()->availableGeometry();
        QVERIFY2(work.contains(window.frameGeometry()), qPrintable(QStringLiteral("frame ") + described(window.frameGeometry())));

        auto* scroller = window.findChild<QScrollArea*>(QStringLiteral("scrContent"));
        QVERIFY(scroller != nullptr);
        QWidget* content = scroller->widget();
        // Smaller than its content, which scrolls both ways; the user may
        // make it as large as the content again.
        QVERIFY(window.width() < content->width());
        QVERIFY(window.height() < content->height());
        QVERIFY(scroller->horizontalScrollBar()->isVisible());
        QVERIFY(scroller->verticalScrollBar()->isVisible());
        QCOMPARE(window.maximumSize(), content->size());

        auto* pages = qobject_cast<QTabWidget*>(window.control(QStringLiteral("SSTab1")));
        const QRect viewport = scroller->viewport()->rect();
        int checked = 0;
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            for (const std::string& name : window.editor().controls().order()) {
                QWidget* control = window.control(QString::fromStdString(name));
                if (control == nullptr || !control->isVisibleTo(&window))
                    continue;
                window.bringIntoView(control);
                const QRect shown(control->mapTo(scroller->viewport(), QPoint(0, 0)), control->size());
                // Whole where it fits in the view, otherwise its top-left part.
                const QRect wanted(shown.topLeft(), shown.size().boundedTo(viewport.size()));
                QVERIFY2(viewport.contains(wanted),
                    qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                   .arg(QString::fromStdString(name))
                                   .arg(shown.x())
                                   .arg(shown.y())
                                   .arg(shown.width())
                                   .arg(shown.height())));
                ++checked;
            }
        }
        QVERIFY(checked > 20);
    }

    // A control that a key gives the focus to comes into view by itself.
    void aKeyThatMovesTheFocusScrollsToIt()
    {
        QTemporaryDir folder;
        frmMain window(rfm12bProfile(), folder.path());
        window.load(false);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* scroller = window.findChild<QScrollArea*>(QStringLiteral("scrContent"));
        QWidget* recognizer = window.control(QStringLiteral("txtAutoSelect"));
        const auto inView = [&] {
            const QRect shown(recognizer->mapTo(scroller->viewport(), QPoint(0, 0)), recognizer->size());
            return scroller->viewport()->rect().contains(shown);
        };
        QVERIFY(!inView());
        QTest::keyClick(window.windowHandle(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(recognizer->hasFocus());
        QVERIFY(inView());
    }
};

QTEST_MAIN(TestScreen)
#include "test_screen.moc"
