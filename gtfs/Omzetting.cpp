#include "gtfs/Omzetting.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <numbers>
#include <numeric>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace tijdweg::gtfs {

namespace {

// Lookups by a field of the row being read, without making a string of it.
struct Tekenhash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <typename T>
using Tekstmap = std::unordered_map<std::string, T, Tekenhash, std::equal_to<>>;

template <typename T>
const T* zoek(const Tekstmap<T>& map, std::string_view sleutel)
{
    const auto i = map.find(sleutel);
    return i == map.end() ? nullptr : &i->second;
}

std::string citeer(std::string_view s)
{
    return "'" + std::string(s) + "'";
}

bool leesGeheel(std::string_view tekst, std::int64_t& waarde)
{
    const auto [eind, fout] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), waarde);
    return fout == std::errc() && eind == tekst.data() + tekst.size();
}

bool leesReeel(std::string_view tekst, double& waarde)
{
    const auto [eind, fout] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), waarde);
    return fout == std::errc() && eind == tekst.data() + tekst.size() && std::isfinite(waarde);
}

// Minutes as the timetable writes them: "6:05", "25:40".
std::string klok(std::int32_t minuten)
{
    std::string m = std::to_string(minuten % 60);
    return std::to_string(minuten / 60) + ":" + (m.size() < 2 ? "0" : "") + m;
}

// A time with its prefix letter: "A6:05", "V25:40", "D7:09".
std::string metLetter(char letter, std::int32_t minuten)
{
    std::string uit(1, letter);
    uit += klok(minuten);
    return uit;
}

// The width of a text in characters, for lining up columns of names.
std::size_t breedte(std::string_view s)
{
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Service columns are counted in bytes by the timetable reader: the lines of
// a block are padded by bytes, whatever characters the codes hold.
std::string vulAanBytes(std::string_view s, std::size_t b)
{
    std::string uit(s);
    if (uit.size() < b)
        uit.append(b - uit.size(), ' ');
    return uit;
}

std::string vulAan(std::string_view s, std::size_t b)
{
    std::string uit(s);
    const std::size_t w = breedte(s);
    if (w < b)
        uit.append(b - w, ' ');
    return uit;
}

// Names go into the header as free text: no line ends, no control characters.
std::string schoon(std::string_view s)
{
    std::string uit;
    for (char c : s)
        uit += static_cast<unsigned char>(c) < 32 || c == 127 ? ' ' : c;
    return uit;
}

constexpr double aardstraal = 6371.0088;

double grootcirkel(double lat1, double lon1, double lat2, double lon2)
{
    const double r = std::numbers::pi / 180;
    const double dlat = (lat2 - lat1) * r;
    const double dlon = (lon2 - lon1) * r;
    const double a = std::sin(dlat / 2) * std::sin(dlat / 2) +
                     std::cos(lat1 * r) * std::cos(lat2 * r) * std::sin(dlon / 2) * std::sin(dlon / 2);
    return 2 * aardstraal * std::asin(std::min(1.0, std::sqrt(a)));
}

bool isSpoorweg(int type)
{
    return type == 2 || (type >= 100 && type <= 117) || type == 1 || type == 12;
}

struct Halte {
    std::string id;
    std::string naam;
    std::string ouder;  // parent_station as written
    int station = -1;   // the stop that stands for its station
    double lat = 0;
    double lon = 0;
    bool positie = false;
};

struct Route {
    std::string id;
    std::string kort;
    std::string lang;
    std::string agency;
    int type = 0;
    // Filled by the pass over stop_times for the list.
    std::int64_t ritten = 0;
    std::unordered_set<int> stations;
    std::int32_t eersteVertrek = -1;
    std::int32_t laatsteAankomst = -1;
};

struct Rit {
    int route = -1;
    int dienst = -1;
    std::string naam;  // trip_short_name, or the id
    int richting = -1; // direction_id, -1 when not given
};

struct Dienst {
    bool weekdagen[7] = {};  // Monday first
    std::int32_t begin = 0;
    std::int32_t eind = -1;
    std::vector<std::pair<std::int32_t, int>> uitzonderingen;  // day, 1 added / 2 removed
};

// One call of a chosen trip as stop_times.txt gives it.
struct Oproep {
    std::int64_t volgorde = 0;
    int station = -1;
    std::int32_t aankomst = -1;  // seconds
    std::int32_t vertrek = -1;
    bool doorkomst = false;
    double afstand = NAN;        // shape_dist_traveled
};

// One call as it is written: at a position of the station order.
struct Stop {
    int positie = 0;
    std::int32_t aankomst = 0;  // minutes
    std::int32_t vertrek = 0;
    bool doorkomst = false;
    double afstand = NAN;
};

struct Gekozenrit {
    int rit = -1;
    std::vector<Oproep> oproepen;
    std::vector<Stop> stops;
    bool omlaag = true;  // runs down the station order
    // A trip of frequencies.txt runs again every `interval` minutes.
    int herhalingen = 0;
    int interval = 0;
    bool teLang = false;  // more calls than any train makes: left out
};

struct Frequentie {
    std::int32_t begin = 0;  // seconds
    std::int32_t eind = 0;
    std::int32_t interval = 0;
};

} // namespace

struct Omzetter::Gegevens {
    Feed& feed;
    std::string feedNaam;
    std::ostream& meldingen;
    std::vector<Halte> haltes;
    Tekstmap<int> halteIndex;
    std::vector<Route> routes;
    Tekstmap<int> routeIndex;
    std::vector<Rit> ritten;
    Tekstmap<int> ritIndex;
    std::vector<Dienst> diensten;
    Tekstmap<int> dienstIndex;
    bool kalender = false;

    Gegevens(Feed& f, std::string n, std::ostream& m) : feed(f), feedNaam(std::move(n)), meldingen(m) {}

    Tabellezer::Waarschuwing waarschuwer()
    {
        return [this](const std::string& tekst) { meldingen << tekst << '\n'; };
    }

    void waarschuw(const std::string& tekst) { meldingen << "tijdweg-gtfs: warning: " << tekst << '\n'; }

    // Warnings of one kind that can come once a row: the first few are
    // told, the rest only counted, for one line at the end.
    static constexpr std::int64_t meestePerSoort = 5;
    std::map<std::string, std::int64_t> soorten;
    void waarschuw(const std::string& soort, const std::string& tekst)
    {
        if (++soorten[soort] <= meestePerSoort)
            waarschuw(tekst);
    }
    void zegWeggelaten()
    {
        for (const auto& [soort, aantal] : soorten)
            if (aantal > meestePerSoort)
                waarschuw(std::to_string(aantal - meestePerSoort) + " more like this: " + soort);
        soorten.clear();
    }

    void vereis(const Tabellezer& t, const std::string& naam)
    {
        if (!t.bestaat())
            throw Feedfout(feedNaam + ": the required file " + naam + " is missing");
    }

    void leesHaltes();
    void leesRoutes();
    void leesRitten();
    void leesKalender();
    int dienstVan(std::string_view id)
    {
        if (const int* i = zoek(dienstIndex, id))
            return *i;
        dienstIndex.emplace(std::string(id), static_cast<int>(diensten.size()));
        diensten.emplace_back();
        return static_cast<int>(diensten.size()) - 1;
    }
    bool rijdt(int dienst, std::int32_t dag) const;

    // One pass over stop_times.txt: each row of a trip `kies` takes is handed
    // to `neem` with the trip's index; the columns are checked first.
    void leesStoptijden(const std::function<bool(int)>& kies,
                        const std::function<std::string(int, const Oproep&, std::int64_t)>& neem);
};

Omzetter::Omzetter(Feed& feed, std::string feedNaam, std::ostream& meldingen)
    : g_(std::make_unique<Gegevens>(feed, std::move(feedNaam), meldingen))
{
    g_->leesHaltes();
    g_->leesRoutes();
    g_->leesRitten();
}

Omzetter::~Omzetter() = default;

void Omzetter::Gegevens::leesHaltes()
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
        if (halteIndex.count(i))
            return "stop_id " + citeer(i) + " is given twice";
        Halte h;
        h.id = i;
        h.naam = schoon(r.veld(naam).empty() ? i : r.veld(naam));
        h.ouder = r.veld(ouder);
        h.positie = leesReeel(r.veld(lat), h.lat) && leesReeel(r.veld(lon), h.lon) && std::abs(h.lat) <= 90 &&
                    std::abs(h.lon) <= 180 && !(h.lat == 0 && h.lon == 0);
        halteIndex.emplace(h.id, static_cast<int>(haltes.size()));
        haltes.push_back(std::move(h));
        return {};
    });
    for (std::size_t i = 0; i < haltes.size(); ++i) {
        Halte& h = haltes[i];
        const int* o = h.ouder.empty() ? nullptr : zoek(halteIndex, h.ouder);
        h.station = o != nullptr ? *o : static_cast<int>(i);
        if (o == nullptr && !h.ouder.empty())
            waarschuw("stop " + citeer(h.id) + " names the parent_station " + citeer(h.ouder) +
                      ", which stops.txt lacks; it is a station of its own");
    }
    // A station without a position of its own lies where its first stop does.
    for (const Halte& h : haltes) {
        Halte& s = haltes[static_cast<std::size_t>(h.station)];
        if (!s.positie && h.positie) {
            s.lat = h.lat;
            s.lon = h.lon;
            s.positie = true;
        }
    }
}

void Omzetter::Gegevens::leesRoutes()
{
    Tekstmap<std::string> agencies;
    {
        Tabellezer t(feed, "agency.txt", waarschuwer());
        const int id = t.kolom("agency_id");
        const int naam = t.kolom("agency_name");
        t.leesRijen([&](const Rij& r) -> std::string {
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
        if (!leesGeheel(r.veld(type), soort) || soort < 0 || soort > 9999)
            return "route_type " + citeer(r.veld(type)) + " is not a route type";
        Route route;
        route.id = i;
        route.type = static_cast<int>(soort);
        route.kort = schoon(r.veld(kort));
        route.lang = schoon(r.veld(lang));
        const std::string* a = zoek(agencies, r.veld(agency));
        if (a == nullptr && agencies.size() == 1)
            a = &agencies.begin()->second;
        route.agency = a != nullptr ? *a : schoon(r.veld(agency));
        routeIndex.emplace(route.id, static_cast<int>(routes.size()));
        routes.push_back(std::move(route));
        return {};
    });
}

void Omzetter::Gegevens::leesRitten()
{
    Tabellezer t(feed, "trips.txt", waarschuwer());
    vereis(t, "trips.txt");
    const int route = t.vereisteKolom("route_id");
    const int dienst = t.vereisteKolom("service_id");
    const int id = t.vereisteKolom("trip_id");
    const int kort = t.kolom("trip_short_name");
    const int richting = t.kolom("direction_id");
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
        rit.dienst = dienstVan(r.veld(dienst));
        rit.naam = schoon(r.veld(kort).empty() ? i : r.veld(kort));
        const std::string_view ri = r.veld(richting);
        rit.richting = ri == "0" ? 0 : ri == "1" ? 1 : -1;
        ritIndex.emplace(std::string(i), static_cast<int>(ritten.size()));
        ritten.push_back(std::move(rit));
        ++routes[static_cast<std::size_t>(*ro)].ritten;
        return {};
    });
}

void Omzetter::Gegevens::leesKalender()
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
            bool w[7];
            for (std::size_t i = 0; i < 7; ++i) {
                const std::string_view v = r.veld(dag[i]);
                if (v != "0" && v != "1")
                    return std::string(dagen[i]) + " " + citeer(v) + " is neither 0 nor 1";
                w[i] = v == "1";
            }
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

bool Omzetter::Gegevens::rijdt(int dienst, std::int32_t dag) const
{
    const Dienst& d = diensten[static_cast<std::size_t>(dienst)];
    for (const auto& [u, soort] : d.uitzonderingen)
        if (u == dag)
            return soort == 1;
    // 1970-01-01 was a Thursday.
    const int weekdag = static_cast<int>(((dag % 7) + 7 + 3) % 7);
    return dag >= d.begin && dag <= d.eind && d.weekdagen[weekdag];
}

void Omzetter::Gegevens::leesStoptijden(const std::function<bool(int)>& kies,
                                        const std::function<std::string(int, const Oproep&, std::int64_t)>& neem)
{
    Tabellezer t(feed, "stop_times.txt", waarschuwer(), true);
    vereis(t, "stop_times.txt");
    const int rit = t.vereisteKolom("trip_id");
    const int halte = t.vereisteKolom("stop_id");
    const int volgorde = t.vereisteKolom("stop_sequence");
    const int aankomst = t.kolom("arrival_time");
    const int vertrek = t.kolom("departure_time");
    if (aankomst < 0 && vertrek < 0)
        t.vereisteKolom("departure_time");
    const int opstap = t.kolom("pickup_type");
    const int afstap = t.kolom("drop_off_type");
    const int afstand = t.kolom("shape_dist_traveled");
    // Feeds list a trip's calls together: the previous row's trip is reused.
    std::string vorigeId;
    int vorige = -1;
    t.leesRijen([&](const Rij& r) -> std::string {
        const std::string_view id = r.veld(rit);
        if (id != vorigeId || vorigeId.empty()) {
            const int* i = zoek(ritIndex, id);
            if (i == nullptr)
                return "trip_id " + citeer(id) + " is not in trips.txt";
            vorige = *i;
            vorigeId = id;
        }
        if (!kies(vorige))
            return {};
        Oproep o;
        const int* h = zoek(halteIndex, r.veld(halte));
        if (h == nullptr)
            return "stop_id " + citeer(r.veld(halte)) + " is not in stops.txt";
        o.station = haltes[static_cast<std::size_t>(*h)].station;
        if (!leesGeheel(r.veld(volgorde), o.volgorde) || o.volgorde < 0)
            return "stop_sequence " + citeer(r.veld(volgorde)) + " is not a whole number";
        o.aankomst = leesGtfsTijd(r.veld(aankomst));
        o.vertrek = leesGtfsTijd(r.veld(vertrek));
        if (o.aankomst == -2)
            return "arrival_time " + citeer(r.veld(aankomst)) + " is not a time H:MM:SS";
        if (o.vertrek == -2)
            return "departure_time " + citeer(r.veld(vertrek)) + " is not a time H:MM:SS";
        if (o.aankomst < 0)
            o.aankomst = o.vertrek;
        if (o.vertrek < 0)
            o.vertrek = o.aankomst;
        o.doorkomst = r.veld(opstap) == "1" && r.veld(afstap) == "1";
        double a = 0;
        if (afstand >= 0 && leesReeel(r.veld(afstand), a) && a >= 0)
            o.afstand = a;
        return neem(vorige, o, r.regel);
    });
}

void Omzetter::schrijfRoutelijst(std::ostream& uit, bool alle)
{
    Gegevens& g = *g_;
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

std::vector<std::string> maakStationCodes(const std::vector<std::string>& namen)
{
    const auto hoofdletter = [](std::string& w) {
        if (!w.empty() && w[0] >= 'a' && w[0] <= 'z')
            w[0] = static_cast<char>(w[0] - 'a' + 'A');
    };
    // Letters and digits of ASCII, and whole UTF-8 characters beyond it;
    // anything else (blanks, punctuation, bytes that are no UTF-8) separates.
    const auto woorden = [&](const std::string& naam) {
        std::vector<std::string> w;
        std::string huidig;
        for (std::size_t i = 0; i < naam.size();) {
            const char c = naam[i];
            const auto u = static_cast<unsigned char>(c);
            std::size_t n = 0;
            if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                n = 1;
            else if (u >= 0xC2 && u <= 0xF4)
                n = u < 0xE0 ? 2 : u < 0xF0 ? 3 : 4;
            bool heel = n > 0 && i + n <= naam.size();
            for (std::size_t j = 1; heel && j < n; ++j)
                heel = (static_cast<unsigned char>(naam[i + j]) & 0xC0) == 0x80;
            if (heel) {
                huidig.append(naam, i, n);
                i += n;
                continue;
            }
            if (!huidig.empty()) {
                w.push_back(std::move(huidig));
                huidig.clear();
            }
            ++i;
        }
        if (!huidig.empty())
            w.push_back(std::move(huidig));
        for (std::string& x : w)
            hoofdletter(x);
        // A short first word ("'s", "De") belongs to the next.
        if (w.size() > 1 && w[0].size() <= 2) {
            w[1] = w[0] + w[1];
            w.erase(w.begin());
        }
        return w;
    };
    // The first n characters (not bytes) of a word.
    const auto begin = [](const std::string& w, std::size_t n) {
        std::size_t i = 0;
        for (std::size_t tekens = 0; i < w.size(); ++i)
            if ((w[i] & 0xC0) != 0x80 && tekens++ == n)
                break;
        return w.substr(0, i);
    };
    // Longer at each step: the first word to four letters, then the others
    // letter by letter, then all of them.
    const auto code = [&](const std::vector<std::string>& w, std::size_t stap) {
        if (w.empty())
            return std::string("S");
        std::string c = begin(w[0], 3 + std::min<std::size_t>(stap, 1) + (stap > 4 ? stap - 4 : 0));
        for (std::size_t j = 1; j < w.size() && j < 4; ++j)
            c += begin(w[j], 1 + (stap > 1 ? stap - 1 : 0));
        return begin(c, 12);
    };
    std::vector<std::vector<std::string>> w;
    for (const std::string& n : namen)
        w.push_back(woorden(n));
    std::vector<std::size_t> stap(namen.size(), 0);
    std::vector<std::string> codes(namen.size());
    for (int ronde = 0; ronde < 16; ++ronde) {
        for (std::size_t i = 0; i < namen.size(); ++i)
            codes[i] = code(w[i], stap[i]);
        std::map<std::string, std::vector<std::size_t>> gelijk;
        for (std::size_t i = 0; i < codes.size(); ++i)
            gelijk[codes[i]].push_back(i);
        bool botsing = false;
        for (const auto& paar : gelijk) {
            const std::vector<std::size_t>& wie = paar.second;
            // Names alike to the letter are numbered below instead.
            const bool zelfde = std::all_of(wie.begin(), wie.end(), [&](std::size_t i) { return w[i] == w[wie[0]]; });
            if (wie.size() > 1 && !zelfde) {
                botsing = true;
                for (std::size_t i : wie)
                    ++stap[i];
            }
        }
        if (!botsing)
            break;
    }
    std::set<std::string> gezien;
    for (std::string& c : codes) {
        const std::string basis = c;
        for (int n = 2; !gezien.insert(c).second; ++n)
            c = basis + std::to_string(n);
    }
    return codes;
}

namespace {

std::string schrijfKm(double km)
{
    long long honderdsten = std::llround(km * 100);
    std::string s = std::to_string(honderdsten / 100);
    const long long rest = honderdsten % 100;
    if (rest != 0) {
        s += ',';
        s += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0)
            s += static_cast<char>('0' + rest % 10);
    }
    return s;
}

// A line of free text for the header: never blank (that would end the
// header) and never a directive or a remark.
std::string kopRegel(std::string tekst)
{
    const std::size_t begin = tekst.find_first_not_of(' ');
    if (begin == std::string::npos)
        return "Route";
    tekst.erase(0, begin);
    if (tekst[0] == '#' || tekst[0] == '@')
        tekst = "Route " + tekst;
    return tekst;
}

// The feed's file or folder name without the folders above it, so that the
// file does not depend on where the feed lay.
std::string basisnaam(const std::string& pad)
{
    std::filesystem::path p(pad);
    if (p.filename().empty())
        p = p.parent_path();
    return p.filename().string();
}

const char* weekdagNaam(std::int32_t dag)
{
    static constexpr const char* namen[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    return namen[((dag % 7) + 7 + 3) % 7];
}

} // namespace

namespace {

std::string routeNamenVan(const Omzetter::Gegevens& g, const std::vector<int>& gekozen)
{
    std::string namen;
    for (int r : gekozen)
        namen += (namen.empty() ? "" : ", ") + citeer(schoon(g.routes[static_cast<std::size_t>(r)].id));
    return namen;
}

} // namespace

bool Omzetter::schrijfDienstregeling(const Keuze& keuze, std::ostream& uit)
{
    Gegevens& g = *g_;
    struct Afsluiter {
        Gegevens& g;
        ~Afsluiter() { g.zegWeggelaten(); }
    } afsluiter{g};

    // The routes.
    std::vector<int> gekozen;
    for (const std::string& naam : keuze.routes) {
        std::vector<int> treffers;
        if (const int* i = zoek(g.routeIndex, naam)) {
            treffers.push_back(*i);
        } else {
            for (std::size_t i = 0; i < g.routes.size(); ++i)
                if (g.routes[i].kort == naam || g.routes[i].lang == naam)
                    treffers.push_back(static_cast<int>(i));
        }
        if (treffers.size() != 1) {
            // Without a match the candidates are the routes whose names
            // contain the text, whatever its case; or else the railways.
            std::vector<int> kandidaten = treffers;
            const auto klein = [](std::string s) {
                for (char& c : s)
                    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                return s;
            };
            if (kandidaten.empty()) {
                const std::string n = klein(naam);
                for (std::size_t i = 0; i < g.routes.size(); ++i) {
                    const Route& r = g.routes[i];
                    if (klein(r.id).find(n) != std::string::npos || klein(r.kort).find(n) != std::string::npos ||
                        klein(r.lang).find(n) != std::string::npos)
                        kandidaten.push_back(static_cast<int>(i));
                }
            }
            if (kandidaten.empty())
                for (std::size_t i = 0; i < g.routes.size(); ++i)
                    if (isSpoorweg(g.routes[i].type))
                        kandidaten.push_back(static_cast<int>(i));
            std::string tekst = "route " + citeer(naam) +
                                (treffers.empty() ? " matches no route id, short or long name"
                                                  : " matches several routes; give the route id");
            tekst += kandidaten.empty() ? std::string(", and the feed has no railway route")
                                        : std::string("; candidates (id: short name, long name):");
            for (std::size_t k = 0; k < kandidaten.size() && k < 30; ++k) {
                const Route& r = g.routes[static_cast<std::size_t>(kandidaten[k])];
                tekst += "\n  " + r.id + ": " + r.kort + ", " + r.lang;
            }
            if (kandidaten.size() > 30)
                tekst += "\n  ... and " + std::to_string(kandidaten.size() - 30) + " more";
            throw Feedfout(tekst);
        }
        if (std::find(gekozen.begin(), gekozen.end(), treffers[0]) == gekozen.end())
            gekozen.push_back(treffers[0]);
    }
    std::vector<int> routeNummer(g.routes.size(), -1);
    for (std::size_t k = 0; k < gekozen.size(); ++k)
        routeNummer[static_cast<std::size_t>(gekozen[k])] = static_cast<int>(k);

    // The runs of trips given by frequencies.txt, by trip.
    std::vector<std::vector<Frequentie>> frequenties(g.ritten.size());
    {
        Tabellezer t(g.feed, "frequencies.txt", g.waarschuwer());
        if (t.bestaat()) {
            const int rit = t.vereisteKolom("trip_id");
            const int begin = t.vereisteKolom("start_time");
            const int eind = t.vereisteKolom("end_time");
            const int interval = t.vereisteKolom("headway_secs");
            t.leesRijen([&](const Rij& r) -> std::string {
                const int* i = zoek(g.ritIndex, r.veld(rit));
                if (i == nullptr)
                    return "trip_id " + citeer(r.veld(rit)) + " is not in trips.txt";
                if (routeNummer[static_cast<std::size_t>(g.ritten[static_cast<std::size_t>(*i)].route)] < 0)
                    return {};
                Frequentie f{leesGtfsTijd(r.veld(begin)), leesGtfsTijd(r.veld(eind)), 0};
                std::int64_t h = 0;
                if (f.begin < 0)
                    return "start_time " + citeer(r.veld(begin)) + " is not a time H:MM:SS";
                if (f.eind < f.begin)
                    return "end_time " + citeer(r.veld(eind)) + " is not a time H:MM:SS after the start_time";
                if (!leesGeheel(r.veld(interval), h) || h <= 0 || h > 86400)
                    return "headway_secs " + citeer(r.veld(interval)) + " is not a number of seconds above 0";
                f.interval = static_cast<std::int32_t>(h);
                frequenties[static_cast<std::size_t>(*i)].push_back(f);
                return {};
            });
        }
    }
    const auto runs = [&](std::size_t rit) -> std::int64_t {
        if (frequenties[rit].empty())
            return 1;
        std::int64_t n = 0;
        for (const Frequentie& f : frequenties[rit])
            n += (f.eind - f.begin + f.interval - 1) / f.interval;
        return n;
    };

    // The day.
    g.leesKalender();
    std::vector<std::int64_t> rittenPerDienst(g.diensten.size(), 0);
    for (std::size_t i = 0; i < g.ritten.size(); ++i)
        if (routeNummer[static_cast<std::size_t>(g.ritten[i].route)] >= 0)
            rittenPerDienst[static_cast<std::size_t>(g.ritten[i].dienst)] += runs(i);
    std::int32_t dag = 0;
    std::int64_t meeste = 0;
    if (keuze.datum) {
        const auto d = leesDatum(*keuze.datum);
        if (!d || keuze.datum->size() != 10)
            throw Feedfout("--date " + citeer(*keuze.datum) + " is not a date YYYY-MM-DD");
        dag = *d;
    } else {
        std::int32_t van = INT32_MAX;
        std::int32_t tot = INT32_MIN;
        for (std::size_t s = 0; s < g.diensten.size(); ++s) {
            if (rittenPerDienst[s] == 0)
                continue;
            const Dienst& d = g.diensten[s];
            if (d.begin <= d.eind) {
                van = std::min(van, d.begin);
                tot = std::max(tot, d.eind);
            }
            for (const auto& [u, soort] : d.uitzonderingen) {
                van = std::min(van, u);
                tot = std::max(tot, u);
            }
        }
        // The feed's own period of validity, where feed_info.txt gives it.
        {
            Tabellezer t(g.feed, "feed_info.txt", g.waarschuwer());
            const int begin = t.kolom("feed_start_date");
            const int eind = t.kolom("feed_end_date");
            t.leesRijen([&](const Rij& r) -> std::string {
                const auto b = leesDatum(r.veld(begin));
                const auto e = leesDatum(r.veld(eind));
                if (b && (!e || *b <= *e) && *b <= tot)
                    van = std::max(van, *b);
                if (e && (!b || *b <= *e) && *e >= van)
                    tot = std::min(tot, *e);
                return {};
            });
        }
        if (van > tot) {
            g.meldingen << "tijdweg-gtfs: the calendar gives no day to the trips of route " << routeNamenVan(g, gekozen)
                        << '\n';
            return false;
        }
        // A feed is valid for a few years at most; a wider span is an error
        // in a calendar, and counting it day by day would take long.
        tot = std::min<std::int64_t>(tot, std::int64_t{van} + 3660);
        dag = van;
        for (std::int32_t d = van; d <= tot; ++d) {
            std::int64_t n = 0;
            for (std::size_t s = 0; s < g.diensten.size(); ++s)
                if (rittenPerDienst[s] > 0 && g.rijdt(static_cast<int>(s), d))
                    n += rittenPerDienst[s];
            if (n > meeste) {
                meeste = n;
                dag = d;
            }
        }
    }

    // The trips of that day, and their calls in one pass.
    std::vector<int> keuzeVanRit(g.ritten.size(), -1);
    std::vector<Gekozenrit> ritten;
    for (std::size_t i = 0; i < g.ritten.size(); ++i) {
        const Rit& r = g.ritten[i];
        if (routeNummer[static_cast<std::size_t>(r.route)] >= 0 && g.rijdt(r.dienst, dag)) {
            keuzeVanRit[i] = static_cast<int>(ritten.size());
            ritten.push_back({static_cast<int>(i), {}, {}, true});
        }
    }
    const std::string routeNamen = routeNamenVan(g, gekozen);
    if (ritten.empty()) {
        g.meldingen << "tijdweg-gtfs: no trip of route " << routeNamen << " runs on " << schrijfDatum(dag) << '\n';
        return false;
    }
    // No train calls at anywhere near this many stops, and no line sees
    // this many calls in a day: beyond them a feed is broken or hostile, and
    // holding its rows would take memory without end.
    constexpr std::size_t meesteOproepen = 10000;
    constexpr std::size_t meesteOproepenSamen = 2000000;
    std::size_t oproepenSamen = 0;
    g.leesStoptijden([&](int rit) { return keuzeVanRit[static_cast<std::size_t>(rit)] >= 0; },
                     [&](int rit, const Oproep& o, std::int64_t) -> std::string {
                         Gekozenrit& k = ritten[static_cast<std::size_t>(keuzeVanRit[static_cast<std::size_t>(rit)])];
                         if (k.teLang)
                             return {};
                         if (k.oproepen.size() == meesteOproepen) {
                             k.teLang = true;
                             oproepenSamen -= k.oproepen.size();
                             std::vector<Oproep>().swap(k.oproepen);
                             return {};
                         }
                         if (++oproepenSamen > meesteOproepenSamen)
                             throw Feedfout(g.feed.plaats("stop_times.txt") + ": the trips of route " + routeNamen +
                                            " have more than 2,000,000 stop times on " + schrijfDatum(dag) +
                                            ", more than any railway line has");
                         k.oproepen.push_back(o);
                         return {};
                     });
    for (const Gekozenrit& r : ritten)
        if (r.teLang)
            g.waarschuw("a trip of more than 10,000 stop times",
                        "trip " + citeer(g.ritten[static_cast<std::size_t>(r.rit)].naam) +
                        " has more than 10,000 stop times, more than any train calls at; it is left out");

    const auto ritNaam = [&](const Gekozenrit& r) { return citeer(g.ritten[static_cast<std::size_t>(r.rit)].naam); };
    const auto stationNaam = [&](int s) { return g.haltes[static_cast<std::size_t>(s)].naam; };

    // Each trip's calls in order, two stops of one station taken together.
    for (Gekozenrit& r : ritten) {
        std::stable_sort(r.oproepen.begin(), r.oproepen.end(),
                         [](const Oproep& a, const Oproep& b) { return a.volgorde < b.volgorde; });
        std::vector<Oproep> samen;
        for (const Oproep& o : r.oproepen) {
            if (!samen.empty() && samen.back().volgorde == o.volgorde) {
                g.waarschuw("a stop_sequence given twice in a trip",
                            "trip " + ritNaam(r) + ": stop_sequence " + std::to_string(o.volgorde) +
                                " is given twice; the second is left out");
            } else if (!samen.empty() && samen.back().station == o.station) {
                samen.back().vertrek = o.vertrek;
                samen.back().doorkomst = samen.back().doorkomst && o.doorkomst;
            } else if (o.aankomst < 0) {
                // Stops between timepoints may go without times; the line
                // runs straight past them.
            } else {
                samen.push_back(o);
            }
        }
        r.oproepen = std::move(samen);
    }

    // Trips of frequencies.txt: their stop times are a pattern that runs
    // from each start time on, every headway. A headway of whole minutes is
    // one service repeated, any other one service per run.
    {
        std::vector<Gekozenrit> alle;
        for (std::size_t k = 0; k < ritten.size(); ++k) {
            Gekozenrit& r = ritten[k];
            const std::vector<Frequentie>& fk = frequenties[static_cast<std::size_t>(r.rit)];
            if (fk.empty() || r.oproepen.empty()) {
                alle.push_back(std::move(r));
                continue;
            }
            const std::int32_t patroonBegin = r.oproepen.front().vertrek;
            const auto verschuif = [&](std::int32_t naar) {
                Gekozenrit kopie = r;
                for (Oproep& o : kopie.oproepen) {
                    o.aankomst += naar - patroonBegin;
                    o.vertrek += naar - patroonBegin;
                }
                return kopie;
            };
            for (const Frequentie& f : fk) {
                const std::int32_t ritten = (f.eind - f.begin + f.interval - 1) / f.interval;
                if (ritten <= 0)
                    continue;
                if (f.interval % 60 == 0) {
                    Gekozenrit kopie = verschuif(f.begin);
                    kopie.herhalingen = ritten - 1;
                    kopie.interval = f.interval / 60;
                    alle.push_back(std::move(kopie));
                } else {
                    for (std::int32_t n = 0; n < ritten && n < 1000; ++n)
                        alle.push_back(verschuif(f.begin + n * f.interval));
                }
            }
        }
        ritten = std::move(alle);
    }

    // The station order: the stop sequences merged, the longest first, each
    // in the direction that agrees with what is merged already.
    std::vector<int> volgorde;
    {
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
            for (int s : reeks) {
                const auto p = plaats.find(s);
                if (p == plaats.end()) {
                    if (std::find(wachtend.begin(), wachtend.end(), s) == wachtend.end())
                        wachtend.push_back(s);
                    continue;
                }
                if (p->second <= laatst)
                    continue;  // contradicts the order; told per trip below
                volgorde.insert(volgorde.begin() + p->second, wachtend.begin(), wachtend.end());
                laatst = p->second + static_cast<int>(wachtend.size());
                wachtend.clear();
                plaats.clear();
                for (std::size_t q = 0; q < volgorde.size(); ++q)
                    plaats.emplace(volgorde[q], static_cast<int>(q));
            }
            volgorde.insert(volgorde.begin() + (laatst + 1), wachtend.begin(), wachtend.end());
        }
    }
    std::unordered_map<int, int> positie;
    for (std::size_t p = 0; p < volgorde.size(); ++p)
        positie.emplace(volgorde[p], static_cast<int>(p));

    // The corridor.
    int van = 0;
    int tot = static_cast<int>(volgorde.size()) - 1;
    const auto vindStation = [&](const std::string& naam, const std::vector<std::string>* codes) -> int {
        std::vector<int> treffers;
        for (std::size_t p = 0; p < volgorde.size(); ++p) {
            const Halte& h = g.haltes[static_cast<std::size_t>(volgorde[p])];
            if (h.naam == naam || h.id == naam || (codes && (*codes)[p] == naam))
                treffers.push_back(static_cast<int>(p));
        }
        if (treffers.empty()) {
            if (const int* h = zoek(g.halteIndex, naam)) {
                const auto p = positie.find(g.haltes[static_cast<std::size_t>(*h)].station);
                if (p != positie.end())
                    treffers.push_back(p->second);
            }
        }
        if (treffers.size() == 1)
            return treffers[0];
        std::string tekst = "station " + citeer(naam) +
                            (treffers.empty() ? " is not on the chosen routes" : " names several stations");
        tekst += "; the stations in route order (stop id: name):";
        for (std::size_t p = 0; p < volgorde.size(); ++p) {
            const Halte& h = g.haltes[static_cast<std::size_t>(volgorde[p])];
            tekst += "\n  " + h.id + ": " + h.naam;
        }
        throw Feedfout(tekst);
    };
    if (keuze.vanaf && keuze.tot) {
        van = vindStation(*keuze.vanaf, nullptr);
        tot = vindStation(*keuze.tot, nullptr);
        if (van > tot)
            std::swap(van, tot);
        if (van == tot)
            throw Feedfout("--between names one station twice: " + citeer(*keuze.vanaf) + " and " + citeer(*keuze.tot));
    }

    // Each trip on the order: calls that contradict it or run back in time
    // are told and left out, the consistent part kept; the corridor cuts.
    std::vector<Gekozenrit*> getekend;
    for (Gekozenrit& r : ritten) {
        std::vector<int> posities;
        for (const Oproep& o : r.oproepen)
            posities.push_back(positie.count(o.station) ? positie[o.station] : -1);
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
                    weg += (weg.empty() ? "" : ", ") + stationNaam(r.oproepen[i].station);
            }
            g.waarschuw("trip " + ritNaam(r) + ": its stop sequence contradicts the station order at " + weg +
                        "; those calls are left out");
        }
        std::vector<Stop> stops;
        std::int32_t vorigeTijd = -1;
        for (std::size_t i : houd) {
            const Oproep& o = r.oproepen[i];
            const int p = posities[i];
            if (p < van || p > tot)
                continue;
            Stop s{p, o.aankomst / 60, o.vertrek / 60, o.doorkomst, o.afstand};
            if (s.vertrek < s.aankomst) {
                g.waarschuw("trip " + ritNaam(r) + ": at " + stationNaam(o.station) + " it leaves at " +
                            klok(s.vertrek) + ", before it arrives at " + klok(s.aankomst) +
                            "; the arrival time is taken");
                s.vertrek = s.aankomst;
            }
            if (s.aankomst < vorigeTijd) {
                g.waarschuw("trip " + ritNaam(r) + ": at " + stationNaam(o.station) + " the time " +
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
    if (getekend.empty()) {
        g.meldingen << "tijdweg-gtfs: no trip of route " << routeNamen << " calls at two stations"
                    << (keuze.vanaf ? " of the corridor" : "") << " on " << schrijfDatum(dag) << '\n';
        return false;
    }

    // Kilometres: the feed's shape distances where it gives them, in the
    // unit they turn out to have, else the great-circle distances.
    const int aantal = tot - van + 1;
    std::vector<double> cirkel(static_cast<std::size_t>(aantal), 0.0);  // section above each station
    std::vector<bool> cirkelBekend(static_cast<std::size_t>(aantal), false);
    for (int p = van + 1; p <= tot; ++p) {
        const Halte& a = g.haltes[static_cast<std::size_t>(volgorde[static_cast<std::size_t>(p - 1)])];
        const Halte& b = g.haltes[static_cast<std::size_t>(volgorde[static_cast<std::size_t>(p)])];
        if (a.positie && b.positie) {
            cirkel[static_cast<std::size_t>(p - van)] = grootcirkel(a.lat, a.lon, b.lat, b.lon);
            cirkelBekend[static_cast<std::size_t>(p - van)] = true;
        }
    }
    std::vector<std::vector<double>> vorm(static_cast<std::size_t>(aantal));
    for (const Gekozenrit* r : getekend)
        for (std::size_t i = 1; i < r->stops.size(); ++i) {
            const Stop& a = r->stops[i - 1];
            const Stop& b = r->stops[i];
            if (std::abs(a.positie - b.positie) == 1 && !std::isnan(a.afstand) && !std::isnan(b.afstand))
                vorm[static_cast<std::size_t>(std::max(a.positie, b.positie) - van)].push_back(std::abs(b.afstand - a.afstand));
        }
    std::vector<double> sectie(static_cast<std::size_t>(aantal), 0.0);
    double somVorm = 0;
    double somCirkel = 0;
    std::vector<double> mediaan(static_cast<std::size_t>(aantal), NAN);
    for (std::size_t i = 1; i < vorm.size(); ++i) {
        if (vorm[i].empty())
            continue;
        std::nth_element(vorm[i].begin(), vorm[i].begin() + static_cast<std::ptrdiff_t>(vorm[i].size() / 2), vorm[i].end());
        mediaan[i] = vorm[i][vorm[i].size() / 2];
        if (cirkelBekend[i]) {
            somVorm += mediaan[i];
            somCirkel += cirkel[i];
        }
    }
    // The track is a little longer than the straight line: metres give about
    // 1000 to 1500 times the great-circle kilometres, kilometres 1 to 1.5,
    // miles 0.62 to 0.93.
    double eenheid = 0;  // kilometres per unit of shape_dist_traveled
    std::string eenheidNaam;
    if (somCirkel > 0 && somVorm > 0) {
        const double r = somVorm / somCirkel;
        if (r > 100) {
            eenheid = 0.001;
            eenheidNaam = "metres";
        } else if (r >= 0.87) {
            eenheid = 1;
            eenheidNaam = "kilometres";
        } else if (r >= 0.4) {
            eenheid = 1.609344;
            eenheidNaam = "miles";
        } else {
            g.waarschuw("shape_dist_traveled is in no unit tijdweg knows (" + std::to_string(r) +
                        " per great-circle kilometre); the kilometres are great-circle distances");
        }
    }
    bool zonderPositie = false;
    for (std::size_t i = 1; i < sectie.size(); ++i) {
        if (eenheid > 0 && !std::isnan(mediaan[i]))
            sectie[i] = mediaan[i] * eenheid;
        else if (cirkelBekend[i])
            sectie[i] = cirkel[i];
        else {
            sectie[i] = 1;
            zonderPositie = true;
        }
    }
    if (zonderPositie)
        g.waarschuw("some stations have no position and no shape distance; they are drawn 1 km apart");
    std::vector<double> km(static_cast<std::size_t>(aantal), 0.0);
    for (std::size_t i = 1; i < km.size(); ++i)
        km[i] = km[i - 1] + sectie[i];

    // Codes and single track.
    std::vector<std::string> namen;
    for (int p = van; p <= tot; ++p)
        namen.push_back(stationNaam(volgorde[static_cast<std::size_t>(p)]));
    const std::vector<std::string> codes = maakStationCodes(namen);
    std::vector<bool> enkel(static_cast<std::size_t>(aantal), false);
    {
        std::vector<std::string> alleCodes(volgorde.size());
        for (int p = van; p <= tot; ++p)
            alleCodes[static_cast<std::size_t>(p)] = codes[static_cast<std::size_t>(p - van)];
        std::string_view rest = keuze.enkelspoor;
        while (!rest.empty()) {
            const std::size_t komma = rest.find(',');
            const std::string_view deel = rest.substr(0, komma);
            rest = komma == std::string_view::npos ? std::string_view() : rest.substr(komma + 1);
            if (deel.empty())
                continue;
            // Names may hold a hyphen themselves: every split is tried.
            int a = -1;
            int b = -1;
            for (std::size_t streep = deel.find('-'); streep != std::string_view::npos && a < 0;
                 streep = deel.find('-', streep + 1)) {
                try {
                    a = vindStation(std::string(deel.substr(0, streep)), &alleCodes);
                    b = vindStation(std::string(deel.substr(streep + 1)), &alleCodes);
                } catch (const Feedfout&) {
                    a = -1;
                }
            }
            if (a < 0)
                throw Feedfout("--single-track " + citeer(deel) +
                               " is not a section A-B of two stations (codes, names or stop ids) on the line");
            if (a > b)
                std::swap(a, b);
            for (int p = std::max(a, van) + 1; p <= std::min(b, tot); ++p)
                enkel[static_cast<std::size_t>(p - van)] = true;
        }
    }

    // The time span and the scale.
    std::int32_t vroegst = INT32_MAX;
    std::int32_t laatst = 0;
    for (const Gekozenrit* r : getekend) {
        // Only the departure of the first call and the arrival of the last
        // are written.
        vroegst = std::min(vroegst, r->stops.front().vertrek);
        laatst = std::max(laatst, r->stops.back().aankomst + r->herhalingen * r->interval);
        for (std::size_t i = 1; i + 1 < r->stops.size(); ++i) {
            vroegst = std::min(vroegst, r->stops[i].aankomst);
            laatst = std::max(laatst, r->stops[i].vertrek + r->herhalingen * r->interval);
        }
    }
    const std::int32_t begin = vroegst / 60 * 60;
    std::int32_t eind = (laatst + 59) / 60 * 60;
    if (eind <= begin)
        eind = begin + 60;
    const int dphr = keuze.dphr > 0 ? keuze.dphr : 60 * std::clamp((4000 - 100) / (eind - begin), 1, 6);
    const double spanKm = km.back() - km.front();
    const int dpkm = keuze.dpkm > 0 ? keuze.dpkm
                                    : spanKm <= 0 ? 10 : std::clamp(static_cast<int>((3000 - 25) / spanKm), 1, 20);

    // Blocks: each direction by first departure, a dozen trips a block.
    const bool perRoute = gekozen.size() > 1;
    const auto isStoptrein = [&](const Gekozenrit& r) {
        for (std::size_t i = 1; i < r.stops.size(); ++i)
            if (std::abs(r.stops[i].positie - r.stops[i - 1].positie) > 1 || r.stops[i].doorkomst)
                return false;
        return true;
    };
    static constexpr const char* routeKleur[] = {"kR", "kB", "", "kG"};
    static constexpr const char* kleurNaam[] = {"red", "teal", "black", "green"};
    const auto token = [&](const Gekozenrit& r) -> std::string {
        const std::string herhaling = std::to_string(r.herhalingen) + "x" + std::to_string(r.interval);
        if (perRoute)
            return herhaling +
                   routeKleur[routeNummer[static_cast<std::size_t>(g.ritten[static_cast<std::size_t>(r.rit)].route)] % 4];
        return herhaling + (isStoptrein(r) ? "kB" : "kR");
    };

    // The header.
    std::string titel;
    std::set<std::string> agencies;
    for (int ri : gekozen) {
        const Route& r = g.routes[static_cast<std::size_t>(ri)];
        std::string naam = r.kort;
        if (!r.lang.empty())
            naam += (naam.empty() ? "" : " ") + r.lang;
        if (naam.empty())
            naam = r.id;
        titel += (titel.empty() ? "" : " + ") + naam;
        if (!r.agency.empty())
            agencies.insert(r.agency);
    }
    std::string agencyTekst;
    for (const std::string& a : agencies)
        agencyTekst += (agencyTekst.empty() ? "" : ", ") + a;
    uit << kopRegel(titel + (agencyTekst.empty() ? "" : " (" + agencyTekst + ")")) << '\n';
    uit << "Trains of " << weekdagNaam(dag) << " " << schrijfDatum(dag);
    if (keuze.datum)
        uit << ", the day asked for";
    else
        uit << ", the day with the most trips in the feed (" << meeste << ")";
    std::int64_t rittenAantal = 0;
    for (const Gekozenrit* r : getekend)
        rittenAantal += 1 + r->herhalingen;
    uit << "; " << rittenAantal << " trips\n";
    uit << "Converted by tijdweg-gtfs from " << schoon(basisnaam(g.feedNaam)) << ", routes " << routeNamen;
    if (eenheid > 0)
        uit << "; kilometres from shape_dist_traveled in " << eenheidNaam;
    else
        uit << "; kilometres as the crow flies";
    uit << '\n';
    if (perRoute) {
        uit << "Colours:";
        for (std::size_t k = 0; k < gekozen.size(); ++k) {
            const Route& r = g.routes[static_cast<std::size_t>(gekozen[k])];
            uit << (k == 0 ? " " : ", ") << kleurNaam[k % 4] << " " << schoon(r.kort.empty() ? r.id : r.kort);
        }
        uit << '\n';
    } else {
        uit << "Colours: teal stops at every station, red does not\n";
    }
    uit << "#begintijd=" << klok(begin) << '\n';
    uit << "#eindtijd=" << klok(eind) << '\n';
    uit << "#dpkm=" << dpkm << '\n';
    uit << "#dphr=" << dphr << '\n';
    uit << "Stations:\n";
    std::size_t codeBreedte = 0;
    for (const std::string& c : codes)
        codeBreedte = std::max(codeBreedte, breedte(c));
    for (std::size_t i = 0; i < codes.size(); ++i)
        uit << vulAan(codes[i], codeBreedte) << " = " << namen[i] << '\n';
    uit << '\n';

    // The stations.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        std::string regel = vulAan(codes[i], codeBreedte) + " " + schrijfKm(km[i]);
        if (i > 0 && enkel[i])
            regel += " 1";
        uit << regel << '\n';
    }

    for (int richting = 0; richting < 2; ++richting) {
        std::vector<const Gekozenrit*> deze;
        for (const Gekozenrit* r : getekend)
            if (r->omlaag == (richting == 0))
                deze.push_back(r);
        std::stable_sort(deze.begin(), deze.end(), [](const Gekozenrit* a, const Gekozenrit* b) {
            return a->stops.front().vertrek < b->stops.front().vertrek;
        });
        constexpr std::size_t perBlok = 12;
        for (std::size_t b0 = 0; b0 < deze.size(); b0 += perBlok) {
            const std::vector<const Gekozenrit*> blok(deze.begin() + static_cast<std::ptrdiff_t>(b0),
                                                      deze.begin() + static_cast<std::ptrdiff_t>(std::min(deze.size(), b0 + perBlok)));
            // Per position: 0 no row, 1 one row, 2 an arrival and a departure row.
            std::vector<int> rijen(static_cast<std::size_t>(aantal), 0);
            struct Cel {
                std::string boven;
                std::string onder;
            };
            std::vector<std::vector<Cel>> cellen(blok.size(), std::vector<Cel>(static_cast<std::size_t>(aantal)));
            for (std::size_t k = 0; k < blok.size(); ++k) {
                const std::vector<Stop>& stops = blok[k]->stops;
                for (std::size_t i = 0; i < stops.size(); ++i) {
                    const Stop& s = stops[i];
                    const std::size_t p = static_cast<std::size_t>(s.positie - van);
                    Cel& c = cellen[k][p];
                    rijen[p] = std::max(rijen[p], 1);
                    if (i == 0)
                        c.boven = metLetter('V', s.vertrek);
                    else if (i + 1 == stops.size())
                        c.boven = metLetter('A', s.aankomst);
                    else if (s.doorkomst)
                        c.boven = metLetter('D', s.aankomst);
                    else if (s.vertrek - s.aankomst == 1)
                        c.boven = klok(s.vertrek);
                    else if (s.vertrek == s.aankomst)
                        c.boven = metLetter('V', s.vertrek);
                    else {
                        c.boven = metLetter('A', s.aankomst);
                        c.onder = metLetter('V', s.vertrek);
                        rijen[p] = 2;
                    }
                }
            }
            std::size_t veld = 5;
            for (const Gekozenrit* r : blok)
                veld = std::max(veld, token(*r).size());
            for (const auto& rit : cellen)
                for (const Cel& c : rit)
                    veld = std::max({veld, c.boven.size(), c.onder.size()});
            ++veld;
            std::size_t breed = 1;
            for (std::size_t p = 0; p < rijen.size(); ++p)
                if (rijen[p] > 0)
                    breed = std::max(breed, codes[p].size());
            breed += 2;

            uit << "\n# " << (richting == 0 ? codes.front() + " to " + codes.back() : codes.back() + " to " + codes.front())
                << ", trips";
            for (const Gekozenrit* r : blok) {
                uit << ' ' << schoon(g.ritten[static_cast<std::size_t>(r->rit)].naam);
                if (r->herhalingen > 0)
                    uit << " (" << r->herhalingen + 1 << " times every " << r->interval << " min)";
            }
            uit << '\n';
            std::string kop = vulAanBytes("@", breed);
            for (std::size_t k = 0; k < blok.size(); ++k)
                kop += k + 1 == blok.size() ? token(*blok[k]) : vulAanBytes(token(*blok[k]), veld);
            uit << kop << '\n';
            const auto schrijfRij = [&](std::size_t p, bool onder) {
                std::string regel = vulAanBytes(codes[p], breed);
                for (std::size_t k = 0; k < blok.size(); ++k)
                    regel += vulAanBytes(onder ? cellen[k][p].onder : cellen[k][p].boven, veld);
                while (!regel.empty() && regel.back() == ' ')
                    regel.pop_back();
                uit << regel << '\n';
            };
            for (int i = 0; i < aantal; ++i) {
                const std::size_t p = static_cast<std::size_t>(richting == 0 ? i : aantal - 1 - i);
                if (rijen[p] == 0)
                    continue;
                schrijfRij(p, false);
                if (rijen[p] == 2)
                    schrijfRij(p, true);
            }
        }
    }
    return true;
}

std::optional<std::int32_t> leesDatum(std::string_view tekst)
{
    std::string cijfers;
    if (tekst.size() == 10 && tekst[4] == '-' && tekst[7] == '-')
        cijfers = std::string(tekst.substr(0, 4)) + std::string(tekst.substr(5, 2)) + std::string(tekst.substr(8, 2));
    else if (tekst.size() == 8)
        cijfers = tekst;
    else
        return std::nullopt;
    if (!std::all_of(cijfers.begin(), cijfers.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int j = std::stoi(cijfers.substr(0, 4));
    const int m = std::stoi(cijfers.substr(4, 2));
    const int d = std::stoi(cijfers.substr(6, 2));
    static constexpr int lengte[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool schrikkel = (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
    if (m < 1 || m > 12 || d < 1 || d > lengte[m - 1] + (m == 2 && schrikkel ? 1 : 0))
        return std::nullopt;
    // Days from the civil date (H. Hinnant's algorithm).
    const int y = j - (m <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::string schrijfDatum(std::int32_t dag)
{
    const int z = dag + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    const int y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

} // namespace tijdweg::gtfs
