// The planning checks of a timetable: names in the findings, the headway
// between trains of one direction, the tracks of stations, and planning
// lines out of place; each rule on a small timetable compared as the whole
// list of findings. Then the sweeps against a plain look at every pair and
// every minute, over random small tables.

#include "check/Controle.h"
#include "check/Planning.h"
#include "core/Bevindingen.h"
#include "core/TestHulp.h"
#include "diagram/Diagram.h"
#include "timetable/Plan.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

namespace tijdweg::test {
namespace {

// Two hours, two header lines of the case's own, and four stations: Ks-Lw
// and Mb-Nz double track, Lw-Mb single. Blocks begin on line 11.
struct Geval {
    const char* naam;
    std::string kop1;
    std::string kop2;
    std::vector<std::string> regels;
    std::vector<std::string> verwacht;
};

std::string naamVan(const ::testing::TestParamInfo<Geval>& info)
{
    return info.param.naam;
}

std::string tijdtabel(const Geval& g)
{
    std::string tekst = "#begintijd=6:00\n#eindtijd=8:00\n" + g.kop1 + "\n" + g.kop2 + "\n\nKs 0\nLw 5\nMb 10 1\nNz 15\n\n";
    for (const std::string& r : g.regels)
        tekst += r + "\n";
    return tekst;
}

class Planning : public ::testing::TestWithParam<Geval> {};

TEST_P(Planning, Bevindingen)
{
    EXPECT_EQ(kort(Controle().controleerTekst(tijdtabel(GetParam()))), GetParam().verwacht);
}

const Geval opvolging[] = {
    {"BijBinnenkomst", "#opvolgtijd=3", "#",
     {"@  0x0kR  0x0kG", "Ks A6:00  A6:02", "Lw A6:10  A6:20"},
     {"12:11: warning: '0x0kG' follows '0x0kR' 2 minutes apart on Ks-Lw, under the headway of 3: '0x0kG' (line 11, "
      "column 11) runs Ks 6:02 to Lw 6:20 and '0x0kR' (line 11, column 4) runs Ks 6:00 to Lw 6:10"}},
    {"BijUitgang", "#opvolgtijd=3", "#",
     {"@  0x0kR  0x0kG", "Ks A6:00  A6:05", "Lw A6:10  A6:12"},
     {"12:11: warning: '0x0kG' follows '0x0kR' 2 minutes apart on Ks-Lw, under the headway of 3: '0x0kG' (line 11, "
      "column 11) runs Ks 6:05 to Lw 6:12 and '0x0kR' (line 11, column 4) runs Ks 6:00 to Lw 6:10"}},
    {"InhalenOpDubbelspoor", "#opvolgtijd=3", "#",
     {"@  0x0kR  0x0kG", "Ks A6:00  A6:05", "Lw A6:20  A6:10"},
     {"12:11: warning: '0x0kG' follows '0x0kR' 0 minutes apart on Ks-Lw, under the headway of 3: '0x0kG' (line 11, "
      "column 11) runs Ks 6:05 to Lw 6:10 and '0x0kR' (line 11, column 4) runs Ks 6:00 to Lw 6:20"}},
    {"PreciesDeOpvolgtijdIsGenoeg", "#opvolgtijd=3", "#",
     {"@  0x0kR  0x0kG", "Ks A6:00  A6:03", "Lw A6:10  A6:13"},
     {}},
    {"ZonderOpvolgtijdNiets", "#", "#",
     {"@  0x0kR  0x0kG", "Ks A6:00  A6:01", "Lw A6:10  A6:11"},
     {}},
    // Per section: a run past two sections is compared on each.
    {"TegengesteldeRichtingIsGeenOpvolging", "#opvolgtijd=3", "#",
     {"@  0x0kR", "Ks A6:00", "Lw A6:10", "", "@  0x0kB", "Lw A6:01", "Ks A6:11"},
     {}},
    {"EnkelspoorBeideRichtingen", "#opvolgtijd=3", "#",
     {"@  0x0kR  0x0kG", "Lw A6:00  A6:02", "Mb A6:10  A6:12", "", "@  0x0kB  0x0kR", "Mb A7:00  A7:01",
      "Lw A7:10  A7:11"},
     {"12:11: warning: '0x0kG' follows '0x0kR' 2 minutes apart on Lw-Mb, under the headway of 3: '0x0kG' (line 11, "
      "column 11) runs Lw 6:02 to Mb 6:12 and '0x0kR' (line 11, column 4) runs Lw 6:00 to Mb 6:10",
      "16:11: warning: '0x0kR' follows '0x0kB' 1 minute apart on Lw-Mb, under the headway of 3: '0x0kR' (line 15, "
      "column 11) runs Mb 7:01 to Lw 7:11 and '0x0kB' (line 15, column 4) runs Mb 7:00 to Lw 7:10"}},
    // A run through a station without a time there passes it at the time
    // its straight line does: parts of minutes, told to a tenth.
    {"TussenstationZonderTijd", "#opvolgtijd=3", "#",
     {"@  0x0kR", "Ks A6:00", "Mb A6:07", "", "@  0x0kG", "Lw A6:05", "Mb A6:09"},
     {"16:4: warning: '0x0kG' follows '0x0kR' 1.5 minutes apart on Lw-Mb, under the headway of 3: '0x0kG' (line 15, "
      "column 4) runs Lw 6:05 to Mb 6:09 and '0x0kR' (line 11, column 4) runs Ks 6:00 to Mb 6:07"}},
    {"HerhaaldeDienstTegenZichzelf", "#opvolgtijd=3", "#",
     {"@  3x2kR", "Ks A6:00", "Lw A6:10"},
     {"12:4: warning: '3x2kR' follows itself 3 times on Ks-Lw under the headway of 3, first 2 minutes apart: '3x2kR' "
      "(line 11, column 4) runs Ks 6:02 to Lw 6:12 and '3x2kR' (line 11, column 4) runs Ks 6:00 to Lw 6:10"}},
    {"HerhaaldeDienstMetNaam", "#opvolgtijd=3", "#",
     {"#naam IC1", "@     1x2kR", "Ks    A6:00", "Lw    A6:10"},
     {"13:7: warning: 'IC1' follows itself 2 minutes apart on Ks-Lw, under the headway of 3: 'IC1' 6:02 ('1x2kR', "
      "line 12, column 7) runs Ks 6:02 to Lw 6:12 and 'IC1' 6:00 ('1x2kR', line 12, column 7) runs Ks 6:00 to Lw "
      "6:10"}},
};
INSTANTIATE_TEST_SUITE_P(Opvolging, Planning, ::testing::ValuesIn(opvolging), naamVan);

const Geval sporen[] = {
    {"HaltHoudtEenSpoorEnDoorkomstVraagtEr1", "#sporen=Lw:1", "#",
     {"@  0x0kR  0x0kG", "Ks A6:00  A6:05", "Lw A6:10  D6:15", "Lw V6:20", "Mb A6:30  A6:25"},
     {"13:11: warning: 2 trains at Lw from 6:15 to 6:16, which has 1 track: '0x0kR' (line 11, column 4) from 6:10 to "
      "6:20, '0x0kG' (line 11, column 11) at 6:15"}},
    {"OntmoetingOpStationMetEenSpoor", "#sporen=Lw:1", "#",
     {"@  0x0kR", "Ks A6:00", "Lw A6:08", "Lw V6:12", "Mb A6:20", "", "@  0x0kB", "Mb A6:00", "Lw A6:10", "Ks A6:18"},
     {"19:4: warning: 2 trains at Lw from 6:10 to 6:11, which has 1 track: '0x0kR' (line 11, column 4) from 6:08 to "
      "6:12, '0x0kB' (line 17, column 4) at 6:10"}},
    {"OntmoetingOpStationMetTweeSporen", "#sporen=Lw:2", "#",
     {"@  0x0kR", "Ks A6:00", "Lw A6:08", "Lw V6:12", "Mb A6:20", "", "@  0x0kB", "Mb A6:00", "Lw A6:10", "Ks A6:18"},
     {}},
    // A last call with a prefix letter and a first call are instants; a
    // plain last time is a stop of the minute before it.
    {"EindpuntenOpHetzelfdeMoment", "#sporen=Lw:1", "#",
     {"@  0x0kR  0x0kG", "Ks A6:00", "Lw A6:10  6:10", "Mb        A6:20"},
     {"13:11: warning: 2 trains at Lw from 6:10 to 6:11, which has 1 track: '0x0kR' (line 11, column 4) at 6:10, "
      "'0x0kG' (line 11, column 11) at 6:10"}},
    {"GewoneEindtijdLaatHetSpoorOpTijdVrij", "#sporen=Lw:1", "#",
     {"@  0x0kR  0x0kG", "Ks A6:00", "Lw 6:10   6:10", "Mb        A6:20"},
     {}},
    {"OpvolgtijdNaElkeBezetting", "#opvolgtijd=3", "#sporen=Lw:1",
     {"@  0x0kR  0x0kG", "Ks A6:00", "Lw A6:10  6:12", "Mb        A6:20"},
     {"13:11: warning: 2 trains at Lw from 6:12 to 6:13, which has 1 track: '0x0kR' (line 11, column 4) at 6:10, "
      "'0x0kG' (line 11, column 11) at 6:12"}},
    {"NietGenoemdStationTeltNiet", "#sporen=Mb:1", "#",
     {"@  0x0kR  0x0kG", "Ks A6:00", "Lw A6:10  6:10", "Mb        A6:20"},
     {}},
    // Each pass of a repeated service stands there: its passes are told apart
    // by their first departure.
    {"HerhaaldeDienstenMetNamen", "#sporen=Ks:1", "#",
     {"#naam IC1   IC2", "@     1x30kR 1x30kB", "Ks    A6:00  A6:20", "Ks    V6:12  V6:31", "Lw    A6:20"},
     {"13:14: warning: 2 trains at Ks from 6:30 to 6:31, which has 1 track: 'IC2' 6:20 ('1x30kB', line 12, column 14) "
      "from 6:20 to 6:31, 'IC1' 6:30 ('1x30kR', line 12, column 7) from 6:30 to 6:42"}},
};
INSTANTIATE_TEST_SUITE_P(Sporen, Planning, ::testing::ValuesIn(sporen), naamVan);

const Geval namen[] = {
    {"NamenInEenOntmoeting", "#", "#",
     {"#naam A1    B2", "@     0x0kR  0x0kB", "Lw    6:05", "Mb    6:12   6:08", "Lw           6:14"},
     {"14:14: warning: trains meet on single track Lw-Mb: 'B2' ('0x0kB', line 12, column 14) runs Mb 6:08 to Lw 6:14 "
      "and 'A1' ('0x0kR', line 12, column 7) runs Lw 6:05 to Mb 6:12"}},
    {"TweeDienstenMetEenNaam", "#", "#",
     {"#naam IC1  IC1", "@     0x0kR 0x0kG", "Ks    6:00  6:30", "Lw    6:10  6:40"},
     {"11:12: warning: name 'IC1' is given to two services of the block of line 12: '0x0kR' and '0x0kG'"}},
    {"NaamDieGeenDienstNeemt", "#", "#",
     {"#naam IC1 extra", "@     0x0kR", "Ks    6:00", "Lw    6:10"},
     {"11:11: warning: name 'extra' is taken by no service: align it with the x of a service on the '@' line below"}},
    {"NaamregelsOpDeVerkeerdePlaats", "#naam X", "#",
     {"#naam Y", "", "@  0x0kR", "#naam Z", "Ks 6:00", "Lw 6:10"},
     {"3:1: warning: a '#naam' line names the services of the block directly below it: in the header or the station "
      "list it names nothing",
      "11:1: warning: no '@' line follows this '#naam' line directly, so it names nothing",
      "14:1: warning: a '#' line inside a block is also read as a train line",
      "14:1: warning: a '#naam' line inside a block names no service: put it directly above the block's '@' line",
      "14:7: warning: 'Z' is read by no service: it is 2 columns too far right for the x of '0x0kR' on line 13"}},
};
INSTANTIATE_TEST_SUITE_P(Namen, Planning, ::testing::ValuesIn(namen), naamVan);

const Geval richtlijnen[] = {
    {"WaardenBuitenBereik", "#opvolgtijd=0", "#sporen=Lw:0 Mb Xy:2",
     {"@  0x0kR", "Ks 6:00", "Lw 6:10"},
     {"3:13: warning: '#opvolgtijd=' is ignored: its value '0' is not a whole number of minutes from 1 to 60",
      "4:12: warning: the tracks '0' in '#sporen=' are not a whole number from 1 to 99, so that station is not checked",
      "4:14: warning: 'Mb' in '#sporen=' is not written CODE:N (a station code, ':', its tracks), so it is ignored",
      "4:17: warning: station 'Xy' of '#sporen=' is not in the station list, so its tracks are not checked"}},
    {"RichtlijnenNaDeKop", "#", "#",
     {"#opvolgtijd=3", "@  0x0kR", "Ks 6:00", "#sporen=Ks:1", "Lw 6:10"},
     {"11:1: warning: '#opvolgtijd=' counts only in the header, before its first blank line: here it changes nothing",
      "14:1: warning: a '#' line inside a block is also read as a train line",
      "14:1: warning: '#sporen=' counts only in the header, before its first blank line: here it changes nothing"}},
};
INSTANTIATE_TEST_SUITE_P(Richtlijnen, Planning, ::testing::ValuesIn(richtlijnen), naamVan);

// A headway and a station's tracks as data, as the front ends mark them:
// the kind, the section's rows or the station's, the first time's span,
// and the services with their places, names, passes and times.
TEST(Planning, StructuurVanDeConflicten)
{
    const auto gegevens = [](const Geval& g) {
        std::vector<std::string> gezien;
        for (const Bevinding& b : Controle().controleerTekst(tijdtabel(g))) {
            if (!b.conflict) {
                gezien.push_back("no data: " + b.tekst);
                continue;
            }
            const Conflictgegevens& c = *b.conflict;
            std::string regel = std::to_string(static_cast<int>(c.soort)) + " rows " + std::to_string(c.bovenRij) + "-" +
                                std::to_string(c.onderRij) + " " + std::to_string(c.vanMinuut) + "-" +
                                std::to_string(c.totMinuut) + " x" + std::to_string(c.aantal) + " tracks " +
                                std::to_string(c.sporen) + ":";
            for (const Conflictdienst& d : c.diensten)
                regel += " " + d.naam + "/" + d.token + "@" + std::to_string(d.regel) + ":" + std::to_string(d.kolom) +
                         " p" + std::to_string(d.pas) + " " + std::to_string(d.vanStation) + "-" +
                         std::to_string(d.naarStation) + " " + std::to_string(d.vanMinuut) + "-" +
                         std::to_string(d.totMinuut);
            gezien.push_back(regel);
        }
        return gezien;
    };
    const Geval opvolgingEnSporen{
        "", "#opvolgtijd=3", "#sporen=Lw:1",
        {"#naam IC1   IC2", "@     0x0kR  0x0kG", "Ks    A6:00  A6:02", "Lw    A6:10  A6:11", "Mb           A6:20"},
        {}};
    EXPECT_EQ(gegevens(opvolgingEnSporen),
              (std::vector<std::string>{
                  "2 rows 1-2 360.000000-371.000000 x1 tracks 0: IC2/0x0kG@12:14 p0 1-2 362.000000-371.000000 "
                  "IC1/0x0kR@12:7 p0 1-2 360.000000-370.000000",
                  "3 rows 2-2 371.000000-373.000000 x1 tracks 1: IC1/0x0kR@12:7 p0 2-2 370.000000-370.000000 "
                  "IC2/0x0kG@12:14 p0 2-2 371.000000-371.000000"}));
    // A meet on single track: the run later in the file first, and the
    // span both are inside the section.
    const Geval ontmoeting{"", "#", "#", {"@  0x0kR  0x0kB", "Lw 6:05", "Mb 6:12  6:08", "Lw       6:14"}, {}};
    EXPECT_EQ(gegevens(ontmoeting),
              (std::vector<std::string>{"0 rows 2-3 368.000000-371.000000 x1 tracks 0: /0x0kB@11:11 p0 3-2 "
                                        "368.000000-374.000000 /0x0kR@11:4 p0 2-3 365.000000-372.000000"}));
}

// The drawing never reads planning lines: the example with them and without
// them draws the same calls, and so does an example without them with
// planning lines added to its header and above its blocks.
TEST(Planning, DezelfdeTekeningMetEnZonderPlanregels)
{
    const auto teken = [](const std::string& tekst) {
        Opname opname;
        Diagram diagram(opname);
        diagram.herstel();
        diagram.leesTekst(tekst);
        return oproepenVan(opname);
    };
    const auto zonder = [](const std::string& tekst) {
        std::istringstream in(tekst);
        std::string uit;
        for (std::string regel; std::getline(in, regel);)
            if (regel.rfind("#naam", 0) != 0 && regel.rfind("#opvolgtijd=", 0) != 0 && regel.rfind("#sporen=", 0) != 0)
                uit += regel + "\n";
        return uit;
    };
    const std::string voorbeelden = std::string(TIJDWEG_FIXTURES) + "/../../examples/";
    const std::string plan = leesBestand(voorbeelden + "spoorplan.txt");
    ASSERT_NE(plan.find("#naam"), std::string::npos);
    EXPECT_EQ(teken(plan), teken(zonder(plan)));
    EXPECT_GT(teken(plan).size(), 100u);

    std::string enkel = leesBestand(voorbeelden + "enkelspoor.txt");
    const std::string kaal = enkel;
    enkel.insert(enkel.find("#begintijd="), "#opvolgtijd=5\n#sporen=Zp:2 Vdn:2 Rl:1\n");
    const std::string namen = "#naam   ST1      ST2\n";
    for (std::size_t plek = enkel.find("\n@"); plek != std::string::npos; plek = enkel.find("\n@", plek + 1 + namen.size()))
        enkel.insert(plek + 1, namen);
    ASSERT_EQ(leesPlan(enkel).blokken.size(), 2u);
    EXPECT_EQ(teken(enkel), teken(kaal));
}

// With a limit per kind, the headway and track findings beyond it are
// counted without being made: what is kept and what is counted are those of
// the whole list cut at the limit in file order, the findings at one place
// in the order made.
TEST(Planning, HoogstensZoveelPerSoortAlsBijAlleBevindingen)
{
    const Geval g{"", "#opvolgtijd=3", "#sporen=Ks:1 Lw:1",
                  {"@  0x0kR 0x0kG 0x0kB 0x0kR 0x0kG", "Ks A6:00 A6:01 A6:02 A6:04 A6:05",
                   "Lw A6:10 A6:11 A6:12 A6:14 A6:15", "", "@  0x0kB 0x0kR", "Ks A6:30 A6:31", "Lw A6:40 A6:41"},
                  {}};
    const std::string tekst = tijdtabel(g);
    const std::vector<std::string> alle = kort(Controle().controleerTekst(tekst));
    for (const std::size_t meeste : {std::size_t{1}, std::size_t{2}, std::size_t{4}, std::size_t{100}}) {
        SCOPED_TRACE(meeste);
        // The kinds told apart by their words.
        verwachtTotDeGrens(tekst, alle, meeste, [](const std::string& b) {
            return std::string(b.find(" follows ") != std::string::npos ? "volgt" : "spoor");
        });
    }
    EXPECT_GT(alle.size(), 8u);
}

} // namespace
} // namespace tijdweg::test

namespace tijdweg::controle {
namespace {

// The headway search against every pair of runs of one section and
// direction, over random runs of a few services with a few passes each.
TEST(Planning, OpvolgingAlsElkPaar)
{
    std::mt19937 toeval(2027);
    const auto tussen = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(toeval); };
    for (int ronde = 0; ronde < 500; ++ronde) {
        SCOPED_TRACE(ronde);
        const double opvolgtijd = tussen(1, 6);
        std::vector<Volgrit> runs;
        const int diensten = tussen(1, 6);
        for (int d = 0; d < diensten; ++d) {
            const int passen = tussen(1, 4);
            const int interval = tussen(1, 8);
            const double in = tussen(0, 30) + (tussen(0, 1) ? 0.5 : 0.0);
            const double uit = in + tussen(0, 10);
            for (int p = 0; p < passen; ++p)
                runs.push_back({in + p * interval, uit + p * interval, d, p, 0});
        }
        std::map<std::pair<int, int>, std::int64_t> verwacht;
        for (std::size_t i = 0; i < runs.size(); ++i)
            for (std::size_t j = i + 1; j < runs.size(); ++j) {
                const Volgrit& x = runs[i];
                const Volgrit& y = runs[j];
                if (x.dienst == y.dienst && x.pas == y.pas)
                    continue;
                const bool xEerst = std::tie(x.in, x.dienst, x.pas) < std::tie(y.in, y.dienst, y.pas);
                const Volgrit& a = xEerst ? x : y;
                const Volgrit& b = xEerst ? y : x;
                if (b.in - a.in < opvolgtijd || b.uit - a.uit < opvolgtijd)
                    ++verwacht[{std::min(x.dienst, y.dienst), std::max(x.dienst, y.dienst)}];
            }
        std::vector<std::vector<Volgrit>> perSectie(4);
        perSectie[3] = runs;
        Volgwerk werk;
        std::map<std::pair<int, int>, std::int64_t> gevonden;
        for (const Volgconflict& c : zoekOpvolging(perSectie, opvolgtijd, werk)) {
            EXPECT_EQ(c.sectie, 1);
            EXPECT_LE(std::tie(c.a.in, c.a.dienst, c.a.pas), std::tie(c.b.in, c.b.dienst, c.b.pas));
            gevonden[{std::min(c.a.dienst, c.b.dienst), std::max(c.a.dienst, c.b.dienst)}] = c.aantal;
        }
        EXPECT_EQ(gevonden, verwacht);
    }
}

// The tracks given and the spans told against the trains counted minute by
// minute: no track holds two trains at once, a train finds no track only
// in a span told, and as many tracks as needed are as many as the most
// trains at once.
TEST(Planning, SporenAlsElkeMinuut)
{
    std::mt19937 toeval(31);
    const auto tussen = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(toeval); };
    for (int ronde = 0; ronde < 500; ++ronde) {
        SCOPED_TRACE(ronde);
        const std::int64_t opvolgtijd = tussen(0, 3);
        const std::int32_t aantalSporen = tussen(1, 3);
        std::vector<Stationsbezetting> stays;
        for (int i = tussen(1, 12); i > 0; --i) {
            const std::int64_t van = tussen(0, 40);
            stays.push_back({i, 0, van, van + (tussen(0, 2) ? tussen(0, 8) : 0), 1, 1, 1});
        }
        std::map<std::int64_t, std::vector<std::size_t>> perMinuut;
        for (std::size_t i = 0; i < stays.size(); ++i)
            for (std::int64_t t = stays[i].van; t < std::max(stays[i].tot + opvolgtijd, stays[i].van + 1); ++t)
                perMinuut[t].push_back(i);
        std::size_t hoogste = 0;
        std::vector<std::int64_t> teVol;
        for (const auto& [t, wie] : perMinuut) {
            hoogste = std::max(hoogste, wie.size());
            if (wie.size() > static_cast<std::size_t>(aantalSporen))
                teVol.push_back(t);
        }
        // The spans told are the runs of minutes with too many trains.
        std::vector<std::pair<std::int64_t, std::int64_t>> verwacht;
        for (const std::int64_t t : teVol) {
            if (!verwacht.empty() && verwacht.back().second == t)
                verwacht.back().second = t + 1;
            else
                verwacht.push_back({t, t + 1});
        }
        std::vector<std::pair<std::int64_t, std::int64_t>> gevonden;
        for (const Overloop& o : zoekOverlopen(stays, aantalSporen, opvolgtijd))
            gevonden.push_back({o.van, o.tot});
        EXPECT_EQ(gevonden, verwacht);

        for (const std::int32_t gegeven : {aantalSporen, std::int32_t{0}}) {
            const std::vector<std::int32_t> spoor = verdeelSporen(stays, gegeven, opvolgtijd);
            std::int32_t meeste = 0;
            for (const auto& [t, wie] : perMinuut) {
                std::map<std::int32_t, int> op;
                for (const std::size_t i : wie) {
                    if (spoor[i] != 0) {
                        EXPECT_EQ(++op[spoor[i]], 1) << "track " << spoor[i] << " twice at " << t;
                    }
                }
            }
            for (std::size_t i = 0; i < stays.size(); ++i) {
                meeste = std::max(meeste, spoor[i]);
                if (spoor[i] != 0)
                    continue;
                bool inOverloop = false;
                for (std::int64_t t = stays[i].van; t < std::max(stays[i].tot + opvolgtijd, stays[i].van + 1); ++t)
                    inOverloop = inOverloop || std::binary_search(teVol.begin(), teVol.end(), t);
                EXPECT_TRUE(inOverloop) << "stay " << i << " without a track outside every span told";
            }
            if (gegeven == 0) {
                EXPECT_EQ(static_cast<std::size_t>(meeste), hoogste);
            }
        }
    }
}

} // namespace
} // namespace tijdweg::controle
