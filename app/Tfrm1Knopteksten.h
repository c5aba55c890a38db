#pragma once

#include <QString>

namespace tijdweg {

// The two texts of the button that shows and hides the tables.
inline const QString zichtbaar = QStringLiteral("Zichtbaar");
inline const QString onzichtbaar = QStringLiteral("Onzichtbaar");

} // namespace tijdweg
