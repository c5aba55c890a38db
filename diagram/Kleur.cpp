#include "diagram/Kleur.h"

namespace tijdweg {

Rgb naarRgb(Kleurwaarde kleur)
{
    if (kleur & 0x80000000u) {
        // The two system colours the diagram uses; this platform has no
        // system palette, so they are fixed here.
        switch (kleur & 0xFFu) {
        case 10: return Rgb{180, 180, 180};  // active window border: the single-track band
        case 8: return zwart;                // window text: the labels
        default: return zwart;
        }
    }
    return Rgb{static_cast<std::uint8_t>(kleur & 0xFF), static_cast<std::uint8_t>((kleur >> 8) & 0xFF),
               static_cast<std::uint8_t>((kleur >> 16) & 0xFF)};
}

} // namespace tijdweg
