#pragma once

#include "check/Stationsgebruik.h"
#include "diagram/Tekenvlak.h"

#include <cstdint>
#include <string>

namespace tijdweg {

// The occupation chart of one station, in surface pixels: time from left to
// right on the diagram's own span and scale after the diagram's left
// margin, the time axis on top, one row per track with its number on the
// left, and a red row for the stays that found no track.
struct Bezettingsmaat {
    static constexpr std::int32_t margeLinks = 100;
    static constexpr std::int32_t margeBoven = 24;
    static constexpr std::int32_t rijHoogte = 18;

    std::int32_t rijen = 1;      // tracks shown, and the extra row when any stay has none
    bool zonderSpoor = false;    // the last row is that extra row
    std::int32_t breedte = 0;
    std::int32_t hoogte = 0;
};

Bezettingsmaat meetBezetting(const Stationsgebruik& gebruik);

// Draws the chart through `vlak`, sized first: each stay a bar from arrival
// to departure in its train's colour (red on the extra row) with its name,
// or else its token, where it fits; an instant a mark three pixels wide;
// the headway after it a lighter tail.
void tekenBezetting(Tekenvlak& vlak, const Stationsgebruik& gebruik);

// The stay whose bar is under the chart's pixel (x, y): its index in the
// stays, or -1 over none.
std::int64_t verblijfBij(const Stationsgebruik& gebruik, std::int32_t x, std::int32_t y);

// What a pointer over a stay's bar is told: the name, the token and its
// place in the file, the times and the track.
std::string beschrijfVerblijf(const Spoorverblijf& verblijf);

} // namespace tijdweg
