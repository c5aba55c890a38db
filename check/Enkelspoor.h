#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tijdweg::controle {

// A train in one single-track section: its times at the section's upper
// and lower station (table order), interpolated along its segment. With
// repeats it stands for a whole series of runs: pass `pas` and the `aantal`
// passes after it, each `interval` minutes later than the one before.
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
    std::int64_t aantal = 0;    // further passes
    std::int64_t interval = 0;  // minutes between passes: more than 0 when there are any

    double vroegst() const { return std::min(boven, onder); }
    double laatst() const { return std::max(boven, onder); }

    // The single run of the series' k-th pass after the first.
    Bezetting pasNa(std::int64_t k) const
    {
        Bezetting b = *this;
        const std::int64_t minuten = k * interval;
        b.boven += static_cast<double>(minuten);
        b.onder += static_cast<double>(minuten);
        b.pas += k;
        b.vanTijd += minuten;
        b.naarTijd += minuten;
        b.aantal = 0;
        return b;
    }
};

// Two services that meet (in opposite directions) or overtake (in the same
// direction) in one section, `aantal` times in all; a and b are the runs of
// the first time, a the one that entered the section first.
struct Conflict {
    Bezetting a;
    Bezetting b;
    int sectie = 0;  // the station row below the section
    bool tegengesteld = false;
    std::int64_t aantal = 1;
};

// How much the search may do before it stops, and where it stopped. One
// unit is one pair of series looked at, or one pass of a series counted
// against another; each reported pair of services also holds memory, so
// their number is bounded too.
struct Zoekwerk {
    std::int64_t grens = 40'000'000;
    std::size_t meesteParen = 200'000;
    std::int64_t gedaan = 0;
    const Bezetting* gestopt = nullptr;  // the series at which the search stopped
};

// The conflicts on single track, given the runs in each section (index: the
// station row below it). Runs of the same pass of the same service never
// conflict; two runs whose times differ by rounding noise only do not
// either. Each pair of services is reported once per section and kind, with
// how often it conflicts there and the first time, ordered by section and
// then by the pair. The series of each section are sorted by the time they
// first enter it. For single runs the work grows with the runs (times the
// logarithm of those inside at once) and with the pairs that conflict, not
// with the pairs inside together; series of passes are compared with every
// run inside with them, at a cost of the passes of the smaller of the two.
std::vector<Conflict> zoekConflicten(std::vector<std::vector<Bezetting>>& perSectie, Zoekwerk& werk);
std::vector<Conflict> zoekConflicten(std::vector<std::vector<Bezetting>>& perSectie);

} // namespace tijdweg::controle
