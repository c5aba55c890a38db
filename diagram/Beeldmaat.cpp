/*
 * Derives the picture's size from the frame's edges, once in the wrapping 32-bit arithmetic of the
 * coordinates and once in long double. Both go through the same two templates, so the extra pixel
 * cannot differ between them.
 */
#include "diagram/Beeldmaat.h"

#include "timetable/Reken32.h"
#include "timetable/Uitgebreid.h"

#include <cmath>

namespace tijdweg {

namespace {

template <class Getal>
Getal breedteVoor(Getal rechterRand)
{
    return rechterRand + 1;
}

template <class Getal>
Getal hoogteVoor(Getal onderRand)
{
    return onderRand + 1;
}

} // namespace

std::int32_t rechterRandVan(const Instellingen& s)
{
    return som32(product32(verschil32(s.eindMinuut, s.beginMinuut), s.pixelsPerMinuut), s.margeLinks);
}

std::int32_t onderRandVan(const Instellingen& s)
{
    return laag32((Uitgebreid(s.maxKm) - s.minKm) * Uitgebreid(s.pixelsPerKm) + Uitgebreid(s.margeBoven));
}

Beeldmaat beeldmaatVan(const Instellingen& s)
{
    // The explicit 64-bit type widens the edge before one is added; deduced as 32-bit, an edge at
    // the maximum would overflow.
    return {breedteVoor<std::int64_t>(rechterRandVan(s)), hoogteVoor<std::int64_t>(onderRandVan(s))};
}

BedoeldeBeeldmaat bedoeldeBeeldmaat(const Instellingen& s, long double minuten, long double perMinuut)
{
    const long double rechts = minuten * perMinuut + s.margeLinks;
    // Truncated before the extra row is added: 12.5 km at 3 pixels with margin 40 gives 77.5, so
    // 77, and height 78.
    const long double onder = std::trunc((static_cast<long double>(s.maxKm) - s.minKm) *
                                             static_cast<long double>(s.pixelsPerKm) +
                                         static_cast<long double>(s.margeBoven));
    return {breedteVoor(rechts), hoogteVoor(onder)};
}

} // namespace tijdweg
