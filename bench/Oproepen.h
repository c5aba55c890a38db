#pragma once

#include "diagram/Glyphbron.h"
#include "diagram/Kleur.h"
#include "diagram/Tekening.h"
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

// How many lines the calls of a recording draw, a band counting one per row.
std::int64_t lijnAantal(const Tekening& tekening);

// Replays the calls on another output; texts only with `metTekst`. Given
// the output's own class, the calls go straight to it, as the QPainter and
// floor loops go straight to theirs, and the timing is the drawing's alone.
template <class Vlak>
void speelAf(const Tekening& tekening, Vlak& vlak, bool metTekst)
{
    for (const Tekenopdracht& o : tekening.opdrachten()) {
        switch (o.soort) {
        case Tekenopdracht::Soort::lijn: vlak.trekLijn(o.x1, o.y1, o.x2, o.y2, o.kleur, o.stijl); break;
        case Tekenopdracht::Soort::vierkant: vlak.kleurVierkant(o.x1, o.y1, o.x2, o.y2, o.kleur); break;
        case Tekenopdracht::Soort::tekst:
            if (metTekst) {
                const Tekstopdracht& t = tekening.teksten()[o.kleur];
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
