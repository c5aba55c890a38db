#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tijdweg {

// An edit made in the picture, written back into the timetable's text. A
// service is named by the line number (from 1) of its block's "@" line and
// its column in grTrein (2 for the first service).
struct Bewerking {
    enum class Soort {
        verschuifDienst,  // every time of the service moves by `minuten`
        verschuifTijd,    // only the time on line `treinRegel` moves
        kopieerDienst,    // a new service: the service moved by `minuten`
        herhaalDienst,    // `aantal` more runs, `minuten` apart
    };
    Soort soort = Soort::verschuifDienst;
    std::int64_t kopRegel = 0;
    int kolom = 2;
    std::int64_t treinRegel = 0;
    std::int32_t minuten = 0;
    std::int32_t aantal = 0;
};

// The whole new text, or why the edit cannot be made (then `tekst` is empty
// and the text stays as it was).
struct Bewerkingsuitkomst {
    bool gelukt = false;
    std::string tekst;
    std::string melding;
};

// Changes only the service's own words (and, for a copy, adds one column to
// the block). Where a word gets wider, the services to its right move in
// every line of the block, the "@" line and a #naam line above it included,
// so that each keeps its column; nothing outside the block changes.
Bewerkingsuitkomst bewerkTekst(std::string_view tekst, const Bewerking& bewerking);

} // namespace tijdweg
