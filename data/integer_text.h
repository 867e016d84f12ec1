#pragma once
// The one conversion from text to a number used for every number of the
// data files (and for pasted text in the attribute edits).

#include <cstdint>
#include <optional>
#include <string_view>

namespace expcalc {

// Leading spaces (0x20 only), an optional sign, then either decimal digits in
// -2147483648..2147483647 or a hex prefix ("$", "x", "X", "0x", "0X") and hex
// digits up to FFFFFFFF taken as a 32-bit pattern; nothing may follow.
// A sign before hex negates the pattern with 32-bit wrap-around ("-$10" is
// -16). Returns nothing when the text is not such an integer: the empty
// text, a sign or prefix without digits, and a blank after the digits.
std::optional<std::int32_t> ParseIntegerText(std::string_view text);

}  // namespace expcalc
