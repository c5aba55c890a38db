/*
 * Turns lines of text into PDF text operators and gathers, face by face, the glyphs they show. Qt
 * lays out a text and splits it into runs of one face; each run looks up its face, trades Qt's
 * glyph numbers for the face's own codes and places the glyphs by comparing Qt's positions with
 * where a PDF reader's pen would be. Faces that cannot be embedded are drawn as filled outlines
 * instead. The codes, widths and characters collected on the way become the font objects, so these
 * are written after the last text has been set.
 */
#include "qtglyph/Pdftekst.h"

#include "qtglyph/Pdfbestand.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace tijdweg {

namespace {

// UTF-16BE in hex; false, writing nothing, for a text with a character
// UTF-16 cannot hold.
bool utf16Hex(std::string& uit, std::u32string_view tekens)
{
    if (!std::all_of(tekens.begin(), tekens.end(), inUtf16))
        return false;
    pdfUtf16Hex(uit, tekens);
    return true;
}

// Six capitals that tell this subset from others of the same face.
std::string subsetLabel(const std::vector<std::uint32_t>& glyphs)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const std::uint32_t g : glyphs) {
        // Glyphs are mixed in by code order, so the same glyphs met in the same order give the
        // same label.
        h ^= g;
        h *= 1099511628211ull;
    }
    std::string label;
    for (int i = 0; i < 6; ++i) {
        // Each round takes the lowest base-26 digit of the hash as a letter and then drops it.
        label += static_cast<char>('A' + h % 26);
        h /= 26;
    }
    return label;
}

std::u32string alsUcs4(const QString& tekst)
{
    std::u32string uit;
    uit.reserve(static_cast<std::size_t>(tekst.size()));
    for (const char32_t c : tekst.toUcs4())
        uit += c;
    return uit;
}

// A glyph's outline as a path of the content, moved to (x, y).
void omtrek(std::string& inhoud, const QPainterPath& pad, double x, double y)
{
    for (int i = 0; i < pad.elementCount(); ++i) {
        const QPainterPath::Element e = pad.elementAt(i);
        const auto punt = [&](const QPainterPath::Element& p) {
            pdfGetal(inhoud, x + p.x, 3);
            inhoud += ' ';
            pdfGetal(inhoud, y + p.y, 3);
            inhoud += ' ';
        };
        // Qt stores a cubic curve as three elements in a row: two control points and the end
        // point. They go out together as one c operator, and the index skips the two already used.
        if (e.type == QPainterPath::CurveToElement && i + 2 < pad.elementCount()) {
            punt(e);
            punt(pad.elementAt(i + 1));
            punt(pad.elementAt(i + 2));
            inhoud += "c\n";
            i += 2;
        } else {
            punt(e);
            inhoud += e.type == QPainterPath::MoveToElement ? "m\n" : "l\n";
        }
    }
    // A glyph without an outline, such as a space, gets no fill operator, as there is no path to
    // paint.
    if (!pad.isEmpty())
        inhoud += "f\n";
}

} // namespace

Pdflettertype::Pdflettertype(const QRawFont& font, Pdfbestand& bestand, int index)
    : face_([&font](const char* tag) { return font.fontTable(tag).toStdString(); })
{
    // The number stays 0, which is what ingebed() tests. The lists by code stay empty as well, so
    // code() and breedte() are only for an embedded face.
    if (!face_.bruikbaar())
        return;
    // Reserved now, though the object is written last, so that pages can refer to the font before
    // its glyphs are known.
    nummer_ = bestand.reserveer();
    naam_ = std::to_string(index);
    naam_.insert(naam_.begin(), 'F');
    postscriptNaam_ = face_.postscriptNaam;
    if (postscriptNaam_.empty()) {
        // Only ASCII letters and digits are taken from the family name, as spaces and delimiters
        // would break a PDF name.
        for (const QChar c : font.familyName())
            if (c.isLetterOrNumber() && c.unicode() < 128)
                postscriptNaam_ += static_cast<char>(c.unicode());
        if (postscriptNaam_.empty())
            postscriptNaam_ = "Face";
    }
    // Code 0 is the face's missing glyph.
    code(0);
}

// Gives a glyph its code on first use and the same code after that. The lists of glyphs, widths
// and characters grow together, so a code is an index into each of them.
std::uint16_t Pdflettertype::code(std::uint32_t glyph)
{
    const auto gevonden = codes_.find(glyph);
    if (gevonden != codes_.end())
        return gevonden->second;
    // Past the face's glyphs, or past what two bytes can number: the missing glyph.
    if (glyph >= face_.aantalGlyphs() || glyphs_.size() >= 0xFFFF)
        return 0;
    const auto nieuw = static_cast<std::uint16_t>(glyphs_.size());
    codes_.emplace(glyph, nieuw);
    glyphs_.push_back(glyph);
    // Rounded to three decimals of a thousandth of the em, the precision /W is written with, so
    // that zet moves its pen by the width a reader uses. An advance of 1229 units in an em of 2048
    // gives 600.098.
    breedtes_.push_back(std::round(face_.voortgang(glyph) * 1000000.0 / face_.eenhedenPerEm()) / 1000.0);
    tekens_.emplace_back();
    return nieuw;
}

void Pdflettertype::zetTekens(std::uint16_t code, std::u32string_view tekens)
{
    // One glyph can serve two characters, for instance a space and a no-break space. The first
    // keeps the code; a text with the other then no longer matches its glyphs and carries its own
    // text along, see zet.
    if (tekens_[code].empty())
        tekens_[code] = tekens;
}

void Pdflettertype::schrijf(Pdfbestand& bestand) const
{
    if (!ingebed())
        return;
    const int cidFont = bestand.reserveer();
    const int beschrijving = bestand.reserveer();
    const int bestandFont = bestand.reserveer();
    const int unicode = bestand.reserveer();
    const std::string naam = subsetLabel(glyphs_) + '+' + postscriptNaam_;
    const double schaal = 1000.0 / face_.eenhedenPerEm();
    // Font units become whole thousandths of the em: 1900 in an em of 2048 gives 928.
    const auto eenheden = [schaal](std::string& uit, double waarde) { pdfGetal(uit, waarde * schaal, 0); };

    std::string d = "<< /Type /Font /Subtype /Type0 /BaseFont /" + naam + " /Encoding /Identity-H /DescendantFonts [";
    pdfGetal(d, std::int64_t{cidFont});
    d += " 0 R] /ToUnicode ";
    pdfGetal(d, std::int64_t{unicode});
    d += " 0 R >>";
    bestand.object(nummer_, d);

    d = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + naam +
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ";
    pdfGetal(d, std::int64_t{beschrijving});
    // With the Identity map a code is itself the glyph's index in the embedded font, which is why
    // the subset below is made from the glyphs in code order. The widths are one run starting at
    // code 0.
    d += " 0 R /CIDToGIDMap /Identity /W [0 [";
    for (std::size_t i = 0; i < breedtes_.size(); ++i) {
        if (i > 0)
            d += i % 16 == 0 ? '\n' : ' ';
        pdfGetal(d, breedtes_[i], 3);
    }
    d += "]] >>";
    bestand.object(cidFont, d);

    // Symbolic: its glyphs are found by code, not by a standard encoding.
    int vlaggen = 4;
    // In the descriptor's flags, 1 means fixed pitch and 64 italic.
    if (face_.vasteBreedte)
        vlaggen |= 1;
    if (face_.hellingshoek != 0)
        vlaggen |= 64;
    d = "<< /Type /FontDescriptor /FontName /" + naam + " /Flags ";
    pdfGetal(d, std::int64_t{vlaggen});
    d += " /FontBBox [";
    eenheden(d, face_.xMin);
    d += ' ';
    eenheden(d, face_.yMin);
    d += ' ';
    eenheden(d, face_.xMax);
    d += ' ';
    eenheden(d, face_.yMax);
    d += "] /ItalicAngle ";
    // An angle in degrees, so it is not scaled like its neighbours.
    pdfGetal(d, face_.hellingshoek, 2);
    d += " /Ascent ";
    eenheden(d, face_.stijging);
    d += " /Descent ";
    eenheden(d, face_.daling);
    d += " /CapHeight ";
    eenheden(d, face_.hoofdletter);
    d += " /StemV 80 /FontFile2 ";
    pdfGetal(d, std::int64_t{bestandFont});
    d += " 0 R >>";
    bestand.object(beschrijving, d);

    const std::string deel = face_.deel(glyphs_);
    // Length1 is the font's size before compression, unlike the stream's own /Length.
    d = "/Length1 ";
    pdfGetal(d, static_cast<std::int64_t>(deel.size()));
    bestand.stroom(bestandFont, d, deel, 9);

    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::string> regels;
    for (std::size_t i = 0; i < tekens_.size(); ++i) {
        std::string regel = "<";
        pdfHex4(regel, static_cast<std::uint32_t>(i));
        regel += "> <";
        // A code without characters, or with ones UTF-16 cannot hold, is left out of the map; the
        // half-built line is dropped.
        if (tekens_[i].empty() || !utf16Hex(regel, tekens_[i]))
            continue;
        regel += ">\n";
        regels.push_back(std::move(regel));
    }
    // At most a hundred to a block.
    for (std::size_t i = 0; i < regels.size(); i += 100) {
        // 250 lines make blocks of 100, 100 and 50.
        const std::size_t n = std::min<std::size_t>(100, regels.size() - i);
        pdfGetal(cmap, static_cast<std::int64_t>(n));
        cmap += " beginbfchar\n";
        for (std::size_t j = i; j < i + n; ++j)
            cmap += regels[j];
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    bestand.stroom(unicode, {}, cmap, 9);
}

Pdflettertype& Pdftekst::voor(const QRawFont& font)
{
    // Faces of one name are told apart by their head table, which holds
    // their version and the dates they were made.
    const QString sleutel = font.familyName() + QLatin1Char('\n') + font.styleName() + QLatin1Char('\n') +
                            QString::number(font.weight()) + QLatin1Char('\n') + QString::number(font.style()) +
                            QLatin1Char('\n') + QString::fromLatin1(font.fontTable("head").toHex());
    // A reference into the hash: a face not seen before starts as null and is filled in below, so
    // the next run with the same key finds it.
    Pdflettertype*& lettertype = perFace_[sleutel];
    if (!lettertype) {
        // Only embedded faces count towards the name, so those run F1, F2 and on without gaps,
        // even when a face drawn as shapes came between.
        int ingebed = 1;
        for (const auto& l : lettertypen_)
            ingebed += l->ingebed() ? 1 : 0;
        // Held by pointer, so a face keeps its address when the list grows; the hash and the
        // callers' lists of used faces point to it.
        lettertypen_.push_back(std::make_unique<Pdflettertype>(font, bestand_, ingebed));
        lettertype = lettertypen_.back().get();
    }
    return *lettertype;
}

void Pdftekst::zet(std::string& inhoud, const QString& tekst, const QFont& letter, double x, double basislijn,
                   std::vector<const Pdflettertype*>& gebruikt)
{
    if (tekst.isEmpty())
        return;
    // As QPainter::drawText lays out a line of text: left to right from
    // its point, whatever the direction of its characters.
    QTextLayout opmaak(tekst, letter);
    QTextOption optie(Qt::AlignLeft);
    optie.setWrapMode(QTextOption::NoWrap);
    optie.setTextDirection(Qt::LeftToRight);
    opmaak.setTextOption(optie);
    opmaak.beginLayout();
    const QTextLine regel = opmaak.createLine();
    opmaak.endLayout();
    if (!regel.isValid())
        return;
    // Glyph positions count from the layout's origin, so this puts the line's baseline at
    // basislijn: with an ascent of 12, a line at 0 and a baseline of 100 it is 88, and a glyph at
    // 12 lands on 100.
    const double boven = basislijn - regel.ascent() - regel.y();

    const std::u32string tekens = alsUcs4(tekst);
    std::u32string gezet;  // the characters of the glyphs as the PDF maps them
    bool alleenTekst = true;
    std::string opdrachten;
    for (const QGlyphRun& run : opmaak.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> plekken = run.positions();
        Pdflettertype& lettertype = voor(font);
        if (!lettertype.ingebed()) {
            alleenTekst = false;
            // Outlines go straight into the content, ahead of the text block that is still being
            // collected, because paths may not stand between BT and ET.
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                omtrek(inhoud, font.pathForGlyph(glyphs[i]), x + plekken[i].x(), boven + plekken[i].y());
            continue;
        }
        if (std::find(gebruikt.begin(), gebruikt.end(), &lettertype) == gebruikt.end())
            gebruikt.push_back(&lettertype);

        // The characters a glyph stands for: those the face maps to it.
        const std::unordered_set<quint32> inRun(glyphs.begin(), glyphs.end());
        std::unordered_set<char32_t> gezien;
        // This runs before the glyphs are written, since their characters are read back below to
        // see whether they spell the text. Every distinct character of the text is tried, also
        // those of other runs, but only a glyph present in this run is mapped. A ligature is no
        // character's nominal glyph, so it usually stays without characters.
        for (const char32_t c : tekens) {
            if (!gezien.insert(c).second)
                continue;
            const QList<quint32> nominaal = font.glyphIndexesForString(QString::fromUcs4(&c, 1));
            if (nominaal.size() == 1 && nominaal[0] != 0 && inRun.contains(nominaal[0]))
                lettertype.zetTekens(lettertype.code(nominaal[0]), std::u32string_view(&c, 1));
        }

        const double grootte = font.pixelSize();
        opdrachten += '/';
        opdrachten += lettertype.naam();
        opdrachten += ' ';
        pdfGetal(opdrachten, grootte, 4);
        opdrachten += " Tf\n";
        double pen = 0;      // where the next glyph goes without a shift
        // NaN differs from every number, so the first glyph always sets a position, and a run
        // without glyphs leaves no array to close.
        double hoogte = NAN; // the baseline of the glyphs so far
        bool open = false;   // within a hex string
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const double gx = x + plekken[i].x();
            const double gy = boven + plekken[i].y();
            if (gy != hoogte) {
                if (!std::isnan(hoogte))
                    opdrachten += open ? ">] TJ\n" : "] TJ\n";
                // The text space's y runs up, against the page's.
                opdrachten += "1 0 0 -1 ";
                pdfGetal(opdrachten, gx, 4);
                opdrachten += ' ';
                pdfGetal(opdrachten, gy, 4);
                opdrachten += " Tm [";
                // Tm sets an absolute position, so the pen starts exactly at this glyph and no
                // shift is needed for it.
                hoogte = gy;
                pen = gx;
                open = false;
            }
            // A shift in thousandths of the em, against the direction of writing.
            const double verschuiving = std::round((pen - gx) * 1000.0 / grootte * 1000.0) / 1000.0;
            if (verschuiving != 0) {
                if (open)
                    opdrachten += '>';
                pdfGetal(opdrachten, verschuiving, 3);
                open = false;
                // The pen moves by the rounded shift, as the reader's does, so the rounding left
                // over is made up at the next glyph and does not add up along the line.
                pen -= verschuiving * grootte / 1000.0;
            }
            if (!open)
                opdrachten += '<';
            open = true;
            const std::uint16_t code = lettertype.code(glyphs[i]);
            pdfHex4(opdrachten, code);
            pen += lettertype.breedte(code) * grootte / 1000.0;
            gezet += lettertype.tekens(code);
        }
        if (!std::isnan(hoogte))
            opdrachten += open ? ">] TJ\n" : "] TJ\n";
    }
    // True when every run was drawn as shapes: no text block or span is opened.
    if (opdrachten.empty())
        return;
    // Where the glyphs do not spell the text (glyphs for several characters,
    // right-to-left text, characters the face lacks), a reader takes the
    // text itself.
    const bool echteTekst = alleenTekst && gezet == tekens;
    if (!echteTekst) {
        inhoud += "/Span << /ActualText <FEFF";
        std::u32string schoon = tekens;
        for (char32_t& c : schoon)
            if (!inUtf16(c))
                c = 0xFFFD;
        // The replacement above leaves only characters UTF-16 can hold, so this cannot fail and
        // leave the string empty.
        utf16Hex(inhoud, schoon);
        inhoud += "> >> BDC\n";
    }
    inhoud += "BT\n";
    inhoud += opdrachten;
    inhoud += "ET\n";
    if (!echteTekst)
        inhoud += "EMC\n";
}

void Pdftekst::schrijf()
{
    // A face drawn as shapes writes nothing here.
    for (const auto& lettertype : lettertypen_)
        lettertype->schrijf(bestand_);
}

} // namespace tijdweg
