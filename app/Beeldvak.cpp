#include "app/Beeldvak.h"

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

void Beeldvak::paintEvent(QPaintEvent* gebeurtenis)
{
    const Oppervlak* bitmap = diagram_->bitmap();
    if (!bitmap)
        return;
    // The surface's rows are used in place: a picture can be tens of
    // megabytes, and only the exposed part is ever painted.
    const QImage beeld(bitmap->rij(0), bitmap->breedte(), bitmap->hoogte(),
                       static_cast<qsizetype>(bitmap->rijLengte()), QImage::Format_BGR888);
    const QRect deel = gebeurtenis->rect() & beeld.rect();
    if (deel.isEmpty())
        return;
    QPainter schilder(this);
    schilder.drawImage(deel.topLeft(), beeld, deel);
}

} // namespace tijdweg
