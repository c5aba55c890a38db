/*
 * Merges the stop sequences of the chosen trips into one station order for the line, then places
 * each trip's calls on that order. Positions in `Stationsvolgorde` are the common currency:
 * `stations` maps a position to a station, `positie` maps it back, and the corridor and the stops
 * are given in these positions. The order must therefore be final, with any branches already taken
 * out, before stations are looked up, the corridor is chosen or the trips are laid on it. What the
 * user asked for and cannot be met ends in a `Feedfout`; a trip that does not fit only costs it
 * some calls, with a warning.
 */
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
    // The index before each one in its run; SIZE_MAX where a run starts, which also ends the walk
    // back below.
    std::vector<std::size_t> vorige(posities.size(), SIZE_MAX);
    for (std::size_t i = 0; i < posities.size(); ++i) {
        // The first tail not below this position is replaced, so a run rises strictly and a
        // station called at twice in a row counts once. Positions 0, 3, 1, 2 give the tails 0; 0
        // 3; 0 1; 0 1 2, and so the indices 0, 2, 3 are kept.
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
    // Starts at the tail of the longest run and follows the links back, hence the reverse after
    // it. Empty input gives an empty result.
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
    // Without passed stations there is nothing to merge. The bound on k * m keeps the table below,
    // two cells for each pair of counts, to a modest size.
    const bool kaart = m > 0 && k * m <= 100000 && std::all_of(nieuw.begin(), nieuw.end(), heeftPositie) &&
                       std::all_of(tussen.begin(), tussen.end(), heeftPositie);
    if (!kaart) {
        // Before the next known station, or at the end right after the last.
        std::vector<int> uit = rechts < 0 ? nieuw : tussen;
        const std::vector<int>& rest = rechts < 0 ? tussen : nieuw;
        uit.insert(uit.end(), rest.begin(), rest.end());
        return uit;
    }
    // An end of the line (-1) costs nothing, so there the merged stretch may begin or end at
    // whichever station makes it shortest.
    const auto afstand = [&](int a, int b) { return a < 0 || b < 0 ? 0.0 : g.afstand(a, b).value_or(0.0); };
    // kosten[i][j][w]: the shortest path from `links` through the first i new
    // and the first j passed stations, the last of them a new one (w = 0) or
    // a passed one (w = 1); van[...] the w of the step before.
    constexpr double oneindig = 1e300;
    const std::size_t n = (k + 1) * (m + 1) * 2;
    std::vector<double> kosten(n, oneindig);
    std::vector<signed char> van(n, -1);
    const auto idx = [&](std::size_t i, std::size_t j, int w) { return (i * (m + 1) + j) * 2 + static_cast<std::size_t>(w); };
    // Only meaningful for a cell that can be reached: with w = 0 and i = 0, or w = 1 and j = 0,
    // the index would run below zero, except at the start, where it is `links`.
    const auto laatste = [&](std::size_t i, std::size_t j, int w) {
        if (i == 0 && j == 0)
            return links;
        return w == 0 ? nieuw[i - 1] : tussen[j - 1];
    };
    kosten[idx(0, 0, 0)] = 0;
    // Each cell passes its cost on to the cells with one more new or one more passed station. Both
    // come later in this loop, so a cell's cost is final when it is read. With `links` at km 0, a
    // passed station at 2, `rechts` at 4 and a new one at 1, new first costs 1 + 1 + 2 = 4 and
    // passed first 2 + 1 + 3 = 6, so the new one goes first.
    for (std::size_t i = 0; i <= k; ++i)
        for (std::size_t j = 0; j <= m; ++j)
            for (int w = 0; w < 2; ++w) {
                const double c = kosten[idx(i, j, w)];
                // Must come before `laatste`, which may not be asked about a cell that was never
                // reached.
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
    // The last leg to `rechts` decides which kind of station ends the stretch; on a tie it is a
    // new one.
    int w = kosten[idx(k, m, 0)] + afstand(laatste(k, m, 0), rechts) <=
                    kosten[idx(k, m, 1)] + afstand(laatste(k, m, 1), rechts)
                ? 0
                : 1;
    std::vector<int> uit;
    for (std::size_t i = k, j = m; i > 0 || j > 0;) {
        // Read before i or j is lowered: it belongs to the cell being left, and tells which of the
        // two lists the station before this one came from.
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
        // A single call says nothing about order. Its station may thus be missing from the result,
        // and `legOpVolgorde` has to allow for that.
        if (reeks.size() < 2)
            continue;
        // The smaller of the sequence and its reverse is the key, so A-B-C and C-B-A share one
        // entry. The entry keeps the index of the first trip found, whose own direction is used
        // further down.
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
        // Among equally frequent sequences the longer one goes first, as it fixes the order of
        // more stations; after that the earlier trip, so the result does not depend on station
        // numbers.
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
        // The first direction known (0 or more) is the one that later sequences are compared with.
        if (eersteRichting < 0)
            eersteRichting = richting;
        // Two known stations or more let the merged order decide: on A B C D the sequence D X B
        // goes from 3 to 1, one step down and none up, and is turned into B X D. With fewer, only
        // the feed's direction can tell, and a sequence without one stays as it is.
        const bool omkeren = bekend >= 2 ? neer > op : (richting >= 0 && eersteRichting >= 0 && richting != eersteRichting);
        if (omkeren)
            std::reverse(reeks.begin(), reeks.end());
        // Unknown stations go between their known neighbours.
        int laatst = -1;
        // Unknown stations wait here until the next known one shows where they belong; `wacht`
        // keeps a station that the sequence calls at twice from entering the line twice.
        std::vector<int> wachtend;
        std::unordered_set<int> wacht;
        const auto plaatsIn = [&](int tot) {
            // Between laatst and tot (exclusive; tot = the size at the end).
            const std::vector<int> tussen(volgorde.begin() + (laatst + 1), volgorde.begin() + tot);
            const int rechts = tot < static_cast<int>(volgorde.size()) ? volgorde[static_cast<std::size_t>(tot)] : -1;
            const std::vector<int> stuk =
                voegIn(g, laatst >= 0 ? volgorde[static_cast<std::size_t>(laatst)] : -1, tussen, wachtend, rechts);
            // `stuk` holds the removed stations as well as the new ones, so no station is lost
            // from the line. The positions in `plaats` are out of date from here on.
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
            // The waiting stations are kept and go before the next known station that does lie
            // ahead.
            if (p->second <= laatst)
                continue;  // contradicts the order; told per trip below
            if (wachtend.empty()) {
                laatst = p->second;
                continue;
            }
            plaatsIn(p->second);
            // The known station moved up by the number of stations put before it: from 3 to 5 when
            // two were waiting. This reads `p`, so it must come before `plaats` is cleared and
            // rebuilt.
            laatst = p->second + static_cast<int>(wachtend.size());
            wachtend.clear();
            wacht.clear();
            plaats.clear();
            for (std::size_t q = 0; q < volgorde.size(); ++q)
                plaats.emplace(volgorde[q], static_cast<int>(q));
        }
        if (!wachtend.empty()) {
            // The first sequence comes this way, into a still empty line. Otherwise stations
            // remain behind `laatst`, or the whole line does when no station of the sequence was
            // known, and the new ones are merged with those.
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

// Returns a position in `v`, not an index into `haltes`, and throws unless exactly one station
// fits. `codes` may be null; if given, it must be made from this same `v`, since it is read by
// position.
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
    // Last, the id of a stop that belongs to a station on the line, such as one platform of it.
    if (treffers.empty()) {
        if (const int* h = zoek(g.halteIndex, naam)) {
            const auto p = v.positie.find(g.haltes[static_cast<std::size_t>(*h)].station);
            if (p != v.positie.end())
                treffers.push_back(p->second);
        }
    }
    if (treffers.size() == 1)
        return treffers[0];
    // Both failures list the stations with their ids, so that the user can pick one that is
    // unambiguous.
    std::string tekst = "station " + citeer(naam) +
                        (treffers.empty() ? " is not on the chosen routes" : " names several stations");
    tekst += "; the stations in route order (stop id: name):";
    for (std::size_t p = 0; p < v.stations.size(); ++p) {
        const Halte& h = g.haltes[static_cast<std::size_t>(v.stations[p])];
        tekst += "\n  " + h.id + ": " + h.naam;
    }
    throw Feedfout(tekst);
}

std::vector<std::string> lijnCodes(const Feedindex& g, const Stationsvolgorde& v)
{
    std::vector<std::string> namen;
    for (int s : v.stations)
        namen.push_back(g.stationNaam(s));
    return maakStationCodes(namen);
}

Corridor kiesCorridor(const Feedindex& g, const Stationsvolgorde& v, const Keuze& keuze)
{
    // The whole line unless both ends are named. The user may name them in either order; the rest
    // of the code relies on `van` lying before `tot`.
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

// Changes the trips themselves: their calls, direction and stops. The pointers returned lead into
// `ritten`, so that vector must not grow or be reordered while they are in use.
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
        // A station that is not in the order gets -1, which the corridor test below drops, as
        // `van` is never negative.
        for (const Oproep& o : r.oproepen)
            posities.push_back(v.positie.count(o.station) ? v.positie.at(o.station) : -1);
        int op = 0;
        int neer = 0;
        for (std::size_t i = 1; i < posities.size(); ++i)
            (posities[i] > posities[i - 1] ? op : neer) += posities[i] == posities[i - 1] ? 0 : 1;
        // Down means rising positions; a tie counts as down.
        r.omlaag = op >= neer;
        // Negating the positions lets the same search serve trips that run up. Positions 4, 2, 3,
        // 0 become -4, -2, -3, 0; the calls at 4, 3 and 0 are kept and the one at 2 is left out.
        std::vector<int> sleutel = posities;
        if (!r.omlaag)
            for (int& p : sleutel)
                p = -p;
        const std::vector<std::size_t> houd = langsteStijgende(sleutel);
        // With fewer than two calls kept the trip is not drawn at all, so there is no warning
        // about single calls. `houd` rises, so one counter is enough to tell kept from dropped.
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
            // Seconds are cut to whole minutes, not rounded: 6:05:59 is 21959 s and becomes 365,
            // or 6:05. The checks below compare these minutes, so a difference within one minute
            // goes unnoticed.
            Stop s{p, o.aankomst / 60, o.vertrek / 60, o.doorkomst, o.afstand};
            if (s.vertrek < s.aankomst) {
                g.waarschuw("trip " + g.ritNaam(r.rit) + ": at " + g.stationNaam(o.station) + " it leaves at " +
                            klok(s.vertrek) + ", before it arrives at " + klok(s.aankomst) +
                            "; the arrival time is taken");
                s.vertrek = s.aankomst;
            }
            // Equal times are allowed. A call left out does not move `vorigeTijd`, so the next one
            // is compared with the last call kept inside the corridor.
            if (s.aankomst < vorigeTijd) {
                g.waarschuw("trip " + g.ritNaam(r.rit) + ": at " + g.stationNaam(o.station) + " the time " +
                            klok(s.aankomst) + " runs back from " + klok(vorigeTijd) +
                            " before it; the call is left out");
                continue;
            }
            vorigeTijd = s.vertrek;
            stops.push_back(s);
        }
        // The stops are stored even when there are too few to draw; only trips with two or more
        // inside the corridor are returned.
        r.stops = std::move(stops);
        if (r.stops.size() >= 2)
            getekend.push_back(&r);
    }
    return getekend;
}

} // namespace tijdweg::gtfs
