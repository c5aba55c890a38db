// The atlas names the face's file it was drawn from. When the file on disk
// is another one (a font installed, replaced or removed after the program
// was built), the labels must be Qt's own, as in the window; otherwise they
// come from the atlas without asking Qt.

#include "diagram/Diagram.h"
#include "glyphatlas/Atlas.h"
#include "qtglyph/QtGlyphbron.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace tijdweg {
namespace {

namespace fs = std::filesystem;

// Qt's glyphs, counting the texts handed to them.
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

std::vector<std::string> voorbeelden()
{
    std::vector<std::string> paden;
    for (const auto& e : fs::directory_iterator(TIJDWEG_VOORBEELDEN))
        if (e.path().extension() == ".txt")
            paden.push_back(e.path().string());
    std::sort(paden.begin(), paden.end());
    return paden;
}

QImage teken(Glyphbron& glyphs, const std::string& pad)
{
    Diagram diagram(&glyphs);
    diagram.herstel();
    EXPECT_TRUE(diagram.doInlezen(pad)) << pad;
    return diagram.bitmap() ? naarQImage(*diagram.bitmap()) : QImage();
}

void schrijf(const fs::path& pad, const std::string& inhoud)
{
    std::ofstream(pad, std::ios::binary) << inhoud;
}

// What happens to the face's file between drawing the atlas and rendering.
struct Geval {
    const char* naam;
    bool bestondBijHetTekenen;
    std::function<void(const fs::path&)> verander;
    bool naarQt;  // the labels must be Qt's
};

void PrintTo(const Geval& geval, std::ostream* uit)
{
    *uit << geval.naam;
}

const std::string inhoud = "a face's bytes, 32 of them......";

const std::vector<Geval> gevallen = {
    {"ongewijzigd", true, [](const fs::path&) {}, false},
    {"alleenAangeraakt", true,
     [](const fs::path& p) { fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(7)); }, false},
    {"andereBytesZelfdeGrootte", true,
     [](const fs::path& p) {
         std::string anders = inhoud;
         anders[5] ^= 1;
         schrijf(p, anders);
         fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(7));
     },
     true},
    {"langer", true, [](const fs::path& p) { schrijf(p, inhoud + "x"); }, true},
    {"verwijderd", true, [](const fs::path& p) { fs::remove(p); }, true},
    {"eenMapGeworden", true,
     [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
     },
     true},
    {"naHetTekenenGeinstalleerd", false, [](const fs::path& p) { schrijf(p, inhoud); }, true},
    {"nogSteedsAfwezig", false, [](const fs::path&) {}, false},
};

class Lettertype : public ::testing::TestWithParam<Geval> {
protected:
    void SetUp() override
    {
        map = fs::temp_directory_path() / ("tijdweg-lettertype-" + std::to_string(getpid()) + "-" + GetParam().naam);
        fs::remove_all(map);
        fs::create_directories(map);
    }
    void TearDown() override { fs::remove_all(map); }

    fs::path map;
};

TEST_P(Lettertype, LabelsVanQtAlsHetBestandEenAnderIs)
{
    const Geval& geval = GetParam();
    const std::string bestand = (map / "gezicht.ttf").string();
    if (geval.bestondBijHetTekenen)
        schrijf(bestand, inhoud);

    // The label atlas with every character solid ink, so that a label from
    // it can never pass for Qt's, recorded as drawn from that file.
    std::size_t inktlengte = 0;
    for (std::size_t i = 0; i < labelAtlas.aantal; ++i)
        inktlengte = std::max<std::size_t>(inktlengte, labelAtlas.tekens[i].begin +
                                                           static_cast<std::size_t>(labelAtlas.tekens[i].breedte) *
                                                               labelAtlas.hoogte);
    const std::vector<std::uint8_t> vol(inktlengte, 1);
    Atlas atlas = labelAtlas;
    atlas.inkt = vol.data();
    atlas.lettertype = bekijkLettertype(bestand.c_str());
    ASSERT_EQ(atlas.lettertype.grootte, geval.bestondBijHetTekenen ? static_cast<std::int64_t>(inhoud.size()) : -1);

    geval.verander(bestand);
    EXPECT_EQ(isOngewijzigd(atlas.lettertype), !geval.naarQt);

    for (const std::string& voorbeeld : voorbeelden()) {
        SCOPED_TRACE(voorbeeld);
        Telreserve reserve;
        Atlasglyphbron glyphs(atlas, [&reserve]() -> Glyphbron& { return reserve; });
        const QImage beeld = teken(glyphs, voorbeeld);
        QtGlyphbron qt;
        const QImage vanQt = teken(qt, voorbeeld);
        ASSERT_FALSE(beeld.isNull());
        if (geval.naarQt) {
            EXPECT_EQ(beeld, vanQt);
            EXPECT_GT(reserve.gevraagd, 0);
        } else {
            EXPECT_NE(beeld, vanQt);
            EXPECT_EQ(reserve.gevraagd, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bestand, Lettertype, ::testing::ValuesIn(gevallen),
                         [](const ::testing::TestParamInfo<Geval>& info) { return std::string(info.param.naam); });

// The atlas built with the program names the face's file as it is on disk:
// the renderer's labels come from it, not from Qt.
TEST(LabelAtlas, NoemtHetBestandVanHetLettertype)
{
    EXPECT_STREQ(labelAtlas.lettertype.pad, labelLettertypebestand());
    const Lettertypebestand nu = bekijkLettertype(labelLettertypebestand());
    EXPECT_EQ(labelAtlas.lettertype.grootte, nu.grootte);
    EXPECT_EQ(labelAtlas.lettertype.tijd, nu.tijd);
    EXPECT_EQ(labelAtlas.lettertype.inhoud, nu.inhoud);
    EXPECT_TRUE(isOngewijzigd(labelAtlas.lettertype));
}

} // namespace
} // namespace tijdweg
