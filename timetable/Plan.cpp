/*
 * Gathers the planning data from a timetable's "#" lines while an Invoer reads the text. leesPlan
 * hangs a Planvolger on the reader, which passes each handled line to Planlezer; that stores
 * values, tracks and names in its Plan, and turns what it cannot use into a Planmelding instead of
 * stopping. A "#naam" line cannot be resolved when it is met: it waits in `wachtend_` until the
 * next line shows whether a block opens there. leesEinde must therefore follow the last line, also
 * when reading fails. alsTekst writes the finished Plan out as text.
 */
#include "timetable/Plan.h"

#include "timetable/Fout.h"
#include "timetable/Getallen.h"
#include "timetable/Woorden.h"

#include <algorithm>

namespace tijdweg {

namespace {

// Each Planmelding keeps one of these names as a view, so they must stay literals that live as
// long as the program.
constexpr std::string_view opvolgtijdNaam = "#opvolgtijd=";
constexpr std::string_view sporenNaam = "#sporen=";
constexpr std::string_view naamNaam = "#naam";

constexpr char blank = ' ';

bool begintMet(std::string_view regel, std::string_view prefix)
{
    // substr clips to the line's end, so a line shorter than the prefix simply compares unequal.
    return regel.substr(0, prefix.size()) == prefix;
}

// A whole number from 1 to `meeste`, or nothing.
std::optional<std::int32_t> leesAantal(std::string_view tekst, std::int32_t meeste)
{
    // Four digits at most keep the sum below at 9999 or less, so it cannot overflow. Leading zeros
    // count towards the length: "00003" is refused.
    if (!isNumeriek(tekst) || tekst.size() > 4)
        return std::nullopt;
    std::int32_t waarde = 0;
    for (const char c : tekst)
        waarde = waarde * 10 + (c - '0');
    if (waarde < 1 || waarde > meeste)
        return std::nullopt;
    return waarde;
}

bool isNaamregel(std::string_view regel)
{
    // The name must end there or be followed by a blank, so that "#naamloos" is no "#naam" line.
    return begintMet(regel, naamNaam) && (regel.size() == naamNaam.size() || regel[naamNaam.size()] == blank);
}

} // namespace

const Stationsporen* Plan::sporenVan(std::string_view code) const
{
    // Searched from the back, because `sporen` keeps every word given for a code and the last one
    // counts. The pointer holds until `sporen` changes.
    for (auto i = sporen.rbegin(); i != sporen.rend(); ++i)
        if (i->code == code)
            return &*i;
    return nullptr;
}

const Blokplan* Plan::blokBij(std::int64_t regel) const
{
    // The binary search needs `blokken` in ascending order of `regel`; leesNamen keeps it by
    // appending each block as its line is handled.
    const auto i = std::lower_bound(blokken.begin(), blokken.end(), regel,
                                    [](const Blokplan& b, std::int64_t r) { return b.regel < r; });
    return i != blokken.end() && i->regel == regel ? &*i : nullptr;
}

void Planlezer::meld(Planfout soort, const Leesregel& r, std::size_t begin, std::size_t lengte,
                     std::string_view richtlijn)
{
    // `begin` counts in the trimmed line; adding the indentation gives the place in the line as
    // written, which Planwoord holds.
    const std::size_t b = r.inspringing() + begin;
    plan.meldingen.push_back({soort, {r.nummer, b, lengte, std::string(r.ruw.substr(b, lengte))}, richtlijn});
}

void Planlezer::regelAfgehandeld(const Leesregel& r, const Afhandeling& wat, const Invoer& invoer)
{
    if (wachtend_) {
        Naamregel naam = std::move(*wachtend_);
        wachtend_.reset();
        if (wat.aapje && naam.nummer + 1 == r.nummer)
            leesNamen(naam, r.nummer, invoer);
        else
            meldZonderBlok(naam);
    }
    if (!wat.hek)
        return;
    const std::string_view regel = r.regel;
    // A "#naam" line that may still get a block is stored as a copy of its text, since it is
    // needed after this call, when the next line is handled.
    if (isNaamregel(regel)) {
        if (r.sectie != Sectie::diensten)
            meld(Planfout::naamBuitenDiensten, r, 0, naamNaam.size(), naamNaam);
        else if (r.blokOpen)
            meld(Planfout::naamInBlok, r, 0, naamNaam.size(), naamNaam);
        else
            wachtend_ = Naamregel{r.nummer, r.inspringing(), std::string(regel)};
        return;
    }
    // Outside the header a directive is only reported and its value is not stored. The two names
    // exclude each other, so one line is handled at most once.
    for (const std::string_view naam : {opvolgtijdNaam, sporenNaam}) {
        if (!begintMet(regel, naam))
            continue;
        if (r.sectie != Sectie::kop)
            meld(Planfout::buitenKop, r, 0, naam.size(), naam);
        else if (naam == opvolgtijdNaam)
            leesOpvolgtijd(r, naam.size());
        else
            leesSporen(r, naam.size());
    }
}

void Planlezer::leesEinde()
{
    // Nothing follows: it names no block.
    if (wachtend_)
        meldZonderBlok(*wachtend_);
    // Emptied so that a repeated call does not report the same line again.
    wachtend_.reset();
}

void Planlezer::meldZonderBlok(const Naamregel& n)
{
    plan.meldingen.push_back({Planfout::naamZonderBlok,
                              {n.nummer, n.inspringing, naamNaam.size(), std::string(naamNaam)}, naamNaam});
}

void Planlezer::leesOpvolgtijd(const Leesregel& r, std::size_t naamLengte)
{
    const std::string_view waarde = r.regel.substr(naamLengte);
    const std::optional<std::int32_t> minuten = leesAantal(waarde, Plan::meesteOpvolgtijd);
    if (!minuten) {
        // An earlier valid value stays in the plan. For an empty value the reported word has
        // length 0 and stands right after the "=".
        meld(Planfout::ongeldigeWaarde, r, naamLengte, waarde.size(), opvolgtijdNaam);
        return;
    }
    plan.opvolgtijd = minuten;
    // For "#opvolgtijd=3" without indentation the name takes 12 bytes, so the value stands at
    // index 12, which alsTekst shows as column 13.
    const std::size_t b = r.inspringing() + naamLengte;
    plan.opvolgtijdWoord = {r.nummer, b, waarde.size(), std::string(waarde)};
}

void Planlezer::leesSporen(const Leesregel& r, std::size_t naamLengte)
{
    const std::string_view regel = r.regel;
    const std::size_t i = naamLengte;
    // Nothing directly after the "=" is reported as a word of length 0, but words further on in
    // the line are still read.
    if (i >= regel.size() || regel[i] == blank)
        meld(Planfout::ongeldigSpoor, r, naamLengte, 0, sporenNaam);
    for (const Woord& w : woorden(regel.substr(std::min(i, regel.size())))) {
        const std::size_t begin = i + w.begin;
        const std::string_view woord = regel.substr(begin, w.lengte);
        // The last colon divides the word, so a code may hold colons itself: "A:B:2" gives code
        // "A:B" with 2 tracks. A colon at index 0 leaves no code and is refused.
        const std::size_t dubbelepunt = woord.rfind(':');
        if (dubbelepunt == std::string_view::npos || dubbelepunt == 0) {
            meld(Planfout::ongeldigSpoor, r, begin, woord.size(), sporenNaam);
            continue;
        }
        const std::string_view aantal = woord.substr(dubbelepunt + 1);
        const std::optional<std::int32_t> sporen = leesAantal(aantal, Plan::meesteSporen);
        if (!sporen) {
            // Only the part after the colon is pointed at; for "Lw:" that is a word of length 0
            // behind the colon.
            meld(Planfout::ongeldigeWaarde, r, begin + dubbelepunt + 1, aantal.size(), sporenNaam);
            continue;
        }
        const std::size_t b = r.inspringing() + begin;
        plan.sporen.push_back({std::string(woord.substr(0, dubbelepunt)), *sporen,
                               {r.nummer, b, woord.size(), std::string(woord)}});
    }
}

// Must run right after the reader has handled the "@" line, because the columns of `grTrein` and
// the alignment by lijnUit come from the reader's state at that moment.
void Planlezer::leesNamen(const Naamregel& n, std::int64_t aapjeRegel, const Invoer& invoer)
{
    Blokplan blok;
    blok.regel = aapjeRegel;
    blok.naamRegel = n.nummer;
    // A negative count would become a huge size in the cast, so it is raised to 0 first.
    blok.namen.resize(static_cast<std::size_t>(std::max(invoer.grTrein.kolomAantal(), 0)));
    std::vector<std::size_t> genomen;
    // A word for a column outside `namen` is dropped without entering `genomen`, so the loop below
    // reports it as naming no service.
    invoer.lijnUit(n.regel, [&](int kolom, std::size_t begin, std::size_t lengte) {
        if (static_cast<std::size_t>(kolom) >= blok.namen.size())
            return;
        blok.namen[static_cast<std::size_t>(kolom)] = {n.nummer, n.inspringing + begin, lengte,
                                                       n.regel.substr(begin, lengte)};
        genomen.push_back(begin);
    });
    // binary_search needs ascending order; sorting here means the order in which lijnUit calls
    // back does not matter.
    std::sort(genomen.begin(), genomen.end());
    // Every word after "#naam" should name a service.
    const std::string_view regel = n.regel;
    const std::size_t na = std::min(naamNaam.size(), regel.size());
    for (const Woord& w : woorden(regel.substr(na))) {
        const std::size_t begin = na + w.begin;
        // Words are matched by their first byte in the trimmed line, the same index that lijnUit
        // handed to the callback.
        if (std::binary_search(genomen.begin(), genomen.end(), begin))
            continue;
        plan.meldingen.push_back({Planfout::naamZonderDienst,
                                  {n.nummer, n.inspringing + begin, w.lengte, std::string(regel.substr(begin, w.lengte))},
                                  naamNaam});
    }
    plan.blokken.push_back(std::move(blok));
}

namespace {

std::string plaats(const Planwoord& w)
{
    return " @" + std::to_string(w.regel) + ":" + std::to_string(w.begin + 1);
}

const char* soortNaam(Planfout soort)
{
    switch (soort) {
    case Planfout::buitenKop: return "buitenKop";
    case Planfout::ongeldigeWaarde: return "ongeldigeWaarde";
    case Planfout::ongeldigSpoor: return "ongeldigSpoor";
    case Planfout::naamBuitenDiensten: return "naamBuitenDiensten";
    case Planfout::naamInBlok: return "naamInBlok";
    case Planfout::naamZonderBlok: return "naamZonderBlok";
    case Planfout::naamZonderDienst: return "naamZonderDienst";
    }
    // Reached only for a value that is none of the enumerators.
    return "?";
}

} // namespace

std::string alsTekst(const Plan& plan)
{
    std::string uit;
    if (plan.opvolgtijd)
        uit += "opvolgtijd " + std::to_string(*plan.opvolgtijd) + plaats(plan.opvolgtijdWoord) + "\n";
    for (const Stationsporen& s : plan.sporen)
        uit += "sporen " + s.code + " " + std::to_string(s.sporen) + plaats(s.woord) + "\n";
    for (const Blokplan& b : plan.blokken)
        for (std::size_t k = 0; k < b.namen.size(); ++k)
            if (!b.namen[k].tekst.empty())
                uit += "naam " + std::to_string(b.regel) + " kolom " + std::to_string(k) + " " + b.namen[k].tekst +
                       plaats(b.namen[k]) + "\n";
    for (const Planmelding& m : plan.meldingen)
        uit += std::string("melding ") + soortNaam(m.soort) + " " + std::string(m.richtlijn) + " '" + m.woord.tekst + "'" +
               plaats(m.woord) + "\n";
    return uit;
}

namespace {

class Stil final : public Leessignalen {
public:
    void verwerkSchermgrootte() override {}
    void verwerkTreinBlok() override {}
};

// Holds references to the reader and the Planlezer, so both must outlive it. It adds the reader to
// each call, as leesNamen needs its columns.
class Planvolger final : public Leeswaarnemer {
public:
    Planvolger(Planlezer& lezer, const Invoer& invoer) : lezer_(lezer), invoer_(invoer) {}
    void regelBegint(const Leesregel&) override {}
    void regelAfgehandeld(const Leesregel& r, const Afhandeling& wat) override
    {
        lezer_.regelAfgehandeld(r, wat, invoer_);
    }
    void celGelezen(int, int, std::size_t, std::size_t) override {}
    void leesEinde() override { lezer_.leesEinde(); }

private:
    Planlezer& lezer_;
    const Invoer& invoer_;
};

} // namespace

Plan leesPlan(std::string_view inhoud)
{
    Leesinstellingen instellingen;
    Stil stil;
    Invoer invoer(instellingen, stil);
    Planlezer lezer;
    Planvolger volger(lezer, invoer);
    invoer.zetWaarnemer(&volger);
    try {
        invoer.leesTekst(inhoud);
    } catch (const Fout&) {
        // The failure is not passed on: what was gathered before it is returned, and a "#naam"
        // line still waiting is reported first.
        lezer.leesEinde();
    }
    // A member of a local is not moved by itself on return; without std::move the whole plan would
    // be copied.
    return std::move(lezer.plan);
}

} // namespace tijdweg
