#include "check/Enkelspoor.h"

#include <algorithm>
#include <tuple>

namespace tijdweg::controle {

namespace {

// Rounding noise of interpolated times, in minutes.
constexpr double marge = 1e-9;

} // namespace

std::vector<Conflict> zoekConflicten(std::vector<std::vector<Bezetting>>& perSectie)
{
    // Per section, the runs in order of the time they enter it; only those
    // still inside when the next one enters can meet or overtake it.
    struct Treffer {
        std::tuple<int, int, std::int64_t, int, std::int64_t> sleutel;  // section, then both runs, in order
        const Bezetting* oud;
        const Bezetting* nieuw;
        bool tegengesteld;
    };
    std::vector<Treffer> treffers;
    for (std::size_t sectie = 0; sectie < perSectie.size(); ++sectie) {
        std::vector<Bezetting>& lijst = perSectie[sectie];
        std::sort(lijst.begin(), lijst.end(),
                  [](const Bezetting& a, const Bezetting& b) { return a.vroegst() < b.vroegst(); });
        std::vector<const Bezetting*> binnen;
        for (const Bezetting& nieuw : lijst) {
            std::erase_if(binnen, [&](const Bezetting* b) { return b->laatst() <= nieuw.vroegst() + marge; });
            for (const Bezetting* oud : binnen) {
                if (oud->dienst == nieuw.dienst && oud->pas == nieuw.pas)
                    continue;
                bool conflict = false;
                if (oud->omlaag != nieuw.omlaag) {
                    conflict = std::min(oud->laatst(), nieuw.laatst()) > nieuw.vroegst() + marge;
                } else {
                    const double bovenVerschil = oud->boven - nieuw.boven;
                    const double onderVerschil = oud->onder - nieuw.onder;
                    conflict = (bovenVerschil > marge && onderVerschil < -marge) ||
                               (bovenVerschil < -marge && onderVerschil > marge);
                }
                if (!conflict)
                    continue;
                auto sleutel = std::make_tuple(static_cast<int>(sectie), oud->dienst, oud->pas, nieuw.dienst, nieuw.pas);
                if (std::tie(nieuw.dienst, nieuw.pas) < std::tie(oud->dienst, oud->pas))
                    sleutel = std::make_tuple(static_cast<int>(sectie), nieuw.dienst, nieuw.pas, oud->dienst, oud->pas);
                treffers.push_back({sleutel, oud, &nieuw, oud->omlaag != nieuw.omlaag});
            }
            binnen.push_back(&nieuw);
        }
    }
    // One report per pair of runs and section: the first time they meet.
    std::stable_sort(treffers.begin(), treffers.end(),
                     [](const Treffer& a, const Treffer& b) { return a.sleutel < b.sleutel; });
    std::vector<Conflict> uit;
    for (std::size_t i = 0; i < treffers.size(); ++i)
        if (i == 0 || treffers[i].sleutel != treffers[i - 1].sleutel)
            uit.push_back({treffers[i].oud, treffers[i].nieuw, std::get<0>(treffers[i].sleutel),
                           treffers[i].tegengesteld});
    return uit;
}

} // namespace tijdweg::controle

