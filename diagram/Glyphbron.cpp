#include "diagram/Glyphbron.h"

#include "timetable/Kolommen.h"

#include <optional>

namespace tijdweg {

namespace {

// Windows-1252 for the bytes 0x80 to 0x9F; the five bytes it leaves
// undefined keep their own value, as Windows maps them.
constexpr char32_t cp1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<std::u32string> alsUtf8(std::string_view bytes)
{
    std::u32string uit;
    uit.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const int lengte = utf8Lengte(bytes[i]);
        if (lengte == 0 || i + static_cast<std::size_t>(lengte) > bytes.size())
            return std::nullopt;
        char32_t code = utf8Beginbits(bytes[i], lengte);
        for (int k = 1; k < lengte; ++k) {
            if (!isVervolgbyte(bytes[i + k]))
                return std::nullopt;
            code = utf8Vervolg(code, bytes[i + k]);
        }
        if (!isGeldigUtf8(code, lengte))
            return std::nullopt;
        uit += code;
        i += static_cast<std::size_t>(lengte);
    }
    return uit;
}

} // namespace

std::u32string decodeerLabel(std::string_view bytes)
{
    if (auto utf8 = alsUtf8(bytes))
        return *utf8;
    std::u32string uit;
    uit.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        uit += (b >= 0x80 && b < 0xA0) ? cp1252[b - 0x80] : static_cast<char32_t>(b);
    }
    return uit;
}

} // namespace tijdweg
