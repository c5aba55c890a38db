// Which services show, which single-track sections their passes occupy,
// and the conflicts between them.

#include "check/Volger.h"
#include "timetable/Dienstkop.h"
#include "timetable/Tijdtoken.h"

namespace tijdweg::controle {

// Runs once per block: the flag goes up before the work starts, and a block whose line is 0 is
// skipped. The rows' stations must be known before the columns are walked, because bekijkDienst
// reads blok_.stationVanRij to find the sections a run crosses.
void Volger::bekijkBlok()
{
    if (blok_.bekeken || blok_.regel == 0)
        return;
    blok_.bekeken = true;
    bekijkNamen();
    // Every service of the block looks up the stations of the same rows.
    const Tabel& treinen = diagram_.grTrein();
    // The loop below starts at row 2, so entries 0 and 1 keep -1, which bekijkDienst takes as no
    // known station. The vector is indexed by table row directly, without subtracting those two
    // rows.
    blok_.stationVanRij.assign(static_cast<std::size_t>(std::max(treinen.rijAantal(), 0)), -1);
    for (int rij = 2; rij < treinen.rijAantal(); ++rij)
        blok_.stationVanRij[static_cast<std::size_t>(rij)] = stationRij(treinen.cel(1, rij));
    for (int kolom = 2; kolom < diagram_.grTrein().kolomAantal(); ++kolom) {
        bekijkTijden(kolom);
        bekijkDienst(kolom);
    }
}

// Goes from the token to its times, tests whether a pass shows, registers the service, and turns
// successive pairs of times into occupations. A service with fewer than two valid times leaves
// before it is registered, so an index in diensten_ is not a column number.
void Volger::bekijkDienst(int kolom)
{
    const Tabel& treinen = diagram_.grTrein();
    const auto k = static_cast<std::size_t>(kolom);
    const std::string& token = blok_.tokens[k];
    const Woord w = blok_.tokenWoorden[k];
    // Counted in bytes from 1: an indentation of 2 and a word beginning at 5 give 8.
    const std::int64_t tokenKolom = static_cast<std::int64_t>(blok_.inspringing + w.begin) + 1;
    const auto lengte = static_cast<std::int64_t>(w.lengte);

    using Tijd = Diensttijd;
    const std::vector<Tijd> tijden = diensttijden(treinen, kolom);
    if (tijden.size() < 2) {
        // A token without x was told about already.
        if (!leesDienstkop(token).heeftX)
            return;
        meld(blok_.regel, tokenKolom, lengte,
             "service '" + token + "' has " + (tijden.empty() ? "no valid time" : "only one valid time") +
                 ", so it draws nothing");
        return;
    }

    // The number of repeats after the first pass, so the passes run from 0 to aantal inclusive.
    std::int64_t aantal = diagram_.bepaalHerhalingAantal(kolom);
    const std::int64_t interval = diagram_.bepaalHerhalingInterval(kolom);
    if (interval == 0)
        aantal = 0;  // every pass draws the same lines

    // Shown at all: some pass has a time inside the time span, or runs across it.
    const Instellingen& s = diagram_.instellingen;
    // The times are not taken to be ascending, so both ends are searched over the whole list.
    std::int64_t vroegst = tijden.front().minuut;
    std::int64_t laatst = vroegst;
    for (const Tijd& t : tijden) {
        vroegst = std::min(vroegst, t.minuut);
        laatst = std::max(laatst, t.minuut);
    }
    bool zichtbaar = false;
    if (interval == 0) {
        zichtbaar = vroegst <= s.eindMinuut && laatst >= s.beginMinuut;
    } else {
        // Integer division truncates towards zero, so negative values need their own branch to
        // round up or down properly. For a positive b, -7 over 3 gives -2 with omhoog and -3 with
        // omlaag.
        const auto omhoog = [](std::int64_t a, std::int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); };
        const auto omlaag = [](std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
        // Pass n shows when laatst + n * interval reaches the begin and vroegst + n * interval
        // does not pass the end. A service from 300 to 360 repeating 5 times every 60 minutes, in
        // a span of 480 to 600, gives passes 2 to 5. An empty range means that nothing shows.
        const std::int64_t eerste = std::max<std::int64_t>(0, omhoog(s.beginMinuut - laatst, interval));
        const std::int64_t laatste = std::min<std::int64_t>(aantal, omlaag(s.eindMinuut - vroegst, interval));
        zichtbaar = eerste <= laatste;
    }
    if (!zichtbaar)
        meld(blok_.regel, tokenKolom, lengte,
             "service '" + token + "' runs from " + klok(vroegst) + " to " + klok(laatst) +
                 (aantal > 0 ? " (and " + std::to_string(aantal) + " more times every " + std::to_string(interval) +
                                   " minutes)"
                             : std::string()) +
                 ", wholly outside the diagram's time span " + klok(s.beginMinuut) + " to " + klok(s.eindMinuut) +
                 ", so nothing of it shows");

    // Its occupations of single-track sections, for every pass.
    if (aantal >= meestePassen) {
        meld(blok_.regel, tokenKolom, lengte,
             "service '" + token + "' repeats " + std::to_string(aantal) + " times; only its first " +
                 std::to_string(meestePassen) + " passes are checked for single-track conflicts");
        // Passes count from 0, so keeping meestePassen of them leaves meestePassen - 1 repeats.
        // The test for showing has already used the full number.
        aantal = meestePassen - 1;
    }
    // Taken before the push_back, so it is the index the new entry will get. The occupations carry
    // it, and zoekConflicten looks the service up by it.
    const int dienst = static_cast<int>(diensten_.size());
    const std::string* naam = dienstNaam(kolom);
    diensten_.push_back({blok_.regel,
                         static_cast<std::int64_t>(kolomVanByte(regelTekst(blok_.regel), static_cast<std::size_t>(tokenKolom - 1),
                                                                diagram_.invoer().kolomtelling())),
                         token, naam ? *naam : std::string(), tijden.front().minuut, aantal > 0 ? interval : 0});
    planDienst(dienst, kolom, tijden, aantal, interval);
    for (std::size_t i = 0; i + 1 < tijden.size(); ++i) {
        const Tijd& van = tijden[i];
        const Tijd& naar = tijden[i + 1];
        const std::int64_t a = blok_.stationVanRij[static_cast<std::size_t>(van.rij)];
        const std::int64_t b = blok_.stationVanRij[static_cast<std::size_t>(naar.rij)];
        // Skipping equal stations also keeps tijdOpStation from dividing by b - a when that is
        // zero.
        if (a < 0 || b < 0 || a == b)
            continue;
        const std::int64_t laag = std::min(a, b);
        const std::int64_t hoog = std::max(a, b);
        // Section s lies between station rows s - 1 and s, so a run between rows 2 and 5 uses
        // sections 3, 4 and 5, in either direction. This first look saves the cell search below
        // for runs that touch no single track.
        bool enkel = false;
        for (std::int64_t sectie = laag + 1; sectie <= hoog && !enkel; ++sectie)
            enkel = enkelspoor_[static_cast<std::size_t>(sectie)];
        if (!enkel)
            continue;

        // Where the segment starts in the file: its start time's cell.
        const Blokrij& rij = blok_.rijen[static_cast<std::size_t>(van.rij - 2)];
        std::int64_t celKolom = static_cast<std::int64_t>(rij.inspringing) + 1;
        std::int64_t celLengte = 1;
        // The row's cells are in column order: the last cell of this column.
        const auto na = std::upper_bound(rij.cellen.begin(), rij.cellen.end(), kolom,
                                         [](int k, const Cel& c) { return k < c.kolom; });
        if (na != rij.cellen.begin() && std::prev(na)->kolom == kolom) {
            celKolom += static_cast<std::int64_t>(std::prev(na)->begin);
            celLengte = static_cast<std::int64_t>(std::prev(na)->lengte);
        }

        const auto tijdBij = [&](std::int64_t station) { return tijdOpStation(van, naar, a, b, station); };
        for (std::int64_t sectie = laag + 1; sectie <= hoog; ++sectie) {
            if (!enkelspoor_[static_cast<std::size_t>(sectie)])
                continue;
            // The times at the section's two ends, by position and not by order of travel: a run
            // towards lower row numbers comes to onder first.
            const double boven = tijdBij(sectie - 1);
            const double onder = tijdBij(sectie);
            // One series for all passes: the search counts their runs
            // without laying them out one by one.
            if (bezettingAantal_ >= grenzen_.meesteBezettingen) {
                if (!teVeelGemeld_)
                    meld(blok_.regel, tokenKolom, lengte,
                         "too many single-track runs to check: conflicts are checked up to this service");
                teVeelGemeld_ = true;
                return;
            }
            // Stored as pass 0, with the number of repeats and the interval beside it; these are
            // the values after the capping and zeroing above.
            bezettingen_[static_cast<std::size_t>(sectie)].push_back({boven, onder, b > a, dienst, 0, van.minuut,
                                                                      naar.minuut, a, b, rij.regel, celKolom, celLengte,
                                                                      aantal, interval});
            ++bezettingAantal_;
        }
    }
}

// Interpolates by kilometre: from 600 at km 0 to 620 at km 20, a station at km 5 is passed at 605.
// If the far end is a stop, the run ends one minute before the listed time, so at 619. With equal
// kilometres at both ends the share goes by row number, which needs a and b to differ.
double Volger::tijdOpStation(const Diensttijd& van, const Diensttijd& naar, std::int64_t a, std::int64_t b,
                             std::int64_t station) const
{
    const double t1 = static_cast<double>(van.minuut);
    const double t2 = static_cast<double>(naar.minuut - (naar.stop ? 1 : 0));
    const double k1 = km_[static_cast<std::size_t>(a)];
    const double k2 = km_[static_cast<std::size_t>(b)];
    const double deel = k1 != k2 ? (km_[static_cast<std::size_t>(station)] - k1) / (k2 - k1)
                                 : static_cast<double>(station - a) / static_cast<double>(b - a);
    // A station in between may have a kilometre outside the two ends; the clamp keeps its time
    // within the run.
    return t1 + std::clamp(deel, 0.0, 1.0) * (t2 - t1);
}

// Searches the occupations that bekijkDienst gathered, so it has to run after the services have
// been looked at.
void Volger::zoekConflicten()
{
    Zoekwerk werk;
    werk.grens = grenzen_.zoekwerk;
    werk.meesteParen = grenzen_.meesteParen;
    const std::vector<Conflict> conflicten = controle::zoekConflicten(bezettingen_, werk);
    // A large timetable has these by the hundred thousand: beyond the limit
    // per kind they are only counted, and the first of each kind in file
    // order are made in the order they were found.
    std::vector<bool> maak(conflicten.size(), true);
    // A limit of 0 means no limit. The index in each tuple breaks ties at the same place and leads
    // back to the flag in maak.
    if (grenzen_.meestePerSoort > 0) {
        std::vector<std::tuple<std::int64_t, std::int64_t, std::size_t>> plekken;
        for (const bool tegengesteld : {true, false}) {
            plekken.clear();
            for (std::size_t i = 0; i < conflicten.size(); ++i) {
                const Conflict& c = conflicten[i];
                if (c.tegengesteld != tegengesteld)
                    continue;
                const Bezetting& hier = conflictPlaats(c.a, c.b);
                plekken.emplace_back(hier.regel, hier.kolom, i);
            }
            if (plekken.size() <= grenzen_.meestePerSoort)
                continue;
            const auto grens = plekken.begin() + static_cast<std::ptrdiff_t>(grenzen_.meestePerSoort);
            // Only the split matters, not the order on either side of it: with 250 meetings and a
            // limit of 100, the 100 earliest places end up in front, the other 150 lose their flag
            // and are added to voorgeteld_ as a number.
            std::nth_element(plekken.begin(), grens, plekken.end());
            for (auto it = grens; it != plekken.end(); ++it)
                maak[std::get<2>(*it)] = false;
            voorgeteld_.emplace_back(tegengesteld ? "trains meet" : "trains overtake",
                                     static_cast<std::int64_t>(plekken.size() - grenzen_.meestePerSoort));
        }
    }
    for (std::size_t i = 0; i < conflicten.size(); ++i)
        if (maak[i]) {
            const Conflict& c = conflicten[i];
            meldConflict(c.a, c.b, c.sectie, c.tegengesteld, c.aantal);
        }
    // The search gave up at this run. The message is placed at the service's token, while its text
    // names the run itself.
    if (werk.gestopt) {
        const Bezetting& z = *werk.gestopt;
        const Dienst& d = diensten_[static_cast<std::size_t>(z.dienst)];
        meld(d.regel, d.kolom, static_cast<std::int64_t>(d.token.size()),
             "too many single-track runs at the same time to check: the search for conflicts stopped at this "
             "service's run " + diagram_.grStation().cel(0, static_cast<int>(z.vanStation)) + " " + klok(z.vanTijd) +
                 " to " + diagram_.grStation().cel(0, static_cast<int>(z.naarStation)) + " " + klok(z.naarTijd) +
                 ", so later conflicts are not told");
    }
}

// Returns a reference to one of its own arguments, which meldConflict relies on when it compares
// addresses. At equal places b is chosen.
const Bezetting& Volger::conflictPlaats(const Bezetting& a, const Bezetting& b)
{
    // Told at the run that comes later in the file, naming the other.
    return std::tie(a.regel, a.kolom) > std::tie(b.regel, b.kolom) ? a : b;
}

void Volger::meldConflict(const Bezetting& a, const Bezetting& b, int sectie, bool tegengesteld, std::int64_t aantal)
{
    const Bezetting& hier = conflictPlaats(a, b);
    const Bezetting& daar = &hier == &a ? b : a;
    const Tabel& stations = diagram_.grStation();
    // Built in place: a large timetable can have many of these.
    std::string tekst;
    tekst.reserve(200);
    const auto beschrijf = [&](const Bezetting& z) {
        noemDienst(tekst, z.dienst, z.pas);
        tekst.append(" runs ");
        tekst.append(stations.cel(0, static_cast<int>(z.vanStation))).append(" ").append(klok(z.vanTijd));
        tekst.append(" to ").append(stations.cel(0, static_cast<int>(z.naarStation))).append(" ").append(klok(z.naarTijd));
    };
    tekst.append(tegengesteld ? "trains meet" : "trains overtake");
    if (aantal > 1)
        tekst.append(" ").append(metDuizendtallen(aantal)).append(" times");
    tekst.append(" on single track ");
    tekst.append(stations.cel(0, sectie - 1)).append("-").append(stations.cel(0, sectie)).append(": ");
    if (aantal > 1)
        tekst.append("first: ");
    beschrijf(hier);
    tekst.append(" and ");
    beschrijf(daar);
    meld(hier.regel, hier.kolom, hier.lengte, std::move(tekst));
    // Fills in the finding that meld has just added, so no other finding may come between the two.
    bevindingen.back().soort = tegengesteld ? "trains meet" : "trains overtake";
    auto gegevens = std::make_shared<Conflictgegevens>();
    gegevens->soort = tegengesteld ? Conflictgegevens::Soort::ontmoeting : Conflictgegevens::Soort::inhaling;
    for (const Bezetting* z : {&hier, &daar})
        gegevens->diensten.push_back(conflictdienst(z->dienst, z->pas, z->vanStation, z->naarStation,
                                                    static_cast<double>(z->vanTijd), static_cast<double>(z->naarTijd)));
    gegevens->bovenRij = sectie - 1;
    gegevens->onderRij = sectie;
    // The later of the two starts and the earlier of the two ends: runs of 605 to 615 and 610 to
    // 620 give 610 to 615. conflictvak accepts the two in either order.
    gegevens->vanMinuut = std::max(a.vroegst(), b.vroegst());
    gegevens->totMinuut = std::min(a.laatst(), b.laatst());
    gegevens->aantal = aantal;
    bevindingen.back().conflict = std::move(gegevens);
}

} // namespace tijdweg::controle
