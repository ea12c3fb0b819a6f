#pragma once

// The controls of the window's frame, by name: the page tabs and list, the
// buttons, the recognizer and the listing with its options. Code names them
// through these constants, so that a misspelt name does not compile; the
// texts are the names the widgets carry (objectName) and that scenario files use.
namespace Controls {

inline constexpr char SSTab1[] = "SSTab1";
inline constexpr char lstTabs[] = "lstTabs";
inline constexpr char cmdPORAll[] = "cmdPORAll";
inline constexpr char cmdPORSingle[] = "cmdPORSingle";
inline constexpr char cmdCopy[] = "cmdCopy";
inline constexpr char cmdGenerateOutput[] = "cmdGenerateOutput";
inline constexpr char txtAutoSelect[] = "txtAutoSelect";
inline constexpr char chkAutoSelectFillIn[] = "chkAutoSelectFillIn";
inline constexpr char cmdExit[] = "cmdExit";
inline constexpr char txtOutput[] = "txtOutput";
inline constexpr char cmdClearOutput[] = "cmdClearOutput";
inline constexpr char cmdCopyOutput[] = "cmdCopyOutput";
inline constexpr char chkPICASM[] = "chkPICASM";
inline constexpr char chkIncludeComments[] = "chkIncludeComments";
inline constexpr char chkExtendedComments[] = "chkExtendedComments";
inline constexpr char txtCommentPrefix[] = "txtCommentPrefix";

// The listing column: the listing, its buttons and the output options, in
// their Tab order. Where the screen is too small for the whole window, this
// column stands on a sheet of its own.
inline constexpr const char* listingColumn[] = {
    txtOutput, cmdClearOutput, cmdCopyOutput, chkPICASM, chkIncludeComments, chkExtendedComments, txtCommentPrefix};

} // namespace Controls
