#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

namespace tijdweg {

class Diagram;
struct Beeldstand;

// The image control: shows the diagram's picture one to one, its top-left
// pixel at the control's top-left corner, cut off at the control's edges,
// never scaled or centred. Before the first drawing it shows nothing, so the
// window's own face shows through. Given a view (zoomed, scrolled, a service
// picked, conflicts marked) it shows the picture in that view instead.
class Beeldvak : public QWidget {
    Q_OBJECT
public:
    Beeldvak(const Diagram& diagram, QWidget* ouder = nullptr);

    // Shows another diagram's picture from now on.
    void zetDiagram(const Diagram& diagram);
    // The view the window keeps, or nullptr for the plain picture.
    void zetStand(const Beeldstand* stand);
    // Forgets the zoomed picture drawn so far, as when its map is replaced.
    void vergeetGezoomd();

protected:
    void paintEvent(QPaintEvent* gebeurtenis) override;

private:
    void tekenGezoomd(QPainter& schilder, const QRect& deel);

    const Diagram* diagram_;
    const Beeldstand* stand_ = nullptr;
    // The zoomed picture as last drawn, for the part of the control then
    // in view: a pan draws only what it newly shows and copies the rest.
    QImage gezoomd_;
    QRect gezoomdVak_;
    const void* gezoomdKaart_ = nullptr;
    double gezoomdSchaal_ = 0;
    double gezoomdMargeLinks_ = 0;
    double gezoomdMargeBoven_ = 0;
};

} // namespace tijdweg
