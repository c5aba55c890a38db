/*
 * Writes three texts from one GTFS feed: a table of routes, a table of the busiest corridors, and
 * a timetable. They share the Feedindex built in the constructor. The two tables are tallied in a
 * single pass over the stop times, with a callback that folds rows into per-trip records. The
 * timetable is a chain in which each step needs the one before: select trips, pick a day, put the
 * runs in order, lay the stations along a line, cut the corridor, then measure and scale it for
 * the writer.
 */
#include "gtfs/Omzetting.h"

#include "gtfs/Feedindex.h"
#include "gtfs/Stappen.h"
#include "gtfs/Tekstvorm.h"

#include <algorithm>
#include <map>

namespace tijdweg::gtfs {

// The index keeps writing to meldingen after construction, so that stream must outlive the
// Omzetter.
Omzetter::Omzetter(Feed& feed, std::string feedNaam, std::ostream& meldingen)
    : g_(std::make_unique<Feedindex>(feed, std::move(feedNaam), meldingen))
{
}

// Defined here because the header merely forward-declares Feedindex, and unique_ptr needs the
// complete type to delete it.
Omzetter::~Omzetter() = default;

// Stop times are gathered per trip first and folded into the routes afterwards; the stations go
// straight into the route's set, so a station served by many trips counts once.
void Omzetter::schrijfRoutelijst(std::ostream& uit, bool alle)
{
    Feedindex& g = *g_;
    // -1 stands for no time seen yet.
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
                         // A negative time is skipped as absent. Taking the minimum and maximum
                         // makes the order of a trip's rows irrelevant.
                         if (o.vertrek >= 0 && (s.eerste < 0 || o.vertrek < s.eerste))
                             s.eerste = o.vertrek;
                         if (o.aankomst >= 0 && o.aankomst > s.laatste)
                             s.laatste = o.aankomst;
                         return {};
                     });
    for (std::size_t i = 0; i < g.ritten.size(); ++i) {
        Route& r = g.routes[static_cast<std::size_t>(g.ritten[i].route)];
        // The -1 of a route without a time would win any minimum, hence the extra test; for the
        // maximum below it loses by itself.
        if (span[i].eerste >= 0 && (r.eersteVertrek < 0 || span[i].eerste < r.eersteVertrek))
            r.eersteVertrek = span[i].eerste;
        r.laatsteAankomst = std::max(r.laatsteAankomst, span[i].laatste);
    }

    // The heading is row 0, so its words count towards the column widths, and a table of size 1
    // means that no route was listed.
    std::vector<std::vector<std::string>> tabel = {
        {"route", "short", "long name", "agency", "type", "trips", "stations", "first", "last"}};
    std::size_t anderen = 0;
    // Two passes put the railways first while both groups keep the order of g.routes.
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
    // A feed without any routes does not come here, as anderen is 0 then; it gets the bare
    // heading.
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
        // The last column is padded like the others, which would leave blanks at the end of the
        // line.
        while (!regel.empty() && regel.back() == ' ')
            regel.pop_back();
        uit << regel << '\n';
    }
    if (anderen > 0)
        uit << anderen << (anderen == 1 ? " other route (not a railway);" : " other routes (not railways);")
            << " --all lists them too\n";
}

void Omzetter::schrijfCorridorlijst(std::ostream& uit, std::size_t aantal)
{
    Feedindex& g = *g_;
    // The extremes start reversed, so the first row read sets both ends. The ends follow the
    // sequence number, not the order of the rows; a trip with one call gets van equal to tot.
    struct Einden {
        std::int64_t eerste = INT64_MAX;
        std::int64_t laatste = INT64_MIN;
        int van = -1;
        int tot = -1;
    };
    std::vector<Einden> einden(g.ritten.size());
    g.leesStoptijden(
        [&](int rit) {
            return isSpoorweg(g.routes[static_cast<std::size_t>(g.ritten[static_cast<std::size_t>(rit)].route)].type);
        },
        [&](int rit, const Oproep& o, std::int64_t) -> std::string {
            Einden& e = einden[static_cast<std::size_t>(rit)];
            if (o.volgorde < e.eerste) {
                e.eerste = o.volgorde;
                e.van = o.station;
            }
            if (o.volgorde > e.laatste) {
                e.laatste = o.volgorde;
                e.tot = o.station;
            }
            return {};
        });
    std::map<std::pair<int, int>, std::int64_t> paren;
    // Trips that end where they began are left out. minmax joins both directions under one key:
    // three trips from station 7 to 2 and two from 2 to 7 give {2, 7} a count of 5. The "from"
    // column is thus the lower station index, not a direction of travel.
    for (const Einden& e : einden)
        if (e.van >= 0 && e.tot >= 0 && e.van != e.tot)
            ++paren[std::minmax(e.van, e.tot)];
    std::vector<std::pair<std::int64_t, std::pair<int, int>>> lijst;
    for (const auto& [paar, n] : paren)
        lijst.push_back({n, paar});
    // Stable, so that pairs with equal counts stay in the map's order and the list is the same on
    // each run.
    std::stable_sort(lijst.begin(), lijst.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (lijst.empty()) {
        uit << "no railway trip runs between two stations\n";
        return;
    }
    if (lijst.size() > aantal)
        lijst.resize(aantal);
    // The widths start at the lengths of the headings "trips", "from" and "to".
    std::size_t b0 = 5;
    std::size_t b1 = 4;
    std::size_t b2 = 2;
    for (const auto& [n, paar] : lijst) {
        b0 = std::max(b0, std::to_string(n).size());
        b1 = std::max(b1, breedte(g.haltes[static_cast<std::size_t>(paar.first)].id));
        b2 = std::max(b2, breedte(g.haltes[static_cast<std::size_t>(paar.second)].id));
    }
    uit << vulAan("trips", b0) << "  " << vulAan("from", b1) << "  " << vulAan("to", b2) << "  stations\n";
    for (const auto& [n, paar] : lijst) {
        const Halte& a = g.haltes[static_cast<std::size_t>(paar.first)];
        const Halte& b = g.haltes[static_cast<std::size_t>(paar.second)];
        const std::string tal = std::to_string(n);
        uit << std::string(b0 - tal.size(), ' ') << tal << "  " << vulAan(a.id, b1) << "  " << vulAan(b.id, b2) << "  "
            << a.naam << " - " << b.naam << '\n';
    }
}

// Nothing goes to uit before schrijfTijdweg at the end, so a return of false leaves the output
// untouched.
bool Omzetter::schrijfDienstregeling(const Keuze& keuze, std::ostream& uit)
{
    Feedindex& g = *g_;
    // Without routes, a corridor across them: every railway trip that calls
    // at both of its ends.
    const bool overRoutes = keuze.routes.empty();
    std::vector<int> gekozen;
    std::vector<bool> ritGekozen(g.ritten.size(), false);
    std::string watRitten;  // "of route 'ic'", "between 'A' and 'B'"
    std::string titel;
    if (overRoutes) {
        // Both ends are dereferenced below, so they must be present.
        if (!keuze.vanaf || !keuze.tot)
            throw Feedfout("no route given, and no corridor (--between) across routes");
        std::vector<int> einden[2];
        // One name may stand for several stations; the title uses the first found for each end.
        for (int k = 0; k < 2; ++k) {
            const std::string& naam = k == 0 ? *keuze.vanaf : *keuze.tot;
            einden[k] = stationsVanNaam(g, naam);
            if (einden[k].empty())
                throw Feedfout("station " + citeer(naam) + " is neither a stop id nor a stop name of the feed");
        }
        ritGekozen = rittenDoorCorridor(g, einden[0], einden[1]);
        watRitten = "between " + citeer(*keuze.vanaf) + " and " + citeer(*keuze.tot);
        titel = g.stationNaam(einden[0][0]) + " - " + g.stationNaam(einden[1][0]);
        if (std::find(ritGekozen.begin(), ritGekozen.end(), true) == ritGekozen.end()) {
            g.meldingen << "tijdweg-gtfs: no railway trip calls at both " << citeer(*keuze.vanaf) << " and "
                        << citeer(*keuze.tot) << '\n';
            return false;
        }
    } else {
        gekozen = kiesRoutes(g, keuze.routes);
        std::vector<bool> routeGekozen(g.routes.size(), false);
        for (int r : gekozen)
            routeGekozen[static_cast<std::size_t>(r)] = true;
        for (std::size_t i = 0; i < g.ritten.size(); ++i)
            ritGekozen[i] = routeGekozen[static_cast<std::size_t>(g.ritten[i].route)];
        watRitten = "of route " + routeNamenVan(g, gekozen);
    }
    const auto gekozenRit = [&](int rit) { return ritGekozen[static_cast<std::size_t>(rit)]; };
    const Frequenties frequenties = g.leesFrequenties(gekozenRit);

    g.leesKalender();
    // Weighted by runs rather than trips, so that a trip repeated by frequencies counts for as
    // many runs as it makes when the day is chosen.
    std::vector<std::int64_t> runsPerDienst(g.diensten.size(), 0);
    for (std::size_t i = 0; i < g.ritten.size(); ++i)
        if (gekozenRit(static_cast<int>(i)))
            runsPerDienst[static_cast<std::size_t>(g.ritten[i].dienst)] += aantalRuns(frequenties[i]);
    const std::optional<Dagkeuze> dag = kiesDag(g, keuze.datum, runsPerDienst);
    if (!dag) {
        g.meldingen << "tijdweg-gtfs: the calendar gives no day to the trips " << watRitten << '\n';
        return false;
    }

    std::vector<Gekozenrit> ritten = kiesRitten(g, gekozenRit, dag->dag);
    if (ritten.empty()) {
        g.meldingen << "tijdweg-gtfs: no trip " << watRitten << " runs on " << schrijfDatum(dag->dag);
        if (const std::optional<Periode> p = dienstPeriode(g, runsPerDienst))
            g.meldingen << "; the feed gives them days from " << schrijfDatum(p->van) << " to " << schrijfDatum(p->tot);
        g.meldingen << '\n';
        return false;
    }
    // Across routes gekozen is still empty here. It is filled from the trips that run on the day,
    // in order of first appearance, so a route without such a trip gets no number.
    if (overRoutes)
        for (const Gekozenrit& r : ritten) {
            const int route = g.ritten[static_cast<std::size_t>(r.rit)].route;
            if (std::find(gekozen.begin(), gekozen.end(), route) == gekozen.end())
                gekozen.push_back(route);
        }
    // The inverse of gekozen, with -1 for routes not chosen: gekozen {4, 1} gives routeNummer[4] =
    // 0 and routeNummer[1] = 1.
    std::vector<int> routeNummer(g.routes.size(), -1);
    for (std::size_t k = 0; k < gekozen.size(); ++k)
        routeNummer[static_cast<std::size_t>(gekozen[k])] = static_cast<int>(k);
    ordenOproepen(g, ritten);
    zetOverMiddernacht(g, ritten);
    ritten = breidFrequentiesUit(g, std::move(ritten), frequenties);

    Stationsvolgorde volgorde = maakStationsvolgorde(g, ritten);
    // Comes before kiesCorridor, whose van and tot are positions in volgorde.
    kiesHoofdlijn(g, volgorde, ritten, keuze);
    const Corridor corridor = kiesCorridor(g, volgorde, keuze);
    // These are pointers to runs, not copies, so ritten must not be changed or resized from here
    // on.
    const std::vector<Gekozenrit*> getekend = legOpVolgorde(g, ritten, volgorde, corridor);
    // Must precede kiesSchaal, which would find no earliest time without runs and start from
    // INT32_MAX.
    if (getekend.empty()) {
        g.meldingen << "tijdweg-gtfs: no trip " << watRitten << " calls at two stations"
                    << (keuze.vanaf && !overRoutes ? " of the corridor" : "") << " on " << schrijfDatum(dag->dag) << '\n';
        return false;
    }
    // The kilometres and the station list both count from the corridor's start: index 0 is
    // position corridor.van, and both hold corridor.aantal() entries.
    const Kilometers kilometers = berekenKilometers(g, volgorde, corridor, getekend);
    const Stationslijst stations = maakStationslijst(g, volgorde, corridor, keuze.enkelspoor);
    const Schaal schaal = kiesSchaal(getekend, kilometers.km, keuze);
    const bool kleurPerRoute = !overRoutes && gekozen.size() > 1;
    schrijfTijdweg(g,
                   {keuze, gekozen, routeNummer, kleurPerRoute, titel, *dag, corridor, getekend, kilometers, stations,
                    schaal},
                   uit);
    return true;
}

} // namespace tijdweg::gtfs
