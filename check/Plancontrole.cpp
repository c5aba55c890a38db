// The planning checks: service names, the headway between trains of one
// direction, and the tracks of stations.

#include "check/Volger.h"

#include <algorithm>
#include <cmath>

namespace tijdweg::controle {

namespace {

// Headway runs and station stays kept at most, each; no sensible timetable
// comes near them.
constexpr std::int64_t meesteVolgritten = 2'000'000;
// Trains named in one finding of a station's tracks.
constexpr std::size_t meesteGenoemd = 10;

// Interpolated times give parts of minutes: told to a tenth.
std::string minuten(double n)
{
    // The singular is chosen after rounding, so 0.96 and 1.04 both come out as one "minute", while
    // 1.06 becomes 1.1 "minutes".
    const double afgerond = std::round(n * 10) / 10;
    return getal(afgerond) + (afgerond == 1 ? " minute" : " minutes");
}

} // namespace

// Gives null when the plan has no block for the current '@' line; otherwise the answer is whatever
// the block holds for that column.
const std::string* Volger::dienstNaam(int kolom) const
{
    const Blokplan* blok = planlezer_.plan.blokBij(blok_.regel);
    return blok ? blok->naamVan(kolom) : nullptr;
}

// Appends to the text rather than returning one, so callers can build a long sentence in a single
// string. A service without a name is told by its token and place, one with a name by its name
// first and the token in brackets.
void Volger::noemDienst(std::string& tekst, int dienst, std::int64_t pas) const
{
    const Dienst& d = diensten_[static_cast<std::size_t>(dienst)];
    // The closing bracket is part of this piece; both branches below open the one it closes.
    const std::string plaats = "line " + std::to_string(d.regel) + ", column " + std::to_string(d.kolom) + ")";
    if (d.naam.empty()) {
        tekst.append("'").append(d.token).append("' (").append(plaats);
        return;
    }
    tekst.append("'").append(d.naam).append("'");
    // Only a repeating service needs a time to tell its runs apart: with a first time of 480 and
    // an interval of 30, pass 2 is told as the run of minute 540.
    if (d.interval > 0)
        tekst.append(" ").append(klok(d.eersteTijd + pas * d.interval));
    tekst.append(" ('").append(d.token).append("', ").append(plaats);
}

// The minutes must already be shifted to the pass: nothing here adds pas times the interval, so a
// caller working from a segment's unshifted times has to do that first.
Conflictdienst Volger::conflictdienst(int dienst, std::int64_t pas, std::int64_t van, std::int64_t naar,
                                      double vanMinuut, double totMinuut) const
{
    const Dienst& d = diensten_[static_cast<std::size_t>(dienst)];
    return {d.token, d.naam, d.regel, d.kolom, pas, van, naar, vanMinuut, totMinuut};
}

void Volger::bekijkNamen()
{
    const Blokplan* blok = planlezer_.plan.blokBij(blok_.regel);
    if (!blok)
        return;
    // Two services of the block with one name: told at the later word.
    std::unordered_map<std::string, int> eerste;
    // Columns 0 and 1 are passed over, and a block without names gives no rounds at all. The size
    // is made an int so that it compares with the column as a signed number.
    for (int kolom = 2; kolom < static_cast<int>(blok->namen.size()); ++kolom) {
        const Planwoord& w = blok->namen[static_cast<std::size_t>(kolom)];
        if (w.tekst.empty())
            continue;
        // The map keeps the first column that had the name, and later ones are held against that.
        // Three services with one name thus give two findings, both naming the first service.
        const auto [plek, nieuw] = eerste.try_emplace(w.tekst, kolom);
        if (nieuw)
            continue;
        const Planwoord& ander = blok->namen[static_cast<std::size_t>(plek->second)];
        std::string tekst = "name '" + w.tekst + "' is given to two services of the block of line " +
                            std::to_string(blok_.regel) + ": '" + blok_.tokens[static_cast<std::size_t>(plek->second)] +
                            "' and '" + blok_.tokens[static_cast<std::size_t>(kolom)] + "'";
        if (ander.begin == w.begin)
            tekst += ", whose x both fall under it";
        // Word positions count from 0 and findings count columns from 1, hence the + 1 here and in
        // the other calls of meld.
        meld(w.regel, static_cast<std::int64_t>(w.begin) + 1, static_cast<std::int64_t>(w.lengte), std::move(tekst));
    }
}

// Turns the plan's own messages into findings, then looks up the listed station codes. The
// messages are told once, however often this is called; the station codes are gone through on each
// call that finds km_ filled.
void Volger::bekijkPlanregels()
{
    const Plan& plan = planlezer_.plan;
    // The position is a member, not a local: a later call goes on after the last message told and
    // picks up only those the plan has gained since.
    for (; planMeldingen_ < plan.meldingen.size(); ++planMeldingen_) {
        const Planmelding& m = plan.meldingen[planMeldingen_];
        const std::string richtlijn(m.richtlijn);
        const std::string woord = m.woord.tekst;
        std::string tekst;
        switch (m.soort) {
        case Planfout::buitenKop:
            tekst = "'" + richtlijn + "' counts only in the header, before its first blank line: here it changes nothing";
            break;
        case Planfout::ongeldigeWaarde:
            // Two directives share this kind of message but differ in what is lost: a bad headway
            // value drops the directive, a bad number of tracks leaves just that one station
            // unchecked.
            tekst = m.richtlijn == "#opvolgtijd="
                        ? "'#opvolgtijd=' is ignored: its value '" + woord + "' is not a whole number of minutes from 1 to " +
                              std::to_string(Plan::meesteOpvolgtijd)
                        : "the tracks '" + woord + "' in '#sporen=' are not a whole number from 1 to " +
                              std::to_string(Plan::meesteSporen) + ", so that station is not checked";
            break;
        case Planfout::ongeldigSpoor:
            // An empty word means that the directive had nothing after it, so there is no text to
            // quote and the message explains the notation instead.
            tekst = woord.empty() ? std::string("'#sporen=' lists no station: write CODE:N for each, such as 'Lw:2'")
                                  : "'" + woord + "' in '#sporen=' is not written CODE:N (a station code, ':', its tracks), so it is ignored";
            break;
        case Planfout::naamBuitenDiensten:
            tekst = "a '#naam' line names the services of the block directly below it: in the header or the station list it names nothing";
            break;
        case Planfout::naamInBlok:
            tekst = "a '#naam' line inside a block names no service: put it directly above the block's '@' line";
            break;
        case Planfout::naamZonderBlok:
            tekst = "no '@' line follows this '#naam' line directly, so it names nothing";
            break;
        case Planfout::naamZonderDienst:
            tekst = "name '" + woord + "' is taken by no service: align it with the x of a service on the '@' line below";
            break;
        }
        meld(m.woord.regel, static_cast<std::int64_t>(m.woord.begin) + 1, static_cast<std::int64_t>(m.woord.lengte),
             std::move(tekst));
    }
    // Codes that are not stations, once the station list is known.
    if (km_.empty())
        return;
    // A negative row means that the station list lacks the code. The mark covers the code alone:
    // for 'Lw:2' it is two bytes long, without the colon and the number.
    for (const Stationsporen& s : plan.sporen)
        if (stationRij(s.code) < 0)
            meld(s.woord.regel, static_cast<std::int64_t>(s.woord.begin) + 1, static_cast<std::int64_t>(s.code.size()),
                 "station '" + s.code + "' of '#sporen=' is not in the station list, so its tracks are not checked");
}

// Gathers what the two searches later work on: for one service and all its repeats, the stays at
// stations with listed tracks and the runs through each section. Nothing is compared here. The
// rows of `tijden` index blok_.stationVanRij, so this must be called while blok_ is still the
// service's own block.
void Volger::planDienst(int dienst, int kolom, const std::vector<Diensttijd>& tijden, std::int64_t aantal,
                        std::int64_t interval)
{
    const Plan& plan = planlezer_.plan;
    // Without a station list there are no sections, and without a headway or listed tracks there
    // is nothing to check, so the lists stay empty and the searches find them so.
    if (km_.empty() || (!plan.opvolgtijd && plan.sporen.empty()))
        return;
    // Set up at the first service that gets here, and not again. The station list must be complete
    // by then, since its size fixes the lists; track numbers read into the plan afterwards would
    // not reach sporenVanRij_.
    if (volgritten_.empty()) {
        // Two lists per station row, one for each direction. A section is numbered by the lower of
        // its two rows in the list, from 1 up, so the two lists of row 0 stay empty.
        volgritten_.assign(km_.size() * 2, {});
        stationsbezettingen_.assign(km_.size(), {});
        sporenVanRij_.assign(km_.size(), 0);
        // The number comes from the plan's lookup and not from the entry at hand, so a code listed
        // twice gets the same number at either entry. Rows that are not listed keep 0, which means
        // unchecked.
        for (const Stationsporen& s : plan.sporen)
            if (const std::int64_t rij = stationRij(s.code); rij >= 0)
                sporenVanRij_[static_cast<std::size_t>(rij)] = plan.sporenVan(s.code)->sporen;
    }
    // Asks whether so many more entries still fit, without counting them: the caller adds them to
    // volgritAantal_ once they are stored. Runs and stays draw on this one counter.
    const auto past = [&](std::int64_t erbij) {
        if (volgritAantal_ + erbij <= meesteVolgritten)
            return true;
        // The flag lets the message through once, at the service that first ran into the limit,
        // though later services may run into it too.
        if (!teVeelVolgrittenGemeld_) {
            const Woord w = blok_.tokenWoorden[static_cast<std::size_t>(kolom)];
            meld(blok_.regel, static_cast<std::int64_t>(blok_.inspringing + w.begin) + 1,
                 static_cast<std::int64_t>(w.lengte),
                 "too many runs and stays to check for the headway and the station tracks: they are checked up to this service");
        }
        teVeelVolgrittenGemeld_ = true;
        return false;
    };
    // `aantal` counts the repeats after the first run: with 3 repeats and an interval of 30 there
    // are 4 passes, shifted by 0, 30, 60 and 90 minutes.
    const auto passen = aantal + 1;

    // Its stays at the listed stations: the times of one station in a row
    // are one stay.
    if (!plan.sporen.empty()) {
        // Stations without listed tracks give -1, just as rows that are no station do.
        // Neighbouring rows of that kind then merge into one stay of station -1, which the loop
        // below drops.
        const auto stationVan = [&](int rij) {
            const std::int64_t station = blok_.stationVanRij[static_cast<std::size_t>(rij)];
            return station >= 0 && sporenVanRij_[static_cast<std::size_t>(station)] > 0 ? station : -1;
        };
        for (const Verblijf& v : verblijven(tijden, stationVan)) {
            if (v.station < 0)
                continue;
            // Checked before anything of this stay is stored, so a stay is kept with all its
            // passes or not at all. Leaving here also skips the service's runs for the headway.
            if (!past(passen))
                return;
            // The stay is placed at the cell of its first time. If that cell has no known place,
            // the finding falls back to column 1 of the block's line. All passes share the place,
            // as they come from one written cell.
            const std::optional<Celplaats> plaats = celPlaats(kolom, tijden[v.tijd].rij);
            for (std::int64_t k = 0; k < passen; ++k)
                stationsbezettingen_[static_cast<std::size_t>(v.station)].push_back(
                    {dienst, static_cast<std::int32_t>(k), v.van + k * interval, v.tot + k * interval,
                     plaats ? plaats->regel : blok_.regel, static_cast<std::int32_t>(plaats ? plaats->kolom : 1),
                     static_cast<std::int32_t>(plaats ? plaats->lengte : 1)});
            volgritAantal_ += passen;
        }
    }
    if (!plan.opvolgtijd)
        return;

    // Its runs through every section, for the headway.
    for (std::size_t i = 0; i + 1 < tijden.size(); ++i) {
        const Diensttijd& van = tijden[i];
        const Diensttijd& naar = tijden[i + 1];
        const std::int64_t a = blok_.stationVanRij[static_cast<std::size_t>(van.rij)];
        const std::int64_t b = blok_.stationVanRij[static_cast<std::size_t>(naar.rij)];
        // Two times at the same station are a stay and not a run, and a row that is no station has
        // no section to run through.
        if (a < 0 || b < 0 || a == b)
            continue;
        const std::int64_t laag = std::min(a, b);
        const std::int64_t hoog = std::max(a, b);
        // One entry per section and pass: a run from row 2 to row 5 with 4 passes takes 3 times 4,
        // so 12 entries.
        if (!past((hoog - laag) * passen))
            return;
        const std::optional<Celplaats> plaats = celPlaats(kolom, van.rij);
        // Taken before the push, so it is the index that the new segment gets. The segment holds
        // the unshifted times once, and every entry made below refers back to it.
        const auto segment = static_cast<std::uint32_t>(volgsegmenten_.size());
        volgsegmenten_.push_back({dienst, a, b, van.minuut, naar.minuut, plaats ? plaats->regel : blok_.regel,
                                  plaats ? plaats->kolom : 1, plaats ? plaats->lengte : 1, interval});
        const auto tijdBij = [&](std::int64_t station) { return tijdOpStation(van, naar, a, b, station); };
        // 1 for a run down the station list, 0 for one up. Trains in opposite directions land in
        // different lists and so are never compared for the headway.
        const std::size_t richting = b > a ? 1 : 0;
        // Section n lies between rows n - 1 and n, so a run between rows 2 and 5 fills sections 3,
        // 4 and 5.
        for (std::int64_t sectie = laag + 1; sectie <= hoog; ++sectie) {
            const double boven = tijdBij(sectie - 1);
            const double onder = tijdBij(sectie);
            auto& lijst = volgritten_[static_cast<std::size_t>(sectie) * 2 + richting];
            for (std::int64_t k = 0; k < passen; ++k) {
                const auto verschuiving = static_cast<double>(k * interval);
                // The earlier of the two times is the entry, whichever way the train goes. Going
                // up, with 490 at the upper station and 482 at the lower one, it enters at 482 and
                // leaves at 490.
                lijst.push_back({std::min(boven, onder) + verschuiving, std::max(boven, onder) + verschuiving, dienst,
                                 static_cast<std::int32_t>(k), segment});
            }
        }
        volgritAantal_ += (hoog - laag) * passen;
    }
}

// Makes the findings for the given places, up to the limit for one kind. Each place is a line, a
// column and an index, and `maak` gets the index. It must append its finding as the last in
// `bevindingen`, because the kind is written into that one afterwards.
template <typename Maak>
void Volger::meldTotDeGrens(std::vector<std::tuple<std::int64_t, std::int64_t, std::size_t>>& plekken, const char* soort,
                            Maak maak)
{
    // A large timetable can have these by the hundred thousand, and their
    // texts are long: beyond the limit they are only counted.
    std::size_t gemaakt = plekken.size();
    // A limit of 0 means no limit. With a limit of 100 and 250 places, the first 100 in file order
    // are made and 150 go into voorgeteld_. Below the limit the places keep the order they came
    // in.
    if (grenzen_.meestePerSoort > 0 && plekken.size() > grenzen_.meestePerSoort) {
        gemaakt = grenzen_.meestePerSoort;
        // Brings the smallest places to the front without sorting the rest, so that only the part
        // to be told is sorted. The index at the end of each tuple settles equal places, which
        // keeps the choice the same from run to run.
        std::nth_element(plekken.begin(), plekken.begin() + static_cast<std::ptrdiff_t>(gemaakt), plekken.end());
        std::sort(plekken.begin(), plekken.begin() + static_cast<std::ptrdiff_t>(gemaakt));
        voorgeteld_.emplace_back(soort, static_cast<std::int64_t>(plekken.size() - gemaakt));
    }
    for (std::size_t i = 0; i < gemaakt; ++i) {
        maak(std::get<2>(plekken[i]));
        bevindingen.back().soort = soort;
    }
}

// Hands back the search without running it. The function holds a pointer to this object, which
// must outlive the call, and the search sorts the lists of volgritten_ in place, so nothing else
// may use or extend them meanwhile.
std::function<Planuitkomst()> Volger::opvolgingZoeken()
{
    // The searches read only the runs and stays gathered, so they may run
    // beside the single-track search and beside each other.
    return [this] {
        Planuitkomst uit;
        const Plan& plan = planlezer_.plan;
        // volgritten_ is still empty when no service passed the first test of planDienst.
        if (plan.opvolgtijd && !volgritten_.empty()) {
            uit.werk.grens = grenzen_.zoekwerk;
            uit.werk.meesteParen = grenzen_.meesteParen;
            uit.opvolging = zoekOpvolging(volgritten_, *plan.opvolgtijd, uit.werk);
        }
        return uit;
    };
}

// The track search, likewise returned and not yet run. Each result carries its station row, since
// the stays in it are indices into that row's list: the list must stay unchanged until the results
// are told.
std::function<Planuitkomst()> Volger::overlopenZoeken()
{
    return [this] {
        Planuitkomst uit;
        // Without a headway a track counts as free from the minute its train leaves.
        const std::int64_t opvolgtijd = planlezer_.plan.opvolgtijd.value_or(0);
        for (std::size_t rij = 0; rij < stationsbezettingen_.size(); ++rij)
            if (!stationsbezettingen_[rij].empty())
                for (Overloop& o : zoekOverlopen(stationsbezettingen_[rij], sporenVanRij_[rij], opvolgtijd))
                    uit.overlopen.emplace_back(static_cast<std::int64_t>(rij), std::move(o));
        return uit;
    };
}

// Tells the results of both searches, which must have ended by now. For each kind the places are
// collected first, so that the limit can pick by place before any long text is built.
void Volger::meldPlanconflicten(const Planuitkomst& uitkomst)
{
    std::vector<std::tuple<std::int64_t, std::int64_t, std::size_t>> plekken;
    const std::vector<Volgconflict>& conflicten = uitkomst.opvolging;
    for (std::size_t i = 0; i < conflicten.size(); ++i) {
        const Volgsegment& s = opvolgingPlaats(conflicten[i]);
        plekken.emplace_back(s.regel, s.kolom, i);
    }
    meldTotDeGrens(plekken, "headway", [&](std::size_t i) { meldOpvolging(conflicten[i]); });
    // The search gave up early. This is told at the service's word on its '@' line, with the run
    // at which it stopped; the conflicts found before that have been told above.
    if (uitkomst.werk.gestopt) {
        const Volgrit& bij = uitkomst.werk.bij;
        const Volgsegment& s = volgsegmenten_[bij.segment];
        const Dienst& d = diensten_[static_cast<std::size_t>(s.dienst)];
        const std::int64_t verschuiving = bij.pas * s.interval;
        meld(d.regel, d.kolom, static_cast<std::int64_t>(d.token.size()),
             "too many runs close together to check: the search for runs under the headway stopped at this "
             "service's run " + diagram_.grStation().cel(0, static_cast<int>(s.vanStation)) + " " +
                 klok(s.vanTijd + verschuiving) + " to " + diagram_.grStation().cel(0, static_cast<int>(s.naarStation)) +
                 " " + klok(s.naarTijd + verschuiving) + ", so later ones are not told");
    }
    // The same vector serves again, and its indices now point into the overloads instead of the
    // headway conflicts.
    plekken.clear();
    for (std::size_t i = 0; i < uitkomst.overlopen.size(); ++i) {
        const auto& [rij, o] = uitkomst.overlopen[i];
        const Stationsbezetting& hier = overloopPlaats(o, stationsbezettingen_[static_cast<std::size_t>(rij)]);
        plekken.emplace_back(hier.regel, hier.kolom, i);
    }
    meldTotDeGrens(plekken, "station tracks", [&](std::size_t i) {
        const auto& [rij, o] = uitkomst.overlopen[i];
        meldSporen(rij, o, stationsbezettingen_[static_cast<std::size_t>(rij)]);
    });
}

// Used both to order the conflicts for the limit and to place the finding, so the two cannot
// disagree. With equal places the later run, b, is taken.
const Volgsegment& Volger::opvolgingPlaats(const Volgconflict& c) const
{
    // Told at the run that comes later in the file, as meets are.
    const Volgsegment& sa = volgsegmenten_[c.a.segment];
    const Volgsegment& sb = volgsegmenten_[c.b.segment];
    return std::tie(sb.regel, sb.kolom) >= std::tie(sa.regel, sa.kolom) ? sb : sa;
}

// Needs at least one stay in the overload, as the search for them gives. With equal places the
// first one stays chosen, because only a strictly later place replaces it.
const Stationsbezetting& Volger::overloopPlaats(const Overloop& o, const std::vector<Stationsbezetting>& stays) const
{
    // Told at the train that comes last in the file.
    const Stationsbezetting* hier = &stays[o.stays.front()];
    for (const std::size_t i : o.stays)
        if (std::tie(stays[i].regel, stays[i].kolom) > std::tie(hier->regel, hier->kolom))
            hier = &stays[i];
    return *hier;
}

void Volger::meldOpvolging(const Volgconflict& c)
{
    const Volgsegment& sa = volgsegmenten_[c.a.segment];
    const Volgsegment& sb = volgsegmenten_[c.b.segment];
    const Tabel& stations = diagram_.grStation();
    // The short form leads the sentence; the token's place and the time of the run follow in the
    // full description of each.
    const auto kort = [&](const Volgrit& r) {
        const Dienst& d = diensten_[static_cast<std::size_t>(r.dienst)];
        return "'" + (d.naam.empty() ? d.token : d.naam) + "'";
    };
    const auto beschrijf = [&](std::string& tekst, const Volgrit& r, const Volgsegment& s) {
        const std::int64_t verschuiving = r.pas * s.interval;
        noemDienst(tekst, r.dienst, r.pas);
        tekst.append(" runs ").append(stations.cel(0, static_cast<int>(s.vanStation))).append(" ");
        tekst.append(klok(s.vanTijd + verschuiving)).append(" to ");
        tekst.append(stations.cel(0, static_cast<int>(s.naarStation))).append(" ").append(klok(s.naarTijd + verschuiving));
    };
    // A section's number is the row of its lower station, so section 3 is told as the codes of
    // rows 2 and 3.
    const std::string sectie = stations.cel(0, c.sectie - 1) + "-" + stations.cel(0, c.sectie);
    const std::string kop = " under the headway of " + std::to_string(planlezer_.plan.opvolgtijd.value_or(0));
    // The later run comes first. Both can be passes of one service: an interval of 3 under a
    // headway of 5 makes a service follow itself.
    std::string tekst = kort(c.b) + " follows " + (c.a.dienst == c.b.dienst ? std::string("itself") : kort(c.a));
    if (c.aantal > 1)
        tekst += " " + metDuizendtallen(c.aantal) + " times on " + sectie + kop + ", first " + minuten(c.afstand) +
                 " apart: ";
    else
        tekst += " " + minuten(c.afstand) + " apart on " + sectie + "," + kop + ": ";
    beschrijf(tekst, c.b, sb);
    tekst += " and ";
    beschrijf(tekst, c.a, sa);
    // The finding must be added before the conflict data, which are hung on the last element of
    // `bevindingen` at the end.
    const Volgsegment& hier = opvolgingPlaats(c);
    meld(hier.regel, hier.kolom, hier.lengte, std::move(tekst));
    auto gegevens = std::make_shared<Conflictgegevens>();
    gegevens->soort = Conflictgegevens::Soort::opvolging;
    for (const auto& [r, s] : {std::pair{c.b, &sb}, std::pair{c.a, &sa}}) {
        const auto verschuiving = static_cast<double>(r.pas * s->interval);
        gegevens->diensten.push_back(conflictdienst(r.dienst, r.pas, s->vanStation, s->naarStation,
                                                    static_cast<double>(s->vanTijd) + verschuiving,
                                                    static_cast<double>(s->naarTijd) + verschuiving));
    }
    gegevens->bovenRij = c.sectie - 1;
    gegevens->onderRij = c.sectie;
    // The span runs from the moment the earlier run enters the section to the moment the later one
    // leaves it.
    gegevens->vanMinuut = c.a.in;
    gegevens->totMinuut = c.b.uit;
    gegevens->aantal = c.aantal;
    bevindingen.back().conflict = std::move(gegevens);
}

// Tells one overload of a station: the highest number of trains, the time span and the trains in
// it, in order of arrival as the search left them.
void Volger::meldSporen(std::int64_t station, const Overloop& o, const std::vector<Stationsbezetting>& stays)
{
    const std::string& code = diagram_.grStation().cel(0, static_cast<int>(station));
    const std::int32_t sporen = sporenVanRij_[static_cast<std::size_t>(station)];
    std::string tekst = std::to_string(o.hoogste) + " trains at " + code + " from " + klok(o.van) + " to " + klok(o.tot) +
                        ", which has " + std::to_string(sporen) + (sporen == 1 ? " track: " : " tracks: ");
    const Stationsbezetting& hier = overloopPlaats(o, stays);
    auto gegevens = std::make_shared<Conflictgegevens>();
    gegevens->soort = Conflictgegevens::Soort::sporen;
    for (std::size_t n = 0; n < o.stays.size(); ++n) {
        const Stationsbezetting& s = stays[o.stays[n]];
        gegevens->diensten.push_back(conflictdienst(s.dienst, s.pas, station, station, static_cast<double>(s.van),
                                                    static_cast<double>(s.tot)));
        // Skips only the text: the conflict data get every stay. With 13 stays, ten are named,
        // followed by "and 3 more".
        if (n >= meesteGenoemd)
            continue;
        if (n > 0)
            tekst += ", ";
        noemDienst(tekst, s.dienst, s.pas);
        // A stay that begins and ends in the same minute is told as one moment.
        tekst += s.van == s.tot ? " at " + klok(s.van) : " from " + klok(s.van) + " to " + klok(s.tot);
    }
    if (o.stays.size() > meesteGenoemd)
        tekst += " and " + metDuizendtallen(static_cast<std::int64_t>(o.stays.size() - meesteGenoemd)) + " more";
    meld(hier.regel, hier.kolom, hier.lengte, std::move(tekst));
    // Both rows are the same, since the conflict lies at one station and not on a section between
    // two.
    gegevens->bovenRij = station;
    gegevens->onderRij = station;
    gegevens->vanMinuut = static_cast<double>(o.van);
    gegevens->totMinuut = static_cast<double>(o.tot);
    gegevens->sporen = sporen;
    bevindingen.back().conflict = std::move(gegevens);
}

} // namespace tijdweg::controle
