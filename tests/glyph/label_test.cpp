// A long label costs what of it shows: only the characters that can reach
// into its box are laid out, and the box shows the very pixels it showed
// when the whole text was laid out.

#include "diagram/Rastervlak.h"
#include "glyphatlas/Atlas.h"
#include "qtglyph/QtGlyphbron.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <string>
#include <vector>

namespace tijdweg {
namespace {

// Passes texts on to another source, noting the longest it was asked to
// lay out; `heel` lays every text out whole, as before the cut.
class Telbron final : public Glyphbron {
public:
    Telbron(Glyphbron& bron, bool heel) : bron_(bron), heel_(heel) {}
    std::size_t langste = 0;
    Tekstmasker maakMasker(std::u32string_view tekst) override
    {
        langste = std::max(langste, tekst.size());
        return bron_.maakMasker(tekst);
    }
    std::size_t tekensVoor(std::u32string_view tekst, std::int64_t breedte) override
    {
        return heel_ ? tekst.size() : bron_.tekensVoor(tekst, breedte);
    }

private:
    Glyphbron& bron_;
    bool heel_;
};

std::vector<std::uint8_t> pixels(const Oppervlak& o)
{
    std::vector<std::uint8_t> uit;
    for (int y = 0; y < o.hoogte(); ++y)
        uit.insert(uit.end(), o.rij(y), o.rij(y) + o.rijLengte());
    return uit;
}

// Draws the text in a box 120 pixels wide on a surface 300 wide.
std::vector<std::uint8_t> teken(Glyphbron& bron, const std::string& tekst, std::int32_t x)
{
    Rastervlak vlak(&bron);
    vlak.zetGrootte(300, 40);
    vlak.tekstInVak(Vak{10, 5, 130, 30}, x, 8, tekst);
    return pixels(*vlak.bitmap());
}

TEST(Label, LangeTekstAlleenZichtbaarDeelOpgemaakt)
{
    QtGlyphbron qt;
    Atlasglyphbron atlas(labelAtlas, [&qt]() -> Glyphbron& { return qt; });
    struct Geval {
        const char* naam;
        Glyphbron& bron;
        std::string tekst;
        std::int32_t x;
    };
    const std::string lang = std::string(200000, 'L') + "Ks";
    std::string gemengd;
    for (int i = 0; i < 20000; ++i)
        gemengd += "Mb \xc3\xa9 12,5 ";
    // A CJK character the atlas lacks: the font lays the text out.
    const std::string buitenAtlas = "K\xe4\xb8\xad" + std::string(3000, 'w');
    const Geval gevallen[] = {
        {"atlas, one letter", atlas, lang, 12},
        {"atlas, words and accents", atlas, gemengd, 12},
        {"atlas, text starting left of the box", atlas, gemengd, -400},
        {"font, a character the atlas lacks", atlas, buitenAtlas, 12},
        {"font itself", qt, gemengd, 12},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Telbron heel(g.bron, true);
        Telbron kort(g.bron, false);
        EXPECT_EQ(teken(kort, g.tekst, g.x), teken(heel, g.tekst, g.x));
        // The box and what lies left of it, with room for ink reaching
        // back, is a few hundred characters at most.
        EXPECT_LT(kort.langste, 600u);
        EXPECT_GT(heel.langste, 2000u);
    }
}

TEST(Label, KorteTekstHeel)
{
    // A text that fits is laid out whole, and kept for the next box.
    QtGlyphbron qt;
    Atlasglyphbron atlas(labelAtlas, [&qt]() -> Glyphbron& { return qt; });
    Telbron kort(atlas, false);
    Telbron heel(atlas, true);
    EXPECT_EQ(teken(kort, "Ks 12,5", 12), teken(heel, "Ks 12,5", 12));
    EXPECT_EQ(kort.langste, 7u);
}

} // namespace
} // namespace tijdweg
