#include "diagram/Bmp.h"

#include "diagram/Veiligbestand.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace tijdweg {

namespace {

constexpr std::size_t bmpKopLengte = 14 + 40;

void zet16(std::uint8_t* uit, std::uint32_t waarde)
{
    uit[0] = static_cast<std::uint8_t>(waarde);
    uit[1] = static_cast<std::uint8_t>(waarde >> 8);
}

void zet32(std::uint8_t* uit, std::uint32_t waarde)
{
    for (int i = 0; i < 4; ++i)
        uit[i] = static_cast<std::uint8_t>(waarde >> (8 * i));
}

std::size_t opgevuldeRij(const Oppervlak& o)
{
    return (o.rijLengte() + 3) / 4 * 4;
}

std::size_t bestandsLengte(const Oppervlak& o)
{
    return bmpKopLengte + opgevuldeRij(o) * static_cast<std::size_t>(o.hoogte());
}

// The 54 bytes before the pixels.
void zetBmpKop(const Oppervlak& o, std::uint8_t* uit)
{
    std::memset(uit, 0, bmpKopLengte);
    uit[0] = 'B';
    uit[1] = 'M';
    zet32(uit + 2, static_cast<std::uint32_t>(bestandsLengte(o)));
    zet32(uit + 10, bmpKopLengte);
    zet32(uit + 14, 40);
    zet32(uit + 18, static_cast<std::uint32_t>(o.breedte()));
    zet32(uit + 22, static_cast<std::uint32_t>(o.hoogte()));
    zet16(uit + 26, 1);
    zet16(uit + 28, 24);
    zet32(uit + 34, static_cast<std::uint32_t>(opgevuldeRij(o) * static_cast<std::size_t>(o.hoogte())));
}

// Surface row y as the file holds it: the surface's own bytes (blue, green,
// red per pixel), then the zero bytes up to a multiple of 4.
void zetRij(const Oppervlak& o, int y, std::uint8_t* doel)
{
    const std::size_t lengte = o.rijLengte();
    std::memcpy(doel, o.rij(y), lengte);
    std::memset(doel + lengte, 0, opgevuldeRij(o) - lengte);
}

} // namespace

std::vector<std::uint8_t> maakBmp(const Oppervlak& o)
{
    std::vector<std::uint8_t> uit(bestandsLengte(o));
    zetBmpKop(o, uit.data());
    std::uint8_t* doel = uit.data() + bmpKopLengte;
    for (int y = o.hoogte() - 1; y >= 0; --y, doel += opgevuldeRij(o))
        zetRij(o, y, doel);
    return uit;
}

void bewaarBmp(const Oppervlak& oppervlak, const std::string& naam, Schrijfgrens grens)
{
    Veiligbestand bestand(naam, grens);
    // The file goes out in pieces of a few hundred kilobytes, rows converted
    // into one reused buffer, rather than as a second copy of the picture.
    const std::size_t rij = opgevuldeRij(oppervlak);
    const std::size_t rijenPerStuk =
        std::clamp<std::size_t>((std::size_t{256} << 10) / rij, 1, static_cast<std::size_t>(oppervlak.hoogte()));
    const std::size_t stukLengte = std::max(bmpKopLengte, rijenPerStuk * rij);
    const auto stuk = std::make_unique_for_overwrite<std::uint8_t[]>(stukLengte);
    zetBmpKop(oppervlak, stuk.get());
    bestand.schrijf(stuk.get(), bmpKopLengte);
    for (int y = oppervlak.hoogte() - 1; y >= 0;) {
        std::size_t lengte = 0;
        for (; y >= 0 && lengte + rij <= stukLengte; --y, lengte += rij)
            zetRij(oppervlak, y, stuk.get() + lengte);
        bestand.schrijf(stuk.get(), lengte);
    }
    bestand.bewaar();
}

} // namespace tijdweg
