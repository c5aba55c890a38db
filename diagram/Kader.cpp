#include "diagram/Diagram.h"
#include "diagram/Reeksen.h"
#include "timetable/Hulp.h"

#include <algorithm>
#include <string>

namespace tijdweg {

namespace {

// The hour and minute that the time labels start counting from, taken from
// the begin time text itself: the minute is the piece after the last ":",
// the hour the piece before it. A piece that is not all digits counts as 0.
struct Tellers {
    std::int32_t minuut = 0;
    std::int32_t uur = 0;
};

Tellers leesTellers(std::string_view tekst)
{
    std::string_view minuutStuk = tekst;
    std::string_view uurStuk;
    const std::size_t laatste = tekst.rfind(':');
    if (laatste != std::string_view::npos) {
        minuutStuk = tekst.substr(laatste + 1);
        const std::size_t vorige = laatste == 0 ? std::string_view::npos : tekst.rfind(':', laatste - 1);
        const std::size_t begin = vorige == std::string_view::npos ? 0 : vorige + 1;
        uurStuk = tekst.substr(begin, laatste - begin);
    }
    Tellers t;
    if (isNumeriek(minuutStuk))
        t.minuut = naarGeheel(minuutStuk);
    if (isNumeriek(uurStuk))
        t.uur = naarGeheel(uurStuk);
    return t;
}

// The label of time step j. The minute counter grows by 10 per step and,
// whenever it stands at exactly 60, falls back to 0 while the hour counter
// grows; after its first fall-back it cycles 0, 10, .. 50.
std::string tijdLabel(const Tellers& start, std::optional<std::uint64_t> eersteZestig, std::uint64_t j)
{
    std::int32_t minuut = 0;
    std::int32_t uur = start.uur;
    if (!eersteZestig || j < *eersteZestig) {
        minuut = static_cast<std::int32_t>(static_cast<std::uint32_t>(start.minuut) + 10u * static_cast<std::uint32_t>(j));
    } else {
        const std::uint64_t r = j - *eersteZestig;
        uur = som32(start.uur, static_cast<std::int32_t>(static_cast<std::uint32_t>(1 + r / 6)));
        minuut = static_cast<std::int32_t>(10 * (r % 6));
    }
    if (minuut == 0)
        return std::to_string(uur) + ":00";
    if (minuut < 10)
        return "0" + std::to_string(minuut);
    return std::to_string(minuut);
}

} // namespace

void Diagram::verwerkSchermgrootte()
{
    Instellingen& s = instellingen;
    s.beginMinuut = bepaalAantalMinuten(s.beginTijdTekst);
    s.eindMinuut = bepaalAantalMinuten(s.eindTijdTekst);

    double kleinste = 99999.0;
    double grootste = 0.0;
    const Tabel& stations = grStation();
    for (int r = 1; r < stations.rijAantal(); ++r) {
        const double km = naarReeel(stations.cel(1, r));
        if (km < kleinste)
            kleinste = km;
        if (km > grootste)
            grootste = km;
    }
    if (kleinste != 99999.0 && grootste != 0.0) {
        s.minKm = kleinste;
        s.maxKm = grootste;
    }

    zetSchermgrootte(rechterRand(), onderRand());
    tekenHorLijnen();
    tekenVertLijnen();
    meldHerteken();
}

void Diagram::tekenHorLijnen()
{
    const Tabel& stations = grStation();
    const std::int32_t rechts = rechterRand();
    const std::int32_t onder = onderRand();

    for (int r = 1; r < stations.rijAantal(); ++r) {
        const std::int32_t y = yVormA(naarReeel(stations.cel(1, r)));
        if (stations.cel(3, r) != "-")
            trekLijn(0, y, rechts, y, clGreen, psSolid);
        if (r > 1 && stations.cel(2, r) != "2") {
            const std::int32_t yVorige = yVormA(naarReeel(stations.cel(1, r - 1)));
            kleurVierkant(instellingen.margeLinks, yVorige, rechts, y, clActiveBorder);
        }
    }

    for (int r = 1; r < stations.rijAantal(); ++r) {
        const std::int32_t yl = yVormB(naarReeel(stations.cel(1, r)));
        std::int32_t tekstBoven = verschil32(yl, 6);
        // The bottom station's label, and any within 4 pixels above it, is
        // lifted so that it stays on the picture.
        if (tekstBoven > verschil32(onder, 10))
            tekstBoven = verschil32(onder, 11);
        tekstInVak(Vak{5, verschil32(yl, 11), 80, som32(yl, 9)}, 10, tekstBoven, stations.cel(0, r));
    }
}

void Diagram::tekenVertLijnen()
{
    const Instellingen& s = instellingen;
    const Tellers tellers = leesTellers(s.beginTijdTekst);
    const std::int32_t eerste = s.beginMinuut / 10;
    const std::int32_t laatste = s.eindMinuut / 10;
    if (laatste < eerste)
        return;
    const std::int32_t onder = onderRand();

    // Step j stands at x = margeLinks + j * 10 * pixelsPerMinuut in 32-bit
    // arithmetic. Only steps whose line or label box can reach the surface
    // are drawn, and of steps that land on the same x only the last, which
    // covers the others' line and box completely.
    const std::uint64_t aantal = static_cast<std::uint64_t>(static_cast<std::int64_t>(laatste) - eerste) + 1;
    const auto stap = static_cast<std::uint32_t>(product32(10, s.pixelsPerMinuut));
    const auto start = static_cast<std::uint32_t>(s.margeLinks);
    const std::uint64_t p = periode(stap);
    const std::uint64_t van = aantal > p ? aantal - p : 0;
    const std::int64_t breedte = vlak_.grootte().breedte;
    std::vector<std::uint64_t> stappen;
    if (slaOnzichtbareOver) {
        stappen = alleTreffers(start, stap, van, aantal - 1, verschuivingenNaar(0, -24, breedte + 24));
    } else {
        for (std::uint64_t j = 0; j < aantal; ++j)
            stappen.push_back(j);
    }

    const std::optional<std::uint64_t> eersteZestig =
        eersteTreffer(static_cast<std::uint32_t>(tellers.minuut), 10, Bereik{60, 60});

    for (const std::uint64_t j : stappen) {
        const std::int32_t i = som32(eerste, static_cast<std::int32_t>(j));
        const auto x = static_cast<std::int32_t>(start + stap * static_cast<std::uint32_t>(j));
        trekLijn(x, s.margeBoven, x, onder, clGreen, i % 6 == 0 ? psSolid : psDot);
        tekstInVak(Vak{verschil32(x, 25), 0, som32(x, 25), 20}, verschil32(x, 10), 5, tijdLabel(tellers, eersteZestig, j));
    }
}

} // namespace tijdweg
