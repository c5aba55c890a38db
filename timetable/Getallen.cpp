/*
 * Tests and converts numbers written as digits with a decimal comma: two functions only say
 * whether a text has the right form, and two yield its value or fail through gooiGeheelFout and
 * gooiReeelFout. After those calls the code carries on as if the text were good, so it counts on
 * them not returning. A yes from a test does not rule out a failing conversion, because the tests
 * ignore size: 99999999999 passes isNumeriek and is refused by naarGeheel.
 */
#include "timetable/Getallen.h"

#include "timetable/Fout.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace tijdweg {

bool isNumeriek(std::string_view tekst)
{
    if (tekst.empty())
        return false;
    for (char c : tekst)
        if (!isCijfer(c))
            return false;
    return true;
}

// A lone "," or a comma at either end passes, and naarReeel takes those too, reading "," as 0.
// Signs, blanks and exponents fail here although naarReeel accepts them.
bool isReal(std::string_view tekst)
{
    if (tekst.empty())
        return false;
    bool kommaGezien = false;
    for (char c : tekst) {
        if (c == ',') {
            if (kommaGezien)
                return false;
            kommaGezien = true;
        } else if (!isCijfer(c)) {
            return false;
        }
    }
    return true;
}

std::int32_t naarGeheel(std::string_view tekst)
{
    if (tekst.empty())
        gooiGeheelFout(tekst);
    std::int64_t waarde = 0;
    for (char c : tekst) {
        if (!isCijfer(c))
            gooiGeheelFout(tekst);
        waarde = waarde * 10 + (c - '0');
        // Testing after each digit keeps waarde below 21474836480, so even a very long run cannot
        // overflow the 64-bit sum. Leading zeros do no harm.
        if (waarde > std::numeric_limits<std::int32_t>::max())
            gooiGeheelFout(tekst);
    }
    return static_cast<std::int32_t>(waarde);
}

double naarReeel(std::string_view tekst)
{
    // Grammar: blanks, sign, digits, "," digits, exponent, blanks; at least
    // one digit or the decimal mark before the exponent.
    std::size_t i = 0;
    const std::size_t n = tekst.size();
    while (i < n && tekst[i] == ' ')
        ++i;
    bool negatief = false;
    if (i < n && (tekst[i] == '+' || tekst[i] == '-')) {
        negatief = tekst[i] == '-';
        ++i;
    }
    const std::size_t heelBegin = i;
    while (i < n && isCijfer(tekst[i]))
        ++i;
    const std::string_view heel = tekst.substr(heelBegin, i - heelBegin);
    bool komma = false;
    std::string_view breuk;
    if (i < n && tekst[i] == ',') {
        komma = true;
        const std::size_t breukBegin = ++i;
        while (i < n && isCijfer(tekst[i]))
            ++i;
        breuk = tekst.substr(breukBegin, i - breukBegin);
    }
    if (heel.empty() && !komma)
        gooiReeelFout(tekst);
    std::string_view exponent;
    bool exponentNegatief = false;
    if (i < n && (tekst[i] == 'e' || tekst[i] == 'E')) {
        ++i;
        if (i < n && (tekst[i] == '+' || tekst[i] == '-')) {
            exponentNegatief = tekst[i] == '-';
            ++i;
        }
        const std::size_t expBegin = i;
        while (i < n && isCijfer(tekst[i]))
            ++i;
        exponent = tekst.substr(expBegin, i - expBegin);
        if (exponent.empty())
            gooiReeelFout(tekst);
    }
    while (i < n && tekst[i] == ' ')
        ++i;
    if (i != n)
        gooiReeelFout(tekst);

    // Leading zeros of the exponent are dropped so that a long run of them
    // cannot look like an overflow.
    std::size_t nul = 0;
    while (nul + 1 < exponent.size() && exponent[nul] == '0')
        ++nul;
    exponent.remove_prefix(nul);

    // from_chars wants a point and takes no plus sign, so the parts are joined anew: " -,5E+03"
    // becomes "0.5e3", and the minus waits in negatief until the return.
    std::string gewoon;
    gewoon.reserve(heel.size() + breuk.size() + exponent.size() + 4);
    gewoon.append(heel.empty() ? std::string_view("0") : heel);
    if (!breuk.empty()) {
        gewoon += '.';
        gewoon.append(breuk);
    }
    if (!exponent.empty()) {
        gewoon += 'e';
        if (exponentNegatief)
            gewoon += '-';
        gewoon.append(exponent);
    }
    double waarde = 0.0;
    const auto [ptr, ec] = std::from_chars(gewoon.data(), gewoon.data() + gewoon.size(), waarde,
                                           std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars does not say which way the range was left: a number
        // whose decimal exponent is positive overflowed and is refused, a
        // smaller one underflowed and becomes 0.
        long long grootte = 0;
        // grootte places the first non-zero digit relative to the decimal mark, and the exponent
        // then shifts it: 123e400 gives 3 + 400 and fails, 0,001e-400 gives -2 - 400 and becomes
        // 0.
        std::size_t eerste = heel.find_first_not_of('0');
        if (eerste != std::string_view::npos) {
            grootte = static_cast<long long>(heel.size() - eerste);
        } else {
            const std::size_t inBreuk = breuk.find_first_not_of('0');
            grootte = -static_cast<long long>(inBreuk == std::string_view::npos ? 0 : inBreuk);
        }
        long long macht = 0;
        // The cap keeps macht from overflowing on a long exponent; by then only the sign of the
        // final sum matters.
        for (char c : exponent)
            macht = std::min(macht * 10 + (c - '0'), 1000000000000LL);
        grootte += exponentNegatief ? -macht : macht;
        if (grootte > 0)
            gooiReeelFout(tekst);
        waarde = 0.0;
    } else if (ec != std::errc() || ptr != gewoon.data() + gewoon.size()) {
        gooiReeelFout(tekst);
    }
    return negatief ? -waarde : waarde;
}

} // namespace tijdweg
