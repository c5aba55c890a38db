#pragma once

#include "diagram/Oppervlak.h"
#include "diagram/Veiligbestand.h"

#include <functional>
#include <string>

class QIODevice;

namespace tijdweg {

// A file written by a Qt writer (PNG, PDF) through the one file writer:
// `schrijf` writes to a device whose bytes go to a Veiligbestand, false when
// it failed. The target is replaced only when all went well; the failures
// and their messages are the Veiligbestand's.
void bewaarViaApparaat(const std::string& naam, const std::function<bool(QIODevice&)>& schrijf,
                       Schrijfgrens grens = {});

// The surface as a PNG file, through the same writer, whose failures and
// messages are the only ones.
void bewaarPng(const Oppervlak& oppervlak, const std::string& naam, Schrijfgrens grens = {});

} // namespace tijdweg
