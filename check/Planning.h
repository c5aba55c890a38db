#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace tijdweg {
class Tabel;
}

namespace tijdweg::controle {

// A valid time of a service: its row of grTrein and its minutes.
struct Diensttijd {
    int rij;
    std::int64_t minuut;
    bool stop;  // a plain time: the train arrives a minute earlier
};

// The valid times of the service in column `kolom` of grTrein, top to bottom.
std::vector<Diensttijd> diensttijden(const Tabel& treinen, int kolom);

// A service's stay at a station: the times of one station in a row are one
// stay, from the first (a plain time there is a stop of the minute before
// it, but not at the service's first time) to the last; one time with a
// prefix letter, or the first, is an instant.
struct Verblijf {
    std::int64_t station = 0;  // its row of the station table, or -1 when not in it
    std::int64_t van = 0;
    std::int64_t tot = 0;
    std::size_t tijd = 0;  // the index of its first time
};

std::vector<Verblijf> verblijven(const std::vector<Diensttijd>& tijden, const std::function<std::int64_t(int rij)>& stationVan);

// A stretch of one service between two of its valid times, as the headway
// findings describe its runs.
struct Volgsegment {
    int dienst = 0;
    std::int64_t vanStation = 0;  // rows of the station table
    std::int64_t naarStation = 0;
    std::int64_t vanTijd = 0;  // the written times of the first pass
    std::int64_t naarTijd = 0;
    std::int64_t regel = 0;  // the stretch's start time in the file
    std::int64_t kolom = 0;
    std::int64_t lengte = 1;
    std::int64_t interval = 0;  // minutes between passes
};

// One pass of a service through one section (between neighbouring station
// rows): when it enters and when it leaves, the earlier and the later of its
// times at the section's two stations.
struct Volgrit {
    double in = 0;
    double uit = 0;
    int dienst = 0;
    std::int32_t pas = 0;
    std::uint32_t segment = 0;  // index into the stretches
};

// Two services of one direction through one section that keep less than the
// headway, `aantal` times in all; a and b are the runs of the first time, b
// the one that follows (entered later).
struct Volgconflict {
    Volgrit a;
    Volgrit b;
    int sectie = 0;  // the station row below the section
    std::int64_t aantal = 1;
    double afstand = 0;  // minutes apart the first time: the smaller gap, 0 when b overtakes
};

// How much the headway search may do: one unit per pair of runs looked at.
struct Volgwerk {
    std::int64_t grens = 40'000'000;
    std::size_t meesteParen = 200'000;
    std::int64_t gedaan = 0;
    bool gestopt = false;
    Volgrit bij;  // the run at which it stopped
};

// The pairs of runs closer than `opvolgtijd` minutes, given the runs of each
// section and direction (index: 2 × the station row below the section + 1
// for runs down the table). A later run conflicts with an earlier one when
// it enters less than the headway after it, or leaves less than the headway
// after it (leaving before it included). The same pass of a service never
// conflicts with itself. Each pair of services is told once per section and
// direction, with how often and the first time, ordered by section, then
// direction, then the pair. Sorting each list by entry, every run looked at
// is a conflict, so the work grows with the runs (times their logarithm)
// and the conflicts.
std::vector<Volgconflict> zoekOpvolging(std::vector<std::vector<Volgrit>>& perSectie, double opvolgtijd, Volgwerk& werk);

// A train standing at a station, from its arrival to its departure in
// minutes (both the same for an instant: a pass, or a first or last call).
struct Stationsbezetting {
    int dienst = 0;
    std::int32_t pas = 0;
    std::int64_t van = 0;
    std::int64_t tot = 0;
    std::int64_t regel = 0;  // the stay's first time in the file
    std::int32_t kolom = 0;
    std::int32_t lengte = 1;
};

// The moment from which a stay leaves its track free: its departure plus
// the headway. Times are whole minutes, so an instant without headway holds
// its track for the minute it stands in: two trains at one station share
// a moment exactly when their spans [van, vrijVanaf) overlap.
std::int64_t vrijVanaf(const Stationsbezetting& stay, std::int64_t opvolgtijd);

// The order in which stays are given tracks: by arrival, file order (their
// index) on ties.
std::vector<std::size_t> aankomstvolgorde(const std::vector<Stationsbezetting>& stays);

// The track of each stay at one station (from 1; 0 when none of `sporen` is
// free; with `sporen` 0 as many tracks as needed): in order of arrival,
// each on the lowest-numbered track that is free by then.
std::vector<std::int32_t> verdeelSporen(const std::vector<Stationsbezetting>& stays, std::int32_t sporen,
                                        std::int64_t opvolgtijd);

// A span in which more trains stand at a station than it has tracks: from
// the first moment to the moment the count falls back, the most trains at
// once, and every stay that shares a moment with the span, in order of
// arrival.
struct Overloop {
    std::int64_t van = 0;
    std::int64_t tot = 0;
    std::int32_t hoogste = 0;
    std::vector<std::size_t> stays;
};

std::vector<Overloop> zoekOverlopen(const std::vector<Stationsbezetting>& stays, std::int32_t sporen,
                                    std::int64_t opvolgtijd);

} // namespace tijdweg::controle
