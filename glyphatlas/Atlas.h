#pragma once

#include "diagram/Glyphbron.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tijdweg {

// The ink of one character of the label face, as the window's font draws it
// on its own: `breedte` columns of ink starting `links` pixels right of the
// pen (negative: left of it), the full line height, and the pen moving on by
// `voortgang`.
struct Atlasteken {
    char32_t teken = 0;
    int voortgang = 0;
    int links = 0;
    int breedte = 0;
    std::uint32_t begin = 0;  // the ink's first byte in Atlas::inkt, row-major
};

// A pair of characters, first << 32 | second, that the font draws as
// the character `teken`.
struct Samentrekking {
    std::uint64_t paar = 0;
    char32_t teken = 0;
};

// The font file a face was drawn from, as it was then: its size in bytes
// (-1: there was no such file, and Qt drew its fallback face), its
// modification time in nanoseconds since the epoch and an FNV-1a hash of its
// bytes.
struct Lettertypebestand {
    const char* pad = "";
    std::int64_t grootte = -1;
    std::int64_t tijd = 0;
    std::uint64_t inhoud = 0;
};

// The file at `pad` as it is now.
Lettertypebestand bekijkLettertype(const char* pad);

// Whether the file on disk is still the one `bestand` describes. A file only
// touched since counts as the same; one with other bytes, one gone and one
// that has appeared since do not. A file of the same size and time is taken
// for the same without reading it.
bool isOngewijzigd(const Lettertypebestand& bestand);

// The characters whose text is drawn the same glyph after glyph, made once
// from the font at build time.
struct Atlas {
    int hoogte = 0;  // the line height: the height of every text's mask
    const Atlasteken* tekens = nullptr;  // sorted by code point
    std::size_t aantal = 0;
    const std::uint8_t* inkt = nullptr;
    // Pairs of characters the font draws otherwise than one after the other
    // (a ligature such as "TM"), as first << 32 | second, sorted. A text
    // holding one is left to the font itself.
    const std::uint64_t* paren = nullptr;
    std::size_t paarAantal = 0;
    // The face's file the atlas was drawn from.
    Lettertypebestand lettertype;
    // Those of the pairs that the font draws as one character of the atlas
    // (the face's "TM" is its trade mark sign), as pair and character,
    // sorted: a source without the font draws them so.
    const Samentrekking* samentrekkingen = nullptr;
    std::size_t samentrekkingAantal = 0;
};

// Replaces each pair of `tekst` that the atlas lists as one character, from
// the left, by that character.
std::u32string trekSamen(const Atlas& atlas, std::u32string_view tekst);

// The atlas of the label face, generated when the program is built.
extern const Atlas labelAtlas;

// Label glyphs put together from the atlas: the same masks as the font draws
// for whole texts, without loading a GUI library. A text with a character
// the atlas lacks goes to the `reserve` source, asked for once, when first
// needed; so does every text when the face's file on disk is no longer the
// one the atlas was drawn from (a font installed or updated after the
// program was built), so that the labels stay the window's.
class Atlasglyphbron final : public Glyphbron {
public:
    Atlasglyphbron(const Atlas& atlas, std::function<Glyphbron&()> reserve);
    Tekstmasker maakMasker(std::u32string_view tekst) override;
    std::size_t tekensVoor(std::u32string_view tekst, std::int64_t breedte) override;

private:
    const Atlasteken* zoek(char32_t teken) const;

    const Atlas& atlas_;
    std::function<Glyphbron&()> reserve_;
    bool verouderd_ = false;
    std::array<const Atlasteken*, 256> laag_{};  // the first 256 code points, looked up directly
};

} // namespace tijdweg
