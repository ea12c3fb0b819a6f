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

std::string singleLineText(const std::string& text)
{
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // the LF that follows makes the blank
        if (c == '\r' || c == '\n' || c == '\t')
            line += ' ';
        else if (c >= 0x20 && c != 0x7F)
            line += static_cast<char>(c);
    }
    return line;
}
