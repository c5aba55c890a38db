// Makes an edit in the picture of arbitrary text: the first bytes choose the
// edit (its kind, which "@" line, which service and line, how many minutes),
// the rest is the timetable. Every edit must end in a new text or a refusal,
// never a crash or undefined behaviour, and an edit that is made must leave
// every line before its block as it was.

#include "timetable/Bewerking.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 6)
        return 0;
    const std::string_view tekst(reinterpret_cast<const char*>(data) + 6, size - 6);
    // The lines whose first character after blanks is "@".
    std::vector<std::int64_t> koppen;
    std::int64_t regel = 1;
    bool begin = true;
    for (const char c : tekst) {
        if (begin && c == '@')
            koppen.push_back(regel);
        if (c == '\n') {
            ++regel;
            begin = true;
        } else if (static_cast<unsigned char>(c) > 32) {
            begin = false;
        }
    }
    if (koppen.empty())
        return 0;
    tijdweg::Bewerking b;
    b.soort = static_cast<tijdweg::Bewerking::Soort>(data[0] % 4);
    b.kopRegel = koppen[data[1] % koppen.size()];
    b.kolom = 1 + data[2] % 8;
    b.treinRegel = b.kopRegel + data[3] % 10 - 1;
    b.minuten = static_cast<std::int8_t>(data[4]) * (data[5] & 0x80 ? 7 : 1);
    b.aantal = data[5] % 12;
    const tijdweg::Bewerkingsuitkomst uit = tijdweg::bewerkTekst(tekst, b);
    if (uit.gelukt) {
        // Everything before the line above the block stays.
        std::size_t voor = 0;
        std::int64_t r = 1;
        while (r < b.kopRegel - 1 && voor < tekst.size()) {
            if (tekst[voor] == '\n')
                ++r;
            ++voor;
        }
        if (uit.tekst.compare(0, voor, tekst.substr(0, voor)) != 0)
            __builtin_trap();
    } else if (uit.melding.empty() || !uit.tekst.empty()) {
        __builtin_trap();
    }
    return 0;
}
