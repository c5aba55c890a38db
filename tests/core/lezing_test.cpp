// The outcome of one reading: a failure is placed where the reader raised
// it, in the bytes of that reading, with the cause the checker knows.

#include "core/TestHulp.h"
#include "check/Lezing.h"

#include <gtest/gtest.h>

#include <optional>

namespace tijdweg::test {
namespace {

// Feeds faulty timetable texts to the reader and compares the whole printed outcome: file, line,
// column, cause, quoted line and underline. One test goes through leesTekstIn, which hands back
// the outcome itself. The other lets leesTekst throw, asks foutstandVan for the place in the same
// diagram, and builds the outcome from that with mislukteLezing. Both routes end in plaatsMelding
// under the name p.txt.
const std::string lang(250, '9');
const std::string ingekort = std::string(100, '9') + "..." + std::string(100, '9');

// A long line cut around its column, as the messages show it.
const std::string langeTokenregel = "@        0x0kR   " + std::string(83, '9') + "\xE2\x80\xA6\n";
// The 17 blanks match the 17 characters before the digits, so the caret stands in column 18. The
// 83 tildes cover the other 82 nines shown and the ellipsis, which is three bytes but one column.
const std::string langeStreep = std::string(17, ' ') + "^" + std::string(83, '~') + "\n";

struct Geval {
    const char* naam;
    std::string tekst;
    std::string melding;  // as tijdweg-render prints it, for the file p.txt
};

// EXPECT_EQ is used since a fatal assertion cannot return from a function with a result. A reading
// that succeeds against expectation is noted here, and its text is still compared by the caller.
std::string meldingVan(const std::string& tekst)
{
    Opstelling o;
    const Leesuitkomst uitkomst = leesTekstIn(o.diagram, tekst);
    EXPECT_EQ(uitkomst.soort, Leesuitkomst::Soort::mislukt);
    return plaatsMelding(uitkomst, "p.txt");
}

// Lines and columns count from 1. In the first case three blanks and the six characters of #dpkm=
// come before the value, so it starts at column 10. The UTF-8 case gives column 16, where counting
// bytes would give 18, because its two accented letters take two bytes each.
TEST(Lezing, FoutStaatWaarDeLezerHaarOpwierp)
{
    const std::string blok = regels({"T", "#begintijd=6:00", "#eindtijd=7:00", "", "Ks 0", "Lw 4.5 1", "",
                                     "@        0x0kR   " + lang + "x60kG", "Ks       6:05    6:35",
                                     "Lw       6:25    6:55"});
    // The picture sizes in the last two cases can be recomputed: 23 hours at 600000 pixels is
    // 13800000, and 101 more gives 13800101. With the end an hour before the begin the width drops
    // below zero, and -79 is 101 less 180.
    const Geval gevallen[] = {
        {"an indented directive", "   #dpkm=99999999999   \n\nKs 0\n\n",
         "p.txt:1:10: error: '99999999999' is not a valid integer value.\n   #dpkm=99999999999   \n"
         "         ^~~~~~~~~~~\n"},
        {"a return in the middle of the line is not part of it", "T\n#dpkm=99999\r999999\n\nKs 0\n\n",
         "p.txt:2:7: error: '99999999999' is not a valid integer value.\n#dpkm=99999999999\n      ^~~~~~~~~~~\n"},
        {"a directive inside a block", "T\n\nKs 0\nLw 5\n\n@ 0x0kR  1x1kG\nKs 6:00  6:00\nLw 6:10  6:10\n#dpkm=99999999999\nKs 7:00\n\n",
         "p.txt:9:7: error: '99999999999' is not a valid integer value.\n#dpkm=99999999999\n      ^~~~~~~~~~~\n"},
        {"a shortened quote, drawn at the blank line", blok + "\n\nna\n",
         "p.txt:8:18: error: '" + ingekort + "' is not a valid integer value.\n" + langeTokenregel + langeStreep},
        {"a shortened quote, drawn at the end of the file", blok,
         "p.txt:8:18: error: '" + ingekort + "' is not a valid integer value.\n" + langeTokenregel + langeStreep},
        {"line ends of two bytes",
         "T\r\n#begintijd=6:00\r\n#eindtijd=8:00\r\n\r\nKs 0\r\nLw 4.5 1\r\n\r\n@   0x0kR   1x0kG  99999999999x60kR\r\n"
         "Ks  6:05    6:35  6:40\r\nLw  6:25    6:55  6:50\r\n\r\n",
         "p.txt:8:20: error: '99999999999' is not a valid integer value.\n@   0x0kR   1x0kG  99999999999x60kR\n"
         "                   ^~~~~~~~~~~\n"},
        {"columns count characters in UTF-8",
         "T\xC3\xAF\n#begintijd=6:00\n#eindtijd=8:00\n\nKs 0\nLw 4.5 1\n\n@   0x0kR   \xC3\xAB\xC3\xAB 99999999999x60kR\n"
         "Ks  6:05    6:40\nLw  6:25    6:50\n\n",
         "p.txt:8:16: error: '99999999999' is not a valid integer value.\n@   0x0kR   \xC3\xAB\xC3\xAB 99999999999x60kR\n"
         "               ^~~~~~~~~~~\n"},
        // The same digits stand as a word on a train line; the failure is
        // the count of the service being drawn.
        {"the count of the service being drawn",
         "T\n#eindtijd=8:00\n\nKs 0\nLw 5\n\n@ 0x0kR  99999999999x1kG\nKs 6:00  6:00\nLw 6:10  6:10 99999999999\n\n",
         "p.txt:7:10: error: '99999999999' is not a valid integer value.\n@ 0x0kR  99999999999x1kG\n         ^~~~~~~~~~~\n"},
        // At the end of the station list the checker tells the directive or
        // the station row, and the cause.
        {"a station without a kilometre", "T\n\nKs 0\nLw\nMb 9\n\n",
         "p.txt:4:3: error: '' is not a valid floating point value.\nLw\n  ^\n"
         "p.txt:4:3: note: station 'Lw' has no kilometre, so the reading stops at the end of the station list\n"},
        // The begin time fails before any kilometre is converted.
        {"a begin time of too many digits, then a station without a kilometre",
         "T\n#begintijd=99999999999:00\n\nKs 0\nLw\n\n",
         "p.txt:2:12: error: '99999999999' is not a valid integer value.\n#begintijd=99999999999:00\n"
         "           ^~~~~~~~~~~\n"},
        {"the second of two kilometres that are no number", "T\n\nKs 0\n  Lw  4  \n  Mb  4x  \nNz 5y\n\n",
         "p.txt:5:7: error: '4x' is not a valid floating point value.\n  Mb  4x  \n      ^~\n"
         "p.txt:5:7: note: kilometre '4x' is not a number, so the reading stops at the end of the station list\n"},
        {"the end before the begin", "T\n#begintijd=9:00\n#eindtijd=8:00\n\nKs 0\nLw 5\n\n",
         "p.txt:3:1: error: Cannot create a bitmap of -79 x 75 pixels.\n#eindtijd=8:00\n^~~~~~~~~~~~~~\n"
         "p.txt:3:1: note: the reading stops at the end of the station list: the end time 8:00 lies before the "
         "begin time 9:00\n"},
        {"a picture too wide", "T\n#dphr=600000\n#begintijd=0:00\n#eindtijd=23:00\n\nKs 0\nLw 9\n\n",
         "p.txt:2:1: error: Cannot create a bitmap of 13800101 x 115 pixels.\n#dphr=600000\n^~~~~~~~~~~~\n"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(meldingVan(g.tekst), g.melding);
    }
}

// Another reading (--station's) that failed is placed from where it stood.
TEST(Lezing, MislukteLezingVanElders)
{
    // In the second case the row has no kilometre, so the place is column 5, one past its four
    // characters. The underline repeats the tab of the quoted row, which keeps the caret under the
    // right spot whatever the tab width.
    const Geval gevallen[] = {
        {"in a block", "T\n\nKs 0\nLw 5\n\n@ 0x0kR  99999999999x1kG\nKs 6:00  6:00\nLw 6:10  6:10\n\n",
         "p.txt:6:10: error: '99999999999' is not a valid integer value.\n@ 0x0kR  99999999999x1kG\n"
         "         ^~~~~~~~~~~\n"},
        {"in the frame", "T\n\nKs 0\nLw 5\nMb 5 2 -\nNz\t7\n\n",
         "p.txt:6:5: error: '' is not a valid floating point value.\nNz\t7\n  \t ^\np.txt:6:5: note: station 'Nz\t7' has "
         "no kilometre (a tab does not separate fields; use blanks), so the reading stops at the end of the station "
         "list\n"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Opstelling o;
        std::optional<Foutstand> stand;
        std::string ruw;
        try {
            o.diagram.leesTekst(g.tekst);
        } catch (const Fout& f) {
            ruw = f.what();
            // The place comes from the diagram and the message from the exception, so the diagram
            // asked must be the one that threw.
            stand = foutstandVan(o.diagram, ruw);
        }
        // Also catches a text that is read without failure: with no exception, stand is still
        // empty.
        ASSERT_TRUE(stand);
        EXPECT_EQ(plaatsMelding(mislukteLezing(g.tekst, ruw, stand), "p.txt"), g.melding);
    }
    // Without a place the message alone is told.
    const Leesuitkomst zonder = mislukteLezing("", "I/O error 5", std::nullopt);
    EXPECT_EQ(zonder.melding, "I/O error 5.");
    EXPECT_FALSE(zonder.plaats);
}

} // namespace
} // namespace tijdweg::test
