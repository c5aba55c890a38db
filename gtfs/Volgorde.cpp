#include "gtfs/Stappen.h"
#include "gtfs/Tekstvorm.h"

#include <algorithm>
#include <numeric>
#include <map>
#include <set>
#include <unordered_set>

namespace tijdweg::gtfs {

namespace {

// The longest run of positions that keeps to the station order, found as a
// longest increasing subsequence: the calls outside it contradict the order.
std::vector<std::size_t> langsteStijgende(const std::vector<int>& posities)
{
    std::vector<std::size_t> staart;       // index of the smallest tail of each length
    std::vector<std::size_t> vorige(posities.size(), SIZE_MAX);
    for (std::size_t i = 0; i < posities.size(); ++i) {
        const auto plek = std::lower_bound(staart.begin(), staart.end(), posities[i],
                                           [&](std::size_t j, int p) { return posities[j] < p; });
        if (plek != staart.begin())
            vorige[i] = *(plek - 1);
        if (plek == staart.end())
            staart.push_back(i);
        else
            *plek = i;
    }
    std::vector<std::size_t> uit;
    for (std::size_t i = staart.empty() ? SIZE_MAX : staart.back(); i != SIZE_MAX; i = vorige[i])
        uit.push_back(i);
    std::reverse(uit.begin(), uit.end());
    return uit;
}

} // namespace

namespace {

// New stations of a sequence, `nieuw` in its order, go between the known
// stations `links` and `rechts` (-1 at an end of the line), where the line
// already holds `tussen` (stations the sequence passed without a call).
// Where all of them have a position, the two orders are merged so that the
// line between the two is shortest (geography places the stations few
// trips call at); else the new ones go directly before `rechts`.
std::vector<int> voegIn(const Feedindex& g, int links, const std::vector<int>& tussen, const std::vector<int>& nieuw,
                        int rechts)
{
    const auto heeftPositie = [&](int s) { return g.haltes[static_cast<std::size_t>(s)].positie; };
    const std::size_t k = nieuw.size();
    const std::size_t m = tussen.size();
    const bool kaart = m > 0 && k * m <= 100000 && std::all_of(nieuw.begin(), nieuw.end(), heeftPositie) &&
                       std::all_of(tussen.begin(), tussen.end(), heeftPositie);
    if (!kaart) {
        // Before the next known station, or at the end right after the last.
        std::vector<int> uit = rechts < 0 ? nieuw : tussen;
        const std::vector<int>& rest = rechts < 0 ? tussen : nieuw;
        uit.insert(uit.end(), rest.begin(), rest.end());
        return uit;
    }
    const auto afstand = [&](int a, int b) { return a < 0 || b < 0 ? 0.0 : g.afstand(a, b).value_or(0.0); };
    // kosten[i][j][w]: the shortest path from `links` through the first i new
    // and the first j passed stations, the last of them a new one (w = 0) or
    // a passed one (w = 1); van[...] the w of the step before.
    constexpr double oneindig = 1e300;
    const std::size_t n = (k + 1) * (m + 1) * 2;
    std::vector<double> kosten(n, oneindig);
    std::vector<signed char> van(n, -1);
    const auto idx = [&](std::size_t i, std::size_t j, int w) { return (i * (m + 1) + j) * 2 + static_cast<std::size_t>(w); };
    const auto laatste = [&](std::size_t i, std::size_t j, int w) {
        if (i == 0 && j == 0)
            return links;
        return w == 0 ? nieuw[i - 1] : tussen[j - 1];
    };
    kosten[idx(0, 0, 0)] = 0;
    for (std::size_t i = 0; i <= k; ++i)
        for (std::size_t j = 0; j <= m; ++j)
            for (int w = 0; w < 2; ++w) {
                const double c = kosten[idx(i, j, w)];
                if (c >= oneindig)
                    continue;
                const int vorige = laatste(i, j, w);
                if (i < k && c + afstand(vorige, nieuw[i]) < kosten[idx(i + 1, j, 0)]) {
                    kosten[idx(i + 1, j, 0)] = c + afstand(vorige, nieuw[i]);
                    van[idx(i + 1, j, 0)] = static_cast<signed char>(w);
                }
                if (j < m && c + afstand(vorige, tussen[j]) < kosten[idx(i, j + 1, 1)]) {
                    kosten[idx(i, j + 1, 1)] = c + afstand(vorige, tussen[j]);
                    van[idx(i, j + 1, 1)] = static_cast<signed char>(w);
                }
            }
    int w = kosten[idx(k, m, 0)] + afstand(laatste(k, m, 0), rechts) <=
                    kosten[idx(k, m, 1)] + afstand(laatste(k, m, 1), rechts)
                ? 0
                : 1;
    std::vector<int> uit;
    for (std::size_t i = k, j = m; i > 0 || j > 0;) {
        const int voor = van[idx(i, j, w)];
        if (w == 0)
            uit.push_back(nieuw[--i]);
        else
            uit.push_back(tussen[--j]);
        w = voor;
    }
    std::reverse(uit.begin(), uit.end());
    return uit;
}

} // namespace

Stationsvolgorde maakStationsvolgorde(const Feedindex& g, const std::vector<Gekozenrit>& ritten)
{
    // The stop sequences merged, the one most trips run first (a sequence
    // and its reverse count together), each in the direction that agrees
    // with what is merged already. A sequence few trips run cannot bend the
    // order the others gave: its calls against it are left out.
    std::map<std::vector<int>, std::pair<std::int64_t, std::size_t>> patronen;  // trips, first trip
    for (std::size_t i = 0; i < ritten.size(); ++i) {
        std::vector<int> reeks;
        for (const Oproep& o : ritten[i].oproepen)
            reeks.push_back(o.station);
        if (reeks.size() < 2)
            continue;
        std::vector<int> om(reeks.rbegin(), reeks.rend());
        auto [p, nieuw] = patronen.try_emplace(std::min(reeks, om), 0, i);
        p->second.first += 1 + ritten[i].herhalingen;
    }
    struct Patroon {
        std::int64_t ritten;
        std::size_t eerste;
    };
    std::vector<Patroon> lijst;
    for (const auto& [reeks, w] : patronen)
        lijst.push_back({w.first, w.second});
    std::stable_sort(lijst.begin(), lijst.end(), [&](const Patroon& a, const Patroon& b) {
        if (a.ritten != b.ritten)
            return a.ritten > b.ritten;
        if (ritten[a.eerste].oproepen.size() != ritten[b.eerste].oproepen.size())
            return ritten[a.eerste].oproepen.size() > ritten[b.eerste].oproepen.size();
        return a.eerste < b.eerste;
    });
    std::vector<int> volgorde;
    int eersteRichting = -1;
    for (const Patroon& patroon : lijst) {
        const std::size_t i = patroon.eerste;
        std::vector<int> reeks;
        for (const Oproep& o : ritten[i].oproepen)
            reeks.push_back(o.station);
        std::unordered_map<int, int> plaats;
        for (std::size_t p = 0; p < volgorde.size(); ++p)
            plaats.emplace(volgorde[p], static_cast<int>(p));
        int op = 0;
        int neer = 0;
        int bekend = 0;
        int vorig = -1;
        for (int s : reeks) {
            const auto p = plaats.find(s);
            if (p == plaats.end())
                continue;
            ++bekend;
            if (vorig >= 0)
                (p->second > vorig ? op : neer) += 1;
            vorig = p->second;
        }
        const int richting = g.ritten[static_cast<std::size_t>(ritten[i].rit)].richting;
        if (eersteRichting < 0)
            eersteRichting = richting;
        const bool omkeren = bekend >= 2 ? neer > op : (richting >= 0 && eersteRichting >= 0 && richting != eersteRichting);
        if (omkeren)
            std::reverse(reeks.begin(), reeks.end());
        // Unknown stations go between their known neighbours.
        int laatst = -1;
        std::vector<int> wachtend;
        std::unordered_set<int> wacht;
        const auto plaatsIn = [&](int tot) {
            // Between laatst and tot (exclusive; tot = the size at the end).
            const std::vector<int> tussen(volgorde.begin() + (laatst + 1), volgorde.begin() + tot);
            const int rechts = tot < static_cast<int>(volgorde.size()) ? volgorde[static_cast<std::size_t>(tot)] : -1;
            const std::vector<int> stuk =
                voegIn(g, laatst >= 0 ? volgorde[static_cast<std::size_t>(laatst)] : -1, tussen, wachtend, rechts);
            volgorde.erase(volgorde.begin() + (laatst + 1), volgorde.begin() + tot);
            volgorde.insert(volgorde.begin() + (laatst + 1), stuk.begin(), stuk.end());
        };
        for (int s : reeks) {
            const auto p = plaats.find(s);
            if (p == plaats.end()) {
                if (wacht.insert(s).second)
                    wachtend.push_back(s);
                continue;
            }
            if (p->second <= laatst)
                continue;  // contradicts the order; told per trip below
            if (wachtend.empty()) {
                laatst = p->second;
                continue;
            }
            plaatsIn(p->second);
            laatst = p->second + static_cast<int>(wachtend.size());
            wachtend.clear();
            wacht.clear();
            plaats.clear();
            for (std::size_t q = 0; q < volgorde.size(); ++q)
                plaats.emplace(volgorde[q], static_cast<int>(q));
        }
        if (!wachtend.empty()) {
            if (laatst + 1 >= static_cast<int>(volgorde.size()))
                volgorde.insert(volgorde.end(), wachtend.begin(), wachtend.end());
            else
                plaatsIn(static_cast<int>(volgorde.size()));
        }
    }
    Stationsvolgorde v;
    v.stations = std::move(volgorde);
    for (std::size_t p = 0; p < v.stations.size(); ++p)
        v.positie.emplace(v.stations[p], static_cast<int>(p));
    return v;
}

int vindStation(const Feedindex& g, const Stationsvolgorde& v, const std::string& naam,
                const std::vector<std::string>* codes)
{
    std::vector<int> treffers;
    for (std::size_t p = 0; p < v.stations.size(); ++p) {
        const Halte& h = g.haltes[static_cast<std::size_t>(v.stations[p])];
        if (h.naam == naam || h.id == naam)
            treffers.push_back(static_cast<int>(p));
    }
    // A code counts where no name or stop id is meant.
    for (std::size_t p = 0; treffers.empty() && codes && p < v.stations.size(); ++p)
        if ((*codes)[p] == naam)
            treffers.push_back(static_cast<int>(p));
    if (treffers.empty()) {
        if (const int* h = zoek(g.halteIndex, naam)) {
            const auto p = v.positie.find(g.haltes[static_cast<std::size_t>(*h)].station);
            if (p != v.positie.end())
                treffers.push_back(p->second);
        }
    }
    if (treffers.size() == 1)
        return treffers[0];
    std::string tekst = "station " + citeer(naam) +
                        (treffers.empty() ? " is not on the chosen routes" : " names several stations");
    tekst += "; the stations in route order (stop id: name):";
    for (std::size_t p = 0; p < v.stations.size(); ++p) {
        const Halte& h = g.haltes[static_cast<std::size_t>(v.stations[p])];
        tekst += "\n  " + h.id + ": " + h.naam;
    }
    throw Feedfout(tekst);
}

namespace {

// The codes the whole line's file would show: names for options too.
std::vector<std::string> lijnCodes(const Feedindex& g, const Stationsvolgorde& v)
{
    std::vector<std::string> namen;
    for (int s : v.stations)
        namen.push_back(g.stationNaam(s));
    return maakStationCodes(namen);
}

// Beyond these the branches are not looked for: the pairs of stations are
// compared with every third.
constexpr std::size_t maxStationsVoorTakken = 300;
constexpr std::int64_t maxParenVoorTakken = 20000000;

// `weg` and the trips' calls (`bij`) are positions in `stations`.
void meldTakken(const Feedindex& g, const std::vector<int>& stations, const std::vector<int>& weg,
                const std::vector<std::uint8_t>& samen, const std::vector<std::vector<int>>& bij,
                const std::vector<int>& routeVan)
{
    const std::size_t n = stations.size();
    // The stations left out in groups that trips join: one branch each.
    std::vector<int> groep(weg.size(), -1);
    int groepen = 0;
    for (std::size_t a = 0; a < weg.size(); ++a) {
        if (groep[a] >= 0)
            continue;
        std::vector<std::size_t> werk = {a};
        groep[a] = groepen;
        while (!werk.empty()) {
            const std::size_t x = werk.back();
            werk.pop_back();
            for (std::size_t b = 0; b < weg.size(); ++b)
                if (groep[b] < 0 && samen[static_cast<std::size_t>(weg[x]) * n + static_cast<std::size_t>(weg[b])]) {
                    groep[b] = groepen;
                    werk.push_back(b);
                }
        }
        ++groepen;
    }
    for (int k = 0; k < groepen; ++k) {
        std::vector<int> leden;
        for (std::size_t a = 0; a < weg.size(); ++a)
            if (groep[a] == k)
                leden.push_back(weg[a]);
        std::sort(leden.begin(), leden.end());
        // By route: the trips that call at the branch.
        std::map<int, std::int64_t> perRoute;
        for (std::size_t r = 0; r < bij.size(); ++r) {
            const bool raakt = std::any_of(bij[r].begin(), bij[r].end(), [&](int p) {
                return std::binary_search(leden.begin(), leden.end(), p);
            });
            if (raakt)
                ++perRoute[routeVan[r]];
        }
        std::string namen;
        for (std::size_t i = 0; i < leden.size() && i < 5; ++i)
            namen += (i ? ", " : "") + g.stationNaam(stations[static_cast<std::size_t>(leden[i])]);
        if (leden.size() > 5)
            namen += " and " + std::to_string(leden.size() - 5) + " more";
        const std::string via = g.haltes[static_cast<std::size_t>(stations[static_cast<std::size_t>(leden.front())])].id;
        for (const auto& [route, aantal] : perRoute)
            g.waarschuw("route " + citeer(g.routes[static_cast<std::size_t>(route)].id) + ": the branch of " + namen +
                        " is left out; " + std::to_string(aantal) + (aantal == 1 ? " trip calls" : " trips call") +
                        " there and " + (aantal == 1 ? "is" : "are") + " drawn for " +
                        (aantal == 1 ? "its part" : "their part") + " on the line; --via " + citeer(via) +
                        " draws that branch instead");
    }
}

} // namespace

void kiesHoofdlijn(const Feedindex& g, Stationsvolgorde& v, const std::vector<Gekozenrit>& ritten, const Keuze& keuze)
{
    const std::size_t n = v.stations.size();
    if (n < 3 || n > maxStationsVoorTakken)
        return;
    // Which stations each trip calls at (by position), and which pairs of
    // stations some trip calls at both of.
    std::vector<std::vector<int>> bij;
    std::vector<int> routeVan;
    std::int64_t paren = 0;
    for (const Gekozenrit& r : ritten) {
        std::vector<int> ps;
        for (const Oproep& o : r.oproepen) {
            const auto p = v.positie.find(o.station);
            if (p != v.positie.end())
                ps.push_back(p->second);
        }
        std::sort(ps.begin(), ps.end());
        ps.erase(std::unique(ps.begin(), ps.end()), ps.end());
        paren += static_cast<std::int64_t>(ps.size()) * static_cast<std::int64_t>(ps.size());
        bij.push_back(std::move(ps));
        routeVan.push_back(g.ritten[static_cast<std::size_t>(r.rit)].route);
    }
    if (paren > maxParenVoorTakken)
        return;
    // The trips that pass a station they do not call at on their way: it
    // lies between two of their calls in the order and (where the map can
    // tell) hardly off the straight line between them. Such a station is on
    // their line, skipped, not on another branch.
    const std::size_t woorden = (bij.size() + 63) / 64;
    std::vector<std::uint64_t> passeert(n * woorden, 0);
    for (std::size_t r = 0; r < ritten.size(); ++r) {
        int vorige = -1;
        for (const Oproep& o : ritten[r].oproepen) {
            const auto q = v.positie.find(o.station);
            if (q == v.positie.end())
                continue;
            const int p = q->second;
            if (vorige >= 0 && std::abs(p - vorige) > 1) {
                const int a = v.stations[static_cast<std::size_t>(vorige)];
                const int b = v.stations[static_cast<std::size_t>(p)];
                const std::optional<double> recht = g.afstand(a, b);
                for (int y = std::min(p, vorige) + 1; y < std::max(p, vorige); ++y) {
                    const int s = v.stations[static_cast<std::size_t>(y)];
                    const std::optional<double> ay = g.afstand(a, s);
                    const std::optional<double> yb = g.afstand(s, b);
                    const bool langs = !recht || !ay || !yb || *ay + *yb - *recht <= std::max(1.0, 0.15 * *recht);
                    if (langs)
                        passeert[static_cast<std::size_t>(y) * woorden + r / 64] |= std::uint64_t{1} << (r % 64);
                }
            }
            vorige = p;
        }
    }
    std::vector<std::uint8_t> samen(n * n, 0);
    std::vector<std::int64_t> aantal(n, 0);
    for (const std::vector<int>& ps : bij)
        for (int a : ps) {
            ++aantal[static_cast<std::size_t>(a)];
            for (int b : ps)
                samen[static_cast<std::size_t>(a) * n + static_cast<std::size_t>(b)] = 1;
        }
    // Two stations no trip calls at both of are two ways when a third one
    // that trips of each call at lies on the same side of both.
    const auto passeertEen = [&](std::size_t station, std::size_t langs) {
        for (std::size_t r = 0; r < bij.size(); ++r)
            if ((passeert[langs * woorden + r / 64] >> (r % 64) & 1) &&
                std::binary_search(bij[r].begin(), bij[r].end(), static_cast<int>(station)))
                return true;
        return false;
    };
    const auto tweeWegen = [&](std::size_t a, std::size_t b) {
        if (samen[a * n + b] || aantal[a] == 0 || aantal[b] == 0 || passeertEen(a, b) || passeertEen(b, a))
            return false;
        const std::size_t lo = std::min(a, b);
        const std::size_t hi = std::max(a, b);
        for (std::size_t t = 0; t < n; ++t)
            if ((t < lo || t > hi) && samen[t * n + a] && samen[t * n + b])
                return true;
        return false;
    };
    // The stations on two ways, in groups that trips join (one branch each);
    // a group is kept unless it is on two ways with one kept before it, the
    // groups the user names first, then those most trips call at.
    std::vector<std::vector<std::size_t>> partners(n);
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b)
            if (tweeWegen(a, b)) {
                partners[a].push_back(b);
                partners[b].push_back(a);
            }
    std::vector<int> groep(n, -1);
    std::vector<std::vector<std::size_t>> groepen;
    for (std::size_t a = 0; a < n; ++a) {
        if (partners[a].empty() || groep[a] >= 0)
            continue;
        groep[a] = static_cast<int>(groepen.size());
        groepen.push_back({a});
        for (std::size_t w = 0; w < groepen.back().size(); ++w) {
            const std::size_t x = groepen.back()[w];
            for (std::size_t b = 0; b < n; ++b)
                if (groep[b] < 0 && !partners[b].empty() && samen[x * n + b] &&
                    std::find(partners[x].begin(), partners[x].end(), b) == partners[x].end()) {
                    groep[b] = groep[a];
                    groepen.back().push_back(b);
                }
        }
    }
    std::vector<bool> genoemd(n, false);
    if (keuze.via || keuze.vanaf) {
        const std::vector<std::string> codes = lijnCodes(g, v);
        for (const std::optional<std::string>& naam : {keuze.via, keuze.vanaf, keuze.tot})
            if (naam)
                genoemd[static_cast<std::size_t>(vindStation(g, v, *naam, &codes))] = true;
    }
    const auto gewicht = [&](const std::vector<std::size_t>& leden) {
        std::int64_t meeste = 0;
        bool doorGebruiker = false;
        for (std::size_t x : leden) {
            meeste = std::max(meeste, aantal[x]);
            doorGebruiker = doorGebruiker || genoemd[x];
        }
        return std::pair<bool, std::int64_t>(doorGebruiker, meeste);
    };
    std::vector<std::size_t> volgorde(groepen.size());
    std::iota(volgorde.begin(), volgorde.end(), 0);
    std::stable_sort(volgorde.begin(), volgorde.end(),
                     [&](std::size_t a, std::size_t b) { return gewicht(groepen[a]) > gewicht(groepen[b]); });
    std::vector<bool> gehouden(n, false);
    std::vector<int> weg;
    for (std::size_t k : volgorde) {
        const bool botst = std::any_of(groepen[k].begin(), groepen[k].end(), [&](std::size_t x) {
            return std::any_of(partners[x].begin(), partners[x].end(), [&](std::size_t y) { return gehouden[y]; });
        });
        for (std::size_t x : groepen[k]) {
            if (botst)
                weg.push_back(static_cast<int>(x));
            else
                gehouden[x] = true;
        }
    }
    if (weg.empty())
        return;
    meldTakken(g, v.stations, weg, samen, bij, routeVan);
    std::vector<int> stations;
    for (std::size_t p = 0; p < n; ++p) {
        if (std::find(weg.begin(), weg.end(), static_cast<int>(p)) == weg.end())
            stations.push_back(v.stations[p]);
        else
            v.weggelaten.insert(v.stations[p]);
    }
    v.stations = std::move(stations);
    v.positie.clear();
    for (std::size_t p = 0; p < v.stations.size(); ++p)
        v.positie.emplace(v.stations[p], static_cast<int>(p));
}

Corridor kiesCorridor(const Feedindex& g, const Stationsvolgorde& v, const Keuze& keuze)
{
    Corridor c{0, static_cast<int>(v.stations.size()) - 1};
    if (keuze.vanaf && keuze.tot) {
        const std::vector<std::string> codes = lijnCodes(g, v);
        c.van = vindStation(g, v, *keuze.vanaf, &codes);
        c.tot = vindStation(g, v, *keuze.tot, &codes);
        if (c.van > c.tot)
            std::swap(c.van, c.tot);
        if (c.van == c.tot)
            throw Feedfout("--between names one station twice: " + citeer(*keuze.vanaf) + " and " + citeer(*keuze.tot));
    }
    return c;
}

std::vector<Gekozenrit*> legOpVolgorde(const Feedindex& g, std::vector<Gekozenrit>& ritten,
                                       const Stationsvolgorde& v, Corridor c)
{
    std::vector<Gekozenrit*> getekend;
    for (Gekozenrit& r : ritten) {
        // Calls on a branch left out are said once for the branch.
        if (!v.weggelaten.empty())
            r.oproepen.erase(std::remove_if(r.oproepen.begin(), r.oproepen.end(),
                                            [&](const Oproep& o) { return v.weggelaten.count(o.station) > 0; }),
                             r.oproepen.end());
        std::vector<int> posities;
        for (const Oproep& o : r.oproepen)
            posities.push_back(v.positie.count(o.station) ? v.positie.at(o.station) : -1);
        int op = 0;
        int neer = 0;
        for (std::size_t i = 1; i < posities.size(); ++i)
            (posities[i] > posities[i - 1] ? op : neer) += posities[i] == posities[i - 1] ? 0 : 1;
        r.omlaag = op >= neer;
        std::vector<int> sleutel = posities;
        if (!r.omlaag)
            for (int& p : sleutel)
                p = -p;
        const std::vector<std::size_t> houd = langsteStijgende(sleutel);
        if (houd.size() < r.oproepen.size() && houd.size() >= 2) {
            std::string weg;
            std::size_t k = 0;
            for (std::size_t i = 0; i < r.oproepen.size(); ++i) {
                if (k < houd.size() && houd[k] == i)
                    ++k;
                else
                    weg += (weg.empty() ? "" : ", ") + g.stationNaam(r.oproepen[i].station);
            }
            g.waarschuw("trip " + g.ritNaam(r.rit) + ": its stop sequence contradicts the station order at " + weg +
                        "; those calls are left out");
        }
        std::vector<Stop> stops;
        std::int32_t vorigeTijd = -1;
        for (std::size_t i : houd) {
            const Oproep& o = r.oproepen[i];
            const int p = posities[i];
            if (p < c.van || p > c.tot)
                continue;
            Stop s{p, o.aankomst / 60, o.vertrek / 60, o.doorkomst, o.afstand};
            if (s.vertrek < s.aankomst) {
                g.waarschuw("trip " + g.ritNaam(r.rit) + ": at " + g.stationNaam(o.station) + " it leaves at " +
                            klok(s.vertrek) + ", before it arrives at " + klok(s.aankomst) +
                            "; the arrival time is taken");
                s.vertrek = s.aankomst;
            }
            if (s.aankomst < vorigeTijd) {
                g.waarschuw("trip " + g.ritNaam(r.rit) + ": at " + g.stationNaam(o.station) + " the time " +
                            klok(s.aankomst) + " runs back from " + klok(vorigeTijd) +
                            " before it; the call is left out");
                continue;
            }
            vorigeTijd = s.vertrek;
            stops.push_back(s);
        }
        r.stops = std::move(stops);
        if (r.stops.size() >= 2)
            getekend.push_back(&r);
    }
    return getekend;
}

} // namespace tijdweg::gtfs
