// Every chip's declarations and profile hold together: what the compiler
// checks of a command's fields, and what validate() checks of a profile.

#include "chipprofile.h"
#include "commanddecl.h"
#include "editor.h"
#include "profilecheck.h"
#include "programs.h"
#include "rfm12bprofile.h"

#include <gtest/gtest.h>

namespace {

// A command of two fields for the checks below; each case breaks one thing.
constexpr CommandDecl kSound{
    .caption = "Test",
    .settingsKey = "Test",
    .controls = "Test",
    .por = 0xC623,
    .recognitionMask = 0xFF00,
    .fields = {{{"cs", 7}, {"r{i}", 0, 7}}},
};

constexpr CommandDecl withFields(std::array<FieldDecl, 16> fields)
{
    CommandDecl c = kSound;
    c.fields = fields;
    return c;
}

constexpr CommandDecl withRecognition(CommandWord mask)
{
    CommandDecl c = kSound;
    c.recognitionMask = mask;
    return c;
}

// Checked while compiling: a declaration with one of these faults does not
// build through checked().
using enum DeclarationFaultKind;
static_assert(CommandChecks::fieldFault(kSound) == None);
static_assert(kSound.fixedMask() == 0xFF00 && kSound.fixedValue() == 0xC600 && kSound.recognitionPattern() == 0xC600);
static_assert(kSound.field("r").lsb == 0 && kSound.field("r").width == 7 && kSound.field("cs").lsb == 7);
static_assert(CommandChecks::fieldFault(withFields({{{"cs", 7}, {"r{i}", 0, 8}}})) == TwoFieldsShareABit);
static_assert(CommandChecks::fieldFault(withFields({{{"r{i}", 10, 7}}})) == FieldOutsideTheWord);
static_assert(CommandChecks::fieldFault(withFields({{{"r{i}", 0, 0}}})) == FieldWidthNot1To16);
static_assert(CommandChecks::fieldFault(withFields({{{"r", 0, 3}}})) == BitNumbersInCaption);      // bits not numbered
static_assert(CommandChecks::fieldFault(withFields({{{"r{i}", 0, 1}}})) == BitNumbersInCaption);   // one bit numbered
static_assert(CommandChecks::fieldFault(withFields({{{"cs", 7}, {}, {"r{i}", 0, 7}}})) == FieldFollowsAnEmptyOne);
static_assert(CommandChecks::fieldFault(withFields({{{"cs", 8}, {"r{i}", 0, 7}}})) == RecognizerTestsAFieldBit);
static_assert(CommandChecks::fieldFault(withRecognition(0xFF80)) == RecognizerTestsAFieldBit);
static_assert(CommandChecks::fieldFault(withRecognition(0)) == RecognizerTestsNoBit);

// A page order of two commands: pages follow the order given, and a field
// comes with its own command's page.
constexpr CommandDecl second()
{
    CommandDecl c = withFields({{{"f{i}", 0, 12}}});
    c.caption = c.settingsKey = c.controls = "Second";
    c.por = 0xA000;
    c.recognitionMask = 0xF000;
    return c;
}
constexpr CommandDecl kSecond = second();
constexpr PageOrder kTwoPages{kSecond, kSound};
static_assert(kTwoPages.size() == 2 && kTwoPages.pageOf(kSound) == 1 && kTwoPages.pageOf(kSecond) == 0);
static_assert(kTwoPages.field(kSound, "cs").page == 1 && kTwoPages.field(kSound, "cs").field.lsb == 7);
static_assert(kTwoPages.field(kSecond, "f").page == 0 && kTwoPages.field(kSecond, "f").field.width == 12);

// Every program of the registry: a new chip is checked as soon as it is there.
TEST(Profiles, EveryChipIsSound)
{
    ASSERT_FALSE(programs().empty());
    for (const auto& [name, profile] : programs()) {
        EXPECT_EQ(profile().title, name);
        EXPECT_EQ(validate(profile()), std::vector<std::string>{}) << name;
    }
}

TEST(Profiles, FieldCaptionsNumberTheBitsOfAField)
{
    const CommandDecl c = withFields({{{"x{i} : Crystal load capacitor Bit{i}", 4, 2}, {"dc : Disable clock output", 0}}});
    const std::map<int, std::string> expected{
        {5, "x1 : Crystal load capacitor Bit1"}, {4, "x0 : Crystal load capacitor Bit0"}, {0, "dc : Disable clock output"}};
    EXPECT_EQ(fieldBitNames(c), expected);
    const CommandDef def = commandDef(c, 3);
    EXPECT_EQ(def.index, 3);
    EXPECT_EQ(def.fixedMask, 0xFFCE);
    EXPECT_EQ(def.fixedValue, 0xC602);
    EXPECT_EQ(def.hexField, "txtTest");
    EXPECT_EQ(def.bitBoxes, "chkTest");
}

// validate() finds each kind of fault in an otherwise sound profile.
TEST(Profiles, ValidateFindsWhatTheCompilerCannot)
{
    struct Case {
        const char* fault;
        void (*breakIt)(ChipProfile&);
        const char* expected;
    };
    const Case cases[] = {
        {"a free bit without caption", [](ChipProfile& p) { p.pages[3].bitNames.erase(2); },
            "command 3 (Datarate): bit 2 can change but has no caption"},
        {"a caption on a fixed bit", [](ChipProfile& p) { p.pages[3].bitNames[12].assign(1, 'x'); },
            "command 3 (Datarate): fixed bit 12 has a caption"},
        {"a page missing", [](ChipProfile& p) { p.pages.pop_back(); }, "14 commands but 13 command pages"},
        {"a command saved twice", [](ChipProfile& p) { p.settingsOrder[1] = 0; },
            "the settings order does not name every command exactly once"},
        {"a control name used twice", [](ChipProfile& p) { p.table[1].hexField = p.table[0].hexField; },
            "control declared twice: txtConfiguration"},
        {"a page the refresh order leaves out",
            [](ChipProfile& p) { p.refreshOrder = refreshOrder({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}); },
            "the refresh order does not write command 13 (LB Det./Clock Div.) from its word"},
        {"the centre frequency before the band",
            [](ChipProfile& p) { p.refreshOrder = refreshOrder({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 1}); },
            "the refresh order never writes txtCenterFrequency"},
    };
    for (const Case& c : cases) {
        ChipProfile profile = rfm12bProfile();
        c.breakIt(profile);
        const std::vector<std::string> problems = validate(profile);
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.expected), problems.end())
            << c.fault << ": " << ::testing::PrintToString(problems);
    }
}

} // namespace
