// The drawing surface and its primitives: lines by the diagram's own rule,
// the dotted pen, bands, boxed text, the size limit and the coordinate rule.

#include "core/TestHulp.h"
#include "diagram/Lijnregel.h"
#include "timetable/Fout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace tijdweg::test {
namespace {

// A fresh diagram already reports a size of 361 by 401, yet holds no bitmap: bitmap() stays null
// until something is drawn, so callers must test it before use.
TEST(Oppervlak, StartindelingZonderBitmap)
{
    Opstelling o;
    const Diagram& d = o.diagram;
    EXPECT_EQ(d.beeldBreedte(), 361);
    EXPECT_EQ(d.beeldHoogte(), 401);
    EXPECT_EQ(d.bitmap(), nullptr);
}

TEST(Oppervlak, EersteTekeningMaaktWitteBitmap)
{
    Opstelling o;
    // The bitmap gets one pixel more than the numbers passed here: 640 by 224 becomes 641 by 225,
    // so that coordinates 0 to 640 and 0 to 224 all fit.
    o.diagram.zetSchermgrootte(640, 224);
    // Start and end coincide, so no pixel is coloured, but the call still makes the bitmap. That
    // gives a look at its initial white, for which spans lists nothing.
    o.diagram.trekLijn(100, 24, 100, 24, clGreen, Penstijl::doorgetrokken);  // colours nothing
    const Oppervlak* b = o.diagram.bitmap();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->breedte(), 641);
    EXPECT_EQ(b->hoogte(), 225);
    EXPECT_TRUE(spans(*b).empty());

    // Resizing the control afterwards leaves the bitmap as it is.
    o.diagram.doSchoonScherm();
    EXPECT_EQ(o.diagram.beeldBreedte(), 361);
    // Drawn through the old pointer's bitmap: b must still be valid and show the new line. Rows 24
    // to 223 are coloured, 200 in number, because a line leaves out its end point at row 224.
    o.diagram.trekLijn(100, 24, 100, 224, clGreen, Penstijl::doorgetrokken);
    EXPECT_EQ(b->breedte(), 641);
    EXPECT_EQ(spans(*b).size(), 200u);
    EXPECT_EQ(spans(*b).front(), "24 100-100 G");
    EXPECT_EQ(spans(*b).back(), "223 100-100 G");
}

// One line and the picture it must give. The rows of beeld are joined by newlines without one at
// the end; G is the green line and a dot is white.
struct Lijngeval {
    const char* naam;
    int x1, y1, x2, y2;
    Penstijl stijl;
    const char* beeld;  // 8 x 4 pixels
};

TEST(Oppervlak, Lijnen)
{
    // The minor coordinate is rounded to the nearest pixel, a half going to the higher number.
    // From 0,0 to 4,1 the y values are 0, 0.25, 0.5 and 0.75, which give rows 0, 0, 1, 1. Since
    // the end point is left out, drawing a line backwards colours other pixels: 0,0 to 5,2 starts
    // at x 0 and stops at 4, while the way back covers 5 down to 1. The 32-bit case has a length
    // of 4294967295, which does not fit a 32-bit integer.
    const Lijngeval gevallen[] = {
        {"vlak naar rechts", 0, 0, 5, 2, Penstijl::doorgetrokken,
         "GG......\n"
         "..GG....\n"
         "....G...\n"
         "........"},
        {"terug", 5, 2, 0, 0, Penstijl::doorgetrokken,
         ".G......\n"
         "..GG....\n"
         "....GG..\n"
         "........"},
        {"half naar boven afgerond", 0, 0, 4, 1, Penstijl::doorgetrokken,
         "GG......\n"
         "..GG....\n"
         "........\n"
         "........"},
        {"steil", 0, 0, 2, 3, Penstijl::doorgetrokken,
         "G.......\n"
         ".G......\n"
         ".G......\n"
         "........"},
        {"verticaal zonder eindpunt", 1, 0, 1, 3, Penstijl::doorgetrokken,
         ".G......\n"
         ".G......\n"
         ".G......\n"
         "........"},
        {"diagonaal omhoog", 0, 3, 4, -1, Penstijl::doorgetrokken,
         "...G....\n"
         "..G.....\n"
         ".G......\n"
         "G......."},
        {"buiten het vlak begonnen", -3, 1, 10, 1, Penstijl::doorgetrokken,
         "........\n"
         "GGGGGGGG\n"
         "........\n"
         "........"},
        {"gestippeld", 0, 2, 8, 2, Penstijl::gestippeld,
         "........\n"
         "........\n"
         "GGG...GG\n"
         "........"},
        {"de volle lengte van 32 bits", INT32_MIN, 3, INT32_MAX, 3, Penstijl::doorgetrokken,
         "........\n"
         "........\n"
         "........\n"
         "GGGGGGGG"},
        {"punt", 2, 2, 2, 2, Penstijl::doorgetrokken,
         "........\n"
         "........\n"
         "........\n"
         "........"},
    };
    for (const Lijngeval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // A new diagram per case, so that pixels of an earlier line cannot show up in this
        // picture.
        Opstelling o;
        // Gives the 8 by 4 pixels that the pictures describe.
        o.diagram.zetSchermgrootte(7, 3);
        o.diagram.trekLijn(g.x1, g.y1, g.x2, g.y2, clGreen, g.stijl);
        EXPECT_EQ(ascii(*o.diagram.bitmap(), 0, 0, 8, 4), g.beeld);
    }
}

TEST(Oppervlak, StippelsSchilderenWitEnBeginnenElkeLijnOpnieuw)
{
    Opstelling o;
    o.diagram.zetSchermgrootte(15, 1);
    // The red underlayer shows that the gaps of the dotted pen are painted white and not skipped.
    // The dotted line stops before x 14, so red survives at 14 and 15.
    o.diagram.trekLijn(0, 0, 16, 0, clRed, Penstijl::doorgetrokken);
    o.diagram.trekLijn(0, 0, 14, 0, clGreen, Penstijl::gestippeld);
    // Two lines that join at x 9. The first covers 4 to 8 and ends in a gap; the second starts
    // with three coloured pixels again at 9 instead of carrying on the pattern.
    o.diagram.trekLijn(4, 1, 9, 1, clGreen, Penstijl::gestippeld);
    o.diagram.trekLijn(9, 1, 16, 1, clGreen, Penstijl::gestippeld);
    EXPECT_EQ(ascii(*o.diagram.bitmap(), 0, 0, 16, 2), "GGG...GGG...GGRR\n"
                                                       "....GGG..GGG...G");
}

// The line rule taken literally, one pixel at a time, each where the rule's
// written form places it; pixels off the picture are dropped.
std::vector<Rgb> lijnPerPunt(int breedte, int hoogte, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                             std::int64_t y2, Rgb kleur, bool gestippeld)
{
    std::vector<Rgb> beeld(static_cast<std::size_t>(breedte) * hoogte, wit);
    const Lijnregel regel(x1, y1, x2, y2);
    // Only the steps whose major coordinate is on the picture can show; the
    // others are not visited, or a line four thousand million pixels long
    // would take seconds.
    const std::int64_t hoofdStart = regel.hoofdStart();
    const std::int64_t hoofdRichting = regel.hoofdRichting();
    const std::int64_t grens = regel.xHoofd() ? breedte : hoogte;
    // Step i lies at hoofdStart + hoofdRichting * i, and van and tot are the steps at the two
    // edges. Rising from -4 on a width of 10 gives steps 4 to 13, so x 0 to 9; falling from 30 on
    // a width of 23 gives steps 8 to 30, so x 22 down to 0.
    const std::int64_t van = hoofdRichting > 0 ? -hoofdStart : hoofdStart - (grens - 1);
    const std::int64_t tot = hoofdRichting > 0 ? grens - 1 - hoofdStart : hoofdStart;
    // The window may begin before the line does or run past its end, hence the lower bound of 0
    // and the test against aantal, which keeps the end point out.
    for (std::int64_t i = std::max<std::int64_t>(van, 0); i < regel.aantal() && i <= tot; ++i) {
        const auto [x, y] = regel.pixel(i);
        // The window bounds the major coordinate; the minor one can still leave the picture. The
        // dots are chosen by i, counted from the line's own start, so cutting at an edge does not
        // shift them.
        if (x >= 0 && x < breedte && y >= 0 && y < hoogte)
            beeld[static_cast<std::size_t>(y * breedte + x)] = gestippeld && !stippelGekleurd(i) ? wit : kleur;
    }
    return beeld;
}

// Compares Oppervlak::lijn with lijnPerPunt for 20000 lines. The fixed seed gives the same lines
// in each run, so a failure can be repeated.
TEST(Oppervlak, LijnenOverDeRandGelijkAanDeRegelPerPunt)
{
    // Lines with one or both ends off a small picture, short and very long,
    // steep and flat, in every direction, solid and dotted.
    std::mt19937_64 toeval(20261215);
    const int breedte = 23;
    const int hoogte = 17;
    const Rgb kleur = naarRgb(clRed);
    // Mixes four ranges: -90 to 109, just around the picture (-2 to grens + 1), about two million
    // either way, and the full 32-bit range. The remainder is cast to a signed type before the
    // subtraction, as an unsigned one would wrap instead of going negative.
    const auto coordinaat = [&](int grens) -> std::int64_t {
        switch (toeval() % 4) {
        case 0: return static_cast<std::int64_t>(toeval() % 200) - 90;
        case 1: return static_cast<std::int64_t>(toeval() % (grens + 4)) - 2;
        case 2: return static_cast<std::int64_t>(toeval() % 4'000'000) - 2'000'000;
        default: return static_cast<std::int64_t>(toeval() % 4294967296) - 2147483648;
        }
    };
    for (int geval = 0; geval < 20000; ++geval) {
        // Separate statements fix the order in which the random numbers are taken; as arguments of
        // a single call their order would be up to the compiler.
        const std::int64_t x1 = coordinaat(breedte);
        const std::int64_t y1 = coordinaat(hoogte);
        std::int64_t x2 = coordinaat(breedte);
        std::int64_t y2 = coordinaat(hoogte);
        // Some lines nearly horizontal or vertical over a long way.
        if (geval % 5 == 0)
            y2 = y1 + static_cast<std::int64_t>(toeval() % 7) - 3;
        else if (geval % 5 == 1)
            x2 = x1 + static_cast<std::int64_t>(toeval() % 7) - 3;
        // The offset of up to 3 above can push an end just past the 32-bit range, for instance
        // when y1 is INT32_MAX.
        x2 = std::clamp<std::int64_t>(x2, INT32_MIN, INT32_MAX);
        y2 = std::clamp<std::int64_t>(y2, INT32_MIN, INT32_MAX);
        // Dotted goes by thirds and the nearly straight lines by fifths, so both kinds occur solid
        // as well as dotted.
        const bool gestippeld = geval % 3 == 0;
        Oppervlak o = Oppervlak::maak(breedte, hoogte);
        o.lijn(x1, y1, x2, y2, kleur, gestippeld);
        const std::vector<Rgb> verwacht = lijnPerPunt(breedte, hoogte, x1, y1, x2, y2, kleur, gestippeld);
        // Stops at the first differing pixel and asserts once per line, rather than once for each
        // of the 391 pixels.
        bool gelijk = true;
        for (int y = 0; y < hoogte && gelijk; ++y)
            for (int x = 0; x < breedte && gelijk; ++x)
                gelijk = o.punt(x, y) == verwacht[static_cast<std::size_t>(y * breedte + x)];
        // The end points in the message are enough to draw the failing line on its own.
        ASSERT_TRUE(gelijk) << "line " << x1 << "," << y1 << " - " << x2 << "," << y2 << (gestippeld ? " dotted" : "");
    }
}

TEST(Oppervlak, StippelsVolgenDeAfstandVanafHetBegin)
{
    // Cut off at the left edge, the pattern keeps its phase from the start.
    Opstelling o;
    o.diagram.zetSchermgrootte(9, 0);
    // The pixel at x 0 is step 4, inside the first gap of steps 3 to 5. Colour therefore returns
    // at step 6, x 2, and again at step 12, x 8.
    o.diagram.trekLijn(-4, 0, 10, 0, clGreen, Penstijl::gestippeld);
    EXPECT_EQ(ascii(*o.diagram.bitmap(), 0, 0, 10, 1), "..GGG...GG");
}

// A band and the spans expected from it, written as row, first and last x, and a colour sign, with
// # for the band's colour. Rows run from top to bottom.
struct Bandgeval {
    const char* naam;
    int x1, y1, x2, y2;
    std::vector<std::string> spans;
};

TEST(Oppervlak, KleurVierkant)
{
    // The band fills the rows strictly between y1 and y2, in whichever order they are given: 24
    // and 26 leave row 25, while 24 and 25 leave nothing. Across, it follows the line rule and
    // drops x2, so 100 to 640 covers 100-639 but 640 to 100 covers 101-640.
    const Bandgeval gevallen[] = {
        {"buren", 100, 24, 640, 25, {}},
        {"gelijk", 100, 24, 640, 24, {}},
        {"een rij", 100, 24, 640, 26, {"25 100-639 #"}},
        {"omgekeerd", 100, 27, 640, 24, {"25 100-639 #", "26 100-639 #"}},
        {"van rechts naar links", 640, 24, 100, 27, {"25 101-640 #", "26 101-640 #"}},
    };
    for (const Bandgeval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Opstelling o;
        o.diagram.zetSchermgrootte(700, 250);
        o.diagram.kleurVierkant(g.x1, g.y1, g.x2, g.y2, clActiveBorder);
        EXPECT_EQ(spans(*o.diagram.bitmap()), g.spans);
    }
}

TEST(Oppervlak, KleurVierkantGebruiktDeLaatstePenstijl)
{
    Opstelling o;
    o.diagram.zetSchermgrootte(12, 3);
    // The pen style outlives the call. The band on row 1 takes no style of its own and comes out
    // dotted, because this line was the last to set one.
    o.diagram.trekLijn(0, 0, 12, 0, clGreen, Penstijl::gestippeld);
    o.diagram.kleurVierkant(0, 0, 12, 2, clActiveBorder);
    EXPECT_EQ(ascii(*o.diagram.bitmap(), 0, 0, 12, 2), "GGG...GGG...\n"
                                                       "###...###...");
}

TEST(Oppervlak, TekstInVak)
{
    Opstelling o;
    o.diagram.zetSchermgrootte(19, 9);
    for (int y = 0; y < 10; ++y)
        o.diagram.trekLijn(0, y, 20, y, clGreen, Penstijl::doorgetrokken);
    // Blocks of 4 x 7 per character; the box clips the second one and the
    // bottom rows.
    o.diagram.tekstInVak(Vak{1, 1, 11, 7}, 3, 2, "Ks");
    // A box past the surface's edge, with an empty text.
    o.diagram.tekstInVak(Vak{16, 8, 40, 40}, 16, 8, "");
    EXPECT_EQ(ascii(*o.diagram.bitmap(), 0, 0, 20, 10), "GGGGGGGGGGGGGGGGGGGG\n"
                                                         "G..........GGGGGGGGG\n"
                                                         "G..KKKK.KKKGGGGGGGGG\n"
                                                         "G..KKKK.KKKGGGGGGGGG\n"
                                                         "G..KKKK.KKKGGGGGGGGG\n"
                                                         "G..KKKK.KKKGGGGGGGGG\n"
                                                         "G..KKKK.KKKGGGGGGGGG\n"
                                                         "GGGGGGGGGGGGGGGGGGGG\n"
                                                         "GGGGGGGGGGGGGGGG....\n"
                                                         "GGGGGGGGGGGGGGGG....");
}

// Bytes that form valid UTF-8 are read as such; otherwise the whole label is read byte by byte as
// Windows-1252.
TEST(Oppervlak, LabelTekensAlsUtf8OfWindows1252)
{
    EXPECT_EQ(decodeerLabel("Ks"), U"Ks");
    EXPECT_EQ(decodeerLabel("\xC3\xA9t\xC3\xA9"), U"\u00E9t\u00E9");       // UTF-8
    // E9 would open a three-byte sequence, but the t after it is no continuation byte.
    EXPECT_EQ(decodeerLabel("\xE9t\xE9"), U"\u00E9t\u00E9");               // Windows-1252
    // A continuation byte cannot come first. 81 has no character in Windows-1252 and keeps its own
    // number.
    EXPECT_EQ(decodeerLabel("\x80\x81\x9F"), U"\u20AC\u0081\u0178");       // the 0x80 row
    EXPECT_EQ(decodeerLabel("\xC0\xAF"), U"\u00C0\u00AF");                 // overlong: not UTF-8
    EXPECT_EQ(decodeerLabel("\xED\xA0\x80"), U"\u00ED\u00A0\u20AC");       // a surrogate: not UTF-8
}

TEST(Oppervlak, Groottegrens)
{
    struct Geval {
        int breedte, hoogte;  // as passed to zetSchermgrootte
        const char* fout;     // empty when the bitmap can be made
    };
    // The sizes in the messages are one higher than those passed. A side of 32767 is accepted and
    // 32768 refused; 10000 x 10001 is refused although both sides are far below that, so the total
    // counts too. For INT32_MAX the added one wraps to the lowest 32-bit number.
    const Geval gevallen[] = {
        {32766, 0, ""},
        {0, 32766, ""},
        {32767, 0, "Cannot create a bitmap of 32768 x 1 pixels"},
        {0, 32767, "Cannot create a bitmap of 1 x 32768 pixels"},
        {9999, 10000, "Cannot create a bitmap of 10000 x 10001 pixels"},
        {-1, 5, "Cannot create a bitmap of 0 x 6 pixels"},
        {-102, 5, "Cannot create a bitmap of -101 x 6 pixels"},
        {INT32_MAX, 5, "Cannot create a bitmap of -2147483648 x 6 pixels"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.breedte) + " x " + std::to_string(g.hoogte));
        Opstelling o;
        // Setting an impossible size must not throw; the error comes with the first drawing, which
        // is why just that call stands in the try block.
        o.diagram.zetSchermgrootte(g.breedte, g.hoogte);
        std::string fout;
        try {
            o.diagram.trekLijn(0, 0, 1, 0, clGreen, Penstijl::doorgetrokken);
        } catch (const Fout& f) {
            fout = f.what();
        }
        EXPECT_EQ(fout, g.fout);
        // After a refusal the diagram must be left without a bitmap.
        EXPECT_EQ(o.diagram.bitmap() != nullptr, fout.empty());
    }
}

TEST(Oppervlak, KilometersInUitgebreidePrecisie)
{
    // Stations at km 0,3, 1,2 and 0,5 lie on rows 26, 35 and 29: the doubles
    // just below 0.3 and 1.2 stay below the whole pixel.
    Opstelling o;
    // Here row = 24 + km * 10, cut to a whole number. The double for 0.3 times 10 is 2.9999...,
    // which extended precision keeps and cuts to 2, giving row 26; a product rounded to double
    // would be exactly 3 and give row 27. 0.5 is exact and lands on 29.
    o.diagram.leesTekst("\nA 0\nB 0,3\nC 1,2\nD 0,5\nE 4\n\n");
    EXPECT_EQ(o.diagram.yAfgekaptMetMarge(0.3), 26);
    EXPECT_EQ(o.diagram.yAfgekaptPlusMarge(0.3), 26);
    EXPECT_EQ(o.diagram.yAfgekaptMetMarge(1.2), 35);
    EXPECT_EQ(o.diagram.yAfgekaptPlusMarge(1.2), 35);
    std::vector<int> groeneRijen;
    // Column 90 crosses the green station lines. The rows come out from top to bottom, so D at 29
    // precedes C at 35 despite the order in the text.
    for (int y = 0; y < o.diagram.bitmap()->hoogte(); ++y)
        if (o.diagram.bitmap()->punt(90, y) == (Rgb{0, 128, 0}))
            groeneRijen.push_back(y);
    EXPECT_EQ(groeneRijen, (std::vector<int>{24, 26, 29, 35, 64}));
}

TEST(Oppervlak, VormenAEnBVerschillenBovenMinKm)
{
    Opstelling o;
    o.diagram.instellingen.minKm = 2.0;
    o.diagram.instellingen.pixelsPerKm = 7;
    // v = (0.5 - 2) * 7 = -10.5
    EXPECT_EQ(o.diagram.yAfgekaptMetMarge(0.5), 13);
    EXPECT_EQ(o.diagram.yAfgekaptPlusMarge(0.5), 14);
}

} // namespace
} // namespace tijdweg::test
