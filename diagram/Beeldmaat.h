#pragma once

#include "diagram/Instellingen.h"

#include <cstdint>

namespace tijdweg {

// The picture's size: one column right of the frame's right end and one row
// below its bottom line, so that both lie on the picture.
struct Beeldmaat {
    std::int64_t breedte = 0;
    std::int64_t hoogte = 0;
};

// The frame's right end (the x of eindMinuut) and bottom line (the y of
// maxKm, the top margin added before the truncation), in the 32-bit
// arithmetic of every coordinate.
std::int32_t rechterRandVan(const Instellingen& s);
std::int32_t onderRandVan(const Instellingen& s);

// The size the drawing creates its picture at for the frame of `s`. The one
// more is added in 64 bits; the surface keeps the low 32 bits of each side,
// as every 32-bit setting does.
Beeldmaat beeldmaatVan(const Instellingen& s);

// The same rule without any 32-bit wrap, for telling an author what size a
// wrapped side was meant to have: `minuten` is the time span and
// `perMinuut` the scale as the directives wrote them.
struct BedoeldeBeeldmaat {
    long double breedte = 0;
    long double hoogte = 0;
};
BedoeldeBeeldmaat bedoeldeBeeldmaat(const Instellingen& s, long double minuten, long double perMinuut);

} // namespace tijdweg
