// The one file writer behind every output: a temporary name that nothing
// planted beside the target can steer, and the failures of a stream writer.

#include "core/TestHulp.h"
#include "diagram/Bmp.h"
#include "diagram/Svg.h"
#include "diagram/Tekening.h"
#include "diagram/Veiligbestand.h"
#include "timetable/Fout.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <vector>

namespace tijdweg::test {
namespace {

namespace fs = std::filesystem;

class Veilig : public ::testing::Test {
protected:
    void SetUp() override
    {
        map = fs::temp_directory_path() / ("tijdweg-veilig-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(map);
        fs::create_directories(map);
    }
    void TearDown() override { fs::remove_all(map); }

    std::vector<std::string> inhoud() const { return namenIn(map.string()); }
    void schrijf(const fs::path& pad, const std::string& tekst) const { std::ofstream(pad, std::ios::binary) << tekst; }

    fs::path map;
};

// The numbers a test gives the temporary names: 7, then 8, ...
std::uint32_t volgende = 7;
std::uint32_t telOp()
{
    return volgende++;
}

struct Schrijver {
    const char* naam;
    const char* doel;
    std::function<void(const std::string&, Schrijfgrens)> bewaar;
};

std::vector<Schrijver> schrijvers()
{
    return {
        {"bmp", "plan.bmp",
         [](const std::string& naam, Schrijfgrens grens) { bewaarBmp(Oppervlak::maak(3, 2), naam, grens); }},
        {"svg", "plan.svg",
         [](const std::string& naam, Schrijfgrens grens) {
             Tekening tekening;
             tekening.zetGrootte(20, 20);
             tekening.trekLijn(0, 0, 10, 10, clRed, Penstijl::doorgetrokken);
             bewaarSvg(tekening, naam, grens);
         }},
        {"stream", "plan.txt",
         [](const std::string& naam, Schrijfgrens grens) {
             Bestandsstroom stroom(naam, grens);
             std::ostream uit(&stroom);
             // More than one buffer's worth, in small pieces.
             for (int i = 0; i < 20000; ++i)
                 uit << "Aa 7:0" << i % 10 << '\n';
             stroom.bewaar();
         }},
    };
}

TEST_F(Veilig, GeplanteNamenWordenNietGevolgd)
{
    for (const Schrijver& s : schrijvers()) {
        SCOPED_TRACE(s.naam);
        fs::remove_all(map);
        fs::create_directories(map);
        const fs::path doel = map / s.doel;
        const fs::path slachtoffer = map / "slachtoffer";
        schrijf(slachtoffer, "kept");
        // The first two names the writer will try: a link to another file,
        // and a dangling link.
        const std::string voor = "." + std::string(s.doel) + ".";
        fs::create_symlink(slachtoffer, map / (voor + "7.tmp"));
        fs::create_symlink(map / "nergens", map / (voor + "8.tmp"));

        volgende = 7;
        s.bewaar(doel.string(), Schrijfgrens{.toeval = telOp});
        EXPECT_EQ(volgende, 10u);
        EXPECT_EQ(leesBestand(slachtoffer.string()), "kept");
        EXPECT_TRUE(fs::is_symlink(map / (voor + "7.tmp")));
        EXPECT_FALSE(fs::exists(map / "nergens"));
        EXPECT_EQ(inhoud(), (std::vector<std::string>{voor + "7.tmp", voor + "8.tmp", s.doel, "slachtoffer"}));

        // The same file written again with the system's own numbers.
        const std::string eerst = leesBestand(doel.string());
        EXPECT_FALSE(eerst.empty());
        s.bewaar(doel.string(), {});
        EXPECT_EQ(leesBestand(doel.string()), eerst);
    }
}

TEST_F(Veilig, MislukteSchrijfpogingLaatHetOudeBestand)
{
    for (const Schrijver& s : schrijvers()) {
        SCOPED_TRACE(s.naam);
        const fs::path doel = map / s.doel;
        for (const std::size_t grens : {std::size_t{0}, std::size_t{1}, std::size_t{40}}) {
            SCOPED_TRACE(grens);
            schrijf(doel, "oud");
            try {
                s.bewaar(doel.string(), Schrijfgrens{grens});
                ADD_FAILURE() << "no failure";
            } catch (const Fout& f) {
                EXPECT_STREQ(f.what(), "Stream write error");
            }
            EXPECT_EQ(leesBestand(doel.string()), "oud");
            EXPECT_EQ(inhoud(), std::vector<std::string>{s.doel});
        }
        fs::remove(doel);
    }
}

// A target whose name is as long as the directory allows is written as any
// other, the temporary name included, and nothing is left beside it.
TEST_F(Veilig, LangsteNaamWordtBewaard)
{
    const long langste = ::pathconf(map.c_str(), _PC_NAME_MAX);
    ASSERT_GT(langste, 10);
    for (const Schrijver& s : schrijvers()) {
        SCOPED_TRACE(s.naam);
        fs::remove_all(map);
        fs::create_directories(map);
        const std::string uitgang = fs::path(s.doel).extension().string();
        // Two-byte characters up to the limit, so a cut could fall inside one.
        std::string naam;
        while (naam.size() + 2 + uitgang.size() <= static_cast<std::size_t>(langste))
            naam += "\xc3\xa9";
        naam += uitgang;
        s.bewaar((map / naam).string(), {});
        EXPECT_EQ(inhoud(), std::vector<std::string>{naam});
        EXPECT_FALSE(leesBestand((map / naam).string()).empty());
    }
}

TEST_F(Veilig, StroomSchrijftAllesOfNiets)
{
    const fs::path doel = map / "lijn.txt";
    std::string verwacht;
    for (int i = 0; i < 20000; ++i)
        verwacht += "Aa 7:0" + std::to_string(i % 10) + '\n';
    {
        Bestandsstroom stroom(doel.string());
        std::ostream uit(&stroom);
        for (int i = 0; i < 20000; ++i)
            uit << "Aa 7:0" << i % 10 << '\n';
        // Nothing is at the target before it is kept.
        EXPECT_FALSE(fs::exists(doel));
        stroom.bewaar();
    }
    EXPECT_EQ(leesBestand(doel.string()), verwacht);
    // A stream given up before it is kept leaves nothing.
    {
        Bestandsstroom stroom((map / "half.txt").string());
        std::ostream(&stroom) << verwacht;
    }
    EXPECT_EQ(inhoud(), std::vector<std::string>{"lijn.txt"});
    // A write that fails part way marks the stream bad.
    Bestandsstroom stroom((map / "vol.txt").string(), Schrijfgrens{1000});
    std::ostream uit(&stroom);
    uit << verwacht << std::flush;
    EXPECT_TRUE(uit.bad());
}

} // namespace
} // namespace tijdweg::test
