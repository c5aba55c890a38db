/*
 * Measures and draws a station's occupation chart, and finds the stay under a given pixel.
 * meetBezetting derives the rows and the size from the station's data, and balkVan places one
 * stay's bar within that measure. Drawing and hit testing both go through these two, so a pointer
 * finds the bars where they were drawn. No state is kept between calls: each one measures the
 * chart anew, so the same Stationsgebruik has to be passed to both.
 */
#include "check/Bezettingsbeeld.h"

#include "check/Tekst.h"

#include <algorithm>
#include <optional>
#include <string>

namespace tijdweg {

namespace {

constexpr std::int32_t lijnKleur = clGreen;
// A label is at most this wide per character in the label face.
constexpr std::int32_t tekenBreedte = 7;
constexpr std::int32_t tekstHoogte = 13;

// Half way to white: the tail of the headway.
Kleurwaarde lichter(Kleurwaarde kleur)
{
    // Averages each 8-bit channel with 255, rounding down, so 0 becomes 127 and 128 becomes 191.
    // Taking the channels one by one keeps a carry from spilling into the next.
    const auto kanaal = [&](int schuif) { return ((((kleur >> schuif) & 0xFF) + 0xFF) / 2) << schuif; };
    return kanaal(0) | kanaal(8) | kanaal(16);
}

// Where a stay's bar lies: its row's top, and from x1 to x2; nothing when
// it lies outside the chart's time span.
struct Balk {
    std::int32_t y = 0;
    std::int32_t x1 = 0;
    std::int32_t x2 = 0;
};

std::optional<Balk> balkVan(const Stationsgebruik& g, const Bezettingsmaat& m, const Spoorverblijf& s)
{
    // The headway counts here, so a stay that ended before the span is kept while its tail still
    // reaches into it. With begin minute 360 and headway 3, a stay from 355 to 358 is kept, since
    // 361 is not before 360.
    if (s.tot + g.opvolgtijd < g.beginMinuut || s.van > g.eindMinuut)
        return std::nullopt;
    const std::int32_t links = Bezettingsmaat::margeLinks;
    const std::int32_t rechts = m.breedte - 1;
    const auto xVan = [&](std::int64_t minuut) {
        // Worked out in 64 bits and clamped before narrowing, so a far-off minute lands on the
        // chart's edge instead of overflowing. The width is at least margeLinks + 1, which keeps
        // the clamp's bounds in order.
        const std::int64_t x = links + (minuut - g.beginMinuut) * g.pixelsPerMinuut;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(x, links, rechts));
    };
    // Track 0 stands for no free track and goes to the last row, which meetBezetting adds as soon
    // as one stay has it. Track 1 is row 0.
    const std::int32_t rij = s.spoor == 0 ? m.rijen - 1 : s.spoor - 1;
    Balk b;
    b.y = Bezettingsmaat::margeBoven + rij * Bezettingsmaat::rijHoogte;
    b.x1 = xVan(s.van);
    b.x2 = xVan(s.tot);
    // Widens a bar too narrow to see or point at: an instant at x 250 runs from 249 to 252. At the
    // right edge the mark is cut off there and stays narrower.
    if (b.x2 - b.x1 < 3) {
        b.x1 = std::max(links, b.x1 - 1);
        b.x2 = std::min(rechts, b.x1 + 3);
    }
    return b;
}

} // namespace

// Tests the bar only, not its headway tail, and leaves out the strip between the rows. Where bars
// overlap, the stay that comes first in the list is returned.
std::int64_t verblijfBij(const Stationsgebruik& g, std::int32_t x, std::int32_t y)
{
    const Bezettingsmaat m = meetBezetting(g);
    for (std::size_t i = 0; i < g.verblijven.size(); ++i) {
        const std::optional<Balk> balk = balkVan(g, m, g.verblijven[i]);
        if (balk && x >= balk->x1 && x <= balk->x2 && y >= balk->y + 2 && y <= balk->y + Bezettingsmaat::rijHoogte - 2)
            return static_cast<std::int64_t>(i);
    }
    return -1;
}

std::string beschrijfVerblijf(const Spoorverblijf& s)
{
    std::string uit;
    if (!s.naam.empty())
        uit += s.naam + "\n";
    uit += "'" + s.token + "' (line " + std::to_string(s.regel) + ", column " + std::to_string(s.kolom) + ")\n";
    uit += controle::klok(s.van) + " to " + controle::klok(s.tot) + ", ";
    uit += s.spoor == 0 ? std::string("no free track") : "track " + std::to_string(s.spoor);
    return uit;
}

Bezettingsmaat meetBezetting(const Stationsgebruik& g)
{
    Bezettingsmaat m;
    // The station's own number of tracks counts when it is set; otherwise the number in use does,
    // with at least one row so the chart is never empty.
    const std::int32_t sporen = g.sporen > 0 ? g.sporen : std::max(g.sporenGebruikt, 1);
    m.zonderSpoor = std::any_of(g.verblijven.begin(), g.verblijven.end(), [](const Spoorverblijf& s) { return s.spoor == 0; });
    m.rijen = sporen + (m.zonderSpoor ? 1 : 0);
    // An end before the begin gives a span of zero instead of a negative width.
    const std::int64_t minuten = std::max<std::int64_t>(std::int64_t{g.eindMinuut} - g.beginMinuut, 0);
    // The time part is capped at 30000 pixels; later times then pile up on the right edge through
    // the clamp in xVan. Below the cap, 120 minutes at 4 pixels each give 480 + 100 + 1 = 581.
    m.breedte = static_cast<std::int32_t>(std::min<std::int64_t>(minuten * g.pixelsPerMinuut, 30000)) +
                Bezettingsmaat::margeLinks + 1;
    m.hoogte = Bezettingsmaat::margeBoven + m.rijen * Bezettingsmaat::rijHoogte + 1;
    return m;
}

void tekenBezetting(Tekenvlak& vlak, const Stationsgebruik& g)
{
    const Bezettingsmaat m = meetBezetting(g);
    vlak.zetGrootte(m.breedte, m.hoogte);
    const std::int32_t links = Bezettingsmaat::margeLinks;
    const std::int32_t rechts = m.breedte - 1;
    const std::int32_t boven = Bezettingsmaat::margeBoven;
    const std::int32_t onder = m.hoogte - 1;
    const auto xVan = [&](std::int64_t minuut) {
        const std::int64_t x = links + (minuut - g.beginMinuut) * g.pixelsPerMinuut;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(x, links, rechts));
    };

    // The time axis: a line every ten minutes counted from the begin time,
    // solid on the hour, with its label above it.
    // A label that would run into the one before it is left out.
    std::int32_t vrijVanaf = links - tekenBreedte * 3;
    for (std::int64_t minuut = g.beginMinuut; minuut <= g.eindMinuut && xVan(minuut) <= rechts; minuut += 10) {
        const std::int32_t x = xVan(minuut);
        // The lines step from the begin time, but the hour is the clock's: from minute 350 the
        // second line, at 360, is the solid one.
        const bool uur = minuut % 60 == 0;
        vlak.trekLijn(x, boven - 4, x, onder, lijnKleur, uur ? Penstijl::doorgetrokken : Penstijl::gestippeld);
        const std::string label = uur ? controle::klok(minuut) : std::to_string(minuut % 60);
        const auto breedte = static_cast<std::int32_t>(label.size()) * tekenBreedte;
        // Only the label is skipped, as the line is already drawn. At one pixel a minute, a
        // two-digit label at x 100 takes 93 to 107 and blocks up to 111, so the one at 110,
        // starting at 103, is dropped and the one at 120, starting at 113, is drawn.
        if (x - breedte / 2 < vrijVanaf)
            continue;
        vlak.tekstInVak({x - breedte / 2, 2, x - breedte / 2 + breedte, 2 + tekstHoogte}, x - breedte / 2, 2, label);
        vrijVanaf = x - breedte / 2 + breedte + 4;
    }
    // The station's code above its tracks' numbers.
    vlak.tekstInVak({8, 2, 8 + tekenBreedte * static_cast<std::int32_t>(g.code.size()), 2 + tekstHoogte}, 8, 2, g.code);
    // A row per track, the tracks' numbers on the left.
    for (std::int32_t rij = 0; rij <= m.rijen; ++rij) {
        const std::int32_t y = boven + rij * Bezettingsmaat::rijHoogte;
        vlak.trekLijn(links, y, rechts + 1, y, lijnKleur, Penstijl::doorgetrokken);
        // The loop runs one step past the last row to draw the closing line under it, which has no
        // label.
        if (rij == m.rijen)
            break;
        const std::string label = m.zonderSpoor && rij == m.rijen - 1 ? "-" : std::to_string(rij + 1);
        vlak.tekstInVak({8, y + 3, 8 + tekenBreedte * static_cast<std::int32_t>(label.size()), y + 3 + tekstHoogte}, 8,
                        y + 3, label);
    }
    // The bars, in the style the last line left: solid.
    for (const Spoorverblijf& s : g.verblijven) {
        const std::optional<Balk> balk = balkVan(g, m, s);
        if (!balk)
            continue;
        const std::int32_t y = balk->y;
        const std::int32_t x1 = balk->x1;
        const std::int32_t x2 = balk->x2;
        const Kleurwaarde kleur = s.spoor == 0 ? clRed : s.kleur;
        if (g.opvolgtijd > 0) {
            // The tail starts where the bar ends, after any widening, so a headway that reaches no
            // further than the widened mark shows none.
            const std::int32_t staart = xVan(s.tot + g.opvolgtijd);
            if (staart > x2)
                vlak.kleurVierkant(x2, y + 2, staart, y + Bezettingsmaat::rijHoogte - 2, lichter(kleur));
        }
        vlak.kleurVierkant(x1, y + 2, x2, y + Bezettingsmaat::rijHoogte - 2, kleur);
        const std::string& label = s.naam.empty() ? s.token : s.naam;
        const auto breedte = static_cast<std::int32_t>(label.size()) * tekenBreedte;
        // Leaves two pixels free on either side: a label of four bytes is 28 wide and needs a bar
        // of 32.
        if (x2 - x1 >= breedte + 4)
            vlak.tekstInVak({x1 + 2, y + 3, x1 + 2 + breedte, y + 3 + tekstHoogte}, x1 + 2, y + 3, label);
    }
}

} // namespace tijdweg
