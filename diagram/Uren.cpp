/*
 * Turns hourly patterns, columns where at least one time lacks an hour, into columns of full
 * times. Each gets a new heading in its old colour, then its times are rewritten from top to
 * bottom with hours from a running counter. The block reader does this before drawing, limited to
 * columns noted while reading.
 */
#include "diagram/Diagram.h"
#include "timetable/Dienstkop.h"
#include "timetable/Reken32.h"
#include "timetable/Tijdtoken.h"

#include <string>

namespace tijdweg {

namespace {

std::string tweeCijfers(std::int32_t waarde)
{
    std::string tekst = std::to_string(waarde);
    // 7 becomes "07"; 12 and negative values stay as they are.
    return waarde >= 0 && waarde < 10 ? "0" + tekst : tekst;
}

// The colour part of a token that draws in `kleur`; empty for black.
std::string kleurCode(Kleurwaarde kleur)
{
    for (const Kleurletterbetekenis& b : kleurLetters)
        if (Diagram::kleurVanLetter(b.kleur) == kleur)
            return kleurAchtervoegsel(b.kleur);
    return "";
}

} // namespace

void Diagram::ZetAlleUren()
{
    zetUren(false);
}

void Diagram::zetUren(bool alleenMetGelezenUurloos)
{
    Tabel& treinen = grTrein();
    for (int kolom = 2; kolom < treinen.kolomAantal(); ++kolom) {
        if (alleenMetGelezenUurloos && !invoer_.uurloosGelezen(kolom))
            continue;
        // A column is an hourly pattern when one of its times has no hour.
        bool patroon = false;
        for (int r = 2; r < treinen.rijAantal() && !patroon; ++r)
            patroon = isUurloos(treinen.cel(kolom, r));
        if (!patroon)
            continue;

        // The colour is read from the old heading before zetCel overwrites it.
        treinen.zetCel(kolom, 0, "25x60" + kleurCode(bepaalKleur(kolom)));

        // Started afresh for each column, so no hours carry over between services.
        Uurteller uren;
        for (int r = 2; r < treinen.rijAantal(); ++r) {
            const std::string& tekst = treinen.cel(kolom, r);
            if (tekst.empty())
                continue;
            const std::int32_t minuut = bepaalMinUitTijd(tekst);
            if (minuut == -1)
                continue;
            // Times that already had an hour get the counter's hour too.
            const std::int32_t uur = uren.uurBij(minuut);
            std::string nieuw;
            if (isPrefixLetter(tekst[0]))
                nieuw += tekst[0];
            nieuw += tweeCijfers(uur);
            nieuw += ':';
            nieuw += tweeCijfers(minuut);
            treinen.zetCel(kolom, r, std::move(nieuw));
        }
    }
}

} // namespace tijdweg
