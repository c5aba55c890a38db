#include "app/Bezettingsvenster.h"

#include "app/Tekst.h"
#include "check/Bezettingsbeeld.h"

#include <QHelpEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

namespace tijdweg {

namespace {

// The chart one to one, and the stay under the pointer in a tooltip.
class Bezettingsbeeld final : public QWidget {
public:
    explicit Bezettingsbeeld(const Bezettingsvenster& venster) : venster_(venster) {}

protected:
    void paintEvent(QPaintEvent* gebeurtenis) override
    {
        const Oppervlak* bitmap = venster_.bitmap();
        if (!bitmap)
            return;
        const QImage beeld(bitmap->rij(0), bitmap->breedte(), bitmap->hoogte(),
                           static_cast<qsizetype>(bitmap->rijLengte()), QImage::Format_BGR888);
        const QRect deel = gebeurtenis->rect() & beeld.rect();
        if (deel.isEmpty())
            return;
        QPainter schilder(this);
        schilder.drawImage(deel.topLeft(), beeld, deel);
    }

    bool event(QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() != QEvent::ToolTip)
            return QWidget::event(gebeurtenis);
        auto* hulp = static_cast<QHelpEvent*>(gebeurtenis);
        const QString tekst = venster_.tipBij(hulp->pos());
        if (tekst.isEmpty()) {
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
    setAttribute(Qt::WA_DeleteOnClose);
    auto* indeling = new QVBoxLayout(this);
    indeling->setContentsMargins(0, 0, 0, 0);
    schuifvlak_ = new QScrollArea(this);
    beeld_ = new Bezettingsbeeld(*this);
    schuifvlak_->setWidget(beeld_);
    indeling->addWidget(schuifvlak_);
}

Bezettingsvenster::~Bezettingsvenster() = default;

void Bezettingsvenster::toon(std::string_view inhoud)
{
    gebruik_ = leesStationsgebruikTekst(inhoud, code_);
    vlak_ = std::make_unique<Rastervlak>(glyphs_);
    tekenBezetting(*vlak_, gebruik_);
    const Oppervlak* bitmap = vlak_->bitmap();
    const QSize maat = bitmap ? QSize(bitmap->breedte(), bitmap->hoogte()) : QSize();
    beeld_->resize(maat);
    setWindowTitle(QStringLiteral("Station occupation: %1").arg(QString::fromStdString(code_)));
    // Large enough for a small chart whole; a large one scrolls.
    if (!isVisible())
        resize(std::min(maat.width() + 4, 1200), std::min(maat.height() + 4, 600));
    beeld_->update();
}

QString Bezettingsvenster::tipBij(QPoint punt) const
{
    const std::int64_t i = verblijfBij(gebruik_, punt.x(), punt.y());
    if (i < 0)
        return {};
    return alsTekst(beschrijfVerblijf(gebruik_.verblijven[static_cast<std::size_t>(i)]));
}

} // namespace tijdweg
