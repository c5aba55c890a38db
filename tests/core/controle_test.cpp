// Checking timetables: each finding on a small fixture, compared as its
// whole "LINE:COLUMN: kind: text" line; the message format with the line and
// its caret; the examples of the format guide without findings; and the
// size limit of the picture, which the checker meets without drawing.

#include "check/Controle.h"
#include "core/Bevindingen.h"
#include "core/TestHulp.h"
#include "diagram/Oppervlak.h"
#include "timetable/Fout.h"

#include <gtest/gtest.h>

#include <map>

namespace tijdweg::test {
namespace {

// Two hours, four stations; Ks-Lw and Mb-Nz are single track. Eight lines,
// so a block after it begins on line 9.
const std::vector<std::string> voorloop = {
    "#begintijd=6:00", "#eindtijd=8:00", "", "Ks 0", "Lw 4.5 1", "Mb 10", "Nz 12,5 1 -", "",
};

struct Geval {
    const char* naam;
    bool metVoorloop;
    std::vector<std::string> regels;
    std::vector<std::string> verwacht;
};

std::string naamVan(const ::testing::TestParamInfo<Geval>& info)
{
    return info.param.naam;
}

// Holds no state. The lists below are all run through the single TEST_P body, each under its own
// prefix.
class Controleer : public ::testing::TestWithParam<Geval> {};

TEST_P(Controleer, Bevindingen)
{
    const Geval& g = GetParam();
    std::string tekst;
    if (g.metVoorloop)
        for (const std::string& r : voorloop)
            tekst += r + "\n";
    // Each line gets its own "\n", also the last one, so a case without lines and without voorloop
    // hands the checker an empty text.
    for (const std::string& r : g.regels)
        tekst += r + "\n";
    // The whole lists are compared, so a missing, extra or misplaced finding fails, and an empty
    // expected list means that the timetable must give none.
    EXPECT_EQ(kort(Controle().controleerTekst(tekst)), g.verwacht);
}

// Words of train lines that no service column takes, and train lines that are not read.
const Geval woorden[] = {
    {"TijdEenKolomTeVerRechtsOfLinks", true,
     {"@        0x0kR    1x60kG", "Ks       6:05     A6:30", "Mb         6:20   6:47", "Nz   6:25      7:00"},
     {"9:10: warning: service '0x0kR' has only one valid time, so it draws nothing",
      "11:12: warning: '6:20' is read by no service: it is 1 column too far right for the x of '0x0kR' on line 9",
      "12:6: warning: '6:25' is read by no service: it is 1 column too far left for the x of '0x0kR' on line 9"}},
    {"OpmerkingAchterDeTijden", true,
     {"@  0x0kR", "Ks 6:05 opm", "Lw 6:12"},
     {"10:9: warning: 'opm' is read by no service: every service of the block of line 9 with an x already has its time on this line"}},
    {"BlokZonderDiensten", true,
     {"@", "Ks 6:05", "Lw 6:12", "", "@  0x0kR", "Ks 6:05", "Lw 6:12"},
     {"10:1: warning: the block of line 9 has no services, so this train line and the rest of the block are not read"}},
    {"TreinregelBuitenEenBlok", true,
     {"Ks 6:05", "@  0x0kR", "Ks 6:05", "", "Lw 6:12", "opmerking Ks"},
     {"9:1: warning: train line before any '@' line: it is ignored",
      "10:4: warning: service '0x0kR' has only one valid time, so it draws nothing",
      "13:1: warning: train line outside a block: a blank line ended the block of line 10, so it is ignored"}},
};
// In the first case the x of '0x0kR' stands in column 11. A time belongs to it when it covers that
// column or ends right before it: '6:05' in columns 10 to 13 is read. '6:20' starts in column 12,
// one too far right, and '6:25' ends in column 9, one too far left. That leaves the service with
// one time, hence the extra finding on its header. '7:00' ends in column 19, right before the x of
// '1x60kG' in column 20, and is accepted.
INSTANTIATE_TEST_SUITE_P(Woorden, Controleer, ::testing::ValuesIn(woorden), naamVan);

// The station list: unknown and repeated codes, kilometres, unclosed sections.
const Geval stations[] = {
    {"OnbekendOfAndereHoofdletters", true,
     {"@  0x0kR", "ks 6:05", "Xy 6:12", "Lw\t6:20", "Mb 6:30"},
     {"10:1: warning: station 'ks' is not in the station list ('Ks' on line 4 differs only in case): its times are drawn at km 0",
      "11:1: warning: station 'Xy' is not in the station list: its times are drawn at km 0",
      "12:1: warning: station 'Lw\t6:20' is not in the station list (a tab does not separate fields; use blanks): its times are drawn at km 0"}},
    {"KilometersEnDubbeleCodes", false,
     {"#begintijd=6:00", "#eindtijd=8:00", "", "Ks 0", "Lw 5e2", "Ks 3", "Mb 5km", "Nz", "Zz\t4", ""},
     {"5:4: warning: kilometre '5e2' is read as 500 for the station line but as 0 for the trains: write digits with at most one decimal mark",
      "6:1: warning: station 'Ks' is listed again (first on line 4): trains use the kilometre of the first",
      "7:4: error: kilometre '5km' is not a number, so the reading stops at the end of the station list: '5km' is not a valid floating point value",
      "8:3: error: station 'Nz' has no kilometre, so the reading stops at the end of the station list: '' is not a valid floating point value",
      "9:5: error: station 'Zz\t4' has no kilometre (a tab does not separate fields; use blanks), so the reading stops at the end of the station list: '' is not a valid floating point value"}},
    {"LijstNietAfgesloten", false,
     {"#begintijd=6:00", "", "Ks 0", "Lw 4"},
     {"4:5: error: no blank line ends the station list, so no diagram is drawn"}},
    {"KopNietAfgesloten", false,
     {"Ks 0", "Lw 4"},
     {"1:1: error: no blank line ends the header, so the whole file is read as header and nothing is drawn",
      "2:1: warning: this line looks like a station, but the header has not ended, so it is read as header text: end "
      "the header with a blank line after the title"}},
    {"GeenStationlijst", false,
     {"titel", "", ""},
     {"3:1: error: no station list follows the header, so nothing is drawn"}},
};
INSTANTIATE_TEST_SUITE_P(Stations, Controleer, ::testing::ValuesIn(stations), naamVan);

// "#" lines: near misses, values that fail, directives without effect where they stand.
const Geval richtlijnen[] = {
    {"BijnaRichtlijnenEnWaarden", false,
     {"#Begintijd=6:00", "#eindtijd = 8:00", "#dphr= 240", "#dpkm=12.5", "#dphr=59", "#begintijd=6:05", "# dpkm=10", "#dpkm is de schaal", "", "Ks 0", "#dphr=180", ""},
     {"1:1: warning: '#Begintijd=' is not a directive and changes nothing: write '#begintijd=' in lower case, without blanks",
      "2:1: warning: '#eindtijd =' is not a directive and changes nothing: write '#eindtijd=' in lower case, without blanks",
      "3:7: warning: '#dphr=' is ignored: its value ' 240' is not a whole number",
      "4:7: warning: '#dpkm=' is ignored: its value '12.5' is not a whole number",
      "5:7: warning: '#dphr=59' gives 0 pixels per minute, so no train is drawn: write 60 or more",
      "6:12: warning: begin time '6:05' is not on a whole ten minutes, so the time axis labels will not match its lines",
      "7:1: warning: '# dpkm=' is not a directive and changes nothing: write '#dpkm=' in lower case, without blanks",
      "11:1: warning: a '#' line in the station list is also read as a station",
      "11:10: error: station '#dphr=180' has no kilometre, so the reading stops at the end of the station list: '' is not a valid floating point value"}},
    {"BeginNietAlsUurMinuten", false,
     {"#begintijd=6.00", "#eindtijd=9:00", "", "Ks 0", "Lw 4", ""},
     {"1:12: warning: begin time '6.00' is not written H:MM, so the time axis labels will not match its lines"}},
    {"ZonderEffectOfInEenBlok", true,
     {"#begintijd=7:00", "#dpkm=20", "#dphr=180", "@  0x0kR", "Ks 6:05", "#x", "Lw 6:12"},
     {"9:1: warning: '#begintijd=' has no effect here: the time span is fixed when the station list ends (line 8)",
      "10:1: warning: '#dpkm=' after the station list changes the trains drawn after it but not the frame, so they no longer match it",
      "14:1: warning: a '#' line inside a block is also read as a train line"}},
};
INSTANTIATE_TEST_SUITE_P(Richtlijnen, Controleer, ::testing::ValuesIn(richtlijnen), naamVan);

// Service header lines and their tokens, services that draw nothing or lie outside the time span.
const Geval blokken[] = {
    {"AapjeInOpenBlok", true,
     {"@  0x0kR", "Ks 6:05", "@  0x0kG", "Ks 6:05", "Lw 6:12"},
     {"11:1: warning: '@' line inside the open block of line 9: that block is never drawn; end it with a blank line"}},
    {"KopTokens", true,
     {"@ 1,5x60kG 2x30G kG 25x60kZ 25x60k", "Ks  6:00  6:01    6:03    6:04", "Mb  6:20  6:21    A6:23   6:24"},
     {"9:3: warning: repeat count '1,5' of '1,5x60kG' is not a whole number: it counts as 0",
      "9:12: warning: repeat interval '30G' of '2x30G' is not a whole number: it counts as 0",
      "9:18: warning: service 'kG' has no x, so no train line gives it a time",
      "9:21: warning: colour letter 'Z' of '25x60kZ' is unknown: it is drawn black (G green, R red, B teal)",
      "9:29: warning: service '25x60k' has no colour letter after its k: it is drawn black"}},
    {"BuitenHetTijdvenster", true,
     {"@  0x0kR  2x60kG", "Ks 5:10  5:10", "Lw 5:40  5:40"},
     {"9:4: warning: service '0x0kR' runs from 5:10 to 5:40, wholly outside the diagram's time span 6:00 to 8:00, so nothing of it shows"}},
};
// In the last case both services have the same times, 5:10 to 5:40, but only '0x0kR' is reported:
// '2x60kG' repeats after 60 and 120 minutes, and its passes from 6:10 to 6:40 and from 7:10 to
// 7:40 lie inside the time span. In KopTokens all five tokens are wrong in a different way and are
// reported in column order on the header line; the times are placed so that the train lines add no
// findings of their own.
INSTANTIATE_TEST_SUITE_P(Blokken, Controleer, ::testing::ValuesIn(blokken), naamVan);

// A failure that ends the reading, placed at the word that caused it.
const Geval fouten[] = {
    {"RichtlijnBuitenBereik", false,
     {"#dpkm=99999999999", "", "Ks 0"},
     {"1:7: error: the reading stops here: '99999999999' is not a valid integer value"}},
    {"TokenBuitenBereik", false,
     {"", "Ks 0", "Lw 4", "", "@  99999999999x0kR", "Ks        6:00", "Lw        6:10"},
     {"5:4: error: the reading stops here: '99999999999' is not a valid integer value"}},
    {"MinuutBuitenBereik", false,
     {"", "Ks 0", "Lw 4", "", "@  0x0kR", "Ks  6:00", "Lw  6:99999999999", ""},
     {"7:7: error: the reading stops here: '99999999999' is not a valid integer value"}},
    {"TeGrootBeeld", false,
     {"#eindtijd=600:00", "#dphr=60", "", "Ks 0", "Lw 4", "", "@ 0x0kR"},
     {"1:1: error: the reading stops here: Cannot create a bitmap of 36101 x 65 pixels"}},
    {"SchaalPerUurTeGroot", false,
     {"#begintijd=6:00", "#eindtijd=8:00", "#dphr=9999999", "", "Ks 0", "Lw 4", ""},
     {"3:1: error: the reading stops here: Cannot create a bitmap of 20000021 x 65 pixels"}},
    // At the default scale this span fits without the left margin but not
    // with it, so the span is too long whatever the scale.
    {"TijdvakMetMargeTeBreed", false,
     {"#begintijd=0:00", "#eindtijd=181:40", "#dphr=240", "", "Ks 0", "Lw 4", ""},
     {"2:1: error: the reading stops here: Cannot create a bitmap of 43701 x 65 pixels"}},
    // The end time fails before the frame's size is worked out, so the
    // scale that would make it too wide is not to blame.
    {"TijdFaaltVoorDeBeeldmaat", false,
     {"#begintijd=6:00", "#eindtijd=99999999999:00", "#dphr=60000", "", "Ks 0", "Lw 4", ""},
     {"2:11: error: the reading stops here: '99999999999' is not a valid integer value"}},
    {"SchaalPerKmTeGroot", false,
     {"#dpkm=10000", "", "Ks 0", "Lw 4", ""},
     {"1:1: error: the reading stops here: Cannot create a bitmap of 101 x 40025 pixels"}},
    {"EindVoorBegin", false,
     {"#begintijd=6:00", "#eindtijd=5:00", "", "Ks 0", "Lw 4", ""},
     {"2:1: error: the reading stops at the end of the station list: the end time 5:00 lies before the begin time 6:00: Cannot create a bitmap of -79 x 65 pixels"}},
};
// The sizes follow from minutes * pixels per minute + 101 by km * pixels per km + 25. 600 hours at
// 1 pixel per minute give 36000 + 101 = 36101, and 4 km at 10 pixels give 65. '#dphr=9999999'
// makes 166666 pixels per minute, so two hours give 19999920 + 101 = 20000021. An end one hour
// before the begin, at 3 pixels per minute, gives -180 + 101 = -79. The finding is placed on the
// directive that causes the size, also when the failure itself comes later.
INSTANTIATE_TEST_SUITE_P(Fouten, Controleer, ::testing::ValuesIn(fouten), naamVan);

// Single-track sections: trains that meet or overtake where they cannot, every pass counted.
const Geval conflicten[] = {
    {"TegengesteldInEenBlok", true,
     {"@  0x0kR  0x0kB", "Ks 6:05", "Lw 6:12  6:08", "Ks       6:14"},
     {"11:10: warning: trains meet on single track Ks-Lw: '0x0kB' (line 9, column 11) runs Lw 6:08 to Ks 6:14 and '0x0kR' (line 9, column 4) runs Ks 6:05 to Lw 6:12"}},
    {"RakenOpHetStationIsGeenConflict", true,
     {"@  0x0kR", "Ks 6:05", "Lw A6:12", "", "@  0x0kB", "Lw 6:12", "Ks 6:20"},
     {}},
    {"DubbelspoorIsGeenConflict", true,
     {"@  0x0kR", "Lw 6:05", "Mb 6:12", "", "@  0x0kB", "Mb 6:05", "Lw 6:12"},
     {}},
    {"Inhalen", true,
     {"@  0x0kR  0x0kG", "Ks A6:00  A6:05", "Lw A6:20  A6:10"},
     {"10:11: warning: trains overtake on single track Ks-Lw: '0x0kG' (line 9, column 11) runs Ks 6:05 to Lw 6:10 and '0x0kR' (line 9, column 4) runs Ks 6:00 to Lw 6:20"}},
    {"VolgenIsGeenConflict", true,
     {"@  0x0kR  0x0kG", "Ks A6:00  A6:05", "Lw A6:10  A6:15"},
     {}},
    {"HerhaaldePas", true,
     {"@  1x30kR", "Ks 6:05", "Lw 6:12", "", "@  0x0kB", "Lw 6:38", "Ks 6:44"},
     {"14:4: warning: trains meet on single track Ks-Lw: '0x0kB' (line 13, column 4) runs Lw 6:38 to Ks 6:44 and '1x30kR' (line 9, column 4) runs Ks 6:35 to Lw 6:42"}},
    {"UurpatroonOokBuitenHetVenster", true,
     {"@  0x0kR", "Ks :05", "Lw :12", "", "@  0x0kB", "Lw 9:08", "Ks 9:14"},
     {"13:4: warning: service '0x0kB' runs from 9:08 to 9:14, wholly outside the diagram's time span 6:00 to 8:00, so nothing of it shows",
      "14:4: warning: trains meet on single track Ks-Lw: '0x0kB' (line 13, column 4) runs Lw 9:08 to Ks 9:14 and '0x0kR' (line 9, column 4) runs Ks 9:05 to Lw 9:12"}},
    {"TussenstationZonderTijd", true,
     {"@  0x0kR", "Ks A6:05", "Mb A6:25", "", "@  0x0kB", "Lw A6:16", "Ks A6:30", "", "@  0x0kG", "Mb A6:00", "Ks A6:20"},
     {"18:4: warning: trains meet on single track Ks-Lw: '0x0kG' (line 17, column 4) runs Mb 6:00 to Ks 6:20 and '0x0kR' (line 9, column 4) runs Ks 6:05 to Mb 6:25"}},
    {"EenmaalPerPaarEnSectie", true,
     {"@  0x0kR  0x0kB", "Ks A6:00", "Lw A6:10  A6:00", "Ks A6:20  A6:10", "Lw A6:30  A6:20", "Ks         A6:30"},
     {"11:11: warning: trains meet 3 times on single track Ks-Lw: first: '0x0kB' (line 9, column 11) runs Lw 6:00 to Ks 6:10 and '0x0kR' (line 9, column 4) runs Ks 6:00 to Lw 6:10"}},
    {"VeleOntmoetingenInEenBevinding", true,
     {"@  2999x1kR", "Ks A6:00", "Lw A106:00", "", "@  2999x1kB", "Lw A6:00", "Ks A106:00"},
     {"14:4: warning: trains meet 9,000,000 times on single track Ks-Lw: first: '2999x1kB' (line 13, column 4) runs Lw 6:00 to Ks 106:00 and '2999x1kR' (line 9, column 4) runs Ks 6:00 to Lw 106:00"}},
};
INSTANTIATE_TEST_SUITE_P(Conflicten, Controleer, ::testing::ValuesIn(conflicten), naamVan);
// Mistakes an author makes while writing a timetable by hand, each told
// where it stands.
const Geval schrijffouten[] = {
    {"LeegBestand", false, {}, {"1:1: error: the file is empty, so nothing is drawn"}},
    {"AlleenEenKop", false, {"Lijn", "#dphr=60"},
     {"1:1: error: no blank line ends the header, so the whole file is read as header and nothing is drawn"}},
    {"BytevolgordetekenVoorRichtlijn", false, {"\xEF\xBB\xBF#dphr=60", "Lijn", "", "Ks 0", "Lw 4", ""},
     {"1:1: warning: the first line starts with a byte-order mark, so it is not read as a directive: save the file "
      "as UTF-8 without a byte-order mark, or put the title on the first line"}},
    {"BytevolgordetekenVoorTitel", false, {"\xEF\xBB\xBFLijn", "#dphr=60", "", "Ks 0", "Lw 4", ""}, {}},
    {"TijdNaMiddernacht", true, {"@  0x0kR", "Ks 23:52", "Lw 0:05", "Mb 0:12"},
     {"11:4: warning: '0:05' of '0x0kR' lies before '23:52' above it, so the train runs backwards; for a time after "
      "midnight write '24:05'"}},
    {"TijdLooptTerug", true, {"@  0x0kR", "Ks 6:00", "Lw 7:52", "Mb 6:05"},
     {"12:4: warning: '6:05' of '0x0kR' lies before '7:52' above it, so the train runs backwards"}},
    // Times that fall down the rows all the way are a train in the other
    // direction, from the last station to the first.
    {"TreinInDeAndereRichting", true, {"@  0x0kR", "Ks 7:20", "Lw 7:12", "Mb 7:05"}, {}},
    {"TreinInDeAndereRichtingMetStilstand", true, {"@  0x0kR", "Ks 7:20", "Lw A7:12", "Lw V7:12", "Mb 7:05"}, {}},
    {"TreinInDeAndereRichtingKeertOm", true, {"@  0x0kR", "Ks 7:20", "Lw 7:12", "Mb 7:30"},
     {"12:4: warning: '7:30' of '0x0kR' lies after '7:12' above it while the times above fall, so the train turns "
      "back"}},
    {"TreinInDeAndereRichtingOverMiddernacht", true, {"@  0x0kR", "Ks 0:10", "Lw 23:55", "Mb 23:50"},
     {"11:4: warning: '23:55' of '0x0kR' lies more than half a day after '0:10' above it, while the other times "
      "fall, so the train runs backwards; for a time after midnight write '24:10' above it"}},
    // A long run in the direction of the list is no mistake.
    {"LangeRitInDeRichtingVanDeLijst", true, {"@  0x0kR", "Ks 6:00", "Lw 6:30", "Mb 19:30"}, {}},
    {"TijdNaMiddernachtInDeAndereRichting", true, {"@  0x0kR", "Ks 24:20", "Lw 24:10", "Mb 0:05"},
     {"12:4: warning: '0:05' of '0x0kR' lies before '24:10' above it, so the train runs backwards; for a time after "
      "midnight write '24:05'"}},
    // A mistyped time is no time: the train runs straight past the station.
    {"TijdenMetTikfouten", true, {"@  0x0kR", "Ks 6:00", "Lw 6:2O", "Mb 6:45h", "Nz 7:00"},
     {"11:4: warning: '6:2O' in the column of '0x0kR' is not a time, so the train is drawn straight past Lw without "
      "a time there",
      "12:4: warning: '6:45h' in the column of '0x0kR' is not a time, so the train is drawn straight past Mb "
      "without a time there"}},
    {"TijdMetLetterAchterEnEenWoord", true, {"@  0x0kR  0x0kB", "Ks 6:00   6:10", "Lw 6:05a  ?x", "Mb 6:30   6:40"},
     {"11:4: warning: '6:05a' in the column of '0x0kR' is not a time, so the train is drawn straight past Lw without "
      "a time there",
      "11:11: warning: '?x' in the column of '0x0kB' is not a time, so the train is drawn straight past Lw without "
      "a time there"}},
    // "-" and "|" say that the train has no time there.
    {"GeenTijdIsGeenTikfout", true, {"@  0x0kR  0x0kB", "Ks 6:00   6:10", "Lw -      |", "Mb 6:30   6:40"}, {}},
    {"ZestigMinutenOfMeer", true, {"@  0x0kR", "Ks 6:59", "Lw 6:70"},
     {"11:4: warning: '6:70' has 70 minutes, 60 or more: it is drawn at 7:10"}},
    {"UurpatroonMetTeVeelMinuten", true, {"@  0x0kR", "Ks :50", "Lw :75"},
     {"11:4: warning: ':75' has 75 minutes, 60 or more: it is drawn at 1:15"}},
    {"TabTussenDeTijden", true, {"@  0x0kR 0x0kB", "Ks 6:05\t6:10", "Lw 6:12 6:20"},
     {"10:8: warning: a tab does not separate columns: the words on either side are read as one; use blanks"}},
    {"StationsDirectNaDeTitel", false, {"Lijn", "Ks 0", "Lw 5", "", "@ 1x60kR", "Ks 6:00", "Lw 6:10"},
     {"2:1: warning: this line looks like a station, but the header has not ended, so it is read as header text: "
      "end the header with a blank line after the title",
      "5:3: error: kilometre '1x60kR' is not a number, so the reading stops at the end of the station list: '1x60kR' "
      "is not a valid floating point value",
      "6:4: error: kilometre '6:00' is not a number, so the reading stops at the end of the station list: '6:00' is "
      "not a valid floating point value",
      "7:4: error: kilometre '6:10' is not a number, so the reading stops at the end of the station list: '6:10' is "
      "not a valid floating point value",
      "7:8: error: no blank line ends the station list, so no diagram is drawn"}},
};
INSTANTIATE_TEST_SUITE_P(Schrijffouten, Controleer, ::testing::ValuesIn(schrijffouten), naamVan);

TEST(Controle, MeldingMetRegelEnCaret)
{
    // The caret keeps the line's tabs, so it stands under the word in any
    // editor; a mark covers the whole word.
    const std::vector<Bevinding> b = Controle().controleerTekst(
        "#begintijd=6:00\n#eindtijd=7:00\n\n\tKs 0\n\tLw 4 1\n\n@  0x0kR\r\n\tXy  6:05\r\n\tLw  6:12\r\n");
    // The message below is built from b[0], so any other number of findings has to end the test
    // here.
    ASSERT_EQ(b.size(), 1u);
    // The file mixes "\n" and "\r\n", and the expected source line has no "\r". The tab counts as
    // one column, which puts 'Xy' in column 2, and the mark "^~" is as long as the word.
    EXPECT_EQ(maakMelding(b[0], "plan.txt"),
              "plan.txt:8:2: warning: station 'Xy' is not in the station list: its times are drawn at km 0\n"
              "\tXy  6:05\n"
              "\t^~\n");
}

// A long line is shown cut around the finding, with "…" where it was cut,
// the caret under the word in bytes or, in a UTF-8 file, in characters.
TEST(Controle, LangeRegelAfgekapt)
{
    struct Geval {
        const char* naam;
        std::string woord;  // repeated 200 times before the last word
        std::string melding;
    };
    // The words expected to stay visible before 'opm'. Sixteen times " é" is 48 bytes, as is
    // twenty-four times " x", so both cases keep about the same number of bytes and differ in the
    // number of characters.
    std::string eEnkel;
    for (int i = 0; i < 16; ++i)
        eEnkel += " \xc3\xa9";
    std::string xEnkel;
    for (int i = 0; i < 24; ++i)
        xEnkel += " x";
    // Column 409 is 7 characters of "Ks 6:05", 200 words of two characters with their blank, one
    // more blank, and then the word. It is the same for "é" because columns count characters
    // there. The caret's indent counts the "…" as one: 1 + 1 + 48 + 1 = 51 for "x" and 1 + 1 + 32
    // + 1 = 35 for "é".
    const Geval gevallen[] = {
        {"bytes", "x",
         "p.txt:10:409: warning: 'opm' is read by no service: every service of the block of line 9 with an x already "
         "has its time on this line\n\xe2\x80\xa6x" + xEnkel + " opm\n" + std::string(51, ' ') + "^~~\n"},
        {"UTF-8", "\xc3\xa9",
         "p.txt:10:409: warning: 'opm' is read by no service: every service of the block of line 9 with an x already "
         "has its time on this line\n\xe2\x80\xa6\xc3\xa9" + eEnkel + " opm\n" + std::string(35, ' ') + "^~~\n"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        std::string regel = "Ks 6:05";
        for (int i = 0; i < 200; ++i)
            regel += " " + g.woord;
        regel += " opm";
        const std::vector<Bevinding> b =
            Controle().controleerTekst(regels({"#begintijd=6:00", "#eindtijd=7:00", "", "Ks 0", "Lw 4", "", "", "",
                                               "@  0x0kR", regel, "Lw 6:12"}));
        // Each of the 200 repeated words is a finding too, so 'opm' is the 201st and, in file
        // order, the last, which is why back() is compared.
        ASSERT_EQ(b.size(), 201u);
        EXPECT_EQ(maakMelding(b.back(), "p.txt"), g.melding);
    }
}

// The single-track conflicts as data for marks on a picture: the kind, the
// services with their places, the section's rows (the first station is
// row 1) and the minutes both trains are inside it (a plain end time
// arrives a minute earlier).
TEST(Controle, EnkelspoorConflictenAlsGegevens)
{
    struct Geval {
        const char* naam;
        std::vector<std::string> regels;
        std::string verwacht;
    };
    const auto beschrijf = [](const Bevinding& b) {
        if (!b.conflict)
            return "no data: " + b.tekst;
        const Conflictgegevens& c = *b.conflict;
        std::string uit = std::to_string(b.regel) + ":" + std::to_string(b.kolom) + " kind " +
                          std::to_string(static_cast<int>(c.soort)) + " rows " + std::to_string(c.bovenRij) + "-" +
                          std::to_string(c.onderRij) + " minutes " + std::to_string(c.vanMinuut) + "-" +
                          std::to_string(c.totMinuut) + ":";
        for (const Conflictdienst& d : c.diensten)
            uit += " " + d.token + "@" + std::to_string(d.regel) + ":" + std::to_string(d.kolom);
        return uit;
    };
    const Geval gevallen[] = {
        {"Ontmoeting",
         {"@  0x0kR  0x0kB", "Ks 6:05", "Lw 6:12  6:08", "Ks       6:14"},
         "11:10 kind 0 rows 1-2 minutes 368.000000-371.000000: 0x0kB@9:11 0x0kR@9:4"},
        {"Inhalen",
         {"@  0x0kR  0x0kG", "Ks A6:00  A6:05", "Lw A6:20  A6:10"},
         "10:11 kind 1 rows 1-2 minutes 365.000000-370.000000: 0x0kG@9:11 0x0kR@9:4"},
        {"HerhaaldePasOpHetTweedeEnkelspoor",
         {"@  1x30kR", "Mb 6:05", "Nz 6:12", "", "@  0x0kB", "Nz 6:38", "Mb 6:44"},
         "14:4 kind 0 rows 3-4 minutes 398.000000-401.000000: 0x0kB@13:4 1x30kR@9:4"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        std::string tekst;
        for (const std::vector<std::string>* deel : {&voorloop, &g.regels})
            for (const std::string& r : *deel)
                tekst += r + "\n";
        const std::vector<Bevinding> bevindingen = Controle().controleerTekst(tekst);
        ASSERT_EQ(bevindingen.size(), 1u);
        EXPECT_EQ(beschrijf(bevindingen[0]), g.verwacht);
    }
}

// A finding's kind: its text without what it quotes and without numbers.
TEST(Controle, SoortVanEenBevinding)
{
    struct Geval {
        std::string tekst;
        std::string soort;
        std::string soortZelf;  // the finding's own kind, if it has one
    };
    // Quoted text and digits go, but quotes, blanks and other signs stay, so "has 99 minutes"
    // keeps two blanks and "100:39" leaves ":". After a quote that is never closed the rest is
    // dropped. The case with NUL bytes passes its lengths, 12 and 9, because a plain literal would
    // end at the first NUL. In the last case the finding's own kind wins over one derived from its
    // text.
    const Geval gevallen[] = {
        {"station 'Xy' is not in the station list: its times are drawn at km 0",
         "station '' is not in the station list: its times are drawn at km ", ""},
        {"'99:99' has 99 minutes, 60 or more: it is drawn at 100:39", "'' has  minutes,  or more: it is drawn at :", ""},
        {"no quote 12 and 'an open one 34", "no quote  and '", ""},
        {std::string("a\0b 7 '\0x' \0", 12), std::string("a\0b  '' \0", 9), ""},
        {"", "", ""},
        {"trains meet 3 times on 'Ks'", "trains meet", "trains meet"},
    };
    for (const Geval& g : gevallen) {
        Bevinding b;
        b.tekst = g.tekst;
        b.soort = g.soortZelf;
        EXPECT_EQ(soortVan(b), g.soort) << g.tekst;
    }
}

// With a limit per kind the checker keeps the first findings of each kind
// in file order and only counts the rest, telling where each kind began.
TEST(Controle, HoogstensZoveelPerSoort)
{
    const std::string tekst = regels({"#begintijd=6:00", "#eindtijd=7:00", "", "Ks 0", "Lw 4", "",
                                      "@  0x0kR e a b c", "Xy 6:05", "Zz 6:10", "Lw 6:12 d"});
    const std::vector<std::string> eerste = {
        "7:10: warning: service 'e' has no x, so no train line gives it a time",
        "8:1: warning: station 'Xy' is not in the station list: its times are drawn at km 0",
    };
    const std::string laatste = "10:9: warning: 'd' is read by no service: every service of the block of line 7 with "
                                "an x already has its time on this line";
    struct Geval {
        std::size_t meeste;
        std::vector<std::string> verwacht;
        std::vector<std::string> weggelaten;  // "COUNT after LINE:COLUMN"
    };
    // A limit of 0 means no limit. With 1, three of the four service findings and one of the two
    // station findings are only counted. With 3, just the fourth service is left out. A count
    // carries the place of the first finding of its kind, 7:10, and not that of the first one left
    // out, 7:12.
    const Geval gevallen[] = {
        {0,
         {eerste[0], "7:12: warning: service 'a' has no x, so no train line gives it a time",
          "7:14: warning: service 'b' has no x, so no train line gives it a time",
          "7:16: warning: service 'c' has no x, so no train line gives it a time", eerste[1],
          "9:1: warning: station 'Zz' is not in the station list: its times are drawn at km 0", laatste},
         {}},
        {1, {eerste[0], eerste[1], laatste}, {"3 after 7:10", "1 after 8:1"}},
        {3,
         {eerste[0], "7:12: warning: service 'a' has no x, so no train line gives it a time",
          "7:14: warning: service 'b' has no x, so no train line gives it a time", eerste[1],
          "9:1: warning: station 'Zz' is not in the station list: its times are drawn at km 0", laatste},
         {"1 after 7:10"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.meeste);
        // The object is kept in a variable because weggelaten is read from it after the check, and
        // a new one per case keeps the counts of the cases apart.
        Controle controle;
        controle.grenzen.meestePerSoort = g.meeste;
        EXPECT_EQ(kort(controle.controleerTekst(tekst)), g.verwacht);
        std::vector<std::string> weggelaten;
        for (const Weglating& w : controle.weggelaten)
            weggelaten.push_back(std::to_string(w.aantal) + " after " + std::to_string(w.regel) + ":" +
                                 std::to_string(w.kolom));
        EXPECT_EQ(weggelaten, g.weggelaten);
    }
}

// Single-track conflicts beyond the limit per kind are counted without
// being made: what is kept and counted is the whole list cut at the limit
// in file order, meets and overtakes at one place in the order found.
TEST(Controle, EnkelspoorHoogstensZoveelPerSoortAlsBijAlleBevindingen)
{
    std::string tekst;
    for (const std::string& r : voorloop)
        tekst += r + "\n";
    tekst += regels({"@  0x0kR  0x0kG  0x0kB", "Ks A6:00  A6:05", "Lw A6:20  A6:10  6:08", "Ks                6:14", "",
                     "@  0x0kR  0x0kG  0x0kB", "Ks A6:01", "Lw A6:15  6:09   A6:30", "Ks        6:16   A6:04", "",
                     "@  2x30kG  0x0kB", "Ks A6:02", "Lw A6:12   6:11", "Ks         6:18", "Zz 6:30"});
    Controle allesControle;
    allesControle.grenzen.meestePerSoort = 0;
    const std::vector<std::string> alle = kort(allesControle.controleerTekst(tekst));
    const auto soortVan = [](const std::string& b) {
        for (const char* soort : {"trains meet", "trains overtake"})
            if (b.find(soort) != std::string::npos)
                return std::string(soort);
        return b;
    };
    // The fixture has both kinds at one place.
    const auto plek = [](const std::string& b) { return b.substr(0, b.find(": ")); };
    bool beideOpEenPlek = false;
    for (std::size_t i = 0; i + 1 < alle.size(); ++i)
        if (plek(alle[i]) == plek(alle[i + 1]) && soortVan(alle[i]) != soortVan(alle[i + 1]))
            beideOpEenPlek = true;
    EXPECT_TRUE(beideOpEenPlek);
    for (const std::size_t meeste : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{100}}) {
        SCOPED_TRACE(meeste);
        verwachtTotDeGrens(tekst, alle, meeste, soortVan);
    }
    EXPECT_GT(alle.size(), 20u);
}

TEST(Controle, LangeRegelMetBytesBoven127)
{
    // In a Windows-1252 file a run of bytes above 127 is no UTF-8: the cut
    // stays where it falls instead of stepping back to the line's start.
    const std::string regel = "Ks 6:05 " + std::string(300, '\xBB') + " opm";
    const std::vector<Bevinding> b = Controle().controleerTekst(
        regels({"#begintijd=6:00", "#eindtijd=7:00", "", "Ks 0", "Lw 4", "", "@  0x0kR", regel, "Lw 6:12"}));
    // The run of 300 bytes is one word and one finding; 'opm' is the second. It stands in column 8
    // + 300 + 1 + 1 = 310, counted in bytes.
    ASSERT_EQ(b.size(), 2u);
    // Fifty bytes stay before the word: 49 of the run and the blank. The added "…" counts as one
    // column in the indent, which makes 51.
    EXPECT_EQ(maakMelding(b.back(), "p.txt"),
              "p.txt:8:310: warning: 'opm' is read by no service: every service of the block of line 7 with an x "
              "already has its time on this line\n\xe2\x80\xa6" +
                  std::string(49, '\xBB') + " opm\n" + std::string(51, ' ') + "^~~\n");
}

TEST(Controle, RegelDieOpEenWeglatingEindigtIsNietAfgekapt)
{
    // A short line that itself ends in "…" is shown whole, and its mark
    // covers the whole word: three bytes in an 8-bit file, one character
    // in a UTF-8 file (found by fuzzing the checker).
    struct Geval {
        const char* naam;
        std::string tekst;
        std::string streep;
    };
    const Geval gevallen[] = {
        {"bytes", "\nKs 0\nLw \xE2\x80\xA6\n\n@ 0x0kR\nKs \xFF\n", "   ^~~\n"},
        {"UTF-8", "\nKs 0\nLw \xE2\x80\xA6\n\n", "   ^\n"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::vector<Bevinding> b = Controle().controleerTekst(g.tekst);
        // Just the first finding is compared, since the first file goes on with a block that may
        // give more. An empty list would make b[0] invalid.
        ASSERT_FALSE(b.empty());
        EXPECT_EQ(maakMelding(b[0], "p.txt"),
                  "p.txt:3:4: error: kilometre '\xE2\x80\xA6' is not a number, so the reading stops at the end of the "
                  "station list: '\xE2\x80\xA6' is not a valid floating point value\nLw \xE2\x80\xA6\n" + g.streep);
    }
}

// A quote shortened in the middle still finds its word: the failure stands
// at the repeat count, its mark under all of it.
TEST(Controle, IngekortCitaatOpZijnPlaats)
{
    const std::string getal(250, '9');
    const std::vector<Bevinding> bevindingen =
        Controle().controleerTekst("Lijn\n\nKs 0\nLw 4\n\n@ " + getal + "x10kR\nKs 6:00\nLw 6:10\n");
    std::vector<std::string> fouten;
    for (const Bevinding& b : bevindingen)
        if (b.fout)
            fouten.push_back(std::to_string(b.regel) + ":" + std::to_string(b.kolom) + "+" + std::to_string(b.lengte) +
                             ": " + b.tekst);
    EXPECT_EQ(fouten, std::vector<std::string>{"6:3+250: the reading stops here: '" + std::string(100, '9') + "..." +
                                               std::string(100, '9') + "' is not a valid integer value"});
}

// The count that fails is the one of the service being drawn, even where
// the same digits stand as a word on one of the block's train lines.
TEST(Controle, FoutInDeGetekendeDienst)
{
    const std::vector<Bevinding> bevindingen = Controle().controleerTekst(
        "T\n#eindtijd=8:00\n\nKs 0\nLw 5\n\n@ 0x0kR  99999999999x1kG\nKs 6:00  6:00\nLw 6:10  6:10 99999999999\n\n");
    std::vector<std::string> fouten;
    for (const Bevinding& b : bevindingen)
        if (b.fout)
            fouten.push_back(maakMelding(b, "p.txt"));
    EXPECT_EQ(fouten, std::vector<std::string>{"p.txt:7:10: error: the reading stops here: '99999999999' is not a valid "
                                               "integer value\n@ 0x0kR  99999999999x1kG\n         ^~~~~~~~~~~\n"});
}

TEST(Controle, FoutMeldingZonderPunt)
{
    // The list is properly closed by a blank line, so the bad kilometre is the one finding. The
    // mark has three characters, the length of '4km'.
    const std::vector<Bevinding> b = Controle().controleerTekst("\nKs 0\nLw 4km\n\n");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(maakMelding(b[0], "p.txt"),
              "p.txt:3:4: error: kilometre '4km' is not a number, so the reading stops at the end of the station "
              "list: '4km' is not a valid floating point value\n"
              "Lw 4km\n"
              "   ^~~\n");
}

TEST(Controle, VoorbeeldUitDeHandleidingIsSchoon)
{
    const std::string voorbeeld = regels({
        "Voorbeeldlijn, werkdagen", "#begintijd=6:00", "#eindtijd=8:00", "#dpkm=20", "#dphr=180", "",
        "Ks 0", "Lw 4.5 1", "Mb 10", "Nz 12,5 1 -", "",
        "@        0x0kR    1x60kG", "Ks       6:05     A6:30", "Lw       6:12     6:38", "Mb       6:20     6:47",
        "Nz       A6:25    7:00", "", "#tweede blok", "@        0x0kB", "Ks       :15", "Mb       :31",
    });
    // The trains stay apart on the single track Ks-Lw: '0x0kR' uses it from 6:05 to 6:12, '0x0kB'
    // from 6:15 to about 6:22 on its way to Mb, and '1x60kG' from 6:30 to 6:38, each again in the
    // same direction. The '#tweede blok' line stands after a blank line, so it is outside a block
    // and gives no finding.
    EXPECT_EQ(kort(Controle().controleerTekst(voorbeeld)), std::vector<std::string>{});
}

TEST(Controle, BestandDatNietBestaat)
{
    // The list starts with one finding, so the test shows that a file that cannot be read also
    // empties the caller's list instead of leaving old findings in it.
    std::vector<Bevinding> b{Bevinding{}};
    EXPECT_FALSE(Controle().controleerBestand("/nonexistent/plan.txt", b));
    EXPECT_TRUE(b.empty());
}

// The checker draws nothing, yet fails exactly where the bitmap would: a
// side beyond 32767 pixels or an area beyond 100,000,000.
TEST(Controle, BeeldgrensAlsDeBitmap)
{
    struct Rij {
        int minuten;  // at one pixel per minute: the picture is minuten + 101 wide
        int km;       // at 10 pixels per km: km * 10 + 25 high
    };
    // The first two give widths of 32767 and 32768, on either side of the limit for a side, and
    // the next two give heights of 32765 and 32775. The last two have sides within the limit,
    // 30101 by 3355 and 30101 by 3325, but areas of 100,988,855 and 100,085,825, so there the area
    // decides.
    for (const Rij rij : {Rij{32666, 1}, Rij{32667, 1}, Rij{100, 3274}, Rij{100, 3275}, Rij{30000, 333}, Rij{30000, 330}}) {
        const std::int64_t breedte = rij.minuten + 101;
        const std::int64_t hoogte = std::int64_t{rij.km} * 10 + 25;
        SCOPED_TRACE(std::to_string(breedte) + " x " + std::to_string(hoogte));
        // The begin time is left at its default of 0:00, so the end time alone sets the width:
        // 32666 minutes are written as 544:26. The blank line after 'Lw' closes the station list,
        // the point at which the size is known.
        const std::string tekst = "#eindtijd=" + std::to_string(rij.minuten / 60) + ":" + std::to_string(rij.minuten % 60) +
                                  "\n#dphr=60\n\nKs 0\nLw " + std::to_string(rij.km) + "\n\n";
        const std::vector<Bevinding> b = Controle().controleerTekst(tekst);
        // The test for an empty list comes first because the pictures that fit are allowed to give
        // no findings at all.
        const bool faalt = !b.empty() && b[0].tekst.find("Cannot create a bitmap") != std::string::npos;
        bool bitmapFaalt = false;
        // Small pictures are really created, so the checker is compared with the bitmap's own
        // behaviour. That holds for the first four, of at most about 6.6 million pixels. The two
        // of about 100 million are worked out below instead, to keep the test from claiming that
        // much memory.
        if (breedte * hoogte <= 15'000'000) {
            try {
                Oppervlak::maak(breedte, hoogte);
            } catch (const Fout&) {
                bitmapFaalt = true;
            }
        } else {
            // The area is enough here, because both sides of the pictures that reach this branch
            // are below 32767.
            bitmapFaalt = breedte * hoogte > 100'000'000;
        }
        EXPECT_EQ(faalt, bitmapFaalt);
        // The size in the message is compared only after a failure, when b is known to have a
        // first finding.
        if (faalt) {
            EXPECT_EQ(b[0].tekst, "the reading stops here: Cannot create a bitmap of " + std::to_string(breedte) + " x " +
                                      std::to_string(hoogte) + " pixels");
        }
    }
}

} // namespace
} // namespace tijdweg::test
