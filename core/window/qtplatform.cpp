#include "qtplatform.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QStyle>
#include <QIcon>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

const QChar QtPrompter::kBreakMark(0x200B);
const QChar QtPrompter::kJoinMark(0x2060);

namespace {
// The model joins the two lines of a notice with CR LF; a label wants LF. A
// path breaks at its separators rather than inside a name: in a word with a
// '/', a zero-width space after each '/' lets a line end there, and a word
// joiner after each '-' keeps one from ending after a hyphen of a name.
QString displayText(const std::string& text)
{
    QString shown;
    bool inPath = false;
    const QString all = QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar c = all.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\n'))
            inPath = false;
        else if (c == QLatin1Char('/'))
            inPath = true;
        shown += c;
        if (c == QLatin1Char('/'))
            shown += QtPrompter::kBreakMark;
        else if (c == QLatin1Char('-') && inPath)
            shown += QtPrompter::kJoinMark;
    }
    return shown;
}

// A window manager shortens a title that does not fit beside its buttons
// ("Tar...ick"): the box is at least as wide as its title, set in a bold
// face as title bars are, with room for an icon and three buttons beside it.
void keepTitleWhole(QMessageBox& box)
{
    QFont bold = box.font();
    bold.setBold(true);
    const int buttons = 4 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + buttons + 4 * box.fontMetrics().averageCharWidth();
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
            grid->columnCount());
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
    keepTitleWhole(box);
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

QString QtPrompter::messageOf(const QMessageBox& box)
{
    return box.text().remove(kBreakMark).remove(kJoinMark);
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

void QtClipboard::setLines(const std::string& text)
{
    if (const QByteArray* shown = kClipboardLinesEndInLF && shown_ ? shown_(text) : nullptr) {
        // Plain text in UTF-8, as setText would hand it over: converted for
        // a program that asks for it, not for every copy.
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/plain"), *shown);
        QGuiApplication::clipboard()->setMimeData(data);
        return;
    }
    Clipboard::setLines(text);
}
