/*
 * Trims by narrowing the view, so the result still points into the caller's text.
 */
#include "timetable/Tekens.h"

namespace tijdweg {

std::string_view trimRegel(std::string_view regel)
{
    std::size_t begin = 0;
    std::size_t eind = regel.size();
    // Unsigned, because bytes from 0x80 up could otherwise compare as negative and be stripped.
    while (begin < eind && static_cast<unsigned char>(regel[begin]) <= 32)
        ++begin;
    while (eind > begin && static_cast<unsigned char>(regel[eind - 1]) <= 32)
        --eind;
    return regel.substr(begin, eind - begin);
}

} // namespace tijdweg
