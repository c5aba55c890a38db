// The map of a picture's services: which lines each service drew, the line
// under a point found through the index, what the pointer is told about it,
// and where a conflict lies on the picture.

#include "check/Dienstkaart.h"
#include "core/TestHulp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tijdweg::test {
namespace {

// One pixel a minute, ten a kilometre; two trains meet on the single track.
// The block's "@" line is line 9.
const std::string ontmoeting = regels({"#begintijd=6:00", "#eindtijd=7:00", "#dpkm=10", "#dphr=60", "", "Ks 0",
                                        "Lw 4 1", "", "@  0x0kR  0x0kB", "Ks 6:05", "Lw 6:12  6:08",
                                        "Ks       6:14"});

std::string alsTekst(const Dienstkaart& kaart)
{
    std::string uit;
    for (const Kaartdienst& d : kaart.diensten()) {
        uit += d.token + "@" + std::to_string(d.regel) + ":" + std::to_string(d.kolom) + ":";
        for (std::size_t i = d.eersteStuk; i < d.eersteStuk + d.stukAantal; ++i) {
            const Lijnstuk s = kaart.stuk(i);
            uit += " (" + std::to_string(s.x1) + "," + std::to_string(s.y1) + ")-(" + std::to_string(s.x2) + "," +
                   std::to_string(s.y2) + ")";
        }
        uit += "\n";
    }
    return uit;
}

TEST(Dienstkaart, LijnenPerDienst)
{
    const auto kaart = Dienstkaart::vanTekst(ontmoeting);
    // Each run to the minute before its plain end time, then the minute's stop.
    EXPECT_EQ(alsTekst(*kaart), "0x0kR@9:4: (105,24)-(111,64) (111,64)-(112,64)\n"
                                "0x0kB@9:11: (108,64)-(113,24) (113,24)-(114,24)\n");
    EXPECT_EQ(kaart->yVanStation(1), 24);
    EXPECT_EQ(kaart->yVanStation(2), 64);
    EXPECT_EQ(kaart->xVanMinuut(6 * 60 + 30), 130);
}

TEST(Dienstkaart, WatDeAanwijzerZiet)
{
    const auto kaart = Dienstkaart::vanTekst(ontmoeting);
    struct Geval {
        double x;
        double y;
        std::string verwacht;
    };
    const Geval gevallen[] = {
        // On the middle of each run, and within the margin beside it.
        {108.5, 44.5, "'0x0kR' (line 9, column 4)\nKs 6:05 to Lw 6:11"},
        {111.0, 44.5, "'0x0kB' (line 9, column 11)\nLw 6:08 to Ks 6:13"},
        {106.0, 30.0, "'0x0kR' (line 9, column 4)\nKs 6:05 to Lw 6:11"},
        // The minute's stop at the end.
        {112.0, 65.0, "'0x0kR' (line 9, column 4)\nLw 6:11 to Lw 6:12"},
        // Farther than the margin from every line, and off the picture.
        {140.0, 44.5, ""},
        {-50.0, -50.0, ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.x) + "," + std::to_string(g.y));
        EXPECT_EQ(kaart->beschrijf(kaart->stukBij(g.x, g.y, 3)), g.verwacht);
    }
}

// A "#naam" line above the block names its services; one without a word
// keeps its token only.
TEST(Dienstkaart, NamenUitDeNaamregel)
{
    const auto kaart = Dienstkaart::vanTekst(regels({"#begintijd=6:00", "#eindtijd=7:00", "#dpkm=10", "#dphr=60", "",
                                                     "Ks 0", "Lw 4 1", "", "#naam IC1", "@     0x0kR  0x0kB",
                                                     "Ks    6:05", "Lw    6:12   6:08", "Ks           6:14"}));
    ASSERT_EQ(kaart->diensten().size(), 2u);
    EXPECT_EQ(kaart->diensten()[0].naam, "IC1");
    EXPECT_EQ(kaart->diensten()[1].naam, "");
    EXPECT_EQ(kaart->beschrijf(kaart->stukBij(108.5, 44.5, 3)), "IC1\n'0x0kR' (line 10, column 7)\nKs 6:05 to Lw 6:11");
    EXPECT_EQ(kaart->beschrijf(kaart->stukBij(111.0, 44.5, 3)), "'0x0kB' (line 10, column 14)\nLw 6:08 to Ks 6:13");
}

// The index finds what a walk over every line finds, on a block of many
// crossing services.
TEST(Dienstkaart, IndexVindtWatAllesAflopenVindt)
{
    std::vector<std::string> r = {"#begintijd=6:00", "#eindtijd=9:00", "#dpkm=10", "#dphr=120", "", "Ks 0", "Lw 4",
                                  "Mb 11", "", "@  20x7kR  20x9kB  3x41kG"};
    r.insert(r.end(), {"Ks A6:00  A6:50  A6:03", "Lw A6:11  A6:31  A6:40", "Mb A6:30  A6:10  A7:20"});
    std::string tekst;
    for (const std::string& regel : r)
        tekst += regel + "\n";
    const auto kaart = Dienstkaart::vanTekst(tekst);
    ASSERT_GT(kaart->stukAantal(), 40u);
    for (double y = 20; y < 140; y += 1.7)
        for (double x = 90; x < 480; x += 2.3) {
            std::int64_t beste = -1;
            double besteAfstand = 3;
            for (std::size_t i = 0; i < kaart->stukAantal(); ++i) {
                const Lijnstuk s = kaart->stuk(i);
                const double dx = static_cast<double>(s.x2) - s.x1;
                const double dy = static_cast<double>(s.y2) - s.y1;
                const double t = std::clamp(((x - s.x1 - 0.5) * dx + (y - s.y1 - 0.5) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
                const double a = std::hypot(x - (s.x1 + 0.5 + t * dx), y - (s.y1 + 0.5 + t * dy));
                if (a < besteAfstand || (a == besteAfstand && beste >= 0)) {
                    besteAfstand = a;
                    beste = static_cast<std::int64_t>(i);
                }
            }
            ASSERT_EQ(kaart->stukBij(x, y, 3), beste) << x << "," << y;
        }
}

// Every line of the map, in order: its service, its operation in the
// recording and where it runs. Two blocks, one service repeated, the frame
// and the blocks' stops between them.
TEST(Dienstkaart, ElkeLijnMetDienstEnOpdracht)
{
    const auto kaart = Dienstkaart::vanTekst(regels({"#begintijd=6:00", "#eindtijd=7:00", "#dpkm=10", "#dphr=60", "",
                                                     "Ks 0", "Kz 0", "Lw 4 1", "Mb 7", "", "@  0x0kR  2x20kB",
                                                     "Ks 6:05  A6:01", "Kz 6:05  A6:01", "Lw 6:12  A6:08", "",
                                                     "@  0x0kG  0x0kR", "Lw 6:20  6:30", "Mb 6:26", "Ks 6:40"}));
    std::string uit;
    for (std::size_t i = 0; i < kaart->stukAantal(); ++i) {
        const Lijnstuk s = kaart->stuk(i);
        const Tekenopdracht o = kaart->tekening().opdrachten()[s.opdracht];
        uit += kaart->diensten()[static_cast<std::size_t>(s.dienst)].token + " #" + std::to_string(s.opdracht) + " (" +
               std::to_string(s.x1) + "," + std::to_string(s.y1) + ")-(" + std::to_string(s.x2) + "," +
               std::to_string(s.y2) + ")" +
               (o.soort == Tekenopdracht::Soort::lijn && o.x1 == s.x1 && o.y1 == s.y1 && o.x2 == s.x2 && o.y2 == s.y2
                    ? ""
                    : " not its operation") +
               "\n";
    }
    // The stations Ks and Kz share a row: the lines between them colour
    // nothing and are none of the map's.
    EXPECT_EQ(uit, "0x0kR #59 (105,24)-(104,24)\n"
                   "0x0kR #60 (104,24)-(105,24)\n"
                   "0x0kR #61 (105,24)-(111,64)\n"
                   "0x0kR #62 (111,64)-(112,64)\n"
                   "2x20kB #64 (101,24)-(108,64)\n"
                   "2x20kB #66 (121,24)-(128,64)\n"
                   "2x20kB #68 (141,24)-(148,64)\n"
                   "0x0kG #69 (120,64)-(125,94)\n"
                   "0x0kG #70 (125,94)-(126,94)\n"
                   "0x0kG #71 (126,94)-(139,24)\n"
                   "0x0kG #72 (139,24)-(140,24)\n");
    // Each line is found where it runs, and tells its own service.
    EXPECT_EQ(kaart->beschrijf(kaart->stukBij(124.5, 26.5, 3)), "'2x20kB' (line 11, column 11)\nKs 6:21 to Lw 6:28");
    EXPECT_EQ(kaart->beschrijf(kaart->stukBij(132.5, 59.5, 3)), "'0x0kG' (line 16, column 4)\nMb 6:26 to Ks 6:39");
}

// What a vector writer is handed, as text.
class Schrijver final : public Vectorlezer {
public:
    std::string uit;
    void pad(Kleurwaarde kleur, bool gestippeld, std::span<const Punt> punten) override
    {
        uit += "pad " + std::to_string(kleur) + (gestippeld ? " gestippeld" : "");
        for (const Punt& p : punten)
            uit += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        uit += "\n";
    }
    void vlak(Kleurwaarde kleur, std::int64_t l, std::int64_t b, std::int64_t r, std::int64_t o) override
    {
        uit += "vlak " + std::to_string(kleur) + " " + std::to_string(l) + " " + std::to_string(b) + " " +
               std::to_string(r) + " " + std::to_string(o) + "\n";
    }
    void tekst(const Tekstopdracht& t) override { uit += "tekst " + t.tekst + "\n"; }
};

// A part of the picture drawn from the operations the index picks is the
// part drawn from all of them.
TEST(Dienstkaart, DeelUitDeIndexIsHetDeel)
{
    const auto kaart = Dienstkaart::vanTekst(regels(
        {"#begintijd=6:00", "#eindtijd=9:00", "#dpkm=10", "#dphr=120", "", "Ks 0", "Lw 4 1", "Mb 11", "", "@  20x7kR  20x9kB  3x41kG",
         "Ks A6:00  A6:50  A6:03", "Lw A6:11  A6:31  A6:40", "Mb A6:30  A6:10  A7:20"}));
    const Afmeting maat = kaart->tekening().grootte();
    std::vector<std::uint32_t> keuze;
    int vensters = 0;
    for (std::int64_t l = -40; l < maat.breedte; l += 37)
        for (std::int64_t b = -20; b < maat.hoogte; b += 23) {
            const Venster venster{l, b, l + 45, b + 31};
            Schrijver alles;
            doorloopTekening(kaart->tekening(), alles, venster);
            kaart->opdrachtenIn(venster, keuze);
            Schrijver gekozen;
            doorloopTekening(kaart->tekening(), gekozen, venster, keuze);
            ASSERT_EQ(gekozen.uit, alles.uit) << l << "," << b;
            vensters += alles.uit.find("pad " + std::to_string(clRed) + " ") != std::string::npos;
        }
    // Many of the parts hold a red train.
    EXPECT_GT(vensters, 20);
}

TEST(Dienstkaart, ConflictOpHetBeeld)
{
    const auto kaart = Dienstkaart::vanTekst(ontmoeting);
    const std::vector<Bevinding> bevindingen = Controle().controleerTekst(ontmoeting);
    ASSERT_EQ(bevindingen.size(), 1u);
    ASSERT_TRUE(bevindingen[0].conflict);
    // From 6:08 to the minute of 6:11, between Ks and Lw.
    const Kaartvak vak = kaart->vakVan(*bevindingen[0].conflict);
    EXPECT_EQ(vak.links, 108);
    EXPECT_EQ(vak.rechts, 112);
    EXPECT_EQ(vak.boven, 24);
    EXPECT_EQ(vak.onder, 65);
}

// A failure ends the map where it ends the picture.
TEST(Dienstkaart, TotDeFout)
{
    const auto kaart = Dienstkaart::vanTekst(regels({"#begintijd=6:00", "#eindtijd=7:00", "#dphr=60", "", "Ks 0",
                                                     "Lw 4", "", "@  0x0kR", "Ks 6:05", "Lw 6:12", "",
                                                     "@  99999999999x0kR", "Ks 6:20", "Lw 6:30"}));
    EXPECT_EQ(alsTekst(*kaart), "0x0kR@8:4: (105,24)-(111,64) (111,64)-(112,64)\n");
}

} // namespace
} // namespace tijdweg::test
