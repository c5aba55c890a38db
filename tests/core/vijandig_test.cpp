// Hostile timetables: every file ends, quickly, in a picture or in a failure
// message; nothing crashes, hangs or eats memory without bound.

#include "core/TestHulp.h"
#include "timetable/Fout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tijdweg::test {
namespace {

struct Afloop {
    std::string fout;  // empty when the whole file was read
    const Oppervlak* bitmap = nullptr;
};

Afloop lees(Opstelling& o, const std::string& tekst)
{
    Afloop a;
    try {
        o.diagram.leesTekst(tekst);
    } catch (const Fout& f) {
        a.fout = f.what();
    }
    a.bitmap = o.diagram.bitmap();
    return a;
}

const std::string drieStations = "#begintijd=6:00\n#eindtijd=9:00\n\nA 0\nB 10 1\nC 20\n\n";

// A block with one service whose token is `token`, from A to C.
std::string blok(const std::string& token)
{
    return "@  " + token + "\nA  " + std::string(token.find('x'), ' ') + "6:05\nB  " +
           std::string(token.find('x'), ' ') + "6:20\nC  " + std::string(token.find('x'), ' ') + "A6:40\n";
}

TEST(Vijandig, HerhalingZonderIntervalIsEenPas)
{
    Opstelling veel;
    Opstelling een;
    const Afloop a = lees(veel, drieStations + blok("2147483647x0kB"));
    const Afloop b = lees(een, drieStations + blok("0x0kB"));
    ASSERT_EQ(a.fout, "");
    ASSERT_NE(a.bitmap, nullptr);
    EXPECT_FALSE(punten(*a.bitmap, Rgb{0, 128, 128}).empty());
    EXPECT_EQ(spans(*a.bitmap), spans(*b.bitmap));
}

TEST(Vijandig, HerhalingPerUurTotVoorbijDe32Bits)
{
    Opstelling o;
    const Afloop a = lees(o, drieStations + blok("2147483647x60kB"));
    ASSERT_EQ(a.fout, "");
    // Pass 0 leaves A at x 115; pass 1 at 295. Pass 23860929 is shifted by
    // 180 * 23860929 = 2^32 - 76 pixels, which in 32 bits is 76 to the left:
    // that train leaves A at x 39, left of the edge, and is cut there.
    EXPECT_EQ(a.bitmap->punt(115, 24), (Rgb{0, 128, 128}));
    EXPECT_EQ(a.bitmap->punt(295, 24), (Rgb{0, 128, 128}));
    // The cut train: from (39, 24) to (81, 124) crosses x 100 at row 24 +
    // 100 - Trunc(19 / 42 * 100) = 79, after which it runs to (81, 124)...
    // (81 < 100: no segment); its stub (81, 124) to (84, 124) is drawn.
    EXPECT_EQ(a.bitmap->punt(81, 124), (Rgb{0, 128, 128}));
    EXPECT_EQ(a.bitmap->punt(83, 124), (Rgb{0, 128, 128}));
}

TEST(Vijandig, LangeTijdas)
{
    struct Geval {
        const char* naam;
        std::string kop;
        std::string fout;
        std::vector<std::string> labels;  // the time labels that were drawn
    };
    const Geval gevallen[] = {
        // 0 pixels per minute: every step on column 100, only the last shows.
        {"eindtijd 99999:00", "#begintijd=6:00\n#eindtijd=99999:00\n#dphr=0\n", "", {"99999:00"}},
        {"eindtijd 2147483647 minuten", "#begintijd=0:00\n#eindtijd=2147483647\n#dphr=0\n", "", {"35791394:00"}},
        {"eindtijd 2147483648", "#begintijd=0:00\n#eindtijd=2147483648\n", "'2147483648' is not a valid integer value",
         {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Opname opname;
        Diagram d(opname);
        d.herstel();
        std::string fout;
        try {
            d.leesTekst(g.kop + "\nA 0\nB 10 1\nC 20\n\n");
        } catch (const Fout& f) {
            fout = f.what();
        }
        EXPECT_EQ(fout, g.fout);
        std::vector<std::string> labels;
        for (const std::string& o : oproepenMet(opname, ",0,"))
            labels.push_back(o.substr(o.rfind(' ') + 1));
        EXPECT_EQ(labels, g.labels);
    }
    // At 3 pixels per minute that end time is far beyond any surface.
    Opstelling o;
    EXPECT_EQ(lees(o, "#begintijd=0:00\n#eindtijd=2147483647\n\nA 0\nB 10 1\nC 20\n\n").fout,
              "Cannot create a bitmap of -2147483550 x 225 pixels");
}

TEST(Vijandig, SchaalRichtlijnenAanDeGrens)
{
    struct Geval {
        std::string regel;
        std::int32_t pixelsPerMinuut;
        std::int32_t pixelsPerKm;
        std::string fout;
    };
    const Geval gevallen[] = {
        {"#dphr=128849018820", 2147483647, 10, ""},           // 2^31 - 1 per minute
        {"#dphr=128849018880", INT32_MIN, 10, ""},            // 2^31: the low 32 bits
        {"#dphr=257698037760", 0, 10, ""},                    // 2^32
        {"#dphr=257698037999", 3, 10, ""},                    // 2^32 + 3, truncated
        {"#dphr=" + std::string(400, '9'), 3, 10,
         "'" + std::string(100, '9') + "..." + std::string(100, '9') + "' is not a valid floating point value"},
        {"#dpkm=2147483647", 3, 2147483647, ""},
        {"#dpkm=2147483648", 3, 10, "'2147483648' is not a valid integer value"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.regel);
        Opstelling o;
        const Afloop a = lees(o, g.regel + "\n");
        EXPECT_EQ(a.fout, g.fout);
        EXPECT_EQ(o.diagram.instellingen.pixelsPerMinuut, g.pixelsPerMinuut);
        EXPECT_EQ(o.diagram.instellingen.pixelsPerKm, g.pixelsPerKm);
    }
}

TEST(Vijandig, OppervlakAanDeGrenzen)
{
    struct Geval {
        const char* naam;
        std::string tekst;
        std::string fout;
    };
    // 10 pixels per minute and 1 per km: width 10 * minutes + 101, height km + 25.
    const Geval gevallen[] = {
        {"net breed genoeg", "#begintijd=0:00\n#eindtijd=54:26\n#dphr=600\n#dpkm=1\n\nA 0\nB 1\n\n", ""},
        {"te breed", "#begintijd=0:00\n#eindtijd=54:27\n#dphr=600\n#dpkm=1\n\nA 0\nB 1\n\n",
         "Cannot create a bitmap of 32771 x 26 pixels"},
        {"net hoog genoeg", "#begintijd=0:00\n#eindtijd=0:00\n#dpkm=1\n\nA 0\nB 32742\n\n", ""},
        {"te hoog", "#begintijd=0:00\n#eindtijd=0:00\n#dpkm=1\n\nA 0\nB 32743\n\n",
         "Cannot create a bitmap of 101 x 32768 pixels"},
        {"te veel punten", "#begintijd=0:00\n#eindtijd=54:00\n#dphr=600\n#dpkm=1\n\nA 0\nB 3100\n\n",
         "Cannot create a bitmap of 32501 x 3125 pixels"},
        {"breedte 0", "#begintijd=6:00\n#eindtijd=4:19\n#dphr=60\n\nA 0\nB 1\n\n", "Cannot create a bitmap of 0 x 35 pixels"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Opstelling o;
        const Afloop a = lees(o, g.tekst);
        EXPECT_EQ(a.fout, g.fout);
        EXPECT_EQ(a.bitmap != nullptr, g.fout.empty());
    }
}

TEST(Vijandig, MiljoenStations)
{
    std::string tekst = "#begintijd=6:00\n#eindtijd=7:00\n\n";
    for (int i = 0; i < 1000000; ++i)
        tekst += "S" + std::to_string(i) + " " + std::to_string(i % 300) + (i % 2 ? " 1\n" : "\n");
    tekst += "\n@       0x0kB\nS0      A6:00\nS299    A6:30\n";
    Opstelling o;
    const Afloop a = lees(o, tekst);
    EXPECT_EQ(a.fout, "");
    ASSERT_NE(a.bitmap, nullptr);
    EXPECT_EQ(a.bitmap->hoogte(), 2990 + 25);
    EXPECT_EQ(o.diagram.grStation().rijAantal(), 1000001);
    EXPECT_EQ(a.bitmap->punt(100, 24), (Rgb{0, 128, 128}));
}

TEST(Vijandig, HonderdduizendDiensten)
{
    const int aantal = 100000;
    std::string kop = "@";
    std::string a = "A";
    std::string b = "B";
    for (int i = 0; i < aantal; ++i) {
        kop += " 0x0kB";
        a += " A6:01";
        b += " A6:21";
    }
    Opstelling o;
    const Afloop uit = lees(o, drieStations + kop + "\n" + a + "\n" + b + "\n");
    EXPECT_EQ(uit.fout, "");
    EXPECT_EQ(o.diagram.grTrein().kolomAantal(), aantal + 2);
    EXPECT_EQ(o.diagram.grTrein().cel(aantal + 1, 3), "A6:21");
    EXPECT_EQ(uit.bitmap->punt(103, 24), (Rgb{0, 128, 128}));
}

TEST(Vijandig, RegelVanHonderdMegabyte)
{
    const std::string cijfers(100'000'000, '7');
    struct Geval {
        const char* naam;
        std::string tekst;
        std::string fout;
    };
    const std::string kort = std::string(100, '7') + "..." + std::string(100, '7');
    const Geval gevallen[] = {
        {"als tijd", drieStations + "@  0x0kB\nA  " + cijfers + "\nB  A6:00\n",
         "'" + kort + "' is not a valid integer value"},
        {"als kilometer", "\nA 0\nB " + cijfers.substr(0, 10'000'000) + "\n\n",
         "'" + kort + "' is not a valid floating point value"},
        {"als opmerking", "kop " + cijfers.substr(0, 10'000'000) + "\n\nA 0\nB 10\n\n", ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Opstelling o;
        EXPECT_EQ(lees(o, g.tekst).fout, g.fout);
    }
}

TEST(Vijandig, AlleBytewaarden)
{
    // Every byte value in every place: in a remark, in station codes, in
    // times and in header tokens.
    std::string alle;
    for (int c = 0; c < 256; ++c)
        alle += static_cast<char>(c);
    Opstelling rommel;
    EXPECT_EQ(lees(rommel, alle + alle).fout, "");

    std::string tekst = "kop " + alle + "\n#begintijd=6:00\n#eindtijd=7:00\n\nA\x80\xff 0\nB\x01\x7f 10 \xe9\n\n";
    tekst += "@  0x0kB  1x30k\xff\n";
    tekst += std::string("A\x80\xff A6:00 \x00\x80\n", 13);
    tekst += "B\x01\x7f A6:20 6:30\xfe\n";
    Opstelling o;
    const Afloop a = lees(o, tekst);
    EXPECT_EQ(a.fout, "");
    ASSERT_NE(a.bitmap, nullptr);
    EXPECT_EQ(o.diagram.grStation().cel(0, 1), "A\x80\xff");
    EXPECT_EQ(o.diagram.grStation().cel(2, 2), "\xe9");
    EXPECT_EQ(o.diagram.grTrein().cel(3, 2), std::string("\x00\x80", 2));
    EXPECT_EQ(a.bitmap->punt(100, 24), (Rgb{0, 128, 128}));
}

TEST(Vijandig, GeenGewoonBestand)
{
    Opstelling o;
    EXPECT_FALSE(o.diagram.doInlezen("/dev/zero"));
    EXPECT_FALSE(o.diagram.doInlezen("/dev/null"));
    EXPECT_FALSE(o.diagram.doInlezen(std::filesystem::temp_directory_path().string()));
    EXPECT_EQ(o.diagram.bitmap(), nullptr);
}

TEST(Vijandig, BestandVerdwijntTijdensHetLezen)
{
    // The file is removed once its frame is drawn; what was opened is read
    // to its end all the same.
    const auto pad = std::filesystem::temp_directory_path() / "tijdweg-verdwijnt.txt";
    const std::string tekst = drieStations + blok("1x60kB");
    std::ofstream(pad, std::ios::binary) << tekst;
    Opstelling o;
    bool weg = false;
    o.diagram.herteken = [&] {
        if (!weg)
            weg = std::filesystem::remove(pad);
    };
    EXPECT_TRUE(o.diagram.doInlezen(pad.string()));
    EXPECT_TRUE(weg);
    Opstelling vergelijk;
    ASSERT_EQ(lees(vergelijk, tekst).fout, "");
    EXPECT_EQ(spans(*o.diagram.bitmap()), spans(*vergelijk.diagram.bitmap()));
}

TEST(Vijandig, EindelozeHerhalingVanLangeLijnenStoptMetMelding)
{
    // A train running 35 million hours, repeated two thousand million times a
    // minute apart: each repeat is a line across the whole surface.
    Opstelling o;
    const Afloop a = lees(o, "#begintijd=0:00\n#eindtijd=1:00\n#dphr=60\n\nA 0\nB 10\n\n"
                             "@ 2147483647x60kB\n"
                             "A          A0:00\n"
                             "B          A35791394:07\n");
    EXPECT_EQ(a.fout, "'2147483647x60kB' repeats too many long lines to draw");
    ASSERT_NE(a.bitmap, nullptr);
}

TEST(Vijandig, WerkgrensIsInstelbaar)
{
    // 5000 repeats a pixel apart of a line that starts far left of the
    // picture and ends far right of it: each one crosses the whole picture.
    // That is well within the usual limit and beyond one without its fixed
    // part.
    const std::string tekst = "#begintijd=100:00\n#eindtijd=101:00\n#dphr=60\n\nA 0\nB 10\n\n"
                              "@    5000x1kB\n"
                              "A    A0:00\n"
                              "B    A10000:00\n";
    Opstelling ruim;
    EXPECT_EQ(lees(ruim, tekst).fout, "");
    Opstelling krap;
    krap.diagram.werkgrens = 0;
    EXPECT_EQ(lees(krap, tekst).fout, "'5000x1kB' repeats too many long lines to draw");
}

} // namespace
} // namespace tijdweg::test
