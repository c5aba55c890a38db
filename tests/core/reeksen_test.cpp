/*
 * Checks arithmetic on a circle of 2^32 values: repeat j of a series has the value start + j *
 * stap, modulo 2^32. The tests ask how many steps pass before values recur, which repeat first
 * lands in a range, which repeats in an interval land in a set of ranges, and which shifts bring a
 * line onto the columns. Worked cases stand beside random ones, whose answers are compared with a
 * plain walk over the repeats or a direct test of each shift. The random generators have fixed
 * seeds, so a failing case returns on the next run.
 */
#include "diagram/Reeksen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tijdweg {
namespace {

// The number of 32-bit values, one more than maxU32. It needs 64 bits, as do repeat counts,
// because a period can be exactly this long.
constexpr std::uint64_t cirkel = std::uint64_t{1} << 32;
constexpr std::uint32_t maxU32 = 0xFFFFFFFFu;

// Jumps straight to repeat j, for counts too far along to walk to.
std::uint32_t waardeNa(std::uint32_t start, std::uint32_t stap, std::uint64_t j)
{
    // Unsigned products wrap modulo 2^64, which keeps the low 32 bits right.
    return static_cast<std::uint32_t>(start + static_cast<std::uint64_t>(stap) * j);
}

// Both ends belong to the range, so lo == hi is a range of one value.
bool ligtIn(std::uint64_t v, const Bereik& b) { return b.lo <= v && v <= b.hi; }

// Walks the repeats one by one, at most `grens` of them.
std::optional<std::uint64_t> zoekStapVoorStap(std::uint32_t start, std::uint32_t stap, Bereik bereik,
                                              std::uint64_t grens)
{
    // The addition in 32 bits does the wrapping by itself.
    std::uint32_t v = start;
    for (std::uint64_t j = 0; j < grens; ++j, v += stap)
        if (ligtIn(v, bereik))
            return j;
    // Says only that the first `grens` repeats miss. It means that no repeat ever hits when
    // `grens` is at least the period.
    return std::nullopt;
}

std::string beschrijf(std::uint32_t start, std::uint32_t stap, Bereik b)
{
    return "start " + std::to_string(start) + ", stap " + std::to_string(stap) + ", [" + std::to_string(b.lo) + ", " +
           std::to_string(b.hi) + "]";
}

TEST(Periode, StappenTotDeWaardenHerhalen)
{
    struct Geval {
        std::uint32_t stap;
        std::uint64_t periode;
    };
    // The period is 2^32 divided by the largest power of two in the step. 180 = 4 * 45 gives 2^32
    // / 4, an odd step visits each value once, and step 0 is back at once, after 1.
    const std::vector<Geval> gevallen = {
        {0, 1}, {1, cirkel}, {3, cirkel}, {180, cirkel / 4}, {0x100, std::uint64_t{1} << 24},
        {0x80000000u, 2}, {maxU32, cirkel},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE("stap " + std::to_string(g.stap));
        EXPECT_EQ(periode(g.stap), g.periode);
    }
}

TEST(EersteTreffer, UitgekozenGevallen)
{
    struct Geval {
        const char* naam;
        std::uint32_t start;
        std::uint32_t stap;
        Bereik bereik;
        std::optional<std::uint64_t> j;
    };
    // The answer is the smallest j, counted from 0 for the start itself, and nullopt when the
    // series never enters the range. A step of maxU32 counts down by one: from 0 to 4294967000
    // takes 2^32 - 4294967000 = 296 steps. From 1 by 2 only odd values occur, so 10 is never
    // reached.
    const std::vector<Geval> gevallen = {
        {"180 * 6 = 1080", 0, 180, {1000, 1100}, 6},
        {"start already inside", 500, 7, {400, 600}, 0},
        {"whole circle", 123, 456, {0, maxU32}, 0},
        {"one step wraps to zero", 0xFFFFFF00u, 0x100, {0, 0}, 1},
        {"from -1 upwards", maxU32, 1, {5, 10}, 6},
        {"from -1 by two", maxU32, 2, {1, 1}, 1},
        {"counting down: 2^32 - 296", 0, maxU32, {4294967000u, 4294967000u}, 296},
        {"only 0 and 2^31", 0, 0x80000000u, {1, 0x7FFFFFFFu}, std::nullopt},
        {"odd values only", 1, 2, {10, 10}, std::nullopt},
        {"step 0 outside", 5, 0, {6, 10}, std::nullopt},
        {"step 0 inside", 7, 0, {6, 10}, 0},
        // 3 * 2863311531 = 2 * 2^32 + 1.
        {"inverse of 3", 0, 3, {1, 1}, 2863311531u},
        // 3 * 1431655766 = 2^32 + 2, which comes before the hit on 1.
        {"twice the inverse of 3", 0, 3, {1, 2}, 1431655766u},
        // The step is the inverse of 3, so j = (100 - 7) * 3.
        {"inverse of 3 as the step", 7, 2863311531u, {100, 100}, 279},
        // (1 + 2^16)(1 - 2^16) = 1 - 2^32, so j = 12345 * (1 - 2^16) mod 2^32.
        {"step 2^16 + 1", 0, 65537, {12345, 12345}, 3485937721u},
        // Even j gives j, odd j gives j + 2^31.
        {"step 2^31 + 1", 0, 0x80000001u, {1000, 1000}, 1000},
        // Down by 5 from 2^31 - 1: the first wrap comes at j = 429496730; after
        // it v = 6442450943 - 5j, which first drops to 3000004000 or below at
        // j = 688489389 (v = 3000003998).
        {"down by five after a wrap", 0x7FFFFFFFu, 4294967291u, {3000000000u, 3000004000u}, 688489389u},
        {"range at the top of the circle", 0, 0x40000000u, {0xC0000000u, maxU32}, 3},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(eersteTreffer(g.start, g.stap, g.bereik), g.j);
    }
}

TEST(EersteTreffer, GelijkAanStapVoorStapBijGroteWaarden)
{
    struct Geval {
        std::uint32_t start;
        std::uint32_t stap;
        Bereik bereik;
    };
    // Each of these hits within a few hundred thousand steps.
    const std::vector<Geval> gevallen = {
        {123456789u, 2654435769u, {4000000000u, 4000009999u}},
        {4294967000u, 1000003u, {500, 5000}},
        {4294967295u, 4294967295u, {4294000000u, 4294000100u}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(beschrijf(g.start, g.stap, g.bereik));
        const auto gelopen = zoekStapVoorStap(g.start, g.stap, g.bereik, 4'000'000);
        // Without a hit in the walk there would be no known answer to compare with.
        ASSERT_TRUE(gelopen.has_value());
        EXPECT_EQ(eersteTreffer(g.start, g.stap, g.bereik), gelopen);
    }
}

// Draws the number of bits first and then a width below that power of two, so narrow ranges turn
// up about as often as wide ones. A width drawn evenly from 32 bits would nearly always be huge.
Bereik willekeurigBereik(std::mt19937& rng, int maxBreedteBits)
{
    const std::uint64_t lo = rng();
    const std::uint64_t breedte = std::uniform_int_distribution<std::uint64_t>(
        0, (std::uint64_t{1} << std::uniform_int_distribution<int>(0, maxBreedteBits)(rng)) - 1)(rng);
    // The range is cut off at the top of the circle instead of wrapping, which keeps lo <= hi.
    return {lo, std::min<std::uint64_t>(lo + breedte, maxU32)};
}

TEST(EersteTreffer, GelijkAanStapVoorStapOverEenHelePeriode)
{
    // Steps with at least 16 trailing zero bits come back to the start
    // within 2^16 repeats, so the walk sees every value there is.
    std::mt19937 rng(20240611);
    for (int i = 0; i < 400; ++i) {
        const int nullen = std::uniform_int_distribution<int>(16, 32)(rng);
        // Shifting a 32-bit value by 32 is undefined, and the generator's result type may be that
        // narrow, so 32 zero bits are written as step 0. The cast drops what is shifted out at the
        // top.
        const auto stap = nullen == 32 ? 0u : static_cast<std::uint32_t>(rng() << nullen);
        const std::uint32_t start = rng();
        const Bereik bereik = willekeurigBereik(rng, 32);
        SCOPED_TRACE(beschrijf(start, stap, bereik));
        ASSERT_LE(periode(stap), std::uint64_t{1} << 16);
        // After a full period the same values return, so a walk of that length that finds nothing
        // proves there is no hit.
        EXPECT_EQ(eersteTreffer(start, stap, bereik), zoekStapVoorStap(start, stap, bereik, periode(stap)));
    }
}

TEST(EersteTreffer, GelijkAanStapVoorStapBijElkeStapgrootte)
{
    std::mt19937 rng(77);
    constexpr std::uint64_t grens = std::uint64_t{1} << 20;
    for (int i = 0; i < 300; ++i) {
        std::uint32_t stap = rng();
        if (i % 3 == 0)
            stap %= 2000;  // small steps that wrap only now and then
        const std::uint32_t start = rng();
        Bereik bereik = willekeurigBereik(rng, 30);
        // Widens narrow ranges to 2^14 + 1 values, unless the top of the circle cuts them. A
        // period above 2^20 means at most 11 trailing zero bits in the step, so the values visited
        // lie at most 2^11 apart, and a range this wide must hold one of them. The branch for hits
        // beyond the walk relies on that.
        if (bereik.hi - bereik.lo < (1u << 14))
            bereik.hi = std::min<std::uint64_t>(bereik.lo + (1u << 14), maxU32);
        SCOPED_TRACE(beschrijf(start, stap, bereik));
        const auto gelopen = zoekStapVoorStap(start, stap, bereik, std::min(grens, periode(stap)));
        const auto gevonden = eersteTreffer(start, stap, bereik);
        if (gelopen) {
            EXPECT_EQ(gevonden, gelopen);
        } else if (periode(stap) <= grens) {
            // The walk went through the whole period here, so its empty result is final.
            EXPECT_EQ(gevonden, std::nullopt);
        } else {
            // Beyond the walk: the answer must lie further on and be a hit.
            ASSERT_TRUE(gevonden.has_value());
            // The walk has ruled out each j below `grens`.
            EXPECT_GE(*gevonden, grens);
            EXPECT_TRUE(ligtIn(waardeNa(start, stap, *gevonden), bereik));
        }
    }
}

// The slow counterpart of alleTreffers: both van and tot are included, the result is in rising
// order, and van > tot gives nothing.
std::vector<std::uint64_t> allesStapVoorStap(std::uint32_t start, std::uint32_t stap, std::uint64_t van,
                                              std::uint64_t tot, const std::vector<Bereik>& bereiken)
{
    std::vector<std::uint64_t> uit;
    for (std::uint64_t j = van; j <= tot; ++j) {
        const std::uint32_t v = waardeNa(start, stap, j);
        for (const Bereik& b : bereiken)
            if (ligtIn(v, b)) {
                uit.push_back(j);
                // One range is enough; without the break a value in two overlapping ranges would
                // list its repeat twice.
                break;
            }
    }
    return uit;
}

TEST(AlleTreffers, UitgekozenGevallen)
{
    struct Geval {
        const char* naam;
        std::uint32_t start;
        std::uint32_t stap;
        std::uint64_t van;
        std::uint64_t tot;
        std::vector<Bereik> bereiken;
        std::vector<std::uint64_t> treffers;
    };
    // The treffers are repeat numbers, not values. In the case beyond 2^32, repeats cirkel + 5 to
    // cirkel + 7 have the values 5 to 7, and cirkel + 8 gives 8, just outside {0, 7}. With step 0
    // the value stays 7, so each repeat from 3 to 6 counts.
    const std::vector<Geval> gevallen = {
        {"one hit", 0, 180, 0, 30, {{1000, 1100}}, {6}},
        {"hit before the first repeat asked for", 0, 180, 7, 30, {{1000, 1100}}, {}},
        {"empty interval", 0, 180, 5, 4, {{0, maxU32}}, {}},
        {"overlapping ranges list each repeat once", 0, 180, 0, 10, {{400, 900}, {0, 500}}, {0, 1, 2, 3, 4, 5}},
        {"touching ranges", 0, 50, 0, 5, {{100, 199}, {0, 99}}, {0, 1, 2, 3}},
        // 4294967000 + 100j: 4294967200 at j = 2, then 4, 104, ..., 404 at j = 7.
        {"across the wrap", 4294967000u, 100, 0, 10, {{0, 500}, {4294967200u, maxU32}}, {2, 3, 4, 5, 6, 7}},
        {"step 0", 7, 0, 3, 6, {{7, 7}}, {3, 4, 5, 6}},
        {"repeats beyond 2^32", 0, 1, cirkel + 5, cirkel + 10, {{0, 7}}, {cirkel + 5, cirkel + 6, cirkel + 7}},
        {"no ranges", 0, 1, 0, 10, {}, {}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(alleTreffers(g.start, g.stap, g.van, g.tot, g.bereiken), g.treffers);
    }
}

TEST(AlleTreffers, GelijkAanStapVoorStap)
{
    std::mt19937 rng(4242);
    for (int i = 0; i < 300; ++i) {
        const std::uint32_t start = rng();
        std::uint32_t stap = rng();
        if (i % 4 == 0)
            stap %= 5000;
        // Leaves at most 12 bits of the step at the top, so these series repeat within 4096 steps,
        // often inside the interval examined.
        if (i % 7 == 0)
            stap <<= 20;
        // Starts up to 2^34, four times the longest period, so the count of repeats has to be kept
        // in more than 32 bits.
        const std::uint64_t van = std::uniform_int_distribution<std::uint64_t>(0, std::uint64_t{1} << 34)(rng);
        const std::uint64_t tot = van + std::uniform_int_distribution<std::uint64_t>(0, 3000)(rng);
        std::vector<Bereik> bereiken;
        const int aantal = std::uniform_int_distribution<int>(1, 4)(rng);
        for (int k = 0; k < aantal; ++k)
            bereiken.push_back(willekeurigBereik(rng, 32));
        SCOPED_TRACE("start " + std::to_string(start) + ", stap " + std::to_string(stap) + ", j " +
                     std::to_string(van) + " .. " + std::to_string(tot) + ", " + std::to_string(aantal) +
                     " ranges");
        EXPECT_EQ(alleTreffers(start, stap, van, tot, bereiken), allesStapVoorStap(start, stap, van, tot, bereiken));
    }
}

TEST(VoegSamen, OverlappendeEnRakendeBereiken)
{
    struct Geval {
        const char* naam;
        std::vector<Bereik> in;
        std::vector<Bereik> uit;
    };
    // Ranges touch when no whole number lies between them: {0, 4} and {5, 9} become {0, 9}, while
    // {0, 4} and {6, 9} stay apart because 5 is missing. {15, 16} disappears inside {12, 20}. The
    // last case ends at maxU32, where end + 1 no longer fits in 32 bits.
    const std::vector<Geval> gevallen = {
        {"none", {}, {}},
        {"unsorted, touching and nested", {{12, 20}, {5, 9}, {0, 4}, {15, 16}}, {{0, 9}, {12, 20}}},
        {"gap of one value stays", {{0, 4}, {6, 9}}, {{0, 4}, {6, 9}}},
        {"overlap at the top", {{maxU32, maxU32}, {0xFFFFFF00u, maxU32}}, {{0xFFFFFF00u, maxU32}}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::vector<Bereik> samen = voegSamen(g.in);
        // The loop below indexes both lists, so it may run only when they are equally long.
        ASSERT_EQ(samen.size(), g.uit.size());
        for (std::size_t i = 0; i < samen.size(); ++i) {
            EXPECT_EQ(samen[i].lo, g.uit[i].lo) << "range " << i;
            EXPECT_EQ(samen[i].hi, g.uit[i].hi) << "range " << i;
        }
    }
}

TEST(ZichtbareVerschuivingen, PreciesDieWaarvanDeLijnDeKolommenRaakt)
{
    // A line from x1 to x2 can touch columns 0 .. breedte-1 when its left end
    // is not right of the last column and its right end not left of column 0.
    std::mt19937 rng(99);
    for (int i = 0; i < 300; ++i) {
        const std::uint32_t a = i % 2 == 0 ? rng() : rng() % 4000;
        // Every third b lies less than 3000 past a, as for a short line; the others are anywhere
        // on the circle.
        const std::uint32_t b = i % 3 == 0 ? a + rng() % 3000 : rng();
        const std::int64_t breedte = std::uniform_int_distribution<std::int64_t>(1, 32767)(rng);
        const std::vector<Bereik> zichtbaar = zichtbareVerschuivingen(a, b, breedte);
        SCOPED_TRACE("a " + std::to_string(a) + ", b " + std::to_string(b) + ", breedte " + std::to_string(breedte));

        // Shifts that put either end on the edges of the columns or of the
        // 32-bit range, and some anywhere.
        std::vector<std::uint32_t> verschuivingen;
        // The shift doel - eind puts that end exactly on doel. With a = 5 and doel = -1 it is 2^32
        // - 6, and 5 + 2^32 - 6 read as signed is -1.
        for (const std::uint32_t eind : {a, b})
            for (const std::int64_t doel : {std::int64_t{-1}, std::int64_t{0}, breedte - 1, breedte,
                                            std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX}})
                verschuivingen.push_back(static_cast<std::uint32_t>(doel) - eind);
        for (int k = 0; k < 20; ++k)
            verschuivingen.push_back(rng());

        for (const std::uint32_t d : verschuivingen) {
            // Each end wraps separately. When the shift brings one end to 2147483647 and the other
            // just past it, the second becomes -2147483648 and the line spans all the columns.
            const auto x1 = static_cast<std::int32_t>(a + d);
            const auto x2 = static_cast<std::int32_t>(b + d);
            const bool raakt = std::min(x1, x2) <= breedte - 1 && std::max(x1, x2) >= 0;
            bool gevonden = false;
            for (const Bereik& r : zichtbaar)
                gevonden = gevonden || ligtIn(d, r);
            // Compares both ways: a shift that shows the line must be in a range, and one that
            // does not must be in none.
            EXPECT_EQ(gevonden, raakt) << "shift " << d << ": " << x1 << " to " << x2;
        }
    }
}

} // namespace
} // namespace tijdweg
