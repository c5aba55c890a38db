/*
 * Turns time tokens into minutes or into a separate hour and minute, with -1 for a missing part.
 * Digit runs are converted by naarGeheel, including the long ones that leesKlok passes on.
 */
#include "timetable/Tijdtoken.h"

#include "timetable/Reken32.h"

#include <string>

namespace tijdweg {

std::int32_t bepaalAantalMinuten(std::string_view tekst)
{
    // Characters other than digits and separators are skipped, so the parts
    // are collected rather than cut out of the text.
    std::string huidig;
    std::string uur;
    for (char c : tekst) {
        if (c == ':' || c == '.') {
            // Each separator replaces the hour, so "1:2:3" counts as 2:03, or 123 minutes; ":15"
            // leaves it empty and gives 15.
            uur = std::move(huidig);
            // A moved-from string has unspecified contents, so it is emptied explicitly.
            huidig.clear();
        } else if (isCijfer(c)) {
            huidig += c;
        }
    }
    const std::int32_t uren = uur.empty() ? 0 : naarGeheel(uur);
    const std::int32_t minuten = huidig.empty() ? 0 : naarGeheel(huidig);
    return som32(product32(uren, 60), minuten);
}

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

std::int32_t bepaalMinUitTijd(std::string_view tekst)
{
    // Scans back from the end without needing a separator: "715" yields 715 here and as the hour.
    std::size_t begin = tekst.size();
    while (begin > 0 && isCijfer(tekst[begin - 1]))
        --begin;
    if (begin == tekst.size())
        return -1;
    return naarGeheel(tekst.substr(begin));
}

} // namespace tijdweg
