/*
 * Translates between the Richtlijn values, their names and the "#name=value" lines that set them;
 * richtlijnNaam holds the spellings that the other functions build and compare with.
 */
#include "timetable/Richtlijn.h"

namespace tijdweg {

std::string_view richtlijnNaam(Richtlijn r)
{
    switch (r) {
    case Richtlijn::begintijd: return "begintijd";
    case Richtlijn::eindtijd: return "eindtijd";
    case Richtlijn::dpkm: return "dpkm";
    case Richtlijn::dphr: return "dphr";
    case Richtlijn::geen: break;
    }
    return {};
}

std::string richtlijnKop(Richtlijn r)
{
    std::string kop = "#";
    kop += richtlijnNaam(r);
    kop += '=';
    return kop;
}

GelezenRichtlijn leesRichtlijn(std::string_view regel)
{
    for (const Richtlijn r : alleRichtlijnen) {
        const std::string_view naam = richtlijnNaam(r);
        // The length test comes first so that the index of the "=" exists. "#dpkm=" has 6 bytes,
        // more than 4 + 1, and gives an empty value, a view into `regel`.
        if (regel.size() > naam.size() + 1 && regel[0] == '#' && regel.substr(1, naam.size()) == naam &&
            regel[naam.size() + 1] == '=')
            return {r, regel.substr(naam.size() + 2)};
    }
    return {};
}

Richtlijn richtlijnVanNaam(std::string_view naam)
{
    for (const Richtlijn r : alleRichtlijnen)
        if (richtlijnNaam(r) == naam)
            return r;
    return Richtlijn::geen;
}

} // namespace tijdweg
