/*
 * Collects the stays at one station while a Diagram reads a timetable, then gives them tracks and
 * prints them as a table. Both entry points go through gebruik, which hangs an observer on a fresh
 * diagram before the reading starts. At a train block the observer turns the diagram's train table
 * into stays, one for each pass of a service. It fills two lists in step, and tracks are matched
 * to stays by index, so that has to happen before the final sort breaks the shared order.
 */
#include "check/Stationsgebruik.h"

#include "check/Planning.h"
#include "check/Tekst.h"
#include "check/Volger.h"
#include "diagram/Diagram.h"
#include "diagram/Meetvlak.h"
#include "timetable/Fout.h"
#include "timetable/Kolommen.h"
#include "timetable/Plan.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>

namespace tijdweg {

namespace {

// Follows a reading and keeps the stays of one station, block by block.
class Stationsvolger final : public Leeswaarnemer {
public:
    Stationsvolger(Diagram& diagram, std::string_view code) : diagram_(diagram), code_(code) {}

    Planlezer planlezer;
    std::vector<controle::Stationsbezetting> stays;
    std::vector<Spoorverblijf> verblijven;  // per stay: all but the track

    void regelBegint(const Leesregel&) override {}
    void celGelezen(int, int, std::size_t, std::size_t) override {}

    void regelAfgehandeld(const Leesregel& r, const Afhandeling& wat) override
    {
        // The plan reader gets the line first, because bekijkBlok looks up service names in its
        // plan.
        planlezer.regelAfgehandeld(r, wat, diagram_.invoer());
        // A new header line opens the next block. Its text and word positions are copied, since
        // the places of the tokens are worked out only when the block is looked at.
        if (wat.aapje) {
            aapje_ = {r.nummer, std::string(r.ruw), r.inspringing(), controle::woorden(r.regel)};
            bekeken_ = false;
        }
        if (wat.treinBlok)
            bekijkBlok();
    }

    void leesEinde() override
    {
        planlezer.leesEinde();
        // The last block may have had no treinBlok report; if it had one, bekeken_ keeps its stays
        // from being added twice.
        bekijkBlok();
    }

private:
    struct Aapje {
        std::int64_t nummer = 0;
        std::string ruw;
        std::size_t inspringing = 0;
        std::vector<controle::Woord> woorden;
    };

    void bekijkBlok()
    {
        // Number 0 means that no header line has been seen yet.
        if (bekeken_ || aapje_.nummer == 0)
            return;
        bekeken_ = true;
        const Tabel& treinen = diagram_.grTrein();
        const Tabel& stations = diagram_.grStation();
        int rij = -1;
        for (int i = 1; i < stations.rijAantal() && rij < 0; ++i)
            if (stations.cel(0, i) == code_)
                rij = i;
        // A station that is not in the list yields no stays, even if trains name its code.
        if (rij < 0)
            return;
        const Blokplan* blok = planlezer.plan.blokBij(aapje_.nummer);
        for (int kolom = 2; kolom < treinen.kolomAantal(); ++kolom) {
            const std::vector<controle::Diensttijd> tijden = controle::diensttijden(treinen, kolom);
            // A service needs at least two times to count.
            if (tijden.size() < 2)
                continue;
            std::int64_t aantal = diagram_.bepaalHerhalingAantal(kolom);
            const std::int64_t interval = diagram_.bepaalHerhalingInterval(kolom);
            // Without an interval the repeats would all coincide, so only pass 0 is kept.
            if (interval == 0)
                aantal = 0;
            // Passes run from 0 up to and including aantal, hence the minus one: at most 10000
            // passes are followed.
            aantal = std::min<std::int64_t>(aantal, controle::meestePassen - 1);
            // Rows of the wanted station map to 1 and all others to 0, so the stays elsewhere can
            // be dropped below by that number.
            const auto stationVan = [&](int r) { return treinen.cel(1, r) == code_ ? std::int64_t{1} : std::int64_t{0}; };
            Spoorverblijf basis;
            basis.kleur = diagram_.bepaalKleur(kolom);
            basis.token = treinen.cel(kolom, 0);
            if (const std::string* naam = blok ? blok->naamVan(kolom) : nullptr)
                basis.naam = *naam;
            basis.regel = aapje_.nummer;
            // Word 0 of the header line is not a service: table column 2 belongs to word 1. Word
            // positions count from the trimmed text, so the indentation is added back. With too
            // few words the column stays 0.
            const auto k = static_cast<std::size_t>(kolom - 1);
            if (k < aapje_.woorden.size())
                basis.kolom = static_cast<std::int64_t>(
                    kolomVanByte(aapje_.ruw, aapje_.inspringing + aapje_.woorden[k].begin, diagram_.invoer().kolomtelling()));
            for (const controle::Verblijf& v : controle::verblijven(tijden, stationVan)) {
                if (v.station != 1)
                    continue;
                // Each pass shifts the stay by whole intervals: an arrival at 605 (10:05) with
                // interval 60 gives 725 (12:05) for pass 2.
                for (std::int64_t p = 0; p <= aantal; ++p) {
                    // The size before the push serves as a running number, equal to the index of
                    // this stay in both lists.
                    stays.push_back({kolom, static_cast<std::int32_t>(p), v.van + p * interval, v.tot + p * interval,
                                     static_cast<std::int64_t>(stays.size()), 0, 1});
                    Spoorverblijf s = basis;
                    s.van = v.van + p * interval;
                    s.tot = v.tot + p * interval;
                    s.pas = p;
                    verblijven.push_back(std::move(s));
                }
            }
        }
    }

    Diagram& diagram_;
    std::string code_;
    Aapje aapje_;
    bool bekeken_ = false;
};

template <typename Lees>
Stationsgebruik gebruik(std::string_view code, Lees lees)
{
    Meetvlak vlak;
    Diagram diagram(vlak);
    diagram.herstel();
    Stationsvolger volger(diagram, code);
    diagram.zetLeeswaarnemer(&volger);
    Stationsgebruik uit;
    try {
        lees(diagram);
    } catch (const Fout& f) {
        // Only the plan reader is closed here. This handler does not look at the open block, so
        // the result rests on the blocks handled before the failure.
        volger.planlezer.leesEinde();
        uit.fout = f.what();
        uit.foutstand = foutstandVan(diagram, f.what());
    }
    uit.code = std::string(code);
    const Tabel& stations = diagram.grStation();
    std::unordered_set<std::string> gezien;
    for (int i = 1; i < stations.rijAantal(); ++i) {
        // insert reports whether the code is new, which keeps the first of any duplicates and the
        // order of the list.
        if (gezien.insert(stations.cel(0, i)).second)
            uit.codes.push_back(stations.cel(0, i));
        uit.bekend = uit.bekend || stations.cel(0, i) == code;
    }
    const Plan& plan = volger.planlezer.plan;
    // Tracks given for a code the station list lacks count for nothing.
    if (const Stationsporen* s = plan.sporenVan(code); s && uit.bekend)
        uit.sporen = s->sporen;
    uit.opvolgtijd = plan.opvolgtijd.value_or(0);
    // The result has one track per stay, in the order of volger.stays.
    const std::vector<std::int32_t> sporen = controle::verdeelSporen(volger.stays, uit.sporen, uit.opvolgtijd);
    uit.verblijven = std::move(volger.verblijven);
    for (std::size_t i = 0; i < uit.verblijven.size(); ++i) {
        uit.verblijven[i].spoor = sporen[i];
        uit.sporenGebruikt = std::max(uit.sporenGebruikt, sporen[i]);
    }
    // Stable: stays that arrive together keep their file order.
    std::stable_sort(uit.verblijven.begin(), uit.verblijven.end(), [](const Spoorverblijf& a, const Spoorverblijf& b) {
        // Track 0 would sort first as a number; as INT32_MAX it goes last, so tracks 2, 0, 1 come
        // out as 1, 2, 0.
        const auto spoor = [](const Spoorverblijf& s) { return s.spoor == 0 ? INT32_MAX : s.spoor; };
        return std::make_tuple(spoor(a), a.van) < std::make_tuple(spoor(b), b.van);
    });
    // Read after the timetable, so that settings changed during the reading are included.
    const Instellingen& s = diagram.instellingen;
    uit.beginMinuut = s.beginMinuut;
    uit.eindMinuut = s.eindMinuut;
    uit.pixelsPerMinuut = s.pixelsPerMinuut;
    uit.beginTijdTekst = s.beginTijdTekst;
    return uit;
}

} // namespace

std::string alsTabel(const Stationsgebruik& gebruik)
{
    const auto naam = [](const Spoorverblijf& s) -> const std::string& { return s.naam.empty() ? s.token : s.naam; };
    std::size_t spoorBreedte = 1;
    std::size_t naamBreedte = 1;
    std::size_t tijdBreedte = 1;
    for (const Spoorverblijf& s : gebruik.verblijven) {
        // A stay without a track is printed as "-", which is as wide as the "0" measured here.
        spoorBreedte = std::max(spoorBreedte, std::to_string(s.spoor).size());
        naamBreedte = std::max(naamBreedte, naam(s).size());
        tijdBreedte = std::max({tijdBreedte, controle::klok(s.van).size(), controle::klok(s.tot).size()});
    }
    // The min keeps the unsigned subtraction from wrapping when a text is wider than its column.
    const auto links = [](std::string tekst, std::size_t breedte) { return tekst.append(breedte - std::min(breedte, tekst.size()), ' '); };
    const auto rechts = [](const std::string& tekst, std::size_t breedte) {
        return std::string(breedte - std::min(breedte, tekst.size()), ' ') + tekst;
    };
    std::string uit;
    for (const Spoorverblijf& s : gebruik.verblijven)
        uit += links(s.spoor == 0 ? "-" : std::to_string(s.spoor), spoorBreedte) + "  " +
               rechts(controle::klok(s.van), tijdBreedte) + "  " + rechts(controle::klok(s.tot), tijdBreedte) + "  " +
               links(naam(s), naamBreedte) + "  " + std::to_string(s.regel) + ":" + std::to_string(s.kolom) + "\n";
    return uit;
}

std::optional<Stationsgebruik> leesStationsgebruik(const std::string& pad, std::string_view code, std::string* inhoud)
{
    bool geopend = true;
    // When the reading throws, the assignment is skipped and geopend stays true. A failure partway
    // therefore still returns a result, with fout set; only a false from doInlezen gives nothing.
    Stationsgebruik uit = gebruik(code, [&](Diagram& diagram) { geopend = diagram.doInlezen(pad, inhoud); });
    if (!geopend)
        return std::nullopt;
    return uit;
}

Stationsgebruik leesStationsgebruikTekst(std::string_view inhoud, std::string_view code)
{
    return gebruik(code, [&](Diagram& diagram) { diagram.leesTekst(inhoud); });
}

} // namespace tijdweg
