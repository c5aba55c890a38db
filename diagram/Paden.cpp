#include "diagram/Paden.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

// The columns and rows an operation can touch, as far as the picture reaches.
struct Bereik {
    std::int64_t lo = 0;
    std::int64_t hi = -1;
    std::int64_t boven = 0;
    std::int64_t onder = -1;
};

Bereik bereikVan(const Tekenopdracht& op)
{
    return Bereik{std::min(op.x1, op.x2), std::max(op.x1, op.x2), std::min(op.y1, op.y2), std::max(op.y1, op.y2)};
}

// A line from a point to itself colours nothing and leaves a path open.
bool isPunt(const Tekenopdracht& op)
{
    return op.soort == Tekenopdracht::Soort::lijn && op.x1 == op.x2 && op.y1 == op.y2;
}

} // namespace

// The operations by the columns they touch, so that a page of a paged
// file walks the lines on it rather than the whole drawing. An operation
// outside a window only ends the path being gathered (a point does not even
// that), so leaving it out changes nothing once that is done for it.
//
// The operations are held by their width in levels, each in blocks of
// columns by its first column: a window finds those of a level among the
// blocks that begin at most the level's width before it, and keeps those
// of its columns and rows. Within a block they stand in drawing order.
struct Opdrachtindex {
    struct Plek {
        // The operations' coordinates are 32-bit; the last column and the
        // rows kept here, so that a scan does not visit the operations.
        std::int32_t lo = 0;
        std::int32_t hi = 0;
        std::int32_t boven = 0;
        std::int32_t onder = 0;
        std::uint32_t index = 0;
    };
    static constexpr std::int64_t niveauBreedte[] = {64, 512, 4096, 32768, INT64_MAX};
    static constexpr std::size_t hoogstensBlokken = 4096;
    std::size_t opdrachten = 0;  // how many there were at the build
    std::int64_t eersteKolom = 0;  // where the first block begins
    int blokSchuif = 0;  // a block is 2^blokSchuif columns
    std::size_t blokAantal = 0;
    std::vector<Plek> niveaus[std::size(niveauBreedte)];
    // For each level where each block begins in it, and its end.
    std::vector<std::size_t> blokBegin[std::size(niveauBreedte)];
    std::vector<std::uint32_t> sluitendVoor;  // operations that end a path, before each index

    std::size_t blok(std::int64_t kolom) const { return static_cast<std::size_t>((kolom - eersteKolom) >> blokSchuif); }
};

const Opdrachtindex& opdrachtindex(const Tekening& tekening)
{
    const Opdrachtenlijst& ops = tekening.opdrachten();
    if (tekening.index_ && tekening.index_->opdrachten == ops.size())
        return *tekening.index_;
    auto index = std::make_shared<Opdrachtindex>();
    index->opdrachten = ops.size();
    index->sluitendVoor.resize(ops.size() + 1);
    std::int64_t eerste = INT64_MAX;
    std::int64_t laatste = INT64_MIN;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const Tekenopdracht& op = ops[i];
        index->sluitendVoor[i + 1] = index->sluitendVoor[i] + (isPunt(op) ? 0 : 1);
        if (isPunt(op))
            continue;
        eerste = std::min<std::int64_t>(eerste, std::min(op.x1, op.x2));
        laatste = std::max<std::int64_t>(laatste, std::min(op.x1, op.x2));
    }
    if (eerste <= laatste) {
        index->eersteKolom = eerste;
        while (static_cast<std::uint64_t>(laatste - eerste) >> index->blokSchuif >= Opdrachtindex::hoogstensBlokken)
            ++index->blokSchuif;
        index->blokAantal = index->blok(laatste) + 1;
    }
    const auto niveauVan = [](const Bereik& b) {
        std::size_t n = 0;
        while (b.hi - b.lo > Opdrachtindex::niveauBreedte[n])
            ++n;
        return n;
    };
    // Counted out by block: how many in each, then each in its place.
    for (auto& begin : index->blokBegin)
        begin.assign(index->blokAantal + 1, 0);
    for (const Tekenopdracht& op : ops)
        if (!isPunt(op)) {
            const Bereik b = bereikVan(op);
            ++index->blokBegin[niveauVan(b)][index->blok(b.lo) + 1];
        }
    std::vector<std::size_t> plaats[std::size(Opdrachtindex::niveauBreedte)];
    for (std::size_t n = 0; n < std::size(Opdrachtindex::niveauBreedte); ++n) {
        std::vector<std::size_t>& begin = index->blokBegin[n];
        for (std::size_t k = 1; k < begin.size(); ++k)
            begin[k] += begin[k - 1];
        index->niveaus[n].resize(begin.back());
        plaats[n].assign(begin.begin(), begin.end() - 1);
    }
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const Tekenopdracht& op = ops[i];
        if (isPunt(op))
            continue;
        const Bereik b = bereikVan(op);
        const std::size_t n = niveauVan(b);
        index->niveaus[n][plaats[n][index->blok(b.lo)]++] = {
            static_cast<std::int32_t>(b.lo), static_cast<std::int32_t>(b.hi), static_cast<std::int32_t>(b.boven),
            static_cast<std::int32_t>(b.onder), static_cast<std::uint32_t>(i)};
    }
    tekening.index_ = std::move(index);
    return *tekening.index_;
}

namespace {

class Doorloper {
public:
    Doorloper(const Tekening& tekening, Vectorlezer& lezer, Venster venster)
        : tekening_(tekening), lezer_(lezer), venster_(venster)
    {
    }

    // With `keuze`, only the operations at those indices (ascending);
    // without, those that can reach the window.
    void doorloop(const std::vector<std::uint32_t>* keuze)
    {
        const Opdrachtenlijst& ops = tekening_.opdrachten();
        const std::int64_t breedte = tekening_.grootte().breedte;
        const bool deel = venster_.links < venster_.rechts && (venster_.links > 0 || venster_.rechts < breedte) &&
                          ops.size() < UINT32_MAX;
        if (keuze) {
            for (const std::uint32_t i : *keuze)
                doe(i);
        } else if (!deel) {
            for (std::size_t i = 0; i < ops.size(); ++i)
                doe(i);
        } else {
            const Opdrachtindex& index = opdrachtindex(tekening_);
            // The operations found are marked by their index and then walked
            // in drawing order: cheaper than sorting them on every page. The
            // marks are kept for the next window, each word cleared as it is
            // walked.
            thread_local std::vector<std::uint64_t> gemerkt;
            if (gemerkt.size() < (ops.size() + 63) / 64)
                gemerkt.resize((ops.size() + 63) / 64);
            std::size_t eerste = gemerkt.size();
            std::size_t laatste = 0;
            for (std::size_t n = 0; n < std::size(Opdrachtindex::niveauBreedte) && index.blokAantal > 0; ++n) {
                const std::vector<Opdrachtindex::Plek>& niveau = index.niveaus[n];
                const std::vector<std::size_t>& begin = index.blokBegin[n];
                const std::int64_t breedste = Opdrachtindex::niveauBreedte[n];
                if (venster_.rechts <= index.eersteKolom)
                    break;
                const std::int64_t vanaf = breedste == INT64_MAX ? INT64_MIN : venster_.links - breedste;
                const std::size_t vanBlok = vanaf <= index.eersteKolom ? 0 : index.blok(vanaf);
                const std::size_t totBlok = std::min(index.blok(venster_.rechts - 1) + 1, index.blokAantal);
                if (vanBlok >= totBlok)
                    continue;
                for (std::size_t k = begin[vanBlok]; k < begin[totBlok]; ++k) {
                    const Opdrachtindex::Plek& p = niveau[k];
                    if (p.lo < venster_.rechts && p.hi >= venster_.links && p.onder >= venster_.boven &&
                        p.boven < venster_.onder) {
                        const std::size_t woord = p.index / 64;
                        gemerkt[woord] |= std::uint64_t{1} << (p.index % 64);
                        eerste = std::min(eerste, woord);
                        laatste = std::max(laatste, woord);
                    }
                }
            }
            std::uint32_t volgende = 0;
            std::size_t woord = eerste;
            // Should a reader throw, the words not yet walked are cleared still.
            const struct Wisser {
                std::size_t& woord;
                std::size_t laatste;
                ~Wisser()
                {
                    for (; woord <= laatste && woord < gemerkt.size(); ++woord)
                        gemerkt[woord] = 0;
                }
            } wisser{woord, laatste};
            for (; woord <= laatste && woord < gemerkt.size(); ++woord) {
                const std::uint64_t bits = std::exchange(gemerkt[woord], 0);
                for (std::uint64_t rest = bits; rest != 0; rest &= rest - 1) {
                    const auto i = static_cast<std::uint32_t>(woord * 64 + static_cast<std::size_t>(std::countr_zero(rest)));
                    if (index.sluitendVoor[i] != index.sluitendVoor[volgende])
                        sluit();
                    doe(i);
                    volgende = i + 1;
                }
            }
        }
        sluit();
        lever();
    }

private:
    void doe(std::size_t index)
    {
        // A path never runs from one title into the next.
        const std::vector<std::pair<std::size_t, std::string>>& titels = tekening_.titels();
        const std::string* nu = titel_;
        if (volgendeTitel_ < titels.size() && titels[volgendeTitel_].first <= index) {
            // A page's walk leaps over the operations, and the titles, of others.
            const auto na = std::upper_bound(titels.begin() + static_cast<std::ptrdiff_t>(volgendeTitel_), titels.end(),
                                             index, [](std::size_t i, const auto& titel) { return i < titel.first; });
            nu = &std::prev(na)->second;
            volgendeTitel_ = static_cast<std::size_t>(na - titels.begin());
        }
        if (nu != titel_ && (!titel_ || !nu || *nu != *titel_)) {
            sluit();
            lezer_.titel(nu ? std::string_view(*nu) : std::string_view());
        }
        titel_ = nu;
        const Tekenopdracht& op = tekening_.opdrachten()[index];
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
        if (van > tot) {
            sluit();
            return;
        }
        // The line's own ends need no division.
        const Punt eerstePixel = van == 0 ? begin : lijn.pixel(van);
        const Punt laatstePixel = tot == n - 1 ? laatste : lijn.pixel(tot);
        if (!raakt(eerstePixel, laatstePixel, venster_)) {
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
            stuk(op.kleur, eerstePixel, laatstePixel, false);
            return;
        }
        // The gaps are painted white, over whatever lies below.
        stuk(clWhite, eerstePixel, laatstePixel, false);
        if (lijn.langsAs()) {
            stuk(op.kleur, eerstePixel, laatstePixel, true);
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

    // The title the operations handed on stand under, and the next to come.
    const std::string* titel_ = nullptr;
    std::size_t volgendeTitel_ = 0;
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
