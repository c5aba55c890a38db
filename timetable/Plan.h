#pragma once

#include "timetable/Invoer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg {

// The planning data of a timetable: what the "#" lines that the drawing
// ignores tell about the plan. A header line "#opvolgtijd=M" gives the
// headway in minutes, "#sporen=CODE:N …" the tracks of stations, and a
// "#naam" line directly above a block's "@" line names its services, its
// words aligned like the times of a train line. The drawing never reads
// any of it.

// A word of a planning line: its line (from 1), where it stands in the line
// as written (a byte index and a length in bytes), and its text. A value
// left empty is a word of length 0 where it should stand.
struct Planwoord {
    std::int64_t regel = 0;
    std::size_t begin = 0;
    std::size_t lengte = 0;
    std::string tekst;
};

// A station's tracks, from a "CODE:N" word of "#sporen=".
struct Stationsporen {
    std::string code;
    std::int32_t sporen = 0;
    Planwoord woord;  // the whole "CODE:N"
};

// The names of one block's services.
struct Blokplan {
    std::int64_t regel = 0;      // the block's "@" line
    std::int64_t naamRegel = 0;  // its "#naam" line
    // Per column of grTrein (0 and 1 are no services): the word that names
    // it, an empty text when none does.
    std::vector<Planwoord> namen;

    const std::string* naamVan(int kolom) const
    {
        if (kolom < 0 || static_cast<std::size_t>(kolom) >= namen.size() || namen[static_cast<std::size_t>(kolom)].tekst.empty())
            return nullptr;
        return &namen[static_cast<std::size_t>(kolom)].tekst;
    }
};

// What is wrong with a planning line, for the checker to tell at its word.
enum class Planfout {
    buitenKop,         // "#opvolgtijd=" or "#sporen=" after the header: `woord` is the directive's name with "="
    ongeldigeWaarde,   // a value out of range or not a whole number; `richtlijn` says whose
    ongeldigSpoor,     // a word of "#sporen=" that is not CODE:N
    naamBuitenDiensten,  // a "#naam" line in the header or the station list
    naamInBlok,        // a "#naam" line inside an open block
    naamZonderBlok,    // a "#naam" line not directly above an "@" line
    naamZonderDienst,  // a word of a "#naam" line that no service takes
};

struct Planmelding {
    Planfout soort = Planfout::buitenKop;
    Planwoord woord;
    std::string_view richtlijn;  // "#opvolgtijd=", "#sporen=" or "#naam"
};

struct Plan {
    static constexpr std::int32_t meesteOpvolgtijd = 60;
    static constexpr std::int32_t meesteSporen = 99;

    // The header's headway in minutes (the last "#opvolgtijd=" counts), and
    // the word of its value.
    std::optional<std::int32_t> opvolgtijd;
    Planwoord opvolgtijdWoord;
    // In the order written; a code given again counts with its last word.
    std::vector<Stationsporen> sporen;
    // The blocks that have a "#naam" line, in file order.
    std::vector<Blokplan> blokken;
    std::vector<Planmelding> meldingen;  // in file order

    // The tracks given for a station, or nullptr when it is not listed.
    const Stationsporen* sporenVan(std::string_view code) const;
    // The names of the block whose "@" line is `regel`, or nullptr.
    const Blokplan* blokBij(std::int64_t regel) const;
};

// Collects the planning data while a timetable is read: called for every
// line after the reader has handled it, with the reader (whose current
// block's columns the names are aligned to).
class Planlezer {
public:
    Plan plan;

    void regelAfgehandeld(const Leesregel& regel, const Afhandeling& wat, const Invoer& invoer);
    // After the last line.
    void leesEinde();

private:
    struct Naamregel {
        std::int64_t nummer = 0;
        std::size_t inspringing = 0;
        std::string regel;  // trimmed
    };
    void leesOpvolgtijd(const Leesregel& r, std::size_t naamLengte);
    void leesSporen(const Leesregel& r, std::size_t naamLengte);
    void leesNamen(const Naamregel& n, std::int64_t aapjeRegel, const Invoer& invoer);
    void meldZonderBlok(const Naamregel& n);
    void meld(Planfout soort, const Leesregel& r, std::size_t begin, std::size_t lengte, std::string_view richtlijn);

    std::optional<Naamregel> wachtend_;  // a "#naam" line that waits for its "@" line
};

// A canonical dump, one line per fact with its place as LINE:COLUMN (the
// column a byte's, from 1): "opvolgtijd 3 @2:13", "sporen Lw 2 @3:9",
// "naam 12 kolom 2 IC101 @11:7", "melding naamZonderDienst #naam X @11:20".
std::string alsTekst(const Plan& plan);

// The planning data of a whole timetable held in memory, read as the viewer
// reads it (a failure that ends the reading ends this at the same line).
Plan leesPlan(std::string_view inhoud);

} // namespace tijdweg
