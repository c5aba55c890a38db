#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg {

// A face with TrueType outlines, read from its tables, that can give a copy
// of itself with only some of its glyphs: what a PDF embeds. Only what a PDF
// reader needs is kept, the outlines and their metrics; not the hinting,
// which fits outlines to the pixels of a screen at small sizes, where the
// labels are drawn unhinted. Tables that do not hold together make the face
// unusable, never a crash.
class Truetype {
public:
    // `tabel` gives a table's bytes by its tag ("glyf", "head", ...), empty
    // when the face has none.
    explicit Truetype(const std::function<std::string(const char*)>& tabel);

    // Whether the face has TrueType outlines whose tables hold together, and
    // may be embedded: a face whose licence forbids it (fsType 2) may not.
    bool bruikbaar() const { return bruikbaar_; }

    std::uint32_t aantalGlyphs() const { return aantal_; }
    std::uint16_t eenhedenPerEm() const { return eenheden_; }
    // The glyph's advance in the face's units; 0 past the last glyph.
    std::uint16_t voortgang(std::uint32_t glyph) const;

    // Metrics in the face's units, for the PDF's font descriptor.
    std::int16_t xMin = 0;
    std::int16_t yMin = 0;
    std::int16_t xMax = 0;
    std::int16_t yMax = 0;
    std::int16_t stijging = 0;  // ascender
    std::int16_t daling = 0;    // descender, below zero
    std::int16_t hoofdletter = 0;  // cap height, or the ascender without it
    double hellingshoek = 0;       // italic angle in degrees
    bool vasteBreedte = false;
    // The PostScript name from the name table, or empty.
    std::string postscriptNaam;

    // The face with the glyphs `glyphs` (ids of this face, no two the same,
    // at most 65535) numbered 0, 1, 2, ... in their order, followed by the
    // glyphs their composites are made of. A glyph this face does not have
    // stays empty.
    std::string deel(std::span<const std::uint32_t> glyphs) const;

private:
    std::string_view glyph(std::uint32_t glyph) const;

    bool bruikbaar_ = false;
    std::string head_;
    std::string hhea_;
    std::string maxp_;
    std::string glyf_;
    std::string hmtx_;
    std::string post_;
    std::vector<std::uint32_t> loca_;
    std::uint32_t aantal_ = 0;
    std::uint32_t metrieken_ = 0;  // numberOfHMetrics
    std::uint16_t eenheden_ = 1000;
};

} // namespace tijdweg
