#include "data/integer_text.h"

#include <cstddef>

namespace expcalc {

namespace {

// -1 when ch is no hex digit.
int HexDigitValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

std::size_t HexPrefixLength(std::string_view Text) {
    if (Text.starts_with("0x") || Text.starts_with("0X")) return 2;
    if (Text.starts_with('$') || Text.starts_with('x') || Text.starts_with('X')) return 1;
    return 0;
}

// Hex digits give a 32-bit pattern: any value up to FFFFFFFF, leading zeros allowed.
std::optional<std::uint32_t> ParseHexDigits(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (const char ch : digits) {
        const int digit = HexDigitValue(ch);
        if (digit < 0 || value > 0x0FFFFFFFu) return std::nullopt;
        value = value * 16u + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// The magnitude of a decimal number, refused as soon as it passes 2^31
// (the largest magnitude of either sign) so that it can never overflow.
std::optional<std::uint32_t> ParseDecimalDigits(std::string_view digits) {
    constexpr std::uint32_t kLargestMagnitude = 2147483648u;
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (const char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
        const auto digit = static_cast<std::uint32_t>(ch - '0');
        if (value > (kLargestMagnitude - digit) / 10u) return std::nullopt;
        value = value * 10u + digit;
    }
    return value;
}

}  // namespace

std::optional<std::int32_t> ParseIntegerText(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;

    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::string_view rest = text.substr(pos);

    std::uint32_t magnitude = 0;
    if (const std::size_t prefix = HexPrefixLength(rest); prefix > 0) {
        // A sign before hex negates the 32-bit pattern with wrap-around:
        // "-$10" is -16 and "-$FFFFFFFF" is 1.
        const auto pattern = ParseHexDigits(rest.substr(prefix));
        if (!pattern) return std::nullopt;
        magnitude = *pattern;
    } else {
        const auto value = ParseDecimalDigits(rest);
        if (!value || (!negative && *value > 2147483647u)) return std::nullopt;
        magnitude = *value;
    }
    // Unsigned negation wraps by definition; the conversion to int32 is modular.
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

}  // namespace expcalc
