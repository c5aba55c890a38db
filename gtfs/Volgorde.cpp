#include "gtfs/Stappen.h"
#include "gtfs/Tekstvorm.h"

#include <algorithm>
#include <numeric>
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

Stationsvolgorde maakStationsvolgorde(const Feedindex& g, const std::vector<Gekozenrit>& ritten)
{
    // The stop sequences merged, the longest first, each in the direction
    // that agrees with what is merged already.
    std::vector<int> volgorde;
    std::vector<std::size_t> index(ritten.size());
    std::iota(index.begin(), index.end(), 0);
    std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
        return ritten[a].oproepen.size() > ritten[b].oproepen.size();
    });
    std::set<std::vector<int>> gezien;
    int eersteRichting = -1;
    for (std::size_t i : index) {
        std::vector<int> reeks;
        for (const Oproep& o : ritten[i].oproepen)
            reeks.push_back(o.station);
        if (reeks.size() < 2 || !gezien.insert(reeks).second)
            continue;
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
            volgorde.insert(volgorde.begin() + p->second, wachtend.begin(), wachtend.end());
            laatst = p->second + static_cast<int>(wachtend.size());
            wachtend.clear();
            wacht.clear();
            plaats.clear();
            for (std::size_t q = 0; q < volgorde.size(); ++q)
                plaats.emplace(volgorde[q], static_cast<int>(q));
        }
        volgorde.insert(volgorde.begin() + (laatst + 1), wachtend.begin(), wachtend.end());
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

Corridor kiesCorridor(const Feedindex& g, const Stationsvolgorde& v, const Keuze& keuze)
{
    Corridor c{0, static_cast<int>(v.stations.size()) - 1};
    if (keuze.vanaf && keuze.tot) {
        // The codes the whole line's file would show are names too.
        std::vector<std::string> namen;
        for (int s : v.stations)
            namen.push_back(g.stationNaam(s));
        const std::vector<std::string> codes = maakStationCodes(namen);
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
