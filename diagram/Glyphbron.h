#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg {

// The ink of one text: a breedte x hoogte grid, row-major, 1 where the text
// colours a pixel. (0, 0) is the top-left of the first character cell.
struct Tekstmasker {
    int breedte = 0;
    int hoogte = 0;
    std::vector<std::uint8_t> inkt;
};

// Where label glyphs come from. The core draws boxes, clipping and colour
// itself; a front end only turns characters into ink.
class Glyphbron {
public:
    virtual ~Glyphbron() = default;
    virtual Tekstmasker maakMasker(std::u32string_view tekst) = 0;

    // How many characters from the start of a text lay out everything of it
    // that can show within `breedte` pixels of its pen position, with some
    // room for ink that reaches back left: a long label costs only what of
    // it can show. All of them unless a source knows better.
    virtual std::size_t tekensVoor(std::u32string_view tekst, std::int64_t breedte)
    {
        (void)breedte;
        return tekst.size();
    }
};

// Room beyond the visible width for ink that a later character puts back
// left of its pen position.
constexpr std::int64_t glyphUitloop = 64;

// The characters of a label's bytes: UTF-8 when the bytes are valid UTF-8,
// Windows-1252 otherwise.
std::u32string decodeerLabel(std::string_view bytes);

// At most this many characters of a label are laid out for `breedte`
// pixels from its pen position, whatever the script: even marks that take
// no room, stacked thirty deep on every letter, show no more than this.
constexpr std::size_t meesteTekensIn(std::int64_t breedte)
{
    return 32 * static_cast<std::size_t>((breedte > 0 ? breedte : 0) + glyphUitloop) + 64;
}

// The characters of a label that can show in `breedte` pixels from its pen.
std::u32string zichtbareTekens(std::string_view bytes, std::int64_t breedte);

} // namespace tijdweg
