#include "check/Controle.h"

#include "timetable/Kolommen.h"

#include <algorithm>

namespace tijdweg {

std::string maakMelding(const Bevinding& b, std::string_view bestand)
{
    std::string uit(bestand);
    uit += ':' + std::to_string(b.regel) + ':' + std::to_string(b.kolom) + (b.fout ? ": error: " : ": warning: ");
    uit += b.tekst;
    uit += '\n';
    uit += b.regelTekst;
    uit += '\n';
    // Tabs stay tabs under the line, so the caret lines up in any editor.
    const auto voor = static_cast<std::size_t>(std::max<std::int64_t>(b.kolom - 1, 0));
    const Kolomtelling telling = b.tekenkolommen ? Kolomtelling::tekens : Kolomtelling::bytes;
    for (std::size_t i = 0; i < voor; ++i) {
        const std::size_t byte = byteVanKolom(b.regelTekst, i + 1, telling);
        uit += byte < b.regelTekst.size() && b.regelTekst[byte] == '\t' ? '\t' : ' ';
    }
    uit += '^';
    uit.append(static_cast<std::size_t>(std::max<std::int64_t>(b.lengte - 1, 0)), '~');
    uit += '\n';
    return uit;
}

} // namespace tijdweg
