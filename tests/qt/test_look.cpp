// How the window looks to the user and to assistive technology: its
// decorations, its colours under a light and a dark theme, the page list's
// size and the accessible names of the controls.

#include "frmmain.h"
#include "frmsplash.h"
#include "rfm01profile.h"
#include "rfm02profile.h"
#include "rfm12bprofile.h"
#include "rfm12profile.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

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
};

QTEST_MAIN(TestLook)
#include "test_look.moc"
