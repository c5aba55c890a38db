// The recording of a drawing and what vector writers get from it: paths
// that cover the bitmap's pixels, rectangles, boxed text; the SVG file; the
// pages of a split day.

#include "core/TestHulp.h"
#include "diagram/Paden.h"
#include "diagram/Paginering.h"
#include "diagram/Rastervlak.h"
#include "diagram/Svg.h"
#include "diagram/Tekening.h"
#include "timetable/Fout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

namespace tijdweg::test {
namespace {

// Writes down what a writer is handed, one shape per line.
class Schrijflezer final : public Vectorlezer {
public:
    // Grows over all calls and is compared as one string, so a case fixes the order of the shapes
    // as well as their contents.
    std::string uit;

    void pad(Kleurwaarde kleur, bool gestippeld, std::span<const Punt> punten) override
    {
        uit += gestippeld ? "dots " : "pad ";
        uit += naam(kleur);
        for (const Punt& p : punten)
            uit += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        uit += "\n";
    }
    // Prints right and bottom as handed over. They lie one past the last column and row: the
    // single pixel 7,8 appears as 7,8-8,9.
    void vlak(Kleurwaarde kleur, std::int64_t links, std::int64_t boven, std::int64_t rechts,
              std::int64_t onder) override
    {
        uit += "rect " + naam(kleur) + " " + std::to_string(links) + "," + std::to_string(boven) + "-" +
               std::to_string(rechts) + "," + std::to_string(onder) + "\n";
    }
    void tekst(const Tekstopdracht& t) override
    {
        uit += "text " + std::to_string(t.vak.links) + "," + std::to_string(t.vak.boven) + "-" +
               std::to_string(t.vak.rechts) + "," + std::to_string(t.vak.onder) + " @" + std::to_string(t.x) + "," +
               std::to_string(t.y) + " " + t.tekst + "\n";
    }

private:
    // The expected texts use R, G, T and K for red, green, teal and black, # for clActiveBorder
    // and a dot for the white beneath dotted shapes.
    static std::string naam(Kleurwaarde kleur) { return std::string(1, teken(naarRgb(kleur))); }
};

// Records into a new Tekening each time, so no pen style or open path carries over from an earlier
// case. The size must be set before teken runs, because the first drawing fixes it.
std::string vormen(const std::function<void(Tekenvlak&)>& teken, Venster venster = {0, 0, 50, 50})
{
    Tekening tekening;
    tekening.zetGrootte(50, 50);
    teken(tekening);
    Schrijflezer lezer;
    doorloopTekening(tekening, lezer, venster);
    return lezer.uit;
}

// A case without a window of its own gets the whole 50 x 50 picture.
struct Geval {
    const char* naam;
    std::function<void(Tekenvlak&)> teken;
    std::string verwacht;
    Venster venster{0, 0, 50, 50};
};

// A line does not draw its end pixel. A path therefore runs through the corners where lines join,
// but its last point is the last pixel drawn, one step before the end that was asked for.
TEST(Paden, VormenPerTekening)
{
    // In the slanting dotted case the eight pixels from 0,0 towards 8,4 have y 0,1,1,2,2,3,3,4.
    // Dots are three on and three off, so pixels 0 to 2 give the path 0,0 2,1 and pixels 6 and 7
    // give 6,3 7,4. In the case cut at a multiple of six, the start moves from -100000 by 99996,
    // which is 6 times 16666, to -4, and the dots keep their phase.
    const Geval gevallen[] = {
        {"lines that follow on in one colour are one path, ending at the last pixel drawn",
         [](Tekenvlak& v) {
             v.trekLijn(0, 0, 3, 6, clRed, Penstijl::doorgetrokken);
             v.trekLijn(3, 6, 9, 6, clRed, Penstijl::doorgetrokken);
             // Six steps down and three across: the sixth pixel has y 11 and an x offset of 2.5,
             // rounded up to 3, which makes 12,11 the last point.
             v.trekLijn(9, 6, 12, 12, clRed, Penstijl::doorgetrokken);
         },
         "pad R 0,0 3,6 9,6 12,11\n"},
        {"another colour starts a new path",
         [](Tekenvlak& v) {
             // The red path cannot run on into green, so it ends at its own last pixel 3,5. Pixel
             // 3,6 belongs to the green line.
             v.trekLijn(0, 0, 3, 6, clRed, Penstijl::doorgetrokken);
             v.trekLijn(3, 6, 9, 6, clGreen, Penstijl::doorgetrokken);
         },
         "pad R 0,0 3,5\npad G 3,6 8,6\n"},
        {"a line that starts elsewhere starts a new path",
         [](Tekenvlak& v) {
             v.trekLijn(0, 0, 4, 0, clTeal, Penstijl::doorgetrokken);
             v.trekLijn(5, 0, 9, 0, clTeal, Penstijl::doorgetrokken);
         },
         "pad T 0,0 3,0\npad T 5,0 8,0\n"},
        {"a line of no length draws nothing and keeps the path",
         [](Tekenvlak& v) {
             // The second line has no pixels, yet its ends lie where the path stands. The third
             // line can still join, and 4,0 becomes an ordinary corner.
             v.trekLijn(0, 0, 4, 0, clTeal, Penstijl::doorgetrokken);
             v.trekLijn(4, 0, 4, 0, clTeal, Penstijl::doorgetrokken);
             v.trekLijn(4, 0, 4, 4, clTeal, Penstijl::doorgetrokken);
         },
         "pad T 0,0 4,0 4,3\n"},
        {"a path of one pixel is a square",
         [](Tekenvlak& v) { v.trekLijn(7, 8, 8, 9, clBlack, Penstijl::doorgetrokken); },
         "rect K 7,8-8,9\n"},
        {"a path whose last line draws one pixel ends on that pixel",
         [](Tekenvlak& v) {
             v.trekLijn(0, 0, 4, 0, clBlack, Penstijl::doorgetrokken);
             // Draws just the pixel 4,0, which is already the corner of the path, so the point is
             // not repeated.
             v.trekLijn(4, 0, 5, 0, clBlack, Penstijl::doorgetrokken);
         },
         "pad K 0,0 4,0\n"},
        {"a dotted line along an axis: white beneath, dots from its first pixel",
         [](Tekenvlak& v) { v.trekLijn(2, 5, 12, 5, clGreen, Penstijl::gestippeld); },
         "pad . 2,5 11,5\ndots G 2,5 11,5\n"},
        {"a dotted line upwards",
         [](Tekenvlak& v) { v.trekLijn(3, 20, 3, 10, clGreen, Penstijl::gestippeld); },
         "pad . 3,20 3,11\ndots G 3,20 3,11\n"},
        {"a dotted slanting line: each run of three pixels a line of its own",
         [](Tekenvlak& v) { v.trekLijn(0, 0, 8, 4, clRed, Penstijl::gestippeld); },
         "pad . 0,0 7,4\npad R 0,0 2,1\npad R 6,3 7,4\n"},
        {"a dotted line of one pixel",
         [](Tekenvlak& v) { v.trekLijn(4, 4, 4, 5, clGreen, Penstijl::gestippeld); },
         "rect . 4,4-5,5\nrect G 4,4-5,5\n"},
        {"a band fills the rows between its lines, up to but not including x2",
         [](Tekenvlak& v) { v.kleurVierkant(10, 4, 20, 9, clActiveBorder); },
         "rect # 10,5-20,9\n"},
        {"a band from right to left leaves out x2 on the left",
         [](Tekenvlak& v) { v.kleurVierkant(20, 9, 10, 4, clActiveBorder); },
         "rect # 11,5-21,9\n"},
        {"a band without rows or columns is nothing",
         [](Tekenvlak& v) {
             // No row lies strictly between 4 and 5, and in the next call x1 equals x2, so no
             // column is left either.
             v.kleurVierkant(10, 4, 20, 5, clActiveBorder);
             v.kleurVierkant(10, 4, 10, 9, clActiveBorder);
         },
         ""},
        {"bands drawn row by row become one rectangle",
         [](Tekenvlak& v) {
             // Each band from y - 1 to y + 1 holds the single row y. Rows 5 to 8 have the same
             // columns and colour and merge into one rectangle that ends at 9.
             for (int y = 5; y < 9; ++y)
                 v.kleurVierkant(10, y - 1, 20, y + 1, clActiveBorder);
             // Row 9 touches the rows above but is one column wider, so it must stay a rectangle
             // of its own.
             v.kleurVierkant(10, 8, 21, 10, clActiveBorder);
         },
         "rect # 10,5-20,9\nrect # 10,9-21,10\n"},
        {"a band after a dotted line is dotted: columns of three from x1",
         [](Tekenvlak& v) {
             // Drawn for its style: the bands that follow have no style argument and take over the
             // dotted one.
             v.trekLijn(0, 0, 0, 2, clGreen, Penstijl::gestippeld);
             v.kleurVierkant(0, 2, 8, 5, clActiveBorder);
             // Counting starts at x1 and goes left. Columns 20 to 18 are coloured, 17 to 15 white,
             // 14 to 12 coloured and 11 white, while column 10 is x2 and is left out. Hence 18-21
             // comes before 12-15.
             v.kleurVierkant(20, 2, 10, 5, clActiveBorder);
         },
         "pad . 0,0 0,1\ndots G 0,0 0,1\nrect . 0,3-8,5\nrect # 0,3-3,5\nrect # 6,3-8,5\nrect . 11,3-21,5\n"
         "rect # 18,3-21,5\nrect # 12,3-15,5\n"},
        {"a line reaching far beyond the picture is cut just outside it",
         [](Tekenvlak& v) {
             // The picture is 50 wide, so the path may stop at x 51 without any visible change.
             // The second line lies wholly at x 100000 and adds nothing.
             v.trekLijn(0, 10, 100000, 10, clRed, Penstijl::doorgetrokken);
             v.trekLijn(100000, 10, 100000, 20, clRed, Penstijl::doorgetrokken);
         },
         "pad R 0,10 51,10\n"},
        {"a dotted line is cut at a multiple of six, so its dots stay in place",
         [](Tekenvlak& v) { v.trekLijn(-100000, 7, 30, 7, clGreen, Penstijl::gestippeld); },
         "pad . -4,7 29,7\ndots G -4,7 29,7\n"},
        {"a line wholly outside draws nothing and ends the path",
         [](Tekenvlak& v) {
             v.trekLijn(0, 0, 10, 0, clRed, Penstijl::doorgetrokken);
             // Draws the one pixel 10,0 and then stands at 10,-1. The next line is wholly above
             // the picture and is dropped, so the last line has to open a new path at 20,-20.
             v.trekLijn(10, 0, 10, -1, clRed, Penstijl::doorgetrokken);
             v.trekLijn(10, -1, 20, -20, clRed, Penstijl::doorgetrokken);
             v.trekLijn(20, -20, 20, 5, clRed, Penstijl::doorgetrokken);
         },
         "pad R 0,0 10,0\npad R 20,-20 20,4\n"},
        {"boxed text",
         [](Tekenvlak& v) { v.tekstInVak(Vak{5, 13, 80, 33}, 10, 18, "Ks"); },
         "text 5,13-80,33 @10,18 Ks\n"},
        {"a window leaves out what lies wholly outside it",
         [](Tekenvlak& v) {
             v.trekLijn(0, 0, 9, 0, clRed, Penstijl::doorgetrokken);
             v.trekLijn(20, 0, 30, 0, clRed, Penstijl::doorgetrokken);
             v.kleurVierkant(0, 0, 10, 5, clActiveBorder);
             v.kleurVierkant(25, 0, 40, 5, clActiveBorder);
             // This box ends at column 18, before the window begins at 20. The next one reaches 21
             // and overlaps by a single column, which is enough to be handed on, and with its full
             // box instead of the part in the window.
             v.tekstInVak(Vak{0, 0, 18, 10}, 0, 0, "a");
             v.tekstInVak(Vak{0, 0, 21, 10}, 0, 0, "b");
         },
         "pad R 20,0 29,0\nrect # 25,1-40,5\ntext 0,0-21,10 @0,0 b\n", Venster{20, 0, 40, 50}},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(vormen(g.teken, g.venster), g.verwacht) << g.naam;
}

TEST(Paden, GrootteAlsDeBitmap)
{
    // The first drawing fails as the bitmap's does, and the size stays
    // what it was at the first drawing.
    Tekening leeg;
    // Setting an impossible size does not fail by itself. The exception is expected from the first
    // drawing, and after it the recording must still count as not begun.
    leeg.zetGrootte(0, 5);
    try {
        leeg.trekLijn(0, 0, 1, 1, clRed, Penstijl::doorgetrokken);
        FAIL() << "no failure";
    } catch (const Fout& f) {
        EXPECT_STREQ(f.what(), "Cannot create a bitmap of 0 x 5 pixels");
    }
    EXPECT_FALSE(leeg.begonnen());

    Tekening tekening;
    tekening.zetGrootte(30, 20);
    // This band has no rows to fill, since none lies between 0 and 1, but it still counts as the
    // first drawing and fixes the size at 30 x 20.
    tekening.kleurVierkant(0, 0, 1, 1, clRed);
    tekening.zetGrootte(60, 40);
    EXPECT_TRUE(tekening.begonnen());
    EXPECT_EQ(tekening.grootte().breedte, 30);
    EXPECT_EQ(tekening.grootte().hoogte, 20);
}

// The shapes painted exactly, pixel by pixel, as a writer means them: a
// path along an axis covers its pixels from the first to the last point,
// dots 3 on and 3 off; a rectangle its columns and rows.
void schilder(Oppervlak& o, const Tekening& tekening)
{
    // Stands in for a real writer and paints with simple means, so that a mismatch with the bitmap
    // points at the shapes handed over. It borrows the surface, which must outlive it.
    class Pixellezer final : public Vectorlezer {
    public:
        explicit Pixellezer(Oppervlak& o) : o_(o) {}
        void pad(Kleurwaarde kleur, bool gestippeld, std::span<const Punt> punten) override
        {
            // Counts pixels along the whole path, not per segment, because the dots run on round
            // corners.
            std::int64_t i = 0;
            for (std::size_t k = 0; k + 1 < punten.size(); ++k) {
                const Punt a = punten[k];
                const Punt b = punten[k + 1];
                // A slanting piece cannot be painted exactly by this simple walk. The assertion
                // leaves only this method, which is possible because it returns nothing; the walk
                // over the drawing goes on.
                ASSERT_TRUE(a.x == b.x || a.y == b.y) << "slanting path";
                const std::int64_t n = std::max(std::llabs(b.x - a.x), std::llabs(b.y - a.y));
                // Both ends of a piece are painted, so later pieces skip their first pixel, which
                // the piece before has done. For 0,0 4,0 4,3 that gives 5 and then 3 pixels, 8 in
                // all; counting the corner twice would shift the dots.
                for (std::int64_t s = (k == 0 ? 0 : 1); s <= n; ++s, ++i) {
                    const std::int64_t x = a.x + (b.x > a.x ? s : b.x < a.x ? -s : 0);
                    const std::int64_t y = a.y + (b.y > a.y ? s : b.y < a.y ? -s : 0);
                    // Paths may begin or end a little outside the picture. Such pixels are not
                    // painted, but i still counts them to keep the dots in phase.
                    if ((!gestippeld || stippelGekleurd(i)) && x >= 0 && y >= 0 && x < o_.breedte() && y < o_.hoogte())
                        o_.zetFysiekPunt(static_cast<int>(x), static_cast<int>(y), naarRgb(kleur));
                }
            }
        }
        void vlak(Kleurwaarde kleur, std::int64_t links, std::int64_t boven, std::int64_t rechts,
                  std::int64_t onder) override
        {
            o_.vulRechthoek(links, boven, rechts, onder, naarRgb(kleur));
        }
        // The frames painted with this reader contain lines and bands and no text.
        void tekst(const Tekstopdracht&) override {}

    private:
        Oppervlak& o_;
    } lezer(o);
    doorloopTekening(tekening, lezer, heelVenster(tekening));
}

TEST(Paden, LijnenLangsDeAssenDekkenPreciesDeBitmap)
{
    // Random frames of lines along the axes, solid and dotted, with bands
    // in whatever style the last line left, some reaching far outside: the
    // shapes must cover exactly the bitmap's pixels.
    std::mt19937 toeval(20261216);
    const Kleurwaarde kleuren[] = {clGreen, clRed, clTeal, clBlack, clActiveBorder};
    for (int ronde = 0; ronde < 200; ++ronde) {
        Rastervlak raster;
        Tekening tekening;
        // The casts give both pointers one type, which the braced list needs for the loop.
        for (Tekenvlak* v : {static_cast<Tekenvlak*>(&raster), static_cast<Tekenvlak*>(&tekening)})
            v->zetGrootte(40, 30);
        std::uniform_int_distribution<int> plek(-8, 48);
        std::uniform_int_distribution<int> keuze(0, 9);
        // Steps are kept as functions so that the random numbers are drawn once. The bitmap and
        // the recording then get exactly the same calls in the same order.
        std::vector<std::function<void(Tekenvlak&)>> stappen;
        std::int32_t x = 0;
        std::int32_t y = 0;
        for (int stap = 0; stap < 12; ++stap) {
            const Kleurwaarde kleur = kleuren[keuze(toeval) % 5];
            const int wat = keuze(toeval);
            // Six in ten steps are lines, and half of those start at the end of the line before.
            // That gives the recording paths to join.
            if (wat < 6) {
                // Often on from the last end, as a train's path goes.
                const bool verder = wat < 3;
                const std::int32_t x1 = verder ? x : plek(toeval);
                const std::int32_t y1 = verder ? y : plek(toeval);
                const bool horizontaal = keuze(toeval) < 5;
                std::int32_t ander = plek(toeval);
                // One line in ten reaches 5000 pixels out, to make the cutting of long lines take
                // part. Dots must still fall on the same pixels afterwards.
                if (keuze(toeval) == 0)
                    ander = ander < 20 ? -5000 : 5000;
                x = horizontaal ? ander : x1;
                y = horizontaal ? y1 : ander;
                const Penstijl stijl = keuze(toeval) < 3 ? Penstijl::gestippeld : Penstijl::doorgetrokken;
                const std::int32_t x2 = x;
                const std::int32_t y2 = y;
                // The captures are copies, which fixes this step's coordinates: the variables x
                // and y have moved on by the time the steps are run.
                stappen.push_back([=](Tekenvlak& v) { v.trekLijn(x1, y1, x2, y2, kleur, stijl); });
            } else {
                const std::int32_t a = plek(toeval), b = plek(toeval), c = plek(toeval), d = plek(toeval);
                // A band is given no style, so both surfaces must remember the one of the latest
                // line, also when that line fell outside the picture.
                stappen.push_back([=](Tekenvlak& v) { v.kleurVierkant(a, b, c, d, kleur); });
            }
        }
        for (const auto& stap : stappen) {
            stap(raster);
            stap(tekening);
        }
        Oppervlak geschilderd = Oppervlak::maak(40, 30);
        schilder(geschilderd, tekening);
        const Oppervlak& bitmap = *raster.bitmap();
        // The fixed seed makes a round that fails come back the same on the next run, so its
        // number is enough to find it again.
        ASSERT_EQ(ascii(geschilderd, 0, 0, 40, 30), ascii(bitmap, 0, 0, 40, 30)) << "round " << ronde;
    }
}

// Paths go through pixel centres, hence the halves: the first line covers columns 0 to 38 and
// becomes M0.5 2.5l38 0. Square caps add half a pixel at either end of a dash, so a dash array of
// 2 4 shows as three on and three off.
TEST(Svg, HeelBestand)
{
    Tekening tekening;
    tekening.zetGrootte(40, 30);
    tekening.trekLijn(0, 2, 39, 2, clGreen, Penstijl::doorgetrokken);
    tekening.kleurVierkant(10, 2, 39, 6, clActiveBorder);
    tekening.trekLijn(12, 2, 12, 29, clGreen, Penstijl::gestippeld);
    tekening.trekLijn(-1, 2, 5, 20, clRed, Penstijl::doorgetrokken);
    // Joins the red line before it. Its last pixel is 7,20, so the relative steps are 6 18 from
    // -1,2 to 5,20 and then 2 0.
    tekening.trekLijn(5, 20, 8, 20, clRed, Penstijl::doorgetrokken);
    // The box becomes a nested svg of 25 x 12 that cuts off the text. Inside it x is 8 - 5 = 3 and
    // the baseline lies 11 below the given top, at -1 + 11 = 10. The byte E9 is no valid UTF-8
    // here and is read as Windows-1252.
    tekening.tekstInVak(Vak{5, 0, 30, 12}, 8, -1, "a<b & \xE9");
    EXPECT_EQ(maakSvg(tekening),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\" viewBox=\"0 0 40 30\" "
              "font-family=\"Liberation Sans,Arial,Helvetica,sans-serif\" font-size=\"11\" fill=\"none\" "
              "stroke-linecap=\"square\" stroke-linejoin=\"round\" xml:space=\"preserve\">\n"
              "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n"
              "<g stroke=\"#008000\">\n"
              "<path d=\"M0.5 2.5l38 0\"/>\n"
              "</g>\n"
              "<rect x=\"10\" y=\"3\" width=\"29\" height=\"3\" fill=\"#b4b4b4\"/>\n"
              "<g stroke=\"#ffffff\">\n"
              "<path d=\"M12.5 2.5l0 26\"/>\n"
              "</g>\n"
              "<g stroke=\"#008000\">\n"
              "<path stroke-dasharray=\"2 4\" d=\"M12.5 2.5l0 26\"/>\n"
              "</g>\n"
              "<g stroke=\"#ff0000\">\n"
              "<path d=\"M-.5 2.5l6 18 2 0\"/>\n"
              "</g>\n"
              "<svg x=\"5\" y=\"0\" width=\"25\" height=\"12\"><rect x=\"0\" y=\"0\" width=\"25\" height=\"12\" "
              "fill=\"#ffffff\"/><text x=\"3\" y=\"10\" fill=\"#000\">a&lt;b &amp; \xC3\xA9</text></svg>\n"
              "</svg>\n");
}

TEST(Svg, TekstAlsXml)
{
    // Bytes that form valid UTF-8 stay as they are and others are taken as Windows-1252, so both
    // spellings of the same word give one result. The literal with control characters is split
    // before the b, which would otherwise be read as another hexadecimal digit. Quotes need no
    // escape in element text.
    const std::pair<std::string, std::string> gevallen[] = {
        {"Ks", "Ks"},
        {"<&>", "&lt;&amp;&gt;"},
        {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},            // Windows-1252
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},    // UTF-8
        {std::string("a\x01\x1F" "b", 4), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b"},  // no control characters in XML
        {"\x80", "\xE2\x82\xAC"},                      // the euro of Windows-1252
        {"\"'", "\"'"},
    };
    for (const auto& [bytes, xml] : gevallen)
        EXPECT_EQ(alsXmlTekst(bytes), xml) << bytes;
}

TEST(Svg, BewaarZoalsDeBmp)
{
    // The process number keeps test programs that run at the same time out of each other's
    // directory.
    const std::filesystem::path map =
        std::filesystem::temp_directory_path() / ("tijdweg-svg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(map);
    Tekening tekening;
    tekening.zetGrootte(20, 20);
    tekening.trekLijn(0, 0, 10, 10, clRed, Penstijl::doorgetrokken);
    const std::string naam = (map / "uit.svg").string();
    {
        // The inner block closes this stream, so the old contents are on disk before the save is
        // tried.
        std::ofstream oud(naam);
        oud << "oud";
    }
    // A write that fails part way leaves the old file and no temporary one.
    try {
        // A limit of 10 is far below the length of the file, which makes the write break off after
        // it has begun.
        bewaarSvg(tekening, naam, Schrijfgrens{10});
        FAIL() << "no failure";
    } catch (const Fout& f) {
        EXPECT_STREQ(f.what(), "Stream write error");
    }
    const auto inhoud = [](const std::string& pad) {
        std::ifstream in(pad, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(inhoud(naam), "oud");
    // Exactly one entry means that the failed save has removed its temporary file; the old file is
    // the one left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(map), {}), 1);
    bewaarSvg(tekening, naam);
    EXPECT_EQ(inhoud(naam), maakSvg(tekening));
    // A directory is refused with the BMP's message.
    try {
        bewaarSvg(tekening, map.string());
        FAIL() << "no failure";
    } catch (const Fout& f) {
        EXPECT_EQ(std::string(f.what()), "Cannot create file " + map.string());
    }
    std::filesystem::remove_all(map);
}

// The day runs from 5:00 to 25:00, 1200 minutes at 2 pixels, so the axis is 2400 wide. With 100
// for the left margin and 1 for the closing line the picture is 2501. Pieces of five hours are 600
// pixels each and give four pages.
TEST(Paginering, DagInStukken)
{
    Instellingen s;
    s.beginMinuut = 300;
    s.eindMinuut = 1500;
    s.pixelsPerMinuut = 2;
    s.margeLinks = 100;
    s.margeBoven = 24;
    const Afmeting maat{100 + 2400 + 1, 300};
    const std::vector<Pagina> paginas = verdeelOverPaginas(maat, s, 5);
    ASSERT_EQ(paginas.size(), 4u);
    // Writes each piece as source rectangle > target position, in the order in which the page
    // holds them.
    const auto beschrijf = [](const Pagina& p) {
        std::string uit = tijdTekst(p.beginMinuut) + "-" + tijdTekst(p.eindMinuut) + " " + std::to_string(p.breedte) +
                          "x" + std::to_string(p.hoogte) + ":";
        for (const Stuk& k : p.stukken)
            uit += " [" + std::to_string(k.bron.links) + "," + std::to_string(k.bron.boven) + "-" +
                   std::to_string(k.bron.rechts) + "," + std::to_string(k.bron.onder) + ">" +
                   std::to_string(k.doelX) + "," + std::to_string(k.doelY) + "]";
        return uit;
    };
    // Each page: the station labels left of the first time label's box,
    // the rest of the label column below the time labels, the time labels'
    // band from the box of the page's first label to past its last line,
    // and its hours with the closing line.
    EXPECT_EQ(beschrijf(paginas[0]), "5:00-10:00 726x300: [0,0-75,300>0,0] [75,24-100,300>75,24] "
                                     "[75,0-726,24>75,0] [100,24-701,300>100,24]");
    // The second page starts at 100 + 600 = 700. Its label band runs from 25 pixels before that to
    // 25 past the closing line, 675 to 1326, and lands at x 75. The page is 100 + 601 + 25 = 726
    // wide.
    EXPECT_EQ(beschrijf(paginas[1]), "10:00-15:00 726x300: [0,0-75,300>0,0] [75,24-100,300>75,24] "
                                     "[675,0-1326,24>75,0] [700,24-1301,300>100,24]");
    // The picture ends at 2501, so the last page has no room for the 25 pixels after its closing
    // line and is 701 wide.
    EXPECT_EQ(beschrijf(paginas[3]), "20:00-25:00 701x300: [0,0-75,300>0,0] [75,24-100,300>75,24] "
                                     "[1875,0-2501,24>75,0] [1900,24-2501,300>100,24]");

    // No split: no hours asked, a day that fits, or no time axis to cut.
    const auto eenPagina = [&](const Instellingen& inst, std::int32_t uren) {
        const std::vector<Pagina> p = verdeelOverPaginas(maat, inst, uren);
        return p.size() == 1 && beschrijf(p[0]) == tijdTekst(inst.beginMinuut) + "-" + tijdTekst(inst.eindMinuut) +
                                                       " 2501x300: [0,0-2501,300>0,0]";
    };
    EXPECT_TRUE(eenPagina(s, 0));
    EXPECT_TRUE(eenPagina(s, 20));
    EXPECT_TRUE(eenPagina(s, 30));
    Instellingen geenAs = s;
    geenAs.pixelsPerMinuut = 0;
    EXPECT_TRUE(eenPagina(geenAs, 5));
    Instellingen smaleMarge = s;
    // In the pages above the label band starts 25 pixels left of the first hour. A margin of 10
    // has no room for that, and the day stays whole.
    smaleMarge.margeLinks = 10;
    EXPECT_TRUE(eenPagina(smaleMarge, 5));
}

TEST(Paginering, TijdEnTitel)
{
    EXPECT_EQ(tijdTekst(0), "0:00");
    EXPECT_EQ(tijdTekst(65), "1:05");
    // Hours run on past 24 instead of starting again at 0, which keeps the times of a day beyond
    // midnight in order.
    EXPECT_EQ(tijdTekst(1500), "25:00");

    // The title is the first line before the first blank line that does not begin with #, without
    // the blanks and the return around it. A line after the blank line does not count, nor does a
    // byte order mark.
    const std::pair<std::string, std::string> gevallen[] = {
        {"Voorbeeldlijn, werkdagen\n#begintijd=6:00\n\nKs 0\n", "Voorbeeldlijn, werkdagen"},
        {"#begintijd=6:00\n  Tweede regel \r\n\nKs 0\n", "Tweede regel"},
        {"# opmerking\n#dpkm=5\n\nTitel na de kop\n", ""},
        {"\nKs 0\n", ""},
        {"\xEF\xBB\xBFMet BOM\n\n", "Met BOM"},
    };
    for (const auto& [inhoud, titel] : gevallen)
        EXPECT_EQ(titelVan(inhoud), titel) << inhoud;
    EXPECT_EQ(titelVan(""), "");
    EXPECT_EQ(titelVan("Zonder regeleinde"), "Zonder regeleinde");

    EXPECT_EQ(papierVanNaam("A3"), Papier::A3);
    // Paper names must match in case, and an unknown one gives no value instead of some default.
    EXPECT_EQ(papierVanNaam("a3"), std::nullopt);
    EXPECT_EQ(papierVanNaam("A5"), std::nullopt);
}

// A part of the picture gets the shapes it would get if the picture were
// only that part: walking the operations near it (as pages do) leaves out
// nothing that shows, and ends a path where a left-out operation would.
// The same drawing is made shifted so that the part is the whole picture,
// and what each walk hands on is compared, shifted back.
TEST(Paden, DeelGelijkAanHeelBeeld)
{
    class Verschoven final : public Vectorlezer {
    public:
        Verschoven(Vectorlezer& doel, std::int64_t dx) : doel_(doel), dx_(dx) {}
        void pad(Kleurwaarde kleur, bool gestippeld, std::span<const Punt> punten) override
        {
            // The points arrive as a read-only view, so the shift is made in a copy. It has to
            // live until the call below returns.
            std::vector<Punt> p(punten.begin(), punten.end());
            for (Punt& q : p)
                q.x += dx_;
            doel_.pad(kleur, gestippeld, p);
        }
        void vlak(Kleurwaarde kleur, std::int64_t links, std::int64_t boven, std::int64_t rechts,
                  std::int64_t onder) override
        {
            doel_.vlak(kleur, links + dx_, boven, rechts + dx_, onder);
        }
        void tekst(const Tekstopdracht& t) override
        {
            Tekstopdracht u = t;
            u.vak.links = static_cast<std::int32_t>(u.vak.links + dx_);
            u.vak.rechts = static_cast<std::int32_t>(u.vak.rechts + dx_);
            u.x = static_cast<std::int32_t>(u.x + dx_);
            doel_.tekst(u);
        }

    private:
        Vectorlezer& doel_;
        std::int64_t dx_;
    };

    // Lines of every length and direction, points, lines from far outside,
    // dotted ones, bands and boxed texts, in runs that follow on.
    std::mt19937 toeval(20270101);
    // A new distribution for each call carries nothing over, so the numbers depend on the
    // generator alone. Reseeding it is enough to repeat the whole drawing.
    const auto getal = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(toeval); };
    const std::int32_t breedte = 20000;
    const std::int32_t hoogte = 300;
    // The shift is added in the calls only, while x and y stay in the large picture's coordinates.
    // Clamping and random choices are therefore the same for each dx, and the two drawings differ
    // by the shift and nothing else.
    const auto teken = [&](Tekenvlak& vlak, std::int32_t dx) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        for (int i = 0; i < 4000; ++i) {
            const int soort = getal(0, 19);
            const Kleurwaarde kleur = getal(0, 2) == 0 ? clRed : clTeal;
            // Half of these lines move at most 3 pixels across, others up to 200 or 9000, so a
            // window meets very short and very long pieces of one path.
            if (soort < 12) {
                // On from the last end, as a train's path goes.
                const int lengte = soort < 6 ? getal(0, 3) : soort < 10 ? getal(0, 200) : getal(0, 9000);
                const std::int32_t nx = std::clamp(x + getal(-lengte, lengte), -30000, breedte + 30000);
                const std::int32_t ny = std::clamp(y + getal(-20, 20), -10, hoogte + 10);
                vlak.trekLijn(x + dx, y, nx + dx, ny, kleur,
                              soort == 11 ? Penstijl::gestippeld : Penstijl::doorgetrokken);
                x = nx;
                y = ny;
            } else if (soort < 15) {
                x = getal(-100, breedte + 100);
                y = getal(0, hoogte);
                // A line of no length that moves the pen: it paints nothing, and the next line
                // goes on from this point.
                vlak.trekLijn(x + dx, y, x + dx, y, kleur, Penstijl::doorgetrokken);
            } else if (soort < 17) {
                const std::int32_t a = getal(0, breedte);
                vlak.kleurVierkant(a + dx, getal(0, hoogte), a + getal(-300, 300) + dx, getal(0, hoogte), kleur);
            } else if (soort < 19) {
                const std::int32_t a = getal(-50, breedte);
                const std::int32_t b = getal(0, hoogte);
                // The serial number makes each text different, so one that is missing or out of
                // order shows in the comparison.
                vlak.tekstInVak(Vak{a + dx, b, a + getal(0, 120) + dx, b + 13}, a + dx + 2, b, "S" + std::to_string(i));
            } else {
                // Runs from far left to far right of the picture, so it can cross a window however
                // narrow that is.
                vlak.trekLijn(-40000 + dx, getal(0, hoogte), 60000 + dx, getal(0, hoogte), clBlack,
                              getal(0, 1) ? Penstijl::gestippeld : Penstijl::doorgetrokken);
            }
        }
    };

    Tekening heel;
    heel.zetGrootte(breedte, hoogte);
    teken(heel, 0);
    // The windows include the left edge, a single column, strips shaped like the pieces of a page,
    // a part cut on four sides and the right edge.
    for (const Venster v : {Venster{0, 0, 77, hoogte}, Venster{75, 24, 100, hoogte}, Venster{100, 0, 3701, 24},
                            Venster{3700, 24, 3761, hoogte}, Venster{9000, 0, 9001, hoogte},
                            Venster{12345, 100, 19999, 200}, Venster{19000, 0, breedte, hoogte}}) {
        SCOPED_TRACE(std::to_string(v.links) + ".." + std::to_string(v.rechts));
        Schrijflezer deel;
        doorloopTekening(heel, deel, v);

        Tekening alleen;
        // Only the width follows the window. The drawing is not shifted vertically, so the height
        // stays whole and the rows are limited by the window below.
        alleen.zetGrootte(static_cast<std::int32_t>(v.rechts - v.links), hoogte);
        // Needed before the second drawing: without the same seed it would be another picture.
        toeval.seed(20270101);
        teken(alleen, static_cast<std::int32_t>(-v.links));
        Schrijflezer verwacht;
        Verschoven terug(verwacht, v.links);
        doorloopTekening(alleen, terug, Venster{0, v.boven, v.rechts - v.links, v.onder});
        // Guards against a comparison of two empty texts, which would pass without testing
        // anything.
        EXPECT_FALSE(verwacht.uit.empty());
        EXPECT_EQ(deel.uit, verwacht.uit);
    }
}

} // namespace
} // namespace tijdweg::test

namespace tijdweg::test {
namespace {

// Whatever an operation holds, the recording gives it back as it was
// drawn: lines that run far or to the ends of the 32-bit range, every style,
// many colours in turn, bands and texts between them.
TEST(Tekening, GeeftElkeOpdrachtTerugZoalsGetekend)
{
    struct Geval {
        const char* naam;
        std::function<void(Tekening&)> teken;
        std::vector<std::string> verwacht;
    };
    const std::int32_t min = INT32_MIN;
    const std::int32_t max = INT32_MAX;
    // The expected lines show the colour as eight hexadecimal digits, with red in the lowest byte,
    // and then the style, 0 for solid and 2 for dotted. Bands and texts are written without a
    // style.
    const std::vector<Geval> gevallen = {
        {"short lines in one colour and two styles",
         [](Tekening& t) {
             t.trekLijn(3, 4, 10, 1, clRed, Penstijl::doorgetrokken);
             t.trekLijn(10, 1, 10, 1, clRed, Penstijl::gestippeld);
         },
         {"lijn 3,4 10,1 000000FF 0", "lijn 10,1 10,1 000000FF 2"}},
        {"the farthest a short line reaches, and one pixel further",
         [](Tekening& t) {
             // The first two lines use the limits of a signed 16-bit difference. The third is one
             // pixel longer in x, and the fourth runs from 5 to -32764, which is -32769 in y.
             t.trekLijn(0, 0, 32767, -32768, clBlack, Penstijl::doorgetrokken);
             t.trekLijn(0, 0, -32768, 32767, clBlack, Penstijl::doorgetrokken);
             t.trekLijn(0, 0, 32768, 0, clBlack, Penstijl::doorgetrokken);
             t.trekLijn(5, 5, 5, -32764, clBlack, Penstijl::gestippeld);
         },
         {"lijn 0,0 32767,-32768 00000000 0", "lijn 0,0 -32768,32767 00000000 0", "lijn 0,0 32768,0 00000000 0",
          "lijn 5,5 5,-32764 00000000 2"}},
        {"the ends of the 32-bit range",
         [=](Tekening& t) {
             // The differences here are 4294967295 either way, which does not fit in 32 bits, so
             // the ends must survive without a difference being cut short.
             t.trekLijn(min, max, max, min, 0xFFFFFFFFu, Penstijl::doorgetrokken);
             t.kleurVierkant(max, max, min, min, 0x12345678u);
         },
         {"lijn -2147483648,2147483647 2147483647,-2147483648 FFFFFFFF 0",
          "vierkant 2147483647,2147483647 -2147483648,-2147483648 12345678"}},
        {"colours in turn, a band and texts between them",
         [](Tekening& t) {
             t.trekLijn(1, 1, 2, 2, clRed, Penstijl::doorgetrokken);
             t.tekstInVak(Vak{0, 0, 30, 13}, 2, 1, "Ks");
             t.trekLijn(2, 2, 3, 3, clGreen, Penstijl::doorgetrokken);
             t.kleurVierkant(0, 10, 40, 12, clTeal);
             t.trekLijn(3, 3, 4, 4, clRed, Penstijl::doorgetrokken);
             t.tekstInVak(Vak{-5, 40000, 70000, 40013}, -3, 40000, "Lw 6:00");
             t.trekLijn(4, 4, 5, 5, clGreen, Penstijl::gestippeld);
         },
         {"lijn 1,1 2,2 000000FF 0", "tekst 0,0,30,13 2,1 Ks", "lijn 2,2 3,3 00008000 0",
          "vierkant 0,10 40,12 00808000", "lijn 3,3 4,4 000000FF 0", "tekst -5,40000,70000,40013 -3,40000 Lw 6:00", "lijn 4,4 5,5 00008000 2"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Tekening tekening;
        tekening.zetGrootte(50, 50);
        g.teken(tekening);
        EXPECT_EQ(oproepenVan(tekening), g.verwacht);
        // Shrinking must not alter anything that was recorded, so the same list is expected again.
        tekening.krimp();
        EXPECT_EQ(oproepenVan(tekening), g.verwacht);
    }
}

// Many lines at random, each in one of thousands of colours and reaching
// near or past the room of a short line, read back one by one and by index.
TEST(Tekening, VeleOpdrachtenTerugInVolgorde)
{
    std::mt19937 kans(2025);
    std::uniform_int_distribution<std::int32_t> plek(-100000, 100000);
    std::uniform_int_distribution<std::int32_t> stap(-40000, 40000);
    std::uniform_int_distribution<std::uint32_t> kleur(0, 2999);
    std::uniform_int_distribution<int> soort(0, 9);
    Tekening tekening;
    tekening.zetGrootte(50, 50);
    std::vector<Tekenopdracht> gegeven;
    for (int i = 0; i < 20000; ++i) {
        Tekenopdracht op;
        op.x1 = plek(kans);
        op.y1 = plek(kans);
        // Two in three lines move at most 400 in x, and the others up to 40000, past the 32767
        // that a short line reaches. In y the long moves are one in five, so the combinations mix.
        op.x2 = op.x1 + (i % 3 ? stap(kans) / 100 : stap(kans));
        op.y2 = op.y1 + (i % 5 ? stap(kans) / 100 : stap(kans));
        op.kleur = kleur(kans) * 0x010203u;
        const int s = soort(kans);
        if (s == 0) {
            op.soort = Tekenopdracht::Soort::vierkant;
            // A band is expected back with the style of the operation before it, or solid when it
            // comes first, since the call itself passes none.
            op.stijl = gegeven.empty() ? Penstijl::doorgetrokken : gegeven.back().stijl;
            tekening.kleurVierkant(op.x1, op.y1, op.x2, op.y2, op.kleur);
        } else {
            op.stijl = s == 1 ? Penstijl::gestippeld : Penstijl::doorgetrokken;
            tekening.trekLijn(op.x1, op.y1, op.x2, op.y2, op.kleur, op.stijl);
        }
        gegeven.push_back(op);
    }
    tekening.krimp();
    const auto tekst = [](const Tekenopdracht& o) {
        return std::to_string(static_cast<int>(o.soort)) + " " + std::to_string(static_cast<int>(o.stijl)) + " " +
               std::to_string(o.kleur) + " " + std::to_string(o.x1) + "," + std::to_string(o.y1) + " " +
               std::to_string(o.x2) + "," + std::to_string(o.y2);
    };
    std::vector<std::string> verwacht;
    for (const Tekenopdracht& o : gegeven)
        verwacht.push_back(tekst(o));
    std::vector<std::string> gelezen;
    for (const Tekenopdracht& o : tekening.opdrachten())
        gelezen.push_back(tekst(o));
    EXPECT_EQ(gelezen, verwacht);
    // Must stop the test on a difference, because the loop below uses the same index in both
    // lists.
    ASSERT_EQ(tekening.opdrachten().size(), gegeven.size());
    // Steps of 997 try 21 positions spread over the 20000, from 0 to 19940, to test access by
    // index apart from reading in order.
    for (std::size_t i = 0; i < gegeven.size(); i += 997)
        EXPECT_EQ(tekst(tekening.opdrachten()[i]), verwacht[i]) << i;
}

} // namespace
} // namespace tijdweg::test
