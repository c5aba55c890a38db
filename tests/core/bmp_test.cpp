// The BMP file: its bytes, and saving it without ever leaving a damaged file.

#include "core/TestHulp.h"
#include "diagram/Bmp.h"
#include "timetable/Fout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tijdweg::test {
namespace {

namespace fs = std::filesystem;

// Reads four bytes, lowest first, as BMP numbers are stored. There is no range check: plek + 3
// must lie inside b.
std::uint32_t woord(const std::vector<std::uint8_t>& b, std::size_t plek)
{
    // The first three bytes fit in an int after shifting, but a last byte of 128 or more shifted
    // by 24 would not, hence the cast before that shift.
    return b[plek] | (b[plek + 1] << 8) | (b[plek + 2] << 16) | (static_cast<std::uint32_t>(b[plek + 3]) << 24);
}

TEST(Bmp, KopEnRijenVoorElkeBreedte)
{
    struct Geval {
        int breedte;
        std::size_t rijLengte;  // bytes per row, padded to 4
    };
    // These widths give 3, 6, 9, 12 and 15 bytes of pixels, so each padding length occurs: 1, 2,
    // 3, 0 and again 1.
    for (const Geval g : {Geval{1, 4}, Geval{2, 8}, Geval{3, 12}, Geval{4, 12}, Geval{5, 16}}) {
        SCOPED_TRACE(g.breedte);
        Oppervlak o = Oppervlak::maak(g.breedte, 2);
        // Red at the top-left, teal at the bottom-right.
        o.zetFysiekPunt(0, 0, Rgb{255, 0, 0});
        // With width 1 both points share a column but not a row, so they never overwrite each
        // other.
        o.zetFysiekPunt(g.breedte - 1, 1, Rgb{0, 128, 128});
        const std::vector<std::uint8_t> b = maakBmp(o);
        // Has to hold before the bytes are indexed below. The 54 is the file header of 14 bytes
        // plus the information header of 40.
        ASSERT_EQ(b.size(), 54 + 2 * g.rijLengte);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(woord(b, 2), b.size());
        EXPECT_EQ(woord(b, 6), 0u);
        EXPECT_EQ(woord(b, 10), 54u);
        EXPECT_EQ(woord(b, 14), 40u);
        EXPECT_EQ(woord(b, 18), static_cast<std::uint32_t>(g.breedte));
        // A positive height tells a BMP reader that the rows run from bottom to top, which the
        // pixel checks below rely on.
        EXPECT_EQ(woord(b, 22), 2u);
        EXPECT_EQ(b[26] | (b[27] << 8), 1);
        EXPECT_EQ(b[28] | (b[29] << 8), 24);
        EXPECT_EQ(woord(b, 30), 0u);
        EXPECT_EQ(woord(b, 34), 2 * g.rijLengte);
        EXPECT_EQ(woord(b, 38), 0u);
        EXPECT_EQ(woord(b, 42), 0u);
        EXPECT_EQ(woord(b, 46), 0u);
        EXPECT_EQ(woord(b, 50), 0u);
        // The bottom row comes first, pixels as blue, green, red.
        const std::size_t onder = 54;
        // The second row in the file is the top row of the picture.
        const std::size_t boven = 54 + g.rijLengte;
        const std::size_t laatste = onder + 3 * (g.breedte - 1);
        // Teal is red 0, green 128, blue 128, so it is stored as 128, 128, 0. Comparing as int
        // makes a failure print numbers instead of characters.
        EXPECT_EQ((std::vector<int>{b[laatste], b[laatste + 1], b[laatste + 2]}), (std::vector<int>{128, 128, 0}));
        EXPECT_EQ((std::vector<int>{b[boven], b[boven + 1], b[boven + 2]}), (std::vector<int>{0, 0, 255}));
        // Starts after the last pixel byte; at width 4 the row is exactly 12 bytes and there is
        // nothing to check.
        for (std::size_t p = 3 * g.breedte; p < g.rijLengte; ++p) {
            EXPECT_EQ(b[onder + p], 0) << "padding";
            EXPECT_EQ(b[boven + p], 0) << "padding";
        }
    }
}

class BmpBewaren : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test name keeps tests that run at the same time out of each other's directory.
        map = fs::temp_directory_path() / ("tijdweg-bmp-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted earlier run may have left, since the tests compare the full
        // directory listing.
        fs::remove_all(map);
        fs::create_directories(map);
    }
    void TearDown() override
    {
        // Gives the owner all rights back, on the directory first because it has to be listed, so
        // that read-only files made by a test cannot hinder the removal.
        fs::permissions(map, fs::perms::owner_all, fs::perm_options::add);
        for (const auto& e : fs::directory_iterator(map))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(map);
    }
    // Listing everything, not just the target, is what exposes a temporary file left behind.
    std::vector<std::string> inhoud() const { return namenIn(map.string()); }
    void schrijf(const fs::path& pad, const std::string& tekst) const
    {
        // The unnamed stream closes at the end of the statement, so the content is on disk before
        // the next step.
        std::ofstream(pad, std::ios::binary) << tekst;
    }
    // Turns the outcome into a string: empty for success, otherwise the message. Only Fout is
    // caught, so another kind of exception still fails the test.
    std::string fout(const std::string& naam, Schrijfgrens grens = {}) const
    {
        try {
            bewaarBmp(oppervlak, naam, grens);
        } catch (const Fout& f) {
            return f.what();
        }
        return "";
    }

    fs::path map;
    Oppervlak oppervlak = Oppervlak::maak(3, 2);
};

TEST_F(BmpBewaren, SchrijftEnVervangt)
{
    const fs::path doel = map / "plan.bmp";
    schrijf(doel, "oud");
    EXPECT_EQ(fout(doel.string()), "");
    const std::vector<std::uint8_t> verwacht = maakBmp(oppervlak);
    EXPECT_EQ(leesBestand(doel.string()), std::string(verwacht.begin(), verwacht.end()));
    EXPECT_EQ(inhoud(), (std::vector<std::string>{"plan.bmp"}));
}

TEST_F(BmpBewaren, MislukteSchrijfpogingLaatHetOudeBestandStaan)
{
    const fs::path doel = map / "plan.bmp";
    schrijf(doel, "oud");
    // The picture takes 54 + 2 * 12 = 78 bytes, so the write breaks off before the first byte,
    // inside the header, right after it, and one byte before the end.
    for (std::size_t grens : {std::size_t{0}, std::size_t{10}, std::size_t{54}, maakBmp(oppervlak).size() - 1}) {
        SCOPED_TRACE(grens);
        EXPECT_EQ(fout(doel.string(), Schrijfgrens{grens}), "Stream write error");
        EXPECT_EQ(leesBestand(doel.string()), "oud");
        EXPECT_EQ(inhoud(), (std::vector<std::string>{"plan.bmp"}));
    }
}

TEST_F(BmpBewaren, GrootBeeldPixelVoorPixel)
{
    // Larger than one piece of the writer, with padded rows: every pixel
    // must land at its place in the file, bottom row first, as blue, green,
    // red, whatever piece it was written in.
    for (const int breedte : {1, 333, 2000}) {
        SCOPED_TRACE(breedte);
        Oppervlak groot = Oppervlak::maak(breedte, 600);
        std::uint32_t toeval = 12345;
        for (int y = 0; y < groot.hoogte(); ++y)
            for (int x = 0; x < groot.breedte(); ++x) {
                // Unsigned arithmetic wraps, so the sequence is the same in each run. The colours
                // come from the upper three bytes, as the lowest bits of such a generator repeat
                // quickly.
                toeval = toeval * 1103515245u + 12345u;
                groot.zetFysiekPunt(x, y, Rgb{static_cast<std::uint8_t>(toeval >> 8),
                                              static_cast<std::uint8_t>(toeval >> 16),
                                              static_cast<std::uint8_t>(toeval >> 24)});
            }
        const fs::path doel = map / "groot.bmp";
        bewaarBmp(groot, doel.string());
        const std::string bestand = leesBestand(doel.string());
        // Rounds up to a multiple of 4: width 333 gives 999 bytes and a row of 1000, width 2000
        // exactly 6000.
        const std::size_t rij = (static_cast<std::size_t>(breedte) * 3 + 3) / 4 * 4;
        ASSERT_EQ(bestand.size(), 54 + rij * 600);
        const std::vector<std::uint8_t> inGeheugen = maakBmp(groot);
        EXPECT_EQ(bestand, std::string(inGeheugen.begin(), inGeheugen.end()));
        for (int y = 0; y < groot.hoogte(); ++y) {
            // Picture row 0 is stored last: with 600 rows it begins 599 rows after the header.
            const std::size_t begin = 54 + static_cast<std::size_t>(groot.hoogte() - 1 - y) * rij;
            for (int x = 0; x < groot.breedte(); ++x) {
                const Rgb c = groot.punt(x, y);
                const std::size_t p = begin + 3 * static_cast<std::size_t>(x);
                // A char may be signed, so without the cast a colour value of 200 would compare as
                // -56.
                ASSERT_EQ(static_cast<std::uint8_t>(bestand[p]), c.b) << x << "," << y;
                ASSERT_EQ(static_cast<std::uint8_t>(bestand[p + 1]), c.g) << x << "," << y;
                ASSERT_EQ(static_cast<std::uint8_t>(bestand[p + 2]), c.r) << x << "," << y;
            }
            for (std::size_t p = begin + 3 * static_cast<std::size_t>(breedte); p < begin + rij; ++p)
                ASSERT_EQ(bestand[p], 0) << "padding of row " << y;
        }

        // A write that fails anywhere, also at the seams between pieces,
        // leaves the file before it and nothing else.
        const std::string vorige = bestand;
        // As many whole rows as fit in 256 KiB, and at least one: 262 rows or 262000 bytes at
        // width 333, 43 rows or 258000 bytes at width 2000. It has to match the writer's own piece
        // size, or the limits below miss the seam.
        const std::size_t stuk = std::max<std::size_t>(1, (std::size_t{256} << 10) / rij) * rij;
        for (const std::size_t grens : {std::size_t{54}, 54 + stuk - 1, 54 + stuk, 54 + stuk + 1, bestand.size() - 1}) {
            // A limit the file fits in causes no failure. At width 1 the file is only 2454 bytes,
            // which leaves just the first and last limits.
            if (grens >= bestand.size())
                continue;
            SCOPED_TRACE(grens);
            try {
                bewaarBmp(groot, doel.string(), Schrijfgrens{grens});
                // Reached only when the save did not throw.
                ADD_FAILURE() << "no failure";
            } catch (const Fout& f) {
                EXPECT_STREQ(f.what(), "Stream write error");
            }
            EXPECT_EQ(leesBestand(doel.string()), vorige);
            EXPECT_EQ(inhoud(), (std::vector<std::string>{"groot.bmp"}));
        }
        // Lets the next width start in an empty directory.
        fs::remove(doel);
    }
}

TEST_F(BmpBewaren, Weigeringen)
{
    // On POSIX systems renaming over a file needs write permission on the directory only, so this
    // pins down that a read-only target is refused all the same.
    const fs::path alleenLezen = map / "vast.bmp";
    schrijf(alleenLezen, "oud");
    fs::permissions(alleenLezen, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(fout(alleenLezen.string()), "Cannot create file " + alleenLezen.string());
    EXPECT_EQ(leesBestand(alleenLezen.string()), "oud");

    const fs::path submap = map / "map.bmp";
    fs::create_directory(submap);
    EXPECT_EQ(fout(submap.string()), "Cannot create file " + submap.string());
    EXPECT_TRUE(fs::is_directory(submap));

    // The missing directory must not be created along the way; the listing at the end would show
    // it.
    const std::string zonderMap = (map / "bestaat-niet" / "plan.bmp").string();
    EXPECT_EQ(fout(zonderMap), "Cannot create file " + zonderMap);

    // Not even root may create files here.
    EXPECT_EQ(fout("/proc/tijdweg-plan.bmp"), "Cannot create file /proc/tijdweg-plan.bmp");

    // A NUL in the name is refused rather than cutting the name short (the
    // message, a C string, ends at it).
    const std::string metNul = (map / "plan").string() + std::string(1, '\0') + ".bmp";
    EXPECT_EQ(fout(metNul), "Cannot create file " + (map / "plan").string());

    // Only what the test made itself is left, so none of the refused saves left a file behind.
    EXPECT_EQ(inhoud(), (std::vector<std::string>{"map.bmp", "vast.bmp"}));
}

} // namespace
} // namespace tijdweg::test
