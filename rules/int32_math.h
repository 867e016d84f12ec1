#pragma once
// 32-bit two's-complement arithmetic of the game rules. The work is done in
// unsigned or 64-bit integers and brought back to 32 bits, so results wrap
// around like the game's 32-bit registers and never overflow a signed type.

#include <cstdint>

namespace expcalc {

// The low 32 bits of a 64-bit integer, read as signed (modular since C++20).
constexpr std::int32_t Low32(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace expcalc
