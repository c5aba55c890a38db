#include "diagram/Diagram.h"

#include <filesystem>

#include "timetable/Reken32.h"
#include "timetable/Uitgebreid.h"

#include <limits>
#include <type_traits>

namespace tijdweg {

static_assert(std::is_same_v<Uitgebreid, ZachtUitgebreid> || std::numeric_limits<Uitgebreid>::digits == 64,
              "kilometre arithmetic needs a 64-bit mantissa");

void Instellingen::zetStandaard()
{
    beginMinuut = 600;
    eindMinuut = 720;
    minKm = 0.0;
    maxKm = 40.0;
    pixelsPerKm = 10;
    pixelsPerMinuut = 3;
    margeLinks = 100;
    margeBoven = 24;
}

Diagram::Diagram(Glyphbron* glyphs) : invoer_(instellingen, *this), raster_(glyphs), vlak_(raster_)
{
    vlak_.zetGrootte(beeldBreedte_, beeldHoogte_);
}

Diagram::Diagram(Tekenvlak& vlak) : invoer_(instellingen, *this), vlak_(vlak)
{
    vlak_.zetGrootte(beeldBreedte_, beeldHoogte_);
}

void Diagram::herstel()
{
    instellingen.zetStandaard();
    doSchoonScherm();
}

void Diagram::doSchoonScherm()
{
    const Instellingen& s = instellingen;
    const std::int32_t breedte = product32(verschil32(s.eindMinuut, s.beginMinuut), s.pixelsPerMinuut);
    const std::int32_t hoogte =
        laag32((Uitgebreid(s.maxKm) - s.minKm) * Uitgebreid(s.pixelsPerKm));
    zetSchermgrootte(breedte, hoogte);
}

void Diagram::zetSchermgrootte(std::int32_t breedte, std::int32_t hoogte)
{
    // One pixel more, so that the frame's right end and bottom line lie on
    // the picture's last column and row.
    beeldBreedte_ = som32(breedte, 1);
    beeldHoogte_ = som32(hoogte, 1);
    vlak_.zetGrootte(beeldBreedte_, beeldHoogte_);
}

bool Diagram::doInlezen(const std::string& pad)
{
    std::error_code fout;
    const std::uintmax_t grootte = std::filesystem::file_size(pad, fout);
    bestandsGrootte_ = fout ? 0 : static_cast<std::uint64_t>(grootte);
    bestandsWerk_ = 0;
    bestandsLijnen_ = 0;
    return invoer_.doInlezen(pad);
}

void Diagram::leesTekst(std::string_view inhoud)
{
    bestandsGrootte_ = inhoud.size();
    bestandsWerk_ = 0;
    bestandsLijnen_ = 0;
    invoer_.leesTekst(inhoud);
}

std::uint64_t Diagram::bestandsBudget() const
{
    const Afmeting maat = vlak_.grootte();
    const auto pixels = static_cast<std::uint64_t>(std::max<std::int64_t>(maat.breedte, 0)) *
                        static_cast<std::uint64_t>(std::max<std::int64_t>(maat.hoogte, 0));
    return 4 * werkgrens + 16 * pixels + werkPerByte * bestandsGrootte_;
}

// Kilometres are doubles, but the offset from minKm, the scaling and the
// margin are computed with a 64-bit mantissa and truncated only at the end.
// A station at km 0,3 is held as the double just below 0.3: in extended
// precision its offset stays below 3 pixels and truncates to 2, which is
// where its line has always been drawn.
std::int32_t Diagram::yAfgekaptMetMarge(double km) const
{
    const Instellingen& s = instellingen;
    return laag32((Uitgebreid(km) - s.minKm) * Uitgebreid(s.pixelsPerKm) + Uitgebreid(s.margeBoven));
}

std::int32_t Diagram::yAfgekaptPlusMarge(double km) const
{
    const Instellingen& s = instellingen;
    return som32(laag32((Uitgebreid(km) - s.minKm) * Uitgebreid(s.pixelsPerKm)),
                 s.margeBoven);
}

std::int32_t Diagram::rechterRand() const
{
    return som32(product32(verschil32(instellingen.eindMinuut, instellingen.beginMinuut), instellingen.pixelsPerMinuut),
                 instellingen.margeLinks);
}

std::int32_t Diagram::onderRand() const
{
    return yAfgekaptMetMarge(instellingen.maxKm);
}

void Diagram::kleurVierkant(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur)
{
    vlak_.kleurVierkant(x1, y1, x2, y2, kleur);
}

void Diagram::tekstInVak(Vak vak, std::int32_t x, std::int32_t y, std::string_view tekst)
{
    vlak_.tekstInVak(vak, x, y, tekst);
}

void Diagram::meldHerteken()
{
    if (herteken)
        herteken();
}

} // namespace tijdweg
