#pragma once

#include "check/Controle.h"
#include "diagram/Beeldmaat.h"
#include "diagram/Instellingen.h"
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

// Where a reading stood when a failure ended it: the reader's place, and
// for a failure of the frame the settings and the size it asked for, and
// the station row whose kilometre did not convert (line 0: none).
struct Foutstand {
    Leesplek plek;
    Instellingen instellingen;
    Beeldmaat beeldmaat;
    std::int64_t kmRegel = 0;
    std::string kmCode;
    std::string kmTekst;
};

// The place of `diagram`'s reading that the failure with message `ruw`
// ended; none when the reading had not begun.
std::optional<Foutstand> foutstandVan(const Diagram& diagram, const std::string& ruw);

// Reads the file at `pad` into `diagram`, once: a failure is placed in the
// bytes of that reading, never by reading the file again. With `inhoud`,
// the bytes are kept there for the caller (a PDF's title, an export).
Leesuitkomst leesBestandIn(Diagram& diagram, const std::string& pad, std::string* inhoud = nullptr);

// The same for a timetable held in memory.
Leesuitkomst leesTekstIn(Diagram& diagram, std::string_view inhoud);

// The outcome of a reading of `inhoud` that the failure with message `ruw`
// (as thrown) ended at `stand`: its message as the error box shows it,
// placed in those bytes, with its cause.
Leesuitkomst mislukteLezing(std::string_view inhoud, const std::string& ruw, const std::optional<Foutstand>& stand);

// A failure's place and cause as "FILE:LINE:COLUMN: error: MESSAGE", the
// line and its caret line, then the cause as a note, as tijdweg-render
// prints it; empty when the outcome has no place.
std::string plaatsMelding(const Leesuitkomst& uitkomst, std::string_view bestand);

} // namespace tijdweg
