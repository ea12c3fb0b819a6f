#include "qtplatform.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QIcon>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {
// The model joins the two lines of a notice with CR LF; a label wants LF.
QString displayText(const std::string& text)
{
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
// The drop-down list whose open list has the focus, if any.
QComboBox* openList()
{
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return combo->view()->isVisible() ? combo : nullptr;
    }
    return nullptr;
}

} // namespace

QtPrompter::QtPrompter(QWidget* parent, QString title) : parent_(parent), title_(std::move(title)) {}

int QtPrompter::run(QMessageBox& box)
{
    // The buttons say what they do; no style icons beside their words.
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    if (answerer_) {
        QTimer::singleShot(0, &box, [this, &box] { answerer_(box); });
    }
    return box.exec();
}

Prompter::Answer QtPrompter::question(const std::string& question, bool cancellable)
{
    showWaitingNotices();
    QMessageBox box(QMessageBox::NoIcon, title_, displayText(question), QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    if (cancellable) {
        // Escape and the box's own close button press the escape button,
        // which is otherwise No: a Cancel that the box does not show takes
        // the question back instead.
        QAbstractButton* cancel = box.addButton(QMessageBox::Cancel);
        cancel->hide();
        box.setEscapeButton(cancel);
    }
    switch (run(box)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return cancellable ? Answer::Cancel : Answer::No;
    }
}

bool QtPrompter::ask(const std::string& text)
{
    return question(text, false) == Answer::Yes;
}

Prompter::Answer QtPrompter::askOrCancel(const std::string& text)
{
    return question(text, true);
}

void QtPrompter::notify(const std::string& text)
{
    waiting_ << displayText(text);
    QPointer<QWidget> parent(parent_);
    QTimer::singleShot(0, parent_, [this, parent] {
        if (parent)
            showWaitingNotices();
    });
}

void QtPrompter::showWaitingNotices()
{
    while (!waiting_.isEmpty()) {
        const QString message = waiting_.takeFirst();
        // The click that moved the focus and caused this notice may have
        // opened a list, which the box closes: the list opens again after it.
        const QPointer<QComboBox> reopen(openList());
        QMessageBox box(QMessageBox::NoIcon, title_, message, QMessageBox::Ok, parent_);
        run(box);
        if (reopen)
            reopen->showPopup();
    }
}

void QtClipboard::clear()
{
    QGuiApplication::clipboard()->clear();
}

void QtClipboard::setText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}
