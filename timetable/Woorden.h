#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tijdweg {

// A word of a line: where it begins and how many bytes it has.
struct Woord {
    std::size_t begin = 0;
    std::size_t lengte = 0;
};

// The words of a line: only the blank separates them, as everywhere in a
// timetable.
std::vector<Woord> woorden(std::string_view regel);

} // namespace tijdweg
