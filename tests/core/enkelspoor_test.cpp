// The conflict search on single track, from runs given as a table: no file,
// no diagram. A run is a train's times at the upper and the lower station
// of a section.

#include "check/Enkelspoor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tijdweg::controle {
namespace {

struct Loop {
    int sectie;
    int dienst;
    int pas;
    double boven;  // minutes at the section's upper station
    double onder;  // and at its lower one
    std::int64_t aantal = 0;  // further passes
    std::int64_t interval = 0;
};

Bezetting bezetting(const Loop& r)
{
    Bezetting b;
    b.boven = r.boven;
    b.onder = r.onder;
    b.omlaag = r.boven < r.onder;
    b.dienst = r.dienst;
    b.pas = r.pas;
    b.aantal = r.aantal;
    b.interval = r.interval;
    return b;
}

// "SECTION: meet|overtake D/P D/P", the earlier run of the first conflict
// first, then " xN" when the pair conflicts N > 1 times.
std::vector<std::string> conflicten(const std::vector<Loop>& runs)
{
    std::vector<std::vector<Bezetting>> perSectie(4);
    for (const Loop& r : runs)
        perSectie[static_cast<std::size_t>(r.sectie)].push_back(bezetting(r));
    std::vector<std::string> uit;
    for (const Conflict& c : zoekConflicten(perSectie)) {
        const auto naam = [](const Bezetting& b) { return std::to_string(b.dienst) + "/" + std::to_string(b.pas); };
        uit.push_back(std::to_string(c.sectie) + ": " + (c.tegengesteld ? "meet " : "overtake ") + naam(c.a) + " " +
                      naam(c.b) + (c.aantal > 1 ? " x" + std::to_string(c.aantal) : ""));
    }
    return uit;
}

TEST(Enkelspoor, ConflictenUitEenTabelVanLopen)
{
    struct Geval {
        const char* naam;
        std::vector<Loop> runs;
        std::vector<std::string> verwacht;
    };
    const std::vector<Geval> gevallen = {
        {"opposite directions at the same time meet", {{1, 0, 0, 600, 610}, {1, 1, 0, 608, 602}}, {"1: meet 0/0 1/0"}},
        {"one leaves as the other enters: no meeting", {{1, 0, 0, 600, 610}, {1, 1, 0, 620, 610}}, {}},
        // The meeting rule is a rounding tolerance, not a whole minute: half
        // a minute in the section together is a meeting.
        {"inside together for half a minute meet", {{1, 0, 0, 600, 610}, {1, 1, 0, 619.5, 609.5}}, {"1: meet 0/0 1/0"}},
        {"overlap of rounding noise only", {{1, 0, 0, 600, 610}, {1, 1, 0, 620, 610 - 1e-12}}, {}},
        {"faster train catches up: overtake", {{2, 0, 0, 600, 620}, {2, 1, 0, 605, 615}}, {"2: overtake 0/0 1/0"}},
        {"one behind the other: no conflict", {{2, 0, 0, 600, 610}, {2, 1, 0, 605, 615}}, {}},
        {"same times at one end: no overtaking", {{2, 0, 0, 600, 620}, {2, 1, 0, 600, 615}}, {}},
        {"same pass of one service never conflicts", {{1, 0, 0, 600, 610}, {1, 0, 0, 608, 602}}, {}},
        {"two passes of one service do", {{1, 0, 0, 600, 610}, {1, 0, 1, 608, 602}}, {"1: meet 0/0 0/1"}},
        {"sections are searched apart",
         {{1, 0, 0, 600, 610}, {2, 1, 0, 608, 602}, {3, 0, 0, 600, 620}, {3, 1, 0, 605, 615}},
         {"3: overtake 0/0 1/0"}},
        {"one report per pair and section, ordered by section then pair",
         {{3, 2, 0, 600, 610}, {3, 0, 0, 608, 602}, {1, 1, 0, 600, 610}, {1, 0, 0, 609, 601}, {1, 2, 0, 605, 603}},
         {"1: meet 1/0 0/0", "1: overtake 0/0 2/0", "1: meet 1/0 2/0", "3: meet 2/0 0/0"}},
        // Series of passes: the pair is counted once per pair of runs that
        // conflict, and the first conflict names the passes.
        {"one pass of a series meets", {{1, 0, 0, 600, 610, 2, 30}, {1, 1, 0, 640, 632}}, {"1: meet 0/1 1/0"}},
        {"every pass meets every pass", {{1, 0, 0, 600, 700, 2, 1}, {1, 1, 0, 700, 600, 2, 1}}, {"1: meet 0/0 1/0 x9"}},
        {"a service's passes meet its own other passes, never the same one",
         {{1, 0, 0, 600, 610, 3, 5}, {1, 0, 0, 615, 605, 3, 5}},
         {"1: meet 0/0 0/1 x5"}},
        {"parallel series never overtake", {{2, 0, 0, 600, 610, 99, 1}, {2, 1, 0, 600, 610, 99, 1}}, {}},
        {"a fast series overtakes a slow one",
         {{2, 0, 0, 600, 640, 9, 10}, {2, 1, 0, 605, 615, 9, 10}},
         {"2: overtake 0/0 1/0 x27"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(conflicten(g.runs), g.verwacht);
    }
}

// The counts against a plain comparison of every run with every run, for
// series of passes drawn at random: the search counts the runs of a series
// without laying them out, and must count exactly those.
TEST(Enkelspoor, TeltAlsElkeLoopTegenElkeLoop)
{
    std::uint32_t toestand = 12345;
    const auto willekeurig = [&](std::uint32_t n) {
        toestand = toestand * 1103515245u + 12345u;
        return (toestand >> 8) % n;
    };
    // A few series of passes; or many single runs, entering and leaving at
    // the same minutes often, which the search tells apart without
    // comparing them all.
    for (int ronde = 0; ronde < 600; ++ronde) {
        SCOPED_TRACE(ronde);
        const bool enkel = ronde % 2 == 1;
        std::vector<Loop> runs;
        const int aantalReeksen = enkel ? 10 + static_cast<int>(willekeurig(30)) : 2 + static_cast<int>(willekeurig(4));
        for (int i = 0; i < aantalReeksen; ++i) {
            const double boven = 600 + willekeurig(40);
            const double onder = 600 + willekeurig(40);
            if (enkel)
                runs.push_back({1, static_cast<int>(willekeurig(6)), static_cast<int>(willekeurig(2)), boven, onder});
            else
                runs.push_back({1, static_cast<int>(willekeurig(3)), static_cast<int>(willekeurig(2)), boven, onder,
                                static_cast<std::int64_t>(willekeurig(6)),
                                1 + static_cast<std::int64_t>(willekeurig(12))});
        }
        // Every run on its own, compared with every other by the rules.
        std::map<std::string, std::int64_t> verwacht;
        std::vector<Bezetting> los;
        for (const Loop& r : runs)
            for (std::int64_t k = 0; k <= r.aantal; ++k)
                los.push_back(bezetting(r).pasNa(k));
        for (std::size_t i = 0; i < los.size(); ++i) {
            for (std::size_t j = i + 1; j < los.size(); ++j) {
                const Bezetting& x = los[i];
                const Bezetting& y = los[j];
                if (x.dienst == y.dienst && x.pas == y.pas)
                    continue;
                const double m = 1e-9;
                const bool samen = std::min(x.laatst(), y.laatst()) > std::max(x.vroegst(), y.vroegst()) + m;
                bool conflict = false;
                if (x.omlaag != y.omlaag) {
                    conflict = samen;
                } else {
                    const double bv = x.boven - y.boven;
                    const double ov = x.onder - y.onder;
                    conflict = ((bv > m && ov < -m) || (bv < -m && ov > m)) &&
                               std::max(x.laatst(), y.laatst()) > std::max(x.vroegst(), y.vroegst()) + m;
                }
                if (conflict)
                    ++verwacht[std::string(x.omlaag != y.omlaag ? "meet " : "overtake ") +
                               std::to_string(std::min(x.dienst, y.dienst)) + "-" +
                               std::to_string(std::max(x.dienst, y.dienst))];
            }
        }
        std::vector<std::vector<Bezetting>> perSectie(2);
        for (const Loop& r : runs)
            perSectie[1].push_back(bezetting(r));
        std::map<std::string, std::int64_t> gevonden;
        for (const Conflict& c : zoekConflicten(perSectie))
            gevonden[std::string(c.tegengesteld ? "meet " : "overtake ") +
                     std::to_string(std::min(c.a.dienst, c.b.dienst)) + "-" +
                     std::to_string(std::max(c.a.dienst, c.b.dienst))] = c.aantal;
        EXPECT_EQ(gevonden, verwacht);
    }
}

// Past its bound the search stops and says at which series.
TEST(Enkelspoor, StoptBijDeWerkgrens)
{
    std::vector<std::vector<Bezetting>> perSectie(2);
    for (int dienst = 0; dienst < 50; ++dienst)
        perSectie[1].push_back(bezetting({1, dienst, 0, 600.0 + dienst, 700.0 - dienst}));
    Zoekwerk werk;
    werk.grens = 100;
    const std::vector<Conflict> gevonden = zoekConflicten(perSectie, werk);
    ASSERT_NE(werk.gestopt, nullptr);
    // Series k finds k series inside and compares itself with each: k * k
    // units in all before it, so the tenth passes 100 at its second pair.
    EXPECT_EQ(werk.gestopt->dienst, 10);
    EXPECT_FALSE(gevonden.empty());
    Zoekwerk ruim;
    EXPECT_EQ(zoekConflicten(perSectie, ruim).size(), 50u * 49u / 2u);
    EXPECT_EQ(ruim.gestopt, nullptr);
}

} // namespace
} // namespace tijdweg::controle
