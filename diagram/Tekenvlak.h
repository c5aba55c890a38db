#pragma once

#include "diagram/Kleur.h"

#include <cstdint>
#include <string_view>

namespace tijdweg {

enum class Penstijl : std::uint8_t { doorgetrokken, gestippeld };

// A box in surface pixels: columns links .. rechts-1, rows boven .. onder-1.
struct Vak {
    std::int32_t links = 0;
    std::int32_t boven = 0;
    std::int32_t rechts = 0;
    std::int32_t onder = 0;
};

struct Afmeting {
    std::int64_t breedte = 0;
    std::int64_t hoogte = 0;
};

// The only way the diagram reaches its output: one line, one band of lines,
// one boxed text. All coordinates are surface pixels.
class Tekenvlak {
public:
    virtual ~Tekenvlak() = default;

    virtual void trekLijn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur,
                          Penstijl stijl) = 0;
    virtual void kleurVierkant(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                               Kleurwaarde kleur) = 0;
    virtual void tekstInVak(Vak vak, std::int32_t x, std::int32_t y, std::string_view tekst) = 0;

    // The size the picture has, or will be created with at its first drawing.
    virtual Afmeting grootte() const = 0;
    // The size of the image control; the first drawing creates the picture at it.
    virtual void zetGrootte(std::int32_t breedte, std::int32_t hoogte) = 0;

    // How many trains' lines one file may ask for before its reading ends
    // with the work limit's message: an output that keeps every line has
    // its own limit beside the pixels they cost.
    virtual std::uint64_t meesteLijnen() const { return UINT64_MAX; }
};

} // namespace tijdweg
