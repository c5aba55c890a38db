// tijdweg-gtfs as a user runs it: the route list, a timetable to standard
// output or a file, usage errors and unreadable feeds with exit 2, and the
// written file read to its end by tijdweg-render and its --check.

#include "Programma.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using tijdweg::test::Uitkomst;

// The build passes this folder in as a macro; the tests name a feed as a subfolder of it, such as
// feeds + "/basis".
const std::string feeds = TIJDWEG_GTFS_FEEDS;

// Binds the helper of the same name to the converter's path, so the tests give arguments only.
// Runs of the renderer use the qualified name, because this one takes no program.
Uitkomst draai(const std::vector<std::string>& argumenten)
{
    return tijdweg::test::draai(TIJDWEG_GTFS, argumenten);
}

std::string leesBestand(const std::string& pad)
{
    // Binary mode keeps the line ends as they are, so comparisons are byte for byte. A file that
    // cannot be opened yields an empty string and no error of its own.
    std::ifstream f(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The tests use in() for a path within the fixture's folder and map for the folder itself. Their
// closing counts of directory entries hold only if that folder starts out empty.
class Gtfs : public tijdweg::test::Werkmap {};

TEST_F(Gtfs, RoutelijstEnDienstregeling)
{
    const Uitkomst lijst = draai({feeds + "/basis"});
    EXPECT_EQ(lijst.code, 0);
    EXPECT_EQ(lijst.uitvoer, leesBestand(std::string(TIJDWEG_GTFS_VERWACHT) + "/basis-routes.txt"));
    EXPECT_EQ(lijst.fouten, "");

    const Uitkomst uit = draai({feeds + "/basis", "--route", "IC", "--route", "SPR"});
    EXPECT_EQ(uit.code, 0);
    EXPECT_EQ(uit.uitvoer, leesBestand(std::string(TIJDWEG_GTFS_VERWACHT) + "/basis.txt"));
    EXPECT_EQ(uit.fouten, "");

    // The same arguments as the run before plus -o, so the file can be held against that run's
    // standard output. With -o nothing may go to standard output.
    const Uitkomst bestand = draai({feeds + "/basis", "--route", "IC", "--route", "SPR", "-o", in("lijn.txt")});
    EXPECT_EQ(bestand.code, 0);
    EXPECT_EQ(bestand.uitvoer, "");
    EXPECT_EQ(leesBestand(in("lijn.txt")), uit.uitvoer);
    // Nothing else is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(map), fs::directory_iterator()), 1);
}

#ifdef TIJDWEG_RENDER
// Every feed's file renders with exit 0, and --check is clean.
TEST_F(Gtfs, RendererLeestTotHetEinde)
{
    struct Geval {
        std::string feed;
        std::vector<std::string> opties;
    };
    const Geval gevallen[] = {{"basis", {"--route", "ic", "--route", "spr"}},
                              {"basis", {"--route", "spr", "--between", "kd", "wb", "--dphr", "600", "--dpkm", "15"}},
                              {"nacht", {"--route", "N"}},
                              {"kalender", {"--route", "SPR", "--date", "2024-03-09"}},
                              {"tegenspraak", {"--route", "R"}},
                              {"vorm", {"--route", "R"}}};
    for (const Geval& g : gevallen) {
        // The last option tells cases on the same feed apart in a failure message; back() needs
        // opties to hold at least one.
        SCOPED_TRACE(g.feed + " " + g.opties.back());
        std::vector<std::string> argumenten = {feeds + "/" + g.feed, "-o", in("lijn.txt")};
        argumenten.insert(argumenten.end(), g.opties.begin(), g.opties.end());
        // ASSERT rather than EXPECT: without a new lijn.txt the renderer would read nothing, or
        // the file of the case before. It ends the whole test, not just this round.
        ASSERT_EQ(draai(argumenten).code, 0);
        const Uitkomst render = tijdweg::test::draai(TIJDWEG_RENDER, {in("lijn.txt"), in("lijn.png")});
        EXPECT_EQ(render.code, 0);
        EXPECT_EQ(render.fouten, "");
        EXPECT_TRUE(fs::exists(in("lijn.png")));
        const Uitkomst check = tijdweg::test::draai(TIJDWEG_RENDER, {"--check", in("lijn.txt")});
        EXPECT_EQ(check.code, 0);
        EXPECT_EQ(check.uitvoer, "");
    }
}
#endif

TEST_F(Gtfs, FoutenEnGebruik)
{
    // A copy of the basis feed without stops.txt, so that the missing file is the only thing wrong
    // with it. This folder is also the single entry that the count at the end of the test expects.
    const std::string zonderStops = in("zonder");
    fs::create_directories(zonderStops);
    for (const auto& e : fs::directory_iterator(feeds + "/basis"))
        if (e.path().filename() != "stops.txt")
            fs::copy_file(e.path(), fs::path(zonderStops) / e.path().filename());
    struct Geval {
        std::vector<std::string> argumenten;
        int code;
        std::string fouten;  // the whole of standard error, or its first line for usage errors
    };
    // An expected text without a line end stands for the first line only; the ones that end in \n
    // are compared whole. The well-formed date on which no trip runs gives exit 1, while the other
    // cases give 2.
    const Geval gevallen[] = {
        {{}, 2, "tijdweg-gtfs: no feed given"},
        {{feeds + "/basis", "--route"}, 2, "tijdweg-gtfs: --route needs a value"},
        {{feeds + "/basis", "--between", "kd"}, 2, "tijdweg-gtfs: --between needs two values"},
        {{feeds + "/basis", "--route", "IC", "--dphr", "0"}, 2,
         "tijdweg-gtfs: --dphr takes a whole number above 0, not '0'"},
        {{feeds + "/basis", "--date", "2024-03-04"}, 2,
         "tijdweg-gtfs: --date, --via, --single-track, --dphr, --dpkm and -o need --route or --between"},
        {{feeds + "/basis", "--bogus"}, 2, "tijdweg-gtfs: unknown option --bogus"},
        {{zonderStops}, 2, "tijdweg-gtfs: " + zonderStops + ": the required file stops.txt is missing\n"},
        {{in("ontbreekt.zip")}, 2,
         "tijdweg-gtfs: cannot open " + in("ontbreekt.zip") +
             " as a feed (a .zip file or a folder): No such file\n"},
        {{feeds + "/basis", "--route", "IC", "--date", "2024-03-09"}, 1,
         "tijdweg-gtfs: no trip of route 'ic' runs on 2024-03-09; the feed gives them days from 2024-03-04 to "
         "2024-03-08\n"},
        {{feeds + "/basis", "--route", "IC", "--date", "9-3-2024"}, 2,
         "tijdweg-gtfs: --date '9-3-2024' is not a date YYYY-MM-DD\n"},
        {{feeds + "/basis", "--route", "IC", "-o", in("geen/map/lijn.txt")}, 2,
         "tijdweg-gtfs: cannot create " + in("geen/map/lijn.txt") + "\n"},
    };
    for (const Geval& g : gevallen) {
        // The first case has no arguments, and back() on an empty vector is undefined, hence the
        // test for empty().
        SCOPED_TRACE(g.argumenten.empty() ? "" : g.argumenten.back());
        const Uitkomst u = draai(g.argumenten);
        EXPECT_EQ(u.code, g.code);
        EXPECT_EQ(u.uitvoer, "");
        // The expected text itself picks the comparison, so it must not be empty. "no feed given"
        // has no \n and is held against the output up to its first line end; if the output has
        // none, find gives npos and substr takes everything.
        if (g.fouten.back() == '\n')
            EXPECT_EQ(u.fouten, g.fouten);
        else
            EXPECT_EQ(u.fouten.substr(0, u.fouten.find('\n')), g.fouten);
    }
    // A run that writes nothing leaves no file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(map), fs::directory_iterator()), 1);
}

} // namespace
