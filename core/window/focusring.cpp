#include "focusring.h"

#include "contrast.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTabBar>

namespace {

// The colour a widget shows where it paints nothing of its own: that of the
// widget behind it (a page of the tab frame shows the frame's panel).
QColor backgroundOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->backgroundRole() != QPalette::Window || w->isWindow()
            || w->parentWidget() == nullptr || w->inherits("QTabWidget"))
            return w->palette().color(w->backgroundRole());
    }
    return widget->palette().color(QPalette::Window);
}

} // namespace

FocusRing::FocusRing(QWidget* area) : QWidget(area), area_(area)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* focused)
{
    if (target_ != nullptr)
        target_->removeEventFilter(this);
    // The page captions keep the style's own focus frame: they draw on the
    // theme's colours, not on the programme colour.
    target_ = focused != nullptr && area_->isAncestorOf(focused) && qobject_cast<QTabBar*>(focused) == nullptr
        ? focused
        : nullptr;
    if (target_ == nullptr) {
        hide();
        return;
    }
    target_->installEventFilter(this);
    // The ring lies outside the control: it goes on the nearest widget that
    // has room for it there (a column without margins has none).
    QWidget* holder = target_->parentWidget();
    while (holder != area_
        && !holder->rect().contains(
            QRect(target_->mapTo(holder, QPoint(0, 0)), target_->size()).adjusted(-kWidth, -kWidth, kWidth, kWidth)))
        holder = holder->parentWidget();
    if (parentWidget() != holder)
        setParent(holder);
    place();
}

void FocusRing::place()
{
    if (target_ == nullptr || !target_->isVisible()) {
        hide();
        return;
    }
    const QRect ring(target_->mapTo(parentWidget(), QPoint(0, 0)), target_->size());
    setGeometry(ring.adjusted(-kWidth, -kWidth, kWidth, kWidth));
    show();
    raise();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            QMetaObject::invokeMethod(this, [this] { place(); }, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    if (target_ == nullptr)
        return;
    const QColor around = backgroundOf(parentWidget());
    // Boxes and captions draw on what is behind them; the others fill
    // themselves (a field, a button, a list).
    const bool filled = target_->backgroundRole() != QPalette::Window || target_->autoFillBackground();
    const QColor inside = filled ? target_->palette().color(target_->backgroundRole()) : around;
    QPainter painter(this);
    const QRect all = rect();
    // Two lines of the outer colour, one of the inner, each a frame of
    // whole pixels.
    for (int i = 0; i < kWidth; ++i) {
        painter.setPen(i < kWidth - 1 ? readableTextOn(around) : readableTextOn(inside));
        painter.drawRect(all.adjusted(i, i, -i - 1, -i - 1));
    }
}
