// The surface's lines and rectangles against plain per-pixel versions of the
// same rules, on many random cases: lines on the surface, across its edges,
// far outside it, solid and dotted, horizontal, vertical, flat, steep and
// diagonal, each drawn over the lines before it.

#include "diagram/Lijnregel.h"
#include "diagram/Oppervlak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tijdweg {
namespace {

// A picture kept as plainly as possible: one Rgb per pixel.
struct Beeld {
    int breedte;
    int hoogte;
    std::vector<Rgb> punten;

    Beeld(int b, int h) : breedte(b), hoogte(h), punten(static_cast<std::size_t>(b) * h, wit) {}

    void zet(std::int64_t x, std::int64_t y, Rgb kleur)
    {
        if (x >= 0 && x < breedte && y >= 0 && y < hoogte)
            punten[static_cast<std::size_t>(y) * breedte + x] = kleur;
    }
};

// The line rule, one major coordinate of the surface at a time, so that a
// line of any length costs one surface side: each pixel as the rule's
// written form places it, set on its own and dropped off the surface.
void referentieLijn(Beeld& b, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Rgb kleur,
                    bool gestippeld)
{
    const Lijnregel regel(x1, y1, x2, y2);
    const std::int64_t zijde = regel.xHoofd() ? b.breedte : b.hoogte;
    for (std::int64_t m = 0; m < zijde; ++m) {
        const std::int64_t i = (m - regel.hoofdStart()) * regel.hoofdRichting();
        if (i < 0 || i >= regel.aantal())
            continue;
        const Punt p = regel.pixel(i);
        b.zet(p.x, p.y, gestippeld && !stippelGekleurd(i) ? wit : kleur);
    }
}

void referentieRechthoek(Beeld& b, std::int64_t links, std::int64_t boven, std::int64_t rechts, std::int64_t onder,
                         Rgb kleur)
{
    for (std::int64_t y = boven; y < onder; ++y)
        for (std::int64_t x = links; x < rechts; ++x)
            b.zet(x, y, kleur);
}

// The first pixel where the two differ, or "" when none does.
std::string verschil(const Oppervlak& o, const Beeld& b)
{
    for (int y = 0; y < b.hoogte; ++y)
        for (int x = 0; x < b.breedte; ++x) {
            const Rgb w = o.punt(x, y);
            const Rgb v = b.punten[static_cast<std::size_t>(y) * b.breedte + x];
            if (!(w == v)) {
                std::ostringstream uit;
                uit << "pixel " << x << "," << y << " is " << int{w.r} << "," << int{w.g} << "," << int{w.b}
                    << ", should be " << int{v.r} << "," << int{v.g} << "," << int{v.b};
                return uit.str();
            }
        }
    return {};
}

class Toeval {
public:
    explicit Toeval(std::uint32_t zaad) : gen_(zaad) {}
    std::int64_t tussen(std::int64_t lo, std::int64_t hi)
    {
        return lo + static_cast<std::int64_t>(gen_() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    Rgb kleur()
    {
        static constexpr Rgb kleuren[] = {{0, 128, 0}, {255, 0, 0}, {0, 128, 128}, {0, 0, 0}, {180, 180, 180}};
        return kleuren[tussen(0, 4)];
    }

private:
    std::mt19937 gen_;
};

struct Lijnsoort {
    const char* naam;
    // Coordinates of the start are drawn from [lo, hi] around the surface,
    // the shape from the kind below.
    std::int64_t marge;  // how far beyond the surface a start may lie
    std::int64_t lengte;  // the largest |dx| or |dy|
    enum Vorm { vrij, horizontaal, verticaal, diagonaal, vlak, steil } vorm;
};

class Lijnen : public testing::TestWithParam<Lijnsoort> {};

TEST_P(Lijnen, GelijkAanDeRegelPerPixel)
{
    const Lijnsoort soort = GetParam();
    Toeval toeval(20261215);
    for (int oppervlak = 0; oppervlak < 60; ++oppervlak) {
        const int breedte = static_cast<int>(toeval.tussen(1, 70));
        const int hoogte = static_cast<int>(toeval.tussen(1, 50));
        Oppervlak o = Oppervlak::maak(breedte, hoogte);
        Beeld b(breedte, hoogte);
        for (int lijn = 0; lijn < 80; ++lijn) {
            const std::int64_t x1 = toeval.tussen(-soort.marge, breedte - 1 + soort.marge);
            const std::int64_t y1 = toeval.tussen(-soort.marge, hoogte - 1 + soort.marge);
            std::int64_t dx = toeval.tussen(-soort.lengte, soort.lengte);
            std::int64_t dy = toeval.tussen(-soort.lengte, soort.lengte);
            switch (soort.vorm) {
            case Lijnsoort::vrij: break;
            case Lijnsoort::horizontaal: dy = 0; break;
            case Lijnsoort::verticaal: dx = 0; break;
            case Lijnsoort::diagonaal: dy = toeval.tussen(0, 1) ? dx : -dx; break;
            case Lijnsoort::vlak:
                if (std::llabs(dy) > std::llabs(dx))
                    std::swap(dx, dy);
                break;
            case Lijnsoort::steil:
                if (std::llabs(dx) > std::llabs(dy))
                    std::swap(dx, dy);
                break;
            }
            const Rgb kleur = toeval.kleur();
            const bool gestippeld = toeval.tussen(0, 3) == 0;
            o.lijn(x1, y1, x1 + dx, y1 + dy, kleur, gestippeld);
            referentieLijn(b, x1, y1, x1 + dx, y1 + dy, kleur, gestippeld);
            const std::string fout = verschil(o, b);
            ASSERT_EQ(fout, "") << breedte << " x " << hoogte << ", line " << x1 << "," << y1 << " to " << x1 + dx
                                << "," << y1 + dy << (gestippeld ? " dotted" : " solid");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Willekeurig, Lijnen,
    testing::Values(Lijnsoort{"binnen", 0, 80, Lijnsoort::vrij}, Lijnsoort{"overDeRand", 30, 120, Lijnsoort::vrij},
                    Lijnsoort{"horizontaal", 20, 150, Lijnsoort::horizontaal},
                    Lijnsoort{"verticaal", 20, 100, Lijnsoort::verticaal},
                    Lijnsoort{"diagonaal", 20, 100, Lijnsoort::diagonaal}, Lijnsoort{"vlak", 10, 100, Lijnsoort::vlak},
                    Lijnsoort{"steil", 10, 100, Lijnsoort::steil},
                    Lijnsoort{"kort", 3, 3, Lijnsoort::vrij},
                    Lijnsoort{"verWeg", 100000, 300000, Lijnsoort::vrij}),
    [](const testing::TestParamInfo<Lijnsoort>& info) { return std::string(info.param.naam); });

TEST(Lijnregel, PixelsVanKleineLijnen)
{
    struct Geval {
        Punt van, naar;
        std::vector<Punt> pixels;
    };
    const std::vector<Geval> gevallen = {
        {{0, 0}, {0, 0}, {}},
        {{0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}}},
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        // Half a step is rounded up.
        {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{0, 0}, {-4, -1}, {{0, 0}, {-1, 0}, {-2, -1}, {-3, -1}}},
        {{0, 0}, {1, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {{5, 5}, {2, 8}, {{5, 5}, {4, 6}, {3, 7}}},
        {{0, 0}, {2, -6}, {{0, 0}, {0, -1}, {1, -2}, {1, -3}, {1, -4}, {2, -5}}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.van.x) + "," + std::to_string(g.van.y) + " to " + std::to_string(g.naar.x) +
                     "," + std::to_string(g.naar.y));
        const Lijnregel regel(g.van.x, g.van.y, g.naar.x, g.naar.y);
        std::vector<Punt> pixels;
        for (std::int64_t i = 0; i < regel.aantal(); ++i)
            pixels.push_back(regel.pixel(i));
        EXPECT_EQ(pixels, g.pixels);
    }
    std::string stippels;
    for (std::int64_t i = 0; i < 14; ++i)
        stippels += stippelGekleurd(i) ? 'G' : '.';
    EXPECT_EQ(stippels, "GGG...GGG...GG");
}

TEST(Lijnen, UiterstenVan32Bits)
{
    // Lines between the far corners of the 32-bit plane cross a small
    // surface in a few pixels; both versions must find the same ones.
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    const std::int64_t punten[] = {lo, lo / 2, -1, 0, 1, 7, 20, hi / 2, hi};
    Oppervlak o = Oppervlak::maak(21, 13);
    Beeld b(21, 13);
    Toeval toeval(7);
    for (const std::int64_t x1 : punten)
        for (const std::int64_t y1 : punten)
            for (int k = 0; k < 6; ++k) {
                const std::int64_t x2 = punten[toeval.tussen(0, 8)];
                const std::int64_t y2 = punten[toeval.tussen(0, 8)];
                const Rgb kleur = toeval.kleur();
                o.lijn(x1, y1, x2, y2, kleur, k % 2 == 1);
                referentieLijn(b, x1, y1, x2, y2, kleur, k % 2 == 1);
                ASSERT_EQ(verschil(o, b), "") << x1 << "," << y1 << " to " << x2 << "," << y2;
            }
}

TEST(Lijnen, LangsteLijnenDoorHetOppervlak)
{
    // Lines of nearly 2^15 pixels and more, with every kind of slope, placed
    // so that they pass through a small surface at a random pixel of theirs:
    // far from their start the rounding of the minor offset is hardest to
    // get right.
    Toeval toeval(32767);
    Oppervlak o = Oppervlak::maak(40, 30);
    Beeld b(40, 30);
    for (int lijn = 0; lijn < 3000; ++lijn) {
        const std::int64_t n = toeval.tussen(32000, 33000);
        const std::int64_t a = toeval.tussen(0, 5) == 0 ? toeval.tussen(0, 3) : toeval.tussen(0, n);
        const bool xHoofd = toeval.tussen(0, 1) == 0;
        const std::int64_t hoofdTeken = toeval.tussen(0, 1) ? 1 : -1;
        const std::int64_t bijTeken = toeval.tussen(0, 1) ? 1 : -1;
        const std::int64_t i = toeval.tussen(0, n - 1);
        const std::int64_t bij = Lijnregel::bijVerschuiving(i, a, n);
        const std::int64_t hoofdStart = toeval.tussen(0, xHoofd ? 39 : 29) - hoofdTeken * i;
        const std::int64_t bijStart = toeval.tussen(0, xHoofd ? 29 : 39) - bijTeken * bij;
        const std::int64_t hoofdEind = hoofdStart + hoofdTeken * n;
        const std::int64_t bijEind = bijStart + bijTeken * a;
        const std::int64_t x1 = xHoofd ? hoofdStart : bijStart;
        const std::int64_t y1 = xHoofd ? bijStart : hoofdStart;
        const std::int64_t x2 = xHoofd ? hoofdEind : bijEind;
        const std::int64_t y2 = xHoofd ? bijEind : hoofdEind;
        const Rgb kleur = toeval.kleur();
        const bool gestippeld = toeval.tussen(0, 3) == 0;
        o.lijn(x1, y1, x2, y2, kleur, gestippeld);
        referentieLijn(b, x1, y1, x2, y2, kleur, gestippeld);
        ASSERT_EQ(verschil(o, b), "") << x1 << "," << y1 << " to " << x2 << "," << y2;
    }

    // The longest lines a surface can hold whole.
    for (const bool steil : {false, true}) {
        const int lang = 32767;
        Oppervlak s = steil ? Oppervlak::maak(3, lang) : Oppervlak::maak(lang, 3);
        Beeld r(s.breedte(), s.hoogte());
        for (const auto& [van, naar, gestippeld] : {std::tuple{0, 2, false}, {2, 1, true}, {1, 0, false}}) {
            const std::int64_t x1 = steil ? van : 0;
            const std::int64_t y1 = steil ? 0 : van;
            const std::int64_t x2 = steil ? naar : lang - 1;
            const std::int64_t y2 = steil ? lang - 1 : naar;
            s.lijn(x2, y2, x1, y1, Rgb{0, 0, 255}, gestippeld);
            referentieLijn(r, x2, y2, x1, y1, Rgb{0, 0, 255}, gestippeld);
            ASSERT_EQ(verschil(s, r), "") << x2 << "," << y2 << " to " << x1 << "," << y1;
        }
    }
}

TEST(Rechthoeken, GelijkAanDeRegelPerPixel)
{
    Toeval toeval(42);
    for (int oppervlak = 0; oppervlak < 40; ++oppervlak) {
        const int breedte = static_cast<int>(toeval.tussen(1, 60));
        const int hoogte = static_cast<int>(toeval.tussen(1, 40));
        Oppervlak o = Oppervlak::maak(breedte, hoogte);
        Beeld b(breedte, hoogte);
        for (int vak = 0; vak < 40; ++vak) {
            const std::int64_t links = toeval.tussen(-15, breedte + 15);
            const std::int64_t rechts = toeval.tussen(-15, breedte + 15);
            const std::int64_t boven = toeval.tussen(-15, hoogte + 15);
            const std::int64_t onder = toeval.tussen(-15, hoogte + 15);
            const Rgb kleur = toeval.kleur();
            o.vulRechthoek(links, boven, rechts, onder, kleur);
            referentieRechthoek(b, links, boven, rechts, onder, kleur);
            ASSERT_EQ(verschil(o, b), "") << breedte << " x " << hoogte << ", box " << links << "," << boven << " to "
                                          << rechts << "," << onder;
        }
    }
}

// A memory source that hands out blocks from the free store and remembers
// what it gave and got back.
class Telgeheugen final : public Puntengeheugen {
public:
    std::vector<std::pair<std::uint8_t*, std::size_t>> genomen;
    std::vector<std::pair<std::uint8_t*, std::size_t>> teruggegeven;

    std::uint8_t* neem(std::size_t bytes) override
    {
        auto* p = new std::uint8_t[bytes];
        std::fill(p, p + bytes, std::uint8_t{0x5A});  // not white, so the surface must paint it
        genomen.emplace_back(p, bytes);
        return p;
    }
    void geefTerug(std::uint8_t* punten, std::size_t bytes) noexcept override
    {
        teruggegeven.emplace_back(punten, bytes);
        delete[] punten;
    }
};

TEST(Oppervlak, PuntenUitEenEigenGeheugen)
{
    Telgeheugen geheugen;
    {
        Oppervlak o = Oppervlak::maak(7, 5, {}, &geheugen);
        ASSERT_EQ(geheugen.genomen.size(), 1u);
        EXPECT_EQ(geheugen.genomen[0].second, 7u * 5u * 3u);
        EXPECT_EQ(o.rij(0), geheugen.genomen[0].first);
        Beeld wit(7, 5);
        EXPECT_EQ(verschil(o, wit), "");
        o.lijn(0, 4, 7, 0, Rgb{255, 0, 0}, false);
        referentieLijn(wit, 0, 4, 7, 0, Rgb{255, 0, 0}, false);
        EXPECT_EQ(verschil(o, wit), "");
        // Moving the surface keeps the same pixels; only one owner gives them back.
        Oppervlak verplaatst = std::move(o);
        EXPECT_EQ(verschil(verplaatst, wit), "");
        EXPECT_TRUE(geheugen.teruggegeven.empty());
    }
    ASSERT_EQ(geheugen.teruggegeven.size(), 1u);
    EXPECT_EQ(geheugen.teruggegeven[0], geheugen.genomen[0]);
}

} // namespace
} // namespace tijdweg
