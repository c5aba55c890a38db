#include "bench/Vijanden.h"

#include <functional>
#include <utility>

namespace tijdweg::bench {

namespace {

// n copies of a piece of text.
std::string maal(std::string_view stuk, std::size_t n)
{
    std::string uit;
    uit.reserve(stuk.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        uit += stuk;
    return uit;
}

// A word padded with blanks to a width.
std::string breed(std::string woord, std::size_t breedte)
{
    if (woord.size() < breedte)
        woord.append(breedte - woord.size(), ' ');
    return woord;
}

const std::string kop = "#begintijd=6:00\n#eindtijd=8:00\n\n";
// A whole day: every pass of a service that runs for a hundred hours
// crosses the picture.
const std::string dag = "#begintijd=0:00\n#eindtijd=24:00\n\n";
const std::string enkelspoor = "Ks 0\nLw 4 1\n\n";

// Two services in opposite directions over one single-track section, each
// run lasting a hundred hours.
std::string tegengesteld(int herhalingen)
{
    const std::string n = std::to_string(herhalingen);
    return kop + enkelspoor + "@  " + n + "x1kR\nKs A6:00\nLw A106:00\n\n@  " + n + "x1kB\nLw A6:00\nKs A106:00\n";
}

// One block of services side by side, each at its column of ten: the
// times of service i at Ks and Lw are given.
std::string naastElkaar(int diensten, const std::string& token, const std::string& stations,
                        const std::function<std::pair<std::string, std::string>(int)>& tijden,
                        const std::string& voor = kop)
{
    std::string kopregel = "@  ";
    std::string ks = "Ks ";
    std::string lw = "Lw ";
    for (int i = 0; i < diensten; ++i) {
        const auto [van, naar] = tijden(i);
        kopregel += breed(token, 10);
        ks += breed(van, 10);
        lw += breed(naar, 10);
    }
    return voor + stations + kopregel + "\n" + ks + "\n" + lw + "\n";
}

std::string parallel(int diensten)
{
    return naastElkaar(
        diensten, "9999x1kR", enkelspoor, [](int) { return std::make_pair("A0:00", "A100:00"); }, dag);
}

// Many single-track stations and one service through all of them.
std::string veleStations()
{
    std::string uit = kop + "S0 0\n";
    for (int i = 1; i < 2000; ++i)
        uit += "S" + std::to_string(i) + " " + std::to_string(i) + " 1\n";
    return uit + "\n@  9999x1kR\nS0 A6:00\nS1999 A106:00\n";
}

// Fifty single-track sections, two thousand trains each way a minute apart.
std::string veleSecties()
{
    std::string uit = kop + "S0 0\n";
    for (int i = 1; i <= 50; ++i)
        uit += "S" + std::to_string(i) + " " + std::to_string(i) + " 1\n";
    return uit + "\n@  1999x1kR\nS0 A6:00\nS50 A6:50\n\n@  1999x1kB\nS50 A6:00\nS0 A6:50\n";
}

} // namespace

std::vector<std::string> vijandNamen()
{
    return {"meet-2999",       "meet-9999",     "parallel-10",   "stations-2000", "sections-50",
            "tokens-without-x", "tokens-500k",  "train-line-500k", "x-tokens",    "services-6000",
            "parallel-2000",   "pairs-million", "label-1mb",     "wrap-32-bits",  "singles-30000",
            "headway-40x9999", "tracks-30000"};
}

std::string maakVijand(std::string_view naam)
{
    if (naam == "meet-2999")
        return tegengesteld(2999);
    if (naam == "meet-9999")
        return tegengesteld(9999);
    if (naam == "parallel-10")
        return parallel(10);
    if (naam == "parallel-2000")
        return parallel(2000);
    if (naam == "singles-30000") {
        // Thirty thousand trains one way through the day, each ten hours on
        // single track: thousands inside at a time, and not one overtakes
        // another.
        return naastElkaar(
            30000, "0x0kR", enkelspoor,
            [](int i) {
                const auto tijd = [](int minuut) {
                    return "A" + std::to_string(minuut / 60) + ":" + (minuut % 60 < 10 ? "0" : "") +
                           std::to_string(minuut % 60);
                };
                return std::make_pair(tijd(i % 1400), tijd(i % 1400 + 600));
            },
            dag);
    }
    if (naam == "headway-40x9999") {
        // Forty services repeated ten thousand times a minute apart, under
        // a headway of an hour: each run follows thousands too closely.
        return "#opvolgtijd=60\n#sporen=Ks:1 Lw:1\n\nKs 0\nLw 4\n\n@" + maal(" 9999x1kR", 40) + "\nKs" +
               maal(" 6:00    ", 40) + "\nLw" + maal(" 6:30    ", 40) + "\n";
    }
    if (naam == "tracks-30000") {
        // Thirty thousand trains standing at a station of one track at once.
        std::string uit = "#opvolgtijd=60\n#sporen=Ks:1 Lw:1\n\nKs 0\nLw 4\n\n";
        for (int blok = 0; blok < 300; ++blok)
            uit += "@" + maal(" 0x0kR", 100) + "\nKs" + maal(" A6:00", 100) + "\nKs" + maal(" V9:00", 100) + "\nLw" +
                   maal(" A9:30", 100) + "\n\n";
        return uit;
    }
    if (naam == "stations-2000")
        return veleStations();
    if (naam == "sections-50")
        return veleSecties();
    if (naam == "tokens-without-x")
        return kop + enkelspoor + "@" + maal(" k", 50000) + "\nKs 6:00\nLw 6:10\n";
    if (naam == "tokens-500k")
        return kop + enkelspoor + "@" + maal(" k", 250000) + "\nKs 6:00\nLw 6:10\n";
    if (naam == "train-line-500k")
        return kop + enkelspoor + "@  0x0kR\nKs 6:00" + maal(" 6:00", 100000) + "\nLw 6:10\n";
    if (naam == "x-tokens")
        return kop + enkelspoor + "@" + maal(" x", 6000) + "\nKs" + maal(" 6:00", 2400) + "\nLw 6:10\n";
    if (naam == "services-6000")
        return naastElkaar(
            6000, "9999x1kG", "Ks 0\nLw 4 2\n\n",
            [](int i) {
                const std::string minuut = (i % 60 < 10 ? "0" : "") + std::to_string(i % 60);
                return std::make_pair("A0:" + minuut, "A99:" + minuut);
            },
            dag);
    if (naam == "pairs-million") {
        // A thousand services each way, every one meeting every other.
        const auto tijden = [](const char* van, const char* naar) {
            return [van, naar](int) { return std::make_pair(std::string(van), std::string(naar)); };
        };
        const std::string heen = naastElkaar(1000, "0x0kR", enkelspoor, tijden("A6:00", "A7:00"));
        std::string terug = naastElkaar(1000, "0x0kB", "", tijden("A6:00", "A7:00"), "");
        // The way back starts at Lw: its first train line names Lw, the second Ks.
        const std::size_t ks = terug.find("\nKs ");
        const std::size_t lw = terug.find("\nLw ");
        terug[ks + 1] = 'L';
        terug[ks + 2] = 'w';
        terug[lw + 1] = 'K';
        terug[lw + 2] = 's';
        return heen + "\n" + terug;
    }
    if (naam == "label-1mb")
        return kop + "Ks 0\n" + std::string(1'000'000, 'L') + " 4 1\n\n@  0x0kR\nKs 6:00\n";
    if (naam == "wrap-32-bits")
        return "#eindtijd=23860929:26\n#dphr=180\n\n" + enkelspoor + "@  0x0kR\nKs 6:00\nLw 6:10\n";
    return {};
}

} // namespace tijdweg::bench
