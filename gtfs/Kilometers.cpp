#include "gtfs/Stappen.h"

#include "diagram/Instellingen.h"
#include "gtfs/Tekstvorm.h"
#include "timetable/Kolommen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace tijdweg::gtfs {

namespace {

// No section between two stations of one line is longer.
constexpr double maxSectieKm = 2000;

// The scale: pixels between the trains of the busiest hour at a station, on
// the average over the hour; pixels per section of the line on the average
// (a station's label is about 20 high); the least height of the lines.
constexpr int treinAfstandPx = 12;
constexpr double sectiePx = 40;
constexpr double minHoogtePx = 400;

} // namespace

Kilometers berekenKilometers(const Feedindex& g, const Stationsvolgorde& v, Corridor c,
                             const std::vector<Gekozenrit*>& getekend)
{
    // The feed's shape distances where it gives them, in the unit they turn
    // out to have, else the great-circle distances.
    const int aantal = c.aantal();
    std::vector<double> cirkel(static_cast<std::size_t>(aantal), 0.0);  // section above each station
    std::vector<bool> cirkelBekend(static_cast<std::size_t>(aantal), false);
    for (int p = c.van + 1; p <= c.tot; ++p) {
        const Halte& a = g.haltes[static_cast<std::size_t>(v.stations[static_cast<std::size_t>(p - 1)])];
        const Halte& b = g.haltes[static_cast<std::size_t>(v.stations[static_cast<std::size_t>(p)])];
        if (a.positie && b.positie) {
            cirkel[static_cast<std::size_t>(p - c.van)] = grootcirkel(a.lat, a.lon, b.lat, b.lon);
            cirkelBekend[static_cast<std::size_t>(p - c.van)] = true;
        }
    }
    std::vector<std::vector<double>> vorm(static_cast<std::size_t>(aantal));
    for (const Gekozenrit* r : getekend)
        for (std::size_t i = 1; i < r->stops.size(); ++i) {
            const Stop& a = r->stops[i - 1];
            const Stop& b = r->stops[i];
            if (std::abs(a.positie - b.positie) == 1 && !std::isnan(a.afstand) && !std::isnan(b.afstand))
                vorm[static_cast<std::size_t>(std::max(a.positie, b.positie) - c.van)].push_back(std::abs(b.afstand - a.afstand));
        }
    std::vector<double> sectie(static_cast<std::size_t>(aantal), 0.0);
    std::vector<double> mediaan(static_cast<std::size_t>(aantal), NAN);
    std::vector<double> verhouding;  // shape distance per great-circle kilometre, by section
    for (std::size_t i = 1; i < vorm.size(); ++i) {
        if (vorm[i].empty())
            continue;
        std::nth_element(vorm[i].begin(), vorm[i].begin() + static_cast<std::ptrdiff_t>(vorm[i].size() / 2), vorm[i].end());
        mediaan[i] = vorm[i][vorm[i].size() / 2];
        if (cirkelBekend[i] && cirkel[i] > 0.05 && mediaan[i] > 0)
            verhouding.push_back(mediaan[i] / cirkel[i]);
    }
    // The track is a little longer than the straight line: metres give about
    // 1000 to 1500 times the great-circle kilometres, kilometres 1 to 1.5,
    // miles 0.62 to 0.93. The sections' middle ratio decides, so that a few
    // absurd distances do not; those of the whole feed's trips where the
    // pass over stop_times counted them, so that a route of few sections
    // gets the unit of all the others.
    double eenheid = 0;  // kilometres per unit of shape_dist_traveled
    Kilometers uit;
    if (!verhouding.empty()) {
        const std::size_t midden = (verhouding.size() - 1) / 2;
        std::nth_element(verhouding.begin(), verhouding.begin() + static_cast<std::ptrdiff_t>(midden), verhouding.end());
        const double r = g.vormVerhouding ? *g.vormVerhouding : verhouding[midden];
        if (r > 100 && r < 100000) {
            eenheid = 0.001;
            uit.eenheid = "metres";
        } else if (r >= 0.87 && r <= 100) {
            eenheid = 1;
            uit.eenheid = "kilometres";
        } else if (r >= 0.4 && r < 0.87) {
            eenheid = 1.609344;
            uit.eenheid = "miles";
        } else {
            g.waarschuw("shape_dist_traveled is in no unit tijdweg knows (" +
                        (r < 1e6 ? std::to_string(r) : std::string("over a million")) +
                        " per great-circle kilometre); the kilometres are great-circle distances");
        }
    }
    bool zonderPositie = false;
    std::vector<std::string> onaannemelijk;
    for (std::size_t i = 1; i < sectie.size(); ++i) {
        double km = eenheid > 0 && !std::isnan(mediaan[i]) ? mediaan[i] * eenheid : NAN;
        // A track runs no shorter than the straight line, and none runs five
        // times as far or further than any railway line is long.
        if (!std::isnan(km) && (cirkelBekend[i] ? km > 5 * cirkel[i] + 10 : km > maxSectieKm)) {
            onaannemelijk.push_back(g.stationNaam(v.stations[static_cast<std::size_t>(c.van) + i - 1]) + " - " +
                                    g.stationNaam(v.stations[static_cast<std::size_t>(c.van) + i]));
            km = NAN;
        }
        if (!std::isnan(km))
            sectie[i] = cirkelBekend[i] ? std::max(km, cirkel[i]) : km;
        else if (cirkelBekend[i])
            sectie[i] = cirkel[i];
        else {
            sectie[i] = 1;
            zonderPositie = true;
        }
    }
    if (!onaannemelijk.empty()) {
        std::string waar;
        for (std::size_t k = 0; k < onaannemelijk.size() && k < 3; ++k)
            waar += (k ? ", " : "") + onaannemelijk[k];
        if (onaannemelijk.size() > 3)
            waar += " and " + std::to_string(onaannemelijk.size() - 3) + " more";
        g.waarschuw("shape_dist_traveled gives no plausible length to the sections " + waar +
                    "; their kilometres are taken from the map");
    }
    if (zonderPositie)
        g.waarschuw("some stations have no position and no shape distance; they are drawn 1 km apart");
    uit.km.assign(static_cast<std::size_t>(aantal), 0.0);
    for (std::size_t i = 1; i < uit.km.size(); ++i)
        uit.km[i] = uit.km[i - 1] + sectie[i];
    return uit;
}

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
                heel = isVervolgbyte(naam[i + j]);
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
            if (!isVervolgbyte(w[i]) && tekens++ == n)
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
    // Each code's next number is kept, so that ten thousand equal names
    // take ten thousand steps, not fifty million.
    std::unordered_set<std::string> gezien;
    std::unordered_map<std::string, int> volgende;
    for (std::string& c : codes) {
        const std::string basis = c;
        int& n = volgende.try_emplace(basis, 2).first->second;
        while (!gezien.insert(c).second)
            c = basis + std::to_string(n++);
    }
    return codes;
}

Stationslijst maakStationslijst(const Feedindex& g, const Stationsvolgorde& v, Corridor c,
                                const std::string& enkelspoor)
{
    Stationslijst s;
    std::vector<std::string>& namen = s.namen;
    for (int p = c.van; p <= c.tot; ++p)
        namen.push_back(g.stationNaam(v.stations[static_cast<std::size_t>(p)]));
    s.codes = maakStationCodes(namen);
    const std::vector<std::string>& codes = s.codes;
    s.enkel.assign(static_cast<std::size_t>(c.aantal()), false);
    {
        std::vector<std::string> alleCodes(v.stations.size());
        for (int p = c.van; p <= c.tot; ++p)
            alleCodes[static_cast<std::size_t>(p)] = codes[static_cast<std::size_t>(p - c.van)];
        std::string_view rest = enkelspoor;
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
                    a = vindStation(g, v, std::string(deel.substr(0, streep)), &alleCodes);
                    b = vindStation(g, v, std::string(deel.substr(streep + 1)), &alleCodes);
                } catch (const Feedfout&) {
                    a = -1;
                }
            }
            if (a < 0)
                throw Feedfout("--single-track " + citeer(deel) +
                               " is not a section A-B of two stations (codes, names or stop ids) on the line");
            if (a > b)
                std::swap(a, b);
            for (int p = std::max(a, c.van) + 1; p <= std::min(b, c.tot); ++p)
                s.enkel[static_cast<std::size_t>(p - c.van)] = true;
        }
    }
    return s;
}

Schaal kiesSchaal(const std::vector<Gekozenrit*>& getekend, const std::vector<double>& km, const Keuze& keuze)
{
    Schaal s;
    std::int32_t vroegst = INT32_MAX;
    std::int32_t laatst = 0;
    // The busiest hour: the most runs that call at one station within one
    // clock hour.
    std::unordered_map<std::int64_t, int> perUur;
    int drukste = 0;
    for (const Gekozenrit* r : getekend) {
        // Only the departure of the first call and the arrival of the last
        // are written.
        vroegst = std::min(vroegst, r->stops.front().vertrek);
        laatst = std::max(laatst, r->stops.back().aankomst + r->herhalingen * r->interval);
        for (std::size_t i = 1; i + 1 < r->stops.size(); ++i) {
            vroegst = std::min(vroegst, r->stops[i].aankomst);
            laatst = std::max(laatst, r->stops[i].vertrek + r->herhalingen * r->interval);
        }
        for (int k = 0; k <= r->herhalingen; ++k)
            for (const Stop& stop : r->stops) {
                const std::int64_t uur = (stop.aankomst + static_cast<std::int64_t>(k) * r->interval) / 60;
                drukste = std::max(drukste, ++perUur[uur * 1000003 + stop.positie]);
            }
    }
    s.begin = vroegst / 60 * 60;
    s.eind = (laatst + 59) / 60 * 60;
    if (s.eind <= s.begin)
        s.eind = s.begin + 60;
    // The room the core leaves for the lines, within the target size; the
    // bottom row is the frame's own.
    const Instellingen standaard;
    const std::int32_t ruimteX = doelBreedte - standaard.margeLinks;
    const std::int32_t ruimteY = doelHoogte - standaard.margeBoven - 1;
    // Whole pixels per minute (the diagram divides #dphr= by 60): enough
    // for the trains of the busiest hour to stand apart at a station and
    // for a line of at least a quarter of the target width, no more than
    // the width allows. Below two the time labels vanish; a long sparse
    // day gets two, not the target width.
    const std::int32_t minuten = s.eind - s.begin;
    const int perMinuutNodig = std::max(
        {2, (drukste * treinAfstandPx + 59) / 60, static_cast<int>((ruimteX / 4 + minuten - 1) / minuten)});
    const int perMinuutMax = std::clamp(ruimteX / minuten, 1, 6);
    s.dphr = keuze.dphr > 0 ? keuze.dphr : 60 * std::clamp(perMinuutNodig, 1, perMinuutMax);
    // Whole pixels per kilometre: room for the stations' labels, a little
    // more than the label's height per section on the average, and no more
    // than the height allows; a long line of few stations gets few pixels
    // per kilometre.
    const double spanKm = km.back() - km.front();
    if (keuze.dpkm > 0)
        s.dpkm = keuze.dpkm;
    else if (spanKm <= 0)
        s.dpkm = 10;
    else {
        const double hoogte = std::max<double>(minHoogtePx, static_cast<double>(km.size() - 1) * sectiePx);
        const int perKmMax = std::clamp(static_cast<int>(ruimteY / spanKm), 1, 20);
        s.dpkm = std::clamp(static_cast<int>(std::ceil(hoogte / spanKm)), 1, perKmMax);
    }
    return s;
}

} // namespace tijdweg::gtfs
