#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

// Small text helpers of the converter: numbers read from fields, times and
// names as the timetable file writes them.
namespace tijdweg::gtfs {

inline std::string citeer(std::string_view s)
{
    return "'" + std::string(s) + "'";
}

inline bool leesGeheel(std::string_view tekst, std::int64_t& waarde)
{
    const auto [eind, fout] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), waarde);
    return fout == std::errc() && eind == tekst.data() + tekst.size();
}

inline bool leesReeel(std::string_view tekst, double& waarde)
{
    const auto [eind, fout] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), waarde);
    return fout == std::errc() && eind == tekst.data() + tekst.size() && std::isfinite(waarde);
}

// Minutes as the timetable writes them: "6:05", "25:40".
inline std::string klok(std::int32_t minuten)
{
    std::string m = std::to_string(minuten % 60);
    return std::to_string(minuten / 60) + ":" + (m.size() < 2 ? "0" : "") + m;
}

// A time with its prefix letter: "A6:05", "V25:40", "D7:09".
inline std::string metLetter(char letter, std::int32_t minuten)
{
    std::string uit(1, letter);
    uit += klok(minuten);
    return uit;
}

// The width of a text in characters, for lining up columns of names.
inline std::size_t breedte(std::string_view s)
{
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Service columns are counted in bytes by the timetable reader: the lines of
// a block are padded by bytes, whatever characters the codes hold.
inline std::string vulAanBytes(std::string_view s, std::size_t b)
{
    std::string uit(s);
    if (uit.size() < b)
        uit.append(b - uit.size(), ' ');
    return uit;
}

inline std::string vulAan(std::string_view s, std::size_t b)
{
    std::string uit(s);
    const std::size_t w = breedte(s);
    if (w < b)
        uit.append(b - w, ' ');
    return uit;
}

// Names go into the header as free text: no line ends, no control characters.
inline std::string schoon(std::string_view s)
{
    std::string uit;
    for (char c : s)
        uit += static_cast<unsigned char>(c) < 32 || c == 127 ? ' ' : c;
    return uit;
}

} // namespace tijdweg::gtfs
