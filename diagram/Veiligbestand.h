#pragma once

#include "diagram/Bmp.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <streambuf>
#include <string>

namespace tijdweg {

// Every file tijdweg writes (BMP, PNG, SVG, PDF, a converted timetable) is
// written through this: the bytes go to a temporary file beside the target,
// under a random name opened exclusively (never through a link planted
// there), renamed over the target only by `bewaar`, so that a failure never
// leaves half a file and never harms the file it was to replace. A file that
// replaces another keeps its permissions. "Cannot create file NAAM" for a
// target that cannot be created, is a directory or is read-only; "Stream
// write error" when writing fails part way (a full disk) or passes the
// limit. Without `bewaar` the temporary file is removed.
class Veiligbestand {
public:
    explicit Veiligbestand(const std::string& naam, Schrijfgrens grens = {});
    ~Veiligbestand();
    Veiligbestand(const Veiligbestand&) = delete;
    Veiligbestand& operator=(const Veiligbestand&) = delete;

    void schrijf(const void* data, std::size_t lengte);
    void bewaar();

    // The temporary file, while it is being written.
    const std::filesystem::path& tijdelijkPad() const { return tijdelijk_; }

private:
    void ruimOp() noexcept;
    [[noreturn]] void faal();

    std::string naam_;
    std::filesystem::path doel_;
    std::filesystem::path tijdelijk_;
    int bestand_ = -1;
    Schrijfgrens grens_;
    std::size_t geschreven_ = 0;
};

// A Veiligbestand as a stream buffer, for writers that take a std::ostream.
// A failed write sets the stream's badbit; `bewaar` then throws the
// failure that stopped it, and otherwise keeps the file.
class Bestandsstroom : public std::streambuf {
public:
    explicit Bestandsstroom(const std::string& naam, Schrijfgrens grens = {});

    void bewaar();

protected:
    int_type overflow(int_type teken) override;
    std::streamsize xsputn(const char* data, std::streamsize lengte) override;
    int sync() override;

private:
    bool leeg();

    Veiligbestand bestand_;
    std::string buffer_;
    std::optional<std::string> fout_;
};

} // namespace tijdweg
