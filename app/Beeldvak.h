#pragma once

#include <QWidget>

namespace tijdweg {

class Diagram;

// The image control: shows the diagram's picture one to one, its top-left
// pixel at the control's top-left corner, cut off at the control's edges,
// never scaled or centred. Before the first drawing it shows nothing, so the
// window's own face shows through.
class Beeldvak : public QWidget {
    Q_OBJECT
public:
    Beeldvak(const Diagram& diagram, QWidget* ouder = nullptr);

    // Shows another diagram's picture from now on.
    void zetDiagram(const Diagram& diagram);

protected:
    void paintEvent(QPaintEvent* gebeurtenis) override;

private:
    const Diagram* diagram_;
};

} // namespace tijdweg
