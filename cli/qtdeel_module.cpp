// The renderer's Qt module: label glyphs from the font, PNG and PDF files. Loaded
// by the renderer only when a picture needs it.

#include "cli/Qtdeel.h"
#include "qtglyph/Pdf.h"
#include "qtglyph/QtGlyphbron.h"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <memory>

namespace {

// Fonts need a GUI application object, but never a display. It is made on
// first use and ended by tijdweg_qt_sluit, while the program still runs:
// Qt's own globals are gone by the time static objects are destroyed.
struct Staat {
    int argc = 1;
    char naam[16] = "tijdweg-render";
    char* argv[2] = {naam, nullptr};
    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<tijdweg::QtGlyphbron> bron;
};
Staat* staat = nullptr;

Staat& zorgVoorApplicatie()
{
    if (!staat) {
        staat = new Staat;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        tijdweg::meldAlleenEchteFouten();
        if (!QGuiApplication::instance())
            staat->app = std::make_unique<QGuiApplication>(staat->argc, staat->argv);
    }
    return *staat;
}

} // namespace

extern "C" __attribute__((visibility("default"))) tijdweg::Glyphbron* tijdweg_qt_glyphbron()
{
    Staat& s = zorgVoorApplicatie();
    if (!s.bron)
        s.bron = std::make_unique<tijdweg::QtGlyphbron>();
    return s.bron.get();
}

extern "C" __attribute__((visibility("default"))) void tijdweg_qt_sluit()
{
    if (!staat)
        return;
    staat->bron.reset();
    staat->app.reset();
    delete staat;
    staat = nullptr;
}

extern "C" __attribute__((visibility("default"))) int tijdweg_qt_schrijf_png(const tijdweg::Oppervlak* oppervlak,
                                                                               const char* naam)
{
    zorgVoorApplicatie();
    // Written beside the target and renamed over it only when complete.
    QSaveFile bestand(QFile::decodeName(naam));
    if (!bestand.open(QIODevice::WriteOnly))
        return tijdweg::pngNietAangemaakt;
    // The surface's own rows, not a copy of them: a picture can be hundreds of megabytes.
    const QImage beeld(oppervlak->rij(0), oppervlak->breedte(), oppervlak->hoogte(),
                       static_cast<qsizetype>(oppervlak->rijLengte()), QImage::Format_BGR888);
    if (!beeld.save(&bestand, "PNG") || !bestand.commit())
        return tijdweg::pngNietGeschreven;
    return tijdweg::pngGelukt;
}

extern "C" __attribute__((visibility("default"))) int tijdweg_qt_schrijf_pdf(const tijdweg::Tekening* tekening,
                                                                               const tijdweg::Paginaopdracht* opdracht,
                                                                               const char* naam)
{
    zorgVoorApplicatie();
    QSaveFile bestand(QFile::decodeName(naam));
    if (!bestand.open(QIODevice::WriteOnly))
        return tijdweg::pngNietAangemaakt;
    if (!tijdweg::schrijfPdf(*tekening, *opdracht, bestand) || !bestand.commit())
        return tijdweg::pngNietGeschreven;
    return tijdweg::pngGelukt;
}
