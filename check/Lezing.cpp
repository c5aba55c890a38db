/*
 * Runs a reading into a Diagram and turns its outcome into a Leesuitkomst, with a place in the
 * text when the reader failed. Both entry points go through lees, which maps a false return, an
 * exception or a normal end to a kind of outcome. After a Fout, foutstandVan gathers what the
 * diagram still knows of the failure, and mislukteLezing sets the message before it has the
 * failure located in the bytes, since the finding takes its text from that message. plaatsMelding
 * then writes the placed finding as text.
 */
#include "check/Lezing.h"

#include "check/Foutplaats.h"
#include "diagram/Diagram.h"
#include "timetable/Fout.h"
#include "timetable/Getallen.h"
#include "timetable/Tekens.h"
#include "timetable/Woorden.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <new>

namespace tijdweg {

namespace {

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
        // With eerste_ 37 and four lines kept, 37 to 40 are there. A number past the end of the
        // bytes is refused as well, since fewer lines were then stored.
        return regel >= eerste_ && regel - eerste_ < static_cast<std::int64_t>(regels_.size());
    }

    std::string_view operator()(std::int64_t regel)
    {
        if (!heeft(regel))
            return {};
        const std::string_view ruw = regels_[static_cast<std::size_t>(regel - eerste_)];
        std::string opslag;
        const std::string_view zonder = zonderCr(ruw, opslag);
        // A result that does not start at opslag's buffer is a view of the reading's own bytes and
        // needs no storage.
        if (zonder.data() != opslag.data())
            return zonder;
        // The view must be of the stored string, as a short string's characters move with it. A
        // deque leaves its elements in place when it grows at the end, so views handed out earlier
        // stay valid.
        return opslag_.emplace_back(std::move(opslag));
    }

private:
    std::int64_t eerste_;
    std::vector<std::string_view> regels_;
    std::deque<std::string> opslag_;  // the lines that had a return taken out of their middle
};

// The failure at `plaats` of those lines, as the message shows it.
void plaats(Leesuitkomst& uitkomst, Regelbron& regels, const controle::Foutregel& plaats, Kolomtelling telling)
{
    if (!regels.heeft(plaats.regel))
        return;
    Bevinding b;
    b.regel = plaats.regel;
    b.kolom = plaats.kolom;
    b.lengte = std::max<std::int64_t>(plaats.lengte, 1);
    b.fout = true;
    b.tekst = uitkomst.melding;
    const std::string_view regel = regels(plaats.regel);
    Kolomteller teller(regel, telling);
    controle::zetKolommen(b, regel, teller, telling);
    uitkomst.plaats = std::move(b);
}

// Where the reader raised the failure, found in that one reading's bytes;
// at the end of the station list, the station row or the directive that
// makes the frame fail, and the cause the checker gives.
void plaatsFout(Leesuitkomst& uitkomst, std::string_view inhoud, const std::string& ruw, const Foutstand& stand)
{
    const Leesplek& plek = stand.plek;
    const std::vector<std::int64_t> kandidaten =
        plek.inKader() ? std::vector<std::int64_t>{plek.beginRegel, plek.eindRegel} : controle::foutRegels(plek);
    std::optional<controle::Kaderfout> kader;
    if (plek.inKader())
        kader = controle::kaderFout(plek, stand.instellingen, stand.beeldmaat);
    // The range is settled before the bytes are split, so that one pass keeps each line that may
    // be asked for: a failure at 40 in a block from 37 keeps at least 37 to 40.
    std::int64_t eerste = plek.regel;
    std::int64_t laatste = plek.regel;
    for (const std::int64_t r : kandidaten)
        if (r != 0) {
            eerste = std::min(eerste, r);
            laatste = std::max(laatste, r);
        }
    for (const std::int64_t r : {plek.blokRegel, stand.kmRegel, kader ? kader->regel : 0})
        if (r != 0) {
            eerste = std::min(eerste, r);
            laatste = std::max(laatste, r);
        }
    Regelbron regels(inhoud, std::max<std::int64_t>(eerste, 1), laatste);

    // A kilometre that does not convert goes before a directive as the cause, and each branch
    // returns, so one place is set.
    if (stand.kmRegel != 0 && regels.heeft(stand.kmRegel)) {
        // At the kilometre, or where it should stand after the code.
        const std::string_view ruweRegel = regels(stand.kmRegel);
        const std::string_view regel = trimRegel(ruweRegel);
        const std::vector<Woord> w = woorden(regel);
        // Without a second word the mark is one byte just past the trimmed text. For "  Lw" with
        // its two leading spaces trimmed, that is 2 + 2 + 1, column 5.
        const Woord km = w.size() > 1 ? w[1] : Woord{regel.size(), 1};
        const auto inspringing = static_cast<std::size_t>(regel.data() - ruweRegel.data());
        plaats(uitkomst, regels,
               {stand.kmRegel, static_cast<std::int64_t>(inspringing + km.begin) + 1, static_cast<std::int64_t>(km.lengte)},
               plek.telling);
        uitkomst.oorzaak = controle::kmOorzaak(stand.kmCode, stand.kmTekst) + ", so the reading stops at the end of the station list";
        return;
    }
    if (kader && regels.heeft(kader->regel)) {
        const std::string_view ruweRegel = regels(kader->regel);
        const std::string_view regel = trimRegel(ruweRegel);
        plaats(uitkomst, regels,
               {kader->regel, static_cast<std::int64_t>(regel.data() - ruweRegel.data()) + 1,
                static_cast<std::int64_t>(regel.size())},
               plek.telling);
        uitkomst.oorzaak = kader->oorzaak;
        return;
    }
    plaats(uitkomst, regels,
           controle::plaatsFout(plek, ruw, kandidaten, [&regels](std::int64_t r) { return regels(r); }), plek.telling);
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
        // The bytes are asked for only here: for a file they are filled during the reading, so a
        // view taken beforehand would miss them.
        return mislukteLezing(inhoud(), f.what(), foutstandVan(diagram, f.what()));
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

std::optional<Foutstand> foutstandVan(const Diagram& diagram, const std::string& ruw)
{
    const std::optional<Leesplek> plek = diagram.invoer().leesplek();
    if (!plek)
        return std::nullopt;
    Foutstand stand{*plek, diagram.instellingen, diagram.beeldmaat(), 0, {}, {}};
    if (!plek->inKader())
        return stand;
    // The frame converts the kilometres in the order of the list: the first
    // that fails is the one, when its failure is this one. Every line of the
    // list is a row of it.
    const Tabel& stations = diagram.grStation();
    for (int r = 1; r < stations.rijAantal(); ++r) {
        try {
            // Converted only to see whether it throws; the number is dropped.
            static_cast<void>(naarReeel(stations.cel(1, r)));
        } catch (const Fout& f) {
            // A different message means the frame failed on something else, so kmRegel stays 0 and
            // the search ends there too.
            if (f.what() == ruw && plek->eersteStationRegel != 0) {
                stand.kmRegel = plek->eersteStationRegel + r - 1;
                stand.kmCode = stations.cel(0, r);
                stand.kmTekst = stations.cel(1, r);
            }
            break;
        }
    }
    return stand;
}

Leesuitkomst mislukteLezing(std::string_view inhoud, const std::string& ruw, const std::optional<Foutstand>& stand)
{
    Leesuitkomst uitkomst;
    uitkomst.soort = Leesuitkomst::Soort::mislukt;
    uitkomst.melding = toonbareMelding(ruw);
    // The search gets the raw message, not the one made fit to show. Without a stand the outcome
    // has a message but no place.
    if (stand)
        plaatsFout(uitkomst, inhoud, ruw, *stand);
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
