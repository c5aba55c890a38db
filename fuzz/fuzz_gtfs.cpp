// Feeds arbitrary bytes to the GTFS reader and converter: a zip when the
// bytes begin like one, else the files of a feed separated by NUL bytes
// (stops, routes, trips, stop_times, calendar, calendar_dates, agency,
// frequencies, feed_info, shapes). Every
// input must end in a route list and a timetable or a message, never a crash,
// a hang or undefined behaviour; and a timetable that is written must read to
// its end, with no finding but meets and overtakings.

#include "check/Controle.h"
#include "diagram/Diagram.h"
#include "fuzz/Blokken.h"
#include "gtfs/Omzetting.h"
#include "timetable/Fout.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace {

bool isGrootteFout(std::string_view tekst)
{
    // A picture beyond the bitmap limits: absurd coordinates or distances
    // make a line longer than any picture can be.
    return tekst.find("Cannot create a bitmap") != std::string_view::npos;
}

void leesTijdweg(const std::string& tekst)
{
    tijdweg::fuzz::Blokken glyphs;
    tijdweg::Diagram diagram(&glyphs);
    diagram.zetGroottegrens(tijdweg::Groottegrens{8192, 64 * 1024 * 1024});
    diagram.herstel();
    try {
        diagram.leesTekst(tekst);
    } catch (const tijdweg::Fout& fout) {
        if (!isGrootteFout(fout.what()))
            __builtin_trap();
        return;
    }
    for (const tijdweg::Bevinding& b : tijdweg::Controle().controleerTekst(tekst))
        if (b.tekst.rfind("trains meet on single track ", 0) != 0 &&
            b.tekst.rfind("trains overtake on single track ", 0) != 0 && !isGrootteFout(b.tekst))
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<tijdweg::gtfs::Feed> feed;
    try {
        if (bytes.substr(0, 2) == "PK") {
            feed = tijdweg::gtfs::Feed::uitZipGeheugen(bytes, "f.zip");
        } else {
            static const char* namen[] = {"stops.txt",    "routes.txt",         "trips.txt", "stop_times.txt",
                                          "calendar.txt", "calendar_dates.txt", "agency.txt",
                                          "frequencies.txt", "feed_info.txt", "shapes.txt"};
            std::map<std::string, std::string> bestanden;
            std::size_t begin = 0;
            for (const char* naam : namen) {
                if (begin > bytes.size())
                    break;
                const std::size_t nul = std::min(bytes.find('\0', begin), bytes.size());
                bestanden[naam] = std::string(bytes.substr(begin, nul - begin));
                begin = nul + 1;
            }
            feed = tijdweg::gtfs::Feed::uitTeksten(std::move(bestanden), "f");
        }
        std::ostringstream meldingen;
        tijdweg::gtfs::Omzetter omzetter(*feed, "f", meldingen);
        std::ostringstream lijst;
        omzetter.schrijfRoutelijst(lijst, true);
        tijdweg::gtfs::Keuze keuze;
        keuze.routes = {"r"};
        keuze.enkelspoor = "a-b";
        std::ostringstream tekst;
        if (omzetter.schrijfDienstregeling(keuze, tekst))
            leesTijdweg(tekst.str());
    } catch (const tijdweg::gtfs::Feedfout& fout) {
        if (std::string_view(fout.what()).empty())
            __builtin_trap();
    }
    return 0;
}
