#include "diagram/Oppervlak.h"

#include "diagram/Lijnregel.h"
#include "timetable/Fout.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tijdweg {

namespace {

// One pixel of a line in the pen's colour; a dotted pen paints the pixels
// with i mod 6 >= 3 white. `fase` is i mod 6, moved on to the next pixel's.
template <bool gestippeld>
void zetLijnpunt(std::uint8_t* p, int& fase, Rgb kleur)
{
    if constexpr (gestippeld) {
        Oppervlak::zetPixel(p, stippelGekleurd(fase) ? kleur : wit);
        fase = fase == stippelPeriode - 1 ? 0 : fase + 1;
    } else {
        Oppervlak::zetPixel(p, kleur);
    }
}

// Pixels of a long line (2^15 pixels or more, so it crosses the surface's
// edge) that lie on the surface: `aantal` of them from `p` on, one step of
// `hoofdStap` bytes per pixel along the major axis, and a step of `bijStap`
// bytes along the minor axis wherever the rounded offset
// floor((2*i*a + n) / (2*n)) goes up: whenever its remainder, which grows by
// `stap` = 2a per pixel, reaches `noemer` = 2n. The remainder starts at
// `rest`, the dotted pen at phase `fase` (i mod 6). 2n must lie below 2^31.
template <bool gestippeld>
void lijnOpOppervlak(std::uint8_t* p, std::ptrdiff_t hoofdStap, std::ptrdiff_t bijStap, std::int64_t aantal,
                     std::uint32_t noemer, std::uint32_t stap, std::uint32_t rest, int fase, Rgb kleur)
{
    for (std::int64_t i = 0; i < aantal; ++i) {
        zetLijnpunt<gestippeld>(p, fase, kleur);
        rest += stap;
        if (rest >= noemer) {
            rest -= noemer;
            p += bijStap;
        }
        p += hoofdStap;
    }
}

// Lines shorter than 2^15 pixels, which are all lines with both ends on the
// surface, are walked in fixed point: pixel i lies i major steps and
// floor(i*a/n + 1/2) minor steps from the line's start, and that offset is
// kept with 48 fraction bits, advanced by a step rounded up. The rounding
// makes the kept value too large by less than i*a*2^-48 < 2^-18, while
// i*a/n + 1/2, a multiple of 1/(2n), lies at least 1/(2n) > 2^-16 below
// the next integer whenever it is not one itself; so its floor is always the
// exact one. Unlike the remainder loop, no pixel waits for a comparison
// made at the one before it.
constexpr std::int64_t vastePuntGrens = std::int64_t{1} << 15;
constexpr int breukBits = 48;

// 2^48 / n rounded up, for the short lines that make up most of a diagram,
// so that their step costs a multiplication instead of a division.
struct Omgekeerden {
    std::uint64_t waarde[256]{};
    constexpr Omgekeerden()
    {
        for (std::uint64_t n = 1; n < 256; ++n)
            waarde[n] = ((std::uint64_t{1} << breukBits) + n - 1) / n;
    }
};
constexpr Omgekeerden omgekeerden;

// The fixed-point step a/n for 0 <= a <= n < 2^15; a * ceil(2^48/n) exceeds
// a * 2^48/n by less than a, well within the bound above.
std::uint64_t vasteStap(std::int64_t n, std::int64_t a)
{
    const auto un = static_cast<std::uint64_t>(n);
    const std::uint64_t omgekeerde =
        un < 256 ? omgekeerden.waarde[un] : ((std::uint64_t{1} << breukBits) + un - 1) / un;
    return static_cast<std::uint64_t>(a) * omgekeerde;
}

// Pixels i = eerste .. eerste + aantal - 1 (at least one) of a line shorter
// than 2^15 pixels with fixed-point step `stap`; `p` is pixel eerste. The
// fraction is kept in the top bits of a 64-bit word, so that adding the
// step carries out exactly where the minor offset goes up, and the carry
// chooses between the two byte steps: the walk is one add and one choice
// per pixel.
template <bool gestippeld>
void vasteLijn(std::uint8_t* p, std::ptrdiff_t hoofdStap, std::ptrdiff_t bijStap, std::int64_t eerste,
               std::int64_t aantal, std::uint64_t stap, Rgb kleur)
{
    constexpr int schuif = 64 - breukBits;
    // A diagonal's step is one whole minor step and a sliver; the whole
    // step joins the major one.
    hoofdStap += static_cast<std::ptrdiff_t>(stap >> breukBits) * bijStap;
    const std::uint64_t breuk = stap << schuif;
    // Only the fraction at pixel eerste is kept: p already holds its whole part.
    std::uint64_t plaats = ((std::uint64_t{1} << (breukBits - 1)) + static_cast<std::uint64_t>(eerste) * stap)
                           << schuif;
    int fase = static_cast<int>(eerste % stippelPeriode);
    for (;;) {
        zetLijnpunt<gestippeld>(p, fase, kleur);
        if (--aantal == 0)
            break;
        const std::uint64_t voor = plaats;
        plaats += breuk;
        p += hoofdStap + (plaats < voor ? bijStap : 0);
    }
}

// Colours `aantal` pixels side by side, starting at the pixel `p`.
void vulRij(std::uint8_t* p, std::int64_t aantal, Rgb kleur)
{
    // Sixteen pixels are 48 bytes, copied a block at a time.
    if (aantal >= 16) {
        std::uint8_t blok[48];
        for (int i = 0; i < 16; ++i)
            Oppervlak::zetPixel(blok + 3 * i, kleur);
        for (; aantal >= 16; aantal -= 16, p += 48)
            std::memcpy(p, blok, sizeof blok);
    }
    for (; aantal > 0; --aantal, p += 3)
        Oppervlak::zetPixel(p, kleur);
}

} // namespace

Oppervlak Oppervlak::maak(std::int64_t breedte, std::int64_t hoogte, Groottegrens grens, Puntengeheugen* geheugen)
{
    if (!grens.laatToe(breedte, hoogte))
        gooiBitmapFout(breedte, hoogte);
    return Oppervlak(static_cast<int>(breedte), static_cast<int>(hoogte), geheugen);
}

Oppervlak::Oppervlak(int breedte, int hoogte, Puntengeheugen* geheugen)
    : breedte_(breedte), hoogte_(hoogte), punten_(nullptr, Teruggave{geheugen, rijLengte() * hoogte})
{
    const std::size_t bytes = rijLengte() * hoogte;
    punten_.reset(geheugen ? geheugen->neem(bytes) : new std::uint8_t[bytes]);
    std::memset(punten_.get(), 0xFF, bytes);
}

void Oppervlak::Teruggave::operator()(std::uint8_t* punten) const noexcept
{
    if (geheugen)
        geheugen->geefTerug(punten, bytes);
    else
        delete[] punten;
}

Rgb Oppervlak::punt(int x, int y) const
{
    const std::uint8_t* p = punten_.get() + (static_cast<std::size_t>(y) * breedte_ + x) * 3;
    return Rgb{p[2], p[1], p[0]};
}

void Oppervlak::vulRechthoek(std::int64_t links, std::int64_t boven, std::int64_t rechts, std::int64_t onder,
                             Rgb kleur)
{
    const std::int64_t x0 = std::clamp<std::int64_t>(links, 0, breedte_);
    const std::int64_t x1 = std::clamp<std::int64_t>(rechts, 0, breedte_);
    const std::int64_t y0 = std::clamp<std::int64_t>(boven, 0, hoogte_);
    const std::int64_t y1 = std::clamp<std::int64_t>(onder, 0, hoogte_);
    if (x0 >= x1)
        return;
    for (std::int64_t y = y0; y < y1; ++y)
        vulRij(punten_.get() + static_cast<std::size_t>(y) * rijLengte() + static_cast<std::size_t>(x0) * 3, x1 - x0,
               kleur);
}

void Oppervlak::lijn(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Pen pen)
{
    // Nearly every line of a diagram has both ends on the surface, and then
    // every pixel between them lies on it too. Such a line is walked with
    // byte steps and no bounds checks; any other is clipped pixel by pixel.
    const auto breedte = static_cast<std::uint64_t>(breedte_);
    const auto hoogte = static_cast<std::uint64_t>(hoogte_);
    if (static_cast<std::uint64_t>(x1) >= breedte || static_cast<std::uint64_t>(x2) >= breedte ||
        static_cast<std::uint64_t>(y1) >= hoogte || static_cast<std::uint64_t>(y2) >= hoogte) {
        lijnGeknipt(x1, y1, x2, y2, pen);
        return;
    }
    const Rgb kleur = pen.kleur();
    const bool gestippeld = pen.gestippeld();
    // All four lie below 32768 now.
    const auto dx = static_cast<std::int32_t>(x2 - x1);
    const auto dy = static_cast<std::int32_t>(y2 - y1);
    const std::int32_t adx = dx < 0 ? -dx : dx;
    const std::int32_t ady = dy < 0 ? -dy : dy;
    const auto rij = static_cast<std::ptrdiff_t>(rijLengte());
    std::uint8_t* p = punten_.get() + y1 * rij + x1 * 3;
    // Steep and flat lines share one loop, told apart only by their steps,
    // so that the mix of both in a diagram costs no branch per line.
    const bool xHoofd = adx >= ady;
    const std::int32_t n = xHoofd ? adx : ady;
    if (n == 0)
        return;
    const std::ptrdiff_t stapX = dx > 0 ? 3 : -3;
    const std::ptrdiff_t stapY = dy > 0 ? rij : -rij;
    const std::ptrdiff_t hoofdStap = xHoofd ? stapX : stapY;
    const std::ptrdiff_t bijStap = xHoofd ? stapY : stapX;
    const std::uint64_t stap = vasteStap(n, xHoofd ? ady : adx);
    if (gestippeld) [[unlikely]] {
        vasteLijn<true>(p, hoofdStap, bijStap, 0, n, stap, kleur);
    } else if (ady == 0 && adx >= 16) {
        // A long solid horizontal line is one run of a row. (Short ones
        // take the common path, which keeps this branch predictable.)
        vulRij(dx > 0 ? p : p - 3 * (adx - 1), adx, kleur);
    } else {
        vasteLijn<false>(p, hoofdStap, bijStap, 0, n, stap, kleur);
    }
}

void Oppervlak::lijnGeknipt(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Pen pen)
{
    const Rgb kleur = pen.kleur();
    const bool gestippeld = pen.gestippeld();
    const Lijnregel regel(x1, y1, x2, y2);
    const std::int64_t n = regel.aantal();
    // A line wholly beside the surface, such as a train running on past
    // the diagram's last hour, has nothing to draw.
    if (n == 0 || std::max(x1, x2) < 0 || std::min(x1, x2) >= breedte_ || std::max(y1, y2) < 0 ||
        std::min(y1, y2) >= hoogte_)
        return;

    const bool xHoofd = regel.xHoofd();
    const std::int64_t hoofdStart = regel.hoofdStart();
    const std::int64_t bijStart = regel.bijStart();
    const int hoofdRichting = regel.hoofdRichting();
    const int bijRichting = regel.bijRichting();
    const std::int64_t a = regel.bijLengte();
    const std::int64_t hoofdGrens = xHoofd ? breedte_ : hoogte_;
    const std::int64_t bijGrens = xHoofd ? hoogte_ : breedte_;

    // Only the steps whose major and minor coordinates lie on the surface
    // are walked, so a line of any length costs at most one surface side.
    std::int64_t eerste = 0;
    std::int64_t laatste = 0;
    regel.bereik(0, hoofdGrens - 1, eerste, laatste);
    if (eerste > laatste)
        return;
    regel.bijBereik(0, bijGrens - 1, eerste, laatste);
    if (eerste > laatste)
        return;

    // Every pixel of eerste .. laatste lies on the surface now. Lines of any
    // sensible length are walked without bounds checks, starting at the
    // pixel of step eerste.
    const auto rij = static_cast<std::ptrdiff_t>(rijLengte());
    const std::ptrdiff_t hoofdStap = hoofdRichting * (xHoofd ? 3 : rij);
    const std::ptrdiff_t bijStap = bijRichting * (xHoofd ? rij : 3);
    const auto punt = [&](std::int64_t bijOffset) {
        const std::int64_t hoofd = hoofdStart + hoofdRichting * eerste;
        const std::int64_t bij = bijStart + bijRichting * bijOffset;
        return punten_.get() + (xHoofd ? bij * rij + hoofd * 3 : hoofd * rij + bij * 3);
    };

    // Shorter than 2^15 pixels: the same loop as lines wholly on the
    // surface, whose fixed point gives the first pixel's minor offset too.
    if (n < vastePuntGrens) {
        const std::uint64_t vast = vasteStap(n, a);
        const auto bijOffset = static_cast<std::int64_t>(
            ((std::uint64_t{1} << (breukBits - 1)) + static_cast<std::uint64_t>(eerste) * vast) >> breukBits);
        if (gestippeld)
            vasteLijn<true>(punt(bijOffset), hoofdStap, bijStap, eerste, laatste - eerste + 1, vast, kleur);
        else
            vasteLijn<false>(punt(bijOffset), hoofdStap, bijStap, eerste, laatste - eerste + 1, vast, kleur);
        return;
    }

    // Longer: the minor offset is kept as quotient and remainder and
    // advanced by 2*a per step.
    const std::int64_t noemer = 2 * n;
    std::int64_t bijOffset = Lijnregel::bijVerschuiving(eerste, a, n);
    std::int64_t rest = Lijnregel::bijRest(eerste, a, n);
    const std::int64_t stap = 2 * a;
    if (n < (std::int64_t{1} << 30)) {
        const auto teken = [&](auto lijnfunctie) {
            lijnfunctie(punt(bijOffset), hoofdStap, bijStap, laatste - eerste + 1, static_cast<std::uint32_t>(noemer),
                        static_cast<std::uint32_t>(stap), static_cast<std::uint32_t>(rest),
                        static_cast<int>(eerste % stippelPeriode), kleur);
        };
        if (gestippeld)
            teken(lijnOpOppervlak<true>);
        else
            teken(lijnOpOppervlak<false>);
        return;
    }

    for (std::int64_t i = eerste; i <= laatste; ++i) {
        const std::int64_t hoofd = hoofdStart + hoofdRichting * i;
        const std::int64_t bij = bijStart + bijRichting * bijOffset;
        if (bij >= 0 && bij < bijGrens) {
            const Rgb c = gestippeld && !stippelGekleurd(i) ? wit : kleur;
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
