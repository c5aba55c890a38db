/*
 * Keeps a record, while a diagram is drawn, of which lines and calls belong to which service, and
 * later answers which service lies at a point. It stands between the drawing and `doel_`: the
 * reading reports rows and services to it, and the lines drawn pass through it. `dienstBegint`
 * opens a service, `trekLijn` adds to it, and the end of the timetable line closes it. All lines
 * share one list, in which each service holds a contiguous range. `zoek` and `sleeplijnen` only
 * read that record.
 */
#include "diagram/Raakkaart.h"

#include "diagram/Diagram.h"
#include "timetable/Fout.h"
#include "timetable/Reken32.h"
#include "timetable/Tijdtoken.h"

#include <algorithm>
#include <limits>

namespace tijdweg {

void Raakkaart::volg(Diagram& diagram)
{
    // The pointer is used again at each service, so the diagram must live as long as the reading.
    // Until it is set, lines are passed on but no service is recorded.
    diagram_ = &diagram;
    diagram.zetLeeswaarnemer(this);
}

void Raakkaart::trekLijn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur,
                         Penstijl stijl)
{
    // Lines drawn while no service is open, or during a repeated drawing of a known one, go to the
    // target only.
    if (huidige_) {
        lijnen_.push_back(Raaklijn{x1, y1, x2, y2});
        ++diensten_[*huidige_].lijnAantal;
    }
    doel_.trekLijn(x1, y1, x2, y2, kleur, stijl);
}

void Raakkaart::regelBegint(const Leesregel& regel)
{
    regelNummer_ = regel.nummer;
}

void Raakkaart::regelAfgehandeld(const Leesregel& regel, const Afhandeling& wat)
{
    if (wat.aapje) {
        // The header's line number identifies the block, and the row numbers of the block before
        // are dropped, so that no call points to a line of an earlier block.
        kopRegel_ = regel.nummer;
        rijRegel_.assign(2, 0);
    }
    huidige_.reset();
}

void Raakkaart::celGelezen(int, int rij, std::size_t, std::size_t)
{
    const auto r = static_cast<std::size_t>(rij);
    if (rijRegel_.size() <= r)
        rijRegel_.resize(r + 1, 0);
    // Relies on `regelBegint` having set the number of the line this cell is on.
    rijRegel_[r] = regelNummer_;
}

void Raakkaart::dienstBegint(int kolom)
{
    // Closed before the early returns below; otherwise a repeated service's lines would be added
    // to the service before it.
    huidige_.reset();
    if (!diagram_)
        return;
    // A block closed by a blank line is drawn once more at the end of the
    // file, over itself: its services are known already.
    for (auto d = diensten_.rbegin(); d != diensten_.rend() && d->kopRegel == kopRegel_; ++d)
        if (d->kolom == kolom)
            return;
    Raakdienst dienst;
    dienst.kopRegel = kopRegel_;
    dienst.kolom = kolom;
    // Only one service is open at a time, so its lines follow each other from here and a start and
    // a count describe them.
    dienst.eersteLijn = lijnen_.size();
    const Tabel& treinen = diagram_->grTrein();
    try {
        dienst.kleur = diagram_->bepaalKleur(kolom);
        dienst.herhalingen = diagram_->bepaalHerhalingAantal(kolom);
        dienst.stap = product32(diagram_->bepaalHerhalingInterval(kolom), diagram_->instellingen.pixelsPerMinuut);
        bool eerste = true;
        diagram_->voorElkeTijd(kolom, [&](int r, const std::string& tekst, std::int32_t tijd) {
            // A plain time is a stop: the train arrives a minute before it.
            const bool stop = !eerste && !isPrefixLetter(tekst[0]);
            eerste = false;
            Raakroep roep;
            const auto rij = static_cast<std::size_t>(r);
            // 0 stands for no known line; a hit on such a call is then treated as a hit on the
            // whole service.
            roep.treinRegel = rij < rijRegel_.size() ? rijRegel_[rij] : 0;
            roep.xVertrek = diagram_->xVanMinuut(tijd);
            roep.xAankomst = stop ? diagram_->xVanMinuut(verschil32(tijd, 1)) : roep.xVertrek;
            roep.y = diagram_->yAfgekaptPlusMarge(diagram_->zoekKmBijStat(treinen.cel(1, r)));
            dienst.roepen.push_back(roep);
        });
    } catch (const Fout&) {
        // The drawing fails at the same cell and ends the reading; what was
        // found before it stays findable.
    }
    // Taken before the push, this is the index of the service being added; one cut short by an
    // error is added too.
    huidige_ = diensten_.size();
    diensten_.push_back(std::move(dienst));
}

namespace {

// The passes k (0 to herhalingen) that put the span [van, tot] of the first
// pass within `marge` of x.
template <typename Doe>
void voorPassen(const Raakdienst& d, std::int64_t x, std::int64_t van, std::int64_t tot, std::int64_t marge, Doe doe)
{
    // Without repeats there is only pass 0, handed on without a test against `marge`, so the
    // caller must check the distance itself.
    if (d.herhalingen <= 0 || d.stap <= 0) {
        doe(0);
        return;
    }
    const std::int64_t stap = d.stap;
    // Rounds down for negative values too, where plain division rounds towards zero; `b` must be
    // positive.
    const auto omlaag = [](std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // The lower bound is rounded up, by negating twice. With span 100 to 102, step 60, margin 5
    // and x = 223, it is 116/60, so 2, and the upper bound is 128/60, also 2: only the pass at 220
    // to 222 is tried.
    const std::int64_t eerste = std::max<std::int64_t>(0, -omlaag(-(x - marge - tot), stap));
    const std::int64_t laatste = std::min<std::int64_t>(d.herhalingen, omlaag(x + marge - van, stap));
    for (std::int64_t k = eerste; k <= laatste; ++k)
        doe(k);
}

std::int64_t kwadraatAfstand(const Raaklijn& l, std::int64_t x, std::int64_t y)
{
    const double dx = double(l.x2) - l.x1;
    const double dy = double(l.y2) - l.y1;
    const double lengte = dx * dx + dy * dy;
    double t = lengte > 0 ? ((x - l.x1) * dx + (y - l.y1) * dy) / lengte : 0.0;
    // Keeps the nearest point on the segment: from (0,0)-(10,0) to (13,4), t goes from 1.3 to 1
    // and the result is 9 + 16 = 25. A line of length zero counts as its first point.
    t = std::clamp(t, 0.0, 1.0);
    const double px = l.x1 + t * dx - x;
    const double py = l.y1 + t * dy - y;
    return static_cast<std::int64_t>(px * px + py * py + 0.5);
}

} // namespace

std::optional<Raaktreffer> Raakkaart::zoek(std::int32_t x, std::int32_t y, std::int32_t marge) const
{
    const std::int64_t grens = std::int64_t{marge} * marge;
    std::int64_t beste = std::numeric_limits<std::int64_t>::max();
    std::optional<Raaktreffer> treffer;
    // A call first: a press at a corner or on a stop means that time.
    for (std::size_t i = 0; i < diensten_.size(); ++i) {
        const Raakdienst& d = diensten_[i];
        for (const Raakroep& roep : d.roepen) {
            const std::int64_t dy = std::abs(std::int64_t{y} - roep.y);
            if (dy > marge)
                continue;
            voorPassen(d, x, roep.xAankomst, roep.xVertrek, marge, [&](std::int64_t k) {
                const std::int64_t van = roep.xAankomst + k * d.stap;
                const std::int64_t tot = roep.xVertrek + k * d.stap;
                const std::int64_t dx = x < van ? van - x : x > tot ? x - tot : 0;
                const std::int64_t afstand = dx * dx + dy * dy;
                // Calls are accepted in a square of `marge` around them, corners included. On
                // equal distance the later service wins, the one drawn over the others.
                if (dx <= marge && afstand <= beste) {
                    beste = afstand;
                    treffer = Raaktreffer{i, d.kopRegel, d.kolom, roep.treinRegel};
                }
            });
        }
    }
    if (treffer)
        return treffer;
    for (std::size_t i = 0; i < diensten_.size(); ++i) {
        const Raakdienst& d = diensten_[i];
        for (std::size_t j = d.eersteLijn; j < d.eersteLijn + d.lijnAantal; ++j) {
            const Raaklijn& l = lijnen_[j];
            if (std::min(l.x1, l.x2) - marge > x || std::max(l.x1, l.x2) + marge < x ||
                std::min(l.y1, l.y2) - marge > y || std::max(l.y1, l.y2) + marge < y)
                continue;
            const std::int64_t afstand = kwadraatAfstand(l, x, y);
            // Lines are accepted within a circle instead: with a margin of 5, a squared distance
            // of at most 25.
            if (afstand <= grens && afstand <= beste) {
                beste = afstand;
                treffer = Raaktreffer{i, d.kopRegel, d.kolom, 0};
            }
        }
    }
    return treffer;
}

// Gives all lines of the service hit, each with two flags telling which of its ends belong to the
// hit. A hit on a line, with `treinRegel` 0, marks both ends; a hit on a call marks only the ends
// at that call, in every pass. An index outside the list gives an empty result.
std::vector<Sleeplijn> Raakkaart::sleeplijnen(const Raaktreffer& treffer) const
{
    std::vector<Sleeplijn> uit;
    if (treffer.dienst >= diensten_.size())
        return uit;
    const Raakdienst& d = diensten_[treffer.dienst];
    // Whether (x, y) is where a pass draws the call on the edited line.
    const auto bijRoep = [&](std::int32_t x, std::int32_t y) {
        for (const Raakroep& roep : d.roepen) {
            if (roep.treinRegel != treffer.treinRegel || roep.y != y)
                continue;
            for (const std::int64_t eind : {std::int64_t{roep.xAankomst}, std::int64_t{roep.xVertrek}}) {
                const std::int64_t verschil = x - eind;
                if (verschil == 0)
                    return true;
                // With an end at 100, step 60 and 3 repeats, x = 220 is pass 2 and matches, while
                // 340 would be pass 4 and does not.
                if (d.stap > 0 && verschil > 0 && verschil % d.stap == 0 && verschil / d.stap <= d.herhalingen)
                    return true;
            }
        }
        return false;
    };
    for (std::size_t j = d.eersteLijn; j < d.eersteLijn + d.lijnAantal; ++j) {
        const Raaklijn& l = lijnen_[j];
        if (treffer.treinRegel == 0)
            uit.push_back(Sleeplijn{l, true, true});
        else
            uit.push_back(Sleeplijn{l, bijRoep(l.x1, l.y1), bijRoep(l.x2, l.y2)});
    }
    return uit;
}

} // namespace tijdweg
