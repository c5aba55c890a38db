#pragma once

#include "gtfs/Feed.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tijdweg::gtfs {

struct Feedindex;

// What the user asked of one conversion.
struct Keuze {
    std::vector<std::string> routes;     // route ids, or unique short or long names; none for a
                                         // corridor across routes
    std::optional<std::string> datum;    // YYYY-MM-DD; without it the busiest day
    std::optional<std::string> vanaf;    // --between: the corridor's two ends
    std::optional<std::string> tot;
    std::optional<std::string> via;      // --via: the branch through this station
    std::string enkelspoor;              // "A-B,C-D": single-track sections
    int dphr = 0;                        // 0: chosen to fit the picture
    int dpkm = 0;
};

// Turns a GTFS feed into tijdweg timetables. Warnings (skipped rows, trips
// that contradict the station order) go to `meldingen` as they are found;
// failures are thrown as Feedfout.
class Omzetter {
public:
    Omzetter(Feed& feed, std::string feedNaam, std::ostream& meldingen);
    ~Omzetter();
    Omzetter(const Omzetter&) = delete;
    Omzetter& operator=(const Omzetter&) = delete;

    // The routes as a table, railways first; the others only when `alle`.
    void schrijfRoutelijst(std::ostream& uit, bool alle);

    // The busiest corridors: the pairs of end stations of the feed's railway
    // trips, by the number of trips that run from one to the other.
    void schrijfCorridorlijst(std::ostream& uit, std::size_t aantal = 20);

    // The timetable file of the chosen routes, or without routes of the
    // corridor across routes that --between names. Returns false, with a
    // message, when no trip of them runs on the day.
    bool schrijfDienstregeling(const Keuze& keuze, std::ostream& uit);

private:
    std::unique_ptr<Feedindex> g_;
};

// Short codes without blanks made from station names: the first word's first
// letters and the initials of the others, longer where two would be equal,
// numbered where two names are the same.
std::vector<std::string> maakStationCodes(const std::vector<std::string>& namen);

// Days since 1970-01-01 of a date "YYYYMMDD" (GTFS) or "YYYY-MM-DD" (the
// command line); nullopt for anything else, invalid days included.
std::optional<std::int32_t> leesDatum(std::string_view tekst);
// "YYYY-MM-DD" of a day number.
std::string schrijfDatum(std::int32_t dag);

} // namespace tijdweg::gtfs
