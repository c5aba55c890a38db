// Reading a timetable: sections, directives, line ends, the file name, and
// what the reader hands over to drawing, in order.

#include "core/TestHulp.h"
#include "timetable/Fout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace tijdweg::test {
namespace {

// The kilometres use both a point and a comma, and some stations leave out the later words.
// "#tweede blok" is no known directive and has no effect. No blank line follows the second block,
// so the end of the text is what draws it.
const std::string voorbeeld = regels({
    "Voorbeeldlijn, werkdagen",
    "#begintijd=6:00",
    "#eindtijd=8:00",
    "#dpkm=20",
    "#dphr=180",
    "",
    "Ks 0",
    "Lw 4.5 1",
    "Mb 10",
    "Nz 12,5 1 -",
    "",
    "@        0x0kR    1x60kG",
    "Ks       6:05     A6:30",
    "Lw       6:12     6:38",
    "Mb       6:20     6:47",
    "Nz       A6:25    7:00",
    "",
    "#tweede blok",
    "@        0x0kB",
    "Ks       :15",
    "Mb       :31",
});

// As in every fixture that hands opname to the diagram, opname has to be declared first.
struct Opgenomen {
    Opname opname;
    Diagram diagram{opname};
    Opgenomen()
    {
        diagram.herstel();
        // With skipping off, lines outside the picture are recorded too; the expected calls below
        // run from x = -890 to 3613 in a picture 461 wide.
        diagram.slaOnzichtbareOver = false;
    }
};

TEST(Lezer, VoorbeeldbestandVultBeideTabellen)
{
    Opgenomen o;
    o.diagram.leesTekst(voorbeeld);
    const Instellingen& s = o.diagram.instellingen;
    EXPECT_EQ(s.beginTijdTekst, "6:00");
    EXPECT_EQ(s.eindTijdTekst, "8:00");
    EXPECT_EQ(s.pixelsPerKm, 20);
    // 180 pixels per hour divided by 60 minutes.
    EXPECT_EQ(s.pixelsPerMinuut, 3);
    // Minutes since midnight: 6 * 60, and 8 * 60 for the end.
    EXPECT_EQ(s.beginMinuut, 360);
    EXPECT_EQ(s.eindMinuut, 480);
    EXPECT_EQ(s.minKm, 0.0);
    EXPECT_EQ(s.maxKm, 12.5);
    // The first row is an empty heading. A station without a third word gets 2 there, as Ks and Mb
    // do, and the point of "4.5" has become a comma.
    EXPECT_EQ(o.diagram.grStation().dump(), " |  |  | \n"
                                            "Ks | 0 | 2 | \n"
                                            "Lw | 4,5 | 1 | \n"
                                            "Mb | 10 | 2 | \n"
                                            "Nz | 12,5 | 1 | -\n");
    // The table ends with the second block, its minutes expanded by hour.
    EXPECT_EQ(o.diagram.grTrein().dump(), " | @ | 25x60kB\n"
                                          " | 1 | 11\n"
                                          " | Ks | 00:15\n"
                                          " | Mb | 00:31\n");
}

TEST(Lezer, EersteBlokVanHetVoorbeeld)
{
    Opgenomen o;
    // The cut falls before the line end of the last train line, so the first block is ended by the
    // end of the text and stays in the table.
    o.diagram.leesTekst(voorbeeld.substr(0, voorbeeld.find("\n\n#tweede")));
    // The row "1" holds the 1-based column of each x in the '@' line: nine characters and a 0
    // precede the first x, giving 11. Times with a written hour stay as they are, prefix included.
    EXPECT_EQ(o.diagram.grTrein().dump(), " | @ | 0x0kR | 1x60kG\n"
                                          " | 1 | 11 | 20\n"
                                          " | Ks | 6:05 | A6:30\n"
                                          " | Lw | 6:12 | 6:38\n"
                                          " | Mb | 6:20 | 6:47\n"
                                          " | Nz | A6:25 | 7:00\n");
}

// The expected numbers follow from two scales: x = 100 + 3 * (minute - 360) and y = 24 + 20 * km.
// So 6:05 lies at x = 115 and Lw, at 4.5 km, at y = 114.
TEST(Lezer, VoorbeeldbestandTekentInVolgorde)
{
    Opgenomen o;
    o.diagram.leesTekst(voorbeeld);
    // A band fills the space between a station with 1 in its third column and the station above
    // it, hence the ones ending at Lw and Nz. At a later stop with a plain time the slanting line
    // ends a minute early and a level stub fills that minute: Lw at 6:12 is x = 136, reached from
    // 133. An 'A' time such as A6:25 is reached directly, at 175. The second block repeats every
    // 180 pixels, from 0:15 up to 25:15, which is x = 3565.
    const std::vector<std::string> verwacht = {
        // Station lines and bands, row by row.
        "lijn 0,24 460,24 00008000 0",
        "lijn 0,114 460,114 00008000 0",
        "vierkant 100,24 460,114 8000000A",
        "lijn 0,224 460,224 00008000 0",
        "vierkant 100,224 460,274 8000000A",
        // Station labels; the bottom one lifted.
        "tekst 5,13,80,33 10,18 Ks",
        "tekst 5,103,80,123 10,108 Lw",
        "tekst 5,213,80,233 10,218 Mb",
        "tekst 5,263,80,283 10,263 Nz",
        // The time axis from 6:00 to 8:00.
        "lijn 100,24 100,274 00008000 0",
        "tekst 75,0,125,20 90,5 6:00",
        "lijn 130,24 130,274 00008000 2",
        "tekst 105,0,155,20 120,5 10",
        "lijn 160,24 160,274 00008000 2",
        "tekst 135,0,185,20 150,5 20",
        "lijn 190,24 190,274 00008000 2",
        "tekst 165,0,215,20 180,5 30",
        "lijn 220,24 220,274 00008000 2",
        "tekst 195,0,245,20 210,5 40",
        "lijn 250,24 250,274 00008000 2",
        "tekst 225,0,275,20 240,5 50",
        "lijn 280,24 280,274 00008000 0",
        "tekst 255,0,305,20 270,5 7:00",
        "lijn 310,24 310,274 00008000 2",
        "tekst 285,0,335,20 300,5 10",
        "lijn 340,24 340,274 00008000 2",
        "tekst 315,0,365,20 330,5 20",
        "lijn 370,24 370,274 00008000 2",
        "tekst 345,0,395,20 360,5 30",
        "lijn 400,24 400,274 00008000 2",
        "tekst 375,0,425,20 390,5 40",
        "lijn 430,24 430,274 00008000 2",
        "tekst 405,0,455,20 420,5 50",
        "lijn 460,24 460,274 00008000 0",
        "tekst 435,0,485,20 450,5 8:00",
        // First block, red service: dwell stubs after plain times.
        "lijn 115,24 133,114 000000FF 0",
        "lijn 133,114 136,114 000000FF 0",
        "lijn 136,114 157,224 000000FF 0",
        "lijn 157,224 160,224 000000FF 0",
        "lijn 160,224 175,274 000000FF 0",
        // Green service, two passes an hour apart.
        "lijn 190,24 211,114 00008000 0",
        "lijn 211,114 214,114 00008000 0",
        "lijn 214,114 238,224 00008000 0",
        "lijn 238,224 241,224 00008000 0",
        "lijn 241,224 277,274 00008000 0",
        "lijn 277,274 280,274 00008000 0",
        "lijn 370,24 391,114 00008000 0",
        "lijn 391,114 394,114 00008000 0",
        "lijn 394,114 418,224 00008000 0",
        "lijn 418,224 421,224 00008000 0",
        "lijn 421,224 457,274 00008000 0",
        "lijn 457,274 460,274 00008000 0",
        // Second block at the end of the file: the hourly pattern, 26 passes
        // from 0:15; before 6:00 only the stubs remain, left of the edge.
        "lijn -890,224 -887,224 00808000 0",
        "lijn -710,224 -707,224 00808000 0",
        "lijn -530,224 -527,224 00808000 0",
        "lijn -350,224 -347,224 00808000 0",
        "lijn -170,224 -167,224 00808000 0",
        "lijn 10,224 13,224 00808000 0",
        "lijn 145,24 190,224 00808000 0",
        "lijn 190,224 193,224 00808000 0",
        "lijn 325,24 370,224 00808000 0",
        "lijn 370,224 373,224 00808000 0",
        "lijn 505,24 550,224 00808000 0",
        "lijn 550,224 553,224 00808000 0",
        "lijn 685,24 730,224 00808000 0",
        "lijn 730,224 733,224 00808000 0",
        "lijn 865,24 910,224 00808000 0",
        "lijn 910,224 913,224 00808000 0",
        "lijn 1045,24 1090,224 00808000 0",
        "lijn 1090,224 1093,224 00808000 0",
        "lijn 1225,24 1270,224 00808000 0",
        "lijn 1270,224 1273,224 00808000 0",
        "lijn 1405,24 1450,224 00808000 0",
        "lijn 1450,224 1453,224 00808000 0",
        "lijn 1585,24 1630,224 00808000 0",
        "lijn 1630,224 1633,224 00808000 0",
        "lijn 1765,24 1810,224 00808000 0",
        "lijn 1810,224 1813,224 00808000 0",
        "lijn 1945,24 1990,224 00808000 0",
        "lijn 1990,224 1993,224 00808000 0",
        "lijn 2125,24 2170,224 00808000 0",
        "lijn 2170,224 2173,224 00808000 0",
        "lijn 2305,24 2350,224 00808000 0",
        "lijn 2350,224 2353,224 00808000 0",
        "lijn 2485,24 2530,224 00808000 0",
        "lijn 2530,224 2533,224 00808000 0",
        "lijn 2665,24 2710,224 00808000 0",
        "lijn 2710,224 2713,224 00808000 0",
        "lijn 2845,24 2890,224 00808000 0",
        "lijn 2890,224 2893,224 00808000 0",
        "lijn 3025,24 3070,224 00808000 0",
        "lijn 3070,224 3073,224 00808000 0",
        "lijn 3205,24 3250,224 00808000 0",
        "lijn 3250,224 3253,224 00808000 0",
        "lijn 3385,24 3430,224 00808000 0",
        "lijn 3430,224 3433,224 00808000 0",
        "lijn 3565,24 3610,224 00808000 0",
        "lijn 3610,224 3613,224 00808000 0",
    };
    EXPECT_EQ(oproepenVan(o.opname), verwacht);
    // The last column drawn is 100 + 3 * 120 = 460, and the last row is 24 + 20 * 12.5 = 274; the
    // size is one more than each.
    EXPECT_EQ(o.opname.grootte().breedte, 461);
    EXPECT_EQ(o.opname.grootte().hoogte, 275);
}

// The name and the label come from the path alone, so they are checked with files that cannot be
// opened.
TEST(Lezer, BestandsnaamEnLabel)
{
    struct Geval {
        const char* pad;
        const char* naam;
        const char* label;
    };
    // The name runs from the last slash or backslash to the first dot. The label adds a dot and
    // the piece up to the next dot: "a.b.txt" gives "a.b", losing "txt", and a name without a dot
    // still gets one at its end.
    const Geval gevallen[] = {
        {"C:\\dienst\\voorbeeld.txt", "voorbeeld", "voorbeeld.txt"},
        {"C:\\dienst\\a.b.txt", "a", "a.b"},
        {"C:\\dienst\\noext", "noext", "noext."},
        {"C:\\dienst\\.txt", "", ".txt"},
        {"C:\\dienst\\a..txt", "a", "a."},
        {"/home/plan/lijn12.txt", "lijn12", "lijn12.txt"},
        {"", "", "."},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.pad);
        Opstelling o;
        EXPECT_FALSE(o.diagram.doInlezen(g.pad));  // none of them exists
        EXPECT_EQ(o.diagram.instellingen.bestandsNaam, g.naam);
        EXPECT_EQ(o.diagram.omschrijving(), g.label);
        EXPECT_TRUE(o.diagram.bestandGetoond());
    }
}

// Both kinds of failure, a directory and a missing file, return false rather than throw, and the
// station table of the earlier reading survives them.
TEST(Lezer, OnleesbaarBestandLaatAllesStaan)
{
    Opstelling o;
    // The first blank line ends the heading; the last one ends the stations and draws the frame,
    // which is what creates the bitmap asserted next.
    o.diagram.leesTekst(regels({"", "Ks 0", "Lw 5", ""}));
    ASSERT_NE(o.diagram.bitmap(), nullptr);
    const std::string stations = o.diagram.grStation().dump();
    const std::string map = std::filesystem::temp_directory_path().string();
    EXPECT_FALSE(o.diagram.doInlezen(map));  // a directory is no timetable
    EXPECT_FALSE(o.diagram.doInlezen(map + "/bestaat-niet-tijdweg.txt"));
    EXPECT_EQ(o.diagram.grStation().dump(), stations);
    // The label, unlike the table, follows the path that was tried last, even though nothing was
    // read from it.
    EXPECT_EQ(o.diagram.omschrijving(), "bestaat-niet-tijdweg.txt");
}

TEST(Lezer, LeestEenBestandVanSchijf)
{
    const auto pad = std::filesystem::temp_directory_path() / "tijdweg-lezer-test.txt";
    {
        // Binary mode keeps the line ends on disk the same as in memory; text mode would turn "\n"
        // into "\r\n" on Windows. The inner block closes the stream, so all text is written out
        // before the diagram opens the file.
        std::ofstream f(pad, std::ios::binary);
        f << voorbeeld;
    }
    Opstelling vanSchijf;
    EXPECT_TRUE(vanSchijf.diagram.doInlezen(pad.string()));
    Opstelling uitGeheugen;
    uitGeheugen.diagram.leesTekst(voorbeeld);
    // Removed before the assertion below, which returns from the test when it fails and would then
    // leave the file behind.
    std::filesystem::remove(pad);
    ASSERT_NE(vanSchijf.diagram.bitmap(), nullptr);
    // Compares the drawn pictures, so a file and a string with the same content must lead to the
    // same pixels.
    EXPECT_EQ(spans(*vanSchijf.diagram.bitmap()), spans(*uitGeheugen.diagram.bitmap()));
    EXPECT_EQ(vanSchijf.diagram.omschrijving(), "tijdweg-lezer-test.txt");
}

// What the reader hands to drawing, for small files.
struct Sectiegeval {
    // Also becomes the name of the test, so it must be unique and hold only letters, digits and
    // underscores.
    const char* naam;
    std::string tekst;
    std::string stations;   // dump of the station table
    int frames;             // how many frames were drawn
    int blokken;            // how many times a block was drawn
    std::string treinen;    // dump of the service table at the end
};

// GoogleTest finds this through the type of its argument, so it has to stay in the namespace of
// Sectiegeval. A failure then shows the name of the case instead of the raw bytes of the struct.
void PrintTo(const Sectiegeval& g, std::ostream* os)
{
    *os << g.naam;
}

class Secties : public ::testing::TestWithParam<Sectiegeval> {};

// Reads the text once and derives from the recorded calls how often each part was drawn; the
// tables show what was left at the end.
TEST_P(Secties, Verloop)
{
    const Sectiegeval& g = GetParam();
    Opname opname;
    Diagram d(opname);
    d.herstel();
    int frames = 0;
    int blokken = 0;
    // Frames are recognised by their one time label (no begin or end time:
    // both are 0:00), blocks by their red lines.
    d.leesTekst(g.tekst);
    for (const std::string& o : oproepenVan(opname)) {
        if (o == "tekst 75,0,125,20 90,5 0:00")
            ++frames;
        // The colour is written as blue, green, red, so 000000FF is pure red. Each block in these
        // cases has a single red segment, so one such line stands for one drawing of a block.
        if (o.find(" 000000FF ") != std::string::npos && o.find("lijn") == 0)
            ++blokken;
    }
    EXPECT_EQ(d.grStation().dump(), g.stations);
    EXPECT_EQ(frames, g.frames);
    EXPECT_EQ(blokken, g.blokken);
    EXPECT_EQ(d.grTrein().dump(), g.treinen);
}

// The empty first row is the heading of the table, present even when no station was read.
const std::string tweeStations = " |  |  | \nA | 0 | 2 | \nB | 10 | 2 | \n";
// One red segment from A to B (exact times: no stub).
const std::string blok = "@  0x0kR\nA  A6:00\nB  A6:10\n";
// The 5 is the 1-based column of the x in "@  0x0kR".
const std::string blokTabel = " | @ | 0x0kR\n | 1 | 5\n | A | A6:00\n | B | A6:10\n";

// The frame is drawn by the blank line after the stations, so without one the count is 0. A block
// is drawn by a blank line after it and again at the end of the file: once each for a block
// followed by a blank line, hence 2. A new '@' directly after a block replaces it undrawn. Lines
// between blocks have no '@' before them and are ignored. A lone CR vanishes, making "B 1\r0" into
// B 10, and a line of only blanks and tabs counts as blank.
INSTANTIATE_TEST_SUITE_P(
    Lezer, Secties,
    ::testing::Values(
        Sectiegeval{"LeegBestand", "", " |  |  | \n", 0, 0, "\n"},
        Sectiegeval{"StationsZonderLegeRegelErna", "\nA 0\nB 10", tweeStations, 0, 0, "\n"},
        Sectiegeval{"StationsAlsKopregelsGenegeerd", "A 0\nB 10\n\nC 5\n\n", " |  |  | \nC | 5 | 2 | \n", 1, 0,
                    "\n"},
        Sectiegeval{"MeerdereLegeRegels", "kop\n\n\n\nA 0\nB 10\n\n\n\n" + blok, tweeStations, 1, 1, blokTabel},
        Sectiegeval{"LaatsteBlokMetLegeRegelTweeKeer", "\nA 0\nB 10\n\n" + blok + "\n", tweeStations, 1, 2,
                    blokTabel},
        Sectiegeval{"TweeBlokkenZonderLegeRegel",
                    "\nA 0\nB 10\n\n@  0x0kR\nA  A6:00\nB  A6:20\n" + blok, tweeStations, 1, 1, blokTabel},
        Sectiegeval{"HekregelInStationsIsOokStation", "\nA 0\n#dpkm=20\nB 10",
                    " |  |  | \nA | 0 | 2 | \n#dpkm=20 |  | 2 | \nB | 10 | 2 | \n", 0, 0, "\n"},
        Sectiegeval{"RegelsTussenBlokkenGenegeerd", "\nA 0\nB 10\n\nopmerking\nA 6:00\n\n" + blok, tweeStations, 1,
                    1, blokTabel},
        Sectiegeval{"CrLfEnLosseCr", "\r\nA 0\r\nB 1\r0\r\n\r\n@  0x0kR\r\nA  A6:00\r\nB  A6:10\r\n", tweeStations,
                    1, 1, blokTabel},
        Sectiegeval{"CtrlZBeeindigtHetBestand", "\nA 0\nB 10\n\n" + blok + "\x1A" + "rest\n@  0x0kR\n",
                    tweeStations, 1, 1, blokTabel},
        Sectiegeval{"TabsEnBlanksAanDeRanden", "\t\n  A 0 \t\n\tB 10\n \t \n" + blok, tweeStations, 1, 1,
                    blokTabel}),
    [](const ::testing::TestParamInfo<Sectiegeval>& info) { return std::string(info.param.naam); });

TEST(Lezer, FrameFaltVerdwijntOnderHekregel)
{
    // The #dpkm=20 station has an empty kilometre text, which the frame
    // cannot read: the reading stops there.
    Opstelling o;
    try {
        o.diagram.leesTekst("\nA 0\n#dpkm=20\nB 10\n\n");
        // FAIL records the failure and returns from the test; the handler below only sees a Fout
        // thrown by the reading.
        FAIL() << "no failure";
    } catch (const Fout& f) {
        EXPECT_STREQ(f.what(), "'' is not a valid floating point value");
    }
    // The line was carried out as a directive as well as stored as a station, so 20 has replaced
    // the default of 10. The failure came before the frame had made a bitmap.
    EXPECT_EQ(o.diagram.instellingen.pixelsPerKm, 20);
    EXPECT_EQ(o.diagram.bitmap(), nullptr);
}

// Each case gives one line to a fresh diagram and checks three settings, so it also shows that the
// other two keep their defaults: 10, 3 and an empty text.
TEST(Lezer, Richtlijnen)
{
    struct Geval {
        const char* regel;
        std::int32_t pixelsPerKm;
        std::int32_t pixelsPerMinuut;
        const char* begin;
    };
    // The name must match exactly, in lower case and directly followed by '='. The hourly value is
    // divided by 60 without rounding, so 100 gives 1 and 59 gives 0. Text that is no whole number,
    // like "1,5", and the negative -5 leave the default. A blank before a number is skipped, but
    // in a begin time it is kept.
    const Geval gevallen[] = {
        {"#dphr=180", 10, 3, ""},
        {"#dphr=100", 10, 1, ""},
        {"#dphr=59", 10, 0, ""},
        {"#dphr= 180", 10, 3, ""},
        {"#dphr=1,5", 10, 3, ""},
        {"#DPHR=600", 10, 3, ""},
        {"#dpkm=20", 20, 3, ""},
        {"#dpkm =20", 10, 3, ""},
        {"#dpkm=-5", 10, 3, ""},
        {"#dpkm=0020", 20, 3, ""},
        {"#begintijd= 6:00", 10, 3, " 6:00"},
        {"#begintijd=", 10, 3, ""},
        {"#Begintijd=6:00", 10, 3, ""},
        // A quotient beyond 32 bits keeps its low 32 bits: 2^32 * 60 + 120.
        {"#dphr=257698037880", 10, 2, ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.regel);
        Opstelling o;
        o.diagram.leesTekst(std::string(g.regel) + "\n");
        EXPECT_EQ(o.diagram.instellingen.pixelsPerKm, g.pixelsPerKm);
        EXPECT_EQ(o.diagram.instellingen.pixelsPerMinuut, g.pixelsPerMinuut);
        EXPECT_EQ(o.diagram.instellingen.beginTijdTekst, g.begin);
    }
}

// The directives are applied one by one as they are read, so the second 30 replaces the first 20.
TEST(Lezer, LaterRichtlijnOverschrijft)
{
    Opstelling o;
    o.diagram.leesTekst("#dpkm=20\n#dpkm=30\n#eindtijd=7:00\n");
    EXPECT_EQ(o.diagram.instellingen.pixelsPerKm, 30);
    EXPECT_EQ(o.diagram.instellingen.eindTijdTekst, "7:00");
}

// The minutes are worked out when the frame is made, at the blank line after the stations. The
// later directive still changes the stored text, but the minutes stay at 360 instead of becoming
// 420.
TEST(Lezer, BegintijdNaDeStationsVerandertNiets)
{
    Opstelling o;
    o.diagram.leesTekst("#begintijd=6:00\n#eindtijd=8:00\n\nA 0\nB 10\n\n#begintijd=7:00\n");
    EXPECT_EQ(o.diagram.instellingen.beginMinuut, 360);
    EXPECT_EQ(o.diagram.instellingen.beginTijdTekst, "7:00");
}

// 2147483648 is one more than a signed 32-bit integer can hold. Here that ends the reading,
// whereas a large hourly value is cut to 32 bits after the division.
TEST(Lezer, TeGrotePixelsPerKmFaalt)
{
    Opstelling o;
    try {
        o.diagram.leesTekst("#dpkm=2147483648\n#eindtijd=7:00\n");
        FAIL() << "no failure";
    } catch (const Fout& f) {
        EXPECT_STREQ(f.what(), "'2147483648' is not a valid integer value");
    }
    // The rest of the file was not read.
    EXPECT_EQ(o.diagram.instellingen.eindTijdTekst, "");
}

// The first block is drawn at its blank line, before the second is read; the failure in the second
// must leave that drawing in the bitmap.
TEST(Lezer, FoutInTweedeBlokHoudtEersteBlok)
{
    Opstelling o;
    const std::string tekst = "#begintijd=6:00\n#eindtijd=7:00\n\nA 0\nB 10\n\n" + blok +
                              "\n@  2147483648x60kR\nA  6:30\nB  6:40\n";
    EXPECT_EQ(foutVan([&] { o.diagram.leesTekst(tekst); }), "'2147483648' is not a valid integer value");
    ASSERT_NE(o.diagram.bitmap(), nullptr);
    // The red segment of the first block, from (100, 24) to (130, 124).
    EXPECT_EQ(o.diagram.bitmap()->punt(100, 24), (Rgb{255, 0, 0}));
    // Halfway along the segment: 6:05 at 3 pixels per minute, and 5 km at the default 10 pixels
    // per km.
    EXPECT_EQ(o.diagram.bitmap()->punt(115, 74), (Rgb{255, 0, 0}));
    // Nothing of the failing block: it would have started at (190, 24).
    EXPECT_EQ(o.diagram.bitmap()->punt(190, 24), (Rgb{0, 128, 0}));
}

// Where the reader stood when a failure ended the reading: the line and
// how it began, the last block with its train lines, the service drawn.
TEST(Lezer, PlekVanDeFout)
{
    // Turns the place of the failure into one line of text, naming only the flags that are set.
    // The message of the failure itself is dropped; the place is asked from the diagram
    // afterwards.
    const auto plekNa = [](const std::string& tekst) {
        Opstelling o;
        foutVan([&] { o.diagram.leesTekst(tekst); });
        const std::optional<Leesplek> p = o.diagram.invoer().leesplek();
        if (!p)
            return std::string("none");
        // Indexed by the numeric value of Sectie, so the words must stay in the order of its
        // enumerators.
        const char* secties[] = {"kop", "tussen", "stations", "diensten"};
        return "line " + std::to_string(p->regel) + (p->regelAf ? " handled" : "") + " " +
               secties[static_cast<int>(p->sectie)] + (p->blokOpen ? " open" : "") + (p->leeg ? " blank" : "") +
               ", block " + std::to_string(p->blokRegel) + "-" + std::to_string(p->laatsteTreinRegel) + ", service " +
               std::to_string(p->dienst) + (p->telling == Kolomtelling::tekens ? ", characters" : "");
    };
    const std::string stations = "#begintijd=6:00\n#eindtijd=7:00\n\nA 0\nB 10\n\n";
    const std::pair<std::string, std::string> gevallen[] = {
        {"T\n#dpkm=99999999999\n\nA 0\n\n", "line 2 kop, block 0-0, service -1"},
        {"T\n\nA 0\nB\n\n", "line 5 stations blank, block 0-0, service -1"},
        // The second block fails where its blank line draws it, at its second service.
        {stations + blok + "\n@  0x0kR 2147483648x60kR\nA  6:30  6:35\nB  6:40  6:45\n\nrest\n",
         "line 14 diensten open blank, block 11-13, service 3"},
        // At the end of the file, after its last line was handled.
        {stations + "@  0x0kR 2147483648x60kR\nA  6:30  6:35\nB  6:40  6:45",
         "line 9 handled diensten open, block 7-9, service 3"},
        // A train line with a '#' directive: before it is counted as one.
        {stations + "@  0x0kR\nA  6:30\n#dpkm=99999999999\n", "line 9 diensten open, block 7-8, service -1"},
        {"T\xC3\xAF\n#dpkm=99999999999\n\nA 0\n\n", "line 2 kop, block 0-0, service -1, characters"},
    };
    for (const auto& [tekst, plek] : gevallen) {
        SCOPED_TRACE(tekst);
        EXPECT_EQ(plekNa(tekst), plek);
    }
    Opstelling o;
    // Before any reading there is no place to report, and the optional is empty.
    EXPECT_FALSE(o.diagram.invoer().leesplek());
}

} // namespace
} // namespace tijdweg::test
