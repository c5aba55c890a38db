#pragma once

#include <cstdint>

namespace tijdweg {

// A colour as the diagram names it: 0x00BBGGRR for an ordinary colour, or
// 0x80000000 plus n for the platform's system colour n.
using Kleurwaarde = std::uint32_t;

constexpr Kleurwaarde clBlack = 0x00000000;
constexpr Kleurwaarde clGreen = 0x00008000;
constexpr Kleurwaarde clRed = 0x000000FF;
constexpr Kleurwaarde clTeal = 0x00808000;
constexpr Kleurwaarde clWhite = 0x00FFFFFF;
constexpr Kleurwaarde clWindowText = 0x80000008;
constexpr Kleurwaarde clActiveBorder = 0x8000000A;

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

constexpr Rgb wit{255, 255, 255};
constexpr Rgb zwart{0, 0, 0};

// Resolves a colour value to the RGB that lands on the surface.
Rgb naarRgb(Kleurwaarde kleur);

} // namespace tijdweg
