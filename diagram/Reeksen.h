#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tijdweg {

// Products of two 64-bit values, where 32-bit coordinates are multiplied by
// step counts.
__extension__ typedef unsigned __int128 Breed;

// Arithmetic on the 32-bit circle, for finding the repeats of a diagram that
// can show on the surface without walking all of them. A value v(j) =
// (start + j * stap) mod 2^32 is what a 32-bit coordinate becomes after j
// repeats of a shift by `stap`.

// A closed range [lo, hi] of values 0 .. 2^32-1 (not wrapping).
struct Bereik {
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;
};

// The number of repeats after which v(j) comes back to v(0): 2^32 / gcd(stap, 2^32).
std::uint64_t periode(std::uint32_t stap);

// The smallest j >= 0 with v(j) in [lo, hi], if any.
std::optional<std::uint64_t> eersteTreffer(std::uint32_t start, std::uint32_t stap, Bereik bereik);

// Calls `bezoek(j)` for every j in [van, tot] with v(j) in one of the
// ranges, each j once, range by range (so not in increasing order overall);
// stops early when `bezoek` returns false.
void voorElkeTreffer(std::uint32_t start, std::uint32_t stap, std::uint64_t van, std::uint64_t tot,
                     const std::vector<Bereik>& bereiken, const std::function<bool(std::uint64_t)>& bezoek);

// Every j in [van, tot] with v(j) in one of the ranges, in increasing order.
// The ranges may overlap; each j is listed once.
std::vector<std::uint64_t> alleTreffers(std::uint32_t start, std::uint32_t stap, std::uint64_t van, std::uint64_t tot,
                                        const std::vector<Bereik>& bereiken);

// The ranges of shifts d for which the signed 32-bit value (a + d) mod 2^32
// lies in [lo, hi] (lo <= hi, both signed).
std::vector<Bereik> verschuivingenNaar(std::uint32_t a, std::int64_t lo, std::int64_t hi);

// The shifts d for which a line from (a + d) to (b + d), both taken as signed
// 32-bit values, can touch the columns 0 .. breedte-1.
std::vector<Bereik> zichtbareVerschuivingen(std::uint32_t a, std::uint32_t b, std::int64_t breedte);

// The values that lie in both sets of ranges.
std::vector<Bereik> doorsnede(const std::vector<Bereik>& a, const std::vector<Bereik>& b);

// Sorts and merges ranges into disjoint ones.
std::vector<Bereik> voegSamen(std::vector<Bereik> bereiken);

} // namespace tijdweg
