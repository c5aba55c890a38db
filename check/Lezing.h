#pragma once

#include "check/Controle.h"
#include "timetable/Invoer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tijdweg {

class Diagram;

// What one reading of a timetable into a diagram came to. The renderer,
// the viewer and the page only present it.
struct Leesuitkomst {
    enum class Soort {
        getekend,       // read to its end, and something was drawn
        mislukt,        // a failure ended the reading; what was drawn before it stays
        nietsGetekend,  // read to its end, and nothing was drawn
        nietGeopend,    // the file could not be opened
        geenGeheugen,   // the reading needed more memory than there is
        anders,         // another failure, outside the reading (a module that cannot be loaded)
    };
    Soort soort = Soort::getekend;
    // mislukt, geenGeheugen, anders: the message, as the error box shows it.
    std::string melding;
    // mislukt: where the failure stands, with `melding` as its text; none
    // when the file gives it no place.
    std::optional<Bevinding> plaats;
    // mislukt: what the checker knows of the cause beyond the message, or
    // empty ("the end time 8:00 lies before the begin time 9:00").
    std::string oorzaak;
};

// Reads the file at `pad` into `diagram`, once: a failure is placed in the
// bytes of that reading, never by reading the file again. With `inhoud`,
// the bytes are kept there for the caller (a PDF's title, an export).
Leesuitkomst leesBestandIn(Diagram& diagram, const std::string& pad, std::string* inhoud = nullptr);

// The same for a timetable held in memory.
Leesuitkomst leesTekstIn(Diagram& diagram, std::string_view inhoud);

// The outcome of a reading of `inhoud` that the failure with message `ruw`
// (as thrown) ended where the reader stood at `plek`: its message as the
// error box shows it, placed in those bytes, with its cause. `lijnen` is the
// limit on trains' lines the reading was under (0 or UINT64_MAX for none).
Leesuitkomst mislukteLezing(std::string_view inhoud, const std::string& ruw, const std::optional<Leesplek>& plek,
                            std::uint64_t lijnen);

// A failure's place and cause as "FILE:LINE:COLUMN: error: MESSAGE", the
// line and its caret line, then the cause as a note, as tijdweg-render
// prints it; empty when the outcome has no place.
std::string plaatsMelding(const Leesuitkomst& uitkomst, std::string_view bestand);

} // namespace tijdweg
