#pragma once

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QSize>
#include <QString>

#include <array>
#include <memory>
#include <utility>

// What decides the size of a caption: its text, its font and how it is drawn.
struct SizeKey {
    QString text;
    QFont font;
    std::array<qintptr, 6> drawing{};
    bool operator==(const SizeKey&) const = default;
};

size_t qHash(const SizeKey& key, size_t seed = 0);
SizeKey sizeKey(const QLabel& label);
SizeKey sizeKey(const QCheckBox& box);

// The size hints already measured in one window, by what decides them.
struct MeasuredSizes {
    QHash<SizeKey, QSize> hints;
    QHash<SizeKey, QSize> minimums;
};

// A widget whose size hints are measured once per window for each text and
// font. Every page repeats the sixteen bit numbers and many bit captions of
// the other pages, and measuring a text is the costliest step of laying the
// window out. The widget keeps its own hints while its text, font and style
// stay.
template <typename Base>
class MeasuredOnce : public Base {
public:
    template <typename... Args>
    explicit MeasuredOnce(std::shared_ptr<MeasuredSizes> sizes, Args&&... args)
        : Base(std::forward<Args>(args)...), sizes_(std::move(sizes))
    {
    }

    QSize sizeHint() const override { return measured(hint_, sizes_->hints, [this] { return Base::sizeHint(); }); }
    QSize minimumSizeHint() const override
    {
        return measured(minimum_, sizes_->minimums, [this] { return Base::minimumSizeHint(); });
    }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            hint_.known = minimum_.known = false;
        Base::changeEvent(event);
    }

private:
    struct Known {
        QString text;
        QSize size;
        bool known = false;
    };

    template <typename Measure>
    QSize measured(Known& own, QHash<SizeKey, QSize>& shared, Measure measure) const
    {
        if (own.known && own.text == Base::text())
            return own.size;
        const SizeKey key = sizeKey(*this);
        auto found = shared.constFind(key);
        if (found == shared.cend())
            found = shared.insert(key, measure());
        own = Known{Base::text(), *found, true};
        return own.size;
    }

    // Shared by the captions of one window; they may outlive its members.
    std::shared_ptr<MeasuredSizes> sizes_;
    mutable Known hint_;
    mutable Known minimum_;
};

using Caption = MeasuredOnce<QLabel>;

// A click only toggles ticked and unticked, also from the greyed state that
// the settings file can set.
class TwoStateCheckBox : public MeasuredOnce<QCheckBox> {
public:
    using MeasuredOnce<QCheckBox>::MeasuredOnce;

protected:
    void nextCheckState() override;
};
