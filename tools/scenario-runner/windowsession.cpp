#include "windowsession.h"
#include "windowcontrols.h"

#include "fieldedit.h"
#include "frmmain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

std::string fromQt(const QString& text)
{
    return text.toStdString();
}

void clickAt(QWidget* target, QPoint point)
{
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
}

QPoint checkBoxPoint(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
}

} // namespace

WindowSession::WindowSession(const ChipProfile& profile, std::string folder, Dialogs& dialogs)
    : profile_(profile), folder_(std::move(folder)), dialogs_(dialogs)
{
    window_ = std::make_unique<frmMain>(profile_, QString::fromStdString(folder_));
    window_->prompter().setAnswerer([this](QMessageBox& box) {
        const std::string text = fromQt(QtPrompter::messageOf(box).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
        QAbstractButton* button = nullptr;
        if (box.button(QMessageBox::Yes) != nullptr) {
            const Dialogs::Answer answer = dialogs_.answer(text);
            if (answer == Dialogs::Answer::Cancel) {
                QTest::keyClick(&box, Qt::Key_Escape);
                return;
            }
            button = box.button(answer == Dialogs::Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
        } else {
            dialogs_.notify(text);
            button = box.button(QMessageBox::Ok);
        }
        if (button != nullptr)
            QTest::mouseClick(button, Qt::LeftButton);
    });
}

WindowSession::~WindowSession() = default;

void WindowSession::settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    // After a modal box, offscreen, no window is active: focus changes would
    // only be remembered. Activate the window again as a window manager would.
    if (isOpen() && QApplication::activeWindow() != window_.get()) {
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_.get(), 1000))
            throw StepError("the window cannot be activated again");
        // When a list's popup closes after a box, the platform may still count
        // the window as focused while the widgets have no active window: the
        // request above then changes nothing, and neither field gets focus events.
        if (QApplication::activeWindow() != window_.get())
            QApplication::setActiveWindow(window_.get());
        if (QApplication::activeWindow() != window_.get())
            throw StepError("the window cannot be activated again");
    }
    QCoreApplication::processEvents();
}

void WindowSession::start()
{
    window_->load(false);
    started_ = true;
    // Qt's own offscreen screen is 800 by 600: keep the window's pages on
    // the screen, where the popups of their lists open.
    window_->move(0, 0);
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_.get(), 2000))
        throw StepError("the window does not become active");
    settle();
}

bool WindowSession::isOpen() const
{
    return started_ && !closed_ && window_->isVisible();
}

QWidget* WindowSession::widget(const std::string& name) const
{
    QWidget* w = window_->control(QString::fromStdString(name));
    if (w == nullptr)
        throw StepError("no control named " + name);
    return w;
}

QTabWidget* WindowSession::sheets() const
{
    auto* sheets = window_->findChild<QTabWidget*>(QStringLiteral("tabSheets"));
    return sheets != nullptr && sheets->isVisible() ? sheets : nullptr;
}

void WindowSession::reach(QWidget* target)
{
    if (QTabWidget* shown = sheets()) {
        for (int index = 0; index < shown->count(); ++index)
            if (index != shown->currentIndex() && shown->widget(index)->isAncestorOf(target))
                sheet(index);
    }
    window_->bringIntoView(target);
}

void WindowSession::sheet(int index)
{
    QTabWidget* shown = sheets();
    if (shown == nullptr)
        throw StepError("the window stands whole, on no sheets");
    if (index < 0 || index >= shown->count())
        throw StepError("no sheet " + std::to_string(index));
    QTabBar* bar = shown->tabBar();
    window_->bringIntoView(bar);
    clickAt(bar, bar->tabRect(index).center());
    settle();
}

int WindowSession::shownSheet()
{
    const QTabWidget* shown = sheets();
    return shown != nullptr ? shown->currentIndex() : -1;
}

void WindowSession::clickOn(QWidget* target)
{
    // A person scrolls a control into view before clicking it, where the
    // screen is too small for the whole window.
    reach(target);
    // Where a person clicks: a box on its indicator, the listing in its text.
    if (auto* box = qobject_cast<QCheckBox*>(target))
        clickAt(box, checkBoxPoint(box));
    else if (auto* listing = qobject_cast<QPlainTextEdit*>(target))
        clickAt(listing->viewport(), listing->viewport()->rect().center());
    else
        clickAt(target, target->rect().center());
    // The model keeps no cursor: keys typed into a field go to the end of its
    // text. A click lands the window's cursor mid-text; move it to the end.
    if (auto* edit = qobject_cast<QLineEdit*>(target); edit != nullptr && edit->hasFocus())
        edit->end(false);
    settle();
}

void WindowSession::focusByClick(QWidget* target)
{
    if (!target->hasFocus())
        clickOn(target);
}

void WindowSession::tab(int index)
{
    auto* tabs = static_cast<QTabWidget*>(widget(Controls::SSTab1));
    QTabBar* bar = tabs->tabBar();
    if (index < 0 || index >= bar->count())
        throw StepError("no tab " + std::to_string(index));
    reach(bar);
    // Scroll the tab into view with the bar's arrows, then click it.
    for (int attempt = 0; attempt < 2 * bar->count(); ++attempt) {
        const QRect rect = bar->tabRect(index);
        QRect visible = bar->rect();
        QToolButton* left = nullptr;
        QToolButton* right = nullptr;
        for (QToolButton* arrow : bar->findChildren<QToolButton*>()) {
            if (!arrow->isVisible())
                continue;
            if (arrow->arrowType() == Qt::LeftArrow)
                left = arrow;
            else if (arrow->arrowType() == Qt::RightArrow)
                right = arrow;
            visible.setRight(std::min(visible.right(), arrow->geometry().left() - 1));
        }
        if (visible.contains(rect.center())) {
            clickAt(bar, rect.center());
            settle();
            return;
        }
        QToolButton* arrow = rect.center().x() < visible.left() ? left : right;
        if (arrow == nullptr || !arrow->isEnabled())
            break;
        clickAt(arrow, arrow->rect().center());
        QCoreApplication::processEvents();
    }
    throw StepError("tab " + std::to_string(index) + " cannot be reached with the mouse");
}

void WindowSession::jump(int index)
{
    auto* list = static_cast<QListWidget*>(widget(Controls::lstTabs));
    QListWidgetItem* item = list->item(index);
    if (item == nullptr)
        throw StepError("no entry " + std::to_string(index) + " in lstTabs");
    reach(list);
    list->scrollToItem(item);
    clickAt(list->viewport(), list->visualItemRect(item).center());
    settle();
}

void WindowSession::type(const std::string& name, const std::string& text, bool selectAll)
{
    auto* edit = qobject_cast<QLineEdit*>(widget(name));
    if (edit == nullptr)
        throw StepError(name + " is not a text field");
    focusByClick(edit);
    if (selectAll)
        edit->selectAll();
    else
        edit->end(false);
    press(text);
}

void WindowSession::press(const std::string& text)
{
    for (int code : keyCodes(text)) {
        QWindow* target = window_->windowHandle();
        switch (code) {
        case '\r':
            QTest::keyClick(target, Qt::Key_Return);
            break;
        case '\b':
            QTest::keyClick(target, Qt::Key_Backspace);
            break;
        case '\x1b':
            QTest::keyClick(target, Qt::Key_Escape);
            break;
        case '\t':
            QTest::keyClick(target, Qt::Key_Tab);
            break;
        default: {
            const QString character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
            const auto key = code < 256 ? static_cast<Qt::Key>(character.toUpper().at(0).unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, target, key, character, Qt::NoModifier);
        }
        }
        settle();
    }
}

void WindowSession::paste(const std::string& name, const std::string& text)
{
    auto* edit = qobject_cast<QLineEdit*>(widget(name));
    if (edit == nullptr)
        throw StepError(name + " is not a text field");
    focusByClick(edit);
    // The click's commit may have switched the page away from the field.
    if (!edit->isVisible())
        return;
    // What the context menu's Paste does: no key filter, the max length applies.
    edit->selectAll();
    static_cast<FieldEdit*>(edit)->pasteText(QString::fromStdString(text));
    settle();
}

void WindowSession::enter(const std::string& name)
{
    focusByClick(widget(name));
    press("\r");
}

void WindowSession::leave(const std::string& name)
{
    focusByClick(widget(name));
    focusByClick(widget(Controls::txtOutput));
}

void WindowSession::click(const std::string& name)
{
    clickOn(widget(name));
}

void WindowSession::choose(const std::string& name, int index)
{
    auto* combo = qobject_cast<QComboBox*>(widget(name));
    if (combo == nullptr)
        throw StepError(name + " is not a drop-down list");
    if (index < 0 || index >= combo->count())
        throw StepError(name + " has no item " + std::to_string(index));
    reach(combo);
    clickAt(combo, combo->rect().center());
    settle();
    QAbstractItemView* view = combo->view();
    if (!view->isVisible())
        throw StepError(name + ": the list did not open");
    // An open list ignores a release that comes within a double-click time of
    // the click that opened it; a person takes longer than that to choose.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QModelIndex item = combo->model()->index(index, 0);
    view->scrollTo(item);
    // The part of the item that the list shows: an item may be laid out wider
    // than a narrow list.
    const QPoint point = view->visualRect(item).intersected(view->viewport()->rect()).center();
    // The pointer travels to the item, which highlights it, then clicks.
    QTest::mouseMove(view->viewport(), point);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, point, 20);
    settle();
    if (view->isVisible())
        throw StepError(name + ": the list stayed open after the click on item " + std::to_string(index));
}

void WindowSession::shortcut(const std::string& key)
{
    shortcutOf(key);
    const QKeyCombination chord = QKeySequence(QString::fromStdString(key), QKeySequence::PortableText)[0];
    // Shift+Tab comes from the keyboard as Backtab, with Shift held.
    const bool backtab = chord.key() == Qt::Key_Tab && (chord.keyboardModifiers() & Qt::ShiftModifier);
    QTest::keyClick(window_->windowHandle(), backtab ? Qt::Key_Backtab : chord.key(), chord.keyboardModifiers());
    settle();
}

void WindowSession::close()
{
    // What the close box does: a close request that the window may refuse.
    closed_ = window_->close();
    settle();
}

std::string WindowSession::value(const std::string& name)
{
    QWidget* w = widget(name);
    if (auto* box = qobject_cast<QCheckBox*>(w))
        return std::to_string(box->checkState() == Qt::Unchecked ? 0 : box->checkState() == Qt::Checked ? 1 : 2);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return fromQt(edit->text());
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return fromQt(combo->currentText());
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->currentItem() != nullptr ? fromQt(list->currentItem()->text()) : std::string();
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
        return fromQt(tabs->tabText(tabs->currentIndex()));
    if (auto* button = qobject_cast<QPushButton*>(w))
        return fromQt(button->text());
    if (auto* label = qobject_cast<QLabel*>(w))
        return fromQt(label->text());
    if (qobject_cast<QPlainTextEdit*>(w) != nullptr)
        return listing();
    throw StepError(name + " has no value to check");
}

std::string WindowSession::caption(const std::string& name)
{
    if (auto* box = qobject_cast<QCheckBox*>(widget(name)))
        return fromQt(box->text());
    return value(name);
}

bool WindowSession::readOnly(const std::string& name)
{
    QWidget* w = widget(name);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->isReadOnly();
    if (auto* listing = qobject_cast<QPlainTextEdit*>(w))
        return listing->isReadOnly();
    throw StepError(name + " is not a text field");
}

int WindowSession::word(int index)
{
    if (index < 0 || index >= static_cast<int>(profile_.table.size()))
        throw StepError("no command " + std::to_string(index));
    return window_->editor().word(index);
}

int WindowSession::currentTab()
{
    return static_cast<QTabWidget*>(widget(Controls::SSTab1))->currentIndex();
}

int WindowSession::selectedPage()
{
    return static_cast<QListWidget*>(widget(Controls::lstTabs))->currentRow();
}

std::string WindowSession::listing()
{
    // The listing's bytes are the model's; the widget must show the same lines.
    const std::string exact = window_->editor().controls().text(Controls::txtOutput);
    const QString shown = static_cast<QPlainTextEdit*>(widget(Controls::txtOutput))->toPlainText();
    if (shown != QString::fromStdString(exact).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
        throw StepError("txtOutput shows \"" + fromQt(shown) + "\" for the listing \"" + exact + "\"");
    return exact;
}

std::string WindowSession::focused()
{
    // Only the window's controls have names; the tab bar or a page has none.
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || window_->control(focus->objectName()) != focus)
        return {};
    return fromQt(focus->objectName());
}

std::string WindowSession::clipboard()
{
    return fromQt(QGuiApplication::clipboard()->text());
}
