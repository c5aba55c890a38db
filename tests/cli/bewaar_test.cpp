// Every picture tijdweg-render writes goes through one writer: the same
// refusals and messages for BMP, PNG, SVG and PDF, and a failed save never
// harms the file it was to replace nor leaves anything beside it.

#include "Programma.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tijdweg::test::Uitkomst;

const std::string voorbeeld = std::string(TIJDWEG_VOORBEELDEN) + "/voorbeeld.txt";

std::string leesBestand(const std::string& pad)
{
    std::ifstream f(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class Bewaren : public tijdweg::test::Werkmap {
protected:
    std::vector<std::string> inhoud() const
    {
        std::vector<std::string> namen;
        for (const auto& e : fs::recursive_directory_iterator(map))
            namen.push_back(fs::relative(e.path(), map).string());
        std::sort(namen.begin(), namen.end());
        return namen;
    }
};

const char* const soorten[] = {"bmp", "png", "svg", "pdf"};

TEST_F(Bewaren, WeigeringenEnSchrijffoutenVoorElkeSoort)
{
    const std::string oud = "the old picture";
    struct Geval {
        const char* naam;
        const char* bestaand;  // what lies at the target before: "", "bestand", "alleen-lezen", "map"
        const char* doel;      // the target, in the directory
        std::size_t grens;     // bytes after which a write fails, 0: none
        const char* melding;   // what follows the target's name, or the whole message
    };
    const Geval gevallen[] = {
        {"a read-only target", "alleen-lezen", "vast", 0, "create"},
        {"a directory as target", "map", "map", 0, "create"},
        {"a folder that does not exist", "", "nergens/beeld", 0, "create"},
        {"the disk fills up over an old file", "bestand", "vol", 300, "Stream write error.\n"},
        // Not less: standard error, caught in a file, has the same limit.
        {"the disk fills up at once", "bestand", "leeg", 24, "Stream write error.\n"},
        {"the disk fills up on a new file", "", "nieuw", 300, "Stream write error.\n"},
    };
    for (const char* soort : soorten) {
        for (const Geval& g : gevallen) {
            SCOPED_TRACE(std::string(soort) + ": " + g.naam);
            const std::string doel = in(std::string(g.doel) + "." + soort);
            const std::string bestaand = g.bestaand;
            if (bestaand == "bestand" || bestaand == "alleen-lezen")
                schrijf(fs::path(doel).filename().string(), oud);
            if (bestaand == "alleen-lezen")
                fs::permissions(doel, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            if (bestaand == "map")
                fs::create_directory(doel);
            const std::vector<std::string> ervoor = inhoud();

            const Uitkomst u = g.grens > 0 ? tijdweg::test::draaiMetSchrijfgrens(TIJDWEG_RENDER, {voorbeeld, doel},
                                                                                 g.grens)
                                           : tijdweg::test::draai(TIJDWEG_RENDER, {voorbeeld, doel});
            EXPECT_EQ(u.code, 1);
            EXPECT_EQ(u.uitvoer, "");
            EXPECT_EQ(u.fouten, std::string(g.melding) == "create" ? "Cannot create file " + doel + ".\n"
                                                                   : std::string(g.melding));
            // The old file as it was, and nothing left beside it.
            if (bestaand == "bestand" || bestaand == "alleen-lezen") {
                EXPECT_EQ(leesBestand(doel), oud);
            } else if (bestaand == "map") {
                EXPECT_TRUE(fs::is_directory(doel));
            }
            EXPECT_EQ(inhoud(), ervoor);
        }
    }
}

std::string zonderAanmaakdatum(std::string bytes)
{
    const std::string sleutel = "/CreationDate (D:";
    if (const std::size_t i = bytes.find(sleutel); i != std::string::npos)
        if (const std::size_t eind = bytes.find(')', i); eind != std::string::npos)
            bytes.replace(i + sleutel.size(), eind - i - sleutel.size(), std::string(eind - i - sleutel.size(), '-'));
    return bytes;
}

TEST_F(Bewaren, VervangtEenBestandMetZijnRechten)
{
    for (const char* soort : soorten) {
        SCOPED_TRACE(soort);
        const std::string nieuw = in(std::string("nieuw.") + soort);
        ASSERT_EQ(tijdweg::test::draai(TIJDWEG_RENDER, {voorbeeld, nieuw}).code, 0);

        const std::string doel = schrijf(std::string("oud.") + soort, "the old picture");
        const fs::perms rechten = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
        fs::permissions(doel, rechten);
        const Uitkomst u = tijdweg::test::draai(TIJDWEG_RENDER, {voorbeeld, doel});
        EXPECT_EQ(u.code, 0);
        EXPECT_EQ(u.fouten, "");
        // Two PDFs written a second apart differ in their creation date only.
        EXPECT_EQ(zonderAanmaakdatum(leesBestand(doel)), zonderAanmaakdatum(leesBestand(nieuw)));
        EXPECT_EQ(fs::status(doel).permissions(), rechten);
    }
    EXPECT_EQ(inhoud(), (std::vector<std::string>{"nieuw.bmp", "nieuw.pdf", "nieuw.png", "nieuw.svg", "oud.bmp",
                                                  "oud.pdf", "oud.png", "oud.svg"}));
}

} // namespace
