// Firmware export: every format of every module reads back, through the
// source reader (or as a word list), to the words that were exported.

#include "chipprofile.h"
#include "firmwareexport.h"
#include "programs.h"
#include "terminal.h"

#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

ToolRun words(std::vector<std::string> arguments)
{
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int code = Terminal::runTool(pairPartners(), arguments, in, out, err, false, "test");
    return {code, out.str(), err.str()};
}

// A C source that writes a word of every command, its parameter bits drawn
// at random.
std::string randomSource(const ChipProfile& profile, std::mt19937& random)
{
    std::string text = "static const unsigned short setup[] = {\n";
    for (const CommandDef& def : profile.table) {
        const auto word = static_cast<CommandWord>((random() & def.parameterMask()) | def.fixedValue);
        text += "    0x" + formatWord(word) + ",\n";
    }
    return text + "};\n";
}

} // namespace

TEST(Export, EveryFormatOfAnImportReadsBackToItsWords)
{
    std::mt19937 random{31};
    const ScratchFolder folder("export-test-");
    for (const auto& [program, profile] : programs()) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(program + " round " + std::to_string(round));
            const std::string source = folder.write(program + ".c", randomSource(profile(), random));
            const std::string settings = folder.write(program + ".cfg", "");
            // Random words may hold what the window would change (F below 96, a
            // reserved band): --force writes them as they are.
            const ToolRun imported = words({"import", "--module", program, "--settings", settings, source, "--force"});
            ASSERT_EQ(imported.code, 0) << imported.err;
            const ToolRun hex = words({"export", "--module", program, "--settings", settings, "--format", "hex"});
            ASSERT_EQ(hex.code, 0) << hex.err;
            EXPECT_EQ(std::count(hex.out.begin(), hex.out.end(), '\n'), static_cast<long>(profile().table.size()));
            for (const std::string format : {"c", "defines", "bascom", "pic", "hex"}) {
                SCOPED_TRACE(format);
                const ToolRun exported = words({"export", "--module", program, "--settings", settings, "--format", format});
                ASSERT_EQ(exported.code, 0) << exported.err;
                EXPECT_EQ(exported.err, "");
                const std::string file = folder.write("export." + format, exported.out);
                const ToolRun back = words({"export", "--module", program, file, "--format", "hex"});
                EXPECT_EQ(back.code, 0) << back.err;
                EXPECT_EQ(back.err, "");
                EXPECT_EQ(back.out, hex.out);
            }
        }
    }
}

TEST(Export, FormatsWriteEachWordWithItsCommand)
{
    const FirmwareExport::Word datarate{"Datarate", 0xC623, "9.579 kbps", {"RFM12B - Datarate Command"}};
    const FirmwareExport::Word fifo{"FIFO / Reset Mode", 0xCA80, "f 8, sp 0", {"RFM12B - FIFO / Reset Mode Command"}};
    struct FormatCase {
        FirmwareExport::Format format;
        std::string text;
    };
    const FormatCase cases[] = {
        {FirmwareExport::Format::C,
            "/* RFM12B setup: one command word a line, in page order. */\n#include <stdint.h>\n\n"
            "static const uint16_t rfm12b_setup[] = {\n    0xC623, /* Datarate: 9.579 kbps */\n"
            "    0xCA80, /* FIFO / Reset Mode: f 8, sp 0 */\n};\n"},
        {FirmwareExport::Format::Defines,
            "/* RFM12B setup: one command word a line, in page order. */\n"
            "#define RFM12B_DATARATE 0xC623 /* Datarate: 9.579 kbps */\n"
            "#define RFM12B_FIFO_RESET_MODE 0xCA80 /* FIFO / Reset Mode: f 8, sp 0 */\n"},
        {FirmwareExport::Format::Bascom,
            "' RFM12B setup: one command word a line, in page order.\nData &HC623% ' Datarate: 9.579 kbps\n"
            "Data &HCA80% ' FIFO / Reset Mode: f 8, sp 0\n"},
        {FirmwareExport::Format::Pic,
            ";RFM12B - Datarate Command\nMOVLW 0xC6\t;High Byte\nMOVLW 0x23\t;Low Byte\n\n"
            ";RFM12B - FIFO / Reset Mode Command\nMOVLW 0xCA\t;High Byte\nMOVLW 0x80\t;Low Byte\n\n"},
        {FirmwareExport::Format::Hex, "C623\nCA80\n"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FirmwareExport::write("RFM12B", {datarate, fifo}, c.format), c.text);
    EXPECT_EQ(FirmwareExport::formatNames(), "c, defines, bascom, pic or hex");
    EXPECT_FALSE(FirmwareExport::formatNamed("C").has_value());
}
