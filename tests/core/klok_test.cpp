// leesKlok, the one-pass reading of a time token that the train paths use,
// against the two helpers it stands for, failures included.

#include "diagram/Klok.h"
#include "timetable/Fout.h"
#include "timetable/Hulp.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tijdweg {
namespace {

// "uur,minuut" as the helpers give them, or the failure's message.
std::string volgensDeHulpen(std::string_view tekst)
{
    try {
        const std::int32_t uur = bepaalUurUitTijd(tekst);
        const std::int32_t minuut = uur < 0 ? -1 : bepaalMinUitTijd(tekst);
        return std::to_string(uur) + "," + std::to_string(minuut);
    } catch (const Fout& f) {
        return f.what();
    }
}

std::string volgensLeesKlok(std::string_view tekst)
{
    try {
        const Klok klok = leesKlok(tekst);
        return std::to_string(klok.uur) + "," + std::to_string(klok.minuut);
    } catch (const Fout& f) {
        return f.what();
    }
}

TEST(Klok, Gevallen)
{
    struct Geval {
        const char* tekst;
        const char* uitkomst;
    };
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
        EXPECT_EQ(volgensLeesKlok(g.tekst), volgensDeHulpen(g.tekst));
    }
}

TEST(Klok, WillekeurigeTekstenAlsDeHulpen)
{
    // Tokens of digits, separators, prefix and other letters, with digit
    // runs around nine and ten digits long.
    std::mt19937 toeval(1215);
    const std::string letters = "0123456789012345678901234567890123456789::..AaVvDdx- ";
    for (int i = 0; i < 20000; ++i) {
        std::string tekst;
        const int lengte = static_cast<int>(toeval() % 24);
        for (int j = 0; j < lengte; ++j)
            tekst += letters[toeval() % letters.size()];
        SCOPED_TRACE(tekst);
        ASSERT_EQ(volgensLeesKlok(tekst), volgensDeHulpen(tekst));
    }
}

} // namespace
} // namespace tijdweg
