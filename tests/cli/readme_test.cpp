// The README's example sessions, run as written from the top of the
// repository: every "$ tijdweg-render ..." line must print what follows it,
// and a following "$ echo $?" must show its exit status (0 when none is
// shown).

#include "Programma.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One command of a session and what the README shows after it.
struct Sessieregel {
    std::vector<std::string> argumenten;
    std::string uitvoer;
    int code = 0;
};

std::vector<Sessieregel> leesSessies(const std::string& readme)
{
    std::vector<Sessieregel> regels;
    std::istringstream in(readme);
    std::string regel;
    bool inSessie = false;
    while (std::getline(in, regel)) {
        if (regel.rfind("    $ ", 0) == 0) {
            const std::string opdracht = regel.substr(6);
            if (opdracht == "echo $?") {
                std::string code;
                std::getline(in, code);
                if (!regels.empty())
                    regels.back().code = std::stoi(code);
                inSessie = false;
                continue;
            }
            inSessie = opdracht.rfind("tijdweg-render ", 0) == 0;
            if (!inSessie)
                continue;
            Sessieregel s;
            std::istringstream woorden(opdracht.substr(15));
            for (std::string w; woorden >> w;)
                s.argumenten.push_back(w);
            regels.push_back(s);
        } else if (inSessie && regel.rfind("    ", 0) == 0) {
            regels.back().uitvoer += regel.substr(4) + "\n";
        } else {
            inSessie = false;
        }
    }
    return regels;
}

TEST(Readme, VoorbeeldenDoenWatErStaat)
{
    std::ifstream f(std::string(TIJDWEG_BRON) + "/README.md");
    std::stringstream readme;
    readme << f.rdbuf();
    const std::vector<Sessieregel> regels = leesSessies(readme.str());
    ASSERT_FALSE(regels.empty()) << "no \"$ tijdweg-render\" session in the README";

    // A directory of its own that looks like the top of the repository, so
    // that the pictures the commands write land there.
    const fs::path map = fs::temp_directory_path() / ("tijdweg-readme-" + std::to_string(getpid()));
    fs::remove_all(map);
    fs::create_directories(map);
    for (const char* deel : {"examples", "docs"})
        fs::create_directory_symlink(fs::path(TIJDWEG_BRON) / deel, map / deel);
    const fs::path was = fs::current_path();
    fs::current_path(map);

    for (const Sessieregel& s : regels) {
        std::string opdracht = "tijdweg-render";
        for (const std::string& a : s.argumenten)
            opdracht += " " + a;
        SCOPED_TRACE(opdracht);
        const tijdweg::test::Uitkomst u = tijdweg::test::draai(TIJDWEG_RENDER, s.argumenten);
        EXPECT_EQ(u.uitvoer + u.fouten, s.uitvoer);
        EXPECT_EQ(u.code, s.code);
        // A picture named in the command was written, when the exit status
        // says one is.
        if (s.argumenten.size() == 2 && (u.code == 0 || u.code == 1)) {
            EXPECT_TRUE(fs::exists(s.argumenten[1]));
        }
    }

    fs::current_path(was);
    fs::remove_all(map);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
