// The times of one service, each on its own and against the one above it.

#include "check/Volger.h"
#include "timetable/Tijdtoken.h"

#include <algorithm>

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
    std::int64_t vorige = -1;
    std::string vorigeTekst;
    for (int rij = 2; rij < treinen.rijAantal(); ++rij) {
        const Klok tijd = leesKlok(treinen.cel(kolom, rij));
        if (tijd.minuut < 0)
            continue;
        const std::optional<Celplaats> plaats = celPlaats(kolom, rij);
        const std::int64_t minuten = std::int64_t{tijd.uur} * 60 + tijd.minuut;
        if (plaats && tijd.minuut >= 60)
            meld(plaats->regel, plaats->kolom, plaats->lengte,
                 "'" + plaats->woord + "' has " + std::to_string(tijd.minuut) +
                     " minutes, 60 or more: it is drawn at " + alsTijd(minuten / 60, minuten % 60));
        if (plaats && vorige > minuten) {
            std::string tekst = "'" + plaats->woord + "' of '" + token + "' lies before '" + vorigeTekst +
                                "' above it, so the train runs backwards";
            // After midnight the hours go on: 24:05, not 0:05. A time that
            // would then lie more than half a day later is another mistake.
            if (tijd.minuut < 60 && minuten + 24 * 60 >= vorige && minuten + 24 * 60 - vorige <= 12 * 60)
                tekst += "; for a time after midnight write '" + alsTijd(tijd.uur + 24, tijd.minuut) + "'";
            meld(plaats->regel, plaats->kolom, plaats->lengte, std::move(tekst));
        }
        vorige = minuten;
        vorigeTekst = plaats ? plaats->woord : treinen.cel(kolom, rij);
    }
}

} // namespace tijdweg::controle
