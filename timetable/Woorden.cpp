/*
 * Splits a line at runs of blanks into offsets and lengths, copying no text.
 */
#include "timetable/Woorden.h"

namespace tijdweg {

std::vector<Woord> woorden(std::string_view regel)
{
    constexpr char blank = ' ';
    std::vector<Woord> uit;
    std::size_t i = 0;
    while (i < regel.size()) {
        while (i < regel.size() && regel[i] == blank)
            ++i;
        const std::size_t begin = i;
        while (i < regel.size() && regel[i] != blank)
            ++i;
        // Trailing blanks leave begin at the line's end: no empty word.
        if (i > begin)
            uit.push_back({begin, i - begin});
    }
    return uit;
}

} // namespace tijdweg
