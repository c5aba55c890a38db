/*
 * Checks how a service's head token, such as "25x60kG", is read into a repeat count, an interval
 * and a colour. Tokens are written into a diagram's train table and read back through three
 * separate calls on the diagram, which take the column number. Malformed parts read as 0, while
 * digit strings too large for 32 bits raise a failure from the reading concerned. The last test
 * covers the colour letters and the suffix written for them, and reads that suffix back as part of
 * a token.
 */
#include "diagram/Diagram.h"
#include "core/TestHulp.h"
#include "timetable/Dienstkop.h"
#include "timetable/Fout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg {
namespace {

using test::uitkomstVan;


// A block whose only service, in column 2, carries `token`.
class Dienstkoptest : public ::testing::Test {
protected:
    Diagram diagram;

    // Writes through the reference into the diagram's own table, so the next reading sees the new
    // token. The size is set before the cells; arguments are column first, then row.
    void zetToken(std::string_view token)
    {
        Tabel& t = diagram.grTrein();
        t.zetKolomAantal(3);
        t.zetRijAantal(2);
        t.zetCel(1, 0, "@");
        t.zetCel(2, 0, token);
    }
};

// Colours hold red in the lowest byte, then green, then blue: 0x000000FF is red and 0x00808000 is
// teal.
struct Kop {
    std::string_view token;
    std::int32_t aantal;
    std::int32_t interval;
    Kleurwaarde kleur;
};

TEST_F(Dienstkoptest, AantalIntervalEnKleurVanElkToken)
{
    // The count is the text before the first x, the interval the text from there to the next k,
    // the colour the letter after the first k. A part with anything but digits gives 0 as a whole:
    // in "2x30G" the interval text is "30G", so 0 and not 30.
    const std::vector<Kop> gevallen = {
        {"25x60kG", 25, 60, 0x00008000},
        {"25X60KB", 25, 60, 0x00808000},
        {"0x0kR", 0, 0, 0x000000FF},
        {"0x0kr", 0, 0, 0x000000FF},
        {"3x20kb", 3, 20, 0x00808000},
        {"1x0kg", 1, 0, 0x00008000},
        {"25x60", 25, 60, 0x00000000},
        {"25x60k", 25, 60, 0x00000000},
        {"25x60kZ", 25, 60, 0x00000000},
        {"25x", 25, 0, 0x00000000},
        {"x60", 0, 60, 0x00000000},
        {"25", 25, 0, 0x00000000},
        {"kG", 0, 0, 0x00008000},
        {"G", 0, 0, 0x00000000},
        {"", 0, 0, 0x00000000},
        {"2x30G", 2, 0, 0x00000000},
        {"2x3k0kR", 2, 3, 0x00000000},
        {"1,5x60", 0, 60, 0x00000000},
        {"007x060", 7, 60, 0x00000000},
        // Each reading searches from the start for its own letter.
        {"kR2x30", 0, 30, 0x000000FF},
        {"2x30x5kB", 2, 0, 0x00808000},
        {"2xx30", 2, 0, 0x00000000},
        {"2Kx30", 0, 30, 0x00000000},
        {"x", 0, 0, 0x00000000},
        {"k", 0, 0, 0x00000000},
        {"25x60kGR", 25, 60, 0x00008000},
        {"25x60kk", 25, 60, 0x00000000},
        {"kB2x30kG", 0, 30, 0x00808000},
    };
    for (const Kop& g : gevallen) {
        SCOPED_TRACE(std::string("token '") + std::string(g.token) + "'");
        zetToken(g.token);
        EXPECT_EQ(diagram.bepaalHerhalingAantal(2), g.aantal);
        EXPECT_EQ(diagram.bepaalHerhalingInterval(2), g.interval);
        EXPECT_EQ(diagram.bepaalKleur(2), g.kleur);
    }
}

// Column 3 is read before column 2, so a result kept from the previous reading, or a fixed column,
// would show.
TEST_F(Dienstkoptest, KolommenApartGelezen)
{
    Tabel& t = diagram.grTrein();
    t.zetKolomAantal(4);
    t.zetRijAantal(2);
    t.zetCel(1, 0, "@");
    t.zetCel(2, 0, "3x20kb");
    t.zetCel(3, 0, "1x0kR");
    EXPECT_EQ(diagram.bepaalHerhalingAantal(3), 1);
    EXPECT_EQ(diagram.bepaalHerhalingInterval(3), 0);
    EXPECT_EQ(diagram.bepaalKleur(3), 0x000000FFu);
    EXPECT_EQ(diagram.bepaalHerhalingAantal(2), 3);
    EXPECT_EQ(diagram.bepaalHerhalingInterval(2), 20);
    EXPECT_EQ(diagram.bepaalKleur(2), 0x00808000u);
}

// The limit is 2147483647, and one more fails. The failure stays with its own part: with a count
// too large, the interval 60 and the colour are still read.
TEST_F(Dienstkoptest, GetallenBovenHetGrootsteGeheelFalen)
{
    struct Geval {
        const char* naam;
        std::string_view token;
        std::string_view aantal;    // a number, or the failure
        std::string_view interval;  // a number, or the failure
        Kleurwaarde kleur;
    };
    const std::vector<Geval> gevallen = {
        {"largest values", "2147483647x2147483647kG", "2147483647", "2147483647", 0x00008000},
        {"count one more", "2147483648x60kG", "'2147483648' is not a valid integer value", "60", 0x00008000},
        {"interval one more", "1x2147483648kG", "1", "'2147483648' is not a valid integer value", 0x00008000},
        {"count with leading zeros", "0002147483648X5", "'0002147483648' is not a valid integer value", "5",
         0x00000000},
        {"interval far beyond", "0x99999999999", "0", "'99999999999' is not a valid integer value", 0x00000000},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        zetToken(g.token);
        // Both outcomes are compared as text, so one table column can hold either a number or a
        // failure message.
        EXPECT_EQ(uitkomstVan([&] { return diagram.bepaalHerhalingAantal(2); }), g.aantal);
        EXPECT_EQ(uitkomstVan([&] { return diagram.bepaalHerhalingInterval(2); }), g.interval);
        EXPECT_EQ(diagram.bepaalKleur(2), g.kleur);
    }
}

} // namespace
} // namespace tijdweg

namespace tijdweg {
namespace {

// Both cases of a letter give one colour, but the suffix has the capital: 'g' gives "kG".
TEST(Kleurletters, LetterKleurEnAchtervoegsel)
{
    struct Geval {
        char letter;
        Kleurletter kleur;
        std::string_view achtervoegsel;
    };
    const Geval gevallen[] = {
        {'G', Kleurletter::groen, "kG"}, {'g', Kleurletter::groen, "kG"},      {'R', Kleurletter::rood, "kR"},
        {'r', Kleurletter::rood, "kR"},  {'B', Kleurletter::blauwgroen, "kB"}, {'b', Kleurletter::blauwgroen, "kB"},
        {'Z', Kleurletter::onbekend, ""}, {'k', Kleurletter::onbekend, ""},    {'\xC9', Kleurletter::onbekend, ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string("letter '") + g.letter + "'");
        EXPECT_EQ(kleurVanLetter(g.letter), g.kleur);
        EXPECT_EQ(kleurAchtervoegsel(g.kleur), g.achtervoegsel);
        // What a token with that suffix reads back as.
        if (!g.achtervoegsel.empty()) {
            // Closes the circle: "1x60" plus the suffix must read back as the colour it was made
            // from.
            EXPECT_EQ(leesDienstkop("1x60" + std::string(g.achtervoegsel)).kleur, g.kleur);
        }
    }
    // No colour gives the same empty suffix as an unknown one, so the suffix alone cannot tell
    // them apart.
    EXPECT_EQ(kleurAchtervoegsel(Kleurletter::geen), "");
    EXPECT_EQ(kleurLetterUitleg(), "G green, R red, B teal");
}

} // namespace
} // namespace tijdweg
