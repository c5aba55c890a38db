// tijdweg-render --check as an author runs it: findings on standard output
// in the compilers' form, exit 0 for a clean file and 1 for findings, usage
// errors with 2, and no picture written.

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

class Check : public tijdweg::test::Werkmap {};

// A warning on an example fails this test just as an error does, because standard output has to
// stay empty.
TEST_F(Check, VoorbeeldenZijnSchoon)
{
    for (const auto& bestand : fs::directory_iterator(TIJDWEG_VOORBEELDEN)) {
        if (bestand.path().extension() != ".txt")
            continue;
        SCOPED_TRACE(bestand.path().string());
        const Uitkomst u = draai({"--check", bestand.path().string()});
        EXPECT_EQ(u.code, 0);
        EXPECT_EQ(u.uitvoer, "");
        EXPECT_EQ(u.fouten, "");
    }
}

TEST_F(Check, NietsGetekendIsEenFoutZoalsBijHetTekenen)
{
    // Every file the renderer draws nothing of (exit 3) is an error for the
    // checker, with the reason in its words.
    struct Geval {
        const char* naam;
        std::string tekst;
        std::string reden;
    };
    // Each text stops the reading one step further on: no text at all, a header without its blank
    // line, a header followed by nothing but blank lines, and a list that breaks off after "Lw 4"
    // without even a line break.
    const std::vector<Geval> gevallen = {
        {"empty file", "", "the file is empty, so nothing is drawn"},
        {"a header only", "Lijn\n#dphr=60\n", "no blank line ends the header"},
        {"no station list", "Lijn\n\n\n", "no station list follows the header"},
        {"station list not ended", "Lijn\n\nKs 0\nLw 4", "no blank line ends the station list"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::string plan = in("plan.txt");
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before the renderer starts.
        std::ofstream(plan, std::ios::binary) << g.tekst;
        const Uitkomst tekenen = draai({plan, in("plan.bmp")});
        EXPECT_EQ(tekenen.code, 3);
        const Uitkomst controle = draai({"--check", plan});
        EXPECT_EQ(controle.code, 1);
        // Only the severity and the reason are compared; the path and the position in front of
        // them may be anything.
        EXPECT_NE(controle.uitvoer.find(": error: " + g.reden), std::string::npos) << controle.uitvoer;
    }
}

TEST_F(Check, BevindingenInBestandsvolgordeMetCaret)
{
    const std::string pad = schrijf("plan.txt", "#begintijd=6:00\n"
                                                "#Eindtijd=8:00\n"
                                                "\n"
                                                "Ks 0\n"
                                                "Lw 4 1\n"
                                                "Mb 9km\n"
                                                "\n");
    const Uitkomst u = draai({"--check", pad});
    EXPECT_EQ(u.code, 1);
    EXPECT_EQ(u.uitvoer, pad + ":2:1: warning: '#Eindtijd=' is not a directive and changes nothing: write "
                               "'#eindtijd=' in lower case, without blanks\n"
                               "#Eindtijd=8:00\n"
                               "^~~~~~~~~~\n" +
                             pad + ":6:4: error: kilometre '9km' is not a number, so the reading stops at the end of "
                                   "the station list: '9km' is not a valid floating point value\n"
                                   "Mb 9km\n"
                                   "   ^~~\n");
    EXPECT_EQ(u.fouten, "");
    // Checking writes nothing beside the input.
    EXPECT_EQ(std::distance(fs::directory_iterator(map), fs::directory_iterator()), 1);
}

TEST_F(Check, Gebruiksfouten)
{
    const std::string pad = schrijf("plan.txt", "\nKs 0\n\n");
    struct Rij {
        std::vector<std::string> argumenten;
        std::string fout;  // the start of standard error
    };
    // In turn: no input, an argument too many, a file that does not exist, and a directory in
    // place of a file.
    for (const Rij& rij : {Rij{{"--check"}, "Usage: tijdweg-render"},
                           Rij{{"--check", pad, "uit.bmp"}, "Usage: tijdweg-render"},
                           Rij{{"--check", (map / "ontbreekt.txt").string()}, "tijdweg-render: cannot open "},
                           Rij{{"--check", map.string()}, "tijdweg-render: cannot open "}}) {
        SCOPED_TRACE(rij.argumenten.back());
        const Uitkomst u = draai(rij.argumenten);
        EXPECT_EQ(u.code, 2);
        EXPECT_EQ(u.uitvoer, "");
        // Only the start is compared, as the rest holds the full usage text or a path. Output
        // shorter than the expected start makes substr give what there is, so the comparison fails
        // without an exception.
        EXPECT_EQ(u.fouten.substr(0, rij.fout.size()), rij.fout);
    }
}

// Help that was asked for goes to standard output with exit 0, while the usage text after a wrong
// call goes to standard error with exit 2.
TEST_F(Check, HulpNoemtCheck)
{
    const Uitkomst u = draai({"--help"});
    EXPECT_EQ(u.code, 0);
    EXPECT_NE(u.uitvoer.find("tijdweg-render --check INPUT"), std::string::npos);
}

} // namespace
