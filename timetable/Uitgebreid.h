#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

namespace tijdweg {

// A binary real with a 64-bit mantissa and a 15-bit exponent, stored as the
// x87 FPU stores its extended type: the sign and biased exponent, and the
// mantissa with its explicit leading bit. Every operation rounds to nearest,
// ties to even, exactly as that FPU does (subnormals, infinities and NaNs
// included), so that kilometre arithmetic gives the same pixel rows on
// machines whose `long double` is another type (WebAssembly's has a 113-bit
// mantissa, ARM's often 53 bits).
class ZachtUitgebreid {
public:
    constexpr ZachtUitgebreid() = default;
    ZachtUitgebreid(double waarde);
    ZachtUitgebreid(std::int32_t waarde);

    static constexpr ZachtUitgebreid uitBits(std::uint16_t tekenEnExponent, std::uint64_t mantisse)
    {
        ZachtUitgebreid x;
        x.tekenEnExponent_ = tekenEnExponent;
        x.mantisse_ = mantisse;
        return x;
    }
    constexpr std::uint16_t tekenEnExponent() const { return tekenEnExponent_; }
    constexpr std::uint64_t mantisse() const { return mantisse_; }

    friend ZachtUitgebreid operator+(const ZachtUitgebreid& a, const ZachtUitgebreid& b);
    friend ZachtUitgebreid operator-(const ZachtUitgebreid& a, const ZachtUitgebreid& b);
    friend ZachtUitgebreid operator*(const ZachtUitgebreid& a, const ZachtUitgebreid& b);
    friend ZachtUitgebreid operator/(const ZachtUitgebreid& a, const ZachtUitgebreid& b);

private:
    std::uint16_t tekenEnExponent_ = 0;
    std::uint64_t mantisse_ = 0;
};

// Toward zero, as std::trunc.
ZachtUitgebreid afgekapt(const ZachtUitgebreid& waarde);

// The low 32 bits of the integer that truncating `waarde` toward zero gives,
// as laag32 of a long double; 0 for an infinity or a NaN.
std::int32_t laag32(const ZachtUitgebreid& waarde);

// The type of the kilometre arithmetic: the machine's own where it is the
// 64-bit-mantissa type, the software one everywhere else.
#if defined(TIJDWEG_ZACHT_UITGEBREID)
using Uitgebreid = ZachtUitgebreid;
#else
using Uitgebreid = std::conditional_t<std::numeric_limits<long double>::digits == 64 &&
                                          std::numeric_limits<long double>::max_exponent == 16384,
                                      long double, ZachtUitgebreid>;
#endif

} // namespace tijdweg
