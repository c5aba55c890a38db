#include "app/Zoombeeld.h"

#include "app/Tekst.h"
#include "diagram/Asslabels.h"
#include "diagram/Kleur.h"
#include "diagram/Paden.h"
#include "qtglyph/QtGlyphbron.h"

#include <QFontMetrics>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tijdweg {

namespace {

QColor alsQColor(Kleurwaarde kleur)
{
    const Rgb rgb = naarRgb(kleur);
    return QColor(rgb.r, rgb.g, rgb.b);
}

using As = Asmaat;

As asVan(double schaal, double marge)
{
    return geschaaldeAs(schaal, marge);
}

// Paints a recording's lines and bands on the screen, one screen pixel
// wide whatever the zoom, so that nothing vanishes when zoomed out. The
// labels are collected for the axes, which place them themselves.
class Schermschilder final : public Vectorlezer {
public:
    Schermschilder(QPainter& schilder, As x, As y, std::vector<const Tekstopdracht*>* teksten)
        : schilder_(schilder), x_(x), y_(y), teksten_(teksten)
    {
    }

    void pad(Kleurwaarde kleur, bool gestippeld, std::span<const Punt> punten) override
    {
        if (!pen_ || *pen_ != kleur) {
            QPen pen(alsQColor(kleur), 0);
            pen.setCosmetic(true);
            schilder_.setPen(pen);
            pen_ = kleur;
        }
        const auto naar = [this](Punt p) {
            return QPointF(x_.naar(static_cast<double>(p.x) + 0.5), y_.naar(static_cast<double>(p.y) + 0.5));
        };
        if (gestippeld && punten.size() == 2) {
            stippel(naar(punten[0]), naar(punten[1]));
            return;
        }
        punten_.resize(static_cast<qsizetype>(punten.size()));
        for (std::size_t i = 0; i < punten.size(); ++i)
            punten_[static_cast<qsizetype>(i)] = naar(punten[i]);
        schilder_.drawPolyline(punten_.constData(), static_cast<int>(punten_.size()));
    }

    void vlak(Kleurwaarde kleur, std::int64_t links, std::int64_t boven, std::int64_t rechts,
              std::int64_t onder) override
    {
        const double l = x_.naar(static_cast<double>(links));
        const double b = y_.naar(static_cast<double>(boven));
        const double r = std::max(x_.naar(static_cast<double>(rechts)), l + 1);
        const double o = std::max(y_.naar(static_cast<double>(onder)), b + 1);
        schilder_.fillRect(QRectF(l, b, r - l, o - b), alsQColor(kleur));
    }

    void tekst(const Tekstopdracht& tekst) override
    {
        if (teksten_)
            teksten_->push_back(&tekst);
    }

private:
    // Three pixels on and three off, as the bitmap's, at the scale and
    // counted from the line's first point: the dashes stay where they lie
    // on the picture however a part of it is cut out and drawn.
    void stippel(QPointF van, QPointF tot)
    {
        const double stuk = std::max(1.0, 3 * std::max(x_.factor, y_.factor));
        const QPointF verschil = tot - van;
        const double lengte = std::hypot(verschil.x(), verschil.y());
        streepjes_.clear();
        if (lengte == 0) {
            streepjes_.append(QLineF(van, van));
        } else {
            const QPointF richting = verschil / lengte;
            for (double t = 0; t < lengte; t += 2 * stuk)
                streepjes_.append(QLineF(van + richting * t, van + richting * std::min(t + stuk, lengte)));
        }
        schilder_.drawLines(streepjes_.constData(), static_cast<int>(streepjes_.size()));
    }

    QPainter& schilder_;
    As x_;
    As y_;
    std::vector<const Tekstopdracht*>* teksten_;
    std::optional<Kleurwaarde> pen_;
    QList<QPointF> punten_;
    QList<QLineF> streepjes_;
};

// The part of the picture that lands in `doel` under the two axes, with a
// pixel to spare on each side.
Venster vensterVoor(const QRect& doel, As x, As y)
{
    const auto terug = [](double w, As as) { return (w - as.verschuiving) / as.factor; };
    return Venster{static_cast<std::int64_t>(std::floor(terug(doel.left(), x))) - 1,
                   static_cast<std::int64_t>(std::floor(terug(doel.top(), y))) - 1,
                   static_cast<std::int64_t>(std::ceil(terug(doel.right() + 1, x))) + 1,
                   static_cast<std::int64_t>(std::ceil(terug(doel.bottom() + 1, y))) + 1};
}

void tekenDeel(QPainter& schilder, const Dienstkaart& kaart, As x, As y, const QRect& doel, Venster grens,
               std::vector<const Tekstopdracht*>* teksten)
{
    const Tekening& tekening = kaart.tekening();
    if (doel.isEmpty())
        return;
    Venster venster = vensterVoor(doel, x, y);
    venster.links = std::max(venster.links, grens.links);
    venster.boven = std::max(venster.boven, grens.boven);
    venster.rechts = std::min(venster.rechts, grens.rechts);
    venster.onder = std::min(venster.onder, grens.onder);
    schilder.save();
    schilder.setClipRect(doel);
    schilder.fillRect(doel, Qt::white);
    if (venster.links < venster.rechts && venster.boven < venster.onder) {
        Schermschilder lezer(schilder, x, y, teksten);
        // Only what can reach the part: a large timetable records millions of lines.
        std::vector<std::uint32_t> keuze;
        kaart.opdrachtenIn(venster, keuze);
        doorloopTekening(tekening, lezer, venster, keuze);
    }
    schilder.restore();
}

// Draws the labels the axis keeps: those that overlap none kept before them.
void tekenZonderOverlap(QPainter& schilder, const std::vector<Asslabel>& labels)
{
    const QFont letter = labelLettertype();
    const int basis = QFontMetrics(letter).ascent();
    schilder.setFont(letter);
    schilder.setPen(Qt::black);
    for (const Asslabel* l : zonderOverlap(labels)) {
        // On white, as the picture's own labels stand in their boxes.
        schilder.fillRect(QRectF(l->x, l->y, l->breedte, l->hoogte), Qt::white);
        schilder.drawText(QPointF(l->x, l->y + basis), alsTekst(l->tekst->tekst));
    }
}

} // namespace

QSize Beeldschaal::maat(std::int64_t breedte, std::int64_t hoogte) const
{
    const auto zijde = [](double w) {
        return static_cast<int>(std::clamp(std::ceil(w), 1.0, static_cast<double>(QWIDGETSIZE_MAX)));
    };
    return QSize(zijde(naarX(static_cast<double>(breedte))), zijde(naarY(static_cast<double>(hoogte))));
}

void tekenGeschaald(QPainter& schilder, const Dienstkaart& kaart, const Beeldschaal& schaal, const QRect& deel)
{
    const Tekening& tekening = kaart.tekening();
    if (!tekening.begonnen())
        return;
    const QRect beeld(QPoint(0, 0), schaal.maat(tekening.grootte().breedte, tekening.grootte().hoogte));
    tekenDeel(schilder, kaart, asVan(schaal.schaal, schaal.margeLinks), asVan(schaal.schaal, schaal.margeBoven),
              deel & beeld, heelVenster(tekening), nullptr);
}

void tekenVasteMarges(QPainter& schilder, const Oppervlak& bitmap, const Beeldschaal& schaal, QPoint zicht,
                      const QRect& deel)
{
    if (zicht.isNull())
        return;
    const QImage beeld(bitmap.rij(0), bitmap.breedte(), bitmap.hoogte(), static_cast<qsizetype>(bitmap.rijLengte()),
                       QImage::Format_BGR888);
    const int ml = std::clamp(static_cast<int>(schaal.margeLinks), 0, beeld.width());
    const int mb = std::clamp(static_cast<int>(schaal.margeBoven), 0, beeld.height());
    // A part of the picture shown at another place of the control.
    const auto toon = [&](QRect bron, QPoint naar, const QRect& binnen) {
        bron &= beeld.rect();
        const QRect doel(naar, bron.size());
        const QRect zichtbaar = doel & deel & binnen;
        if (zichtbaar.isEmpty())
            return;
        schilder.drawImage(zichtbaar.topLeft(), beeld, zichtbaar.translated(bron.topLeft() - naar));
    };
    const QRect alles = beeld.rect();
    // The time axis along the top; the station labels along the left, below it.
    if (zicht.y() > 0)
        toon(QRect(deel.left(), 0, deel.width(), mb), QPoint(deel.left(), zicht.y()), alles);
    if (zicht.x() > 0) {
        const int vanaf = zicht.y() > 0 ? zicht.y() + mb : 0;
        toon(QRect(0, deel.top(), ml, deel.height()), QPoint(zicht.x(), deel.top()),
             QRect(0, vanaf, beeld.width(), beeld.height()));
        // Where they meet: the picture's own corner, without the first time label.
        toon(QRect(0, 0, ml, mb), zicht, alles);
        const QRect hoek = QRect(zicht.x() + ml - halveTijdlabel, zicht.y(), halveTijdlabel, mb) & deel & alles;
        schilder.fillRect(hoek, Qt::white);
    }
}

void tekenVasteAssen(QPainter& schilder, const Dienstkaart& kaart, const Beeldschaal& schaal, QPoint zicht,
                     const QRect& deel)
{
    const Tekening& tekening = kaart.tekening();
    if (!tekening.begonnen())
        return;
    const Instellingen& s = kaart.instellingen();
    const double ml = schaal.margeLinks;
    const double mb = schaal.margeBoven;
    const QRect beeld(QPoint(0, 0), schaal.maat(tekening.grootte().breedte, tekening.grootte().hoogte));
    const QRect zichtbaar = deel & beeld;
    const Afmeting maat = tekening.grootte();
    const QFontMetrics maten(labelLettertype());
    const As xSchaal = asVan(schaal.schaal, ml);
    const As ySchaal = asVan(schaal.schaal, mb);
    const As xVast{1, static_cast<double>(zicht.x())};
    const As yVast{1, static_cast<double>(zicht.y())};

    // The station axis along the left of the view: the rows scaled, the
    // width one to one; then the time axis along the top: the minutes
    // scaled, the height one to one. Sideways scrolled, the time axis
    // begins right of the station axis.
    const QRect links = QRect(zicht.x(), zichtbaar.top(), static_cast<int>(ml), zichtbaar.height()) & beeld;
    std::vector<const Tekstopdracht*> stationTeksten;
    tekenDeel(schilder, kaart, xVast, ySchaal, links, Venster{0, 0, static_cast<std::int64_t>(ml), maat.hoogte},
              &stationTeksten);
    const int tijdVanaf = zicht.x() > 0 ? zicht.x() + static_cast<int>(ml) : zichtbaar.left();
    const QRect boven =
        QRect(QPoint(tijdVanaf, zicht.y()), QPoint(zichtbaar.right(), zicht.y() + static_cast<int>(mb) - 1)) & beeld;
    std::vector<const Tekstopdracht*> tijdTeksten;
    tekenDeel(schilder, kaart, xSchaal, yVast, boven, Venster{0, 0, maat.breedte, static_cast<std::int64_t>(mb)},
              &tijdTeksten);
    const QRect hoek = QRect(zicht, QSize(static_cast<int>(ml), static_cast<int>(mb))) & zichtbaar;
    if (zicht.x() > 0)
        schilder.fillRect(hoek, Qt::white);

    const Labelbreedte breedte = [&maten](std::string_view tekst) {
        return static_cast<double>(maten.horizontalAdvance(alsTekst(tekst)));
    };
    // Whole hours first, then the ten-minute marks that fit between them.
    schilder.save();
    schilder.setClipRect(boven);
    tekenZonderOverlap(schilder, tijdlabels(tijdTeksten, s, xSchaal, zicht.y(), breedte, maten.height()));
    schilder.restore();

    // The station codes in the order of the rows, each left out that would
    // touch the one above it.
    schilder.save();
    schilder.setClipRect(zicht.y() > 0 ? links & QRect(QPoint(links.left(), zicht.y() + static_cast<int>(mb)),
                                                      links.bottomRight())
                                       : links);
    tekenZonderOverlap(schilder, stationlabels(stationTeksten, s, ySchaal, zicht.x(), breedte, maten.height()));
    schilder.restore();
}

QRectF markeringsvak(const Beeldschaal& schaal, const Kaartvak& vak)
{
    QRectF uit(QPointF(schaal.naarX(vak.links), schaal.naarY(vak.boven)),
               QPointF(schaal.naarX(vak.rechts), schaal.naarY(vak.onder)));
    // Never smaller than a few pixels: a short conflict must still be seen.
    if (uit.width() < 6)
        uit.adjust(-(6 - uit.width()) / 2, 0, (6 - uit.width()) / 2, 0);
    if (uit.height() < 6)
        uit.adjust(0, -(6 - uit.height()) / 2, 0, (6 - uit.height()) / 2);
    return uit;
}

void tekenBovenop(QPainter& schilder, const Beeldstand& stand)
{
    const Beeldschaal& s = stand.schaal;
    schilder.save();
    schilder.setRenderHint(QPainter::Antialiasing, true);
    if (stand.kaart && stand.dienst >= 0 && static_cast<std::size_t>(stand.dienst) < stand.kaart->diensten().size()) {
        const Kaartdienst& d = stand.kaart->diensten()[static_cast<std::size_t>(stand.dienst)];
        QPen pen(QColor(0, 110, 255, 150), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        schilder.setPen(pen);
        for (std::size_t i = d.eersteStuk; i < d.eersteStuk + d.stukAantal; ++i) {
            const Lijnstuk l = stand.kaart->stuk(i);
            schilder.drawLine(QPointF(s.naarX(l.x1 + 0.5), s.naarY(l.y1 + 0.5)),
                              QPointF(s.naarX(l.x2 + 0.5), s.naarY(l.y2 + 0.5)));
        }
    }
    if (stand.markeringenTonen) {
        schilder.setPen(QPen(QColor(255, 0, 0), 2));
        schilder.setBrush(QColor(255, 0, 0, 40));
        for (const Beeldmarkering& m : stand.markeringen)
            schilder.drawRect(markeringsvak(s, m.vak));
    }
    schilder.restore();
}

} // namespace tijdweg
