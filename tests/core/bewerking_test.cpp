// Edits made in the picture, written back into the text: each case gives
// the whole text before, the edit, and the whole text after (or the
// refusal); every accepted edit must also read back, block by block, as the
// same service tables except for the edited service.

#include "timetable/Bewerking.h"
#include "timetable/Invoer.h"
#include "core/TestHulp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tijdweg {
namespace {

using Soort = Bewerking::Soort;

// The service table of every block as the reader leaves it when the block
// ends, one dump per block.
std::vector<Tabel> leesBlokken(const std::string& tekst)
{
    // The reader takes its signals object in its constructor, while this object needs the reader
    // to get at the table, so the pointer back can only be filled in once both exist.
    struct Signalen final : Leessignalen {
        Invoer* invoer = nullptr;
        std::vector<Tabel> blokken;
        void verwerkSchermgrootte() override {}
        void verwerkTreinBlok() override
        {
            // A table with no more than one row has no service rows to compare and is passed over.
            // The push_back stores a copy, so what the reader later does to grTrein for the next
            // block leaves the dumps already taken alone.
            if (invoer->grTrein.rijAantal() > 1)
                blokken.push_back(invoer->grTrein);
        }
    };
    // Settings and signals are declared before the reader that is built on them, so they also
    // outlive it when the function ends.
    Leesinstellingen instellingen;
    Signalen signalen;
    Invoer invoer(instellingen, signalen);
    // Has to come before leesTekst: verwerkTreinBlok follows this pointer without a check.
    signalen.invoer = &invoer;
    invoer.leesTekst(tekst);
    return signalen.blokken;
}

const std::string kop = "#begintijd=6:00\n#eindtijd=8:00\n\nKs 0\nLw 4,5\nMb 10\n\n";

// One row of the case table. A non-null melding marks a refusal, and then na, blok and
// kolommenErbij are not looked at; with nullptr the edit must succeed and those three steer the
// comparison.
struct Geval {
    const char* naam;
    std::string voor;
    // Names its service by the file line of the "@", counted from 1, and by table column. Column 0
    // is empty and column 1 holds the station codes, so 2 is the first service.
    Bewerking bewerking;
    std::string na;       // the whole text after, when the edit is made
    const char* melding;  // the refusal, when it is not
    int blok;             // the block whose tables must differ (from 0)
    int kolommenErbij;    // columns a copy adds to it
};

// The two zeros fill the fields this kind of edit has no value for: the train line and the repeat
// count. The same holds for the zeros in the helpers below.
Bewerking dienst(std::int64_t kopRegel, int kolom, std::int32_t minuten)
{
    return Bewerking{Soort::verschuifDienst, kopRegel, kolom, 0, minuten, 0};
}
Bewerking tijd(std::int64_t kopRegel, int kolom, std::int64_t regel, std::int32_t minuten)
{
    return Bewerking{Soort::verschuifTijd, kopRegel, kolom, regel, minuten, 0};
}
// The minutes are the distance between the original and its copy, which becomes the last column of
// the block: 6:05 copied by 30 gives 6:35, and A6:20 keeps its letter as A6:50. Where the original
// has a name the copy gets the first free number, so IC1 gives IC1-3 when IC1-2 is already there.
Bewerking kopie(std::int64_t kopRegel, int kolom, std::int32_t minuten)
{
    return Bewerking{Soort::kopieerDienst, kopRegel, kolom, 0, minuten, 0};
}
// The interval travels in the field the other edits use for minutes. The outcome depends on the
// header word: 0x0kR takes the repeat itself, so interval 30 and count 3 give 3x30kR and no new
// column. A service that already repeats, such as 1x60kR, gets written-out copies instead:
// interval 20 and count 2 add columns at 6:25 and 6:45. A word without an x, such as kR, is
// refused.
Bewerking herhaling(std::int64_t kopRegel, int kolom, std::int32_t interval, std::int32_t aantal)
{
    return Bewerking{Soort::herhaalDienst, kopRegel, kolom, 0, interval, aantal};
}

// Both ends are tested at their edge: 0:05 minus 6 would be one minute before midnight, and 99:55
// plus 5 would be 100:00. In the second case 99:50 alone could still move to 99:55, but one time
// that does not fit refuses the whole service.
const char* const buitenDag = "Een tijd van deze dienst zou buiten 0:00–99:59 komen; er is niets veranderd.";
// Moving every time of :50, :58, :03 by 15 is accepted and gives :05, :13, :18, since their
// distances stay the same. Moving only :50 by 10 would carry it past the :58 below it, and that is
// refused.
const char* const uurVerspringt =
    "Deze dienst volgt een uurpatroon: zo verschoven zou een tijd naar een ander uur springen; er is niets veranderd.";

// Layout matters as much as times here, because the x in the header decides which word a service
// gets. A time that grows uses up a spare blank ("breder") or, where there is none, pushes the
// rest of its line and the header along ("tijdWordtBreder"). A time that shrinks may have to keep
// its end: in "smallerEindigtWaarHijEindigde" the x stands in column 9, just past 10:05 in columns
// 4 to 8, and 9:55 in columns 4 to 7 would fall short of it.
const std::vector<Geval> gevallen = {
    {"heleDienstLater", kop + "@    0x0kR  1x60kG\nKs   6:05   A6:30\nLw   6:12   6:38\nMb   A6:20  6:47\n",
     dienst(8, 2, 7), kop + "@    0x0kR  1x60kG\nKs   6:12   A6:30\nLw   6:19   6:38\nMb   A6:27  6:47\n", nullptr, 0, 0},
    {"heleDienstVroegerOverHetUur", kop + "@    0x0kR  1x60kG\nKs   6:05   A6:30\nLw   6:12   6:38\n",
     dienst(8, 3, -45), kop + "@    0x0kR  1x60kG\nKs   6:05   A5:45\nLw   6:12   5:53\n", nullptr, 0, 0},
    {"tijdWordtBreder", kop + "@  0x0kR 1x60kG\nKs 9:55 A9:58\nLw 9:59 10:02\n", dienst(8, 2, 10),
     kop + "@  0x0kR  1x60kG\nKs 10:05 A9:58\nLw 10:09 10:02\n", nullptr, 0, 0},
    {"breder", kop + "@  0x0kR  1x60kG\nKs 9:55  A9:58\nLw 9:59  10:02\n", dienst(8, 2, 10),
     kop + "@  0x0kR  1x60kG\nKs 10:05 A9:58\nLw 10:09 10:02\n", nullptr, 0, 0},
    {"smallerEindigtWaarHijEindigde", kop + "@      0x0kR 1x60kG\nKs 10:05 A9:58\nLw 10:09 10:02\n", dienst(8, 2, -10),
     kop + "@      0x0kR 1x60kG\nKs  9:55 A9:58\nLw  9:59 10:02\n", nullptr, 0, 0},
    {"smallerMaarLinksUitgelijnd", kop + "@  0x0kR    1x60kG\nKs 10:05    A9:58\n", dienst(8, 2, -10),
     kop + "@  0x0kR    1x60kG\nKs 9:55     A9:58\n", nullptr, 0, 0},
    {"nullenBlijven", kop + "@    0x0kR\nKs   06:05\nLw   06.12\n", dienst(8, 2, 240),
     kop + "@    0x0kR\nKs   10:05\nLw   10.12\n", nullptr, 0, 0},
    {"eenTijd", kop + "@    0x0kR  1x60kG\nKs   6:05   A6:30\nLw   6:12   6:38\nMb   A6:20  6:47\n",
     tijd(8, 2, 11, -3), kop + "@    0x0kR  1x60kG\nKs   6:05   A6:30\nLw   6:12   6:38\nMb   A6:17  6:47\n", nullptr, 0, 0},
    {"eenTijdZonderTijdOpDieRegel", kop + "@    0x0kR  1x60kG\nKs   6:05   A6:30\nLw   -      6:38\n",
     tijd(8, 2, 10, 5), "", "Op deze regel heeft de dienst geen tijd.", 0, 0},
    {"streepBlijftStaan", kop + "@    0x0kR\nKs   6:05\nLw   -\nMb   6:20\n", dienst(8, 2, 5),
     kop + "@    0x0kR\nKs   6:10\nLw   -\nMb   6:25\n", nullptr, 0, 0},
    {"voorMiddernacht", kop + "@    0x0kR\nKs   0:05\nLw   0:12\n", dienst(8, 2, -6), "", buitenDag, 0, 0},
    {"naDeLaatsteMinuut", kop + "@    0x0kR\nKs   99:50\nLw   99:55\n", dienst(8, 2, 5), "", buitenDag, 0, 0},
    {"uurpatroonBinnenHetUur", kop + "@    0x0kB\nKs   :50\nLw   A:58\nMb   :03\n", dienst(8, 2, 15),
     kop + "@    0x0kB\nKs   :05\nLw   A:13\nMb   :18\n", nullptr, 0, 0},
    {"uurpatroonEenTijd", kop + "@    0x0kB\nKs   :50\nLw   A:58\nMb   :03\n", tijd(8, 2, 11, -3),
     kop + "@    0x0kB\nKs   :50\nLw   A:58\nMb   :00\n", nullptr, 0, 0},
    {"uurpatroonTijdVoorbijDeBuur", kop + "@    0x0kB\nKs   :50\nLw   A:58\nMb   :03\n", tijd(8, 2, 9, 10), "",
     uurVerspringt, 0, 0},
    {"uurpatroonMetVolleTijd", kop + "@    0x0kB\nKs   :50\nLw   6:58\n", dienst(8, 2, 5),
     kop + "@    0x0kB\nKs   :55\nLw   6:03\n", nullptr, 0, 0},
    {"kopie", kop + "@    0x0kR  1x60kG\nKs   6:05   A6:30\nLw   6:12\nMb   A6:20  6:47 rest\n", kopie(8, 2, 30),
     kop + "@    0x0kR  1x60kG     0x0kR\nKs   6:05   A6:30      6:35\nLw   6:12              6:42\n"
           "Mb   A6:20  6:47 rest  A6:50\n",
     nullptr, 0, 1},
    {"herhalingInDeKop", kop + "@    0x0kR  0x0kG\nKs   6:05   6:30\nLw   6:12   6:38\n", herhaling(8, 2, 30, 3),
     kop + "@    3x30kR 0x0kG\nKs   6:05   6:30\nLw   6:12   6:38\n", nullptr, 0, 0},
    {"herhalingMaaktRuimte", kop + "@ 0x0kR 0x0kG\nKs 6:05 6:30\n", herhaling(8, 2, 120, 12),
     kop + "@ 12x120kR 0x0kG\nKs  6:05   6:30\n", nullptr, 0, 0},
    {"herhalingZonderX", kop + "@ kR 0x0kG\nKs  6:05   6:30\n", herhaling(8, 2, 120, 12), "",
     "De kolommen van dit blok laten deze bewerking niet toe; er is niets veranderd.", 0, 0},
    {"herhalingVanEenHerhaaldeDienst", kop + "@    1x60kR\nKs   6:05\nLw   6:12\n", herhaling(8, 2, 20, 2),
     kop + "@    1x60kR    1x60kR    1x60kR\nKs   6:05      6:25      6:45\nLw   6:12      6:32      6:52\n", nullptr, 0, 2},
    {"naamBewegtMee", kop + "#naam IC1    SPR2\n@    0x0kR  1x60kG\nKs   9:55 A9:58\nLw   9:59 10:02\n",
     dienst(9, 2, 10), kop + "#naam IC1     SPR2\n@    0x0kR   1x60kG\nKs   10:05 A9:58\nLw   10:09 10:02\n",
     nullptr, 0, 0},
    {"kopieKrijgtDeNaam", kop + "#naam IC1    SPR2\n@    0x0kR  1x60kG\nKs   6:05   A6:30\nLw   6:12   6:38\n",
     kopie(9, 2, 30),
     kop + "#naam IC1    SPR2    IC1-2\n@    0x0kR  1x60kG  0x0kR\nKs   6:05   A6:30   6:35\nLw   6:12   6:38    6:42\n",
     nullptr, 0, 1},
    {"kopieVanEenDienstZonderNaam", kop + "#naam    SPR2\n@    0x0kR  1x60kG\nKs   6:05   A6:30\nLw   6:12   6:38\n",
     kopie(9, 2, 30),
     kop + "#naam    SPR2\n@    0x0kR  1x60kG  0x0kR\nKs   6:05   A6:30   6:35\nLw   6:12   6:38    6:42\n", nullptr, 0,
     1},
    {"kopieMetEenBredeNaam",
     kop + "#naam IC12345678 SPR2\n@    0x0kR      1x60kG\nKs   6:05       A6:30\nLw   6:12       6:38\n", kopie(9, 2, 30),
     kop + "#naam IC12345678 SPR2        IC12345678-2\n@    0x0kR      1x60kG      0x0kR\nKs   6:05       A6:30       6:35\n"
           "Lw   6:12       6:38        6:42\n",
     nullptr, 0, 1},
    {"herhalingenKrijgenDeNaam", kop + "#naam SPR-3012\n@    1x60kR\nKs   6:05\nLw   6:12\n", herhaling(9, 2, 20, 2),
     kop + "#naam SPR-3012    SPR-3012-2      SPR-3012-3\n@    1x60kR      1x60kR          1x60kR\n"
           "Ks   6:05        6:25            6:45\nLw   6:12        6:32            6:52\n",
     nullptr, 0, 2},
    {"kopieNeemtHetEersteVrijeNummer",
     kop + "#naam IC1    IC1-2\n@    0x0kR  0x0kG\nKs   6:05   6:35\nLw   6:12   6:42\n", kopie(9, 2, 60),
     kop + "#naam IC1    IC1-2  IC1-3\n@    0x0kR  0x0kG  0x0kR\nKs   6:05   6:35   7:05\nLw   6:12   6:42   7:12\n", nullptr,
     0, 1},
    {"herhalingInDeKopDeeltDeNaam", kop + "#naam  IC1\n@    0x0kR\nKs   6:05\nLw   6:12\n", herhaling(9, 2, 20, 2),
     kop + "#naam  IC1\n@    2x20kR\nKs   6:05\nLw   6:12\n", nullptr, 0, 0},
    {"andereBlokkenBlijven",
     kop + "@    0x0kR\nKs   6:05\nLw   6:12\n\n@    0x0kG\r\nKs   6:05\r\nLw   6:12\r\n\r\n@    0x0kB\nKs   6:05\n",
     dienst(12, 2, 1),
     kop + "@    0x0kR\nKs   6:05\nLw   6:12\n\n@    0x0kG\r\nKs   6:06\r\nLw   6:13\r\n\r\n@    0x0kB\nKs   6:05\n",
     nullptr, 1, 0},
    {"ingesprongenRegels", kop + "  @    0x0kR   \n\tKs   6:05\n  Lw   6:12  \n", dienst(8, 2, 2),
     kop + "  @    0x0kR   \n\tKs   6:07\n  Lw   6:14  \n", nullptr, 0, 0},
    {"kopieInEenUtf8BestandTeltTekens",
     "#begintijd=6:00\n\nZ\xc3\xbc 0\nLw 4,5\n\n@    0x0kR\nZ\xc3\xbc   6:05\nLw   6:12\n", kopie(6, 2, 30),
     "#begintijd=6:00\n\nZ\xc3\xbc 0\nLw 4,5\n\n@    0x0kR    0x0kR\nZ\xc3\xbc   6:05     6:35\nLw   6:12     6:42\n",
     nullptr, 0, 1},
    {"geenBlokOpDieRegel", kop + "@    0x0kR\nKs   6:05\n", dienst(9, 2, 1), "", "Deze dienst staat niet meer zo in de tekst.",
     0, 0},
    {"gedeeldWoord", kop + "@    0x0kR 1x60kG\nKs   6:05-6:100\n", dienst(8, 3, 1), "",
     "Een tijd van deze dienst hoort ook bij een andere dienst; er is niets veranderd.", 0, 0},
};

class BewerkingTest : public testing::TestWithParam<Geval> {};

TEST_P(BewerkingTest, geeftDeHeleTekst)
{
    const Geval& g = GetParam();
    const Bewerkingsuitkomst uit = bewerkTekst(g.voor, g.bewerking);
    if (g.melding) {
        EXPECT_FALSE(uit.gelukt);
        EXPECT_EQ(uit.melding, g.melding);
        // A refusal hands back no text at all, not the unchanged input, so a caller has to look at
        // gelukt before using tekst.
        EXPECT_EQ(uit.tekst, "");
        return;
    }
    // Stops here on a refusal, since reading back an empty text would only add misleading
    // failures.
    ASSERT_TRUE(uit.gelukt) << uit.melding;
    EXPECT_EQ(uit.tekst, g.na);

    // Read back: every block the same, except the edited service's cells
    // (and the anchors, which a wider time may move).
    std::vector<Tabel> voor = leesBlokken(g.voor);
    const std::vector<Tabel> na = leesBlokken(uit.tekst);
    // Checked with ASSERT because the tables are indexed by g.blok next and compared pairwise at
    // the end.
    ASSERT_EQ(voor.size(), na.size());
    // A reference into voor, so the changes below turn the old table into the expected one in
    // place.
    Tabel& blok = voor[static_cast<std::size_t>(g.blok)];
    const Tabel& nieuw = na[static_cast<std::size_t>(g.blok)];
    ASSERT_EQ(nieuw.kolomAantal(), blok.kolomAantal() + g.kolommenErbij);
    // Widened first, so that the columns a copy added exist before their cells are filled.
    blok.zetKolomAantal(nieuw.kolomAantal());
    // Row 1 holds the anchors, the columns of "@" and of each x. They are taken over for all
    // services, since one wider time can shift each header word to its right.
    for (int kolom = 1; kolom < nieuw.kolomAantal(); ++kolom)
        blok.zetCel(kolom, 1, nieuw.cel(kolom, 1));
    const int bewerkt = g.bewerking.kolom;
    for (int rij = 0; rij < nieuw.rijAantal(); ++rij) {
        // The edited column is taken over unseen, so this comparison says nothing about it; the
        // exact text above and the BewerkingKolom test below cover it.
        blok.zetCel(bewerkt, rij, nieuw.cel(bewerkt, rij));
        // The count of blok already includes the added columns, so this walks exactly those: three
        // columns plus two copies make five, and 5 - 2 starts at column 3. Without added columns
        // the loop does not run.
        for (int kolom = blok.kolomAantal() - g.kolommenErbij; kolom < nieuw.kolomAantal(); ++kolom)
            blok.zetCel(kolom, rij, nieuw.cel(kolom, rij));
    }
    // All blocks are compared, so an edit that spills into a neighbouring block shows up here as
    // well.
    for (std::size_t i = 0; i < voor.size(); ++i)
        EXPECT_EQ(na[i].dump(), voor[i].dump()) << "block " << i;
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Gevallen, BewerkingTest, testing::ValuesIn(gevallen),
                         [](const testing::TestParamInfo<Geval>& info) { return std::string(info.param.naam); });

// The edited column itself, read back: the times moved as asked and nothing
// else of it changed.
TEST(BewerkingKolom, verschovenTijdenLezenTerug)
{
    const std::string voor = kop + "@    0x0kR  1x60kG\nKs   9:55   A6:30\nLw   -      6:38\nMb   A9:59  6:47\n";
    const Bewerkingsuitkomst uit = bewerkTekst(voor, dienst(8, 2, 10));
    ASSERT_TRUE(uit.gelukt) << uit.melding;
    const std::vector<Tabel> na = leesBlokken(uit.tekst);
    ASSERT_EQ(na.size(), 1u);
    // The first row is the header and the second its anchors. These stay at 7 and 14 although 9:55
    // and A9:59 each gain a digit, because the blanks before the next column absorb it; the "-" is
    // no time and stays.
    EXPECT_EQ(na[0].dump(), " | @ | 0x0kR | 1x60kG\n"
                            " | 1 | 7 | 14\n"
                            " | Ks | 10:05 | A6:30\n"
                            " | Lw | - | 6:38\n"
                            " | Mb | A10:09 | 6:47\n");
}

// Every service of the examples moved 7 minutes later and back again gives
// the file it was, byte for byte; in between only its block reads otherwise.
TEST(BewerkingVoorbeelden, heenEnTerugGeeftHetBestand)
{
    // Collects where the services are, so the test needs no list of its own for each example.
    struct Koppen final : Leeswaarnemer {
        Invoer* invoer = nullptr;
        std::vector<std::pair<std::int64_t, int>> koppen;  // "@" line, column count
        void regelBegint(const Leesregel&) override {}
        void regelAfgehandeld(const Leesregel& regel, const Afhandeling& wat) override
        {
            // The column count is read once the "@" line has been handled, when the table already
            // has the columns of this header.
            if (wat.aapje)
                koppen.emplace_back(regel.nummer, invoer->grTrein.kolomAantal());
        }
        void celGelezen(int, int, std::size_t, std::size_t) override {}
        void leesEinde() override {}
    };
    for (const char* naam : {"voorbeeld.txt", "dubbelspoor.txt", "enkelspoor.txt", "nacht.txt"}) {
        SCOPED_TRACE(naam);
        const std::string tekst = test::leesBestand(std::string(TIJDWEG_FIXTURES) + "/../../examples/" + naam);
        Leesinstellingen instellingen;
        test::Lezer::Signalen signalen;
        Invoer invoer(instellingen, signalen);
        Koppen koppen;
        koppen.invoer = &invoer;
        // Registered, with its own pointer set, before the reading starts; the callback uses that
        // pointer unchecked.
        invoer.zetWaarnemer(&koppen);
        invoer.leesTekst(tekst);
        // Without a single "@" line the loops below would pass without testing anything.
        ASSERT_FALSE(koppen.koppen.empty());
        const std::vector<Tabel> voor = leesBlokken(tekst);
        for (const auto& [kopRegel, kolommen] : koppen.koppen)
            for (int kolom = 2; kolom < kolommen; ++kolom) {
                SCOPED_TRACE("@ line " + std::to_string(kopRegel) + ", column " + std::to_string(kolom));
                // Each round starts from the untouched file, so the edits do not add up and a
                // failure belongs to one service.
                const Bewerkingsuitkomst heen = bewerkTekst(tekst, dienst(kopRegel, kolom, 7));
                ASSERT_TRUE(heen.gelukt) << heen.melding;
                // Guards against an edit that reports success but does nothing, which would also
                // survive the way back.
                EXPECT_NE(heen.tekst, tekst);
                const std::vector<Tabel> tussen = leesBlokken(heen.tekst);
                ASSERT_EQ(tussen.size(), voor.size());
                int anders = 0;
                for (std::size_t i = 0; i < voor.size(); ++i)
                    anders += tussen[i].dump() != voor[i].dump();
                // A block closed by a blank line at the end is read twice.
                EXPECT_LE(anders, 2);
                // The same line and column still name the service, as a shift adds neither lines
                // nor columns.
                const Bewerkingsuitkomst terug = bewerkTekst(heen.tekst, dienst(kopRegel, kolom, -7));
                ASSERT_TRUE(terug.gelukt) << terug.melding;
                // Stricter than equal times: where 9:55 became 10:02 and took a blank, the way
                // back must return that blank in the same place.
                EXPECT_EQ(terug.tekst, tekst);
            }
    }
}

} // namespace
} // namespace tijdweg
