// Columns in UTF-8 files: a file that is valid UTF-8 and holds a multi-byte
// character counts positions in characters, as the author's editor shows
// them; any other file counts bytes.

#include "check/Controle.h"
#include "core/TestHulp.h"
#include "diagram/Glyphbron.h"
#include "timetable/Kolommen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tijdweg::test {
namespace {

TEST(Kolomtelling, VanDeHeleTekst)
{
    struct Geval {
        const char* naam;
        std::string tekst;
        Kolomtelling telling;
    };
    const std::vector<Geval> gevallen = {
        {"plain ASCII", "Ks 0\nLw 4\n", Kolomtelling::bytes},
        {"empty", "", Kolomtelling::bytes},
        {"two-byte characters", "\xC5\x81\xC3\xB3" "d\xC5\xBA 0\n", Kolomtelling::tekens},
        {"three and four bytes", "\xE2\x82\xAC \xF0\x9F\x9A\x86\n", Kolomtelling::tekens},
        {"Windows-1252 byte", "Caf\xE9 0\n", Kolomtelling::bytes},
        {"valid UTF-8 and one stray byte", "\xC5\x81 0\n\xE9\n", Kolomtelling::bytes},
        {"overlong form of '/'", "\xC0\xAF", Kolomtelling::bytes},
        {"surrogate half", "\xED\xA0\x80", Kolomtelling::bytes},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", Kolomtelling::bytes},
        {"cut off at the end", "ok \xE2\x82", Kolomtelling::bytes},
        {"continuation byte alone", "a\x80" "b", Kolomtelling::bytes},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(bepaalKolomtelling(g.tekst), g.telling);
        // Given in pieces of every size, the answer is the same.
        for (std::size_t stuk = 1; stuk <= 3; ++stuk) {
            Kolomtoets toets;
            for (std::size_t i = 0; i < g.tekst.size(); i += stuk)
                toets.voegToe(std::string_view(g.tekst).substr(i, stuk));
            EXPECT_EQ(toets.uitkomst(), g.telling) << "pieces of " << stuk;
        }
    }
}

// A block whose time stands, counted in characters, under the x of its
// service; in bytes it lies two columns further right.
std::string blokNa(const std::string& titel)
{
    return regels({titel, "", "\xC5\x81\xC3\xB3" "d\xC5\xBA 0", "Ks 10", "",
                   "@      0x0kR",
                   "\xC5\x81\xC3\xB3" "d\xC5\xBA   6:20",
                   "Ks     6:40"});
}

TEST(Kolomtelling, TijdOnderDeXInTekens)
{
    struct Geval {
        const char* naam;
        std::string titel;
        std::string eersteTijd;  // what service column 2 holds on the accented line
    };
    const std::vector<Geval> gevallen = {
        {"UTF-8 file: counted in characters", "Lijn \xC3\xA9\xC3\xA9n", "6:20"},
        {"Windows-1252 file, same block: counted in bytes", "Lijn \xE9\xE9n", ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Opstelling o;
        o.diagram.leesTekst(blokNa(g.titel));
        EXPECT_EQ(o.diagram.grTrein().cel(2, 2), g.eersteTijd);
        EXPECT_EQ(o.diagram.grTrein().cel(2, 3), "6:40");
    }
}

TEST(Kolomtelling, BevindingenTellenTekens)
{
    // The unread word stands one character too far right; the column, the
    // caret and the mark count characters.
    const std::string tekst = regels({"", "\xC5\x81\xC3\xB3" "d\xC5\xBA 0", "Ks 10", "",
                                      "@    0x0kR", "\xC5\x81\xC3\xB3" "d\xC5\xBA   \xC3\xA9" "6:20", "Ks   6:40"});
    const std::vector<Bevinding> b = Controle().controleerTekst(tekst);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(maakMelding(b[1], "p.txt"),
              "p.txt:6:8: warning: '\xC3\xA9" "6:20' is read by no service: it is 1 column too far right for the x "
              "of '0x0kR' on line 5\n"
              "\xC5\x81\xC3\xB3" "d\xC5\xBA   \xC3\xA9" "6:20\n"
              "       ^~~~~\n");
}

} // namespace
} // namespace tijdweg::test

namespace tijdweg {
namespace {

// The column counting and the labels draw one border between UTF-8 and
// Windows-1252: a text counts characters exactly when its label is decoded
// as UTF-8.
TEST(Utf8, DezelfdeGrensVoorKolommenEnLabels)
{
    struct Geval {
        const char* naam;
        std::string bytes;
        std::u32string label;
        Kolomtelling telling;
    };
    const std::vector<Geval> gevallen = {
        {"smallest two-byte", "\xC2\x80", U"\u0080", Kolomtelling::tekens},
        {"two-byte overlong", "\xC1\xBF", U"\u00C1\u00BF", Kolomtelling::bytes},
        {"smallest three-byte", "\xE0\xA0\x80", U"\u0800", Kolomtelling::tekens},
        {"three-byte overlong", "\xE0\x9F\xBF", U"\u00E0\u0178\u00BF", Kolomtelling::bytes},
        {"last before the surrogates", "\xED\x9F\xBF", U"\uD7FF", Kolomtelling::tekens},
        {"first surrogate", "\xED\xA0\x80", U"\u00ED\u00A0\u20AC", Kolomtelling::bytes},
        {"first after the surrogates", "\xEE\x80\x80", U"\uE000", Kolomtelling::tekens},
        {"smallest four-byte", "\xF0\x90\x80\x80", U"\U00010000", Kolomtelling::tekens},
        {"four-byte overlong", "\xF0\x8F\xBF\xBF", U"\u00F0\u008F\u00BF\u00BF", Kolomtelling::bytes},
        {"largest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", Kolomtelling::tekens},
        {"beyond the largest", "\xF4\x90\x80\x80", U"\u00F4\u0090\u20AC\u20AC", Kolomtelling::bytes},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", U"\u00F8\u02C6\u20AC\u20AC\u20AC", Kolomtelling::bytes},
        {"cut off", "a\xC3", U"a\u00C3", Kolomtelling::bytes},
        {"no continuation", "\xC3(", U"\u00C3(", Kolomtelling::bytes},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(decodeerLabel(g.bytes), g.label);
        EXPECT_EQ(bepaalKolomtelling(g.bytes), g.telling);
    }
}

TEST(Kolomteller, AlsKolomVanByteInElkeVolgorde)
{
    const std::string regel = "\xC5\x81\xC3\xB3" "d \xE2\x82\xAC x";
    const std::size_t verwacht[] = {1, 2, 2, 3, 3, 4, 5, 6, 6, 6, 7, 8, 9, 10};
    for (const Kolomtelling telling : {Kolomtelling::tekens, Kolomtelling::bytes}) {
        Kolomteller teller(regel, telling);
        for (std::size_t byte : {13, 0, 7, 3, 12, 1, 11, 2, 10, 4, 9, 5, 8, 6}) {
            SCOPED_TRACE("byte " + std::to_string(byte));
            const std::size_t kolom = telling == Kolomtelling::bytes ? byte + 1 : verwacht[byte];
            EXPECT_EQ(teller.kolom(byte), kolom);
            EXPECT_EQ(kolomVanByte(regel, byte, telling), kolom);
        }
    }
}

} // namespace
} // namespace tijdweg
