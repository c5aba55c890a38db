#include "diagram/Veiligbestand.h"

#include "timetable/Fout.h"

#include <algorithm>
#include <random>

namespace tijdweg {

namespace fs = std::filesystem;

Veiligbestand::Veiligbestand(const std::string& naam, Schrijfgrens grens)
    : naam_(naam), doel_(naam), bestand_(nullptr, &std::fclose), grens_(grens)
{
    std::error_code ec;
    const fs::file_status status = fs::status(doel_, ec);
    if (fs::exists(status)) {
        // Replacing a file the user may not write, or a directory, is refused
        // just as overwriting it in place would be.
        if (!fs::is_regular_file(status) ||
            (status.permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
                fs::perms::none)
            gooiAanmaakFout(naam);
    }
    // A NUL would end the name early and write another file than the one named.
    if (doel_.filename().empty() || naam.find('\0') != std::string::npos)
        gooiAanmaakFout(naam);

    std::random_device toeval;
    for (int poging = 0; poging < 16 && !bestand_; ++poging) {
        std::string naamTijdelijk(1, '.');
        naamTijdelijk += doel_.filename().string();
        naamTijdelijk += '.';
        naamTijdelijk += std::to_string(toeval());
        naamTijdelijk += ".tmp";
        tijdelijk_ = doel_.parent_path() / naamTijdelijk;
        bestand_.reset(std::fopen(tijdelijk_.c_str(), "wbx"));
    }
    if (!bestand_)
        gooiAanmaakFout(naam);
    // Writers hand over pieces of hundreds of kilobytes; a buffer would only
    // copy them once more.
    std::setvbuf(bestand_.get(), nullptr, _IONBF, 0);
}

Veiligbestand::~Veiligbestand()
{
    ruimOp();
}

void Veiligbestand::ruimOp() noexcept
{
    if (!bestand_)
        return;
    bestand_.reset();
    std::error_code negeer;
    fs::remove(tijdelijk_, negeer);
}

void Veiligbestand::schrijf(const void* data, std::size_t lengte)
{
    if (!bestand_)
        gooiSchrijfFout();
    const std::size_t mag = std::min(lengte, grens_.bytes - geschreven_);
    if (std::fwrite(data, 1, mag, bestand_.get()) != mag || mag < lengte) {
        ruimOp();
        gooiSchrijfFout();
    }
    geschreven_ += mag;
}

void Veiligbestand::bewaar()
{
    if (!bestand_)
        gooiSchrijfFout();
    if (std::fflush(bestand_.get()) != 0) {
        ruimOp();
        gooiSchrijfFout();
    }
    if (std::fclose(bestand_.release()) != 0) {
        std::error_code negeer;
        fs::remove(tijdelijk_, negeer);
        gooiSchrijfFout();
    }
    std::error_code ec;
    fs::rename(tijdelijk_, doel_, ec);
    if (ec) {
        std::error_code negeer;
        fs::remove(tijdelijk_, negeer);
        gooiAanmaakFout(naam_);
    }
}

} // namespace tijdweg
