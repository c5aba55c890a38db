/*
 * Turns label text into masks with one byte per pixel, 1 for ink and 0 for background. The font is
 * chosen once and used for both measuring and drawing, so widths and ink agree. maakMasker
 * measures a string and leaves the drawing to inktVan, while tekensVoor measures growing prefixes
 * to find how much of a long text is worth laying out. Two free functions filter Qt's messages and
 * copy a surface into a QImage.
 */
#include "qtglyph/QtGlyphbron.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <iostream>

namespace tijdweg {

namespace {

QString familie()
{
    // The static runs the lambda once, so the font file is registered a single time; a file that
    // fails to load (id below 0) falls through to the default.
    static const QString gekozen = [] {
        if (QFile::exists(labelLettertypebestand())) {
            const int id = QFontDatabase::addApplicationFont(labelLettertypebestand());
            const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
            if (!families.isEmpty())
                return families.first();
        }
        return QStringLiteral("DejaVu Sans");
    }();
    return gekozen;
}

} // namespace

const char* labelLettertypebestand()
{
    return TIJDWEG_LABELLETTERTYPE;
}

QFont labelLettertype()
{
    QFont font(familie());
    // 8 points at 96 dpi: 11 pixels of character height.
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QtGlyphbron::QtGlyphbron() : lettertype_(labelLettertype()) {}

Tekstmasker QtGlyphbron::maakMasker(std::u32string_view tekst)
{
    const QString qtekst = QString::fromUcs4(tekst.data(), static_cast<qsizetype>(tekst.size()));
    return inktVan(qtekst, QFontMetrics(lettertype_).horizontalAdvance(qtekst) + 2, 0);
}

std::size_t QtGlyphbron::tekensVoor(std::u32string_view tekst, std::int64_t breedte)
{
    // Ever longer beginnings of the text are measured, so that the work
    // grows with what shows, not with the text.
    // Right-to-left text shows its end first: it is laid out whole.
    for (const char32_t c : tekst) {
        const QChar::Direction richting = QChar::direction(c);
        if (richting == QChar::DirR || richting == QChar::DirAL || richting == QChar::DirRLE ||
            richting == QChar::DirRLO || richting == QChar::DirRLI)
            return tekst.size();
    }
    const QFontMetrics maten(lettertype_);
    // With 1000 characters, prefixes of 64, 128, 256 and 512 are tried; if none is wide enough,
    // the whole length is returned.
    for (std::size_t n = 64; n < tekst.size(); n *= 2) {
        const QString begin = QString::fromUcs4(tekst.data(), static_cast<qsizetype>(n));
        if (maten.horizontalAdvance(begin) > breedte + glyphUitloop)
            return n;
    }
    return tekst.size();
}

Tekstmasker QtGlyphbron::inktVan(const QString& tekst, int breedte, int penX) const
{
    const QFontMetrics maten(lettertype_);
    Tekstmasker masker;
    // At least one pixel each way: a QImage without width or height is null and cannot be painted
    // on.
    masker.breedte = std::max(1, breedte);
    masker.hoogte = std::max(1, maten.height());
    QImage beeld(masker.breedte, masker.hoogte, QImage::Format_RGB32);
    beeld.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter schilder(&beeld);
        schilder.setRenderHint(QPainter::TextAntialiasing, false);
        schilder.setRenderHint(QPainter::Antialiasing, false);
        schilder.setFont(lettertype_);
        schilder.setPen(Qt::black);
        // drawText takes the baseline as y, so the ascent puts the top of the line at row 0.
        schilder.drawText(penX, maten.ascent(), tekst);
    }
    masker.inkt.resize(static_cast<std::size_t>(masker.breedte) * masker.hoogte);
    for (int y = 0; y < masker.hoogte; ++y) {
        const auto* rij = reinterpret_cast<const QRgb*>(beeld.constScanLine(y));
        for (int x = 0; x < masker.breedte; ++x)
            masker.inkt[static_cast<std::size_t>(y) * masker.breedte + x] = qGray(rij[x]) < 128 ? 1 : 0;
    }
    return masker;
}

void meldAlleenEchteFouten()
{
    // Qt still aborts after a fatal message once this handler returns.
    qInstallMessageHandler([](QtMsgType soort, const QMessageLogContext&, const QString& tekst) {
        if (soort == QtCriticalMsg || soort == QtFatalMsg)
            std::cerr << tekst.toStdString() << '\n';
    });
}

QImage naarQImage(const Oppervlak& oppervlak)
{
    QImage beeld(oppervlak.breedte(), oppervlak.hoogte(), QImage::Format_BGR888);
    // Copied row by row because QImage pads its rows to 4 bytes: 5 pixels of 3 bytes take 16, not
    // 15.
    for (int y = 0; y < oppervlak.hoogte(); ++y)
        std::memcpy(beeld.scanLine(y), oppervlak.rij(y), oppervlak.rijLengte());
    return beeld;
}

} // namespace tijdweg
