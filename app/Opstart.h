#pragma once

#include <QStringList>

namespace tijdweg {

class Tfrm1;

// Shows the window and, when the command line names a file after the
// program, opens that file once the event loop runs, as if it had been picked
// in the open panel and "Selecteer" pressed. A relative name is taken from
// the directory the program was started in.
void startVenster(Tfrm1& venster, const QStringList& argumenten);

} // namespace tijdweg
