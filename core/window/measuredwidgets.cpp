#include "measuredwidgets.h"

size_t qHash(const SizeKey& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.font, qHashRange(key.drawing.begin(), key.drawing.end()));
}

SizeKey sizeKey(const QLabel& label)
{
    return SizeKey{label.text(), label.font(),
        {static_cast<qintptr>(label.alignment()), label.margin(), label.indent(), label.frameWidth(),
            label.buddy() != nullptr, static_cast<qintptr>(label.textFormat()) * 2 + label.wordWrap()}};
}

SizeKey sizeKey(const QCheckBox& box)
{
    return SizeKey{box.text(), box.font(),
        {reinterpret_cast<qintptr>(box.style()), box.iconSize().width(), box.iconSize().height(), box.icon().isNull()}};
}

void TwoStateCheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
}
