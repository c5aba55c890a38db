// The GTFS converter in-process: the CSV and zip reader, the conversion of
// the small feeds in feeds/ (each shows one rule) against the whole files in
// verwacht/, the warnings and failures as whole messages, and every written
// file read to its end by the diagram and checked.

#include "check/Controle.h"
#include "core/TestHulp.h"
#include "gtfs/Feed.h"
#include "gtfs/Omzetting.h"
#include "timetable/Plan.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tijdweg::gtfs::Feed;
using tijdweg::gtfs::Feedfout;
using tijdweg::gtfs::Keuze;
using tijdweg::gtfs::Omzetter;
using Bestanden = std::map<std::string, std::string>;

// Both folders come from macros set outside this code. The first holds one folder per feed, the
// second the texts that a conversion must give byte for byte.
const fs::path feeds = TIJDWEG_GTFS_FEEDS;
const fs::path verwacht = TIJDWEG_GTFS_VERWACHT;

// Reads in binary, so line ends and other bytes compare as they lie on disk. A file that cannot be
// opened gives an empty string instead of an error, so an absent expected file shows up as a
// difference from empty text.
std::string leesBestand(const fs::path& pad)
{
    std::ifstream f(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Loads the files of one feed folder into a map from bare file name to content, the form
// Feed::uitTeksten takes. Each call reads the disk again, so a test may erase, replace or damage
// entries without touching the feed that other tests use.
Bestanden leesFeed(const std::string& naam)
{
    Bestanden b;
    for (const auto& e : fs::directory_iterator(feeds / naam))
        b[e.path().filename().string()] = leesBestand(e.path());
    return b;
}

// What one conversion left behind. A conversion can end in three ways: written, not written with
// the reason among the warnings, or broken off by a Feedfout. In the last case `geschreven` keeps
// its false and `fout` holds the message.
struct Uitkomst {
    bool geschreven = false;
    std::string tekst;      // the timetable
    std::string meldingen;  // the warnings
    std::string fout;       // the failure's message, if any
};

// The streams stand outside the try, so whatever was written before a Feedfout still reaches the
// result; tests rely on this to check that a failing conversion wrote no text. The converter is
// made inside it, so a Feedfout from its constructor is caught as well. Any other exception passes
// through and fails the test.
Uitkomst zetOm(Feed& feed, const Keuze& keuze, const std::string& naam = "feed")
{
    Uitkomst u;
    std::ostringstream tekst;
    std::ostringstream meldingen;
    try {
        Omzetter omzetter(feed, naam, meldingen);
        u.geschreven = omzetter.schrijfDienstregeling(keuze, tekst);
    } catch (const Feedfout& f) {
        u.fout = f.what();
    }
    u.tekst = tekst.str();
    u.meldingen = meldingen.str();
    return u;
}

// Converts a feed held in memory. The name goes to the feed as well as to the converter, so it
// returns in messages such as "feed/trips.txt: ..." and in the timetable's heading; a test that
// compares with a whole expected file must therefore pass the name that file was made with.
Uitkomst zetOm(const Bestanden& bestanden, const Keuze& keuze, const std::string& naam = "feed")
{
    auto feed = Feed::uitTeksten(bestanden, naam);
    return zetOm(*feed, keuze, naam);
}

// A choice of routes alone: date, corridor, branch and single track keep their defaults, and a
// test that needs one of them sets it on the result.
Keuze routes(std::vector<std::string> r)
{
    Keuze k;
    k.routes = std::move(r);
    return k;
}

// Reads the timetable as the viewer does and checks it: it must read to its
// end, draw a picture, and give no finding but meets and overtakings.
void verwachtLeesbaar(const std::string& tekst)
{
    // The diagram reads first and the checker reads the same text again on its own, so a text that
    // one accepts and the other does not is found too.
    tijdweg::test::Opstelling o;
    EXPECT_NO_THROW(o.diagram.leesTekst(tekst));
    EXPECT_NE(o.diagram.bitmap(), nullptr);
    for (const tijdweg::Bevinding& b : tijdweg::Controle().controleerTekst(tekst)) {
        // rfind with position 0 can match at the start only, which makes it a test for a prefix.
        // Meets and overtakings follow from the feed's trains and say nothing against the
        // converter's writing; any other finding fails, with its line and message.
        const bool treffen = b.tekst.rfind("trains meet on single track ", 0) == 0 ||
                             b.tekst.rfind("trains overtake on single track ", 0) == 0;
        EXPECT_TRUE(treffen) << "line " << b.regel << ": " << b.tekst;
    }
}

// The findings as "line: message" in the order the checker gives them, so that a test can compare
// the complete list, where verwachtLeesbaar lets meets and overtakings through.
std::vector<std::string> bevindingen(const std::string& tekst)
{
    std::vector<std::string> uit;
    for (const tijdweg::Bevinding& b : tijdweg::Controle().controleerTekst(tekst))
        uit.push_back(std::to_string(b.regel) + ": " + b.tekst);
    return uit;
}

// The fields of a test feed's lines (they hold no quotes), to write again in
// another form.
std::vector<std::vector<std::string>> splits(const std::string& tekst)
{
    // Splits at each comma without regard to quotes. Empty fields are kept: "a,,b" gives three
    // fields and "a," gives two. A carriage return would stay on the last field, so the line ends
    // must be changed after splitting, not before.
    std::vector<std::vector<std::string>> rijen;
    std::istringstream in(tekst);
    std::string regel;
    while (std::getline(in, regel)) {
        std::vector<std::string> velden;
        std::size_t begin = 0;
        // The loop adds the fields that have a comma after them; the last field of a line has none
        // and is added behind the loop. Without that line every row would lose its last column.
        for (std::size_t komma; (komma = regel.find(',', begin)) != std::string::npos; begin = komma + 1)
            velden.push_back(regel.substr(begin, komma - begin));
        velden.push_back(regel.substr(begin));
        rijen.push_back(velden);
    }
    return rijen;
}

// The reverse of splits. Every row gets a line end, also the last one when the text that was split
// had none. With `aanhalen` each field is put between quotes as it is, without doubling quotes
// inside it, which is right only for fields that hold none.
std::string voegSamen(const std::vector<std::vector<std::string>>& rijen, bool aanhalen)
{
    std::string uit;
    for (const auto& rij : rijen) {
        for (std::size_t i = 0; i < rij.size(); ++i)
            uit += (i ? "," : "") + (aanhalen ? "\"" + rij[i] + "\"" : rij[i]);
        uit += '\n';
    }
    return uit;
}

// Takes the map by value and returns the changed copy, so calls can be nested to drop several
// columns. The file must be in the feed with the column in its header, and every row must reach
// that column, because the position found in the header is erased from each row unchecked.
Bestanden zonderKolom(Bestanden b, const std::string& bestand, const std::string& kolom)
{
    auto rijen = splits(b[bestand]);
    const auto i = std::find(rijen[0].begin(), rijen[0].end(), kolom) - rijen[0].begin();
    for (auto& rij : rijen)
        rij.erase(rij.begin() + i);
    b[bestand] = voegSamen(rijen, false);
    return b;
}

// Every feed in feeds/ converted as a whole, with its warnings.
TEST(Omzetting, KleineFeedsGeheel)
{
    // One feed with the route names to ask for, the file in the expected folder and the exact
    // warnings. An empty `meldingen` is a demand too: the conversion must then say nothing.
    struct Geval {
        std::string feed;
        std::vector<std::string> routes;
        std::string verwacht;
        std::string meldingen;
    };
    const Geval gevallen[] = {
        // Parent stations, both directions merged, passes, dwells, two routes.
        {"basis", {"IC", "SPR"}, "basis.txt", ""},
        // Times past midnight stay as they are.
        {"nacht", {"n"}, "nacht.txt", ""},
        // Clocks that start again after midnight without +24 h (between two
        // calls, and within one stop) are taken as the next day; a trip of
        // four days with times past 99 hours is drawn whole.
        {"middernacht",
         {"nl"},
         "middernacht.txt",
         "tijdweg-gtfs: warning: trip '301': its times start again after midnight at Weidebrug (0:40 after 23:32) "
         "without 24 hours added; it is taken as running into the next day\n"
         "tijdweg-gtfs: warning: trip '305': its times start again after midnight at Molenhoek (leaves 0:03 after "
         "arriving 23:58) without 24 hours added; it is taken as running into the next day\n"},
        // Without --date the day with the most trips, by calendar_dates.
        {"kalender", {"spr"}, "kalender.txt", ""},
        // Shape distances in metres.
        {"vorm", {"r"}, "vorm.txt", ""},
        // Two termini at one end: the line runs to the one most trips run
        // to, the other branch is said once.
        {"tak",
         {"r"},
         "tak.txt",
         "tijdweg-gtfs: warning: route 'r': the branch of Stad West, Stad Zuid is left out; 2 trips call there and "
         "are drawn for their part on the line; --via 'sw' draws that branch instead\n"},
        // The imaginary feed of the npm package sample-gtfs-feed (ISC
        // licence, see its LICENSE.md): trips by frequencies.txt, stops with
        // parent stations and a trip that calls at one station twice.
        {"sample-gtfs-feed", {"Babbage"}, "sample-babbage.txt", ""},
        {"sample-gtfs-feed",
         {"C", "D"},
         "sample-cerf-dst.txt",
         "tijdweg-gtfs: warning: trip 'c-outbound-all-day': its stop sequence contradicts the station order at "
         "International Airport (ABC); those calls are left out\n"},
        // A sequence against the order, and a time that runs back.
        {"tegenspraak",
         {"r"},
         "tegenspraak.txt",
         "tijdweg-gtfs: warning: trip '3': its stop sequence contradicts the station order at Cranendonk; those "
         "calls are left out\n"
         "tijdweg-gtfs: warning: trip '4': at Cranendonk the time 8:05 runs back from 8:11 before it; the call is "
         "left out\n"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.feed);
        // Opens the folder through Feed::open instead of loading it with leesFeed, so reading a
        // feed from a folder is covered here as well.
        auto feed = Feed::open((feeds / g.feed).string());
        std::ostringstream tekst;
        std::ostringstream meldingen;
        Omzetter omzetter(*feed, g.feed, meldingen);
        // An expectation and not an assertion, so that the texts and warnings below are still
        // compared, and shown, when the converter reports that it wrote nothing.
        EXPECT_TRUE(omzetter.schrijfDienstregeling(routes(g.routes), tekst));
        EXPECT_EQ(tekst.str(), leesBestand(verwacht / g.verwacht));
        EXPECT_EQ(meldingen.str(), g.meldingen);
        // Equality with the expected file does not prove that file right; reading the result as a
        // timetable guards against an expected file that was itself stored with an error.
        verwachtLeesbaar(tekst.str());
    }
}

// The same feed in every form a CSV file may take gives the same timetable.
TEST(Omzetting, VormenVanCsv)
{
    // `maak` gets the whole text of one file and returns the same table in another form.
    struct Vorm {
        std::string naam;
        std::function<std::string(const std::string&)> maak;
    };
    // The search goes on behind the text just put in. When "\n" becomes "\r\n" the new text holds
    // the old one again, so starting anew at the same place would find that line end forever.
    const auto vervang = [](std::string s, const std::string& van, const std::string& naar) {
        for (std::size_t i = 0; (i = s.find(van, i)) != std::string::npos; i += naar.size())
            s.replace(i, van.size(), naar);
        return s;
    };
    // The order in the last form matters: fields are split and quoted first, then line ends are
    // changed, then the mark is put in front. With the line ends changed first, splits would leave
    // a carriage return inside each row's last field. The form without a last line end cuts one
    // byte, so it counts on every file of the feed ending in a line end.
    const Vorm vormen[] = {
        {"byte-order mark", [](const std::string& s) { return "\xEF\xBB\xBF" + s; }},
        {"CR LF", [&](const std::string& s) { return vervang(s, "\n", "\r\n"); }},
        {"every field quoted", [](const std::string& s) { return voegSamen(splits(s), true); }},
        {"columns reversed",
         [](const std::string& s) {
             // The header is reversed together with the rows, so each value stays under its own
             // name. A converter that counted on fixed column positions instead of the header
             // would go wrong here.
             auto rijen = splits(s);
             for (auto& r : rijen)
                 std::reverse(r.begin(), r.end());
             return voegSamen(rijen, false);
         }},
        {"no line end after the last row", [](const std::string& s) { return s.substr(0, s.size() - 1); }},
        {"blank lines at the end", [](const std::string& s) { return s + "\n\r\n"; }},
        {"all at once",
         [&](const std::string& s) { return "\xEF\xBB\xBF" + vervang(voegSamen(splits(s), true), "\n", "\r\n"); }},
    };
    const std::string gewenst = leesBestand(verwacht / "basis.txt");
    for (const Vorm& v : vormen) {
        SCOPED_TRACE(v.naam);
        Bestanden b = leesFeed("basis");
        // Every file of the feed takes the new form, not just one, and the text is replaced in the
        // map itself through the reference.
        for (auto& [naam, inhoud] : b)
            inhoud = v.maak(inhoud);
        const Uitkomst u = zetOm(b, routes({"IC", "SPR"}), "basis");
        EXPECT_EQ(u.fout, "");
        EXPECT_EQ(u.meldingen, "");
        EXPECT_EQ(u.tekst, gewenst);
    }
}

// Quoted fields, doubled quotes, line ends inside quotes, rows of the wrong
// length: each row as the reader hands it out, with its line.
TEST(Tabellezer, RijenEnRegels)
{
    struct Geval {
        std::string naam;
        std::string inhoud;
        std::string rijen;
        std::string meldingen;
    };
    const Geval gevallen[] = {
        {"plain", "a,b\n1,2\n3,4\n", "2:1|2\n3:3|4\n", ""},
        {"quotes", "a,b\n\"x, y\",\"say \"\"hi\"\"\"\n", "2:x, y|say \"hi\"\n", ""},
        {"line end inside quotes", "a,b\n\"one\ntwo\",2\n3,4\n", "2:one\ntwo|2\n4:3|4\n", ""},
        {"CR LF inside and out", "a,b\r\n\"one\r\ntwo\",2\r\n3,4\r\n", "2:one\r\ntwo|2\n4:3|4\n", ""},
        {"byte-order mark and header blanks", "\xEF\xBB\xBF" "a ,b\n1,2\n", "2:1|2\n", ""},
        {"empty fields", "a,b\n,\n1,\n", "2:|\n3:1|\n", ""},
        {"blank lines skipped", "a,b\n\n1,2\n\n\n3,4\n", "3:1|2\n6:3|4\n", ""},
        {"rows of the wrong length",
         "a,b\n1\n1,2,3\n5,6\n",
         "4:5|6\n",
         "t/x.txt:2: warning: the row has 1 field, the header 2; it is skipped\n"
         "t/x.txt:3: warning: the row has 3 fields, the header 2; it is skipped\n"},
        {"unclosed quote at the end", "a,b\n1,2\n\"3,4\n", "2:1|2\n",
         "t/x.txt:3: warning: the row has 1 field, the header 2; it is skipped\n"},
        {"quotes in the wrong place",
         "a,b\n1,x\"y\n\"2\"z,3\n\"4\n5\"q,6\n7,8\n",
         "6:7|8\n",
         "t/x.txt:2: warning: a quote in the wrong place (a quote inside a field is written \"\" within quotes); the "
         "row is skipped\n"
         "t/x.txt:3: warning: a quote in the wrong place (a quote inside a field is written \"\" within quotes); the "
         "row is skipped\n"
         "t/x.txt:4: warning: a quote in the wrong place (a quote inside a field is written \"\" within quotes); the "
         "row is skipped\n"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        auto feed = Feed::uitTeksten({{"x.txt", g.inhoud}}, "t");
        std::string meldingen;
        tijdweg::gtfs::Tabellezer t(*feed, "x.txt", [&](const std::string& m) { meldingen += m + "\n"; });
        // An assertion, because column lookups and rows mean nothing if the table is not found.
        ASSERT_TRUE(t.bestaat());
        // Looked up by clean name in every case, also where the header starts with a byte-order
        // mark or reads "a ": neither may end up in the column's name.
        EXPECT_EQ(t.kolom("a"), 0);
        EXPECT_EQ(t.kolom("b"), 1);
        std::string rijen;
        // The reader hands rows to this function one by one and takes a string back. Here it is
        // empty for each row, and the expected messages show that this adds no warning of its own.
        t.leesRijen([&](const tijdweg::gtfs::Rij& r) {
            rijen += std::to_string(r.regel) + ":" + std::string(r.veld(0)) + "|" + std::string(r.veld(1)) + "\n";
            return std::string();
        });
        EXPECT_EQ(rijen, g.rijen);
        EXPECT_EQ(meldingen, g.meldingen);
    }
}

// Neither an unclosed quote nor an endless line takes a large file into
// memory: the first ends the reading, the second is skipped.
TEST(Tabellezer, GroteFoutenInGrootBestand)
{
    // 300000 lines of 8 bytes make 2.4 million bytes, well past the 1 MB at which the reader gives
    // up on a field.
    std::string veleRegels;
    for (int i = 0; i < 300000; ++i)
        veleRegels += "xxxxxxx\n";
    struct Geval {
        std::string naam;
        std::string inhoud;
        std::string rijen;
        std::string meldingen;
    };
    const Geval gevallen[] = {
        {"unclosed quote", "a,b\n1,2\n\"3," + veleRegels + "4,5\n", "2:1|2\n",
         "t/x.txt:3: warning: a field longer than 1 MB (an unclosed quote?): the rest of the file is not read\n"},
        {"endless line", "a,b\n1,2\n3," + std::string(3 << 20, 'x') + "\n4,5\n", "2:1|2\n4:4|5\n",
         "t/x.txt:3: warning: the row is too long; it is skipped\n"},
        {"endless quoted line", "a,b\n1,2\n\"3," + std::string(3 << 20, 'x') + "\"\n4,5\n", "2:1|2\n4:4|5\n",
         "t/x.txt:3: warning: the row is too long; it is skipped\n"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        auto feed = Feed::uitTeksten({{"x.txt", g.inhoud}}, "t");
        std::string meldingen;
        tijdweg::gtfs::Tabellezer t(*feed, "x.txt", [&](const std::string& m) { meldingen += m + "\n"; });
        std::string rijen;
        t.leesRijen([&](const tijdweg::gtfs::Rij& r) {
            rijen += std::to_string(r.regel) + ":" + std::string(r.veld(0)) + "|" + std::string(r.veld(1)) + "\n";
            return std::string();
        });
        EXPECT_EQ(rijen, g.rijen);
        EXPECT_EQ(meldingen, g.meldingen);
    }
}

// The trains of a day, by calendar.txt and calendar_dates.txt.
TEST(Omzetting, DagenVanDeKalender)
{
    // One field serves for both outcomes, since a day either has blocks to list or a message that
    // says why there are none.
    struct Geval {
        std::string datum;
        std::string ritten;  // the block remarks, or the message when none runs
    };
    // The last two dates with trains have the same ones, 11, 31 and 32. The dates without any are
    // told with the span of days in which the feed has trips, 2024-03-04 to 2024-03-17, so a user
    // can pick another date.
    const Geval gevallen[] = {
        {"2024-03-04", "# KaaC to Hav, trips 11\n"},                            // Monday
        // Monday-Friday removed
        {"2024-03-06", "no trip of route 'spr' runs on 2024-03-06; the feed gives them days from 2024-03-04 to 2024-03-17\n"},
        {"2024-03-07", "# KaaC to Hav, trips 11 31\n# Hav to KaaC, trips 32\n"}, // added by calendar_dates
        {"2024-03-09", "# KaaC to Hav, trips 21\n"},                            // Saturday
        // Saturday removed
        {"2024-03-16", "no trip of route 'spr' runs on 2024-03-16; the feed gives them days from 2024-03-04 to 2024-03-17\n"},
        {"2024-03-13", "# KaaC to Hav, trips 11 31\n# Hav to KaaC, trips 32\n"},
        // after the end date
        {"2024-03-18", "no trip of route 'spr' runs on 2024-03-18; the feed gives them days from 2024-03-04 to 2024-03-17\n"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.datum);
        Keuze k = routes({"spr"});
        k.datum = g.datum;
        const Uitkomst u = zetOm(leesFeed("kalender"), k);
        std::string ritten;
        std::istringstream in(u.tekst);
        // Keeps the lines that begin with "# ", the remark above each block. The blank after the
        // sign matters: without it the "#naam" lines would be taken along.
        for (std::string regel; std::getline(in, regel);)
            if (regel.rfind("# ", 0) == 0)
                ritten += regel + "\n";
        // A day without trips is no Feedfout: the converter reports that it wrote nothing and
        // gives the reason as a message. The program's prefix is cut off so that the table above
        // can hold the bare sentence.
        if (!u.geschreven)
            ritten = u.meldingen.substr(std::string("tijdweg-gtfs: ").size());
        EXPECT_EQ(ritten, g.ritten);
        // The heading that names the day must be there exactly when a timetable was written.
        EXPECT_EQ(u.tekst.find("Trains of ") != std::string::npos, u.geschreven);
    }
    // Without calendar.txt the days come from calendar_dates.txt alone.
    Bestanden b = leesFeed("kalender");
    // Trip 11 had its days from calendar.txt and drops out. Only the added trips 31 and 32 remain,
    // which is why Thursday 7 March is now the busiest day with 2 trips where it had 3.
    b.erase("calendar.txt");
    const Uitkomst u = zetOm(b, routes({"spr"}));
    EXPECT_NE(u.tekst.find("Trains of Thursday 2024-03-07, the day with the most trips in the feed (2); 2 trips\n"),
              std::string::npos);
    // The busiest day lies within the feed's validity by feed_info.txt.
    Bestanden geldig = leesFeed("kalender");
    // Thursday 7 March also has three trips but lies before the start of validity, 10 March, so
    // the choice must move to Wednesday 13 March.
    geldig["feed_info.txt"] = "feed_publisher_name,feed_start_date,feed_end_date\nLijnspoor,20240310,20240317\n";
    EXPECT_NE(zetOm(geldig, routes({"spr"}))
                  .tekst.find("Trains of Wednesday 2024-03-13, the day with the most trips in the feed (3); 3 trips\n"),
              std::string::npos);

    // Trips whose service no calendar names have no day at all.
    Bestanden onbekend = leesFeed("kalender");
    // Row 0 is the header and stays. The second column of this feed's trips.txt is taken to be the
    // service id, so the loop must follow if that file's columns are ever moved.
    auto rijen = splits(onbekend["trips.txt"]);
    for (std::size_t i = 1; i < rijen.size(); ++i)
        rijen[i][1] = "onbekend";
    onbekend["trips.txt"] = voegSamen(rijen, false);
    const Uitkomst zonderDag = zetOm(onbekend, routes({"spr"}));
    EXPECT_FALSE(zonderDag.geschreven);
    EXPECT_EQ(zonderDag.meldingen, "tijdweg-gtfs: the calendar gives no day to the trips of route 'spr'\n");
    EXPECT_EQ(zonderDag.tekst, "");

    // A feed without either calendar file cannot give a day to any trip, so this is a Feedfout
    // about the feed, where the unknown service above is a message about the route.
    Bestanden geen = leesFeed("kalender");
    geen.erase("calendar.txt");
    geen.erase("calendar_dates.txt");
    EXPECT_EQ(zetOm(geen, routes({"spr"})).fout,
              "feed: the feed has neither calendar.txt nor calendar_dates.txt, so no trip has a day");
}

// shape_dist_traveled in metres, kilometres or miles gives the same line.
TEST(Omzetting, EenheidVanVormafstanden)
{
    // The feed nowhere states its unit; the test changes just the numbers, so the converter has to
    // work out the unit from their size. `deler` turns the feed's metres into the unit under test.
    struct Geval {
        std::string eenheid;
        double deler;  // metres per unit
    };
    // Kilometres with a decimal comma, as the timetable writes them. All three units must come out
    // at these same figures.
    const std::string stations = "Aar 0\nBee 8,2\nCra 16,4\nDij 25\nEem 33,7\n";
    for (const Geval& g : {Geval{"metres", 1}, Geval{"kilometres", 1000}, Geval{"miles", 1609.344}}) {
        SCOPED_TRACE(g.eenheid);
        Bestanden b = leesFeed("vorm");
        // The distance is the last column of this feed's stop_times.txt and must be filled in on
        // every row, since std::stod throws on an empty field.
        auto rijen = splits(b["stop_times.txt"]);
        for (std::size_t i = 1; i < rijen.size(); ++i) {
            std::ostringstream s;
            // Twelve digits instead of the stream's usual six. In miles 8200 metres are
            // 5.0952437..., which six digits would cut to 5.09524; the rounding of the test's own
            // input must not reach the kilometres it checks.
            s.precision(12);
            s << std::stod(rijen[i].back()) / g.deler;
            rijen[i].back() = s.str();
        }
        b["stop_times.txt"] = voegSamen(rijen, false);
        const Uitkomst u = zetOm(b, routes({"r"}));
        EXPECT_NE(u.tekst.find("kilometres from shape_dist_traveled in " + g.eenheid + "\n"), std::string::npos);
        // The blank lines on both sides are part of the search, so the list must hold these five
        // stations and no others.
        EXPECT_NE(u.tekst.find("\n\n" + stations + "\n"), std::string::npos) << u.tekst;
    }
    // Without shape distances the kilometres are great-circle distances.
    const Uitkomst u = zetOm(zonderKolom(leesFeed("vorm"), "stop_times.txt", "shape_dist_traveled"), routes({"r"}));
    EXPECT_NE(u.tekst.find("kilometres as the crow flies\n"), std::string::npos);
    // Shorter than the distances along the shape, 27,38 against 33,7 for the whole line, so the
    // two sources cannot be taken for one another.
    EXPECT_NE(u.tekst.find("\n\nAar 0\nBee 6,85\nCra 13,69\nDij 20,54\nEem 27,38\n\n"), std::string::npos) << u.tekst;
}

// Trips of frequencies.txt: a headway of whole minutes repeats one service,
// any other headway gives each run a service of its own.
TEST(Omzetting, Frequenties)
{
    // `frequenties` is the row for frequencies.txt without its header. It turns trip ic1 of the
    // basis feed into a pattern: its stop times give the running times, the row its departures.
    struct Geval {
        std::string frequenties;
        std::string blok;  // the block of the IC's trips towards Havenstad
    };
    // The end time itself gives no run: from 7:00 to 7:30 every 600 seconds there are departures
    // at 7:00, 7:10 and 7:20. That is one service with two repeats after the first, "2x10kR". With
    // 450 seconds the runs leave at 7:00:00, 7:07:30 and 7:15:00; steps of seven and a half
    // minutes do not fit a repeat in whole minutes, so each gets a column, and the names get the
    // departure time to tell them apart.
    const Geval gevallen[] = {
        {"ic1,07:00:00,07:30:00,600\n",
         "# KaaC to Hav, trips 801 (3 times every 10 min)\n"
         "#naam 801\n"
         "@     2x10kR\n"
         "KaaC  V7:00\n"
         "Mol   D7:09\n"
         "Wei   A7:17\n"
         "Wei   V7:19\n"
         "Hav   A7:35\n"},
        {"ic1,07:00:00,07:20:00,450\n",
         "# KaaC to Hav, trips 801 801 801\n"
         "#naam 801-7:00 801-7:07 801-7:15\n"
         "@     0x0kR    0x0kR    0x0kR\n"
         "KaaC  V7:00    V7:07    V7:15\n"
         "Mol   D7:09    D7:17    D7:24\n"
         "Wei   A7:17    A7:24    A7:32\n"
         "Wei   V7:19    V7:26    V7:34\n"
         "Hav   A7:35    A7:42    A7:50\n"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.frequenties);
        Bestanden b = leesFeed("basis");
        b["frequencies.txt"] = "trip_id,start_time,end_time,headway_secs\n" + g.frequenties;
        const Uitkomst u = zetOm(b, routes({"ic"}));
        EXPECT_EQ(u.meldingen, "");
        // Cuts out one block: from its remark up to the blank line behind it, keeping the line end
        // of the last row.
        const std::size_t begin = u.tekst.find("# KaaC to Hav");
        ASSERT_NE(begin, std::string::npos) << u.tekst;
        EXPECT_EQ(u.tekst.substr(begin, u.tekst.find("\n\n", begin) + 1 - begin), g.blok);
        verwachtLeesbaar(u.tekst);
    }
}

// The choice and the feed are fine apart from what each case takes out, so the one message must
// come from that. Missing files are told under the feed's name, missing columns under the file's.
TEST(Omzetting, OntbrekendBestandOfKolom)
{
    struct Geval {
        std::string naam;
        Bestanden feed;
        std::string fout;
    };
    // The feed without one of its files; zonderKolom does the same for one column.
    const auto zonder = [](const std::string& bestand) {
        Bestanden b = leesFeed("basis");
        b.erase(bestand);
        return b;
    };
    const Geval gevallen[] = {
        {"stops.txt", zonder("stops.txt"), "feed: the required file stops.txt is missing"},
        {"routes.txt", zonder("routes.txt"), "feed: the required file routes.txt is missing"},
        {"trips.txt", zonder("trips.txt"), "feed: the required file trips.txt is missing"},
        {"stop_times.txt", zonder("stop_times.txt"), "feed: the required file stop_times.txt is missing"},
        {"stop_id", zonderKolom(leesFeed("basis"), "stop_times.txt", "stop_id"),
         "feed/stop_times.txt: the required column 'stop_id' is missing"},
        {"route_type", zonderKolom(leesFeed("basis"), "routes.txt", "route_type"),
         "feed/routes.txt: the required column 'route_type' is missing"},
        {"service_id", zonderKolom(leesFeed("basis"), "trips.txt", "service_id"),
         "feed/trips.txt: the required column 'service_id' is missing"},
        {"end_date", zonderKolom(leesFeed("basis"), "calendar.txt", "end_date"),
         "feed/calendar.txt: the required column 'end_date' is missing"},
        {"both times", zonderKolom(zonderKolom(leesFeed("basis"), "stop_times.txt", "arrival_time"), "stop_times.txt",
                                   "departure_time"),
         "feed/stop_times.txt: the required column 'departure_time' is missing"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const Uitkomst u = zetOm(g.feed, routes({"IC"}));
        EXPECT_EQ(u.fout, g.fout);
        // Nothing may have been written by the time the fault is found, or a user would be left
        // with half a timetable.
        EXPECT_EQ(u.tekst, "");
    }
    // Optional files and columns may be missing.
    Bestanden b = zonderKolom(zonderKolom(leesFeed("basis"), "stop_times.txt", "pickup_type"), "stops.txt",
                              "parent_station");
    // With these gone too the conversion must still succeed, and the text is only checked for
    // being readable, as its content may differ from the expected file of the full feed.
    b.erase("agency.txt");
    const Uitkomst u = zetOm(b, routes({"spr"}));
    EXPECT_EQ(u.fout, "");
    EXPECT_TRUE(u.geschreven);
    verwachtLeesbaar(u.tekst);
}

// Malformed rows are told with their place and skipped; the rest converts.
TEST(Omzetting, MisvormdeRijen)
{
    Bestanden b = leesFeed("basis");
    // A std::map does not move its entries when others are looked up or added, so the reference
    // stays good while routes.txt is changed below.
    std::string& st = b["stop_times.txt"];
    st.insert(st.find('\n') + 1, "ic1,07:6x:00,07:00:00,kd1,9,0,0\n"
                                 "spr1,07:02:00,kd1,1\n"
                                 "zz,07:00:00,07:00:00,kd1,1,0,0\n"
                                 "ic1,07:00:00,07:00:00,nergens,7,0,0\n"
                                 "ic1,07:00:00,07:00:00,kd1,x,0,0\n"
                                 "\"ic1\",\"07:00:00\"x,07:00:00,kd1,8,0,0\n");
    b["routes.txt"] += "vreemd,ls,V,Vreemd,tram\n";
    // The messages come in the order the files are read, routes.txt before stop_times.txt. The
    // text must equal the undamaged feed's, which shows that none of the skipped rows left
    // anything behind.
    const Uitkomst u = zetOm(b, routes({"IC", "SPR"}), "basis");
    EXPECT_EQ(u.meldingen,
              "basis/routes.txt:5: warning: route_type 'tram' is not a route type; the row is skipped\n"
              "basis/stop_times.txt:2: warning: arrival_time '07:6x:00' is not a time H:MM:SS; the row is skipped\n"
              "basis/stop_times.txt:3: warning: the row has 4 fields, the header 7; it is skipped\n"
              "basis/stop_times.txt:4: warning: trip_id 'zz' is not in trips.txt; the row is skipped\n"
              "basis/stop_times.txt:5: warning: stop_id 'nergens' is not in stops.txt; the row is skipped\n"
              "basis/stop_times.txt:6: warning: stop_sequence 'x' is not a whole number; the row is skipped\n"
              "basis/stop_times.txt:7: warning: a quote in the wrong place (a quote inside a field is written \"\" "
              "within quotes); the row is skipped\n");
    EXPECT_EQ(u.tekst, leesBestand(verwacht / "basis.txt"));
}

// A route that cannot be settled is a failure, not a guess, and the message lists the ids to
// choose from.
TEST(Omzetting, RouteNietOfMeermaals)
{
    struct Geval {
        std::string route;
        std::string fout;
    };
    // The added route shares the short name IC with route ic, which makes that name ambiguous.
    Bestanden b = leesFeed("basis");
    b["routes.txt"] += "ic2,ls,IC,Kaasdorp - Molenhoek,2\n";
    // "IC" is refused although an id "ic" exists, so the id does not win here by ignoring case.
    // "Kaasdorp" starts all three long names but equals none: a name must match in full. The
    // feed's bus route is not among the candidates.
    const Geval gevallen[] = {
        {"IC",
         "route 'IC' matches several routes; give the route id; candidates (id: short name, long name):\n"
         "  ic: IC, Kaasdorp - Havenstad\n"
         "  ic2: IC, Kaasdorp - Molenhoek"},
        {"Kaasdorp",
         "route 'Kaasdorp' matches no route id, short or long name; candidates (id: short name, long name):\n"
         "  ic: IC, Kaasdorp - Havenstad\n"
         "  spr: SPR, Kaasdorp - Havenstad stoptrein\n"
         "  ic2: IC, Kaasdorp - Molenhoek"},
        {"metro",
         "route 'metro' matches no route id, short or long name; candidates (id: short name, long name):\n"
         "  ic: IC, Kaasdorp - Havenstad\n"
         "  spr: SPR, Kaasdorp - Havenstad stoptrein\n"
         "  ic2: IC, Kaasdorp - Molenhoek"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.route);
        const Uitkomst u = zetOm(b, routes({g.route}));
        EXPECT_EQ(u.fout, g.fout);
        EXPECT_EQ(u.tekst, "");
    }
    // Id, short name and long name each find the route.
    for (const std::string naam : {"spr", "SPR", "Kaasdorp - Havenstad stoptrein"}) {
        SCOPED_TRACE(naam);
        // Whatever name was given, the heading names the route by its id.
        EXPECT_NE(zetOm(b, routes({naam})).tekst.find("from feed, routes 'spr';"), std::string::npos);
    }
}

// --between cuts a corridor: trips are drawn for their part on it, their
// first and last call there written as exact times.
TEST(Omzetting, Corridor)
{
    // The ends are given against the direction of the line, one by name and one by stop id. The
    // stations still come in the order of the line, Mol first.
    Keuze k = routes({"SPR"});
    k.vanaf = "Havenstad";
    k.tot = "mh";
    const Uitkomst u = zetOm(leesFeed("basis"), k);
    EXPECT_EQ(u.fout, "");
    // The heading is left out of this comparison. The kilometres start again at the corridor's
    // first station: on the whole line Wei and Hav stand at 24,88 and 45,29, here at 11,18 and
    // 31,59, both 13,70 less.
    const std::string kop = u.tekst.substr(0, u.tekst.find("\n\n"));
    EXPECT_EQ(u.tekst.substr(kop.size()), "\n\n"
                                          "Mol 0\n"
                                          "Wei 11,18\n"
                                          "Hav 31,59\n"
                                          "\n"
                                          "# Mol to Hav, trips 5801\n"
                                          "#naam 5801\n"
                                          "@     0x0kB\n"
                                          "Mol   V7:14\n"
                                          "Wei   A7:25\n"
                                          "Wei   V7:30\n"
                                          "Hav   A7:55\n"
                                          "\n"
                                          "# Hav to Mol, trips 5802\n"
                                          "#naam 5802\n"
                                          "@     0x0kB\n"
                                          "Hav   V7:20\n"
                                          "Wei   V7:41\n"
                                          "Mol   A7:50\n");
    verwachtLeesbaar(u.tekst);

    // The codes the file of the whole line shows name the same stations.
    Keuze codes = k;
    codes.vanaf = "Hav";
    codes.tot = "Mol";
    // Compares the whole text, heading included, so the way a station is named may not show in the
    // result.
    EXPECT_EQ(zetOm(leesFeed("basis"), codes).tekst, u.tekst);

    k.tot = "Nergensdorp";
    EXPECT_EQ(zetOm(leesFeed("basis"), k).fout,
              "station 'Nergensdorp' is not on the chosen routes; the stations in route order (stop id: name):\n"
              "  kd: Kaasdorp Centraal\n"
              "  mh: Molenhoek\n"
              "  wb: Weidebrug\n"
              "  hv: Havenstad");
}

// Without --route, --between takes every railway trip that calls at both
// stations, whatever its route (the bus of the feed calls at one of them
// and is no railway); --corridors lists the pairs of end stations.
TEST(Omzetting, CorridorOverRoutes)
{
    // No routes are set, which makes the two ends alone decide which trips are taken.
    Keuze k;
    k.vanaf = "Kaasdorp Centraal";
    k.tot = "wb";
    const Uitkomst u = zetOm(leesFeed("basis"), k, "basis");
    EXPECT_EQ(u.fout, "");
    EXPECT_EQ(u.meldingen, "");
    EXPECT_EQ(u.tekst, leesBestand(verwacht / "basis-corridor.txt"));
    verwachtLeesbaar(u.tekst);

    struct Fout {
        std::string vanaf;
        std::string tot;
        std::string fout;
        std::string meldingen;
    };
    // The last two cases both leave `fout` empty; the loop tells them apart by comparing their
    // ends, with the failure for equal ends written out there.
    for (const Fout& f : {Fout{"Nergensdorp", "wb",
                               "station 'Nergensdorp' is neither a stop id nor a stop name of the feed", ""},
                          Fout{"Havenstad", "Havenstad", "", ""},
                          Fout{"kd", "hv", "", ""}}) {
        SCOPED_TRACE(f.vanaf + " " + f.tot);
        Keuze c;
        c.vanaf = f.vanaf;
        c.tot = f.tot;
        const Uitkomst v = zetOm(leesFeed("basis"), c, "basis");
        if (!f.fout.empty()) {
            EXPECT_EQ(v.fout, f.fout);
        } else if (f.vanaf == f.tot) {
            EXPECT_EQ(v.fout, "--between names one station twice: 'Havenstad' and 'Havenstad'");
        } else {
            // The whole line: the same stations and trips as both routes give.
            EXPECT_EQ(v.fout, "");
            // The headings differ, because one choice was made by route and the other by corridor,
            // so both texts are compared from their first blank line on.
            EXPECT_EQ(v.tekst.substr(v.tekst.find("\n\n")),
                      leesBestand(verwacht / "basis.txt").substr(leesBestand(verwacht / "basis.txt").find("\n\n")));
        }
    }

    auto feed = Feed::open((feeds / "basis").string());
    std::ostringstream lijst;
    std::ostringstream meldingen;
    // The four trips are 801 and 5801 one way and 802 and 5802 the other: both directions count
    // for one pair of ends, and the bus has no line here.
    Omzetter(*feed, "basis", meldingen).schrijfCorridorlijst(lijst);
    EXPECT_EQ(lijst.str(), "trips  from  to  stations\n"
                           "    4  kd    hv  Kaasdorp Centraal - Havenstad\n");
}

// The names the converter writes read back through the core's reader of
// planning lines, each at its service's column, repeated services too.
TEST(Omzetting, NamenLezenTerug)
{
    // `plan` has a line per name: the line of the services, the column, the name, and where the
    // name itself stands as line and byte.
    struct Geval {
        std::string feed;
        std::vector<std::string> routes;
        std::string plan;
    };
    const Geval gevallen[] = {
        {"basis", {"IC", "SPR"},
         "naam 22 kolom 2 801 @21:7\n"
         "naam 22 kolom 3 5801 @21:13\n"
         "naam 31 kolom 2 802 @30:7\n"
         "naam 31 kolom 3 5802 @30:13\n"},
        // Headsigns with their first departure, one of them twice.
        {"sample-gtfs-feed", {"C", "D"},
         "naam 20 kolom 2 Cerf-Express-15:24 @19:8\n"
         "naam 20 kolom 3 Cerf-Express-(outbound)-19:20 @19:42\n"
         "naam 20 kolom 4 Cerf-Express-(outbound)-19:20-2 @19:76\n"
         "naam 20 kolom 5 Hello-Daylight-Saving-Time!-25:58 @19:110\n"},
        // Services repeated by frequencies.txt ("11x5kB").
        {"sample-gtfs-feed", {"Babbage"},
         "naam 20 kolom 2 Babbage-8:00 @19:8\n"
         "naam 20 kolom 3 Babbage-13:14 @19:22\n"
         "naam 28 kolom 2 Babbage-15:00 @27:8\n"
         "naam 28 kolom 3 Babbage-18:14 @27:22\n"},
        {"middernacht", {"nl"},
         "naam 22 kolom 2 303 @21:7\n"
         "naam 22 kolom 3 301 @21:15\n"
         "naam 22 kolom 4 305 @21:23\n"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.feed);
        const Uitkomst u = zetOm(leesFeed(g.feed), routes(g.routes), g.feed);
        // Stops the test with the converter's own message when nothing was written, as there would
        // be no plan to compare.
        ASSERT_TRUE(u.geschreven) << u.meldingen;
        EXPECT_EQ(tijdweg::alsTekst(tijdweg::leesPlan(u.tekst)), g.plan);
    }
}

// --via draws the branch through a station instead; the other is said.
TEST(Omzetting, TakViaStation)
{
    // The same station by stop id, by name and by the code it gets in the timetable. All three are
    // compared with one file, so the text may not depend on which was used.
    for (const std::string via : {"sw", "Stad Zuid", "StaW"}) {
        SCOPED_TRACE(via);
        Keuze k = routes({"r"});
        k.via = via;
        const Uitkomst u = zetOm(leesFeed("tak"), k, "tak");
        EXPECT_EQ(u.fout, "");
        EXPECT_EQ(u.tekst, leesBestand(verwacht / "tak-via.txt"));
        EXPECT_EQ(u.meldingen, "tijdweg-gtfs: warning: route 'r': the branch of Stad Centraal is left out; 4 trips call "
                               "there and are drawn for their part on the line; --via 'cs' draws that branch instead\n");
        verwachtLeesbaar(u.tekst);
    }
}

// Single-track sections: --check then reports the meets on them, and
// nothing else.
TEST(Omzetting, EnkelspoorGeeftKruisingen)
{
    // The section is given as a station name and a stop id that is not the station's own "hv"; it
    // must still end at Hav.
    Keuze k = routes({"ic", "spr"});
    k.enkelspoor = "Weidebrug-hv1";
    const Uitkomst u = zetOm(leesFeed("basis"), k);
    EXPECT_EQ(u.fout, "");
    // The 1 behind Hav marks the stretch from the station before it, Wei, as single track.
    EXPECT_NE(u.tekst.find("\nWei  24,88\nHav  45,29 1\n\n"), std::string::npos) << u.tekst;
    // Two trains meet when their times on the section overlap. 802 is there from 7:05 to 7:22 and
    // 801 from 7:19 to 7:35, so they share 7:19 to 7:22. 5801 leaves Wei at 7:30, after 802 has
    // arrived, and that pair is rightly absent.
    EXPECT_EQ(bevindingen(u.tekst),
              (std::vector<std::string>{
                  "32: trains meet on single track Wei-Hav: '802' ('0x0kR', line 31, column 7) runs Hav 7:05 to Wei "
                  "7:22 and '801' ('0x0kR', line 22, column 7) runs Wei 7:19 to Hav 7:35",
                  "32: trains meet on single track Wei-Hav: '5802' ('0x0kB', line 31, column 13) runs Hav 7:20 to Wei "
                  "7:41 and '801' ('0x0kR', line 22, column 7) runs Wei 7:19 to Hav 7:35",
                  "32: trains meet on single track Wei-Hav: '5802' ('0x0kB', line 31, column 13) runs Hav 7:20 to Wei "
                  "7:41 and '5801' ('0x0kB', line 22, column 13) runs Wei 7:30 to Hav 7:55"}));
    verwachtLeesbaar(u.tekst);

    // One end is known and the other is not, which must fail as a whole instead of drawing the
    // line without single track.
    k.enkelspoor = "Wei-Nergens";
    EXPECT_EQ(zetOm(leesFeed("basis"), k).fout,
              "--single-track 'Wei-Nergens' is not a section A-B of two stations (codes, names or stop ids) on the "
              "line");
}

// A feed without railways gets a line that says how many other routes there are, so that the list
// is not simply empty.
TEST(Routelijst, SpoorwegenEerstAndereMetAll)
{
    struct Geval {
        std::string feed;
        bool alle;
        std::string verwacht;
    };
    const Geval gevallen[] = {
        {"basis", false, leesBestand(verwacht / "basis-routes.txt")},
        {"basis", true, leesBestand(verwacht / "basis-alle-routes.txt")},
        {"sample-gtfs-feed", false, "no railway routes; --all lists the 4 others\n"},
        {"sample-gtfs-feed", true, leesBestand(verwacht / "sample-alle-routes.txt")},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.feed + (g.alle ? " --all" : ""));
        auto feed = Feed::open((feeds / g.feed).string());
        std::ostringstream uit;
        std::ostringstream meldingen;
        Omzetter(*feed, g.feed, meldingen).schrijfRoutelijst(uit, g.alle);
        EXPECT_EQ(uit.str(), g.verwacht);
        EXPECT_EQ(meldingen.str(), "");
    }
}

// Codes of several bytes a character still line the times up under their
// services: the reader counts columns in bytes.
TEST(Stationscodes, MeerbytetekensInBlokken)
{
    // The replaced names must be in stops.txt as spelled here, since std::string::replace throws
    // when find gives no position. The comma in the search text makes sure the name is matched up
    // to the end of its field.
    Bestanden b = leesFeed("basis");
    const auto vervang = [](std::string& s, const std::string& van, const std::string& naar) {
        s.replace(s.find(van), van.size(), naar);
    };
    // The literal is broken before "berweg" because b and e are hexadecimal digits and would
    // otherwise be read as part of the escape \x9C.
    vervang(b["stops.txt"], "Kaasdorp Centraal,", "K\xC3\xA4\xC3\xA4sdorp \xC3\x9C" "berweg,");
    vervang(b["stops.txt"], "Molenhoek,", "M\xC3\xB6l\xE2\x82\xACnhoek,");
    const Uitkomst u = zetOm(b, routes({"IC", "SPR"}));
    // The first code is 4 characters but 7 bytes, the second 3 characters and 4 bytes. Two blanks
    // after the first and five after the second bring both rows to byte 9, although they look
    // uneven on screen.
    EXPECT_NE(u.tekst.find("\nK\xC3\xA4\xC3\xA4\xC3\x9C  V7:00 V7:02\nM\xC3\xB6l     D7:09 7:14\n"),
              std::string::npos)
        << u.tekst;
    EXPECT_TRUE(bevindingen(u.tekst).empty());
    verwachtLeesbaar(u.tekst);
}

// Codes are made for all stations together, because a code must differ from the others in its
// list; the results stand in the order of the names.
TEST(Stationscodes, KortUniekLeesbaar)
{
    struct Geval {
        std::vector<std::string> namen;
        std::vector<std::string> codes;
    };
    // The plain form is three letters of the first word and the initial of later ones: UtrC. Where
    // two would be equal they grow until they differ, as Bred and Breu, or AmsteZuid and
    // AmsteZuida. Names that are equal in full cannot grow apart and get a number, Hal2. A name
    // without letters becomes S. Of a very long name only the first words count.
    const Geval gevallen[] = {
        {{"Utrecht Centraal", "Woerden", "Gouda"}, {"UtrC", "Woe", "Gou"}},
        {{"Amsterdam Zuid", "Amsterdam Zuidas"}, {"AmsteZuid", "AmsteZuida"}},
        {{"Den Haag HS", "Den Haag Centraal"}, {"DenHH", "DenHC"}},
        {{"Breda", "Breukelen"}, {"Bred", "Breu"}},
        {{"'s-Hertogenbosch", "Zürich HB", "Köln Hbf"}, {"SHe", "ZürH", "KölH"}},
        {{"Halte", "Halte"}, {"Hal", "Hal2"}},
        {{"", "--"}, {"S", "S2"}},
        {{"Alphen aan den Rijn Noordwest Industrieterrein"}, {"AlpADR"}},
        {{"C\x80\x80ra\xFF", "Ber\xC3"}, {"CRa", "Ber"}},  // bytes that are no UTF-8 separate words
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.namen.front());
        EXPECT_EQ(tijdweg::gtfs::maakStationCodes(g.namen), g.codes);
    }
}

// leesGtfsTijd gives seconds, with -1 for an empty field and -2 for text that is no time, so
// callers can tell a call without a time from a bad row.
TEST(Tijden, GtfsTijdEnDatum)
{
    struct Tijd {
        std::string tekst;
        std::int32_t seconden;
    };
    // 7:05:30 is 7 x 3600 + 5 x 60 + 30 = 25530. Hours may pass 24 and have leading zeros, but
    // minutes and seconds need exactly two digits below 60. The largest time taken, 99999:59:59,
    // is 359999999 seconds and fits in 32 bits; one hour more is refused, as is a number of hours
    // too long for any integer.
    for (const Tijd& t : {Tijd{"07:05:30", 25530}, Tijd{"7:05:30", 25530}, Tijd{"25:40:00", 92400},
                          Tijd{"", -1}, Tijd{"07:05", -2}, Tijd{"07:60:00", -2}, Tijd{"7:5:00", -2},
                          Tijd{"-1:00:00", -2}, Tijd{"07:05:00 ", -2}, Tijd{"100:06:00", 360360},
                          Tijd{"1000:00:00", 3600000}, Tijd{"0007:05:30", 25530}, Tijd{"99999:59:59", 359999999},
                          Tijd{"100000:00:00", -2}, Tijd{"99999999999999999999:00:00", -2},
                          Tijd{"07:005:00", -2}}) {
        SCOPED_TRACE(t.tekst);
        EXPECT_EQ(tijdweg::gtfs::leesGtfsTijd(t.tekst), t.seconden);
    }
    struct Datum {
        std::string tekst;
        std::optional<std::int32_t> dag;
    };
    // Days count from 1970-01-01 as 0, so 29 February 2024 is 19782 and 4 March, four days later,
    // 19786. The same day in 2023 does not exist and gives no value, and the form with dashes
    // needs two digits for month and day.
    for (const Datum& d : {Datum{"19700101", 0}, Datum{"2024-03-04", 19786}, Datum{"20240229", 19782},
                           Datum{"20230229", std::nullopt}, Datum{"2024-13-01", std::nullopt},
                           Datum{"2024-3-4", std::nullopt}, Datum{"2024030", std::nullopt}}) {
        SCOPED_TRACE(d.tekst);
        EXPECT_EQ(tijdweg::gtfs::leesDatum(d.tekst), d.dag);
        // Dates are written with dashes, so only input in that form, ten characters long, can come
        // back unchanged.
        if (d.dag && d.tekst.size() == 10) {
            EXPECT_EQ(tijdweg::gtfs::schrijfDatum(*d.dag), d.tekst);
        }
    }
}

// A zip is read in place, members at its root or in one folder inside it.
class Zip : public ::testing::Test {
protected:
    // The process id keeps test programs that run at the same time out of each other's folder.
    void SetUp() override
    {
        map = fs::temp_directory_path() / ("tijdweg-gtfs-zip-" + std::to_string(getpid()));
        fs::create_directories(map);
    }
    void TearDown() override { fs::remove_all(map); }

    // Writes the files as members of a new archive, each name with `voorvoegsel` in front; "gtfs/"
    // thus puts them all in one folder. Returns the path of the archive, which lasts until
    // TearDown.
    std::string maakZip(const std::string& naam, const Bestanden& bestanden, const std::string& voorvoegsel)
    {
        const std::string pad = (map / naam).string();
        int fout = 0;
        // Truncating matters because a test may make the same file name twice; without it the
        // members of the first archive would still be there.
        zip_t* zip = zip_open(pad.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &fout);
        EXPECT_NE(zip, nullptr);
        for (const auto& [lid, inhoud] : bestanden) {
            // The last argument 0 tells libzip that it does not own the bytes. It reads them only
            // at zip_close, so the map must live, unchanged, until then.
            zip_source_t* bron = zip_source_buffer(zip, inhoud.data(), inhoud.size(), 0);
            zip_file_add(zip, (voorvoegsel + lid).c_str(), bron, ZIP_FL_ENC_UTF_8);
        }
        // This is where the archive is really written; before it there is nothing to open, and a
        // fault in a member comes out here.
        EXPECT_EQ(zip_close(zip), 0);
        return pad;
    }

    fs::path map;
};

TEST_F(Zip, ZipGeeftHetzelfdeAlsMap)
{
    const Bestanden b = leesFeed("basis");
    // Members at the root and members inside one folder must both be found under their bare names.
    for (const std::string voorvoegsel : {"", "gtfs/"}) {
        SCOPED_TRACE(voorvoegsel);
        auto feed = Feed::open(maakZip("basis.zip", b, voorvoegsel));
        // Converted under the name "basis" and not the archive's path, as the expected file has
        // that name in its heading.
        const Uitkomst u = zetOm(*feed, routes({"IC", "SPR"}), "basis");
        EXPECT_EQ(u.fout, "");
        EXPECT_EQ(u.tekst, leesBestand(verwacht / "basis.txt"));
    }
}

TEST_F(Zip, KapotteZip)
{
    const std::string pad = maakZip("basis.zip", leesFeed("basis"), "");
    std::string bytes = leesBestand(pad);
    struct Geval {
        std::string naam;
        std::string bytes;
        std::string fout;
    };
    // A zip has its directory of members at the end, so half an archive has none and gets the same
    // message as a text file.
    const Geval gevallen[] = {
        {"not a zip", "stop_id,stop_name\n",
         "cannot open kapot.zip as a feed (a .zip file or a folder): Not a zip archive"},
        {"cut short", bytes.substr(0, bytes.size() / 2),
         "cannot open kapot.zip as a feed (a .zip file or a folder): Not a zip archive"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        try {
            // The opening itself must throw. If it returns, the next line records a failure, since
            // otherwise a broken archive that was accepted would pass unseen.
            Feed::uitZipGeheugen(g.bytes, "kapot.zip");
            ADD_FAILURE() << "opened";
        } catch (const Feedfout& f) {
            EXPECT_EQ(std::string(f.what()), g.fout);
        }
    }
}

} // namespace
