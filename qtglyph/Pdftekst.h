#pragma once

#include "qtglyph/Truetype.h"

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tijdweg {

class Pdfbestand;

// One face of a PDF's text, embedded as a Type 0 font with only the glyphs
// the pages show, numbered in the order they were first shown; their codes
// are their numbers (Identity-H), their characters in a ToUnicode map. A
// face that cannot be embedded (no TrueType outlines, or a licence that
// forbids it) has its glyphs drawn as shapes instead.
class Pdflettertype {
public:
    Pdflettertype(const QRawFont& font, Pdfbestand& bestand, int index);

    bool ingebed() const { return nummer_ != 0; }
    // The font's object and its name among a page's resources ("F1").
    int nummer() const { return nummer_; }
    const std::string& naam() const { return naam_; }

    // The code of a glyph of the face, adding it.
    std::uint16_t code(std::uint32_t glyph);
    // A code's advance in thousandths of the em, as the PDF gives it.
    double breedte(std::uint16_t code) const { return breedtes_[code]; }
    // The characters a code stands for; the first ones given stay.
    const std::u32string& tekens(std::uint16_t code) const { return tekens_[code]; }
    void zetTekens(std::uint16_t code, std::u32string_view tekens);

    // The font's objects, with the glyphs shown so far.
    void schrijf(Pdfbestand& bestand) const;

private:
    Truetype face_;
    int nummer_ = 0;
    std::string naam_;
    std::string postscriptNaam_;
    std::vector<std::uint32_t> glyphs_;  // by code
    std::vector<double> breedtes_;
    std::vector<std::u32string> tekens_;
    std::unordered_map<std::uint32_t, std::uint16_t> codes_;
};

// The text of a PDF's pages: laid out by Qt as QPainter lays it out, in the
// faces Qt chooses for its characters, written as text operators.
class Pdftekst {
public:
    explicit Pdftekst(Pdfbestand& bestand) : bestand_(bestand) {}

    // Writes `tekst` in `letter` into the content `inhoud` in the fill
    // colour, its baseline starting at (x, basislijn) in a space whose y
    // runs down. The faces it used are added to `gebruikt`, once each.
    void zet(std::string& inhoud, const QString& tekst, const QFont& letter, double x, double basislijn,
             std::vector<const Pdflettertype*>& gebruikt);

    // The embedded faces' objects, once every page is written.
    void schrijf();

private:
    Pdflettertype& voor(const QRawFont& font);
    // The work of zet, without looking for a text set before.
    void zetOpnieuw(std::string& inhoud, const QString& tekst, const QFont& letter, double x, double basislijn,
                    std::vector<const Pdflettertype*>& gebruikt);

    // What a text wrote at a place, and the faces it used, by text, face
    // and place.
    struct Gezet {
        std::string inhoud;
        std::vector<const Pdflettertype*> lettertypen;
    };
    std::unordered_map<std::string, Gezet> gezet_;

    Pdfbestand& bestand_;
    std::vector<std::unique_ptr<Pdflettertype>> lettertypen_;
    QHash<QString, Pdflettertype*> perFace_;
};

} // namespace tijdweg
