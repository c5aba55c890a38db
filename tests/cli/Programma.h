#pragma once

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

} // namespace tijdweg::test
