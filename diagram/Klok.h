#pragma once

#include "timetable/Hulp.h"

#include <cstdint>
#include <string_view>

namespace tijdweg {

// The hour and the minute of a time token, -1 where a part is missing.
struct Klok {
    std::int32_t uur = -1;
    std::int32_t minuut = -1;
};

// What bepaalUurUitTijd and then bepaalMinUitTijd give for `tekst`, read in
// one call: the train paths read every cell of every service this way. The
// minute is only read when there is an hour, as the paths do. A digit run of
// at most nine digits cannot overflow and is converted here; a longer one is
// handed to those functions, so that it fails with their exact message.
inline Klok leesKlok(std::string_view tekst)
{
    const auto waarde = [](std::string_view cijfers) {
        std::int32_t uit = 0;
        for (const char c : cijfers)
            uit = uit * 10 + (c - '0');
        return uit;
    };
    Klok klok;
    const std::size_t begin = !tekst.empty() && isPrefixLetter(tekst.front()) ? 1 : 0;
    std::size_t eind = begin;
    while (eind < tekst.size() && isCijfer(tekst[eind]))
        ++eind;
    if (eind == begin)
        return klok;
    klok.uur = eind - begin <= 9 ? waarde(tekst.substr(begin, eind - begin)) : bepaalUurUitTijd(tekst);
    std::size_t minuutBegin = tekst.size();
    while (minuutBegin > 0 && isCijfer(tekst[minuutBegin - 1]))
        --minuutBegin;
    if (minuutBegin == tekst.size())
        return klok;
    klok.minuut = tekst.size() - minuutBegin <= 9 ? waarde(tekst.substr(minuutBegin)) : bepaalMinUitTijd(tekst);
    return klok;
}

} // namespace tijdweg
