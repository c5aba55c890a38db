#pragma once

#include "diagram/Oppervlak.h"
#include "diagram/Tekenvlak.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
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

// The operations of a recording, in order. A large timetable records
// millions of lines, so each is kept in 16 bytes: its start, how far it
// runs (16 bits each way), and one word for its kind, style and colour (an
// index into the colours used). What does not fit, a text, and a line or
// band reaching further, is kept whole beside them. They are read back as
// the operations they were.
class Opdrachtenlijst {
public:
    class const_iterator {
    public:
        using value_type = Tekenopdracht;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        const_iterator(const Opdrachtenlijst* lijst, std::size_t i) : lijst_(lijst), i_(i) {}
        Tekenopdracht operator*() const { return (*lijst_)[i_]; }
        const_iterator& operator++()
        {
            ++i_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const const_iterator oud = *this;
            ++i_;
            return oud;
        }
        bool operator==(const const_iterator& ander) const { return i_ == ander.i_; }

    private:
        const Opdrachtenlijst* lijst_ = nullptr;
        std::size_t i_ = 0;
    };

    std::size_t size() const { return ops_.size(); }
    bool empty() const { return ops_.empty(); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, ops_.size()); }

    Tekenopdracht operator[](std::size_t i) const
    {
        const Gepakt& g = ops_[i];
        if (g.kop & apartBit)
            return apart_[g.verschil];
        Tekenopdracht op;
        op.soort = static_cast<Tekenopdracht::Soort>(g.kop & 3);
        op.stijl = static_cast<Penstijl>((g.kop >> 2) & 3);
        op.kleur = kleuren_[g.kop >> kleurShift];
        op.x1 = g.x1;
        op.y1 = g.y1;
        op.x2 = g.x1 + static_cast<std::int16_t>(g.verschil & 0xffff);
        op.y2 = g.y1 + static_cast<std::int16_t>(g.verschil >> 16);
        return op;
    }

    void push_back(const Tekenopdracht& op);
    void shrink_to_fit();
    // The bytes held, the room kept for more included.
    std::size_t geheugen() const;

private:
    struct Gepakt {
        std::int32_t x1 = 0;
        std::int32_t y1 = 0;
        // x2 - x1 in the low half and y2 - y1 in the high half, each as
        // 16 bits with sign; for an operation kept whole, its index in apart_.
        std::uint32_t verschil = 0;
        // Bits 0-1 the kind, 2-3 the style, 4 kept whole, 5 and up the colour's index.
        std::uint32_t kop = 0;
    };
    static constexpr std::uint32_t apartBit = 1u << 4;
    static constexpr int kleurShift = 5;

    std::vector<Gepakt> ops_;
    std::vector<Tekenopdracht> apart_;
    std::vector<Kleurwaarde> kleuren_;
    // The last colour looked up, and every colour's index: lines of one
    // train follow each other in one colour.
    Kleurwaarde vorigeKleur_ = 0;
    std::uint32_t vorigeIndex_ = UINT32_MAX;
    std::unordered_map<Kleurwaarde, std::uint32_t> kleurIndex_;
};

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
    const Opdrachtenlijst& opdrachten() const { return opdrachten_; }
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
    Opdrachtenlijst opdrachten_;
    std::vector<Tekstopdracht> teksten_;
    // Where the operations lie, built by the writers when they first walk a
    // part of the picture, for the operations there were then.
    mutable std::shared_ptr<const Opdrachtindex> index_;
    std::vector<std::pair<std::size_t, std::string>> titels_;
};

} // namespace tijdweg
