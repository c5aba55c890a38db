#include "qtglyph/Bestandsapparaat.h"

#include "qtglyph/QtGlyphbron.h"
#include "timetable/Fout.h"

#include <QIODevice>

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include <optional>

namespace tijdweg {

namespace {

class Apparaat : public QIODevice {
public:
    explicit Apparaat(Veiligbestand& bestand) : bestand_(bestand) { open(QIODevice::WriteOnly); }

    std::optional<std::string> fout;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 lengte) override
    {
        if (fout)
            return -1;
        try {
            bestand_.schrijf(data, static_cast<std::size_t>(lengte));
        } catch (const Fout& f) {
            fout = f.what();
            return -1;
        }
        return lengte;
    }

private:
    Veiligbestand& bestand_;
};

} // namespace

void bewaarViaApparaat(const std::string& naam, const std::function<bool(QIODevice&)>& schrijf, Schrijfgrens grens)
{
    Veiligbestand bestand(naam, grens);
    Apparaat apparaat(bestand);
    const bool gelukt = schrijf(apparaat);
    if (apparaat.fout)
        throw Fout(*apparaat.fout);
    if (!gelukt)
        gooiSchrijfFout();
    bestand.bewaar();
}

namespace {

// One PNG chunk: length, type, data and the CRC of type and data.
void schrijfBrok(Veiligbestand& bestand, const char* soort, const unsigned char* data, std::size_t lengte)
{
    const auto groot = [](std::uint32_t n) {
        return std::array<unsigned char, 4>{static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
                                            static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
    };
    const auto kop = groot(static_cast<std::uint32_t>(lengte));
    bestand.schrijf(reinterpret_cast<const char*>(kop.data()), kop.size());
    bestand.schrijf(soort, 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(soort), 4);
    if (lengte > 0) {
        bestand.schrijf(reinterpret_cast<const char*>(data), lengte);
        crc = crc32(crc, data, static_cast<uInt>(lengte));
    }
    const auto staart = groot(static_cast<std::uint32_t>(crc));
    bestand.schrijf(reinterpret_cast<const char*>(staart.data()), staart.size());
}

// A band of rows as raw deflate data ending on a byte boundary (a sync
// flush, or the final block for the last band), so that the bands compressed
// apart join into one stream; and the Adler-32 of the band's filtered rows.
struct Band {
    std::vector<unsigned char> data;
    uLong adler = 1;
    int fout = Z_OK;
};

void pakBand(const Oppervlak& oppervlak, int vanRij, int totRij, bool laatste, Band& band)
{
    z_stream z{};
    band.fout = deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    if (band.fout != Z_OK)
        return;
    const int breedte = oppervlak.breedte();
    const std::size_t n = static_cast<std::size_t>(breedte) * 3;
    // The row in PNG's order (red first; the surface keeps blue, green, red),
    // the row above it, and the row filtered each way PNG knows but average.
    std::vector<unsigned char> nu(n), boven(n, 0), rij(1 + n), proef(1 + n);
    const auto alsRgb = [&](int y, std::vector<unsigned char>& naar) {
        const std::uint8_t* bron = oppervlak.rij(y);
        for (std::size_t x = 0; x < n; x += 3) {
            naar[x] = bron[x + 2];
            naar[x + 1] = bron[x + 1];
            naar[x + 2] = bron[x];
        }
    };
    if (vanRij > 0)
        alsRgb(vanRij - 1, boven);
    std::array<unsigned char, 1 << 16> uit{};
    band.adler = adler32(0, nullptr, 0);
    for (int y = vanRij; y < totRij; ++y) {
        alsRgb(y, nu);
        // The filter whose bytes, read as signed, sum smallest: the usual
        // guess at what deflate packs best.
        std::uint64_t beste = UINT64_MAX;
        // The first pixel has none to its left (taken as zero), so that the
        // loop over the others runs without a test.
        const auto kies = [&](unsigned char soort, auto voorspel) {
            proef[0] = soort;
            std::uint64_t som = 0;
            const auto een = [&](std::size_t i, int links, int linksBoven) {
                const auto v = static_cast<unsigned char>(nu[i] - voorspel(links, boven[i], linksBoven));
                proef[1 + i] = v;
                som += v < 128 ? v : 256u - v;
            };
            for (std::size_t i = 0; i < std::min<std::size_t>(3, n); ++i)
                een(i, 0, 0);
            for (std::size_t i = 3; i < n; ++i)
                een(i, nu[i - 3], boven[i - 3]);
            if (som < beste) {
                beste = som;
                rij.swap(proef);
            }
        };
        kies(0, [](int, int, int) { return 0; });
        kies(1, [](int a, int, int) { return a; });
        kies(2, [](int, int b, int) { return b; });
        kies(4, [](int a, int b, int c) {
            const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
            return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
        });
        nu.swap(boven);
        band.adler = adler32(band.adler, rij.data(), static_cast<uInt>(rij.size()));
        z.next_in = rij.data();
        z.avail_in = static_cast<uInt>(rij.size());
        const int spoel = y + 1 < totRij ? Z_NO_FLUSH : (laatste ? Z_FINISH : Z_SYNC_FLUSH);
        do {
            z.next_out = uit.data();
            z.avail_out = static_cast<uInt>(uit.size());
            const int r = deflate(&z, spoel);
            if (r == Z_STREAM_ERROR) {
                band.fout = r;
                deflateEnd(&z);
                return;
            }
            band.data.insert(band.data.end(), uit.data(), uit.data() + (uit.size() - z.avail_out));
        } while (z.avail_out == 0 || z.avail_in > 0);
    }
    deflateEnd(&z);
}

} // namespace

void bewaarPng(const Oppervlak& oppervlak, const std::string& naam, Schrijfgrens grens)
{
    // Written here rather than by Qt's encoder, which took seconds for a
    // large picture: the rows go straight from the surface, unfiltered,
    // compressed in bands on several threads, and written band by band, so
    // that only a few bands' compressed bytes are ever held.
    Veiligbestand bestand(naam, grens);
    const int breedte = oppervlak.breedte();
    const int hoogte = oppervlak.hoogte();
    static const unsigned char handtekening[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    bestand.schrijf(reinterpret_cast<const char*>(handtekening), sizeof handtekening);
    std::array<unsigned char, 13> kop{};
    for (int i = 0; i < 4; ++i) {
        kop[static_cast<std::size_t>(i)] = static_cast<unsigned char>(static_cast<std::uint32_t>(breedte) >> (24 - 8 * i));
        kop[static_cast<std::size_t>(4 + i)] =
            static_cast<unsigned char>(static_cast<std::uint32_t>(hoogte) >> (24 - 8 * i));
    }
    kop[8] = 8; // bits per channel
    kop[9] = 2; // truecolour; compression, filter method and interlace stay 0
    schrijfBrok(bestand, "IHDR", kop.data(), kop.size());

    static const unsigned char zlibKop[] = {0x78, 0x9c};
    std::vector<unsigned char> idat(zlibKop, zlibKop + 2);
    uLong adler = adler32(0, nullptr, 0);
    const std::size_t rijBytes = 1 + static_cast<std::size_t>(breedte) * 3;
    const int rijenPerBand = std::max(1, static_cast<int>((std::size_t{1} << 20) / rijBytes));
    const int banden = std::max(1, (hoogte + rijenPerBand - 1) / rijenPerBand);
    const int draden = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    // Each IDAT chunk holds a round of `draden` bands; the next round's
    // bands are compressed while this one's are written.
    struct Werk {
        Band band;
        std::future<void> klaar;
    };
    std::deque<std::unique_ptr<Werk>> bezig;
    int begonnen = 0;
    const auto beginBand = [&](int b) {
        auto werk = std::make_unique<Werk>();
        const int van = b * rijenPerBand;
        const int tot = std::min(hoogte, van + rijenPerBand);
        const auto pak = [&oppervlak, van, tot, laatste = b + 1 == banden, &band = werk->band] {
            pakBand(oppervlak, van, tot, laatste, band);
        };
        try {
            werk->klaar = std::async(std::launch::async, pak);
        } catch (const std::system_error&) {
            // No thread to be had: compressed when it is waited for.
            werk->klaar = std::async(std::launch::deferred, pak);
        }
        bezig.push_back(std::move(werk));
    };
    for (int eerste = 0; eerste < banden; eerste += draden) {
        const int aantal = std::min(draden, banden - eerste);
        for (; begonnen < std::min(banden, eerste + aantal + draden); ++begonnen)
            beginBand(begonnen);
        for (int i = 0; i < aantal; ++i) {
            const std::unique_ptr<Werk> werk = std::move(bezig.front());
            bezig.pop_front();
            werk->klaar.get();
            const Band& band = werk->band;
            if (band.fout != Z_OK)
                gooiSchrijfFout();
            const int van = (eerste + i) * rijenPerBand;
            const int rijen = std::min(hoogte, van + rijenPerBand) - van;
            adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(rijBytes * static_cast<std::size_t>(rijen)));
            idat.insert(idat.end(), band.data.begin(), band.data.end());
        }
        if (eerste + aantal == banden)
            for (int i = 0; i < 4; ++i)
                idat.push_back(static_cast<unsigned char>(adler >> (24 - 8 * i)));
        schrijfBrok(bestand, "IDAT", idat.data(), idat.size());
        idat.clear();
    }
    schrijfBrok(bestand, "IEND", nullptr, 0);
    bestand.bewaar();
}

} // namespace tijdweg
