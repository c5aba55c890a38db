#pragma once

#include "diagram/Glyphbron.h"

#include <QString>

#include <string_view>

namespace tijdweg {

// Bytes of the timetable (cells, messages that quote them) as text: UTF-8
// when they are valid UTF-8, Windows-1252 otherwise, as the labels are drawn.
inline QString alsTekst(std::string_view bytes)
{
    const std::u32string tekens = decodeerLabel(bytes);
    return QString::fromUcs4(tekens.data(), static_cast<qsizetype>(tekens.size()));
}

} // namespace tijdweg
