#include "diagram/Glyphbron.h"

#include <algorithm>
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
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {
            uit += static_cast<char32_t>(b0);
            ++i;
            continue;
        }
        int lengte = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if ((b0 & 0xE0) == 0xC0) {
            lengte = 2;
            code = b0 & 0x1F;
            minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            lengte = 3;
            code = b0 & 0x0F;
            minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            lengte = 4;
            code = b0 & 0x07;
            minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + lengte > bytes.size())
            return std::nullopt;
        for (int k = 1; k < lengte; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            if ((b & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (b & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        uit += code;
        i += lengte;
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

std::u32string zichtbareTekens(std::string_view bytes, std::int64_t breedte)
{
    std::u32string tekens = decodeerLabel(bytes);
    tekens.resize(std::min(tekens.size(), meesteTekensIn(breedte)));
    return tekens;
}

} // namespace tijdweg
