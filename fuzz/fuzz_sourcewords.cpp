// Firmware source of any bytes: the words found stand on lines the text has,
// in the order written; the values that a comment states are finite and have
// a unit.

#include "fuzzinput.h"
#include "pagevalues.h"
#include "sourcewords.h"

#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;

    const std::vector<SourceWords::Found> found = SourceWords::find(text);
    int previous = 1;
    for (const SourceWords::Found& word : found) {
        FUZZ_CHECK(word.line >= previous && word.line <= lines, visible(text));
        previous = word.line;
    }
    for (const PageValues::Stated& stated : PageValues::statedValues(text))
        FUZZ_CHECK(std::isfinite(stated.value) && !stated.unit.empty(), visible(text));
    return 0;
}
