/*
 * Finds trains that follow each other too closely and stations that hold more trains than they
 * have tracks. A timetable column is first read into times, and neighbouring times at one station
 * are joined into stays; the searches then work on lists of runs and stays gathered over many
 * services. Dividing the tracks and finding overloads share one rule for when a track is free and
 * one order of arrival, so that they agree. Stays are handed back as indices into the caller's
 * list, which must keep its order, while the headway search sorts the lists it is given.
 */
#include "check/Planning.h"

#include "timetable/Tabel.h"
#include "timetable/Tijdtoken.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <queue>
#include <tuple>
#include <unordered_map>

namespace tijdweg::controle {

namespace {

// Rounding noise of interpolated times, in minutes.
constexpr double marge = 1e-9;

} // namespace

// Cells without a readable time are left out, so the result can skip rows and each entry carries
// its own. Rows 0 and 1 are not read. A time of 8:05 becomes 485, and one that starts with a
// prefix letter is no stop.
std::vector<Diensttijd> diensttijden(const Tabel& treinen, int kolom)
{
    std::vector<Diensttijd> tijden;
    for (int rij = 2; rij < treinen.rijAantal(); ++rij) {
        const std::string& tekst = treinen.cel(kolom, rij);
        const Klok tijd = leesKlok(tekst);
        if (tijd.minuut >= 0)
            tijden.push_back({rij, std::int64_t{tijd.uur} * 60 + tijd.minuut, !isPrefixLetter(tekst[0])});
    }
    return tijden;
}

// Joins consecutive times for which `stationVan` gives the same number. A station visited again
// after another one makes a second stay.
std::vector<Verblijf> verblijven(const std::vector<Diensttijd>& tijden, const std::function<std::int64_t(int rij)>& stationVan)
{
    std::vector<Verblijf> uit;
    for (std::size_t i = 0; i < tijden.size();) {
        const std::int64_t station = stationVan(tijden[i].rij);
        std::size_t j = i;
        while (j + 1 < tijden.size() && stationVan(tijden[j + 1].rij) == station)
            ++j;
        // A stop time that is not the train's first takes one minute before it as the arrival: a
        // stop at 490 gives a stay from 489 to 490. A first time or one that is no stop gives 490
        // to 490.
        const std::int64_t van = tijden[i].minuut - (tijden[i].stop && i > 0 ? 1 : 0);
        // The maximum keeps the end from lying before the begin when the times run backwards. The
        // last field is the index of the stay's first time, from which the caller finds its cell.
        uit.push_back({station, van, std::max(tijden[j].minuut, van), i});
        i = j + 1;
    }
    return uit;
}

// Goes through the runs of each section and direction in order of entry and holds each against
// earlier ones that can still be too close. Two services give one conflict per list, with a count.
// `werk` carries the effort over all sections and tells at which run the search stopped, if it
// did.
std::vector<Volgconflict> zoekOpvolging(std::vector<std::vector<Volgrit>>& perSectie, double opvolgtijd, Volgwerk& werk)
{
    std::vector<Volgconflict> uit;
    // The pairs of one section and direction found so far: the lower
    // service in the high half of the key.
    std::unordered_map<std::uint64_t, std::size_t> groepen;
    // Per pair found: the run that found it first and the earlier run it
    // was found with, as indices of the section's list.
    std::vector<std::pair<std::size_t, std::size_t>> bron;
    std::vector<std::size_t> kandidaten;
    std::vector<std::size_t> gezienBij;  // per run: the run that last took it as a candidate
    for (std::size_t index = 0; index < perSectie.size() && !werk.gestopt; ++index) {
        std::vector<Volgrit>& lijst = perSectie[index];
        std::sort(lijst.begin(), lijst.end(), [](const Volgrit& a, const Volgrit& b) {
            return std::tie(a.in, a.dienst, a.pas) < std::tie(b.in, b.dienst, b.pas);
        });
        groepen.clear();
        bron.clear();
        // SIZE_MAX is no run's index, so no run starts out as taken.
        gezienBij.assign(lijst.size(), SIZE_MAX);
        const std::size_t eersteVanSectie = uit.size();
        // The runs entered so far by the time they leave, without those that
        // left so long ago that no later run can leave within the headway
        // after them: a later run leaves no earlier than it enters.
        std::multimap<double, std::size_t> uitgangen;
        for (std::size_t i = 0; i < lijst.size(); ++i) {
            const Volgrit& nieuw = lijst[i];
            // With a headway of 5 and an entry at 600, runs that left by 595 go. The margin makes
            // a gap of exactly the headway count as enough, even when interpolation leaves it a
            // hair short.
            while (!uitgangen.empty() && uitgangen.begin()->first <= nieuw.in - opvolgtijd + marge)
                uitgangen.erase(uitgangen.begin());
            kandidaten.clear();
            // Entered less than the headway before it...
            for (std::size_t j = i; j-- > 0 && lijst[j].in > nieuw.in - opvolgtijd + marge;) {
                gezienBij[j] = i;
                kandidaten.push_back(j);
            }
            // ...or leaving less than the headway before it, or after it.
            for (auto it = uitgangen.upper_bound(nieuw.uit - opvolgtijd + marge); it != uitgangen.end(); ++it) {
                // A run can be close at both ends of the section; the mark keeps it from being
                // taken twice, which would count the conflict double.
                if (gezienBij[it->second] != i) {
                    gezienBij[it->second] = i;
                    kandidaten.push_back(it->second);
                }
            }
            // The count goes over all sections together and is tested before the candidates are
            // compared, so the run that crosses the limit adds no conflicts.
            werk.gedaan += static_cast<std::int64_t>(kandidaten.size());
            if (werk.gedaan > werk.grens) {
                werk.gestopt = true;
                werk.bij = nieuw;
                break;
            }
            for (const std::size_t k : kandidaten) {
                const Volgrit& oud = lijst[k];
                // One run may pass the same section twice in one direction; it is not held against
                // itself. Other passes of the same service are.
                if (oud.dienst == nieuw.dienst && oud.pas == nieuw.pas)
                    continue;
                const auto laag = static_cast<std::uint32_t>(std::min(oud.dienst, nieuw.dienst));
                const auto hoog = static_cast<std::uint32_t>(std::max(oud.dienst, nieuw.dienst));
                // The smaller of the gaps at entry and exit. A run of 600 to 610 followed by one
                // of 602 to 609 has gaps of 2 and -1: it is overtaken, and the distance is 0.
                const double afstand = std::max(0.0, std::min(nieuw.in - oud.in, nieuw.uit - oud.uit));
                // The lower service comes first in the key, so a pair is the same whichever train
                // leads. The value is the index that a new conflict is about to get.
                const auto [plek, nieuwPaar] = groepen.try_emplace(std::uint64_t{laag} << 32 | hoog, uit.size());
                if (!nieuwPaar) {
                    Volgconflict& c = uit[plek->second];
                    ++c.aantal;
                    // The first time is the pair's first later run, with the
                    // earliest of the runs before it.
                    auto& [bijRun, metRun] = bron[plek->second - eersteVanSectie];
                    // Candidates do not come in order of entry, so the same later run may still
                    // meet an earlier partner. Lower indices entered earlier.
                    if (bijRun == i && k < metRun) {
                        metRun = k;
                        c.a = oud;
                        c.afstand = afstand;
                    }
                    continue;
                }
                // The key has just been added and points to a conflict that will not be made, so
                // it is taken out again. Pairs already known are still counted at this limit; only
                // a new one stops the search.
                if (uit.size() >= werk.meesteParen) {
                    groepen.erase(plek);
                    werk.gestopt = true;
                    werk.bij = nieuw;
                    break;
                }
                // Two lists belong to each section, so halving drops the direction: lists 6 and 7
                // are both section 3.
                uit.push_back({oud, nieuw, static_cast<int>(index / 2), 1, afstand});
                bron.emplace_back(i, k);
            }
            if (werk.gestopt)
                break;
            // Added after the comparison, so that a run is not its own candidate.
            uitgangen.emplace(nieuw.uit, i);
        }
        // Only this list's conflicts are sorted, and only now: until here `groepen` and `bron`
        // refer to them by position.
        std::sort(uit.begin() + static_cast<std::ptrdiff_t>(eersteVanSectie), uit.end(),
                  [](const Volgconflict& x, const Volgconflict& y) {
                      return std::make_pair(std::min(x.a.dienst, x.b.dienst), std::max(x.a.dienst, x.b.dienst)) <
                             std::make_pair(std::min(y.a.dienst, y.b.dienst), std::max(y.a.dienst, y.b.dienst));
                  });
    }
    return uit;
}

// A track is held for at least one minute. Without that, a stay from 600 to 600 with no headway
// would end before it begins in the sweep of zoekOverlopen, which puts ends first.
std::int64_t vrijVanaf(const Stationsbezetting& stay, std::int64_t opvolgtijd)
{
    return std::max(stay.tot + opvolgtijd, stay.van + 1);
}

// Gives indices and leaves the stays where they are. Stays with the same arrival keep their order
// in the list.
std::vector<std::size_t> aankomstvolgorde(const std::vector<Stationsbezetting>& stays)
{
    std::vector<std::size_t> volgorde(stays.size());
    for (std::size_t i = 0; i < volgorde.size(); ++i)
        volgorde[i] = i;
    std::stable_sort(volgorde.begin(), volgorde.end(),
                     [&](std::size_t a, std::size_t b) { return stays[a].van < stays[b].van; });
    return volgorde;
}

// Gives each arriving train the lowest free track, numbered from 1. With a given number of tracks,
// a stay that finds none keeps 0; with `sporen` 0, tracks are added as they are needed.
std::vector<std::int32_t> verdeelSporen(const std::vector<Stationsbezetting>& stays, std::int32_t sporen,
                                        std::int64_t opvolgtijd)
{
    std::vector<std::int32_t> spoor(stays.size(), 0);
    using Bezet = std::pair<std::int64_t, std::int32_t>;  // free from, track
    std::priority_queue<Bezet, std::vector<Bezet>, std::greater<>> bezet;
    std::priority_queue<std::int32_t, std::vector<std::int32_t>, std::greater<>> vrij;
    for (std::int32_t s = 1; s <= sporen; ++s)
        vrij.push(s);
    std::int32_t gemaakt = 0;
    for (const std::size_t i : aankomstvolgorde(stays)) {
        const Stationsbezetting& stay = stays[i];
        // A track free from 610 can take a train arriving at 610.
        while (!bezet.empty() && bezet.top().first <= stay.van) {
            vrij.push(bezet.top().second);
            bezet.pop();
        }
        if (vrij.empty()) {
            if (sporen > 0)
                continue;
            // Reached only when every track made so far is taken, so the next number is new.
            vrij.push(++gemaakt);
        }
        spoor[i] = vrij.top();
        vrij.pop();
        bezet.push({vrijVanaf(stay, opvolgtijd), spoor[i]});
    }
    return spoor;
}

// Sweeps through the moments of arrival and release and opens an overload when more stays are
// present than there are tracks. With one track and a headway of 5, stays of 600 to 605 and 603 to
// 606 overlap from 603 to 610, when the first track is free again.
std::vector<Overloop> zoekOverlopen(const std::vector<Stationsbezetting>& stays, std::int32_t sporen,
                                    std::int64_t opvolgtijd)
{
    // The moments at which stays begin and end, ends first at a moment: a
    // track left at 6:10 is free for a train arriving at 6:10.
    struct Moment {
        std::int64_t tijd;
        int verandering;
        std::size_t stay;
    };
    std::vector<Moment> momenten;
    momenten.reserve(stays.size() * 2);
    for (std::size_t i = 0; i < stays.size(); ++i) {
        momenten.push_back({stays[i].van, +1, i});
        momenten.push_back({vrijVanaf(stays[i], opvolgtijd), -1, i});
    }
    std::sort(momenten.begin(), momenten.end(), [](const Moment& a, const Moment& b) {
        return std::tie(a.tijd, a.verandering, a.stay) < std::tie(b.tijd, b.verandering, b.stay);
    });
    std::vector<Overloop> uit;
    // The stays there at the moment, in no order, and each one's place among them.
    std::vector<std::size_t> aanwezig;
    std::vector<std::size_t> plaatsIn(stays.size(), 0);
    std::vector<std::size_t> aangekomen;
    bool over = false;
    for (std::size_t i = 0; i < momenten.size();) {
        const std::int64_t tijd = momenten[i].tijd;
        aangekomen.clear();
        // The whole minute is worked off before counting, so trains that change places in it do
        // not count as present together.
        for (; i < momenten.size() && momenten[i].tijd == tijd; ++i) {
            const std::size_t stay = momenten[i].stay;
            if (momenten[i].verandering < 0) {
                const std::size_t plek = plaatsIn[stay];
                // The last stay moves into the gap, which makes removal quick but disturbs the
                // order; its recorded place must move along.
                aanwezig[plek] = aanwezig.back();
                plaatsIn[aanwezig[plek]] = plek;
                aanwezig.pop_back();
            } else {
                plaatsIn[stay] = aanwezig.size();
                aanwezig.push_back(stay);
                aangekomen.push_back(stay);
            }
        }
        const auto aantal = static_cast<std::int32_t>(aanwezig.size());
        if (aantal > sporen) {
            if (!over) {
                uit.push_back({tijd, tijd, aantal, aanwezig});
                over = true;
            } else {
                // Those present at the start are already in the list, so only new arrivals are
                // added. Trains that leave while the overload lasts remain in it.
                uit.back().stays.insert(uit.back().stays.end(), aangekomen.begin(), aangekomen.end());
                uit.back().hoogste = std::max(uit.back().hoogste, aantal);
            }
        } else if (over) {
            // Replaces the provisional end set at the start. Every stay has a release among the
            // moments, so the number falls back and each overload is closed.
            uit.back().tot = tijd;
            over = false;
        }
    }
    if (uit.empty())
        return uit;
    // The rank of each stay by arrival, worked out once for all overloads, puts their lists back
    // in the order that the removals disturbed.
    std::vector<std::size_t> rang(stays.size());
    const std::vector<std::size_t> volgorde = aankomstvolgorde(stays);
    for (std::size_t r = 0; r < volgorde.size(); ++r)
        rang[volgorde[r]] = r;
    for (Overloop& o : uit)
        std::sort(o.stays.begin(), o.stays.end(), [&](std::size_t a, std::size_t b) { return rang[a] < rang[b]; });
    return uit;
}

} // namespace tijdweg::controle
