// The picture after an edit in it, drawn again only where the edit changed
// it: pasted into the picture before, it must be the picture of the new
// text, pixel for pixel, for edits of every kind in the examples and in
// files where reading a block on its own could go wrong.

#include "core/TestHulp.h"
#include "diagram/Bewerkbeeld.h"
#include "diagram/Diagram.h"
#include "timetable/Bewerking.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace tijdweg {
namespace {

using Soort = Bewerking::Soort;

// A reading as the page makes it: the diagram draws through the map of its
// services and the recording into the bitmap.
struct Lezing {
    test::BlokGlyphbron glyphs;
    Rastervlak raster{&glyphs};
    Opname opname{raster};
    Raakkaart kaart{opname};
    Diagram diagram{kaart};
    Leesnotities notities{kaart};

    explicit Lezing(std::string_view tekst)
    {
        kaart.volg(diagram);
        diagram.zetLeeswaarnemer(&notities);
        diagram.herteken = [this] { opname.sluitDeel(kaart.kopRegel()); };
        diagram.herstel();
        diagram.leesTekst(tekst);
    }
    Vorigbeeld beeld() const { return Vorigbeeld{diagram, kaart, opname, notities}; }
};

std::vector<std::uint8_t> puntenVan(const Oppervlak& o)
{
    std::vector<std::uint8_t> uit;
    for (int y = 0; y < o.hoogte(); ++y)
        uit.insert(uit.end(), o.rij(y), o.rij(y) + o.rijLengte());
    return uit;
}

// The picture before with the part drawn again pasted in.
std::vector<std::uint8_t> geplakt(const Oppervlak& voor, const Beelddeel& deel)
{
    std::vector<std::uint8_t> punten = puntenVan(voor);
    const std::size_t rij = voor.rijLengte();
    const std::size_t breedte = static_cast<std::size_t>(deel.vak.rechts - deel.vak.links) * 3;
    for (int y = deel.vak.boven; y < deel.vak.onder; ++y) {
        std::uint8_t* doel = punten.data() + static_cast<std::size_t>(y) * rij + deel.vak.links * 3;
        if (deel.vlak && deel.vlak->bitmap())
            std::memcpy(doel, deel.vlak->bitmap()->rij(y - deel.vak.boven), breedte);
        else
            std::memset(doel, 255, breedte);
    }
    return punten;
}

// Where the first pixel differs, or "".
std::string verschil(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int breedte)
{
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            const std::size_t punt = i / 3;
            return "first at x=" + std::to_string(punt % static_cast<std::size_t>(breedte)) +
                   ", y=" + std::to_string(punt / static_cast<std::size_t>(breedte));
        }
    return "";
}

// Makes the edit and checks the picture drawn from the one before against
// the picture of the new text. False when the text refuses the edit.
bool vergelijk(const std::string& tekst, const Bewerking& b)
{
    const Bewerkingsuitkomst bewerkt = bewerkTekst(tekst, b);
    if (!bewerkt.gelukt)
        return false;
    SCOPED_TRACE(bewerkt.tekst);
    Lezing voor(tekst);
    const Lezing na(bewerkt.tekst);
    Beelddeel deel;
    EXPECT_TRUE(tekenNaBewerking(voor.beeld(), bewerkt.tekst, b.kopRegel, &voor.glyphs, deel));
    const Oppervlak& verwacht = *na.raster.bitmap();
    EXPECT_EQ(verschil(geplakt(*voor.raster.bitmap(), deel), puntenVan(verwacht), verwacht.breedte()), "");
    return true;
}

std::vector<std::int64_t> kopRegels(const std::string& tekst)
{
    std::vector<std::int64_t> uit;
    std::int64_t regel = 1;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (tekst[i] == '@' && (i == 0 || tekst[i - 1] == '\n'))
            uit.push_back(regel);
        if (tekst[i] == '\n')
            ++regel;
    }
    return uit;
}

TEST(Bewerkbeeld, elkeBewerkingInDeVoorbeelden)
{
    for (const char* naam : {"voorbeeld.txt", "dubbelspoor.txt", "enkelspoor.txt", "nacht.txt", "spoorplan.txt"}) {
        SCOPED_TRACE(naam);
        const std::string tekst = test::leesBestand(std::string(TIJDWEG_FIXTURES) + "/../../examples/" + naam);
        bool gedaan = false;
        for (const std::int64_t kop : kopRegels(tekst))
            for (int kolom = 2; kolom <= 3; ++kolom) {
                SCOPED_TRACE("@" + std::to_string(kop) + " kolom " + std::to_string(kolom));
                gedaan |= vergelijk(tekst, Bewerking{Soort::verschuifDienst, kop, kolom, 0, 7, 0});
                gedaan |= vergelijk(tekst, Bewerking{Soort::verschuifDienst, kop, kolom, 0, -23, 0});
                gedaan |= vergelijk(tekst, Bewerking{Soort::verschuifTijd, kop, kolom, kop + 2, 4, 0});
                gedaan |= vergelijk(tekst, Bewerking{Soort::kopieerDienst, kop, kolom, 0, 30, 0});
                gedaan |= vergelijk(tekst, Bewerking{Soort::herhaalDienst, kop, kolom, 0, 20, 2});
            }
        EXPECT_TRUE(gedaan);
    }
}

const std::string kop = "#begintijd=6:00\n#eindtijd=8:00\n#dpkm=10\n#dphr=120\n\nKs 0\nLw 4,5\nMb 10 1\nZd 15\n\n";

TEST(Bewerkbeeld, blokkenWaarHetBlokAlleenAndersZouLezen)
{
    const struct {
        const char* naam;
        std::string tekst;
        Bewerking bewerking;
    } gevallen[] = {
        // A directive among the services changes every block after it.
        {"richtlijnTussenDeBlokken",
         kop + "@    0x0kR\nKs   6:05\nMb   6:30\n\n#dphr=180\n#dpkm=6\n@    0x0kG  0x0kB\nKs   6:10   6:40\nZd   6:50   7:20\n",
         Bewerking{Soort::verschuifDienst, 17, 2, 0, 9, 0}},
        // One inside an open block counts too, and is a train line there.
        {"richtlijnInEenBlok",
         kop + "@    0x0kR\nKs   6:05\n#dphr=240\nMb   6:30\n\n@    0x0kG\nKs   6:10\nZd   6:50\n",
         Bewerking{Soort::verschuifDienst, 16, 2, 0, -5, 0}},
        // The file counts bytes (one byte is no UTF-8), the block alone
        // would count characters: then 6:10 would fall under the x.
        {"bytesGeteldBuitenHetBlok",
         "#begintijd=6:00\n#eindtijd=8:00\n#dphr=120\n\nK\xc3\xbc\xc3\xbc 0\nLw 4,5\nMb 10\n\n@ 0x0kR\nLw  6:05 \xff\n\n"
         "@   0x0kG\nK\xc3\xbc\xc3\xbc 6:10\nLw  6:50\nMb  7:10\n",
         Bewerking{Soort::verschuifDienst, 12, 2, 0, 6, 0}},
        // The last block is drawn again at the end of the file.
        {"laatsteBlokTweeKeer", kop + "@    0x0kR  0x0kG\nKs   6:05   6:20\nMb   6:30   6:25\n\n",
         Bewerking{Soort::verschuifTijd, 11, 3, 13, 20, 0}},
        // A block the file does not close is drawn at its end.
        {"openLaatsteBlok", kop + "@    0x0kR\nKs   6:05\n\n@    0x0kG  0x0kB\nKs   6:10   6:40\nZd   6:50   7:20",
         Bewerking{Soort::kopieerDienst, 14, 3, 0, 15, 0}},
        // Services over the station labels and a band.
        {"overDeLabels", kop + "@    3x15kR\nKs   5:40\nZd   6:20\n\n", Bewerking{Soort::verschuifDienst, 11, 2, 0, 3, 0}},
        // Lines at CR LF, a later block over the edited one.
        {"crlfEnEenLaterBlok",
         kop + "@    0x0kR\r\nKs   6:05\r\nMb   6:30\r\n\r\n@    0x0kB\r\nKs   6:06\r\nMb   6:31\r\n\r\n",
         Bewerking{Soort::verschuifDienst, 11, 2, 0, 1, 0}},
        // A repeat in the header of a service that had none.
        {"herhalingInDeKop", kop + "@    0x0kR  0x0kG\nKs   6:05   6:30\nZd   6:40   7:02\n\n",
         Bewerking{Soort::herhaalDienst, 11, 2, 0, 12, 4}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_TRUE(vergelijk(g.tekst, g.bewerking));
    }
}

TEST(Bewerkbeeld, alleenHetVakVanDeVerschovenDienst)
{
    // The red service leaves Ks at 6:10 (120,24), arrives at Zd a minute
    // before 7:00 (218,174) and stands there to 220; moved 5 minutes it runs
    // (130,24)-(228,174) and stands to 230. Only the rectangle of both is
    // drawn again, its right and bottom sides exclusive.
    const std::string tekst = kop + "@    0x0kR  0x0kG\nKs   6:10   6:40\nZd   7:00   7:30\n\n";
    const Bewerking b{Soort::verschuifDienst, 11, 2, 0, 5, 0};
    const Lezing voor(tekst);
    Beelddeel deel;
    ASSERT_TRUE(tekenNaBewerking(voor.beeld(), bewerkTekst(tekst, b).tekst, 11, nullptr, deel));
    EXPECT_EQ(std::to_string(deel.vak.links) + "," + std::to_string(deel.vak.boven) + " " +
                  std::to_string(deel.vak.rechts) + "," + std::to_string(deel.vak.onder),
              "120,24 231,175");
}

TEST(Bewerkbeeld, nietVoorEenBlokDatNietGetekendIs)
{
    // An "@" line right after a block replaces it before it is drawn.
    const std::string tekst = kop + "@    0x0kR\nKs   6:05\nMb   6:30\n@    0x0kG\nKs   6:10\nZd   6:50\n";
    const Lezing voor(tekst);
    Beelddeel deel;
    EXPECT_FALSE(tekenNaBewerking(voor.beeld(), bewerkTekst(tekst, Bewerking{Soort::verschuifDienst, 11, 2, 0, 5, 0}).tekst,
                                  11, nullptr, deel));
}

} // namespace
} // namespace tijdweg
