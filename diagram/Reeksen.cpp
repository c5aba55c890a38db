/*
 * Finds the repeats of a fixed shift that bring a 32-bit coordinate into given ranges, by
 * computing each next hit instead of trying every repeat. One half turns a coordinate and a span
 * of columns into ranges of shifts, cut where they wrap at 2^32 so that each range runs upwards.
 * The other half merges such ranges and jumps from hit to hit, each jump being one recursive
 * modular search. No state is kept between calls.
 */
#include "diagram/Reeksen.h"

#include <algorithm>

namespace tijdweg {

namespace {

using u128 = Breed;
constexpr std::uint64_t cirkel = std::uint64_t{1} << 32;
constexpr std::uint64_t geen = ~std::uint64_t{0};

// The smallest x >= 0 with (a * x) mod m in [lo, hi], for 0 <= lo <= hi < m.
// A Euclid-like descent: when no multiple of a falls in [lo, hi] directly,
// the question becomes one about the wrap-arounds, modulo a.
std::uint64_t kleinsteVeelvoud(std::uint64_t a, std::uint64_t m, std::uint64_t lo, std::uint64_t hi)
{
    a %= m;
    if (lo == 0)
        return 0;
    if (a == 0)
        return geen;
    // (a * x) mod m lies in [lo, hi] exactly when ((m - a) * x) mod m lies in [m - hi, m - lo]; lo
    // > 0 here, so m - lo stays below m.
    if (2 * a > m)  // mirror, so that a is at most half of m
        return kleinsteVeelvoud(m - a, m, m - hi, m - lo);
    const std::uint64_t x = (lo + a - 1) / a;
    if (static_cast<u128>(a) * x <= hi)
        return x;
    // No multiple of a lies in [lo, hi], so both ends keep their order modulo a. After y wraps a *
    // x = m * y + v, so (-m * y) mod a must fall in [lo % a, hi % a], and the smallest y gives the
    // smallest x. For a = 5, m = 16 and [3, 4], y is 1 and x = (3 + 16 + 4) / 5 = 4: 20 mod 16 =
    // 4. The modulus at least halves each time, which bounds the depth.
    const std::uint64_t y = kleinsteVeelvoud(a - m % a, a, lo % a, hi % a);
    if (y == geen)
        return geen;
    return static_cast<std::uint64_t>((static_cast<u128>(lo) + static_cast<u128>(m) * y + a - 1) / a);
}

void voegToe(std::vector<Bereik>& uit, std::uint64_t lo, std::uint64_t lengte)
{
    // A range of `lengte` values from lo, wrapping at 2^32.
    if (lengte == 0)
        return;
    if (lengte >= cirkel) {
        uit.push_back({0, cirkel - 1});
        return;
    }
    lo %= cirkel;
    const std::uint64_t hi = lo + lengte - 1;
    if (hi < cirkel) {
        uit.push_back({lo, hi});
    } else {
        // Two values before the wrap and three after it: lo = 2^32 - 2 with length 5 gives [2^32 -
        // 2, 2^32 - 1] and [0, 2].
        uit.push_back({lo, cirkel - 1});
        uit.push_back({0, hi - cirkel});
    }
}

} // namespace

std::uint64_t periode(std::uint32_t stap)
{
    // __builtin_ctz is undefined for 0. Otherwise the trailing zeros give the gcd: stap = 12 has
    // two, so the period is 2^30.
    if (stap == 0)
        return 1;
    return cirkel >> __builtin_ctz(stap);
}

std::optional<std::uint64_t> eersteTreffer(std::uint32_t start, std::uint32_t stap, Bereik bereik)
{
    // v(j) in [lo, hi]  <=>  (stap * j) mod 2^32 in [lo - start, hi - start], which may wrap.
    const std::uint64_t lo = (bereik.lo + cirkel - start) % cirkel;
    const std::uint64_t hi = (bereik.hi + cirkel - start) % cirkel;
    std::uint64_t beste = geen;
    if (lo <= hi) {
        beste = kleinsteVeelvoud(stap, cirkel, lo, hi);
    } else {
        // The shifted range wraps when start itself lies in it past its low end, so the part from
        // 0 answers 0 at once. `geen` is the largest value and loses to a real hit in min.
        beste = std::min(kleinsteVeelvoud(stap, cirkel, lo, cirkel - 1), kleinsteVeelvoud(stap, cirkel, 0, hi));
    }
    if (beste == geen)
        return std::nullopt;
    return beste;
}

void voorElkeTreffer(std::uint32_t start, std::uint32_t stap, std::uint64_t van, std::uint64_t tot,
                     const std::vector<Bereik>& bereiken, const std::function<bool(std::uint64_t)>& bezoek)
{
    // Merging first makes the ranges disjoint, so no j is visited twice.
    for (const Bereik& bereik : voegSamen(bereiken)) {
        std::uint64_t j = van;
        while (j <= tot) {
            // The product may overflow 64 bits harmlessly, since only its value modulo 2^32
            // counts.
            const auto startJ = static_cast<std::uint32_t>(start + static_cast<std::uint64_t>(stap) * j);
            const auto verder = eersteTreffer(startJ, stap, bereik);
            // Compared with what is left, so that j + *verder is not formed beyond tot.
            if (!verder || *verder > tot - j)
                break;
            j += *verder;
            if (!bezoek(j))
                return;
            ++j;
        }
    }
}

std::vector<std::uint64_t> alleTreffers(std::uint32_t start, std::uint32_t stap, std::uint64_t van, std::uint64_t tot,
                                        const std::vector<Bereik>& bereiken)
{
    std::vector<std::uint64_t> uit;
    voorElkeTreffer(start, stap, van, tot, bereiken, [&](std::uint64_t j) {
        uit.push_back(j);
        return true;
    });
    std::sort(uit.begin(), uit.end());
    return uit;
}

std::vector<Bereik> doorsnede(const std::vector<Bereik>& a, const std::vector<Bereik>& b)
{
    std::vector<Bereik> uit;
    for (const Bereik& x : a)
        for (const Bereik& y : b) {
            const std::uint64_t lo = std::max(x.lo, y.lo);
            const std::uint64_t hi = std::min(x.hi, y.hi);
            if (lo <= hi)
                uit.push_back({lo, hi});
        }
    return uit;
}

std::vector<Bereik> verschuivingenNaar(std::uint32_t a, std::int64_t lo, std::int64_t hi)
{
    std::vector<Bereik> uit;
    lo = std::max<std::int64_t>(lo, INT32_MIN);
    hi = std::min<std::int64_t>(hi, INT32_MAX);
    if (lo > hi)
        return uit;
    const std::uint64_t doel = static_cast<std::uint64_t>(lo) % cirkel;  // lo as an unsigned 32-bit value
    // For a = 5 and columns 0 .. 9 the shifts run from -5 to 4, stored as [2^32 - 5, 2^32 - 1] and
    // [0, 4].
    voegToe(uit, (doel + cirkel - a) % cirkel, static_cast<std::uint64_t>(hi - lo) + 1);
    return uit;
}

std::vector<Bereik> zichtbareVerschuivingen(std::uint32_t a, std::uint32_t b, std::int64_t breedte)
{
    std::vector<Bereik> uit = verschuivingenNaar(a, 0, breedte - 1);
    for (const Bereik& r : verschuivingenNaar(b, 0, breedte - 1))
        uit.push_back(r);
    // Both ends off the surface on opposite sides: the line crosses it.
    for (const auto& [links, rechts] : {std::pair{a, b}, std::pair{b, a}})
        for (const Bereik& r : doorsnede(verschuivingenNaar(links, INT32_MIN, -1),
                                         verschuivingenNaar(rechts, breedte, INT32_MAX)))
            uit.push_back(r);
    // A shift that shows both ends is found twice, so the ranges can overlap until merged here.
    return voegSamen(std::move(uit));
}

std::vector<Bereik> voegSamen(std::vector<Bereik> bereiken)
{
    std::sort(bereiken.begin(), bereiken.end(), [](const Bereik& x, const Bereik& y) { return x.lo < y.lo; });
    std::vector<Bereik> uit;
    for (const Bereik& r : bereiken) {
        // Ranges that only touch merge too: [0, 4] and [5, 9] become [0, 9]. The max keeps the
        // longer end when r lies inside the previous range.
        if (!uit.empty() && r.lo <= uit.back().hi + 1)
            uit.back().hi = std::max(uit.back().hi, r.hi);
        else
            uit.push_back(r);
    }
    return uit;
}

} // namespace tijdweg
