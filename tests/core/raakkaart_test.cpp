// Finding the service and the call under the pointer, from what the diagram
// drew: a small line with a teal service that runs twice and a red one.

#include "diagram/Raakkaart.h"
#include "diagram/Rastervlak.h"
#include "core/TestHulp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tijdweg {
namespace {

using test::BlokGlyphbron;

// Lines 11 to 15 are the block; the teal service runs twice, 30 minutes
// apart: (115,24)-(157,124), a stop to 160, (160,124)-(193,174), and the
// same 90 pixels to the right. The red one runs (220,24)-(232,69) and stops.
const std::string dienstregeling = "#begintijd=10:00\n#eindtijd=11:00\n#dpkm=10\n#dphr=180\n\n"
                                   "Pa 0\nPb 4,5\nPc 10\nPd 15\n\n"
                                   "@    1x30kB  0x0kR\n"
                                   "Pa   10:05   10:40\n"
                                   "Pb           10:45\n"
                                   "Pc   10:20\n"
                                   "Pd   A10:31\n";

// Runs a timetable through a chain: the diagram draws on the Raakkaart, which stands in front of
// the Rastervlak. Members are built in the order declared and each takes the one before it, so
// this order must be kept.
struct Getekend {
    BlokGlyphbron glyphs;
    Rastervlak raster{&glyphs};
    Raakkaart kaart{raster};
    Diagram diagram{kaart};

    explicit Getekend(const std::string& tekst)
    {
        // Must come before leesTekst, which does the drawing that the map has to follow.
        kaart.volg(diagram);
        diagram.herstel();
        diagram.leesTekst(tekst);
    }
};

// Turns a hit into text for comparison. Regel 0 means that the point lies on a line of the service
// but at none of its calls.
std::string beschrijf(const std::optional<Raaktreffer>& t)
{
    if (!t)
        return "niets";
    return "@" + std::to_string(t->kopRegel) + " kolom " + std::to_string(t->kolom) + " regel " +
           std::to_string(t->treinRegel);
}

TEST(Raakkaart, vindtDienstEnRoepOnderHetPunt)
{
    Getekend g(dienstregeling);
    struct Punt {
        const char* naam;
        std::int32_t x, y;
        const char* verwacht;
    };
    // Line numbers count from 1 in the whole text, so the @ heading is 11; column 1 holds the
    // stations and the services start at 2. The point 112,26 is about 3.6 pixels from the
    // departure and falls within the reach of 4. A point halfway along a line gives regel 0, and
    // the second pass gives the same answer as the first. Eight pixels sideways from the sloping
    // line is still about 7.4 pixels away from it, so nothing is found.
    const Punt punten[] = {
        {"vertrekEerstePas", 115, 24, "@11 kolom 2 regel 12"},
        {"naastHetVertrek", 112, 26, "@11 kolom 2 regel 12"},
        {"stopEerstePas", 158, 124, "@11 kolom 2 regel 14"},
        {"stopTweedePas", 249, 125, "@11 kolom 2 regel 14"},
        {"aankomstZonderStop", 193, 174, "@11 kolom 2 regel 15"},
        {"opDeLijn", 136, 74, "@11 kolom 2 regel 0"},
        {"opDeLijnTweedePas", 226, 74, "@11 kolom 2 regel 0"},
        {"andereDienst", 226, 46, "@11 kolom 3 regel 0"},
        {"stopAndereDienst", 234, 69, "@11 kolom 3 regel 13"},
        {"naastAlles", 300, 300, "niets"},
        {"netTeVer", 136 + 8, 74, "niets"},
    };
    for (const Punt& p : punten) {
        SCOPED_TRACE(p.naam);
        EXPECT_EQ(beschrijf(g.kaart.zoek(p.x, p.y, 4)), p.verwacht);
    }
}

// An hourly pattern runs every hour from 0:00: at 10:15 from Pa (x 145) to
// a stop at Pc from x 190, at 11:15 180 pixels further right.
TEST(Raakkaart, vindtElkUurVanEenUurpatroon)
{
    Getekend g("#begintijd=10:00\n#eindtijd=12:00\n#dpkm=10\n#dphr=180\n\nPa 0\nPc 10\n\n"
               "@    0x0kB\nPa   :15\nPc   :31\n");
    struct Punt {
        const char* naam;
        std::int32_t x, y;
        const char* verwacht;
    };
    // With 180 pixels per hour, a repeat lies 180 to the right and must lead back to the same
    // timetable line. The last point is 90 further, midway between two repeats, where nothing was
    // drawn.
    const Punt punten[] = {
        {"vertrekOmTienUur", 145, 24, "@9 kolom 2 regel 10"},
        {"stopOmElfUur", 192 + 180, 124, "@9 kolom 2 regel 11"},
        {"lijnOmElfUur", 167 + 180, 74, "@9 kolom 2 regel 0"},
        {"tussenTweeUren", 167 + 90, 74, "niets"},
    };
    for (const Punt& p : punten) {
        SCOPED_TRACE(p.naam);
        EXPECT_EQ(beschrijf(g.kaart.zoek(p.x, p.y, 4)), p.verwacht);
    }
}

TEST(Raakkaart, laatHetBeeldOnveranderd)
{
    Getekend g(dienstregeling);
    // The second diagram draws without a map in between, from the same text and with its own glyph
    // source. Equal spans show that the map passes the drawing on unchanged.
    BlokGlyphbron glyphs;
    Diagram zonder(&glyphs);
    zonder.herstel();
    zonder.leesTekst(dienstregeling);
    ASSERT_NE(g.raster.bitmap(), nullptr);
    ASSERT_NE(zonder.bitmap(), nullptr);
    EXPECT_EQ(test::spans(*g.raster.bitmap()), test::spans(*zonder.bitmap()));
}

TEST(Raakkaart, eenBlokTweeKeerGetekendIsEenKeerBekend)
{
    // The added empty line is the one difference from the text of the other tests, and it must not
    // double the lines kept. The teal service has three lines per pass, two runs and a stop, so 6
    // over two passes; the red one has a run and a stop.
    Getekend g(dienstregeling + "\n");
    // Checked with ASSERT, since the next lines index into the list.
    ASSERT_EQ(g.kaart.diensten().size(), 2u);
    EXPECT_EQ(g.kaart.diensten()[0].lijnAantal, 6u);
    EXPECT_EQ(g.kaart.diensten()[1].lijnAantal, 2u);
}

// Writes a line as its two end points, followed by begin and eind for the ends that move along.
std::vector<std::string> lijnenVan(const std::vector<Sleeplijn>& lijnen)
{
    std::vector<std::string> uit;
    for (const Sleeplijn& s : lijnen)
        uit.push_back(std::to_string(s.lijn.x1) + "," + std::to_string(s.lijn.y1) + " " + std::to_string(s.lijn.x2) +
                      "," + std::to_string(s.lijn.y2) + (s.beginBeweegt ? " begin" : "") + (s.eindBeweegt ? " eind" : ""));
    return uit;
}

TEST(Raakkaart, sleeptAlleenDeEndenBijDeRoep)
{
    Getekend g(dienstregeling);
    // Picks the stop at Pc, where the first run ends and the stop line begins.
    const auto stop = g.kaart.zoek(157, 124, 2);
    ASSERT_TRUE(stop);
    // Dragging a call moves the line ends that meet there: the end of the arriving run, both ends
    // of the stop and the start of the departing run. The outer ends at Pa and Pd stay put. The
    // second pass, 90 pixels to the right, moves in the same way, as both come from one column.
    EXPECT_EQ(lijnenVan(g.kaart.sleeplijnen(*stop)),
              (std::vector<std::string>{"115,24 157,124 eind", "157,124 160,124 begin eind", "160,124 193,174 begin",
                                        "205,24 247,124 eind", "247,124 250,124 begin eind", "250,124 283,174 begin"}));
    Raaktreffer heel = *stop;
    // With regel 0 the hit stands for the whole service, so both ends of its six lines move.
    heel.treinRegel = 0;
    EXPECT_EQ(lijnenVan(g.kaart.sleeplijnen(heel)),
              (std::vector<std::string>{"115,24 157,124 begin eind", "157,124 160,124 begin eind",
                                        "160,124 193,174 begin eind", "205,24 247,124 begin eind",
                                        "247,124 250,124 begin eind", "250,124 283,174 begin eind"}));
}

} // namespace
} // namespace tijdweg
