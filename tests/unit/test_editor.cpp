// The questions the editor asks, and what each answer does.

#include "editor.h"
#include "fakes.h"
#include "rfm01profile.h"
#include "rfm02profile.h"
#include "rfm12bprofile.h"
#include "rfm12profile.h"

#include <gtest/gtest.h>

namespace {

struct QuestionCase {
    const ChipProfile& (*profile)();
    int page;
    const char* button;
    const char* question;
};

TEST(EditorQuestions, EachButtonAsksItsQuestion)
{
    const QuestionCase cases[] = {
        {rfm12bProfile, 0, "cmdPORAll", "Really reset ALL values to POR defaults ?"},
        {rfm02Profile, 0, "cmdPORAll", "Really reset all values to POR defaults ?"},
        {rfm12Profile, 0, "cmdPORAll", "Really reset all values to POR defaults ?"},
        {rfm12Profile, 11, "cmdPORSingle", "Really reset the LB Det./Clock Div. value to POR default ?"},
        {rfm12bProfile, 3, "cmdPORSingle", "Really reset the Datarate value to POR default ?"},
        {rfm12bProfile, 1, "cmdPORSingle", "Really reset the Power Management value to POR default ?"},
        {rfm02Profile, 9, "cmdPORSingle", "Really reset the About... value to POR default ?"},
        {rfm12bProfile, 0, "cmdExit", "Save settings ?"},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.question);
        ScriptedPrompter prompter;
        NoClipboard clipboard;
        Editor editor(c.profile(), prompter, clipboard);
        editor.startUp();
        editor.listClicked(c.page);
        editor.clickButton(c.button);
        ASSERT_EQ(prompter.questions.size(), 1u);
        EXPECT_EQ(prompter.questions[0], c.question);
    }
}

TEST(EditorQuestions, PorSingleYesRestoresOnlyTheCurrentWord)
{
    ScriptedPrompter prompter;
    NoClipboard clipboard;
    Editor editor(rfm12bProfile(), prompter, clipboard);
    editor.startUp();
    editor.setWord(1, 0x82FF);
    editor.setWord(3, 0xC6FF);
    editor.refreshAll();
    editor.listClicked(3);
    prompter.answers = {false};
    editor.clickButton("cmdPORSingle");
    EXPECT_EQ(editor.word(3), 0xC6FF);
    prompter.answers = {true};
    editor.clickButton("cmdPORSingle");
    EXPECT_EQ(editor.word(3), 0xC623);
    EXPECT_EQ(editor.word(1), 0x82FF);
    EXPECT_EQ(editor.controls().text("txtDataRate"), "C623");
}

TEST(EditorQuestions, TheCloseQuestionClosesOnEitherAnswer)
{
    for (bool yes : {true, false}) {
        ScriptedPrompter prompter;
        NoClipboard clipboard;
        Editor editor(rfm12bProfile(), prompter, clipboard);
        editor.startUp();
        prompter.answers = {yes};
        EXPECT_TRUE(editor.close());
        EXPECT_TRUE(editor.closed());
    }
}

} // namespace

namespace {

// Firmware source dropped onto the window: the last word of each command it
// writes, after a question that counts them and names their commands.
TEST(EditorSource, ADroppedSourceLoadsTheLastWordOfEachCommandOnYes)
{
    const std::string source = "// node set-up\n"
                               "spi_write(0xC606); // 57.6 kbps\n"
                               "spi_write(0xA620);\n"
                               "/* spi_write(0xCA81); */\n"
                               "spi_write(0x2DD4);\n"
                               "spi_write(0xC623);\n";
    ScriptedPrompter prompter;
    NoClipboard clipboard;
    Editor editor(rfm12bProfile(), prompter, clipboard);
    editor.startUp();
    prompter.answers = {false};
    editor.loadSource(source);
    ASSERT_EQ(prompter.questions, std::vector<std::string>{"Load 2 words of Frequency and Datarate from the dropped source ?"});
    EXPECT_EQ(editor.word(2), 0xA680); // No keeps the words
    EXPECT_EQ(editor.word(3), 0xC623);
    prompter.answers = {true};
    editor.loadSource(source);
    EXPECT_EQ(editor.word(2), 0xA620);
    EXPECT_EQ(editor.word(3), 0xC623); // the later Datarate word wins
    EXPECT_EQ(editor.controls().text("txtFrequency"), "A620");
    EXPECT_EQ(editor.controls().text("txtCenterFrequency"), "N/A"); // the band is still the power-on one
    EXPECT_EQ(editor.word(6), 0xCA80); // the word in a comment is not loaded
    EXPECT_TRUE(prompter.notices.empty());
}

// FE00 has the wake-up timer's prefix but is the software reset: it sets
// nothing, on the RFM12B and the RFM12 alike.
TEST(EditorSource, ASoftwareResetInTheSourceIsNoWakeUpWord)
{
    struct Case {
        const ChipProfile& (*profile)();
        int wakeUpPage;
        const char* module;
    };
    const Case cases[] = {
        {rfm12bProfile, Rfm12b::Commands::pageOf(Rfm12b::Commands::wakeUpTimer), "RFM12B"},
        {rfm12Profile, Rfm12::Commands::pageOf(Rfm12::Commands::wakeUpTimer), "RFM12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        ScriptedPrompter prompter;
        NoClipboard clipboard;
        Editor editor(c.profile(), prompter, clipboard);
        editor.startUp();
        prompter.answers = {true};
        editor.loadSource("spi(0xE1C8);\nspi(0xFE00); // reset\n");
        EXPECT_EQ(prompter.questions, std::vector<std::string>{"Load 1 word of Wake-Up Timer from the dropped source ?"});
        EXPECT_EQ(editor.word(c.wakeUpPage), 0xE1C8);
        prompter.questions.clear();
        editor.loadSource("spi(0xFE00);\n");
        EXPECT_TRUE(prompter.questions.empty());
        EXPECT_EQ(prompter.notices,
            std::vector<std::string>{"The dropped text holds no " + std::string(c.module) + " command word."});
        EXPECT_EQ(editor.word(c.wakeUpPage), 0xE1C8);
    }
}

// What the code builds at run time, defines that no code writes and words
// whose fixed bits the page would change are not loaded; the question says
// which and why.
TEST(EditorSource, TheQuestionListsWhatItWillNotLoad)
{
    ScriptedPrompter prompter;
    NoClipboard clipboard;
    Editor editor(rfm12bProfile(), prompter, clipboard);
    editor.startUp();
    prompter.answers = {true};
    editor.loadSource("#define RF_IDLE 0x820D\n"
                      "void init(uint8_t band) {\n"
                      "  spi(0x80C7 | (band << 4));\n"
                      "  spi(0xC623);\n"
                      "  spi(0xC200);\n"
                      "  spi(0x0000);\n"
                      "}\n");
    EXPECT_EQ(prompter.questions,
        std::vector<std::string>{"Load 1 word of Datarate from the dropped source ?\n\nNot loaded:\n"
                                 "line 3: 80C7 (Configuration), built at run time from band (80C7 before them)\n"
                                 "line 5: C200 (Datafilter), the window makes it C228: its fixed bits\n"
                                 "line 1: 820D (Power Management), defined, not written"});
    EXPECT_EQ(editor.word(0), rfm12bProfile().table[0].porDefault);
    EXPECT_EQ(editor.word(1), rfm12bProfile().table[1].porDefault);
    EXPECT_EQ(editor.word(3), 0xC623);
}

TEST(EditorSource, ASourceWithoutCommandWordsSaysSoAndAsksNothing)
{
    ScriptedPrompter prompter;
    NoClipboard clipboard;
    Editor editor(rfm01Profile(), prompter, clipboard);
    editor.startUp();
    editor.loadSource("int x = 0x2DD4; // not an RFM01 command\n");
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_EQ(prompter.notices, std::vector<std::string>{"The dropped text holds no RFM01 command word."});
}

// Lines handed to the clipboard end as the platform's do: every CR LF
// becomes LF here, and nothing else changes.
TEST(ClipboardLines, OnlyCarriageReturnLineFeedPairsBecomeLineFeeds)
{
    struct Case {
        const char* text;
        const char* handedOver;
    };
    const Case cases[] = {
        {"", ""},
        {"0x8017", "0x8017"},
        {"a\r\nb\r\n", "a\nb\n"},
        {"\r\n\r\n", "\n\n"},
        {"a\rb\nc", "a\rb\nc"},
        {"a\r\r\nb", "a\r\nb"},
        {"a\n\r\nb\r", "a\n\nb\r"},
        {"\xC3\xA9t\xC3\xA9\r\n\xE2\x82\xAC", "\xC3\xA9t\xC3\xA9\n\xE2\x82\xAC"},
    };
    class Recorded : public Clipboard {
    public:
        void clear() override { text.clear(); }
        void setText(const std::string& t) override { text = t; }
        std::string text;
    } clipboard;
    for (const Case& c : cases) {
        clipboard.setLines(c.text);
        EXPECT_EQ(clipboard.text, c.handedOver) << c.text;
    }
}

// Copy hands over the whole listing and Copy Single the page's word, both
// with LF line ends, while the listing itself keeps CR LF.
TEST(ClipboardLines, CopyAndCopySingleHandOverWithLineFeeds)
{
    class Recorded : public Clipboard {
    public:
        void clear() override { texts.push_back("(cleared)"); }
        void setText(const std::string& t) override { texts.push_back(t); }
        std::vector<std::string> texts;
    } clipboard;
    ScriptedPrompter prompter;
    Editor editor(rfm12bProfile(), prompter, clipboard);
    editor.startUp();
    editor.clickButton("cmdGenerateOutput");
    editor.clickButton("cmdGenerateOutput");
    const std::string listing = editor.controls().text("txtOutput");
    ASSERT_NE(listing.find("\r\n"), std::string::npos);
    editor.clickButton("cmdCopyOutput");
    editor.clickButton("cmdCopy");
    std::string expected;
    for (std::size_t i = 0; i < listing.size(); ++i)
        if (listing.compare(i, 2, "\r\n") != 0)
            expected += listing[i];
    const std::string word = editor.controls().text(rfm12bProfile().table[0].hexField);
    EXPECT_EQ(clipboard.texts, (std::vector<std::string>{"(cleared)", expected, "(cleared)", word}));
    EXPECT_EQ(editor.controls().text("txtOutput"), listing);
}

} // namespace
