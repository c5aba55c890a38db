#include "bench/Werklast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tijdweg::bench {

const std::vector<Werklast>& werklasten()
{
    // The large line: 200 stations over 401 km at 4 pixels per km and a
    // day from 0:30 to 24:00 at one pixel per minute, a 1511 x 1629 picture.
    // large2x has the same seed, so it starts with large's blocks and goes
    // on to twice the runs.
    static const std::vector<Werklast> lijst = {
        {"small", 10, 40, 6 * 60, 10 * 60, 240, 10, 40, 11},
        {"medium", 50, 500, 5 * 60, 23 * 60, 120, 6, 150, 12},
        {"large", 200, 5000, 30, 24 * 60, 60, 4, 401, 13},
        {"large2x", 200, 10000, 30, 24 * 60, 60, 4, 401, 13},
    };
    return lijst;
}

const Werklast* zoekWerklast(std::string_view naam)
{
    for (const Werklast& w : werklasten())
        if (w.naam == naam)
            return &w;
    return nullptr;
}

namespace {

// splitmix64: small, fast, and the same sequence on every platform, which
// std::uniform_int_distribution does not promise.
class Toeval {
public:
    explicit Toeval(std::uint64_t zaad) : staat_(zaad) {}

    std::uint64_t volgende()
    {
        std::uint64_t z = (staat_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int getal(int n) { return static_cast<int>(volgende() % static_cast<std::uint64_t>(n)); }
    int tussen(int lo, int hi) { return lo + getal(hi - lo + 1); }
    bool kans(int procent) { return getal(100) < procent; }

private:
    std::uint64_t staat_;
};

struct Station {
    std::string code;
    double km = 0;
};

// Texts are built by appending: g++ 12 warns falsely about `"x" + string`.
template <typename... Delen>
void voegToe(std::string& tekst, const Delen&... delen)
{
    (tekst.append(std::string_view(delen)), ...);
}

template <typename... Delen>
std::string samen(const Delen&... delen)
{
    std::string uit;
    voegToe(uit, delen...);
    return uit;
}

std::string tweeCijfers(int waarde)
{
    return {static_cast<char>('0' + waarde / 10), static_cast<char>('0' + waarde % 10)};
}

std::string klok(int minuut)
{
    std::string uit = std::to_string(minuut / 60);
    uit += ':';
    uit += tweeCijfers(minuut % 60);
    return uit;
}

std::vector<Station> maakStations(const Werklast& w, Toeval& toeval, std::string& tekst)
{
    static constexpr std::string_view medeklinkers = "BDGHKLMNPRSTVWZ";
    static constexpr std::string_view klinkers = "aeiou";
    static constexpr std::string_view staarten = "lnrstdkm";
    std::vector<Station> stations(static_cast<std::size_t>(w.stations));
    const double afstand = static_cast<double>(w.lengteKm) / (w.stations - 1);
    for (int i = 0; i < w.stations; ++i) {
        Station& s = stations[static_cast<std::size_t>(i)];
        const int m = i % 15;
        const int k = (i / 15) % 5;
        const int t = (i / 75) % 8;
        s.code = {medeklinkers[m], klinkers[k], staarten[t]};
        // Stations about evenly spread, to a tenth of a km, first and last
        // at the ends of the line.
        double km = i * afstand;
        if (i > 0 && i < w.stations - 1)
            km += (toeval.getal(61) - 30) / 100.0 * afstand;
        s.km = std::round(km * 10) / 10;

        tekst += s.code;
        tekst.append(8 - s.code.size(), ' ');
        char getal[32];
        std::snprintf(getal, sizeof getal, "%.1f", s.km);
        std::string kmTekst = getal;
        if (toeval.kans(30))
            std::replace(kmTekst.begin(), kmTekst.end(), '.', ',');
        tekst += kmTekst;
        if (i > 0 && toeval.kans(20))
            tekst += " 1";  // single track from the station above
        if (i > 0 && i < w.stations - 1 && toeval.kans(3))
            tekst += " -";  // a junction without a line of its own
        tekst += '\n';
    }
    return stations;
}

// Kinds of train: speed, how often they stop, colour letter.
struct Soort {
    int kmPerUur;
    int stopProcent;
    const char* kleur;
};
constexpr Soort soorten[] = {
    {80, 100, ""},    // stopping train, black
    {120, 30, "kB"},  // semi-fast, teal
    {150, 8, "kR"},   // intercity, red
    {70, 3, "kG"},    // freight, green
};

// One run's times at the stations of its block, top to bottom; empty where
// it has none. Times are minutes of the day, or minutes past the hour in a
// pattern column.
std::vector<std::string> maakRit(const std::vector<Station>& stations, const std::vector<int>& volgorde, int van,
                                 int tot, int vertrek, const Soort& soort, bool patroon, Toeval& toeval)
{
    std::vector<std::string> cellen(volgorde.size());
    const auto tijd = [&](int minuut) { return patroon ? samen(":", tweeCijfers(minuut % 60)) : klok(minuut); };
    int t = vertrek;
    double rest = 0;
    cellen[static_cast<std::size_t>(van)] = samen(toeval.kans(20) ? "V" : "", tijd(t));
    for (int i = van + 1; i <= tot; ++i) {
        const double km = std::abs(stations[static_cast<std::size_t>(volgorde[static_cast<std::size_t>(i)])].km -
                                   stations[static_cast<std::size_t>(volgorde[static_cast<std::size_t>(i - 1)])].km);
        rest += km / soort.kmPerUur * 60;
        const int rijden = static_cast<int>(rest);
        rest -= rijden;
        t += rijden;
        std::string& cel = cellen[static_cast<std::size_t>(i)];
        if (i == tot) {
            cel = samen("A", tijd(t));
        } else if (toeval.kans(soort.stopProcent)) {
            if (toeval.kans(25)) {
                cel = samen("V", tijd(t));  // a short halt, written exactly
            } else {
                ++t;  // a plain time: arrival a minute before it
                cel = tijd(t);
            }
        } else if (toeval.kans(70)) {
            cel = samen("D", tijd(t));
        }
        // else: passed without a time
    }
    return cellen;
}

} // namespace

std::string maakDienstregeling(const Werklast& w, Omvang* omvang)
{
    Toeval toeval(w.zaad);
    std::string tekst;
    voegToe(tekst, "Werklast ", w.naam, ": ", std::to_string(w.stations), " stations, ", std::to_string(w.ritten),
            " runs (made by tijdweg-werklast)\n");
    voegToe(tekst, "#begintijd=", klok(w.beginMinuut), "\n#eindtijd=", klok(w.eindMinuut), "\n");
    voegToe(tekst, "#dpkm=", std::to_string(w.pixelsPerKm), "\n#dphr=", std::to_string(w.pixelsPerUur), "\n\n");
    const std::vector<Station> stations = maakStations(w, toeval, tekst);

    Omvang o;
    constexpr int kolomBreedte = 8;
    while (o.ritten < w.ritten) {
        voegToe(tekst, "\n# block ", std::to_string(o.blokken + 1), "\n");
        // The block's stretch of the line, in the direction of travel.
        const int minLengte = std::max(2, w.stations / 3);
        const int lengte = toeval.kans(60) ? w.stations : toeval.tussen(minLengte, w.stations);
        const int eerste = toeval.getal(w.stations - lengte + 1);
        std::vector<int> volgorde(static_cast<std::size_t>(lengte));
        for (int i = 0; i < lengte; ++i)
            volgorde[static_cast<std::size_t>(i)] = eerste + i;
        if (o.blokken % 2 == 1)
            std::reverse(volgorde.begin(), volgorde.end());

        const bool patroon = o.ritten + 52 <= w.ritten && toeval.kans(3);
        const int kolommen = patroon ? 2 : std::min(toeval.tussen(8, 12), w.ritten - o.ritten);
        std::string kop = "@";
        std::vector<std::vector<std::string>> ritten;
        for (int k = 0; k < kolommen; ++k) {
            const Soort& soort = soorten[toeval.getal(4)];
            std::string token;
            int ritAantal = 1;
            if (patroon) {
                token = "25x60";
                ritAantal = 26;
            } else if (toeval.kans(15)) {
                const int herhalingen = toeval.tussen(1, 3);
                static constexpr int intervallen[] = {30, 60, 120};
                token = samen(std::to_string(herhalingen), "x", std::to_string(intervallen[toeval.getal(3)]));
                ritAantal = herhalingen + 1;
            } else {
                token = "0x0";
            }
            token += soort.kleur;
            kop.append(kolomBreedte * (k + 1) - kop.size(), ' ');
            kop += token;
            o.ritten += ritAantal;

            // Most runs cover the whole stretch, the others part of it.
            int van = 0;
            int tot = lengte - 1;
            if (toeval.kans(25)) {
                van = toeval.getal(lengte / 2);
                tot = std::max(van + 1, lengte - 1 - toeval.getal(lengte / 2));
            }
            const int vertrek = patroon ? toeval.getal(60)
                                        : toeval.tussen(std::max(0, w.beginMinuut - 90), w.eindMinuut - 30);
            ritten.push_back(maakRit(stations, volgorde, van, tot, vertrek, soort, patroon, toeval));
        }
        voegToe(tekst, kop, "\n");
        for (int i = 0; i < lengte; ++i) {
            std::string regel = stations[static_cast<std::size_t>(volgorde[static_cast<std::size_t>(i)])].code;
            for (int k = 0; k < kolommen; ++k) {
                const std::string& cel = ritten[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
                if (cel.empty())
                    continue;
                regel.append(kolomBreedte * (k + 1) - regel.size(), ' ');
                regel += cel;
            }
            voegToe(tekst, regel, "\n");
        }
        ++o.blokken;
        if (patroon)
            ++o.patroonBlokken;
    }
    if (omvang)
        *omvang = o;
    return tekst;
}

} // namespace tijdweg::bench
