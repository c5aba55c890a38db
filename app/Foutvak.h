#pragma once

#include <QString>

class QWidget;

namespace tijdweg {

// The error box's title: the program file's name without its extension,
// every letter after the first in lower case ("TIJDWEG.EXE" gives "Tijdweg").
QString foutvakTitel(const QString& programmaPad);

// The application's error box: an OK box with the stop icon. A failure's
// place in the file, when given, is offered as the box's detailed text.
void toonFoutvak(QWidget* ouder, const QString& titel, const QString& tekst, const QString& plaats = {});

} // namespace tijdweg
