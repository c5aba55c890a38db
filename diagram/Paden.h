#pragma once

#include "diagram/Lijnregel.h"
#include "diagram/Tekening.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tijdweg {

// The labels' face in vector files. The bitmap's face has only bitmap
// strikes, which cannot be scaled; this outline face has nearly the same
// widths at the bitmap's size (Arial's metrics, which MS Sans Serif shares
// closely), so a label takes the room it takes on screen.
inline constexpr std::string_view labelFamilie = "Liberation Sans";
inline constexpr int labelPixels = 11;  // 8 points at 96 pixels per inch, as the bitmap's
inline constexpr int labelBasis = 11;   // the baseline below the top of the character cell
inline constexpr int labelHoogte = 13;  // the height of the character cell


// A part of the picture in pixels: columns links .. rechts-1, rows boven .. onder-1.
struct Venster {
    std::int64_t links = 0;
    std::int64_t boven = 0;
    std::int64_t rechts = 0;
    std::int64_t onder = 0;
};

// What a vector writer is handed: the drawing turned into shapes that cover
// the bitmap's pixels, in the order they were drawn.
class Vectorlezer {
public:
    virtual ~Vectorlezer() = default;
    // A line one pixel wide through the centres of `punten` (at least two),
    // square at both ends, so that it covers the first and the last pixel
    // whole. Dotted: only along an axis, between two points, 3 pixels in the
    // colour and 3 not, starting at the first point.
    virtual void pad(Kleurwaarde kleur, bool gestippeld, std::span<const Punt> punten) = 0;
    // Columns links .. rechts-1 of rows boven .. onder-1, filled.
    virtual void vlak(Kleurwaarde kleur, std::int64_t links, std::int64_t boven, std::int64_t rechts,
                      std::int64_t onder) = 0;
    // The box filled white and the text in it.
    virtual void tekst(const Tekstopdracht& tekst) = 0;
    // The paths handed on from now on draw the thing of this title (a
    // service's name), until the next; empty for none.
    virtual void titel(std::string_view titel) { static_cast<void>(titel); }
};

// Hands the drawing to `lezer`, leaving out what lies wholly outside
// `venster`. A train's lines that follow on from each other in one colour
// become one path; a line that reaches far outside the window is cut to it
// at one of its own pixels.
void doorloopTekening(const Tekening& tekening, Vectorlezer& lezer, Venster venster);
// The same for only the operations at the indices `keuze` (ascending), as
// an index of the drawing picks those that can reach the window.
void doorloopTekening(const Tekening& tekening, Vectorlezer& lezer, Venster venster,
                      const std::vector<std::uint32_t>& keuze);

// The whole picture.
inline Venster heelVenster(const Tekening& tekening)
{
    return Venster{0, 0, tekening.grootte().breedte, tekening.grootte().hoogte};
}

} // namespace tijdweg
