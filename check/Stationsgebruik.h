#pragma once

#include "check/Lezing.h"
#include "diagram/Kleur.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg {

// One train's stay at a station with the track it is given: in minutes from
// its arrival to its departure (the same for an instant), the service's
// colour, its name (empty without one), its header token and the token's
// place (the line, and the column as findings count it), and which pass.
struct Spoorverblijf {
    std::int32_t spoor = 0;  // from 1; 0: no track was free
    std::int64_t van = 0;
    std::int64_t tot = 0;
    Kleurwaarde kleur = clBlack;
    std::string naam;
    std::string token;
    std::int64_t regel = 0;
    std::int64_t kolom = 0;
    std::int64_t pas = 0;
};

// How one station is used: its stays and their tracks, given as the
// station-track findings of --check count them (in order of arrival, file
// order on ties, each on the lowest-numbered track free including the
// headway), and the diagram's time span and scale for its chart.
struct Stationsgebruik {
    bool bekend = false;  // the code is in the station list
    std::string code;
    std::vector<std::string> codes;  // the station list's codes, each once, in order
    std::int32_t sporen = 0;         // from "#sporen=", 0 when the station is not listed
    std::int32_t sporenGebruikt = 0; // the tracks the stays need (at most `sporen` when listed)
    std::int64_t opvolgtijd = 0;
    std::vector<Spoorverblijf> verblijven;  // by track (none last), then by arrival
    std::int32_t beginMinuut = 0;
    std::int32_t eindMinuut = 0;
    std::int32_t pixelsPerMinuut = 3;
    std::string beginTijdTekst;
    // The failure that ended the reading, if one did: what was read before
    // it is used.
    std::optional<std::string> fout;
    // Where the reading stood when it failed.
    std::optional<Foutstand> foutstand;
};

// The stays as a table, one a line in their order: the track ("-" when
// none was free), from, to, the name or else the token, and the token's
// place LINE:COLUMN, in columns as wide as their widest entry.
std::string alsTabel(const Stationsgebruik& gebruik);

// Reads the timetable at `pad` as the viewer does (what a failure leaves
// out is left out) and gathers the use of station `code`. Nothing when the
// file cannot be opened. With `inhoud`, the bytes read are kept there.
std::optional<Stationsgebruik> leesStationsgebruik(const std::string& pad, std::string_view code,
                                                   std::string* inhoud = nullptr);
// The same for a timetable held in memory.
Stationsgebruik leesStationsgebruikTekst(std::string_view inhoud, std::string_view code);

} // namespace tijdweg
