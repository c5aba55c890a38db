// The planning data of a timetable: headway and tracks from the header,
// names aligned to a block's services, and every line out of place or
// malformed, compared as the whole canonical dump.

#include "timetable/Plan.h"

#include <gtest/gtest.h>

namespace tijdweg::test {
namespace {

struct Geval {
    const char* naam;
    std::vector<std::string> regels;
    std::string verwacht;
};

std::string naamVan(const ::testing::TestParamInfo<Geval>& info)
{
    return info.param.naam;
}

class LeesPlan : public ::testing::TestWithParam<Geval> {};

TEST_P(LeesPlan, Dump)
{
    std::string tekst;
    for (const std::string& r : GetParam().regels)
        tekst += r + "\n";
    EXPECT_EQ(alsTekst(leesPlan(tekst)), GetParam().verwacht);
}

const Geval gevallen[] = {
    {"KopMetOpvolgtijdEnSporen",
     {"Lijn", "#opvolgtijd=3", "#sporen=Ks:2 Lw:1", "  #sporen=Mb:12", "", "Ks 0", "Lw 4", "Mb 8", ""},
     "opvolgtijd 3 @2:13\nsporen Ks 2 @3:9\nsporen Lw 1 @3:14\nsporen Mb 12 @4:11\n"},
    {"DeLaatsteOpvolgtijdTelt",
     {"Lijn", "#opvolgtijd=3", "#opvolgtijd=5", "", "Ks 0", ""},
     "opvolgtijd 5 @3:13\n"},
    {"WaardenBuitenBereik",
     {"Lijn", "#opvolgtijd=0", "#opvolgtijd=61", "#opvolgtijd=", "#opvolgtijd=3m", "#sporen=Ks:0 Lw:100 Mb Nz: :4",
      "#sporen=", "", "Ks 0", ""},
     "melding ongeldigeWaarde #opvolgtijd= '0' @2:13\n"
     "melding ongeldigeWaarde #opvolgtijd= '61' @3:13\n"
     "melding ongeldigeWaarde #opvolgtijd= '' @4:13\n"
     "melding ongeldigeWaarde #opvolgtijd= '3m' @5:13\n"
     "melding ongeldigeWaarde #sporen= '0' @6:12\n"
     "melding ongeldigeWaarde #sporen= '100' @6:17\n"
     "melding ongeldigSpoor #sporen= 'Mb' @6:21\n"
     "melding ongeldigeWaarde #sporen= '' @6:27\n"
     "melding ongeldigSpoor #sporen= ':4' @6:28\n"
     "melding ongeldigSpoor #sporen= '' @7:9\n"},
    {"RichtlijnenBuitenDeKop",
     {"Lijn", "", "Ks 0", "#sporen=Ks:2", "", "#opvolgtijd=3", "@ 0x0kR", "Ks 6:00", "#opvolgtijd=2"},
     "melding buitenKop #sporen= '#sporen=' @4:1\n"
     "melding buitenKop #opvolgtijd= '#opvolgtijd=' @6:1\n"
     "melding buitenKop #opvolgtijd= '#opvolgtijd=' @9:1\n"},
    // The word at the column of the x, or the one that covers the column
    // just left of it, as a train line's times.
    {"NamenUitgelijndAlsTijden",
     {"Lijn", "", "Ks 0", "Lw 4", "", "#naam  IC101 SPR3012 G4", "@      0x0kR  0x0kG  0x0kB", "Ks     6:00  6:05   6:10"},
     "naam 7 kolom 2 IC101 @6:8\nnaam 7 kolom 3 SPR3012 @6:14\nnaam 7 kolom 4 G4 @6:22\n"},
    {"NaamDieGeenDienstNeemt",
     {"Lijn", "", "Ks 0", "", "   #naam IC1      X  IC2", "   @     0x0kR       0x0kG", "Ks 6:00"},
     "naam 6 kolom 2 IC1 @5:10\nnaam 6 kolom 3 IC2 @5:22\nmelding naamZonderDienst #naam 'X' @5:19\n"},
    {"NaamregelsOpDeVerkeerdePlaats",
     {"#naam A", "", "Ks 0", "#naam B", "", "#naam C", "", "@ 0x0kR", "#naam D", "Ks 6:00", "", "#naam E"},
     "melding naamBuitenDiensten #naam '#naam' @1:1\n"
     "melding naamBuitenDiensten #naam '#naam' @4:1\n"
     "melding naamZonderBlok #naam '#naam' @6:1\n"
     "melding naamInBlok #naam '#naam' @9:1\n"
     "melding naamZonderBlok #naam '#naam' @12:1\n"},
    // Windows line ends are no part of a line, and blanks at its end are
    // trimmed as the reader trims them.
    {"WindowsRegeleinden",
     {"Lijn\r", "#opvolgtijd=4\r", "#sporen=Ks:2 \r", "#opvolgtijd=5 \r", "\r", "Ks 0\r", "\r", "#naam IC1\r",
      "@     0x0kR\r", "Ks    6:00\r"},
     "opvolgtijd 5 @4:13\nsporen Ks 2 @3:9\nnaam 9 kolom 2 IC1 @8:7\n"},
    {"GeenPlanregels",
     {"Lijn", "#naamloos", "#sporenplan", "", "Ks 0", "", "#namen IC1", "@ 0x0kR", "Ks 6:00"},
     ""},
    // Positions count characters in a UTF-8 file with a multi-byte
    // character; the places stay bytes.
    {"NamenInEenUtf8Bestand",
     {"Lijn \xC3\xA9", "", "Ks 0", "", "#naam \xC3\xA9\xC3\xA9n twee", "@     0x0kR 0x0kG", "Ks    6:00  6:05"},
     "naam 6 kolom 2 \xC3\xA9\xC3\xA9n @5:7\nnaam 6 kolom 3 twee @5:13\n"},
};
INSTANTIATE_TEST_SUITE_P(Plan, LeesPlan, ::testing::ValuesIn(gevallen), naamVan);

TEST(Plan, OpzoekenPerStationEnBlok)
{
    const Plan plan = leesPlan("Lijn\n#sporen=Ks:2 Lw:1 Ks:3\n\nKs 0\nLw 4\n\n#naam IC1\n@     0x0kR\nKs    6:00\n\n"
                               "@ 0x0kB\nKs 6:00\n");
    ASSERT_NE(plan.sporenVan("Ks"), nullptr);
    EXPECT_EQ(plan.sporenVan("Ks")->sporen, 3);
    EXPECT_EQ(plan.sporenVan("Lw")->sporen, 1);
    EXPECT_EQ(plan.sporenVan("Mb"), nullptr);
    ASSERT_NE(plan.blokBij(8), nullptr);
    ASSERT_NE(plan.blokBij(8)->naamVan(2), nullptr);
    EXPECT_EQ(*plan.blokBij(8)->naamVan(2), "IC1");
    EXPECT_EQ(plan.blokBij(8)->naamVan(3), nullptr);
    EXPECT_EQ(plan.blokBij(11), nullptr);
}

} // namespace
} // namespace tijdweg::test
