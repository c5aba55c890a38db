#include "core/TestHulp.h"
#include "timetable/Invoer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tijdweg {
namespace {

using test::Lezer;

TEST(Tabel, LagereAantallenWissenDeCellen)
{
    // Rows and columns dropped by a lower count read empty when the count
    // goes up again, block after block, however the rows are kept.
    Tabel t(3, 2);
    for (int blok = 0; blok < 3; ++blok) {
        SCOPED_TRACE(blok);
        t.zetRijAantal(2);
        EXPECT_EQ(t.dump(), " |  | \n |  | \n");
        t.zetRijAantal(4);
        EXPECT_EQ(t.cel(1, 3), "");
        t.zetCel(0, 2, "A");
        t.zetCel(2, 3, "A6:00");
        t.zetCel(1, 3, std::string(40, 'x'));  // longer than a string keeps in place
        EXPECT_EQ(t.dump(), " |  | \n |  | \nA |  | \n | " + std::string(40, 'x') + " | A6:00\n");
    }
    t.zetKolomAantal(1);
    t.zetKolomAantal(3);
    EXPECT_EQ(t.dump(), " |  | \n |  | \nA |  | \n |  | \n");
    EXPECT_EQ(t.cel(0, 4), "");
    EXPECT_EQ(t.cel(-1, 2), "");
    EXPECT_EQ(t.cel(0, -1), "");
    t.zetCel(3, 2, "buiten");  // beyond the columns: ignored
    t.zetCel(0, 4, "buiten");  // beyond the rows: ignored
    EXPECT_EQ(t.rijAantal(), 4);
    EXPECT_EQ(t.dump(), " |  | \n |  | \nA |  | \n |  | \n");
}

TEST(Tabel, GelijkAlsElkeCelGelijkIs)
{
    // Tables equal as their dumps are, whichever cells were written empty
    // or emptied by a lower count on the way.
    const auto maak = [](int kolommen, int rijen, std::vector<std::pair<int, std::string>> cellen) {
        Tabel t(kolommen, rijen);
        for (auto& [plek, tekst] : cellen)
            t.zetCel(plek % kolommen, plek / kolommen, tekst);
        return t;
    };
    Tabel leeggemaakt = maak(3, 2, {{5, "weg"}});
    leeggemaakt.zetRijAantal(1);
    leeggemaakt.zetRijAantal(2);
    Tabel versmald = maak(3, 2, {{1, "A"}, {2, "weg"}});
    versmald.zetKolomAantal(2);
    versmald.zetKolomAantal(3);
    const struct {
        Tabel a;
        Tabel b;
    } gevallen[] = {
        {maak(3, 2, {}), maak(3, 2, {{4, ""}})},
        {maak(3, 2, {{1, "A"}, {5, "6:00"}}), maak(3, 2, {{5, "6:00"}, {1, "A"}, {3, ""}})},
        {leeggemaakt, maak(3, 2, {})},
        {versmald, maak(3, 2, {{1, "A"}})},
        {maak(3, 2, {{1, "A"}}), maak(3, 2, {{1, "B"}})},
        {maak(3, 2, {{1, "A"}}), maak(3, 2, {{1, "A"}, {5, "x"}})},
        {maak(3, 2, {}), maak(4, 2, {})},
        {maak(3, 2, {}), maak(3, 3, {})},
        {maak(3, 2, {{2, "A"}}), maak(3, 2, {{3, "A"}})},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.a.dump() + "--\n" + g.b.dump());
        EXPECT_EQ(g.a == g.b, g.a.dump() == g.b.dump());
        EXPECT_EQ(g.b == g.a, g.a.dump() == g.b.dump());
    }
}

TEST(TreinTabel, KolommenUitgelijndAlsInHetBestand)
{
    // Indented the same way on every line: positions count from the first
    // character after trimming, so the columns still line up.
    Lezer lezer;
    lezer.invoer.leesTekst("\n"
                           "Ks 0\n"
                           "\n"
                           "    @        0x0kR    1x60kG\n"
                           "    Ks       6:05     A6:30\n"
                           "    Lw        6:12     6:38\n"
                           "    Mb         6:20   6:47\n");
    EXPECT_EQ(lezer.invoer.grTrein.dump(),
              " | @ | 0x0kR | 1x60kG\n"
              " | 1 | 11 | 20\n"
              " | Ks | 6:05 | A6:30\n"
              " | Lw | 6:12 | 6:38\n"
              " | Mb |  | 6:47\n");
    EXPECT_EQ(lezer.signalen.blokken, 1);
}

struct Blok {
    const char* naam;
    std::vector<std::string_view> regels;
    std::string dump;
};

// Positions are counted from 1; each comment gives the anchor x and the
// position s = x - 1 that a train line is looked at.
const Blok blokken[] = {
    {"header alone stores no trains",
     {"@", "Ks 6:05"},
     " | @\n"
     " | 1\n"},
    {"train line before any header is dropped",
     {"Ks 6:05"},
     "\n"},
    {"runs of blanks give no empty columns, X counts as x",
     {"@   1X   2x"},
     " | @ | 1X | 2x\n"
     " | 1 | 6 | 11\n"},
    {"the first word is never a service, even with an x",
     {"@0x0kR 1x60kG"},
     " | @0x0kR | 1x60kG\n"
     " | 3 | 9\n"},
    // 0x0kR: x 4, s 3 (blank before 6:05); 5kG has no x.
    {"token without x never gets a time",
     {"@ 0x0kR 5kG", "Ks 6:05 6:10"},
     " | @ | 0x0kR | 5kG\n"
     " | 1 | 4 | 1\n"
     " | Ks | 6:05 | \n"},
    // Last x at 8, s 7 lies in 6:05; the first x at 4 would find a blank
    // followed by another blank.
    {"anchor is the last x of the token",
     {"@ 2x60kx", "Ks    6:05"},
     " | @ | 2x60kx\n"
     " | 1 | 8\n"
     " | Ks | 6:05\n"},
    // s 3 is the blank before A6:05, s 6 lies inside it.
    {"two anchors in one word both take it",
     {"@ 1x 2x", "Ks A6:05"},
     " | @ | 1x | 2x\n"
     " | 1 | 4 | 7\n"
     " | Ks | A6:05 | A6:05\n"},
    // s 7 is the last character of the 7-character line.
    {"time ending just left of the x is found",
     {"@ 1x  2x", "Ks 6:05"},
     " | @ | 1x | 2x\n"
     " | 1 | 4 | 8\n"
     " | Ks | 6:05 | 6:05\n"},
    // s 8 lies one beyond the 7-character line.
    {"line ending before the column left of the x",
     {"@ 1x   2x", "Ks 6:05"},
     " | @ | 1x | 2x\n"
     " | 1 | 4 | 9\n"
     " | Ks | 6:05 | \n"},
    // s 3 and the x's own column 4 are blanks; 6:05 begins at 5.
    {"time beginning right of the x is not found",
     {"@  x", "Ks  6:05"},
     " | @ | x\n"
     " | 1 | 4\n"
     " | Ks | \n"},
    // s 3 is the last letter of the code Kst, with 6:05 right after it.
    {"anchor in the station code",
     {"@  x", "Kst 6:05"},
     " | @ | x\n"
     " | 1 | 4\n"
     " | Kst | \n"},
    {"line without a blank is all station code",
     {"@ 1x 2x", "Ks6:05"},
     " | @ | 1x | 2x\n"
     " | 1 | 4 | 7\n"
     " | Ks6:05 |  | \n"},
    // s 3 falls on the tab inside the code; s 8 is the blank before 7:00.
    {"tabs do not separate words",
     {"@ 1x   2x", "Ks\t6:05 7:00"},
     " | @ | 1x | 2x\n"
     " | 1 | 4 | 9\n"
     " | Ks\t6:05 |  | 7:00\n"},
    {"remarks outside the columns are not stored",
     {"@ 1x", "Ks 6:05 via Lw"},
     " | @ | 1x\n"
     " | 1 | 4\n"
     " | Ks | 6:05\n"},
    {"a new header drops the previous block",
     {"@ 1x   2x", "Ks 6:05 7:10", "Lw 6:12 7:18", "@ 3x", "Mb 8:00 9:00"},
     " | @ | 3x\n"
     " | 1 | 4\n"
     " | Mb | 8:00\n"},
    // Words and runs of blanks longer than eight characters: anchors 22, 33
    // and 50 look at positions 21, 32 and 49.
    {"long words and long runs of blanks",
     {"@                   1x         2x               3x",
      "Kstation             A12:34bcdefgh   6:05          WWWWWWWWWWWWWWWWW",
      "K                              1234567890123456789         Z"},
     " | @ | 1x | 2x | 3x\n"
     " | 1 | 22 | 33 | 50\n"
     " | Kstation | A12:34bcdefgh | A12:34bcdefgh | \n"
     " | K |  | 1234567890123456789 | 1234567890123456789\n"},
    {"a wider header after a narrower block starts empty",
     {"@ 3x", "Mb 8:00", "@ 1x   2x"},
     " | @ | 1x | 2x\n"
     " | 1 | 4 | 9\n"},
};

TEST(TreinTabel, Randgevallen)
{
    for (const Blok& b : blokken) {
        SCOPED_TRACE(b.naam);
        Lezer lezer;
        lezer.verwerk(b.regels);
        EXPECT_EQ(lezer.invoer.grTrein.dump(), b.dump);
    }
}

TEST(TreinTabel, TreinregelsVanEenOpenBlokInBestandsvolgorde)
{
    Lezer lezer;
    lezer.verwerk({"@ 1x", "Ks 6:05", "Lw", "Mb 6:20"});
    EXPECT_EQ(lezer.invoer.grTrein.rijAantal(), 5);
    EXPECT_EQ(lezer.invoer.grTrein.dump(),
              " | @ | 1x\n"
              " | 1 | 4\n"
              " | Ks | 6:05\n"
              " | Lw | \n"
              " | Mb | 6:20\n");
}

} // namespace
} // namespace tijdweg
