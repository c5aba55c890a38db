#include "diagram/Diagram.h"
#include "diagram/Reeksen.h"
#include "timetable/Getallen.h"
#include "timetable/Reken32.h"
#include "timetable/Tijdtoken.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tijdweg {

namespace {

// The hour and minute that the time labels start counting from, taken from
// the begin time text itself, split at ":" only. A piece that is not all
// digits counts as 0.
struct Tellers {
    std::int32_t minuut = 0;
    std::int32_t uur = 0;
};

Tellers leesTellers(std::string_view tekst)
{
    const Tijdstukken stukken = splitsTijd(tekst, ":");
    Tellers t;
    if (isNumeriek(stukken.minuut))
        t.minuut = naarGeheel(stukken.minuut);
    if (isNumeriek(stukken.uur))
        t.uur = naarGeheel(stukken.uur);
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
    std::string tekst = minuut < 10 ? "0" : "";
    tekst += std::to_string(minuut);
    return tekst;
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

    zetBeeldmaat(beeldmaatVan(s));
    tekenHorLijnen();
    tekenVertLijnen();
    meldHerteken();
}

void Diagram::tekenHorLijnen()
{
    const Tabel& stations = grStation();
    const std::int32_t rechts = rechterRand();
    const std::int32_t onder = onderRand();
    const std::int32_t marge = instellingen.margeLinks;
    const Afmeting maat = vlak_.grootte();
    const std::int64_t hoogte = maat.hoogte;

    // The station section was read whole before the frame, so every
    // kilometre text converts here as it did when the extent was found.
    std::vector<std::int32_t> yLijn;
    std::vector<std::int32_t> yLabel;
    for (int r = 1; r < stations.rijAantal(); ++r) {
        const double km = naarReeel(stations.cel(1, r));
        yLijn.push_back(yAfgekaptMetMarge(km));
        yLabel.push_back(yAfgekaptPlusMarge(km));
    }
    const int aantal = static_cast<int>(yLijn.size());
    const auto opVlak = [hoogte](std::int64_t y) { return y >= 0 && y < hoogte; };

    // A size no surface can have fails at the first drawing; the table's
    // own order gets there at once.
    const bool maakbaar = Groottegrens{}.laatToe(maat.breedte, hoogte);
    if (!slaOnzichtbareOver || !maakbaar) {
        // Every line, band and label as the table lists them.
        for (int i = 0; i < aantal; ++i) {
            if (stations.cel(3, i + 1) != "-")
                trekLijn(0, yLijn[i], rechts, yLijn[i], clGreen, Penstijl::doorgetrokken);
            if (i > 0 && stations.cel(2, i + 1) != "2")
                kleurVierkant(marge, yLijn[i - 1], rechts, yLijn[i], clActiveBorder);
        }
        for (int i = 0; i < aantal; ++i)
            tekenStationLabel(yLabel[i], onder, stations.cel(0, i + 1));
        return;
    }

    // Station lines and bands, row by row of the table. On any pixel row only
    // the last station line and the last band that cover it can show: a
    // later one of either paints exactly the same pixels again. So each
    // surface row gets at most one line and one band, in the order they
    // came, and a table of a million stations costs no more than the rows
    // of the surface.
    std::vector<int> laatsteLijn(hoogte > 0 ? hoogte : 0, -1);
    std::vector<int> laatsteBand(hoogte > 0 ? hoogte : 0, -1);
    for (int i = 0; i < aantal; ++i)
        if (stations.cel(3, i + 1) != "-" && opVlak(yLijn[i]))
            laatsteLijn[yLijn[i]] = i;
    // Bands from the last to the first; `vrij` jumps over rows that a later
    // band already claimed.
    std::vector<std::int64_t> vrij(laatsteBand.size() + 1);
    for (std::size_t y = 0; y < vrij.size(); ++y)
        vrij[y] = static_cast<std::int64_t>(y);
    const auto volgendeVrij = [&vrij](std::int64_t y) {
        std::int64_t wortel = y;
        while (vrij[wortel] != wortel)
            wortel = vrij[wortel];
        while (vrij[y] != wortel) {
            const std::int64_t volgende = vrij[y];
            vrij[y] = wortel;
            y = volgende;
        }
        return wortel;
    };
    for (int i = aantal - 1; i >= 1; --i) {
        if (stations.cel(2, i + 1) == "2")
            continue;
        const std::int64_t van = std::max<std::int64_t>(std::min(yLijn[i - 1], yLijn[i]) + std::int64_t{1}, 0);
        const std::int64_t tot = std::min<std::int64_t>(std::max(yLijn[i - 1], yLijn[i]) - std::int64_t{1}, hoogte - 1);
        for (std::int64_t y = van <= tot ? volgendeVrij(van) : tot + 1; y <= tot; y = volgendeVrij(y)) {
            laatsteBand[y] = i;
            vrij[y] = y + 1;
        }
    }
    for (std::int64_t y = 0; y < hoogte; ++y) {
        const auto yy = static_cast<std::int32_t>(y);
        const auto band = [&] { kleurVierkant(marge, yy - 1, rechts, yy + 1, clActiveBorder); };
        const int lijn = laatsteLijn[y];
        if (laatsteBand[y] >= 0 && laatsteBand[y] < lijn)
            band();
        if (lijn >= 0)
            trekLijn(0, yy, rechts, yy, clGreen, Penstijl::doorgetrokken);
        if (laatsteBand[y] >= 0 && laatsteBand[y] >= lijn)
            band();
    }

    // Station labels, after all lines. A label is covered completely by a
    // later label on the same row, and one whose box lies off the surface
    // shows nothing; the others are drawn in table order.
    std::vector<bool> teTekenen(aantal, false);
    std::vector<bool> rijGezien(hoogte > 0 ? hoogte + 20 : 0, false);
    for (int i = aantal - 1; i >= 0; --i) {
        const std::int64_t boven = std::int64_t{yLabel[i]} - 11;
        if (boven + 20 <= 0 || boven >= hoogte)
            continue;
        const auto plek = static_cast<std::size_t>(boven + 19);
        if (!rijGezien[plek]) {
            rijGezien[plek] = true;
            teTekenen[i] = true;
        }
    }
    for (int i = 0; i < aantal; ++i)
        if (teTekenen[i])
            tekenStationLabel(yLabel[i], onder, stations.cel(0, i + 1));
}

void Diagram::tekenStationLabel(std::int32_t yl, std::int32_t onder, std::string_view code)
{
    std::int32_t tekstBoven = verschil32(yl, 6);
    // The bottom station's label, and any within 4 pixels above it, is
    // lifted so that it stays on the picture.
    if (tekstBoven > verschil32(onder, 10))
        tekstBoven = verschil32(onder, 11);
    tekstInVak(Vak{5, verschil32(yl, 11), 80, som32(yl, 9)}, 10, tekstBoven, code);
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
        trekLijn(x, s.margeBoven, x, onder, clGreen, i % 6 == 0 ? Penstijl::doorgetrokken : Penstijl::gestippeld);
        tekstInVak(Vak{verschil32(x, 25), 0, som32(x, 25), 20}, verschil32(x, 10), 5, tijdLabel(tellers, eersteZestig, j));
    }
}

} // namespace tijdweg
