/*
 * Checks how a station line is split into the four text columns of grStation, and how
 * zoekKmBijStat turns the km text back into a number. Single lines go in through verwerkStatRegel
 * and whole texts through leesTekst; both fill the same table, where row 0 stays blank and the
 * first station lands in row 1. Cells are addressed column first, then row. The lookup tests also
 * write cells directly, to show that the answer depends on what the table holds at that moment.
 */
#include "core/TestHulp.h"
#include "timetable/Fout.h"
#include "timetable/Invoer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg {
namespace {

using test::Lezer;

// naam becomes part of the test's name; code, km, spoor and lijn are the texts expected in columns
// 0 to 3 of row 1.
struct Stationregel {
    const char* naam;
    std::string_view regel;
    std::string_view code;
    std::string_view km;
    std::string_view spoor;
    std::string_view lijn;
};

// The code runs to the first blank and keeps its own dashes. After it, a dash goes to the last
// column and drops out of the other fields. Of what follows the km, the last character that is
// neither a blank nor a small s is the marker, with "2" if there is none. So in "Ks - 5" the dash
// is the whole km field, which leaves km empty and makes 5 the marker.
const Stationregel stationregels[] = {
    {"plain", "Ks 0", "Ks", "0", "2", ""},
    {"point becomes comma", "Lw 4.5 1", "Lw", "4,5", "1", ""},
    {"comma, marker and dash", "Nz 12,5 1 -", "Nz", "12,5", "1", "-"},
    {"runs of blanks, s is no marker", "Mb   10   s", "Mb", "10", "2", ""},
    {"dash after km", "Ht 7 -", "Ht", "7", "2", "-"},
    {"dash before km", "Ht -7", "Ht", "7", "2", "-"},
    {"dash glued after km", "Ks 5-", "Ks", "5", "2", "-"},
    {"dash glued before marker", "Ks 5 -1", "Ks", "5", "1", "-"},
    {"dash inside the code", "A-B 3", "A-B", "3", "2", ""},
    {"last marker character wins", "Ks 5 12", "Ks", "5", "2", ""},
    {"any character is a marker", "Ks 5 1x", "Ks", "5", "x", ""},
    {"capital S is a marker", "Ks 5 S", "Ks", "5", "S", ""},
    {"s before a marker", "Ks 5 s1", "Ks", "5", "1", ""},
    {"code alone", "Ks", "Ks", "", "2", ""},
    {"three parts", "Ks 1.2.3", "Ks", "1,2,3", "2", ""},
    {"unit kept", "Ks 5km", "Ks", "5km", "2", ""},
    {"tab is no separator", "Ks\t5", "Ks\t5", "", "2", ""},
    {"blanks between code and km", "Ks     5", "Ks", "5", "2", ""},
    {"dash starts the km field", "Ks - 5", "Ks", "", "5", "-"},
    {"markers separated by blanks", "Ks 5 1 s x s", "Ks", "5", "x", ""},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Stationregel; without it a failure would show the struct as raw bytes.
void PrintTo(const Stationregel& g, std::ostream* uit) { *uit << '"' << g.regel << '"'; }

class Stationregels : public ::testing::TestWithParam<Stationregel> {};

TEST_P(Stationregels, VullenEenRijMetAlleVierKolommen)
{
    const Stationregel& g = GetParam();
    Lezer lezer;
    lezer.invoer.verwerkStatRegel(g.regel);

    const Tabel& t = lezer.invoer.grStation;
    ASSERT_EQ(t.rijAantal(), 2);
    ASSERT_EQ(t.kolomAantal(), 4);
    EXPECT_EQ(t.cel(0, 1), g.code);
    EXPECT_EQ(t.cel(1, 1), g.km);
    EXPECT_EQ(t.cel(2, 1), g.spoor);
    EXPECT_EQ(t.cel(3, 1), g.lijn);
    // Ten characters are exactly one row of four empty cells: three separators of three characters
    // and the line end.
    EXPECT_EQ(t.dump().substr(0, 10), " |  |  | \n") << "row 0 is never written";
}

INSTANTIATE_TEST_SUITE_P(Alle, Stationregels, ::testing::ValuesIn(stationregels),
                         [](const ::testing::TestParamInfo<Stationregel>& info) {
                             // GoogleTest allows no blanks or punctuation in these names, so "dash
                             // after km" becomes "dashafterkm". Names in the table must still
                             // differ once stripped.
                             std::string naam;
                             for (const char* c = info.param.naam; *c != 0; ++c)
                                 if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9'))
                                     naam += *c;
                             return naam;
                         });

TEST(StationTabel, RijenVolgenHetBestand)
{
    Lezer lezer;
    // The station block lies between the first two empty lines, so the title and Xx stay out.
    // Leading blanks, the carriage return and the trailing tab leave no trace in the cells.
    lezer.invoer.leesTekst("titel\n"
                           "\n"
                           "  Ks 0\r\n"
                           "Lw 4.5 1\n"
                           "Nz 12,5 1 -\t\n"
                           "\n"
                           "Xx 99\n");
    EXPECT_EQ(lezer.invoer.grStation.dump(),
              " |  |  | \n"
              "Ks | 0 | 2 | \n"
              "Lw | 4,5 | 1 | \n"
              "Nz | 12,5 | 1 | -\n");
}

TEST(StationTabel, ElkeLezingBegintMetAlleenRijNul)
{
    Lezer lezer;
    // The first text has more stations than the second, so a row left over from it would show up
    // in the dump.
    lezer.invoer.leesTekst("\nKs 3\nLw 4\n\n");
    lezer.invoer.leesTekst("\nMb 7\n\n");
    EXPECT_EQ(lezer.invoer.grStation.dump(),
              " |  |  | \n"
              "Mb | 7 | 2 | \n");
    EXPECT_EQ(lezer.invoer.zoekKmBijStat("Ks"), 0.0);
    EXPECT_EQ(lezer.invoer.zoekKmBijStat("Mb"), 7.0);
}

TEST(ZoekKmBijStat, EersteExacteTreffer)
{
    Lezer lezer;
    for (std::string_view regel : {"Ks 3", "Lw 4.5 1", "Ks 9", "Nz 1.2.3", "Co ,", "Hv ,5", "Ov 0,5", "Xx 5km",
                                   "Yy", "Ht -7 -", "Ut 12,3 x"})
        lezer.invoer.verwerkStatRegel(regel);

    struct Geval {
        const char* naam;
        std::string_view code;
        double km;
    };
    // A km of 0 stands for an unknown code as well as for km text that is no number, so a caller
    // cannot tell these apart. "1.2.3" is stored as "1,2,3" and gives 0; "-7" lost its dash on
    // storing and gives 7.
    const std::vector<Geval> gevallen = {
        {"first of two with the same code", "Ks", 3.0},
        {"point read as comma", "Lw", 4.5},
        {"three parts are no number", "Nz", 0.0},
        {"lone comma", "Co", 0.0},
        {"leading comma", "Hv", 0.5},
        {"zero comma five", "Ov", 0.5},
        {"unit makes it no number", "Xx", 0.0},
        {"empty km text", "Yy", 0.0},
        {"dash left out", "Ht", 7.0},
        {"tenths", "Ut", 12.3},
        {"different case", "ks", 0.0},
        {"trailing blank", "Ks ", 0.0},
        {"prefix of a code", "K", 0.0},
        {"unknown", "Zz", 0.0},
        {"empty code never matches row 0", "", 0.0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The comparison is exact, so "12,3" must give the very double that the literal 12.3
        // gives.
        EXPECT_EQ(lezer.invoer.zoekKmBijStat(g.code), g.km);
    }
}

TEST(ZoekKmBijStat, ZoVaakAlsGevraagd)
{
    // Looked up again and again, the km follows the station table: a
    // changed text gives its own value, and a km that fails fails each time.
    Lezer lezer;
    lezer.invoer.verwerkStatRegel("Ks 3");
    // Four hundred nines have the form of a number but exceed the range of a double, so this km
    // throws instead of giving 0.
    lezer.invoer.verwerkStatRegel("Lw " + std::string(400, '9'));
    for (int keer = 0; keer < 3; ++keer) {
        SCOPED_TRACE(keer);
        EXPECT_EQ(lezer.invoer.zoekKmBijStat("Ks"), 3.0);
        // The quote is shortened to its first and last hundred characters.
        EXPECT_EQ(test::foutVan([&] { lezer.invoer.zoekKmBijStat("Lw"); }),
                  "'" + std::string(100, '9') + "..." + std::string(100, '9') + "' is not a valid floating point value");
    }
    // Column 1 is the km; rows 1 and 2 are Ks and Lw. No line is read again, so a number or a
    // failure remembered from the loop above would show here.
    lezer.invoer.grStation.zetCel(1, 1, "4,5");
    lezer.invoer.grStation.zetCel(1, 2, "6");
    EXPECT_EQ(lezer.invoer.zoekKmBijStat("Ks"), 4.5);
    EXPECT_EQ(lezer.invoer.zoekKmBijStat("Lw"), 6.0);
    lezer.invoer.grStation.zetCel(1, 1, "x");
    EXPECT_EQ(lezer.invoer.zoekKmBijStat("Ks"), 0.0);
}

TEST(ZoekKmBijStat, RijNulTreftNooit)
{
    Lezer lezer;
    // Row 0 gets the same code with another km: a search that started there would give 5 instead
    // of 8.
    lezer.invoer.grStation.zetCel(0, 0, "Ks");
    lezer.invoer.grStation.zetCel(1, 0, "5");
    lezer.invoer.verwerkStatRegel("Ks 8");
    EXPECT_EQ(lezer.invoer.zoekKmBijStat("Ks"), 8.0);
    EXPECT_EQ(lezer.invoer.zoekKmBijStat(""), 0.0);
}

} // namespace
} // namespace tijdweg
