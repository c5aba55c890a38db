#pragma once

#include "check/Dienstkaart.h"
#include "diagram/Oppervlak.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace tijdweg {

// How the picture lies on the image control at a zoom: the margins (the
// station labels on the left, the time axis on top) keep their size, the
// diagram beyond them is scaled. At 1 every pixel is its own.
struct Beeldschaal {
    double schaal = 1;
    double margeLinks = 0;
    double margeBoven = 0;

    double naarX(double x) const { return margeLinks + (x - margeLinks) * schaal; }
    double naarY(double y) const { return margeBoven + (y - margeBoven) * schaal; }
    double vanX(double x) const { return margeLinks + (x - margeLinks) / schaal; }
    double vanY(double y) const { return margeBoven + (y - margeBoven) / schaal; }
    // The control's size for a picture of this size.
    QSize maat(std::int64_t breedte, std::int64_t hoogte) const;
};

// A conflict marked on the picture, and what its tooltip says.
struct Beeldmarkering {
    Kaartvak vak;
    QString tekst;
};

// What the image control shows besides the picture itself: the zoom, the
// part of the control in view (its top-left pinned axes go there), the
// service picked and the conflicts marked. Owned by the window.
struct Beeldstand {
    Beeldschaal schaal;
    QPoint zicht;
    const Dienstkaart* kaart = nullptr;
    std::int32_t dienst = -1;
    bool markeringenTonen = false;
    std::vector<Beeldmarkering> markeringen;

};

// The diagram from its recording at the zoom, in the part `deel` of the control.
void tekenGeschaald(QPainter& schilder, const Dienstkaart& kaart, const Beeldschaal& schaal, const QRect& deel);

// The picture's margins at 1:1 pinned at the control's part in view:
// station labels at its left edge, the time axis at its top.
void tekenVasteMarges(QPainter& schilder, const Oppervlak& bitmap, const Beeldschaal& schaal, QPoint zicht,
                      const QRect& deel);

// The same at another zoom: the axes at screen resolution, with labels that
// never overlap (whole hours first, then the ten-minute marks that fit;
// station codes thinned where rows crowd).
void tekenVasteAssen(QPainter& schilder, const Dienstkaart& kaart, const Beeldschaal& schaal, QPoint zicht,
                     const QRect& deel);

// Where a conflict's mark lies on the control.
QRectF markeringsvak(const Beeldschaal& schaal, const Kaartvak& vak);

// The service picked, and the conflicts, over the picture.
void tekenBovenop(QPainter& schilder, const Beeldstand& stand);

} // namespace tijdweg
