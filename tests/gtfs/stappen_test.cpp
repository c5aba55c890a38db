// The converter's steps one by one, on trips made in the test, and feeds
// generated to be hostile in size: what each yields, whole, and that the
// file written from them reads.

#include "core/TestHulp.h"
#include "gtfs/Feed.h"
#include "gtfs/Feedindex.h"
#include "gtfs/Omzetting.h"
#include "gtfs/Stappen.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tijdweg::gtfs;
using Bestanden = std::map<std::string, std::string>;

// A feed of stations A, B, C, D along a meridian, about 11.1 km apart (0.1
// degree), a route r, and the trips given.
Bestanden lijnfeed(const std::string& ritten, const std::string& stoptijden, const std::string& haltes = "")
{
    // ritten and stoptijden are rows without a header, each ending in a line end; haltes, if
    // given, replaces stops.txt whole and so brings its own header. Service wk runs Monday to
    // Friday in the week of 4 to 8 March 2024, so the trips of a test need a date in that week.
    return {
        {"agency.txt", "agency_id,agency_name\na,Spoor\n"},
        {"calendar.txt", "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
                         "wk,1,1,1,1,1,0,0,20240304,20240308\n"},
        {"routes.txt", "route_id,route_short_name,route_type\nr,R,2\n"},
        {"stops.txt", haltes.empty() ? "stop_id,stop_name,stop_lat,stop_lon\n"
                                       "a,A,52.0,5.0\nb,B,52.1,5.0\nc,C,52.2,5.0\nd,D,52.3,5.0\n"
                                     : haltes},
        {"trips.txt", "route_id,service_id,trip_id,trip_short_name\n" + ritten},
        {"stop_times.txt", "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n" + stoptijden},
    };
}

// A feed held by the test with its index and the warnings it gave.
struct Index {
    // Members are initialised in the order they are declared, not in the order written here. g is
    // built from *feed and meldingen, so it must stay the last of the three.
    explicit Index(const Bestanden& b) : feed(Feed::uitTeksten(b, "f")), g(*feed, "f", meldingen) {}
    std::ostringstream meldingen;
    std::unique_ptr<Feed> feed;
    Feedindex g;
};

// A trip's calls as "station minute-minute", for whole comparisons.
std::string oproepenTekst(const Feedindex& g, const Gekozenrit& r)
{
    // The times are in seconds; the division drops what is left over from a whole minute. 23:50:00
    // is 85800 seconds and prints as 1430.
    std::string uit;
    for (const Oproep& o : r.oproepen)
        uit += g.stationNaam(o.station) + " " + std::to_string(o.aankomst / 60) + "-" +
               std::to_string(o.vertrek / 60) + "\n";
    return uit;
}

// Runs the steps that come before the ones under test, in the order they need: calendar, choice of
// trips, order of calls. The filter lets every trip through and the date is a Monday on which wk
// runs. zetOverMiddernacht is left to the caller, so that its effect can be seen on its own.
std::vector<Gekozenrit> rittenVan(Index& i)
{
    i.g.leesKalender();
    std::vector<Gekozenrit> ritten = kiesRitten(i.g, [](int) { return true; }, *leesDatum("20240304"));
    ordenOproepen(i.g, ritten);
    return ritten;
}

TEST(Stappen, OverMiddernacht)
{
    struct Geval {
        const char* naam;
        std::string stoptijden;
        std::string oproepen;   // minutes after the day's midnight
        std::string meldingen;
    };
    // A corrected time gains 24 hours: 00:10 becomes 10 + 1440 = 1450. The cases left alone mark
    // the limits. Going from 08:11 back to 08:05 as a new day would take 1434 minutes for 11 km,
    // and from 08:00 to 07:59 would take 1439. 100:06 is simply 100 * 60 + 6 = 6006.
    const Geval gevallen[] = {
        {"a clock that starts again between two calls, 11 km in 20 minutes",
         "1,23:50:00,23:50:00,a,1\n1,00:10:00,00:11:00,b,2\n1,00:30:00,00:30:00,c,3\n",
         "A 1430-1430\nB 1450-1451\nC 1470-1470\n",
         "tijdweg-gtfs: warning: trip '1': its times start again after midnight at B (0:10 after 23:50) without 24 "
         "hours added; it is taken as running into the next day\n"},
        {"a stop over midnight: it leaves before it arrives",
         "1,23:40:00,23:40:00,a,1\n1,23:58:00,00:03:00,b,2\n1,00:20:00,00:20:00,c,3\n",
         "A 1420-1420\nB 1438-1443\nC 1460-1460\n",
         "tijdweg-gtfs: warning: trip '1': its times start again after midnight at B (leaves 0:03 after arriving "
         "23:58) without 24 hours added; it is taken as running into the next day\n"},
        {"a few minutes back are a wrong time, not a new day",
         "1,08:00:00,08:00:00,a,1\n1,08:11:00,08:11:00,b,2\n1,08:05:00,08:05:00,c,3\n",
         "A 480-480\nB 491-491\nC 485-485\n", ""},
        {"times past 24 hours as GTFS writes them stay",
         "1,23:50:00,23:50:00,a,1\n1,24:10:00,24:11:00,b,2\n1,100:06:00,100:06:00,c,3\n",
         "A 1430-1430\nB 1450-1451\nC 6006-6006\n", ""},
        {"a day later at walking pace over 11 km is no train",
         "1,08:00:00,08:00:00,a,1\n1,07:59:00,07:59:00,b,2\n",
         "A 480-480\nB 479-479\n", ""},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        // A fresh index for each case, so meldingen holds the warnings of that case alone.
        Index i(lijnfeed("r,wk,1,1\n", geval.stoptijden));
        std::vector<Gekozenrit> ritten = rittenVan(i);
        ASSERT_EQ(ritten.size(), 1u);
        // Changes the calls in place; the order of the calls stays, only their times move.
        zetOverMiddernacht(i.g, ritten);
        EXPECT_EQ(oproepenTekst(i.g, ritten[0]), geval.oproepen);
        EXPECT_EQ(i.meldingen.str(), geval.meldingen);
    }
}

// The station order merges the trips' sequences, each in the direction
// that agrees with the order so far.
TEST(Stappen, Stationsvolgorde)
{
    struct Geval {
        const char* naam;
        std::string stoptijden;
        std::string volgorde;
    };
    // In the first case trip 2 runs D C B, which agrees with A B D only when reversed, and so puts
    // C between B and D. In the third, trips 2 to 4 outvote trip 1 although trip 3 runs the other
    // way. In the last, no trip calls at both B and C; both lie between A and D, and their
    // latitudes 52.1 and 52.2 decide.
    const Geval gevallen[] = {
        {"both directions, a short working between",
         "1,08:00:00,08:00:00,a,1\n1,08:10:00,08:10:00,b,2\n1,08:20:00,08:20:00,d,3\n"
         "2,09:00:00,09:00:00,d,1\n2,09:10:00,09:10:00,c,2\n2,09:20:00,09:20:00,b,3\n",
         "A B C D "},
        {"one trip of all stations and one that skips",
         "1,08:00:00,08:00:00,d,1\n1,08:10:00,08:10:00,c,2\n1,08:20:00,08:20:00,b,3\n1,08:30:00,08:30:00,a,4\n"
         "2,09:00:00,09:00:00,a,1\n2,09:20:00,09:20:00,d,2\n",
         "D C B A "},
        {"one odd trip, listed first, does not bend the order three others run",
         "1,08:00:00,08:00:00,a,1\n1,08:10:00,08:10:00,c,2\n1,08:20:00,08:20:00,b,3\n1,08:30:00,08:30:00,d,4\n"
         "2,09:00:00,09:00:00,a,1\n2,09:10:00,09:10:00,b,2\n2,09:20:00,09:20:00,c,3\n2,09:30:00,09:30:00,d,4\n"
         "3,10:00:00,10:00:00,d,1\n3,10:10:00,10:10:00,c,2\n3,10:20:00,10:20:00,b,3\n3,10:30:00,10:30:00,a,4\n"
         "4,11:00:00,11:00:00,a,1\n4,11:10:00,11:10:00,b,2\n4,11:20:00,11:20:00,c,3\n4,11:30:00,11:30:00,d,4\n",
         "A B C D "},
        {"a station one trip calls at goes where the map puts it, not just before the next call",
         "1,08:00:00,08:00:00,a,1\n1,08:20:00,08:20:00,c,2\n1,08:30:00,08:30:00,d,3\n"
         "2,09:00:00,09:00:00,d,1\n2,09:10:00,09:10:00,c,2\n2,09:30:00,09:30:00,a,3\n"
         "3,10:00:00,10:00:00,a,1\n3,10:10:00,10:10:00,b,2\n3,10:30:00,10:30:00,d,3\n",
         "A B C D "},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        // trips.txt lists four trips in every case, while some cases give stop times to two or
        // three of them. A trip without calls must not disturb the order.
        Index i(lijnfeed("r,wk,1,1\nr,wk,2,2\nr,wk,3,3\nr,wk,4,4\n", geval.stoptijden));
        const Stationsvolgorde v = maakStationsvolgorde(i.g, rittenVan(i));
        std::string namen;
        for (int s : v.stations)
            namen += i.g.stationNaam(s) + " ";
        EXPECT_EQ(namen, geval.volgorde);
        // positie is the inverse of stations: looking up the station at place p gives p again.
        // at() throws if a station was left out of it.
        for (std::size_t p = 0; p < v.stations.size(); ++p)
            EXPECT_EQ(v.positie.at(v.stations[p]), static_cast<int>(p));
    }
}

// Kilometres from shape distances in the unit they turn out to have, never
// shorter than the straight line, and from the map where they are absurd.
TEST(Stappen, Kilometers)
{
    struct Geval {
        const char* naam;
        std::string afstanden;  // shape_dist_traveled at A, B, ...
        std::vector<double> km;
        std::string eenheid;
        std::string meldingen;
    };
    // A tenth of a degree of latitude is about 11.119 km, the least a section can be. Miles: 7.2 *
    // 1.609344 = 11.587. Third case: 11.5 to 20 is only 8.5, so the section counts as 11.119 and
    // the later stations shift along, 11.5 + 11.119 = 22.619 and then 34.119. Fourth case: the
    // section to 1e308 gets the same 11.119 from the map.
    const Geval gevallen[] = {
        {"metres", "0,11500,23000", {0, 11.5, 23}, "metres", ""},
        {"miles", "0,7.2,14.4", {0, 11.587, 23.174}, "miles", ""},
        {"a section shorter than the straight line is the straight line", "0,11.5,20,31.5",
         {0, 11.5, 22.619, 34.119}, "kilometres", ""},
        {"an absurd distance is taken from the map", "0,11.5,1e308", {0, 11.5, 22.619}, "kilometres",
         "tijdweg-gtfs: warning: shape_dist_traveled gives no plausible length to the sections B - C; their "
         "kilometres are taken from the map\n"},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        std::vector<std::string> a;
        std::stringstream in(geval.afstanden);
        for (std::string x; std::getline(in, x, ',');)
            a.push_back(x);
        std::string tijden;
        // Row k calls at station 'a' + k at 08:10 plus k times ten minutes, with sequence k + 1
        // and the distance as a sixth value. The standard stops end at d, so a case can have at
        // most four distances.
        for (std::size_t k = 0; k < a.size(); ++k)
            tijden += "1,08:" + std::to_string(10 + k * 10) + ":00,08:" + std::to_string(10 + k * 10) + ":00," +
                      std::string(1, static_cast<char>('a' + k)) + "," + std::to_string(k + 1) + "," + a[k] + "\n";
        Bestanden b = lijnfeed("r,wk,1,1\n", tijden);
        // The rows already carry the sixth value, but lijnfeed wrote the header for five.
        // Everything after the first line end is kept and put under a header that names the extra
        // column.
        b["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence,shape_dist_traveled\n" +
                              b["stop_times.txt"].substr(b["stop_times.txt"].find('\n') + 1);
        Index i(b);
        std::vector<Gekozenrit> ritten = rittenVan(i);
        const Stationsvolgorde v = maakStationsvolgorde(i.g, ritten);
        // The corridor is given as places in the station order, both ends included: four distances
        // give 0 to 3 and four kilometre values.
        const Corridor c{0, static_cast<int>(a.size()) - 1};
        const std::vector<Gekozenrit*> getekend = legOpVolgorde(i.g, ritten, v, c);
        const Kilometers k = berekenKilometers(i.g, v, c, getekend);
        // The loop below indexes both vectors by the same p, so their sizes must match before it
        // starts.
        ASSERT_EQ(k.km.size(), geval.km.size());
        for (std::size_t p = 0; p < k.km.size(); ++p)
            EXPECT_NEAR(k.km[p], geval.km[p], 0.001) << p;
        EXPECT_EQ(k.eenheid, geval.eenheid);
        EXPECT_EQ(i.meldingen.str(), geval.meldingen);
    }
}

// The unit of shape_dist_traveled is the whole feed's: a route of three
// stations whose 10 per section could be kilometres (11.1 km apart in a
// straight line) is in miles when the feed's other trips are.
TEST(Stappen, KilometersInDeEenheidVanDeFeed)
{
    // Trip 1 on route r is the one measured, with 10 per section. Trips 2 to 4 have 7.5 per
    // section, which as kilometres would be shorter than the straight line of 11.1, but as miles
    // is 12.07 km. They settle the unit, and trip 1's sections become 10 * 1.609344 = 16.093 km.
    std::string tijden = "trip_id,arrival_time,departure_time,stop_id,stop_sequence,shape_dist_traveled\n"
                         "1,08:10:00,08:10:00,a,1,0\n1,08:20:00,08:20:00,b,2,10\n1,08:30:00,08:30:00,c,3,20\n";
    for (int n = 2; n <= 4; ++n)
        for (int k = 0; k < 4; ++k)
            tijden += std::to_string(n) + ",09:" + std::to_string(10 + k * 10) + ":00,09:" +
                      std::to_string(10 + k * 10) + ":00," + std::string(1, static_cast<char>('a' + k)) + "," +
                      std::to_string(k + 1) + "," + std::to_string(k * 7.5) + "\n";
    // lijnfeed knows only route r, so routes.txt is replaced to add s for trips 2 to 4;
    // stop_times.txt is replaced whole, header included.
    Bestanden b = lijnfeed("r,wk,1,1\ns,wk,2,2\ns,wk,3,3\ns,wk,4,4\n", "");
    b["routes.txt"] = "route_id,route_short_name,route_type\nr,R,2\ns,S,2\n";
    b["stop_times.txt"] = tijden;
    Index i(b);
    i.g.leesKalender();
    // Route 0 is r, the first row of routes.txt, so only trip 1 is chosen. The trips that show the
    // unit are thus not among those handed to berekenKilometers, and the unit has to come from the
    // feed behind the index.
    std::vector<Gekozenrit> ritten = kiesRitten(
        i.g, [&](int rit) { return i.g.ritten[static_cast<std::size_t>(rit)].route == 0; }, *leesDatum("20240304"));
    ordenOproepen(i.g, ritten);
    ASSERT_EQ(ritten.size(), 1u);
    const Stationsvolgorde v = maakStationsvolgorde(i.g, ritten);
    const Corridor c{0, 2};
    const Kilometers k = berekenKilometers(i.g, v, c, legOpVolgorde(i.g, ritten, v, c));
    ASSERT_EQ(k.km.size(), 3u);
    EXPECT_NEAR(k.km[1], 16.093, 0.001);
    EXPECT_NEAR(k.km[2], 32.187, 0.001);
    EXPECT_EQ(k.eenheid, "miles");
    EXPECT_EQ(i.meldingen.str(), "");
}

// The scale: trains of the busiest hour apart, the stations' labels apart,
// within about 4000 x 3000, in whole pixels per minute; the user's scales win.
TEST(Stappen, Schaal)
{
    // A case describes a regular service by a few numbers, from which the loop below builds the
    // trips. dphr and dpkm are the user's scales, with 0 for none given; schaal is the expected
    // begin and end in minutes, then the two scales.
    struct Geval {
        const char* naam;
        int ritten;            // from station 0 to the last, the first at `van`
        std::int32_t van;      // minutes
        std::int32_t elke;     // minutes between the trips
        std::int32_t duur;     // minutes each trip takes
        int stations;          // evenly spread over `km`
        double km;
        int dphr;
        int dpkm;
        Schaal schaal;
    };
    // The window is in whole hours around the trips: in the first case they run from 425 to 530,
    // which gives 420 to 540. In the second, 900 minutes at four pixels would be 100 + 3600 = 3700
    // wide and fit, yet three are expected. In the third, 1140 minutes at four pixels would be
    // 4660, over 4000, and three give 3520.
    const Geval gevallen[] = {
        {"a short line in two hours: the largest scale per minute", 1, 7 * 60 + 5, 0, 105, 2, 45, 0, 0,
         {420, 540, 360, 9}},
        {"twelve trains an hour for fifteen hours: three pixels a minute, not the width's four", 173, 5 * 60, 5, 40,
         10, 30, 0, 0, {300, 1200, 180, 14}},
        {"twenty trains an hour all day: the width holds it to three", 366, 5 * 60, 3, 40, 10, 30, 0, 0,
         {300, 1440, 180, 14}},
        {"thirty trains an hour for eight hours: six pixels a minute", 231, 6 * 60, 2, 20, 10, 30, 0, 0,
         {360, 840, 360, 14}},
        {"a few trains in four hours: at least a quarter of the width", 4, 6 * 60, 60, 20, 10, 30, 0, 0,
         {360, 600, 300, 14}},
        {"a long sparse line, three stations and twenty trips over the day: small, two pixels a minute for the "
         "time labels",
         20, 5 * 60, 54, 60, 3, 118, 0, 0, {300, 1440, 120, 4}},
        {"many stations over a long line: a label's room for each", 10, 5 * 60, 60, 180, 60, 150, 0, 0,
         {300, 1020, 120, 16}},
        {"more stations than the height holds at 20 a kilometre", 10, 5 * 60, 60, 180, 120, 100, 0, 0,
         {300, 1020, 120, 20}},
        {"a long day and a long line: one pixel a minute and a kilometre", 1, 0, 0, 80 * 60, 2, 3500, 0, 0,
         {0, 4800, 60, 1}},
        {"the user's scales win", 1, 7 * 60, 0, 60, 2, 45, 90, 3, {420, 480, 90, 3}},
        {"the user's scales win over a busy line", 60, 6 * 60, 3, 20, 10, 30, 60, 1, {360, 600, 60, 1}},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        std::vector<double> km;
        // The division by stations - 1 puts the first station at 0 and the last at exactly km; a
        // case therefore needs at least two stations.
        for (int p = 0; p < geval.stations; ++p)
            km.push_back(geval.km * p / (geval.stations - 1));
        // Sized in full before the loop, because getekend keeps pointers to the elements; letting
        // the vector grow while it is filled would leave them dangling.
        std::vector<Gekozenrit> ritten(static_cast<std::size_t>(geval.ritten));
        std::vector<Gekozenrit*> getekend;
        for (int n = 0; n < geval.ritten; ++n) {
            Gekozenrit& r = ritten[static_cast<std::size_t>(n)];
            for (int p = 0; p < geval.stations; ++p) {
                // Whole minutes, rounded down in between; the last station gets exactly the start
                // plus duur. With 105 minutes, two stations and a start at 425 the calls are at
                // 425 and 530.
                const std::int32_t t = geval.van + n * geval.elke + geval.duur * p / (geval.stations - 1);
                r.stops.push_back(Stop{p, t, t, false, NAN});
            }
            getekend.push_back(&r);
        }
        Keuze k;
        k.dphr = geval.dphr;
        k.dpkm = geval.dpkm;
        const Schaal s = kiesSchaal(getekend, km, k);
        // As vectors of numbers the four values are compared at once, and a failure prints them.
        EXPECT_EQ((std::vector<int>{s.begin, s.eind, s.dphr, s.dpkm}),
                  (std::vector<int>{geval.schaal.begin, geval.schaal.eind, geval.schaal.dphr, geval.schaal.dpkm}));
        // Within the target size, unless even one pixel a minute and a
        // kilometre is more.
        if (geval.dphr == 0 && s.dphr > 60) {
            EXPECT_LE(100 + (s.eind - s.begin) * (s.dphr / 60), 4000);
        }
        // The same for the height, 24 above and 1 below the lines: 45 km at 9 pixels makes 430. A
        // scale the user set is not held to the limit, and neither is the lowest one: 3500 km at 1
        // pixel is 3525 and still expected.
        if (geval.dpkm == 0 && s.dpkm > 1) {
            EXPECT_LE(24 + geval.km * s.dpkm + 1, 3000);
        }
    }
}

// Reads a written timetable as the viewer does: to its end, with a picture.
void verwachtLeesbaar(const std::string& tekst)
{
    // A new viewer for each text, so a picture from an earlier one cannot make the second check
    // pass.
    tijdweg::test::Opstelling o;
    EXPECT_NO_THROW(o.diagram.leesTekst(tekst));
    EXPECT_NE(o.diagram.bitmap(), nullptr);
}

// What one conversion gave: the result of schrijfDienstregeling, the timetable it wrote and the
// warnings. Unlike the steps above, the tests that use it see only these.
struct Uitkomst {
    bool geschreven = false;
    std::string tekst;
    std::string meldingen;
};

// Runs the whole conversion in memory for one route, with the other choices at their defaults. The
// omzetter is built on *feed and on the stream for warnings, so both are declared before it and
// outlive it.
Uitkomst zetOm(const Bestanden& b, const std::string& route = "r")
{
    Uitkomst u;
    auto feed = Feed::uitTeksten(b, "f");
    std::ostringstream tekst;
    std::ostringstream meldingen;
    Omzetter omzetter(*feed, "f", meldingen);
    Keuze k;
    k.routes = {route};
    u.geschreven = omzetter.schrijfDienstregeling(k, tekst);
    u.tekst = tekst.str();
    u.meldingen = meldingen.str();
    return u;
}

// Headways of a second in thousands of periods: the runs are bounded, and
// the warnings say so, once per trip and once for the rest.
TEST(VijandigeFeeds, FrequentiesVanEenSeconde)
{
    // The numbers in the warnings follow from this feed. A period of an hour at one second is 3600
    // runs, of which 1000 stay and 2600 go. With four calls per run, 200000 calls are 50000 runs,
    // used up after 50 periods: 50 * 2600 = 130000 left out. The other 4950 periods lose all their
    // runs, 4950 * 3600 = 17820000.
    Bestanden b = lijnfeed("r,wk,1,1\n", "1,07:00:00,07:00:00,a,1\n1,07:10:00,07:10:00,b,2\n"
                                         "1,07:20:00,07:20:00,c,3\n1,07:30:00,07:30:00,d,4\n");
    std::string f = "trip_id,start_time,end_time,headway_secs\n";
    for (int i = 0; i < 5000; ++i)
        f += "1,07:00:00,08:00:00,1\n";
    b["frequencies.txt"] = f;
    const Uitkomst u = zetOm(b);
    EXPECT_TRUE(u.geschreven);
    EXPECT_EQ(u.meldingen,
              "tijdweg-gtfs: warning: trip '1': frequencies.txt runs it more than 1000 times in a period with a "
              "headway of seconds; 130000 runs after the first 1000 of each such period are left out\n"
              "tijdweg-gtfs: warning: frequencies.txt gives more runs than a timetable can hold (200000 calls); "
              "17820000 more runs are left out\n");
    // Counts the words on the lines that begin with @, one for each run written: 200000 calls
    // divided by 4 is 50000.
    std::size_t diensten = 0;
    std::istringstream in(u.tekst);
    for (std::string regel; std::getline(in, regel);)
        if (!regel.empty() && regel[0] == '@') {
            std::istringstream woorden(regel.substr(1));
            for (std::string w; woorden >> w;)
                ++diensten;
        }
    EXPECT_EQ(diensten, 50000u);
}

// Ten thousand stations of one name: numbered codes, each once.
TEST(VijandigeFeeds, DuizendenGelijkeNamen)
{
    // The first station keeps the bare code and numbering starts at 2, so Hal1 does not occur and
    // the last is Hal10000.
    const std::vector<std::string> namen(10000, "Halte");
    std::vector<std::string> verwacht = {"Hal"};
    for (int n = 2; n <= 10000; ++n)
        verwacht.push_back("Hal" + std::to_string(n));
    EXPECT_EQ(maakStationCodes(namen), verwacht);
}

// One trip of thousands of stops is written whole, every station in order.
TEST(VijandigeFeeds, EenRitVanDuizendenHaltes)
{
    constexpr int n = 9000;
    std::string haltes = "stop_id,stop_name,stop_lat,stop_lon\n";
    std::string tijden;
    for (int i = 0; i < n; ++i) {
        // Starting at 1000 keeps the decimals at four digits, from 52.1000 to 52.9999, so the
        // stations run steadily north. Counting from 0 would put 52.10 south of 52.9 and break the
        // order along the map.
        haltes += "s" + std::to_string(i) + ",Halte,52." + std::to_string(1000 + i) + ",5.0\n";
        // One minute per stop from 06:00, without wrapping at midnight: the last stop is at 360 +
        // 8999 = 9359 minutes, written 155:59:00. That tests hours of three digits as well.
        const int t = 6 * 3600 + i * 60;
        char tijd[16];
        std::snprintf(tijd, sizeof tijd, "%d:%02d:00", t / 3600, t / 60 % 60);
        tijden += std::string("1,") + tijd + "," + tijd + ",s" + std::to_string(i) + "," + std::to_string(i) + "\n";
    }
    const Uitkomst u = zetOm(lijnfeed("r,wk,1,1\n", tijden, haltes));
    ASSERT_TRUE(u.geschreven) << u.meldingen;
    EXPECT_EQ(u.meldingen, "");
    // The station lines in order: Hal at 0, then Hal2 ... Hal9000.
    const std::size_t begin = u.tekst.find("\n\nHal ");
    ASSERT_NE(begin, std::string::npos);
    // Skips the two line ends that were part of the search, so the first line read is that of Hal.
    // The space in the search text keeps it from matching Hal2.
    std::istringstream in(u.tekst.substr(begin + 2));
    std::string regel;
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(std::getline(in, regel));
        std::istringstream w(regel);
        std::string code;
        w >> code;
        // ASSERT stops at the first wrong station; one missing line would otherwise shift and
        // report thousands after it.
        ASSERT_EQ(code, i == 0 ? "Hal" : "Hal" + std::to_string(i + 1)) << regel;
    }
    verwachtLeesbaar(u.tekst);
}

// Shape distances near the largest double: the kilometres come from the map
// and the file reads (the GTFS fuzz target trapped on this feed).
TEST(VijandigeFeeds, VormafstandVan1e308)
{
    // Trip t has the absurd distances; trip u runs back with believable sections of 12 and 13. The
    // map is still expected for both sections: 11.119 and 22.239 km, written as 11,12 and 22,24
    // with a decimal comma.
    Bestanden b = lijnfeed("r,wk,t,\nr,wk,u,\n",
                           "t,06:00:00,06:00:00,a,1,0\nt,06:10:00,06:10:00,b,2,1e308\nt,06:20:00,06:20:00,c,3,1.7e308\n"
                           "u,07:00:00,07:00:00,c,1,0\nu,07:10:00,07:10:00,b,2,12\nu,07:20:00,07:20:00,a,3,25\n");
    b["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence,shape_dist_traveled\n" +
                          b["stop_times.txt"].substr(b["stop_times.txt"].find('\n') + 1);
    const Uitkomst u = zetOm(b);
    ASSERT_TRUE(u.geschreven);
    EXPECT_EQ(u.meldingen, "tijdweg-gtfs: warning: shape_dist_traveled gives no plausible length to the sections A "
                           "- B, B - C; their kilometres are taken from the map\n");
    EXPECT_NE(u.tekst.find("\n\nA 0\nB 11,12\nC 22,24\n\n"), std::string::npos) << u.tekst;
    verwachtLeesbaar(u.tekst);
}

} // namespace
