#pragma once

// The checker's findings as the tests compare them, and the oracle of the
// limit per kind: the whole list cut by hand.

#include "check/Controle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tijdweg::test {

// Each finding as "LINE:COLUMN: kind: text".
inline std::vector<std::string> kort(const std::vector<Bevinding>& bevindingen)
{
    std::vector<std::string> uit;
    for (const Bevinding& b : bevindingen)
        uit.push_back(std::to_string(b.regel) + ":" + std::to_string(b.kolom) + (b.fout ? ": error: " : ": warning: ") +
                      b.tekst);
    return uit;
}

// Checks `tekst` with at most `meeste` findings of a kind against `alle`,
// its findings without a limit: what is kept is the whole list cut at the
// limit in file order, and what is counted the kinds cut, in the order of
// their first findings, as "COUNT after LINE:COLUMN". `soortVan` tells a
// finding's kind by its words.
inline void verwachtTotDeGrens(const std::string& tekst, const std::vector<std::string>& alle, std::size_t meeste,
                               const std::function<std::string(const std::string&)>& soortVan)
{
    std::vector<std::string> soorten;
    std::map<std::string, std::size_t> gezien;
    std::map<std::string, std::string> eersteVan;
    std::map<std::string, std::int64_t> teVeel;
    std::vector<std::string> verwacht;
    for (const std::string& b : alle) {
        const std::string soort = soortVan(b);
        if (eersteVan.try_emplace(soort, b.substr(0, b.find(": "))).second)
            soorten.push_back(soort);
        if (++gezien[soort] <= meeste)
            verwacht.push_back(b);
        else
            ++teVeel[soort];
    }
    std::vector<std::string> verwachtWeggelaten;
    for (const std::string& soort : soorten)
        if (teVeel.count(soort))
            verwachtWeggelaten.push_back(std::to_string(teVeel[soort]) + " after " + eersteVan[soort]);
    Controle controle;
    controle.grenzen.meestePerSoort = meeste;
    EXPECT_EQ(kort(controle.controleerTekst(tekst)), verwacht);
    std::vector<std::string> weggelaten;
    for (const Weglating& w : controle.weggelaten)
        weggelaten.push_back(std::to_string(w.aantal) + " after " + std::to_string(w.regel) + ":" +
                             std::to_string(w.kolom));
    EXPECT_EQ(weggelaten, verwachtWeggelaten);
}

} // namespace tijdweg::test
