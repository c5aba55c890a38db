#pragma once

#include "timetable/Invoer.h"

#include <cstdint>

namespace tijdweg {

// The diagram settings: where time and distance land on the surface. The
// texts and the two scales come from the file's directives; the rest is set
// at start-up and when the station section ends.
struct Instellingen : Leesinstellingen {
    std::int32_t beginMinuut = 600;
    std::int32_t eindMinuut = 720;
    std::int32_t margeLinks = 100;
    std::int32_t margeBoven = 24;
    double minKm = 0.0;
    double maxKm = 40.0;

    // Puts the eight numeric settings back to their start-up values; the
    // three texts are left alone.
    void zetStandaard();
};

// The picture size, margins included, that tijdweg-gtfs chooses its scales
// for when the user gives none.
inline constexpr std::int32_t doelBreedte = 4000;
inline constexpr std::int32_t doelHoogte = 3000;

} // namespace tijdweg
