#include "cli/Renderer.h"

#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr const char* gebruik =
    "Usage: tijdweg-render [--help] [--version] INPUT OUTPUT\n"
    "       tijdweg-render --check INPUT\n"
    "       tijdweg-render --check --all INPUT\n"
    "\n"
    "Reads the timetable INPUT and writes its time-distance diagram to OUTPUT,\n"
    "a .bmp or .png file.\n"
    "\n"
    "  --check  write no picture; print what the reading and the drawing would\n"
    "           drop or misplace, one FILE:LINE:COLUMN: warning|error: message\n"
    "           each, and exit 0 when there is nothing to tell, 1 when there is\n"
    "  --all    with --check: print every finding; without it, after a few\n"
    "           hundred findings of one kind one line tells how many more there are\n"
    "\n"
    "Exit status:\n"
    "  0  the whole file was read and the picture written\n"
    "  1  a failure ended the reading; its message is printed, and the part\n"
    "     drawn before it is still written\n"
    "  2  usage error, or INPUT cannot be opened\n"
    "  3  the file was read but nothing was drawn; no picture is written\n";

} // namespace

int main(int argc, char* argv[])
{
    std::vector<std::string> bestanden;
    bool controleren = false;
    bool alles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << gebruik;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "tijdweg-render " << TIJDWEG_VERSIE << '\n';
            return 0;
        }
        if (arg == "--check") {
            controleren = true;
            continue;
        }
        if (arg == "--all") {
            alles = true;
            continue;
        }
        if (arg == "--") {
            for (++i; i < argc; ++i)
                bestanden.emplace_back(argv[i]);
            break;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            std::cerr << "tijdweg-render: unknown option " << arg << "\n\n" << gebruik;
            return tijdweg::gebruiksfout;
        }
        bestanden.push_back(arg);
    }
    if (bestanden.size() != (controleren ? 1u : 2u) || (alles && !controleren)) {
        std::cerr << gebruik;
        return tijdweg::gebruiksfout;
    }
    tijdweg::Renderer renderer(std::cerr);
    // A file that needs more memory than there is ends like any failure.
    try {
        if (controleren)
            return renderer.controleer(bestanden[0], std::cout, alles);
        return renderer.render(bestanden[0], bestanden[1]);
    } catch (const std::bad_alloc&) {
        std::cout.flush();
        std::cerr << "tijdweg-render: Out of memory\n";
        return tijdweg::fout;
    }
}
