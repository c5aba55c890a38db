#include "check/Controle.h"

#include "check/Volger.h"
#include "diagram/Meetvlak.h"

namespace tijdweg {

namespace {

template <typename Lees>
std::vector<Bevinding> volg(const Controlegrenzen& grenzen, std::vector<Weglating>& weggelaten, Lees lees)
{
    weggelaten.clear();
    Meetvlak vlak;
    Diagram diagram(vlak);
    diagram.herstel();
    controle::Volger volger(diagram, grenzen);
    diagram.zetLeeswaarnemer(&volger);
    try {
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
    std::string uit;
    bool geciteerd = false;
    for (char c : bevinding.tekst) {
        if (c == '\'') {
            geciteerd = !geciteerd;
            uit += c;
        } else if (!geciteerd && (c < '0' || c > '9')) {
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

std::optional<Bevinding> zoekFoutplaats(const std::string& pad, std::string_view melding)
{
    std::vector<Bevinding> bevindingen;
    if (!Controle().controleerBestand(pad, bevindingen))
        return std::nullopt;
    for (Bevinding& b : bevindingen) {
        if (b.fout) {
            b.tekst = std::string(melding);
            return std::move(b);
        }
    }
    return std::nullopt;
}

} // namespace tijdweg
