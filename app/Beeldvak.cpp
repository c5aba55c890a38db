/*
 * Paints a diagram's picture, straight from the bitmap at zoom 1 or redrawn from the kaart at
 * another zoom. The zoomed result is kept as an image of the visible part, with the kaart, scale
 * and margins it was drawn for, and is reused while these still match. The diagram and the view
 * are borrowed pointers read at each paint, so both must outlive their use here, and a change
 * inside the view needs an update() from outside.
 */
#include "app/Beeldvak.h"

#include "app/Zoombeeld.h"
#include "diagram/Diagram.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace tijdweg {

Beeldvak::Beeldvak(const Diagram& diagram, QWidget* ouder) : QWidget(ouder), diagram_(&diagram) {}

void Beeldvak::zetDiagram(const Diagram& diagram)
{
    diagram_ = &diagram;
    vergeetGezoomd();
    update();
}

void Beeldvak::vergeetGezoomd()
{
    gezoomd_ = QImage();
    gezoomdVak_ = QRect();
    gezoomdKaart_ = nullptr;
}

void Beeldvak::tekenGezoomd(QPainter& schilder, const QRect& gevraagd)
{
    const Dienstkaart& kaart = *stand_->kaart;
    const Beeldschaal& schaal = stand_->schaal;
    const Tekening& tekening = kaart.tekening();
    if (!tekening.begonnen())
        return;
    const QRect beeld(QPoint(0, 0), schaal.maat(tekening.grootte().breedte, tekening.grootte().hoogte));
    const QRect deel = gevraagd & beeld;
    const QRect zicht = visibleRegion().boundingRect() & beeld;
    if (deel.isEmpty())
        return;
    // Painted at another pixel ratio, or outside the view (as when the
    // control is grabbed whole), the part is drawn as it is.
    if (devicePixelRatioF() != 1 || !zicht.contains(deel)) {
        tekenGeschaald(schilder, kaart, schaal, deel);
        return;
    }
    // The kaart is compared by address alone, so new contents at the same address pass for the old
    // ones until vergeetGezoomd is called.
    const bool zelfde = !gezoomd_.isNull() && gezoomdKaart_ == &kaart && gezoomdSchaal_ == schaal.schaal &&
                        gezoomdMargeLinks_ == schaal.margeLinks && gezoomdMargeBoven_ == schaal.margeBoven;
    if (!zelfde || !gezoomdVak_.contains(deel)) {
        QImage nieuw(zicht.size(), QImage::Format_RGB32);
        QPainter op(&nieuw);
        op.translate(-zicht.topLeft());
        QRegion open(zicht);
        // Only an image of the same zoom can lend pixels. If it held columns 0 to 799 and the view
        // now shows 50 to 849, columns 50 to 799 are copied and only 800 to 849 are drawn.
        const QRect blijft = zelfde ? gezoomdVak_ & zicht : QRect();
        if (!blijft.isEmpty()) {
            op.drawImage(blijft.topLeft(), gezoomd_, blijft.translated(-gezoomdVak_.topLeft()));
            open -= blijft;
        }
        for (const QRect& r : open)
            tekenGeschaald(op, kaart, schaal, r);
        op.end();
        gezoomd_ = std::move(nieuw);
        gezoomdVak_ = zicht;
        gezoomdKaart_ = &kaart;
        gezoomdSchaal_ = schaal.schaal;
        gezoomdMargeLinks_ = schaal.margeLinks;
        gezoomdMargeBoven_ = schaal.margeBoven;
    }
    // By now gezoomdVak_ contains deel, so the source rectangle lies wholly inside the kept image.
    schilder.drawImage(deel.topLeft(), gezoomd_, deel.translated(-gezoomdVak_.topLeft()));
}

void Beeldvak::zetStand(const Beeldstand* stand)
{
    stand_ = stand;
    update();
}

void Beeldvak::paintEvent(QPaintEvent* gebeurtenis)
{
    const Oppervlak* bitmap = diagram_->bitmap();
    if (!bitmap)
        return;
    const bool eenOpEen = !stand_ || stand_->schaal.schaal == 1 || !stand_->kaart;
    QPainter schilder(this);
    if (eenOpEen) {
        // One to one needs no kept image, so its memory is given back here.
        if (!gezoomd_.isNull())
            vergeetGezoomd();
        // The surface's rows are used in place: a picture can be tens of
        // megabytes, and only the exposed part is ever painted.
        const QImage beeld(bitmap->rij(0), bitmap->breedte(), bitmap->hoogte(),
                           static_cast<qsizetype>(bitmap->rijLengte()), QImage::Format_BGR888);
        const QRect deel = gebeurtenis->rect() & beeld.rect();
        if (deel.isEmpty())
            return;
        schilder.drawImage(deel.topLeft(), beeld, deel);
    } else {
        tekenGezoomd(schilder, gebeurtenis->rect());
    }
    if (stand_ && (stand_->dienst >= 0 || stand_->markeringenTonen))
        tekenBovenop(schilder, *stand_);
}

} // namespace tijdweg
