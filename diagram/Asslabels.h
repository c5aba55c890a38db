#pragma once

#include "diagram/Instellingen.h"
#include "diagram/Tekening.h"

#include <functional>
#include <string_view>
#include <vector>

namespace tijdweg {

// One axis of the mapping from picture pixels to a view of the picture at a
// zoom: scaled about the margin, or one to one and shifted (a pinned axis).
struct Asmaat {
    double factor = 1;
    double verschuiving = 0;
    double naar(double w) const { return w * factor + verschuiving; }
    double terug(double w) const { return (w - verschuiving) / factor; }
};

// The margin keeps its size; the diagram beyond it is scaled.
inline Asmaat geschaaldeAs(double schaal, double marge)
{
    return Asmaat{schaal, marge * (1 - schaal)};
}

// The time labels' boxes reach this far to either side of their minute: the
// first one's left half lies in the corner where the axes meet, and would
// read as part of another label once the picture is scrolled sideways, so
// the pinned corner leaves it out.
inline constexpr int halveTijdlabel = 25;

// A label of a pinned axis placed on the view: its text, where its
// character cell begins, and the room it covers.
struct Asslabel {
    const Tekstopdracht* tekst = nullptr;
    double x = 0;
    double y = 0;
    double breedte = 0;
    double hoogte = 0;
};

// How wide a label's bytes are drawn on the view, in view pixels.
using Labelbreedte = std::function<double(std::string_view)>;

// The time axis's labels, from the top margin's texts drawn with the minutes
// mapped by `x` and the margin's top at `boven`: the whole hours first, then
// the ten-minute marks, so that the hours are the ones kept where they crowd.
std::vector<Asslabel> tijdlabels(const std::vector<const Tekstopdracht*>& teksten, const Instellingen& instellingen,
                                 Asmaat x, double boven, const Labelbreedte& breedte, double hoogte);

// The station codes, from the left margin's texts drawn with the rows
// mapped by `y` and the margin's left edge at `links`, in the order of the rows.
std::vector<Asslabel> stationlabels(const std::vector<const Tekstopdracht*>& teksten,
                                    const Instellingen& instellingen, Asmaat y, double links,
                                    const Labelbreedte& breedte, double hoogte);

// The labels to draw, in the order given: each one left out that would come
// within a pixel of one kept before it, so that labels never overlap.
std::vector<const Asslabel*> zonderOverlap(const std::vector<Asslabel>& labels);

} // namespace tijdweg
