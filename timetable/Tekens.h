#pragma once

#include <string_view>

namespace tijdweg {

constexpr bool isCijfer(char c) { return c >= '0' && c <= '9'; }

// Strips the characters with codes 0 to 32 from both ends of a line.
std::string_view trimRegel(std::string_view regel);

} // namespace tijdweg
