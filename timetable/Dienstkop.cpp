/*
 * Splits a service's header token around its first x and k into count, interval and colour letter.
 * leesDienstkop keeps both number parts as text, and the herhaling methods convert them on
 * request. Colours are looked up in kleurLetters, in either direction.
 */
#include "timetable/Dienstkop.h"

#include "timetable/Getallen.h"

namespace tijdweg {

namespace {

bool isX(char c) { return c == 'x' || c == 'X'; }
bool isK(char c) { return c == 'k' || c == 'K'; }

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

Kleurletter kleurVanLetter(char letter)
{
    // Only a to z is folded, so the table's letters must be capitals to match.
    const char hoofdletter = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    for (const Kleurletterbetekenis& b : kleurLetters)
        if (b.letter == hoofdletter)
            return b.kleur;
    return Kleurletter::onbekend;
}

std::string kleurAchtervoegsel(Kleurletter kleur)
{
    for (const Kleurletterbetekenis& b : kleurLetters)
        if (b.kleur == kleur)
            return std::string{'k', b.letter};
    return {};
}

std::string kleurLetterUitleg()
{
    std::string uitleg;
    for (const Kleurletterbetekenis& b : kleurLetters) {
        if (!uitleg.empty())
            uitleg += ", ";
        uitleg += b.letter;
        uitleg += ' ';
        uitleg += b.naam;
    }
    return uitleg;
}

Dienstkop leesDienstkop(std::string_view token)
{
    Dienstkop kop;
    const std::size_t x = zoek(token, 0, isX);
    kop.heeftX = x < token.size();
    // Without an x this is the whole token.
    kop.aantal = token.substr(0, x);
    // A token of one character has neither an interval nor a colour.
    if (token.size() < 2)
        return kop;
    if (x + 1 < token.size()) {
        const std::size_t k = zoek(token, x + 1, isK);
        // In "3x20kb" x is 1 and k is 4, giving "20"; without a k it runs to the end.
        kop.interval = token.substr(x + 1, k - x - 1);
    }
    // Searched from the start again, so a token without an x can still have a colour.
    const std::size_t k = zoek(token, 0, isK);
    if (k + 1 == token.size()) {
        kop.kZonderLetter = true;
    } else if (k + 1 < token.size()) {
        kop.letter = token[k + 1];
        kop.kleur = kleurVanLetter(kop.letter);
    }
    return kop;
}

std::int32_t Dienstkop::herhalingAantal() const
{
    // Non-numeric text gives 0, which herhaal takes as not repeating yet.
    return getalOf0(aantal);
}

std::int32_t Dienstkop::herhalingInterval() const
{
    return getalOf0(interval);
}

} // namespace tijdweg
