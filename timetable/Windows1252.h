#pragma once

namespace tijdweg {

// Windows-1252 for the bytes 0x80 to 0x9F; the five bytes it leaves
// undefined keep their own value, as Windows maps them. Every other byte is
// the code point of its own value. The web page's copy of this table is
// generated from these lines when the page is built: keep one entry a
// number, written in hexadecimal.
inline constexpr char32_t windows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t vanWindows1252(unsigned char b)
{
    return b >= 0x80 && b < 0xA0 ? windows1252[b - 0x80] : static_cast<char32_t>(b);
}

} // namespace tijdweg
