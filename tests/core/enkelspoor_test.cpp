// The conflict search on single track, from runs given as a table: no file,
// no diagram. A run is a train's times at the upper and the lower station
// of a section.

#include "check/Enkelspoor.h"

#include <gtest/gtest.h>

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
};

Bezetting bezetting(const Loop& r)
{
    Bezetting b;
    b.boven = r.boven;
    b.onder = r.onder;
    b.omlaag = r.boven < r.onder;
    b.dienst = r.dienst;
    b.pas = r.pas;
    return b;
}

// "SECTION: meet|overtake D/P D/P", the earlier run first.
std::vector<std::string> conflicten(const std::vector<Loop>& runs)
{
    std::vector<std::vector<Bezetting>> perSectie(4);
    for (const Loop& r : runs)
        perSectie[static_cast<std::size_t>(r.sectie)].push_back(bezetting(r));
    std::vector<std::string> uit;
    for (const Conflict& c : zoekConflicten(perSectie)) {
        const auto naam = [](const Bezetting* b) { return std::to_string(b->dienst) + "/" + std::to_string(b->pas); };
        uit.push_back(std::to_string(c.sectie) + ": " + (c.tegengesteld ? "meet " : "overtake ") + naam(c.a) + " " +
                      naam(c.b));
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
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(conflicten(g.runs), g.verwacht);
    }
}

} // namespace
} // namespace tijdweg::controle
