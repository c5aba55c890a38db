#pragma once

#include "check/Controle.h"

#include <vector>

namespace tijdweg {

class Diagram;

// Outlines every conflict in red over the diagram's picture, two pixels
// wide, through the diagram's own drawing calls, so that every output (the
// bitmap, vector files, paper) carries the marks: the stretch of track
// during the minutes the trains conflict there, never smaller than a few
// pixels.
void tekenConflicten(Diagram& diagram, const std::vector<Conflictplek>& conflicten);

} // namespace tijdweg
