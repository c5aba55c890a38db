#pragma once

#include "diagram/Glyphbron.h"
#include "diagram/Oppervlak.h"

#include <QFont>
#include <QImage>
#include <QString>

namespace tijdweg {

// The face the window and the diagram's labels use: "MS Sans Serif" from the
// free Wine fonts when it is installed (registered with the application on
// first use), the default sans face otherwise.
QFont labelLettertype();

// The file that face is read from when it is installed, chosen when the
// program is configured.
const char* labelLettertypebestand();

// Label glyphs drawn by Qt, without antialiasing. Needs a QGuiApplication.
class QtGlyphbron final : public Glyphbron {
public:
    QtGlyphbron();
    Tekstmasker maakMasker(std::u32string_view tekst) override;
    std::size_t tekensVoor(std::u32string_view tekst, std::int64_t breedte) override;
    // The ink of `tekst` in a box `breedte` wide and a line high, drawn with
    // the pen `penX` pixels right of the box's left edge.
    Tekstmasker inktVan(const QString& tekst, int breedte, int penX) const;

private:
    QFont lettertype_;
};

// Keeps standard error for the program's own messages: Qt's notices about
// the environment are dropped, its real errors kept.
void meldAlleenEchteFouten();

// A copy of the surface as a QImage, for showing and for PNG files.
QImage naarQImage(const Oppervlak& oppervlak);

} // namespace tijdweg
