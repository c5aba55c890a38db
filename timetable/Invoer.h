#pragma once

#include "timetable/Tabel.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tijdweg {

// The settings that the reader itself writes: the two time texts, the two
// scale directives and the opened file's base name. The diagram's own
// settings extend these.
struct Leesinstellingen {
    std::string beginTijdTekst;
    std::string eindTijdTekst;
    std::string bestandsNaam;
    std::int32_t pixelsPerKm = 10;
    std::int32_t pixelsPerMinuut = 3;
};

// The two moments at which reading hands over to drawing: the end of the
// station section, and the end of a block (or of the file).
class Leessignalen {
public:
    virtual void verwerkSchermgrootte() = 0;
    virtual void verwerkTreinBlok() = 0;

protected:
    ~Leessignalen() = default;
};

enum class Sectie { kop, tussenruimte, stations, diensten };

// A timetable being read: the station table, the service table of the
// current block, and the line handlers that fill them.
class Invoer {
public:
    Invoer(Leesinstellingen& instellingen, Leessignalen& signalen);

    Tabel grStation{4, 1};
    Tabel grTrein{1, 1};

    // What the window's file label shows, and whether "Bestand :" is shown.
    std::string omschrijving;
    bool bestandGetoond = false;

    // Reads the file at `pad`. Returns false, after setting the file name and
    // the label, when the file cannot be opened; nothing else happens then.
    // Failures while reading are thrown as Fout and end the reading there.
    bool doInlezen(const std::string& pad);

    // Reads a whole timetable held in memory, as if it were the file's content.
    void leesTekst(std::string_view inhoud);

    // The reading step by step, for callers that bring their own bytes.
    void zetBestandsnaam(std::string_view pad);
    void beginLezen();
    void voegToe(std::string_view stuk);  // any piece of the file's bytes
    void eindeLezen();
    bool afgelopen() const { return afgelopen_; }

    void verwerkHekRegel(std::string_view regel);
    void verwerkStatRegel(std::string_view regel);
    void verwerkAapjeRegel(std::string_view regel);
    void verwerkTreinRegel(std::string_view regel);
    double zoekKmBijStat(std::string_view code) const;

    Sectie sectie() const { return sectie_; }

private:
    void verwerkRegel(std::string_view regel);  // one line, not yet trimmed

    struct TekstHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Leesinstellingen& instellingen_;
    Leessignalen& signalen_;
    Sectie sectie_ = Sectie::kop;
    bool blokOpen_ = false;
    bool afgelopen_ = false;
    std::string rest_;  // an unfinished line between two pieces
    // The first row of every station code, so a lookup gives the same first
    // match as walking the table, in constant time.
    std::unordered_map<std::string, int, TekstHash, std::equal_to<>> stationRij_;
    // The anchor positions of row 1 as numbers, so train lines need not
    // convert them again for every line.
    std::vector<std::int64_t> ankers_;
};

} // namespace tijdweg
