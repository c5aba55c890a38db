#include "diagram/Diagram.h"

#include <filesystem>

#include "timetable/Reken32.h"
#include "timetable/Uitgebreid.h"

#include <limits>
#include <type_traits>
#include <utility>

namespace tijdweg {

static_assert(std::is_same_v<Uitgebreid, ZachtUitgebreid> || std::numeric_limits<Uitgebreid>::digits == 64,
              "kilometre arithmetic needs a 64-bit mantissa");

void Instellingen::zetStandaard()
{
    // The start-up values are the member initialisers; only the texts stay.
    Instellingen standaard;
    standaard.beginTijdTekst = std::move(beginTijdTekst);
    standaard.eindTijdTekst = std::move(eindTijdTekst);
    standaard.bestandsNaam = std::move(bestandsNaam);
    *this = std::move(standaard);
}

Diagram::Diagram(Glyphbron* glyphs) : invoer_(instellingen, *this), raster_(glyphs), vlak_(raster_)
{
    vlak_.zetGrootte(beeldBreedte(), beeldHoogte());
}

Diagram::Diagram(Tekenvlak& vlak) : invoer_(instellingen, *this), vlak_(vlak)
{
    vlak_.zetGrootte(beeldBreedte(), beeldHoogte());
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
    zetBeeldmaat({std::int64_t{breedte} + 1, std::int64_t{hoogte} + 1});
}

void Diagram::zetBeeldmaat(Beeldmaat maat)
{
    beeldmaat_ = maat;
    vlak_.zetGrootte(beeldBreedte(), beeldHoogte());
}

bool Diagram::doInlezen(const std::string& pad, std::string* inhoud)
{
    std::error_code fout;
    const std::uintmax_t grootte = std::filesystem::file_size(pad, fout);
    bestandsGrootte_ = fout ? 0 : static_cast<std::uint64_t>(grootte);
    bestandsWerk_ = 0;
    bestandsLijnen_ = 0;
    return invoer_.doInlezen(pad, inhoud);
}

void Diagram::leesTekstVan(const std::string& pad, std::string_view inhoud)
{
    invoer_.zetBestandsnaam(pad);
    leesTekst(inhoud);
}

void Diagram::leesTekst(std::string_view inhoud)
{
    leesTekst(inhoud, bepaalKolomtelling(inhoud));
}

void Diagram::leesTekst(std::string_view inhoud, Kolomtelling telling)
{
    bestandsGrootte_ = inhoud.size();
    bestandsWerk_ = 0;
    bestandsLijnen_ = 0;
    invoer_.leesTekst(inhoud, telling);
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
    return rechterRandVan(instellingen);
}

std::int32_t Diagram::onderRand() const
{
    return onderRandVan(instellingen);
}

void Diagram::kleurVierkant(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur)
{
    vlak_.kleurVierkant(x1, y1, x2, y2, kleur);
    begonnen_ = true;
}

void Diagram::tekstInVak(Vak vak, std::int32_t x, std::int32_t y, std::string_view tekst)
{
    vlak_.tekstInVak(vak, x, y, tekst);
    begonnen_ = true;
}

void Diagram::meldHerteken()
{
    if (herteken)
        herteken();
}

} // namespace tijdweg
