#include "firmwareexport.h"

#include "chipprofile.h"
#include "commanddecl.h"
#include "editor.h"
#include "pagevalues.h"

#include <cctype>

namespace FirmwareExport {

namespace {

struct Named {
    const char* name;
    Format format;
};
constexpr Named kFormats[] = {
    {"c", Format::C}, {"defines", Format::Defines}, {"bascom", Format::Bascom}, {"pic", Format::Pic}, {"hex", Format::Hex}};

// "FIFO / Reset Mode" as part of a C name: "FIFO_RESET_MODE".
std::string identifier(std::string_view text, bool upper)
{
    std::string name;
    bool gap = false;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) == 0) {
            gap = !name.empty();
            continue;
        }
        if (gap)
            name += '_';
        gap = false;
        name += static_cast<char>(upper ? std::toupper(byte) : std::tolower(byte));
    }
    return name;
}

// What the comment on a word says: "Datarate: 9.579 kbps".
std::string commentOf(const Word& word)
{
    return word.values.empty() ? word.command : word.command + ": " + word.values;
}

} // namespace

std::optional<Format> formatNamed(std::string_view name)
{
    for (const Named& each : kFormats)
        if (name == each.name)
            return each.format;
    return std::nullopt;
}

std::string formatNames()
{
    std::string names;
    constexpr std::size_t count = std::size(kFormats);
    for (std::size_t i = 0; i < count; ++i)
        names += std::string(i == 0 ? "" : i + 1 == count ? " or " : ", ") + kFormats[i].name;
    return names;
}

std::vector<std::string> formatList()
{
    std::vector<std::string> names;
    for (const Named& each : kFormats)
        names.emplace_back(each.name);
    return names;
}

std::vector<Word> wordsOf(Editor& editor)
{
    const ChipProfile& profile = editor.profile();
    std::vector<Word> words;
    for (int page = 0; page < static_cast<int>(profile.table.size()); ++page) {
        Word word{profile.pageCaption(page), editor.word(page), {}, {}};
        std::string separator;
        const std::vector<PageValues::Quantity> quantities = PageValues::quantities(profile, page);
        for (const PageValues::Quantity& quantity : quantities) {
            const std::optional<double> value = PageValues::shown(editor, quantity);
            if (!value)
                continue;
            const auto nearest = PageValues::nearestWord(editor, page, quantity, *value);
            word.values += separator + (quantities.size() > 1 ? quantity.caption + ' ' : std::string())
                + PageValues::formatValue(*value, nearest ? nearest->step : 0.0) + ' ' + quantity.unit;
            separator = ", ";
        }
        if (word.values.empty())
            for (const FieldDecl& field : profile.pages[static_cast<std::size_t>(page)].fields) {
                word.values += separator + fieldSymbol(field) + ' ' + std::to_string(getField(word.word, field.field()));
                separator = ", ";
            }
        word.comments.push_back(profile.headerPrefix + word.command + " Command");
        const auto& behaviour = profile.pages[static_cast<std::size_t>(page)].behaviour;
        if (behaviour.extendedComments)
            for (const std::string& line : behaviour.extendedComments(editor))
                word.comments.push_back(line);
        words.push_back(std::move(word));
    }
    return words;
}

std::string write(const std::string& module, const std::vector<Word>& words, Format format)
{
    std::string text;
    switch (format) {
    case Format::C:
        text = "/* " + module + " setup: one command word a line, in page order. */\n#include <stdint.h>\n\n"
            + "static const uint16_t " + identifier(module, false) + "_setup[] = {\n";
        for (const Word& word : words)
            text += "    0x" + formatWord(word.word) + ", /* " + commentOf(word) + " */\n";
        text += "};\n";
        break;
    case Format::Defines:
        text = "/* " + module + " setup: one command word a line, in page order. */\n";
        for (const Word& word : words)
            text += "#define " + identifier(module, true) + '_' + identifier(word.command, true) + " 0x"
                + formatWord(word.word) + " /* " + commentOf(word) + " */\n";
        break;
    case Format::Bascom:
        text = "' " + module + " setup: one command word a line, in page order.\n";
        for (const Word& word : words)
            text += "Data &H" + formatWord(word.word) + "% ' " + commentOf(word) + '\n';
        break;
    case Format::Pic:
        for (const Word& word : words) {
            for (const std::string& comment : word.comments)
                text += ';' + comment + '\n';
            const std::string digits = formatWord(word.word);
            text += "MOVLW 0x" + digits.substr(0, 2) + "\t;High Byte\n" + "MOVLW 0x" + digits.substr(2) + "\t;Low Byte\n\n";
        }
        break;
    case Format::Hex:
        for (const Word& word : words)
            text += formatWord(word.word) + '\n';
        break;
    }
    return text;
}

} // namespace FirmwareExport
