/*
 * Puts a red frame on an already drawn diagram for each finding that carries conflict data.
 * conflictvakOp finds the heights of the two station rows and lets conflictvak make the box, which
 * tekenConflicten rounds to pixels and grows if needed. The rows refer to the diagram's own
 * station table, so the diagram must hold the same timetable the findings came from.
 */
#include "check/Conflictmarkering.h"

#include "check/Dienstkaart.h"
#include "diagram/Diagram.h"
#include "timetable/Fout.h"
#include "timetable/Getallen.h"

#include <algorithm>
#include <cmath>

namespace tijdweg {

namespace {

constexpr std::int32_t kleinsteMaat = 6;

double yVanRij(const Diagram& diagram, std::int64_t rij)
{
    const Tabel& stations = diagram.grStation();
    // Row 0 is not accepted as a station. A row outside the table, or a cell that gives no number,
    // yields height 0 instead of an exception.
    if (rij < 1 || rij >= stations.rijAantal())
        return 0;
    try {
        return diagram.yAfgekaptPlusMarge(naarReeel(stations.cel(1, static_cast<int>(rij))));
    } catch (const Fout&) {
        return 0;
    }
}

std::int32_t alsPixel(double w)
{
    // Converting a double outside the integer's range is undefined, and this bound also leaves
    // room for the few pixels added later.
    return static_cast<std::int32_t>(std::clamp(w, -1e9, 1e9));
}

} // namespace

Kaartvak conflictvakOp(const Diagram& diagram, const Conflictgegevens& conflict)
{
    return conflictvak(diagram.instellingen, yVanRij(diagram, conflict.bovenRij), yVanRij(diagram, conflict.onderRij),
                       conflict);
}

void tekenConflicten(Diagram& diagram, const std::vector<Bevinding>& bevindingen)
{
    for (const Bevinding& bevinding : bevindingen) {
        if (!bevinding.conflict)
            continue;
        const Kaartvak vak = conflictvakOp(diagram, *bevinding.conflict);
        std::int32_t l = alsPixel(std::floor(vak.links));
        std::int32_t r = alsPixel(std::ceil(vak.rechts));
        std::int32_t b = alsPixel(std::floor(vak.boven));
        std::int32_t o = alsPixel(std::ceil(vak.onder));
        // Grows around the middle: 10 to 13 becomes 9 to 15.
        if (r - l < kleinsteMaat) {
            l -= (kleinsteMaat - (r - l)) / 2;
            r = l + kleinsteMaat;
        }
        if (o - b < kleinsteMaat) {
            b -= (kleinsteMaat - (o - b)) / 2;
            o = b + kleinsteMaat;
        }
        // The second pass lies one pixel further in, so the smallest frame of 6 keeps an open
        // middle of 2.
        for (std::int32_t d = 0; d < 2; ++d) {
            diagram.trekLijn(l, b + d, r, b + d, clRed, Penstijl::doorgetrokken);
            diagram.trekLijn(l, o - 1 - d, r, o - 1 - d, clRed, Penstijl::doorgetrokken);
            diagram.trekLijn(l + d, b, l + d, o, clRed, Penstijl::doorgetrokken);
            diagram.trekLijn(r - 1 - d, b, r - 1 - d, o, clRed, Penstijl::doorgetrokken);
        }
    }
}

} // namespace tijdweg
