#include "terminal.h"

#include "chipprofile.h"
#include "firmwareexport.h"
#include "modes.h"
#include "options.h"
#include "pairing.h"
#include "session.h"

#include <algorithm>
#include <ostream>
#include <string_view>

namespace Terminal {

namespace {

// Text as a roff line: backslashes and dashes escaped, and a line that
// starts with a dot or a quote kept from reading as a request.
std::string roff(std::string_view text)
{
    std::string line;
    for (char c : text) {
        if (c == '\\')
            line += "\\e";
        else if (c == '-')
            line += "\\-";
        else
            line += c;
    }
    if (!line.empty() && (line.front() == '.' || line.front() == '\''))
        line.insert(0, "\\&");
    return line;
}

// A help text as roff lines, its placeholder filled in and the modes named
// as rfm-words' commands.
void writeRoffText(const std::string& text, std::ostream& out)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        out << roff(std::string_view(text).substr(at, end - at)) << '\n';
        at = end + 1;
    }
}

// The label of an entry, its name in bold and what follows in italics:
// "--prefix TEXT" is \fB\-\-prefix\fR \fITEXT\fR.
std::string roffLabel(std::string_view label)
{
    const auto space = label.find(' ');
    if (space == std::string_view::npos)
        return "\\fB" + roff(label) + "\\fR";
    return "\\fB" + roff(label.substr(0, space)) + "\\fR \\fI" + roff(label.substr(space + 1)) + "\\fR";
}


// The modes of `front` as the entries of a man page's list.
void writeRoffModes(Front front, const std::string& programList, std::ostream& out)
{
    for (const ModeRow& row : modeTable()) {
        if (front == Front::Program && row.option == nullptr)
            continue;
        for (const HelpEntry& help : front == Front::Words && !row.wordsHelp.empty() ? row.wordsHelp : row.help) {
            out << ".TP\n" << roffLabel(helpText(help.label, front, programList)) << '\n';
            writeRoffText(helpText(help.text, front, programList), out);
        }
    }
}

void writeRoffOptions(Front front, const std::string& programList, std::ostream& out)
{
    for (const OptionRow& row : optionTable()) {
        if (!takes(row, front))
            continue;
        out << ".TP\n" << roffLabel(row.help.label);
        if (row.alias != nullptr)
            out << ", \\fB" << roff(row.alias) << "\\fR";
        out << '\n';
        const char* text = front == Front::Words && row.wordsText != nullptr ? row.wordsText : row.help.text;
        writeRoffText(helpText(text, front, programList), out);
    }
}

} // namespace

void writeProgramManOptions(const PairCheck::Partners& partners, std::ostream& out)
{
    const std::string programList = programNames(&partners);
    writeRoffModes(Front::Program, programList, out);
    writeRoffOptions(Front::Program, programList, out);
}

void writeToolManPage(const PairCheck::Partners& partners, const std::string& version, const std::string& date,
    std::ostream& out)
{
    out << ".TH RFM-WORDS 1 \"" << date << "\" \"rfm-words " << version << "\" \"User Commands\"\n"
        << ".SH NAME\n"
        << "rfm\\-words \\- command words of RFM radio modules from the terminal\n"
        << ".SH SYNOPSIS\n";
    for (const ModeRow& row : modeTable())
        for (const char* usage : row.toolUsage)
            out << ".B rfm\\-words " << row.command << "\n" << (*usage != '\0' ? roff(usage) + "\n" : "") << ".br\n";
    out << ".B rfm\\-words\n.RI [ COMMAND ]\n.BR \\-\\-help \" | \" \\-\\-version\n"
        << ".SH DESCRIPTION\n"
        << ".B rfm\\-words\n"
        << "decodes, lists, compares, imports, pairs, sums up and exports the 16\\-bit command words\n"
        << "of the RFM radio modules, without a window and without a display. It gives the same\n"
        << "entries, notes, exit statuses and JSON as the terminal options of the programs\n"
        << "of each module, and links no graphical toolkit.\n"
        << ".PP\n"
        << "The module is named with\n.BR \\-\\-module :\n";
    out << roff(joined(moduleKeys(partners.programs, true))) << "; the program's name serves as well.\n"
        << "Without\n.BR \\-\\-settings ,\n"
        << "no settings file is read: the words start at their power\\-on values.\n"
        << ".SH COMMANDS\n";
    writeRoffModes(Front::Words, "", out);
    out << ".SH OPTIONS\n";
    writeRoffOptions(Front::Words, "", out);
    out << ".SH \"EXIT STATUS\"\n"
        << "0 when every word was decoded, 1 when a word was not a command or not a hex word\n"
        << "(the other words are still decoded), when no source held a command word, or\n"
        << "when the output could not be written, 2 when the arguments are wrong.\n"
        << ".B diff\n"
        << "exits 0 when the setups are the same, 1 when they differ;\n"
        << ".B pair\n"
        << "0 when every row is OK, 1 when a row warns; both 2 when a setup cannot be read.\n"
        << ".SH \"SEE ALSO\"\n";
    std::string seeAlso;
    for (const auto& [program, profile] : partners.programs)
        seeAlso += (seeAlso.empty() ? "" : ", ") + ("\\fB" + program + "\\fR(1)");
    out << seeAlso << '\n';
}

void writeToolCompletion(const PairCheck::Partners& partners, std::ostream& out)
{
    std::string commands;
    for (const ModeRow& row : modeTable())
        commands += (commands.empty() ? "" : " ") + std::string(row.command);
    std::string modules;
    for (const std::string& key : moduleKeys(partners.programs, false))
        modules += key + ' ';
    for (const auto& [program, profile] : partners.programs)
        modules += program + ' ';
    modules.pop_back();
    std::string formats;
    for (const std::string& format : FirmwareExport::formatList())
        formats += (formats.empty() ? "" : " ") + format;
    out << "# bash completion of rfm-words, made from its table of options.\n"
        << "_rfm_words()\n{\n"
        << "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        << "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
        << "        COMPREPLY=($(compgen -W \"" << commands << " --help --version\" -- \"$cur\"))\n"
        << "        return\n"
        << "    fi\n"
        << "    case $prev in\n"
        << "    --module) COMPREPLY=($(compgen -W \"" << modules << "\" -- \"$cur\")); return ;;\n"
        << "    --format) COMPREPLY=($(compgen -W \"" << formats << "\" -- \"$cur\")); return ;;\n";
    std::string valued;
    for (const OptionRow& row : optionTable())
        if (takes(row, Front::Words) && (row.takesValue() || row.takenFirst()) && row.value != &Options::module
            && row.value != &Options::format)
            valued += (valued.empty() ? "" : "|") + std::string(row.name);
    out << "    " << valued << ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n"
        << "    esac\n"
        << "    local options=\"\"\n"
        << "    case ${COMP_WORDS[1]} in\n";
    for (const ModeRow& mode : modeTable()) {
        std::string names;
        for (const OptionRow& row : optionTable())
            if (takes(row, Front::Words)
                && (row.goesWith.empty()
                    || std::find(row.goesWith.begin(), row.goesWith.end(), mode.mode) != row.goesWith.end()))
                names += (names.empty() ? "" : " ") + std::string(row.name);
        out << "    " << mode.command << ") options=\"" << names << "\" ;;\n";
    }
    out << "    esac\n"
        << "    if [[ $cur == -* ]]; then\n"
        << "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
        << "    else\n"
        << "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        << "    fi\n"
        << "}\n"
        << "complete -o filenames -F _rfm_words rfm-words\n";
}

} // namespace Terminal
