#pragma once

#include "timetable/Tekens.h"

#include <cstdint>
#include <string_view>

namespace tijdweg {

// A non-empty run of digits.
bool isNumeriek(std::string_view tekst);
// A non-empty run of digits with at most one "," among them.
bool isReal(std::string_view tekst);

// The integer conversion: a run of digits to a signed 32-bit integer. A value
// above 2147483647 (or a text that is not a digit run) fails with
// "'%s' is not a valid integer value".
std::int32_t naarGeheel(std::string_view tekst);

// The decimal conversion, with "," as the decimal mark; fails with
// "'%s' is not a valid floating point value".
double naarReeel(std::string_view tekst);

} // namespace tijdweg
