#include "gtfs/Omzetting.h"

#include "gtfs/Feedindex.h"
#include "gtfs/Stappen.h"
#include "gtfs/Tekstvorm.h"

#include <algorithm>

namespace tijdweg::gtfs {

Omzetter::Omzetter(Feed& feed, std::string feedNaam, std::ostream& meldingen)
    : g_(std::make_unique<Feedindex>(feed, std::move(feedNaam), meldingen))
{
}

Omzetter::~Omzetter() = default;

void Omzetter::schrijfRoutelijst(std::ostream& uit, bool alle)
{
    Feedindex& g = *g_;
    struct Ritspan {
        std::int32_t eerste = -1;
        std::int32_t laatste = -1;
    };
    std::vector<Ritspan> span(g.ritten.size());
    g.leesStoptijden([](int) { return true; },
                     [&](int rit, const Oproep& o, std::int64_t) -> std::string {
                         Route& r = g.routes[static_cast<std::size_t>(g.ritten[static_cast<std::size_t>(rit)].route)];
                         r.stations.insert(o.station);
                         Ritspan& s = span[static_cast<std::size_t>(rit)];
                         if (o.vertrek >= 0 && (s.eerste < 0 || o.vertrek < s.eerste))
                             s.eerste = o.vertrek;
                         if (o.aankomst >= 0 && o.aankomst > s.laatste)
                             s.laatste = o.aankomst;
                         return {};
                     });
    for (std::size_t i = 0; i < g.ritten.size(); ++i) {
        Route& r = g.routes[static_cast<std::size_t>(g.ritten[i].route)];
        if (span[i].eerste >= 0 && (r.eersteVertrek < 0 || span[i].eerste < r.eersteVertrek))
            r.eersteVertrek = span[i].eerste;
        r.laatsteAankomst = std::max(r.laatsteAankomst, span[i].laatste);
    }

    std::vector<std::vector<std::string>> tabel = {
        {"route", "short", "long name", "agency", "type", "trips", "stations", "first", "last"}};
    std::size_t anderen = 0;
    for (int spoor = 1; spoor >= 0; --spoor) {
        for (const Route& r : g.routes) {
            if (isSpoorweg(r.type) != (spoor == 1))
                continue;
            if (!spoor && !alle) {
                ++anderen;
                continue;
            }
            tabel.push_back({r.id, r.kort, r.lang, r.agency, std::to_string(r.type), std::to_string(r.ritten),
                             std::to_string(r.stations.size()), r.eersteVertrek < 0 ? "-" : klok(r.eersteVertrek / 60),
                             r.laatsteAankomst < 0 ? "-" : klok(r.laatsteAankomst / 60)});
        }
    }
    if (tabel.size() == 1 && anderen > 0) {
        uit << "no railway routes; --all lists the " << anderen << (anderen == 1 ? " other\n" : " others\n");
        return;
    }
    std::vector<std::size_t> b(tabel[0].size(), 0);
    for (const auto& rij : tabel)
        for (std::size_t k = 0; k < rij.size(); ++k)
            b[k] = std::max(b[k], breedte(rij[k]));
    for (const auto& rij : tabel) {
        std::string regel;
        for (std::size_t k = 0; k < rij.size(); ++k) {
            // Numbers stand right, text left.
            const bool getal = k >= 4 && k <= 6;
            const std::string veld = getal ? std::string(b[k] - breedte(rij[k]), ' ') + rij[k] : vulAan(rij[k], b[k]);
            regel += (k == 0 ? "" : "  ") + veld;
        }
        while (!regel.empty() && regel.back() == ' ')
            regel.pop_back();
        uit << regel << '\n';
    }
    if (anderen > 0)
        uit << anderen << (anderen == 1 ? " other route (not a railway);" : " other routes (not railways);")
            << " --all lists them too\n";
}

bool Omzetter::schrijfDienstregeling(const Keuze& keuze, std::ostream& uit)
{
    Feedindex& g = *g_;
    const std::vector<int> gekozen = kiesRoutes(g, keuze.routes);
    std::vector<int> routeNummer(g.routes.size(), -1);
    for (std::size_t k = 0; k < gekozen.size(); ++k)
        routeNummer[static_cast<std::size_t>(gekozen[k])] = static_cast<int>(k);
    const auto gekozenRit = [&](int rit) {
        return routeNummer[static_cast<std::size_t>(g.ritten[static_cast<std::size_t>(rit)].route)] >= 0;
    };
    const Frequenties frequenties = g.leesFrequenties(gekozenRit);

    g.leesKalender();
    std::vector<std::int64_t> runsPerDienst(g.diensten.size(), 0);
    for (std::size_t i = 0; i < g.ritten.size(); ++i)
        if (gekozenRit(static_cast<int>(i)))
            runsPerDienst[static_cast<std::size_t>(g.ritten[i].dienst)] += aantalRuns(frequenties[i]);
    const std::optional<Dagkeuze> dag = kiesDag(g, keuze.datum, runsPerDienst);
    const std::string routeNamen = routeNamenVan(g, gekozen);
    if (!dag) {
        g.meldingen << "tijdweg-gtfs: the calendar gives no day to the trips of route " << routeNamen << '\n';
        return false;
    }

    std::vector<Gekozenrit> ritten = kiesRitten(g, routeNummer, dag->dag);
    if (ritten.empty()) {
        g.meldingen << "tijdweg-gtfs: no trip of route " << routeNamen << " runs on " << schrijfDatum(dag->dag);
        if (const std::optional<Periode> p = dienstPeriode(g, runsPerDienst))
            g.meldingen << "; the feed gives them days from " << schrijfDatum(p->van) << " to " << schrijfDatum(p->tot);
        g.meldingen << '\n';
        return false;
    }
    ordenOproepen(g, ritten);
    zetOverMiddernacht(g, ritten);
    ritten = breidFrequentiesUit(g, std::move(ritten), frequenties);

    const Stationsvolgorde volgorde = maakStationsvolgorde(g, ritten);
    const Corridor corridor = kiesCorridor(g, volgorde, keuze);
    const std::vector<Gekozenrit*> getekend = legOpVolgorde(g, ritten, volgorde, corridor);
    if (getekend.empty()) {
        g.meldingen << "tijdweg-gtfs: no trip of route " << routeNamen << " calls at two stations"
                    << (keuze.vanaf ? " of the corridor" : "") << " on " << schrijfDatum(dag->dag) << '\n';
        return false;
    }
    const Kilometers kilometers = berekenKilometers(g, volgorde, corridor, getekend);
    const Stationslijst stations = maakStationslijst(g, volgorde, corridor, keuze.enkelspoor);
    const Schaal schaal = kiesSchaal(getekend, kilometers.km, keuze);
    schrijfTijdweg(g, {keuze, gekozen, routeNummer, *dag, corridor, getekend, kilometers, stations, schaal}, uit);
    return true;
}

} // namespace tijdweg::gtfs
