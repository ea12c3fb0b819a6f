#include "keyfilter.h"

namespace {
constexpr KeyDecision discard{KeyAction::Discard, 0};
constexpr KeyDecision commit{KeyAction::Commit, 0};
constexpr KeyDecision insert(int code) { return {KeyAction::Insert, code}; }
} // namespace

KeyDecision hexKeyFilter(int code)
{
    if (code == kKeyEnter)
        return commit;
    if (code == kKeyBackspace || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'F'))
        return insert(code);
    if (code >= 'a' && code <= 'f')
        return insert(code - 32);
    return discard;
}

KeyDecision decimalKeyFilter(int code)
{
    if (code == kKeyEnter)
        return commit;
    if (code == kKeyBackspace || (code >= '0' && code <= '9') || code == '.')
        return insert(code);
    if (code == ',')
        return insert('.');
    return discard;
}

KeyDecision digitKeyFilter(int code, char highest)
{
    if (code == kKeyEnter)
        return commit;
    if (code == kKeyBackspace || (code >= '0' && code <= highest))
        return insert(code);
    return discard;
}

KeyDecision applyKeyFilter(KeyFilter filter, int code)
{
    switch (filter) {
    case KeyFilter::Hex:
        return hexKeyFilter(code);
    case KeyFilter::Decimal:
        return decimalKeyFilter(code);
    case KeyFilter::DigitTo3:
        return digitKeyFilter(code, '3');
    case KeyFilter::DigitTo7:
        return digitKeyFilter(code, '7');
    case KeyFilter::SwallowAll:
        return discard;
    case KeyFilter::CommentPrefix:
        if (code == kKeyEnter || code == kKeyEscape)
            return {KeyAction::MoveToDefault, 0};
        return insert(code);
    case KeyFilter::None:
        break;
    }
    return insert(code);
}
