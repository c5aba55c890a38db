#include "diagram/Paden.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace tijdweg {

namespace {

// How far past the window a line may reach before it is cut: nearer, it is
// kept whole, so that it can go on in the next line's path.
constexpr std::int64_t ruimeMarge = 1024;
// Where a cut line ends: just past the window, so that its square end lies outside.
constexpr std::int64_t snijMarge = 2;

bool raakt(Punt a, Punt b, const Venster& v)
{
    return std::max(a.x, b.x) >= v.links && std::min(a.x, b.x) < v.rechts && std::max(a.y, b.y) >= v.boven &&
           std::min(a.y, b.y) < v.onder;
}

class Doorloper {
public:
    Doorloper(const Tekening& tekening, Vectorlezer& lezer, Venster venster)
        : tekening_(tekening), lezer_(lezer), venster_(venster)
    {
    }

    void doorloop(const std::vector<std::uint32_t>* keuze)
    {
        const std::vector<Tekenopdracht>& alle = tekening_.opdrachten();
        const std::vector<std::pair<std::size_t, std::string>>& titels = tekening_.titels();
        std::size_t volgendeTitel = 0;
        const std::string* titel = nullptr;
        const std::size_t aantal = keuze ? keuze->size() : alle.size();
        for (std::size_t i = 0; i < aantal; ++i) {
            const std::size_t index = keuze ? (*keuze)[i] : i;
            // A path never runs from one title into the next.
            const std::string* nu = titel;
            while (volgendeTitel < titels.size() && titels[volgendeTitel].first <= index)
                nu = &titels[volgendeTitel++].second;
            if (nu != titel && (!titel || !nu || *nu != *titel)) {
                sluit();
                lezer_.titel(nu ? std::string_view(*nu) : std::string_view());
            }
            titel = nu;
            const Tekenopdracht& op = alle[index];
            switch (op.soort) {
            case Tekenopdracht::Soort::lijn: lijn(op); break;
            case Tekenopdracht::Soort::vierkant:
                sluit();
                vierkant(op);
                break;
            case Tekenopdracht::Soort::tekst:
                sluit();
                tekst(tekening_.teksten()[op.kleur]);
                break;
            }
        }
        sluit();
        lever();
    }

private:
    void lijn(const Tekenopdracht& op)
    {
        const Lijnregel lijn(op.x1, op.y1, op.x2, op.y2);
        const std::int64_t n = lijn.aantal();
        if (n == 0)
            return;  // colours nothing
        const bool gestippeld = op.stijl == Penstijl::gestippeld;
        const Punt laatste = lijn.pixel(n - 1);
        const Punt begin{op.x1, op.y1};

        // A line that reaches far beyond the window is cut to the pixels
        // near it; a dotted one at a multiple of 6, so that its pattern stays.
        const bool xHoofd = lijn.xHoofd();
        const std::int64_t lo = xHoofd ? venster_.links : venster_.boven;
        const std::int64_t hi = (xHoofd ? venster_.rechts : venster_.onder) - 1;
        std::int64_t van = 0;
        std::int64_t tot = 0;
        lijn.bereik(lo - ruimeMarge, hi + ruimeMarge, van, tot);
        const bool heel = van == 0 && tot == n - 1;
        if (!heel) {
            lijn.bereik(lo - snijMarge, hi + snijMarge, van, tot);
            if (gestippeld)
                van -= van % stippelPeriode;
        }
        if (van > tot || !raakt(lijn.pixel(van), lijn.pixel(tot), venster_)) {
            sluit();
            return;
        }

        if (!gestippeld && heel) {
            if (open_ && op.kleur == kleur_ && begin == eind_) {
                punten_.push_back(Punt{op.x2, op.y2});
            } else {
                sluit();
                open_ = true;
                kleur_ = op.kleur;
                punten_ = {begin, Punt{op.x2, op.y2}};
            }
            eind_ = Punt{op.x2, op.y2};
            laatste_ = laatste;
            return;
        }

        sluit();
        if (!gestippeld) {
            stuk(op.kleur, lijn.pixel(van), lijn.pixel(tot), false);
            return;
        }
        // The gaps are painted white, over whatever lies below.
        stuk(clWhite, lijn.pixel(van), lijn.pixel(tot), false);
        if (lijn.langsAs()) {
            stuk(op.kleur, lijn.pixel(van), lijn.pixel(tot), true);
            return;
        }
        for (std::int64_t i = van; i <= tot; i += 6)
            stuk(op.kleur, lijn.pixel(i), lijn.pixel(std::min(i + 2, tot)), false);
    }

    // A line of its own from pixel a to pixel b, both drawn.
    void stuk(Kleurwaarde kleur, Punt a, Punt b, bool gestippeld)
    {
        if (a == b) {
            vlak(kleur, a.x, a.y, a.x + 1, a.y + 1);
            return;
        }
        const Punt punten[2] = {a, b};
        lever();
        lezer_.pad(kleur, gestippeld, punten);
    }

    // Ends the path being gathered: it stops at the last pixel drawn.
    void sluit()
    {
        if (!open_)
            return;
        open_ = false;
        punten_.back() = laatste_;
        if (punten_.size() >= 2 && punten_[punten_.size() - 2] == laatste_)
            punten_.pop_back();
        if (punten_.size() == 1) {
            vlak(kleur_, laatste_.x, laatste_.y, laatste_.x + 1, laatste_.y + 1);
        } else {
            lever();
            lezer_.pad(kleur_, false, punten_);
        }
        punten_.clear();
    }

    // A band: every row between the two lines is a line from x1 towards x2,
    // drawn with the style the last line left.
    void vierkant(const Tekenopdracht& op)
    {
        const std::int64_t boven = std::max<std::int64_t>(std::min(op.y1, op.y2) + std::int64_t{1}, venster_.boven);
        const std::int64_t onder = std::min<std::int64_t>(std::max(op.y1, op.y2) - std::int64_t{1}, venster_.onder - 1);
        if (op.x1 == op.x2 || boven > onder)
            return;
        const bool vooruit = op.x2 > op.x1;
        const std::int64_t eerste = vooruit ? op.x1 : std::int64_t{op.x2} + 1;
        const std::int64_t laatste = vooruit ? std::int64_t{op.x2} - 1 : op.x1;
        const std::int64_t links = std::max<std::int64_t>(eerste, venster_.links);
        const std::int64_t rechts = std::min<std::int64_t>(laatste, venster_.rechts - 1);
        if (links > rechts)
            return;
        if (op.stijl != Penstijl::gestippeld) {
            vlak(op.kleur, links, boven, rechts + 1, onder + 1);
            return;
        }
        // Dotted, every row has the same pattern, counted from x1: columns
        // of three in the colour between columns of three in white.
        vlak(clWhite, links, boven, rechts + 1, onder + 1);
        const std::int64_t afstandLinks = vooruit ? links - op.x1 : op.x1 - rechts;
        const std::int64_t afstandRechts = vooruit ? rechts - op.x1 : op.x1 - links;
        for (std::int64_t i = afstandLinks - afstandLinks % stippelPeriode; i <= afstandRechts; i += stippelPeriode) {
            const std::int64_t a = std::max(i, afstandLinks);
            const std::int64_t b = std::min(i + stippelPeriode / 2 - 1, afstandRechts);
            if (a > b)
                continue;
            const std::int64_t x1 = vooruit ? op.x1 + a : op.x1 - b;
            const std::int64_t x2 = vooruit ? op.x1 + b : op.x1 - a;
            vlak(op.kleur, x1, boven, x2 + 1, onder + 1);
        }
    }

    void tekst(const Tekstopdracht& t)
    {
        if (t.vak.links >= t.vak.rechts || t.vak.boven >= t.vak.onder)
            return;
        if (t.vak.rechts <= venster_.links || t.vak.links >= venster_.rechts || t.vak.onder <= venster_.boven ||
            t.vak.boven >= venster_.onder)
            return;
        lever();
        lezer_.tekst(t);
    }

    // Bands come row by row; rows of one colour and width that touch are
    // handed on as one rectangle.
    void vlak(Kleurwaarde kleur, std::int64_t links, std::int64_t boven, std::int64_t rechts, std::int64_t onder)
    {
        if (wachtend_ && wachtendKleur_ == kleur && wachtend_->links == links && wachtend_->rechts == rechts &&
            wachtend_->onder == boven) {
            wachtend_->onder = onder;
            return;
        }
        lever();
        wachtend_ = Venster{links, boven, rechts, onder};
        wachtendKleur_ = kleur;
    }

    void lever()
    {
        if (wachtend_)
            lezer_.vlak(wachtendKleur_, wachtend_->links, wachtend_->boven, wachtend_->rechts, wachtend_->onder);
        wachtend_.reset();
    }

    const Tekening& tekening_;
    Vectorlezer& lezer_;
    std::optional<Venster> wachtend_;
    Kleurwaarde wachtendKleur_ = clBlack;
    Venster venster_;

    // The path being gathered: its colour, its points (the last one the end
    // of its last line), where that line ends and its last pixel drawn.
    bool open_ = false;
    Kleurwaarde kleur_ = clBlack;
    std::vector<Punt> punten_;
    Punt eind_;
    Punt laatste_;
};

} // namespace

void doorloopTekening(const Tekening& tekening, Vectorlezer& lezer, Venster venster)
{
    Doorloper(tekening, lezer, venster).doorloop(nullptr);
}

void doorloopTekening(const Tekening& tekening, Vectorlezer& lezer, Venster venster,
                      const std::vector<std::uint32_t>& keuze)
{
    Doorloper(tekening, lezer, venster).doorloop(&keuze);
}

} // namespace tijdweg
