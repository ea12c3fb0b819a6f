#pragma once

#include "commandword.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Editor;

// A setup's command words written for firmware source: a C array, C
// defines, BASIC Data lines, the PIC listing or the bare words. Each form
// reads back through the source reader (or, bare, as a word list) to the
// same words. The terminal and the window's listing both write through here.
namespace FirmwareExport {

enum class Format { C, Defines, Bascom, Pic, Hex };

// The format of a name ("c", "defines", "bascom", "pic", "hex"), if any.
std::optional<Format> formatNamed(std::string_view name);
// Every format's name: "c, defines, bascom, pic or hex", or one by one.
std::string formatNames();
std::vector<std::string> formatList();

// One command word of the setup with what a comment on it says.
struct Word {
    std::string command; // "Datarate"
    CommandWord word = 0;
    std::string values;                // "9.579 kbps"; the bit fields where the page shows no value
    std::vector<std::string> comments; // the listing's comment lines for it, without their prefix
};

// The word of every command of the editor's setup, in page order.
std::vector<Word> wordsOf(Editor& editor);

// The words in `format`; `module` ("RFM12B") names the array, the defines
// and the heading. Lines end with LF.
std::string write(const std::string& module, const std::vector<Word>& words, Format format);

} // namespace FirmwareExport
