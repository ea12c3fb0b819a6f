#include "qtplatform.h"

#include <QClipboard>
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
} // namespace

QtPrompter::QtPrompter(QWidget* parent, QString title) : parent_(parent), title_(std::move(title)) {}

int QtPrompter::run(QMessageBox& box)
{
    if (answerer_) {
        QTimer::singleShot(0, &box, [this, &box] { answerer_(box); });
    }
    return box.exec();
}

bool QtPrompter::ask(const std::string& question)
{
    QMessageBox box(QMessageBox::NoIcon, title_, displayText(question), QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    return run(box) == QMessageBox::Yes;
}

void QtPrompter::notify(const std::string& text)
{
    QPointer<QWidget> parent(parent_);
    const QString message = displayText(text);
    QTimer::singleShot(0, parent_, [this, parent, message] {
        if (!parent)
            return;
        QMessageBox box(QMessageBox::NoIcon, title_, message, QMessageBox::Ok, parent);
        run(box);
    });
}

void QtClipboard::clear()
{
    QGuiApplication::clipboard()->clear();
}

void QtClipboard::setText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}
