#include "app/Tfrm1.h"

#include "app/Beeldvak.h"
#include "app/Bestandskeuze.h"
#include "app/Foutvak.h"
#include "app/Publiceren.h"
#include "app/Tabelraster.h"
#include "app/Tekst.h"
#include "check/Controle.h"
#include "timetable/Fout.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>

#include <algorithm>
#include <new>
#include <optional>

namespace tijdweg {

namespace {

const QString zichtbaar = QStringLiteral("Zichtbaar");
const QString onzichtbaar = QStringLiteral("Onzichtbaar");

// Qt refuses widget sizes beyond this; the settings may ask for more.
int alsMaat(std::int32_t waarde)
{
    return std::clamp<std::int32_t>(waarde, 0, QWIDGETSIZE_MAX);
}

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
    pan->setAutoFillBackground(true);
    return pan;
}

// The file's name without its last "." and what follows it.
QString zonderExtensie(const QString& naam)
{
    const qsizetype punt = naam.lastIndexOf(QLatin1Char('.'));
    return punt < 0 ? naam : naam.left(punt);
}

// The one local timetable file among dropped things, or an empty string.
QString gesleeptBestand(const QMimeData* gegevens)
{
    if (!gegevens || !gegevens->hasUrls() || gegevens->urls().size() != 1)
        return {};
    const QUrl url = gegevens->urls().first();
    if (!url.isLocalFile())
        return {};
    const QString pad = url.toLocalFile();
    return pad.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ? pad : QString();
}

// Where the failure that ended the reading of `pad` stands, as
// tijdweg-render prints it: the place the checker gives it, the message as
// the box shows it, the line and a caret line. Empty when it has no place.
QString foutplaatsVan(const std::string& pad, const std::string& melding)
{
    std::optional<Bevinding> plaats;
    try {
        plaats = zoekFoutplaats(pad, toonbareMelding(melding));
    } catch (const std::exception&) {
        return {};
    }
    if (!plaats)
        return {};
    QString tekst = alsTekst(maakMelding(*plaats, pad));
    while (tekst.endsWith(QLatin1Char('\n')))
        tekst.chop(1);
    return tekst;
}

// Changes on disk come in bursts: an editor may write a file in several
// steps, or write a new one and rename it over the old. The file is read
// once the burst has been quiet this long.
constexpr int wachtMs = 100;
// The picture is painted at most this often while a file is read.
constexpr int tekenMs = 16;

} // namespace

Tfrm1::Tfrm1(QWidget* ouder) : QWidget(ouder), diagram_(std::make_unique<Diagram>(&glyphs_))
{
    setObjectName(QStringLiteral("frm1"));
    setWindowTitle(QStringLiteral("frm1"));
    setFont(labelLettertype());

    // The whole client area scrolls, buttons and labels with the image. The
    // scroll area has no frame and no margin, so client coordinates are the
    // layout's coordinates.
    schuifvlak_ = new QScrollArea(this);
    schuifvlak_->setFrameShape(QFrame::NoFrame);
    schuifvlak_->setFocusPolicy(Qt::NoFocus);
    schuifvlak_->setBackgroundRole(QPalette::Window);
    schuifvlak_->setWidgetResizable(false);
    schuifvlak_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    klant_ = new QWidget;
    klant_->setObjectName(QStringLiteral("klant"));
    schuifvlak_->setWidget(klant_);

    maakBesturing();
    zetTabvolgorde();
    for (QWidget* kind : klant_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        kind->installEventFilter(this);
    werkSchuifbereikBij();

    foutvak = [this](const QString& titel, const QString& tekst) { toonFoutvak(this, titel, tekst, foutplaats_); };
    exportnaam = [this](const QString& voorstel) { return kiesExportnaam(this, voorstel); };
    afdrukkeuze = [this](QPrinter& printer, Paginering& paginering) { return kiesAfdruk(this, printer, paginering); };
    // Keys only: the window shows no control for them.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this, this, &Tfrm1::exporteer);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this, this, &Tfrm1::drukAf);
    zetHerteken(*diagram_);

    // The file shown is followed on disk; F5 reads it again by hand, and a
    // timetable dropped on the window is opened.
    wachter_ = new QFileSystemWatcher(this);
    wachttijd_ = new QTimer(this);
    wachttijd_->setSingleShot(true);
    wachttijd_->setInterval(wachtMs);
    connect(wachter_, &QFileSystemWatcher::fileChanged, wachttijd_, qOverload<>(&QTimer::start));
    connect(wachter_, &QFileSystemWatcher::directoryChanged, wachttijd_, qOverload<>(&QTimer::start));
    connect(wachttijd_, &QTimer::timeout, this, &Tfrm1::bestandVeranderd);
    new QShortcut(QKeySequence(Qt::Key_F5), this, this, &Tfrm1::leesOpnieuw);
    setAcceptDrops(true);

    move(venster_.links, venster_.boven);
    resize(venster_.breedte, venster_.hoogte);
}

Tfrm1::~Tfrm1()
{
    diagram_->herteken = nullptr;
}

void Tfrm1::maakBesturing()
{
    QWidget* k = klant_;

    labOmschrijving = label(k, "labOmschrijving", QStringLiteral("labOmschrijving"), 376, 4, 96, 16);
    QFont omschrijvingFont = labelLettertype();
    omschrijvingFont.setPixelSize(13);
    labOmschrijving->setFont(omschrijvingFont);

    img = plaats(new Beeldvak(*diagram_, k), "img", 0, 24, 377, 377);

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
    btnBewaren->setEnabled(false);

    btnSysteem = knop(k, "btnSysteem", QStringLiteral("S    Systeem"), 752, 0, 97, 25);
    btnSysteem->hide();

    btnAfsluiten = knop(k, "btnAfsluiten", QStringLiteral("Afsluiten"), 0, 0, 97, 25);

    grStation = plaats(new Tabelraster(diagram_->grStation(), 0, k), "grStation", 560, 400, 249, 89);
    grStation->setFocusPolicy(Qt::ClickFocus);
    grStation->hide();

    grTrein = plaats(new Tabelraster(diagram_->grTrein(), 1, k), "grTrein", 16, 384, 529, 209);
    grTrein->setFocusPolicy(Qt::ClickFocus);
    grTrein->hide();

    btnTemp = knop(k, "btnTemp", zichtbaar, 664, 0, 75, 25);
    btnTemp->setFocusPolicy(Qt::ClickFocus);
    btnTemp->hide();

    const QColor knopvlak = palette().color(QPalette::Window);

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
    labSaveType = label(panSave2, "labSaveType", QStringLiteral(".bmp"), 400, 477, 23, 13);
    cbDriveSave = plaats(new Schijfkeuze(panSave2), "cbDriveSave", 8, 8, 145, 19);
    lbMapSave = plaats(new Mappenlijst(panSave2), "lbMapSave", 8, 32, 441, 145);
    lbFileSave = plaats(new Bestandenlijst(QStringLiteral("*.bmp"), panSave2), "lbFileSave", 8, 184, 433, 281);
    btnSaveSave = knop(panSave2, "btnSaveSave", QStringLiteral("Save"), 8, 472, 75, 25);
    btnSaveCancel = knop(panSave2, "btnSaveCancel", QStringLiteral("Cancel"), 88, 472, 75, 25);
    fiSaveNaam = plaats(new QLineEdit(panSave2), "fiSaveNaam", 208, 472, 185, 21);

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
    for (qsizetype i = 1; i < volgorde.size(); ++i)
        setTabOrder(volgorde[i - 1], volgorde[i]);
}

void Tfrm1::metFoutvak(const std::function<void()>& werk)
{
    try {
        werk();
    } catch (const Fout& fout) {
        toonFout(fout.what());
    } catch (const std::bad_alloc&) {
        toonFout("Out of memory");
    } catch (const std::exception& fout) {
        toonFout(fout.what());
    }
}

void Tfrm1::toonFout(const std::string& melding, const QString& plaats)
{
    if (!foutvak)
        return;
    // The box waits for its OK in an event loop of its own: the file is not
    // read again meanwhile, which would stack box on box.
    foutplaats_ = plaats;
    foutvakOpen_ = true;
    struct Naloop {
        Tfrm1* venster;
        ~Naloop()
        {
            venster->foutvakOpen_ = false;
            venster->foutplaats_.clear();
        }
    } naloop{this};
    foutvak(foutvakTitel(QCoreApplication::applicationFilePath()), alsTekst(toonbareMelding(melding)));
}

void Tfrm1::toonDiagram()
{
    img->setGeometry(imgPlaats_.links, imgPlaats_.boven, alsMaat(diagram_->beeldBreedte()),
                     alsMaat(diagram_->beeldHoogte()));
    if (diagram_->bestandGetoond()) {
        labOmschrijving->setText(QFile::decodeName(QByteArray::fromStdString(diagram_->omschrijving())));
        labBestand->show();
    }
    // The label's width follows its text.
    labOmschrijving->resize(labOmschrijving->fontMetrics().horizontalAdvance(labOmschrijving->text()),
                            labOmschrijving->height());
    grStation->herlaad();
    grTrein->herlaad();
}

void Tfrm1::zetBuitenmaat()
{
    // The layout gives the outer size; the frame is the window manager's, and
    // is known only once the window has been shown (there may be none).
    const QSize rand = frameGeometry().size() - geometry().size();
    resize(std::max(1, venster_.breedte - rand.width()), std::max(1, venster_.hoogte - rand.height()));
    buitenmaatNaKader_ = rand.isNull();
}

void Tfrm1::werkSchuifbereikBij()
{
    // Scroll bars appear exactly when a visible control reaches beyond the
    // client area: the scrolled area is as large as the visible controls
    // reach.
    QRect bereik(0, 0, 1, 1);
    for (const QWidget* kind : klant_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!kind->isHidden())
            bereik |= kind->geometry();
    klant_->resize(std::max(1, bereik.right() + 1), std::max(1, bereik.bottom() + 1));
}

bool Tfrm1::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    switch (gebeurtenis->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (object->parent() == klant_)
            werkSchuifbereikBij();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(object, gebeurtenis);
}

void Tfrm1::showEvent(QShowEvent* gebeurtenis)
{
    QWidget::showEvent(gebeurtenis);
    // Where no window manager activates the window (a bare X server, the
    // offscreen platform) the first show counts as the activation; it comes
    // before any user input.
    if (activaties_ == 0)
        metFoutvak([this] { FormActivate(); });
    werkSchuifbereikBij();
}

void Tfrm1::resizeEvent(QResizeEvent* gebeurtenis)
{
    // No layout: it would put a minimum size on the window, which the layout
    // of the controls does not have.
    QWidget::resizeEvent(gebeurtenis);
    schuifvlak_->setGeometry(rect());
}

void Tfrm1::changeEvent(QEvent* gebeurtenis)
{
    QWidget::changeEvent(gebeurtenis);
    // A window manager adds its frame only after the first show; the outer
    // size of the layout then needs a smaller client area.
    if (gebeurtenis->type() == QEvent::ActivationChange && isActiveWindow() && buitenmaatNaKader_ &&
        frameGeometry().size() != geometry().size())
        zetBuitenmaat();
}

// ---------------------------------------------------------------------------
// Start-up and the main window's buttons.

void Tfrm1::FormActivate()
{
    ++activaties_;
    panOpen1->hide();
    panOpen2->hide();
    panSave1->hide();
    panSave2->hide();
    labBestand->hide();
    labOmschrijving->setText(QString());
    diagram_->herstel();
    // The start layout: the window's working size and the image below the buttons.
    venster_.breedte = 908;
    venster_.hoogte = 660;
    imgPlaats_.links = 0;
    imgPlaats_.boven = 26;
    toonDiagram();
    zetBuitenmaat();
    btnOpen->setFocus();
}

void Tfrm1::btnAfsluitenClick()
{
    // The only window: closing it ends the program, without a question and
    // without saving anything.
    close();
}

void Tfrm1::btnSysteemClick() {}

void Tfrm1::btnTempClick()
{
    const bool toon = btnTemp->text() == zichtbaar;
    if (toon) {
        grTrein->herlaad();
        grStation->herlaad();
    }
    grTrein->setVisible(toon);
    grStation->setVisible(toon);
    btnTemp->setText(toon ? onzichtbaar : zichtbaar);
    update();
}

// ---------------------------------------------------------------------------
// The open panel.

void Tfrm1::btnOpenClick()
{
    panOpen1->show();
    panOpen2->show();
}

void Tfrm1::cbDriveOpenChange()
{
    metFoutvak([this] {
        lbMapOpen->zetSchijf(cbDriveOpen->schijf());
        // A drive that cannot be read leaves the list where it was; the
        // drive box goes back to the drive the list shows.
        const QString schijf = Schijven::schijfVan(lbMapOpen->map());
        if (schijf != cbDriveOpen->schijf())
            cbDriveOpen->toonSchijf(schijf);
    });
}

void Tfrm1::lbMapOpenChange()
{
    metFoutvak([this] { lbFileOpen->zetMap(lbMapOpen->map()); });
}

void Tfrm1::btnCancelClick()
{
    panOpen1->hide();
    panOpen2->hide();
}

void Tfrm1::btnSelectClick()
{
    metFoutvak([this] {
        // "Open" is spent before the file is read, whatever the reading
        // brings: one timetable per run.
        btnOpen->setEnabled(false);
        btnBewaren->setEnabled(true);
        const QString pad = lbFileOpen->bestandsNaam();
        panOpen1->hide();
        panOpen2->hide();
        leesBestand(pad, Lezing::eerste);
    });
}

void Tfrm1::lbFileOpenDblClick()
{
    btnSelectClick();
}

// ---------------------------------------------------------------------------
// The save panel.

void Tfrm1::btnBewarenClick()
{
    metFoutvak([this] {
        panSave1->show();
        panSave2->show();
        cbDriveSave->zetSchijf(cbDriveOpen->schijf());
        lbMapSave->zetMap(lbMapOpen->map());
        lbFileSave->zetMap(lbFileOpen->map());
        fiSaveNaam->setText(QFile::decodeName(QByteArray::fromStdString(diagram_->instellingen.bestandsNaam)));
    });
}

void Tfrm1::cbDriveSaveChange()
{
    metFoutvak([this] {
        lbMapSave->zetSchijf(cbDriveSave->schijf());
        const QString schijf = Schijven::schijfVan(lbMapSave->map());
        if (schijf != cbDriveSave->schijf())
            cbDriveSave->toonSchijf(schijf);
    });
}

void Tfrm1::lbMapSaveChange()
{
    metFoutvak([this] { lbFileSave->zetMap(lbMapSave->map()); });
}

void Tfrm1::lbFileSaveChange()
{
    const int rij = lbFileSave->gekozen();
    if (rij >= 0 && rij < lbFileSave->count())
        fiSaveNaam->setText(zonderExtensie(lbFileSave->item(rij)->text()));
}

void Tfrm1::btnSaveCancelClick()
{
    panSave1->hide();
    panSave2->hide();
}

void Tfrm1::btnSaveSaveClick()
{
    metFoutvak([this] {
        // No directory is put in front: the name is resolved against the
        // current directory, which the save panel keeps on the directory it
        // shows.
        const std::string naam = QFile::encodeName(fiSaveNaam->text() + QStringLiteral(".bmp")).toStdString();
        if (const Oppervlak* bitmap = diagram_->bitmap()) {
            // The file system would cut such a name short and write another file.
            if (naam.find('\0') != std::string::npos)
                gooiAanmaakFout(naam);
            bewaarBmp(*bitmap, naam, schrijfgrens);
        }
        panSave1->hide();
        panSave2->hide();
    });
}

// ---------------------------------------------------------------------------
// Reading a file, and reading it again when it changes.

std::unique_ptr<Diagram> Tfrm1::maakDiagram()
{
    // A new diagram starts as the window's did: the settings at their
    // defaults and the empty start surface.
    auto diagram = std::make_unique<Diagram>(&glyphs_);
    diagram->herstel();
    return diagram;
}

void Tfrm1::zetHerteken(Diagram& diagram)
{
    // The picture shows each part soon after it is drawn: the frame, then
    // the blocks. A block of a large file takes well under a millisecond, so
    // painting after each one would cost far more than the drawing; the
    // picture is painted at most some sixty times a second instead.
    diagram.herteken = [this] {
        if (sindsGetekend_.isValid() && sindsGetekend_.elapsed() < tekenMs)
            return;
        toonDiagram();
        img->repaint();
        sindsGetekend_.start();
    };
}

void Tfrm1::wisselDiagram(std::unique_ptr<Diagram> nieuw)
{
    zetHerteken(*nieuw);
    img->zetDiagram(*nieuw);
    grStation->zetTabel(nieuw->grStation());
    grTrein->zetTabel(nieuw->grTrein());
    diagram_->herteken = nullptr;
    diagram_ = std::move(nieuw);
}

void Tfrm1::leesBestand(const QString& pad, Lezing lezing)
{
    std::unique_ptr<Diagram> nieuw;
    if (lezing == Lezing::ander)
        wisselDiagram(maakDiagram());
    else if (lezing == Lezing::opnieuw)
        nieuw = maakDiagram();
    Diagram& doel = nieuw ? *nieuw : *diagram_;

    // The state on disk before the reading: a change while it reads is
    // noticed, and read in its turn.
    const Bestandsstand stand = standVan(pad);
    const std::string bestand = QFile::encodeName(pad).toStdString();
    gelezenPad_ = bestand;
    std::string fout;
    bool metPlaats = false;  // a failure of the reading itself, with a place in the file
    sindsGetekend_.invalidate();
    leest_ = true;
    try {
        doel.doInlezen(bestand);
    } catch (const Fout& f) {
        fout = f.what();
        metPlaats = true;
    } catch (const std::bad_alloc&) {
        fout = "Out of memory";
    } catch (const std::exception& f) {
        fout = f.what();
    }
    leest_ = false;

    // Read again, the new picture replaces the old one in one step, where
    // the old one was scrolled to; so does the picture up to a failure.
    QScrollBar* horizontaal = schuifvlak_->horizontalScrollBar();
    QScrollBar* verticaal = schuifvlak_->verticalScrollBar();
    const int x = horizontaal->value();
    const int y = verticaal->value();
    if (nieuw)
        wisselDiagram(std::move(nieuw));
    toonDiagram();
    img->update();
    if (lezing == Lezing::opnieuw) {
        horizontaal->setValue(x);
        verticaal->setValue(y);
    }
    volgBestand(pad, stand);
    if (!fout.empty())
        toonFout(fout, metPlaats ? foutplaatsVan(bestand, fout) : QString());
}

Tfrm1::Bestandsstand Tfrm1::standVan(const QString& pad)
{
    Bestandsstand stand;
    struct stat gegevens {};
    if (pad.isEmpty() || ::stat(QFile::encodeName(pad).constData(), &gegevens) != 0 || !S_ISREG(gegevens.st_mode))
        return stand;
    stand.bestaat = true;
    stand.apparaat = gegevens.st_dev;
    stand.inode = gegevens.st_ino;
    stand.grootte = gegevens.st_size;
    stand.gewijzigd = gegevens.st_mtim.tv_sec * 1000000000LL + gegevens.st_mtim.tv_nsec;
    stand.veranderd = gegevens.st_ctim.tv_sec * 1000000000LL + gegevens.st_ctim.tv_nsec;
    return stand;
}

void Tfrm1::volgBestand(const QString& pad, const Bestandsstand& stand)
{
    if (pad.isEmpty())
        return;
    const QString volledig = QFileInfo(pad).absoluteFilePath();
    if (volledig != gevolgd_) {
        const QStringList oud = wachter_->files() + wachter_->directories();
        if (!oud.isEmpty())
            wachter_->removePaths(oud);
        gevolgd_ = volledig;
    }
    gelezenStand_ = stand;
    wapenWachter();
}

void Tfrm1::wapenWachter()
{
    // The watch on a file follows the file, not its name: after an editor
    // renamed a new file over it, or the old one aside, it watches the wrong
    // one or none. It is set afresh on the name each time. The directory's
    // watch sees a file come back, or be renamed over the old one.
    if (wachter_->files().contains(gevolgd_))
        wachter_->removePath(gevolgd_);
    if (QFileInfo(gevolgd_).isFile())
        wachter_->addPath(gevolgd_);
    const QString map = QFileInfo(gevolgd_).absolutePath();
    if (!wachter_->directories().contains(map) && QFileInfo(map).isDir())
        wachter_->addPath(map);
}

void Tfrm1::bestandVeranderd()
{
    if (gevolgd_.isEmpty())
        return;
    // Not while a box waits for its OK: the change is looked at after it.
    if (leest_ || foutvakOpen_) {
        wachttijd_->start();
        return;
    }
    wapenWachter();
    // Another file in the directory, or the same file saved with nothing
    // changed on disk, is not read again; a file that is gone keeps its last
    // picture until it comes back.
    const Bestandsstand nu = standVan(gevolgd_);
    if (nu.bestaat && nu != gelezenStand_) {
        const QString pad = gevolgd_;
        metFoutvak([&] { leesBestand(pad, Lezing::opnieuw); });
    }
    emit bestandBekeken();
}

void Tfrm1::zetVolgwachttijd(int ms)
{
    wachttijd_->setInterval(ms);
}

void Tfrm1::leesOpnieuw()
{
    if (gevolgd_.isEmpty() || leest_ || foutvakOpen_ || !standVan(gevolgd_).bestaat)
        return;
    wachttijd_->stop();
    const QString pad = gevolgd_;
    metFoutvak([&] { leesBestand(pad, Lezing::opnieuw); });
}

void Tfrm1::openBestand(const QString& pad)
{
    const QFileInfo info(pad);
    const Lezing lezing = btnOpen->isEnabled() ? Lezing::eerste : Lezing::ander;
    btnOpen->setEnabled(false);
    btnBewaren->setEnabled(true);
    panOpen1->hide();
    panOpen2->hide();
    // The panels go to the file's directory, as if it had been picked
    // there: "Bewaren" then offers to save beside it.
    metFoutvak([&] {
        lbMapOpen->zetMap(info.absolutePath());
        cbDriveOpen->toonSchijf(Schijven::schijfVan(lbMapOpen->map()));
    });
    metFoutvak([&] { leesBestand(info.absoluteFilePath(), lezing); });
}

void Tfrm1::dragEnterEvent(QDragEnterEvent* gebeurtenis)
{
    if (!gesleeptBestand(gebeurtenis->mimeData()).isEmpty())
        gebeurtenis->acceptProposedAction();
}

void Tfrm1::dropEvent(QDropEvent* gebeurtenis)
{
    const QString pad = gesleeptBestand(gebeurtenis->mimeData());
    if (pad.isEmpty())
        return;
    gebeurtenis->acceptProposedAction();
    // Opened once the drop has ended: an error box must not hold up the
    // program the file came from.
    QTimer::singleShot(0, this, [this, pad] { openBestand(pad); });
}

// ---------------------------------------------------------------------------
// Publishing, by keyboard only.

void Tfrm1::exporteer()
{
    metFoutvak([this] {
        const Oppervlak* bitmap = diagram_->bitmap();
        if (!bitmap || !exportnaam)
            return;
        const QString voorstel = QFile::decodeName(QByteArray::fromStdString(diagram_->instellingen.bestandsNaam));
        const QString naam = exportnaam(voorstel + QStringLiteral(".pdf"));
        if (!naam.isEmpty())
            exporteerBeeld(*bitmap, gelezenPad_, naam);
    });
}

void Tfrm1::drukAf()
{
    metFoutvak([this] {
        if (!diagram_->bitmap() || !afdrukkeuze)
            return;
        QPrinter printer(QPrinter::HighResolution);
        // A day is wider than high: sideways unless the user turns it.
        const Oppervlak& bitmap = *diagram_->bitmap();
        printer.setPageOrientation(bitmap.breedte() > bitmap.hoogte() ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
        printer.setDocName(QFile::decodeName(QByteArray::fromStdString(diagram_->omschrijving())));
        Paginering paginering;
        if (afdrukkeuze(printer, paginering))
            tijdweg::drukAf(printer, gelezenPad_, paginering);
    });
}

} // namespace tijdweg
