#pragma once

#include "diagram/Tekenvlak.h"
#include "timetable/Invoer.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tijdweg {

class Diagram;

// What lies under a point of the picture: which service (by its block's
// "@" line and its column) and, near a corner or a stop, which of its
// calls (by the line of the text that gives the time).
struct Raaktreffer {
    std::size_t dienst = 0;        // index into Raakkaart::diensten()
    std::int64_t kopRegel = 0;
    int kolom = 0;
    std::int64_t treinRegel = 0;   // 0 when the point is on a line, not at a call
};

// A call as its first pass draws it: arriving at xAankomst (a minute before
// a plain time) and leaving at xVertrek, at the station's height.
struct Raakroep {
    std::int64_t treinRegel = 0;
    std::int32_t xAankomst = 0;
    std::int32_t xVertrek = 0;
    std::int32_t y = 0;
};

struct Raaklijn {
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
};

struct Raakdienst {
    std::int64_t kopRegel = 0;
    int kolom = 0;
    std::int32_t herhalingen = 0;
    std::int32_t stap = 0;  // pixels from one pass to the next
    Kleurwaarde kleur = clBlack;
    std::vector<Raakroep> roepen;
    std::size_t eersteLijn = 0;  // its lines in Raakkaart::lijnen()
    std::size_t lijnAantal = 0;
};

// A line of a service for a drag: which of its ends move with the edit.
struct Sleeplijn {
    Raaklijn lijn;
    bool beginBeweegt = false;
    bool eindBeweegt = false;
};

// Finds services and calls under the pointer. It stands between the
// diagram and its output, passing every drawing on unchanged, and keeps the
// lines each service draws; it follows the reading to know which service
// draws them and which text lines their times stand on.
class Raakkaart final : public Tekenvlak, public Leeswaarnemer {
public:
    explicit Raakkaart(Tekenvlak& doel) : doel_(doel) {}

    // Follows the reading and drawing of `diagram`, which draws into this.
    void volg(Diagram& diagram);

    void trekLijn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur,
                  Penstijl stijl) override;
    void kleurVierkant(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur) override
    {
        doel_.kleurVierkant(x1, y1, x2, y2, kleur);
    }
    void tekstInVak(Vak vak, std::int32_t x, std::int32_t y, std::string_view tekst) override
    {
        doel_.tekstInVak(vak, x, y, tekst);
    }
    Afmeting grootte() const override { return doel_.grootte(); }
    void zetGrootte(std::int32_t breedte, std::int32_t hoogte) override { doel_.zetGrootte(breedte, hoogte); }

    void regelBegint(const Leesregel& regel) override;
    void regelAfgehandeld(const Leesregel& regel, const Afhandeling& wat) override;
    void celGelezen(int kolom, int rij, std::size_t begin, std::size_t lengte) override;
    void leesEinde() override { huidige_.reset(); }
    void dienstBegint(int kolom) override;

    // The service or call within `marge` pixels of the surface point (x, y),
    // the nearest one, and of equals the one drawn last (it lies on top).
    std::optional<Raaktreffer> zoek(std::int32_t x, std::int32_t y, std::int32_t marge) const;

    // The lines of the service a drag moves: all of them for the whole
    // service, only the ends at the call on `treinRegel` for one time.
    std::vector<Sleeplijn> sleeplijnen(const Raaktreffer& treffer) const;

    const std::vector<Raakdienst>& diensten() const { return diensten_; }
    // The "@" line of the block being read or drawn, 0 before the first.
    std::int64_t kopRegel() const { return kopRegel_; }
    const std::vector<Raaklijn>& lijnen() const { return lijnen_; }

private:
    Tekenvlak& doel_;
    Diagram* diagram_ = nullptr;
    std::int64_t regelNummer_ = 0;
    std::int64_t kopRegel_ = 0;
    std::vector<std::int64_t> rijRegel_;  // the text line of each row of the current block
    std::optional<std::size_t> huidige_;  // the service whose lines are being drawn
    std::vector<Raakdienst> diensten_;
    std::vector<Raaklijn> lijnen_;
};

} // namespace tijdweg
