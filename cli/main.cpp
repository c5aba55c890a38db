/*
 * Parses the command line of tijdweg-render and hands the work to one Renderer, whose answer
 * becomes the exit status. The arguments are walked once, collecting flags, page settings and file
 * names; which combinations are allowed is judged only afterwards, so options may stand in any
 * order and also after the files. A station request is handled first and has its own rules, and
 * what remains is a check or a diagram. Running out of memory is caught here, around the
 * Renderer's calls.
 */
#include "cli/Renderer.h"

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* gebruik =
    "Usage: tijdweg-render [--help] [--version] INPUT OUTPUT\n"
    "       tijdweg-render [PAGE OPTIONS] INPUT OUTPUT.pdf\n"
    "       tijdweg-render --conflicts INPUT OUTPUT\n"
    "       tijdweg-render --check INPUT\n"
    "       tijdweg-render --check --all INPUT\n"
    "       tijdweg-render --station CODE INPUT OUTPUT\n"
    "       tijdweg-render --station CODE --list INPUT\n"
    "\n"
    "Reads the timetable INPUT and writes its time-distance diagram to OUTPUT,\n"
    "a .bmp or .png picture, or .svg or .pdf vector graphics.\n"
    "\n"
    "Page options, for a .pdf only:\n"
    "  --page A4|A3|A2|A1|A0  fit each page to this paper (default: a page the\n"
    "                         size of the picture at 96 pixels per inch)\n"
    "  --landscape            turn the paper sideways\n"
    "  --hours-per-page N     split the day into pages of N hours, each with the\n"
    "                         station labels on its left and the times on top\n"
    "  --title TEXT           the title above each page (default: the first line\n"
    "                         of the file's header that does not begin with #)\n"
    "\n"
    "  --conflicts  outline in red over the picture every conflict that --check\n"
    "               finds between trains, so a printed diagram carries its warnings\n"
    "\n"
    "  --check  write no picture; print what the reading and the drawing would\n"
    "           drop or misplace, one FILE:LINE:COLUMN: warning|error: message\n"
    "           each, and exit 0 when there is nothing to tell, 1 when there is\n"
    "  --all    with --check: print every finding; without it, after a few\n"
    "           hundred findings of one kind one line tells how many more there are\n"
    "  --station CODE  draw the occupation chart of station CODE instead: which\n"
    "           train stands on which of its tracks, and when\n"
    "  --list   with --station: print the stays and their tracks as a table,\n"
    "           and exit 1 when a train finds no free track\n"
    "\n"
    "Exit status:\n"
    "  0  the whole file was read and the picture written\n"
    "  1  a failure ended the reading; its message is printed, and the part\n"
    "     drawn before it is still written\n"
    "  2  usage error, or INPUT cannot be opened\n"
    "  3  the file was read but nothing was drawn; no picture is written\n";

// The value of an option given as "--naam WAARDE" or "--naam=WAARDE", or
// nothing when `arg` is not that option. A missing value is a usage error.
bool optieWaarde(const std::string& naam, const std::string& arg, int argc, char* argv[], int& i, std::string& waarde)
{
    // Callers have already matched the name, so for them false can only mean that the value is
    // missing. In the separate form `i` moves onto the value, and the loop in main then skips it.
    // Whatever follows is taken as the value: "--title --check" makes "--check" the title.
    if (arg == naam) {
        if (i + 1 >= argc)
            return false;
        waarde = argv[++i];
        return true;
    }
    // Only the first equals sign separates: "--title=A=B" gives "A=B". "--title=" gives an empty
    // value, which counts as given.
    if (arg.starts_with(naam + "=")) {
        waarde = arg.substr(naam.size() + 1);
        return true;
    }
    return false;
}

// Prints the message and the full usage text on standard error, leaving standard output empty for
// a program that reads it. The inner name is that of the Renderer's own status, 2, reached through
// its namespace.
int gebruiksfout(const std::string& melding)
{
    std::cerr << "tijdweg-render: " << melding << "\n\n" << gebruik;
    return tijdweg::gebruiksfout;
}

} // namespace

int main(int argc, char* argv[])
{
    // Only gathered here; how many there must be depends on the command and is counted after the
    // loop.
    std::vector<std::string> bestanden;
    bool controleren = false;
    bool alles = false;
    bool conflicten = false;
    bool lijst = false;
    // Optional, so that a station given with an empty code still selects the station command.
    std::optional<std::string> station;
    tijdweg::Paginering paginering;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Acts at once, so later arguments are not looked at. An unknown option before it is
        // reported instead.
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
        if (arg == "--conflicts") {
            conflicten = true;
            continue;
        }
        if (arg == "--all") {
            alles = true;
            continue;
        }
        if (arg == "--list") {
            lijst = true;
            continue;
        }
        if (arg == "--landscape") {
            paginering.liggend = true;
            continue;
        }
        std::string waarde;
        // Both spellings are matched here first, so an option that merely begins with the same
        // letters, such as "--stations", falls through to the unknown options below.
        if (arg == "--station" || arg.starts_with("--station=")) {
            if (!optieWaarde("--station", arg, argc, argv, i, waarde))
                return gebruiksfout("--station needs a station code");
            station = waarde;
            continue;
        }
        if (arg == "--page" || arg.starts_with("--page=")) {
            if (!optieWaarde("--page", arg, argc, argv, i, waarde))
                return gebruiksfout("--page needs a paper size");
            const std::optional<tijdweg::Papier> papier = tijdweg::papierVanNaam(waarde);
            // An unknown name stops the program here, so that no file is written on a paper other
            // than the one asked for.
            if (!papier)
                return gebruiksfout("unknown paper size " + waarde + " (A4, A3, A2, A1 or A0)");
            paginering.papier = *papier;
            continue;
        }
        if (arg == "--hours-per-page" || arg.starts_with("--hours-per-page=")) {
            if (!optieWaarde("--hours-per-page", arg, argc, argv, i, waarde))
                return gebruiksfout("--hours-per-page needs a number of hours");
            int uren = 0;
            // from_chars skips no spaces and takes no plus sign, and the end pointer shows whether
            // anything was left over. "6" passes; "6h" stops at the h, "0" and "1001" fall outside
            // the range, and a number too large for int sets the error code.
            const auto [eind, fout] = std::from_chars(waarde.data(), waarde.data() + waarde.size(), uren);
            if (fout != std::errc() || eind != waarde.data() + waarde.size() || uren < 1 || uren > 1000)
                return gebruiksfout("--hours-per-page takes a whole number of hours from 1 to 1000, not " + waarde);
            paginering.urenPerPagina = uren;
            continue;
        }
        if (arg == "--title" || arg.starts_with("--title=")) {
            if (!optieWaarde("--title", arg, argc, argv, i, waarde))
                return gebruiksfout("--title needs a text");
            // An empty title is kept as a title that was given, which is different from none:
            // without one the Renderer chooses the title itself.
            paginering.titel = waarde;
            continue;
        }
        // Everything after "--" is a file name, so a file called "-dag.txt" can be given as "--
        // -dag.txt dag.png".
        if (arg == "--") {
            for (++i; i < argc; ++i)
                bestanden.emplace_back(argv[i]);
            break;
        }
        // Reached only when no known option matched. A single "-" is too short to count as one and
        // is kept as a file name.
        if (arg.size() > 1 && arg[0] == '-') {
            std::cerr << "tijdweg-render: unknown option " << arg << "\n\n" << gebruik;
            return tijdweg::gebruiksfout;
        }
        bestanden.push_back(arg);
    }
    if (station) {
        // With --list the table goes to standard output and only the input is named; without it an
        // output must follow. Checking, --all and --conflicts belong to the other commands and are
        // refused here.
        if (controleren || alles || conflicten || bestanden.size() != (lijst ? 1u : 2u)) {
            std::cerr << gebruik;
            return tijdweg::gebruiksfout;
        }
        tijdweg::Renderer renderer(std::cerr);
        renderer.zetPaginering(paginering);
        try {
            if (lijst)
                return renderer.lijstStation(*station, bestanden[0], std::cout);
            return renderer.station(*station, bestanden[0], bestanden[1]);
        } catch (const std::bad_alloc&) {
            // Flushed first, so that what was already written to standard output comes before the
            // message when both end up in the same place.
            std::cout.flush();
            std::cerr << "tijdweg-render: Out of memory\n";
            return tijdweg::fout;
        }
    }
    // A check takes one file and a picture two. --all needs --check, --conflicts needs a picture,
    // and --list has no meaning once the station case is behind us: "--check --all dag.txt"
    // passes, "--all dag.txt dag.png" does not.
    if (bestanden.size() != (controleren ? 1u : 2u) || (alles && !controleren) || lijst || (conflicten && controleren)) {
        std::cerr << gebruik;
        return tijdweg::gebruiksfout;
    }
    tijdweg::Renderer renderer(std::cerr);
    renderer.zetPaginering(paginering);
    renderer.zetConflicten(conflicten);
    // A file that needs more memory than there is ends like any failure.
    try {
        // The findings are the result of a check and go to standard output, while the Renderer's
        // own complaints go to standard error, so the two can be redirected apart.
        if (controleren)
            return renderer.controleer(bestanden[0], std::cout, alles);
        return renderer.render(bestanden[0], bestanden[1]);
    } catch (const std::bad_alloc&) {
        std::cout.flush();
        std::cerr << "tijdweg-render: Out of memory\n";
        return tijdweg::fout;
    }
}
