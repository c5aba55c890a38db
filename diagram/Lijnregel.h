#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace tijdweg {

// A pixel's centre: (column, row) of the bitmap.
struct Punt {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend constexpr bool operator==(Punt, Punt) = default;
};

// The dotted pen: pixel i of a line has the pen's colour when i mod 6 < 3,
// and is painted white otherwise. The pattern starts again with every line.
inline constexpr std::int64_t stippelPeriode = 6;
constexpr bool stippelGekleurd(std::int64_t i)
{
    return i % stippelPeriode < stippelPeriode / 2;
}

// The diagram's line rule from (x1, y1) to (x2, y2): with n the larger of
// |dx| and |dy| and a the smaller, pixel i (0 .. n-1) lies i steps along the
// major axis and floor((2*i*a + n) / (2*n)) steps along the minor one, the
// offset rounded half up; the end pixel is never drawn. This is its one
// written form: the bitmap's fast walkers are proven equal to it by the
// tests, and the vector paths and the tests' models use it.
class Lijnregel {
public:
    constexpr Lijnregel(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
        : x1_(x1), y1_(y1), dx_(x2 - x1), dy_(y2 - y1), n_(std::max(abs64(dx_), abs64(dy_)))
    {
    }

    // The number of pixels drawn.
    constexpr std::int64_t aantal() const { return n_; }
    constexpr bool xHoofd() const { return abs64(dx_) >= abs64(dy_); }
    constexpr bool langsAs() const { return dx_ == 0 || dy_ == 0; }
    // a: the extent along the minor axis.
    constexpr std::int64_t bijLengte() const { return xHoofd() ? abs64(dy_) : abs64(dx_); }
    // The start and the direction (-1, 0 or 1) along either axis.
    constexpr std::int64_t hoofdStart() const { return xHoofd() ? x1_ : y1_; }
    constexpr std::int64_t bijStart() const { return xHoofd() ? y1_ : x1_; }
    constexpr int hoofdRichting() const { return teken(xHoofd() ? dx_ : dy_); }
    constexpr int bijRichting() const { return teken(xHoofd() ? dy_ : dx_); }

    // floor((2*i*a + n) / (2*n)), exact for every line of 64-bit ends.
    static constexpr std::int64_t bijVerschuiving(std::int64_t i, std::int64_t a, std::int64_t n)
    {
        // With 0 <= i, a <= n < 2^30 the sum stays below 2^61: 64 bits give
        // the same quotient, without a 128-bit division.
        if (n < (std::int64_t{1} << 30) && i >= 0 && i <= n && a >= 0 && a <= n)
            return (2 * i * a + n) / (2 * n);
        return static_cast<std::int64_t>((BreedMetTeken{2} * i * a + n) / (BreedMetTeken{2} * n));
    }

    // What is left over in that division, (2*i*a + n) mod (2*n), for a walker
    // that moves the offset on by 2*a per pixel.
    static constexpr std::int64_t bijRest(std::int64_t i, std::int64_t a, std::int64_t n)
    {
        return static_cast<std::int64_t>((BreedMetTeken{2} * i * a + n) % (BreedMetTeken{2} * n));
    }

    constexpr Punt pixel(std::int64_t i) const
    {
        const std::int64_t h = hoofdRichting() * i;
        const std::int64_t b = bijRichting() * bijVerschuiving(i, bijLengte(), n_);
        return xHoofd() ? Punt{x1_ + h, y1_ + b} : Punt{x1_ + b, y1_ + h};
    }

    // The pixels whose major coordinate lies in [lo, hi], as a range van ..
    // tot of i within 0 .. n-1; empty when van > tot.
    constexpr void bereik(std::int64_t lo, std::int64_t hi, std::int64_t& van, std::int64_t& tot) const
    {
        const bool vooruit = hoofdRichting() > 0;
        van = std::max<std::int64_t>(vooruit ? lo - hoofdStart() : hoofdStart() - hi, 0);
        tot = std::min<std::int64_t>(vooruit ? hi - hoofdStart() : hoofdStart() - lo, n_ - 1);
    }

    // Narrows van .. tot to the pixels whose minor coordinate lies in
    // [lo, hi] as well; the offset never goes down, so they are a range.
    constexpr void bijBereik(std::int64_t lo, std::int64_t hi, std::int64_t& van, std::int64_t& tot) const
    {
        const int richting = bijRichting();
        if (richting == 0) {
            if (bijStart() < lo || bijStart() > hi)
                tot = van - 1;
            return;
        }
        // The offsets that stay inside: vanaf .. totEnMet.
        const std::int64_t vanaf = richting > 0 ? lo - bijStart() : bijStart() - hi;
        const std::int64_t totEnMet = richting > 0 ? hi - bijStart() : bijStart() - lo;
        if (totEnMet < 0) {
            tot = van - 1;
            return;
        }
        const std::int64_t a = bijLengte();
        // offset(i) >= vanaf  <=>  2*i*a + n >= 2*n*vanaf
        if (vanaf > 0) {
            const BreedMetTeken teller = BreedMetTeken{2} * n_ * vanaf - n_;
            van = std::max<std::int64_t>(van, static_cast<std::int64_t>((teller + 2 * a - 1) / (2 * a)));
        }
        // offset(i) <= totEnMet  <=>  2*i*a + n <= 2*n*(totEnMet + 1) - 1
        const BreedMetTeken teller = BreedMetTeken{2} * n_ * (BreedMetTeken{totEnMet} + 1) - n_ - 1;
        if (teller / (2 * a) < tot)
            tot = static_cast<std::int64_t>(teller / (2 * a));
    }

private:
    __extension__ typedef __int128 BreedMetTeken;

    static constexpr std::int64_t abs64(std::int64_t v) { return v < 0 ? -v : v; }
    static constexpr int teken(std::int64_t v) { return (v > 0) - (v < 0); }

    std::int64_t x1_;
    std::int64_t y1_;
    std::int64_t dx_;
    std::int64_t dy_;
    std::int64_t n_;
};

} // namespace tijdweg
