#include "cli/Qtdeel.h"

#include "timetable/Fout.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace tijdweg {

namespace {

constexpr const char* moduleNaam = "libtijdweg-qt.so";

// Where the module lies: beside the program in the build tree, in
// lib/tijdweg beside bin when installed. Only these two places are tried,
// never a search path, so nothing in the environment can put other code in
// its place.
std::vector<std::filesystem::path> plaatsen()
{
    std::error_code ec;
    const std::filesystem::path programma = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const std::filesystem::path map = programma.parent_path();
    return {map / moduleNaam, map.parent_path() / "lib" / "tijdweg" / moduleNaam};
}

} // namespace

void Qtdeel::laad()
{
    if (glyphbron_)
        return;
    std::string redenen;
    for (const std::filesystem::path& pad : plaatsen()) {
        if (!std::filesystem::exists(pad))
            continue;
        void* module = dlopen(pad.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            redenen = dlerror();
            continue;
        }
        // Kept loaded for the rest of the run: Qt cannot be unloaded.
        glyphbron_ = reinterpret_cast<Glyphbron* (*)()>(dlsym(module, "tijdweg_qt_glyphbron"));
        schrijfPng_ = reinterpret_cast<int (*)(const Oppervlak*, const char*)>(dlsym(module, "tijdweg_qt_schrijf_png"));
        schrijfPdf_ = reinterpret_cast<int (*)(const Tekening*, const Paginaopdracht*, const char*)>(
            dlsym(module, "tijdweg_qt_schrijf_pdf"));
        sluit_ = reinterpret_cast<void (*)()>(dlsym(module, "tijdweg_qt_sluit"));
        if (glyphbron_ && schrijfPng_ && schrijfPdf_ && sluit_)
            return;
        glyphbron_ = nullptr;
        schrijfPng_ = nullptr;
        schrijfPdf_ = nullptr;
        sluit_ = nullptr;
        redenen = pad.string() + " is not the module of this program";
    }
    throw std::runtime_error("cannot load " + std::string(moduleNaam) + (redenen.empty() ? "" : ": " + redenen));
}

Qtdeel::~Qtdeel()
{
    if (sluit_)
        sluit_();
}

Glyphbron& Qtdeel::glyphbron()
{
    laad();
    return *glyphbron_();
}

void Qtdeel::schrijfPng(const Oppervlak& oppervlak, const std::string& naam)
{
    laad();
    switch (schrijfPng_(&oppervlak, naam.c_str())) {
    case pngGelukt: return;
    case pngNietAangemaakt: gooiAanmaakFout(naam);
    default: gooiSchrijfFout();
    }
}

void Qtdeel::schrijfPdf(const Tekening& tekening, const Paginaopdracht& opdracht, const std::string& naam)
{
    laad();
    // The file system would cut such a name short and write another file.
    if (naam.find('\0') != std::string::npos)
        gooiAanmaakFout(naam);
    switch (schrijfPdf_(&tekening, &opdracht, naam.c_str())) {
    case pngGelukt: return;
    case pngNietAangemaakt: gooiAanmaakFout(naam);
    default: gooiSchrijfFout();
    }
}

} // namespace tijdweg
