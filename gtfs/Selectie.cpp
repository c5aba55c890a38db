/*
 * Chooses what a conversion draws and prepares its trips: route names become indices, a day is
 * given or found as the busiest, and the trips of that day get their calls. Three later steps
 * rework those calls, and their order counts: ordenOproepen has to sort and merge first, because
 * zetOverMiddernacht compares neighbouring calls and breidFrequentiesUit takes the first call's
 * departure as the start of its pattern. Times of calls are in seconds here. Input that cannot be
 * used throws Feedfout, and trouble that can be skipped is told through waarschuw.
 */
#include "gtfs/Stappen.h"
#include "gtfs/Tekstvorm.h"

#include <algorithm>

namespace tijdweg::gtfs {

std::vector<int> kiesRoutes(const Feedindex& g, const std::vector<std::string>& namen)
{
    std::vector<int> gekozen;
    for (const std::string& naam : namen) {
        std::vector<int> treffers;
        // An id match settles the name at once, so a route can still be picked by id when other
        // routes carry the same text as a short or long name.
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
        // A route named twice, or by id and by name, is kept once at its first place; that order
        // later gives the colours of the legend.
        if (std::find(gekozen.begin(), gekozen.end(), treffers[0]) == gekozen.end())
            gekozen.push_back(treffers[0]);
    }
    return gekozen;
}

std::string routeNamenVan(const Feedindex& g, const std::vector<int>& gekozen)
{
    constexpr std::size_t genoemd = 10;
    std::string namen;
    for (std::size_t k = 0; k < gekozen.size() && k < genoemd; ++k)
        namen += (namen.empty() ? "" : ", ") + citeer(schoon(g.routes[static_cast<std::size_t>(gekozen[k])].id));
    if (gekozen.size() > genoemd)
        namen += " and " + std::to_string(gekozen.size() - genoemd) + " more";
    return namen;
}

std::int64_t aantalRuns(const std::vector<Frequentie>& frequenties)
{
    if (frequenties.empty())
        return 1;
    // Rounding up counts the starts before `eind`, which is itself no start. From 21600 to 25200
    // at 1500 seconds gives (3600 + 1499) / 1500 = 3, at 0, 1500 and 3000 seconds; at 1200 it is
    // also 3, since 3600 falls on the end. The interval must not be zero.
    std::int64_t n = 0;
    for (const Frequentie& f : frequenties)
        n += (f.eind - f.begin + f.interval - 1) / f.interval;
    return n;
}

std::optional<Periode> dienstPeriode(const Feedindex& g, const std::vector<std::int64_t>& runsPerDienst)
{
    std::int32_t van = INT32_MAX;
    std::int32_t tot = INT32_MIN;
    for (std::size_t s = 0; s < g.diensten.size(); ++s) {
        if (runsPerDienst[s] == 0)
            continue;
        const Dienst& d = g.diensten[s];
        if (d.begin <= d.eind) {
            van = std::min(van, d.begin);
            tot = std::max(tot, d.eind);
        }
        // Exceptions of either kind widen the span, since `soort` is not looked at. That does not
        // change a count in kiesDag, which asks rijdt about each day.
        for (const auto& [u, soort] : d.uitzonderingen) {
            van = std::min(van, u);
            tot = std::max(tot, u);
        }
    }
    // The feed's own period of validity, where feed_info.txt gives it.
    for (const auto& [b, e] : g.leesFeedperiodes()) {
        // These bounds can narrow the span but not empty it: a start after `tot`, an end before
        // `van` or a reversed pair is ignored. With days 100 to 200, a feed period of 150 to 300
        // leaves 150 to 200, and one of 300 to 400 leaves the span as it was.
        if (b && (!e || *b <= *e) && *b <= tot)
            van = std::max(van, *b);
        if (e && (!b || *b <= *e) && *e >= van)
            tot = std::min(tot, *e);
    }
    if (van > tot)
        return std::nullopt;
    return Periode{van, tot};
}

std::optional<Dagkeuze> kiesDag(const Feedindex& g, const std::optional<std::string>& datum,
                                const std::vector<std::int64_t>& runsPerDienst)
{
    if (datum) {
        const auto d = leesDatum(*datum);
        if (!d || datum->size() != 10)
            throw Feedfout("--date " + citeer(*datum) + " is not a date YYYY-MM-DD");
        return Dagkeuze{*d, 0};
    }
    const std::optional<Periode> periode = dienstPeriode(g, runsPerDienst);
    if (!periode)
        return std::nullopt;
    // A feed is valid for a few years at most; a wider span is an error
    // in a calendar, and counting it day by day would take long.
    const std::int32_t van = periode->van;
    // The sum is done in 64 bits because a date near the top of the 32-bit range would overflow.
    // Both ends count, so at most 3661 days are tried.
    const auto tot = static_cast<std::int32_t>(std::min<std::int64_t>(periode->tot, std::int64_t{van} + 3660));
    Dagkeuze keuze{van, 0};
    for (std::int32_t d = van; d <= tot; ++d) {
        std::int64_t n = 0;
        for (std::size_t s = 0; s < g.diensten.size(); ++s)
            if (runsPerDienst[s] > 0 && g.rijdt(static_cast<int>(s), d))
                n += runsPerDienst[s];
        // Strictly greater, so the earliest of equally busy days wins. If no day has runs, the
        // first day of the period stays with a count of 0.
        if (n > keuze.meeste) {
            keuze.meeste = n;
            keuze.dag = d;
        }
    }
    return keuze;
}

std::vector<Gekozenrit> kiesRitten(const Feedindex& g, const std::function<bool(int)>& gekozen, std::int32_t dag)
{
    // Maps a trip of the feed to its place in `ritten`, -1 when it is not taken, so that each stop
    // time finds its trip without a search.
    std::vector<int> keuzeVanRit(g.ritten.size(), -1);
    std::vector<Gekozenrit> ritten;
    for (std::size_t i = 0; i < g.ritten.size(); ++i) {
        const Rit& r = g.ritten[i];
        if (gekozen(static_cast<int>(i)) && g.rijdt(r.dienst, dag)) {
            keuzeVanRit[i] = static_cast<int>(ritten.size());
            ritten.push_back({static_cast<int>(i), {}, {}, true});
        }
    }
    if (ritten.empty())
        return ritten;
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
                         // Call 10,001 marks the trip as too long and takes its calls off the
                         // joint count. The swap frees the memory, which clear() would keep as
                         // capacity. Later calls of the trip are dropped above, and the trip stays
                         // in the result without calls.
                         if (k.oproepen.size() == meesteOproepen) {
                             k.teLang = true;
                             oproepenSamen -= k.oproepen.size();
                             std::vector<Oproep>().swap(k.oproepen);
                             return {};
                         }
                         if (++oproepenSamen > meesteOproepenSamen)
                             throw Feedfout(g.feed.plaats("stop_times.txt") +
                                            ": the chosen trips have more than 2,000,000 stop times on " +
                                            schrijfDatum(dag) + ", more than any railway line has");
                         k.oproepen.push_back(o);
                         return {};
                     },
                     true);
    for (const Gekozenrit& r : ritten)
        if (r.teLang)
            g.waarschuw("a trip of more than 10,000 stop times",
                        "trip " + g.ritNaam(r.rit) +
                            " has more than 10,000 stop times, more than any train calls at; it is left out");
    return ritten;
}

std::vector<int> stationsVanNaam(const Feedindex& g, const std::string& naam)
{
    std::vector<int> stations;
    // A stop id does not end the search: stations found by name are added too, each station once
    // even when several of its stops carry the name.
    if (const int* h = zoek(g.halteIndex, naam))
        stations.push_back(g.haltes[static_cast<std::size_t>(*h)].station);
    for (const Halte& h : g.haltes)
        if (h.naam == naam && std::find(stations.begin(), stations.end(), h.station) == stations.end())
            stations.push_back(h.station);
    return stations;
}

std::vector<bool> rittenDoorCorridor(const Feedindex& g, const std::vector<int>& a, const std::vector<int>& b)
{
    std::vector<std::uint8_t> bij(g.ritten.size(), 0);  // bit 1: calls at a, bit 2: at b
    std::vector<std::uint8_t> rol(g.haltes.size(), 0);
    for (int s : a)
        rol[static_cast<std::size_t>(s)] |= 1;
    for (int s : b)
        rol[static_cast<std::size_t>(s)] |= 2;
    g.leesStoptijden(
        [&](int rit) {
            return isSpoorweg(g.routes[static_cast<std::size_t>(g.ritten[static_cast<std::size_t>(rit)].route)].type);
        },
        [&](int rit, const Oproep& o, std::int64_t) -> std::string {
            // Bits gather over the whole pass, so the direction of travel and the order of rows do
            // not matter: 1 at one end and 2 at the other make 3. A station in both lists sets
            // both bits with a single call.
            bij[static_cast<std::size_t>(rit)] |= rol[static_cast<std::size_t>(o.station)];
            return {};
        });
    std::vector<bool> uit(g.ritten.size());
    for (std::size_t i = 0; i < bij.size(); ++i)
        uit[i] = bij[i] == 3;
    return uit;
}

void ordenOproepen(const Feedindex& g, std::vector<Gekozenrit>& ritten)
{
    for (Gekozenrit& r : ritten) {
        std::stable_sort(r.oproepen.begin(), r.oproepen.end(),
                         [](const Oproep& a, const Oproep& b) { return a.volgorde < b.volgorde; });
        std::vector<Oproep> samen;
        for (const Oproep& o : r.oproepen) {
            // This test must come before the one on stations, or a repeated stop_sequence at the
            // same station would be merged without a warning.
            if (!samen.empty() && samen.back().volgorde == o.volgorde) {
                g.waarschuw("a stop_sequence given twice in a trip",
                            "trip " + g.ritNaam(r.rit) + ": stop_sequence " + std::to_string(o.volgorde) +
                                " is given twice; the second is left out");
            } else if (!samen.empty() && samen.back().station == o.station) {
                // The merged call keeps the first arrival and takes the last departure: in at
                // 10:00 on one platform and out at 10:05 from another is one halt of five minutes.
                // It counts as a passage only if both parts are.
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
}

namespace {

// In seconds, as the calls' times are; the parameter `dag` of kiesRitten is a day number instead.
constexpr std::int32_t dag = 24 * 3600;
// No train runs for longer than a week; further steps back are errors.
constexpr std::int32_t maxDagenErbij = 7;

// Whether a step of `tijd` seconds over `km` (when known) fits a train: no
// faster than any railway runs, and, on a leg of some length, not slower
// than walking. Without positions only a step back of many hours counts as
// a new day, so that a time merely written wrong is not taken for one.
bool aannemelijk(std::optional<double> km, std::int32_t tijd, std::int32_t terug)
{
    if (tijd <= 0 || tijd > 20 * 3600)
        return false;
    if (!km)
        return terug >= 6 * 3600;
    // In km/h. 30 km in 20 minutes is 90 and passes; 30 km in 10 hours is 3 and does not, while 2
    // km in an hour passes because short legs have no lower limit.
    const double snelheid = *km / (tijd / 3600.0);
    return snelheid <= 400 && (*km < 5 || snelheid >= 5);
}

} // namespace

void zetOverMiddernacht(const Feedindex& g, std::vector<Gekozenrit>& ritten)
{
    for (Gekozenrit& r : ritten) {
        std::int32_t erbij = 0;
        std::string waar;
        for (std::size_t i = 0; i < r.oproepen.size(); ++i) {
            Oproep& o = r.oproepen[i];
            o.aankomst += erbij;
            o.vertrek += erbij;
            if (i > 0) {
                const Oproep& vorige = r.oproepen[i - 1];
                // Leaving at 23:55 (86100) and arriving at 00:05 (300) gives a step back of 85800
                // seconds, and with a day added a ride of 300 + 86400 - 86100 = 600 seconds for
                // aannemelijk to judge.
                const std::int32_t terug = vorige.vertrek - o.aankomst;
                if (terug > 0 && erbij < maxDagenErbij * dag &&
                    aannemelijk(g.afstand(vorige.station, o.station), o.aankomst + dag - vorige.vertrek, terug)) {
                    if (waar.empty())
                        waar = g.stationNaam(o.station) + " (" + klok(o.aankomst / 60) + " after " +
                               klok(vorige.vertrek / 60) + ")";
                    erbij += dag;
                    o.aankomst += dag;
                    o.vertrek += dag;
                }
            }
            // A stop that spans midnight: it leaves at a time before it arrives.
            if (o.vertrek < o.aankomst && o.aankomst - o.vertrek >= 6 * 3600 && erbij < maxDagenErbij * dag) {
                if (waar.empty())
                    waar = g.stationNaam(o.station) + " (leaves " + klok(o.vertrek / 60) + " after arriving " +
                           klok(o.aankomst / 60) + ")";
                // The arrival stays on its own day: arriving at 23:58 and leaving at 00:02 moves
                // the departure and the calls after it. The six-hour bound above keeps a small
                // slip from counting as midnight.
                erbij += dag;
                o.vertrek += dag;
            }
        }
        if (!waar.empty())
            g.waarschuw("trip " + g.ritNaam(r.rit) + ": its times start again after midnight at " + waar +
                        " without 24 hours added; it is taken as running into the next day");
    }
}

std::vector<Gekozenrit> breidFrequentiesUit(const Feedindex& g, std::vector<Gekozenrit> ritten,
                                            const Frequenties& frequenties)
{
    // Their stop times are a pattern that runs from each start time on,
    // every headway. The copies are bounded by their calls, whatever the
    // headways ask.
    std::vector<Gekozenrit> alle;
    std::int64_t oproepen = 0;
    std::int64_t weggelaten = 0;
    for (Gekozenrit& r : ritten) {
        const std::vector<Frequentie>& fk = frequenties[static_cast<std::size_t>(r.rit)];
        if (fk.empty() || r.oproepen.empty()) {
            alle.push_back(std::move(r));
            continue;
        }
        const std::int32_t patroonBegin = r.oproepen.front().vertrek;
        // Shifts the whole pattern so that its first departure falls on `naar`: a pattern leaving
        // at 08:00 and started at 06:00 moves back two hours. It also counts the calls copied,
        // which the limits below rely on.
        const auto verschuif = [&](std::int32_t naar) {
            Gekozenrit kopie = r;
            for (Oproep& o : kopie.oproepen) {
                o.aankomst += naar - patroonBegin;
                o.vertrek += naar - patroonBegin;
            }
            oproepen += static_cast<std::int64_t>(kopie.oproepen.size());
            return kopie;
        };
        std::int64_t afgekapt = 0;
        for (const Frequentie& f : fk) {
            const std::int32_t runs = (f.eind - f.begin + f.interval - 1) / f.interval;
            if (runs <= 0)
                continue;
            // Tested before the copy, so the last copy may run past the limit by less than its own
            // length.
            if (oproepen >= maxOproepenUitFrequenties) {
                weggelaten += f.interval % 60 == 0 ? 1 : runs;
            } else if (f.interval % 60 == 0) {
                // From 06:00 to 07:00 at 600 seconds is 6 runs, written as one service with 5
                // repeats every 10 minutes. At 450 seconds the 8 runs become 8 separate services,
                // since `interval` holds whole minutes.
                Gekozenrit kopie = verschuif(f.begin);
                kopie.herhalingen = runs - 1;
                kopie.interval = f.interval / 60;
                alle.push_back(std::move(kopie));
            } else {
                std::int32_t n = 0;
                for (; n < runs && n < maxRunsPerFrequentie && oproepen < maxOproepenUitFrequenties; ++n)
                    alle.push_back(verschuif(f.begin + n * f.interval));
                // Tells the two limits apart: stopping at the bound per period is told per trip,
                // running out of calls once at the end for the whole feed.
                if (n < runs && n == maxRunsPerFrequentie)
                    afgekapt += runs - n;
                else
                    weggelaten += runs - n;
            }
        }
        if (afgekapt > 0)
            g.waarschuw("trip " + g.ritNaam(r.rit) + ": frequencies.txt runs it more than " +
                        std::to_string(maxRunsPerFrequentie) + " times in a period with a headway of seconds; " +
                        std::to_string(afgekapt) + " runs after the first " + std::to_string(maxRunsPerFrequentie) +
                        " of each such period are left out");
    }
    if (weggelaten > 0)
        g.waarschuw("frequencies.txt gives more runs than a timetable can hold (" +
                    std::to_string(maxOproepenUitFrequenties) + " calls); " + std::to_string(weggelaten) +
                    " more runs are left out");
    return alle;
}

} // namespace tijdweg::gtfs
