#pragma once

#include "check/Controle.h"
#include "check/Dienstkaart.h"

#include <vector>

namespace tijdweg {

class Diagram;

// Outlines every conflict among the findings in red over the diagram's picture, two pixels
// wide, through the diagram's own drawing calls, so that every output (the
// bitmap, vector files, paper) carries the marks: the stretch of track
// during the minutes the trains conflict there (or the station while its
// tracks run out), never smaller than a few pixels.
void tekenConflicten(Diagram& diagram, const std::vector<Bevinding>& bevindingen);

// Where the conflict lies on the picture the diagram drew, in surface
// pixels: what tekenConflicten outlines, before it grows a small one.
Kaartvak conflictvakOp(const Diagram& diagram, const Conflictgegevens& conflict);

} // namespace tijdweg
