#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tijdweg {

// How positions in a line are counted. A file that is valid UTF-8 and holds
// at least one multi-byte character counts characters, as the author's
// editor shows them; every other file counts bytes.
enum class Kolomtelling { bytes, tekens };

// A byte that continues a UTF-8 character rather than starting one.
constexpr bool isVervolgbyte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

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

// The position (from 1) of the byte at index `byte` of `regel`.
std::size_t kolomVanByte(std::string_view regel, std::size_t byte, Kolomtelling telling);

// The index of the first byte of the character at position `kolom` (from 1),
// or the line's length when the line is shorter.
std::size_t byteVanKolom(std::string_view regel, std::size_t kolom, Kolomtelling telling);

} // namespace tijdweg
