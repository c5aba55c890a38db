/*
 * Parses the command line of tijdweg-gtfs into a selection, opens the feed and lets one converter
 * do one of three things: list corridors, list routes, or write a timetable. A selected route or a
 * pair of stations means converting; without either it lists. Option mistakes are all found before
 * the feed is opened. A timetable for a named file goes to a temporary file first and takes the
 * final name only after a complete write. Feed errors arrive as Feedfout and end with status 2.
 */
#include "gtfs/Omzetting.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr const char* gebruik =
    "Usage: tijdweg-gtfs [--all | --corridors] FEED\n"
    "       tijdweg-gtfs FEED --route ROUTE [--route ROUTE...] [--date YYYY-MM-DD]\n"
    "                    [--between STOP STOP] [--via STOP] [--single-track A-B,...]\n"
    "                    [--dphr N] [--dpkm N] [-o FILE]\n"
    "       tijdweg-gtfs FEED --between STOP STOP [--date YYYY-MM-DD] [...]\n"
    "\n"
    "FEED is a GTFS feed: a .zip file or a folder. Without --route, lists the\n"
    "feed's routes (railways; --all lists the others too). With --route, writes\n"
    "the timetable of those routes' trains on one day to FILE, or to standard\n"
    "output. With --between and no --route, writes that of every railway trip\n"
    "that calls at both stations, whatever its route; --corridors lists the\n"
    "busiest pairs of end stations to choose them from.\n"
    "\n"
    "  --route ROUTE        a route id, or a unique short or long name; give it\n"
    "                       again to put several routes on one line\n"
    "  --date YYYY-MM-DD    the day; without it the day with the most trips\n"
    "  --between STOP STOP  only the stretch between these two stations (stop\n"
    "                       ids, names, or the codes of the written file)\n"
    "  --via STOP           where trips part into branches, draw the one through\n"
    "                       this station (the others are said on standard error)\n"
    "  --single-track A-B,...  these sections are single track (station codes,\n"
    "                       names or stop ids), so --check reports the meets\n"
    "  --dphr N, --dpkm N   pixels per hour and per kilometre; without them\n"
    "                       the picture is kept within about 4000 x 3000 pixels\n"
    "  -o FILE              write the timetable to FILE\n"
    "\n"
    "Exit status: 0 written or listed, 1 no trip of the routes runs that day,\n"
    "2 usage error, or a feed that cannot be read (a missing file or column).\n";

// Returns the status so that callers can write `return gebruiksfout(...)` and leave main at once.
int gebruiksfout(const std::string& tekst)
{
    std::cerr << "tijdweg-gtfs: " << tekst << "\n\n" << gebruik;
    return 2;
}

// The whole text must be the number: "12" passes, while "12x" stops at the x and is refused, as
// are an empty text, "+12", a number too large for int, and 0. `waarde` may have been changed even
// when the answer is false, so it is not to be used then.
bool leesAantal(const std::string& tekst, int& waarde)
{
    const auto [eind, fout] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), waarde);
    return fout == std::errc() && eind == tekst.data() + tekst.size() && waarde > 0;
}

} // namespace

int main(int argc, char* argv[])
{
    tijdweg::gtfs::Keuze keuze;
    std::string feed;
    std::string uitvoer;
    bool alle = false;
    bool corridors = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves `i` onto it, after checking that `n` arguments are
        // left. A shortage is thrown as a std::string and caught at the end of this round, where
        // it becomes a usage error. The next argument is taken as it is, even if it begins with a
        // dash.
        const auto waarde = [&](int n) {
            if (i + n >= argc)
                throw std::string(arg + " needs " + (n == 1 ? "a value" : "two values"));
            return std::string(argv[++i]);
        };
        try {
            if (arg == "--help" || arg == "-h") {
                // Help and version act as soon as they are met, so a mistake earlier on the line
                // is reported first and one after them goes unnoticed.
                std::cout << gebruik;
                return 0;
            } else if (arg == "--version") {
                std::cout << "tijdweg-gtfs " << TIJDWEG_VERSIE << '\n';
                return 0;
            } else if (arg == "--all") {
                alle = true;
            } else if (arg == "--corridors") {
                corridors = true;
            } else if (arg == "--route") {
                keuze.routes.push_back(waarde(1));
            } else if (arg == "--date") {
                keuze.datum = waarde(1);
            } else if (arg == "--between") {
                // The check for two values covers both stations, but the lambda takes only the
                // first. With `i` at 2 and argc 5, arguments 3 and 4 are there; the second is then
                // read directly without another check.
                keuze.vanaf = waarde(2);
                keuze.tot = std::string(argv[++i]);
            } else if (arg == "--via") {
                keuze.via = waarde(1);
            } else if (arg == "--single-track") {
                // Repeated options are joined with commas: "A-B" followed by "C-D" gives
                // "A-B,C-D", the same as one option with both.
                keuze.enkelspoor += (keuze.enkelspoor.empty() ? "" : ",") + waarde(1);
            } else if (arg == "--dphr" || arg == "--dpkm") {
                const std::string w = waarde(1);
                if (!leesAantal(w, arg == "--dphr" ? keuze.dphr : keuze.dpkm))
                    return gebruiksfout(arg + " takes a whole number above 0, not '" + w + "'");
            } else if (arg == "-o") {
                // A lone "-" is no option and falls through to be taken as the feed.
                uitvoer = waarde(1);
            } else if (arg.size() > 1 && arg[0] == '-') {
                return gebruiksfout("unknown option " + arg);
            } else if (feed.empty()) {
                feed = arg;
            } else {
                return gebruiksfout("one feed only: '" + feed + "' and '" + arg + "'");
            }
        } catch (const std::string& fout) {
            return gebruiksfout(fout);
        }
    }
    if (feed.empty())
        return gebruiksfout("no feed given");
    // --between alone is enough to convert; `vanaf` and `tot` are set together, so testing one
    // will do.
    const bool omzetten = !keuze.routes.empty() || keuze.vanaf;
    // A zero in `dphr` or `dpkm` means not given, which works because leesAantal() refuses 0.
    // Options that would have no effect on a listing are refused instead of ignored.
    if (!omzetten && (keuze.datum || keuze.via || !keuze.enkelspoor.empty() || keuze.dphr || keuze.dpkm ||
                      !uitvoer.empty()))
        return gebruiksfout("--date, --via, --single-track, --dphr, --dpkm and -o need --route or --between");
    if (corridors && (omzetten || alle))
        return gebruiksfout("--corridors lists the feed's corridors; it takes no other option");

    try {
        const auto bron = tijdweg::gtfs::Feed::open(feed);
        tijdweg::gtfs::Omzetter omzetter(*bron, feed, std::cerr);
        if (corridors) {
            omzetter.schrijfCorridorlijst(std::cout);
            return 0;
        }
        if (!omzetten) {
            omzetter.schrijfRoutelijst(std::cout, alle);
            return 0;
        }
        // A false answer means that no trip runs that day, which is status 1 and not an error of
        // the feed.
        if (uitvoer.empty())
            return omzetter.schrijfDienstregeling(keuze, std::cout) ? 0 : 1;
        // The file is written whole or not at all: a failure halfway leaves
        // no timetable that reads as complete.
        const std::string tijdelijk = uitvoer + ".tijdweg-gtfs.tmp";
        std::ofstream uit(tijdelijk, std::ios::binary);
        if (!uit) {
            std::cerr << "tijdweg-gtfs: cannot create " << uitvoer << '\n';
            return 2;
        }
        const bool geschreven = omzetter.schrijfDienstregeling(keuze, uit);
        // Closing writes out what is still buffered, so a full disk may show only here. The stream
        // must be tested after this and before the rename.
        uit.close();
        if (!geschreven || !uit || std::rename(tijdelijk.c_str(), uitvoer.c_str()) != 0) {
            std::remove(tijdelijk.c_str());
            // Without a timetable there is no write error to tell, and the status is 1. When there
            // was one but it could not be stored or renamed, the message follows and the status is
            // 2.
            if (geschreven)
                std::cerr << "tijdweg-gtfs: cannot write " << uitvoer << '\n';
            return geschreven ? 2 : 1;
        }
        return 0;
    } catch (const tijdweg::gtfs::Feedfout& fout) {
        std::cerr << "tijdweg-gtfs: " << fout.what() << '\n';
        return 2;
    }
}
