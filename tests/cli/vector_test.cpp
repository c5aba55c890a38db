// SVG and PDF from tijdweg-render, as their readers see them: rasterised by
// rsvg-convert and pdftoppm at one unit per pixel and compared with the
// bitmap of the same timetable.

#include "Programma.h"

#include "diagram/Diagram.h"
#include "diagram/Paginering.h"
#include "diagram/Tekening.h"
#include "timetable/Fout.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using tijdweg::test::Uitkomst;

Uitkomst draai(const std::vector<std::string>& argumenten)
{
    return tijdweg::test::draai(TIJDWEG_RENDER, argumenten);
}

// Another program, found on the path.
Uitkomst draai(const std::string& programma, const std::vector<std::string>& argumenten)
{
    return tijdweg::test::draai(programma, argumenten);
}

// The timetable read in this process into a recording: where its labels
// are, and the settings its pages are cut by.
struct Opname {
    tijdweg::Tekening tekening;
    tijdweg::Instellingen instellingen;
};

void neemOp(const std::string& pad, Opname& opname)
{
    tijdweg::Diagram diagram(opname.tekening);
    diagram.herstel();
    try {
        diagram.doInlezen(pad);
    } catch (const tijdweg::Fout&) {
        // What was drawn before the failure is what the files show.
    }
    opname.instellingen = diagram.instellingen;
}

QImage alsRgb(const QImage& beeld)
{
    return beeld.convertToFormat(QImage::Format_RGB32);
}

int afstand(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

const QRgb wit = qRgb(255, 255, 255);

// Whether the raster's pixel is colour `c` blended with `achter` (another
// colour of the picture, or white) as antialiasing blends the edges of
// lines with what lies beside and below them, with at least `minstens` of `c`.
bool mengsel(QRgb q, QRgb c, QRgb achter, double minstens)
{
    const double d[3] = {double(qRed(c) - qRed(achter)), double(qGreen(c) - qGreen(achter)),
                         double(qBlue(c) - qBlue(achter))};
    const double v[3] = {double(qRed(q) - qRed(achter)), double(qGreen(q) - qGreen(achter)),
                         double(qBlue(q) - qBlue(achter))};
    const double lengte = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double deel = lengte == 0 ? 1.0 : std::clamp((v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / lengte, 0.0, 1.0);
    if (deel < minstens)
        return false;
    for (int i = 0; i < 3; ++i)
        if (std::abs(v[i] - deel * d[i]) > 40)
            return false;
    return true;
}

// The same where two lines meet: the raster's pixel a blend of two colours
// that lie beside it with a third, with at least `minstens` of the two.
bool mengselVanTwee(QRgb q, QRgb c1, QRgb c2, QRgb achter, double minstens)
{
    for (int a = 0; a <= 20; ++a)
        for (int b = 0; a + b <= 20; ++b) {
            if (a + b < minstens * 20)
                continue;
            const auto kanaal = [&](int (*deel)(QRgb)) {
                return std::abs(deel(q) - (a * deel(c1) + b * deel(c2) + (20 - a - b) * deel(achter)) / 20.0);
            };
            if (kanaal(qRed) <= 40 && kanaal(qGreen) <= 40 && kanaal(qBlue) <= 40)
                return true;
        }
    return false;
}

// The colours of the bitmap within `straal` pixels of (x, y), or in the
// whole bitmap; always with white.
std::vector<QRgb> kleurenRond(const QImage& bitmap, int x, int y, int straal)
{
    std::vector<QRgb> kleuren{wit};
    for (int j = -straal; j <= straal; ++j)
        for (int i = -straal; i <= straal; ++i)
            if (x + i >= 0 && x + i < bitmap.width() && y + j >= 0 && y + j < bitmap.height()) {
                const QRgb c = bitmap.pixel(x + i, y + j);
                if (std::find(kleuren.begin(), kleuren.end(), c) == kleuren.end())
                    kleuren.push_back(c);
            }
    return kleuren;
}

std::vector<QRgb> alleKleuren(const QImage& bitmap)
{
    return kleurenRond(bitmap, bitmap.width() / 2, bitmap.height() / 2,
                       std::max(bitmap.width(), bitmap.height()));
}

// The label boxes of the picture, which hold text in another face: their
// pixels are compared as labels, not as lines.
struct Labelvakken {
    int breedte = 0;
    int hoogte = 0;
    std::vector<std::uint8_t> in;
    bool binnen(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < breedte && y < hoogte && in[static_cast<std::size_t>(y) * breedte + x];
    }
};

Labelvakken labelvakken(const tijdweg::Tekening& tekening)
{
    Labelvakken v;
    v.breedte = static_cast<int>(tekening.grootte().breedte);
    v.hoogte = static_cast<int>(tekening.grootte().hoogte);
    v.in.assign(static_cast<std::size_t>(v.breedte) * v.hoogte, 0);
    for (const tijdweg::Tekstopdracht& t : tekening.teksten())
        for (int y = std::max(t.vak.boven, 0); y < std::min(t.vak.onder, v.hoogte); ++y)
            for (int x = std::max(t.vak.links, 0); x < std::min(t.vak.rechts, v.breedte); ++x)
                v.in[static_cast<std::size_t>(y) * v.breedte + x] = 1;
    return v;
}

// Everything in which the raster (from (0, dy) on) departs from the bitmap,
// outside the label boxes: a coloured pixel of the bitmap with no pixel
// within one pixel in the raster that shows mostly its colour, and a clearly
// coloured pixel of the raster that is no blend of the bitmap's colours
// within one pixel. At most a few of each are described, and how many there
// were.
std::vector<std::string> verschillen(const QImage& bitmap, const QImage& raster, const Labelvakken& vakken,
                                     int dy = 0)
{
    std::vector<std::string> uit;
    if (raster.width() < bitmap.width() || raster.height() < bitmap.height() + dy) {
        uit.push_back("raster " + std::to_string(raster.width()) + "x" + std::to_string(raster.height()) +
                      " smaller than the bitmap " + std::to_string(bitmap.width()) + "x" +
                      std::to_string(bitmap.height()));
        return uit;
    }
    const auto r = [&](int x, int y) { return raster.pixel(x, y + dy); };
    const std::vector<QRgb> palet = alleKleuren(bitmap);
    int gemist = 0;
    int extra = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (vakken.binnen(x, y))
                continue;
            const QRgb b = bitmap.pixel(x, y);
            const QRgb q = r(x, y);
            // Faint pixels of the raster are the edges of antialiased lines.
            const bool teZien = afstand(q, wit) >= 96 && !vakken.binnen(x - 1, y) && !vakken.binnen(x + 1, y) &&
                                !vakken.binnen(x, y - 1) && !vakken.binnen(x, y + 1);
            if (b == wit && !teZien)
                continue;
            const std::vector<QRgb> rond = kleurenRond(bitmap, x, y, 1);
            if (b != wit) {
                bool gezien = false;
                for (int j = -1; j <= 1 && !gezien; ++j)
                    for (int i = -1; i <= 1 && !gezien; ++i)
                        if (x + i >= 0 && x + i < bitmap.width() && y + j >= 0 && y + j < bitmap.height())
                            for (QRgb achter : palet)
                                gezien = gezien || mengsel(r(x + i, y + j), b, achter, 0.4);
                if (!gezien && ++gemist <= 5)
                    uit.push_back("missing at " + std::to_string(x) + "," + std::to_string(y) + ": bitmap " +
                                  QColor(b).name().toStdString() + ", raster " + QColor(q).name().toStdString());
            }
            if (teZien) {
                bool verklaard = false;
                for (QRgb c : rond)
                    for (QRgb achter : palet)
                        verklaard = verklaard || (c != wit && mengsel(q, c, achter, 0.3));
                for (QRgb c1 : rond)
                    for (QRgb c2 : rond)
                        for (QRgb achter : palet)
                            verklaard = verklaard || (c1 != wit && c2 != wit && c1 != c2 &&
                                                      mengselVanTwee(q, c1, c2, achter, 0.3));
                if (!verklaard && ++extra <= 5)
                    uit.push_back("extra at " + std::to_string(x) + "," + std::to_string(y) + ": raster " +
                                  QColor(q).name().toStdString() + ", bitmap " + QColor(b).name().toStdString());
            }
        }
    }
    if (gemist > 5 || extra > 5)
        uit.push_back(std::to_string(gemist) + " missing, " + std::to_string(extra) + " extra in all");
    return uit;
}

// Every label the bitmap shows has text in the raster in its box: dark
// pixels inside the box, and none of its ink outside the box is checked by
// `verschillen`.
std::vector<std::string> labelsZonderTekst(const QImage& bitmap, const QImage& raster,
                                           const tijdweg::Tekening& tekening, int dy = 0)
{
    std::vector<std::string> uit;
    for (const tijdweg::Tekstopdracht& t : tekening.teksten()) {
        bool inktBitmap = false;
        bool inktRaster = false;
        for (int y = std::max(t.vak.boven, 0); y < std::min(t.vak.onder, bitmap.height()); ++y)
            for (int x = std::max(t.vak.links, 0); x < std::min(t.vak.rechts, bitmap.width()); ++x) {
                inktBitmap = inktBitmap || bitmap.pixel(x, y) == qRgb(0, 0, 0);
                inktRaster = inktRaster || afstand(raster.pixel(x, y + dy), wit) >= 128;
            }
        if (inktBitmap && !inktRaster)
            uit.push_back("label \"" + t.tekst + "\" at " + std::to_string(t.x) + "," + std::to_string(t.y) +
                          " has no text");
    }
    return uit;
}

// What is wrong with the cross reference table of a PDF file: every object
// it lists must start at its offset, and the trailer must count them all.
std::vector<std::string> verwijzingsfouten(const std::string& pad)
{
    std::ifstream in(pad, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t start = pdf.rfind("startxref\n");
    if (start == std::string::npos)
        return {"no startxref"};
    const std::size_t xref = std::stoull(pdf.substr(start + 10));
    if (pdf.compare(xref, 7, "xref\n0 ") != 0)
        return {"no xref table at " + std::to_string(xref)};
    const std::size_t aantal = std::stoull(pdf.substr(xref + 7));
    std::size_t regel = pdf.find('\n', xref + 7) + 1;
    std::vector<std::string> uit;
    for (std::size_t i = 0; i < aantal; ++i, regel += 20) {
        const std::string ingang = pdf.substr(regel, 20);
        if (ingang.size() != 20 || ingang[10] != ' ' || ingang[16] != ' ' || ingang.substr(18) != " \n") {
            uit.push_back("entry " + std::to_string(i) + " malformed: " + ingang);
            break;
        }
        if (ingang[17] == 'f')
            continue;
        const std::size_t plek = std::stoull(ingang.substr(0, 10));
        const std::string kop = std::to_string(i) + " 0 obj";
        if (pdf.compare(plek, kop.size(), kop) != 0)
            uit.push_back("object " + std::to_string(i) + " not at " + std::to_string(plek));
    }
    if (pdf.compare(regel, 8, "trailer\n") != 0 ||
        pdf.find("/Size " + std::to_string(aantal) + " ", regel) == std::string::npos)
        uit.push_back("no trailer of size " + std::to_string(aantal) + " after the table");
    return uit;
}

class Vector : public tijdweg::test::Werkmap {};

TEST_F(Vector, ElkVoorbeeldAlsSvgEnPdfGelijkAanDeBitmap)
{
    std::vector<fs::path> voorbeelden;
    for (const auto& e : fs::directory_iterator(TIJDWEG_VOORBEELDEN))
        if (e.path().extension() == ".txt")
            voorbeelden.push_back(e.path());
    voorbeelden.push_back(fs::path(TIJDWEG_FIXTURES) / "lange-dag.txt");
    for (const fs::path& pad : voorbeelden) {
        SCOPED_TRACE(pad.string());
        const std::string stam = pad.stem().string();
        for (const char* soort : {".bmp", ".svg", ".pdf"}) {
            const Uitkomst u = draai({pad.string(), in(stam + soort)});
            ASSERT_EQ(u.code, 0) << soort << ": " << u.fouten;
            EXPECT_EQ(u.fouten, "");
        }
        // Both readers take the files without a word.
        const Uitkomst svg = draai("rsvg-convert", {in(stam + ".svg"), "-o", in(stam + "-svg.png")});
        ASSERT_EQ(svg.code, 0);
        EXPECT_EQ(svg.fouten, "");
        const Uitkomst pdf = draai("pdftoppm", {"-r", "96", "-png", "-singlefile", in(stam + ".pdf"), in(stam + "-pdf")});
        ASSERT_EQ(pdf.code, 0);
        EXPECT_EQ(pdf.fouten, "");
        EXPECT_EQ(verwijzingsfouten(in(stam + ".pdf")), std::vector<std::string>{});

        Opname opname;
        neemOp(pad.string(), opname);
        const Labelvakken vakken = labelvakken(opname.tekening);
        const QImage bitmap = alsRgb(QImage(QString::fromStdString(in(stam + ".bmp"))));
        ASSERT_EQ(bitmap.size(), QSize(vakken.breedte, vakken.hoogte));
        for (const char* raster : {"-svg.png", "-pdf.png"}) {
            SCOPED_TRACE(raster);
            const QImage beeld = alsRgb(QImage(QString::fromStdString(in(stam + raster))));
            ASSERT_FALSE(beeld.isNull());
            // The page is the picture's size exactly, not rounded to whole points.
            EXPECT_EQ(beeld.size(), bitmap.size());
            EXPECT_EQ(verschillen(bitmap, beeld, vakken), std::vector<std::string>{});
            EXPECT_EQ(labelsZonderTekst(bitmap, beeld, opname.tekening), std::vector<std::string>{});
        }
    }
}

// The pages of a split day: each shows its hours with the station labels
// on the left and the time labels on top, just as the bitmap shows them.
TEST_F(Vector, PaginasVanEenGesplitsteDagGelijkAanDeBitmap)
{
    const std::string pad = std::string(TIJDWEG_FIXTURES) + "/lange-dag.txt";
    ASSERT_EQ(draai({pad, in("dag.bmp")}).code, 0);
    const Uitkomst u = draai({"--hours-per-page", "5", pad, in("dag.pdf")});
    ASSERT_EQ(u.code, 0) << u.fouten;

    Opname opname;
    neemOp(pad, opname);
    const std::vector<tijdweg::Pagina> paginas =
        tijdweg::verdeelOverPaginas(opname.tekening.grootte(), opname.instellingen, 5);
    // 5:00 to 25:00 in pages of 5 hours.
    ASSERT_EQ(paginas.size(), 4u);
    const Uitkomst info = draai("pdfinfo", {in("dag.pdf")});
    EXPECT_NE(info.uitvoer.find("Pages:           4\n"), std::string::npos) << info.uitvoer;
    EXPECT_EQ(info.fouten, "");
    EXPECT_EQ(verwijzingsfouten(in("dag.pdf")), std::vector<std::string>{});

    const QImage bitmap = alsRgb(QImage(QString::fromStdString(in("dag.bmp"))));
    const Labelvakken vakken = labelvakken(opname.tekening);
    for (std::size_t p = 0; p < paginas.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::string nummer = std::to_string(p + 1);
        ASSERT_EQ(draai("pdftoppm", {"-r", "96", "-png", "-f", nummer, "-l", nummer, "-singlefile", in("dag.pdf"),
                                     in("dag-" + nummer)})
                      .code,
                  0);
        const QImage beeld = alsRgb(QImage(QString::fromStdString(in("dag-" + nummer + ".png"))));
        ASSERT_FALSE(beeld.isNull());

        // The page as the bitmap's pieces put together, and its label boxes.
        const tijdweg::Pagina& pagina = paginas[p];
        QImage verwacht(static_cast<int>(pagina.breedte), static_cast<int>(pagina.hoogte), QImage::Format_RGB32);
        verwacht.fill(Qt::white);
        Labelvakken paginavakken;
        paginavakken.breedte = verwacht.width();
        paginavakken.hoogte = verwacht.height();
        paginavakken.in.assign(static_cast<std::size_t>(verwacht.width()) * verwacht.height(), 0);
        for (const tijdweg::Stuk& stuk : pagina.stukken)
            for (auto y = stuk.bron.boven; y < stuk.bron.onder; ++y)
                for (auto x = stuk.bron.links; x < stuk.bron.rechts; ++x) {
                    const int dx = static_cast<int>(stuk.doelX + x - stuk.bron.links);
                    const int dy = static_cast<int>(stuk.doelY + y - stuk.bron.boven);
                    verwacht.setPixel(dx, dy, bitmap.pixel(static_cast<int>(x), static_cast<int>(y)));
                    paginavakken.in[static_cast<std::size_t>(dy) * verwacht.width() + dx] =
                        vakken.binnen(static_cast<int>(x), static_cast<int>(y));
                }
        // The time labels of each page start at the page's first hour.
        EXPECT_EQ(pagina.beginMinuut, 300 + 300 * static_cast<int>(p));
        // Below the band with the title and the time range.
        EXPECT_EQ(verschillen(verwacht, beeld, paginavakken, 24), std::vector<std::string>{});
    }
    // The title is the header's first line, the range the page's hours:
    // real text, found by a text extraction.
    const Uitkomst tekst = draai("pdftotext", {"-f", "2", "-l", "2", in("dag.pdf"), "-"});
    EXPECT_NE(tekst.uitvoer.find("Zutphen - Winterswijk, de hele dag (fictieve dienstregeling)"), std::string::npos)
        << tekst.uitvoer;
    EXPECT_NE(tekst.uitvoer.find("10:00\xE2\x80\x93" "15:00"), std::string::npos) << tekst.uitvoer;
}

// Pages of a day with a long column of stations: each page draws the same
// margin, which the file holds once, so that a page costs what it adds.
TEST_F(Vector, PaginasDelenHunMarge)
{
    std::string plan = "#begintijd=0:00\n#eindtijd=20:00\n\n";
    std::string rit = "\n@  0x0kR\n";
    for (int i = 0; i < 600; ++i) {
        const std::string code = "S" + std::to_string(i);
        plan += code + " " + std::to_string(i / 10) + "," + std::to_string(i % 10) + "\n";
        rit += code + " A" + std::to_string(i / 60) + ":" + (i % 60 < 10 ? "0" : "") + std::to_string(i % 60) + "\n";
    }
    const std::string pad = schrijf("marge.txt", plan + rit);
    ASSERT_EQ(draai({"--hours-per-page", "20", pad, in("een.pdf")}).code, 0);
    const Uitkomst u = draai({"--hours-per-page", "1", pad, in("twintig.pdf")});
    ASSERT_EQ(u.code, 0) << u.fouten;
    const Uitkomst info = draai("pdfinfo", {in("twintig.pdf")});
    EXPECT_NE(info.uitvoer.find("Pages:           20\n"), std::string::npos) << info.uitvoer;
    EXPECT_EQ(info.fouten, "");
    EXPECT_EQ(verwijzingsfouten(in("twintig.pdf")), std::vector<std::string>{});
    // The margin's 600 labels and lines take some 8 KB, an hour of the day
    // on its page under 4 KB.
    EXPECT_LT(fs::file_size(in("twintig.pdf")), fs::file_size(in("een.pdf")) + 20 * 6000);
    const Uitkomst tekst = draai("pdftotext", {"-f", "20", "-l", "20", in("twintig.pdf"), "-"});
    for (const char* code : {"S0\n", "S300\n", "S599\n"})
        EXPECT_NE(tekst.uitvoer.find(code), std::string::npos) << code;
}

TEST_F(Vector, GeldigeBestanden)
{
    const std::string pad = std::string(TIJDWEG_VOORBEELDEN) + "/dubbelspoor.txt";
    ASSERT_EQ(draai({pad, in("d.svg")}).code, 0);
    ASSERT_EQ(draai({"--page", "A3", "--landscape", pad, in("d.pdf")}).code, 0);

    // The SVG is well-formed XML with an svg root.
    QFile svg(QString::fromStdString(in("d.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    QString wortel;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && wortel.isEmpty())
            wortel = xml.name().toString();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(wortel, "svg");

    // The PDF opens without a word from poppler, on one A3 page sideways,
    // and its fonts are embedded.
    const Uitkomst info = draai("pdfinfo", {in("d.pdf")});
    EXPECT_EQ(info.code, 0);
    EXPECT_EQ(info.fouten, "");
    EXPECT_NE(info.uitvoer.find("Page size:       1191 x 842 pts (A3)"), std::string::npos) << info.uitvoer;
    const Uitkomst fonts = draai("pdffonts", {in("d.pdf")});
    EXPECT_EQ(fonts.fouten, "");
    std::istringstream regels(fonts.uitvoer);
    std::string regel;
    int lettertypen = 0;
    for (int nr = 0; std::getline(regels, regel); ++nr) {
        if (nr < 2)
            continue;  // the heading
        ++lettertypen;
        EXPECT_NE(regel.find(" yes "), std::string::npos) << "not embedded: " << regel;
    }
    EXPECT_GE(lettertypen, 1);
    // Labels are text: the station codes can be found.
    const Uitkomst tekst = draai("pdftotext", {in("d.pdf"), "-"});
    for (const char* code : {"Ut", "Gd", "Rtd"})
        EXPECT_NE(tekst.uitvoer.find(code), std::string::npos) << code;
}

// Failures end as they do for the bitmap: the same exit codes and messages,
// the picture drawn so far still written, and a target that cannot be
// written left as it was.
// In an SVG each service's path carries a <title> with its name, or its
// token and place when the "#naam" line gives it none (a browser shows it
// on hover); the names are escaped as XML text, and two services never
// share a path.
TEST_F(Vector, SvgPadenMetDeNaamVanHunDienst)
{
    const std::string pad = schrijf("namen.txt", "#begintijd=6:00\n#eindtijd=7:00\n\nKs 0\nLw 4 1\n\n"
                                                 "#naam IC<1>&\n@     0x0kR  0x0kB\nKs    6:05\n"
                                                 "Lw    6:12   6:08\nKs           6:14\n");
    ASSERT_EQ(draai({pad, in("n.svg")}).code, 0);
    std::ifstream svg(in("n.svg"));
    std::string regel;
    std::vector<std::string> paden;
    while (std::getline(svg, regel))
        if (regel.find("<title>") != std::string::npos)
            paden.push_back(regel);
    EXPECT_EQ(paden, (std::vector<std::string>{
                         "<path d=\"M115.5 24.5l18 40 2 0\"><title>IC&lt;1&gt;&amp;</title></path>",
                         "<path d=\"M124.5 64.5l15-40 2 0\"><title>'0x0kB' (line 8, column 14)</title></path>"}));
    // The frame's lines, drawn before the trains, carry none.
    std::ifstream opnieuw(in("n.svg"));
    const std::string alles((std::istreambuf_iterator<char>(opnieuw)), {});
    const std::string eerste = "<path d=\"M115.5 24.5l18 40 2 0\">";
    EXPECT_EQ(alles.find("<title>"), alles.find(eerste) + eerste.size());
}

TEST_F(Vector, AfloopZoalsDeBitmap)
{
    const std::string voorbeeld = std::string(TIJDWEG_VOORBEELDEN) + "/voorbeeld.txt";
    const std::string tweedeBlok = std::string(TIJDWEG_FIXTURES) + "/tweede-blok-te-groot.txt";
    const std::string geenFrame = std::string(TIJDWEG_FIXTURES) + "/geen-frame.txt";
    fs::create_directory(in("map.svg"));
    fs::create_directory(in("map.pdf"));
    for (const char* soort : {".svg", ".pdf"}) {
        SCOPED_TRACE(soort);
        const std::string uit = in(std::string("uit") + soort);
        const struct {
            const char* naam;
            std::vector<std::string> argumenten;
            std::string bmpUitvoer;  // the same arguments with a .bmp
        } gevallen[] = {
            {"a failure in the second block", {tweedeBlok, uit}, in("uit.bmp")},
            {"nothing drawn", {geenFrame, uit}, in("niets.bmp")},
            {"an input that cannot be opened", {in("weg.txt"), uit}, in("weg.bmp")},
        };
        for (const auto& g : gevallen) {
            SCOPED_TRACE(g.naam);
            fs::remove(uit);
            const Uitkomst vector = draai(g.argumenten);
            const Uitkomst bitmap = draai({g.argumenten[0], g.bmpUitvoer});
            EXPECT_EQ(vector.code, bitmap.code);
            EXPECT_EQ(vector.fouten, bitmap.fouten);
            EXPECT_EQ(fs::exists(uit), fs::exists(g.bmpUitvoer));
        }
        // A target that is a directory.
        const std::string map = in(std::string("map") + soort);
        const Uitkomst u = draai({voorbeeld, map});
        EXPECT_EQ(u.code, 1);
        EXPECT_EQ(u.fouten, "Cannot create file " + map + ".\n");
        EXPECT_TRUE(fs::is_directory(map));
    }
    // The picture drawn before the failure: the frame and the first block.
    ASSERT_EQ(draai({tweedeBlok, in("uit.svg")}).code, 1);
    ASSERT_EQ(draai({tweedeBlok, in("uit.bmp")}).code, 1);
    ASSERT_EQ(draai("rsvg-convert", {in("uit.svg"), "-o", in("uit-svg.png")}).code, 0);
    Opname opname;
    neemOp(tweedeBlok, opname);
    EXPECT_EQ(verschillen(alsRgb(QImage(QString::fromStdString(in("uit.bmp")))),
                          alsRgb(QImage(QString::fromStdString(in("uit-svg.png")))), labelvakken(opname.tekening)),
              std::vector<std::string>{});
    // Nothing is left beside the files.
    for (const auto& e : fs::directory_iterator(map))
        EXPECT_EQ(e.path().extension() == ".tmp", false) << e.path();
}

// Labels in any script are text a reader finds: characters the face has, in
// either direction, and characters it lacks, which show its missing glyph.
// The pictures' lines stay those of the bitmap.
TEST_F(Vector, LabelsInElkSchriftAlsTekst)
{
    const std::vector<std::string> namen = {
        "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1",                  // Αθήνα, Greek
        "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",        // Москва, Cyrillic
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",                          // שלום, right to left
        "\xE6\x9D\xB1\xE4\xBA\xAC\xE9\xA7\x85",                      // 東京駅, not in the face
        "Griffioen",                                                      // a ligature's letters
        "A\xF0\x9D\x84\x9E" "B",                                         // beyond 16 bits
        "Z\xC3\xBCrich",                                                 // Latin-1
        "\xD4\xB5\xD6\x80\xD6\x87\xD5\xA1\xD5\xB6",                  // Երևան, from a fallback face
    };
    std::string plan = "Stations in elk schrift\n#begintijd=6:00\n#eindtijd=8:00\n#dpkm=20\n#dphr=180\n\n";
    for (std::size_t i = 0; i < namen.size(); ++i)
        plan += namen[i] + " " + std::to_string(3 * i) + "\n";
    plan += "\n@ 0x0kR 1x60kG\n";
    for (std::size_t i = 0; i < namen.size(); ++i)
        plan += namen[i] + " 6:" + std::to_string(10 + 3 * i) + " 7:" + std::to_string(40 - 3 * i) + "\n";
    const std::string pad = schrijf("schrift.txt", plan);
    ASSERT_EQ(draai({pad, in("schrift.bmp")}).code, 0);

    // On paper, then on a page of its own size, which is compared with the bitmap below.
    for (const std::vector<std::string>& opties :
         {std::vector<std::string>{"--page", "A4", "--landscape"}, std::vector<std::string>{}}) {
        SCOPED_TRACE(opties.empty() ? "own size" : "A4");
        std::vector<std::string> argumenten = opties;
        argumenten.push_back(pad);
        argumenten.push_back(in("schrift.pdf"));
        const Uitkomst u = draai(argumenten);
        ASSERT_EQ(u.code, 0) << u.fouten;
        EXPECT_EQ(u.fouten, "");
        EXPECT_EQ(verwijzingsfouten(in("schrift.pdf")), std::vector<std::string>{});
        const Uitkomst info = draai("pdfinfo", {in("schrift.pdf")});
        EXPECT_EQ(info.code, 0);
        EXPECT_EQ(info.fouten, "");
        const Uitkomst raster =
            draai("pdftoppm", {"-r", "96", "-png", "-singlefile", in("schrift.pdf"), in("schrift")});
        EXPECT_EQ(raster.code, 0);
        EXPECT_EQ(raster.fouten, "");
        const Uitkomst tekst = draai("pdftotext", {in("schrift.pdf"), "-"});
        EXPECT_EQ(tekst.fouten, "");
        for (const std::string& naam : namen)
            EXPECT_NE(tekst.uitvoer.find(naam), std::string::npos) << naam << " not in:\n" << tekst.uitvoer;
        // Every face is embedded as a subset with its characters.
        const Uitkomst fonts = draai("pdffonts", {in("schrift.pdf")});
        EXPECT_EQ(fonts.fouten, "");
        std::istringstream regels(fonts.uitvoer);
        std::string regel;
        int lettertypen = 0;
        for (int nr = 0; std::getline(regels, regel); ++nr) {
            if (nr < 2)
                continue;
            ++lettertypen;
            EXPECT_NE(regel.find("CID TrueType      Identity-H       yes yes yes"), std::string::npos) << regel;
            // A subset's name starts with six capitals and a plus.
            EXPECT_TRUE(regel.size() > 7 && regel[6] == '+' &&
                        std::all_of(regel.begin(), regel.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
                << regel;
        }
        EXPECT_GE(lettertypen, 1);
    }

    Opname opname;
    neemOp(pad, opname);
    const QImage bitmap = alsRgb(QImage(QString::fromStdString(in("schrift.bmp"))));
    const QImage beeld = alsRgb(QImage(QString::fromStdString(in("schrift.png"))));
    EXPECT_EQ(verschillen(bitmap, beeld, labelvakken(opname.tekening)), std::vector<std::string>{});
    EXPECT_EQ(labelsZonderTekst(bitmap, beeld, opname.tekening), std::vector<std::string>{});
}

// The title is the document's title and the text above each page, whatever
// characters it holds; those a PDF string escapes come back as they were.
TEST_F(Vector, TitelMetTekensDieEenPdfOmschrijft)
{
    const std::string voorbeeld = std::string(TIJDWEG_VOORBEELDEN) + "/voorbeeld.txt";
    for (const std::string titel : {"Lijn (A) \\ B", "((open", "slot)) \\", "a\\)b\\(c",
                                    "Z\xC3\xBCrich \xE2\x80\x93 Gen\xC3\xA8ve (CH)",
                                    "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 \\ \xF0\x9D\x84\x9E"}) {
        SCOPED_TRACE(titel);
        const Uitkomst u = draai({"--title", titel, voorbeeld, in("t.pdf")});
        ASSERT_EQ(u.code, 0) << u.fouten;
        EXPECT_EQ(verwijzingsfouten(in("t.pdf")), std::vector<std::string>{});
        const Uitkomst info = draai("pdfinfo", {in("t.pdf")});
        EXPECT_EQ(info.fouten, "");
        EXPECT_NE(info.uitvoer.find("Title:           " + titel + "\n"), std::string::npos) << info.uitvoer;
        EXPECT_NE(info.uitvoer.find("Creator:         tijdweg\n"), std::string::npos) << info.uitvoer;
        const Uitkomst tekst = draai("pdftotext", {in("t.pdf"), "-"});
        EXPECT_NE(tekst.uitvoer.find(titel), std::string::npos) << tekst.uitvoer;
        EXPECT_NE(tekst.uitvoer.find("6:00\xE2\x80\x93" "8:00"), std::string::npos) << tekst.uitvoer;
    }
}

TEST_F(Vector, Paginaopties)
{
    const std::string voorbeeld = std::string(TIJDWEG_VOORBEELDEN) + "/voorbeeld.txt";
    const struct {
        std::vector<std::string> argumenten;
        std::string melding;  // the first line of standard error
    } gevallen[] = {
        {{"--page", "A3", voorbeeld, in("a.svg")},
         "tijdweg-render: " + in("a.svg") + ": --page, --landscape, --hours-per-page and --title are for .pdf files only"},
        {{"--landscape", voorbeeld, in("a.bmp")},
         "tijdweg-render: " + in("a.bmp") + ": --page, --landscape, --hours-per-page and --title are for .pdf files only"},
        {{"--page", "A5", voorbeeld, in("a.pdf")}, "tijdweg-render: unknown paper size A5 (A4, A3, A2, A1 or A0)"},
        {{"--page=a4", voorbeeld, in("a.pdf")}, "tijdweg-render: unknown paper size a4 (A4, A3, A2, A1 or A0)"},
        {{voorbeeld, in("a.pdf"), "--page"}, "tijdweg-render: --page needs a paper size"},
        {{"--hours-per-page", "0", voorbeeld, in("a.pdf")},
         "tijdweg-render: --hours-per-page takes a whole number of hours from 1 to 1000, not 0"},
        {{"--hours-per-page=2x", voorbeeld, in("a.pdf")},
         "tijdweg-render: --hours-per-page takes a whole number of hours from 1 to 1000, not 2x"},
        {{"--title", voorbeeld, in("a.pdf")}, "Usage: tijdweg-render [--help] [--version] INPUT OUTPUT"},
    };
    for (const auto& g : gevallen) {
        const Uitkomst u = draai(g.argumenten);
        EXPECT_EQ(u.code, 2) << g.melding;
        EXPECT_EQ(u.fouten.substr(0, u.fouten.find('\n')), g.melding);
        EXPECT_FALSE(fs::exists(in("a.pdf")));
    }
    // Given rightly, in either form, they shape the pages.
    const Uitkomst u = draai({"--page=A4", "--landscape", "--hours-per-page=1", "--title", "Eigen titel", voorbeeld,
                              in("a.pdf")});
    ASSERT_EQ(u.code, 0) << u.fouten;
    const Uitkomst info = draai("pdfinfo", {in("a.pdf")});
    EXPECT_NE(info.uitvoer.find("Pages:           2\n"), std::string::npos) << info.uitvoer;
    EXPECT_NE(info.uitvoer.find("842 x 595 pts (A4)"), std::string::npos) << info.uitvoer;
    EXPECT_NE(draai("pdftotext", {in("a.pdf"), "-"}).uitvoer.find("Eigen titel"), std::string::npos);
}

} // namespace
