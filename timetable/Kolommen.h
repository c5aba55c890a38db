#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tijdweg {

// How positions in a line are counted. A file that is valid UTF-8 and holds
// at least one multi-byte character counts characters, as the author's
// editor shows them; every other file counts bytes.
enum class Kolomtelling { bytes, tekens };

// A byte that continues a UTF-8 character rather than starting one.
constexpr bool isVervolgbyte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The bytes of the UTF-8 character that `c` starts: 1 to 4, or 0 for a byte
// that starts none (a continuation byte, 0xF8 and above).
constexpr int utf8Lengte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
}

// The code point's bits that the first byte of a character of `lengte`
// bytes carries; each continuation byte adds six more.
constexpr char32_t utf8Beginbits(char c, int lengte)
{
    const auto b = static_cast<unsigned char>(c);
    return lengte == 1 ? b : b & (0x7Fu >> lengte);
}
constexpr char32_t utf8Vervolg(char32_t code, char c)
{
    return (code << 6) | (static_cast<unsigned char>(c) & 0x3Fu);
}

// Whether a character of `lengte` bytes with that code point is valid
// UTF-8: not in a longer form than it needs, no surrogate, at most U+10FFFF.
constexpr bool isGeldigUtf8(char32_t code, int lengte)
{
    constexpr char32_t kleinste[] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= kleinste[lengte] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

// Finds the counting of a file given piece by piece, across the pieces'
// boundaries.
class Kolomtoets {
public:
    void voegToe(std::string_view stuk);
    Kolomtelling uitkomst() const;

private:
    int nogTeVolgen_ = 0;       // continuation bytes still owed by the character
    std::uint32_t waarde_ = 0;  // the character so far, for overlong forms and surrogates
    int lengte_ = 0;            // bytes of the character being read
    bool geldig_ = true;
    bool meerbytes_ = false;
};

Kolomtelling bepaalKolomtelling(std::string_view tekst);

// The position (from 1) of the byte at index `byte` of `regel`. Counting
// characters, one starts at every byte that is no continuation byte; past
// the line's end every byte is a position of its own.
std::size_t kolomVanByte(std::string_view regel, std::size_t byte, Kolomtelling telling);

// The same for many bytes of one line, in any order: the characters before
// each byte are counted once, at the first question.
class Kolomteller {
public:
    Kolomteller(std::string_view regel, Kolomtelling telling) : regel_(regel), telling_(telling) {}
    std::size_t kolom(std::size_t byte);

private:
    std::string_view regel_;
    Kolomtelling telling_;
    std::vector<std::uint32_t> tekensVoor_;  // per byte and the end: the characters before it
};

// The index of the first byte of the character at position `kolom` (from 1),
// or the line's length when the line is shorter.
std::size_t byteVanKolom(std::string_view regel, std::size_t kolom, Kolomtelling telling);

} // namespace tijdweg
