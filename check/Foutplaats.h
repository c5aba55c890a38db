#pragma once

#include "check/Controle.h"
#include "diagram/Beeldmaat.h"
#include "diagram/Instellingen.h"
#include "timetable/Invoer.h"
#include "timetable/Kolommen.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg::controle {

// A line of the reading by its number (from 1), as the reader took it.
using Regeltekst = std::function<std::string_view(std::int64_t)>;

// Where a failure stands in its line, in bytes (the column from 1).
struct Foutregel {
    std::int64_t regel = 0;
    std::int64_t kolom = 1;
    std::int64_t lengte = 1;
};

// The lines a failure raised at `plek` may quote, in the order they are
// looked through: a block's '@' line and its train lines where a block was
// drawn, else the line being handled. Not for a failure of the frame.
std::vector<std::int64_t> foutRegels(const Leesplek& plek);

// Where the failure with message `melding`, raised at `plek`, stands: the
// quote in the token of the service being drawn, else the word the message
// quotes in one of `kandidaten`, else the start of the line it was raised at.
Foutregel plaatsFout(const Leesplek& plek, std::string_view melding, const std::vector<std::int64_t>& kandidaten,
                     const Regeltekst& regelTekst);

// A failure of the frame that a directive causes: the directive's line,
// and what the checker tells of the cause beyond the message (or empty).
struct Kaderfout {
    std::int64_t regel = 0;
    std::string oorzaak;
};

// The directive that makes the frame fail with a picture no bitmap can
// have, given the settings and the size the drawing asked for; none when
// no directive is the cause.
std::optional<Kaderfout> kaderFout(const Leesplek& plek, const Instellingen& s, Beeldmaat gevraagd);

// Why a station row's kilometre text does not convert, as the checker
// tells it: "station 'Lw' has no kilometre", "kilometre '4km' is not a number".
std::string kmOorzaak(std::string_view code, std::string_view km);

// A finding placed at a byte column of `regel` gets its columns as the
// author's editor counts them, and the part of a long line around it.
// `teller` counts the columns of `regel`.
void zetKolommen(Bevinding& bevinding, std::string_view regel, Kolomteller& teller, Kolomtelling telling);

} // namespace tijdweg::controle
