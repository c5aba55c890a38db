// tijdweg-render as a user runs it: exit codes, messages and the pictures.

#include "Programma.h"

#include "diagram/Diagram.h"
#include "qtglyph/QtGlyphbron.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

using tijdweg::test::Uitkomst;

// Runs the renderer at the path TIJDWEG_RENDER and hands back its exit code and output streams.
// ZonderQtModule goes past this helper, because it has to start a copy of the program elsewhere.
Uitkomst draai(const std::vector<std::string>& argumenten)
{
    return tijdweg::test::draai(TIJDWEG_RENDER, argumenten);
}

class Render : public tijdweg::test::Werkmap {};

// Renders every .txt example twice, to .bmp and to .png, and compares the two as decoded pixels,
// so that differences in file encoding do not matter.
TEST_F(Render, ElkVoorbeeld)
{
    // Counted because a loop over a directory without .txt files would check nothing and still
    // pass.
    int aantal = 0;
    for (const auto& e : fs::directory_iterator(TIJDWEG_VOORBEELDEN)) {
        if (e.path().extension() != ".txt")
            continue;
        ++aantal;
        SCOPED_TRACE(e.path().string());
        const std::string bmp = in(e.path().stem().string() + ".bmp");
        const std::string png = in(e.path().stem().string() + ".png");
        const Uitkomst a = draai({e.path().string(), bmp});
        EXPECT_EQ(a.code, 0) << a.fouten;
        EXPECT_EQ(a.fouten, "");
        const Uitkomst b = draai({e.path().string(), png});
        EXPECT_EQ(b.code, 0) << b.fouten;
        // The same picture in both formats.
        const QImage uitBmp(QString::fromStdString(bmp));
        const QImage uitPng(QString::fromStdString(png));
        // Two images that both failed to load would compare equal. With this one known to be
        // loaded, a PNG that cannot be read fails the comparison below.
        ASSERT_FALSE(uitBmp.isNull());
        // QImage's comparison also looks at the pixel format, and the two readers may choose
        // different ones, hence the conversion on both sides.
        EXPECT_EQ(uitBmp.convertToFormat(QImage::Format_RGB32), uitPng.convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_GE(aantal, 1);
}

// A picture large enough that the PNG is compressed in many bands over
// several rounds of threads, the last band shorter than the others: the
// pixels still those of the bitmap.
TEST_F(Render, GrootPngInBanden)
{
    std::string tekst;
    {
        std::ifstream bron(std::string(TIJDWEG_VOORBEELDEN) + "/voorbeeld.txt");
        tekst.assign(std::istreambuf_iterator<char>(bron), {});
    }
    for (const auto& [oud, nieuw] : {std::pair<std::string, std::string>{"#dpkm=20", "#dpkm=85"},
                                     {"#dphr=180", "#dphr=2900"}}) {
        const auto plek = tekst.find(oud);
        ASSERT_NE(plek, std::string::npos) << oud;
        tekst.replace(plek, oud.size(), nieuw);
    }
    const std::string plan = in("groot.txt");
    std::ofstream(plan) << tekst;
    ASSERT_EQ(draai({plan, in("groot.bmp")}).code, 0);
    const Uitkomst u = draai({plan, in("groot.png")});
    ASSERT_EQ(u.code, 0) << u.fouten;
    EXPECT_EQ(u.fouten, "");
    const QImage bmp(QString::fromStdString(in("groot.bmp")));
    const QImage png(QString::fromStdString(in("groot.png")));
    ASSERT_GT(bmp.height(), 1000);
    ASSERT_GT(bmp.width(), 5800);
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), bmp.convertToFormat(QImage::Format_RGB32));
}

// An error in a later block gives exit code 1, but the picture is still written with what was
// drawn before it.
TEST_F(Render, FoutInTweedeBlokSchrijftTochHetBeeld)
{
    const std::string bmp = in("uit.bmp");
    const Uitkomst u = draai({std::string(TIJDWEG_FIXTURES) + "/tweede-blok-te-groot.txt", bmp});
    EXPECT_EQ(u.code, 1);
    // 2147483648 is 2^31, one more than a signed 32-bit integer holds. It stands after "@" and
    // eight spaces, so at column 10, and the marker spans its ten digits without the "x60kR"
    // behind them.
    EXPECT_EQ(u.fouten, std::string(TIJDWEG_FIXTURES) +
                            "/tweede-blok-te-groot.txt:13:10: error: '2147483648' is not a valid integer value.\n"
                            "@        2147483648x60kR\n"
                            "         ^~~~~~~~~~\n");
    const QImage beeld(QString::fromStdString(bmp));
    ASSERT_FALSE(beeld.isNull());
    EXPECT_EQ(beeld.size(), QSize(281, 125));
    // The frame: station Ks's line, and the first block's red train from
    // (115, 24) to (175, 124).
    EXPECT_EQ(beeld.pixelColor(200, 24), QColor(0, 128, 0));
    EXPECT_EQ(beeld.pixelColor(115, 24), QColor(255, 0, 0));
    // Halfway along the train's line: (115 + 175) / 2 = 145 and (24 + 124) / 2 = 74. Both ends
    // could be right with nothing drawn between them.
    EXPECT_EQ(beeld.pixelColor(145, 74), QColor(255, 0, 0));
    // Nothing of the second block, which would start at (205, 24).
    EXPECT_EQ(beeld.pixelColor(205, 24), QColor(0, 128, 0));
}

// --conflicts outlines each conflict in red, two pixels wide, over the
// picture drawn without it: here the two trains meeting on the single track
// from 6:08 to 6:11 between Ks and Lw, columns 180 to 210, rows 24 to 64.
// Without conflicts the picture is the plain one, in every format.
TEST_F(Render, ConflictenOpHetBeeld)
{
    const std::string ontmoeting = schrijf("ontmoeting.txt", "#begintijd=6:00\n#eindtijd=6:30\n#dpkm=10\n#dphr=600\n\n"
                                                             "Ks 0\nLw 4 1\n\n@  0x0kR  0x0kB\nKs 6:05\n"
                                                             "Lw 6:12  6:08\nKs       6:14\n");
    ASSERT_EQ(draai({ontmoeting, in("zonder.bmp")}).code, 0);
    const Uitkomst u = draai({"--conflicts", ontmoeting, in("met.bmp")});
    EXPECT_EQ(u.code, 0);
    EXPECT_EQ(u.fouten, "");
    QImage verwacht = QImage(QString::fromStdString(in("zonder.bmp"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(verwacht.isNull());
    for (int y = 24; y <= 64; ++y)
        for (int x = 180; x <= 210; ++x)
            if (x <= 181 || x >= 209 || y <= 25 || y >= 63)
                verwacht.setPixelColor(x, y, QColor(255, 0, 0));
    EXPECT_EQ(QImage(QString::fromStdString(in("met.bmp"))).convertToFormat(QImage::Format_RGB32), verwacht);
    // The same marks in a PNG.
    ASSERT_EQ(draai({"--conflicts", ontmoeting, in("met.png")}).code, 0);
    EXPECT_EQ(QImage(QString::fromStdString(in("met.png"))).convertToFormat(QImage::Format_RGB32), verwacht);

    const std::string voorbeeld = std::string(TIJDWEG_VOORBEELDEN) + "/voorbeeld.txt";
    for (const char* soort : {".bmp", ".svg"}) {
        ASSERT_EQ(draai({voorbeeld, in(std::string("a") + soort)}).code, 0);
        ASSERT_EQ(draai({"--conflicts", voorbeeld, in(std::string("b") + soort)}).code, 0);
        std::ifstream a(in(std::string("a") + soort), std::ios::binary);
        std::ifstream b(in(std::string("b") + soort), std::ios::binary);
        const std::string inA((std::istreambuf_iterator<char>(a)), {});
        const std::string inB((std::istreambuf_iterator<char>(b)), {});
        EXPECT_FALSE(inA.empty());
        EXPECT_EQ(inA, inB) << soort;
    }
    // Not with --check, which draws nothing.
    EXPECT_EQ(draai({"--check", "--conflicts", voorbeeld}).code, 2);
}

TEST_F(Render, FoutenMetHunPlaats)
{
    // A failure that ends the reading is told where --check puts it, with
    // the message as the error box shows it, the line and a caret.
    struct Geval {
        const char* naam;
        std::string tekst;
        int code;
        std::string fouten;  // after "FILE:"
    };
    const std::vector<Geval> gevallen = {
        {"count beyond 32 bits in a service", "\nKs 0\nLw 4\n\n@ 0x0kR 2147483648x5\nKs 10:00 10:10\nLw 10:05 10:20\n", 1,
         "5:9: error: '2147483648' is not a valid integer value.\n@ 0x0kR 2147483648x5\n        ^~~~~~~~~~\n"},
        // The same digits as a word on a train line do not draw it there.
        {"count of the service being drawn", "\nKs 0\nLw 4\n\n@ 0x0kR 99999999999x5\nKs 10:00 10:10\nLw 10:05 99999999999\n",
         1, "5:9: error: '99999999999' is not a valid integer value.\n@ 0x0kR 99999999999x5\n        ^~~~~~~~~~~\n"},
        {"a count of 250 digits at the end of the file", "\nKs 0\nLw 4\n\n@ 0x0kR " + std::string(250, '9') + "x5\nKs 10:00\nLw 10:05",
         1, "5:9: error: '" + std::string(100, '9') + "..." + std::string(100, '9') + "' is not a valid integer value.\n@ 0x0kR " +
                std::string(92, '9') + "\xE2\x80\xA6\n        ^" + std::string(92, '~') + "\n"},
        // Where the checker knows more of the cause, a note tells it.
        {"kilometre that is no number", "\nKs 0\nLw 4km\n\n", 1,
         "3:4: error: '4km' is not a valid floating point value.\nLw 4km\n   ^~~\nPLAN:3:4: note: kilometre '4km' is "
         "not a number, so the reading stops at the end of the station list\n"},
        {"end time before the begin time", "Lijn\n#begintijd=9:00\n#eindtijd=8:00\n\nKs 0\nLw 4\n\n", 1,
         "3:1: error: Cannot create a bitmap of -79 x 65 pixels.\n#eindtijd=8:00\n^~~~~~~~~~~~~~\nPLAN:3:1: note: the "
         "reading stops at the end of the station list: the end time 8:00 lies before the begin time 9:00\n"},
        {"scale per hour too large for a picture", "Lijn\n#begintijd=6:00\n#eindtijd=8:00\n#dphr=9999999\n\nKs 0\nLw 4\n\n",
         1, "4:1: error: Cannot create a bitmap of 20000021 x 65 pixels.\n#dphr=9999999\n^~~~~~~~~~~~~\n"},
        {"scale per km too large for a picture", "Lijn\n#dpkm=10000\n\nKs 0\nLw 4\n\n", 1,
         "2:1: error: Cannot create a bitmap of 101 x 40025 pixels.\n#dpkm=10000\n^~~~~~~~~~~\n"},
        {"end time too late for a picture", "  #eindtijd=600:00\n\nKs 0\nLw 4\n\n", 1,
         "1:3: error: Cannot create a bitmap of 108101 x 65 pixels.\n  #eindtijd=600:00\n  ^~~~~~~~~~~~~~~~\n"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::string invoer = in("plan.txt");
        std::ofstream(invoer, std::ios::binary) << g.tekst;
        const Uitkomst u = draai({invoer, in("plan.bmp")});
        EXPECT_EQ(u.code, g.code);
        std::string verwacht = invoer + ":" + g.fouten;
        for (std::size_t p = verwacht.find("PLAN"); p != std::string::npos; p = verwacht.find("PLAN"))
            verwacht.replace(p, 4, invoer);
        EXPECT_EQ(u.fouten, verwacht);
    }
}

// Exit code 3 sets a file that yields no picture apart from a reading error, which gives 1 and may
// still leave one.
TEST_F(Render, NietsGetekend)
{
    const std::string bmp = in("uit.bmp");
    const Uitkomst u = draai({std::string(TIJDWEG_FIXTURES) + "/geen-frame.txt", bmp});
    EXPECT_EQ(u.code, 3);
    EXPECT_NE(u.fouten.find("nothing was drawn"), std::string::npos) << u.fouten;
    EXPECT_FALSE(fs::exists(bmp));
}

// Wrong arguments and input that cannot be opened as a plain file both end with 2, before any
// output exists.
TEST_F(Render, Gebruiksfouten)
{
    const std::string voorbeeld = std::string(TIJDWEG_VOORBEELDEN) + "/voorbeeld.txt";
    struct Geval {
        const char* naam;
        std::vector<std::string> argumenten;
        std::string inFout;  // a piece of the message
    };
    // The device case matters because /dev/zero has no end: a renderer that tried to read it whole
    // would not finish.
    const Geval gevallen[] = {
        {"geen argumenten", {}, "Usage: tijdweg-render"},
        {"een argument", {voorbeeld}, "Usage: tijdweg-render"},
        {"onbekende optie", {"--snel", voorbeeld, in("a.bmp")}, "unknown option --snel"},
        {"verkeerde extensie", {voorbeeld, in("a.jpg")}, "must be a .bmp, .png, .svg or .pdf file"},
        {"bestaat niet", {in("weg.txt"), in("a.bmp")}, "cannot open " + in("weg.txt") + ": No such file or directory"},
        {"een map", {map.string(), in("a.bmp")}, "cannot open " + map.string() + ": is a directory"},
        {"een apparaat", {"/dev/zero", in("a.bmp")}, "cannot open /dev/zero: not a plain file"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const Uitkomst u = draai(g.argumenten);
        EXPECT_EQ(u.code, 2);
        EXPECT_NE(u.fouten.find(g.inFout), std::string::npos) << u.fouten;
    }
    // One check after the loop is enough, since no case removes a.bmp: a file left by any of them
    // would still be here.
    EXPECT_FALSE(fs::exists(in("a.bmp")));
}

TEST_F(Render, HulpEnVersie)
{
    const Uitkomst hulp = draai({"--help"});
    EXPECT_EQ(hulp.code, 0);
    // rfind with position 0 matches at the start only, so the text after the first usage line is
    // left free.
    EXPECT_EQ(hulp.uitvoer.rfind("Usage: tijdweg-render [--help] [--version] INPUT OUTPUT\n", 0), 0u);
    const Uitkomst versie = draai({"--version"});
    EXPECT_EQ(versie.code, 0);
    EXPECT_EQ(versie.uitvoer.rfind("tijdweg-render ", 0), 0u);
}

TEST_F(Render, SchrijffoutLaatHetDoelHeel)
{
    const std::string voorbeeld = std::string(TIJDWEG_VOORBEELDEN) + "/voorbeeld.txt";
    // A directory with an accepted extension gets past the argument checks, so the failure comes
    // at writing and gives 1 instead of 2.
    const std::string doel = in("map.bmp");
    fs::create_directory(doel);
    const Uitkomst u = draai({voorbeeld, doel});
    EXPECT_EQ(u.code, 1);
    EXPECT_EQ(u.fouten, "Cannot create file " + doel + ".\n");
    EXPECT_TRUE(fs::is_directory(doel));
}

// The picture the window draws of a file: read in this process with the
// font's own glyphs.
QImage zoalsHetVenster(const std::string& pad)
{
    // Declared before the diagram that receives its address: locals are destroyed in reverse
    // order, so the glyph source outlives it.
    tijdweg::QtGlyphbron glyphs;
    tijdweg::Diagram diagram(&glyphs);
    diagram.herstel();
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns a QImage.
    EXPECT_TRUE(diagram.doInlezen(pad));
    return tijdweg::naarQImage(*diagram.bitmap()).convertToFormat(QImage::Format_RGB32);
}

// Station codes the label atlas has and has not: Latin letters, a
// Windows-1252 byte, the "TM" the font draws as one glyph, Greek and Chinese
// in UTF-8.
const char* const bijzondereLabels = "#begintijd=6:00\n#eindtijd=7:00\n\n"
                                      "Ks 0\nTM 2\nCaf\xc3\xa9 4\n\xce\xa9mega 6\n\xe4\xb8\xad 8\n\n"
                                      "@  1x60kR\n"
                                      "Ks 6:05\n"
                                      "\xe4\xb8\xad 6:40\n";

TEST_F(Render, LabelsGelijkAanDieVanHetVenster)
{
    std::vector<std::string> bestanden;
    for (const auto& e : fs::directory_iterator(TIJDWEG_VOORBEELDEN))
        if (e.path().extension() == ".txt")
            bestanden.push_back(e.path().string());
    bestanden.push_back(in("bijzonder.txt"));
    std::ofstream(bestanden.back(), std::ios::binary) << bijzondereLabels;
    for (const std::string& bestand : bestanden) {
        SCOPED_TRACE(bestand);
        const std::string bmp = in("uit.bmp");
        const Uitkomst u = draai({bestand, bmp});
        // uit.bmp is reused for each file, so going on after a failed run could compare the
        // picture of the previous one.
        ASSERT_EQ(u.code, 0) << u.fouten;
        EXPECT_EQ(QImage(QString::fromStdString(bmp)).convertToFormat(QImage::Format_RGB32), zoalsHetVenster(bestand));
    }
}

TEST_F(Render, ZonderQtModule)
{
    // The program on its own, without the module beside it: a BMP of
    // ordinary labels needs no Qt; a PNG or a label the atlas lacks says
    // what is missing.
    const std::string programma = in("tijdweg-render");
    // Copying the program alone into the work directory is what separates it from the module.
    fs::copy_file(TIJDWEG_RENDER, programma);
    const std::string voorbeeld = std::string(TIJDWEG_VOORBEELDEN) + "/voorbeeld.txt";
    const std::string bijzonder = in("bijzonder.txt");
    std::ofstream(bijzonder, std::ios::binary) << bijzondereLabels;

    const Uitkomst bmp = tijdweg::test::draai(programma, {voorbeeld, in("a.bmp")});
    EXPECT_EQ(bmp.code, 0) << bmp.fouten;
    EXPECT_EQ(QImage(QString::fromStdString(in("a.bmp"))).convertToFormat(QImage::Format_RGB32),
              zoalsHetVenster(voorbeeld));

    const Uitkomst png = tijdweg::test::draai(programma, {voorbeeld, in("a.png")});
    EXPECT_EQ(png.code, 1);
    EXPECT_EQ(png.fouten, "tijdweg-render: cannot load libtijdweg-qt.so\n");
    EXPECT_FALSE(fs::exists(in("a.png")));

    // The output is a BMP again, so here it is the labels, not the format, that call for the
    // module.
    const Uitkomst label = tijdweg::test::draai(programma, {bijzonder, in("b.bmp")});
    EXPECT_EQ(label.code, 1);
    EXPECT_EQ(label.fouten, "tijdweg-render: cannot load libtijdweg-qt.so\n");
}

} // namespace

int main(int argc, char** argv)
{
    // QImage reads BMP and PNG files; it needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created after the platform is set, since Qt reads that variable at construction, and before
    // the tests, since zoalsHetVenster draws with fonts in this process.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
