// Key filters of the entry fields: every character code 0..255, plus codes
// of keys that have no single-byte character.

#include "keyfilter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// What a filter should do with one code: commit, discard, or insert the code
// given here.
struct Expected {
    KeyAction action;
    int code = 0;
};

Expected insertAs(int code) { return {KeyAction::Insert, code}; }
constexpr Expected kCommit{KeyAction::Commit};
constexpr Expected kDiscard{KeyAction::Discard};
constexpr Expected kMoveToDefault{KeyAction::MoveToDefault};

// Every code a field can see: the single-byte range, and a few beyond it whose
// low byte is a code that some filter accepts (a filter that looks only at the
// low byte would let them through).
std::vector<int> allCodes()
{
    std::vector<int> codes;
    for (int code = 0; code <= 255; ++code)
        codes.push_back(code);
    for (int code : {-1, -256 + '0', 256, 256 + kKeyBackspace, 256 + kKeyEnter, 256 + kKeyEscape, 256 + '0',
                     256 + '7', 256 + 'A', 256 + 'a', 256 + ',', 256 + '.', 0x20AC, 0xFF0C,
                     std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
        codes.push_back(code);
    return codes;
}

std::string actionName(KeyAction action)
{
    switch (action) {
    case KeyAction::Insert:
        return "Insert";
    case KeyAction::Discard:
        return "Discard";
    case KeyAction::Commit:
        return "Commit";
    case KeyAction::MoveToDefault:
        return "MoveToDefault";
    }
    return "?";
}

// The action's name, and for an insert the inserted code: "Insert 46".
std::string outcome(KeyAction action, int code)
{
    std::string text = actionName(action);
    if (action == KeyAction::Insert) {
        text += ' ';
        text += std::to_string(code);
    }
    return text;
}

// Compares a filter with the expected outcome for every code; reports at most
// a handful of differences so a broken filter stays readable.
template <typename Filter, typename Rule>
void expectForEveryCode(Filter filter, Rule rule)
{
    int failures = 0;
    for (int code : allCodes()) {
        const KeyDecision got = filter(code);
        const Expected want = rule(code);
        const bool same = got.action == want.action && (want.action != KeyAction::Insert || got.code == want.code);
        if (!same && ++failures <= 8)
            ADD_FAILURE() << "code " << code << ": expected " << outcome(want.action, want.code) << ", got "
                          << outcome(got.action, got.code);
    }
    EXPECT_EQ(failures, 0);
}

// The inserted code matters only when the key is inserted.
void expectDecision(KeyDecision got, Expected want)
{
    EXPECT_EQ(actionName(got.action), actionName(want.action));
    if (want.action == KeyAction::Insert) {
        EXPECT_EQ(got.code, want.code);
    }
}

bool between(int code, int first, int last) { return code >= first && code <= last; }

Expected hexRule(int code)
{
    if (code == kKeyEnter)
        return kCommit;
    if (code == kKeyBackspace || between(code, '0', '9') || between(code, 'A', 'F'))
        return insertAs(code);
    if (between(code, 'a', 'f'))
        return insertAs(code - 'a' + 'A');
    return kDiscard;
}

Expected decimalRule(int code)
{
    if (code == kKeyEnter)
        return kCommit;
    if (code == kKeyBackspace || between(code, '0', '9') || code == '.')
        return insertAs(code);
    if (code == ',')
        return insertAs('.');
    return kDiscard;
}

auto digitRule(char highest)
{
    return [highest](int code) {
        if (code == kKeyEnter)
            return kCommit;
        if (code == kKeyBackspace || between(code, '0', highest))
            return insertAs(code);
        return kDiscard;
    };
}

TEST(HexKeyFilter, FollowsItsTableForEveryCode)
{
    expectForEveryCode(hexKeyFilter, hexRule);
}

TEST(HexKeyFilter, TypicalKeys)
{
    struct Case {
        const char* name;
        int code;
        Expected expected;
    };
    const Case cases[] = {
        {"lower-case f becomes F", 'f', insertAs('F')},
        {"lower-case a becomes A", 'a', insertAs('A')},
        {"F as typed", 'F', insertAs('F')},
        {"A as typed", 'A', insertAs('A')},
        {"5 as typed", '5', insertAs('5')},
        {"Backspace", kKeyBackspace, insertAs(kKeyBackspace)},
        {"Enter commits", kKeyEnter, kCommit},
        {"G", 'G', kDiscard},
        {"g", 'g', kDiscard},
        {"minus", '-', kDiscard},
        {"blank", ' ', kDiscard},
        {"Escape", kKeyEscape, kDiscard},
        {"Ctrl+C", 3, kDiscard},
        {"Ctrl+V", 22, kDiscard},
        {"Ctrl+X", 24, kDiscard},
        {"Latin small e with acute", 0xE9, kDiscard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectDecision(hexKeyFilter(c.code), c.expected);
    }
}

TEST(DecimalKeyFilter, FollowsItsTableForEveryCode)
{
    expectForEveryCode(decimalKeyFilter, decimalRule);
}

TEST(DecimalKeyFilter, TypicalKeys)
{
    struct Case {
        const char* name;
        int code;
        Expected expected;
    };
    const Case cases[] = {
        {"comma becomes a point", ',', insertAs('.')},
        {"point as typed", '.', insertAs('.')},
        {"digit as typed", '4', insertAs('4')},
        {"Backspace", kKeyBackspace, insertAs(kKeyBackspace)},
        {"Enter commits", kKeyEnter, kCommit},
        {"minus", '-', kDiscard},
        {"slash", '/', kDiscard},
        {"exponent letter", 'e', kDiscard},
        {"hex letter", 'A', kDiscard},
        {"Escape", kKeyEscape, kDiscard},
        {"blank", ' ', kDiscard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectDecision(decimalKeyFilter(c.code), c.expected);
    }
}

TEST(DigitKeyFilter, AcceptsDigitsUpToTheHighestForEveryCode)
{
    for (char highest = '0'; highest <= '9'; ++highest) {
        SCOPED_TRACE(std::string("highest digit ") + highest);
        expectForEveryCode([highest](int code) { return digitKeyFilter(code, highest); }, digitRule(highest));
    }
}

TEST(ApplyKeyFilter, RestrictingKindsUseTheirFilter)
{
    struct Case {
        const char* name;
        KeyFilter filter;
        Expected (*rule)(int);
    };
    const Case cases[] = {
        {"Hex", KeyFilter::Hex, hexRule},
        {"Decimal", KeyFilter::Decimal, decimalRule},
        {"DigitTo3 (band field)", KeyFilter::DigitTo3, [](int code) { return digitRule('3')(code); }},
        {"DigitTo7 (DQD threshold field)", KeyFilter::DigitTo7, [](int code) { return digitRule('7')(code); }},
        {"SwallowAll (band and capacitor lists)", KeyFilter::SwallowAll, [](int) { return kDiscard; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectForEveryCode([&c](int code) { return applyKeyFilter(c.filter, code); }, c.rule);
    }
}

TEST(ApplyKeyFilter, UnfilteredFieldsTypeEveryKey)
{
    expectForEveryCode([](int code) { return applyKeyFilter(KeyFilter::None, code); },
                       [](int code) { return insertAs(code); });
}

TEST(ApplyKeyFilter, CommentPrefixMovesOnWithEnterAndEscape)
{
    // Enter and Escape leave the comment prefix for the default button; every
    // other key, Backspace and punctuation included, is typed as usual.
    expectForEveryCode([](int code) { return applyKeyFilter(KeyFilter::CommentPrefix, code); },
                       [](int code) {
                           return code == kKeyEnter || code == kKeyEscape ? kMoveToDefault : insertAs(code);
                       });
}

} // namespace
