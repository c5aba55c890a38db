// tijdweg-vloer: the least a renderer can do for a timetable whose pixels are
// already known. It reads the timetable's bytes (and looks at each of them
// once, to find the line ends), stores the precomputed pixels into a white
// picture laid out as the BMP file wants it, and writes that file in one go.
// tijdweg-render is timed against this program.
//
//   tijdweg-vloer TIMETABLE PIXELS OUTPUT.bmp

#include "bench/Puntenbestand.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace tijdweg::bench;

using Bestand = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

Bestand openBestand(const char* naam, const char* modus)
{
    return Bestand(std::fopen(naam, modus), &std::fclose);
}

std::uint64_t leesLe(const unsigned char* p, int bytes)
{
    std::uint64_t waarde = 0;
    for (int i = bytes - 1; i >= 0; --i)
        waarde = (waarde << 8) | p[i];
    return waarde;
}

void zetLe(unsigned char* p, std::uint32_t waarde)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(waarde >> (8 * i));
}

int mislukt(const char* wat, const char* naam)
{
    std::fprintf(stderr, "tijdweg-vloer: cannot %s %s\n", wat, naam);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fputs("Usage: tijdweg-vloer TIMETABLE PIXELS OUTPUT.bmp\n", stderr);
        return 2;
    }

    // The timetable: read in large pieces, every line end found.
    Bestand tekst = openBestand(argv[1], "rb");
    if (!tekst)
        return mislukt("open", argv[1]);
    std::vector<char> buffer(1 << 20);
    std::size_t regels = 0;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), tekst.get())) > 0;)
        for (const char* p = buffer.data(); (p = static_cast<const char*>(std::memchr(p, '\n', buffer.data() + n - p)));
             ++p)
            ++regels;

    // The pixel list is mapped, not read: it is not part of the work a
    // renderer has to do, so it should cost as little as possible.
    const int lijst = ::open(argv[2], O_RDONLY);
    struct stat staat {};
    if (lijst < 0 || ::fstat(lijst, &staat) != 0 || static_cast<std::size_t>(staat.st_size) < puntenKopLengte)
        return mislukt("open", argv[2]);
    const auto lijstLengte = static_cast<std::size_t>(staat.st_size);
    void* kaart = ::mmap(nullptr, lijstLengte, PROT_READ, MAP_PRIVATE | MAP_POPULATE, lijst, 0);
    ::close(lijst);
    if (kaart == MAP_FAILED)
        return mislukt("map", argv[2]);
    const auto* kop = static_cast<const unsigned char*>(kaart);
    if (std::memcmp(kop, puntenMagie, 4) != 0)
        return mislukt("read", argv[2]);
    const auto breedte = static_cast<std::uint32_t>(leesLe(kop + 4, 4));
    const auto hoogte = static_cast<std::uint32_t>(leesLe(kop + 8, 4));
    const std::uint64_t aantal = leesLe(kop + 12, 8);
    const unsigned char* palet = kop + 20;
    if (lijstLengte < puntenKopLengte + 4 * aantal)
        return mislukt("read", argv[2]);
    const auto* punten = reinterpret_cast<const std::uint32_t*>(kop + puntenKopLengte);

    // The picture in huge pages, as tijdweg-render keeps its surface.
    const std::size_t rij = bmpRijLengte(breedte);
    const std::size_t data = rij * hoogte;
    const std::size_t lengte = 54 + data;
    constexpr std::size_t grotePagina = std::size_t{2} << 20;
    auto* bmp = static_cast<unsigned char*>(std::aligned_alloc(grotePagina, (lengte + grotePagina - 1) / grotePagina * grotePagina));
    if (!bmp)
        return mislukt("allocate", "the picture");
    ::madvise(bmp, (lengte + grotePagina - 1) / grotePagina * grotePagina, MADV_HUGEPAGE);
    std::memset(bmp, 0xFF, lengte);
    std::memset(bmp, 0, 54);
    bmp[0] = 'B';
    bmp[1] = 'M';
    zetLe(&bmp[2], static_cast<std::uint32_t>(lengte));
    zetLe(&bmp[10], 54);
    zetLe(&bmp[14], 40);
    zetLe(&bmp[18], breedte);
    zetLe(&bmp[22], hoogte);
    bmp[26] = 1;
    bmp[28] = 24;
    zetLe(&bmp[34], static_cast<std::uint32_t>(data));
    unsigned char* pixels = bmp + 54;
    for (std::size_t y = 0; y < hoogte; ++y)
        std::memset(pixels + y * rij + std::size_t{breedte} * 3, 0, rij - std::size_t{breedte} * 3);

    for (std::uint64_t i = 0; i < aantal; ++i) {
        const std::uint32_t p = punten[i];
        unsigned char* d = pixels + (p >> 3);
        const unsigned char* c = palet + 3 * (p & 7);
        d[0] = c[0];
        d[1] = c[1];
        d[2] = c[2];
    }

    Bestand uit = openBestand(argv[3], "wb");
    if (!uit || std::fwrite(bmp, 1, lengte, uit.get()) != lengte || std::fclose(uit.release()) != 0)
        return mislukt("write", argv[3]);
    return regels > 0 ? 0 : 1;
}
