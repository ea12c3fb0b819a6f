// Firmware source of any bytes: the words found stand on lines the text has,
// in the order written; read as a header and its source (the input cut in
// two), every word stands on a line of the text it is placed in; the values
// that a comment states are finite and have a unit. Deep brackets and chains
// of defines that refer to themselves end.

#include "fuzzinput.h"
#include "pagevalues.h"
#include "sourcewords.h"

#include <cmath>
#include <string>

namespace {

int linesOf(const std::string& text)
{
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int lines = linesOf(text);

    const std::vector<SourceWords::Found> found = SourceWords::find(text);
    int previous = 1;
    for (const SourceWords::Found& word : found) {
        FUZZ_CHECK(word.line >= previous && word.line <= lines, visible(text));
        previous = word.line;
    }

    // The first line as a header, the rest as its source, read together, with
    // branches told apart by the top bits of a word.
    const std::size_t cut = std::min(text.size(), text.find('\n') == std::string::npos ? text.size() : text.find('\n') + 1);
    const std::string header = text.substr(0, cut);
    const std::string source = text.substr(cut);
    SourceWords::Reader reader([](CommandWord word) { return static_cast<int>(word >> 12); });
    reader.define(header, "h");
    reader.define(source, "c");
    const auto check = [&](const SourceWords::Found& word) {
        const int last = word.file == "h" ? linesOf(header) : linesOf(source);
        FUZZ_CHECK(word.line >= 1 && word.line <= last, visible(text));
        FUZZ_CHECK(word.role != SourceWords::Role::RunTime || !word.names.empty(), visible(text));
    };
    reader.read(header, "h", check);
    reader.read(source, "c", check, SourceWords::Selection{"", 2, 40});
    reader.unwritten(check);

    for (const PageValues::Stated& stated : PageValues::statedValues(text))
        FUZZ_CHECK(std::isfinite(stated.value) && !stated.unit.empty(), visible(text));
    return 0;
}
