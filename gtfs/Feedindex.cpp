/*
 * Loads a GTFS feed's stops, agencies, routes and trips into vectors, with hash maps from the
 * feed's text ids to positions in those vectors, so that the rest of the code works with plain
 * integers. The constructor reads these small tables; calendar, frequencies, feed periods and stop
 * times are read when their own methods are called. Each table reader follows one pattern: look up
 * the columns, then let a row handler return a warning text to skip a row or an empty string when
 * it raises no objection. Trips refer to services before the calendar is known, so a service may
 * first exist as an empty entry that leesKalender fills in later. The date functions at the end
 * turn dates into day numbers from 1970-01-01 and back, the form in which rijdt compares them.
 */
#include "gtfs/Feedindex.h"

#include "gtfs/Omzetting.h"
#include "gtfs/Tekstvorm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <cstdio>

namespace tijdweg::gtfs {

// Takes a GTFS route_type: 2 is rail, 1 metro, 12 monorail, and 100 to 117 the extended railway
// types. Tram (0) and bus (3) give false.
bool isSpoorweg(int type)
{
    return type == 2 || (type >= 100 && type <= 117) || type == 1 || type == 12;
}

// The haversine formula on a sphere. One degree of latitude along a meridian gives about 111.2 km.
double grootcirkel(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double aardstraal = 6371.0088;
    const double r = std::numbers::pi / 180;
    const double dlat = (lat2 - lat1) * r;
    const double dlon = (lon2 - lon1) * r;
    const double a = std::sin(dlat / 2) * std::sin(dlat / 2) +
                     std::cos(lat1 * r) * std::cos(lat2 * r) * std::sin(dlon / 2) * std::sin(dlon / 2);
    // Rounding can lift the root just above 1 for points on opposite sides of the earth, and asin
    // would then return NaN; the min prevents that.
    return 2 * aardstraal * std::asin(std::min(1.0, std::sqrt(a)));
}

// Both arguments index haltes and are not range-checked. A station that had no position may carry
// the one leesHaltes took from its first positioned stop.
std::optional<double> Feedindex::afstand(int station1, int station2) const
{
    const Halte& a = haltes[static_cast<std::size_t>(station1)];
    const Halte& b = haltes[static_cast<std::size_t>(station2)];
    if (!a.positie || !b.positie)
        return std::nullopt;
    return grootcirkel(a.lat, a.lon, b.lat, b.lon);
}

// Routes must come before trips, because leesRitten resolves each route_id through routeIndex and
// drops trips whose route it does not find.
Feedindex::Feedindex(Feed& f, std::string n, std::ostream& m) : feed(f), feedNaam(std::move(n)), meldingen(m)
{
    leesHaltes();
    leesRoutes();
    leesRitten();
}

std::string Feedindex::ritNaam(int rit) const
{
    return citeer(ritten[static_cast<std::size_t>(rit)].naam);
}

// Finds the service or creates an empty one, so trips.txt and the calendar files can mention an id
// in any order. Creating may reallocate diensten: keep the index, not a reference, across calls. A
// new service has begin 0 and eind -1, an empty range, so it runs on no day until the calendar
// says otherwise.
int Feedindex::dienstVan(std::string_view id)
{
    if (const int* i = zoek(dienstIndex, id))
        return *i;
    dienstIndex.emplace(std::string(id), static_cast<int>(diensten.size()));
    diensten.emplace_back();
    return static_cast<int>(diensten.size()) - 1;
}

// Works in passes: first every row is stored, then parents are resolved, then missing station
// positions are filled in. A stop may name a parent that stands further down the file, so parents
// cannot be resolved while reading.
void Feedindex::leesHaltes()
{
    Tabellezer t(feed, "stops.txt", waarschuwer());
    vereis(t, "stops.txt");
    const int id = t.vereisteKolom("stop_id");
    const int naam = t.kolom("stop_name");
    const int ouder = t.kolom("parent_station");
    const int lat = t.kolom("stop_lat");
    const int lon = t.kolom("stop_lon");
    t.leesRijen([&](const Rij& r) -> std::string {
        const std::string_view i = r.veld(id);
        if (i.empty())
            return "the stop has no stop_id";
        // The first row with an id wins; later ones are skipped, so indexes already handed out
        // keep their meaning.
        if (halteIndex.count(i))
            return "stop_id " + citeer(i) + " is given twice";
        Halte h;
        h.id = i;
        h.naam = schoon(r.veld(naam).empty() ? i : r.veld(naam));
        h.ouder = r.veld(ouder);
        // A position needs both coordinates readable and within range. Exactly 0,0 is taken as not
        // given. The lat and lon fields may hold a partly read value when positie is false, so
        // test positie before using them.
        h.positie = leesReeel(r.veld(lat), h.lat) && leesReeel(r.veld(lon), h.lon) && std::abs(h.lat) <= 90 &&
                    std::abs(h.lon) <= 180 && !(h.lat == 0 && h.lon == 0);
        // The map copies the id here, before the next line moves the stop away; the size before
        // the push is the index the stop will get.
        halteIndex.emplace(h.id, static_cast<int>(haltes.size()));
        haltes.push_back(std::move(h));
        return {};
    });
    for (std::size_t i = 0; i < haltes.size(); ++i) {
        Halte& h = haltes[i];
        const int* o = h.ouder.empty() ? nullptr : zoek(halteIndex, h.ouder);
        // A stop without a known parent is its own station, so station is a valid index for every
        // stop once this loop ends.
        h.station = o != nullptr ? *o : static_cast<int>(i);
        if (o == nullptr && !h.ouder.empty())
            waarschuw("stop " + citeer(h.id) + " names the parent_station " + citeer(h.ouder) +
                      ", which stops.txt lacks; it is a station of its own");
    }
    // A station without a position of its own lies where its first stop does.
    for (const Halte& h : haltes) {
        // Stops are visited in file order and positie is set on the first hit, so later stops do
        // not move the station.
        Halte& s = haltes[static_cast<std::size_t>(h.station)];
        if (!s.positie && h.positie) {
            s.lat = h.lat;
            s.lon = h.lon;
            s.positie = true;
        }
    }
}

// Agency names are gathered first, in a scope that closes that reader before routes.txt is opened.
// agency.txt is not demanded through vereis, unlike routes.txt.
void Feedindex::leesRoutes()
{
    Tekstmap<std::string> agencies;
    {
        Tabellezer t(feed, "agency.txt", waarschuwer());
        const int id = t.kolom("agency_id");
        const int naam = t.kolom("agency_name");
        t.leesRijen([&](const Rij& r) -> std::string {
            // emplace keeps the first name when an agency_id repeats. Without an agency_id column
            // the key is the empty string.
            agencies.emplace(std::string(r.veld(id)), schoon(r.veld(naam)));
            return {};
        });
    }
    Tabellezer t(feed, "routes.txt", waarschuwer());
    vereis(t, "routes.txt");
    const int id = t.vereisteKolom("route_id");
    const int type = t.vereisteKolom("route_type");
    const int agency = t.kolom("agency_id");
    const int kort = t.kolom("route_short_name");
    const int lang = t.kolom("route_long_name");
    t.leesRijen([&](const Rij& r) -> std::string {
        const std::string_view i = r.veld(id);
        if (i.empty())
            return "the route has no route_id";
        if (routeIndex.count(i))
            return "route_id " + citeer(i) + " is given twice";
        std::int64_t soort = 0;
        // The range is checked on the 64-bit value, before it is narrowed to int below.
        if (!leesGeheel(r.veld(type), soort) || soort < 0 || soort > 9999)
            return "route_type " + citeer(r.veld(type)) + " is not a route type";
        Route route;
        route.id = i;
        route.type = static_cast<int>(soort);
        route.kort = schoon(r.veld(kort));
        route.lang = schoon(r.veld(lang));
        const std::string* a = zoek(agencies, r.veld(agency));
        // With a single agency, a route that names none, or one that is not found, is given that
        // agency. Otherwise the agency_id itself serves as the name.
        if (a == nullptr && agencies.size() == 1)
            a = &agencies.begin()->second;
        route.agency = a != nullptr ? *a : schoon(r.veld(agency));
        routeIndex.emplace(route.id, static_cast<int>(routes.size()));
        routes.push_back(std::move(route));
        return {};
    });
}

// Needs routes to be filled. Each stored trip has a valid route and service index, so users of
// ritten can index with them directly.
void Feedindex::leesRitten()
{
    Tabellezer t(feed, "trips.txt", waarschuwer());
    vereis(t, "trips.txt");
    const int route = t.vereisteKolom("route_id");
    const int dienst = t.vereisteKolom("service_id");
    const int id = t.vereisteKolom("trip_id");
    const int kort = t.kolom("trip_short_name");
    const int richting = t.kolom("direction_id");
    const int kopbord = t.kolom("trip_headsign");
    t.leesRijen([&](const Rij& r) -> std::string {
        const std::string_view i = r.veld(id);
        if (i.empty())
            return "the trip has no trip_id";
        if (ritIndex.count(i))
            return "trip_id " + citeer(i) + " is given twice";
        const int* ro = zoek(routeIndex, r.veld(route));
        if (ro == nullptr)
            return "route_id " + citeer(r.veld(route)) + " is not in routes.txt";
        Rit rit;
        rit.route = *ro;
        // The calendar has not been read yet at this point; this may create the service as an
        // empty entry.
        rit.dienst = dienstVan(r.veld(dienst));
        rit.naam = schoon(r.veld(kort).empty() ? i : r.veld(kort));
        rit.id = schoon(i);
        rit.kortGegeven = !r.veld(kort).empty();
        rit.kopbord = schoon(r.veld(kopbord));
        const std::string_view ri = r.veld(richting);
        // Anything other than exactly "0" or "1" counts as no direction given.
        rit.richting = ri == "0" ? 0 : ri == "1" ? 1 : -1;
        // The key is the id as written in the file, since stop_times.txt and frequencies.txt are
        // looked up with the raw field; rit.id holds the text after schoon.
        ritIndex.emplace(std::string(i), static_cast<int>(ritten.size()));
        ritten.push_back(std::move(rit));
        // Counted only after all checks have passed, so skipped rows do not add to the route's
        // number of trips.
        ++routes[static_cast<std::size_t>(*ro)].ritten;
        return {};
    });
}

// Either file alone is enough: calendar.txt gives a weekly pattern within a date range,
// calendar_dates.txt single days added or removed. They fill different fields of the same Dienst.
// Until this has run, rijdt finds no service running.
void Feedindex::leesKalender()
{
    Tabellezer c(feed, "calendar.txt", waarschuwer());
    Tabellezer d(feed, "calendar_dates.txt", waarschuwer());
    if (!c.bestaat() && !d.bestaat())
        throw Feedfout(feedNaam + ": the feed has neither calendar.txt nor calendar_dates.txt, so no trip has a day");
    kalender = true;
    if (c.bestaat()) {
        const int id = c.vereisteKolom("service_id");
        static constexpr std::array<const char*, 7> dagen = {"monday", "tuesday",  "wednesday", "thursday",
                                                             "friday", "saturday", "sunday"};
        std::array<int, 7> dag{};
        for (std::size_t i = 0; i < 7; ++i)
            dag[i] = c.vereisteKolom(dagen[i]);
        const int begin = c.vereisteKolom("start_date");
        const int eind = c.vereisteKolom("end_date");
        c.leesRijen([&](const Rij& r) -> std::string {
            const auto b = leesDatum(r.veld(begin));
            const auto e = leesDatum(r.veld(eind));
            if (!b)
                return "start_date " + citeer(r.veld(begin)) + " is not a date YYYYMMDD";
            if (!e)
                return "end_date " + citeer(r.veld(eind)) + " is not a date YYYYMMDD";
            // The flags are collected apart and copied only when all seven are valid, so a
            // rejected row neither creates a service nor leaves one half changed.
            bool w[7];
            for (std::size_t i = 0; i < 7; ++i) {
                const std::string_view v = r.veld(dag[i]);
                if (v != "0" && v != "1")
                    return std::string(dagen[i]) + " " + citeer(v) + " is neither 0 nor 1";
                w[i] = v == "1";
            }
            // A second row for the same service_id replaces the weekdays and the range of the
            // first.
            Dienst& s = diensten[static_cast<std::size_t>(dienstVan(r.veld(id)))];
            std::copy(w, w + 7, s.weekdagen);
            s.begin = *b;
            s.eind = *e;
            return {};
        });
    }
    if (d.bestaat()) {
        const int id = d.vereisteKolom("service_id");
        const int datum = d.vereisteKolom("date");
        const int soort = d.vereisteKolom("exception_type");
        d.leesRijen([&](const Rij& r) -> std::string {
            const auto dag = leesDatum(r.veld(datum));
            if (!dag)
                return "date " + citeer(r.veld(datum)) + " is not a date YYYYMMDD";
            const std::string_view s = r.veld(soort);
            if (s != "1" && s != "2")
                return "exception_type " + citeer(s) + " is neither 1 nor 2";
            diensten[static_cast<std::size_t>(dienstVan(r.veld(id)))].uitzonderingen.emplace_back(*dag,
                                                                                                 s == "1" ? 1 : 2);
            return {};
        });
    }
}

// An exception for the day overrides the weekly pattern, and the first one listed decides if a day
// has several. The weekday runs from 0 for Monday: day 0 gives (0 + 7 + 3) % 7 = 3, Thursday.
// Adding 7 keeps days before 1970 out of the negative: day -1 gives 2, Wednesday.
bool Feedindex::rijdt(int dienst, std::int32_t dag) const
{
    const Dienst& d = diensten[static_cast<std::size_t>(dienst)];
    for (const auto& [u, soort] : d.uitzonderingen)
        if (u == dag)
            return soort == 1;
    // 1970-01-01 was a Thursday.
    const int weekdag = static_cast<int>(((dag % 7) + 7 + 3) % 7);
    // Both ends of the range are included. A service known only from exceptions has the empty
    // range 0 to -1 and is refused here.
    return dag >= d.begin && dag <= d.eind && d.weekdagen[weekdag];
}

// Rows reach `neem` in file order, not sorted by stop_sequence, and its returned text becomes the
// row's warning. `kies` is asked again for every row whose trip is known, so it should be cheap.
void Feedindex::leesStoptijden(const std::function<bool(int)>& kies,
                               const std::function<std::string(int, const Oproep&, std::int64_t)>& neem,
                               bool vormen) const
{
    // The last argument turns on reading ahead on another thread, so `kies` and `neem` must not
    // read another member of the feed during the pass.
    Tabellezer t(feed, "stop_times.txt", waarschuwer(), true);
    vereis(t, "stop_times.txt");
    const int rit = t.vereisteKolom("trip_id");
    const int halte = t.vereisteKolom("stop_id");
    const int volgorde = t.vereisteKolom("stop_sequence");
    const int aankomst = t.kolom("arrival_time");
    const int vertrek = t.kolom("departure_time");
    // One time column suffices, as each time stands in for the other. With both absent, this call
    // is made for the exception it throws.
    if (aankomst < 0 && vertrek < 0)
        t.vereisteKolom("departure_time");
    const int opstap = t.kolom("pickup_type");
    const int afstap = t.kolom("drop_off_type");
    const int afstand = t.kolom("shape_dist_traveled");
    // Feeds list a trip's calls together: the previous row's trip is reused.
    std::string vorigeId;
    int vorige = -1;
    // The unit of shape_dist_traveled is judged on the feed's trips, not
    // only the chosen ones: the ratio of shape distance to great-circle
    // distance between a trip's consecutive rows, counted on a logarithmic
    // scale so that the pass keeps no more than the counts. A feed writes
    // one unit, so a sample of the other trips tells it and keeps the pass
    // fast.
    constexpr std::int64_t meesteAndere = 100000;
    std::int64_t andere = 0;
    constexpr int bakkenPerDecade = 100;
    constexpr double laagsteMacht = -3;
    // Ten decades from 10^-3 up to 10^7, each in 100 bins, so a bin spans a factor of about 1.023.
    // A ratio of 1000, as for distances in metres, falls at (3 + 3) * 100 = bin 600.
    std::vector<std::int64_t> telling(static_cast<std::size_t>(10 * bakkenPerDecade), 0);
    std::int64_t geteld = 0;
    // The previous usable row for the ratio; -1 means there is none to pair with.
    int vormRit = -1;
    int vormHalte = -1;
    double vormAfstand = 0;
    // Pairs this row with the one before it. It reads `vorige`, so it must run after the row's
    // trip has been resolved.
    const auto telVorm = [&](const Rij& r, bool gekozen) {
        double a = 0;
        const int* h = zoek(halteIndex, r.veld(halte));
        // An unusable row breaks the chain, so the next row is not measured against a stop further
        // back.
        if (h == nullptr || !leesReeel(r.veld(afstand), a) || a < 0) {
            vormRit = -1;
            return;
        }
        const Halte& nu = haltes[static_cast<std::size_t>(*h)];
        if (vormRit == vorige && nu.positie) {
            const Halte& toen = haltes[static_cast<std::size_t>(vormHalte)];
            const double cirkel = toen.positie ? grootcirkel(toen.lat, toen.lon, nu.lat, nu.lon) : 0;
            // Stops within 50 m of each other, and equal shape distances, are left out: a tiny
            // divisor makes the ratio erratic, and a zero has no logarithm.
            if (cirkel > 0.05 && std::abs(a - vormAfstand) > 0) {
                // Beyond the scale (or not finite) counts at its ends.
                const double macht = std::log10(std::abs(a - vormAfstand) / cirkel);
                // NaN is handled apart because clamp would let it through, and converting it to an
                // index is undefined.
                const double bak = std::isnan(macht) ? telling.size() - 1.0
                                                     : std::clamp(std::floor((macht - laagsteMacht) * bakkenPerDecade),
                                                                  0.0, telling.size() - 1.0);
                ++telling[static_cast<std::size_t>(bak)];
                ++geteld;
                // Counts measured pairs rather than rows, so rows that yield no ratio do not use
                // up the sample.
                andere += gekozen ? 0 : 1;
            }
        }
        vormRit = vorige;
        vormHalte = *h;
        vormAfstand = a;
    };
    t.leesRijen([&](const Rij& r) -> std::string {
        const std::string_view id = r.veld(rit);
        // The empty test matters at the start: an empty trip_id would otherwise equal the initial
        // vorigeId and pass with index -1. A failed lookup leaves both variables as they were, so
        // they still belong together.
        if (id != vorigeId || vorigeId.empty()) {
            const int* i = zoek(ritIndex, id);
            if (i == nullptr)
                return "trip_id " + citeer(id) + " is not in trips.txt";
            vorige = *i;
            vorigeId = id;
        }
        const bool gekozen = kies(vorige);
        // Done before the choice and the checks below, so rows of other trips, and rows skipped
        // later for a bad time, still help to judge the unit. Chosen trips keep counting after the
        // sample of others is full.
        if (vormen && afstand >= 0 && (gekozen || andere < meesteAndere))
            telVorm(r, gekozen);
        if (!gekozen)
            return {};
        Oproep o;
        const int* h = zoek(halteIndex, r.veld(halte));
        if (h == nullptr)
            return "stop_id " + citeer(r.veld(halte)) + " is not in stops.txt";
        // Calls are recorded at the station, so different platforms of one station become the same
        // index.
        o.station = haltes[static_cast<std::size_t>(*h)].station;
        if (!leesGeheel(r.veld(volgorde), o.volgorde) || o.volgorde < 0)
            return "stop_sequence " + citeer(r.veld(volgorde)) + " is not a whole number";
        o.aankomst = leesGtfsTijd(r.veld(aankomst));
        o.vertrek = leesGtfsTijd(r.veld(vertrek));
        if (o.aankomst == -2)
            return "arrival_time " + citeer(r.veld(aankomst)) + " is not a time H:MM:SS";
        if (o.vertrek == -2)
            return "departure_time " + citeer(r.veld(vertrek)) + " is not a time H:MM:SS";
        // Malformed times have been turned away above, so a negative value here means an empty
        // field. With only a departure of 8:05:00, both become 29100; with neither given, both
        // stay -1.
        if (o.aankomst < 0)
            o.aankomst = o.vertrek;
        if (o.vertrek < 0)
            o.vertrek = o.aankomst;
        // In GTFS a 1 means no boarding or no alighting; only a call with both is a pass-through.
        o.doorkomst = r.veld(opstap) == "1" && r.veld(afstap) == "1";
        double a = 0;
        // When this fails, afstand keeps its NaN, which marks the distance as not given.
        if (afstand >= 0 && leesReeel(r.veld(afstand), a) && a >= 0)
            o.afstand = a;
        return neem(vorige, o, r.regel);
    });
    if (!vormen)
        return;
    // The middle ratio, the lower one of two.
    vormVerhouding.reset();
    // Adds up the bins until the lower median is reached. With 4 pairs, (4 - 1) / 2 = 1, so it
    // stops at the bin holding the second smallest. With no pairs the loop does not start and the
    // ratio stays nullopt.
    for (std::int64_t samen = 0, b = 0; geteld > 0 && b < static_cast<std::int64_t>(telling.size()); ++b) {
        samen += telling[static_cast<std::size_t>(b)];
        if (samen > (geteld - 1) / 2) {
            // Gives the middle of the bin on the logarithmic scale: bin 600 yields 10^3.005, about
            // 1012, so a ratio within the scale is off by little more than one percent.
            vormVerhouding = std::pow(10.0, laagsteMacht + (static_cast<double>(b) + 0.5) / bakkenPerDecade);
            break;
        }
    }
}

// The result has one list per trip, empty where nothing applies, so it can be indexed by trip even
// when the feed has no frequencies.txt.
Frequenties Feedindex::leesFrequenties(const std::function<bool(int)>& kies) const
{
    Frequenties frequenties(ritten.size());
    Tabellezer t(feed, "frequencies.txt", waarschuwer());
    if (!t.bestaat())
        return frequenties;
    const int rit = t.vereisteKolom("trip_id");
    const int begin = t.vereisteKolom("start_time");
    const int eind = t.vereisteKolom("end_time");
    const int interval = t.vereisteKolom("headway_secs");
    t.leesRijen([&](const Rij& r) -> std::string {
        const int* i = zoek(ritIndex, r.veld(rit));
        if (i == nullptr)
            return "trip_id " + citeer(r.veld(rit)) + " is not in trips.txt";
        if (!kies(*i))
            return {};
        Frequentie f{leesGtfsTijd(r.veld(begin)), leesGtfsTijd(r.veld(eind)), 0};
        std::int64_t h = 0;
        if (f.begin < 0)
            return "start_time " + citeer(r.veld(begin)) + " is not a time H:MM:SS";
        // As begin is at least 0 here, this also catches the -1 and -2 of an empty or malformed
        // end_time.
        if (f.eind < f.begin)
            return "end_time " + citeer(r.veld(eind)) + " is not a time H:MM:SS after the start_time";
        if (!leesGeheel(r.veld(interval), h) || h <= 0 || h > 86400)
            return "headway_secs " + citeer(r.veld(interval)) + " is not a number of seconds above 0";
        f.interval = static_cast<std::int32_t>(h);
        frequenties[static_cast<std::size_t>(*i)].push_back(f);
        return {};
    });
    return frequenties;
}

// Every row adds a pair. A date that is absent or unreadable becomes nullopt without a warning.
std::vector<Feedindex::Periode> Feedindex::leesFeedperiodes() const
{
    std::vector<Periode> periodes;
    Tabellezer t(feed, "feed_info.txt", waarschuwer());
    const int begin = t.kolom("feed_start_date");
    const int eind = t.kolom("feed_end_date");
    t.leesRijen([&](const Rij& r) -> std::string {
        periodes.emplace_back(leesDatum(r.veld(begin)), leesDatum(r.veld(eind)));
        return {};
    });
    return periodes;
}

// Accepts YYYYMMDD and YYYY-MM-DD and gives days since 1970-01-01, or nullopt for a text of
// another shape or a day that does not exist, such as 20230229.
std::optional<std::int32_t> leesDatum(std::string_view tekst)
{
    std::string cijfers;
    if (tekst.size() == 10 && tekst[4] == '-' && tekst[7] == '-')
        cijfers = std::string(tekst.substr(0, 4)) + std::string(tekst.substr(5, 2)) + std::string(tekst.substr(8, 2));
    else if (tekst.size() == 8)
        cijfers = tekst;
    else
        return std::nullopt;
    // Guarantees that stoi below sees digits only, so it cannot throw or accept a sign or a space.
    if (!std::all_of(cijfers.begin(), cijfers.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int j = std::stoi(cijfers.substr(0, 4));
    const int m = std::stoi(cijfers.substr(4, 2));
    const int d = std::stoi(cijfers.substr(6, 2));
    static constexpr int lengte[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool schrikkel = (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
    // The month is tested first, as it indexes the table of month lengths.
    if (m < 1 || m > 12 || d < 1 || d > lengte[m - 1] + (m == 2 && schrikkel ? 1 : 0))
        return std::nullopt;
    // Days from the civil date (H. Hinnant's algorithm).
    const int y = j - (m <= 2 ? 1 : 0);
    // Years are counted from March, which puts the leap day at the end, and grouped in eras of 400
    // years or 146097 days. For 2000-03-01 the era is 5 and doe is 0, so the result is 5 * 146097
    // - 719468 = 11017.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of leesDatum, always written with hyphens. Day 11017 gives z = 730485, era 5 and doe
// 0, hence March 1 of year 2000: "2000-03-01".
std::string schrijfDatum(std::int32_t dag)
{
    const int z = dag + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    // The corrections take out the leap days before dividing by 365, so that the last day of a
    // leap year is not counted into the next year.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March as 0, so 10 and 11 are January and February, which belong to the
    // next calendar year; the line below adds it.
    const int m = mp < 10 ? mp + 3 : mp - 9;
    const int y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

} // namespace tijdweg::gtfs
