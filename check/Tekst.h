#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg::controle {

struct Woord {
    std::size_t begin = 0;  // in the trimmed line
    std::size_t lengte = 0;
};

// The words of a line: only the blank separates them.
std::vector<Woord> woorden(std::string_view regel);

// The text with A to Z in lower case.
std::string klein(std::string_view tekst);
// Minutes of the day as "H:MM", "-" in front when negative.
std::string klok(std::int64_t minuten);
// A real as printf's %g writes it.
std::string getal(double waarde);
// "2,999": a count with its thousands marked.
std::string metDuizendtallen(std::int64_t n);
// "1 column", "2 columns".
std::string kolommen(std::int64_t n);

} // namespace tijdweg::controle
