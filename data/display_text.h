#pragma once
// Texts from the data files made safe for one-line places: the closed race
// and class lists, messages, the copied summary. A name may hold anything
// XML allows (line breaks, bidirectional overrides, zero-width characters)
// and, read from a hostile file, be megabytes long.

#include <cstddef>
#include <string>
#include <string_view>

namespace expcalc {

// Names longer than this (in characters, not bytes) are refused by the
// loader; no real race or class name comes near it.
inline constexpr std::size_t kNameLengthLimit = 256;

// How much of a text a message quotes.
inline constexpr std::size_t kQuotedLength = 64;

// How much of a file's path a message shows.
inline constexpr std::size_t kShownPathLength = 512;

// The number of characters (code points) of UTF-8 text.
std::size_t CharacterCount(std::string_view utf8);

// Text on one line, bounded: at most MaxCharacters characters of Utf8, then
// "…" when there were more. Characters that would break the line, or that
// cannot be seen, are shown as visible marks: C0 controls (line breaks and
// tabs too) as their Control Pictures (U+240A for a line feed), DEL as
// U+2421, and C1 controls, format characters (zero-width, bidirectional
// controls), line and paragraph separators and other default-ignorable
// characters as "<U+202E>". Bytes that are not UTF-8 become U+FFFD.
std::string DisplayText(std::string_view utf8, std::size_t maxCharacters);

// A race or class name as the lists show it.
std::string DisplayName(std::string_view Name);

// True when the text holds a right-to-left letter (Hebrew, Arabic and the
// like), which would reorder the text around it.
bool HoldsRightToLeft(std::string_view utf8);

// A text as a message quotes it: DisplayText bounded to kQuotedLength. Only
// a text holding right-to-left letters is wrapped in Unicode isolates
// (U+2068 ... U+2069), so that it cannot reorder the message around it;
// any other text is quoted as it is, so that messages about ordinary data
// read (and can be searched) byte for byte. Bidirectional controls need no
// isolate: DisplayText shows them as marks.
std::string QuotedText(std::string_view utf8);

// A file's name or path as a message, the command line or a label shows it:
// the same rule as QuotedText, bounded to kShownPathLength characters; bytes
// that are no UTF-8 (a name is bytes) are named as "\xFF".
std::string ShownPath(std::string_view utf8);

}  // namespace expcalc
