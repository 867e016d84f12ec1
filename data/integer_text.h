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

// The usual value of a data file, a few decimal digits with or without a
// minus sign ending in a NUL (as a parsed XML document holds its values),
// read into Value in the same pass that finds the end. False for any other
// text, which ParseIntegerText reads or refuses.
inline bool ReadShortDecimal(const char* text, std::int32_t& value) {
    // Nine digits can neither overflow nor reach the limits of either sign.
    constexpr int kSafeDigits = 9;
    const char* const digits = *text == '-' ? text + 1 : text;
    // A digit is looked at only after the one before it: nothing is read past the NUL.
    const auto digitAt = [digits](int at) {
        return static_cast<unsigned>(static_cast<unsigned char>(digits[at])) - unsigned{'0'};
    };
    unsigned digit = digitAt(0);
    if (digit > 9) return false;
    auto magnitude = static_cast<std::int32_t>(digit);
    // Unrolled, a digit costs a load, a test and the sum.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC unroll 8
#endif
    for (int at = 1; at < kSafeDigits; ++at) {
        digit = digitAt(at);
        if (digit > 9) {
            if (digits[at] != '\0') return false;
            value = digits == text ? magnitude : -magnitude;
            return true;
        }
        magnitude = magnitude * 10 + static_cast<std::int32_t>(digit);
    }
    return false;
}

// ParseIntegerText of a text ending in a NUL, by ReadShortDecimal where it can.
inline std::optional<std::int32_t> ParseTerminatedIntegerText(const char* text) {
    if (std::int32_t value = 0; ReadShortDecimal(text, value)) return value;
    return ParseIntegerText(std::string_view(text));
}

}  // namespace expcalc
