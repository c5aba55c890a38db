#pragma once

#include "timetable/Woorden.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg::controle {

// The words of a trimmed line.
using tijdweg::Woord;
using tijdweg::woorden;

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
