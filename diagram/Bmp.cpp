#include "diagram/Bmp.h"

#include "timetable/Fout.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

namespace tijdweg {

namespace {

void zet16(std::vector<std::uint8_t>& uit, std::size_t plek, std::uint32_t waarde)
{
    uit[plek] = static_cast<std::uint8_t>(waarde);
    uit[plek + 1] = static_cast<std::uint8_t>(waarde >> 8);
}

void zet32(std::vector<std::uint8_t>& uit, std::size_t plek, std::uint32_t waarde)
{
    for (int i = 0; i < 4; ++i)
        uit[plek + i] = static_cast<std::uint8_t>(waarde >> (8 * i));
}

constexpr std::size_t kopLengte = 14 + 40;

std::size_t opgevuldeRij(const Oppervlak& o)
{
    return (o.rijLengte() + 3) / 4 * 4;
}

std::vector<std::uint8_t> kop(const Oppervlak& o)
{
    const std::size_t dataLengte = opgevuldeRij(o) * static_cast<std::size_t>(o.hoogte());
    std::vector<std::uint8_t> uit(kopLengte, 0);
    uit[0] = 'B';
    uit[1] = 'M';
    zet32(uit, 2, static_cast<std::uint32_t>(kopLengte + dataLengte));
    zet32(uit, 10, kopLengte);
    zet32(uit, 14, 40);
    zet32(uit, 18, static_cast<std::uint32_t>(o.breedte()));
    zet32(uit, 22, static_cast<std::uint32_t>(o.hoogte()));
    zet16(uit, 26, 1);
    zet16(uit, 28, 24);
    zet32(uit, 30, 0);
    zet32(uit, 34, static_cast<std::uint32_t>(dataLengte));
    return uit;
}

} // namespace

std::vector<std::uint8_t> maakBmp(const Oppervlak& o)
{
    std::vector<std::uint8_t> uit = kop(o);
    const std::size_t rijLengte = opgevuldeRij(o);
    uit.resize(kopLengte + rijLengte * static_cast<std::size_t>(o.hoogte()), 0);
    std::uint8_t* doel = uit.data() + kopLengte;
    for (int y = o.hoogte() - 1; y >= 0; --y, doel += rijLengte) {
        const std::uint8_t* bron = o.rij(y);
        for (int x = 0; x < o.breedte(); ++x) {
            doel[3 * x] = bron[3 * x + 2];
            doel[3 * x + 1] = bron[3 * x + 1];
            doel[3 * x + 2] = bron[3 * x];
        }
    }
    return uit;
}

void bewaarBmp(const Oppervlak& oppervlak, const std::string& naam, Schrijfgrens grens)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path doel(naam);
    const fs::file_status status = fs::status(doel, ec);
    if (fs::exists(status)) {
        // Replacing a file the user may not write, or a directory, is refused
        // just as overwriting it in place would be.
        if (!fs::is_regular_file(status) ||
            (status.permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
                fs::perms::none)
            gooiAanmaakFout(naam);
    }
    if (doel.filename().empty())
        gooiAanmaakFout(naam);

    const fs::path map = doel.parent_path();
    std::random_device toeval;
    fs::path tijdelijk;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> bestand(nullptr, &std::fclose);
    for (int poging = 0; poging < 16 && !bestand; ++poging) {
        tijdelijk = map / ("." + doel.filename().string() + "." + std::to_string(toeval()) + ".tmp");
        bestand.reset(std::fopen(tijdelijk.c_str(), "wbx"));
    }
    if (!bestand)
        gooiAanmaakFout(naam);

    const auto weg = [&] {
        bestand.reset();
        std::error_code negeer;
        fs::remove(tijdelijk, negeer);
    };

    const std::vector<std::uint8_t> inhoud = maakBmp(oppervlak);
    const std::size_t teSchrijven = std::min(inhoud.size(), grens.bytes);
    if (std::fwrite(inhoud.data(), 1, teSchrijven, bestand.get()) != teSchrijven || teSchrijven < inhoud.size() ||
        std::fflush(bestand.get()) != 0) {
        weg();
        gooiSchrijfFout();
    }
    if (std::fclose(bestand.release()) != 0) {
        std::error_code negeer;
        fs::remove(tijdelijk, negeer);
        gooiSchrijfFout();
    }
    fs::rename(tijdelijk, doel, ec);
    if (ec) {
        std::error_code negeer;
        fs::remove(tijdelijk, negeer);
        gooiAanmaakFout(naam);
    }
}

} // namespace tijdweg
