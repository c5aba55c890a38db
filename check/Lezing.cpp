#include "check/Lezing.h"

#include "diagram/Diagram.h"
#include "timetable/Fout.h"

#include <cstdint>
#include <new>

namespace tijdweg {

namespace {

// Where the checker puts the failure that ends the reading of `inhoud`, and
// the cause it gives beyond the failure's own message `ruw`.
// The checker reads under the output's limit on lines, so that it meets the
// failure a vector file met.
void plaatsFout(Leesuitkomst& uitkomst, std::string_view inhoud, const std::string& ruw, std::uint64_t lijnen)
{
    std::vector<Bevinding> bevindingen;
    Controle controle;
    // Only the first error is wanted: the findings of one kind beyond the
    // first few in file order are only counted, so that a file with a
    // million of them is not held whole a second time.
    controle.grenzen.meestePerSoort = 300;
    if (lijnen != UINT64_MAX)
        controle.grenzen.lijnen = lijnen;
    try {
        bevindingen = controle.controleerTekst(inhoud);
    } catch (const std::bad_alloc&) {
        return;
    }
    for (Bevinding& b : bevindingen) {
        if (!b.fout)
            continue;
        const std::string eind = ": " + ruw;
        const std::string_view gewoon = "the reading stops here";
        if (b.tekst.size() > eind.size() && b.tekst.ends_with(eind)) {
            std::string oorzaak = b.tekst.substr(0, b.tekst.size() - eind.size());
            if (oorzaak != gewoon)
                uitkomst.oorzaak = std::move(oorzaak);
        }
        b.tekst = uitkomst.melding;
        uitkomst.plaats = std::move(b);
        return;
    }
}

// `inhoud` gives the bytes read so far, also after a failure.
template <typename Inhoud, typename Lees>
Leesuitkomst lees(Diagram& diagram, Inhoud inhoud, Lees leesIn)
{
    Leesuitkomst uitkomst;
    try {
        if (!leesIn()) {
            uitkomst.soort = Leesuitkomst::Soort::nietGeopend;
            return uitkomst;
        }
    } catch (const Fout& f) {
        return mislukteLezing(inhoud(), f.what(), diagram.meesteLijnen());
    } catch (const std::bad_alloc&) {
        uitkomst.soort = Leesuitkomst::Soort::geenGeheugen;
        uitkomst.melding = "Out of memory";
        return uitkomst;
    } catch (const std::exception& f) {
        uitkomst.soort = Leesuitkomst::Soort::anders;
        uitkomst.melding = f.what();
        return uitkomst;
    }
    uitkomst.soort = diagram.begonnen() ? Leesuitkomst::Soort::getekend : Leesuitkomst::Soort::nietsGetekend;
    return uitkomst;
}

} // namespace

Leesuitkomst leesBestandIn(Diagram& diagram, const std::string& pad, std::string* inhoud)
{
    std::string eigen;
    std::string& bytes = inhoud ? *inhoud : eigen;
    return lees(diagram, [&bytes] { return std::string_view(bytes); }, [&] { return diagram.doInlezen(pad, &bytes); });
}

Leesuitkomst leesTekstIn(Diagram& diagram, std::string_view inhoud)
{
    return lees(diagram, [inhoud] { return inhoud; }, [&] {
        diagram.leesTekst(inhoud);
        return true;
    });
}

Leesuitkomst mislukteLezing(std::string_view inhoud, const std::string& ruw, std::uint64_t lijnen)
{
    Leesuitkomst uitkomst;
    uitkomst.soort = Leesuitkomst::Soort::mislukt;
    uitkomst.melding = toonbareMelding(ruw);
    plaatsFout(uitkomst, inhoud, ruw, lijnen);
    return uitkomst;
}

std::string plaatsMelding(const Leesuitkomst& uitkomst, std::string_view bestand)
{
    if (!uitkomst.plaats)
        return {};
    std::string tekst = maakMelding(*uitkomst.plaats, bestand);
    if (!uitkomst.oorzaak.empty())
        tekst += std::string(bestand) + ":" + std::to_string(uitkomst.plaats->regel) + ":" +
                 std::to_string(uitkomst.plaats->kolom) + ": note: " + uitkomst.oorzaak + "\n";
    return tekst;
}

} // namespace tijdweg
