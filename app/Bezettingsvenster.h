#pragma once

#include "check/Stationsgebruik.h"
#include "diagram/Rastervlak.h"

#include <QWidget>

#include <memory>
#include <string>

class QScrollArea;

namespace tijdweg {

class Glyphbron;

// The occupation chart of one station in a window of its own: the picture
// tijdweg-render --station draws, with the stay under the pointer told in a
// tooltip, zoomed as the diagram is (Ctrl+wheel and Ctrl+plus/minus about
// the pointer, Ctrl+9 fit, Ctrl+0 one to one). The main window gives it the
// file's text again each time it reads the file.
class Bezettingsvenster : public QWidget {
    Q_OBJECT
public:
    Bezettingsvenster(std::string code, Glyphbron* glyphs, QWidget* ouder = nullptr);
    ~Bezettingsvenster() override;

    const std::string& code() const { return code_; }
    // Draws the chart afresh from the timetable's text.
    void toon(std::string_view inhoud);
    const Oppervlak* bitmap() const { return vlak_ ? vlak_->bitmap() : nullptr; }
    const Stationsgebruik& gebruik() const { return gebruik_; }
    // The chart's image control, and its tooltip at one of its points
    // (empty over no stay).
    QWidget* beeld() const { return beeld_; }
    QString tipBij(QPoint punt) const;

    // The zoom: 1 is the chart's own pixels. zoomNaar keeps the chart's
    // point under `punt` (in the view's pixels) where it is.
    double schaal() const { return schaal_; }
    void zoomNaar(double schaal, QPoint punt);
    void zoomIn();
    void zoomUit();
    void eenOpEen();
    void passend();
    // The zoom at which the whole chart fits the view.
    double passendeSchaal() const;
    QScrollArea* schuifvlak() const { return schuifvlak_; }

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    std::string code_;
    Glyphbron* glyphs_;
    Stationsgebruik gebruik_;
    std::unique_ptr<Rastervlak> vlak_;
    QScrollArea* schuifvlak_ = nullptr;
    QWidget* beeld_ = nullptr;
    double schaal_ = 1;

    void zetBeeldmaat();
};

} // namespace tijdweg
