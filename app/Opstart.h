#pragma once

#include <QStringList>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tijdweg {

class Tfrm1;

// What the command line asks before any window is made: --help and
// --version print to `uit` and end the program with 0. Nothing when the
// window is to start. Looked at before Qt takes its own options, so that
// both work without a display.
std::optional<int> beantwoordInfoOpties(const std::vector<std::string>& argumenten, std::ostream& uit);

// After Qt took its own options: an option the viewer does not know ends
// the program with 2 and the usage on `fouten`. Nothing when the window is
// to start.
std::optional<int> weigerOnbekendeOpties(const QStringList& argumenten, std::ostream& fouten);

// Shows the window and, when the command line names a file after the
// program, opens that file once the event loop runs, as if it had been picked
// in the open panel and "Selecteer" pressed. A relative name is taken from
// the directory the program was started in. A file that cannot be opened is
// said in the error box, and the window stays as it started.
void startVenster(Tfrm1& venster, const QStringList& argumenten);

} // namespace tijdweg
