// The frame: extent, station lines, single-track bands, station labels and
// the time axis.

#include "core/TestHulp.h"
#include "diagram/Beeldmaat.h"
#include "timetable/Fout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tijdweg::test {
namespace {

// Kilometres take a decimal comma. The "1" on B makes the section from A to B single track, the
// "-" on C leaves out its line, and the empty line ends the stations.
const std::string stationsABC = "A 0\nB 12,5 1\nC 20 2 -\n\n";

// The spans of one pixel row. The space in the prefix keeps row 10 from also matching rows 100 to
// 109, and the match counts only at the start of the string.
std::vector<std::string> rij(const Oppervlak& o, int y)
{
    std::vector<std::string> uit;
    const std::string prefix = std::to_string(y) + " ";
    for (const std::string& s : spans(o))
        if (s.rfind(prefix, 0) == 0)
            uit.push_back(s);
    return uit;
}

TEST(Kader, VoorbeeldMetTijden)
{
    Opstelling o;
    o.diagram.leesTekst("#begintijd=6:00\n#eindtijd=9:00\n\n" + stationsABC);
    const Oppervlak& b = *o.diagram.bitmap();
    // Width is the left margin 100, plus 180 minutes at 3 pixels, plus 1. Height is the top margin
    // 24, plus 20 km at 10 pixels, plus 1. The same sum puts station B on row 24 + 125 = 149.
    EXPECT_EQ(b.breedte(), 641);
    EXPECT_EQ(b.hoogte(), 225);
    EXPECT_EQ(o.diagram.instellingen.minKm, 0.0);
    EXPECT_EQ(o.diagram.instellingen.maxKm, 20.0);

    // Station A: its line, broken by its label box, with the code's block.
    EXPECT_EQ(rij(b, 24), (std::vector<std::string>{"24 0-4 G", "24 10-13 K", "24 80-640 G"}));
    // Station B: the dotted time lines are white on this row (step 125 of
    // each), the solid ones at 100, 280, 460 and 640 green.
    EXPECT_EQ(rij(b, 149), (std::vector<std::string>{
                               "149 0-4 G",     "149 10-13 K",   "149 80-129 G",  "149 131-159 G", "149 161-189 G",
                               "149 191-219 G", "149 221-249 G", "149 251-309 G", "149 311-339 G", "149 341-369 G",
                               "149 371-399 G", "149 401-429 G", "149 431-489 G", "149 491-519 G", "149 521-549 G",
                               "149 551-579 G", "149 581-609 G", "149 611-640 G"}));
    // Inside the single-track band between A and B.
    EXPECT_EQ(rij(b, 100), (std::vector<std::string>{
                               "100 100-100 G", "100 101-129 #", "100 131-159 #", "100 161-189 #", "100 191-219 #",
                               "100 221-249 #", "100 251-279 #", "100 280-280 G", "100 281-309 #", "100 311-339 #",
                               "100 341-369 #", "100 371-399 #", "100 401-429 #", "100 431-459 #", "100 460-460 G",
                               "100 461-489 #", "100 491-519 #", "100 521-549 #", "100 551-579 #", "100 581-609 #",
                               "100 611-639 #", "100 640-640 G"}));
    // Station C has no line; its label is lifted to rows 213-219.
    EXPECT_TRUE(rij(b, 224).empty());
    // The dotted lines have a gap on this row, so only the full hours remain, 60 * 3 = 180 pixels
    // apart.
    EXPECT_EQ(rij(b, 213), (std::vector<std::string>{"213 10-13 K", "213 100-100 G", "213 280-280 G",
                                                     "213 460-460 G", "213 640-640 G"}));
    // One row higher the dots are drawn: 19 lines, one each ten minutes, from 100 to 640 in steps
    // of 30.
    EXPECT_EQ(rij(b, 212), (std::vector<std::string>{"212 100-100 G", "212 130-130 G", "212 160-160 G",
                                                     "212 190-190 G", "212 220-220 G", "212 250-250 G",
                                                     "212 280-280 G", "212 310-310 G", "212 340-340 G",
                                                     "212 370-370 G", "212 400-400 G", "212 430-430 G",
                                                     "212 460-460 G", "212 490-490 G", "212 520-520 G",
                                                     "212 550-550 G", "212 580-580 G", "212 610-610 G",
                                                     "212 640-640 G"}));
    // Time labels: each box covers the previous label from 15 pixels on.
    const std::vector<std::string> labels = rij(b, 5);
    // Stops the test before the iterator range below could run past the end of a shorter list.
    ASSERT_GE(labels.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 5),
              (std::vector<std::string>{"5 90-93 K", "5 95-98 K", "5 100-103 K", "5 120-123 K", "5 125-128 K"}));
    // The label of 9:00 starts at 640 - 10 = 630, so its third block is cut to one pixel by the
    // edge.
    EXPECT_EQ(labels.back(), "5 640-640 K");
}

// Without times the axis has no length: the width is 100 + 0 + 1, the band between A and B has no
// columns to fill, and one time label remains.
TEST(Kader, VoorbeeldZonderTijden)
{
    Opstelling o;
    o.diagram.leesTekst("\n" + stationsABC);
    const Oppervlak& b = *o.diagram.bitmap();
    EXPECT_EQ(b.breedte(), 101);
    EXPECT_EQ(b.hoogte(), 225);
    EXPECT_EQ(rij(b, 24), (std::vector<std::string>{"24 0-4 G", "24 10-13 K", "24 80-100 G"}));
    EXPECT_EQ(rij(b, 100), (std::vector<std::string>{"100 100-100 G"}));
    EXPECT_EQ(rij(b, 5), (std::vector<std::string>{"5 90-93 K", "5 95-98 K", "5 100-100 K"}));
}

// The texts of the recorded time labels, in drawing order. They are told from station labels by a
// box that starts at row 0, and the text is whatever follows the last space of the call.
std::vector<std::string> tijdLabels(const Opname& opname)
{
    std::vector<std::string> uit;
    for (const std::string& o : oproepenMet(opname, "tekst "))
        if (o.find(",0,") != std::string::npos)
            uit.push_back(o.substr(o.rfind(' ') + 1));
    return uit;
}

struct Tijdasgeval {
    const char* naam;
    std::string kop;
    std::vector<std::string> labels;
    std::int64_t breedte;
};

// Labels come every ten minutes from the begin time, not from the full hour, so 6:05 gives "05",
// "15" and on to "65" for 7:05. Only a step on a full hour shows the hour. With the begin after
// the end no step is drawn, yet the width 100 - 90 + 1 = 11 is still a valid picture.
TEST(Kader, Tijdas)
{
    const Tijdasgeval gevallen[] = {
        {"gelijke tijden", "#begintijd=6:00\n#eindtijd=6:00\n", {"6:00"}, 101},
        {"vijf minuten", "#begintijd=6:00\n#eindtijd=6:05\n", {"6:00"}, 116},
        {"buiten het raster", "#begintijd=6:05\n#eindtijd=7:05\n", {"05", "15", "25", "35", "45", "55", "65"}, 281},
        {"punt als scheiding", "#begintijd=6.00\n#eindtijd=6:30\n", {"0:00", "10", "20", "30"}, 191},
        {"uren tellen door na 24", "#begintijd=23:40\n#eindtijd=24:10\n", {"40", "50", "24:00", "10"}, 191},
        {"begin na eind", "#begintijd=6:30\n#eindtijd=6:00\n", {}, 11},
        {"nul pixels per minuut", "#begintijd=6:00\n#eindtijd=6:30\n#dphr=59\n", {"6:00", "10", "20", "30"}, 101},
    };
    for (const Tijdasgeval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Opname opname;
        Diagram d(opname);
        d.herstel();
        // Must be set before the text is read, since reading it also draws.
        d.slaOnzichtbareOver = false;  // every step's call, also those covered later
        d.leesTekst(g.kop + "\n" + stationsABC);
        EXPECT_EQ(tijdLabels(opname), g.labels);
        EXPECT_EQ(opname.grootte().breedte, g.breedte);
    }
}

// The pixels per minute are a whole number: 30 per hour divided by 60 gives 0. All steps then land
// on column 100, and each label box covers the one before it.
TEST(Kader, BijNulPixelsPerMinuutBlijftAlleenHetLaatsteLabel)
{
    Opstelling o;
    o.diagram.leesTekst("#begintijd=6:00\n#eindtijd=7:00\n#dphr=30\n\n" + stationsABC);
    const Oppervlak& b = *o.diagram.bitmap();
    EXPECT_EQ(b.breedte(), 101);
    // "7:00": three blocks from x 90, the third cut at the surface's edge.
    EXPECT_EQ(rij(b, 5), (std::vector<std::string>{"5 90-93 K", "5 95-98 K", "5 100-100 K"}));
    // The last line drawn on column 100 is the solid one of 7:00.
    EXPECT_EQ(b.punt(100, 30), (Rgb{0, 128, 0}));
}

// The extent runs from the lowest to the highest kilometre, whatever the order of the stations.
// Only all stations on km 0 fall back to 0 to 40, giving 24 + 400 + 1 = 425 rows; two stations
// both on km 3 keep 3 to 3 and get 25.
TEST(Kader, Uitgestrektheid)
{
    struct Geval {
        const char* naam;
        std::string stations;
        double minKm, maxKm;
        int hoogte;
    };
    const Geval gevallen[] = {
        {"een station", "A 7,5\n\n", 7.5, 7.5, 25},
        {"alle op dezelfde km", "A 3\nB 3\n\n", 3.0, 3.0, 25},
        {"alle op km 0", "A 0\nB 0\n\n", 0.0, 40.0, 425},
        {"niet op volgorde", "A 10\nB 2\nC 6\n\n", 2.0, 10.0, 105},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Opstelling o;
        o.diagram.leesTekst("\n" + g.stations);
        EXPECT_EQ(o.diagram.instellingen.minKm, g.minKm);
        EXPECT_EQ(o.diagram.instellingen.maxKm, g.maxKm);
        ASSERT_NE(o.diagram.bitmap(), nullptr);
        EXPECT_EQ(o.diagram.bitmap()->hoogte(), g.hoogte);
    }
}

TEST(Instellingen, StandaardWaardenEnDeTekstenBlijven)
{
    // Puts every setting in one string, so a single comparison also catches a field that should
    // not have changed.
    const auto alsTekst = [](const Instellingen& s) {
        return s.beginTijdTekst + "|" + s.eindTijdTekst + "|" + s.bestandsNaam + "|" + std::to_string(s.beginMinuut) +
               " " + std::to_string(s.eindMinuut) + " " + std::to_string(s.margeLinks) + " " +
               std::to_string(s.margeBoven) + " " + std::to_string(s.pixelsPerKm) + " " +
               std::to_string(s.pixelsPerMinuut) + " " + std::to_string(s.minKm) + " " + std::to_string(s.maxKm);
    };
    Instellingen s;
    EXPECT_EQ(alsTekst(s), "|||600 720 100 24 10 3 0.000000 40.000000");
    // Each field gets a value other than its default, so one that the reset forgets shows up. The
    // three texts must survive it.
    s.beginTijdTekst = "6:00";
    s.eindTijdTekst = "9:00";
    s.bestandsNaam = "lijn.txt";
    s.beginMinuut = 1;
    s.eindMinuut = 2;
    s.margeLinks = 3;
    s.margeBoven = 4;
    s.pixelsPerKm = 5;
    s.pixelsPerMinuut = 6;
    s.minKm = 7;
    s.maxKm = 8;
    s.zetStandaard();
    EXPECT_EQ(alsTekst(s), "6:00|9:00|lijn.txt|600 720 100 24 10 3 0.000000 40.000000");
}

// Compares the size as computed with 32-bit wrap-around against the intended size, which does not
// wrap. Both may be negative or too large here; nothing is drawn.
TEST(Kader, Beeldmaat)
{
    struct Geval {
        const char* naam;
        std::int32_t beginMinuut, eindMinuut, pixelsPerMinuut;
        double minKm, maxKm;
        std::int32_t pixelsPerKm;
        std::int64_t breedte, hoogte;  // exact
        long double bedoeldeBreedte;   // for a span of eind - begin minutes
    };
    // For 0,3 km the stored double lies just under 0,3, so the exact product with 10 truncates to
    // 2 and the height is 24 + 2 + 1 = 27. A product rounded to double would be 3 and give 28. In
    // the wrapped case 100 + 1431655766 * 3 is 4294967398, which wraps to 102 and then becomes
    // 103.
    const Geval gevallen[] = {
        {"standaard", 600, 720, 3, 0.0, 40.0, 10, 461, 425, 461},
        {"eind voor begin", 360, 300, 3, 0.0, 4.0, 10, -79, 65, -79},
        {"km 0,3 blijft onder 3 pixels", 0, 10, 1, 0.0, 0.3, 10, 111, 27, 111},
        // The right end wraps in 32 bits before the one more is added.
        {"rechts gewikkeld", 0, 1431655766, 3, 0.0, 4.0, 10, 103, 65, 4294967399.0L},
        {"rechts op het maximum", 0, 1, INT32_MAX - 100, 0.0, 4.0, 10, 2147483648, 65, 2147483648.0L},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Instellingen s;
        s.zetStandaard();
        s.beginMinuut = g.beginMinuut;
        s.eindMinuut = g.eindMinuut;
        s.pixelsPerMinuut = g.pixelsPerMinuut;
        s.minKm = g.minKm;
        s.maxKm = g.maxKm;
        s.pixelsPerKm = g.pixelsPerKm;
        const Beeldmaat maat = beeldmaatVan(s);
        EXPECT_EQ(maat.breedte, g.breedte);
        EXPECT_EQ(maat.hoogte, g.hoogte);
        // The subtraction is widened to 64 bits first, so the span itself cannot overflow before
        // it reaches the intended size.
        const BedoeldeBeeldmaat bedoeld = bedoeldeBeeldmaat(
            s, static_cast<long double>(std::int64_t{g.eindMinuut} - g.beginMinuut), g.pixelsPerMinuut);
        EXPECT_EQ(bedoeld.breedte, g.bedoeldeBreedte);
        EXPECT_EQ(bedoeld.hoogte, static_cast<long double>(g.hoogte));
    }
}

// A single station is both the lowest and the highest, so it sits on row 24 and the time line at
// column 100 starts and ends there.
TEST(Kader, EenStationOpZevenEnHalf)
{
    Opname opname;
    Diagram d(opname);
    d.herstel();
    d.leesTekst("\nA 7,5\n\n");
    EXPECT_EQ(oproepenMet(opname, "tekst 5,"), (std::vector<std::string>{"tekst 5,13,80,33 10,13 A"}));
    EXPECT_EQ(oproepenMet(opname, "lijn 100,"), (std::vector<std::string>{"lijn 100,24 100,24 00008000 0"}));
}

TEST(Kader, BandTussenOpeenvolgendeRijen)
{
    // Only the exact text "2" is double track; the band runs between a row
    // and the row before it, whichever lies higher, also across a station
    // without a line of its own.
    Opname opname;
    Diagram d(opname);
    d.herstel();
    d.slaOnzichtbareOver = false;  // the calls as the table lists them
    // The lowest kilometre, 2, lies on row 24, which puts A on 104, C on 64 and D on 84. The "e"
    // on B still gives a band from A to B; B to C gets none.
    d.leesTekst("\nA 10\nB 2 e\nC 6 -\nD 8 1\n\n");
    EXPECT_EQ(oproepenMet(opname, "vierkant"), (std::vector<std::string>{"vierkant 100,104 100,24 8000000A",
                                                                  "vierkant 100,64 100,84 8000000A"}));
    EXPECT_EQ(oproepenMet(opname, "lijn 0,"), (std::vector<std::string>{"lijn 0,104 100,104 00008000 0",
                                                                 "lijn 0,24 100,24 00008000 0",
                                                                 "lijn 0,84 100,84 00008000 0"}));
}

// The message quotes just the piece that could not be read, such as the hour, not the whole time.
// The last case reads well but fails on its size: 100 - 180 + 1 = -79.
TEST(Kader, Fouten)
{
    struct Geval {
        const char* naam;
        std::string tekst;
        const char* melding;
    };
    const Geval gevallen[] = {
        {"lege kilometer", "\nA 0\nB\n\n", "'' is not a valid floating point value"},
        {"kilometer met letters", "\nA 0\nB 5km\n\n", "'5km' is not a valid floating point value"},
        {"te groot uur", "#begintijd=9999999999:00\n\nA 0\n\n", "'9999999999' is not a valid integer value"},
        {"te groot minuutstuk", "#begintijd=6:2147483648\n#eindtijd=6:00\n\nA 0\n\n",
         "'2147483648' is not a valid integer value"},
        {"negatieve breedte", "#begintijd=7:00\n#eindtijd=6:00\n\nA 0\nB 20\n\n",
         "Cannot create a bitmap of -79 x 225 pixels"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Opstelling o;
        try {
            o.diagram.leesTekst(g.tekst);
            // Reached only when nothing was thrown; without it a text that is wrongly accepted
            // would go unnoticed here.
            ADD_FAILURE() << "no failure";
        } catch (const Fout& f) {
            EXPECT_STREQ(f.what(), g.melding);
        }
        // A failed reading leaves no bitmap behind, not even a partly drawn one.
        EXPECT_EQ(o.diagram.bitmap(), nullptr);
    }
}

TEST(Kader, VeleStationsGevenHetzelfdeBeeld)
{
    // Stations on the same rows, out of order, with and without lines and
    // bands, also with the right end left of the margin: drawing only what
    // can still show must change no pixel.
    std::string veel = "#begintijd=6:00\n#eindtijd=7:00\n\n";
    // Here the right end is 100 - 30 * 3 = 10, left of the margin at 100.
    std::string links = "#begintijd=6:30\n#eindtijd=6:00\n\n";
    for (int i = 0; i < 3000; ++i) {
        // Multiplying by 37 modulo 101 visits the kilometres out of order, for instance "S1 37,1"
        // and "S21 70,1 1 -". Kilometre and tenth repeat together after 1010 stations, so the 3000
        // share 1010 rows, and later stations draw over earlier ones with other flags.
        const std::string regel = "S" + std::to_string(i) + " " + std::to_string((i * 37) % 101) + "," +
                                  std::to_string(i % 10) + (i % 3 == 0 ? " 1" : "") + (i % 7 == 0 ? " -" : "") + "\n";
        veel += regel;
        if (i < 40)
            links += regel;
    }
    // The extra line end gives the empty line that closes the station list.
    for (const std::string& tekst : {veel + "\n", links + "\n"}) {
        Opstelling snel;
        Opstelling volledig;
        // The reference picture: every call is made, also those that are covered later.
        volledig.diagram.slaOnzichtbareOver = false;
        snel.diagram.leesTekst(tekst);
        volledig.diagram.leesTekst(tekst);
        ASSERT_NE(snel.diagram.bitmap(), nullptr);
        EXPECT_EQ(spans(*snel.diagram.bitmap()), spans(*volledig.diagram.bitmap()));
    }
}

// The first span is 10240 minutes, and 10240 * 4194304 is a multiple of 2^32, so the right end
// wraps back to column 100 and the picture is 101 wide. The second has one pixel per minute more
// and ends 10240 columns further on.
TEST(Kader, OverslaanGeeftHetzelfdeBeeld)
{
    // Long time axes whose steps land on the same columns again and again
    // (32-bit wrap-around, or 0 pixels per minute): skipping the steps that
    // cannot show must change no pixel.
    const std::string koppen[] = {
        // 4194304 pixels per minute: every 512th step lands on column 100.
        "#begintijd=0:00\n#eindtijd=170:40\n#dphr=251658240\n",
        "#begintijd=0:05\n#eindtijd=170:45\n#dphr=251658300\n",
        "#begintijd=5:00\n#eindtijd=6000:00\n#dphr=30\n",
        "#begintijd=5:30\n#eindtijd=6000:00\n#dphr=59\n",
    };
    for (const std::string& kop : koppen) {
        SCOPED_TRACE(kop);
        Opstelling snel;
        Opstelling volledig;
        volledig.diagram.slaOnzichtbareOver = false;
        snel.diagram.leesTekst(kop + "\nA 0\nB 2\n\n");
        volledig.diagram.leesTekst(kop + "\nA 0\nB 2\n\n");
        ASSERT_NE(snel.diagram.bitmap(), nullptr);
        // With 2 km the height is 24 + 20 + 1 = 45 rows, so this compares the whole picture.
        EXPECT_EQ(ascii(*snel.diagram.bitmap(), 0, 0, snel.diagram.bitmap()->breedte(), 45),
                  ascii(*volledig.diagram.bitmap(), 0, 0, volledig.diagram.bitmap()->breedte(), 45));
    }
}

} // namespace
} // namespace tijdweg::test
