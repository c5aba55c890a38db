/*
 * Shows one station's occupation chart in a scrollable, zoomable window. Each call of toon reads
 * the text into gebruik_, draws that on a new raster surface and sizes the image control to it.
 * The control holds no picture of its own: it asks the window for bitmap, zoom and tooltip text
 * whenever it needs them. Keys and Ctrl+wheel all end in zoomNaar, which limits the zoom and moves
 * the scroll bars along.
 */
#include "app/Bezettingsvenster.h"

#include "app/Tekst.h"
#include "check/Bezettingsbeeld.h"

#include <QCursor>
#include <QHelpEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tijdweg {

namespace {

constexpr double grootsteSchaal = 8;
// Nine steps up from 1 give about 7.45, and the tenth is cut off at 8.
constexpr double zoomStap = 1.25;

// The chart at the window's zoom, and the stay under the pointer in a tooltip.
class Bezettingsbeeld final : public QWidget {
public:
    explicit Bezettingsbeeld(const Bezettingsvenster& venster) : venster_(venster) {}

protected:
    void paintEvent(QPaintEvent* gebeurtenis) override
    {
        // Asked anew at each paint, because toon replaces the surface and a kept pointer would
        // dangle.
        const Oppervlak* bitmap = venster_.bitmap();
        if (!bitmap)
            return;
        const QImage beeld(bitmap->rij(0), bitmap->breedte(), bitmap->hoogte(),
                           static_cast<qsizetype>(bitmap->rijLengte()), QImage::Format_BGR888);
        const double s = venster_.schaal();
        QPainter schilder(this);
        if (s == 1) {
            const QRect deel = gebeurtenis->rect() & beeld.rect();
            if (!deel.isEmpty())
                schilder.drawImage(deel.topLeft(), beeld, deel);
            return;
        }
        // Each chart pixel a block of screen pixels, unblended, so that the
        // colours stay the chart's own; only the chart pixels the part needs.
        const QRect deel = gebeurtenis->rect();
        // At zoom 2.5, screen columns 3 to 11 give floor(1.2) = 1 and ceil(4.8) = 5. A QRect made
        // from two points includes both, so chart columns 1 to 5 are taken, covering screen 2.5 to
        // 15; the clip cuts off the excess.
        const QRect bron = QRect(QPoint(static_cast<int>(std::floor(deel.left() / s)),
                                        static_cast<int>(std::floor(deel.top() / s))),
                                 QPoint(static_cast<int>(std::ceil((deel.right() + 1) / s)),
                                        static_cast<int>(std::ceil((deel.bottom() + 1) / s))))
                               .intersected(beeld.rect());
        if (bron.isEmpty())
            return;
        schilder.setRenderHint(QPainter::SmoothPixmapTransform, false);
        schilder.setClipRect(deel);
        schilder.drawImage(QRectF(bron.left() * s, bron.top() * s, bron.width() * s, bron.height() * s), beeld,
                           QRectF(bron));
    }

    bool event(QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() != QEvent::ToolTip)
            return QWidget::event(gebeurtenis);
        auto* hulp = static_cast<QHelpEvent*>(gebeurtenis);
        const QString tekst = venster_.tipBij(hulp->pos());
        if (tekst.isEmpty()) {
            // Otherwise the tip of a stay the pointer has left could linger.
            QToolTip::hideText();
            gebeurtenis->ignore();
        } else {
            QToolTip::showText(hulp->globalPos(), tekst, this);
        }
        return true;
    }

private:
    const Bezettingsvenster& venster_;
};

} // namespace

Bezettingsvenster::Bezettingsvenster(std::string code, Glyphbron* glyphs, QWidget* ouder)
    : QWidget(ouder, Qt::Window), code_(std::move(code)), glyphs_(glyphs)
{
    // Closing deletes the window, so a pointer kept elsewhere must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* indeling = new QVBoxLayout(this);
    indeling->setContentsMargins(0, 0, 0, 0);
    schuifvlak_ = new QScrollArea(this);
    beeld_ = new Bezettingsbeeld(*this);
    schuifvlak_->setWidget(beeld_);
    // The filter sees a wheel turn before the scroll area does, so that a turn with Ctrl can zoom
    // without scrolling as well.
    schuifvlak_->viewport()->installEventFilter(this);
    indeling->addWidget(schuifvlak_);

    const auto sneltoets = [this](QKeySequence toets, void (Bezettingsvenster::*werk)()) {
        new QShortcut(toets, this, this, werk);
    };
    sneltoets(QKeySequence::ZoomIn, &Bezettingsvenster::zoomIn);
    sneltoets(QKeySequence(Qt::CTRL | Qt::Key_Equal), &Bezettingsvenster::zoomIn);
    sneltoets(QKeySequence::ZoomOut, &Bezettingsvenster::zoomUit);
    sneltoets(QKeySequence(Qt::CTRL | Qt::Key_0), &Bezettingsvenster::eenOpEen);
    sneltoets(QKeySequence(Qt::CTRL | Qt::Key_9), &Bezettingsvenster::passend);
}

Bezettingsvenster::~Bezettingsvenster() = default;

void Bezettingsvenster::toon(std::string_view inhoud)
{
    gebruik_ = leesStationsgebruikTekst(inhoud, code_);
    // The stays are kept with the picture drawn from them, since tipBij looks up chart pixels in
    // gebruik_. The zoom is left as it was, so reading the file again does not reset it.
    vlak_ = std::make_unique<Rastervlak>(glyphs_);
    tekenBezetting(*vlak_, gebruik_);
    const Oppervlak* bitmap = vlak_->bitmap();
    const QSize maat = bitmap ? QSize(bitmap->breedte(), bitmap->hoogte()) : QSize();
    zetBeeldmaat();
    setWindowTitle(QStringLiteral("Station occupation: %1").arg(QString::fromStdString(code_)));
    // Large enough for a small chart whole; a large one scrolls.
    if (!isVisible())
        resize(std::min(maat.width() + 4, 1200), std::min(maat.height() + 4, 600));
    beeld_->update();
}

void Bezettingsvenster::zetBeeldmaat()
{
    const Oppervlak* grafiek = bitmap();
    if (!grafiek) {
        beeld_->resize(QSize());
        return;
    }
    // Rounded up so that a partly covered last pixel still has room: 333 at zoom 1.25 is 416.25
    // and becomes 417.
    const auto zijde = [this](std::int64_t w) {
        return static_cast<int>(
            std::clamp(std::ceil(static_cast<double>(w) * schaal_), 1.0, static_cast<double>(QWIDGETSIZE_MAX)));
    };
    beeld_->resize(zijde(grafiek->breedte()), zijde(grafiek->hoogte()));
}

double Bezettingsvenster::passendeSchaal() const
{
    const Oppervlak* grafiek = bitmap();
    if (!grafiek || grafiek->breedte() <= 0 || grafiek->hoogte() <= 0)
        return 1;
    // The view's size as if no scroll bars were shown, so the fit does not depend on whether they
    // are there now.
    const QSize ruimte = schuifvlak_->maximumViewportSize();
    const double schaal = std::min({grootsteSchaal, ruimte.width() / static_cast<double>(grafiek->breedte()),
                                    ruimte.height() / static_cast<double>(grafiek->hoogte())});
    // Kept above zero, because zoomNaar and tipBij divide by the zoom.
    return std::max(schaal, 1e-3);
}

void Bezettingsvenster::zoomNaar(double schaal, QPoint punt)
{
    if (!bitmap())
        return;
    // A chart larger than the view may shrink to its fit, a smaller one no further than 1: a fit
    // of 0.5 allows 0.5 to 8, a fit of 3 allows 1 to 8.
    schaal = std::clamp(schaal, std::min(1.0, passendeSchaal()), grootsteSchaal);
    // Steps of 1.25 up and down can end a hair away from 1, while the painting tests for exactly 1
    // to copy pixels unscaled.
    if (std::abs(schaal - 1) < 1e-9)
        schaal = 1;
    if (schaal == schaal_)
        return;
    QScrollBar* horizontaal = schuifvlak_->horizontalScrollBar();
    QScrollBar* verticaal = schuifvlak_->verticalScrollBar();
    // The chart's point under the pointer stays under it.
    const QPoint inBeeld = beeld_->mapFrom(schuifvlak_->viewport(), punt);
    // Worked out with the old zoom, before schaal_ changes. Scrolled to 300 with the pointer at
    // 100, zoom 1 gives x = 400; at 1.25 that point lies at 500, so the bar goes to 400.
    const double x = inBeeld.x() / schaal_;
    const double y = inBeeld.y() / schaal_;
    schaal_ = schaal;
    // The new size must come before setValue, because the scroll bars cut a value off at their
    // current range.
    zetBeeldmaat();
    beeld_->update();
    horizontaal->setValue(static_cast<int>(std::lround(x * schaal_)) - punt.x());
    verticaal->setValue(static_cast<int>(std::lround(y * schaal_)) - punt.y());
}

namespace {

// Where a key zooms: about the pointer when it is over the view, else about
// the view's middle.
QPoint zoompunt(const QWidget* vlak)
{
    const QPoint wijzer = vlak->mapFromGlobal(QCursor::pos());
    return vlak->rect().contains(wijzer) ? wijzer : vlak->rect().center();
}

} // namespace

void Bezettingsvenster::zoomIn()
{
    zoomNaar(schaal_ * zoomStap, zoompunt(schuifvlak_->viewport()));
}

void Bezettingsvenster::zoomUit()
{
    zoomNaar(schaal_ / zoomStap, zoompunt(schuifvlak_->viewport()));
}

void Bezettingsvenster::eenOpEen()
{
    zoomNaar(1, zoompunt(schuifvlak_->viewport()));
}

void Bezettingsvenster::passend()
{
    zoomNaar(passendeSchaal(), QPoint(0, 0));
    schuifvlak_->horizontalScrollBar()->setValue(0);
    schuifvlak_->verticalScrollBar()->setValue(0);
}

bool Bezettingsvenster::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (object == schuifvlak_->viewport() && gebeurtenis->type() == QEvent::Wheel) {
        auto* wiel = static_cast<QWheelEvent*>(gebeurtenis);
        if (wiel->modifiers() & Qt::ControlModifier) {
            const QPoint hoek = wiel->angleDelta();
            const int draai = hoek.y() != 0 ? hoek.y() : hoek.x();
            const QPoint punt = schuifvlak_->viewport()->mapFromGlobal(wiel->globalPosition().toPoint());
            // A wheel notch is 120 units: 120 multiplies the zoom by 1.25, -120 divides by it, and
            // 60 from a finer wheel gives about 1.118.
            zoomNaar(schaal_ * std::pow(zoomStap, draai / 120.0), punt);
            return true;
        }
    }
    return QWidget::eventFilter(object, gebeurtenis);
}

QString Bezettingsvenster::tipBij(QPoint punt) const
{
    // The chart pixel shown at the control's pixel: the one its middle falls in.
    const auto naarBeeld = [this](int w) { return static_cast<std::int32_t>(std::floor((w + 0.5) / schaal_)); };
    // At zoom 2, control pixel 5 gives 5.5 / 2 = 2.75, so chart pixel 2. A negative index means
    // there is no stay at that point.
    const std::int64_t i = verblijfBij(gebruik_, naarBeeld(punt.x()), naarBeeld(punt.y()));
    if (i < 0)
        return {};
    return alsTekst(beschrijfVerblijf(gebruik_.verblijven[static_cast<std::size_t>(i)]));
}

} // namespace tijdweg
