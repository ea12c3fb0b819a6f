// The settings document: parse any bytes, write some keys, produce the text,
// parse it again. The written keys read back (line breaks in a value become
// blanks), every other line is kept byte for byte in its place, new keys
// follow at the end, and no line break ever ends up inside a line.

#include "configfile.h"
#include "fuzzinput.h"
#include "textencoding.h"

#include <map>
#include <vector>

namespace {

// Keys as the program writes them, plus a few odd ones (empty, blanks,
// non-ASCII); never a ':' (a key ends at the first one) or a line break.
std::string makeKey(FuzzInput& in)
{
    static const char* const known[] = {"Configuration", "CommentPrefix", "GenerateComments", "PowerManagement",
                                        "", "A", "Fill In", "Prefix", "\xC3\xA9t\xC3\xA9"};
    if (in.byte() & 1)
        return known[in.below(std::size(known))];
    std::string key;
    for (std::size_t n = in.below(6); n > 0; --n) {
        const char c = static_cast<char>(in.byte());
        if (c != ':' && c != '\r' && c != '\n' && static_cast<unsigned char>(c) < 0x80)
            key += c;
    }
    return key;
}

// Values are UTF-8 text, as the controls hold it; they may carry line breaks
// (the document must not let them through) and colons.
std::string makeValue(FuzzInput& in)
{
    static const char32_t alphabet[] = {'0', 'F', ':', '~', ' ', '\r', '\n', ';', 0xE9, 0x20AC, 0x1F600, 0x9D, '\t'};
    std::string value;
    for (std::size_t n = in.below(12); n > 0; --n) {
        const std::uint8_t b = in.byte();
        if (b < 0x80 && b >= 0x20)
            value += static_cast<char>(b);
        else
            appendUtf8(value, alphabet[b % std::size(alphabet)]);
    }
    return value;
}

std::string withoutBreaks(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// The lines of `text()`, which ends every line with CR LF.
std::vector<std::string> splitCrLf(const std::string& text, const std::string& detail)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        FUZZ_CHECK(end != std::string::npos, "the text does not end with CR LF: " + detail);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

bool isKeyLine(const std::string& line, const std::string& key)
{
    return line.rfind("~" + key + ":", 0) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const std::string title = in.byte() & 1 ? std::string("Tarnwick - Config") : makeValue(in);
    std::vector<std::pair<std::string, std::string>> writes;
    for (std::size_t n = in.below(6); n > 0; --n) {
        std::string key = makeKey(in);
        std::string value = makeValue(in);
        writes.emplace_back(std::move(key), std::move(value));
    }
    const std::string_view bytes = in.rest();
    const std::string detail = "file " + visible(bytes);

    ConfigFile file = ConfigFile::parse(std::string(bytes));
    const std::vector<std::string> decoded = file.lines();
    const std::string untouched = file.text();
    const std::vector<std::string> original = splitCrLf(untouched, detail);
    FUZZ_CHECK(original.size() == decoded.size(), detail);
    for (const std::string& line : original)
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos, detail);
    // Unwritten, the document reads back as it was.
    FUZZ_CHECK(ConfigFile::parse(untouched).lines() == decoded, detail);
    FUZZ_CHECK(ConfigFile::parse(untouched).text() == untouched, detail);

    // What the lines should be: a model of the per-key rule, kept separately.
    std::vector<std::string> expected = original;
    std::vector<std::string> expectedDecoded = decoded;
    if (bytes.empty() && !writes.empty()) {
        expected.push_back(withoutBreaks(title));
        expectedDecoded.push_back(expected.back());
    }
    std::map<std::string, std::string> last;
    for (const auto& [key, value] : writes) {
        file.write(key, value, title);
        const std::string line = withoutBreaks("~" + key + ":" + value);
        bool found = false;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (isKeyLine(expectedDecoded[i], key)) {
                expected[i] = line;
                expectedDecoded[i] = line;
                found = true;
            }
        }
        if (!found) {
            expected.push_back(line);
            expectedDecoded.push_back(line);
        }
        last[key] = withoutBreaks(value);
    }

    const std::string text = file.text();
    const std::vector<std::string> written = splitCrLf(text, detail);
    // No line break inside a line: every CR is the start of a CR LF.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r')
            FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n', detail + " wrote " + visible(text));
        if (text[i] == '\n')
            FUZZ_CHECK(i > 0 && text[i - 1] == '\r', detail + " wrote " + visible(text));
    }
    FUZZ_CHECK(written == expected, detail + " wrote " + visible(text));

    // Read again: each written key gives the value written last.
    const ConfigFile again = ConfigFile::parse(text);
    for (const auto& [key, value] : last)
        FUZZ_CHECK(again.read(key) == value, detail + " key " + visible(key) + " reads " + visible(again.read(key)) +
                                                 " after writing " + visible(value));
    FUZZ_CHECK(again.text() == text, detail);
    return 0;
}
