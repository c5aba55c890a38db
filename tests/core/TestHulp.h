#pragma once

#include "diagram/Diagram.h"
#include "diagram/Glyphbron.h"
#include "diagram/Oppervlak.h"
#include "diagram/Tekening.h"
#include "timetable/Fout.h"
#include "timetable/Invoer.h"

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

// The reader on its own, without a diagram: the frame and the blocks are
// only counted.
struct Lezer {
    struct Signalen final : Leessignalen {
        int kaders = 0;
        int blokken = 0;
        void verwerkSchermgrootte() override { ++kaders; }
        void verwerkTreinBlok() override { ++blokken; }
    };

    Leesinstellingen instellingen;
    Signalen signalen;
    Invoer invoer{instellingen, signalen};

    // Hands trimmed lines to the two block handlers, as the reader does in
    // the service section.
    void verwerk(const std::vector<std::string_view>& regels)
    {
        for (std::string_view regel : regels) {
            if (regel.front() == '@')
                invoer.verwerkAapjeRegel(regel);
            else
                invoer.verwerkTreinRegel(regel);
        }
    }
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

// The names in a folder, sorted.
std::vector<std::string> namenIn(const std::string& map);

// The message of the failure that `doe` ends with, or "no failure".
template <typename Doe>
std::string foutVan(Doe doe)
{
    try {
        doe();
    } catch (const Fout& fout) {
        return fout.what();
    }
    return "no failure";
}

// The value `lees` gives as decimal text, or the message of its failure.
template <typename Lees>
std::string uitkomstVan(Lees lees)
{
    try {
        return std::to_string(lees());
    } catch (const Fout& fout) {
        return fout.what();
    }
}

} // namespace tijdweg::test

namespace tijdweg::test {

// What the diagram asked its output to draw, kept by the core's own
// recorder (the one the vector files are made from), and each call told as
// a line of text:
//   "lijn x1,y1 x2,y2 KLEUR STIJL", "vierkant x1,y1 x2,y2 KLEUR",
//   "tekst l,t,r,b x,y TEKST" (KLEUR as 8 hex digits).
using Opname = Tekening;
std::vector<std::string> oproepenVan(const Tekening& opname);
// The calls that contain `deel`.
std::vector<std::string> oproepenMet(const Tekening& opname, std::string_view deel);

} // namespace tijdweg::test
