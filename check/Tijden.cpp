// The times of one service, each on its own and against the one above it.

#include "check/Volger.h"
#include "timetable/Tijdtoken.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace tijdweg::controle {

namespace {

// "H:MM" as an author writes a time.
std::string alsTijd(std::int64_t uur, std::int64_t minuut)
{
    std::string tekst = std::to_string(uur) + ":";
    if (minuut < 10)
        tekst += '0';
    return tekst + std::to_string(minuut);
}

} // namespace

std::optional<Volger::Celplaats> Volger::celPlaats(int kolom, int rij) const
{
    const auto index = static_cast<std::size_t>(rij - 2);
    if (rij < 2 || index >= blok_.rijen.size())
        return std::nullopt;
    const Blokrij& r = blok_.rijen[index];
    // The row's cells are in column order: the first cell of this column.
    const auto c = std::lower_bound(r.cellen.begin(), r.cellen.end(), kolom,
                                    [](const Cel& cel, int k) { return cel.kolom < k; });
    if (c == r.cellen.end() || c->kolom != kolom)
        return std::nullopt;
    const std::size_t begin = r.inspringing + c->begin;
    return Celplaats{r.regel, static_cast<std::int64_t>(begin) + 1, static_cast<std::int64_t>(c->lengte),
                     std::string(regelTekst(r.regel).substr(begin, c->lengte))};
}

void Volger::bekijkTijden(int kolom)
{
    const Tabel& treinen = diagram_.grTrein();
    const std::string& token = blok_.tokens[static_cast<std::size_t>(kolom)];
    constexpr std::int64_t halveDag = 12 * 60;
    std::int64_t vorige = -1;
    Klok vorigeKlok;
    std::string vorigeTekst;
    // Which way the times run down the rows, once two of them differ: up
    // (+1) for a train in the direction of the station list, down (-1) for
    // one in the other direction. Only a service that turns back is wrong.
    int richting = 0;
    // Times more than half a day after the one above: a long run in the
    // direction of the list, or, in a train the other way, a time after
    // midnight above written as 0:10. Told once the direction is known.
    struct Sprong {
        Celplaats plaats;
        std::string tekst;
    };
    std::vector<Sprong> sprongen;
    for (int rij = 2; rij < treinen.rijAantal(); ++rij) {
        const Klok tijd = leesKlok(treinen.cel(kolom, rij));
        if (tijd.minuut < 0) {
            // "-" and "|" say "no time here"; a word with a letter or a
            // digit in it was meant as a time and mistyped.
            const std::optional<Celplaats> plaats = celPlaats(kolom, rij);
            if (plaats && std::any_of(plaats->woord.begin(), plaats->woord.end(), [](char c) {
                    return std::isalnum(static_cast<unsigned char>(c)) != 0;
                }))
                meld(plaats->regel, plaats->kolom, plaats->lengte,
                     "'" + plaats->woord + "' in the column of '" + token + "' is not a time, so the train is drawn " +
                         "straight past " + treinen.cel(1, rij) + " without a time there");
            continue;
        }
        const std::optional<Celplaats> plaats = celPlaats(kolom, rij);
        const std::int64_t minuten = std::int64_t{tijd.uur} * 60 + tijd.minuut;
        if (plaats && tijd.minuut >= 60)
            meld(plaats->regel, plaats->kolom, plaats->lengte,
                 "'" + plaats->woord + "' has " + std::to_string(tijd.minuut) +
                     " minutes, 60 or more: it is drawn at " + alsTijd(minuten / 60, minuten % 60));
        if (vorige >= 0 && minuten != vorige) {
            const int stap = minuten > vorige ? 1 : -1;
            // More than half a day back is a time after midnight written as
            // 0:05, whichever way the train runs; it says nothing of the
            // direction.
            const bool terugOverMiddernacht = vorige - minuten > halveDag;
            const bool vooruitOverMiddernacht = minuten - vorige > halveDag;
            if (plaats && (terugOverMiddernacht || (richting == 1 && stap == -1))) {
                std::string tekst = "'" + plaats->woord + "' of '" + token + "' lies before '" + vorigeTekst +
                                    "' above it, so the train runs backwards";
                // After midnight the hours go on: 24:05, not 0:05. A time that
                // would then lie more than half a day away is another mistake.
                if (tijd.minuut < 60 && std::abs(minuten + 24 * 60 - vorige) <= halveDag)
                    tekst += "; for a time after midnight write '" + alsTijd(tijd.uur + 24, tijd.minuut) + "'";
                meld(plaats->regel, plaats->kolom, plaats->lengte, std::move(tekst));
            } else if (plaats && vooruitOverMiddernacht) {
                std::string tekst = "'" + plaats->woord + "' of '" + token + "' lies more than half a day after '" +
                                    vorigeTekst + "' above it, while the other times fall, so the train runs backwards";
                if (vorigeKlok.minuut < 60 && std::abs(vorige + 24 * 60 - minuten) <= halveDag)
                    tekst += "; for a time after midnight write '" + alsTijd(vorigeKlok.uur + 24, vorigeKlok.minuut) +
                             "' above it";
                sprongen.push_back({*plaats, std::move(tekst)});
            } else if (plaats && richting == -1 && stap == 1) {
                meld(plaats->regel, plaats->kolom, plaats->lengte,
                     "'" + plaats->woord + "' of '" + token + "' lies after '" + vorigeTekst +
                         "' above it while the times above fall, so the train turns back");
            }
            if (richting == 0 && !terugOverMiddernacht && !vooruitOverMiddernacht)
                richting = stap;
        }
        vorige = minuten;
        vorigeKlok = tijd;
        vorigeTekst = plaats ? plaats->woord : treinen.cel(kolom, rij);
    }
    if (richting == -1)
        for (Sprong& s : sprongen)
            meld(s.plaats.regel, s.plaats.kolom, s.plaats.lengte, std::move(s.tekst));
}

} // namespace tijdweg::controle
