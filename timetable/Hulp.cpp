/*
 * Turns the text of lines and time tokens into trimmed views, numbers and minutes, and reduces
 * reals to 32-bit integers. The time functions pick digit runs out of a token and pass them to
 * naarGeheel only when they are not empty, because an empty text makes it fail. A missing part
 * thus comes back as 0 or -1, while a run above 2147483647 still fails. No state is kept between
 * calls.
 */
#include "timetable/Hulp.h"

#include "timetable/Fout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace tijdweg {

// Values outside the 32-bit range wrap instead of being clamped: 4294967297.5 gives 1, 2147483648
// gives -2147483648, and -1.5 gives -1.
std::int32_t laag32(long double waarde)
{
    const long double heel = std::trunc(waarde);
    // The bound lies just under 2^63, the limit for a defined conversion to int64_t. The step
    // through uint32_t then drops the high bits.
    if (std::fabs(heel) < 9.2e18L)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(heel)));
    // Beyond 64 bits every step of the long double is a whole power of two,
    // so the remainder modulo 2^32 is exact.
    long double rest = std::fmod(heel, 4294967296.0L);
    // fmod keeps the sign of heel, and a negative real may not be converted to an unsigned type,
    // so the remainder is first moved into 0 to 2^32 - 1.
    if (rest < 0)
        rest += 4294967296.0L;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(rest));
}

// The result is a view into the caller's text, so that text must outlive it. A line of blanks
// gives an empty view.
std::string_view trimRegel(std::string_view regel)
{
    std::size_t begin = 0;
    std::size_t eind = regel.size();
    // Without the cast, bytes above 127 would be negative where char is signed, and the letters of
    // a UTF-8 text would be trimmed away.
    while (begin < eind && static_cast<unsigned char>(regel[begin]) <= 32)
        ++begin;
    while (eind > begin && static_cast<unsigned char>(regel[eind - 1]) <= 32)
        --eind;
    return regel.substr(begin, eind - begin);
}

bool isNumeriek(std::string_view tekst)
{
    if (tekst.empty())
        return false;
    for (char c : tekst)
        if (!isCijfer(c))
            return false;
    return true;
}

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
        if (waarde > std::numeric_limits<std::int32_t>::max())
            gooiGeheelFout(tekst);
    }
    return static_cast<std::int32_t>(waarde);
}

// "1:30" gives 90, "45" and ":45" both give 45, and a text without digits gives 0.
std::int32_t bepaalAantalMinuten(std::string_view tekst)
{
    // Characters other than digits and separators are skipped, so the parts
    // are collected rather than cut out of the text.
    std::string huidig;
    std::string uur;
    for (char c : tekst) {
        if (c == ':' || c == '.') {
            // Each separator replaces the hour by the digits since the previous one, so only the
            // last two parts count: "1:02:03" gives 2 * 60 + 3 = 123. A moved-from string has no
            // specified content, hence the clear.
            uur = std::move(huidig);
            huidig.clear();
        } else if (isCijfer(c)) {
            huidig += c;
        }
    }
    const std::int32_t uren = uur.empty() ? 0 : naarGeheel(uur);
    const std::int32_t minuten = huidig.empty() ? 0 : naarGeheel(huidig);
    // Each part fits 32 bits but the product may not; these helpers wrap where plain int
    // arithmetic would be undefined.
    return som32(product32(uren, 60), minuten);
}

// At most one prefix letter is skipped: "V12:30" gives 12, while ":30" and an empty text give -1.
// No separator is required, so "930" gives 930.
std::int32_t bepaalUurUitTijd(std::string_view tekst)
{
    std::size_t begin = (!tekst.empty() && isPrefixLetter(tekst.front())) ? 1 : 0;
    std::size_t eind = begin;
    while (eind < tekst.size() && isCijfer(tekst[eind]))
        ++eind;
    if (eind == begin)
        return -1;
    return naarGeheel(tekst.substr(begin, eind - begin));
}

// Reads the digits at the very end: "12:05" gives 5, but "12:05v" gives -1 because its last
// character is no digit. Without a separator the whole run counts.
std::int32_t bepaalMinUitTijd(std::string_view tekst)
{
    std::size_t begin = tekst.size();
    while (begin > 0 && isCijfer(tekst[begin - 1]))
        --begin;
    if (begin == tekst.size())
        return -1;
    return naarGeheel(tekst.substr(begin));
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
    // The whole text must be used up, so "1.5" fails here: the scan stops at the point.
    if (i != n)
        gooiReeelFout(tekst);

    // Leading zeros of the exponent are dropped so that a long run of them
    // cannot look like an overflow.
    std::size_t nul = 0;
    // The last digit always stays, so "e000" is read as "e0" and not as an exponent without
    // digits.
    while (nul + 1 < exponent.size() && exponent[nul] == '0')
        ++nul;
    exponent.remove_prefix(nul);

    std::string gewoon;
    // The 4 covers the added "0", the point, the "e" and the minus.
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
        std::size_t eerste = heel.find_first_not_of('0');
        if (eerste != std::string_view::npos) {
            grootte = static_cast<long long>(heel.size() - eerste);
        } else {
            const std::size_t inBreuk = breuk.find_first_not_of('0');
            grootte = -static_cast<long long>(inBreuk == std::string_view::npos ? 0 : inBreuk);
        }
        long long macht = 0;
        for (char c : exponent)
            macht = std::min(macht * 10 + (c - '0'), 1000000000000LL);
        grootte += exponentNegatief ? -macht : macht;
        // The sign is enough to decide, because only extremely large or small values reach this
        // branch: 1e400 gives 401, 1e-400 gives -399.
        if (grootte > 0)
            gooiReeelFout(tekst);
        waarde = 0.0;
    } else if (ec != std::errc() || ptr != gewoon.data() + gewoon.size()) {
        gooiReeelFout(tekst);
    }
    // A negative text that underflowed returns -0.0, which compares equal to 0.
    return negatief ? -waarde : waarde;
}

} // namespace tijdweg
