/*
 * Picks axis labels out of the recorded texts by where their boxes lie and places them on a zoomed
 * view. The time and station lists are built separately; the overlap filter then walks a list in
 * order, so earlier entries win.
 */
#include "diagram/Asslabels.h"

#include <cmath>
#include <cstdint>

namespace tijdweg {

std::vector<Asslabel> tijdlabels(const std::vector<const Tekstopdracht*>& teksten, const Instellingen& instellingen,
                                 Asmaat x, double boven, const Labelbreedte& breedte, double hoogte)
{
    std::vector<Asslabel> uren;
    std::vector<Asslabel> tientallen;
    const double stap = 10.0 * instellingen.pixelsPerMinuut;
    for (const Tekstopdracht* t : teksten) {
        if (t->vak.onder > instellingen.margeBoven || t->tekst.empty())
            continue;
        // The label keeps its place beside its minute, which moves with the zoom.
        const double midden = (static_cast<double>(t->vak.links) + t->vak.rechts) / 2;
        // Only the box's middle is scaled; the text keeps its unscaled distance to it. With middle
        // 125, text at 105 and the middle mapped to 250, it starts at 230.
        const Asslabel label{t, x.naar(midden) - (midden - t->x), boven + t->y, breedte(t->tekst), hoogte};
        // Counts ten-minute marks since minute 0: start 370 at 2 pixels per minute gives 37, and a
        // middle 100 pixels past the margin adds 5; 42 divides by 6, so it is a whole hour.
        const auto tiental = static_cast<std::int64_t>(instellingen.beginMinuut / 10) +
                             (stap > 0 ? std::llround((midden - instellingen.margeLinks) / stap) : 0);
        (tiental % 6 == 0 ? uren : tientallen).push_back(label);
    }
    uren.insert(uren.end(), tientallen.begin(), tientallen.end());
    return uren;
}

std::vector<Asslabel> stationlabels(const std::vector<const Tekstopdracht*>& teksten,
                                    const Instellingen& instellingen, Asmaat y, double links,
                                    const Labelbreedte& breedte, double hoogte)
{
    std::vector<Asslabel> codes;
    for (const Tekstopdracht* t : teksten) {
        if (t->vak.rechts > instellingen.margeLinks || t->vak.onder <= instellingen.margeBoven || t->tekst.empty())
            continue;
        // A label stands 6 pixels above its station's row.
        codes.push_back({t, links + t->x, y.naar(t->y + 6.0) - 6, breedte(t->tekst), hoogte});
    }
    return codes;
}

// The pointers refer into `labels`, which must outlive the result unchanged.
std::vector<const Asslabel*> zonderOverlap(const std::vector<Asslabel>& labels)
{
    std::vector<const Asslabel*> gekozen;
    for (const Asslabel& l : labels) {
        bool vrij = true;
        // A gap of exactly one pixel passes, since the comparisons are strict.
        for (const Asslabel* b : gekozen)
            if (l.x - 1 < b->x + b->breedte && b->x < l.x + l.breedte + 1 && l.y - 1 < b->y + b->hoogte &&
                b->y < l.y + l.hoogte + 1) {
                vrij = false;
                break;
            }
        if (vrij)
            gekozen.push_back(&l);
    }
    return gekozen;
}

} // namespace tijdweg
