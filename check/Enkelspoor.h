#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tijdweg::controle {

// A train in one single-track section: its times at the section's upper
// and lower station (table order), interpolated along its segment.
struct Bezetting {
    double boven = 0;
    double onder = 0;
    bool omlaag = false;
    int dienst = 0;
    std::int64_t pas = 0;
    std::int64_t vanTijd = 0;  // the segment's written times, shifted by the pass
    std::int64_t naarTijd = 0;
    std::int64_t vanStation = 0;  // rows of the station table
    std::int64_t naarStation = 0;
    std::int64_t regel = 0;  // the segment's start time in the file
    std::int64_t kolom = 0;
    std::int64_t lengte = 1;

    double vroegst() const { return std::min(boven, onder); }
    double laatst() const { return std::max(boven, onder); }
};

// Two runs in one section that meet (in opposite directions) or overtake
// (in the same direction).
struct Conflict {
    const Bezetting* a = nullptr;  // the run that entered the section first
    const Bezetting* b = nullptr;
    int sectie = 0;                // the station row below the section
    bool tegengesteld = false;
};

// The conflicts on single track, given the runs in each section (index: the
// station row below it). Runs of the same pass of the same service never
// conflict; two runs whose times differ by rounding noise only do not
// either. Each pair of passes is reported once per section, at the first
// place they meet, ordered by section and then by the pair. The runs of
// each section are sorted by the time they enter it.
std::vector<Conflict> zoekConflicten(std::vector<std::vector<Bezetting>>& perSectie);

} // namespace tijdweg::controle
