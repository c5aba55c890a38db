#include "check/Lezing.h"

#include "check/Foutplaats.h"
#include "diagram/Diagram.h"
#include "timetable/Fout.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <new>

namespace tijdweg {

namespace {

// Where the checker puts a failure of the frame, and the cause it gives
// beyond the failure's own message `ruw`: which directive or station row
// makes the frame fail is the checker's knowledge. Its reading ends at the
// same failure, at the end of the station list.
// The checker reads under the output's limit on lines, as the drawing did.
void plaatsKaderfout(Leesuitkomst& uitkomst, std::string_view inhoud, const std::string& ruw, std::uint64_t lijnen)
{
    std::vector<Bevinding> bevindingen;
    Controle controle;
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

// The lines `eerste` to `laatste` of a reading's bytes, as the reader took
// them, found once.
class Regelbron {
public:
    Regelbron(std::string_view inhoud, std::int64_t eerste, std::int64_t laatste) : eerste_(eerste)
    {
        std::size_t begin = 0;
        for (std::int64_t regel = 1; regel <= laatste && begin <= inhoud.size(); ++regel) {
            std::size_t eind = inhoud.find('\n', begin);
            if (eind == std::string_view::npos)
                eind = inhoud.size();
            if (regel >= eerste)
                regels_.push_back(inhoud.substr(begin, eind - begin));
            if (eind == inhoud.size())
                break;
            begin = eind + 1;
        }
    }

    bool heeft(std::int64_t regel) const
    {
        return regel >= eerste_ && regel - eerste_ < static_cast<std::int64_t>(regels_.size());
    }

    std::string_view operator()(std::int64_t regel)
    {
        if (!heeft(regel))
            return {};
        const std::string_view ruw = regels_[static_cast<std::size_t>(regel - eerste_)];
        std::string opslag;
        const std::string_view zonder = zonderCr(ruw, opslag);
        if (zonder.data() != opslag.data())
            return zonder;
        return opslag_.emplace_back(std::move(opslag));
    }

private:
    std::int64_t eerste_;
    std::vector<std::string_view> regels_;
    std::deque<std::string> opslag_;  // the lines that had a return taken out of their middle
};

// Where the reader raised the failure, found in that one reading's bytes.
void plaatsBijLezer(Leesuitkomst& uitkomst, std::string_view inhoud, const std::string& ruw, const Leesplek& plek)
{
    const std::vector<std::int64_t> kandidaten = controle::foutRegels(plek);
    std::int64_t eerste = plek.regel;
    std::int64_t laatste = plek.regel;
    for (const std::int64_t r : kandidaten)
        if (r != 0) {
            eerste = std::min(eerste, r);
            laatste = std::max(laatste, r);
        }
    if (plek.blokRegel != 0) {
        eerste = std::min(eerste, plek.blokRegel);
        laatste = std::max(laatste, plek.blokRegel);
    }
    Regelbron regels(inhoud, std::max<std::int64_t>(eerste, 1), laatste);
    const controle::Foutregel plaats =
        controle::plaatsFout(plek, ruw, kandidaten, [&regels](std::int64_t r) { return regels(r); });
    if (!regels.heeft(plaats.regel))
        return;
    Bevinding b;
    b.regel = plaats.regel;
    b.kolom = plaats.kolom;
    b.lengte = std::max<std::int64_t>(plaats.lengte, 1);
    b.fout = true;
    b.tekst = uitkomst.melding;
    const std::string_view regel = regels(plaats.regel);
    Kolomteller teller(regel, plek.telling);
    controle::zetKolommen(b, regel, teller, plek.telling);
    uitkomst.plaats = std::move(b);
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
        return mislukteLezing(inhoud(), f.what(), diagram.invoer().leesplek(), diagram.meesteLijnen());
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

Leesuitkomst mislukteLezing(std::string_view inhoud, const std::string& ruw, const std::optional<Leesplek>& plek,
                            std::uint64_t lijnen)
{
    Leesuitkomst uitkomst;
    uitkomst.soort = Leesuitkomst::Soort::mislukt;
    uitkomst.melding = toonbareMelding(ruw);
    if (!plek)
        return uitkomst;
    if (plek->inKader())
        plaatsKaderfout(uitkomst, inhoud, ruw, lijnen);
    else
        plaatsBijLezer(uitkomst, inhoud, ruw, *plek);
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
