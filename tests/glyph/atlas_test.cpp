// Labels put together from the atlas must be the very ink the font draws
// for the whole text, or the renderer's pictures would differ from the
// window's.

#include "glyphatlas/Atlas.h"
#include "qtglyph/QtGlyphbron.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <random>
#include <string>

namespace tijdweg {
namespace {

// The font itself, counting the texts the atlas leaves to it.
class Telreserve final : public Glyphbron {
public:
    QtGlyphbron qt;
    int gevraagd = 0;
    Tekstmasker maakMasker(std::u32string_view tekst) override
    {
        ++gevraagd;
        return qt.maakMasker(tekst);
    }
};

// A source that records what it was asked.
class Reserve final : public Glyphbron {
public:
    std::u32string gevraagd;
    Tekstmasker maakMasker(std::u32string_view tekst) override
    {
        gevraagd = tekst;
        return Tekstmasker{1, 1, {1}};
    }
};

class Atlastest : public ::testing::Test {
protected:
    Telreserve reserve;
    Atlasglyphbron atlas{labelAtlas, [this]() -> Glyphbron& { return reserve; }};
    QtGlyphbron qt;

    std::u32string tekens() const
    {
        std::u32string alle;
        for (std::size_t i = 0; i < labelAtlas.aantal; ++i)
            alle += labelAtlas.tekens[i].teken;
        return alle;
    }

    // Compares one text, with its code points in the message.
    void vergelijk(const std::u32string& tekst)
    {
        const Tekstmasker a = atlas.maakMasker(tekst);
        const Tekstmasker q = qt.maakMasker(tekst);
        std::string naam;
        for (const char32_t c : tekst)
            naam += "U+" + std::to_string(static_cast<unsigned>(c)) + " ";
        ASSERT_EQ(a.breedte, q.breedte) << naam;
        ASSERT_EQ(a.hoogte, q.hoogte) << naam;
        ASSERT_EQ(a.inkt, q.inkt) << naam;
    }
};

TEST_F(Atlastest, BevatDeDrukbareTekensVanDeCodetabel)
{
    const std::u32string alle = tekens();
    for (const char32_t c : std::u32string(U"0123456789:AZaz#-.,()\u00e9\u00eb\u00fc\u00df\u20ac\u2019"))
        EXPECT_NE(alle.find(c), std::u32string::npos) << static_cast<unsigned>(c);
    EXPECT_EQ(alle.find(U'\t'), std::u32string::npos);
    EXPECT_EQ(alle.find(char32_t{0xAD}), std::u32string::npos);
    // Nor a mark the font puts on the letter before it, nor a joiner.
    EXPECT_EQ(alle.find(char32_t{0x301}), std::u32string::npos);
    EXPECT_EQ(alle.find(char32_t{0x200D}), std::u32string::npos);
}

// The letters of the scripts the face draws besides Windows-1252: each
// alphabet is in the atlas, and drawn from it as the font draws it.
TEST_F(Atlastest, AlfabettenVanHetLettertypeUitDeAtlas)
{
    const struct {
        const char* taal;
        std::u32string letters;
    } alfabetten[] = {
        {"Polish", U"ĄąĆćĘęŁłŃńÓóŚśŹź"
                   U"Żż"},
        {"Czech and Slovak", U"ČčĎďĚěŇňŘřŠšŤť"
                             U"ŮůŽžĹĺĽľŔŕÝý"},
        {"Turkish", U"ĞğİıŞşÇçÖöÜü"},
        {"Hungarian, Romanian, Baltic", U"ŐőŰűĂăŢţĀāĒē"
                                        U"ĪīŪūĖėĮįŲųĢģ"
                                        U"ĶķĻļŅņĐđ"},
        {"Greek", U"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠ"
                  U"ΡΣΤΥΦΧΨΩαβγδεζηθ"
                  U"ικλμνξοπρςστυφχψ"
                  U"ωΆΈΉΊΌΎΏάέήίόύώΪ"
                  U"Ϋϊϋΐΰ"},
        {"Russian", U"АБВГДЕЁЖЗИЙКЛМНО"
                    U"ПРСТУФХЦЧШЩЪЫЬЭЮ"
                    U"Яабвгдеёжзийклмн"
                    U"опрстуфхцчшщъыьэ"
                    U"юя"},
        {"Ukrainian, Belarusian, Serbian, Macedonian", U"ЄєІіЇїҐґЎў"
                                                       U"ЂђЈјЉљЊњЋћ"
                                                       U"ЏџЃѓЅѕЌќ"},
    };
    const std::u32string alle = tekens();
    for (const auto& a : alfabetten) {
        SCOPED_TRACE(a.taal);
        for (const char32_t c : a.letters)
            EXPECT_NE(alle.find(c), std::u32string::npos) << "U+" << std::hex << static_cast<unsigned>(c);
        vergelijk(a.letters);
    }
    for (const char32_t* tekst : {U"Łódź", U"Přerov", U"Ústí", U"İzmir",
                                  U"Eskişehir", U"Αθήνα", U"Москва",
                                  U"Київ", U"Beograd-Јајинци № 3"})
        vergelijk(tekst);
    EXPECT_EQ(reserve.gevraagd, 0);
}

TEST_F(Atlastest, ElkTekenEnElkPaarGelijkAanHetLettertype)
{
    const std::u32string alle = tekens();
    vergelijk(U"");
    for (const char32_t a : alle) {
        vergelijk(std::u32string(1, a));
        for (const char32_t b : alle)
            vergelijk(std::u32string{a, b});
        if (HasFatalFailure())
            return;
    }
    // Only the pairs the font draws as one glyph were left to it; all
    // others came from the atlas.
    EXPECT_EQ(reserve.gevraagd, static_cast<int>(labelAtlas.paarAantal));
    EXPECT_LE(labelAtlas.paarAantal, alle.size());
}

TEST_F(Atlastest, LangereTekstenGelijkAanHetLettertype)
{
    for (const char32_t* tekst : {U"6:00", U"12:30", U"Ks", U"Utlr", U"Zp 12,5", U"Br\u00fcssel-\u00c9tang \u20ac"})
        vergelijk(tekst);
    EXPECT_EQ(reserve.gevraagd, 0);
    const std::u32string alle = tekens();
    std::mt19937 toeval(1215);
    for (int i = 0; i < 3000 && !HasFatalFailure(); ++i) {
        std::u32string tekst;
        const int lengte = 3 + static_cast<int>(toeval() % 30);
        for (int j = 0; j < lengte; ++j)
            tekst += alle[toeval() % alle.size()];
        vergelijk(tekst);
    }
}

// Without the font (the page), a pair the font draws as one character is
// drawn as that character: in any text, as the font draws it.
TEST_F(Atlastest, SamentrekkingenZoalsHetLettertype)
{
    Atlas zonderParen = labelAtlas;
    zonderParen.paarAantal = 0;
    Reserve geen;
    Atlasglyphbron zonderLettertype(zonderParen, [&]() -> Glyphbron& { return geen; });
    for (std::size_t i = 0; i < labelAtlas.samentrekkingAantal; ++i) {
        const std::uint64_t p = labelAtlas.samentrekkingen[i].paar;
        const char32_t a = static_cast<char32_t>(p >> 32);
        const char32_t b = static_cast<char32_t>(p & 0xFFFFFFFF);
        for (const std::u32string& tekst :
             {std::u32string{a, b}, std::u32string{U'x', a, b, U'y'}, std::u32string{a, a, b}, std::u32string{a, b, b},
              std::u32string{a, b, a, b}, std::u32string{U'\u0391', a, b, U'\u0416'}, std::u32string{U'1', a, b, U' '}}) {
            std::string naam;
            for (const char32_t c : tekst)
                naam += "U+" + std::to_string(static_cast<unsigned>(c)) + " ";
            const Tekstmasker m = zonderLettertype.maakMasker(trekSamen(labelAtlas, tekst));
            const Tekstmasker q = qt.maakMasker(tekst);
            EXPECT_EQ(m.breedte, q.breedte) << naam;
            EXPECT_EQ(m.inkt, q.inkt) << naam;
        }
    }
    EXPECT_EQ(geen.gevraagd, U"");
}

TEST(Atlas, TrekSamenVanLinksAf)
{
    const Samentrekking ab[] = {{std::uint64_t{U'a'} << 32 | U'b', U'X'}, {std::uint64_t{U'b'} << 32 | U'c', U'Y'}};
    Atlas atlas;
    atlas.samentrekkingen = ab;
    atlas.samentrekkingAantal = 2;
    const struct {
        std::u32string tekst, samen;
    } gevallen[] = {
        {U"", U""}, {U"a", U"a"}, {U"ab", U"X"}, {U"ba", U"ba"}, {U"aab", U"aX"}, {U"abb", U"Xb"},
        {U"abc", U"Xc"}, {U"bc", U"Y"}, {U"abab", U"XX"}, {U"xabcy", U"xXcy"}, {U"a\u4e2db", U"a\u4e2db"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(trekSamen(atlas, g.tekst), g.samen);
}

TEST(Atlas, TekenBuitenDeAtlasGaatNaarDeReserve)
{
    Reserve reserve;
    int gevraagd = 0;
    Atlasglyphbron atlas(labelAtlas, [&]() -> Glyphbron& {
        ++gevraagd;
        return reserve;
    });
    atlas.maakMasker(U"Ks");
    EXPECT_EQ(gevraagd, 0);
    const Tekstmasker m = atlas.maakMasker(U"K\u4e2ds");
    EXPECT_EQ(gevraagd, 1);
    EXPECT_EQ(reserve.gevraagd, U"K\u4e2ds");
    EXPECT_EQ(m.inkt, std::vector<std::uint8_t>{1});
    atlas.maakMasker(U"\t");
    EXPECT_EQ(reserve.gevraagd, U"\t");
}

} // namespace
} // namespace tijdweg
