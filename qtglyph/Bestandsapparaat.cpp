#include "qtglyph/Bestandsapparaat.h"

#include "qtglyph/QtGlyphbron.h"
#include "timetable/Fout.h"

#include <QBuffer>
#include <QByteArray>

#include <QIODevice>

#include <optional>

namespace tijdweg {

namespace {

class Apparaat : public QIODevice {
public:
    explicit Apparaat(Veiligbestand& bestand) : bestand_(bestand) { open(QIODevice::WriteOnly); }

    std::optional<std::string> fout;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 lengte) override
    {
        if (fout)
            return -1;
        try {
            bestand_.schrijf(data, static_cast<std::size_t>(lengte));
        } catch (const Fout& f) {
            fout = f.what();
            return -1;
        }
        return lengte;
    }

private:
    Veiligbestand& bestand_;
};

} // namespace

void bewaarViaApparaat(const std::string& naam, const std::function<bool(QIODevice&)>& schrijf, Schrijfgrens grens)
{
    Veiligbestand bestand(naam, grens);
    Apparaat apparaat(bestand);
    const bool gelukt = schrijf(apparaat);
    if (apparaat.fout)
        throw Fout(*apparaat.fout);
    if (!gelukt)
        gooiSchrijfFout();
    bestand.bewaar();
}

void bewaarPng(const Oppervlak& oppervlak, const std::string& naam, Schrijfgrens grens)
{
    Veiligbestand bestand(naam, grens);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The surface's own rows, not a copy of them: a picture can be hundreds of megabytes.
    const QImage beeld(oppervlak.rij(0), oppervlak.breedte(), oppervlak.hoogte(),
                       static_cast<qsizetype>(oppervlak.rijLengte()), QImage::Format_BGR888);
    if (!beeld.save(&buffer, "PNG"))
        gooiSchrijfFout();
    bestand.schrijf(png.constData(), static_cast<std::size_t>(png.size()));
    bestand.bewaar();
}

} // namespace tijdweg
