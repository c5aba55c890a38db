#pragma once

#include "timetable/Kolommen.h"
#include "timetable/Tabel.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg::bewerkblok {

// The block of the text an edit in the picture is written into, line by
// line, with the places of its cells as the reader finds them.

constexpr char blank = ' ';

struct Cel {
    int kolom = 0;
    std::size_t begin = 0;   // bytes into the trimmed line
    std::size_t lengte = 0;
};

// One line of the block: what stands before and after its trimmed text
// (indentation, trailing blanks, a CR), kept exactly.
struct Blokregel {
    std::size_t index = 0;   // line of the text, from 0
    std::string voor;
    std::string inhoud;
    std::string na;
    std::vector<Cel> cellen;  // the header: its words; a train line: its services' times

    const Cel* celVan(int kolom) const
    {
        for (const Cel& c : cellen)
            if (c.kolom == kolom)
                return &c;
        return nullptr;
    }
    std::string_view woord(const Cel& c) const { return std::string_view(inhoud).substr(c.begin, c.lengte); }

    void voegBlanksIn(std::size_t plek, std::size_t aantal)
    {
        inhoud.insert(plek, aantal, blank);
        for (Cel& c : cellen)
            if (c.begin >= plek)
                c.begin += aantal;
    }
};

// Inserts `aantal` blanks before the first word of the services from
// `vanafKolom` on, so that they keep their columns.
void schuifRegel(Blokregel& regel, int vanafKolom, std::size_t aantal);

// The block as the reader sees it: the "@" line first, then a #naam line
// standing right above it (read like a train line, so that its names keep
// their services), then the train lines.
struct Blok {
    Kolomtelling telling = Kolomtelling::bytes;
    std::vector<Blokregel> regels;  // [0] the header
    bool heeftNaam = false;

    Blokregel& kop() { return regels[0]; }
    const Blokregel& kop() const { return regels[0]; }
    int kolomAantal() const { return static_cast<int>(kop().cellen.size()) + 1; }

    // Reads every line's cells afresh, through the reader's own handlers;
    // the service table comes back for comparisons.
    Tabel leesCellen();

    // The position (from 1) of the last x of service `kolom`'s token.
    std::size_t anker(int kolom) const;

    // Moves the words of the services from `kolom` on `aantal` blanks to
    // the right, in every line, so that they keep their columns.
    void schuifVanaf(int kolom, std::size_t aantal)
    {
        for (Blokregel& regel : regels)
            schuifRegel(regel, kolom, aantal);
    }

    std::size_t lengteInKolommen(const Blokregel& regel) const
    {
        return kolomVanByte(regel.inhoud, regel.inhoud.size(), telling) - 1;
    }
};

} // namespace tijdweg::bewerkblok
