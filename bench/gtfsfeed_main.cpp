// Writes a national-size GTFS feed to a folder for scripts/bench: 5000
// stations of two platforms each, 400 routes of about 100 stations, one of
// them busy, and by default 10^5 trips with 10^7 stop times (about 500 MB).
//
//   tijdweg-gtfsfeed FOLDER [TRIPS]
//   tijdweg-gtfsfeed --zip FOLDER FILE.zip   zips a written feed with libzip

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Builds the feed table by table from index numbers, with one generator in main feeding every
// random choice. Stops come first, then each route gets a start and a length in two vectors, and
// the trip loop walks those stretches to write stop times. The tables are tied together only by
// ids spelled the same way in each place: "s" with station and platform, "r" with the route, "t"
// with the trip. An added, dropped or moved draw changes everything drawn after it. Zipping is a
// separate run over a folder that already exists.
constexpr int stationAantal = 5000;
constexpr int routeAantal = 400;

// A small fixed generator, so every run writes the same feed.
struct Toeval {
    // Must not be zero: shifts and xors of zero give zero again, and every draw would be the same.
    std::uint64_t s = 0x9E3779B97F4A7C15ull;
    std::uint32_t volgende()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<std::uint32_t>(s >> 11);
    }
    // Gives 0 to n-1, so n must be above zero.
    int tot(int n) { return static_cast<int>(volgende() % static_cast<std::uint32_t>(n)); }
};

// Writes through a large buffer: the feed is hundreds of megabytes.
class Schrijver {
public:
    explicit Schrijver(const std::filesystem::path& pad) : f_(std::fopen(pad.c_str(), "wb"))
    {
        if (f_ == nullptr) {
            std::perror(pad.c_str());
            std::exit(2);
        }
        buf_.reserve(1 << 20);
    }
    // Writes what is still buffered before closing, so a table is complete on disk only once its
    // writer leaves scope.
    ~Schrijver()
    {
        spoel();
        std::fclose(f_);
    }
    Schrijver& operator<<(const std::string& s)
    {
        buf_ += s;
        if (buf_.size() > (1 << 20))
            spoel();
        return *this;
    }
    Schrijver& tekst(const char* s)
    {
        buf_ += s;
        return *this;
    }
    Schrijver& getal(long long n)
    {
        // A 64-bit number takes at most 20 characters with its sign, so it fits with the closing
        // zero.
        char b[24];
        buf_.append(b, static_cast<std::size_t>(std::snprintf(b, sizeof b, "%lld", n)));
        return *this;
    }
    Schrijver& tijd(int seconden)
    {
        // Hours run on past midnight, as GTFS wants for a trip that started the day before: 90061
        // seconds becomes 25:01:01.
        char b[16];
        buf_.append(b, static_cast<std::size_t>(std::snprintf(b, sizeof b, "%02d:%02d:%02d", seconden / 3600,
                                                              seconden / 60 % 60, seconden % 60)));
        return *this;
    }
    void spoel()
    {
        std::fwrite(buf_.data(), 1, buf_.size(), f_);
        buf_.clear();
    }

private:
    std::FILE* f_;
    std::string buf_;
};

} // namespace

int zipFeed(const std::filesystem::path& map, const std::string& pad)
{
    int fout = 0;
    zip_t* zip = zip_open(pad.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &fout);
    if (zip == nullptr) {
        std::fprintf(stderr, "cannot create %s\n", pad.c_str());
        return 2;
    }
    for (const auto& e : std::filesystem::directory_iterator(map)) {
        // Only names the file, from its start to its end; libzip reads the contents during
        // zip_close, so the folder must stay as it is until then.
        zip_source_t* bron = zip_source_file(zip, e.path().c_str(), 0, -1);
        const zip_int64_t i = zip_file_add(zip, e.path().filename().c_str(), bron, ZIP_FL_OVERWRITE);
        // Fast compression: the feed is for timing the reader, not for keeping.
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 1);
    }
    if (zip_close(zip) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", pad.c_str(), zip_strerror(zip));
        return 2;
    }
    return 0;
}

int main(int argc, char* argv[])
{
    if (argc == 4 && std::string(argv[1]) == "--zip")
        return zipFeed(argv[2], argv[3]);
    if (argc < 2) {
        std::fprintf(stderr, "Usage: tijdweg-gtfsfeed FOLDER [TRIPS]\n");
        return 2;
    }
    const std::filesystem::path map = argv[1];
    const long ritAantal = argc > 2 ? std::atol(argv[2]) : 100000;
    std::filesystem::create_directories(map);
    Toeval toeval;

    {
        Schrijver a(map / "agency.txt");
        a << "agency_id,agency_name,agency_url,agency_timezone\n"
          << "nr,Nationale Rail,https://rail.example,Europe/Amsterdam\n";
    }
    {
        Schrijver s(map / "stops.txt");
        s << "stop_id,stop_name,stop_lat,stop_lon,location_type,parent_station\n";
        for (int i = 0; i < stationAantal; ++i) {
            // A grid of 100 stations to a row: station 250 is in row 2, column 50, at 50.08 north
            // and 5.5 east.
            const double lat = 50.0 + (i / 100) * 0.04;
            const double lon = 3.0 + (i % 100) * 0.05;
            char b[200];
            // The name holds a comma, so it needs the quotes to stay one field.
            std::snprintf(b, sizeof b, "s%d,\"Station %d, Centrum\",%.5f,%.5f,1,\n", i, i, lat, lon);
            s << b;
            for (int p = 1; p <= 2; ++p) {
                std::snprintf(b, sizeof b, "s%d_%d,Station %d spoor %d,%.5f,%.5f,0,s%d\n", i, p, i, p, lat,
                              lon + p * 0.0001, i);
                s << b;
            }
        }
    }
    // Each route runs along a stretch of consecutive stations.
    std::vector<int> begin(routeAantal);
    std::vector<int> lengte(routeAantal);
    {
        Schrijver r(map / "routes.txt");
        r << "route_id,agency_id,route_short_name,route_long_name,route_type\n";
        for (int i = 0; i < routeAantal; ++i) {
            // Lengths are 60 to 140, about 100 on average, which is what turns 10^5 trips into
            // some 10^7 stop times.
            lengte[i] = i == 0 ? 100 : 60 + toeval.tot(81);
            // Keeps the stretch inside the station list: with length 140 the start is at most 4859
            // and the last station 4998.
            begin[i] = toeval.tot(stationAantal - lengte[i]);
            r << "r" + std::to_string(i) + ",nr," + (i == 0 ? std::string("IC1") : "L" + std::to_string(i)) +
                     ",Lijn " + std::to_string(i) + "," + (i % 10 == 9 ? "3" : "2") + "\n";
        }
    }
    {
        Schrijver c(map / "calendar.txt");
        c << "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
          << "wd,1,1,1,1,1,0,0,20250101,20251231\n"
          << "za,0,0,0,0,0,1,0,20250101,20251231\n"
          << "zo,0,0,0,0,0,0,1,20250101,20251231\n";
        Schrijver d(map / "calendar_dates.txt");
        // Type 2 removes a service on a date and type 1 adds one, so that Thursday runs as a
        // Sunday.
        d << "service_id,date,exception_type\nwd,20251225,2\nzo,20251225,1\n";
    }

    // The busy route has 3% of the trips, the others share the rest.
    Schrijver t(map / "trips.txt");
    t << "route_id,service_id,trip_id,trip_short_name,direction_id\n";
    Schrijver st(map / "stop_times.txt");
    st << "trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type,drop_off_type,shape_dist_traveled\n";
    // Rounds down: 100000 trips give 3000, fewer than 34 give none.
    const long druk = ritAantal * 3 / 100;
    static const char* diensten[] = {"wd", "wd", "wd", "za", "zo"};
    for (long k = 0; k < ritAantal; ++k) {
        // Deals the remaining trips round routes 1 to 399. That count is odd, so a route's
        // successive trips alternate between odd and even k and thus between directions; an even
        // count would tie each route to one direction.
        const int route = k < druk ? 0 : 1 + static_cast<int>((k - druk) % (routeAantal - 1));
        const int richting = static_cast<int>(k % 2);
        const char* dienst = diensten[toeval.tot(5)];
        const std::string id = "t" + std::to_string(k);
        t << "r" + std::to_string(route) + "," + dienst + "," + id + "," + std::to_string(k) + "," +
                 std::to_string(richting) + "\n";
        int seconden = 5 * 3600 + toeval.tot(18 * 60) * 60;
        // Every third trip of the busy route is fast, calling at every fourth station and at the
        // last: i = 0, 4 and so on to 96, then 99.
        const bool snel = route == 0 && k % 3 == 0;
        double afstand = 0;
        for (int i = 0; i < lengte[route]; ++i) {
            // The way back counts down from the far end of the same stretch.
            const int station = begin[route] + (richting == 0 ? i : lengte[route] - 1 - i);
            const bool doorkomst = snel && i % 4 != 0 && i + 1 < lengte[route];
            const int rijtijd = i == 0 ? 0 : 120 + toeval.tot(60);
            seconden += rijtijd;
            afstand += i == 0 ? 0 : 3600 + toeval.tot(200);
            // No waiting at either end or when passing, otherwise one or two minutes. The draw
            // happens only for a real stop, so the stopping pattern also steers later draws.
            const int stop = doorkomst || i == 0 || i + 1 == lengte[route] ? 0 : 60 + 60 * toeval.tot(2);
            st.tekst(id.c_str()).tekst(",").tijd(seconden).tekst(",").tijd(seconden + stop).tekst(",s");
            st.getal(station).tekst("_").getal(1 + richting).tekst(",").getal(i + 1);
            // Pickup and drop-off type 1 mean neither is possible, which marks a station passed
            // without a stop.
            st.tekst(doorkomst ? ",1,1," : ",0,0,").getal(static_cast<long long>(afstand)).tekst("\n");
            seconden += stop;
        }
    }
    return 0;
}
