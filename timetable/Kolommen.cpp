/*
 * Decides whether columns in a text count characters or bytes, and converts between byte indexes
 * and columns under that choice. Kolomtoets carries a half-read character from one piece to the
 * next, so uitkomst speaks for the whole text only after the last piece. The two conversions do
 * not validate anything themselves: they tell characters apart by skipping continuation bytes.
 */
#include "timetable/Kolommen.h"

#include <cstring>

namespace tijdweg {

void Kolomtoets::voegToe(std::string_view stuk)
{
    std::size_t i = 0;
    const std::size_t n = stuk.size();
    // Once geldig_ is false it stays false, and later pieces are not read at all.
    while (geldig_ && i < n) {
        // Plain ASCII, eight bytes at a time, while no character is open.
        if (nogTeVolgen_ == 0) {
            while (i + 8 <= n) {
                std::uint64_t acht;
                std::memcpy(&acht, stuk.data() + i, 8);
                if (acht & 0x8080808080808080u)
                    break;
                i += 8;
            }
            // The fast loop may have used up the piece; without this exit the read below would go
            // past its end.
            if (i == n)
                break;
        }
        const auto c = static_cast<unsigned char>(stuk[i++]);
        if (nogTeVolgen_ > 0) {
            if (!isVervolgbyte(static_cast<char>(c))) {
                geldig_ = false;
                break;
            }
            waarde_ = (waarde_ << 6) | (c & 0x3F);
            if (--nogTeVolgen_ == 0) {
                // Checked only on the last byte, when the value is complete: C0 80 gives 0, too
                // small for two bytes, and F4 90 80 80 gives 0x110000, above the highest code
                // point.
                const bool overlang = (lengte_ == 2 && waarde_ < 0x80) || (lengte_ == 3 && waarde_ < 0x800) ||
                                      (lengte_ == 4 && waarde_ < 0x10000);
                if (overlang || waarde_ > 0x10FFFF || (waarde_ >= 0xD800 && waarde_ <= 0xDFFF))
                    geldig_ = false;
            }
            continue;
        }
        if (c < 0x80)
            continue;
        meerbytes_ = true;
        if ((c & 0xE0) == 0xC0) {
            lengte_ = 2;
            waarde_ = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            lengte_ = 3;
            waarde_ = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            lengte_ = 4;
            waarde_ = c & 0x07;
        } else {
            geldig_ = false;
            break;
        }
        nogTeVolgen_ = lengte_ - 1;
    }
}

Kolomtelling Kolomtoets::uitkomst() const
{
    // A text that ends inside a character still owes bytes and so counts as bytes.
    return geldig_ && meerbytes_ && nogTeVolgen_ == 0 ? Kolomtelling::tekens : Kolomtelling::bytes;
}

Kolomtelling bepaalKolomtelling(std::string_view tekst)
{
    Kolomtoets toets;
    toets.voegToe(tekst);
    return toets.uitkomst();
}

std::size_t kolomVanByte(std::string_view regel, std::size_t byte, Kolomtelling telling)
{
    if (telling == Kolomtelling::bytes)
        return byte + 1;
    std::size_t kolom = 1;
    for (std::size_t i = 0; i < byte && i < regel.size(); ++i)
        if (!isVervolgbyte(regel[i]))
            ++kolom;
    // Positions past the line's end advance one column per index.
    return kolom + (byte > regel.size() ? byte - regel.size() : 0);
}

std::size_t byteVanKolom(std::string_view regel, std::size_t kolom, Kolomtelling telling)
{
    // Column 0 wraps to the largest size_t and so yields the line's length, as it does when
    // counting characters.
    if (telling == Kolomtelling::bytes)
        return kolom - 1 < regel.size() ? kolom - 1 : regel.size();
    std::size_t teken = 0;
    for (std::size_t i = 0; i < regel.size(); ++i) {
        if (isVervolgbyte(regel[i]))
            continue;
        if (++teken == kolom)
            return i;
    }
    return regel.size();
}

} // namespace tijdweg
