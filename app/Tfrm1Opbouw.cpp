/*
 * Builds the form: maakBesturing creates the controls, gives each a fixed pixel rectangle within
 * its parent and connects their signals to the handlers, and zetTabvolgorde then links them for
 * the Tab key. klant_ and diagram_ must be set before maakBesturing, which uses the first as
 * parent and dereferences the second. zetTabvolgorde must come after it, because it works on the
 * member pointers filled there.
 */
#include "app/Tfrm1.h"

#include "app/Beeldvak.h"
#include "app/Bestandskeuze.h"
#include "app/Tabelraster.h"
#include "app/Tekst.h"
#include "app/Tfrm1Knopteksten.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace tijdweg {

namespace {

// Returns the pointer with its concrete type, so a control can be made, placed and stored in its
// member in one expression. Ownership is untouched: a Qt parent given to the constructor deletes
// the widget, and the members only refer to it.
template <class Besturing>
Besturing* plaats(Besturing* besturing, const char* naam, int links, int boven, int breedte, int hoogte)
{
    besturing->setObjectName(QLatin1String(naam));
    besturing->setGeometry(links, boven, breedte, hoogte);
    return besturing;
}

QPushButton* knop(QWidget* ouder, const char* naam, const QString& tekst, int links, int boven, int breedte,
                  int hoogte)
{
    return plaats(new QPushButton(tekst, ouder), naam, links, boven, breedte, hoogte);
}

QLabel* label(QWidget* ouder, const char* naam, const QString& tekst, int links, int boven, int breedte, int hoogte)
{
    // Plain text keeps Qt from guessing at markup when a text happens to look like HTML.
    auto* lab = plaats(new QLabel(tekst, ouder), naam, links, boven, breedte, hoogte);
    lab->setTextFormat(Qt::PlainText);
    lab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return lab;
}

// A label whose bold text is struck twice, one pixel apart, where the face
// has no bold of its own: the bitmap face of "MS Sans Serif" has only its
// regular strikes, and striking twice is how bold is made from such a face.
class Vetlabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* gebeurtenis) override
    {
        // QFontInfo gives the family Qt really matched, which may differ from the one asked for,
        // so the test is about the face that gets drawn. Text that is not bold, or in a scalable
        // face, takes QLabel's normal path.
        if (!font().bold() || QFontDatabase::isSmoothlyScalable(QFontInfo(font()).family())) {
            QLabel::paintEvent(gebeurtenis);
            return;
        }
        QPainter schilder(this);
        schilder.setFont(font());
        schilder.setPen(palette().color(foregroundRole()));
        for (int verschuiving : {0, 1})
            schilder.drawText(rect().translated(verschuiving, 0), static_cast<int>(alignment()), text());
    }
};

// A panel with the raised one-pixel bevel, filled with its colour.
QFrame* paneel(QWidget* ouder, const char* naam, const QColor& kleur, int links, int boven, int breedte, int hoogte)
{
    auto* pan = plaats(new QFrame(ouder), naam, links, boven, breedte, hoogte);
    pan->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pan->setLineWidth(1);
    QPalette palet = pan->palette();
    palet.setColor(QPalette::Window, kleur);
    pan->setPalette(palet);
    // A child widget does not fill its own background by default; without this the Window colour
    // set above would not show.
    pan->setAutoFillBackground(true);
    return pan;
}

} // namespace

void Tfrm1::maakBesturing()
{
    QWidget* k = klant_;

    labOmschrijving = label(k, "labOmschrijving", QStringLiteral("labOmschrijving"), 376, 4, 96, 16);
    QFont omschrijvingFont = labelLettertype();
    // The size is in pixels, as the geometry is, so the text does not grow with the screen's
    // resolution while its box stays fixed.
    omschrijvingFont.setPixelSize(13);
    labOmschrijving->setFont(omschrijvingFont);

    img = plaats(new Beeldvak(*diagram_, k), "img", 0, 24, 377, 377);

    // Made without label(), which creates a plain QLabel that lacks the double strike; format and
    // alignment are therefore repeated here.
    labBestand = plaats(new Vetlabel(QStringLiteral("Bestand :"), k), "labBestand", 312, 6, 55, 13);
    labBestand->setTextFormat(Qt::PlainText);
    labBestand->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bestandFont = labelLettertype();
    bestandFont.setBold(true);
    labBestand->setFont(bestandFont);

    btnOpen = knop(k, "btnOpen", QStringLiteral("Open"), 96, 0, 97, 25);
    btnOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    btnOpen->setIconSize(QSize(14, 14));

    btnBewaren = knop(k, "btnBewaren", QStringLiteral("Bewaren"), 192, 0, 97, 25);
    btnBewaren->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnBewaren->setIconSize(QSize(14, 14));
    // There is nothing to save yet; btnSelectClick enables this button when a file is chosen.
    btnBewaren->setEnabled(false);

    btnSysteem = knop(k, "btnSysteem", QStringLiteral("S    Systeem"), 752, 0, 97, 25);
    btnSysteem->hide();

    btnAfsluiten = knop(k, "btnAfsluiten", QStringLiteral("Afsluiten"), 0, 0, 97, 25);

    // Siblings made later lie on top. As placed here, grTrein begins at y 384 while img runs to
    // 401, so the grids must be created after the picture, and the panels, which cover part of
    // grTrein, after the grids.
    grStation = plaats(new Tabelraster(diagram_->grStation(), 0, k), "grStation", 560, 400, 249, 89);
    grStation->setFocusPolicy(Qt::ClickFocus);
    grStation->hide();

    grTrein = plaats(new Tabelraster(diagram_->grTrein(), 1, k), "grTrein", 16, 384, 529, 209);
    grTrein->setFocusPolicy(Qt::ClickFocus);
    grTrein->hide();

    // The caption doubles as the state: btnTempClick shows the grids when it reads zichtbaar and
    // hides them otherwise. It must therefore start as zichtbaar while both grids start hidden.
    btnTemp = knop(k, "btnTemp", zichtbaar, 664, 0, 75, 25);
    // Click focus keeps this button, like the two grids, out of the Tab chain.
    btnTemp->setFocusPolicy(Qt::ClickFocus);
    btnTemp->hide();

    const QColor knopvlak = palette().color(QPalette::Window);

    // Two nested panels make a border: the inner one starts at 4 and is 458 wide within 465, which
    // leaves 4 pixels of the outer colour at the left and 3 at the right, and likewise 4 above and
    // 3 below. The left edge, 96, is that of btnOpen.
    panOpen1 = paneel(k, "panOpen1", palette().color(QPalette::ButtonText), 96, 24, 465, 513);
    panOpen2 = paneel(panOpen1, "panOpen2", knopvlak, 4, 4, 458, 506);
    cbDriveOpen = plaats(new Schijfkeuze(panOpen2), "cbDriveOpen", 8, 8, 145, 19);
    lbMapOpen = plaats(new Mappenlijst(panOpen2), "lbMapOpen", 8, 32, 441, 161);
    btnSelect = knop(panOpen2, "btnSelect", QStringLiteral("Selecteer"), 8, 472, 75, 25);
    btnCancel = knop(panOpen2, "btnCancel", QStringLiteral("Cancel"), 88, 472, 75, 25);
    lbFileOpen = plaats(new Bestandenlijst(QStringLiteral("*.txt"), panOpen2), "lbFileOpen", 8, 200, 441, 265);

    panSave1 = paneel(k, "panSave1", Qt::black, 192, 24, 465, 513);
    panSave2 = paneel(panSave1, "panSave2", knopvlak, 4, 4, 458, 506);
    Label1 = label(panSave2, "Label1", QStringLiteral("Naam"), 171, 477, 28, 13);
    // The extension stands beside the name field because btnSaveSaveClick appends ".bmp" itself;
    // the field holds the name without it.
    labSaveType = label(panSave2, "labSaveType", QStringLiteral(".bmp"), 400, 477, 23, 13);
    cbDriveSave = plaats(new Schijfkeuze(panSave2), "cbDriveSave", 8, 8, 145, 19);
    lbMapSave = plaats(new Mappenlijst(panSave2), "lbMapSave", 8, 32, 441, 145);
    lbFileSave = plaats(new Bestandenlijst(QStringLiteral("*.bmp"), panSave2), "lbFileSave", 8, 184, 433, 281);
    btnSaveSave = knop(panSave2, "btnSaveSave", QStringLiteral("Save"), 8, 472, 75, 25);
    btnSaveCancel = knop(panSave2, "btnSaveCancel", QStringLiteral("Cancel"), 88, 472, 75, 25);
    fiSaveNaam = plaats(new QLineEdit(panSave2), "fiSaveNaam", 208, 472, 185, 21);

    // Connected last, when every sender exists. In both panels a change of drive sets the folder
    // list, and a change of folder sets the file list. The file lists differ: opening reacts to a
    // double click, saving to a changed choice, which only fills in the name.
    connect(btnOpen, &QPushButton::clicked, this, &Tfrm1::btnOpenClick);
    connect(btnBewaren, &QPushButton::clicked, this, &Tfrm1::btnBewarenClick);
    connect(btnSysteem, &QPushButton::clicked, this, &Tfrm1::btnSysteemClick);
    connect(btnAfsluiten, &QPushButton::clicked, this, &Tfrm1::btnAfsluitenClick);
    connect(btnTemp, &QPushButton::clicked, this, &Tfrm1::btnTempClick);
    connect(cbDriveOpen, &Schijfkeuze::veranderd, this, &Tfrm1::cbDriveOpenChange);
    connect(lbMapOpen, &Mappenlijst::veranderd, this, &Tfrm1::lbMapOpenChange);
    connect(btnSelect, &QPushButton::clicked, this, &Tfrm1::btnSelectClick);
    connect(btnCancel, &QPushButton::clicked, this, &Tfrm1::btnCancelClick);
    connect(lbFileOpen, &Bestandenlijst::dubbelklik, this, &Tfrm1::lbFileOpenDblClick);
    connect(cbDriveSave, &Schijfkeuze::veranderd, this, &Tfrm1::cbDriveSaveChange);
    connect(lbMapSave, &Mappenlijst::veranderd, this, &Tfrm1::lbMapSaveChange);
    connect(lbFileSave, &Bestandenlijst::veranderd, this, &Tfrm1::lbFileSaveChange);
    connect(btnSaveSave, &QPushButton::clicked, this, &Tfrm1::btnSaveSaveClick);
    connect(btnSaveCancel, &QPushButton::clicked, this, &Tfrm1::btnSaveCancelClick);
}

void Tfrm1::zetTabvolgorde()
{
    // The window's own controls first, then each panel's in its own order.
    // The file list of the open panel comes after its buttons.
    const QList<QWidget*> volgorde{btnOpen,     btnBewaren,  btnSysteem,    btnAfsluiten, cbDriveOpen,
                                   lbMapOpen,   btnSelect,   btnCancel,     lbFileOpen,   cbDriveSave,
                                   lbMapSave,   lbFileSave,  btnSaveSave,   btnSaveCancel, fiSaveNaam};
    // Each call links one neighbouring pair, so 15 controls take 14 calls, starting with btnOpen
    // to btnBewaren. The pairs must be set from front to back to form one chain.
    for (qsizetype i = 1; i < volgorde.size(); ++i)
        setTabOrder(volgorde[i - 1], volgorde[i]);
}

} // namespace tijdweg
