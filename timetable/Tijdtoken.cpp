/*
 * Reads times from text, either as a total in minutes or as the hour or minute alone. The totals
 * split the text with splitsTijd and use just the digits of each part, in 32 bits or in long
 * double; the single parts are read directly from the front or the back of the text.
 */
#include "timetable/Tijdtoken.h"

#include "timetable/Reken32.h"

#include <string>

namespace tijdweg {

Tijdstukken splitsTijd(std::string_view tekst, std::string_view scheidingstekens)
{
    const std::size_t laatste = tekst.find_last_of(scheidingstekens);
    if (laatste == std::string_view::npos)
        return {{}, tekst};
    // With the separator at index 0, `laatste - 1` would wrap and find it again, and ":30" would
    // get "30" as its hour too. With ':' as separator, "1:12:30" gives hour "12" and minute "30".
    const std::size_t vorige = laatste == 0 ? std::string_view::npos : tekst.find_last_of(scheidingstekens, laatste - 1);
    const std::size_t begin = vorige == std::string_view::npos ? 0 : vorige + 1;
    return {tekst.substr(begin, laatste - begin), tekst.substr(laatste + 1)};
}

namespace {

std::string cijfersVan(std::string_view stuk)
{
    // Other characters are skipped, not treated as an end: "1a2" gives "12".
    std::string cijfers;
    for (char c : stuk)
        if (isCijfer(c))
            cijfers += c;
    return cijfers;
}

long double waardeBreed(std::string_view stuk)
{
    long double waarde = 0;
    for (char c : stuk)
        if (isCijfer(c))
            waarde = waarde * 10 + (c - '0');
    return waarde;
}

} // namespace

std::int32_t bepaalAantalMinuten(std::string_view tekst)
{
    const Tijdstukken stukken = splitsTijd(tekst);
    const std::string uur = cijfersVan(stukken.uur);
    const std::string minuut = cijfersVan(stukken.minuut);
    const std::int32_t uren = uur.empty() ? 0 : naarGeheel(uur);
    const std::int32_t minuten = minuut.empty() ? 0 : naarGeheel(minuut);
    // Wraps at 32 bits, where bepaalAantalMinutenBreed keeps the large total.
    return som32(product32(uren, 60), minuten);
}

long double bepaalAantalMinutenBreed(std::string_view tekst)
{
    const Tijdstukken stukken = splitsTijd(tekst);
    return waardeBreed(stukken.uur) * 60 + waardeBreed(stukken.minuut);
}

std::int32_t bepaalUurUitTijd(std::string_view tekst)
{
    std::size_t begin = (!tekst.empty() && isPrefixLetter(tekst.front())) ? 1 : 0;
    std::size_t eind = begin;
    while (eind < tekst.size() && isCijfer(tekst[eind]))
        ++eind;
    // -1 tells a missing hour from hour 0.
    if (eind == begin)
        return -1;
    return naarGeheel(tekst.substr(begin, eind - begin));
}

std::int32_t bepaalMinUitTijd(std::string_view tekst)
{
    // Walks back from the end, so "12:30" gives 30 but "12:30x" gives -1.
    std::size_t begin = tekst.size();
    while (begin > 0 && isCijfer(tekst[begin - 1]))
        --begin;
    if (begin == tekst.size())
        return -1;
    return naarGeheel(tekst.substr(begin));
}

} // namespace tijdweg
