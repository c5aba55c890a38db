#pragma once

#include "diagram/Bmp.h"
#include "diagram/Tekening.h"

#include <functional>
#include <string>
#include <string_view>

namespace tijdweg {

// The drawing as an SVG file, one unit for one bitmap pixel: a train's
// lines of one pass one path, bands and label boxes rectangles, labels
// text. It goes to `uit` in pieces of about a megabyte.
void schrijfSvg(const Tekening& tekening, const std::function<void(std::string_view)>& uit);

// The whole file at once, for tests.
std::string maakSvg(const Tekening& tekening);

// Writes the SVG to `naam` as the BMP is written: complete or not at all,
// with the same messages.
void bewaarSvg(const Tekening& tekening, const std::string& naam, Schrijfgrens grens = {});

// The characters of a label's bytes as XML text: UTF-8, with &, < and >
// escaped and characters XML cannot hold replaced by U+FFFD.
std::string alsXmlTekst(std::string_view labelBytes);
// The same of characters already decoded.
std::string alsXml(std::u32string_view tekens);

} // namespace tijdweg
