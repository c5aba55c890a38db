#pragma once

#include "gtfs/Feed.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tijdweg::gtfs {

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
    std::string id;
    bool kortGegeven = false;  // the name is a trip_short_name
    std::string kopbord;       // trip_headsign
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

struct Frequentie {
    std::int32_t begin = 0;  // seconds
    std::int32_t eind = 0;
    std::int32_t interval = 0;
};

// The runs of frequencies.txt, by trip index.
using Frequenties = std::vector<std::vector<Frequentie>>;

bool isSpoorweg(int type);

// The great-circle distance in kilometres between two positions in degrees.
double grootcirkel(double lat1, double lon1, double lat2, double lon2);

// The small tables of a feed, read once, with the readers of the larger
// ones (stop_times.txt, frequencies.txt, the calendar) for when they are
// needed. Warnings go to `meldingen` as they are found.
struct Feedindex {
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

    // Reads stops.txt, agency.txt, routes.txt and trips.txt.
    Feedindex(Feed& f, std::string n, std::ostream& m);

    Tabellezer::Waarschuwing waarschuwer() const
    {
        return [this](const std::string& tekst) { meldingen << tekst << '\n'; };
    }

    void waarschuw(const std::string& tekst) const { meldingen << "tijdweg-gtfs: warning: " << tekst << '\n'; }

    // Warnings of one kind that can come once a row: the first few are
    // told, the rest only counted, for one line at the end.
    static constexpr std::int64_t meestePerSoort = 5;
    mutable std::map<std::string, std::int64_t> soorten;
    void waarschuw(const std::string& soort, const std::string& tekst) const
    {
        if (++soorten[soort] <= meestePerSoort)
            waarschuw(tekst);
    }
    void zegWeggelaten() const
    {
        for (const auto& [soort, aantal] : soorten)
            if (aantal > meestePerSoort)
                waarschuw(std::to_string(aantal - meestePerSoort) + " more like this: " + soort);
        soorten.clear();
    }

    void vereis(const Tabellezer& t, const std::string& naam) const
    {
        if (!t.bestaat())
            throw Feedfout(feedNaam + ": the required file " + naam + " is missing");
    }

    // Kilometres as the crow flies between two stops, when both have a position.
    std::optional<double> afstand(int station1, int station2) const;

    const std::string& stationNaam(int halte) const { return haltes[static_cast<std::size_t>(halte)].naam; }
    // A trip's name quoted for messages.
    std::string ritNaam(int rit) const;

    void leesKalender();
    bool rijdt(int dienst, std::int32_t dag) const;

    // The runs of frequencies.txt of the trips `kies` takes.
    Frequenties leesFrequenties(const std::function<bool(int)>& kies) const;

    // The periods feed_info.txt gives, row by row, each end where it gives one.
    using Periode = std::pair<std::optional<std::int32_t>, std::optional<std::int32_t>>;
    std::vector<Periode> leesFeedperiodes() const;

    // One pass over stop_times.txt: each row of a trip `kies` takes is handed
    // to `neem` with the trip's index; the columns are checked first.
    // With `vormen`, the pass also sets vormVerhouding.
    void leesStoptijden(const std::function<bool(int)>& kies,
                        const std::function<std::string(int, const Oproep&, std::int64_t)>& neem,
                        bool vormen = false) const;
    // shape_dist_traveled per great-circle kilometre between consecutive
    // calls, the middle over the chosen trips and the first 100,000 such
    // pairs of the others; nullopt when the feed gives no such distances.
    mutable std::optional<double> vormVerhouding;

private:
    void leesHaltes();
    void leesRoutes();
    void leesRitten();
    int dienstVan(std::string_view id);
};

} // namespace tijdweg::gtfs
