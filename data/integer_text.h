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

// ParseIntegerText of a text ending in a NUL (as a parsed XML document holds
// its values). The usual value, a few decimal digits with or without a
// minus sign, is read in the same pass that finds the end.
inline std::optional<std::int32_t> ParseTerminatedIntegerText(const char* text) {
    // Nine digits can neither overflow nor reach the limits of either sign.
    constexpr int kSafeDigits = 9;
    const bool negative = *text == '-';
    const char* at = negative ? text + 1 : text;
    std::int32_t value = 0;
    int digits = 0;
    for (;; ++at, ++digits) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*at)) - unsigned{'0'};
        if (digit > 9 || digits == kSafeDigits) break;
        value = value * 10 + static_cast<std::int32_t>(digit);
    }
    if (*at == '\0' && digits > 0) return negative ? -value : value;
    return ParseIntegerText(std::string_view(text));
}

}  // namespace expcalc
