// Timetables under a megabyte that once made tijdweg run for minutes, take
// gigabytes or print gigabytes: generated here (bench/Vijanden.cpp, the
// same ones scripts/bench measures), rendered and checked, with the outcome
// of each compared whole. How long they take is measured by scripts/bench.

#include "Programma.h"
#include "bench/Vijanden.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

using tijdweg::test::Uitkomst;

Uitkomst draai(const std::vector<std::string>& argumenten)
{
    return tijdweg::test::draai(TIJDWEG_RENDER, argumenten);
}

// Minutes of the day as "H:MM".
std::string klok(int minuten)
{
    const std::string mm = std::to_string(minuten % 60);
    return std::to_string(minuten / 60) + ":" + (mm.size() < 2 ? "0" : "") + mm;
}

// A finding's line as --check shows it: cut to 100 bytes from 50 before
// the column, with "…" where bytes were left out, and the caret under it.
std::string getoond(const std::string& regel, int kolom, int lengte)
{
    const std::string weg = "\xE2\x80\xA6";
    if (regel.size() <= 120)
        return regel + "\n" + std::string(static_cast<std::size_t>(kolom - 1), ' ') + "^" +
               std::string(static_cast<std::size_t>(lengte - 1), '~') + "\n";
    const std::size_t begin = kolom - 1 > 50 ? static_cast<std::size_t>(kolom - 1 - 50) : 0;
    const std::size_t eind = std::min(begin + 100, regel.size());
    std::string uit = (begin > 0 ? weg : "") + regel.substr(begin, eind - begin) + (eind < regel.size() ? weg : "") + "\n";
    uit += std::string(begin > 0 ? 1 : 0, ' ') + std::string(kolom - 1 - begin, ' ') + "^" +
           std::string(static_cast<std::size_t>(lengte - 1), '~') + "\n";
    return uit;
}

// "1,951".
std::string duizendtallen(int n)
{
    const std::string cijfers = std::to_string(n);
    return cijfers.size() > 3 ? cijfers.substr(0, cijfers.size() - 3) + "," + cijfers.substr(cijfers.size() - 3) : cijfers;
}

std::string herhaald(const std::string& stuk, int n)
{
    std::string uit;
    for (int i = 0; i < n; ++i)
        uit += stuk;
    return uit;
}

std::string meer(const std::string& pad, const std::string& aantal, int regel, int kolom)
{
    return pad + ": note: " + aantal + " more findings like the one at line " + std::to_string(regel) + ", column " +
           std::to_string(kolom) + " are not shown; tijdweg-render --check --all shows them all\n";
}

std::string ontmoeting(const std::string& pad, const std::string& aantal, const std::string& n)
{
    return pad + ":12:4: warning: trains meet " + aantal + " times on single track Ks-Lw: first: '" + n +
           "x1kB' (line 11, column 4) runs Lw 6:00 to Ks 106:00 and '" + n +
           "x1kR' (line 7, column 4) runs Ks 6:00 to Lw 106:00\nLw A6:00\n   ^~~~~\n";
}

// The end of the reading when the services of a file draw too much, placed
// at the token of the service that went past the budget (the one at index
// `dienst` of `diensten` side by side), whose line is cut: as --check tells
// it, or as the renderer does.
std::string teveel(const std::string& pad, const std::string& token, int diensten, int dienst, bool controle = true)
{
    std::string regel = "@  ";
    for (int i = 0; i < diensten; ++i)
        regel += token + std::string(10 - token.size(), ' ');
    const int kolom = 4 + 10 * dienst;
    return pad + ":7:" + std::to_string(kolom) + ": error: " + (controle ? "the reading stops here: " : "") + "'" +
           token + "' and the services before it draw too many long lines" + (controle ? "" : ".") + "\n" +
           getoond(regel, kolom, static_cast<int>(token.size()));
}

std::string niets(const std::string&)
{
    return {};
}

struct Geval {
    const char* naam;
    int renderCode;
    // Standard error of the rendering, given the file's path.
    std::function<std::string(const std::string&)> renderFout;
    int checkCode;
    // What --check prints, given the file's path.
    std::function<std::string(const std::string&)> bevindingen;
    // Whether the reading got as far as a picture, written even after a failure.
    bool beeld = true;
};

const Geval gevallen[] = {
    // A pair of services that meets millions of times is one finding.
    {"meet-2999", 0, niets, 1, [](const std::string& p) { return ontmoeting(p, "9,000,000", "2999"); }},
    // Pass p and pass q meet while |p - q| < 6000: all 10^8 pairs less the
    // 2 * (1 + ... + 4000) that do not.
    {"meet-9999", 0, niets, 1, [](const std::string& p) { return ontmoeting(p, "83,996,000", "9999"); }},
    {"parallel-10", 0, niets, 0, niets},
    // Thousands of trains in one section at a time, none overtaking: nothing
    // to tell, and the search does not stop short of the end.
    {"singles-30000", 0, niets, 0, niets},
    {"stations-2000", 0, niets, 0, niets},
    // Every pass of every service crosses the day-long picture: together
    // they pass the file's budget, and the reading ends there, drawn so far.
    // The 49th service passes it in the one, the 61st in the other.
    {"parallel-2000", 1, [](const std::string& p) { return teveel(p, "9999x1kR", 2000, 48, false); }, 1,
     [](const std::string& p) { return teveel(p, "9999x1kR", 2000, 48); }},
    {"services-6000", 1, [](const std::string& p) { return teveel(p, "9999x1kG", 6000, 60, false); }, 1,
     [](const std::string& p) { return teveel(p, "9999x1kG", 6000, 60); }},
    // In section k the trains that left d = 51 - 2k minutes apart meet:
    // 2000 - |d| pairs, the first when the later of the two leaves first.
    {"sections-50", 0, niets, 1,
     [](const std::string& p) {
         std::string uit;
         for (int k = 1; k <= 50; ++k) {
             const int d = 51 - 2 * k;
             const int r = d > 0 ? d : 0;
             const int b = d < 0 ? -d : 0;
             uit += p + ":61:5: warning: trains meet " + duizendtallen(2000 - std::abs(d)) +
                    " times on single track S" + std::to_string(k - 1) + "-S" + std::to_string(k) +
                    ": first: '1999x1kB' (line 60, column 4) runs S50 " + klok(360 + b) + " to S0 " + klok(410 + b) +
                    " and '1999x1kR' (line 56, column 4) runs S0 " + klok(360 + r) + " to S50 " + klok(410 + r) +
                    "\nS50 A6:00\n    ^~~~~\n";
         }
         return uit;
     }},
    // 50,000 tokens without x: the first 300 findings, each with its line cut
    // around the column, then how many more.
    {"tokens-without-x", 0, niets, 1,
     [](const std::string& p) {
         const std::string regel = "@" + herhaald(" k", 50000);
         std::string uit;
         for (int i = 0; i < 300; ++i)
             uit += p + ":7:" + std::to_string(3 + 2 * i) + ": warning: service 'k' has no x, so no train line gives it a time\n" +
                    getoond(regel, 3 + 2 * i, 1);
         for (const char* r : {"8:4: warning: '6:00'", "9:4: warning: '6:10'"})
             uit += p + ":" + r + " is read by no service: every service of the block of line 7 with an x already has "
                                  "its time on this line\n" +
                    (r[0] == '8' ? "Ks 6:00\n   ^~~~\n" : "Lw 6:10\n   ^~~~\n");
         return uit + meer(p, "49,700", 7, 3);
     }},
    {"train-line-500k", 0, niets, 1,
     [](const std::string& p) {
         const std::string regel = "Ks 6:00" + herhaald(" 6:00", 100000);
         std::string uit;
         for (int i = 0; i < 300; ++i)
             uit += p + ":8:" + std::to_string(9 + 5 * i) +
                    ": warning: '6:00' is read by no service: every service of the block of line 7 with an x already "
                    "has its time on this line\n" +
                    getoond(regel, 9 + 5 * i, 4);
         return uit + meer(p, "99,700", 8, 9);
     }},
    {"label-1mb", 0, niets, 1,
     [](const std::string& p) {
         return p + ":7:4: warning: service '0x0kR' has only one valid time, so it draws nothing\n@  0x0kR\n   ^~~~~\n";
     }},
    // Errors of one kind are capped as warnings are: each station without
    // a kilometre is an error, and each after the first is listed again.
    {"stations-no-km", 1,
     [](const std::string& p) {
         return p + ":4:2: error: '' is not a valid floating point value.\nX\n ^\n" + p +
                ":4:2: note: station 'X' has no kilometre, so the reading stops at the end of the station list\n";
     },
     1,
     [](const std::string& p) {
         std::string uit;
         for (int regel = 4; regel <= 304; ++regel) {
             const std::string n = std::to_string(regel);
             if (regel > 4)
                 uit += p + ":" + n + ":1: warning: station 'X' is listed again (first on line 4): trains use the "
                                      "kilometre of the first\nX\n^\n";
             if (regel < 304)
                 uit += p + ":" + n + ":2: error: station 'X' has no kilometre, so the reading stops at the end of "
                                      "the station list: '' is not a valid floating point value\nX\n ^\n";
         }
         return uit + meer(p, "399,700", 4, 2) + meer(p, "399,699", 5, 1);
     },
     false},
    {"directives-as-stations", 1,
     [](const std::string& p) {
         return p + ":4:9: error: '' is not a valid floating point value.\n#dpkm=10\n        ^\n" + p +
                ":4:9: note: station '#dpkm=10' has no kilometre, so the reading stops at the end of the station list\n";
     },
     1,
     [](const std::string& p) {
         std::string uit;
         for (int regel = 4; regel < 304; ++regel) {
             const std::string n = std::to_string(regel);
             uit += p + ":" + n + ":1: warning: a '#' line in the station list is also read as a station\n#dpkm=10\n"
                                  "^~~~~~~~\n" +
                    p + ":" + n + ":9: error: station '#dpkm=10' has no kilometre, so the reading stops at the end of "
                                  "the station list: '' is not a valid floating point value\n#dpkm=10\n        ^\n";
         }
         return uit + meer(p, "99,700", 4, 1) + meer(p, "99,700", 4, 9);
     },
     false},
    {"wrap-32-bits", 0, niets, 1,
     [](const std::string& p) {
         return p + ":1:1: warning: the picture would be 4294967399 pixels wide, which wraps around 32 bits to 103: the "
                    "time span and '#dphr=' give a picture other than the one meant\n#eindtijd=23860929:26\n"
                    "^~~~~~~~~~~~~~~~~~~~~\n";
     }},
};

class Grens : public tijdweg::test::Werkmap {};

TEST_F(Grens, VijandigeBestandenRenderenEnControleren)
{
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::string tekst = tijdweg::bench::maakVijand(g.naam);
        ASSERT_FALSE(tekst.empty());
        ASSERT_LT(tekst.size(), 1u << 20);
        const std::string pad = schrijf(std::string(g.naam) + ".txt", tekst);

        const Uitkomst r = draai({pad, in("uit.bmp")});
        EXPECT_EQ(r.code, g.renderCode);
        EXPECT_EQ(r.fouten, g.renderFout(pad));
        EXPECT_EQ(fs::exists(in("uit.bmp")), g.beeld && r.code != 3);
        fs::remove(in("uit.bmp"));

        const Uitkomst c = draai({"--check", pad});
        EXPECT_EQ(c.code, g.checkCode);
        EXPECT_EQ(c.uitvoer, g.bevindingen(pad));
        EXPECT_EQ(c.fouten, "");
    }
}

// The inputs too long to hold their whole expected output here: a few
// hundred findings of each kind, each line cut, and how many more.
TEST_F(Grens, LangeRegelsBlijvenKlein)
{
    struct Rij {
        const char* naam;
        std::vector<std::string> meer;  // the closing lines, in order
        std::string begin;              // the first finding, after the path
    };
    for (const Rij& rij :
         {Rij{"tokens-500k", {"249,700 more findings like the one at line 7, column 3"}, ""},
          // One service without a time, 5,997 with one.
          Rij{"x-tokens", {"5,697 more findings like the one at line 7, column 9"}, ""},
          // A million pairs that meet: the search keeps 200,000 of them and
          // says where it stopped.
          Rij{"pairs-million",
              {"199,700 more findings like the one at line 12, column 4"},
              ":7:3944: warning: too many single-track runs at the same time to check: the search for conflicts "
              "stopped at this service's run Ks 6:00 to Lw 7:00, so later conflicts are not told\n"}}) {
        SCOPED_TRACE(rij.naam);
        const std::string pad = schrijf(std::string(rij.naam) + ".txt", tijdweg::bench::maakVijand(rij.naam));
        const Uitkomst c = draai({"--check", pad});
        EXPECT_EQ(c.code, 1);
        EXPECT_LT(c.uitvoer.size(), 1u << 20);
        std::string staart;
        for (const std::string& m : rij.meer)
            staart += pad + ": note: " + m + " are not shown; tijdweg-render --check --all shows them all\n";
        ASSERT_GE(c.uitvoer.size(), staart.size());
        if (!rij.begin.empty()) {
            EXPECT_EQ(c.uitvoer.substr(0, pad.size() + rij.begin.size()), pad + rij.begin);
        }
        EXPECT_EQ(c.uitvoer.substr(c.uitvoer.size() - staart.size()), staart);
    }
}

// The vector files of the hostile timetables: a recording keeps every
// line, so millions of lines of a pixel end the reading with the work
// limit's message, placed as the bitmap's is, the picture drawn so far
// written and bounded; a letter
// under 200,000 marks is written as far as its box can show it.
TEST_F(Grens, VectorbestandenBegrensd)
{
    struct Rij {
        const char* naam;
        std::vector<std::string> opties;
        const char* uitvoer;
        int code;
        std::string fouten;
    };
    for (const Rij& rij : {Rij{"short-segments", {}, "uit.svg", 1,
                               ":3007:4: error: '9999x1kR' repeats too many long lines to draw.\n@  9999x1kR\n   ^~~~~~~~\n"},
                           Rij{"marks-200k", {}, "uit.svg", 0, ""},
                           Rij{"marks-200k", {}, "uit.pdf", 0, ""},
                           Rij{"pages-544-hours", {"--page", "A0", "--hours-per-page", "1"}, "uit.pdf", 0, ""}}) {
        SCOPED_TRACE(std::string(rij.naam) + " " + rij.uitvoer);
        const std::string pad = schrijf(std::string(rij.naam) + ".txt", tijdweg::bench::maakVijand(rij.naam));
        std::vector<std::string> argumenten = rij.opties;
        argumenten.push_back(pad);
        argumenten.push_back(in(rij.uitvoer));
        const Uitkomst u = draai(argumenten);
        EXPECT_EQ(u.code, rij.code);
        EXPECT_EQ(u.fouten, rij.fouten.empty() ? "" : pad + rij.fouten);
        ASSERT_TRUE(fs::exists(in(rij.uitvoer)));
        EXPECT_LT(fs::file_size(in(rij.uitvoer)), 100u << 20);
        if (std::string(rij.naam) == "marks-200k" && std::string(rij.uitvoer) == "uit.svg") {
            // The label's box is the left margin, 100 pixels: at most 32
            // characters a pixel of it and of the room beside it are written.
            std::ifstream f(in(rij.uitvoer), std::ios::binary);
            const std::string svg((std::istreambuf_iterator<char>(f)), {});
            const std::string merk = "\xCC\x81";
            std::size_t merken = 0;
            for (std::size_t i = svg.find(merk); i != std::string::npos; i = svg.find(merk, i + 1))
                ++merken;
            EXPECT_GT(merken, 0u);
            EXPECT_LT(merken, 32u * (100 + 64) + 64);
        }
        fs::remove(in(rij.uitvoer));
    }
}

// --all shows every finding and no closing line.
TEST_F(Grens, AllesToontElkeBevinding)
{
    const std::string pad = schrijf("plan.txt", tijdweg::bench::maakVijand("tokens-without-x"));
    const Uitkomst c = draai({"--check", "--all", pad});
    EXPECT_EQ(c.code, 1);
    std::size_t regels = 0;
    for (char t : c.uitvoer)
        regels += t == '\n';
    EXPECT_EQ(regels, 3u * 50002u);
    EXPECT_EQ(c.uitvoer.find(": note: "), std::string::npos);
    const std::string laatste = pad + ":7:100001: warning: service 'k' has no x, so no train line gives it a time\n";
    EXPECT_NE(c.uitvoer.find(laatste), std::string::npos);

    const Uitkomst zonderCheck = draai({"--all", pad, in("uit.bmp")});
    EXPECT_EQ(zonderCheck.code, 2);
    EXPECT_EQ(zonderCheck.fouten.rfind("Usage: tijdweg-render", 0), 0u);
}

// When memory runs out the renderer says so and ends with 1, never aborts:
// a picture of 300 MB under a limit of 200 MB.
TEST_F(Grens, GeheugenOp)
{
#ifdef TIJDWEG_GESANEERD
    GTEST_SKIP() << "AddressSanitizer cannot start under a limit of the address space";
#endif
    const std::string pad = schrijf("groot.txt", "#begintijd=6:00\n#eindtijd=170:59\n#dphr=60\n#dpkm=1\n\n"
                                                 "Ks 0\nLw 9950 2\n\n@  0x0kR\nKs 6:00\nLw 7:00\n");
    const Uitkomst u = tijdweg::test::draai(
        "/bin/sh", {"-c", "ulimit -v 200000; exec \"$0\" \"$@\"", TIJDWEG_RENDER, pad, in("uit.bmp")});
    EXPECT_EQ(u.code, 1);
    EXPECT_EQ(u.fouten, "tijdweg-render: Out of memory\n");
    EXPECT_FALSE(fs::exists(in("uit.bmp")));
}

} // namespace
