// tijdweg-vijand: writes one of the hostile timetables by name, or lists
// their names.

#include "bench/Vijanden.h"

#include <fstream>
#include <iostream>

int main(int argc, char* argv[])
{
    using namespace tijdweg::bench;
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const std::string& naam : vijandNamen())
            std::cout << naam << '\n';
        return 0;
    }
    if (argc != 3) {
        std::cerr << "Usage: tijdweg-vijand --list | NAME OUTPUT\n";
        return 2;
    }
    const std::string tekst = maakVijand(argv[1]);
    // An empty text is taken to mean an unknown name. The test comes before the output is opened,
    // because opening truncates a file that is already there; a mistyped name leaves that file as
    // it was.
    if (tekst.empty()) {
        std::cerr << "tijdweg-vijand: no timetable named " << argv[1] << '\n';
        return 2;
    }
    std::ofstream uit(argv[2], std::ios::binary);
    uit << tekst;
    return uit ? 0 : 1;
}
