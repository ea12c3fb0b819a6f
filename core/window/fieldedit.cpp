#include "fieldedit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>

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
    QString fitting = text.left(roomLeft());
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
