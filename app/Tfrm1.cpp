#include "app/Tfrm1.h"

#include "app/Beeldvak.h"
#include "app/Foutvak.h"
#include "app/Publiceren.h"
#include "app/Tabelraster.h"
#include "app/Tekst.h"
#include "timetable/Fout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <new>

namespace tijdweg {

namespace {

// Qt refuses widget sizes beyond this; the settings may ask for more.
int alsMaat(std::int32_t waarde)
{
    return std::clamp<std::int32_t>(waarde, 0, QWIDGETSIZE_MAX);
}

// Changes on disk come in bursts: an editor may write a file in several
// steps, or write a new one and rename it over the old. The file is read
// once the burst has been quiet this long.
constexpr int wachtMs = 100;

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
    maakNavigatie();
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
    stand_.schaal.margeLinks = diagram_->instellingen.margeLinks;
    stand_.schaal.margeBoven = diagram_->instellingen.margeBoven;
    if (stand_.schaal.schaal == 1) {
        img->setGeometry(imgPlaats_.links, imgPlaats_.boven, alsMaat(diagram_->beeldBreedte()),
                         alsMaat(diagram_->beeldHoogte()));
    } else {
        img->setGeometry(QRect(QPoint(imgPlaats_.links, imgPlaats_.boven),
                               stand_.schaal.maat(diagram_->beeldBreedte(), diagram_->beeldHoogte())));
    }
    if (diagram_->bestandGetoond()) {
        labOmschrijving->setText(QFile::decodeName(QByteArray::fromStdString(diagram_->omschrijving())));
        labBestand->show();
    }
    // The label's width follows its text.
    labOmschrijving->resize(labOmschrijving->fontMetrics().horizontalAdvance(labOmschrijving->text()),
                            labOmschrijving->height());
    grStation->herlaad();
    grTrein->herlaad();
    zetZicht();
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
    // The pinned button row counts at its place in the layout.
    QRect bereik(0, 0, 1, 1);
    for (const QWidget* kind : klant_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (kind->isHidden() || kind == kopbalk_)
            continue;
        QRect plaats = kind->geometry();
        for (const auto& [vast, begin] : vastgezet_)
            if (vast == kind)
                plaats.moveTopLeft(begin);
        bereik |= plaats;
    }
    klant_->resize(std::max(1, bereik.right() + 1), std::max(1, bereik.bottom() + 1));
}

bool Tfrm1::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (navigatieGebeurtenis(object, gebeurtenis))
        return true;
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
    zetZicht();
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

} // namespace tijdweg
