#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tijdweg::test {

// What running tijdweg-render gave: its exit code and what it wrote.
struct Uitkomst {
    int code = -1;
    std::string uitvoer;
    std::string fouten;
};

// Runs the renderer with these arguments (quoted for the shell), capturing
// standard output and standard error.
Uitkomst draai(const std::string& programma, const std::vector<std::string>& argumenten);

// The same, with every file the program writes failing once it is this many
// bytes long, as on a full disk: a write past it fails (EFBIG) instead of
// ending the program.
Uitkomst draaiMetSchrijfgrens(const std::string& programma, const std::vector<std::string>& argumenten,
                              std::size_t bytes);

// A test with an empty directory of its own, removed afterwards.
class Werkmap : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The path of `naam` in the directory.
    std::string in(const std::string& naam) const { return (map / naam).string(); }
    // Writes a file into the directory and gives its path.
    std::string schrijf(const std::string& naam, const std::string& inhoud) const;

    std::filesystem::path map;
};

} // namespace tijdweg::test
