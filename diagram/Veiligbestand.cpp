#include "diagram/Veiligbestand.h"

#include "timetable/Fout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

namespace tijdweg {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t bufferLengte = std::size_t{64} << 10;

// The temporary name is the target's with a dot before and a number after;
// of a target whose name is already near the longest a directory allows,
// only the start is borrowed (cut between characters), so the temporary name
// fits where the target does.
std::string naamsdeel(const std::string& naam)
{
    constexpr std::size_t langste = 200;
    if (naam.size() <= langste)
        return naam;
    std::size_t lengte = langste;
    while (lengte > 0 && (static_cast<unsigned char>(naam[lengte]) & 0xC0) == 0x80)
        --lengte;
    return naam.substr(0, lengte);
}

} // namespace

Veiligbestand::Veiligbestand(const std::string& naam, Schrijfgrens grens) : naam_(naam), doel_(naam), grens_(grens)
{
    // A NUL would end the name early and write another file than the one named.
    if (doel_.filename().empty() || naam.find('\0') != std::string::npos)
        gooiAanmaakFout(naam);
    struct stat oud {};
    const bool vervangt = ::stat(naam.c_str(), &oud) == 0;
    if (vervangt) {
        // Replacing a file the user may not write, or a directory, is refused
        // just as overwriting it in place would be.
        if (!S_ISREG(oud.st_mode) || (oud.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            gooiAanmaakFout(naam);
    }

    std::random_device toeval;
    for (int poging = 0; poging < 16 && bestand_ < 0; ++poging) {
        std::string naamTijdelijk(1, '.');
        naamTijdelijk += naamsdeel(doel_.filename().string());
        naamTijdelijk += '.';
        naamTijdelijk += std::to_string(grens_.toeval ? grens_.toeval() : toeval());
        naamTijdelijk += ".tmp";
        tijdelijk_ = doel_.parent_path() / naamTijdelijk;
        // O_EXCL fails on any name that exists, a link included, so nothing
        // planted at the name is ever written through.
        bestand_ = ::open(tijdelijk_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (bestand_ < 0 && errno != EEXIST)
            break;
    }
    if (bestand_ < 0)
        gooiAanmaakFout(naam);
    if (vervangt)
        static_cast<void>(::fchmod(bestand_, oud.st_mode & 0777));
}

Veiligbestand::~Veiligbestand()
{
    ruimOp();
}

void Veiligbestand::ruimOp() noexcept
{
    if (bestand_ < 0)
        return;
    ::close(bestand_);
    bestand_ = -1;
    std::error_code negeer;
    fs::remove(tijdelijk_, negeer);
}

void Veiligbestand::faal()
{
    ruimOp();
    gooiSchrijfFout();
}

void Veiligbestand::schrijf(const void* data, std::size_t lengte)
{
    if (bestand_ < 0)
        gooiSchrijfFout();
    const std::size_t mag = std::min(lengte, grens_.bytes - geschreven_);
    const char* p = static_cast<const char*>(data);
    for (std::size_t over = mag; over > 0;) {
        const ssize_t n = ::write(bestand_, p, over);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            faal();
        p += n;
        over -= static_cast<std::size_t>(n);
    }
    geschreven_ += mag;
    if (mag < lengte)
        faal();
}

void Veiligbestand::bewaar()
{
    if (bestand_ < 0)
        gooiSchrijfFout();
    // No fsync: it would cost more than the writing of a large picture, and
    // a full disk is told by the writes and the close.
    const int bestand = bestand_;
    bestand_ = -1;
    if (::close(bestand) != 0) {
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

Bestandsstroom::Bestandsstroom(const std::string& naam, Schrijfgrens grens) : bestand_(naam, grens)
{
    buffer_.reserve(bufferLengte);
}

bool Bestandsstroom::leeg()
{
    if (fout_)
        return false;
    try {
        bestand_.schrijf(buffer_.data(), buffer_.size());
    } catch (const Fout& f) {
        fout_ = f.what();
    }
    buffer_.clear();
    return !fout_;
}

Bestandsstroom::int_type Bestandsstroom::overflow(int_type teken)
{
    if (traits_type::eq_int_type(teken, traits_type::eof()))
        return sync() == 0 ? traits_type::not_eof(teken) : traits_type::eof();
    buffer_ += traits_type::to_char_type(teken);
    if (buffer_.size() >= bufferLengte && !leeg())
        return traits_type::eof();
    return fout_ ? traits_type::eof() : teken;
}

std::streamsize Bestandsstroom::xsputn(const char* data, std::streamsize lengte)
{
    if (fout_)
        return 0;
    buffer_.append(data, static_cast<std::size_t>(lengte));
    if (buffer_.size() >= bufferLengte && !leeg())
        return 0;
    return lengte;
}

int Bestandsstroom::sync()
{
    return leeg() ? 0 : -1;
}

void Bestandsstroom::bewaar()
{
    if (!leeg())
        throw Fout(*fout_);
    bestand_.bewaar();
}

} // namespace tijdweg
