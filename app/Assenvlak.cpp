/*
 * Draws fixed margins from the bitmap at zoom 1 or without a kaart, and fixed axes from the kaart
 * otherwise, reading the shared Beeldstand afresh at each paint.
 */
#include "app/Assenvlak.h"

#include "app/Zoombeeld.h"
#include "diagram/Diagram.h"

#include <QPaintEvent>
#include <QPainter>

namespace tijdweg {

Assenvlak::Assenvlak(const Beeldstand& stand, QWidget* ouder) : QWidget(ouder), stand_(stand)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("assen"));
}

void Assenvlak::paintEvent(QPaintEvent* gebeurtenis)
{
    if (!diagram_ || !diagram_->bitmap())
        return;
    QPainter schilder(this);
    // Painted in the image control's pixels, as the picture is.
    schilder.translate(beeldplek_);
    // The exposed rectangle moves into the shifted painter's pixels: with beeldplek_ at (0, 30), a
    // top of 50 becomes 20.
    const QRect deel = gebeurtenis->rect().translated(-beeldplek_);
    if (stand_.schaal.schaal == 1 || !stand_.kaart)
        tekenVasteMarges(schilder, *diagram_->bitmap(), stand_.schaal, stand_.zicht, deel);
    else
        tekenVasteAssen(schilder, *stand_.kaart, stand_.schaal, stand_.zicht, deel);
}

} // namespace tijdweg
