#pragma once

#include <QLineEdit>

// A single-line entry field whose length limit binds the user only: what the
// user types or pastes must fit, while a text that the program writes (a bit
// rate of sixteen characters in an eight-character field) is shown whole.
// Every way that text comes in other than typed keys (the context menu, the
// paste shortcut, a middle-click on X11, a drop) goes through pasteText.
class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    // `limit` 0 means no limit.
    explicit FieldEdit(int limit, QWidget* parent = nullptr);

    // True when a typed character fits (a selection is replaced); a character
    // beyond the Basic Multilingual Plane takes two UTF-16 units.
    bool hasRoomFor(const QString& typed) const;
    // A paste over the selection: line breaks become blanks, control
    // characters go, and the text is cut to the room the limit leaves.
    void pasteText(const QString& text);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int roomLeft() const;

    int limit_;
};
