/*
 * Computes with 80-bit extended reals using integer operations only. An arithmetic operation takes
 * its operands apart with ontleed, settles NaN, infinity and zero first, and then forms a 128-bit
 * intermediate that rondAf rounds once to a 64-bit mantissa. The finite paths therefore rely on
 * both mantissas having their top bit set. The constructors also pass nonzero finite values
 * through rondAf, while afgekapt and laag32 work directly on the stored bits.
 */
#include "timetable/Uitgebreid.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace tijdweg {

namespace {

// Wide enough for the full product of two 64-bit mantissas; __extension__ keeps pedantic builds
// from objecting to the type.
__extension__ typedef unsigned __int128 Breed;

constexpr std::uint16_t tekenbit = 0x8000;
constexpr std::uint16_t maxExponent = 0x7FFF;
// This format stores the leading bit of the mantissa, so the fraction starts at bit 62, the bit
// that marks a NaN as quiet.
constexpr std::uint64_t leidendeBit = std::uint64_t{1} << 63;
constexpr std::uint64_t stilleBit = std::uint64_t{1} << 62;
// A finite value is m * 2^(e - exponentBasis) for the biased exponent e of a
// normal number, and m * 2^(1 - exponentBasis) for a subnormal one.
constexpr int exponentBasis = 16383 + 63;

enum class Soort { nul, eindig, oneindig, geenGetal };

// A value taken apart: finite ones as m * 2^exponent with m's top bit set.
struct Delen {
    bool negatief = false;
    Soort soort = Soort::nul;
    int exponent = 0;
    std::uint64_t m = 0;
};

// Normalizes finite values, subnormal ones included, so that callers need no separate path for
// them. For 1.0 the biased exponent is 16383 and m is 2^63, which gives exponent -63.
Delen ontleed(const ZachtUitgebreid& x)
{
    Delen d;
    d.negatief = (x.tekenEnExponent() & tekenbit) != 0;
    const int e = x.tekenEnExponent() & maxExponent;
    d.m = x.mantisse();
    if (e == maxExponent) {
        // The shift drops the leading bit, since only the fraction tells an infinity from a NaN.
        d.soort = (d.m << 1) == 0 ? Soort::oneindig : Soort::geenGetal;
    } else if (d.m == 0) {
        d.soort = Soort::nul;
    } else {
        d.soort = Soort::eindig;
        const int schuif = std::countl_zero(d.m);
        d.m <<= schuif;
        // A subnormal has the scale of biased exponent 1, not 0; subtracting the shift makes up
        // for the normalization of m.
        d.exponent = (e == 0 ? 1 : e) - exponentBasis - schuif;
    }
    return d;
}

ZachtUitgebreid maak(bool negatief, std::uint16_t exponent, std::uint64_t m)
{
    return ZachtUitgebreid::uitBits(static_cast<std::uint16_t>((negatief ? tekenbit : 0) | exponent), m);
}

ZachtUitgebreid oneindig(bool negatief) { return maak(negatief, maxExponent, leidendeBit); }
ZachtUitgebreid nul(bool negatief) { return maak(negatief, 0, 0); }

// What the FPU returns for an invalid operation such as 0 * infinity.
ZachtUitgebreid standaardGeenGetal() { return maak(true, maxExponent, leidendeBit | stilleBit); }

bool isStil(const ZachtUitgebreid& x) { return (x.mantisse() & stilleBit) != 0; }

ZachtUitgebreid stil(const ZachtUitgebreid& x)
{
    return ZachtUitgebreid::uitBits(x.tekenEnExponent(), x.mantisse() | stilleBit);
}

// The NaN an operation on a NaN returns: a quiet operand before a signalling
// one, otherwise the one with the larger mantissa, made quiet.
ZachtUitgebreid geenGetalVan(const ZachtUitgebreid& a, Soort sa, const ZachtUitgebreid& b, Soort sb)
{
    // Callers come here only when at least one operand is a NaN, so if a is not, b must be.
    if (sa != Soort::geenGetal)
        return stil(b);
    if (sb != Soort::geenGetal)
        return stil(a);
    if (isStil(a) != isStil(b))
        return isStil(a) ? a : b;
    const std::uint64_t ma = a.mantisse() & ~stilleBit;
    const std::uint64_t mb = b.mantisse() & ~stilleBit;
    if (ma != mb)
        return stil(ma > mb ? a : b);
    // With equal mantissas the positive NaN wins, so the result does not depend on operand order.
    return stil((a.tekenEnExponent() & tekenbit) == 0 ? a : b);
}

// Rounds sig * 2^exponent (sig not zero; a set lowest bit may stand for
// anything below it) to the nearest value with a 64-bit mantissa, ties to
// even, and packs it, subnormal, infinite or zero where it falls there.
ZachtUitgebreid rondAf(bool negatief, Breed sig, int exponent)
{
    // A zero sig would count 128 leading zeros, and shifting by that is undefined; callers handle
    // zero beforehand.
    const int voor = static_cast<std::uint64_t>(sig >> 64) != 0 ? std::countl_zero(static_cast<std::uint64_t>(sig >> 64))
                                                                 : 64 + std::countl_zero(static_cast<std::uint64_t>(sig));
    sig <<= voor;
    exponent -= voor;
    // sig now has its top bit at 127: the value is (sig >> 64) * 2^(exponent + 64).
    const int e = exponent + 64 + exponentBasis;
    // For sig 1 and exponent 0 the shift is 127, so e is -127 + 64 + 16446 = 16383, the biased
    // exponent of 1.0.
    if (e >= 1) {
        std::uint64_t m = static_cast<std::uint64_t>(sig >> 64);
        const std::uint64_t rest = static_cast<std::uint64_t>(sig);
        int eAf = e;
        if (rest > leidendeBit || (rest == leidendeBit && (m & 1) != 0)) {
            ++m;
            // Rounding up a mantissa of all ones wraps to 0 and stands for 2^64, which is 2^63
            // with the exponent one higher.
            if (m == 0) {
                m = leidendeBit;
                ++eAf;
            }
        }
        // Tested after rounding, because the carry can itself push the exponent out of range.
        if (eAf >= maxExponent)
            return oneindig(negatief);
        return maak(negatief, static_cast<std::uint16_t>(eAf), m);
    }
    // Subnormal: the mantissa counts units of 2^(1 - exponentBasis).
    const int schuif = 65 - e;
    // The shift is taken from the full sig, so the value is rounded once; rounding to 64 bits
    // first could create a false tie. At e = 0 it is 65, one more than for a normal number. Shifts
    // above 128 leave less than half a unit, hence zero.
    std::uint64_t m = 0;
    bool omhoog = false;
    if (schuif < 128) {
        m = static_cast<std::uint64_t>(sig >> schuif);
        const Breed rest = sig & ((Breed{1} << schuif) - 1);
        const Breed half = Breed{1} << (schuif - 1);
        omhoog = rest > half || (rest == half && (m & 1) != 0);
    } else if (schuif == 128) {
        // The top bit is the half; anything below it rounds up.
        omhoog = (sig << 1) != 0;
    }
    if (omhoog)
        ++m;
    // Rounding up can carry into the top bit, which makes this the smallest normal number, with
    // exponent 1.
    return maak(negatief, (m & leidendeBit) != 0 ? 1 : 0, m);
}

// A right shift that keeps a lost bit as the lowest bit.
Breed schuifRechtsMetRest(Breed x, int n)
{
    if (n == 0)
        return x;
    // Shifting a 128-bit value by 128 or more is undefined, so only the question whether anything
    // was lost remains.
    if (n >= 128)
        return x != 0 ? 1 : 0;
    // Shifting binary 1011 right by 2 gives 10, and the lost 11 turns it into 11. The rounding
    // later sees that the value was not exact.
    const bool verloren = (x & ((Breed{1} << n) - 1)) != 0;
    return (x >> n) | (verloren ? 1 : 0);
}

ZachtUitgebreid telOp(const ZachtUitgebreid& a, const ZachtUitgebreid& bIn, bool aftrekken)
{
    const Delen da = ontleed(a);
    Delen db = ontleed(bIn);
    if (da.soort == Soort::geenGetal || db.soort == Soort::geenGetal)
        return geenGetalVan(a, da.soort, bIn, db.soort);
    // Subtraction becomes addition with b's sign flipped. This comes after the NaN check, so a NaN
    // operand keeps its own sign.
    db.negatief = db.negatief != aftrekken;
    if (da.soort == Soort::oneindig || db.soort == Soort::oneindig) {
        if (da.soort == Soort::oneindig && db.soort == Soort::oneindig && da.negatief != db.negatief)
            return standaardGeenGetal();
        return oneindig(da.soort == Soort::oneindig ? da.negatief : db.negatief);
    }
    // The sum of two zeros is negative only if both are, counting b's flipped sign.
    if (da.soort == Soort::nul && db.soort == Soort::nul)
        return nul(da.negatief && db.negatief);
    // Carries the flipped sign, so that 0 - x returns -x with its mantissa bits untouched.
    const ZachtUitgebreid b = ZachtUitgebreid::uitBits(
        static_cast<std::uint16_t>((bIn.tekenEnExponent() & maxExponent) | (db.negatief ? tekenbit : 0)),
        bIn.mantisse());
    if (da.soort == Soort::nul)
        return b;
    if (db.soort == Soort::nul)
        return a;

    const Delen* groot = &da;
    const Delen* klein = &db;
    // Both top bits are set, so the larger exponent means the larger magnitude; with equal
    // exponents the order is settled at the end.
    if (da.exponent < db.exponent)
        std::swap(groot, klein);
    // Shifting by 63 rather than 64 leaves the top bit free for the carry of g + k, with 63 bits
    // below the mantissa for aligning the smaller operand.
    const Breed g = Breed{groot->m} << 63;
    const Breed k = schuifRechtsMetRest(Breed{klein->m} << 63,
                                        static_cast<int>(std::min<long long>(
                                            static_cast<long long>(groot->exponent) - klein->exponent, 128)));
    const int exponent = groot->exponent - 63;
    if (groot->negatief == klein->negatief)
        return rondAf(groot->negatief, g + k, exponent);
    // Exact cancellation gives positive zero, also for -x + x.
    if (g == k)
        return nul(false);
    // k can exceed g only when the exponents are equal; the result then takes the other operand's
    // sign.
    return g > k ? rondAf(groot->negatief, g - k, exponent) : rondAf(klein->negatief, k - g, exponent);
}

} // namespace

ZachtUitgebreid::ZachtUitgebreid(double waarde)
{
    std::uint64_t bits;
    std::memcpy(&bits, &waarde, sizeof bits);
    const bool negatief = (bits >> 63) != 0;
    const int e = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t breuk = bits & ((std::uint64_t{1} << 52) - 1);
    // The 52 fraction bits move up 11 places to sit right below the leading bit, which keeps a
    // NaN's payload while making it quiet. Finite values are an integer times a power of two: 1.0
    // has e = 1023, so 2^52 * 2^(1023 - 1075). Their 53 bits at most fit the mantissa, so rondAf
    // loses nothing here.
    if (e == 0x7FF)
        *this = breuk == 0 ? oneindig(negatief) : maak(negatief, maxExponent, leidendeBit | stilleBit | (breuk << 11));
    else if (e == 0 && breuk == 0)
        *this = nul(negatief);
    else if (e == 0)
        *this = rondAf(negatief, breuk, -1074);
    else
        *this = rondAf(negatief, breuk | (std::uint64_t{1} << 52), e - 1075);
}

ZachtUitgebreid::ZachtUitgebreid(std::int32_t waarde)
{
    // Widened before negating, so that the lowest int32 becomes 2147483648 instead of overflowing.
    const std::uint64_t grootte = waarde < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(waarde))
                                             : static_cast<std::uint64_t>(waarde);
    *this = grootte == 0 ? nul(false) : rondAf(waarde < 0, grootte, 0);
}

ZachtUitgebreid operator+(const ZachtUitgebreid& a, const ZachtUitgebreid& b) { return telOp(a, b, false); }

ZachtUitgebreid operator-(const ZachtUitgebreid& a, const ZachtUitgebreid& b) { return telOp(a, b, true); }

ZachtUitgebreid operator*(const ZachtUitgebreid& a, const ZachtUitgebreid& b)
{
    const Delen da = ontleed(a);
    const Delen db = ontleed(b);
    if (da.soort == Soort::geenGetal || db.soort == Soort::geenGetal)
        return geenGetalVan(a, da.soort, b, db.soort);
    const bool negatief = da.negatief != db.negatief;
    if (da.soort == Soort::oneindig || db.soort == Soort::oneindig) {
        // Zero times infinity has no meaningful value; any other product with an infinity is
        // infinite.
        if (da.soort == Soort::nul || db.soort == Soort::nul)
            return standaardGeenGetal();
        return oneindig(negatief);
    }
    if (da.soort == Soort::nul || db.soort == Soort::nul)
        return nul(negatief);
    // The product of two normalized mantissas lies between 2^126 and 2^128, so it fits exactly and
    // only rondAf rounds.
    return rondAf(negatief, Breed{da.m} * db.m, da.exponent + db.exponent);
}

ZachtUitgebreid operator/(const ZachtUitgebreid& a, const ZachtUitgebreid& b)
{
    const Delen da = ontleed(a);
    const Delen db = ontleed(b);
    if (da.soort == Soort::geenGetal || db.soort == Soort::geenGetal)
        return geenGetalVan(a, da.soort, b, db.soort);
    const bool negatief = da.negatief != db.negatief;
    // Covers 0/0 and infinity/infinity; after this, a zero divisor gives a signed infinity.
    if (da.soort == db.soort && (da.soort == Soort::oneindig || da.soort == Soort::nul))
        return standaardGeenGetal();
    if (da.soort == Soort::oneindig || db.soort == Soort::nul)
        return oneindig(negatief);
    if (da.soort == Soort::nul || db.soort == Soort::oneindig)
        return nul(negatief);
    // Two long-division steps give at least 126 bits of quotient; what
    // remains only decides a tie.
    const Breed teller = Breed{da.m} << 62;
    // Both mantissas have their top bit set, so q1 stays below 2^63. r1 is smaller than db.m, so
    // it can move up 64 bits without overflow and q2 fits in the low half.
    const Breed q1 = teller / db.m;
    const Breed r1 = teller % db.m;
    const Breed q2 = (r1 << 64) / db.m;
    const Breed r2 = (r1 << 64) % db.m;
    // The quotient was scaled by 2^62 and then 2^64, hence the 126. For 1/1, q1 is 2^62, both
    // remainders are 0, and 2^126 * 2^-126 gives 1.
    return rondAf(negatief, (q1 << 64) | q2 | (r2 != 0 ? 1 : 0), da.exponent - db.exponent - 126);
}

// Drops the fraction by clearing mantissa bits, so it rounds toward zero for both signs.
ZachtUitgebreid afgekapt(const ZachtUitgebreid& waarde)
{
    const int e = waarde.tekenEnExponent() & maxExponent;
    const bool negatief = (waarde.tekenEnExponent() & tekenbit) != 0;
    if (e == maxExponent)
        return (waarde.mantisse() << 1) == 0 ? waarde : stil(waarde);
    const int macht = e - 16383;
    // Magnitudes below 1 become a zero that keeps the sign: -0.5 gives -0.
    if (e == 0 || macht < 0)
        return nul(negatief);
    // From 2^63 up the mantissa has no bits below the units.
    if (macht >= 63)
        return waarde;
    // For 2.5, macht is 1, so the lowest 62 bits go and the top two, binary 10, remain: 2.
    const std::uint64_t breukbits = (std::uint64_t{1} << (63 - macht)) - 1;
    return ZachtUitgebreid::uitBits(waarde.tekenEnExponent(), waarde.mantisse() & ~breukbits);
}

// Takes the low 32 bits of the truncated value straight from the mantissa, so 2^32 + 5 gives 5.
// NaN and infinity give 0, as do magnitudes below 1.
std::int32_t laag32(const ZachtUitgebreid& waarde)
{
    const int e = waarde.tekenEnExponent() & maxExponent;
    if (e == maxExponent || e == 0)
        return 0;
    const int schuif = e - exponentBasis;  // the value is mantisse * 2^schuif
    std::uint32_t laag = 0;
    // Here even the lowest mantissa bit weighs 2^32 or more, so the low half is zero.
    if (schuif >= 32)
        laag = 0;
    else if (schuif >= 0)
        laag = static_cast<std::uint32_t>(waarde.mantisse() << schuif);
    else if (schuif > -64)
        laag = static_cast<std::uint32_t>(waarde.mantisse() >> -schuif);
    // Negated after the shift, so truncation goes toward zero: -3.7 shifts to 3 and becomes -3.
    if ((waarde.tekenEnExponent() & tekenbit) != 0)
        laag = 0u - laag;
    return static_cast<std::int32_t>(laag);
}

} // namespace tijdweg
