/*
 * Checks a timetable by letting the diagram code read it onto a Meetvlak while a Volger observes
 * and collects findings. Text and file checks share volg and differ only in the callable that
 * starts the reading. A Fout does not reach the caller: it goes to rondAf, and what was found
 * before it is kept.
 */
#include "check/Controle.h"

#include "check/Volger.h"
#include "diagram/Meetvlak.h"

#include <cstring>

namespace tijdweg {

namespace {

template <typename Lees>
std::vector<Bevinding> volg(const Controlegrenzen& grenzen, std::vector<Weglating>& weggelaten, Lees lees)
{
    // Cleared first, so that a file that cannot be opened does not leave the omissions of an
    // earlier check behind.
    weggelaten.clear();
    Meetvlak vlak;
    if (grenzen.lijnen > 0)
        vlak.zetLijngrens(grenzen.lijnen);
    Diagram diagram(vlak);
    if (grenzen.tekenwerk > 0)
        diagram.werkgrens = grenzen.tekenwerk;
    if (grenzen.tekenwerkPerByte > 0)
        diagram.werkPerByte = grenzen.tekenwerkPerByte;
    diagram.herstel();
    controle::Volger volger(diagram, grenzen);
    diagram.zetLeeswaarnemer(&volger);
    try {
        // A reading that never started skips rondAf and gives no findings.
        if (!lees(diagram))
            return {};
        volger.rondAf(nullptr);
    } catch (const Fout& fout) {
        volger.rondAf(&fout);
    }
    weggelaten = std::move(volger.weggelaten);
    return std::move(volger.bevindingen);
}

} // namespace

std::string soortVan(const Bevinding& bevinding)
{
    if (!bevinding.soort.empty())
        return bevinding.soort;
    // A file can give a finding by the hundred thousand: the text is copied
    // in runs between quotes and digits, not character by character.
    const std::string& tekst = bevinding.tekst;
    std::string uit;
    uit.reserve(tekst.size());
    bool geciteerd = false;
    std::size_t i = 0;
    while (i < tekst.size()) {
        // Outside quotes the run stops at a quote or a digit, inside them only at the closing
        // quote. "'IC12' at 10:05" thus becomes "'' at :".
        const std::size_t stuk = std::strcspn(tekst.c_str() + i, geciteerd ? "'" : "'0123456789");
        if (!geciteerd)
            uit.append(tekst, i, stuk);
        i += stuk;
        if (i >= tekst.size())
            break;
        // strcspn also stops at a zero byte within the text, so that byte is stepped over here and
        // the loop goes on behind it.
        const char c = tekst[i++];
        if (c == '\'') {
            geciteerd = !geciteerd;
            uit += c;
        } else if (c == '\0' && !geciteerd) {
            uit += c;
        }
    }
    return uit;
}

std::vector<Bevinding> Controle::controleerTekst(std::string_view inhoud)
{
    return volg(grenzen, weggelaten, [inhoud](Diagram& diagram) {
        diagram.leesTekst(inhoud);
        return true;
    });
}

bool Controle::controleerBestand(const std::string& pad, std::vector<Bevinding>& bevindingen)
{
    // A failure while reading means the file was opened.
    bool geopend = true;
    bevindingen = volg(grenzen, weggelaten, [&](Diagram& diagram) {
        geopend = diagram.doInlezen(pad);
        return geopend;
    });
    return geopend;
}

} // namespace tijdweg
