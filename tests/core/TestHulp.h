#pragma once

#include "diagram/Diagram.h"
#include "diagram/Glyphbron.h"
#include "diagram/Oppervlak.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg::test {

// Glyphs for tests: every character is a solid block of 4 x 7 pixels with
// one blank column after it, so label positions and clipping are visible
// without a real font.
class BlokGlyphbron final : public Glyphbron {
public:
    Tekstmasker maakMasker(std::u32string_view tekst) override;
};

// A diagram after the start-up reset, with block glyphs.
struct Opstelling {
    BlokGlyphbron glyphs;
    Diagram diagram{&glyphs};
    Opstelling() { diagram.herstel(); }
};

// The file's lines joined with "\n".
std::string regels(std::initializer_list<std::string_view> lijst);

// One character per pixel of the rectangle [x0, x1) x [y0, y1), rows joined
// by "\n": '.' white, 'G' green, 'R' red, 'T' teal, 'K' black, '#' the band
// grey, '?' anything else; pixels off the surface are ' '.
std::string ascii(const Oppervlak& o, int x0, int y0, int x1, int y1);

char teken(Rgb kleur);

// Every maximal horizontal run of one non-white colour, as "y x0-x1 C".
std::vector<std::string> spans(const Oppervlak& o);

// The pixels of one colour, as a sorted list of "x,y".
std::vector<std::string> punten(const Oppervlak& o, Rgb kleur);

std::string leesBestand(const std::string& pad);

} // namespace tijdweg::test
