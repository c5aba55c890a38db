/*
 * Checks the software extended-precision type bit for bit against the processor's own long double.
 * Operands are kept as raw sign, exponent and mantissa bits, turned into both number types, put
 * through the same operation and turned back into bits for the comparison. The operands come from
 * a fixed list of edge cases and from generators with fixed seeds, so a failure can be repeated.
 * Conversions, truncation and the low 32 bits are compared in the same way, and the last test runs
 * a whole row calculation. Each test first checks that long double has the expected format and
 * skips otherwise, because the bit helpers rely on that layout.
 */
#include "timetable/Reken32.h"
#include "timetable/Uitgebreid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tijdweg {
namespace {

// The software type is compared with the machine's own 64-bit-mantissa long
// double, bit for bit; elsewhere there is nothing to compare it with.
constexpr bool echtUitgebreid =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;

// Comparing these fields is stricter than comparing the numbers: +0 and -0 differ, and two NaNs
// are equal when their bits are, where a floating-point comparison would say the opposite in both
// cases.
struct Bits {
    std::uint16_t tekenEnExponent = 0;
    std::uint64_t mantisse = 0;
    bool operator==(const Bits&) const = default;
};

std::string toon(const Bits& b)
{
    std::ostringstream s;
    s << std::hex << b.tekenEnExponent << ':' << b.mantisse;
    return s.str();
}

// The mantissa lies in the first 8 bytes and the sign with the exponent in the next 2. Further
// bytes of a long double are padding with no fixed contents, so they are left out of the
// comparison.
Bits bitsVan(long double x)
{
    unsigned char ruw[sizeof(long double)];
    std::memcpy(ruw, &x, sizeof x);
    Bits b;
    std::memcpy(&b.mantisse, ruw, 8);
    std::memcpy(&b.tekenEnExponent, ruw + 8, 2);
    return b;
}

Bits bitsVan(const ZachtUitgebreid& x) { return {x.tekenEnExponent(), x.mantisse()}; }

long double echt(const Bits& b)
{
    // Zeroed first, so that the padding bytes copied into x have a defined value.
    unsigned char ruw[sizeof(long double)] = {};
    std::memcpy(ruw, &b.mantisse, 8);
    std::memcpy(ruw + 8, &b.tekenEnExponent, 2);
    long double x;
    std::memcpy(&x, ruw, sizeof x);
    return x;
}

ZachtUitgebreid zacht(const Bits& b) { return ZachtUitgebreid::uitBits(b.tekenEnExponent, b.mantisse); }

// The leading mantissa bit, which this format stores explicitly. It is set in normal numbers and
// clear in zeros and subnormals, so 1 is exponent 0x3FFF with just this bit.
constexpr std::uint64_t top = std::uint64_t{1} << 63;

// Operands where rounding, cancellation, the subnormal range, overflow and
// the special values all show.
std::vector<Bits> randgevallen()
{
    std::vector<Bits> uit = {
        {0x0000, 0},                       // +0
        {0x8000, 0},                       // -0
        {0x0000, 1},                       // smallest subnormal
        {0x0000, top - 1},                 // largest subnormal
        {0x0001, top},                     // smallest normal
        {0x0001, top | 1},
        {0x3FFF, top},                     // 1
        {0x3FFF, top | 1},                 // 1 + ulp
        {0x3FFE, ~std::uint64_t{0}},       // 1 - ulp/2
        {0x3FFF, top | (top >> 1)},        // 1.5
        {0x3FBF, top},                     // 2^-64: half an ulp of 1
        {0x3FBF, top | (top >> 1)},        // 1.5 * 2^-64
        {0x3FC0, top},                     // 2^-63: an ulp of 1
        {0x403E, top},                     // 2^63
        {0x403E, ~std::uint64_t{0}},       // 2^64 - 1
        {0x403F, top},                     // 2^64
        {0x405E, top | 0x12345},           // about 2^95
        {0x7FFE, ~std::uint64_t{0}},       // largest finite
        {0xFFFE, ~std::uint64_t{0}},
        {0x7FFF, top},                     // +inf
        {0xFFFF, top},                     // -inf
        {0xFFFF, top | (top >> 1)},        // the default NaN
        {0x7FFF, top | (top >> 1) | 77},   // a quiet NaN
        {0x7FFF, top | 12345},             // a signalling NaN
    };
    // Widening a double is exact. Even 5e-324, subnormal as a double, becomes a normal number here
    // because the exponent range is larger.
    for (const double d : {0.3, 1e-20, 60.0, 9.2e18, 4294967296.0, -2.5, 1e308, 5e-324, 2.2250738585072014e-308})
        uit.push_back(bitsVan(static_cast<long double>(d)));
    // The smallest value is written as a difference because 2147483648 itself does not fit in an
    // int.
    for (const std::int32_t i : {1, -1, 7, 24, 1000000007, -2147483647 - 1, 2147483647})
        uit.push_back(bitsVan(static_cast<long double>(i)));
    return uit;
}

// A random finite value in the canonical encoding, the exponent around
// `rond` (or anywhere when negative).
Bits willekeurig(std::mt19937_64& toeval, int rond)
{
    Bits b;
    int e;
    if (rond < 0) {
        // The remainder stops at 0x7FFE, since exponent 0x7FFF is kept for infinities and NaNs and
        // the result must be finite.
        e = static_cast<int>(toeval() % 0x7FFF);
    } else {
        // The offset runs from -65 to 65, just past the 64 bits of the mantissa, so a sum with a
        // neighbour ranges from full overlap to an operand that only affects rounding.
        e = rond + static_cast<int>(toeval() % 131) - 65;
        e = std::clamp(e, 0, 0x7FFE);
    }
    std::uint64_t m = toeval();
    // Runs of zeros at the end make ties and exact results common.
    m &= ~std::uint64_t{0} << (toeval() % 4 == 0 ? toeval() % 64 : 0);
    // Keeps the encoding canonical: exponent 0 needs a clear top bit, every other exponent a set
    // one.
    m = e == 0 ? (m & (top - 1)) : (m | top);
    b.tekenEnExponent = static_cast<std::uint16_t>(e | ((toeval() & 1) ? 0x8000 : 0));
    b.mantisse = m;
    return b;
}

// One operator in two forms, so that the same operands can go through the machine and through the
// software type.
struct Bewerking {
    const char* naam;
    std::function<long double(long double, long double)> echt;
    std::function<ZachtUitgebreid(const ZachtUitgebreid&, const ZachtUitgebreid&)> zacht;
};

const std::vector<Bewerking> bewerkingen = {
    {"+", [](long double a, long double b) { return a + b; }, [](const ZachtUitgebreid& a, const ZachtUitgebreid& b) { return a + b; }},
    {"-", [](long double a, long double b) { return a - b; }, [](const ZachtUitgebreid& a, const ZachtUitgebreid& b) { return a - b; }},
    {"*", [](long double a, long double b) { return a * b; }, [](const ZachtUitgebreid& a, const ZachtUitgebreid& b) { return a * b; }},
    {"/", [](long double a, long double b) { return a / b; }, [](const ZachtUitgebreid& a, const ZachtUitgebreid& b) { return a / b; }},
};

// A failing ASSERT only returns from this function, not from the test that called it. Callers
// therefore look at HasFatalFailure after the call and stop there.
void vergelijk(const Bewerking& bw, const Bits& a, const Bits& b)
{
    const Bits verwacht = bitsVan(bw.echt(echt(a), echt(b)));
    const Bits gekregen = bitsVan(bw.zacht(zacht(a), zacht(b)));
    ASSERT_EQ(gekregen, verwacht) << toon(a) << ' ' << bw.naam << ' ' << toon(b) << ": expected " << toon(verwacht)
                                  << ", got " << toon(gekregen);
}

TEST(ZachtUitgebreid, ArithmeticOnEdgeCasesMatchesTheMachinesLongDouble)
{
    if (!echtUitgebreid)
        GTEST_SKIP() << "this machine's long double has no 64-bit mantissa to compare with";
    const std::vector<Bits> gevallen = randgevallen();
    // Both inner loops run over the full list, so each pair is met in both orders without
    // swapping.
    for (const Bewerking& bw : bewerkingen)
        for (const Bits& a : gevallen)
            for (const Bits& b : gevallen) {
                vergelijk(bw, a, b);
                if (testing::Test::HasFatalFailure())
                    return;
            }
}

TEST(ZachtUitgebreid, ArithmeticOnRandomOperandsMatchesTheMachinesLongDouble)
{
    if (!echtUitgebreid)
        GTEST_SKIP() << "this machine's long double has no 64-bit mantissa to compare with";
    std::mt19937_64 toeval(20261216);
    const std::vector<Bits> gevallen = randgevallen();
    for (int i = 0; i < 200000; ++i) {
        // Operands anywhere, operands of near exponents (cancellation and
        // ties), and random values against the edge cases.
        const int soort = i % 3;
        // Kind 0 passes -1 and may land on any finite exponent; the other kinds first pick a
        // centre and stay within 65 of it.
        const Bits a = willekeurig(toeval, soort == 0 ? -1 : static_cast<int>(toeval() % 0x7FFF));
        Bits b = soort == 0 ? willekeurig(toeval, -1)
               : soort == 1 ? willekeurig(toeval, a.tekenEnExponent & 0x7FFF)
                            : gevallen[toeval() % gevallen.size()];
        // With equal signs and exponents a subtraction cancels the leading bits, and the result
        // has to be normalised again.
        if (soort == 1 && toeval() % 8 == 0) {
            // Same exponent and sign.
            b.tekenEnExponent = a.tekenEnExponent;
            // The borrowed exponent may be zero where the old one was not, or the reverse, so the
            // top bit has to be set to match it.
            b.mantisse = (a.tekenEnExponent & 0x7FFF) == 0 ? (b.mantisse & (top - 1)) : (b.mantisse | top);
        }
        for (const Bewerking& bw : bewerkingen) {
            vergelijk(bw, a, b);
            // Subtraction and division depend on the order, and random pairs come up in one order
            // only.
            vergelijk(bw, b, a);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
}

TEST(ZachtUitgebreid, ConversionsTruncationAndLow32BitsMatchTheMachinesLongDouble)
{
    if (!echtUitgebreid)
        GTEST_SKIP() << "this machine's long double has no 64-bit mantissa to compare with";
    std::mt19937_64 toeval(17);
    std::vector<double> doubles = {0.0, -0.0, 0.3, 1e-20, 5e-324, -5e-324, 2.2250738585072009e-308,
                                   std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    // Any 64 bits form some double, so subnormals, infinities and NaNs with arbitrary payloads
    // come along as well.
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t ruw = toeval();
        double d;
        std::memcpy(&d, &ruw, sizeof d);
        doubles.push_back(d);
    }
    for (const double d : doubles)
        ASSERT_EQ(bitsVan(ZachtUitgebreid(d)), bitsVan(static_cast<long double>(d))) << d;

    std::vector<std::int32_t> gehelen = {0, 1, -1, 2147483647, -2147483647 - 1, 60, 24};
    for (int i = 0; i < 100000; ++i)
        gehelen.push_back(static_cast<std::int32_t>(toeval()));
    for (const std::int32_t g : gehelen)
        ASSERT_EQ(bitsVan(ZachtUitgebreid(g)), bitsVan(static_cast<long double>(g))) << g;

    std::vector<Bits> waarden = randgevallen();
    // The centre lies 0 to 109 above the exponent of 1 and the generator moves it by up to 65, so
    // three in four values lie between about 2^-65 and 2^175. The fourth may have any finite
    // exponent.
    for (int i = 0; i < 200000; ++i) {
        // Mostly around the range where truncation and the low 32 bits
        // have work to do: from below 1 to beyond 2^95.
        waarden.push_back(willekeurig(toeval, i % 4 == 0 ? -1 : 0x3FFF + static_cast<int>(toeval() % 110)));
    }
    for (const Bits& w : waarden) {
        ASSERT_EQ(bitsVan(afgekapt(zacht(w))), bitsVan(std::trunc(echt(w)))) << toon(w);
        // Infinities and NaNs have no integer part to take 32 bits from, so for them only the
        // truncation is compared.
        if (std::isfinite(echt(w))) {
            ASSERT_EQ(laag32(zacht(w)), laag32(echt(w))) << toon(w);
        }
    }
}

// The kilometre arithmetic's own expressions: a station's row and a cut at
// the left edge, with the operands the reader hands over.
TEST(ZachtUitgebreid, KilometreRowsMatchTheMachinesLongDouble)
{
    if (!echtUitgebreid)
        GTEST_SKIP() << "this machine's long double has no 64-bit mantissa to compare with";
    std::mt19937_64 toeval(3);
    std::uniform_real_distribution<double> km(-1000.0, 1000.0);
    for (int i = 0; i < 200000; ++i) {
        // Even rounds use tenths from 0 to 9999.9, most of which have no exact binary form, so
        // rounding shows up in the product.
        const double k = i % 2 ? km(toeval) : static_cast<double>(toeval() % 100000) / 10.0;
        // Every third round subtracts 1e-20, which is lost against 1 but still shifts 0.1 by a
        // unit in the last place.
        const double minKm = i % 3 ? km(toeval) : 1e-20;
        // Every fifth round allows scales up to 2147483646, so the product can far exceed 32 bits
        // and the row depends on which bits are kept.
        const std::int32_t schaal = static_cast<std::int32_t>(toeval() % (i % 5 ? 100 : 2147483647));
        const std::int32_t marge = static_cast<std::int32_t>(toeval() % 100);
        // Both sides follow the same order of steps, since each one rounds and another order could
        // end on a different row.
        const std::int32_t rij = laag32((static_cast<long double>(k) - minKm) * static_cast<long double>(schaal) +
                                        static_cast<long double>(marge));
        const std::int32_t zachteRij =
            laag32((ZachtUitgebreid(k) - minKm) * ZachtUitgebreid(schaal) + ZachtUitgebreid(marge));
        ASSERT_EQ(zachteRij, rij) << k << ' ' << minKm << ' ' << schaal << ' ' << marge;
    }
}

} // namespace
} // namespace tijdweg
