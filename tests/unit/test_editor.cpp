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

} // namespace
