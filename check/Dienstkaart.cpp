/*
 * Records a diagram as a list of drawing operations and keeps track of which service drew which
 * line, so that a point in the picture can be led back to its service. During the reading,
 * Kaartvolger numbers the lines of successive services as pieces, with Dienstbenamer supplying
 * token, name and place. Afterwards lees gathers the remaining operations and maakIndex lays a
 * grid over the pieces. Lookups go from grid cell to operation, from operation to piece through
 * the runs in reeksen_, and from piece to service. These steps use binary search, so runs and
 * services must stay in ascending order.
 */
#include "check/Dienstkaart.h"

#include "check/Tekst.h"
#include "diagram/Diagram.h"
#include "timetable/Fout.h"
#include "timetable/Getallen.h"
#include "timetable/Plan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace tijdweg {

namespace {

// The y of each row of the station table on the surface, and its code
// (empty for row 0 and a row without a readable kilometre).
void leesStationsrijen(const Diagram& diagram, std::vector<std::int32_t>& ys, std::vector<std::string>& codes)
{
    const Tabel& stations = diagram.grStation();
    // At least one entry, even for an empty table, so that index 0 can be used as the answer for
    // no row and has an empty code.
    ys.assign(static_cast<std::size_t>(std::max(stations.rijAantal(), 1)), 0);
    codes.assign(ys.size(), {});
    for (int r = 1; r < stations.rijAantal(); ++r) {
        // The trains' own rule: the y of the station's kilometre, the margin
        // added after the truncation.
        double km = 0;
        try {
            km = naarReeel(stations.cel(1, r));
        } catch (const Fout&) {
            continue;
        }
        ys[static_cast<std::size_t>(r)] = diagram.yAfgekaptPlusMarge(km);
        codes[static_cast<std::size_t>(r)] = stations.cel(0, r);
    }
}

// The row nearest to y among those with a code: its index, 0 for none.
std::size_t naasteRij(const std::vector<std::int32_t>& ys, const std::vector<std::string>& codes, double y)
{
    // Row 0 doubles as none found, which works because the search starts at 1. At equal distance
    // the lower row number stays.
    std::size_t beste = 0;
    for (std::size_t r = 1; r < ys.size(); ++r)
        if (!codes[r].empty() && (beste == 0 || std::abs(ys[r] - y) < std::abs(ys[beste] - y)))
            beste = r;
    return beste;
}

} // namespace

// Without a drawing the namer only keeps track of the current service and sets no titles;
// Kaartvolger uses it that way.
Dienstbenamer::Dienstbenamer(const Diagram& diagram, Tekening* tekening) : diagram_(diagram), tekening_(tekening) {}

// The running service is closed first, since a handled line ends it. planlezer_ must then see the
// line before its plan is asked for the block's names. On lines without aapje the tokens of the
// last block stay in use.
void Dienstbenamer::regelAfgehandeld(const Leesregel& r, const Afhandeling& wat)
{
    eindeDienst();
    planlezer_.regelAfgehandeld(r, wat, diagram_.invoer());
    if (!wat.aapje)
        return;
    // The block's tokens: the words after "@", column 2 and on, named by
    // the "#naam" line above them.
    tokens_.clear();
    // The first word is stored too, at index 0, so the token of column k is at k - 1: column 2 is
    // tokens_[1].
    for (const controle::Woord& w : controle::woorden(r.regel))
        tokens_.push_back({std::string(r.regel.substr(w.begin, w.lengte)), r.nummer,
                           static_cast<std::int64_t>(r.inspringing() + w.begin) + 1, {}, 0, 0});
    if (const Blokplan* blok = planlezer_.plan.blokBij(r.nummer))
        for (std::size_t i = 1; i < tokens_.size(); ++i)
            if (const std::string* naam = blok->naamVan(static_cast<int>(i) + 1))
                tokens_[i].naam = *naam;
}

void Dienstbenamer::leesEinde()
{
    eindeDienst();
    planlezer_.leesEinde();
}

void Dienstbenamer::dienstBegint(int kolom)
{
    // Starts from an empty service, so a column without a token does not keep the data of the
    // previous one.
    huidig_ = Kaartdienst{};
    const auto woord = static_cast<std::size_t>(kolom - 1);
    if (kolom >= 1 && woord < tokens_.size())
        huidig_ = tokens_[woord];
    // A service without a name gets its token with line and column as title instead.
    if (tekening_)
        tekening_->zetTitel(huidig_.naam.empty() ? "'" + huidig_.token + "' (line " + std::to_string(huidig_.regel) +
                                                       ", column " + std::to_string(huidig_.kolom) + ")"
                                                 : huidig_.naam);
    open_ = true;
}

// Can be called at any moment: without an open service it does nothing, so the title is cleared
// once per service.
void Dienstbenamer::eindeDienst()
{
    if (!open_)
        return;
    open_ = false;
    if (tekening_)
        tekening_->zetTitel({});
}

// Follows the reading to tell which lines each service draws: the
// recording grows while a service is drawn, and only then.
class Kaartvolger final : public Leeswaarnemer {
public:
    Kaartvolger(Dienstkaart& kaart, const Diagram& diagram) : kaart_(kaart), benamer_(diagram, nullptr) {}

    void regelBegint(const Leesregel& r) override { benamer_.regelBegint(r); }

    void regelAfgehandeld(const Leesregel& r, const Afhandeling& wat) override
    {
        // Closed before the line is passed on, so that the operations recorded so far are still
        // counted to the service that drew them.
        sluit();
        benamer_.regelAfgehandeld(r, wat);
    }

    void celGelezen(int kolom, int rij, std::size_t begin, std::size_t lengte) override
    {
        benamer_.celGelezen(kolom, rij, begin, lengte);
    }

    void leesEinde() override
    {
        sluit();
        benamer_.leesEinde();
    }

    void dienstBegint(int kolom) override
    {
        // The previous service must be closed before begin_ moves, or its lines would be lost to
        // it.
        sluit();
        benamer_.dienstBegint(kolom);
        Kaartdienst dienst = benamer_.huidig();
        // Pieces are numbered through over all services, so the new service starts where the last
        // one ended.
        dienst.eersteStuk = kaart_.stukAantal_;
        kaart_.diensten_.push_back(std::move(dienst));
        begin_ = kaart_.tekening_.opdrachten().size();
        open_ = true;
    }

    // Turns the operations recorded since dienstBegint into pieces. Only lines with two different
    // ends count; single points and other operations get no piece number and end up in overig_.
    void sluit()
    {
        if (!open_)
            return;
        open_ = false;
        const Opdrachtenlijst& opdrachten = kaart_.tekening_.opdrachten();
        std::vector<Dienstkaart::Stukreeks>& reeksen = kaart_.reeksen_;
        for (std::size_t i = begin_; i < opdrachten.size(); ++i) {
            const Tekenopdracht o = opdrachten[i];
            if (o.soort != Tekenopdracht::Soort::lijn || (o.x1 == o.x2 && o.y1 == o.y2))
                continue;
            const auto opdracht = static_cast<std::uint32_t>(i);
            const auto stuk = static_cast<std::uint32_t>(kaart_.stukAantal_);
            // Within a run, piece and operation numbers rise together, so one pair describes the
            // whole run. After a run starting at piece 0 and operation 10, piece 2 at operation 12
            // continues it, but piece 2 at operation 15 starts a new run. A run may go on across
            // services.
            if (reeksen.empty() || reeksen.back().eersteOpdracht + (stuk - reeksen.back().eersteStuk) != opdracht)
                reeksen.push_back({stuk, opdracht});
            ++kaart_.stukAantal_;
        }
        Kaartdienst& d = kaart_.diensten_.back();
        d.stukAantal = kaart_.stukAantal_ - d.eersteStuk;
        // A service that drew nothing cannot be pointed at.
        if (d.stukAantal == 0)
            kaart_.diensten_.pop_back();
    }

private:
    Dienstkaart& kaart_;
    Dienstbenamer benamer_;
    std::size_t begin_ = 0;
    bool open_ = false;
};

// The recording belongs to the map itself, while the diagram and its observer live only during
// this call. What the map needs from the diagram afterwards, its settings and station rows, is
// copied before the return.
std::unique_ptr<Dienstkaart> Dienstkaart::lees(const std::function<void(Diagram&)>& lezing)
{
    auto kaart = std::make_unique<Dienstkaart>();
    Diagram diagram(kaart->tekening_);
    Kaartvolger volger(*kaart, diagram);
    diagram.herstel();
    diagram.zetLeeswaarnemer(&volger);
    try {
        lezing(diagram);
    } catch (const Fout&) {
        // The picture ends here too; the map keeps what was drawn.
    }
    // If the reading broke off in the middle of a service, that service is still open and its
    // lines are counted here.
    volger.sluit();
    diagram.zetLeeswaarnemer(nullptr);
    kaart->instellingen_ = diagram.instellingen;
    leesStationsrijen(diagram, kaart->stationY_, kaart->stationCode_);
    // Everything that is not a train's line, for drawing a part of the picture.
    const std::size_t opdrachten = kaart->tekening_.opdrachten().size();
    std::size_t vanaf = 0;
    // Collects the gaps before, between and after the runs; the extra round at the end takes the
    // tail. With 20 operations, 6 pieces and runs at piece 0, operation 5 and at piece 4,
    // operation 12, the gaps are 0 to 4, 9 to 11 and 14 to 19.
    for (std::size_t r = 0; r <= kaart->reeksen_.size(); ++r) {
        const bool laatste = r == kaart->reeksen_.size();
        const std::size_t tot = laatste ? opdrachten : kaart->reeksen_[r].eersteOpdracht;
        for (std::size_t i = vanaf; i < tot; ++i)
            kaart->overig_.push_back(static_cast<std::uint32_t>(i));
        if (!laatste) {
            const std::size_t stukken = (r + 1 < kaart->reeksen_.size() ? kaart->reeksen_[r + 1].eersteStuk
                                                                          : kaart->stukAantal_) -
                                        kaart->reeksen_[r].eersteStuk;
            vanaf = tot + stukken;
        }
    }
    kaart->reeksen_.shrink_to_fit();
    kaart->overig_.shrink_to_fit();
    kaart->tekening_.krimp();
    kaart->diensten_.shrink_to_fit();
    kaart->maakIndex();
    return kaart;
}

std::unique_ptr<Dienstkaart> Dienstkaart::vanBestand(const std::string& pad)
{
    return lees([&pad](Diagram& diagram) { diagram.doInlezen(pad); });
}

std::unique_ptr<Dienstkaart> Dienstkaart::vanTekst(std::string_view inhoud)
{
    return lees([inhoud](Diagram& diagram) { diagram.leesTekst(inhoud); });
}

// Builds the grid in two rounds over the same lines: the first counts the entries per cell, the
// second writes them. Both rounds use the same walk, so the counts fit exactly. The entries of
// cell c are those from celBegin_[c] up to celBegin_[c + 1].
void Dienstkaart::maakIndex()
{
    const Afmeting maat = tekening_.grootte();
    // Rounded up, so a partly filled last column or row gets cells as well, and at least 1, so an
    // empty picture still has a grid.
    cellenBreed_ = std::max<std::int64_t>(1, (maat.breedte + celMaat - 1) / celMaat);
    cellenHoog_ = std::max<std::int64_t>(1, (maat.hoogte + celMaat - 1) / celMaat);
    // Each line is walked in steps of half a cell, and noted in the cell of
    // every step; a lookup looks one cell further around, so a line that
    // only cuts a cell's corner is still found.
    const auto celVan = [this](double x, double y) -> std::int64_t {
        // Truncation is the floor here: the negative side lies outside.
        if (!(x >= 0) || !(y >= 0))
            return -1;
        const auto cx = static_cast<std::int64_t>(x * (1.0 / celMaat));
        const auto cy = static_cast<std::int64_t>(y * (1.0 / celMaat));
        if (cx >= cellenBreed_ || cy >= cellenHoog_)
            return -1;
        return cy * cellenBreed_ + cx;
    };
    // The test for negative values comes before the divisions because these truncate towards zero:
    // a line from just left of the picture to just inside it would otherwise seem to lie in one
    // cell.
    const auto loop = [&](const Stuklijn& s, auto&& noteer) {
        // Most lines begin and end in one cell, and so lie wholly in it.
        if (s.x1 >= 0 && s.y1 >= 0 && s.x2 >= 0 && s.y2 >= 0 && s.x1 / celMaat == s.x2 / celMaat &&
            s.y1 / celMaat == s.y2 / celMaat) {
            const std::int64_t cel = celVan(s.x1 + 0.5, s.y1 + 0.5);
            if (cel >= 0)
                noteer(cel);
            return;
        }
        const double x1 = s.x1 + 0.5;
        const double y1 = s.y1 + 0.5;
        const double dx = static_cast<double>(s.x2) - s.x1;
        const double dy = static_cast<double>(s.y2) - s.y1;
        const double lengte = std::max(std::abs(dx), std::abs(dy));
        // Measured along the longer axis, so no step exceeds half a cell in either direction. With
        // cells of 32, a line of 100 pixels takes 7 steps.
        const auto stappen = static_cast<std::int64_t>(std::ceil(lengte / (celMaat / 2.0)));
        // A value that celVan cannot return. A straight line does not come back to a cell it has
        // left, so comparing with the previous step is enough to note it once per cell.
        std::int64_t vorige = -2;
        for (std::int64_t i = 0; i <= stappen; ++i) {
            const double t = stappen > 0 ? static_cast<double>(i) / static_cast<double>(stappen) : 0.0;
            const std::int64_t cel = celVan(x1 + t * dx, y1 + t * dy);
            if (cel >= 0 && cel != vorige)
                noteer(cel);
            vorige = cel;
        }
    };
    const auto elkeLijn = [this](auto&& werk) {
        for (std::size_t r = 0; r < reeksen_.size(); ++r) {
            const std::size_t tot = r + 1 < reeksen_.size() ? reeksen_[r + 1].eersteStuk : stukAantal_;
            const std::uint32_t eerste = reeksen_[r].eersteOpdracht;
            for (std::uint32_t op = eerste; op < eerste + (tot - reeksen_[r].eersteStuk); ++op)
                werk(op, lijnVan(op));
        }
    };
    const auto cellen = static_cast<std::size_t>(cellenBreed_ * cellenHoog_);
    celBegin_.assign(cellen + 1, 0);
    elkeLijn([&](std::uint32_t, const Stuklijn& lijn) {
        loop(lijn, [&](std::int64_t cel) { ++celBegin_[static_cast<std::size_t>(cel) + 1]; });
    });
    // Each count was stored one place further on, so the running sum gives the starts: counts of
    // 2, 0 and 3 become 0, 2, 2, 5.
    for (std::size_t c = 0; c < cellen; ++c)
        celBegin_[c + 1] += celBegin_[c];
    celOpdrachten_.assign(celBegin_.back(), 0);
    // The next free place in each cell; a copy, because celBegin_ itself must keep the starts.
    std::vector<std::uint32_t> vul(celBegin_.begin(), celBegin_.end() - 1);
    elkeLijn([&](std::uint32_t op, const Stuklijn& lijn) {
        loop(lijn, [&](std::int64_t cel) { celOpdrachten_[vul[static_cast<std::size_t>(cel)]++] = op; });
    });
}

Dienstkaart::Stuklijn Dienstkaart::lijnVan(std::uint32_t opdracht) const
{
    const Tekenopdracht o = tekening_.opdrachten()[opdracht];
    return Stuklijn{o.x1, o.y1, o.x2, o.y2};
}

// Finds the last run that begins at or before the piece, which must be an existing one. With runs
// at piece 0, operation 5 and at piece 4, operation 12, piece 5 is operation 13; stukVan goes the
// other way.
std::uint32_t Dienstkaart::opdrachtVan(std::size_t stuk) const
{
    const auto reeks = std::upper_bound(reeksen_.begin(), reeksen_.end(), stuk,
                                        [](std::size_t s, const Stukreeks& r) { return s < r.eersteStuk; }) -
                       1;
    return reeks->eersteOpdracht + static_cast<std::uint32_t>(stuk - reeks->eersteStuk);
}

std::size_t Dienstkaart::stukVan(std::uint32_t opdracht) const
{
    // Only asked for the operations of lines, which lie in a run.
    const auto reeks = std::upper_bound(reeksen_.begin(), reeksen_.end(), opdracht,
                                        [](std::uint32_t o, const Stukreeks& r) { return o < r.eersteOpdracht; }) -
                       1;
    return reeks->eersteStuk + (opdracht - reeks->eersteOpdracht);
}

// Works because the services in the list all have pieces, so their first pieces differ and rise.
std::int32_t Dienstkaart::dienstVan(std::size_t stuk) const
{
    const auto dienst = std::upper_bound(diensten_.begin(), diensten_.end(), stuk,
                                         [](std::size_t s, const Kaartdienst& d) { return s < d.eersteStuk; }) -
                        1;
    return static_cast<std::int32_t>(dienst - diensten_.begin());
}

namespace {

// The square of the distance from (x, y) to the line through the centres
// of the line's first and last pixels, within its ends.
template <typename Lijn>
double afstandKwadraat(const Lijn& s, double x, double y)
{
    const double ax = s.x1 + 0.5;
    const double ay = s.y1 + 0.5;
    const double dx = static_cast<double>(s.x2) - s.x1;
    const double dy = static_cast<double>(s.y2) - s.y1;
    const double kwadraat = dx * dx + dy * dy;
    double t = kwadraat > 0 ? ((x - ax) * dx + (y - ay) * dy) / kwadraat : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = x - (ax + t * dx);
    const double ey = y - (ay + t * dy);
    return ex * ex + ey * ey;
}

} // namespace

// Returns the nearest piece closer than marge, or -1. A line at exactly marge is not found, since
// the first hit must be strictly nearer. A line noted in several cells is compared more than once,
// which does not change the outcome.
std::int64_t Dienstkaart::stukBij(double x, double y, double marge) const
{
    // One cell more than the margin, because maakIndex may have skipped a cell whose corner the
    // line cuts.
    const double bereik = marge + celMaat;
    // Floor rather than truncation, since the point less its reach can be negative.
    const auto van = [](double w) { return static_cast<std::int64_t>(std::floor(w / celMaat)); };
    const std::int64_t cx1 = std::max<std::int64_t>(0, van(x - bereik));
    const std::int64_t cy1 = std::max<std::int64_t>(0, van(y - bereik));
    const std::int64_t cx2 = std::min<std::int64_t>(cellenBreed_ - 1, van(x + bereik));
    const std::int64_t cy2 = std::min<std::int64_t>(cellenHoog_ - 1, van(y + bereik));
    std::int64_t beste = -1;
    double besteAfstand = marge * marge;
    for (std::int64_t cy = cy1; cy <= cy2; ++cy)
        for (std::int64_t cx = cx1; cx <= cx2; ++cx) {
            const auto cel = static_cast<std::size_t>(cy * cellenBreed_ + cx);
            for (std::uint32_t i = celBegin_[cel]; i < celBegin_[cel + 1]; ++i) {
                const std::uint32_t op = celOpdrachten_[i];
                const double a = afstandKwadraat(lijnVan(op), x, y);
                // Of lines equally near, the one drawn last: it is the one on top.
                if (a < besteAfstand || (a == besteAfstand && beste >= 0 && op > beste)) {
                    besteAfstand = a;
                    beste = op;
                }
            }
        }
    return beste < 0 ? -1 : static_cast<std::int64_t>(stukVan(static_cast<std::uint32_t>(beste)));
}

// Gives the operations for a window in drawing order, so that later ones still cover earlier ones.
// It may include some that lie just outside, as pieces are taken per cell without a test of their
// own. merk_ is shared working space of the map, so calls on one map must not overlap in time.
void Dienstkaart::opdrachtenIn(Venster venster, std::vector<std::uint32_t>& uit) const
{
    // The operations are marked in a bit per operation and read back in
    // order: cheaper than sorting the many lines of a crowded part.
    const Opdrachtenlijst& opdrachten = tekening_.opdrachten();
    merk_.assign((opdrachten.size() + 63) / 64, 0);
    // Operation 70 is bit 6 of word 1. A line found in several cells sets the same bit again and
    // so appears once.
    const auto merk = [this](std::uint32_t i) { merk_[i / 64] |= std::uint64_t{1} << (i % 64); };
    for (const std::uint32_t i : overig_) {
        const Tekenopdracht o = opdrachten[i];
        if (o.soort == Tekenopdracht::Soort::tekst) {
            // For a text operation, kleur holds the index in the list of texts.
            const Vak& v = tekening_.teksten()[o.kleur].vak;
            if (v.rechts > venster.links && v.links < venster.rechts && v.onder > venster.boven && v.boven < venster.onder)
                merk(i);
            continue;
        }
        const std::int64_t l = std::min(o.x1, o.x2);
        const std::int64_t r = std::max(o.x1, o.x2);
        const std::int64_t b = std::min(o.y1, o.y2);
        const std::int64_t e = std::max(o.y1, o.y2);
        // One pixel wider than the window on each side, so operations that just touch its edge are
        // kept.
        if (r + 1 >= venster.links && l <= venster.rechts && e + 1 >= venster.boven && b <= venster.onder)
            merk(i);
    }
    // Rounds down for negative values too: with cells of 32, -1 and -32 give -1, and -33 gives -2.
    const auto cel = [](std::int64_t w) { return w < 0 ? (w + 1) / celMaat - 1 : w / celMaat; };
    const std::int64_t cx1 = std::max<std::int64_t>(0, cel(venster.links) - 1);
    const std::int64_t cy1 = std::max<std::int64_t>(0, cel(venster.boven) - 1);
    const std::int64_t cx2 = std::min<std::int64_t>(cellenBreed_ - 1, cel(venster.rechts) + 1);
    const std::int64_t cy2 = std::min<std::int64_t>(cellenHoog_ - 1, cel(venster.onder) + 1);
    for (std::int64_t cy = cy1; cy <= cy2; ++cy)
        for (std::int64_t cx = cx1; cx <= cx2; ++cx) {
            const auto c = static_cast<std::size_t>(cy * cellenBreed_ + cx);
            for (std::uint32_t j = celBegin_[c]; j < celBegin_[c + 1]; ++j)
                merk(celOpdrachten_[j]);
        }
    uit.clear();
    // Takes the lowest set bit each time and then clears it, which yields ascending numbers.
    for (std::size_t w = 0; w < merk_.size(); ++w)
        for (std::uint64_t bits = merk_[w]; bits != 0; bits &= bits - 1)
            uit.push_back(static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
}

Lijnstuk Dienstkaart::stuk(std::size_t i) const
{
    const std::uint32_t opdracht = opdrachtVan(i);
    const Stuklijn l = lijnVan(opdracht);
    return Lijnstuk{l.x1, l.y1, l.x2, l.y2, dienstVan(i), opdracht};
}

// Counts reserved capacity, not the part in use. Strings with a capacity of up to 15 are taken to
// lie inside their object, which sizeof has counted; longer ones add their buffer and the closing
// zero.
std::size_t Dienstkaart::geheugen() const
{
    std::size_t bytes = sizeof(*this);
    bytes += tekening_.opdrachten().geheugen();
    bytes += tekening_.teksten().capacity() * sizeof(Tekstopdracht);
    for (const Tekstopdracht& t : tekening_.teksten())
        bytes += t.tekst.capacity() > 15 ? t.tekst.capacity() + 1 : 0;
    bytes += diensten_.capacity() * sizeof(Kaartdienst);
    for (const Kaartdienst& d : diensten_)
        bytes += (d.token.capacity() > 15 ? d.token.capacity() + 1 : 0) + (d.naam.capacity() > 15 ? d.naam.capacity() + 1 : 0);
    bytes += reeksen_.capacity() * sizeof(Stukreeks) + overig_.capacity() * sizeof(std::uint32_t);
    bytes += stationY_.capacity() * sizeof(std::int32_t) + stationCode_.capacity() * sizeof(std::string);
    bytes += (celBegin_.capacity() + celOpdrachten_.capacity()) * sizeof(std::uint32_t);
    return bytes;
}

// Goes through conflictvak so that the rule from minute to x stands in one place; only the left
// side is used, so the heights do not matter.
double Dienstkaart::xVanMinuut(double minuut) const
{
    Conflictgegevens op;
    op.vanMinuut = minuut;
    op.totMinuut = minuut;
    return conflictvak(instellingen_, 0, 0, op).links;
}

double Dienstkaart::yVanStation(std::int64_t rij) const
{
    // Row 0 and rows outside the table give 0, as does a row without a readable kilometre.
    if (rij < 1 || rij >= static_cast<std::int64_t>(stationY_.size()))
        return 0;
    return stationY_[static_cast<std::size_t>(rij)];
}

// Right and bottom lie one past the last pixel. With a left margin of 100, a begin at 360 and 2
// pixels per minute, minutes 370 to 375 give 120 to 131. Minutes and heights may come in either
// order.
Kaartvak conflictvak(const Instellingen& instellingen, double yVan, double yTot, const Conflictgegevens& conflict)
{
    const auto x = [&instellingen](double minuut) {
        return instellingen.margeLinks + (minuut - instellingen.beginMinuut) * instellingen.pixelsPerMinuut;
    };
    const double van = std::min(conflict.vanMinuut, conflict.totMinuut);
    const double tot = std::max(conflict.vanMinuut, conflict.totMinuut);
    return Kaartvak{x(van), std::min(yVan, yTot), x(tot) + 1, std::max(yVan, yTot) + 1};
}

Kaartvak Dienstkaart::vakVan(const Conflictgegevens& conflict) const
{
    return conflictvak(instellingen_, yVanStation(conflict.bovenRij), yVanStation(conflict.onderRij), conflict);
}

std::string Dienstkaart::stationNaast(double y) const
{
    // When no row has a code, naasteRij gives 0 and the empty code of row 0 is returned.
    return stationCode_[naasteRij(stationY_, stationCode_, y)];
}

// Works on a diagram without a map, so it reads the station rows again at each call. Only the
// strip left of the drawing area counts, and a label at exactly marge is still found.
std::string stationslabelBij(const Diagram& diagram, double x, double y, double marge)
{
    if (x < 0 || x >= diagram.instellingen.margeLinks)
        return {};
    std::vector<std::int32_t> ys;
    std::vector<std::string> codes;
    leesStationsrijen(diagram, ys, codes);
    const std::size_t rij = naasteRij(ys, codes, y);
    if (rij == 0 || std::abs(ys[rij] - y) > marge)
        return {};
    return codes[rij];
}

std::string Dienstkaart::stationBij(std::int32_t y) const
{
    // Needs the exact pixel height; if two rows share it, the first one with a code is given.
    for (std::size_t r = 1; r < stationY_.size(); ++r)
        if (stationY_[r] == y && !stationCode_[r].empty())
            return stationCode_[r];
    return {};
}

std::string Dienstkaart::tijdBij(std::int32_t x, std::int32_t y) const
{
    const std::string station = stationBij(y);
    const double ppm = instellingen_.pixelsPerMinuut;
    // The reverse of the rule in conflictvak: with those same settings, x 130 gives minute 375.
    // Without a scale there is nothing to divide by, and the begin of the time span is given.
    const double minuut = ppm != 0 ? instellingen_.beginMinuut + (static_cast<double>(x) - instellingen_.margeLinks) / ppm
                                   : instellingen_.beginMinuut;
    const std::string tijd = controle::klok(static_cast<std::int64_t>(std::llround(minuut)));
    return station.empty() ? tijd : station + " " + tijd;
}

std::string Dienstkaart::beschrijf(std::int64_t stuk) const
{
    // Also takes the -1 that stukBij gives when nothing is near, and answers with an empty text.
    if (stuk < 0 || static_cast<std::size_t>(stuk) >= stukAantal_)
        return {};
    const Lijnstuk s = this->stuk(static_cast<std::size_t>(stuk));
    const Kaartdienst& d = diensten_[static_cast<std::size_t>(s.dienst)];
    std::string uit;
    if (!d.naam.empty())
        uit += d.naam + "\n";
    uit += "'" + d.token + "' (line " + std::to_string(d.regel) + ", column " + std::to_string(d.kolom) + ")\n";
    // Earlier time first, whichever way the line was drawn.
    const bool omgekeerd = s.x2 < s.x1;
    uit += tijdBij(omgekeerd ? s.x2 : s.x1, omgekeerd ? s.y2 : s.y1) + " to " +
           tijdBij(omgekeerd ? s.x1 : s.x2, omgekeerd ? s.y1 : s.y2);
    return uit;
}

} // namespace tijdweg
