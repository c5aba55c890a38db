// Feeds arbitrary bytes to the reader as a timetable file and draws it: every
// input must end in a picture or a failure message, never a crash, a hang or
// undefined behaviour.

#include "diagram/Diagram.h"
#include "fuzz/Blokken.h"
#include "timetable/Fout.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tijdweg::fuzz::Blokken glyphs;
    tijdweg::Diagram diagram(&glyphs);
    // A small surface keeps every input fast; coordinates stay unbounded, so
    // the drawing code still meets every value a file can produce.
    diagram.zetGroottegrens(tijdweg::Groottegrens{256, 16 * 1024});
    // A smaller work limit in step with it: repeats by the million still
    // reach the limit's message, but in a fraction of the time.
    diagram.werkgrens = std::uint64_t{1} << 16;
    diagram.werkPerByte = 16;
    diagram.herstel();
    try {
        diagram.leesTekst(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const tijdweg::Fout& fout) {
        // The message must be one the user can be shown.
        if (tijdweg::toonbareMelding(fout.what()).empty())
            __builtin_trap();
    }
    return 0;
}
