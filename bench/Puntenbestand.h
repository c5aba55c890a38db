#pragma once

// The file in which tijdweg-werklast hands the floor program its pixels:
//   "TWPL", then breedte, hoogte and the number of entries as little-endian
//   uint32, uint32, uint64, then 8 colours as blue, green, red bytes, then
//   the entries: uint32 each, the pixel's byte offset in the BMP's pixel data
//   (rows bottom-up, padded to 4 bytes) shifted left by 3, with the colour's
//   index in the low 3 bits.

#include <cstddef>
#include <cstdint>

namespace tijdweg::bench {

constexpr char puntenMagie[4] = {'T', 'W', 'P', 'L'};
constexpr std::size_t puntenKopLengte = 4 + 4 + 4 + 8 + 8 * 3;

constexpr std::size_t bmpRijLengte(std::uint32_t breedte)
{
    return (static_cast<std::size_t>(breedte) * 3 + 3) / 4 * 4;
}

} // namespace tijdweg::bench
