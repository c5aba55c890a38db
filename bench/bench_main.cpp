// tijdweg-bench: the benchmark workloads read, drawn, drawn by Qt's own
// painter, replayed as bare pixel stores, and saved as BMP.
//
//   Lezen/W           reading only: the diagram's calls go to an output that draws nothing
//   LezenEnTekenen/W  reading and drawing, labels included, as tijdweg-render does
//   Tekenen/W         the diagram's lines and bands replayed on a new surface
//   QPainter/W        the same lines and bands with QPainter on a QImage (RGB32)
//   Vloer/W           the pixel stores of those lines and bands, from a list made beforehand
//   Bresenham/W       for scale: a textbook Bresenham loop over the same lines and band rows,
//                     which neither follows the diagram's rounding rule nor its dotted pen
//   Bmp/W             saving the finished picture with bewaarBmp

#include "bench/Oproepen.h"
#include "bench/Werklast.h"
#include "diagram/Bmp.h"
#include "diagram/Diagram.h"
#include "qtglyph/QtGlyphbron.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

#include <unistd.h>

namespace {

using namespace tijdweg;
using namespace tijdweg::bench;

struct Gegevens {
    std::string tekst;
    Tekening tekening;
    std::int64_t breedte = 0;
    std::int64_t hoogte = 0;
    std::int64_t lijnen = 0;
    Puntenlijst vloer;  // lines and bands only, like Tekenen
    std::unique_ptr<Diagram> diagram;  // read and drawn once, for the BMP
};

QtGlyphbron& glyphs()
{
    static QtGlyphbron bron;
    return bron;
}

// Each workload is made and checked once, before its first benchmark.
Gegevens& gegevens(const Werklast& w)
{
    static std::map<std::string, std::unique_ptr<Gegevens>> alle;
    std::unique_ptr<Gegevens>& g = alle[w.naam];
    if (g)
        return *g;
    g = std::make_unique<Gegevens>();
    g->tekst = maakDienstregeling(w);

    Diagram opname(g->tekening);
    opname.herstel();
    opname.leesTekst(g->tekst);
    g->lijnen = lijnAantal(g->tekening);
    g->breedte = g->tekening.grootte().breedte;
    g->hoogte = g->tekening.grootte().hoogte;
    g->vloer = maakPuntenlijst(g->tekening, g->breedte, g->hoogte, nullptr);

    g->diagram = std::make_unique<Diagram>(&glyphs());
    g->diagram->herstel();
    g->diagram->leesTekst(g->tekst);

    // The floor must be the very picture the surface draws, or comparing
    // with it means nothing.
    Rastervlak raster;
    raster.zetGrootte(static_cast<std::int32_t>(g->breedte), static_cast<std::int32_t>(g->hoogte));
    speelAf(g->tekening, raster, false);
    std::vector<std::uint8_t> vloer(static_cast<std::size_t>(g->breedte * g->hoogte) * 3, 0xFF);
    schrijfPunten(g->vloer, vloer.data());
    const Oppervlak& o = *raster.bitmap();
    for (int y = 0; y < o.hoogte(); ++y)
        if (std::memcmp(o.rij(y), vloer.data() + static_cast<std::size_t>(y) * o.rijLengte(), o.rijLengte()) != 0) {
            std::cerr << w.naam << ": the surface and the pixel list differ in row " << y << '\n';
            std::abort();
        }
    return *g;
}

void telIn(benchmark::State& state, const Gegevens& g)
{
    state.counters["lijnen"] = static_cast<double>(g.lijnen);
    state.counters["punten"] = static_cast<double>(g.vloer.punten.size());
    state.counters["bytes"] = static_cast<double>(g.tekst.size());
}

void lezen(benchmark::State& state, const Werklast& w)
{
    const Gegevens& g = gegevens(w);
    for (auto _ : state) {
        Nulvlak niets;
        Diagram diagram(niets);
        diagram.herstel();
        diagram.leesTekst(g.tekst);
        benchmark::DoNotOptimize(diagram.grTrein().rijAantal());
    }
    telIn(state, g);
}

void lezenEnTekenen(benchmark::State& state, const Werklast& w)
{
    const Gegevens& g = gegevens(w);
    for (auto _ : state) {
        Diagram diagram(&glyphs());
        diagram.herstel();
        diagram.leesTekst(g.tekst);
        benchmark::DoNotOptimize(diagram.bitmap()->rij(0));
    }
    telIn(state, g);
}

void tekenen(benchmark::State& state, const Werklast& w)
{
    const Gegevens& g = gegevens(w);
    for (auto _ : state) {
        Rastervlak raster;
        raster.zetGrootte(static_cast<std::int32_t>(g.breedte), static_cast<std::int32_t>(g.hoogte));
        speelAf(g.tekening, raster, false);
        benchmark::DoNotOptimize(raster.bitmap()->rij(0));
    }
    telIn(state, g);
}

QPen pen(Kleurwaarde kleur, Penstijl stijl)
{
    const Rgb c = naarRgb(kleur);
    // Width 0 is Qt's cosmetic one-pixel pen.
    QPen p(QColor(c.r, c.g, c.b), 0, Qt::SolidLine, Qt::FlatCap);
    if (stijl == Penstijl::gestippeld)
        p.setDashPattern({3, 3});
    return p;
}

void qpainter(benchmark::State& state, const Werklast& w)
{
    const Gegevens& g = gegevens(w);
    for (auto _ : state) {
        QImage beeld(static_cast<int>(g.breedte), static_cast<int>(g.hoogte), QImage::Format_RGB32);
        beeld.fill(Qt::white);
        QPainter schilder(&beeld);
        schilder.setRenderHint(QPainter::Antialiasing, false);
        // Dotted gaps are painted white, as the diagram's are.
        schilder.setBackgroundMode(Qt::OpaqueMode);
        schilder.setBackground(Qt::white);
        Kleurwaarde kleur = 0xFFFFFFFF;
        Penstijl stijl = Penstijl::doorgetrokken;  // the first line sets the pen anyway
        for (const Tekenopdracht& o : g.tekening.opdrachten()) {
            if (o.soort == Tekenopdracht::Soort::tekst)
                continue;
            const Penstijl nieuweStijl = o.soort == Tekenopdracht::Soort::lijn ? o.stijl : stijl;
            if (o.kleur != kleur || nieuweStijl != stijl) {
                kleur = o.kleur;
                stijl = nieuweStijl;
                schilder.setPen(pen(kleur, stijl));
            }
            if (o.soort == Tekenopdracht::Soort::lijn) {
                schilder.drawLine(o.x1, o.y1, o.x2, o.y2);
            } else {
                const int stap = o.y2 > o.y1 ? 1 : -1;
                for (int y = o.y1 + stap; stap > 0 ? y < o.y2 : y > o.y2; y += stap)
                    schilder.drawLine(o.x1, y, o.x2, y);
            }
        }
        schilder.end();
        benchmark::DoNotOptimize(beeld.constBits());
    }
    telIn(state, g);
}

// The classic error-term loop with a bounds check per pixel, as a plain
// line drawer would be written. Its pixels differ from the diagram's where
// the rounding differs, so it is a measure of cost only.
void bresenhamLijn(std::uint8_t* beeld, int breedte, int hoogte, int x1, int y1, int x2, int y2, Rgb c)
{
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = x2 > x1 ? 1 : -1;
    const int sy = y2 > y1 ? 1 : -1;
    const int n = std::max(dx, dy);
    int fout = (dx > dy ? dx : -dy) / 2;
    for (int i = 0, x = x1, y = y1; i < n; ++i) {
        if (static_cast<unsigned>(x) < static_cast<unsigned>(breedte) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(hoogte)) {
            std::uint8_t* d = beeld + (static_cast<std::size_t>(y) * breedte + x) * 3;
            d[0] = c.b;
            d[1] = c.g;
            d[2] = c.r;
        }
        const int e = fout;
        if (e > -dx) {
            fout -= dy;
            x += sx;
        }
        if (e < dy) {
            fout += dx;
            y += sy;
        }
    }
}

void bresenham(benchmark::State& state, const Werklast& w)
{
    const Gegevens& g = gegevens(w);
    const int breedte = static_cast<int>(g.breedte);
    const int hoogte = static_cast<int>(g.hoogte);
    for (auto _ : state) {
        std::vector<std::uint8_t> beeld(static_cast<std::size_t>(g.breedte * g.hoogte) * 3, 0xFF);
        for (const Tekenopdracht& o : g.tekening.opdrachten()) {
            if (o.soort == Tekenopdracht::Soort::tekst)
                continue;
            const Rgb c = naarRgb(o.kleur);
            if (o.soort == Tekenopdracht::Soort::lijn) {
                bresenhamLijn(beeld.data(), breedte, hoogte, o.x1, o.y1, o.x2, o.y2, c);
            } else if (o.soort == Tekenopdracht::Soort::vierkant) {
                const int stap = o.y2 > o.y1 ? 1 : -1;
                for (int y = o.y1 + stap; stap > 0 ? y < o.y2 : y > o.y2; y += stap)
                    bresenhamLijn(beeld.data(), breedte, hoogte, o.x1, y, o.x2, y, c);
            }
        }
        benchmark::DoNotOptimize(beeld.data());
    }
    telIn(state, g);
}

void vloer(benchmark::State& state, const Werklast& w)
{
    const Gegevens& g = gegevens(w);
    for (auto _ : state) {
        std::vector<std::uint8_t> beeld(static_cast<std::size_t>(g.breedte * g.hoogte) * 3, 0xFF);
        schrijfPunten(g.vloer, beeld.data());
        benchmark::DoNotOptimize(beeld.data());
    }
    telIn(state, g);
}

void bmp(benchmark::State& state, const Werklast& w)
{
    const Gegevens& g = gegevens(w);
    const std::string naam =
        (std::filesystem::temp_directory_path() / ("tijdweg-bench-" + std::to_string(getpid()) + ".bmp")).string();
    for (auto _ : state)
        bewaarBmp(*g.diagram->bitmap(), naam);
    std::filesystem::remove(naam);
    telIn(state, g);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    using Functie = void (*)(benchmark::State&, const Werklast&);
    const std::pair<const char*, Functie> soorten[] = {
        {"Lezen", lezen}, {"LezenEnTekenen", lezenEnTekenen}, {"Tekenen", tekenen},
        {"QPainter", qpainter}, {"Vloer", vloer}, {"Bresenham", bresenham}, {"Bmp", bmp},
    };
    for (const Werklast& w : werklasten())
        for (const auto& [naam, functie] : soorten)
            benchmark::RegisterBenchmark((std::string(naam) + "/" + w.naam).c_str(), functie, w)
                ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
