/*
 * Splits a service's header token into parts without copying or converting them. The views in a
 * Dienstkop point into the token's characters, so those must outlive it. Numbers are converted
 * only when herhalingAantal or herhalingInterval is called, so a count that is too large fails
 * there and not in leesDienstkop.
 */
#include "timetable/Dienstkop.h"

#include "timetable/Getallen.h"

namespace tijdweg {

namespace {

bool isX(char c) { return c == 'x' || c == 'X'; }
bool isK(char c) { return c == 'k' || c == 'K'; }

// Returns token.size() when nothing matches, which lets substr(0, x) yield the whole token.
std::size_t zoek(std::string_view token, std::size_t van, bool (*is)(char))
{
    while (van < token.size() && !is(token[van]))
        ++van;
    return van;
}

std::int32_t getalOf0(std::string_view stuk)
{
    return isNumeriek(stuk) ? naarGeheel(stuk) : 0;
}

} // namespace

Dienstkop leesDienstkop(std::string_view token)
{
    Dienstkop kop;
    const std::size_t x = zoek(token, 0, isX);
    kop.heeftX = x < token.size();
    kop.aantal = token.substr(0, x);
    // A token of one character has neither an interval nor a colour.
    if (token.size() < 2)
        return kop;
    if (x + 1 < token.size()) {
        const std::size_t k = zoek(token, x + 1, isK);
        kop.interval = token.substr(x + 1, k - x - 1);
    }
    // Searches from the start again, so this k may precede the x: "5kx60" gives interval "60" but
    // letter 'x', hence onbekend.
    const std::size_t k = zoek(token, 0, isK);
    if (k + 1 == token.size()) {
        kop.kZonderLetter = true;
    } else if (k + 1 < token.size()) {
        kop.letter = token[k + 1];
        switch (kop.letter) {
        case 'G':
        case 'g': kop.kleur = Kleurletter::groen; break;
        case 'R':
        case 'r': kop.kleur = Kleurletter::rood; break;
        case 'B':
        case 'b': kop.kleur = Kleurletter::blauwgroen; break;
        default: kop.kleur = Kleurletter::onbekend; break;
        }
    }
    return kop;
}

std::int32_t Dienstkop::herhalingAantal() const
{
    return getalOf0(aantal);
}

std::int32_t Dienstkop::herhalingInterval() const
{
    return getalOf0(interval);
}

} // namespace tijdweg
