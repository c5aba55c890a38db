// tijdweg-render --station: the occupation chart of one station as a
// picture of every kind, its table with --list and the exit codes, and the
// usage errors.

#include "Programma.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using tijdweg::test::Uitkomst;

Uitkomst draai(const std::vector<std::string>& argumenten)
{
    return tijdweg::test::draai(TIJDWEG_RENDER, argumenten);
}

// Reads at most n bytes in binary mode, so a file's signature arrives unaltered. A missing or
// empty file gives an empty string, which then fails the caller's comparison.
std::string begin(const std::string& pad, std::size_t n)
{
    std::ifstream in(pad, std::ios::binary);
    std::string uit(n, '\0');
    in.read(uit.data(), static_cast<std::streamsize>(n));
    // A file shorter than n would otherwise leave trailing zero bytes that look like content;
    // cutting to gcount() lets callers detect a short file by the size.
    uit.resize(static_cast<std::size_t>(in.gcount()));
    return uit;
}

class Station : public tijdweg::test::Werkmap {};

const std::string voorbeeld = std::string(TIJDWEG_VOORBEELDEN) + "/spoorplan.txt";
const std::string fout = std::string(TIJDWEG_VOORBEELDEN) + "/../docs/spoorplan.txt";

// Compares whole tables, so order and padding count too: the name column is as wide as its longest
// name plus two spaces, and a stay without a track gets "-" and comes last.
TEST_F(Station, LijstMetSporenEnAfloop)
{
    struct Rij {
        std::string invoer;
        std::string code;
        int afloop;
        std::string uitvoer;
    };
    // In the first case GO45 holds track 1 from 6:13 to 6:21, so IC500 at 6:17 goes to track 2,
    // while at 7:17 it finds track 1 free. In the second the 6:17 stay has no track, and that row
    // goes with exit status 1.
    const Rij rijen[] = {
        {voorbeeld, "Om", 0,
         "1  6:13  6:21  GO45   26:26\n"
         "1  6:39  6:40  IC501  26:8\n"
         "1  7:17  7:18  IC500  17:8\n"
         "1  7:39  7:40  IC501  26:8\n"
         "1  8:17  8:18  IC500  17:8\n"
         "1  8:39  8:40  IC501  26:8\n"
         "2  6:17  6:18  IC500  17:8\n"},
        {fout, "Om", 1,
         "1  6:13  6:21  GO45   26:26\n"
         "1  6:39  6:40  IC501  26:8\n"
         "1  7:17  7:18  IC500  17:8\n"
         "1  7:39  7:40  IC501  26:8\n"
         "1  8:17  8:18  IC500  17:8\n"
         "1  8:39  8:40  IC501  26:8\n"
         "-  6:17  6:18  IC500  17:8\n"},
        // Not listed in "#sporen=": as many tracks as the stays need.
        {voorbeeld, "Hs", 0,
         "1  6:05  6:05  IC500    17:8\n"
         "1  6:25  6:26  SPR7300  17:17\n"
         "1  6:45  6:46  SPR7301  26:17\n"
         "1  6:53  6:53  IC501    26:8\n"
         "1  7:05  7:05  IC500    17:8\n"
         "1  7:25  7:26  SPR7300  17:17\n"
         "1  7:45  7:46  SPR7301  26:17\n"
         "1  7:53  7:53  IC501    26:8\n"
         "1  8:05  8:05  IC500    17:8\n"
         "1  8:25  8:26  SPR7300  17:17\n"
         "1  8:45  8:46  SPR7301  26:17\n"
         "1  8:53  8:53  IC501    26:8\n"},
    };
    for (const Rij& rij : rijen) {
        SCOPED_TRACE(rij.invoer + " " + rij.code);
        const Uitkomst u = draai({"--station", rij.code, "--list", rij.invoer});
        EXPECT_EQ(u.code, rij.afloop);
        EXPECT_EQ(u.uitvoer, rij.uitvoer);
        // Standard error stays empty even where the status is 1: a stay without a track is
        // reported by its "-" row, not by a message.
        EXPECT_EQ(u.fouten, "");
    }
}

// A failure that ends the reading is told as when the diagram is drawn, the
// stays read before it are still shown, and the exit status is 1.
TEST_F(Station, FoutBeeindigtHetLezen)
{
    // The second block breaks in its "@" row, before its times are read, so its stop at Ks from
    // 6:10 to 6:30 must not turn up in the list.
    const std::string pad = schrijf("kapot.txt", "T\n\nKs 0\nLw 4\n\n@  0x0kR\nKs 6:00\nLw 6:10\n\n"
                                                 "@ 0x0kB 99999999999x1kR\nLw 6:20 6:00\nKs 6:30 6:10\n");
    const std::string melding = pad + ":10:9: error: '99999999999' is not a valid integer value.\n"
                                      "@ 0x0kB 99999999999x1kR\n        ^~~~~~~~~~~\n";
    const Uitkomst lijst = draai({"--station", "Ks", "--list", pad});
    EXPECT_EQ(lijst.code, 1);
    EXPECT_EQ(lijst.uitvoer, "1  6:00  6:00  0x0kR  6:4\n");
    EXPECT_EQ(lijst.fouten, melding);
    const Uitkomst grafiek = draai({"--station", "Ks", pad, in("ks.bmp")});
    EXPECT_EQ(grafiek.code, 1);
    EXPECT_EQ(grafiek.fouten, melding);
    EXPECT_EQ(begin(in("ks.bmp"), 2), "BM");
}

// A failure at the end of the station list stands at its station row.
TEST_F(Station, FoutAanHetEindVanDeStationslijst)
{
    // Lw has no distance, so the empty value is reported just past the code: two spaces and two
    // letters put it at column 5. No train has been read by then, hence the empty list.
    const std::string pad = schrijf("zonder-km.txt", "T\n\nKs 0\n  Lw  \n\n");
    const Uitkomst lijst = draai({"--station", "Ks", "--list", pad});
    EXPECT_EQ(lijst.code, 1);
    EXPECT_EQ(lijst.uitvoer, "");
    EXPECT_EQ(lijst.fouten, pad + ":4:5: error: '' is not a valid floating point value.\n  Lw  \n    ^\n");
}

// The input is the one whose list ends with status 1; drawn as a picture it ends with 0 and no
// message. Each kind is recognised by the opening bytes of its file.
TEST_F(Station, GrafiekInElkeSoort)
{
    const std::pair<const char*, std::string> soorten[] = {
        {"om.bmp", "BM"}, {"om.png", "\x89PNG"}, {"om.svg", "<?xml"}, {"om.pdf", "%PDF"}};
    for (const auto& [naam, kop] : soorten) {
        SCOPED_TRACE(naam);
        const Uitkomst u = draai({"--station", "Om", fout, in(naam)});
        EXPECT_EQ(u.code, 0);
        EXPECT_EQ(u.uitvoer, "");
        EXPECT_EQ(u.fouten, "");
        EXPECT_EQ(begin(in(naam), kop.size()), kop);
    }
    // The bitmap's size: the diagram's three hours at 6 pixels a minute after
    // its margin, and the time axis above two tracks and the row of trains
    // without one.
    const std::string bmp = begin(in("om.bmp"), 26);
    // Must stop the test on a short file, because getal indexes the string without a bounds check.
    ASSERT_EQ(bmp.size(), 26u);
    // Joins the low two bytes of a little-endian header field; a BMP keeps its width at offset 18
    // and its height at 22. The casts prevent sign extension: the width 1181 is stored as 0x9D
    // 0x04, and 0x9D would be negative as a signed char.
    const auto getal = [&](std::size_t i) {
        return static_cast<unsigned char>(bmp[i]) | static_cast<unsigned char>(bmp[i + 1]) << 8;
    };
    EXPECT_EQ(getal(18), 100 + 180 * 6 + 1);
    EXPECT_EQ(getal(22), 24 + 2 * 18 + 1);
}

// Usage errors exit with 2, apart from the 1 of a failure in the timetable itself, and print
// nothing on standard output.
TEST_F(Station, Gebruiksfouten)
{
    struct Rij {
        std::vector<std::string> argumenten;
        std::string fout;
    };
    const Rij rijen[] = {
        {{"--station", "Xy", "--list", voorbeeld},
         "tijdweg-render: station 'Xy' is not in the station list of " + voorbeeld +
             "; its codes are: Zl Hs Dl Om Mb\n"},
        {{"--station", "Xy", voorbeeld, in("uit.png")},
         "tijdweg-render: station 'Xy' is not in the station list of " + voorbeeld +
             "; its codes are: Zl Hs Dl Om Mb\n"},
        {{"--station", "Om", voorbeeld, in("uit.gif")},
         "tijdweg-render: " + in("uit.gif") + ": the picture must be a .bmp, .png, .svg or .pdf file\n"},
        {{"--station", "Om", "--list", in("ontbreekt.txt")},
         "tijdweg-render: cannot open " + in("ontbreekt.txt") + ": No such file or directory\n"},
    };
    for (const Rij& rij : rijen) {
        SCOPED_TRACE(rij.argumenten.back());
        const Uitkomst u = draai(rij.argumenten);
        EXPECT_EQ(u.code, 2);
        EXPECT_EQ(u.uitvoer, "");
        EXPECT_EQ(u.fouten, rij.fout);
    }
    // Wrong combinations print the usage.
    for (const std::vector<std::string>& argumenten :
         {std::vector<std::string>{"--station", "Om", voorbeeld}, {"--station", "Om", "--list", voorbeeld, in("x.png")},
          {"--station", "Om", "--check", voorbeeld}, {"--list", voorbeeld, in("x.png")}, {"--station"}}) {
        // The cases are a missing output, --list together with an output, --check beside
        // --station, --list without --station, and --station without its code.
        const Uitkomst u = draai(argumenten);
        EXPECT_EQ(u.code, 2);
        EXPECT_NE(u.fouten.find("Usage: tijdweg-render"), std::string::npos) << u.fouten;
    }
    // Holds for every run above: this test puts no file in the directory itself, so any entry
    // would be a picture or leftover from a refused command.
    EXPECT_EQ(std::distance(fs::directory_iterator(map), fs::directory_iterator()), 0);
}

} // namespace
