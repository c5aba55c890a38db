#pragma once

#include "diagram/Oppervlak.h"
#include "diagram/Tekenvlak.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tijdweg {

// One line or band as the diagram asked for it.
struct Tekenopdracht {
    enum class Soort : std::uint8_t { lijn, vierkant, tekst };
    Soort soort = Soort::lijn;
    // The pen's style: the line's own, or for a band the one the last line left.
    Penstijl stijl = Penstijl::doorgetrokken;
    Kleurwaarde kleur = clBlack;  // for a text: its index in Tekening::teksten()
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
};

// One boxed text: the box painted white, the text's first character cell
// at (x, y), clipped to the box.
struct Tekstopdracht {
    Vak vak;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string tekst;  // the label's bytes, as the diagram keeps them
};

struct Opdrachtindex;

// The output for vector files: it keeps every drawing operation in order,
// so that a writer can turn them into paths, rectangles and text later, on
// one page or on several. It behaves as the bitmap does towards the diagram:
// it reports the same size, and its first drawing fails with the bitmap's
// message when no bitmap of that size could be made.
class Tekening final : public Tekenvlak {
public:
    void trekLijn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur,
                  Penstijl stijl) override;
    void kleurVierkant(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur) override;
    void tekstInVak(Vak vak, std::int32_t x, std::int32_t y, std::string_view tekst) override;
    Afmeting grootte() const override { return Afmeting{breedte_, hoogte_}; }
    void zetGrootte(std::int32_t breedte, std::int32_t hoogte) override;

    void zetGroottegrens(Groottegrens grens) { grens_ = grens; }

    // Each line kept costs memory here and bytes in the file written from
    // it, however few pixels it covers: some four million lines make an SVG
    // of tens of megabytes, as large as a picture of one line should be.
    std::uint64_t meesteLijnen() const override { return lijnGrens_; }
    void zetLijngrens(std::uint64_t grens) { lijnGrens_ = grens; }

    // Whether anything was drawn, so that the picture has its size.
    bool begonnen() const { return begonnen_; }
    const std::vector<Tekenopdracht>& opdrachten() const { return opdrachten_; }
    const std::vector<Tekstopdracht>& teksten() const { return teksten_; }
    // Gives back the room kept for operations still to come, once drawn in full.
    void krimp()
    {
        opdrachten_.shrink_to_fit();
        teksten_.shrink_to_fit();
        titels_.shrink_to_fit();
    }
    // A title for the operations recorded from now on (the name of the
    // service they draw), empty for none; vector files carry it.
    void zetTitel(std::string titel) { titels_.emplace_back(opdrachten_.size(), std::move(titel)); }
    // Each title with the index of the first operation it holds for, in order.
    const std::vector<std::pair<std::size_t, std::string>>& titels() const { return titels_; }

private:
    friend const Opdrachtindex& opdrachtindex(const Tekening& tekening);
    void begin();

    std::int32_t breedte_ = 0;
    std::int32_t hoogte_ = 0;
    Groottegrens grens_;
    std::uint64_t lijnGrens_ = std::uint64_t{1} << 22;
    bool begonnen_ = false;
    Penstijl penStijl_ = Penstijl::doorgetrokken;
    std::vector<Tekenopdracht> opdrachten_;
    std::vector<Tekstopdracht> teksten_;
    // Where the operations lie, built by the writers when they first walk a
    // part of the picture, for the operations there were then.
    mutable std::shared_ptr<const Opdrachtindex> index_;
    std::vector<std::pair<std::size_t, std::string>> titels_;
};

} // namespace tijdweg
