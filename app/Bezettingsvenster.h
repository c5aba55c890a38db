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
// tijdweg-render --station draws, one to one, with the stay under the
// pointer told in a tooltip. The main window gives it the file's text again
// each time it reads the file.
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

private:
    std::string code_;
    Glyphbron* glyphs_;
    Stationsgebruik gebruik_;
    std::unique_ptr<Rastervlak> vlak_;
    QScrollArea* schuifvlak_ = nullptr;
    QWidget* beeld_ = nullptr;
};

} // namespace tijdweg
