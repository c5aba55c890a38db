#pragma once

#include <QPoint>
#include <QWidget>

namespace tijdweg {

class Diagram;
struct Beeldstand;

// Over the scrolled view, below the button row: the picture's axes pinned
// at the view's left and top edges while it is scrolled or zoomed. It lets
// the pointer through to the picture beneath, and is hidden at rest.
class Assenvlak : public QWidget {
    Q_OBJECT
public:
    Assenvlak(const Beeldstand& stand, QWidget* ouder);

    void zetDiagram(const Diagram& diagram) { diagram_ = &diagram; }
    // Where the image control's top-left lies, in this widget's pixels.
    void zetBeeldplek(QPoint plek) { beeldplek_ = plek; }

protected:
    void paintEvent(QPaintEvent* gebeurtenis) override;

private:
    const Beeldstand& stand_;
    const Diagram* diagram_ = nullptr;
    QPoint beeldplek_;
};

} // namespace tijdweg
