#include "fieldedit.h"

#include "keyfilter.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

FieldEdit::FieldEdit(int limit, QWidget* parent) : QLineEdit(parent), limit_(limit) {}

int FieldEdit::roomLeft() const
{
    if (limit_ <= 0)
        return std::numeric_limits<int>::max();
    return std::max(0, limit_ - static_cast<int>(text().size() - selectedText().size()));
}

bool FieldEdit::hasRoomFor(const QString& typed) const
{
    return roomLeft() >= std::max<qsizetype>(1, typed.size());
}

void FieldEdit::pasteText(const QString& text)
{
    if (isReadOnly())
        return;
    QString fitting = QString::fromStdString(singleLineText(text.toStdString())).left(roomLeft());
    // A character is never cut in half.
    if (!fitting.isEmpty() && fitting.back().isHighSurrogate())
        fitting.chop(1);
    insert(fitting);
}

void FieldEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The standard Paste would cut only at the widget's own limit, which the
    // program's longer texts have raised: route it through pasteText.
    const QString pasteCaption = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(pasteCaption)) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { pasteText(QGuiApplication::clipboard()->text()); });
        }
    }
    menu->exec(event->globalPos());
    delete menu;
}

// A middle-click pastes the X11 primary selection where it lands.
void FieldEdit::mouseReleaseEvent(QMouseEvent* event)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() != Qt::MiddleButton || !clipboard->supportsSelection()) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    if (!isReadOnly()) {
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteText(clipboard->text(QClipboard::Selection));
    }
    event->accept();
}

void FieldEdit::dropEvent(QDropEvent* event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    pasteText(event->mimeData()->text());
    event->acceptProposedAction();
}
