// The four directive lines: which lines set one and what value they give,
// and the names the checker and the converter spell them with.

#include "timetable/Richtlijn.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tijdweg {
namespace {

// A line that sets nothing becomes "geen" and its waarde is not compared. Otherwise name and value
// are joined with '|', so a directive with an empty value still shows as "dphr|" and differs from
// "geen".
std::string naamEnWaarde(std::string_view regel)
{
    const GelezenRichtlijn r = leesRichtlijn(regel);
    return r.soort == Richtlijn::geen ? "geen" : std::string(richtlijnNaam(r.soort)) + "|" + std::string(r.waarde);
}

TEST(Richtlijn, WelkeRegelWelkeWaarde)
{
    struct Geval {
        std::string_view regel;
        std::string_view uitkomst;
    };
    // The name must follow '#' directly, match in case and run right up to the first '='. Whatever
    // stands after that '=' is the value, so "#dphr=1=2" gives "1=2".
    const Geval gevallen[] = {
        {"#begintijd=6:00", "begintijd|6:00"},
        {"#eindtijd=9:00", "eindtijd|9:00"},
        {"#dpkm=12", "dpkm|12"},
        {"#dphr=180", "dphr|180"},
        {"#dphr=", "dphr|"},
        {"#dphr=1=2", "dphr|1=2"},
        {"#dphr", "geen"},
        {"#Dphr=180", "geen"},
        {"# dphr=180", "geen"},
        {"#dphr =180", "geen"},
        {"dphr=180", "geen"},
        {"#dphrx=180", "geen"},
        {"#begin=6:00", "geen"},
        {"#naam IC1", "geen"},
        {"", "geen"},
        {"#", "geen"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string("line '") + std::string(g.regel) + "'");
        EXPECT_EQ(naamEnWaarde(g.regel), g.uitkomst);
    }
}

TEST(Richtlijn, NamenEnKoppen)
{
    // Gathering the heads in one string checks their spelling, their number and the order of
    // alleRichtlijnen in a single comparison.
    std::string alle;
    for (const Richtlijn r : alleRichtlijnen) {
        EXPECT_EQ(richtlijnVanNaam(richtlijnNaam(r)), r);
        alle += richtlijnKop(r) + " ";
    }
    EXPECT_EQ(alle, "#begintijd= #eindtijd= #dpkm= #dphr= ");
    EXPECT_EQ(richtlijnVanNaam("DPHR"), Richtlijn::geen);
    EXPECT_EQ(richtlijnVanNaam(""), Richtlijn::geen);
    EXPECT_EQ(richtlijnNaam(Richtlijn::geen), "");
}

} // namespace
} // namespace tijdweg
