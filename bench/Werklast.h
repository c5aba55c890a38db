#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg::bench {

// A timetable of a given size, made up by `maakDienstregeling`: a line of
// `stations` stations over `lengteKm` kilometres with single-track sections,
// and service blocks of about ten runs each until `ritten` runs are written
// (a repeat pass counts as a run, an hourly pattern column as 26), half of
// the blocks running down the line and half up, some of them hourly patterns.
struct Werklast {
    std::string naam;
    int stations = 10;
    int ritten = 40;
    int beginMinuut = 360;  // a whole ten minutes
    int eindMinuut = 600;
    int pixelsPerUur = 240;
    int pixelsPerKm = 10;
    int lengteKm = 40;
    std::uint64_t zaad = 1;
};

// small, medium, large and large2x (the large line with twice the runs).
const std::vector<Werklast>& werklasten();
const Werklast* zoekWerklast(std::string_view naam);

// What the generator wrote, for reports.
struct Omvang {
    int blokken = 0;
    int ritten = 0;
    int patroonBlokken = 0;
};

// The timetable's text, the same bytes for the same workload every time.
std::string maakDienstregeling(const Werklast& werklast, Omvang* omvang = nullptr);

} // namespace tijdweg::bench
