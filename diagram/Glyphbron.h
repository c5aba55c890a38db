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
};

// The characters of a label's bytes: UTF-8 when the bytes are valid UTF-8,
// Windows-1252 otherwise.
std::u32string decodeerLabel(std::string_view bytes);

} // namespace tijdweg
