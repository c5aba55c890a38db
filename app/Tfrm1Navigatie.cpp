/*
 * Turns scrolling, wheel turns, keys and mouse actions into changes of stand_, the view state
 * shared with the image control and the pinned axes. A zoom goes through zoomNaar, which sets the
 * scale, lets toonDiagram resize the image and then corrects the scroll bars; their signals end in
 * zetZicht, which puts the pinned parts back in place. Zooming, picking, tips and conflict marks
 * need the map that kaart() fetches on first use. After a reading, naLezing drops all that was
 * derived from the old bytes and starts the new map, so gelezen_ and diagram_ must be set before
 * it runs.
 */
#include "app/Tfrm1.h"

#include "app/Assenvlak.h"
#include "app/Beeldvak.h"
#include "app/Bezettingsvenster.h"
#include "app/Bestandskeuze.h"
#include "app/Tekst.h"
#include "check/Controle.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tijdweg {

namespace {

// The button row's height: the image begins below it.
constexpr int kopHoogte = 26;
constexpr double grootsteSchaal = 8;
// The factor for one key press or one wheel notch: from 1:1, two steps in give 1.5625.
constexpr double zoomStap = 1.25;
// How near the pointer must come to a train's line, in screen pixels.
constexpr double aanwijsMarge = 3;

} // namespace

// Runs after the controls exist and before anything scrolls: the places stored here are the places
// at rest, to which zetZicht adds the scroll offset. Taken later, they could already contain an
// offset.
void Tfrm1::maakNavigatie()
{
    // The button row and the file label stay at the top of the window when
    // the picture is scrolled, over a strip of the window's face.
    for (QWidget* w : std::initializer_list<QWidget*>{btnAfsluiten, btnOpen, btnBewaren, btnSysteem, btnTemp,
                                                      labBestand, labOmschrijving})
        vastgezet_.emplace_back(w, w->pos());
    assen_ = new Assenvlak(stand_, schuifvlak_->viewport());
    assen_->zetDiagram(*diagram_);
    assen_->hide();

    img->zetStand(&stand_);
    connect(schuifvlak_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &Tfrm1::zetZicht);
    connect(schuifvlak_->verticalScrollBar(), &QScrollBar::valueChanged, this, &Tfrm1::zetZicht);
    // Wheel turns are caught on the viewport; the image's own mouse events arrive by the filter
    // the constructor installs.
    schuifvlak_->viewport()->installEventFilter(this);

    const auto sneltoets = [this](QKeySequence toets, auto werk) { new QShortcut(toets, this, this, werk); };
    sneltoets(QKeySequence::ZoomIn, &Tfrm1::zoomIn);
    // On many keyboards the plus shares a key with the equals sign, so this zooms in without
    // Shift.
    sneltoets(QKeySequence(Qt::CTRL | Qt::Key_Equal), &Tfrm1::zoomIn);
    sneltoets(QKeySequence::ZoomOut, &Tfrm1::zoomUit);
    sneltoets(QKeySequence(Qt::CTRL | Qt::Key_0), &Tfrm1::eenOpEen);
    sneltoets(QKeySequence(Qt::CTRL | Qt::Key_9), &Tfrm1::passend);
    sneltoets(QKeySequence(Qt::Key_F6), [this] { toonConflicten(!conflictenGetoond()); });
    sneltoets(QKeySequence(Qt::Key_Escape), &Tfrm1::laatDienstLos);

    // The dialog starts in the open panel's directory, which openBestand moves to that of the file
    // it opens.
    anderBestand = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Open another file"), lbMapOpen->map(),
                                            QStringLiteral("Timetables (*.txt);;All files (*)"));
    };
}

// The pinned controls lie inside the scrolled area, so they stand still in the window only by
// moving along with the scroll: a button laid out at (0, 0) goes to (300, 120) when the bars are
// there. Each move starts from the stored place, not the current one, so repeated calls do not add
// up. werkSchuifbereikBij counts the same stored places, which keeps these moves from enlarging
// the scroll range.
void Tfrm1::zetZicht()
{
    const QPoint schuif(schuifvlak_->horizontalScrollBar()->value(), schuifvlak_->verticalScrollBar()->value());
    const bool geschoven = !schuif.isNull();
    for (const auto& [w, plaats] : vastgezet_)
        w->move(plaats + schuif);
    if (geschoven) {
        // Made only once the picture is scrolled: at rest the window has
        // its controls and no other.
        if (!kopbalk_) {
            kopbalk_ = new QWidget(klant_);
            kopbalk_->setObjectName(QStringLiteral("kopbalk"));
            kopbalk_->setAutoFillBackground(true);
        }
        kopbalk_->setGeometry(schuif.x(), schuif.y(), schuifvlak_->viewport()->width(), kopHoogte);
        // Restacking is needed when the strip appears; while it stays shown, further scroll steps
        // only move it.
        if (kopbalk_->isHidden() || !kopVerhoogd_) {
            kopbalk_->show();
            kopbalk_->raise();
            // Over the strip, in the order they lay at rest: buttons overlap by a pixel.
            const QObjectList kinderen = klant_->children();
            // The list walked is a copy, because raise() moves a child to the end of the parent's
            // own list, and walking that one would skip children.
            for (QObject* kind : kinderen)
                for (const auto& vast : vastgezet_)
                    if (vast.first == kind)
                        vast.first->raise();
            kopVerhoogd_ = true;
        }
    } else if (kopbalk_) {
        kopbalk_->hide();
    }
    // The part of the image in view, below the button row: the pinned axes go there.
    stand_.zicht = QPoint(std::max(0, schuif.x() - img->x()), std::max(0, schuif.y() + kopHoogte - img->y()));
    const QWidget* vlak = schuifvlak_->viewport();
    // Pinned axes are needed once the picture's left or top edge has left the view, or when it is
    // zoomed. With the image at y 26, a scroll of 120 gives a zicht.y of 120 + 26 - 26 = 120.
    const bool assen = diagram_->bitmap() && (!stand_.zicht.isNull() || stand_.schaal.schaal != 1);
    assen_->setGeometry(0, kopHoogte, vlak->width(), std::max(0, vlak->height() - kopHoogte));
    // From client area to viewport by taking off the scroll, then to the axes' own coordinates: an
    // image at (0, 26), scrolled by (0, 100), lies at (0, -100) for axes placed at (0, 26).
    assen_->zetBeeldplek(img->pos() - schuif - assen_->pos());
    assen_->setVisible(assen);
    if (assen) {
        assen_->raise();
        assen_->update();
    }
    img->update();
}

// May return null, and may block: get() waits for a map still being made in the background, and
// rethrows here what went wrong there.
const Dienstkaart* Tfrm1::kaart()
{
    if (!kaartGelezen_) {
        // Set before the attempt, so a map that failed or could not be made is not tried again at
        // every pointer move; vergeetKaart clears it for the next reading.
        kaartGelezen_ = true;
        try {
            if (kaartKomt_.valid())
                kaart_ = kaartKomt_.get();
            else if (!gelezen_.pad.empty() && diagram_->bitmap())
                kaart_ = Dienstkaart::vanTekst(gelezen_.inhoud);
        } catch (const std::exception&) {
            // Out of memory: the picture stays at 1:1, without its map.
            kaart_.reset();
        }
        // A plain pointer to what kaart_ owns: the two must change together, as they do in
        // vergeetKaart.
        stand_.kaart = kaart_.get();
    }
    return kaart_.get();
}

// Drops the map, the picked service and the marks, but leaves markeringenTonen as it is: naLezing
// uses it to bring the marks back for the new picture.
void Tfrm1::vergeetKaart()
{
    // A map still being made is waited for: it reads the file on its own.
    if (kaartKomt_.valid())
        kaartKomt_.wait();
    kaartKomt_ = {};
    img->vergeetGezoomd();
    kaart_.reset();
    stand_.kaart = nullptr;
    stand_.dienst = -1;
    stand_.markeringen.clear();
    kaartGelezen_ = false;
    conflictenGelezen_ = false;
}

// Called at each redraw during a reading; the first call that finds bytes starts the work, and the
// valid future turns the later ones away.
void Tfrm1::maakKaartVooraf()
{
    // The picture is being drawn from bytes already read: the map is made
    // from them beside it, so a zoom soon after opening a large file need
    // not wait for it.
    if (kaartVooraf_.valid() || !leesInhoud_ || leesInhoud_->empty())
        return;
    // A copy, since leesInhoud_ points into a local of leesBestand that is moved from after the
    // reading. The worker holds its own share of it, and this one is kept for the comparison in
    // naLezing.
    voorafInhoud_ = std::make_shared<const std::string>(*leesInhoud_);
    kaartVooraf_ = std::async(std::launch::async, [inhoud = voorafInhoud_] { return Dienstkaart::vanTekst(*inhoud); });
}

void Tfrm1::naLezing()
{
    vergeetKaart();
    // Moved out so that the next reading can begin a map of its own. If this one is not used, its
    // destructor still waits for the worker, as futures from std::async do.
    std::future<std::unique_ptr<Dienstkaart>> vooraf = std::move(kaartVooraf_);
    kaartVooraf_ = {};
    const std::shared_ptr<const std::string> voorafInhoud = std::move(voorafInhoud_);
    // The map is made while the user looks at the picture, so the first
    // zoom or pointer need not read the file again first; the one begun
    // during the reading serves if it was made from what was read.
    if (!gelezen_.pad.empty() && diagram_->bitmap()) {
        // The bytes themselves are compared: a map made from other content would place services
        // where the picture does not have them.
        if (vooraf.valid() && voorafInhoud && *voorafInhoud == gelezen_.inhoud)
            kaartKomt_ = std::move(vooraf);
        else
            kaartKomt_ = std::async(std::launch::async,
                                    [inhoud = gelezen_.inhoud] { return Dienstkaart::vanTekst(inhoud); });
    }
    // A zoomed picture is drawn from its recording, and conflicts shown
    // stay shown, for the picture just read.
    if (stand_.schaal.schaal != 1 && !kaart()) {
        // Without a map only the bitmap at 1:1 can be shown.
        stand_.schaal.schaal = 1;
    }
    // vergeetKaart cleared conflictenGelezen_, so this runs the checker again on the new bytes.
    if (stand_.markeringenTonen)
        toonConflicten(true);
    // The charts follow the file as the picture does.
    if (!gelezen_.pad.empty())
        for (Bezettingsvenster* v : bezettingsvensters())
            v->toon(gelezen_.inhoud);
    toonDiagram();
}

// The margins keep their size at every scale, so they are taken off both sides: a picture 2000
// wide with a left margin of 100, in a window 1050 wide, gives 950 / 1900 = 0.5. The tighter of
// width and height decides.
double Tfrm1::passendeSchaal() const
{
    const double ml = diagram_->instellingen.margeLinks;
    const double mb = diagram_->instellingen.margeBoven;
    const double breedte = diagram_->beeldBreedte() - ml;
    const double hoogte = diagram_->beeldHoogte() - mb;
    // The scroll area's own size, not the viewport's: a scroll bar now in view must not make the
    // fit smaller.
    const double ruimBreed = schuifvlak_->width() - ml;
    const double ruimHoog = schuifvlak_->height() - kopHoogte - mb;
    double schaal = grootsteSchaal;
    if (breedte > 0)
        schaal = std::min(schaal, ruimBreed / breedte);
    if (hoogte > 0)
        schaal = std::min(schaal, ruimHoog / hoogte);
    // A window smaller than the margins gives a negative room; the scale must stay above zero
    // because others divide by it.
    return std::max(schaal, 1e-3);
}

void Tfrm1::zoomNaar(double schaal, QPoint punt)
{
    if (!diagram_->bitmap() || !kaart())
        return;
    // A large diagram may shrink until it fits, a small one not below 1:1: a fit of 0.4 allows 0.4
    // to 8, a fit of 3 allows 1 to 8.
    schaal = std::clamp(schaal, std::min(1.0, passendeSchaal()), grootsteSchaal);
    // Steps in and out again can miss 1 by a rounding error, while toonDiagram and zetZicht
    // compare with exactly 1.
    if (std::abs(schaal - 1) < 1e-9)
        schaal = 1;
    const double oud = stand_.schaal.schaal;
    if (schaal == oud)
        return;
    QScrollBar* horizontaal = schuifvlak_->horizontalScrollBar();
    QScrollBar* verticaal = schuifvlak_->verticalScrollBar();
    // The picture's point under the pointer stays under it.
    const QPoint inBeeld = punt + QPoint(horizontaal->value(), verticaal->value()) - img->pos();
    // Converted with the old scale, so this must come before the new one is set.
    const double x = stand_.schaal.vanX(inBeeld.x());
    const double y = stand_.schaal.vanY(inBeeld.y());
    stand_.schaal.schaal = schaal;
    // Resizing the image widens or narrows the scroll range through eventFilter. The bars are set
    // after it, or their values would be clamped to the old range.
    toonDiagram();
    // If the point now lies 1000 into an image at x 0 and the pointer is at 300, the bar goes to
    // 700.
    horizontaal->setValue(static_cast<int>(std::lround(stand_.schaal.naarX(x))) + img->x() - punt.x());
    verticaal->setValue(static_cast<int>(std::lround(stand_.schaal.naarY(y))) + img->y() - punt.y());
    zetZicht();
}

namespace {

// Where a key zooms: about the pointer when it is over the picture's
// view, else about the view's middle.
QPoint zoompunt(const QWidget* vlak)
{
    const QPoint wijzer = vlak->mapFromGlobal(QCursor::pos());
    return vlak->rect().contains(wijzer) ? wijzer : vlak->rect().center();
}

} // namespace

void Tfrm1::zoomIn()
{
    zoomNaar(schaal() * zoomStap, zoompunt(schuifvlak_->viewport()));
}

void Tfrm1::zoomUit()
{
    zoomNaar(schaal() / zoomStap, zoompunt(schuifvlak_->viewport()));
}

void Tfrm1::eenOpEen()
{
    zoomNaar(1, zoompunt(schuifvlak_->viewport()));
}

void Tfrm1::passend()
{
    // The fixed point is of no account here, as the view goes to the top left corner next.
    zoomNaar(passendeSchaal(), QPoint(0, 0));
    schuifvlak_->horizontalScrollBar()->setValue(0);
    schuifvlak_->verticalScrollBar()->setValue(0);
}

void Tfrm1::toonConflicten(bool tonen)
{
    stand_.markeringenTonen = tonen;
    if (tonen && !conflictenGelezen_) {
        // The checker runs at most once for each reading; hiding the marks and showing them again
        // reuses the list.
        conflictenGelezen_ = true;
        stand_.markeringen.clear();
        if (const Dienstkaart* k = kaart()) {
            Controle controle;
            const std::vector<Bevinding> bevindingen = controle.controleerTekst(gelezen_.inhoud);
            for (const Bevinding& b : bevindingen)
                if (b.conflict)
                    stand_.markeringen.push_back({k->vakVan(*b.conflict), alsTekst(b.tekst)});
        }
    }
    img->update();
}

QPointF Tfrm1::naarBeeld(QPoint punt) const
{
    // The middle of the pixel stands for it: pixel 10 is taken at 10.5.
    return QPointF(stand_.schaal.vanX(punt.x() + 0.5), stand_.schaal.vanY(punt.y() + 0.5));
}

QString Tfrm1::tipBij(QPoint punt)
{
    if (!diagram_->bitmap())
        return {};
    // Nothing of the picture lies under the pinned axes.
    if (punt.x() < stand_.zicht.x() + stand_.schaal.margeLinks || punt.y() < stand_.zicht.y() + stand_.schaal.margeBoven)
        return {};
    QStringList teksten;
    if (stand_.markeringenTonen)
        for (const Beeldmarkering& m : stand_.markeringen)
            if (markeringsvak(stand_.schaal, m.vak).adjusted(-aanwijsMarge, -aanwijsMarge, aanwijsMarge, aanwijsMarge)
                    .contains(QPointF(punt) + QPointF(0.5, 0.5)))
                teksten.append(m.tekst);
    // A conflict goes before the service beneath it, and overlapping marks give all their texts.
    if (!teksten.isEmpty())
        return teksten.join(QStringLiteral("\n\n"));
    const Dienstkaart* k = kaart();
    if (!k)
        return {};
    const QPointF plek = naarBeeld(punt);
    return alsTekst(k->beschrijf(k->stukBij(plek.x(), plek.y(), aanwijsMarge / stand_.schaal.schaal)));
}

void Tfrm1::kiesDienstBij(QPoint punt)
{
    const Dienstkaart* k = kaart();
    if (!k)
        return;
    const QPointF plek = naarBeeld(punt);
    // The margin is in screen pixels and the map in picture units, hence the division: at scale 2,
    // 3 pixels are 1.5 units.
    const std::int64_t stuk = k->stukBij(plek.x(), plek.y(), aanwijsMarge / stand_.schaal.schaal);
    // A click beside every service gives -1 and so also lets go of the one picked before.
    stand_.dienst = stuk < 0 ? -1 : k->stuk(static_cast<std::size_t>(stuk)).dienst;
    img->update();
}

void Tfrm1::laatDienstLos()
{
    if (stand_.dienst < 0)
        return;
    stand_.dienst = -1;
    img->update();
}

QMenu* Tfrm1::maakBeeldmenu(std::optional<QPoint> punt)
{
    auto* menu = new QMenu(this);
    // popup() returns while the menu is still open, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool beeld = diagram_->bitmap() != nullptr;
    const auto actie = [&](const QString& tekst, QKeySequence toets, auto werk) {
        QAction* a = menu->addAction(tekst);
        a->setShortcut(toets);
        // Shown in the menu only: the window's own keys do the work.
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, werk);
        return a;
    };
    // Zooming, marks and occupation work from the bytes read, so a picture without a file behind
    // it offers only export and print.
    const bool zoombaar = beeld && !gelezen_.pad.empty();
    actie(QStringLiteral("Zoom in"), QKeySequence::ZoomIn, [this] { zoomIn(); })->setEnabled(zoombaar);
    actie(QStringLiteral("Zoom out"), QKeySequence::ZoomOut, [this] { zoomUit(); })->setEnabled(zoombaar);
    actie(QStringLiteral("1:1"), QKeySequence(Qt::CTRL | Qt::Key_0), [this] { eenOpEen(); })->setEnabled(zoombaar);
    actie(QStringLiteral("Fit"), QKeySequence(Qt::CTRL | Qt::Key_9), [this] { passend(); })->setEnabled(zoombaar);
    menu->addSeparator();
    QAction* conflicten = actie(QStringLiteral("Show conflicts"), QKeySequence(Qt::Key_F6), [] {});
    conflicten->setCheckable(true);
    // Ticked before toggled is connected, so that building the menu does not itself run
    // toonConflicten.
    conflicten->setChecked(conflictenGetoond());
    conflicten->setEnabled(zoombaar);
    connect(conflicten, &QAction::toggled, this, &Tfrm1::toonConflicten);
    // Looked up now, because the pointer will have moved onto the menu by the time the item is
    // chosen.
    const std::string station = zoombaar ? stationBij(punt ? *punt : img->mapFromGlobal(QCursor::pos())) : std::string();
    actie(QStringLiteral("Station occupation…"), QKeySequence(), [this, station] { toonBezetting(station); })
        ->setEnabled(!station.empty());
    menu->addSeparator();
    actie(QStringLiteral("Export…"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] { exporteer(); })->setEnabled(beeld);
    actie(QStringLiteral("Print…"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { drukAf(); })->setEnabled(beeld);
    menu->addSeparator();
    actie(QStringLiteral("Open another file…"), QKeySequence(), [this] { openAnderBestand(); });
    return menu;
}

std::string Tfrm1::stationBij(QPoint punt)
{
    const Dienstkaart* k = kaart();
    return k ? k->stationNaast(naarBeeld(punt).y()) : std::string();
}

Bezettingsvenster* Tfrm1::toonBezetting(const std::string& code)
{
    if (code.empty() || gelezen_.pad.empty())
        return nullptr;
    // Windows closed and destroyed since leave null pointers; they go first, as the loop below
    // follows each pointer unchecked.
    std::erase_if(bezetting_, [](const QPointer<Bezettingsvenster>& v) { return v.isNull(); });
    for (const QPointer<Bezettingsvenster>& v : bezetting_) {
        if (v->code() == code) {
            v->raise();
            v->activateWindow();
            return v;
        }
    }
    auto* venster = new Bezettingsvenster(code, &glyphs_, this);
    venster->toon(gelezen_.inhoud);
    bezetting_.emplace_back(venster);
    venster->show();
    return venster;
}

std::vector<Bezettingsvenster*> Tfrm1::bezettingsvensters() const
{
    std::vector<Bezettingsvenster*> uit;
    for (const QPointer<Bezettingsvenster>& v : bezetting_)
        if (v)
            uit.push_back(v);
    return uit;
}

void Tfrm1::openAnderBestand()
{
    const QString pad = anderBestand ? anderBestand() : QString();
    if (!pad.isEmpty())
        openBestand(pad);
}

// True ends the event here. Whatever returns false, such as the image's Move and Resize, goes on
// to eventFilter, which needs those to update the scroll range.
bool Tfrm1::navigatieGebeurtenis(QObject* object, QEvent* gebeurtenis)
{
    QScrollBar* horizontaal = schuifvlak_->horizontalScrollBar();
    QScrollBar* verticaal = schuifvlak_->verticalScrollBar();
    if (object == schuifvlak_->viewport() && gebeurtenis->type() == QEvent::Wheel) {
        auto* wiel = static_cast<QWheelEvent*>(gebeurtenis);
        const QPoint hoek = wiel->angleDelta();
        const int draai = hoek.y() != 0 ? hoek.y() : hoek.x();
        if (wiel->modifiers() & Qt::ControlModifier) {
            const QPoint punt = schuifvlak_->viewport()->mapFromGlobal(wiel->globalPosition().toPoint());
            // A notch is 120 units, so a fine wheel reporting 60 zooms by the square root of 1.25,
            // about 1.118.
            zoomNaar(schaal() * std::pow(zoomStap, draai / 120.0), punt);
            return true;
        }
        // Shift turns the wheel sideways, and so does a picture that is only too wide.
        const bool opzij = (wiel->modifiers() & Qt::ShiftModifier) || hoek.y() == 0 ||
                           (verticaal->maximum() == 0 && horizontaal->maximum() > 0);
        QScrollBar* balk = opzij ? horizontaal : verticaal;
        // Multiplied before dividing, so part of a notch still counts: 15 units at a single step
        // of 20 scroll 15 * 20 * 3 / 120 = 7 pixels.
        balk->setValue(balk->value() - draai * balk->singleStep() * 3 / 120);
        return true;
    }
    if (object != img)
        return false;
    switch (gebeurtenis->type()) {
    case QEvent::MouseButtonPress: {
        auto* muis = static_cast<QMouseEvent*>(gebeurtenis);
        if (muis->button() == Qt::LeftButton) {
            // Picking comes first: a hit ends the press here, a miss has cleared the pick and goes
            // on to pan.
            kiesDienstBij(muis->position().toPoint());
            if (stand_.dienst >= 0)
                return true;
        } else if (muis->button() != Qt::MiddleButton) {
            return false;
        }
        // Dragging with the middle button, or the left one away from a train, pans.
        pannenVanaf_ = muis->globalPosition().toPoint();
        pannenScroll_ = QPoint(horizontaal->value(), verticaal->value());
        gepand_ = false;
        img->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    case QEvent::MouseMove: {
        if (!pannenVanaf_)
            return false;
        auto* muis = static_cast<QMouseEvent*>(gebeurtenis);
        // Global coordinates, because the image itself moves under the pointer while panning and
        // its local ones would shift with it.
        const QPoint verschil = muis->globalPosition().toPoint() - *pannenVanaf_;
        if (verschil.manhattanLength() > 2)
            gepand_ = true;
        // Reckoned from where the drag began, so being stopped at an edge leaves no drift: from
        // 200, a drag of 40 to the right gives 160.
        horizontaal->setValue(pannenScroll_.x() - verschil.x());
        verticaal->setValue(pannenScroll_.y() - verschil.y());
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!pannenVanaf_)
            return false;
        pannenVanaf_.reset();
        img->unsetCursor();
        return true;
    case QEvent::ToolTip: {
        auto* hulp = static_cast<QHelpEvent*>(gebeurtenis);
        const QString tekst = tipBij(hulp->pos());
        if (tekst.isEmpty()) {
            QToolTip::hideText();
            gebeurtenis->ignore();
        } else {
            QToolTip::showText(hulp->globalPos(), tekst, img);
        }
        return true;
    }
    case QEvent::ContextMenu: {
        auto* vraag = static_cast<QContextMenuEvent*>(gebeurtenis);
        maakBeeldmenu(vraag->pos())->popup(vraag->globalPos());
        return true;
    }
    default:
        return false;
    }
}

} // namespace tijdweg
