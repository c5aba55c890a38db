#include "check/Controle.h"

#include "timetable/Kolommen.h"

#include <algorithm>
#include <functional>

namespace tijdweg {

namespace {

constexpr std::string_view weglating = "\xE2\x80\xA6";  // "…"

// The columns shown of a long line, about half before the mark's start.
constexpr std::int64_t getoond = 100;

// A cut never splits a UTF-8 character: it moves back to the character's
// start, which lies at most three bytes back. A longer run of such bytes is
// no UTF-8 (the line counts bytes), and the cut stays where it is.
std::size_t tekenBegin(std::string_view regel, std::size_t i)
{
    const auto isVervolg = [&](std::size_t j) { return isVervolgbyte(regel[j]); };
    std::size_t j = i;
    while (j > 0 && j < regel.size() && i - j < 3 && isVervolg(j))
        --j;
    return j < regel.size() && isVervolg(j) ? i : j;
}

} // namespace

void knipRegel(Bevinding& b, std::string_view regel, std::int64_t byteKolom,
               const std::function<std::int64_t(std::size_t)>& kolomVan)
{
    b.weggelaten = 0;
    b.staartWeggelaten = false;
    if (static_cast<std::int64_t>(regel.size()) <= getoond + getoond / 5) {
        b.regelTekst = std::string(regel);
        return;
    }
    const std::int64_t plek = std::clamp<std::int64_t>(byteKolom - 1, 0, static_cast<std::int64_t>(regel.size()));
    std::int64_t begin = std::max<std::int64_t>(plek - getoond / 2, 0);
    begin = static_cast<std::int64_t>(tekenBegin(regel, static_cast<std::size_t>(begin)));
    const std::int64_t eind = static_cast<std::int64_t>(
        tekenBegin(regel, static_cast<std::size_t>(std::min<std::int64_t>(begin + getoond, static_cast<std::int64_t>(regel.size())))));
    b.regelTekst.clear();
    if (begin > 0)
        b.regelTekst += weglating;
    b.regelTekst += regel.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(eind - begin));
    if (eind < static_cast<std::int64_t>(regel.size())) {
        b.regelTekst += weglating;
        b.staartWeggelaten = true;
    }
    b.weggelaten = begin > 0 ? kolomVan(static_cast<std::size_t>(begin)) - 1 : 0;
}

std::string maakMelding(const Bevinding& b, std::string_view bestand)
{
    std::string uit(bestand);
    uit += ':' + std::to_string(b.regel) + ':' + std::to_string(b.kolom) + (b.fout ? ": error: " : ": warning: ");
    uit += b.tekst;
    uit += '\n';
    uit += b.regelTekst;
    uit += '\n';
    // Tabs stay tabs under the line, so the caret lines up in any editor. A
    // cut line's "…" in front takes one column.
    std::string_view regel = b.regelTekst;
    std::int64_t voor = std::max<std::int64_t>(b.kolom - 1, 0);
    if (b.weggelaten > 0) {
        uit += ' ';
        regel.remove_prefix(std::min(regel.size(), weglating.size()));
        voor = std::max<std::int64_t>(voor - b.weggelaten, 0);
    }
    // The line is walked once, a character (or a byte) per column.
    const auto volgende = [&](std::size_t byte) {
        ++byte;
        if (b.tekenkolommen)
            while (byte < regel.size() && isVervolgbyte(regel[byte]))
                ++byte;
        return byte;
    };
    std::size_t byte = 0;
    for (std::int64_t i = 0; i < voor; ++i) {
        uit += byte < regel.size() && regel[byte] == '\t' ? '\t' : ' ';
        byte = volgende(byte);
    }
    uit += '^';
    // The mark ends where the shown part of the line ends.
    std::int64_t lengte = b.lengte;
    // (A line that itself ends in "…" is not cut: only the flag says so.)
    if (b.weggelaten > 0 || b.staartWeggelaten) {
        // Columns from the caret to the end of what is shown, "…" one of them.
        std::int64_t zichtbaar = 0;
        for (std::size_t i = byte; i < regel.size(); i = volgende(i))
            ++zichtbaar;
        if (b.staartWeggelaten && !b.tekenkolommen)
            zichtbaar -= static_cast<std::int64_t>(weglating.size()) - 1;
        lengte = std::clamp<std::int64_t>(lengte, 1, std::max<std::int64_t>(zichtbaar, 1));
    }
    uit.append(static_cast<std::size_t>(std::max<std::int64_t>(lengte - 1, 0)), '~');
    uit += '\n';
    return uit;
}

} // namespace tijdweg
