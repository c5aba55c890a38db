// Following a reading line by line: every line is reported with its number,
// its indentation and what the reader did with it, the cells of a train line
// with the words they took, and a failure ends the reports where it happens.
// Watching changes nothing about the reading.

#include "core/TestHulp.h"
#include "timetable/Fout.h"

#include <gtest/gtest.h>

namespace tijdweg::test {
namespace {

// The switch has no default label, so a compiler can warn when an enumerator of Sectie has no
// case; the return after it serves values that match none.
const char* naam(Sectie s)
{
    switch (s) {
    case Sectie::kop: return "kop";
    case Sectie::tussenruimte: return "tussen";
    case Sectie::stations: return "stations";
    case Sectie::diensten: return "diensten";
    }
    return "?";
}

// Records every report as one line of text.
class Logboek final : public Leeswaarnemer {
public:
    // Inside this class the name hides the free function regels that builds the test texts; the
    // tests below still reach that function.
    std::vector<std::string> regels;

    // The indentation is a number of its own because the reported text comes without it: "  Ks
    // 0\r" gives "+2 [Ks 0]". The text is copied into the entry, so the entry does not depend on
    // the reader's buffer.
    void regelBegint(const Leesregel& r) override
    {
        regels.push_back(std::to_string(r.nummer) + " " + naam(r.sectie) + (r.blokOpen ? " open" : "") + " +" +
                         std::to_string(r.inspringing()) + " [" + std::string(r.regel) + "]");
    }
    // The flags are independent and come in a fixed order, so one line can show two, as in "5 ->
    // hek station", and a line that set none ends at the arrow.
    void regelAfgehandeld(const Leesregel& r, const Afhandeling& wat) override
    {
        std::string tekst = std::to_string(r.nummer) + " ->";
        if (wat.hek)
            tekst += " hek";
        if (wat.station)
            tekst += " station";
        if (wat.schermgrootte)
            tekst += " schermgrootte";
        if (wat.aapje)
            tekst += " aapje";
        if (wat.trein)
            tekst += " trein";
        if (wat.treinBlok)
            tekst += " treinBlok";
        regels.push_back(tekst);
    }
    // The position counts from 0 within the line: in "Ks 6:05    6:10  opm" the two times give 3+4
    // and 11+4.
    void celGelezen(int kolom, int rij, std::size_t begin, std::size_t lengte) override
    {
        regels.push_back("  cel " + std::to_string(kolom) + "," + std::to_string(rij) + " " + std::to_string(begin) +
                         "+" + std::to_string(lengte));
    }
    void leesEinde() override { regels.push_back("einde"); }
};

// The order of the members matters: opname must be constructed before the diagram that is
// initialised with it.
struct Gevolgd {
    Opname opname;
    Diagram diagram{opname};
    Logboek logboek;
    Gevolgd()
    {
        diagram.herstel();
        diagram.zetLeeswaarnemer(&logboek);
    }
};

TEST(Leeswaarnemer, ElkeRegelMetNummerSectieEnAfhandeling)
{
    Gevolgd g;
    // The text holds a line for each kind of handling: an unknown '#' line among the stations, a
    // word under no x ("opm"), and a block "@@" without services.
    g.diagram.leesTekst(regels({
        "Titel",
        "#dpkm=20",
        "",
        "  Ks 0\r",
        "#x 1",
        "",
        "@ 0x0kR   1x0kG",
        "Ks 6:05    6:10  opm",
        "@@",
        "\tKs 7:00",
        "",
    }));
    EXPECT_EQ(g.logboek.regels, (std::vector<std::string>{
                                    "1 kop +0 [Titel]",
                                    "1 ->",
                                    "2 kop +0 [#dpkm=20]",
                                    "2 -> hek",
                                    "3 kop +0 []",
                                    "3 ->",
                                    "4 tussen +2 [Ks 0]",
                                    "4 -> station",
                                    "5 stations +0 [#x 1]",
                                    "5 -> hek station",
                                    "6 stations +0 []",
                                    "6 -> schermgrootte",
                                    "7 diensten +0 [@ 0x0kR   1x0kG]",
                                    "7 -> aapje",
                                    "8 diensten open +0 [Ks 6:05    6:10  opm]",
                                    "  cel 2,2 3+4",
                                    "  cel 3,2 11+4",
                                    "8 -> trein",
                                    "9 diensten open +0 [@@]",
                                    "9 -> aapje",
                                    "10 diensten open +1 [Ks 7:00]",
                                    "10 -> trein",
                                    "11 diensten open +0 []",
                                    "11 -> treinBlok",
                                    "einde",
                                }));
}

TEST(Leeswaarnemer, EenFoutBeeindigtDeMeldingenBijZijnRegel)
{
    Gevolgd g;
    EXPECT_EQ(foutVan([&] { g.diagram.leesTekst(regels({"", "Ks 5km", "", "@ 0x0kR", "Ks 6:00"})); }),
              "'5km' is not a valid floating point value");
    EXPECT_EQ(g.logboek.regels, (std::vector<std::string>{
                                    "1 kop +0 []",
                                    "1 ->",
                                    "2 tussen +0 [Ks 5km]",
                                    "2 -> station",
                                    "3 stations +0 []",
                                }));
}

// The same text is read with and without an observer; both the recorded drawing calls and the
// service table must agree.
TEST(Leeswaarnemer, GevolgdLezenTekentHetzelfde)
{
    const std::string tekst = regels({"#begintijd=6:00", "#eindtijd=7:00", "", "Ks 0", "Lw 4 1", "",
                                      "@ 0x0kR  1x30kG", "Ks 6:05  :10", "Lw 6:12  :20"});
    Gevolgd gevolgd;
    gevolgd.diagram.leesTekst(tekst);
    Opname opname;
    Diagram los(opname);
    // Gevolgd does this in its constructor, so both diagrams start from the same state.
    los.herstel();
    los.leesTekst(tekst);
    EXPECT_EQ(oproepenVan(gevolgd.opname), oproepenVan(opname));
    EXPECT_EQ(gevolgd.diagram.grTrein().dump(), los.grTrein().dump());
}

} // namespace
} // namespace tijdweg::test
