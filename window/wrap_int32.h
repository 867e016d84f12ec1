#pragma once
// 32-bit two's complement arithmetic of the window's figures, done on
// unsigned words so that wrap-around is defined behaviour.

#include <cstdint>

namespace expcalc {

constexpr std::int32_t WrapAdd32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrapSub32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// The low 16 bits read as signed: an up-down's range keeps only these.
constexpr std::int16_t Low16(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

}  // namespace expcalc
