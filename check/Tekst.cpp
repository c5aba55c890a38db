/*
 * Small text helpers that turn times, numbers and counts into the wording of findings and tables,
 * independent of each other and without shared state.
 */
#include "check/Tekst.h"

#include <cstdio>

namespace tijdweg::controle {

// Bytes outside A to Z, such as those of accented letters, pass unchanged.
std::string klein(std::string_view tekst)
{
    std::string uit(tekst);
    for (char& c : uit)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return uit;
}

// Hours do not wrap at midnight: 1445 gives "24:05" and -65 gives "-1:05". Negating as unsigned
// also holds for the lowest 64-bit value.
std::string klok(std::int64_t minuten)
{
    // Built by hand: a large timetable's conflicts name times by the hundred thousand.
    const std::uint64_t m = minuten < 0 ? 0 - static_cast<std::uint64_t>(minuten) : static_cast<std::uint64_t>(minuten);
    std::string uit = minuten < 0 ? "-" : "";
    uit += std::to_string(m / 60);
    uit += ':';
    uit += static_cast<char>('0' + m % 60 / 10);
    uit += static_cast<char>('0' + m % 10);
    return uit;
}

std::string getal(double waarde)
{
    char tekst[32];
    std::snprintf(tekst, sizeof tekst, "%g", waarde);
    return tekst;
}

std::string metDuizendtallen(std::int64_t n)
{
    const std::string cijfers = std::to_string(n < 0 ? -n : n);
    std::string uit = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < cijfers.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in 2999 that is at i = 1,
        // with three left.
        if (i > 0 && (cijfers.size() - i) % 3 == 0)
            uit += ',';
        uit += cijfers[i];
    }
    return uit;
}

std::string kolommen(std::int64_t n)
{
    return std::to_string(n) + (n == 1 ? " column" : " columns");
}

} // namespace tijdweg::controle
