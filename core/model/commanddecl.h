#pragma once

#include "commanddef.h"

#include <array>
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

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
    constexpr FieldDecl field(std::string_view symbol) const;
};

// The faults that a declaration can have. While compiling, each stops the
// build with a call of the function of the same name in DeclarationFault, which
// the compiler names in its message ("call to non-'constexpr' function 'void
// DeclarationFault::two_fields_share_bit() [with int bit = 5]'"), under the
// line of the declaration that has it.
enum class DeclarationFaultKind {
    None,
    FieldFollowsAnEmptyOne,
    FieldWidthNot1To16,
    FieldOutsideTheWord,
    TwoFieldsShareABit,
    BitNumbersInCaption,
    RecognizerTestsAFieldBit,
    RecognizerTestsNoBit,
};

// No constant expressions: reaching one while compiling is the error that
// says what is wrong. At run time (a field looked up by symbol in a page order
// given at run time) each throws std::logic_error with its name.
namespace DeclarationFault {
void a_field_follows_an_empty_one();
void a_field_is_not_1_to_16_bits_wide();
void a_field_lies_outside_the_word();
// Names the lowest bit that two fields share: "[with int bit = 5]".
template <int bit>
void two_fields_share_bit();
void a_field_of_several_bits_captions_them_with_i_and_a_one_bit_field_without();
void the_recognizer_tests_a_bit_that_a_field_sets();
void the_recognizer_tests_no_bit();
void no_field_has_this_symbol();
void the_command_is_not_in_the_page_order();
void a_command_stands_twice_in_the_page_order();
void two_commands_share_a_settings_key();
} // namespace DeclarationFault

constexpr FieldDecl CommandDecl::field(std::string_view symbol) const
{
    for (const FieldDecl& f : fields) {
        if (!f.declared() || f.caption.substr(0, symbol.size()) != symbol)
            continue;
        const std::string_view rest = f.caption.substr(symbol.size());
        if (rest.empty() || rest.front() == ' ' || rest.substr(0, 3) == "{i}")
            return f;
    }
    DeclarationFault::no_field_has_this_symbol();
    return {};
}

namespace CommandChecks {

// The first fault of a declaration's fields, or None.
constexpr DeclarationFaultKind fieldFault(const CommandDecl& c)
{
    using enum DeclarationFaultKind;
    CommandWord seen = 0;
    bool ended = false;
    for (const FieldDecl& f : c.fields) {
        if (!f.declared()) {
            ended = true;
            continue;
        }
        if (ended)
            return FieldFollowsAnEmptyOne;
        if (f.width < 1 || f.width > 16)
            return FieldWidthNot1To16;
        if (f.lsb < 0 || f.lsb + f.width > 16)
            return FieldOutsideTheWord;
        if ((seen & f.mask()) != 0)
            return TwoFieldsShareABit;
        seen = static_cast<CommandWord>(seen | f.mask());
        const bool indexed = f.caption.find("{i}") != std::string_view::npos;
        if (indexed != (f.width > 1))
            return BitNumbersInCaption;
    }
    if ((c.recognitionMask & c.parameterMask()) != 0)
        return RecognizerTestsAFieldBit;
    if (c.recognitionMask == 0)
        return RecognizerTestsNoBit;
    return None;
}

// The lowest bit that two of a declaration's fields share, or -1.
constexpr int sharedBit(const CommandDecl& c)
{
    CommandWord seen = 0;
    for (const FieldDecl& f : c.fields) {
        if (!f.declared() || f.width < 1 || f.width > 16 || f.lsb < 0 || f.lsb + f.width > 16)
            continue;
        if (const CommandWord shared = seen & f.mask(); shared != 0)
            for (int bit = 0; bit < 16; ++bit)
                if ((shared >> bit) & 1u)
                    return bit;
        seen = static_cast<CommandWord>(seen | f.mask());
    }
    return -1;
}

// Stops the build naming `bit`: the compiler prints the template argument.
template <int... bits>
consteval void reportSharedBit(int bit, std::integer_sequence<int, bits...>)
{
    ((bit == bits ? DeclarationFault::two_fields_share_bit<bits>() : void()), ...);
}

} // namespace CommandChecks

// A declaration checked while compiling: a fault in its fields is an error
// that names the fault.
consteval CommandDecl checked(CommandDecl c)
{
    switch (CommandChecks::fieldFault(c)) {
    case DeclarationFaultKind::None: break;
    case DeclarationFaultKind::FieldFollowsAnEmptyOne: DeclarationFault::a_field_follows_an_empty_one(); break;
    case DeclarationFaultKind::FieldWidthNot1To16: DeclarationFault::a_field_is_not_1_to_16_bits_wide(); break;
    case DeclarationFaultKind::FieldOutsideTheWord: DeclarationFault::a_field_lies_outside_the_word(); break;
    case DeclarationFaultKind::TwoFieldsShareABit:
        CommandChecks::reportSharedBit(CommandChecks::sharedBit(c), std::make_integer_sequence<int, 16>{});
        break;
    case DeclarationFaultKind::BitNumbersInCaption:
        DeclarationFault::a_field_of_several_bits_captions_them_with_i_and_a_one_bit_field_without();
        break;
    case DeclarationFaultKind::RecognizerTestsAFieldBit: DeclarationFault::the_recognizer_tests_a_bit_that_a_field_sets(); break;
    case DeclarationFaultKind::RecognizerTestsNoBit: DeclarationFault::the_recognizer_tests_no_bit(); break;
    }
    return c;
}

// The same command with another place in the recognizer's sequence: modules
// that share a command test their rules in orders of their own.
consteval CommandDecl withTestPlace(CommandDecl c, int place)
{
    c.testPlace = place;
    return c;
}

// A bit field of one command together with the page of that command: what a
// page's handlers read and write. A chip takes it from its page order
// (PageOrder::field), so a field is always read from its own command's word.
struct PageField {
    int page = 0;
    BitField field;
};

// The commands of a chip in page order: tab i, entry i of the page list,
// word i. Its size is the number of commands given, so no place can be left
// empty; a command given twice, or two commands with one settings key, do
// not compile. Commands are told apart by their control stem, which names
// their page's controls and so is unique (comparing addresses is no constant
// expression when the build checks pointers for null).
template <std::size_t N>
class PageOrder {
public:
    template <typename... Commands>
        requires(std::is_same_v<Commands, CommandDecl> && ...)
    consteval PageOrder(const Commands&... commands) : commands_{&commands...}
    {
        static_assert(sizeof...(Commands) == N, "a page order names one command for each of its pages: a page is left out");
        for (std::size_t i = 0; i < N; ++i)
            for (std::size_t j = i + 1; j < N; ++j) {
                if (commands_[i]->controls == commands_[j]->controls)
                    DeclarationFault::a_command_stands_twice_in_the_page_order();
                if (commands_[i]->settingsKey == commands_[j]->settingsKey)
                    DeclarationFault::two_commands_share_a_settings_key();
            }
    }

    // The page of a command.
    consteval int pageOf(const CommandDecl& command) const
    {
        for (std::size_t i = 0; i < N; ++i)
            if (commands_[i]->controls == command.controls)
                return static_cast<int>(i);
        DeclarationFault::the_command_is_not_in_the_page_order();
        return -1;
    }

    // The field of `command` with this symbol, on that command's page.
    consteval PageField field(const CommandDecl& command, std::string_view symbol) const
    {
        return {pageOf(command), command.field(symbol).field()};
    }

    constexpr std::size_t size() const { return N; }
    // The commands by page, for what is built at run time (the command table).
    constexpr operator std::span<const CommandDecl* const>() const { return commands_; }

private:
    std::array<const CommandDecl*, N> commands_;
};

template <typename... Commands>
PageOrder(const Commands&...) -> PageOrder<sizeof...(Commands)>;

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
