#pragma once

#include "check/Dienstkaart.h"
#include "diagram/Asslabels.h"
#include "diagram/Glyphbron.h"
#include "diagram/Oppervlak.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace tijdweg {

// A view of a picture at a zoom: the scale of the diagram beyond the
// margins (which keep their size), and the view's place and size in the
// zoomed picture's pixels.
struct Zicht {
    double schaal = 1;
    std::int64_t x = 0;
    std::int64_t y = 0;
    int breedte = 0;
    int hoogte = 0;
};

// The size of a picture of `beeld` pixels at the zoom, at least a pixel each way.
Afmeting zoommaat(const Instellingen& instellingen, Afmeting beeld, double schaal);

// Draws a picture's map as the viewer shows it zoomed, into a surface of
// the view's size: the diagram from its recording, every line one pixel of
// the view wide whatever the scale, so that nothing vanishes zoomed out;
// over it the pinned axes at the view's resolution (the station codes along
// the left, the time axis along the top), whose labels never overlap. Only
// the operations that can reach the view are walked.
class Kaartbeeld {
public:
    Kaartbeeld(const Dienstkaart& kaart, Glyphbron& glyphs) : kaart_(kaart), glyphs_(glyphs) {}

    // The view; one panned from the last at the same zoom and size draws
    // only what comes into view.
    Oppervlak teken(const Zicht& zicht);

    // A label's ink, made once for each text.
    const Tekstmasker& masker(const std::string& tekst);

private:
    const Dienstkaart& kaart_;
    Glyphbron& glyphs_;
    std::unordered_map<std::string, Tekstmasker> maskers_;
    // The diagram of the last view, without its axes, for the next pan.
    std::optional<Oppervlak> lijf_;
    Zicht lijfZicht_;
};

} // namespace tijdweg
