#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tijdweg {

// Signed 32-bit arithmetic that wraps like the machine's registers do,
// without the undefined behaviour of overflowing a C++ int.
constexpr std::int32_t som32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t verschil32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t product32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// The low 32 bits of the integer that truncating `waarde` toward zero gives:
// what storing a real into a 32-bit integer setting keeps.
std::int32_t laag32(long double waarde);

constexpr bool isCijfer(char c) { return c >= '0' && c <= '9'; }

// The six letters that may stand in front of a time token.
constexpr bool isPrefixLetter(char c)
{
    return c == 'A' || c == 'a' || c == 'V' || c == 'v' || c == 'D' || c == 'd';
}

// A time without an hour: ":" or "." first, or right after a prefix letter.
// A service column holding one is an hourly pattern.
constexpr bool isUurloos(std::string_view tekst)
{
    const std::size_t i = !tekst.empty() && isPrefixLetter(tekst[0]) ? 1 : 0;
    return i < tekst.size() && (tekst[i] == ':' || tekst[i] == '.');
}

// Strips the characters with codes 0 to 32 from both ends of a line.
std::string_view trimRegel(std::string_view regel);

bool isNumeriek(std::string_view tekst);
bool isReal(std::string_view tekst);
std::int32_t bepaalAantalMinuten(std::string_view tekst);
std::int32_t bepaalUurUitTijd(std::string_view tekst);
std::int32_t bepaalMinUitTijd(std::string_view tekst);

// The integer conversion: a run of digits to a signed 32-bit integer. A value
// above 2147483647 (or a text that is not a digit run) fails with
// "'%s' is not a valid integer value".
std::int32_t naarGeheel(std::string_view tekst);

// The decimal conversion, with "," as the decimal mark; fails with
// "'%s' is not a valid floating point value".
double naarReeel(std::string_view tekst);

} // namespace tijdweg
