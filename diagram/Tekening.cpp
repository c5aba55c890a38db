/*
 * Records what the diagram draws, for vector writers to read back later. Each drawing call first
 * passes begin(), which checks and fixes the picture's size, and then appends one operation to the
 * list. The list packs lines and bands into 16 bytes where they fit and keeps the others whole; a
 * text's content goes into a separate list that its operation points to by index.
 */
#include "diagram/Tekening.h"

#include "timetable/Fout.h"

#include <stdexcept>

#include <limits>

namespace tijdweg {

void Opdrachtenlijst::push_back(const Tekenopdracht& op)
{
    // In 64 bits, since the ends may lie further apart than 32 bits can tell.
    const std::int64_t dx = std::int64_t{op.x2} - op.x1;
    const std::int64_t dy = std::int64_t{op.y2} - op.y1;
    const auto past = [](std::int64_t d) {
        return d >= std::numeric_limits<std::int16_t>::min() && d <= std::numeric_limits<std::int16_t>::max();
    };
    // For a text this value goes unused, because a text is kept whole.
    std::uint32_t kleur = vorigeIndex_;
    // A text's colour field is its index among the texts.
    if (op.soort != Tekenopdracht::Soort::tekst && (op.kleur != vorigeKleur_ || vorigeIndex_ == UINT32_MAX)) {
        // A new colour's index is the present length of kleuren_, so it must be appended there at
        // once to keep map and list in step.
        const auto [plek, nieuw] = kleurIndex_.try_emplace(op.kleur, static_cast<std::uint32_t>(kleuren_.size()));
        if (nieuw)
            kleuren_.push_back(op.kleur);
        kleur = plek->second;
        vorigeKleur_ = op.kleur;
        vorigeIndex_ = kleur;
    }
    // Two bits hold the style and 27 the colour's index; anything larger would spill into
    // neighbouring bits.
    const bool gepakt = op.soort != Tekenopdracht::Soort::tekst && static_cast<unsigned>(op.stijl) < 4 && past(dx) &&
                        past(dy) && kleur < (1u << (32 - kleurShift));
    if (gepakt) {
        // Going through 16 bits stops a negative dx from filling the upper half with ones. A step
        // of (30, -10) becomes 0xFFF6001E; operator[] restores the signs.
        ops_.push_back(Gepakt{op.x1, op.y1,
                              static_cast<std::uint32_t>(static_cast<std::uint16_t>(dx)) |
                                  static_cast<std::uint32_t>(static_cast<std::uint16_t>(dy)) << 16,
                              static_cast<std::uint32_t>(op.soort) | static_cast<std::uint32_t>(op.stijl) << 2 |
                                  kleur << kleurShift});
        return;
    }
    if (apart_.size() >= UINT32_MAX)
        throw std::length_error("too many operations kept whole");
    // The index is taken before the operation is appended, so it names the place it is about to
    // get.
    ops_.push_back(Gepakt{op.x1, op.y1, static_cast<std::uint32_t>(apart_.size()), apartBit});
    apart_.push_back(op);
}

void Opdrachtenlijst::shrink_to_fit()
{
    ops_.shrink_to_fit();
    apart_.shrink_to_fit();
    kleuren_.shrink_to_fit();
}

// An estimate where the colour map is concerned; the vectors count by capacity.
std::size_t Opdrachtenlijst::geheugen() const
{
    // A node of the colour map: its key, value and link, and its bucket.
    const std::size_t perKleur = sizeof(Kleurwaarde) + sizeof(std::uint32_t) + 2 * sizeof(void*);
    return ops_.capacity() * sizeof(Gepakt) + apart_.capacity() * sizeof(Tekenopdracht) +
           kleuren_.capacity() * sizeof(Kleurwaarde) + kleurIndex_.size() * perKleur +
           kleurIndex_.bucket_count() * sizeof(void*);
}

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
    if (!grens_.laatToe(breedte_, hoogte_))
        gooiBitmapFout(breedte_, hoogte_);
    // Set only once the size is accepted, so after a refusal nothing is recorded and the next
    // drawing is checked again.
    begonnen_ = true;
}

void Tekening::trekLijn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur,
                        Penstijl stijl)
{
    begin();
    // Remembered for the bands that follow, which have no style of their own.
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
    // Recorded before the text is added, so teksten_.size() is the index that text will get. The
    // coordinates hold the box; the text's own position is in the Tekstopdracht.
    opdrachten_.push_back(Tekenopdracht{Tekenopdracht::Soort::tekst, Penstijl::doorgetrokken,
                                        static_cast<Kleurwaarde>(teksten_.size()), vak.links, vak.boven, vak.rechts,
                                        vak.onder});
    teksten_.push_back(Tekstopdracht{vak, x, y, std::string(tekst)});
}

} // namespace tijdweg
