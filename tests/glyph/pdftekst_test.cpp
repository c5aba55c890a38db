// Text in a PDF's content: glyphs of a face that may be embedded become text
// operators in a font the page names; glyphs of a face whose licence forbids
// embedding become their outlines, filled, where the glyphs stand.

#include "qtglyph/Pdfbestand.h"
#include "qtglyph/Pdftekst.h"
#include "qtglyph/Vectorschilder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTextLayout>

#include <sstream>
#include <string>
#include <vector>

namespace tijdweg {
namespace {

// The labels' face under another family name, its licence set to forbid
// embedding (OS/2 fsType 2).
QString verbodenFace()
{
    const QRawFont bron = QRawFont::fromFont(vectorLettertype());
    QByteArray data = QByteArray();
    // The file is put together again from its tables.
    const QByteArrayList tags = {"OS/2", "cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "post"};
    QList<QByteArray> tabellen;
    for (const QByteArray& tag : tags)
        tabellen.append(bron.fontTable(tag.constData()));
    // Every name of the family changes, in one byte per character and in two.
    QByteArray& name = tabellen[8];
    name.replace("Liberation", "Beperkting");
    name.replace(QByteArray("L\0i\0b\0e\0r\0a\0t\0i\0o\0n", 19), QByteArray("B\0e\0p\0e\0r\0k\0t\0i\0n\0g", 19));
    tabellen[0][8] = 0;
    tabellen[0][9] = 2;
    const auto u16 = [&data](int v) {
        data.append(static_cast<char>(v >> 8));
        data.append(static_cast<char>(v & 0xFF));
    };
    const auto u32 = [&u16](qint64 v) {
        u16(static_cast<int>(v >> 16));
        u16(static_cast<int>(v & 0xFFFF));
    };
    u32(0x00010000);
    u16(static_cast<int>(tags.size()));
    u16(128);
    u16(3);
    u16(static_cast<int>(tags.size()) * 16 - 128);
    qint64 plek = 12 + 16 * tags.size();
    for (qsizetype i = 0; i < tags.size(); ++i) {
        data.append(tags[i]);
        u32(0);
        u32(plek);
        u32(tabellen[i].size());
        plek += (tabellen[i].size() + 3) / 4 * 4;
    }
    for (QByteArray& t : tabellen) {
        data.append(t);
        data.append((4 - t.size() % 4) % 4, '\0');
    }
    const int id = QFontDatabase::addApplicationFontFromData(data);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

TEST(Pdftekst, GlyphsAlsTekstOfAlsOmtrek)
{
    const QString verboden = verbodenFace();
    ASSERT_EQ(verboden, QStringLiteral("Beperkting Sans"));
    QFont verbodenLetter(verboden);
    verbodenLetter.setPixelSize(labelPixels);
    const struct {
        const char* naam;
        QFont letter;
        bool alsTekst;
    } gevallen[] = {
        {"the labels' face", vectorLettertype(), true},
        {"a face that may not be embedded", verbodenLetter, false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QString tekst = QStringLiteral("Rtd");
        // Where Qt puts the glyphs, in the face it chose.
        QTextLayout opmaak(tekst, g.letter);
        opmaak.beginLayout();
        const QTextLine regel = opmaak.createLine();
        opmaak.endLayout();
        const QList<QGlyphRun> runs = opmaak.glyphRuns();
        ASSERT_EQ(runs.size(), 1);
        ASSERT_EQ(runs[0].rawFont().familyName(), g.letter.family());

        QBuffer uit;
        uit.open(QIODevice::WriteOnly);
        Pdfbestand bestand(uit);
        Pdftekst pdfTekst(bestand);
        std::string inhoud;
        std::vector<const Pdflettertype*> gebruikt;
        pdfTekst.zet(inhoud, tekst, g.letter, 10, 20, gebruikt);

        std::istringstream regels(inhoud);
        std::string r;
        int vullingen = 0;
        double links = 1e9;
        double rechts = -1e9;
        while (std::getline(regels, r)) {
            if (r == "f")
                ++vullingen;
            std::istringstream woorden(r);
            std::vector<std::string> delen;
            for (std::string w; woorden >> w;)
                delen.push_back(w);
            if (!delen.empty() && (delen.back() == "m" || delen.back() == "l" || delen.back() == "c"))
                for (std::size_t i = 0; i + 1 < delen.size(); i += 2) {
                    links = std::min(links, std::stod(delen[i]));
                    rechts = std::max(rechts, std::stod(delen[i]));
                }
        }
        if (g.alsTekst) {
            ASSERT_EQ(gebruikt.size(), 1u);
            EXPECT_NE(inhoud.find("BT\n/" + gebruikt[0]->naam() + " 11 Tf\n1 0 0 -1 10 20 Tm ["), std::string::npos)
                << inhoud;
            EXPECT_EQ(vullingen, 0) << inhoud;
        } else {
            EXPECT_TRUE(gebruikt.empty());
            EXPECT_EQ(inhoud.find("BT"), std::string::npos) << inhoud;
            // One outline for each glyph, within the line Qt laid out from x = 10.
            EXPECT_EQ(vullingen, 3) << inhoud;
            EXPECT_GE(links, 10.0);
            EXPECT_LE(rechts, 10 + regel.naturalTextWidth());
            EXPECT_GT(rechts, 10 + regel.naturalTextWidth() / 2);
        }
    }
}

} // namespace
} // namespace tijdweg
