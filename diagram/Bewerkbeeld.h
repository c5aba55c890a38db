#pragma once

#include "diagram/Raakkaart.h"
#include "diagram/Rastervlak.h"
#include "diagram/Tekenvlak.h"
#include "timetable/Invoer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg {

class Diagram;

// Every drawing of a reading, in order, passed on unchanged to the output;
// the drawing is cut into parts: the frame, then each drawing of a block.
// A rectangle of the picture can then be drawn again from it, with the
// drawings of one block replaced.
class Opname final : public Tekenvlak {
public:
    // `verwacht`: the steps to make room for (those of the last reading).
    explicit Opname(Tekenvlak& doel, std::size_t verwacht = 0) : doel_(doel) { stappen_.reserve(verwacht); }

    void trekLijn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur,
                  Penstijl stijl) override;
    void kleurVierkant(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur) override;
    void tekstInVak(Vak vak, std::int32_t x, std::int32_t y, std::string_view tekst) override;
    Afmeting grootte() const override { return doel_.grootte(); }
    void zetGrootte(std::int32_t breedte, std::int32_t hoogte) override { doel_.zetGrootte(breedte, hoogte); }

    // What was drawn since the last call is a part: the drawing of the block
    // of "@" line `kopRegel`, or, with 0, the frame.
    void sluitDeel(std::int64_t kopRegel);

    struct Stap {
        enum class Soort : std::uint8_t { lijn, vierkant, tekst };
        Soort soort = Soort::lijn;
        Penstijl stijl = Penstijl::doorgetrokken;
        std::int32_t x1 = 0;
        std::int32_t y1 = 0;
        std::int32_t x2 = 0;
        std::int32_t y2 = 0;
        Kleurwaarde kleur = clBlack;
        std::uint32_t tekst = 0;  // into teksten()
    };
    struct Tekst {
        Vak vak;
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::string tekst;
    };
    struct Deel {
        std::size_t einde = 0;  // the parts' steps follow each other
        std::int64_t kopRegel = 0;
    };
    const std::vector<Stap>& stappen() const { return stappen_; }
    const std::vector<Tekst>& teksten() const { return teksten_; }
    const std::vector<Deel>& delen() const { return delen_; }
    // False when a coordinate lies so far off the surface that moving it
    // to a rectangle's corner could wrap.
    bool verschuifbaar() const { return verschuifbaar_; }

private:
    void neem(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d);

    Tekenvlak& doel_;
    std::vector<Stap> stappen_;
    std::vector<Tekst> teksten_;
    std::vector<Deel> delen_;
    bool verschuifbaar_ = true;
};

// What a reading noted, besides what the map of its services keeps, to draw
// one of its blocks again on its own: the line that ends the station list,
// and the directives that stand among the services. It follows the reading
// for the map and passes every call on to it.
class Leesnotities final : public Leeswaarnemer {
public:
    explicit Leesnotities(Raakkaart& kaart) : kaart_(kaart) {}

    void regelBegint(const Leesregel& regel) override { kaart_.regelBegint(regel); }
    void regelAfgehandeld(const Leesregel& regel, const Afhandeling& wat) override;
    void celGelezen(int kolom, int rij, std::size_t begin, std::size_t lengte) override
    {
        kaart_.celGelezen(kolom, rij, begin, lengte);
    }
    void leesEinde() override { kaart_.leesEinde(); }
    void dienstBegint(int kolom) override { kaart_.dienstBegint(kolom); }

    struct Richtlijnregel {
        std::int64_t regel = 0;
        std::string tekst;
    };
    std::int64_t dienstenBegin = 0;  // the blank line after the station list
    std::vector<Richtlijnregel> richtlijnen;

private:
    Raakkaart& kaart_;
};

// A reading drawn through a map of its services and a recording into a
// bitmap, with what it noted: what tekenNaBewerking starts from.
struct Vorigbeeld {
    const Diagram& diagram;
    const Raakkaart& kaart;
    const Opname& opname;
    const Leesnotities& notities;
};

// The part of the picture an edit changed, drawn again: `vlak` holds the
// pixels of `vak` (its top-left at the surface's 0, 0), or nothing when the
// edit changed no pixel.
struct Beelddeel {
    Vak vak;
    std::unique_ptr<Rastervlak> vlak;
};

// The picture of `nieuweTekst`, which is the text of the reading `vorig`
// with only the words of the block of "@" line `kopRegel` changed (and the
// "#naam" line above it), as the part of `vorig`'s picture that differs:
// that block is read on its own, behind the station list and the
// directives before it, and only the rectangle its changed services cover,
// before and after, is drawn again from the recording. False when that
// reading fails or that reading of `vorig` did not end as drawn in full;
// the whole text is to be read then.
bool tekenNaBewerking(const Vorigbeeld& vorig, std::string_view nieuweTekst, std::int64_t kopRegel, Glyphbron* glyphs,
                      Beelddeel& uit);

} // namespace tijdweg
