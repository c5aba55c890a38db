#include "diagram/Oppervlak.h"

#include "diagram/Reeksen.h"
#include "timetable/Fout.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tijdweg {

Oppervlak Oppervlak::maak(std::int64_t breedte, std::int64_t hoogte, Groottegrens grens)
{
    if (breedte < 1 || hoogte < 1 || breedte > grens.zijde || hoogte > grens.zijde || breedte * hoogte > grens.punten)
        gooiBitmapFout(breedte, hoogte);
    return Oppervlak(static_cast<int>(breedte), static_cast<int>(hoogte));
}

Oppervlak::Oppervlak(int breedte, int hoogte)
    : breedte_(breedte), hoogte_(hoogte), punten_(static_cast<std::size_t>(breedte) * hoogte * 3, 0xFF)
{
}

Rgb Oppervlak::punt(int x, int y) const
{
    const std::uint8_t* p = punten_.data() + (static_cast<std::size_t>(y) * breedte_ + x) * 3;
    return Rgb{p[0], p[1], p[2]};
}

void Oppervlak::vulRechthoek(std::int64_t links, std::int64_t boven, std::int64_t rechts, std::int64_t onder,
                             Rgb kleur)
{
    const int x0 = static_cast<int>(std::clamp<std::int64_t>(links, 0, breedte_));
    const int x1 = static_cast<int>(std::clamp<std::int64_t>(rechts, 0, breedte_));
    const int y0 = static_cast<int>(std::clamp<std::int64_t>(boven, 0, hoogte_));
    const int y1 = static_cast<int>(std::clamp<std::int64_t>(onder, 0, hoogte_));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            zetFysiekPunt(x, y, kleur);
}

namespace {

// The range of steps i in [0, n-1] for which start + richting * i lies in [0, grens-1].
bool stapBereik(std::int64_t start, int richting, std::int64_t n, std::int64_t grens, std::int64_t& eerste,
                std::int64_t& laatste)
{
    std::int64_t lo = 0;
    std::int64_t hi = n - 1;
    if (richting > 0) {
        lo = std::max(lo, -start);
        hi = std::min(hi, grens - 1 - start);
    } else if (richting < 0) {
        lo = std::max(lo, start - (grens - 1));
        hi = std::min(hi, start);
    } else if (start < 0 || start >= grens) {
        return false;
    }
    eerste = lo;
    laatste = hi;
    return lo <= hi;
}

} // namespace

void Oppervlak::lijn(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Rgb kleur, bool gestippeld)
{
    const std::int64_t dx = x2 - x1;
    const std::int64_t dy = y2 - y1;
    const std::int64_t adx = std::llabs(dx);
    const std::int64_t ady = std::llabs(dy);
    const std::int64_t n = std::max(adx, ady);
    if (n == 0)
        return;

    const bool xHoofd = adx >= ady;
    const std::int64_t hoofdStart = xHoofd ? x1 : y1;
    const std::int64_t bijStart = xHoofd ? y1 : x1;
    const int hoofdRichting = (xHoofd ? dx : dy) > 0 ? 1 : -1;
    const int bijRichting = (xHoofd ? dy : dx) > 0 ? 1 : ((xHoofd ? dy : dx) < 0 ? -1 : 0);
    const std::int64_t a = xHoofd ? ady : adx;  // the minor extent
    const std::int64_t hoofdGrens = xHoofd ? breedte_ : hoogte_;
    const std::int64_t bijGrens = xHoofd ? hoogte_ : breedte_;

    // Only the steps whose major coordinate lies on the surface are walked,
    // so a line of any length costs at most one surface side.
    std::int64_t eerste = 0;
    std::int64_t laatste = 0;
    if (!stapBereik(hoofdStart, hoofdRichting, n, hoofdGrens, eerste, laatste))
        return;

    // The minor offset floor((2*i*a + n) / (2*n)) is kept as quotient and
    // remainder and advanced by 2*a per step.
    const std::int64_t noemer = 2 * n;
    const Breed teller =
        static_cast<Breed>(2) * static_cast<Breed>(eerste) * static_cast<Breed>(a) +
        static_cast<Breed>(n);
    std::int64_t bijOffset = static_cast<std::int64_t>(teller / static_cast<Breed>(noemer));
    std::int64_t rest = static_cast<std::int64_t>(teller % static_cast<Breed>(noemer));
    const std::int64_t stap = 2 * a;

    for (std::int64_t i = eerste; i <= laatste; ++i) {
        const std::int64_t hoofd = hoofdStart + hoofdRichting * i;
        const std::int64_t bij = bijStart + bijRichting * bijOffset;
        if (bij >= 0 && bij < bijGrens) {
            const Rgb c = (gestippeld && (i % 6) >= 3) ? wit : kleur;
            if (xHoofd)
                zetFysiekPunt(static_cast<int>(hoofd), static_cast<int>(bij), c);
            else
                zetFysiekPunt(static_cast<int>(bij), static_cast<int>(hoofd), c);
        }
        rest += stap;
        if (rest >= noemer) {
            rest -= noemer;
            ++bijOffset;
        }
    }
}

} // namespace tijdweg
