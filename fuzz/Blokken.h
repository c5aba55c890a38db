#pragma once

#include "diagram/Glyphbron.h"

#include <cstddef>
#include <string_view>

namespace tijdweg::fuzz {

// Glyphs as solid blocks, so label boxes and text clipping are exercised
// without a font.
class Blokken final : public Glyphbron {
public:
    Tekstmasker maakMasker(std::u32string_view tekst) override
    {
        Tekstmasker m;
        m.breedte = static_cast<int>(tekst.size() % 64) * 5;
        m.hoogte = 7;
        m.inkt.assign(static_cast<std::size_t>(m.breedte) * m.hoogte, 1);
        return m;
    }
};

} // namespace tijdweg::fuzz
