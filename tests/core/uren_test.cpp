/*
 * Checks how Diagram::ZetAlleUren rewrites a service column in which a time lacks its hour: the
 * header becomes 25x60 and the times get hours counted up from 00. One test runs it directly on a
 * list of before-and-after grids, another makes it fail halfway and looks at what had already
 * changed, and the last reaches it through leesTekst. Tables are compared as the text dump()
 * gives, so the helper that builds them has to follow the reader's layout.
 */
#include "diagram/Diagram.h"
#include "timetable/Fout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg {
namespace {

using Rijen = std::vector<std::vector<std::string_view>>;

// A service table whose rows hold the given cells from column 1 on; column 0
// stays empty, as the reader leaves it.
Tabel blok(const Rijen& rijen)
{
    // The width is the longest row plus one for the empty column 0: rows of at most two cells give
    // three columns. Shorter rows leave their last cells unset, and an empty list gives one column
    // and no rows.
    std::size_t breedste = 0;
    for (const auto& rij : rijen)
        breedste = std::max(breedste, rij.size());
    Tabel t(static_cast<int>(breedste) + 1, static_cast<int>(rijen.size()));
    for (std::size_t r = 0; r < rijen.size(); ++r)
        for (std::size_t k = 0; k < rijen[r].size(); ++k)
            t.zetCel(static_cast<int>(k) + 1, static_cast<int>(r), rijen[r][k]);
    return t;
}

// The grids before and after have the same shape, because the expansion replaces cell texts and
// adds no rows or columns. The name ends up in the failure trace.
struct Uitbreiding {
    const char* naam;
    Rijen voor;
    Rijen na;
};

// Row 0 holds the service tokens, row 1 the anchors, and the rows below a station code with its
// times. In the first case 50 and 58 fall in hour 00; 03 is below 58, so the hour becomes 01, and
// 10 and 15 stay in it. The 12 of 12:15 is dropped, as only its minutes count once the column is a
// pattern. The colour letter comes out as a capital: g turns into G.
const Uitbreiding uitbreidingen[] = {
    {"minutes past the hour get counted hours",
     {{"@", "1x0kg"},
      {"1", "4"},
      {"Pa", ":50"},
      {"Pb", "A:58"},
      {"Pc", ":03"},
      {"Pd", ""},
      {"Pe", "V.10"},
      {"Pf", "12:15"},
      {"Pg", "-"}},
     {{"@", "25x60kG"},
      {"1", "4"},
      {"Pa", "00:50"},
      {"Pb", "A00:58"},
      {"Pc", "01:03"},
      {"Pd", ""},
      {"Pe", "V01:10"},
      {"Pf", "01:15"},
      {"Pg", "-"}}},
    {"full times only stay untouched",
     {{"@", "0x0kR"}, {"1", "4"}, {"Pa", "10:50"}, {"Pb", "11:58"}},
     {{"@", "0x0kR"}, {"1", "4"}, {"Pa", "10:50"}, {"Pb", "11:58"}}},
    {"one pattern text turns the whole column",
     {{"@", "3x20kR"}, {"1", "4"}, {"Pa", "10:50"}, {"Pb", ":58"}, {"Pc", "11:03"}},
     {{"@", "25x60kR"}, {"1", "4"}, {"Pa", "00:50"}, {"Pb", "00:58"}, {"Pc", "01:03"}}},
    {"only a prefix letter may stand before the separator",
     {{"@", "1x5kR", "1x5kR", "1x5kR", "1x5kR"},
      {"1", "4", "9", "14", "19"},
      {"Pa", "A:15", ".15", "x:15", "A"},
      {"Pb", "6:20", "6:20", "6:20", "6:20"}},
     {{"@", "25x60kR", "25x60kR", "1x5kR", "1x5kR"},
      {"1", "4", "9", "14", "19"},
      {"Pa", "A00:15", "00:15", "x:15", "A"},
      {"Pb", "00:20", "00:20", "6:20", "6:20"}}},
    {"every prefix letter is carried over",
     {{"@", "0x0kB"}, {"1", "4"}, {"Pa", "a:01"}, {"Pb", "V:02"}, {"Pc", "v:03"}, {"Pd", "D:04"}, {"Pe", "d.05"}},
     {{"@", "25x60kB"}, {"1", "4"}, {"Pa", "a00:01"}, {"Pb", "V00:02"}, {"Pc", "v00:03"}, {"Pd", "D00:04"},
      {"Pe", "d00:05"}}},
    {"a pattern without minute digits stays as written",
     {{"@", "2x30kB"}, {"1", "4"}, {"Pa", "A:"}, {"Pb", "6:05"}},
     {{"@", "25x60kB"}, {"1", "4"}, {"Pa", "A:"}, {"Pb", "00:05"}}},
    {"an equal minute stays in the hour, a smaller one moves on",
     {{"@", "0x0kG"}, {"1", "4"}, {"Pa", ":50"}, {"Pb", ":50"}, {"Pc", ":49"}},
     {{"@", "25x60kG"}, {"1", "4"}, {"Pa", "00:50"}, {"Pb", "00:50"}, {"Pc", "01:49"}}},
    {"hours from 10 on have no leading zero",
     {{"@", "0x0kG"}, {"1", "4"},
      {"Pa", ":59"}, {"Pb", ":58"}, {"Pc", ":57"}, {"Pd", ":56"}, {"Pe", ":55"}, {"Pf", ":54"},
      {"Pg", ":53"}, {"Ph", ":52"}, {"Pi", ":51"}, {"Pj", ":50"}, {"Pk", ":05"}, {"Pl", ":04"}},
     {{"@", "25x60kG"}, {"1", "4"},
      {"Pa", "00:59"}, {"Pb", "01:58"}, {"Pc", "02:57"}, {"Pd", "03:56"}, {"Pe", "04:55"}, {"Pf", "05:54"},
      {"Pg", "06:53"}, {"Ph", "07:52"}, {"Pi", "08:51"}, {"Pj", "09:50"}, {"Pk", "10:05"}, {"Pl", "11:04"}}},
    {"a black service gets no colour code",
     {{"@", "2x30", "0x0kZ", "0x0k"}, {"1", "4", "9", "14"}, {"Pa", ":10", ":20", ":30"}},
     {{"@", "25x60", "25x60", "25x60"}, {"1", "4", "9", "14"}, {"Pa", "00:10", "00:20", "00:30"}}},
    {"minutes of 60 and more are written as read",
     {{"@", "0x0kr"}, {"1", "4"}, {"Pa", ":75"}, {"Pb", ":80"}, {"Pc", ":125"}, {"Pd", ":05"}},
     {{"@", "25x60kR"}, {"1", "4"}, {"Pa", "00:75"}, {"Pb", "00:80"}, {"Pc", "00:125"}, {"Pd", "01:05"}}},
    {"texts without minute digits take no part in the count",
     {{"@", "0x0kR"}, {"1", "4"}, {"Pa", ":50"}, {"Pb", "-"}, {"Pc", ":40"}, {"Pd", "A"}, {"Pe", "6:45"}},
     {{"@", "25x60kR"}, {"1", "4"}, {"Pa", "00:50"}, {"Pb", "-"}, {"Pc", "01:40"}, {"Pd", "A"}, {"Pe", "01:45"}}},
    {"header, anchors and station codes never mark a pattern",
     {{"@", ".5x60kG"}, {":1", ":4"}, {":50", "6:05"}, {"A.5", "6:10"}},
     {{"@", ".5x60kG"}, {":1", ":4"}, {":50", "6:05"}, {"A.5", "6:10"}}},
    {"a table without services is left alone",
     {{"@"}, {"1"}, {":50"}},
     {{"@"}, {"1"}, {":50"}}},
};

TEST(ZetAlleUren, BreidtPatroonkolommenUitOpHunPlaats)
{
    for (const Uitbreiding& u : uitbreidingen) {
        SCOPED_TRACE(u.naam);
        Diagram diagram;
        diagram.grTrein() = blok(u.voor);
        // Comparing whole dumps also catches a change in a cell that should have stayed as it was,
        // such as a station code or an anchor.
        const std::string verwacht = blok(u.na).dump();

        diagram.ZetAlleUren();
        EXPECT_EQ(diagram.grTrein().dump(), verwacht);

        // The reader's final call at the end of the file runs it again.
        diagram.ZetAlleUren();
        // Expanded times carry an hour, so they no longer mark a pattern. A column that keeps a
        // bare "A:" can still be taken for one, but expanding it again turns 00:05 into 00:05 and
        // 25x60kB into itself.
        EXPECT_EQ(diagram.grTrein().dump(), verwacht) << "second run";
    }
}

// The minute 2147483648 is one above the largest 32-bit signed integer. The failure stops the work
// at that cell, and nothing is rolled back: the rows below it and the whole second service, itself
// a pattern, keep their old texts.
TEST(ZetAlleUren, TeGroteMinuutBeeindigtDeUitbreiding)
{
    Diagram diagram;
    diagram.grTrein() = blok({{"@", "0x0kG", "0x0kR"},
                              {"1", "4", "9"},
                              {"Pa", ":50", ":10"},
                              {"Pb", ":2147483648", ":20"},
                              {"Pc", ":05", ":30"}});
    try {
        diagram.ZetAlleUren();
        // This records a failure without leaving the test, so the table is still compared
        // afterwards.
        ADD_FAILURE() << "no failure";
    } catch (const Fout& fout) {
        EXPECT_STREQ(fout.what(), "'2147483648' is not a valid integer value");
    }
    // The header and the first time were rewritten before the failure.
    EXPECT_EQ(diagram.grTrein().dump(), blok({{"@", "25x60kG", "0x0kR"},
                                              {"1", "4", "9"},
                                              {"Pa", "00:50", ":10"},
                                              {"Pb", ":2147483648", ":20"},
                                              {"Pc", ":05", ":30"}})
                                            .dump());
}

TEST(ZetAlleUren, NaEenGelezenBlok)
{
    // Reading a block expands the columns with a time without an hour, and
    // only those: one in the last row of the last column, and a column that
    // was a pattern in the block before but is not in this one.
    struct Geval {
        const char* naam;
        // An anchor is the position of the token's x, counted from 1: in "@    1x    2x" they
        // stand at 7 and 13, the numbers in row 1 of the expected tables.
        const char* blokken;
        // Lines start with a separator because the empty column 0 is dumped too. Only the last
        // block read is in the table.
        const char* tabel;
    };
    const Geval gevallen[] = {
        {"pattern in the last row",
         "@    1x    2x\n"
         "Pa    10:50 11:00\n"
         "Pb    10:55 11:05\n"
         "Pc    11:03 d:45\n",
         " | @ | 1x | 25x60\n"
         " | 1 | 7 | 13\n"
         " | Pa | 10:50 | 00:00\n"
         " | Pb | 10:55 | 00:05\n"
         " | Pc | 11:03 | d00:45\n"},
        {"pattern in another column of the block before",
         "@    1x    2x\n"
         "Pa    :50   11:00\n"
         "\n"
         "@    1x    2x\n"
         "Pa    10:50 11:00\n"
         "Pb    10:55 .05\n",
         " | @ | 1x | 25x60\n"
         " | 1 | 7 | 13\n"
         " | Pa | 10:50 | 00:00\n"
         " | Pb | 10:55 | 00:05\n"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Diagram diagram;
        diagram.herstel();
        // The station list sits between empty lines, ahead of the service blocks; its codes are
        // the ones the block rows start with.
        diagram.leesTekst(std::string("\nPa 0\nPb 5\nPc 9\n\n") + g.blokken);
        EXPECT_EQ(diagram.grTrein().dump(), g.tabel);
    }
}

} // namespace
} // namespace tijdweg
