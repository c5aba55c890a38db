#include "gtfs/Stappen.h"
#include "gtfs/Tekstvorm.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace tijdweg::gtfs {

namespace {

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

// By station, a bit per trip: the trips that pass the station without a
// call, on their way.
std::vector<std::uint64_t> passeerders(const Feedindex& g, const Stationsvolgorde& v,
                                       const std::vector<Gekozenrit>& ritten, std::size_t woorden)
{
    // The trips that pass a station they do not call at on their way: it
    // lies between two of their calls in the order and (where the map can
    // tell) hardly off the straight line between them. Such a station is on
    // their line, skipped, not on another branch.
    std::vector<std::uint64_t> passeert(v.stations.size() * woorden, 0);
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
    return passeert;
}

// The stations on two ways in groups that trips join, one branch each.
std::vector<std::vector<std::size_t>> takGroepen(const std::vector<std::vector<std::size_t>>& partners,
                                                 const std::vector<std::uint8_t>& samen)
{
    const std::size_t n = partners.size();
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
    return groepen;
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
    const std::size_t woorden = (bij.size() + 63) / 64;
    const std::vector<std::uint64_t> passeert = passeerders(g, v, ritten, woorden);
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
    // By station, a bit per trip that calls there.
    std::vector<std::uint64_t> roept(n * woorden, 0);
    for (std::size_t r = 0; r < bij.size(); ++r)
        for (int p : bij[r])
            roept[static_cast<std::size_t>(p) * woorden + r / 64] |= std::uint64_t{1} << (r % 64);
    const auto passeertEen = [&](std::size_t station, std::size_t langs) {
        for (std::size_t w = 0; w < woorden; ++w)
            if (roept[station * woorden + w] & passeert[langs * woorden + w])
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
    const std::vector<std::vector<std::size_t>> groepen = takGroepen(partners, samen);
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

} // namespace tijdweg::gtfs
