/*
 * Decides whether a text's positions count bytes or characters, and converts between byte indexes
 * and those positions. Kolomtoets takes the text piece by piece, carrying an unfinished character
 * over to the next piece, and its outcome is the counting that the conversions are given.
 * kolomVanByte counts afresh at each call, while Kolomteller keeps a table for repeated questions
 * about one line.
 */
#include "timetable/Kolommen.h"

#include <algorithm>
#include <cstring>

namespace tijdweg {

void Kolomtoets::voegToe(std::string_view stuk)
{
    std::size_t i = 0;
    const std::size_t n = stuk.size();
    while (geldig_ && i < n) {
        // Plain ASCII, eight bytes at a time, while no character is open.
        if (nogTeVolgen_ == 0) {
            while (i + 8 <= n) {
                std::uint64_t acht;
                std::memcpy(&acht, stuk.data() + i, 8);
                // A set high bit in one of the eight bytes marks a non-ASCII byte; the single-byte
                // steps below then go on from the same `i`.
                if (acht & 0x8080808080808080u)
                    break;
                i += 8;
            }
            if (i == n)
                break;
        }
        const char c = stuk[i++];
        if (nogTeVolgen_ > 0) {
            if (!isVervolgbyte(c)) {
                geldig_ = false;
                break;
            }
            waarde_ = utf8Vervolg(waarde_, c);
            // The value is whole only at the last byte. C0 80 gives 0, below the 0x80 that two
            // bytes need, so the text is refused.
            if (--nogTeVolgen_ == 0 && !isGeldigUtf8(waarde_, lengte_))
                geldig_ = false;
            continue;
        }
        lengte_ = utf8Lengte(c);
        if (lengte_ == 1)
            continue;
        meerbytes_ = true;
        if (lengte_ == 0) {
            geldig_ = false;
            break;
        }
        waarde_ = utf8Beginbits(c, lengte_);
        nogTeVolgen_ = lengte_ - 1;
    }
}

Kolomtelling Kolomtoets::uitkomst() const
{
    // A character still open counts as invalid, so the outcome holds only after the last piece.
    return geldig_ && meerbytes_ && nogTeVolgen_ == 0 ? Kolomtelling::tekens : Kolomtelling::bytes;
}

Kolomtelling bepaalKolomtelling(std::string_view tekst)
{
    Kolomtoets toets;
    toets.voegToe(tekst);
    return toets.uitkomst();
}

namespace {

std::size_t tekensIn(std::string_view stuk)
{
    std::size_t tekens = 0;
    for (const char c : stuk)
        if (!isVervolgbyte(c))
            ++tekens;
    return tekens;
}

// The position of `byte` when `tekens` characters stand before the line's
// byte `binnen` = min(byte, line length).
std::size_t kolomNa(std::size_t tekens, std::size_t binnen, std::size_t byte)
{
    // With 2 characters in a line of 3 bytes, byte 5 gives 2 + 1 + (5 - 3) = 5.
    return tekens + 1 + (byte - binnen);
}

} // namespace

std::size_t kolomVanByte(std::string_view regel, std::size_t byte, Kolomtelling telling)
{
    if (telling == Kolomtelling::bytes)
        return byte + 1;
    const std::size_t binnen = std::min(byte, regel.size());
    return kolomNa(tekensIn(regel.substr(0, binnen)), binnen, byte);
}

std::size_t Kolomteller::kolom(std::size_t byte)
{
    if (telling_ == Kolomtelling::bytes)
        return byte + 1;
    // Even an empty line gets one entry, so an empty table means it was not built yet.
    if (tekensVoor_.empty()) {
        tekensVoor_.assign(regel_.size() + 1, 0);
        for (std::size_t i = 0; i < regel_.size(); ++i)
            tekensVoor_[i + 1] = tekensVoor_[i] + (isVervolgbyte(regel_[i]) ? 0 : 1);
    }
    const std::size_t binnen = std::min(byte, regel_.size());
    return kolomNa(tekensVoor_[binnen], binnen, byte);
}

std::size_t byteVanKolom(std::string_view regel, std::size_t kolom, Kolomtelling telling)
{
    // Position 0 wraps to the largest size_t and so gives the line's length, as it does when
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
