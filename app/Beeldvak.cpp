#include "app/Beeldvak.h"

#include "app/Zoombeeld.h"
#include "diagram/Diagram.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace tijdweg {

Beeldvak::Beeldvak(const Diagram& diagram, QWidget* ouder) : QWidget(ouder), diagram_(&diagram) {}

void Beeldvak::zetDiagram(const Diagram& diagram)
{
    diagram_ = &diagram;
    update();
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
        // The surface's rows are used in place: a picture can be tens of
        // megabytes, and only the exposed part is ever painted.
        const QImage beeld(bitmap->rij(0), bitmap->breedte(), bitmap->hoogte(),
                           static_cast<qsizetype>(bitmap->rijLengte()), QImage::Format_BGR888);
        const QRect deel = gebeurtenis->rect() & beeld.rect();
        if (deel.isEmpty())
            return;
        schilder.drawImage(deel.topLeft(), beeld, deel);
    } else {
        tekenGeschaald(schilder, *stand_->kaart, stand_->schaal, gebeurtenis->rect());
    }
    if (stand_ && (stand_->dienst >= 0 || stand_->markeringenTonen))
        tekenBovenop(schilder, *stand_);
}

} // namespace tijdweg
