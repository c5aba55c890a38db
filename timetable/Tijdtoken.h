#pragma once

#include "timetable/Getallen.h"
#include "timetable/Reken32.h"

#include <cstdint>
#include <string_view>

namespace tijdweg {

// A time token: an optional prefix letter, the hour's digits, ":" or ".",
// the minute's digits ("a7:15", "17.15"); or the minutes only (":15").

// The six letters that may stand in front of a time token.
constexpr bool isPrefixLetter(char c)
{
    return c == 'A' || c == 'a' || c == 'V' || c == 'v' || c == 'D' || c == 'd';
}

// A time without an hour: ":" or "." first, or right after a prefix letter.
// A service column holding one is an hourly pattern.
constexpr bool isUurloos(std::string_view tekst)
{
    const std::size_t i = !tekst.empty() && isPrefixLetter(tekst[0]) ? 1 : 0;
    return i < tekst.size() && (tekst[i] == ':' || tekst[i] == '.');
}

// The hours of an hourly pattern, time by time down its column: from hour 0,
// one more each time the minutes fall back (an equal minute does not).
class Uurteller {
public:
    std::int32_t uurBij(std::int32_t minuut)
    {
        if (minuut < vorigeMinuut_)
            uur_ = som32(uur_, 1);
        vorigeMinuut_ = minuut;
        return uur_;
    }

private:
    std::int32_t uur_ = 0;
    std::int32_t vorigeMinuut_ = 0;
};

// A time text's two pieces: the hour is what stands between the last
// separator and the one before it (or the start), the minute what follows
// the last; without a separator the whole text is the minute.
struct Tijdstukken {
    std::string_view uur;
    std::string_view minuut;
};
Tijdstukken splitsTijd(std::string_view tekst, std::string_view scheidingstekens = ":.");

// The minutes of a time directive: hours times 60 plus minutes, each made of
// its piece's digits (other characters are skipped), in 32-bit arithmetic.
std::int32_t bepaalAantalMinuten(std::string_view tekst);
// The same without the 32-bit range, for telling where the drawing wraps.
long double bepaalAantalMinutenBreed(std::string_view tekst);
std::int32_t bepaalUurUitTijd(std::string_view tekst);
std::int32_t bepaalMinUitTijd(std::string_view tekst);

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
    const auto cijfer = [](char c) { return static_cast<std::int32_t>(c - '0'); };
    Klok klok;
    const std::size_t begin = !tekst.empty() && isPrefixLetter(tekst.front()) ? 1 : 0;
    // The usual forms, "7:15" and "17:15" after an optional prefix letter:
    // one or two digits, one other character, two digits.
    const std::size_t rest = tekst.size() - begin;
    if (rest == 4 || rest == 5) {
        const char* t = tekst.data() + begin;
        const std::size_t scheiding = rest - 3;
        if (isCijfer(t[0]) && isCijfer(t[scheiding - 1]) && !isCijfer(t[scheiding]) && isCijfer(t[scheiding + 1]) &&
            isCijfer(t[scheiding + 2])) {
            klok.uur = scheiding == 1 ? cijfer(t[0]) : cijfer(t[0]) * 10 + cijfer(t[1]);
            klok.minuut = cijfer(t[scheiding + 1]) * 10 + cijfer(t[scheiding + 2]);
            return klok;
        }
    }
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
