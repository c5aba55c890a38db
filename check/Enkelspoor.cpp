#include "check/Enkelspoor.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

namespace tijdweg::controle {

namespace {

// Rounding noise of interpolated times, in minutes.
constexpr double marge = 1e-9;

double eindVan(const Bezetting& b)
{
    return b.laatst() + static_cast<double>(b.aantal * b.interval);
}

// What two series have in common: how many of their pairs of runs conflict,
// and the pair of the first conflict (the one whose later run enters
// first). Run p of `buiten` and run q of `binnen` are shifted against each
// other by D = q * binnen.interval - p * buiten.interval, and whether they
// conflict depends on D only: it must lie in an open interval. So for each
// pass of the smaller series the passes of the other that conflict with it
// form one range, and are counted without being looked at.
struct Gedeeld {
    std::int64_t aantal = 0;
    std::int64_t p = 0;
    std::int64_t q = 0;
    double tijd = 0;
};

Gedeeld vergelijk(const Bezetting& buiten, const Bezetting& binnen, std::int64_t& werk)
{
    Gedeeld uit;
    const Bezetting& a = buiten;
    const Bezetting& b = binnen;
    // Inside the section together for more than rounding noise.
    double lo = a.vroegst() - b.laatst() + marge;
    double hi = a.laatst() - b.vroegst() - marge;
    if (a.omlaag != b.omlaag) {
        if (a.laatst() <= a.vroegst() + marge || b.laatst() <= b.vroegst() + marge)
            return uit;
    } else {
        // In the same direction: the order at one end is the reverse of the
        // order at the other.
        const double x = a.boven - b.boven;
        const double y = a.onder - b.onder;
        lo = std::max(lo, std::min(x, y) + marge);
        hi = std::min(hi, std::max(x, y) - marge);
    }
    if (lo >= hi)
        return uit;
    const auto meesteD = static_cast<double>(b.aantal * b.interval);
    const auto minsteD = -static_cast<double>(a.aantal * a.interval);
    if (hi <= minsteD || lo >= meesteD)
        return uit;

    const bool zelfde = a.dienst == b.dienst;
    bool eerste = true;
    for (std::int64_t p = 0; p <= a.aantal; ++p) {
        ++werk;
        const auto basis = static_cast<double>(p * a.interval);
        std::int64_t qVan = 0;
        std::int64_t qTot = 0;
        if (b.aantal == 0 || b.interval == 0) {
            if (!(lo < -basis && -basis < hi))
                continue;
        } else {
            const auto i = static_cast<double>(b.interval);
            const double van = std::floor((lo + basis) / i) + 1;
            const double tot = std::ceil((hi + basis) / i) - 1;
            if (tot < 0 || van > static_cast<double>(b.aantal))
                continue;
            qVan = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::max(van, 0.0)));
            qTot = std::min<std::int64_t>(b.aantal, static_cast<std::int64_t>(std::min(tot, static_cast<double>(b.aantal))));
            if (qVan > qTot)
                continue;
        }
        std::int64_t n = qTot - qVan + 1;
        // The same pass of one service never conflicts with itself.
        const std::int64_t zelfdePas = a.pas + p - b.pas;
        std::int64_t q = qVan;
        if (zelfde && zelfdePas >= qVan && zelfdePas <= qTot) {
            --n;
            if (q == zelfdePas)
                ++q;
        }
        if (n <= 0)
            continue;
        uit.aantal += n;
        const double tijd = std::max(a.vroegst() + basis, b.vroegst() + static_cast<double>(q * b.interval));
        if (eerste || tijd < uit.tijd) {
            uit.p = p;
            uit.q = q;
            uit.tijd = tijd;
            eerste = false;
        }
    }
    return uit;
}

} // namespace

std::vector<Conflict> zoekConflicten(std::vector<std::vector<Bezetting>>& perSectie)
{
    Zoekwerk werk;
    return zoekConflicten(perSectie, werk);
}

std::vector<Conflict> zoekConflicten(std::vector<std::vector<Bezetting>>& perSectie, Zoekwerk& werk)
{
    // The pairs of one section found so far, by the pair of services (the
    // lower first) and kind; in that order once the section is done.
    std::vector<Conflict> uit;
    std::vector<double> eersteTijd;  // per pair: when its first conflict begins
    std::unordered_map<std::uint64_t, std::size_t> groepen;
    for (std::size_t sectie = 0; sectie < perSectie.size() && !werk.gestopt; ++sectie) {
        std::vector<Bezetting>& lijst = perSectie[sectie];
        groepen.clear();
        const std::size_t eersteVanSectie = uit.size();
        std::sort(lijst.begin(), lijst.end(),
                  [](const Bezetting& a, const Bezetting& b) { return a.vroegst() < b.vroegst(); });
        // Only the runs that are still inside the section when the next one
        // first enters it can conflict with that one. A single run whose
        // times grow in its direction (every sensible one) is kept by its
        // direction and its exit: of the runs in the other direction it
        // meets all that are inside, and it overtakes in its own direction
        // exactly those that entered before it and leave after it, so a run
        // follows the others inside without looking at them. Series of
        // passes, and runs against their direction, are looked at by every
        // new run, and look at every run inside.
        struct Binnen {
            double eind;  // when its last run leaves the section
            std::size_t index;
        };
        std::vector<Binnen> reeksen;
        std::multimap<double, std::size_t> alle[2];     // single runs by direction, keyed by their exit
        std::multimap<double, std::size_t> voorbij[2];  // those of them that entered before the run now entering
        std::size_t wachtend = 0;                       // the next run of lijst that may join voorbij
        const auto isGewoon = [](const Bezetting& b) {
            return b.aantal == 0 && (b.omlaag ? b.boven <= b.onder : b.onder <= b.boven);
        };
        const auto verval = [](std::multimap<double, std::size_t>& m, double begin) {
            while (!m.empty() && m.begin()->first <= begin)
                m.erase(m.begin());
        };
        std::vector<std::size_t> kandidaten;
        for (std::size_t i = 0; i < lijst.size(); ++i) {
            const Bezetting& nieuw = lijst[i];
            const double begin = nieuw.vroegst() + marge;
            std::erase_if(reeksen, [begin](const Binnen& b) { return b.eind <= begin; });
            const bool gewoon = isGewoon(nieuw);
            const int richting = nieuw.omlaag ? 1 : 0;
            // Two runs in one direction that enter at the same time, or leave
            // in the order they entered, never overtake; the search below
            // leaves out no more than those.
            for (; wachtend < i && lijst[wachtend].vroegst() < nieuw.vroegst(); ++wachtend) {
                const Bezetting& oud = lijst[wachtend];
                if (isGewoon(oud))
                    voorbij[oud.omlaag ? 1 : 0].emplace(oud.laatst(), wachtend);
            }
            kandidaten.clear();
            for (const Binnen& b : reeksen)
                kandidaten.push_back(b.index);
            for (int r = 0; r < 2; ++r) {
                verval(alle[r], begin);
                verval(voorbij[r], begin);
                if (!gewoon || r != richting) {
                    for (const auto& [eind, index] : alle[r])
                        kandidaten.push_back(index);
                } else {
                    for (auto it = voorbij[r].upper_bound(nieuw.laatst()); it != voorbij[r].end(); ++it)
                        kandidaten.push_back(it->second);
                }
            }
            // In the order the runs entered, as the first conflict of a pair
            // is the first found.
            std::sort(kandidaten.begin(), kandidaten.end());
            werk.gedaan += static_cast<std::int64_t>(kandidaten.size());
            for (const std::size_t k : kandidaten) {
                const Bezetting* oud = &lijst[k];
                if (werk.gedaan > werk.grens) {
                    werk.gestopt = &nieuw;
                    break;
                }
                const bool oudBuiten = oud->aantal <= nieuw.aantal;
                const Bezetting& buiten = oudBuiten ? *oud : nieuw;
                const Bezetting& ander = oudBuiten ? nieuw : *oud;
                const Gedeeld g = vergelijk(buiten, ander, werk.gedaan);
                if (g.aantal == 0)
                    continue;
                const Bezetting x = buiten.pasNa(g.p);
                const Bezetting y = ander.pasNa(g.q);
                const double xv = x.vroegst();
                const double yv = y.vroegst();
                const bool xEerst = std::tie(xv, x.dienst, x.pas) < std::tie(yv, y.dienst, y.pas);
                const bool tegengesteld = x.omlaag != y.omlaag;
                const auto laag = static_cast<std::uint64_t>(std::min(x.dienst, y.dienst));
                const auto hoog = static_cast<std::uint64_t>(std::max(x.dienst, y.dienst));
                const std::uint64_t sleutel = laag << 32 | hoog << 1 | (tegengesteld ? 1 : 0);
                auto gevonden = groepen.find(sleutel);
                if (gevonden == groepen.end()) {
                    if (uit.size() >= werk.meesteParen) {
                        werk.gestopt = &nieuw;
                        break;
                    }
                    groepen.emplace(sleutel, uit.size());
                    uit.push_back({xEerst ? x : y, xEerst ? y : x, static_cast<int>(sectie), tegengesteld, g.aantal});
                    eersteTijd.push_back(g.tijd);
                    continue;
                }
                Conflict& groep = uit[gevonden->second];
                groep.aantal += g.aantal;
                if (g.tijd < eersteTijd[gevonden->second]) {
                    groep.a = xEerst ? x : y;
                    groep.b = xEerst ? y : x;
                    eersteTijd[gevonden->second] = g.tijd;
                }
            }
            if (werk.gestopt)
                break;
            if (gewoon)
                alle[richting].emplace(nieuw.laatst(), i);
            else
                reeksen.push_back({eindVan(nieuw), i});
        }
        const auto paar = [](const Conflict& c) {
            return std::make_tuple(std::min(c.a.dienst, c.b.dienst), std::max(c.a.dienst, c.b.dienst), c.tegengesteld);
        };
        std::sort(uit.begin() + static_cast<std::ptrdiff_t>(eersteVanSectie), uit.end(),
                  [&](const Conflict& x, const Conflict& y) { return paar(x) < paar(y); });
    }
    return uit;
}

} // namespace tijdweg::controle
