#pragma once

#include "platform.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QMessageBox;
class QWidget;

// Message boxes with the program's title as caption and no icon; questions
// have Yes (the default) and No, notices OK.
class QtPrompter : public Prompter {
public:
    QtPrompter(QWidget* parent, QString title);

    // A question first shows the notices still waiting, so that a commit's
    // message never opens on top of the question that follows it.
    bool ask(const std::string& question) override;
    // The same question; Escape or the box's close button cancels it.
    Answer askOrCancel(const std::string& question) override;
    // The notice is shown once the running handler has returned: a box that
    // opens inside a commit caused by a mouse press would swallow the click.
    void notify(const std::string& text) override;

    // Test hook: runs once each box is up, inside its event loop, so that a
    // test can read the box and press one of its buttons as a user would.
    void setAnswerer(std::function<void(QMessageBox&)> answerer) { answerer_ = std::move(answerer); }
    // The box's text carries the first mark where a line may break (after
    // each '/' of a path) and the second where it must not (after a '-' in a
    // path); the message itself is the text without them.
    static const QChar kBreakMark;
    static const QChar kJoinMark;
    static QString messageOf(const QMessageBox& box);

private:
    int run(QMessageBox& box);
    Answer question(const std::string& text, bool cancellable);
    void showWaitingNotices();

    QWidget* parent_;
    QString title_;
    std::function<void(QMessageBox&)> answerer_;
    QStringList waiting_;
};

class QtClipboard : public Clipboard {
public:
    void clear() override;
    void setText(const std::string& text) override;
    void setLines(const std::string& text) override;

    // Where the window already holds a text with LF line ends in UTF-8 (the
    // listing, kept as it grows): given the text with CR LF line ends, the
    // one that the window holds for it, or nullptr.
    void setShown(std::function<const QByteArray*(const std::string&)> lookup) { shown_ = std::move(lookup); }

private:
    std::function<const QByteArray*(const std::string&)> shown_;
};
