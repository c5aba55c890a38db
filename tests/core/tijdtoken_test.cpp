// Time tokens: the helpers that read their parts, and leesKlok, the
// one-pass reading that the train paths use, against the helpers it stands
// for, failures included.

#include "timetable/Tijdtoken.h"
#include "timetable/Fout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg {
namespace {

// "uur,minuut" as the helpers give them, or the failure's message.
std::string volgensDeHulpen(std::string_view tekst)
{
    try {
        const std::int32_t uur = bepaalUurUitTijd(tekst);
        // The minute is not read when the hour is missing, because leesKlok then gives -1 for
        // both. For ":15" the minute helper alone would give 15, and for "x6:2147483648" it would
        // fail.
        const std::int32_t minuut = uur < 0 ? -1 : bepaalMinUitTijd(tekst);
        return std::to_string(uur) + "," + std::to_string(minuut);
    } catch (const Fout& f) {
        return f.what();
    }
}

// Uses the same text form as volgensDeHulpen, so that values and failure messages can be compared
// as plain strings.
std::string volgensLeesKlok(std::string_view tekst)
{
    try {
        const Klok klok = leesKlok(tekst);
        return std::to_string(klok.uur) + "," + std::to_string(klok.minuut);
    } catch (const Fout& f) {
        return f.what();
    }
}

TEST(BepaalAantalMinuten, Kloktijden)
{
    struct Geval {
        std::string_view tekst;
        std::int32_t minuten;
    };
    // The result is hour times 60 plus minute, with no check on either range: "25:99" is 1500 +
    // 99. Characters that are neither digits nor separators drop out, so "10,30" is the bare
    // number 1030. With several separators the last two count: "1:2:3" is 2 * 60 + 3.
    const std::vector<Geval> gevallen = {
        {"", 0},
        {"10:30", 630},
        {"6.05", 365},
        {"6:5", 365},
        {"10:", 600},
        {":12", 12},
        {"605", 605},
        {"A6:05", 365},
        {"10,30", 1030},
        {"1:2:3", 123},
        {"25:99", 1599},
        {"abc", 0},
        {"0605", 605},
        {"7.30", 450},
        {"00000000000010:30", 630},
        // Only the last hour part is ever converted, so an earlier digit run
        // that would not fit is dropped without a failure.
        {"2147483648:1:2", 62},
        {"2147483647", 2147483647},
        // 35791394 * 60 + 8 = 2^31: the sum wraps like a 32-bit register.
        {"35791394:08", INT32_MIN},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string("clock text '") + std::string(g.tekst) + "'");
        EXPECT_EQ(bepaalAantalMinuten(g.tekst), g.minuten);
    }
}

TEST(BepaalAantalMinuten, BreedZonderOmslag)
{
    struct Geval {
        std::string_view tekst;
        long double minuten;
    };
    // The wide form keeps sums that do not fit in 32 bits: "35791394:08" stays 2147483648, where
    // the narrow one wraps to a negative number. Even an hour part too large for 32 bits is
    // converted: 99999999999 * 60 + 5.
    const std::vector<Geval> gevallen = {
        {"", 0},
        {"10:30", 630},
        {"1:2:3", 123},
        {"A6.05", 365},
        {"35791394:08", 2147483648.0L},
        {"23860929:26", 1431655766.0L},
        {"99999999999:5", 5999999999945.0L},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string("clock text '") + std::string(g.tekst) + "'");
        EXPECT_EQ(bepaalAantalMinutenBreed(g.tekst), g.minuten);
    }
}

TEST(SplitsTijd, UurTussenDeLaatsteTweeScheidingen)
{
    struct Geval {
        std::string_view tekst;
        std::string_view scheidingen;
        std::string_view uur;
        std::string_view minuut;
    };
    // Each character of scheidingen is a separator by itself. The minute follows the last one and
    // the hour lies between it and the one before, or the start of the text. So "1:2.3" gives 2
    // and 3 with both separators, but 1 and "2.3" with the colon alone. Without a separator
    // everything is minute.
    const std::vector<Geval> gevallen = {
        {"", ":.", "", ""},
        {"605", ":.", "", "605"},
        {"6:05", ":.", "6", "05"},
        {"6.05", ":.", "6", "05"},
        {"6.05", ":", "", "6.05"},
        {"1:2.3", ":.", "2", "3"},
        {"1:2.3", ":", "1", "2.3"},
        {":15", ":.", "", "15"},
        {"10:", ":.", "10", ""},
        {"a7:1x5", ":.", "a7", "1x5"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string("text '") + std::string(g.tekst) + "' split at '" + std::string(g.scheidingen) + "'");
        const Tijdstukken t = splitsTijd(g.tekst, g.scheidingen);
        EXPECT_EQ(std::string(t.uur) + "|" + std::string(t.minuut), std::string(g.uur) + "|" + std::string(g.minuut));
    }
}

TEST(TijdToken, UurEnMinuut)
{
    struct Geval {
        std::string_view token;
        std::int32_t uur;
        std::int32_t minuut;
    };
    // The hour is the digit run at the start, after at most one letter A, V or D in either case;
    // the minute is the digit run at the end. Either is -1 when its run is empty. Without a
    // separator both read the same run, so "605" gives 605 twice. "1:2:3" gives hour 1 here, while
    // bepaalAantalMinuten takes 2.
    const std::vector<Geval> gevallen = {
        {"6:05", 6, 5},
        {"06:05", 6, 5},
        {"A6:05", 6, 5},
        {"a12.30", 12, 30},
        {"6:5", 6, 5},
        {":12", -1, 12},
        {"A:12", -1, 12},
        {"605", 605, 605},
        {"6", 6, 6},
        {"6:", 6, -1},
        {"6:05a", 6, -1},
        {"1:2:3", 1, 3},
        {"AA6:05", -1, 5},
        {"x6:05", -1, 5},
        {"A", -1, -1},
        {"-", -1, -1},
        {"", -1, -1},
        {"V7:15", 7, 15},
        {"v7:15", 7, 15},
        {"D23:59", 23, 59},
        {"d23:59", 23, 59},
        {"25:99", 25, 99},
        {"0605", 605, 605},
        {"B6:05", -1, 5},
        {"6 05", 6, 5},
        {"06:0000000000005", 6, 5},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string("token '") + std::string(g.token) + "'");
        // The helpers are independent: the minute is also checked where the hour is -1, as in
        // ":12".
        EXPECT_EQ(bepaalUurUitTijd(g.token), g.uur);
        EXPECT_EQ(bepaalMinUitTijd(g.token), g.minuut);
    }
}


TEST(Klok, Gevallen)
{
    struct Geval {
        const char* tekst;
        const char* uitkomst;
    };
    // The hour decides first: "x6:2147483648" has none and gives -1 twice, while "6:2147483648"
    // fails on its minute. Leading zeros do not count towards overflow, so a ten-digit
    // "0000000006" is simply 6.
    const Geval gevallen[] = {
        {"", "-1,-1"},
        {"6:05", "6,5"},
        {"A6:05", "6,5"},
        {"d23.59", "23,59"},
        {":15", "-1,-1"},
        {"V:15", "-1,-1"},
        {"605", "605,605"},
        {"7-15", "7,15"},
        {"a17 15", "17,15"},
        {"17::5", "17,5"},
        {"7:1", "7,1"},
        {"a:715", "-1,-1"},
        {"A1715", "1715,1715"},
        {"6:05a", "6,-1"},
        {"-", "-1,-1"},
        {"999999999:999999999", "999999999,999999999"},
        {"0000000006:0000000005", "6,5"},
        {"2147483647:00", "2147483647,0"},
        {"2147483648:00", "'2147483648' is not a valid integer value"},
        {"6:2147483648", "'2147483648' is not a valid integer value"},
        {"x6:2147483648", "-1,-1"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        EXPECT_EQ(volgensLeesKlok(g.tekst), g.uitkomst);
        // The line above pins the value itself; this one alone would also pass if both readings
        // were wrong in the same way.
        EXPECT_EQ(volgensLeesKlok(g.tekst), volgensDeHulpen(g.tekst));
    }
}

TEST(Klok, WillekeurigeTekstenAlsDeHulpen)
{
    // Tokens of digits, separators, prefix and other letters, with digit
    // runs around nine and ten digits long.
    std::mt19937 toeval(1215);
    // Forty of the 53 characters are digits, which makes long runs likely.
    const std::string letters = "0123456789012345678901234567890123456789::..AaVvDdx- ";
    for (int i = 0; i < 20000; ++i) {
        std::string tekst;
        // Lengths run from 0 to 23, so the empty text occurs and a prefix letter, two ten-digit
        // runs and a separator can fit. Taking the remainder, rather than a standard distribution,
        // keeps the texts the same with every standard library.
        const int lengte = static_cast<int>(toeval() % 24);
        for (int j = 0; j < lengte; ++j)
            tekst += letters[toeval() % letters.size()];
        SCOPED_TRACE(tekst);
        ASSERT_EQ(volgensLeesKlok(tekst), volgensDeHulpen(tekst));
    }
}

} // namespace
} // namespace tijdweg
