#pragma once

#include <QPointer>
#include <QWidget>

// A ring around the control that has the keyboard focus, drawn over the
// style's own focus mark, which on the programme colour can all but vanish
// (a check box changes nothing visible, a button lightens a little). Its
// outer line is black or white, whichever stands out more on what surrounds
// the control; its inner line the same against the control's own colour.
class FocusRing : public QWidget {
public:
    // Rings the controls inside `area` only.
    explicit FocusRing(QWidget* area);

    // The width of the ring, outside the control's edge.
    static constexpr int kWidth = 3;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* focused);
    void place();

    QWidget* area_;
    QPointer<QWidget> target_;
};
