// tijdweg-werklast: writes a generated timetable of one of the benchmark
// workloads, and optionally the list of every pixel store its diagram makes,
// for the floor program.

#include "bench/Oproepen.h"
#include "bench/Puntenbestand.h"
#include "bench/Werklast.h"
#include "diagram/Diagram.h"
#include "qtglyph/QtGlyphbron.h"
#include "timetable/Fout.h"

#include <QGuiApplication>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using namespace tijdweg;
using namespace tijdweg::bench;

// Writes the low `bytes` bytes of the value, least significant first, whatever byte order the
// machine has: 300 in four bytes becomes 44, 1, 0, 0. `bytes` may be at most 8, the width of the
// value.
void schrijfLe(std::ofstream& uit, std::uint64_t waarde, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        uit.put(static_cast<char>(waarde >> (8 * i)));
}

// Records the diagram of the timetable in a Tekening instead of painting it, expands that
// recording into single pixel stores and writes them out as header, palette and entries. The
// result is the program's exit code, so a failure is reported here on stderr and not thrown.
int schrijfPunten(const std::string& dienstregeling, const std::string& naam)
{
    QtGlyphbron glyphs;
    Tekening lijst;
    Diagram diagram(lijst);
    diagram.herstel();
    try {
        diagram.doInlezen(dienstregeling);
    } catch (const Fout& f) {
        std::cerr << "tijdweg-werklast: " << dienstregeling << ": " << f.what() << '\n';
        return 1;
    }
    const Puntenlijst punten = maakPuntenlijst(lijst, lijst.grootte().breedte, lijst.grootte().hoogte, &glyphs);

    // Offsets into the BMP's pixel data, so the floor program stores each
    // pixel where the file wants it, with no conversion at all.
    const std::size_t rij = bmpRijLengte(static_cast<std::uint32_t>(punten.breedte));
    // An entry holds the byte offset shifted left by three with the colour index in the low three
    // bits, so an offset must stay below 2^29 to fit in 32 bits.
    if (rij * static_cast<std::size_t>(punten.hoogte) >= (std::size_t{1} << 29)) {
        std::cerr << "tijdweg-werklast: the picture is too large for the pixel list\n";
        return 1;
    }
    std::ofstream uit(naam, std::ios::binary);
    uit.write(puntenMagie, 4);
    schrijfLe(uit, static_cast<std::uint32_t>(punten.breedte), 4);
    schrijfLe(uit, static_cast<std::uint32_t>(punten.hoogte), 4);
    schrijfLe(uit, punten.punten.size(), 8);
    // Eight colours are written even when fewer are in use, so that the entries start at a fixed
    // place. The order is blue, green, red, as the pixels of a 24-bit BMP have it.
    for (std::size_t i = 0; i < 8; ++i) {
        const Rgb c = i < punten.palet.size() ? punten.palet[i] : Rgb{};
        uit.put(static_cast<char>(c.b)).put(static_cast<char>(c.g)).put(static_cast<char>(c.r));
    }
    std::vector<std::uint32_t> bmp;
    bmp.reserve(punten.punten.size());
    // The order of the stores is kept: where two of them hit the same pixel, the later one has to
    // win.
    for (const std::uint32_t p : punten.punten) {
        const std::uint32_t index = p >> 3;
        const std::uint32_t x = index % static_cast<std::uint32_t>(punten.breedte);
        const std::uint32_t y = index / static_cast<std::uint32_t>(punten.breedte);
        // BMP rows run from the bottom up. In a picture 5 wide and 4 high with rows of 16 bytes,
        // index 7 is x 2, y 1, which gives (4 - 1 - 1) * 16 + 6 = 38.
        const std::size_t plek = (static_cast<std::size_t>(punten.hoogte) - 1 - y) * rij + 3 * x;
        bmp.push_back(static_cast<std::uint32_t>(plek << 3) | (p & 7));
    }
    // The entries go out in the machine's own byte order, unlike the header, because tijdweg-vloer
    // maps them straight as 32-bit integers.
    uit.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size() * 4));
    if (!uit.flush()) {
        std::cerr << "tijdweg-werklast: cannot write " << naam << '\n';
        return 1;
    }
    std::cout << lijnAantal(lijst) << " lines, " << punten.punten.size() << " pixel stores\n";
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string gebruik = "Usage: tijdweg-werklast NAME TIMETABLE [PIXELS]\n"
                                "Writes the generated timetable of workload NAME to TIMETABLE and, with PIXELS,\n"
                                "every pixel store of its diagram for tijdweg-vloer. Workloads:";
    if (argc < 3 || argc > 4) {
        std::cerr << gebruik;
        for (const Werklast& w : werklasten())
            std::cerr << ' ' << w.naam;
        std::cerr << '\n';
        return 2;
    }
    const Werklast* werklast = zoekWerklast(argv[1]);
    if (!werklast) {
        std::cerr << "tijdweg-werklast: no workload named " << argv[1] << '\n';
        return 2;
    }
    Omvang omvang;
    const std::string tekst = maakDienstregeling(*werklast, &omvang);
    {
        // The inner block closes the file before schrijfPunten opens the same path to read it
        // back.
        std::ofstream uit(argv[2], std::ios::binary);
        uit.write(tekst.data(), static_cast<std::streamsize>(tekst.size()));
        if (!uit.flush()) {
            std::cerr << "tijdweg-werklast: cannot write " << argv[2] << '\n';
            return 1;
        }
    }
    std::cout << werklast->naam << ": " << tekst.size() << " bytes, " << omvang.blokken << " blocks ("
              << omvang.patroonBlokken << " hourly patterns), " << omvang.ritten << " runs\n";
    if (argc == 3)
        return 0;

    // This has to be set before QGuiApplication is built, which picks its platform then. A
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    meldAlleenEchteFouten();
    QGuiApplication app(argc, argv);
    return schrijfPunten(argv[2], argv[3]);
}
