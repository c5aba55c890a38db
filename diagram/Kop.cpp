/*
 * Splits the text of cell (kolom, 0) into a repeat count, an interval and a colour, each method
 * scanning it afresh, so they can be called in any order.
 */
#include "diagram/Diagram.h"
#include "timetable/Hulp.h"

namespace tijdweg {

namespace {

bool isX(char c) { return c == 'x' || c == 'X'; }
bool isK(char c) { return c == 'k' || c == 'K'; }

std::int32_t getalOf0(std::string_view stuk)
{
    return isNumeriek(stuk) ? naarGeheel(stuk) : 0;
}

} // namespace

std::int32_t Diagram::bepaalHerhalingAantal(int kolom) const
{
    const std::string_view token = grTrein().cel(kolom, 0);
    std::size_t x = 0;
    // Without an x the whole token is tried as the count.
    while (x < token.size() && !isX(token[x]))
        ++x;
    return getalOf0(token.substr(0, x));
}

std::int32_t Diagram::bepaalHerhalingInterval(int kolom) const
{
    const std::string_view token = grTrein().cel(kolom, 0);
    if (token.size() < 2)
        return 0;
    std::size_t x = 0;
    while (x < token.size() && !isX(token[x]))
        ++x;
    if (x + 1 >= token.size())
        return 0;
    std::size_t k = x + 1;
    while (k < token.size() && !isK(token[k]))
        ++k;
    // The k is optional, as the scan then stops at the token's end; 4x30kR has x = 1, k = 4 and
    // yields 30.
    return getalOf0(token.substr(x + 1, k - x - 1));
}

Kleurwaarde Diagram::bepaalKleur(int kolom) const
{
    const std::string_view token = grTrein().cel(kolom, 0);
    if (token.size() < 2)
        return clBlack;
    std::size_t k = 0;
    // Searches from the start, not after the x, so kR alone gives red.
    while (k < token.size() && !isK(token[k]))
        ++k;
    if (k + 1 >= token.size())
        return clBlack;
    switch (token[k + 1]) {
    case 'G':
    case 'g': return clGreen;
    case 'R':
    case 'r': return clRed;
    case 'B':
    case 'b': return clTeal;
    default: return clBlack;
    }
}

} // namespace tijdweg
