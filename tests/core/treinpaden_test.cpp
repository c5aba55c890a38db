// Train paths: segments from time to time, dwell stubs, repeat passes and
// the cut at the left edge of the time axis.

#include "core/TestHulp.h"
#include "timetable/Fout.h"

#include <gtest/gtest.h>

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
    return opname.met(" 00808000 ");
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
    EXPECT_THROW(o.diagram.leesTekst("#begintijd=10:00\n#eindtijd=11:00\n" + vierStations +
                                     "@  0x0kR  2147483648x0kB\n"
                                     "Pa A10:00 A10:20\n"
                                     "Pb A10:10 A10:30\n"),
                 Fout);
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

TEST(Treinpaden, TweeNegenOpRij28)
{
    // km 2,9 is the double just below 2.9: 10 pixels per km give 28, not 29.
    Opname opname;
    Diagram d(opname);
    d.herstel();
    d.leesTekst("#begintijd=10:00\n#eindtijd=11:00\n\nA 0\nB 2,9\nC 10\n\n@  0x0kB\nA  A10:00\nB  A10:10\n");
    EXPECT_EQ(opname.met(" 00808000 "), (std::vector<std::string>{"lijn 100,24 130,52 00808000 0"}));
}

} // namespace
} // namespace tijdweg::test
