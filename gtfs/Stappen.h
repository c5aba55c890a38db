#pragma once

#include "gtfs/Feedindex.h"
#include "gtfs/Omzetting.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The steps of one conversion, in the order Omzetter::schrijfDienstregeling
// takes them: which routes, which day, which trips and their calls, the
// station order and the stretch of it, each trip laid on that stretch, the
// kilometres, the stations' codes, the scale, and the file.
namespace tijdweg::gtfs {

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
};

// The routes named on the command line, by index; throws Feedfout with the
// candidates when a name matches none or several.
std::vector<int> kiesRoutes(const Feedindex& g, const std::vector<std::string>& namen);
// The routes' ids quoted for messages: "'ic', 'spr'".
std::string routeNamenVan(const Feedindex& g, const std::vector<int>& gekozen);

// How many runs a trip makes: one, or those of its frequencies.
std::int64_t aantalRuns(const std::vector<Frequentie>& frequenties);

// The first and the last day the calendar (and feed_info.txt) gives the
// services that have runs (`runsPerDienst`, by service); nullopt for none.
struct Periode {
    std::int32_t van = 0;
    std::int32_t tot = 0;
};
std::optional<Periode> dienstPeriode(const Feedindex& g, const std::vector<std::int64_t>& runsPerDienst);

struct Dagkeuze {
    std::int32_t dag = 0;
    std::int64_t meeste = 0;  // the runs of that day, when it was chosen as the busiest
};
// The day asked for, or else the one with the most runs (`runsPerDienst`
// by service); nullopt when the calendar gives none of them a day.
std::optional<Dagkeuze> kiesDag(const Feedindex& g, const std::optional<std::string>& datum,
                                const std::vector<std::int64_t>& runsPerDienst);

// The trips `gekozen` takes that run on `dag`, with their calls from one
// pass over stop_times.
std::vector<Gekozenrit> kiesRitten(const Feedindex& g, const std::function<bool(int)>& gekozen, std::int32_t dag);

// The stations a name or stop id of the command line means (a stop stands
// for its station); empty when none.
std::vector<int> stationsVanNaam(const Feedindex& g, const std::string& naam);
// By trip: the railway trips that call at one of the stations `a` and one
// of `b`, from one pass over stop_times.
std::vector<bool> rittenDoorCorridor(const Feedindex& g, const std::vector<int>& a, const std::vector<int>& b);

// Each trip's calls in the order of stop_sequence, two stops of one station
// taken together, calls without a time left out.
void ordenOproepen(const Feedindex& g, std::vector<Gekozenrit>& ritten);

// Trips whose clock starts again after midnight without +24 h (a time
// before the one before it) taken as running into the next day, where that
// gives them a plausible speed: 24 hours added from that call on, said once
// per trip. Other times that run back are left to legOpVolgorde.
void zetOverMiddernacht(const Feedindex& g, std::vector<Gekozenrit>& ritten);

// Most runs a headway of seconds (not whole minutes) is written as; the
// rest is left out with a warning.
constexpr std::int32_t maxRunsPerFrequentie = 1000;
// Most calls all runs of frequencies.txt together are copied into; the runs
// beyond are left out with a warning.
constexpr std::int64_t maxOproepenUitFrequenties = 200000;
// Trips of frequencies.txt as the services they make: a headway of whole
// minutes one service repeated, any other one service per run.
std::vector<Gekozenrit> breidFrequentiesUit(const Feedindex& g, std::vector<Gekozenrit> ritten,
                                            const Frequenties& frequenties);

// The stations of the line in order, as stop indices, with each one's position.
struct Stationsvolgorde {
    std::vector<int> stations;
    std::unordered_map<int, int> positie;
    std::unordered_set<int> weggelaten;  // stations of branches left out
};
Stationsvolgorde maakStationsvolgorde(const Feedindex& g, const std::vector<Gekozenrit>& ritten);

// Branches: where trips part into two ways that no trip runs both of (two
// termini at one end, a fork), the line keeps the way most trips run (or
// the one through `keuze.via` and the --between stations); the stations of
// the others are left out of the order, and one line per route and branch
// says which, how many trips call there, and how to draw it instead.
void kiesHoofdlijn(const Feedindex& g, Stationsvolgorde& v, const std::vector<Gekozenrit>& ritten, const Keuze& keuze);

// The codes the file of the whole line would show: names for options too.
std::vector<std::string> lijnCodes(const Feedindex& g, const Stationsvolgorde& v);

// The position of a station named by its name, stop id, or (with `codes`,
// by position) its code; throws Feedfout listing the stations otherwise.
int vindStation(const Feedindex& g, const Stationsvolgorde& v, const std::string& naam,
                const std::vector<std::string>* codes);

// The stretch of the order that is drawn, both ends included.
struct Corridor {
    int van = 0;
    int tot = 0;
    int aantal() const { return tot - van + 1; }
};
Corridor kiesCorridor(const Feedindex& g, const Stationsvolgorde& v, const Keuze& keuze);

// Each trip laid on the order: calls that contradict it or run back in time
// are told and left out; the corridor cuts. The trips that keep two stops.
std::vector<Gekozenrit*> legOpVolgorde(const Feedindex& g, std::vector<Gekozenrit>& ritten,
                                       const Stationsvolgorde& v, Corridor c);

struct Kilometers {
    std::vector<double> km;   // by position in the corridor
    std::string eenheid;      // of shape_dist_traveled; "" for great-circle distances
};
Kilometers berekenKilometers(const Feedindex& g, const Stationsvolgorde& v, Corridor c,
                             const std::vector<Gekozenrit*>& getekend);

struct Stationslijst {
    std::vector<std::string> namen;  // by position in the corridor
    std::vector<std::string> codes;
    std::vector<bool> enkel;         // the section above the station is single track
};
Stationslijst maakStationslijst(const Feedindex& g, const Stationsvolgorde& v, Corridor c,
                                const std::string& enkelspoor);

struct Schaal {
    std::int32_t begin = 0;  // minutes, whole hours
    std::int32_t eind = 0;
    int dphr = 0;
    int dpkm = 0;
};
Schaal kiesSchaal(const std::vector<Gekozenrit*>& getekend, const std::vector<double>& km, const Keuze& keuze);

// The name a service gets in its block's #naam line, one word:
// trip_short_name, else the headsign and the first departure, else the id.
std::string dienstNaam(const Feedindex& g, const Gekozenrit& rit);

// Everything the file is written from.
struct Omzetresultaat {
    const Keuze& keuze;
    const std::vector<int>& gekozen;
    const std::vector<int>& routeNummer;
    bool kleurPerRoute;           // else by stopping pattern
    const std::string& titel;     // "" for the routes' names
    Dagkeuze dag;
    Corridor corridor;
    const std::vector<Gekozenrit*>& getekend;
    const Kilometers& kilometers;
    const Stationslijst& stations;
    Schaal schaal;
};
void schrijfTijdweg(const Feedindex& g, const Omzetresultaat& r, std::ostream& uit);

} // namespace tijdweg::gtfs
