// Train paths: segments from time to time, dwell stubs, repeat passes and
// the cut at the left edge of the time axis.

#include "core/TestHulp.h"
#include "timetable/Fout.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

namespace tijdweg::test {
namespace {

const std::string vierStations = "\nPa 0\nPb 4,5\nPc 10\nPd 15\n\n";

// The lines a file's blocks draw in teal, in order, with every pass drawn.
std::vector<std::string> treinlijnen(const std::string& kop, const std::string& blok)
{
    Opname opname;
    Diagram d(opname);
    d.herstel();
    d.slaOnzichtbareOver = false;
    d.leesTekst(kop + vierStations + blok);
    return oproepenMet(opname, " 00808000 ");
}

TEST(Treinpaden, VoorbeeldMetTweePassen)
{
    const std::string blok = "@      1x30kB\n"
                             "Pa     10:05\n"
                             "Pb\n"
                             "Pc     10:20\n"
                             "Pd     A10:31\n";
    EXPECT_EQ(treinlijnen("#begintijd=10:00\n#eindtijd=12:00\n", blok),
              (std::vector<std::string>{
                  "lijn 115,24 157,124 00808000 0",
                  "lijn 157,124 160,124 00808000 0",
                  "lijn 160,124 193,174 00808000 0",
                  "lijn 205,24 247,124 00808000 0",
                  "lijn 247,124 250,124 00808000 0",
                  "lijn 250,124 283,174 00808000 0",
              }));
}

TEST(Treinpaden, AfgesnedenAanDeLinkerrand)
{
    const std::string omlaag = "@      1x30kB\n"
                               "Pa     10:05\n"
                               "Pb\n"
                               "Pc     10:20\n"
                               "Pd     A10:31\n";
    EXPECT_EQ(treinlijnen("#begintijd=10:10\n#eindtijd=12:00\n", omlaag),
              (std::vector<std::string>{
                  "lijn 100,60 127,124 00808000 0",
                  "lijn 127,124 130,124 00808000 0",
                  "lijn 130,124 163,174 00808000 0",
                  "lijn 175,24 217,124 00808000 0",
                  "lijn 217,124 220,124 00808000 0",
                  "lijn 220,124 253,174 00808000 0",
              }));
    const std::string omhoog = "@      0x0kB\n"
                               "Pc     10:05\n"
                               "Pa     10:20\n";
    EXPECT_EQ(treinlijnen("#begintijd=10:10\n#eindtijd=12:00\n", omhoog),
              (std::vector<std::string>{
                  "lijn 100,88 127,24 00808000 0",
                  "lijn 127,24 130,24 00808000 0",
              }));
}

struct Padgeval {
    const char* naam;
    std::string blok;
    std::vector<std::string> lijnen;
};

TEST(Treinpaden, Randgevallen)
{
    const std::string kop = "#begintijd=10:00\n#eindtijd=12:00\n";
    const Padgeval gevallen[] = {
        {"een enkele tijd", "@  0x0kB\nPa 10:05\nPb -\n", {}},
        {"een tijd zonder uur of minuut telt niet", "@  0x0kB\nPa 10:05\nPb -\nPc 10:\nPd A10:40\n",
         {"lijn 115,24 220,174 00808000 0"}},
        {"vier passen op dezelfde plek", "@  3x0kB\nPa A10:05\nPb A10:15\n",
         {"lijn 115,24 145,69 00808000 0", "lijn 115,24 145,69 00808000 0", "lijn 115,24 145,69 00808000 0",
          "lijn 115,24 145,69 00808000 0"}},
        {"gewone eindtijd op het hele uur", "@  0x0kB\nPa A10:50\nPb 11:00\n",
         {"lijn 250,24 277,69 00808000 0", "lijn 277,69 280,69 00808000 0"}},
        {"letter aan het begin verandert niets", "@  0x0kB\nPa D10:05\nPb a10:15\n",
         {"lijn 115,24 145,69 00808000 0"}},
        {"begin precies op de rand", "@  0x0kB\nPa 10:00\nPb A10:10\n", {"lijn 100,24 130,69 00808000 0"}},
        {"eind precies op de rand", "@  0x0kB\nPa 9:50\nPb 10:01\n", {"lijn 100,69 103,69 00808000 0"}},
        {"geheel links van de rand", "@  0x0kB\nPa 9:00\nPb 9:30\n", {"lijn 7,69 10,69 00808000 0"}},
        {"verticaal met stub", "@  0x0kB\nPa 10:05\nPc 10:06\n",
         {"lijn 115,24 115,124 00808000 0", "lijn 115,124 118,124 00808000 0"}},
        {"verticaal zonder stub", "@  0x0kB\nPa 10:05\nPc V10:05\n", {"lijn 115,24 115,124 00808000 0"}},
        {"terug in de tijd", "@  0x0kB\nPa 10:20\nPc A10:10\n", {"lijn 160,24 130,124 00808000 0"}},
        {"onbekend station op km 0", "@  0x0kB\nPd A10:00\nXx A10:10\n", {"lijn 100,174 130,24 00808000 0"}},
        {"na het eind van de as", "@  0x0kB\nPa A20:00\nPb A20:10\n", {"lijn 1900,24 1930,69 00808000 0"}},
        {"volgende dag", "@  1x780kB\nPa A10:00\nPb A10:10\n",
         {"lijn 100,24 130,69 00808000 0", "lijn 2440,24 2470,69 00808000 0"}},
    };
    for (const Padgeval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(treinlijnen(kop, g.blok), g.lijnen);
    }
}

TEST(Treinpaden, NulPixelsPerMinuutTekentAlleenLegeStubs)
{
    EXPECT_EQ(treinlijnen("#begintijd=10:00\n#eindtijd=12:00\n#dphr=59\n", "@  0x0kB\nPa 10:05\nPb 10:15\nPc A10:20\n"),
              (std::vector<std::string>{"lijn 100,69 100,69 00808000 0"}));
}

TEST(Treinpaden, LatereDienstenLiggenBovenop)
{
    Opstelling o;
    o.diagram.leesTekst("#begintijd=10:00\n#eindtijd=11:00\n" + vierStations +
                        "@  0x0kR   0x0kB\n"
                        "Pa A10:00  A10:00\n"
                        "Pb A10:10  A10:10\n");
    EXPECT_EQ(o.diagram.bitmap()->punt(115, 46), (Rgb{0, 128, 128}));
}

TEST(Treinpaden, FoutInEenCelHoudtWatErVoorGetekendIs)
{
    Opstelling o;
    try {
        o.diagram.leesTekst("#begintijd=10:00\n#eindtijd=11:00\n" + vierStations +
                            "@  0x0kB\n"
                            "Pa A10:00\n"
                            "Pb A10:10\n"
                            "Pc A99999999999:00\n"
                            "Pd A10:30\n");
        FAIL() << "no failure";
    } catch (const Fout& f) {
        EXPECT_STREQ(f.what(), "'99999999999' is not a valid integer value");
    }
    const Oppervlak& b = *o.diagram.bitmap();
    EXPECT_EQ(b.punt(100, 24), (Rgb{0, 128, 128}));  // Pa to Pb was drawn
    EXPECT_EQ(b.punt(150, 99), (Rgb{255, 255, 255}));  // Pb onwards was not
}

TEST(Treinpaden, FoutInKopTokenTekentNietsVanDieDienst)
{
    Opstelling o;
    EXPECT_EQ(foutVan([&] {
                  o.diagram.leesTekst("#begintijd=10:00\n#eindtijd=11:00\n" + vierStations +
                                      "@  0x0kR  2147483648x0kB\n"
                                      "Pa A10:00 A10:20\n"
                                      "Pb A10:10 A10:30\n");
              }),
              "'2147483648' is not a valid integer value");
    EXPECT_EQ(o.diagram.bitmap()->punt(100, 24), (Rgb{255, 0, 0}));
    EXPECT_TRUE(punten(*o.diagram.bitmap(), Rgb{0, 128, 128}).empty());
}

TEST(Treinpaden, OverslaanGeeftHetzelfdeBeeld)
{
    // Repeats that wrap the 32-bit pixel range, repeat on the same shift, or
    // run far off the surface: drawing only the passes that can show must
    // give the picture of drawing them all.
    struct Geval {
        std::string kop;
        std::string blok;
    };
    const Geval gevallen[] = {
        {"#begintijd=10:00\n#eindtijd=10:30\n#dphr=60000\n", "@  200000x60kB\nPa 10:05\nPc 10:20\nPd A10:31\n"},
        {"#begintijd=10:00\n#eindtijd=12:00\n", "@  100000x7kR  50000x1kG\nPa 10:05 A9:00\nPc 10:20 A9:15\n"},
        {"#begintijd=10:00\n#eindtijd=10:00\n#dphr=3932160\n", "@  300000x1kB\nPa 9:59\nPd A10:01\n"},
        {"#begintijd=10:00\n#eindtijd=12:00\n", "@  1000x0kB  2000x1440kR\nPa 10:05 10:50\nPc 10:20 11:00\n"},
        {"#begintijd=10:00\n#eindtijd=12:00\n", "@  20000x3kB\nPa :10\nPb :20\nPc .05\n"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.blok);
        Opstelling snel;
        Opstelling volledig;
        volledig.diagram.slaOnzichtbareOver = false;
        snel.diagram.leesTekst(g.kop + vierStations + g.blok);
        volledig.diagram.leesTekst(g.kop + vierStations + g.blok);
        ASSERT_NE(snel.diagram.bitmap(), nullptr);
        EXPECT_EQ(spans(*snel.diagram.bitmap()), spans(*volledig.diagram.bitmap()));
    }
}

TEST(Treinpaden, WeinigPassenGevenHetzelfdeBeeld)
{
    // Up to 64 passes are tried one by one: on many random blocks, with
    // shifts that run off either side, cross the left edge, wrap the 32-bit
    // range or come back to an earlier shift, the picture must be that of
    // drawing every pass.
    std::mt19937 toeval(515);
    const auto kies = [&toeval](auto const& lijst) { return lijst[toeval() % std::size(lijst)]; };
    const int intervallen[] = {0, 1, 7, 30, 60, 1440, 100000, 715827883, 1431655765, 2147483647};
    const int uurPixels[] = {60, 180, 600, 3932160};
    const char* kleuren[] = {"kB", "kR", "kG", ""};
    const char* voorletters[] = {"", "", "A", "D"};
    const char* stations[] = {"Pa", "Pb", "Pc", "Pd", "Px"};
    for (int geval = 0; geval < 150; ++geval) {
        const int begin = static_cast<int>(toeval() % 30);
        const int perUur = kies(uurPixels);
        // At most a few thousand pixels wide; at the largest scale the time
        // axis is empty and every pass lies off the surface but for a column.
        const int uren = perUur > 600 ? 0 : 1 + static_cast<int>(toeval() % 3);
        const std::string kop = "#begintijd=" + std::to_string(begin) + ":00\n#eindtijd=" +
                                std::to_string(begin + uren) + ":00\n#dphr=" + std::to_string(perUur) + "\n";
        // Every time starts in the column of its token's first character,
        // fields 11 columns wide after 8 for the station code.
        const auto veld = [](std::string tekst, std::size_t breedte) {
            tekst.resize(breedte, ' ');
            return tekst;
        };
        const int diensten = 1 + static_cast<int>(toeval() % 3);
        std::string blok = veld("@", 8);
        for (int d = 0; d < diensten; ++d)
            blok += veld(std::to_string(1 + toeval() % 64) + "x" + std::to_string(kies(intervallen)) + kies(kleuren),
                         11);
        blok += "\n";
        for (int r = 0; r < 4; ++r) {
            blok += veld(kies(stations), 8);
            for (int d = 0; d < diensten; ++d)
                blok += veld(std::string(kies(voorletters)) + std::to_string(toeval() % 34) + ":" +
                                 std::to_string(10 + toeval() % 50),
                             11);
            blok += "\n";
        }
        SCOPED_TRACE(kop + blok);
        Opstelling snel;
        Opstelling volledig;
        volledig.diagram.slaOnzichtbareOver = false;
        snel.diagram.leesTekst(kop + vierStations + blok);
        volledig.diagram.leesTekst(kop + vierStations + blok);
        ASSERT_NE(snel.diagram.bitmap(), nullptr);
        ASSERT_EQ(spans(*snel.diagram.bitmap()), spans(*volledig.diagram.bitmap()));
    }
}

TEST(Treinpaden, PassenLangsDeRandenGevenHetzelfdeBeeld)
{
    // One segment, forwards or backwards in time, perhaps with its stub,
    // shifted over 64 passes a pixel at a time to the right (interval 1) or,
    // every other pass, to the left (interval 2^31 - 1 wraps to -k for even
    // k), from starts on both sides of the left edge (x 100) and of the
    // right side (x 130): every pass that puts a pixel on the surface must
    // be drawn.
    const std::string kop = "#begintijd=10:00\n#eindtijd=10:30\n#dphr=60\n";
    for (const char* interval : {"1", "2147483647"}) {
        for (const int start : {-170, -110, -70, -40, -5, 0, 15, 31, 60}) {
            for (const int lengte : {-40, -3, -1, 0, 1, 2, 5, 40}) {
                for (const char* voorletter : {"", "A"}) {
                    const auto klok = [](int minuut) {
                        minuut += 10 * 60;
                        return std::to_string(minuut / 60) + ":" + (minuut % 60 < 10 ? "0" : "") +
                               std::to_string(minuut % 60);
                    };
                    const std::string blok = std::string("@  64x") + interval + "kB\nPa " + klok(start) + "\nPc " +
                                             voorletter + klok(start + lengte) + "\n";
                    SCOPED_TRACE(blok);
                    Opstelling snel;
                    Opstelling volledig;
                    volledig.diagram.slaOnzichtbareOver = false;
                    snel.diagram.leesTekst(kop + vierStations + blok);
                    volledig.diagram.leesTekst(kop + vierStations + blok);
                    ASSERT_EQ(spans(*snel.diagram.bitmap()), spans(*volledig.diagram.bitmap()));
                }
            }
        }
    }
}

TEST(Treinpaden, TweeNegenOpRij28)
{
    // km 2,9 is the double just below 2.9: 10 pixels per km give 28, not 29.
    Opname opname;
    Diagram d(opname);
    d.herstel();
    d.leesTekst("#begintijd=10:00\n#eindtijd=11:00\n\nA 0\nB 2,9\nC 10\n\n@  0x0kB\nA  A10:00\nB  A10:10\n");
    EXPECT_EQ(oproepenMet(opname, " 00808000 "), (std::vector<std::string>{"lijn 100,24 130,52 00808000 0"}));
}

} // namespace
} // namespace tijdweg::test
