#pragma once

#include "diagram/Bmp.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace tijdweg {

// A picture file (BMP, SVG) being written: the bytes go to a temporary file
// beside the target, renamed over the target only by `bewaar`, so that a
// failure never leaves half a file and never harms the file it was to
// replace. "Cannot create file NAAM" for a target that cannot be created, is
// a directory or is read-only; "Stream write error" when writing fails part
// way or passes the limit. Without `bewaar` the temporary file is removed.
class Veiligbestand {
public:
    explicit Veiligbestand(const std::string& naam, Schrijfgrens grens = {});
    ~Veiligbestand();
    Veiligbestand(const Veiligbestand&) = delete;
    Veiligbestand& operator=(const Veiligbestand&) = delete;

    void schrijf(const void* data, std::size_t lengte);
    void bewaar();

private:
    void ruimOp() noexcept;

    std::string naam_;
    std::filesystem::path doel_;
    std::filesystem::path tijdelijk_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> bestand_;
    Schrijfgrens grens_;
    std::size_t geschreven_ = 0;
};

} // namespace tijdweg
