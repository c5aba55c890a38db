// The TrueType subset a PDF embeds: read back by FreeType (through
// QRawFont), each glyph of it must have the outline and advance of the glyph
// it was taken from, composites included; tables that do not hold together
// make the face unusable rather than a broken file.

#include "qtglyph/Truetype.h"
#include "qtglyph/Vectorschilder.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tijdweg {
namespace {

std::uint32_t leesU16(const std::string& s, std::size_t plek)
{
    return (std::uint32_t{static_cast<std::uint8_t>(s.at(plek))} << 8) | static_cast<std::uint8_t>(s.at(plek + 1));
}

std::uint32_t leesU32(const std::string& s, std::size_t plek)
{
    return (leesU16(s, plek) << 16) | leesU16(s, plek + 2);
}

void zetU16(std::string& s, std::size_t plek, std::uint32_t waarde)
{
    s.at(plek) = static_cast<char>(waarde >> 8);
    s.at(plek + 1) = static_cast<char>(waarde & 0xFF);
}

// The tables of the labels' face, which tests can change before reading.
class Truetypetest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bron = QRawFont::fromFont(vectorLettertype());
        ASSERT_TRUE(bron.isValid());
        for (const char* tag : {"head", "hhea", "maxp", "loca", "glyf", "hmtx", "OS/2", "post", "name", "cvt ", "fpgm",
                                "prep"})
            tabellen[tag] = bron.fontTable(tag).toStdString();
        ASSERT_FALSE(tabellen["glyf"].empty()) << "the labels' face has no TrueType outlines";
    }

    Truetype lees() const
    {
        return Truetype([this](const char* tag) {
            const auto t = tabellen.find(tag);
            return t == tabellen.end() ? std::string() : t->second;
        });
    }

    std::vector<std::uint32_t> glyphsVan(const QString& tekst) const
    {
        std::vector<std::uint32_t> glyphs{0};
        for (const quint32 g : bron.glyphIndexesForString(tekst))
            if (std::find(glyphs.begin(), glyphs.end(), g) == glyphs.end())
                glyphs.push_back(g);
        return glyphs;
    }

    // Where glyph `glyph` lies in the glyf table, from the loca table.
    std::pair<std::size_t, std::size_t> plekVan(std::uint32_t glyph) const
    {
        const std::string& loca = tabellen.at("loca");
        if (leesU16(tabellen.at("head"), 50) != 0)
            return {leesU32(loca, 4 * glyph), leesU32(loca, 4 * glyph + 4)};
        return {2 * leesU16(loca, 2 * glyph), 2 * leesU16(loca, 2 * glyph + 2)};
    }

    QRawFont bron;
    std::map<std::string, std::string, std::less<>> tabellen;
};

TEST_F(Truetypetest, DeelHeeftDeOmtrekkenEnBreedtesVanZijnGlyphs)
{
    const Truetype face = lees();
    ASSERT_TRUE(face.bruikbaar());
    const struct {
        const char* naam;
        QString tekst;
    } gevallen[] = {
        {"simple glyphs", QStringLiteral("Rtd Gouda")},
        // é, Å, ǻ and ḗ are composites whose parts are not asked for.
        {"composites", QString::fromUtf8("éÅǻḗ")},
        {"composites and their parts", QString::fromUtf8("eéAÅ")},
        {"other scripts", QString::fromUtf8("Αθήνα Москва שלום")},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::vector<std::uint32_t> glyphs = glyphsVan(g.tekst);
        const std::string deel = face.deel(glyphs);
        const QRawFont gelezen(QByteArray::fromStdString(deel), bron.pixelSize());
        ASSERT_TRUE(gelezen.isValid());
        // Only the glyphs asked for and the parts of composites; no hinting.
        const std::uint32_t aantal = leesU16(gelezen.fontTable("maxp").toStdString(), 4);
        EXPECT_GE(aantal, glyphs.size());
        EXPECT_LE(aantal, glyphs.size() * 3);
        EXPECT_TRUE(gelezen.fontTable("fpgm").isEmpty());
        EXPECT_LT(deel.size(), tabellen["glyf"].size() / 20);
        // The whole file sums to the value its head's adjustment aims at.
        std::uint32_t som = 0;
        ASSERT_EQ(deel.size() % 4, 0u);
        for (std::size_t i = 0; i < deel.size(); i += 4)
            som += leesU32(deel, i);
        EXPECT_EQ(som, 0xB1B0AFBAu);

        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            SCOPED_TRACE("glyph " + std::to_string(glyphs[i]));
            EXPECT_EQ(gelezen.pathForGlyph(static_cast<quint32>(i)), bron.pathForGlyph(glyphs[i]));
            EXPECT_EQ(gelezen.advancesForGlyphIndexes(QList<quint32>{static_cast<quint32>(i)}, QRawFont::UseDesignMetrics),
                      bron.advancesForGlyphIndexes(QList<quint32>{glyphs[i]}, QRawFont::UseDesignMetrics));
            EXPECT_EQ(face.voortgang(glyphs[i]), leesU16(tabellen["hmtx"], 4 * std::min<std::size_t>(
                                                                                glyphs[i], leesU16(tabellen["hhea"], 34) - 1)));
        }
    }
}

TEST_F(Truetypetest, OnbruikbareTabellen)
{
    const struct {
        const char* naam;
        std::function<void(std::map<std::string, std::string, std::less<>>&)> verander;
    } gevallen[] = {
        {"no outlines", [](auto& t) { t.erase("glyf"); }},
        {"no glyph index", [](auto& t) { t.erase("loca"); }},
        {"a head without its magic number", [](auto& t) { t["head"][12] = 0; }},
        {"no units per em", [](auto& t) { zetU16(t["head"], 18, 0); }},
        {"an index shorter than the glyphs", [](auto& t) { t["loca"].resize(t["loca"].size() / 2); }},
        {"no glyphs", [](auto& t) { zetU16(t["maxp"], 4, 0); }},
        {"metrics shorter than they say", [](auto& t) { t["hmtx"].resize(8); }},
        {"a licence that forbids embedding", [](auto& t) { zetU16(t["OS/2"], 8, 0x0002); }},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        SetUp();
        g.verander(tabellen);
        EXPECT_FALSE(lees().bruikbaar());
    }
}

// A composite that names a glyph the face does not have is left empty; the
// others keep their outlines.
TEST_F(Truetypetest, KapotteSamenstellingBlijftLeeg)
{
    const std::vector<std::uint32_t> glyphs = glyphsVan(QString::fromUtf8("Ré"));
    ASSERT_EQ(glyphs.size(), 3u);
    const auto [begin, eind] = plekVan(glyphs[2]);
    ASSERT_LT(static_cast<std::int16_t>(leesU16(tabellen["glyf"], begin)), 0) << "é is no composite";
    zetU16(tabellen["glyf"], begin + 12, 0xFFF0);  // its first part's glyph
    const Truetype face = lees();
    ASSERT_TRUE(face.bruikbaar());
    const QRawFont gelezen(QByteArray::fromStdString(face.deel(glyphs)), bron.pixelSize());
    ASSERT_TRUE(gelezen.isValid());
    EXPECT_EQ(gelezen.pathForGlyph(1), bron.pathForGlyph(glyphs[1]));
    EXPECT_TRUE(gelezen.pathForGlyph(2).isEmpty());
    EXPECT_FALSE(bron.pathForGlyph(glyphs[2]).isEmpty());
}

} // namespace
} // namespace tijdweg
