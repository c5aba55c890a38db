/*
 * Records each drawing call as an entry instead of painting it, so a writer can replay them in
 * call order. Every call passes through begin() first, which checks the size once and then freezes
 * it. The size must therefore be set before the first drawing.
 */
#include "diagram/Tekening.h"

#include "timetable/Fout.h"

namespace tijdweg {

void Tekening::zetGrootte(std::int32_t breedte, std::int32_t hoogte)
{
    // Like the bitmap, the picture keeps the size it had at its first drawing.
    if (begonnen_)
        return;
    breedte_ = breedte;
    hoogte_ = hoogte;
}

void Tekening::begin()
{
    if (begonnen_)
        return;
    // Checked before begonnen_ is set, so a refused size records nothing and can still be changed.
    if (!grens_.laatToe(breedte_, hoogte_))
        gooiBitmapFout(breedte_, hoogte_);
    begonnen_ = true;
}

void Tekening::trekLijn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur,
                        Penstijl stijl)
{
    begin();
    penStijl_ = stijl;
    opdrachten_.push_back(
        Tekenopdracht{Tekenopdracht::Soort::lijn, stijl, kleur, x1, y1, x2, y2});
}

void Tekening::kleurVierkant(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur)
{
    begin();
    opdrachten_.push_back(
        Tekenopdracht{Tekenopdracht::Soort::vierkant, penStijl_, kleur, x1, y1, x2, y2});
}

void Tekening::tekstInVak(Vak vak, std::int32_t x, std::int32_t y, std::string_view tekst)
{
    begin();
    // The index is taken before the text is stored: the first text gets 0.
    opdrachten_.push_back(Tekenopdracht{Tekenopdracht::Soort::tekst, Penstijl::doorgetrokken,
                                        static_cast<Kleurwaarde>(teksten_.size()), vak.links, vak.boven, vak.rechts,
                                        vak.onder});
    teksten_.push_back(Tekstopdracht{vak, x, y, std::string(tekst)});
}

} // namespace tijdweg
