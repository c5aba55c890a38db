// tijdweg-maak-atlas OUT.cpp: draws every printable character of the label
// face (of the scripts Europe's timetables are written in) on its own and
// writes the ink as a C++ table, so that the renderer can put labels
// together without loading Qt. The table names the face's file as it was,
// so that the renderer can tell when it has changed since.

#include "diagram/Glyphbron.h"
#include "glyphatlas/Atlas.h"
#include "qtglyph/QtGlyphbron.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <string>
#include <vector>

namespace {

using namespace tijdweg;

// Whether a text shows `c` as a character of its own: not a control, a
// format character (the soft hyphen, joiners), a line or paragraph
// separator, a private or unassigned code point, or a mark that the font
// puts on the character before it.
bool isZelfstandig(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

// The blocks whose characters the atlas takes where the face itself has
// them: the Latin letters with their extensions, Greek, Cyrillic, and the
// punctuation, currency and letter-like signs written with them. A face of
// many thousand characters (the fallback face) still makes a table of
// about fifteen hundred.
constexpr char32_t blokken[][2] = {
    {0x00A0, 0x024F},  // Latin-1 Supplement, Latin Extended-A and -B
    {0x02B0, 0x02FF},  // spacing modifier letters (the caron, the breve)
    {0x0370, 0x052F},  // Greek, Cyrillic and its supplement
    {0x1E00, 0x1EFF},  // Latin Extended Additional
    {0x2000, 0x20CF},  // general punctuation, super- and subscripts, currency
    {0x2100, 0x214F},  // letter-like symbols
};

// The characters a label's bytes can decode to in the single-byte code page
// (whatever face draws them), and those of the blocks above that the face
// has, each shown on its own.
std::vector<char32_t> tekens(const QFont& lettertype)
{
    std::vector<char32_t> uit;
    for (int b = 0x20; b <= 0xFF; ++b) {
        const char byte = static_cast<char>(b);
        const std::u32string t = decodeerLabel(std::string_view(&byte, 1));
        if (t.size() == 1 && isZelfstandig(t[0]))
            uit.push_back(t[0]);
    }
    // The face Qt prefers for the font: the one whose characters are drawn
    // without falling back to another.
    const QRawFont gezicht = QRawFont::fromFont(lettertype);
    for (const auto& blok : blokken)
        for (char32_t c = blok[0]; c <= blok[1]; ++c)
            if (isZelfstandig(c) && gezicht.supportsCharacter(static_cast<uint>(c)))
                uit.push_back(c);
    std::sort(uit.begin(), uit.end());
    uit.erase(std::unique(uit.begin(), uit.end()), uit.end());
    return uit;
}

// A C++ string literal of `tekst`, whatever bytes it holds.
std::string alsLetterlijk(std::string_view tekst)
{
    std::string uit = "\"";
    for (const char c : tekst) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F || c == '"' || c == '\\' || c == '?') {
            char octaal[5];
            std::snprintf(octaal, sizeof octaal, "\\%03o", b);
            uit += octaal;
        } else {
            uit += c;
        }
    }
    return uit + "\"";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: tijdweg-maak-atlas OUT.cpp\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    meldAlleenEchteFouten();
    QGuiApplication app(argc, argv);

    // The file is looked at before Qt reads it, so that the atlas records
    // the face it was drawn from.
    const Lettertypebestand bestand = bekijkLettertype(labelLettertypebestand());
    const QFont lettertype = labelLettertype();
    const QFontMetrics maten(lettertype);
    const int hoogte = std::max(1, maten.height());
    constexpr int marge = 16;  // room for ink left and right of the pen

    std::string tabel;
    std::vector<Atlasteken> atlastekens;
    std::vector<std::uint8_t> inkt;
    QtGlyphbron lettertypeZelf;
    const std::vector<char32_t> alle = tekens(lettertype);
    for (const char32_t c : alle) {
        const QString tekst = QString::fromUcs4(&c, 1);
        const int voortgang = maten.horizontalAdvance(tekst);
        const Tekstmasker beeld = lettertypeZelf.inktVan(tekst, voortgang + 2 * marge, marge);
        const auto isInkt = [&](int x, int y) { return beeld.inkt[static_cast<std::size_t>(y) * beeld.breedte + x] != 0; };
        int eerste = beeld.breedte;
        int laatste = -1;
        for (int y = 0; y < hoogte; ++y)
            for (int x = 0; x < beeld.breedte; ++x)
                if (isInkt(x, y)) {
                    eerste = std::min(eerste, x);
                    laatste = std::max(laatste, x);
                }
        const int breedte = laatste >= eerste ? laatste - eerste + 1 : 0;
        if (eerste == 0 || laatste == beeld.breedte - 1) {
            std::cerr << "tijdweg-maak-atlas: the ink of U+" << std::hex << static_cast<unsigned>(c)
                      << " reaches the margin\n";
            return 1;
        }
        atlastekens.push_back(Atlasteken{c, voortgang, breedte ? eerste - marge : 0, breedte,
                                         static_cast<std::uint32_t>(inkt.size())});
        for (int y = 0; y < hoogte; ++y)
            for (int x = 0; x < breedte; ++x)
                inkt.push_back(isInkt(eerste + x, y) ? 1 : 0);
    }

    // Every pair put together from the table is compared with the font's
    // own drawing of it; the pairs that differ are listed.
    class GeenReserve final : public Glyphbron {
    public:
        Tekstmasker maakMasker(std::u32string_view) override { throw std::logic_error("not in the atlas"); }
    } geenReserve;
    const Atlas voorlopig{hoogte, atlastekens.data(), atlastekens.size(), inkt.data(), nullptr, 0, bestand};
    Atlasglyphbron samengesteld(voorlopig, [&]() -> Glyphbron& { return geenReserve; });
    std::vector<std::uint64_t> paren;
    for (const char32_t a : alle)
        for (const char32_t b : alle) {
            const std::u32string paar{a, b};
            const Tekstmasker m1 = samengesteld.maakMasker(paar);
            const Tekstmasker m2 = lettertypeZelf.maakMasker(paar);
            if (m1.breedte != m2.breedte || m1.hoogte != m2.hoogte || m1.inkt != m2.inkt)
                paren.push_back(std::uint64_t{a} << 32 | b);
        }

    // A listed pair that the font draws as one of the characters (a
    // ligature) is listed with it too, for the page, which has no font to
    // ask.
    std::vector<Tekstmasker> enkel;
    for (const char32_t c : alle)
        enkel.push_back(samengesteld.maakMasker(std::u32string(1, c)));
    std::vector<Samentrekking> samentrekkingen;
    for (const std::uint64_t p : paren) {
        const std::u32string paar{static_cast<char32_t>(p >> 32), static_cast<char32_t>(p & 0xFFFFFFFF)};
        const Tekstmasker m = lettertypeZelf.maakMasker(paar);
        for (std::size_t i = 0; i < alle.size(); ++i)
            if (enkel[i].breedte == m.breedte && enkel[i].hoogte == m.hoogte && enkel[i].inkt == m.inkt) {
                samentrekkingen.push_back(Samentrekking{p, alle[i]});
                break;
            }
    }

    for (const Atlasteken& t : atlastekens)
        tabel += "    {" + std::to_string(t.teken) + ", " + std::to_string(t.voortgang) + ", " +
                 std::to_string(t.links) + ", " + std::to_string(t.breedte) + ", " + std::to_string(t.begin) + "},\n";

    std::ofstream uit(argv[1], std::ios::binary);
    uit << "// Generated by tijdweg-maak-atlas from the label face; do not edit.\n"
           "#include \"glyphatlas/Atlas.h\"\n\n"
           "namespace tijdweg {\nnamespace {\n\n"
           "const Atlasteken tekens[] = {\n"
        << tabel
        << "};\n\n"
           "const std::uint8_t inkt[] = {";
    for (std::size_t i = 0; i < inkt.size(); ++i)
        uit << (i % 64 == 0 ? "\n    " : "") << int{inkt[i]} << ',';
    uit << "\n    0};\n\n"
           "const std::uint64_t paren[] = {";
    for (const std::uint64_t p : paren)
        uit << "\n    " << p << "u,";
    uit << "\n    0};\n\n"
           "const Samentrekking samentrekkingen[] = {";
    for (const Samentrekking& t : samentrekkingen)
        uit << "\n    {" << t.paar << "u, " << static_cast<std::uint32_t>(t.teken) << "},";
    uit << "\n    {}};\n\n} // namespace\n\n"
        << "const Atlas labelAtlas{" << hoogte << ", tekens, sizeof tekens / sizeof tekens[0], inkt, paren, "
        << paren.size() << ",\n    Lettertypebestand{" << alsLetterlijk(bestand.pad) << ", " << bestand.grootte << ", "
        << bestand.tijd << ", " << bestand.inhoud << "u},\n    samentrekkingen, " << samentrekkingen.size()
        << "};\n\n"
        << "} // namespace tijdweg\n";
    uit.close();
    if (!uit) {
        std::cerr << "tijdweg-maak-atlas: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
