#pragma once

#include "diagram/Kleur.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tijdweg {

// The largest surface that is ever allocated; anything beyond fails with
// "Cannot create a bitmap of W x H pixels". A smaller limit can be set, for
// a fuzzer that must stay fast.
struct Groottegrens {
    std::int64_t zijde = 32767;
    std::int64_t punten = 100'000'000;

    // Whether a surface of this size may be allocated.
    constexpr bool laatToe(std::int64_t breedte, std::int64_t hoogte) const
    {
        return breedte >= 1 && hoogte >= 1 && breedte <= zijde && hoogte <= zijde && breedte * hoogte <= punten;
    }
};

// How a line is drawn: its colour, and whether dotted, packed into one
// 32-bit value so that a line's whole description travels in registers
// (a struct of four bytes would be assembled in memory first).
class Pen {
public:
    constexpr Pen(Rgb kleur, bool gestippeld)
        : bits_(kleur.r | (std::uint32_t{kleur.g} << 8) | (std::uint32_t{kleur.b} << 16) |
                (gestippeld ? stippelBit : 0))
    {
    }
    constexpr Rgb kleur() const
    {
        return Rgb{static_cast<std::uint8_t>(bits_), static_cast<std::uint8_t>(bits_ >> 8),
                   static_cast<std::uint8_t>(bits_ >> 16)};
    }
    constexpr bool gestippeld() const { return (bits_ & stippelBit) != 0; }
    // The same colour, dotted or not.
    constexpr Pen metStippels(bool gestippeld) const
    {
        return Pen((bits_ & ~stippelBit) | (gestippeld ? stippelBit : 0));
    }

private:
    static constexpr std::uint32_t stippelBit = std::uint32_t{1} << 24;
    constexpr explicit Pen(std::uint32_t bits) : bits_(bits) {}
    std::uint32_t bits_;
};

// Where a surface's pixels live. Without one they come from the free store;
// a front end may hand out memory that its platform backs with large pages,
// which a picture of several megabytes fills much faster.
class Puntengeheugen {
public:
    virtual ~Puntengeheugen() = default;
    // Memory for `bytes` bytes, or std::bad_alloc.
    virtual std::uint8_t* neem(std::size_t bytes) = 0;
    virtual void geefTerug(std::uint8_t* punten, std::size_t bytes) noexcept = 0;
};

// The diagram's pixels: three bytes each, blue, green, red (the order a BMP
// file keeps them in, so saving copies whole rows), row-major, top row
// first. Made only through `maak`, which enforces the size limit and starts
// all white.
class Oppervlak {
public:
    static Oppervlak maak(std::int64_t breedte, std::int64_t hoogte, Groottegrens grens = {},
                          Puntengeheugen* geheugen = nullptr);

    int breedte() const { return breedte_; }
    int hoogte() const { return hoogte_; }
    Rgb punt(int x, int y) const;
    const std::uint8_t* rij(int y) const { return punten_.get() + static_cast<std::size_t>(y) * rijLengte(); }
    // A row to write into, for copying whole rows of another surface.
    std::uint8_t* rij(int y) { return punten_.get() + static_cast<std::size_t>(y) * rijLengte(); }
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
        zetPixel(punten_.get() + (static_cast<std::size_t>(y) * breedte_ + x) * 3, kleur);
    }

    // Writes one pixel's three bytes at `p` in the surface's order.
    static void zetPixel(std::uint8_t* p, Rgb kleur)
    {
        p[0] = kleur.b;
        p[1] = kleur.g;
        p[2] = kleur.r;
    }

private:
    Oppervlak(int breedte, int hoogte, Puntengeheugen* geheugen);
    // A line that may leave the surface, clipped pixel by pixel.
    void lijnGeknipt(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Pen pen);

    // Gives the pixels back to where they came from.
    struct Teruggave {
        Puntengeheugen* geheugen = nullptr;
        std::size_t bytes = 0;
        void operator()(std::uint8_t* punten) const noexcept;
    };

    int breedte_;
    int hoogte_;
    std::unique_ptr<std::uint8_t[], Teruggave> punten_;
};

} // namespace tijdweg
