// Every example as tijdweg-render draws it, byte for byte against the
// picture kept beside the tests (tests/golden/NAME.bmp for examples/NAME.txt).
// A train moved by one pixel, a label drawn from another face or a changed
// header all fail here. The pictures were drawn with the label face from
// fonts-wine; scripts/deps installs it.

#include "Programma.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> leesBytes(const fs::path& pad)
{
    std::ifstream f(pad, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Reads four bytes, lowest first, as BMP headers store them: 54, 0, 0, 0 gives 54. Each byte is
// widened to unsigned before the shift, so a set top bit does not overflow an int, and a negative
// height comes back negative. The caller sees to it that plek + 3 lies within the vector.
std::int32_t leesGetal(const std::vector<std::uint8_t>& b, std::size_t plek)
{
    return static_cast<std::int32_t>(std::uint32_t{b[plek]} | std::uint32_t{b[plek + 1]} << 8 |
                                     std::uint32_t{b[plek + 2]} << 16 | std::uint32_t{b[plek + 3]} << 24);
}

// Empty when the two files are the same bytes; otherwise what differs, with
// the first differing pixel's place in the picture (x from the left, y from
// the top) when both are pictures of the same size.
std::string beschrijfVerschil(const std::vector<std::uint8_t>& goud, const std::vector<std::uint8_t>& nieuw)
{
    if (goud == nieuw)
        return {};
    // With both ends given, mismatch stops at the end of the shorter file. If one file is the
    // beginning of the other, eerste is therefore the shorter length.
    const auto [a, b] = std::mismatch(goud.begin(), goud.end(), nieuw.begin(), nieuw.end());
    const std::size_t eerste = static_cast<std::size_t>(a - goud.begin());
    std::string uit = std::to_string(goud.size()) + " bytes expected, " + std::to_string(nieuw.size()) +
                      " written; the first difference is at byte " + std::to_string(eerste);
    constexpr std::size_t kop = 54;
    // A place in the picture means something only when both files have the same layout. The first
    // 30 bytes cover the offset of the pixels, the width, the height and the bits per pixel, so
    // these may be read from goud alone below. Equal lengths also keep the pixel count from
    // reading past the end of nieuw.
    if (goud.size() < kop || nieuw.size() != goud.size() || !std::equal(goud.begin(), goud.begin() + 30, nieuw.begin()))
        return uit;
    const std::size_t begin = static_cast<std::size_t>(leesGetal(goud, 10));
    const std::int32_t breedte = leesGetal(goud, 18);
    const std::int32_t hoogte = leesGetal(goud, 22);
    const int bits = goud[28] | goud[29] << 8;
    // A difference before the pixels has no place in the picture. The other conditions keep the
    // divisions below from dividing by zero: a row has at least one pixel and a pixel at least one
    // byte.
    if (eerste < begin || breedte <= 0 || hoogte == 0 || bits < 8)
        return uit;
    // BMP rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, (120 +
    // 31) / 32 = 4 words, so 16 bytes.
    const std::size_t rij = (static_cast<std::size_t>(breedte) * bits + 31) / 32 * 4;
    const std::size_t rijNr = (eerste - begin) / rij;
    const std::size_t x = (eerste - begin) % rij / (static_cast<std::size_t>(bits) / 8);
    // A positive height means the bottom row is stored first: with height 100, stored row 0 is y =
    // 99. With a negative height the top row comes first and the row number is y already.
    const std::size_t y = hoogte > 0 ? static_cast<std::size_t>(hoogte) - 1 - rijNr : rijNr;
    std::size_t pixels = 0;
    for (std::size_t i = begin; i < goud.size(); i += bits / 8)
        pixels += !std::equal(goud.begin() + i, goud.begin() + std::min(goud.size(), i + bits / 8), nieuw.begin() + i);
    return uit + ", pixel (" + std::to_string(x) + ", " + std::to_string(y) + "); " + std::to_string(pixels) +
           " pixels differ";
}

std::vector<std::string> voorbeelden()
{
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(TIJDWEG_VOORBEELDEN))
        if (e.path().extension() == ".txt")
            namen.push_back(e.path().stem().string());
    // A directory is listed in no fixed order; the binary search in GoldenBestanden needs the
    // names sorted.
    std::sort(namen.begin(), namen.end());
    return namen;
}

// GoogleTest puts slashes in the suite and test names of parameterised tests, which would nest
// directories in a path built the way Werkmap does it. The directory is therefore named after the
// parameter.
class Golden : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        map = fs::temp_directory_path() / ("tijdweg-golden-" + std::to_string(getpid()) + "-" + GetParam());
        fs::remove_all(map);
        fs::create_directories(map);
    }
    void TearDown() override { fs::remove_all(map); }

    fs::path map;
};

TEST_P(Golden, ZelfdeBytesAlsHetBewaardeBeeld)
{
    const fs::path goud = fs::path(TIJDWEG_GOUD) / (GetParam() + ".bmp");
    ASSERT_TRUE(fs::exists(goud)) << "no golden picture " << goud << " for this example";
    ASSERT_TRUE(fs::exists(TIJDWEG_LABELLETTERTYPE))
        << "the golden pictures were drawn with the label face " << TIJDWEG_LABELLETTERTYPE
        << ", which is not installed (scripts/deps installs fonts-wine)";
    const fs::path uit = map / (GetParam() + ".bmp");
    const tijdweg::test::Uitkomst u = tijdweg::test::draai(
        TIJDWEG_RENDER, {std::string(TIJDWEG_VOORBEELDEN) + "/" + GetParam() + ".txt", uit.string()});
    // Stops here on failure, since without a finished picture the comparison would say nothing
    // useful.
    ASSERT_EQ(u.code, 0) << u.fouten;
    EXPECT_EQ(u.fouten, "");
    EXPECT_EQ(beschrijfVerschil(leesBytes(goud), leesBytes(uit)), "");
}

// GoogleTest accepts only letters, digits and underscores in these names, so "a-b" becomes "a_b".
// Names that differ only in the replaced characters would collide, and GoogleTest refuses
// duplicates.
INSTANTIATE_TEST_SUITE_P(Voorbeeld, Golden, ::testing::ValuesIn(voorbeelden()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string naam = info.param;
                             for (char& c : naam)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return naam;
                         });

// The other direction: Golden goes through the examples, so a picture left behind after its
// example was renamed or removed would otherwise go unnoticed.
TEST(GoldenBestanden, ElkBewaardBeeldHoortBijEenVoorbeeld)
{
    const std::vector<std::string> namen = voorbeelden();
    for (const auto& e : fs::directory_iterator(TIJDWEG_GOUD))
        EXPECT_TRUE(std::binary_search(namen.begin(), namen.end(), e.path().stem().string()))
            << e.path() << " has no example of its name in examples/";
}

// The comparison itself: a single pixel changed anywhere in a real picture
// is reported with its place; the header and the length are compared too.
TEST(GoldenVergelijking, VindtEenEnkelePixel)
{
    const std::vector<std::uint8_t> goud = leesBytes(fs::path(TIJDWEG_GOUD) / "voorbeeld.bmp");
    ASSERT_GT(goud.size(), 54u);
    const std::size_t begin = static_cast<std::size_t>(leesGetal(goud, 10));
    const std::size_t breedte = static_cast<std::size_t>(leesGetal(goud, 18));
    const std::size_t hoogte = static_cast<std::size_t>(leesGetal(goud, 22));
    // The padded row length for three bytes a pixel: 5 pixels give (15 + 3) / 4 * 4 = 16. The two
    // assertions that follow confirm the depth and that the rows fill the file exactly.
    const std::size_t rij = (breedte * 3 + 3) / 4 * 4;
    ASSERT_EQ(goud[28], 24);
    ASSERT_EQ(begin + rij * hoogte, goud.size());
    EXPECT_EQ(beschrijfVerschil(goud, goud), "");

    struct Geval {
        std::size_t x, y, kanaal;
    };
    // The top left corner, the bottom right corner and a pixel in between, each in another byte of
    // its pixel. The last one needs a picture more than 100 pixels wide and 50 high.
    for (const Geval g : {Geval{0, 0, 0}, Geval{breedte - 1, hoogte - 1, 2}, Geval{100, 50, 1}}) {
        std::vector<std::uint8_t> anders = goud;
        // The rows are stored bottom first, so y = 0 lies in the last row of the file.
        const std::size_t plek = begin + (hoogte - 1 - g.y) * rij + g.x * 3;
        anders[plek + g.kanaal] ^= 1;
        EXPECT_EQ(beschrijfVerschil(goud, anders),
                  std::to_string(goud.size()) + " bytes expected, " + std::to_string(goud.size()) +
                      " written; the first difference is at byte " + std::to_string(plek + g.kanaal) + ", pixel (" +
                      std::to_string(g.x) + ", " + std::to_string(g.y) + "); 1 pixels differ");
    }

    std::vector<std::uint8_t> korter(goud.begin(), goud.end() - 1);
    EXPECT_EQ(beschrijfVerschil(goud, korter), std::to_string(goud.size()) + " bytes expected, " +
                                                   std::to_string(goud.size() - 1) +
                                                   " written; the first difference is at byte " +
                                                   std::to_string(goud.size() - 1));
    // Byte 18 is the lowest byte of the width. The headers now differ, so no pixel is named
    // although the lengths agree.
    std::vector<std::uint8_t> breder = goud;
    breder[18] ^= 1;
    EXPECT_EQ(beschrijfVerschil(goud, breder), std::to_string(goud.size()) + " bytes expected, " +
                                                   std::to_string(goud.size()) +
                                                   " written; the first difference is at byte 18");
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
