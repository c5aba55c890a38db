/*
 * Turns a label's raw bytes into code points: a strict UTF-8 pass over the whole text first, then
 * one character per byte if that pass gives up.
 */
#include "diagram/Glyphbron.h"

#include "timetable/Kolommen.h"
#include "timetable/Windows1252.h"

#include <optional>

namespace tijdweg {

namespace {

// One bad sequence rejects everything, so a label never mixes two encodings; empty input yields an
// empty string, not nullopt.
std::optional<std::u32string> alsUtf8(std::string_view bytes)
{
    std::u32string uit;
    uit.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const int lengte = utf8Lengte(bytes[i]);
        // A sequence cut short by the end of the text stops here, before the inner loop could read
        // past it.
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
    // Where char is signed, byte 0xE9 would be -23; the cast makes it 233.
    for (char c : bytes)
        uit += vanWindows1252(static_cast<unsigned char>(c));
    return uit;
}

} // namespace tijdweg
