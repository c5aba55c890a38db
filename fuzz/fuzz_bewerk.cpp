// Makes an edit in the picture of arbitrary text: the first bytes choose the
// edit (its kind, which "@" line, which service and line, how many minutes),
// the rest is the timetable. Every edit must end in a new text or a refusal,
// never a crash or undefined behaviour, and an edit that is made must leave
// every line before its block as it was. Where the text was drawn in full,
// the picture the page draws first after the edit, from the picture before,
// must be the new text's picture wherever that is drawn in full too.

#include "diagram/Bewerkbeeld.h"
#include "diagram/Diagram.h"
#include "fuzz/Blokken.h"
#include "timetable/Bewerking.h"
#include "timetable/Fout.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

using namespace tijdweg;

// A reading as the page makes it, on a small surface as the reader's target
// draws.
struct Lezing {
    fuzz::Blokken glyphs;
    Rastervlak raster{&glyphs};
    Opname opname{raster};
    Raakkaart kaart{opname};
    Diagram diagram{kaart};
    Leesnotities notities{kaart};
    bool getekend = false;

    explicit Lezing(std::string_view tekst)
    {
        kaart.volg(diagram);
        diagram.zetLeeswaarnemer(&notities);
        diagram.herteken = [this] { opname.sluitDeel(kaart.kopRegel()); };
        raster.zetGroottegrens(Groottegrens{256, 16 * 1024});
        diagram.werkgrens = std::uint64_t{1} << 16;
        diagram.werkPerByte = 16;
        diagram.herstel();
        try {
            diagram.leesTekst(tekst);
            getekend = raster.bitmap() != nullptr;
        } catch (const Fout&) {
        }
    }
};

void vergelijkBeeld(std::string_view voorTekst, const std::string& naTekst, std::int64_t kopRegel)
{
    Lezing voor(voorTekst);
    if (!voor.getekend)
        return;
    Beelddeel deel;
    if (!tekenNaBewerking(Vorigbeeld{voor.diagram, voor.kaart, voor.opname, voor.notities}, naTekst, kopRegel,
                          &voor.glyphs, deel))
        return;
    const Lezing na(naTekst);
    if (!na.getekend)
        return;
    const Oppervlak& oud = *voor.raster.bitmap();
    const Oppervlak& nieuw = *na.raster.bitmap();
    if (oud.breedte() != nieuw.breedte() || oud.hoogte() != nieuw.hoogte())
        __builtin_trap();
    for (int y = 0; y < nieuw.hoogte(); ++y) {
        const bool inVak = y >= deel.vak.boven && y < deel.vak.onder;
        for (int x = 0; x < nieuw.breedte(); ++x) {
            const std::uint8_t* verwacht = nieuw.rij(y) + 3 * x;
            const std::uint8_t* gekregen = oud.rij(y) + 3 * x;
            static const std::uint8_t wit[3] = {255, 255, 255};
            if (inVak && x >= deel.vak.links && x < deel.vak.rechts)
                gekregen = deel.vlak && deel.vlak->bitmap()
                               ? deel.vlak->bitmap()->rij(y - deel.vak.boven) + 3 * (x - deel.vak.links)
                               : wit;
            if (std::memcmp(verwacht, gekregen, 3) != 0)
                __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 6)
        return 0;
    const std::string_view tekst(reinterpret_cast<const char*>(data) + 6, size - 6);
    // The lines whose first character after blanks is "@".
    std::vector<std::int64_t> koppen;
    std::int64_t regel = 1;
    bool begin = true;
    for (const char c : tekst) {
        if (begin && c == '@')
            koppen.push_back(regel);
        if (c == '\n') {
            ++regel;
            begin = true;
        } else if (static_cast<unsigned char>(c) > 32) {
            begin = false;
        }
    }
    if (koppen.empty())
        return 0;
    tijdweg::Bewerking b;
    b.soort = static_cast<tijdweg::Bewerking::Soort>(data[0] % 4);
    b.kopRegel = koppen[data[1] % koppen.size()];
    b.kolom = 1 + data[2] % 8;
    b.treinRegel = b.kopRegel + data[3] % 10 - 1;
    b.minuten = static_cast<std::int8_t>(data[4]) * (data[5] & 0x80 ? 7 : 1);
    b.aantal = data[5] % 12;
    const tijdweg::Bewerkingsuitkomst uit = tijdweg::bewerkTekst(tekst, b);
    if (uit.gelukt) {
        // Everything before the line above the block stays.
        std::size_t voor = 0;
        std::int64_t r = 1;
        while (r < b.kopRegel - 1 && voor < tekst.size()) {
            if (tekst[voor] == '\n')
                ++r;
            ++voor;
        }
        if (uit.tekst.compare(0, voor, tekst.substr(0, voor)) != 0)
            __builtin_trap();
        vergelijkBeeld(tekst, uit.tekst, b.kopRegel);
    } else if (uit.melding.empty() || !uit.tekst.empty()) {
        __builtin_trap();
    }
    return 0;
}
