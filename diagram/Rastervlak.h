#pragma once

#include "diagram/Glyphbron.h"
#include "diagram/Oppervlak.h"
#include "diagram/Tekenvlak.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace tijdweg {

// The bitmap output: created white at the control's size by its first
// drawing, never resized afterwards.
class Rastervlak final : public Tekenvlak {
public:
    explicit Rastervlak(Glyphbron* glyphs = nullptr) : glyphs_(glyphs) {}

    void trekLijn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur,
                  Penstijl stijl) override;
    void kleurVierkant(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur) override;
    void tekstInVak(Vak vak, std::int32_t x, std::int32_t y, std::string_view tekst) override;
    Afmeting grootte() const override;
    void zetGrootte(std::int32_t breedte, std::int32_t hoogte) override;

    // The picture, or nothing before the first drawing.
    const Oppervlak* bitmap() const { return bitmap_ ? &*bitmap_ : nullptr; }
    void zetGlyphbron(Glyphbron* glyphs);
    void zetGroottegrens(Groottegrens grens) { grens_ = grens; }
    // Where the picture's pixels will live; it must outlive the picture.
    void zetPuntengeheugen(Puntengeheugen* geheugen) { geheugen_ = geheugen; }

private:
    // The first drawing makes the picture; kept out of line, so that drawing
    // a line stays a short call.
    Oppervlak& zorgVoorBitmap()
    {
        if (!bitmap_)
            maakBitmap();
        return *bitmap_;
    }
    void maakBitmap();
    // trekLijn when the picture is still to be made or the colour changes.
    [[gnu::noinline]] void trekLijnMetNieuwePen(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                                Kleurwaarde kleur, Penstijl stijl);
    // Trains of one colour follow each other, so the pen keeps its colour
    // resolved to RGB until it changes.
    void zetPenKleur(Kleurwaarde kleur)
    {
        if (kleur != penKleur_) {
            penKleur_ = kleur;
            pen_ = Pen(naarRgb(kleur), false);
        }
    }
    const Tekstmasker& masker(std::string_view tekst, std::int64_t breedte);

    Glyphbron* glyphs_;
    std::int32_t breedte_ = 0;
    std::int32_t hoogte_ = 0;
    Groottegrens grens_;
    Puntengeheugen* geheugen_ = nullptr;
    std::optional<Oppervlak> bitmap_;
    Kleurwaarde penKleur_ = clBlack;
    Pen pen_{zwart, false};  // penKleur_ as the surface draws it
    Penstijl penStijl_ = Penstijl::doorgetrokken;
    // Labels repeat ("10", "20", ...), so each text is turned into ink once.
    std::unordered_map<std::string, Tekstmasker> maskers_;
    Tekstmasker afgekapt_;  // the last text cut short to its box
};

} // namespace tijdweg
