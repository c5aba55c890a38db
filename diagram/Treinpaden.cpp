#include "diagram/Diagram.h"
#include "diagram/Reeksen.h"
#include "timetable/Dienstkop.h"
#include "timetable/Fout.h"
#include "timetable/Reken32.h"
#include "timetable/Tijdtoken.h"
#include "timetable/Uitgebreid.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tijdweg {

namespace {

constexpr std::int64_t onbekendeY = INT64_MIN;

std::int32_t verschoven(std::int32_t x, std::uint32_t verschuiving)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + verschuiving);
}

// How many pixels drawing a line costs at most: the steps whose major
// coordinate lies on the surface.
std::uint64_t lijnWerk(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Afmeting maat)
{
    const bool xHoofd = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    const std::int64_t a = xHoofd ? x1 : y1;
    const std::int64_t b = xHoofd ? x2 : y2;
    const std::int64_t grens = xHoofd ? maat.breedte : maat.hoogte;
    const std::int64_t lo = std::max<std::int64_t>(std::min(a, b), 0);
    const std::int64_t hi = std::min<std::int64_t>(std::max(a, b), grens - 1);
    return 1 + static_cast<std::uint64_t>(std::max<std::int64_t>(hi - lo + 1, 0));
}

} // namespace

std::int32_t Diagram::bepaalHerhalingAantal(int kolom) const
{
    return leesDienstkop(grTrein().cel(kolom, 0)).herhalingAantal();
}

std::int32_t Diagram::bepaalHerhalingInterval(int kolom) const
{
    return leesDienstkop(grTrein().cel(kolom, 0)).herhalingInterval();
}

Kleurwaarde Diagram::bepaalKleur(int kolom) const
{
    return kleurVanLetter(leesDienstkop(grTrein().cel(kolom, 0)).kleur);
}

Kleurwaarde Diagram::kleurVanLetter(Kleurletter letter)
{
    switch (letter) {
    case Kleurletter::groen: return clGreen;
    case Kleurletter::rood: return clRed;
    case Kleurletter::blauwgroen: return clTeal;
    case Kleurletter::geen:
    case Kleurletter::onbekend: break;
    }
    return clBlack;
}

void Diagram::verwerkTreinBlok()
{
    // A row's height is the same for every service of the block, so it is
    // worked out at most once per block, the first time a service needs it.
    rijY_.assign(static_cast<std::size_t>(std::max(grTrein().rijAantal(), 0)), onbekendeY);
    // Only the reader has written the block's times, and it noted the
    // columns where it wrote a time without an hour: the others cannot be
    // patterns and need no looking at.
    zetUren(true);
    for (int kolom = 2; kolom < grTrein().kolomAantal(); ++kolom) {
        invoer_.dienstBegint(kolom);
        tekenDienst(kolom);
    }
    meldHerteken();
}

// One service being drawn: what its passes cost and may cost, and the
// drawing of its path and of its repeat passes.
struct Diagram::Dienstwerk {
    Dienstwerk(Diagram& diagram, int kolomNummer);

    void lijn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void bewaakBestand();
    void tekenPas(const std::vector<Segment>& segmenten, std::uint32_t verschuiving);
    void leesPad(std::vector<Segment>& segmenten);
    void tekenHerhalingen(const std::vector<Segment>& segmenten);
    bool tekenEnkelePassen(const std::vector<Segment>& segmenten, std::uint32_t stap, std::uint64_t laatstePas);
    void tekenZichtbarePassen(const std::vector<Segment>& segmenten, std::uint32_t stap, std::uint64_t laatstePas);

    Diagram& d;
    const Tabel& treinen;
    const int kolom;
    const std::int32_t herhalingen;
    const std::int32_t interval;
    const Kleurwaarde kleur;
    const Instellingen& s;
    const std::int32_t marge;
    // Every pass k draws the same path shifted by k * interval minutes, which
    // in 32-bit pixel arithmetic is the same as shifting every x by
    // k * interval * pixelsPerMinuut. So the cells are read once.
    // What the passes of this service may cost. Skipping the passes that
    // cannot show keeps every sensible timetable far below it; only repeats
    // by the million of lines millions of pixels long reach it, and those
    // end with a message instead of minutes of drawing.
    const Afmeting maat;
    const std::uint64_t budget;
    std::uint64_t werk = 0;
    // Only repeat passes can reach the budget, so a service without them
    // need not count its lines.
    bool telWerk;
    // All services of the file share one budget too, so that many of them
    // cannot add up without end; it is looked at after every pass.
    const std::uint64_t bestandsgrens;
    // An output that keeps every line limits their number too: past it,
    // the message is the one the bitmap gives when the pixels run out, the
    // service's own when its lines alone pass the limit.
    const std::uint64_t lijnGrens;
    std::uint64_t lijnen = 0;
};

Diagram::Dienstwerk::Dienstwerk(Diagram& diagram, int kolomNummer)
    : d(diagram), treinen(diagram.grTrein()), kolom(kolomNummer),
      herhalingen(diagram.bepaalHerhalingAantal(kolomNummer)),
      interval(diagram.bepaalHerhalingInterval(kolomNummer)), kleur(diagram.bepaalKleur(kolomNummer)),
      s(diagram.instellingen), marge(s.margeLinks), maat(diagram.vlak_.grootte()),
      budget(diagram.werkgrens + 8 * static_cast<std::uint64_t>(std::max<std::int64_t>(maat.breedte, 0)) *
                                     static_cast<std::uint64_t>(std::max<std::int64_t>(maat.hoogte, 0))),
      telWerk(herhalingen != 0), bestandsgrens(diagram.bestandsBudget()), lijnGrens(diagram.vlak_.meesteLijnen())
{
}

void Diagram::Dienstwerk::lijn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    const std::uint64_t kosten = lijnWerk(x1, y1, x2, y2, maat);
    if (telWerk)
        werk += kosten;
    d.bestandsWerk_ += kosten;
    ++lijnen;
    ++d.bestandsLijnen_;
    d.trekLijn(x1, y1, x2, y2, kleur, Penstijl::doorgetrokken);
}

void Diagram::Dienstwerk::bewaakBestand()
{
    if (lijnen > lijnGrens && herhalingen != 0)
        gooiTeveelWerk(treinen.cel(kolom, 0));
    if (d.bestandsWerk_ > bestandsgrens || d.bestandsLijnen_ > lijnGrens)
        gooiTeveelWerkInBestand(treinen.cel(kolom, 0));
}

void Diagram::Dienstwerk::tekenPas(const std::vector<Segment>& segmenten, std::uint32_t verschuiving)
{
    for (const Segment& seg : segmenten) {
        const std::int32_t x1 = verschoven(seg.x1, verschuiving);
        const std::int32_t x2 = verschoven(seg.x2, verschuiving);
        if (x1 < marge && marge < x2) {
            // Cut at the left edge. Truncating the extended-precision
            // product keeps the cut within a pixel of the true crossing,
            // on the side of the end point.
            const Uitgebreid deel = Uitgebreid(verschil32(x2, marge)) / Uitgebreid(verschil32(x2, x1)) *
                                    Uitgebreid(verschil32(seg.y2, seg.y1));
            lijn(marge, verschil32(seg.y2, laag32(deel)), x2, seg.y2);
        } else if (x1 >= marge && x2 > marge) {
            lijn(x1, seg.y1, x2, seg.y2);
        }
        // The stub is drawn whatever happened to the segment, also left
        // of the edge.
        if (seg.stop)
            lijn(x2, seg.y2, som32(x2, s.pixelsPerMinuut), seg.y2);
    }
}

// The first pass, read row by row; a conversion error in a cell leaves the
// segments before that cell in `segmenten`.
void Diagram::Dienstwerk::leesPad(std::vector<Segment>& segmenten)
{
    bool heeftVorige = false;
    std::int32_t vorigeX = 0;
    std::int32_t vorigeY = 0;
    d.voorElkeTijd(kolom, [&](int r, const std::string& tekst, std::int32_t tijd) {
        std::int64_t& bekend = d.rijY_[static_cast<std::size_t>(r)];
        if (bekend == onbekendeY)
            bekend = d.yAfgekaptPlusMarge(d.zoekKmBijStat(treinen.cel(1, r)));
        const auto y = static_cast<std::int32_t>(bekend);
        if (heeftVorige) {
            // A plain time means a one-minute stop: the train arrives a
            // minute before the written time.
            const bool stop = !isPrefixLetter(tekst[0]);
            segmenten.push_back(Segment{vorigeX, vorigeY, d.xVanMinuut(stop ? verschil32(tijd, 1) : tijd), y, stop});
        }
        heeftVorige = true;
        vorigeX = d.xVanMinuut(tijd);
        vorigeY = y;
    });
}

// Further passes: those with the same shift as an earlier one add nothing
// (the same lines in the same colour), and neither do those that put every
// line off the surface. Only the others are drawn.
void Diagram::Dienstwerk::tekenHerhalingen(const std::vector<Segment>& segmenten)
{
    const auto stap = static_cast<std::uint32_t>(product32(interval, s.pixelsPerMinuut));
    if (!d.slaOnzichtbareOver) {
        for (std::uint64_t pas = 1; pas <= static_cast<std::uint64_t>(herhalingen); ++pas) {
            tekenPas(segmenten, static_cast<std::uint32_t>(stap * pas));
            bewaakBestand();
        }
        return;
    }
    const std::uint64_t laatstePas = std::min<std::uint64_t>(static_cast<std::uint64_t>(herhalingen), periode(stap) - 1);
    if (laatstePas == 0)
        return;
    if (tekenEnkelePassen(segmenten, stap, laatstePas))
        return;
    tekenZichtbarePassen(segmenten, stap, laatstePas);
}

// A few passes are tried one by one, in order, and a pass is drawn when one
// of its lines can show by the same cases as tekenZichtbarePassen uses; that
// costs far less than working out the visible passes on the 32-bit circle.
// It is done only when the passes cannot reach the budget even if every line
// were as long as the surface allows (and with what each pass found there
// adds), so that the order in which passes are drawn cannot change what is
// drawn before the budget's message. False when it does not apply.
bool Diagram::Dienstwerk::tekenEnkelePassen(const std::vector<Segment>& segmenten, std::uint32_t stap,
                                            std::uint64_t laatstePas)
{
    const std::uint64_t langsteLijn =
        2 + static_cast<std::uint64_t>(std::max<std::int64_t>({maat.breedte, maat.hoogte, 0}));
    const std::uint64_t hoogstePerPas = 2 * segmenten.size() * langsteLijn + 64 + segmenten.size();
    if (!(laatstePas <= 64 && werk <= budget && hoogstePerPas <= (budget - werk) / laatstePas))
        return false;
    // That check bounds what these passes cost, so their lines need no counting.
    telWerk = false;
    const std::int64_t breedte = d.vlak_.grootte().breedte;
    for (std::uint64_t pas = 1; pas <= laatstePas; ++pas) {
        const auto verschuiving = static_cast<std::uint32_t>(stap * pas);
        const auto zichtbaarSegment = [&](const Segment& seg) {
            const std::int64_t x1 = verschoven(seg.x1, verschuiving);
            const std::int64_t x2 = verschoven(seg.x2, verschuiving);
            if (marge < breedte && x1 < marge && x2 > marge)
                return true;
            if ((x1 >= marge && x1 <= breedte - 1 && x2 >= std::int64_t{marge} + 1) ||
                (x2 >= std::int64_t{marge} + 1 && x2 <= breedte - 1 && x1 >= marge))
                return true;
            if (!seg.stop)
                return false;
            const std::int64_t b = verschoven(som32(seg.x2, s.pixelsPerMinuut), verschuiving);
            return (x2 >= 0 && x2 <= breedte - 1) || (b >= 0 && b <= breedte - 1) || (x2 <= -1 && b >= breedte) ||
                   (b <= -1 && x2 >= breedte);
        };
        if (std::any_of(segmenten.begin(), segmenten.end(), zichtbaarSegment)) {
            tekenPas(segmenten, verschuiving);
            bewaakBestand();
        }
    }
    return true;
}

// The passes that show, worked out on the 32-bit circle of shifts.
void Diagram::Dienstwerk::tekenZichtbarePassen(const std::vector<Segment>& segmenten, std::uint32_t stap,
                                               std::uint64_t laatstePas)
{
    const std::int64_t breedte = d.vlak_.grootte().breedte;
    std::vector<Bereik> zichtbaar;
    const auto voegToe = [&zichtbaar](const std::vector<Bereik>& bereiken) {
        zichtbaar.insert(zichtbaar.end(), bereiken.begin(), bereiken.end());
    };
    for (const Segment& seg : segmenten) {
        const auto x1 = static_cast<std::uint32_t>(seg.x1);
        const auto x2 = static_cast<std::uint32_t>(seg.x2);
        // Cut at the edge (x1 < marge < x2): drawn from the edge on, so seen
        // whenever the edge lies on the surface.
        if (marge < breedte)
            voegToe(doorsnede(verschuivingenNaar(x1, INT32_MIN, marge - 1),
                              verschuivingenNaar(x2, std::int64_t{marge} + 1, INT32_MAX)));
        // Whole (x1 >= marge, x2 > marge): seen when either end lies left of
        // the surface's right side.
        voegToe(doorsnede(verschuivingenNaar(x1, marge, breedte - 1),
                          verschuivingenNaar(x2, std::int64_t{marge} + 1, INT32_MAX)));
        voegToe(doorsnede(verschuivingenNaar(x2, std::int64_t{marge} + 1, breedte - 1),
                          verschuivingenNaar(x1, marge, INT32_MAX)));
        if (seg.stop)
            voegToe(zichtbareVerschuivingen(x2, static_cast<std::uint32_t>(som32(seg.x2, s.pixelsPerMinuut)), breedte));
    }
    // Passes of one service draw the same colour, so their order does not
    // matter and they can be drawn as they are found.
    voorElkeTreffer(0, stap, 1, laatstePas, zichtbaar, [&](std::uint64_t pas) {
        tekenPas(segmenten, static_cast<std::uint32_t>(stap * pas));
        // Finding and walking a pass costs something even when it draws
        // little: a small surface must not let the passes run on unchecked.
        werk += 64 + segmenten.size();
        d.bestandsWerk_ += 64 + segmenten.size();
        if (werk > budget)
            gooiTeveelWerk(treinen.cel(kolom, 0));
        bewaakBestand();
        return true;
    });
}

void Diagram::tekenDienst(int kolom)
{
    if (grTrein().rijAantal() < 4)
        return;
    Dienstwerk dienst(*this, kolom);
    // A conversion error in a cell ends the drawing there, after the
    // segments before that cell have been drawn.
    std::vector<Segment>& segmenten = segmenten_;
    segmenten.clear();
    try {
        dienst.leesPad(segmenten);
    } catch (const Fout&) {
        dienst.tekenPas(segmenten, 0);
        throw;
    }
    dienst.tekenPas(segmenten, 0);
    dienst.bewaakBestand();
    if (segmenten.empty() || dienst.herhalingen == 0)
        return;
    dienst.tekenHerhalingen(segmenten);
}

} // namespace tijdweg
