#pragma once

#include <QString>

#include <array>
#include <memory>
#include <vector>

class Editor;
class QGridLayout;
class QHBoxLayout;
class QObject;
class QWidget;
class WidgetMirror;
class WidgetRegistry;
class WindowTheme;
struct Control;
struct InfoPage;
struct MeasuredSizes;

// The parts of a laid-out window that a smaller screen arranges otherwise.
struct WindowParts {
    QHBoxLayout* columns = nullptr; // the pages, the middle column, the listing column
    QWidget* pages = nullptr;
    QWidget* middle = nullptr;
    QWidget* pageList = nullptr; // the first part of the middle column
    QWidget* listing = nullptr;
    // Each command page's column of bit boxes: its grid, and each bit's
    // caption and box, bit 0 first.
    struct BitColumn {
        QGridLayout* grid = nullptr;
        std::array<QWidget*, 16> captions{};
        std::array<QWidget*, 16> boxes{};
    };
    std::vector<BitColumn> bitColumns;
};

// Lays a window out from what the chip's profile declares: the command pages
// in their tab widget, the page list and the buttons, the recognizer, the
// listing and its options. Each control's widget goes into the registry under
// the control's name, watched by `filter`, and its user signal is connected
// to the editor through the mirror.
class PageBuilder {
public:
    PageBuilder(Editor& editor, WidgetRegistry& widgets, WindowTheme& theme, WidgetMirror& mirror, QObject& filter);
    ~PageBuilder();
    PageBuilder(const PageBuilder&) = delete;
    PageBuilder& operator=(const PageBuilder&) = delete;

    WindowParts build(QWidget* window);

private:
    QWidget* buildPage(int index, WindowParts& parts);
    QWidget* buildInfoPage(const InfoPage& info);
    QWidget* createControl(const Control& control, QWidget* parent);
    void add(const QString& name, QWidget* widget, const QString& control = QString());

    Editor& editor_;
    WidgetRegistry& widgets_;
    WindowTheme& theme_;
    WidgetMirror& mirror_;
    QObject& filter_;
    // The window: the context of every connection to the editor.
    QWidget* window_ = nullptr;
    // The size hints of the captions measured in this window, shared by the
    // captions that use them.
    std::shared_ptr<MeasuredSizes> measured_;
};
