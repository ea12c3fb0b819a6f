#include "commanddecl.h"

#include <algorithm>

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
