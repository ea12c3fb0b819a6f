#include "commanddecl.h"

#include <algorithm>
#include <stdexcept>

CommandDef commandDef(const CommandDecl& command, int index)
{
    CommandDef def;
    def.index = index;
    def.caption = command.caption;
    def.settingsKey = command.settingsKey;
    def.porDefault = command.por;
    def.fixedMask = command.fixedMask();
    def.fixedValue = command.fixedValue();
    def.recognitionMask = command.recognitionMask;
    def.recognitionPattern = command.recognitionPattern();
    def.testPlace = command.testPlace;
    def.hexField = "txt" + std::string(command.controls);
    def.bitBoxes = "chk" + std::string(command.controls);
    return def;
}

std::map<int, std::string> fieldBitNames(const CommandDecl& command)
{
    std::map<int, std::string> names;
    for (const FieldDecl& f : command.fields) {
        if (!f.declared())
            continue;
        for (int place = 0; place < f.width; ++place) {
            std::string caption(f.caption);
            const std::string number = std::to_string(place);
            for (auto at = caption.find("{i}"); at != std::string::npos; at = caption.find("{i}", at + number.size()))
                caption.replace(at, 3, number);
            names[f.lsb + place] = caption;
        }
    }
    return names;
}

CommandTable commandTable(std::span<const CommandDecl* const> order)
{
    CommandTable table;
    for (const CommandDecl* command : order)
        table.push_back(commandDef(*command, static_cast<int>(table.size())));
    return table;
}

std::string fieldSymbol(const FieldDecl& field)
{
    const std::string_view caption = field.caption;
    return std::string(caption.substr(0, std::min(caption.find("{i}"), caption.find(' '))));
}

std::string fieldDescription(const FieldDecl& field)
{
    const std::string_view caption = field.caption;
    const auto colon = caption.find(" : ");
    if (colon == std::string_view::npos)
        return {};
    std::string_view text = caption.substr(colon + 3);
    for (std::string_view bit : {" Bit {i}", " Bit{i}"})
        if (text.size() >= bit.size() && text.substr(text.size() - bit.size()) == bit)
            text.remove_suffix(bit.size());
    return std::string(text);
}

namespace DeclarationFault {

#define RFM_DECLARATION_FAULT(name) \
    void name() { throw std::logic_error(#name); }
RFM_DECLARATION_FAULT(a_field_follows_an_empty_one)
RFM_DECLARATION_FAULT(a_field_is_not_1_to_16_bits_wide)
RFM_DECLARATION_FAULT(a_field_lies_outside_the_word)
RFM_DECLARATION_FAULT(a_field_of_several_bits_captions_them_with_i_and_a_one_bit_field_without)
RFM_DECLARATION_FAULT(the_recognizer_tests_a_bit_that_a_field_sets)
RFM_DECLARATION_FAULT(the_recognizer_tests_no_bit)
RFM_DECLARATION_FAULT(no_field_has_this_symbol)
RFM_DECLARATION_FAULT(the_command_is_not_in_the_page_order)
RFM_DECLARATION_FAULT(a_command_stands_twice_in_the_page_order)
RFM_DECLARATION_FAULT(two_commands_share_a_settings_key)
#undef RFM_DECLARATION_FAULT

} // namespace DeclarationFault
