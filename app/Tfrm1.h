#pragma once

#include "app/Publiceren.h"
#include "app/Zoombeeld.h"
#include "check/Dienstkaart.h"
#include "diagram/Bmp.h"
#include "diagram/Diagram.h"
#include "diagram/Paginering.h"
#include "qtglyph/QtGlyphbron.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <string>

class QFileSystemWatcher;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QScrollArea;
class QTimer;

namespace tijdweg {

class Assenvlak;
class Beeldvak;
class Bezettingsvenster;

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

    // The diagram shown. A reading again of the file makes a new one.
    Diagram& diagram() { return *diagram_; }
    const Diagram& diagram() const { return *diagram_; }
    // The area that scrolls the whole client area when the image is larger
    // than the window.
    QScrollArea* schuifvlak() const { return schuifvlak_; }
    // How often FormActivate has run: once per run.
    int activaties() const { return activaties_; }

    // Shows a failure that left a handler. Tests put their own in its place
    // to capture the box instead of showing it.
    std::function<void(const QString& titel, const QString& tekst)> foutvak;
    // While `foutvak` runs: the failure's place in the file, as the checker
    // gives it ("FILE:LINE:COLUMN: error: ...", the line and a caret line),
    // or empty when it has none.
    const QString& foutplaats() const { return foutplaats_; }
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

    // Opens a file as if it had been highlighted in the open panel and
    // "Selecteer" pressed: from the command line, or dropped on the window.
    // A file already shown makes way for it, its picture started afresh.
    void openBestand(const QString& pad);
    // F5: reads the file shown again, from scratch.
    void leesOpnieuw();
    // The file that is read again when it changes on disk; empty before one
    // has been opened.
    const QString& gevolgdBestand() const { return gevolgd_; }
    // How long a burst of changes on disk must have been quiet before the
    // file is looked at; 100 ms unless set.
    void zetVolgwachttijd(int ms);

signals:
    // The changes on disk have been looked at: the file was read again, or
    // found unchanged or gone.
    void bestandBekeken();

public:
    // Finding one's way in the picture. The zoom: Ctrl+wheel and
    // Ctrl+plus/minus about the pointer, Ctrl+0 back to 1:1 (the bitmap
    // itself), Ctrl+9 the whole diagram in the window.
    double schaal() const { return stand_.schaal.schaal; }
    void zoomIn();
    void zoomUit();
    void eenOpEen();
    void passend();
    // Zooms to `schaal` keeping the picture's point under `punt` (in the
    // scroll area's viewport) where it is.
    void zoomNaar(double schaal, QPoint punt);
    // F6: the conflicts the checker finds, marked on the picture.
    void toonConflicten(bool tonen);
    bool conflictenGetoond() const { return stand_.markeringenTonen; }
    // The tooltip for a point of the image control: a conflict's text over
    // its mark, else the service under it; empty over nothing.
    QString tipBij(QPoint punt);
    // A click picks the service under the point (every pass of it) and
    // Esc lets it go; the picked one, -1 for none.
    void kiesDienstBij(QPoint punt);
    void laatDienstLos();
    std::int32_t gekozenDienst() const { return stand_.dienst; }
    // The map of the picture's services, made on first need (zoom, pointer,
    // marks); nullptr before a picture.
    const Dienstkaart* kaart();
    // The picture's context menu, built afresh each time; `punt` is where
    // it was asked for on the image control (else the pointer's place).
    QMenu* maakBeeldmenu(std::optional<QPoint> punt = std::nullopt);
    // "Station occupation…": the station whose row is nearest to the point
    // of the image control, empty without a map; and its chart in a window
    // of its own, drawn afresh whenever the file is read again.
    std::string stationBij(QPoint punt);
    Bezettingsvenster* toonBezetting(const std::string& code);
    std::vector<Bezettingsvenster*> bezettingsvensters() const;
    // "Open another file…" asks which, by default in the standard open
    // dialog; empty to cancel. Tests answer in its place.
    std::function<QString()> anderBestand;
    void openAnderBestand();

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;
    void resizeEvent(QResizeEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    void dragEnterEvent(QDragEnterEvent* gebeurtenis) override;
    void dropEvent(QDropEvent* gebeurtenis) override;

private:
    void maakBesturing();
    void zetTabvolgorde();
    // Runs a handler's work; a failure ends it there and goes to the error box.
    void metFoutvak(const std::function<void()>& werk);
    void toonFout(const std::string& melding, const QString& plaats = {});

    // How a file is read: into the diagram of the start (the first file of
    // the run), into a new diagram shown as it grows (another file), or into
    // a new diagram that replaces the picture only when it is complete (the
    // same file again).
    enum class Lezing { eerste, ander, opnieuw };
    void leesBestand(const QString& pad, Lezing lezing);
    std::unique_ptr<Diagram> maakDiagram();
    void wisselDiagram(std::unique_ptr<Diagram> nieuw);
    void zetHerteken(Diagram& diagram);
    void bestandVeranderd();

    // Brings the controls in line with the diagram: the image's place and
    // size, the file label, the grids.
    void toonDiagram();
    void zetBuitenmaat();
    void werkSchuifbereikBij();

    // Navigation: the button row pinned at the top, the picture's view.
    void maakNavigatie();
    void zetZicht();
    bool navigatieGebeurtenis(QObject* object, QEvent* gebeurtenis);
    void vergeetKaart();
    void maakKaartVooraf();
    void naLezing();
    double passendeSchaal() const;
    QPointF naarBeeld(QPoint punt) const;

    QtGlyphbron glyphs_;
    std::unique_ptr<Diagram> diagram_;
    // The window's outer place and size, and the image control's place, as
    // the layout sets them; the image's size is the diagram's.
    Plaats venster_{716, 126, 1167, 577};
    Plaats imgPlaats_{0, 24, 377, 377};
    QScrollArea* schuifvlak_ = nullptr;
    QWidget* klant_ = nullptr;  // the client area that scrolls
    int activaties_ = 0;
    Gelezen gelezen_;  // the timetable the picture was read from
    bool buitenmaatNaKader_ = false;

    // What tells a file on disk from the one read last: its identity, size
    // and times.
    struct Bestandsstand {
        bool bestaat = false;
        unsigned long long apparaat = 0;
        unsigned long long inode = 0;
        long long grootte = 0;
        long long gewijzigd = 0;  // ns
        long long veranderd = 0;  // ns, the status change
        bool operator==(const Bestandsstand&) const = default;
    };
    static Bestandsstand standVan(const QString& pad);
    void volgBestand(const QString& pad, const Bestandsstand& stand);
    void wapenWachter();

    QString gevolgd_;
    Bestandsstand gelezenStand_;
    QFileSystemWatcher* wachter_ = nullptr;
    QTimer* wachttijd_ = nullptr;  // runs from the last change on disk
    bool leest_ = false;
    bool foutvakOpen_ = false;
    QString foutplaats_;
    QElapsedTimer sindsGetekend_;

    Beeldstand stand_;
    std::unique_ptr<Dienstkaart> kaart_;
    std::future<std::unique_ptr<Dienstkaart>> kaartKomt_;  // made in the background after a reading
    // The bytes of the file being read, once read, and the map made from
    // them in the background while the picture is drawn.
    const std::string* leesInhoud_ = nullptr;
    std::shared_ptr<const std::string> voorafInhoud_;
    std::future<std::unique_ptr<Dienstkaart>> kaartVooraf_;
    bool kaartGelezen_ = false;
    bool conflictenGelezen_ = false;
    QWidget* kopbalk_ = nullptr;  // behind the pinned button row, once scrolled
    Assenvlak* assen_ = nullptr;
    std::vector<std::pair<QWidget*, QPoint>> vastgezet_;  // the button row, at its layout places
    bool kopVerhoogd_ = false;
    std::optional<QPoint> pannenVanaf_;  // where a drag that pans began, in global coordinates
    QPoint pannenScroll_;
    bool gepand_ = false;
    std::vector<QPointer<Bezettingsvenster>> bezetting_;
};

} // namespace tijdweg
