#include "check/Tekst.h"

#include <cstdio>

namespace tijdweg::controle {

namespace {

constexpr char blank = ' ';

} // namespace

std::vector<Woord> woorden(std::string_view regel)
{
    std::vector<Woord> uit;
    std::size_t i = 0;
    while (i < regel.size()) {
        while (i < regel.size() && regel[i] == blank)
            ++i;
        const std::size_t begin = i;
        while (i < regel.size() && regel[i] != blank)
            ++i;
        if (i > begin)
            uit.push_back({begin, i - begin});
    }
    return uit;
}

std::string klein(std::string_view tekst)
{
    std::string uit(tekst);
    for (char& c : uit)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return uit;
}

std::string klok(std::int64_t minuten)
{
    const std::int64_t m = minuten < 0 ? -minuten : minuten;
    char tekst[32];
    std::snprintf(tekst, sizeof tekst, "%s%lld:%02lld", minuten < 0 ? "-" : "", static_cast<long long>(m / 60),
                  static_cast<long long>(m % 60));
    return tekst;
}

std::string getal(double waarde)
{
    char tekst[32];
    std::snprintf(tekst, sizeof tekst, "%g", waarde);
    return tekst;
}

std::string kolommen(std::int64_t n)
{
    return std::to_string(n) + (n == 1 ? " column" : " columns");
}

} // namespace tijdweg::controle
