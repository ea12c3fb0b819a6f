#pragma once

#include "commanddef.h"

#include <array>
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>

// One bit field of a command word, as the module's data sheet draws it: its
// lowest bit, its width and the caption of its bits. In `caption`, "{i}"
// stands for a bit's place within the field: {"x{i} : Crystal load
// capacitor Bit{i}", 0, 4} captions bit 3 "x3 : Crystal load capacitor Bit3"
// and bit 0 "x0 : ..."; {"f{i}", 0, 12} gives "f11" to "f0"; a caption
// without "{i}" is the caption of a one-bit field.
struct FieldDecl {
    std::string_view caption;
    int lsb = 0;
    int width = 1;

    constexpr bool declared() const { return !caption.empty(); }
    constexpr CommandWord mask() const
    {
        return static_cast<CommandWord>(((1u << width) - 1u) << lsb);
    }
    constexpr BitField field() const { return BitField{lsb, width}; }
};

// One command of a module, declared once: what the page list, the listing,
// the settings file and the recognizer use, and its fields. Every bit that no
// field covers is fixed, to its value in the power-on word.
struct CommandDecl {
    std::string_view caption;     // tab caption, listing header, POR question
    std::string_view settingsKey; // the key of its word in the settings file
    std::string_view controls;    // "DataRate": hex field txtDataRate, bit boxes chkDataRate
    CommandWord por = 0;          // the power-on-reset word
    // The bits the recognizer tests: the command's prefix, as the power-on
    // word has it.
    CommandWord recognitionMask = 0;
    int testPlace = 0;            // place of its rule in the recognizer's sequence
    std::array<FieldDecl, 16> fields{};

    constexpr CommandWord parameterMask() const
    {
        CommandWord mask = 0;
        for (const FieldDecl& f : fields)
            if (f.declared())
                mask = static_cast<CommandWord>(mask | f.mask());
        return mask;
    }
    constexpr CommandWord fixedMask() const { return static_cast<CommandWord>(~parameterMask()); }
    constexpr CommandWord fixedValue() const { return static_cast<CommandWord>(por & fixedMask()); }
    constexpr CommandWord recognitionPattern() const { return static_cast<CommandWord>(por & recognitionMask); }

    // The declared field whose caption starts with `symbol` followed by
    // "{i}", " " or the end ("f" finds "f{i}", "en" finds "en : ...").
    constexpr FieldDecl field(std::string_view symbol) const
    {
        for (const FieldDecl& f : fields) {
            if (!f.declared() || f.caption.substr(0, symbol.size()) != symbol)
                continue;
            const std::string_view rest = f.caption.substr(symbol.size());
            if (rest.empty() || rest.front() == ' ' || rest.substr(0, 3) == "{i}")
                return f;
        }
        throw "no field with this symbol"; // at compile time, an error
    }
};

namespace CommandChecks {

// The first fault of a declaration's fields, or nullptr.
constexpr const char* fieldFault(const CommandDecl& c)
{
    CommandWord seen = 0;
    bool ended = false;
    for (const FieldDecl& f : c.fields) {
        if (!f.declared()) {
            ended = true;
            continue;
        }
        if (ended)
            return "a field follows an empty one";
        if (f.width < 1 || f.width > 16)
            return "a field is 1 to 16 bits wide";
        if (f.lsb < 0 || f.lsb + f.width > 16)
            return "a field lies outside the word";
        if ((seen & f.mask()) != 0)
            return "two fields share a bit";
        seen = static_cast<CommandWord>(seen | f.mask());
        const bool indexed = f.caption.find("{i}") != std::string_view::npos;
        if (indexed != (f.width > 1))
            return "a field of several bits captions them with {i}, a one-bit field without";
    }
    if ((c.recognitionMask & c.parameterMask()) != 0)
        return "the recognizer tests a bit that a field sets";
    if (c.recognitionMask == 0)
        return "the recognizer tests no bit";
    return nullptr;
}

} // namespace CommandChecks

// A declaration checked while compiling: a fault in its fields is an error.
consteval CommandDecl checked(CommandDecl c)
{
    if (const char* fault = CommandChecks::fieldFault(c))
        throw fault;
    return c;
}

// The same command with another place in the recognizer's sequence: modules
// that share a command test their rules in orders of their own.
consteval CommandDecl withTestPlace(CommandDecl c, int place)
{
    c.testPlace = place;
    return c;
}

// The position of a declaration in a page order: its page index. Commands
// are told apart by their control stem, which names their page's controls
// and so is unique (comparing addresses is no constant expression when the
// build checks pointers for null).
template <std::size_t N>
consteval int pageOf(const std::array<const CommandDecl*, N>& order, const CommandDecl& command)
{
    for (std::size_t i = 0; i < N; ++i)
        if (order[i]->controls == command.controls)
            return static_cast<int>(i);
    throw "the command is not in the page order";
}

// A field's symbol and what it does, from its caption: "b{i} : Band select
// Bit{i}" gives "b" and "Band select", "f{i}" gives "f" and "".
std::string fieldSymbol(const FieldDecl& field);
std::string fieldDescription(const FieldDecl& field);

// The table row of the command on page `index`.
CommandDef commandDef(const CommandDecl& command, int index);
// The captions of the bits its fields cover, by bit.
std::map<int, std::string> fieldBitNames(const CommandDecl& command);
// The command table of a page order: row i is the command on page i.
CommandTable commandTable(std::span<const CommandDecl* const> order);
