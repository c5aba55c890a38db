// Writes the hostile GTFS feeds that scripts/bench bounded converts: each
// under a megabyte as it is stored (a zip whatever it inflates to), each once
// a cause of minutes of work, gigabytes of memory or of warnings.
//
//   tijdweg-gtfsvijand --list          the names, one a line
//   tijdweg-gtfsvijand NAME PATH       writes the feed: PATH.zip or the folder PATH

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bestanden = std::map<std::string, std::string>;

// Two stations, one route "ic", one trip "t1" on weekdays of March 2024.
Bestanden basis()
{
    return {
        {"agency.txt", "agency_id,agency_name,agency_url,agency_timezone\nls,Lijnspoor,https://l.example,Europe/Amsterdam\n"},
        {"routes.txt", "route_id,agency_id,route_short_name,route_long_name,route_type\nic,ls,IC,Kaasdorp - Havenstad,2\n"},
        {"trips.txt", "route_id,service_id,trip_id,trip_short_name\nic,wk,t1,801\n"},
        {"calendar.txt", "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
                         "wk,1,1,1,1,1,0,0,20240304,20240308\n"},
        {"stops.txt", "stop_id,stop_name,stop_lat,stop_lon\nkd,Kaasdorp,52.1,5.1\nhv,Havenstad,51.9,4.5\n"},
        {"stop_times.txt", "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                           "t1,07:00:00,07:00:00,kd,1\nt1,07:35:00,07:35:00,hv,2\n"},
    };
}

std::string maal(const std::string& stuk, std::size_t n)
{
    std::string uit;
    uit.reserve(stuk.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        uit += stuk;
    return uit;
}

struct Vijand {
    const char* naam;
    bool zip;
    std::function<void(Bestanden&)> maak;
};

const std::vector<Vijand>& vijanden()
{
    static const std::vector<Vijand> lijst = {
        // One trip's row again and again: 400 MB that zip to well under a megabyte.
        {"zip-one-trip-400mb", true,
         [](Bestanden& b) { b["stop_times.txt"] += maal("t1,07:10:00,07:10:00,kd,3\n", 400'000'000 / 26); }},
        // A trip of 20,000 distinct stop times, zipped.
        {"zip-trip-20000", true,
         [](Bestanden& b) {
             std::string& st = b["stop_times.txt"];
             for (int i = 0; i < 20000; ++i)
                 st += "t1,07:40:00,07:40:00,hv," + std::to_string(10 + i) + "\n";
         }},
        // The same stop_sequence 9,000 times: each a warning.
        {"zip-sequence-twice-9000", true,
         [](Bestanden& b) { b["stop_times.txt"] += maal("t1,07:35:00,07:35:00,hv,2\n", 9000); }},
        // frequencies.txt of 5,000 rows with a headway of one second.
        {"frequencies-1s", false,
         [](Bestanden& b) {
             std::string f = "trip_id,start_time,end_time,headway_secs\n";
             for (int i = 0; i < 5000; ++i)
                 f += "t1,06:00:00,23:00:00,1\n";
             b["frequencies.txt"] = f;
         }},
        // 10,000 stops all named "Halte", one trip through them.
        {"stops-halte-10000", false,
         [](Bestanden& b) {
             std::string& s = b["stops.txt"];
             std::string& st = b["stop_times.txt"];
             st = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
             for (int i = 0; i < 10000; ++i) {
                 s += "h" + std::to_string(i) + ",Halte,52." + std::to_string(i) + ",5.1\n";
                 st += "t1,07:00:00,07:00:00,h" + std::to_string(i) + "," + std::to_string(i) + "\n";
             }
         }},
        // A shape distance of 1e308.
        {"distance-1e308", false,
         [](Bestanden& b) {
             b["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence,shape_dist_traveled\n"
                                   "t1,07:00:00,07:00:00,kd,1,0\nt1,07:35:00,07:35:00,hv,2,1e308\n";
         }},
        // A header of 5,000 fields before the required trip_id.
        {"header-5000-fields", false,
         [](Bestanden& b) {
             std::string kop;
             for (int i = 0; i < 5000; ++i)
                 kop += "k" + std::to_string(i) + ",";
             b["trips.txt"] = kop + "route_id,service_id,trip_id\n" + maal(",", 5000) + "ic,wk,t1\n";
         }},
        // Every file with CR alone at the ends of its lines.
        {"cr-line-ends", false,
         [](Bestanden& b) {
             for (auto& [naam, inhoud] : b)
                 for (char& c : inhoud)
                     if (c == '\n')
                         c = '\r';
         }},
    };
    return lijst;
}

bool schrijfZip(const Bestanden& bestanden, const std::string& pad)
{
    int fout = 0;
    zip_t* zip = zip_open(pad.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &fout);
    if (zip == nullptr)
        return false;
    for (const auto& [naam, inhoud] : bestanden) {
        zip_source_t* bron = zip_source_buffer(zip, inhoud.data(), inhoud.size(), 0);
        if (bron == nullptr || zip_file_add(zip, naam.c_str(), bron, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(bron);
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const Vijand& v : vijanden())
            std::printf("%s%s\n", v.naam, v.zip ? ".zip" : "");
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "Usage: tijdweg-gtfsvijand --list | NAME PATH\n");
        return 2;
    }
    std::string naam = argv[1];
    if (naam.size() > 4 && naam.substr(naam.size() - 4) == ".zip")
        naam.resize(naam.size() - 4);
    for (const Vijand& v : vijanden()) {
        if (naam != v.naam)
            continue;
        Bestanden b = basis();
        v.maak(b);
        if (v.zip)
            return schrijfZip(b, argv[2]) ? 0 : 1;
        fs::create_directories(argv[2]);
        for (const auto& [bestand, inhoud] : b) {
            std::ofstream uit(fs::path(argv[2]) / bestand, std::ios::binary);
            uit << inhoud;
            if (!uit)
                return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "tijdweg-gtfsvijand: no feed '%s'\n", argv[1]);
    return 2;
}
