#include "check/Controle.h"

#include "check/Volger.h"
#include "diagram/Meetvlak.h"

namespace tijdweg {

namespace {

template <typename Lees>
std::vector<Bevinding> volg(Lees lees)
{
    Meetvlak vlak;
    Diagram diagram(vlak);
    diagram.herstel();
    controle::Volger volger(diagram);
    diagram.zetLeeswaarnemer(&volger);
    try {
        if (!lees(diagram))
            return {};
        volger.rondAf(nullptr);
    } catch (const Fout& fout) {
        volger.rondAf(&fout);
    }
    return std::move(volger.bevindingen);
}

} // namespace

std::vector<Bevinding> Controle::controleerTekst(std::string_view inhoud)
{
    return volg([inhoud](Diagram& diagram) {
        diagram.leesTekst(inhoud);
        return true;
    });
}

bool Controle::controleerBestand(const std::string& pad, std::vector<Bevinding>& bevindingen)
{
    // A failure while reading means the file was opened.
    bool geopend = true;
    bevindingen = volg([&](Diagram& diagram) {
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
