#pragma once

#include "check/Controle.h"
#include "diagram/Instellingen.h"
#include "diagram/Paden.h"
#include "diagram/Tekening.h"
#include "timetable/Plan.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg {

// One line of a train as the diagram drew it, in surface pixels (the end
// pixel not drawn), and the service that drew it.
struct Lijnstuk {
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
    std::int32_t dienst = 0;
    std::uint32_t opdracht = 0;  // its index in the recording
};

// A service of the file: its token, where the token stands, its name when
// the file gives one, and its lines (every pass of a repeated one).
struct Kaartdienst {
    std::string token;
    std::int64_t regel = 0;
    std::int64_t kolom = 0;
    std::string naam;
    std::size_t eersteStuk = 0;
    std::size_t stukAantal = 0;
};

// A part of the picture in surface pixels, as doubles: a mark need not
// fall on whole pixels.
struct Kaartvak {
    double links = 0;
    double boven = 0;
    double rechts = 0;
    double onder = 0;
};

// Where a conflict lies on a picture drawn with these settings, its
// stations' rows at y `yVan` and `yTot`: its stretch of track (or its
// station) during its minutes, the last minute's pixel column included.
Kaartvak conflictvak(const Instellingen& instellingen, double yVan, double yTot, const Conflictgegevens& conflict);

// The picture as a map of its services: the recording of its drawing (for
// drawing it at any scale), each train's lines tagged with the service that
// drew it, an index that finds the line under a point without looking at
// every line, and where the station rows and the minutes lie.
class Diagram;

// Follows a reading to name the service being drawn: its token and place
// from the block's "@" line, its name from the "#naam" line above it. Given
// a recording, it titles the lines each service draws there with its name,
// or its token and place when it has none, for vector files.
class Dienstbenamer final : public Leeswaarnemer {
public:
    Dienstbenamer(const Diagram& diagram, Tekening* tekening);

    void regelBegint(const Leesregel&) override {}
    void regelAfgehandeld(const Leesregel& regel, const Afhandeling& wat) override;
    void celGelezen(int, int, std::size_t, std::size_t) override {}
    void leesEinde() override;
    void dienstBegint(int kolom) override;

    // The service being drawn (its eersteStuk and stukAantal unset).
    const Kaartdienst& huidig() const { return huidig_; }

private:
    void eindeDienst();

    const Diagram& diagram_;
    Tekening* tekening_;
    Planlezer planlezer_;
    std::vector<Kaartdienst> tokens_;
    Kaartdienst huidig_;
    bool open_ = false;
};

class Dienstkaart {
public:
    // Reads the timetable at `pad` (or held in `inhoud`) as the viewer
    // does. A failure ends the reading there, as it ends the picture's;
    // what was drawn before it stays on the map.
    static std::unique_ptr<Dienstkaart> vanBestand(const std::string& pad);
    static std::unique_ptr<Dienstkaart> vanTekst(std::string_view inhoud);

    const Tekening& tekening() const { return tekening_; }
    const Instellingen& instellingen() const { return instellingen_; }
    const std::vector<Kaartdienst>& diensten() const { return diensten_; }
    std::size_t stukAantal() const { return stukAantal_; }
    Lijnstuk stuk(std::size_t i) const;

    // The recording's operations that can reach the part `venster` of the
    // picture, by index, ascending: the trains' lines through the index,
    // everything else (the frame, its bands and labels) by its extent.
    void opdrachtenIn(Venster venster, std::vector<std::uint32_t>& uit) const;

    // The bytes the map holds: the recording, the lines and the index.
    std::size_t geheugen() const;

    // The line nearest to the point (x, y) in surface pixels (a pixel's
    // centre lies at its index + 0.5) within `marge` pixels of it: its index
    // for stuk(), or -1 when there is none.
    std::int64_t stukBij(double x, double y, double marge) const;

    // What a pointer over the line `stuk` is told: the service's name, its
    // token and place in the file, and its times at the stations at both
    // ends of the line.
    std::string beschrijf(std::int64_t stuk) const;

    // The x of a minute and the y of a station row (from 1, as the
    // station table counts them), on the surface.
    double xVanMinuut(double minuut) const;
    double yVanStation(std::int64_t rij) const;
    // The code of the station whose row is nearest to y on the surface;
    // empty without stations.
    std::string stationNaast(double y) const;
    // Where a conflict lies on the picture: its stretch of track during
    // its minutes, or its station during them.
    Kaartvak vakVan(const Conflictgegevens& conflict) const;

private:
    static std::unique_ptr<Dienstkaart> lees(const std::function<void(Diagram&)>& lezing);
    void maakIndex();
    std::string stationBij(std::int32_t y) const;
    std::string tijdBij(std::int32_t x, std::int32_t y) const;

    // The operation of a train's line, by its index in the recording.
    struct Stuklijn {
        std::int32_t x1 = 0;
        std::int32_t y1 = 0;
        std::int32_t x2 = 0;
        std::int32_t y2 = 0;
    };
    Stuklijn lijnVan(std::uint32_t opdracht) const;
    std::uint32_t opdrachtVan(std::size_t stuk) const;
    std::size_t stukVan(std::uint32_t opdracht) const;
    std::int32_t dienstVan(std::size_t stuk) const;

    Tekening tekening_;
    Instellingen instellingen_;
    std::vector<Kaartdienst> diensten_;
    // The trains' lines are numbered in drawing order; they are most of the
    // recording and lie in long runs of operations one after the other, so
    // only where each run begins is kept: its first line and its operation.
    struct Stukreeks {
        std::uint32_t eersteStuk = 0;
        std::uint32_t eersteOpdracht = 0;
    };
    std::vector<Stukreeks> reeksen_;
    std::size_t stukAantal_ = 0;
    std::vector<std::uint32_t> overig_;  // the operations that are not trains' lines
    std::vector<std::int32_t> stationY_;     // per row of the station table; row 0 unused
    std::vector<std::string> stationCode_;

    // The index: the surface in square cells, and per cell the operations
    // of the lines that pass through it, all cells' lists one after the other.
    static constexpr std::int32_t celMaat = 32;
    std::int64_t cellenBreed_ = 0;
    std::int64_t cellenHoog_ = 0;
    std::vector<std::uint32_t> celBegin_;
    std::vector<std::uint32_t> celOpdrachten_;
    mutable std::vector<std::uint64_t> merk_;  // for opdrachtenIn, one bit per operation

    friend class Kaartvolger;
};

// The station whose label lies at the surface point (x, y) of the picture
// `diagram` drew: in its left margin, the station whose row is nearest and
// within `marge` pixels of y; empty elsewhere.
std::string stationslabelBij(const Diagram& diagram, double x, double y, double marge);

} // namespace tijdweg
