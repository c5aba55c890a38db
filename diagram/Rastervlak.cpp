#include "diagram/Rastervlak.h"

#include <algorithm>

namespace tijdweg {

void Rastervlak::maakBitmap()
{
    bitmap_.emplace(Oppervlak::maak(breedte_, hoogte_, grens_, geheugen_));
}

Afmeting Rastervlak::grootte() const
{
    if (bitmap_)
        return Afmeting{bitmap_->breedte(), bitmap_->hoogte()};
    return Afmeting{breedte_, hoogte_};
}

void Rastervlak::zetGrootte(std::int32_t breedte, std::int32_t hoogte)
{
    breedte_ = breedte;
    hoogte_ = hoogte;
}

void Rastervlak::zetGlyphbron(Glyphbron* glyphs)
{
    glyphs_ = glyphs;
    maskers_.clear();
}

void Rastervlak::trekLijn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur,
                          Penstijl stijl)
{
    // The common case, a picture and a pen of this colour already there,
    // makes no call but the line's own.
    if (!bitmap_ || kleur != penKleur_) [[unlikely]] {
        trekLijnMetNieuwePen(x1, y1, x2, y2, kleur, stijl);
        return;
    }
    penStijl_ = stijl;
    bitmap_->lijn(x1, y1, x2, y2, pen_.metStippels(stijl == Penstijl::gestippeld));
}

void Rastervlak::trekLijnMetNieuwePen(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                      Kleurwaarde kleur, Penstijl stijl)
{
    Oppervlak& bitmap = zorgVoorBitmap();
    zetPenKleur(kleur);
    penStijl_ = stijl;
    bitmap.lijn(x1, y1, x2, y2, pen_.metStippels(stijl == Penstijl::gestippeld));
}

void Rastervlak::kleurVierkant(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur)
{
    Oppervlak& bitmap = zorgVoorBitmap();
    zetPenKleur(kleur);
    // The band keeps whatever pen style the last line left. Its rows are
    // independent lines, so only the rows on the surface need drawing.
    const std::int64_t boven = std::min<std::int64_t>(y1, y2) + 1;
    const std::int64_t onder = std::max<std::int64_t>(y1, y2) - 1;
    const std::int64_t eerste = std::max<std::int64_t>(boven, 0);
    const std::int64_t laatste = std::min<std::int64_t>(onder, bitmap.hoogte() - 1);
    for (std::int64_t y = eerste; y <= laatste; ++y)
        bitmap.lijn(x1, y, x2, y, pen_.metStippels(penStijl_ == Penstijl::gestippeld));
}

const Tekstmasker& Rastervlak::masker(std::string_view tekst, std::int64_t breedte)
{
    auto gevonden = maskers_.find(std::string(tekst));
    if (gevonden != maskers_.end())
        return gevonden->second;
    Tekstmasker nieuw;
    bool heel = true;
    if (glyphs_ && !tekst.empty()) {
        // Only the characters that can show within the box are laid out; a
        // text cut short is not kept for another box.
        const std::u32string tekens = zichtbareTekens(tekst, breedte);
        const std::size_t n = glyphs_->tekensVoor(tekens, breedte);
        heel = n == tekens.size() && tekens.size() < meesteTekensIn(breedte);
        nieuw = glyphs_->maakMasker(std::u32string_view(tekens).substr(0, n));
    }
    if (!heel) {
        afgekapt_ = std::move(nieuw);
        return afgekapt_;
    }
    return maskers_.emplace(std::string(tekst), std::move(nieuw)).first->second;
}

void Rastervlak::tekstInVak(Vak vak, std::int32_t x, std::int32_t y, std::string_view tekst)
{
    Oppervlak& bitmap = zorgVoorBitmap();
    bitmap.vulRechthoek(vak.links, vak.boven, vak.rechts, vak.onder, wit);

    const Tekstmasker& ink = masker(tekst, std::min<std::int64_t>(vak.rechts, bitmap.breedte()) - x);
    const Rgb kleur = naarRgb(clWindowText);
    // The text is clipped to the box and to the surface.
    const std::int64_t links = std::max<std::int64_t>({vak.links, 0, x});
    const std::int64_t rechts = std::min<std::int64_t>({vak.rechts, bitmap.breedte(), std::int64_t{x} + ink.breedte});
    const std::int64_t boven = std::max<std::int64_t>({vak.boven, 0, y});
    const std::int64_t onder = std::min<std::int64_t>({vak.onder, bitmap.hoogte(), std::int64_t{y} + ink.hoogte});
    for (std::int64_t py = boven; py < onder; ++py) {
        const std::uint8_t* maskRij = ink.inkt.data() + (py - y) * ink.breedte;
        for (std::int64_t px = links; px < rechts; ++px)
            if (maskRij[px - x])
                bitmap.zetFysiekPunt(static_cast<int>(px), static_cast<int>(py), kleur);
    }
}

} // namespace tijdweg
