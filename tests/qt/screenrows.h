#pragma once

// What the tests of the window on a given screen share: a row for each
// program, and a rectangle written out for a failure's message.

#include "rfm01profile.h"
#include "rfm02profile.h"
#include "rfm12bprofile.h"
#include "rfm12profile.h"

#include <QRect>
#include <QString>
#include <QTest>

Q_DECLARE_METATYPE(const ChipProfile*)

inline void addEveryProgram()
{
    QTest::addColumn<const ChipProfile*>("profile");
    QTest::newRow("Tarnwick") << &rfm12bProfile();
    QTest::newRow("Quessel") << &rfm02Profile();
    QTest::newRow("Pellinor") << &rfm12Profile();
    QTest::newRow("Orvanne") << &rfm01Profile();
}

inline QString described(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
