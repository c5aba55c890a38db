#pragma once

#include "check/Controle.h"
#include "check/Enkelspoor.h"
#include "check/Planning.h"
#include "check/Tekst.h"
#include "diagram/Diagram.h"
#include "timetable/Fout.h"
#include "timetable/Plan.h"

#include <algorithm>
#include <functional>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <tuple>
#include <utility>
#include <vector>

namespace tijdweg::controle {

// Passes of one service followed for conflicts; a count beyond it is
// checked for its first passes only, and the author is told so.
constexpr std::int64_t meestePassen = 10000;

struct Cel {
    int kolom = 0;
    std::size_t begin = 0;
    std::size_t lengte = 0;
};

// A train line of the current block, for places of later findings.
struct Blokrij {
    std::int64_t regel = 0;
    std::size_t inspringing = 0;
    std::vector<Cel> cellen;  // in column order
};

struct Blok {
    std::int64_t regel = 0;
    std::size_t inspringing = 0;
    std::vector<std::string> tokens;   // per column of grTrein, as written
    std::vector<Woord> tokenWoorden;   // per column, its place in the line
    std::vector<std::int64_t> ankers;  // per column
    // The columns whose x stands beyond the line's first position, ordered
    // by that position, and each column's place in that order (-1: none).
    std::vector<std::pair<std::int64_t, int>> ankerVolgorde;
    std::vector<std::ptrdiff_t> ankerPlek;
    std::vector<Blokrij> rijen;        // rows 2 and on
    std::vector<std::int64_t> stationVanRij;  // per row of grTrein, its station row (-1: none), once looked at
    bool zonderDienstenGemeld = false;
    bool bekeken = false;
};

// A service as the conflict messages name it: its header token and where it
// stands, its name when it has one, and what tells its passes apart.
struct Dienst {
    std::int64_t regel = 0;
    std::int64_t kolom = 0;
    std::string token;
    std::string naam;
    std::int64_t eersteTijd = 0;  // its first valid time
    std::int64_t interval = 0;    // minutes between passes, 0 without repeats
};



// What the planning searches found.
struct Planuitkomst {
    std::vector<Volgconflict> opvolging;
    Volgwerk werk;
    std::vector<std::pair<std::int64_t, Overloop>> overlopen;  // per station row
};

// The kind a finding is counted under for the limit per kind: errors and
// warnings of one text are kinds of their own.
inline std::string kapSoort(const Bevinding& b)
{
    return b.fout ? soortVan(b) + " (error)" : soortVan(b);
}

// Follows the reading of a timetable line by line and collects what its
// author should know, each where it stands in the file.
class Volger final : public Leeswaarnemer {
public:
    Volger(Diagram& diagram, const Controlegrenzen& grenzen) : diagram_(diagram), grenzen_(grenzen) {}

    std::vector<Bevinding> bevindingen;
    std::vector<Weglating> weggelaten;

    void regelBegint(const Leesregel& r) override
    {
        regelBegin_.push_back(tekst_.size());
        regelGetrimd_.push_back({r.inspringing(), r.regel.size()});
        tekst_.append(r.ruw);
        pixelsPerKm_ = diagram_.instellingen.pixelsPerKm;
        pixelsPerMinuut_ = diagram_.instellingen.pixelsPerMinuut;
        cellen_.clear();
    }

    void regelAfgehandeld(const Leesregel& r, const Afhandeling& wat) override
    {
        planlezer_.regelAfgehandeld(r, wat, diagram_.invoer());
        if (r.nummer == 1)
            bekijkEersteRegel(r);
        if (r.sectie == Sectie::kop && !wat.hek)
            bekijkKopregel(r);
        if (wat.hek)
            bekijkHek(r);
        if (wat.station)
            bekijkStation(r);
        if (wat.schermgrootte)
            bekijkKader(r);
        if (wat.aapje)
            bekijkAapje(r);
        if (wat.trein)
            bekijkTrein(r);
        if (wat.treinBlok)
            bekijkBlok();
        if (!r.regel.empty() && r.sectie == Sectie::diensten && !wat.hek && !wat.aapje && !wat.trein)
            bekijkLosseRegel(r);
    }

    void celGelezen(int kolom, int, std::size_t begin, std::size_t lengte) override
    {
        cellen_.push_back({kolom, begin, lengte});
    }

    void leesEinde() override
    {
        planlezer_.leesEinde();
        eindeBereikt_ = true;
        if (blok_.regel != 0 && !blok_.bekeken)
            bekijkBlok();
    }

    // After the reading, whether it ended by a failure or at the end.
    void rondAf(const Fout* fout);

private:
    std::string_view regelTekst(std::int64_t nummer) const
    {
        const auto i = static_cast<std::size_t>(nummer - 1);
        const std::size_t begin = regelBegin_[i];
        const std::size_t eind = i + 1 < regelBegin_.size() ? regelBegin_[i + 1] : tekst_.size();
        return std::string_view(tekst_).substr(begin, eind - begin);
    }

    // Where the trimmed text of line `nummer` stands in the line as written.
    Woord getrimd(std::int64_t nummer) const { return regelGetrimd_[static_cast<std::size_t>(nummer - 1)]; }

    void meld(std::int64_t regel, std::int64_t kolom, std::int64_t lengte, std::string tekst, bool fout = false)
    {
        // With a limit per kind, the findings that can no longer be among
        // the first of their kind are now and then only counted, so that a
        // file with a million of them does not hold them all. (A caller may
        // still change the last one, so this is done before adding one.)
        if (grenzen_.meestePerSoort > 0 && bevindingen.size() >= volgendeSnoei_)
            snoei();
        Bevinding b;
        b.regel = regel;
        b.kolom = kolom;
        b.lengte = std::max<std::int64_t>(lengte, 1);
        b.fout = fout;
        b.tekst = std::move(tekst);
        bevindingen.push_back(std::move(b));
    }
    void snoei();

    void meld(const Leesregel& r, Woord w, std::string tekst, bool fout = false)
    {
        meld(r.nummer, static_cast<std::int64_t>(r.inspringing() + w.begin) + 1, static_cast<std::int64_t>(w.lengte),
             std::move(tekst), fout);
    }

    void bekijkEersteRegel(const Leesregel& r);
    void bekijkKopregel(const Leesregel& r);
    // A tab in a line whose words stand in columns.
    void bekijkTab(const Leesregel& r);
    // Lines of the header that look like stations, once the header turns
    // out to have swallowed the station list.
    void meldStationsInKop();
    void bekijkHek(const Leesregel& r);
    void bekijkStation(const Leesregel& r);
    void bekijkKader(const Leesregel& r);
    void bekijkBeeldmaat();
    void bekijkAapje(const Leesregel& r);
    void bekijkToken(const Leesregel& r, std::string_view token, Woord w);
    void bekijkTrein(const Leesregel& r);
    void bekijkLosseRegel(const Leesregel& r);
    void bekijkBlok();
    void bekijkDienst(int kolom);
    void bekijkTijden(int kolom);

    // Where a cell of the current block was read from: its line, column
    // and word as written.
    struct Celplaats {
        std::int64_t regel = 0;
        std::int64_t kolom = 0;
        std::int64_t lengte = 0;
        std::string woord;
    };
    std::optional<Celplaats> celPlaats(int kolom, int rij) const;
    // The time of a train running from station row a to row b between two
    // of its times, at station row `station`, along the straight line the
    // diagram draws from km to km.
    double tijdOpStation(const Diensttijd& van, const Diensttijd& naar, std::int64_t a, std::int64_t b,
                         std::int64_t station) const;
    void zoekConflicten();
    void meldConflict(const Bezetting& a, const Bezetting& b, int sectie, bool tegengesteld, std::int64_t aantal);
    static const Bezetting& conflictPlaats(const Bezetting& a, const Bezetting& b);
    bool plaatsFout(const Fout& fout);

    // The planning checks: names, headway, station tracks.
    const std::string* dienstNaam(int kolom) const;
    // A service as a finding names it: "'IC101' ('0x0kR', line 10, column 10)",
    // "'IC101' 7:05 (…)" for a pass of a repeated one, or "'0x0kR' (line 10,
    // column 10)" without a name.
    void noemDienst(std::string& tekst, int dienst, std::int64_t pas) const;
    Conflictdienst conflictdienst(int dienst, std::int64_t pas, std::int64_t van, std::int64_t naar, double vanMinuut,
                                  double totMinuut) const;
    void bekijkNamen();
    void bekijkPlanregels();
    void planDienst(int dienst, int kolom, const std::vector<Diensttijd>& tijden, std::int64_t aantal, std::int64_t interval);
    // The headway and track searches, to be run once the reading is done,
    // and their findings.
    std::function<Planuitkomst()> opvolgingZoeken();
    std::function<Planuitkomst()> overlopenZoeken();
    void meldPlanconflicten(const Planuitkomst& uitkomst);
    // Makes the findings of one kind at places `plekken` (line, column, and
    // what to make), the first in file order only when there is a limit.
    template <typename Maak>
    void meldTotDeGrens(std::vector<std::tuple<std::int64_t, std::int64_t, std::size_t>>& plekken, const char* soort,
                        Maak maak);
    void meldOpvolging(const Volgconflict& c);
    const Volgsegment& opvolgingPlaats(const Volgconflict& c) const;
    const Stationsbezetting& overloopPlaats(const Overloop& o, const std::vector<Stationsbezetting>& stays) const;
    void meldSporen(std::int64_t station, const Overloop& o, const std::vector<Stationsbezetting>& stays);

    std::int64_t stationRij(std::string_view code) const
    {
        const auto gevonden = stationRij_.find(std::string(code));
        return gevonden == stationRij_.end() ? -1 : gevonden->second;
    }

    // With a limit per kind: how many findings of each kind were only
    // counted, and the number of findings at which to look again.
    std::unordered_map<std::string, std::int64_t> overgeslagen_;
    std::size_t volgendeSnoei_ = 4096;
    // The last kilometre text that failed to convert, and the failure's message.
    std::vector<std::string> fouteKm_;

    Diagram& diagram_;
    Controlegrenzen grenzen_;
    std::string tekst_;  // every line as written, one after the other
    std::vector<std::size_t> regelBegin_;
    std::vector<Woord> regelGetrimd_;  // per line: the place of its trimmed text
    bool eindeBereikt_ = false;
    std::int32_t pixelsPerKm_ = 0;
    std::int32_t pixelsPerMinuut_ = 0;
    std::vector<Cel> cellen_;

    // The station list: the line of every row, the first row of every code.
    std::vector<std::int64_t> stationRegel_{0};
    std::unordered_map<std::string, std::int64_t> stationRij_;
    std::int64_t kaderRegel_ = 0;
    std::int64_t stationInKop_ = 0;  // the first header line after the title that looks like a station
    std::vector<double> km_;          // per station row, as the trains read it
    std::vector<bool> enkelspoor_;    // per station row: the section above it is single track
    std::set<std::string> gemeld_;    // failure messages already told at their cause

    // The time directives that reach the frame.
    std::int64_t beginRegel_ = 0;
    std::int64_t eindRegel_ = 0;
    // The scale directives that reach the frame, and pixels per minute
    // without the 32-bit wrap.
    std::int64_t dphrRegel_ = 0;
    std::int64_t dpkmRegel_ = 0;
    long double pixelsPerMinuutBreed_ = 0;

    Blok blok_;
    std::vector<Dienst> diensten_;

    Planlezer planlezer_;
    std::size_t planMeldingen_ = 0;  // of planlezer_.plan.meldingen, told already
    std::vector<Volgsegment> volgsegmenten_;
    std::vector<std::vector<Volgrit>> volgritten_;  // per station row and direction: the section above it
    std::vector<std::int32_t> sporenVanRij_;  // per station row: its tracks, 0 when not listed
    std::vector<std::vector<Stationsbezetting>> stationsbezettingen_;  // per station row, of the listed stations
    std::int64_t volgritAantal_ = 0;
    bool teVeelVolgrittenGemeld_ = false;
    // Findings of a kind that a check counted instead of making, beyond
    // the limit per kind: the kind and how many.
    std::vector<std::pair<std::string, std::int64_t>> voorgeteld_;
    std::vector<std::vector<Bezetting>> bezettingen_;  // per station row: the section above it
    std::int64_t bezettingAantal_ = 0;
    bool teVeelGemeld_ = false;
};

} // namespace tijdweg::controle
