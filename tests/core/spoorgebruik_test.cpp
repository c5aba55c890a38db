// Which train stands on which track of a station: the stays of small
// timetables and the tracks they are given, compared as the whole table
// that --list prints, and a small occupation chart compared pixel by pixel.

#include "check/Bezettingsbeeld.h"
#include "check/Controle.h"
#include "check/Stationsgebruik.h"
#include "core/TestHulp.h"
#include "diagram/Rastervlak.h"

#include <gtest/gtest.h>

namespace tijdweg::test {
namespace {

// An hour, two header lines of the case's own, three stations (Lw-Mb
// single track). Blocks begin on line 10.
std::string tijdtabel(const std::string& kop1, const std::string& kop2, const std::vector<std::string>& regels)
{
    std::string tekst = "#begintijd=6:00\n#eindtijd=7:00\n" + kop1 + "\n" + kop2 + "\n\nKs 0\nLw 5\nMb 10 1\n\n";
    for (const std::string& r : regels)
        tekst += r + "\n";
    return tekst;
}

struct Geval {
    const char* naam;
    std::string kop1;
    std::string kop2;
    std::vector<std::string> regels;
    std::string verwacht;  // the table of the stays at Lw
};

std::string naamVan(const ::testing::TestParamInfo<Geval>& info)
{
    return info.param.naam;
}

class Sporen : public ::testing::TestWithParam<Geval> {};

TEST_P(Sporen, Tabel)
{
    const Geval& g = GetParam();
    const Stationsgebruik gebruik = leesStationsgebruikTekst(tijdtabel(g.kop1, g.kop2, g.regels), "Lw");
    EXPECT_TRUE(gebruik.bekend);
    EXPECT_EQ(alsTabel(gebruik), g.verwacht);
}

const Geval gevallen[] = {
    {"VrijSpoorEerst", "#sporen=Lw:2", "#",
     {"@  0x0kR  0x0kG", "Ks A6:00  A6:20", "Lw 6:10   6:30", "Mb A6:20  A6:40"},
     "1  6:09  6:10  0x0kR  10:4\n"
     "1  6:29  6:30  0x0kG  10:11\n"},
    {"OpvolgtijdHoudtHetSpoorBezet", "#sporen=Lw:2", "#opvolgtijd=3",
     {"@  0x0kR  0x0kG", "Ks A6:00  A6:02", "Lw 6:10   6:12", "Mb A6:20  A6:25"},
     "1  6:09  6:10  0x0kR  10:4\n"
     "2  6:11  6:12  0x0kG  10:11\n"},
    {"BeideRichtingenDelenDeSporen", "#sporen=Lw:2", "#",
     {"@  0x0kR", "Ks A6:00", "Lw 6:10", "Mb A6:20", "", "@  0x0kB", "Mb A6:00", "Lw 6:10", "Ks A6:20"},
     "1  6:09  6:10  0x0kR  10:4\n"
     "2  6:09  6:10  0x0kB  15:4\n"},
    // A last time with a prefix letter and a first time are instants; a
    // train that arrives in the minute another leaves finds the track free.
    {"Eindpunten", "#sporen=Lw:2", "#",
     {"@  0x0kR  0x0kG  0x0kB", "Ks A6:00", "Lw A6:10  6:10   6:11", "Mb        A6:20  A6:30"},
     "1  6:10  6:10  0x0kR  10:4\n"
     "1  6:11  6:11  0x0kB  10:18\n"
     "2  6:10  6:10  0x0kG  10:11\n"},
    {"DoorkomstEnVerblijf", "#sporen=Lw:2", "#",
     {"@  0x0kR  0x0kG", "Ks A6:00  A6:05", "Lw A6:08  D6:10", "Lw V6:14", "Mb A6:20  A6:18"},
     "1  6:08  6:14  0x0kR  10:4\n"
     "2  6:10  6:10  0x0kG  10:11\n"},
    {"GeenSpoorVrij", "#sporen=Lw:1", "#opvolgtijd=2",
     {"@  0x0kR  0x0kG  0x0kB", "Ks A6:00  A6:05  A6:30", "Lw A6:08  D6:10  6:40", "Lw V6:14", "Mb A6:20  A6:18  A6:50"},
     "1  6:08  6:14  0x0kR  10:4\n"
     "1  6:39  6:40  0x0kB  10:18\n"
     "-  6:10  6:10  0x0kG  10:11\n"},
    {"ZonderSporenZoveelAlsNodig", "#", "#",
     {"@  0x0kR  0x0kG  0x0kB", "Ks A6:00  A6:01  A6:02", "Lw A6:08  A6:09  A6:10", "Lw V6:14  V6:15  V6:16"},
     "1  6:08  6:14  0x0kR  10:4\n"
     "2  6:09  6:15  0x0kG  10:11\n"
     "3  6:10  6:16  0x0kB  10:18\n"},
    {"HerhaaldeDienstMetNaam", "#sporen=Lw:1", "#",
     {"#naam IC1", "@     1x30kR", "Ks    A6:00", "Lw    6:10", "Mb    A6:20"},
     "1  6:09  6:10  IC1  11:7\n"
     "1  6:39  6:40  IC1  11:7\n"},
};
INSTANTIATE_TEST_SUITE_P(Station, Sporen, ::testing::ValuesIn(gevallen), naamVan);

// The stays without a track are those of the station-track findings: the
// same trains at the same times.
TEST(Spoorgebruik, ZonderSpoorIsEenBevindingVanCheck)
{
    const std::string tekst =
        tijdtabel("#sporen=Lw:1", "#opvolgtijd=2",
                  {"@  0x0kR  0x0kG  0x0kB", "Ks A6:00  A6:05  A6:30", "Lw A6:08  D6:10  6:40", "Lw V6:14",
                   "Mb A6:20  A6:18  A6:50"});
    std::vector<std::string> bevindingen;
    for (const Bevinding& b : Controle().controleerTekst(tekst))
        bevindingen.push_back(b.tekst);
    EXPECT_EQ(bevindingen, std::vector<std::string>{"2 trains at Lw from 6:10 to 6:12, which has 1 track: '0x0kR' (line "
                                                    "10, column 4) from 6:08 to 6:14, '0x0kG' (line 10, column 11) at 6:10"});
}

TEST(Spoorgebruik, OnbekendStation)
{
    const Stationsgebruik gebruik = leesStationsgebruikTekst(tijdtabel("#", "#", {}), "Xy");
    EXPECT_FALSE(gebruik.bekend);
    EXPECT_EQ(gebruik.codes, (std::vector<std::string>{"Ks", "Lw", "Mb"}));
}

// Twenty minutes at two pixels a minute: a stay from 6:04 to 6:08 on track
// 1 with its headway of two minutes lighter after it, and a pass at 6:09
// that finds no track, in red on the extra row. Labels are left out (no
// glyphs): only their white boxes show, and no name fits a bar.
TEST(Spoorgebruik, KleineGrafiekPixelVoorPixel)
{
    std::string tekst = "#begintijd=6:00\n#eindtijd=6:20\n#dphr=120\n#opvolgtijd=2\n#sporen=Lw:1\n\nKs 0\nLw 5\nMb 10\n\n"
                        "@  0x0kB  0x0kG\nKs A6:00  A6:05\nLw A6:04  D6:09\nLw V6:08\nMb A6:12  A6:13\n";
    const Stationsgebruik gebruik = leesStationsgebruikTekst(tekst, "Lw");
    Rastervlak vlak;
    tekenBezetting(vlak, gebruik);
    ASSERT_NE(vlak.bitmap(), nullptr);
    EXPECT_EQ(vlak.bitmap()->breedte(), 141);
    EXPECT_EQ(vlak.bitmap()->hoogte(), 61);
    // From 6:00 (x 100) to 6:20, from just above the time axis's lines
    // (y 19) to the bottom; '?' is a lighter tail.
    const std::vector<std::string> verwacht = {
        ".........................................",
        "G...................G...................G",
        "G...................G...................G",
        "G...................G...................G",
        "G........................................",
        "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
        "G........................................",
        "G...................G...................G",
        "G.......TTTTTTTT????G...................G",
        "G.......TTTTTTTT????G...................G",
        "G.......TTTTTTTT????.....................",
        "G.......TTTTTTTT????.....................",
        "G.......TTTTTTTT????.....................",
        "G.......TTTTTTTT????G...................G",
        "G.......TTTTTTTT????G...................G",
        "G.......TTTTTTTT????G...................G",
        "G.......TTTTTTTT????.....................",
        "G.......TTTTTTTT????.....................",
        "G.......TTTTTTTT????.....................",
        "G.......TTTTTTTT????G...................G",
        "G.......TTTTTTTT????G...................G",
        "G...................G...................G",
        "G........................................",
        "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
        "G........................................",
        "G...................G...................G",
        "G................RRR??..................G",
        "G................RRR??..................G",
        "G................RRR??...................",
        "G................RRR??...................",
        "G................RRR??...................",
        "G................RRR??..................G",
        "G................RRR??..................G",
        "G................RRR??..................G",
        "G................RRR??...................",
        "G................RRR??...................",
        "G................RRR??...................",
        "G................RRR??..................G",
        "G................RRR??..................G",
        "G...................G...................G",
        "G........................................",
        "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
    };
    std::string beeld;
    for (const std::string& r : verwacht)
        beeld += (beeld.empty() ? "" : "\n") + r;
    EXPECT_EQ(ascii(*vlak.bitmap(), 100, 19, 141, 61), beeld);
}

} // namespace
} // namespace tijdweg::test
