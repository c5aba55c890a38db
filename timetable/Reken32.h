#pragma once

#include <cstdint>

namespace tijdweg {

// Signed 32-bit arithmetic that wraps like the machine's registers do,
// without the undefined behaviour of overflowing a C++ int.
constexpr std::int32_t som32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t verschil32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t product32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// The low 32 bits of the integer that truncating `waarde` toward zero gives:
// what storing a real into a 32-bit integer setting keeps.
std::int32_t laag32(long double waarde);

} // namespace tijdweg
