/*
 * Paints the pages of a diagram on a paged Qt device, such as a printer. tekenPaginas opens one
 * painter for the whole job, sets the layout ahead of each page when it may choose the paper, and
 * passes the pages one by one to tekenPagina. That scales picture pixels to the device, draws the
 * band, and lets doorloopTekening feed the drawing to a Schilder for each piece of the page. The
 * painter is shared by all of them, so a transform, clip or font set in one step lasts until it is
 * put back.
 */
#include "qtglyph/Vectorschilder.h"

#include "diagram/Glyphbron.h"

#include <QFontMetricsF>
#include <QIODevice>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tijdweg {

namespace {

// Paper keeps a margin that printers can reach.
constexpr double papierMarge = 10;  // millimetres

QColor alsQColor(Kleurwaarde kleur)
{
    const Rgb rgb = naarRgb(kleur);
    return QColor(rgb.r, rgb.g, rgb.b);
}

// Paints the shapes of a drawing in picture pixels.
class Schilder final : public Vectorlezer {
public:
    explicit Schilder(QPainter& schilder) : schilder_(schilder), lettertype_(vectorLettertype()) {}

    void pad(Kleurwaarde kleur, bool gestippeld, std::span<const Punt> punten) override
    {
        // A pen is made only when the colour or the dashing differs from the line before, so a run
        // of like lines shares one.
        if (!pen_ || pen_->first != kleur || pen_->second != gestippeld) {
            QPen pen(alsQColor(kleur), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);
            // Dashes are measured in pen widths, here one pixel. The square caps add half a pixel
            // at both ends, so 2 on and 4 off shows as 3 painted and 3 open.
            if (gestippeld)
                pen.setDashPattern({2.0, 4.0});
            schilder_.setPen(pen);
            pen_.emplace(kleur, gestippeld);
        }
        // Lines run through the centres of pixels. Shifting the painter by
        // half a pixel keeps their points whole numbers, which a PDF writes
        // in half the bytes.
        if (!verschoven_) {
            schilder_.translate(0.5, 0.5);
            verschoven_ = true;
        }
        // The list is a member so that its memory serves line after line.
        punten_.resize(static_cast<qsizetype>(punten.size()));
        for (std::size_t i = 0; i < punten.size(); ++i)
            punten_[static_cast<qsizetype>(i)] = QPointF(static_cast<double>(punten[i].x), static_cast<double>(punten[i].y));
        schilder_.drawPolyline(punten_.constData(), static_cast<int>(punten_.size()));
    }

    void vlak(Kleurwaarde kleur, std::int64_t links, std::int64_t boven, std::int64_t rechts,
              std::int64_t onder) override
    {
        // With the half-pixel shift still on, the edges would fall inside pixels and antialiasing
        // would blur them.
        terug();
        // The right and bottom edges are exclusive: from 10 to 15 is 5 pixels wide, columns 10 to
        // 14.
        schilder_.fillRect(QRectF(static_cast<double>(links), static_cast<double>(boven),
                                  static_cast<double>(rechts - links), static_cast<double>(onder - boven)),
                           alsQColor(kleur));
    }

    void tekst(const Tekstopdracht& t) override
    {
        terug();
        const QRectF vak(t.vak.links, t.vak.boven, static_cast<double>(std::int64_t{t.vak.rechts} - t.vak.links),
                         static_cast<double>(std::int64_t{t.vak.onder} - t.vak.boven));
        // The box is whitened before the test for empty text, so an empty label still wipes what
        // lies under it.
        schilder_.fillRect(vak, Qt::white);
        if (t.tekst.empty())
            return;
        schilder_.save();
        // Intersecting keeps the clip of the piece that tekenPagina set; replacing it would let a
        // label run out of its piece.
        schilder_.setClipRect(vak, Qt::IntersectClip);
        schilder_.setFont(lettertype_);
        schilder_.setPen(Qt::black);
        const std::u32string tekens = zichtbareTekens(t.tekst, std::int64_t{t.vak.rechts} - t.x);
        // drawText takes the baseline, so labelBasis is added to the text's y.
        schilder_.drawText(QPointF(t.x, static_cast<double>(std::int64_t{t.y} + labelBasis)),
                           QString::fromUcs4(tekens.data(), static_cast<qsizetype>(tekens.size())));
        schilder_.restore();
        // The next line sets its pen anew.
        pen_.reset();
    }

    // Back to whole pixels, for rectangles and text.
    void terug()
    {
        if (verschoven_) {
            schilder_.translate(-0.5, -0.5);
            verschoven_ = false;
        }
    }

private:
    QPainter& schilder_;
    QFont lettertype_;
    // Whether the painter carries the half-pixel shift now. It has to agree with the painter's
    // transform, also across save and restore.
    bool verschoven_ = false;
    // Colour and dashing of the pen that pad set last; empty makes the next line set one.
    std::optional<std::pair<Kleurwaarde, bool>> pen_;
    QList<QPointF> punten_;
};

QPageSize papierMaat(Papier papier)
{
    switch (papier) {
    case Papier::A4: return QPageSize(QPageSize::A4);
    case Papier::A3: return QPageSize(QPageSize::A3);
    case Papier::A2: return QPageSize(QPageSize::A2);
    case Papier::A1: return QPageSize(QPageSize::A1);
    case Papier::A0: return QPageSize(QPageSize::A0);
    // The picture's own size is no paper; paginaMaat handles it before it gets here.
    case Papier::beeld: break;
    }
    return QPageSize(QPageSize::A4);
}

void tekenPagina(QPainter& schilder, QPagedPaintDevice& apparaat, const Tekening& tekening,
                 const Paginaopdracht& opdracht, const Pagina& pagina, bool opEigenMaat)
{
    // All measures below are picture pixels. On paper the smaller ratio wins: 800 by 400 pixels on
    // a device of 8000 by 6000 gives min(10, 15) = 10, and the height is not filled.
    const double breedte = static_cast<double>(pagina.breedte);
    const double hoogte = inhoudHoogte(opdracht, pagina);
    // On a page of the picture's own size one pixel is 1/96 inch; on paper
    // the diagram fills the page as far as it can without distortion.
    const double schaal = opEigenMaat ? apparaat.logicalDpiX() / 96.0
                                      : std::min(apparaat.width() / breedte, apparaat.height() / hoogte);
    // The painter lives through all pages, so without the reset the scale would multiply from page
    // to page.
    schilder.resetTransform();
    schilder.scale(schaal, schaal);

    if (opdracht.paginering.metKop()) {
        const QFont letter = kopLettertype();
        schilder.setFont(letter);
        schilder.setPen(Qt::black);
        schilder.drawText(QPointF(0, kopBasislijn), kopTekst(opdracht, pagina, letter));
        // From here on y = 0 is the top of the diagram, which is what doelY of the pieces counts
        // from.
        schilder.translate(0, kopHoogte);
    }

    Schilder vlak(schilder);
    // Each piece is clipped to its place, as the bitmap clips at its edges
    // the lines that run beyond them.
    for (const Stuk& stuk : pagina.stukken) {
        if (stuk.bron.links >= stuk.bron.rechts || stuk.bron.boven >= stuk.bron.onder)
            continue;
        schilder.save();
        schilder.setClipRect(QRectF(static_cast<double>(stuk.doelX), static_cast<double>(stuk.doelY),
                                        static_cast<double>(stuk.bron.rechts - stuk.bron.links),
                                        static_cast<double>(stuk.bron.onder - stuk.bron.boven)));
        // Set after the clip, which is in page coordinates. The piece's top-left corner lands on
        // its place: with bron.links 300 and doelX 40 the shift is -260, so x = 300 is drawn at
        // 40.
        schilder.translate(static_cast<double>(stuk.doelX - stuk.bron.links),
                           static_cast<double>(stuk.doelY - stuk.bron.boven));
        doorloopTekening(tekening, vlak, stuk.bron);
        // Must come before restore. That takes the shift out of the painter but not out of the
        // flag, and the lines of the next piece would then go unshifted.
        vlak.terug();
        schilder.restore();
    }
}

} // namespace

QFont vectorLettertype()
{
    QFont letter(QString::fromUtf8(labelFamilie.data(), static_cast<qsizetype>(labelFamilie.size())));
    letter.setPixelSize(labelPixels);
    // Unhinted glyphs are not fitted to a pixel grid, so they keep their proportions at the
    // device's scale.
    letter.setHintingPreference(QFont::PreferNoHinting);
    return letter;
}

QString alsQString(std::string_view labelBytes)
{
    const std::u32string tekens = decodeerLabel(labelBytes);
    return QString::fromUcs4(tekens.data(), static_cast<qsizetype>(tekens.size()));
}

QFont kopLettertype()
{
    QFont letter = vectorLettertype();
    letter.setPixelSize(kopLetter);
    return letter;
}

QString kopTekst(const Paginaopdracht& opdracht, const Pagina& pagina, const QFont& letter)
{
    QString kop = alsQString(opdracht.titel);
    // The gap separates the title from the time range, so without a title there is none.
    if (!kop.isEmpty())
        kop += QStringLiteral("   ");
    kop += QString::fromUtf8(paginaBereik(pagina));
    // The font's size and the page's width are both picture pixels, so they compare without the
    // device's scale. Cutting in the middle keeps the start of the title and the end of the time
    // range.
    return QFontMetricsF(letter).elidedText(kop, Qt::ElideMiddle, static_cast<double>(pagina.breedte));
}

double inhoudHoogte(const Paginaopdracht& opdracht, const Pagina& pagina)
{
    return static_cast<double>(pagina.hoogte) + (opdracht.paginering.metKop() ? kopHoogte : 0.0);
}

QPageLayout paginaIndeling(const Paginaopdracht& opdracht, const Pagina& pagina)
{
    // Portrait also when the picture is wider than high: the size already has width and height in
    // place, and landscape would swap them.
    if (opdracht.paginering.papier == Papier::beeld)
        return QPageLayout(paginaMaat(opdracht, pagina), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    return QPageLayout(paginaMaat(opdracht, pagina),
                       opdracht.paginering.liggend ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(papierMarge, papierMarge, papierMarge, papierMarge), QPageLayout::Millimeter);
}

QPageSize paginaMaat(const Paginaopdracht& opdracht, const Pagina& pagina)
{
    // For the picture's own size, 361 pixels are 270.75 points, rounded up to 271. ExactMatch
    // keeps Qt from taking a standard paper of nearly that size instead.
    if (opdracht.paginering.papier != Papier::beeld)
        return papierMaat(opdracht.paginering.papier);
    // 96 pixels per inch is 0.75 point per pixel. A PDF page has whole
    // points, so it is rounded up: at most a pixel of white on the right and
    // at the bottom.
    return QPageSize(QSizeF(std::ceil(static_cast<double>(pagina.breedte) * 0.75),
                            std::ceil(inhoudHoogte(opdracht, pagina) * 0.75)),
                     QPageSize::Point, QString(), QPageSize::ExactMatch);
}

void tekenPaginas(QPagedPaintDevice& apparaat, const Tekening& tekening, const Paginaopdracht& opdracht,
                  bool eigenPapier)
{
    // The layout below reads the first page, so an order without pages must stop here.
    if (opdracht.paginas.empty())
        return;
    // The first page exists as soon as the painter begins, so its layout has to be set before
    // that; later layouts go before newPage for the same reason.
    if (eigenPapier)
        apparaat.setPageLayout(paginaIndeling(opdracht, opdracht.paginas[0]));
    QPainter schilder;
    if (!schilder.begin(&apparaat))
        return;
    schilder.setRenderHint(QPainter::Antialiasing);
    schilder.setRenderHint(QPainter::TextAntialiasing);
    // When the user chose the printer's page, even a picture-sized order is fitted to that page.
    const bool opEigenMaat = eigenPapier && opdracht.paginering.papier == Papier::beeld;
    for (std::size_t i = 0; i < opdracht.paginas.size(); ++i) {
        if (i > 0) {
            if (eigenPapier)
                apparaat.setPageLayout(paginaIndeling(opdracht, opdracht.paginas[i]));
            apparaat.newPage();
        }
        tekenPagina(schilder, apparaat, tekening, opdracht, opdracht.paginas[i], opEigenMaat);
    }
    schilder.end();
}

} // namespace tijdweg
