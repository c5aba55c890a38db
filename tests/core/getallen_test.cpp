/*
 * Pins down which texts count as numbers, what they convert to and how a refusal is worded. Two
 * predicates only answer yes or no, while the conversions either return a value or fail with a
 * message that quotes the offending text. Decimals use a comma, and a point is refused. The last
 * test covers the closing full stop that is added when a message is shown. Each test walks a table
 * of cases, with a trace that names the failing one.
 */
#include "core/TestHulp.h"
#include "timetable/Fout.h"
#include "timetable/Getallen.h"
#include "timetable/Tijdtoken.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg {
namespace {

using test::uitkomstVan;


// The text is a view that owns nothing, which works here because every case points at a string
// literal.
struct Toetsing {
    const char* naam;
    std::string_view tekst;
    bool verwacht;
};

TEST(IsNumeriek, AlleenNietLegeCijferreeksen)
{
    // Empty text needs its own refusal, since a bare check that no character is a non-digit would
    // accept it. The last case holds a byte that is negative where char is signed, so a digit
    // check must cope with that too.
    const std::vector<Toetsing> gevallen = {
        {"empty", "", false},
        {"digits", "605", true},
        {"leading zeros", "0605", true},
        {"single zero", "0", true},
        {"leading blank", " 5", false},
        {"trailing blank", "5 ", false},
        {"minus sign", "-5", false},
        {"plus sign", "+5", false},
        {"decimal comma", "12,5", false},
        {"letter at the end", "12a", false},
        {"time", "6:05", false},
        {"byte above 127", "1\xB2", false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(isNumeriek(g.tekst), g.verwacht);
    }
}

TEST(IsReal, CijfersMetHoogstensEenKomma)
{
    // A digit is not required: a lone comma passes, though empty text does not. Signs and blanks
    // are refused here, while naarReeel accepts "-12,5" and surrounding blanks, so this predicate
    // is stricter than the conversion.
    const std::vector<Toetsing> gevallen = {
        {"empty", "", false},
        {"with comma", "12,5", true},
        {"digits only", "12", true},
        {"leading comma", ",5", true},
        {"trailing comma", "12,", true},
        {"lone comma", ",", true},
        {"point as mark", "12.5", false},
        {"two commas", "1,2,3", false},
        {"two commas side by side", ",,", false},
        {"negative", "-3", false},
        {"inner blank", "1 2", false},
        {"leading blank", " 12", false},
        {"trailing blank", "12 ", false},
        {"unit", "5km", false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(isReal(g.tekst), g.verwacht);
    }
}

struct Omzetting {
    const char* naam;
    // One signature for the plain conversion and the time helpers, so that all of them can share a
    // table of limits.
    std::function<std::int32_t(std::string_view)> helper;
    std::string_view tekst;
    std::string_view uitkomst;  // the value, or the failure's message
};

TEST(GeheleOmzetting, GrootsteWaardePastEenMeerFaalt)
{
    const std::string_view teGroot = "'2147483648' is not a valid integer value";
    // The time helpers drop letters before converting: "A2147483648:05" fails on 2147483648, and
    // "21474x83648" joins into that same number. Zeros in front do not count towards the size, so
    // "0002147483647" still fits, but they are kept in the message.
    const std::vector<Omzetting> gevallen = {
        {"naarGeheel largest", naarGeheel, "2147483647", "2147483647"},
        {"naarGeheel leading zeros", naarGeheel, "0002147483647", "2147483647"},
        {"naarGeheel one more", naarGeheel, "2147483648", teGroot},
        {"naarGeheel far beyond", naarGeheel, "99999999999999999999999",
         "'99999999999999999999999' is not a valid integer value"},
        {"minutes largest", bepaalAantalMinuten, "2147483647", "2147483647"},
        {"minutes one more", bepaalAantalMinuten, "2147483648", teGroot},
        {"minutes hour part too large", bepaalAantalMinuten, "A2147483648:05", teGroot},
        {"minutes minute part too large", bepaalAantalMinuten, "1:2147483648", teGroot},
        {"minutes digits collected across a letter", bepaalAantalMinuten, "21474x83648", teGroot},
        {"hour largest", bepaalUurUitTijd, "2147483647:00", "2147483647"},
        {"hour one more", bepaalUurUitTijd, "d2147483648:00", teGroot},
        {"minute largest", bepaalMinUitTijd, "6:2147483647", "2147483647"},
        {"minute one more, zeros kept", bepaalMinUitTijd, "6:002147483648",
         "'002147483648' is not a valid integer value"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(uitkomstVan([&] { return g.helper(g.tekst); }), g.uitkomst);
    }
}

TEST(GeheleOmzetting, WeigertTekstZonderCijferreeks)
{
    // These fail with the same message as a number that is too large, so a caller cannot tell the
    // two apart by wording. Even a plus sign or a leading blank is refused.
    for (std::string_view tekst : {"", "-1", "+1", " 1", "1,0"}) {
        SCOPED_TRACE(std::string("text '") + std::string(tekst) + "'");
        EXPECT_EQ(uitkomstVan([&] { return naarGeheel(tekst); }),
                  "'" + std::string(tekst) + "' is not a valid integer value");
    }
}

TEST(DecimaleOmzetting, AanvaardeTeksten)
{
    struct Geval {
        const char* naam;
        std::string_view tekst;
        double waarde;
    };
    // Digits may be absent on one side of the comma or on both, so "," gives 0. An exponent may
    // follow a bare comma: "3,e1" is 3 times 10, or 30.
    const std::vector<Geval> gevallen = {
        {"comma as mark", "12,5", 12.5},
        {"whole number", "12", 12.0},
        {"leading comma", ",5", 0.5},
        {"trailing comma", "12,", 12.0},
        {"lone comma", ",", 0.0},
        {"zero comma five", "0,5", 0.5},
        {"minus", "-12,5", -12.5},
        {"plus", "+3", 3.0},
        {"minus before comma", "-,5", -0.5},
        {"exponent", "1,5E3", 1500.0},
        {"lower-case exponent with minus", "25e-2", 0.25},
        {"exponent with plus", "2E+2", 200.0},
        {"comma before exponent", "3,e1", 30.0},
        {"blanks around", "  7,25  ", 7.25},
        {"leading zeros", "007,5", 7.5},
        {"tenths", "12,3", 12.3},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The comparison is exact, without a tolerance, so "12,3" must give the very double that
        // the literal 12.3 has.
        EXPECT_EQ(naarReeel(g.tekst), g.waarde);
    }
}

TEST(DecimaleOmzetting, GeweigerdeTekstenGevenDeJuisteMelding)
{
    struct Geval {
        const char* naam;
        std::string_view tekst;
    };
    // An exponent needs digits after it and a mantissa before it. Blanks may surround a number but
    // not split it, and a tab does not count as a blank. The message quotes the text untrimmed, so
    // three blanks appear as three blanks.
    const std::vector<Geval> gevallen = {
        {"empty", ""},
        {"point as mark", "12.5"},
        {"two commas", "1,2,3"},
        {"sign alone", "-"},
        {"blanks alone", "   "},
        {"exponent without mantissa", "E5"},
        {"sign then exponent", "+e5"},
        {"exponent without digits", "1e"},
        {"exponent with sign only", "1e+"},
        {"blank inside", "1 2"},
        {"blank after comma", ", 5"},
        {"two signs", "--5"},
        {"unit", "5km"},
        {"tab", "\t5"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(uitkomstVan([&] { return naarReeel(g.tekst); }),
                  "'" + std::string(g.tekst) + "' is not a valid floating point value");
    }
}

TEST(ToonbareMelding, PuntNaTekensDieErnaSorteren)
{
    struct Geval {
        const char* naam;
        std::string_view melding;
        std::string_view getoond;
    };
    // Only the last character decides: a full stop is added when it sorts after '.' itself. The
    // hyphen comes just before '.' and gets none, the slash just after and gets one. Bytes must
    // compare as unsigned, or the one ending in E9 would sort too low. Empty text stays empty.
    const std::vector<Geval> gevallen = {
        {"conversion error", "'x' is not a valid integer value", "'x' is not a valid integer value."},
        {"ends in a quote", "Cannot create file 'a'", "Cannot create file 'a'"},
        {"ends in a full stop", "Done.", "Done."},
        {"ends in a hyphen", "a-", "a-"},
        {"ends in a slash", "a/", "a/."},
        {"ends in a digit", "I/O error 5", "I/O error 5."},
        {"ends in a blank", "a ", "a "},
        {"ends in a byte above 127", "caf\xE9", "caf\xE9."},
        {"empty", "", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(toonbareMelding(g.melding), g.getoond);
    }
}

} // namespace
} // namespace tijdweg
