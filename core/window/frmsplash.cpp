#include "frmsplash.h"

#include "chipprofile.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

frmSplash::frmSplash(const ChipProfile& profile, QWidget* parent)
    // A splash window: no title bar and so no buttons under any window
    // manager; its own box frames it.
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QString::fromStdString(profile.title));
    setCursor(Qt::WaitCursor);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraSplash"));
    frame->setFrameShape(QFrame::Box);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);

    auto* layout = new QVBoxLayout(frame);
    auto* picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("imgLogo"));
    picture->setPixmap(logo(96));
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);

    auto addLabel = [frame, layout](const char* name, const QString& text, int pointSize, bool bold) {
        auto* label = new QLabel(text, frame);
        label->setObjectName(QString::fromLatin1(name));
        QFont font = label->font();
        if (pointSize > 0)
            font.setPointSize(pointSize);
        font.setBold(bold);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        return label;
    };
    addLabel("lblProductName", QString::fromStdString(profile.title), 28, true);
    addLabel("lblCommand", QStringLiteral("Command"), 14, true);
    addLabel("lblGenerator", QStringLiteral("Generator"), 14, true);
    addLabel("lblPlatform", QStringLiteral("Win32"), 0, false);
    addLabel("lblVersion", QStringLiteral("Version ") + QString::fromStdString(profile.versionText()), 0, false);
    addLabel("lblCredits", QString::fromStdString(profile.credits), qMax(6, font().pointSize() - 2), false);

    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QPixmap frmSplash::logo(int size)
{
    // A radio module: a board with a chip and an antenna sending waves.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = size / 16.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 110, 60));
    p.drawRoundedRect(QRectF(2 * u, 7 * u, 9 * u, 7 * u), u, u);
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(QRectF(4 * u, 9 * u, 4 * u, 3 * u));
    p.setPen(QPen(QColor(200, 160, 40), u * 0.6));
    p.drawLine(QPointF(9.5 * u, 7 * u), QPointF(9.5 * u, 2.5 * u));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        const qreal r = i * 1.6 * u;
        p.drawArc(QRectF(9.5 * u - r, 2.5 * u - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
    return pixmap;
}
