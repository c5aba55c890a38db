#pragma once

#include "diagram/Oppervlak.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tijdweg {

// The whole BMP file of a surface: 24 bits per pixel, a 40-byte info
// header, no colour table, rows bottom-up, each padded to 4 bytes.
std::vector<std::uint8_t> maakBmp(const Oppervlak& oppervlak);

// For tests: a write that fails once this many bytes have gone out, as a full
// disk would.
struct Schrijfgrens {
    std::size_t bytes = std::numeric_limits<std::size_t>::max();
    // Where the numbers in the temporary file's name come from, instead of
    // the system's random device.
    std::uint32_t (*toeval)() = nullptr;
};

// Writes the BMP to `naam`. The bytes go to a temporary file beside the
// target, which is renamed over the target only when complete, so a failed
// save never leaves half a file and never harms the file it was to replace.
// Fails with "Cannot create file NAAM" when the target cannot be created or
// is a directory or read-only, and with "Stream write error" when writing
// fails part way.
void bewaarBmp(const Oppervlak& oppervlak, const std::string& naam, Schrijfgrens grens = {});

} // namespace tijdweg
