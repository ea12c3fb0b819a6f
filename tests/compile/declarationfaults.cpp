// Declarations with one fault each, chosen by FAULT: each must stop the
// build with a message that names the fault (tests/compile/CMakeLists.txt
// holds what each message says). Without FAULT the file compiles.

#include "chipprofile.h"
#include "commanddecl.h"

namespace {

constexpr CommandDecl kPllDeclared{
    .caption = "PLL",
    .settingsKey = "PLL",
    .controls = "PLL",
    .por = 0xCC67,
    .recognitionMask = 0xFF00,
    .fields = {{{"ob{i} : Clock output slew rate Bit {i}", 5, 2}, {"bw0 : PLL bandwidth Bit 0", 0}}},
};
constexpr CommandDecl kPll = checked(kPllDeclared);

// The PLL command with other fields or another recognition mask.
[[maybe_unused]] constexpr CommandDecl changed(std::array<FieldDecl, 16> fields, CommandWord recognitionMask)
{
    CommandDecl c = kPllDeclared;
    c.fields = fields;
    c.recognitionMask = recognitionMask;
    return c;
}

constexpr CommandDecl kPower = checked({
    .caption = "Power Setting",
    .settingsKey = "TXControl",
    .controls = "TXControl",
    .por = 0xB000,
    .recognitionMask = 0xF800,
    .fields = {{{"p{i} : Output power Bit{i}", 8, 3}}},
});

#if FAULT == 1 // p reaches into ob's bits
constexpr CommandDecl kOverlap = checked(changed({{{"ob{i} : Clock output slew rate Bit {i}", 5, 2}, {"p{i}", 4, 3}}}, 0xF000));
#elif FAULT == 2 // a page order of two pages given one command
constexpr PageOrder<2> kOrder{kPll};
#elif FAULT == 3 // a page for a command that the order leaves out
constexpr PageOrder kOrder{kPll};
constexpr int kPowerPage = kOrder.pageOf(kPower);
#elif FAULT == 4 // a list bound to a field that its command does not have
constexpr PageOrder kOrder{kPll, kPower};
constexpr PageField kBandwidth = kOrder.field(kPower, "bw0");
#elif FAULT == 5 // one command on two pages
constexpr PageOrder kOrder{kPll, kPower, kPll};
#elif FAULT == 6 // the recognizer tests a bit of a field
constexpr CommandDecl kTestsField = checked(changed(kPllDeclared.fields, 0xFF20));
#elif FAULT == 7 // a chip of two commands gives one page
constexpr PageOrder kOrder{kPll, kPower};
[[maybe_unused]] std::vector<CommandPage> pages() { return pagesInOrder(kOrder, CommandPage{}); }
#elif FAULT == 8 // a second command under the Power Setting's settings key
constexpr CommandDecl kOther = [] {
    CommandDecl c = kPower;
    c.controls = "Other";
    return c;
}();
constexpr PageOrder kOrder{kPll, kPower, kOther};
#else
constexpr PageOrder kOrder{kPll, kPower};
[[maybe_unused]] std::vector<CommandPage> pages() { return pagesInOrder(kOrder, CommandPage{}, CommandPage{}); }
static_assert(kOrder.field(kPower, "p").page == 1 && kOrder.field(kPll, "bw0").page == 0);
#endif

} // namespace
