#pragma once

#include "diagram/Glyphbron.h"
#include "diagram/Kleur.h"
#include "diagram/Tekenvlak.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tijdweg::bench {

// An output that draws nothing, for timing the reader and the diagram's own
// arithmetic without any pixels.
class Nulvlak final : public Tekenvlak {
public:
    void trekLijn(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Kleurwaarde, Penstijl) override {}
    void kleurVierkant(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Kleurwaarde) override {}
    void tekstInVak(Vak, std::int32_t, std::int32_t, std::string_view) override {}
    Afmeting grootte() const override { return {breedte_, hoogte_}; }
    void zetGrootte(std::int32_t breedte, std::int32_t hoogte) override
    {
        breedte_ = breedte;
        hoogte_ = hoogte;
    }

private:
    std::int64_t breedte_ = 0;
    std::int64_t hoogte_ = 0;
};

// One drawing call of the diagram, 24 bytes, so that replaying a million of
// them costs little beside the drawing itself.
struct Oproep {
    enum class Soort : std::uint8_t { lijn, vierkant, tekst };
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a text: its number in `teksten`
    Kleurwaarde kleur = clBlack;
    Soort soort = Soort::lijn;
    Penstijl stijl = Penstijl::doorgetrokken;
};

struct Tekstoproep {
    Vak vak;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string tekst;
};

struct Tekening {
    std::vector<Oproep> oproepen;
    std::vector<Tekstoproep> teksten;
};

// An output that keeps every call, so the same drawing can be replayed on
// other surfaces. The size is that of the surface the first call would have
// created.
class Oproeplijst final : public Tekenvlak {
public:
    Tekening tekening;
    std::int64_t breedte = 0;
    std::int64_t hoogte = 0;

    void trekLijn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur,
                  Penstijl stijl) override;
    void kleurVierkant(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur) override;
    void tekstInVak(Vak vak, std::int32_t x, std::int32_t y, std::string_view tekst) override;
    Afmeting grootte() const override { return {breedte, hoogte}; }
    void zetGrootte(std::int32_t b, std::int32_t h) override;

    // How many lines the calls draw, a band counting one per row.
    std::int64_t lijnAantal() const;

private:
    bool getekend_ = false;
};

// Replays the calls on another output; texts only with `metTekst`. Given
// the output's own class, the calls go straight to it, as the QPainter and
// floor loops go straight to theirs, and the timing is the drawing's alone.
template <class Vlak>
void speelAf(const Tekening& tekening, Vlak& vlak, bool metTekst)
{
    for (const Oproep& o : tekening.oproepen) {
        switch (o.soort) {
        case Oproep::Soort::lijn: vlak.trekLijn(o.x1, o.y1, o.x2, o.y2, o.kleur, o.stijl); break;
        case Oproep::Soort::vierkant: vlak.kleurVierkant(o.x1, o.y1, o.x2, o.y2, o.kleur); break;
        case Oproep::Soort::tekst:
            if (metTekst) {
                const Tekstoproep& t = tekening.teksten[static_cast<std::size_t>(o.x1)];
                vlak.tekstInVak(t.vak, t.x, t.y, t.tekst);
            }
            break;
        }
    }
}

// Every pixel store of the calls, in order, as the line rule, the band rule
// and the boxed text define them (texts only when `glyphs` is given),
// clipped to a breedte x hoogte surface. Worked out pixel by pixel, plainly,
// without any of the surface's shortcuts.
struct Puntenlijst {
    std::int32_t breedte = 0;
    std::int32_t hoogte = 0;
    std::vector<Rgb> palet;  // at most 8 colours
    // y * breedte + x, shifted left by 3, with the colour's index in the low bits.
    std::vector<std::uint32_t> punten;
};
Puntenlijst maakPuntenlijst(const Tekening& tekening, std::int64_t breedte, std::int64_t hoogte,
                            Glyphbron* glyphs);

// Stores the list's pixels into a white picture laid out as the surface is
// (blue, green, red bytes, top row first).
void schrijfPunten(const Puntenlijst& lijst, std::uint8_t* beeld);

} // namespace tijdweg::bench
