#pragma once

#include "diagram/Kleur.h"

#include <cstdint>
#include <vector>

namespace tijdweg {

// The largest surface that is ever allocated; anything beyond fails with
// "Cannot create a bitmap of W x H pixels". A smaller limit can be set, for
// a fuzzer that must stay fast.
struct Groottegrens {
    std::int64_t zijde = 32767;
    std::int64_t punten = 100'000'000;
};

// How a line is drawn: its colour, and whether dotted. Four bytes, so that
// a line's whole description travels in registers.
struct Pen {
    Rgb kleur;
    bool gestippeld = false;
};

// The diagram's pixels: 24-bit RGB, row-major, top row first. Made only
// through `maak`, which enforces the size limit and starts all white.
class Oppervlak {
public:
    static Oppervlak maak(std::int64_t breedte, std::int64_t hoogte, Groottegrens grens = {});

    int breedte() const { return breedte_; }
    int hoogte() const { return hoogte_; }
    Rgb punt(int x, int y) const;
    const std::uint8_t* rij(int y) const { return punten_.data() + static_cast<std::size_t>(y) * rijLengte(); }
    std::size_t rijLengte() const { return static_cast<std::size_t>(breedte_) * 3; }

    // A straight line by the diagram's own rule: for i = 0 .. n-1 the pixel
    // steps one unit along the major axis, and on the minor axis lies at the
    // rounded-half-up offset; the end pixel is never drawn. A dotted line
    // colours pixels i with i mod 6 < 3 and paints the others white.
    // Coordinates may lie anywhere; pixels off the surface are dropped.
    void lijn(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Pen pen);
    void lijn(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Rgb kleur, bool gestippeld)
    {
        lijn(x1, y1, x2, y2, Pen{kleur, gestippeld});
    }

    // Paints columns links .. rechts-1 of rows boven .. onder-1, clipped.
    // Every row is one run of bytes.
    void vulRechthoek(std::int64_t links, std::int64_t boven, std::int64_t rechts, std::int64_t onder, Rgb kleur);

    // Sets a pixel already known to lie on the surface.
    void zetFysiekPunt(int x, int y, Rgb kleur)
    {
        std::uint8_t* p = punten_.data() + (static_cast<std::size_t>(y) * breedte_ + x) * 3;
        p[0] = kleur.r;
        p[1] = kleur.g;
        p[2] = kleur.b;
    }

private:
    Oppervlak(int breedte, int hoogte);
    // A line that may leave the surface, clipped pixel by pixel.
    void lijnGeknipt(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Pen pen);

    int breedte_;
    int hoogte_;
    std::vector<std::uint8_t> punten_;
};

} // namespace tijdweg
