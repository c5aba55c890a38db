#pragma once

#include "diagram/Bmp.h"
#include "diagram/Diagram.h"
#include "diagram/Paginering.h"
#include "qtglyph/QtGlyphbron.h"

#include <QWidget>

#include <functional>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace tijdweg {

class Beeldvak;

// Position and size of a control in the window's client area, in pixels.
struct Plaats {
    std::int32_t links = 0;
    std::int32_t boven = 0;
    std::int32_t breedte = 0;
    std::int32_t hoogte = 0;
};
class Bestandenlijst;
class Mappenlijst;
class Schijfkeuze;
class Tabelraster;

// The viewer's one window, "frm1": the buttons, the file label, the image
// with the diagram, the two hidden grids with the station and service tables,
// and the open and save panels. Every action of the program is one of its
// event handlers.
class Tfrm1 : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm1(QWidget* ouder = nullptr);
    ~Tfrm1() override;

    // The controls, named as in the layout, in creation order.
    QLabel* labOmschrijving = nullptr;
    Beeldvak* img = nullptr;
    QLabel* labBestand = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnBewaren = nullptr;
    QPushButton* btnSysteem = nullptr;
    QPushButton* btnAfsluiten = nullptr;
    Tabelraster* grStation = nullptr;
    Tabelraster* grTrein = nullptr;
    QPushButton* btnTemp = nullptr;
    QFrame* panOpen1 = nullptr;
    QFrame* panOpen2 = nullptr;
    Schijfkeuze* cbDriveOpen = nullptr;
    Mappenlijst* lbMapOpen = nullptr;
    QPushButton* btnSelect = nullptr;
    QPushButton* btnCancel = nullptr;
    Bestandenlijst* lbFileOpen = nullptr;
    QFrame* panSave1 = nullptr;
    QFrame* panSave2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* labSaveType = nullptr;
    Schijfkeuze* cbDriveSave = nullptr;
    Mappenlijst* lbMapSave = nullptr;
    Bestandenlijst* lbFileSave = nullptr;
    QPushButton* btnSaveSave = nullptr;
    QPushButton* btnSaveCancel = nullptr;
    QLineEdit* fiSaveNaam = nullptr;

    Diagram& diagram() { return diagram_; }
    const Diagram& diagram() const { return diagram_; }
    // The area that scrolls the whole client area when the image is larger
    // than the window.
    QScrollArea* schuifvlak() const { return schuifvlak_; }
    // How often FormActivate has run: once per run.
    int activaties() const { return activaties_; }

    // Shows a failure that left a handler. Tests put their own in its place
    // to capture the box instead of showing it.
    std::function<void(const QString& titel, const QString& tekst)> foutvak;
    // For tests: makes the save fail after this many bytes, as a full disk would.
    Schrijfgrens schrijfgrens;
    // Ctrl+E asks where to export the picture (a .svg, .pdf or .png name,
    // empty to cancel), by default in the standard save dialog; Ctrl+P asks
    // for the printer and the pages, by default in the print dialog. Tests
    // answer in their place.
    std::function<QString(const QString& voorstel)> exportnaam;
    std::function<bool(QPrinter& printer, Paginering& paginering)> afdrukkeuze;

    // The event handlers.
    void btnAfsluitenClick();
    void btnOpenClick();
    void btnBewarenClick();
    void btnSysteemClick();
    void FormActivate();
    void btnTempClick();
    void cbDriveOpenChange();
    void btnCancelClick();
    void btnSelectClick();
    void lbMapOpenChange();
    void lbFileOpenDblClick();
    void cbDriveSaveChange();
    void lbMapSaveChange();
    void lbFileSaveChange();
    void btnSaveCancelClick();
    void btnSaveSaveClick();
    // The keyboard's publishing: Ctrl+E exports the picture, Ctrl+P prints it.
    void exporteer();
    void drukAf();

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;
    void resizeEvent(QResizeEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    void maakBesturing();
    void zetTabvolgorde();
    // Runs a handler's work; a failure ends it there and goes to the error box.
    void metFoutvak(const std::function<void()>& werk);
    void toonFout(const std::string& melding);

    // Brings the controls in line with the diagram: the image's place and
    // size, the file label, the grids.
    void toonDiagram();
    void zetBuitenmaat();
    void werkSchuifbereikBij();

    QtGlyphbron glyphs_;
    Diagram diagram_;
    // The window's outer place and size, and the image control's place, as
    // the layout sets them; the image's size is the diagram's.
    Plaats venster_{716, 126, 1167, 577};
    Plaats imgPlaats_{0, 24, 377, 377};
    QScrollArea* schuifvlak_ = nullptr;
    QWidget* klant_ = nullptr;  // the client area that scrolls
    int activaties_ = 0;
    std::string gelezenPad_;  // the timetable the picture was read from
    bool buitenmaatNaKader_ = false;
};

} // namespace tijdweg
