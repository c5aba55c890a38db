/*
 * Writes a recorded drawing as SVG text. schrijfSvg lets a Svgschrijver put down the header, then
 * has doorloopTekening hand it titles, paths, bands and texts, and last closes the document with
 * eind(). Everything is appended to one string, which goes to the caller's function in pieces, so
 * a large picture need not be held whole. The colour group left open between paths is shared
 * state: whatever is not a path of that colour must close it first.
 */
#include "diagram/Svg.h"

#include "diagram/Glyphbron.h"
#include "diagram/Paden.h"
#include "diagram/Veiligbestand.h"

#include <charconv>
#include <optional>

namespace tijdweg {

namespace {

// A threshold and not a maximum: the size is tested after an element is complete, so a piece can
// be somewhat longer.
constexpr std::size_t stukGrootte = std::size_t{1} << 20;

void getal(std::string& uit, std::int64_t waarde)
{
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion always fits.
    char buffer[24];
    const auto [eind, fout] = std::to_chars(buffer, buffer + sizeof buffer, waarde);
    uit.append(buffer, eind);
}

// A pixel's centre on the axis: the coordinate plus a half.
void midden(std::string& uit, std::int64_t waarde)
{
    if (waarde < 0) {
        // -3 + 0.5 is -2.5
        uit += '-';
        // The whole part is one less than the magnitude: -3 gives "-2" and then ".5". For -1 it
        // would be zero and is left out, giving "-.5".
        if (waarde != -1)
            getal(uit, -waarde - 1);
    } else {
        getal(uit, waarde);
    }
    uit += ".5";
}

void kleur(std::string& uit, Kleurwaarde waarde)
{
    static constexpr char hex[] = "0123456789abcdef";
    const Rgb rgb = naarRgb(waarde);
    uit += '#';
    for (const std::uint8_t deel : {rgb.r, rgb.g, rgb.b}) {
        // High half first: 0xa5 becomes "a5", and a zero half still gives its digit, so a colour
        // always has six.
        uit += hex[deel >> 4];
        uit += hex[deel & 15];
    }
}

// Encodes without checking, so surrogates and values above 0x10FFFF must be replaced beforehand,
// as alsXml does. Example: U+20AC takes the three-byte branch and gives E2 82 AC.
void utf8(std::string& uit, char32_t c)
{
    if (c < 0x80) {
        uit += static_cast<char>(c);
    } else if (c < 0x800) {
        uit += static_cast<char>(0xC0 | (c >> 6));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        uit += static_cast<char>(0xE0 | (c >> 12));
        uit += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        uit += static_cast<char>(0xF0 | (c >> 18));
        uit += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        uit += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    }
}

class Svgschrijver final : public Vectorlezer {
public:
    explicit Svgschrijver(const std::function<void(std::string_view)>& uit) : uit_(uit) {}

    void begin(const Tekening& tekening)
    {
        const Afmeting maat = tekening.grootte();
        tekst_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
        getal(tekst_, maat.breedte);
        tekst_ += "\" height=\"";
        getal(tekst_, maat.hoogte);
        tekst_ += "\" viewBox=\"0 0 ";
        getal(tekst_, maat.breedte);
        tekst_ += ' ';
        getal(tekst_, maat.hoogte);
        tekst_ += "\" font-family=\"";
        tekst_ += labelFamilie;
        tekst_ += ",Arial,Helvetica,sans-serif\" font-size=\"";
        getal(tekst_, labelPixels);
        // Lines are one pixel wide and end square half a pixel beyond their
        // last centre, so that they cover the pixels the bitmap colours.
        tekst_ += "\" fill=\"none\" stroke-linecap=\"square\" stroke-linejoin=\"round\" xml:space=\"preserve\">\n"
                  "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    }

    // Hands over what is left, however little; a picture smaller than one piece reaches the caller
    // only here.
    void eind()
    {
        sluitGroep();
        tekst_ += "</svg>\n";
        uit_(tekst_);
        tekst_.clear();
    }

    // Needs at least one point, since the first is read unasked. That one is absolute, at a
    // pixel's centre; the rest are steps from the point before, in which the halves cancel and
    // whole numbers remain. Points (10,20), (15,17), (12,17) give "M10.5 20.5l5-3-3 0".
    void pad(Kleurwaarde k, bool gestippeld, std::span<const Punt> punten) override
    {
        // Paths of one colour share a group that gives their stroke.
        if (groep_ != k) {
            sluitGroep();
            tekst_ += "<g stroke=\"";
            kleur(tekst_, k);
            tekst_ += "\">\n";
            groep_ = k;
        }
        // The square caps lengthen each dash by half a pixel at both ends, so "2 4" shows as three
        // pixels on and three off.
        tekst_ += gestippeld ? "<path stroke-dasharray=\"2 4\" d=\"M" : "<path d=\"M";
        midden(tekst_, punten[0].x);
        tekst_ += ' ';
        midden(tekst_, punten[0].y);
        tekst_ += 'l';
        for (std::size_t i = 1; i < punten.size(); ++i) {
            const std::int64_t dx = punten[i].x - punten[i - 1].x;
            const std::int64_t dy = punten[i].y - punten[i - 1].y;
            // A minus sign already separates two numbers, so a space is needed only before a value
            // that is not negative; the first follows the "l" directly.
            if (i > 1 && dx >= 0)
                tekst_ += ' ';
            getal(tekst_, dx);
            if (dy >= 0)
                tekst_ += ' ';
            getal(tekst_, dy);
        }
        if (titel_.empty()) {
            tekst_ += "\"/>\n";
        } else {
            // A browser shows the service's name over its path.
            tekst_ += "\"><title>";
            tekst_ += alsXmlTekst(titel_);
            tekst_ += "</title></path>\n";
        }
        leeg();
    }

    // Holds for every path that follows until the next call; an empty title ends it.
    void titel(std::string_view titel) override { titel_ = titel; }

    // The right and lower edges are exclusive: from 3 to 7 is four pixels wide. The group is
    // closed first because a rectangle inside it would inherit its stroke and get an outline.
    void vlak(Kleurwaarde k, std::int64_t links, std::int64_t boven, std::int64_t rechts, std::int64_t onder) override
    {
        sluitGroep();
        rechthoek(links, boven, rechts - links, onder - boven, k);
        tekst_ += '\n';
        leeg();
    }

    void tekst(const Tekstopdracht& t) override
    {
        sluitGroep();
        // Widened before subtracting, as the difference of two 32-bit coordinates may not fit in
        // 32 bits.
        const std::int64_t breedte = std::int64_t{t.vak.rechts} - t.vak.links;
        const std::int64_t hoogte = std::int64_t{t.vak.onder} - t.vak.boven;
        // A viewport of its own clips the text to its box, as the bitmap does.
        tekst_ += "<svg x=\"";
        getal(tekst_, t.vak.links);
        tekst_ += "\" y=\"";
        getal(tekst_, t.vak.boven);
        tekst_ += "\" width=\"";
        getal(tekst_, breedte);
        tekst_ += "\" height=\"";
        getal(tekst_, hoogte);
        tekst_ += "\">";
        rechthoek(0, 0, breedte, hoogte, clWhite);
        if (!t.tekst.empty()) {
            tekst_ += "<text x=\"";
            // Positions inside the nested viewport count from the box's corner, so the corner is
            // subtracted from both.
            getal(tekst_, std::int64_t{t.x} - t.vak.links);
            tekst_ += "\" y=\"";
            // SVG places text by its baseline, while t.y is the top of the character cell;
            // labelBasis bridges the two.
            getal(tekst_, std::int64_t{t.y} + labelBasis - t.vak.boven);
            tekst_ += "\" fill=\"#000\">";
            tekst_ += alsXml(zichtbareTekens(t.tekst, std::int64_t{t.vak.rechts} - t.x));
            tekst_ += "</text>";
        }
        tekst_ += "</svg>\n";
        leeg();
    }

private:
    void rechthoek(std::int64_t x, std::int64_t y, std::int64_t breedte, std::int64_t hoogte, Kleurwaarde k)
    {
        tekst_ += "<rect x=\"";
        getal(tekst_, x);
        tekst_ += "\" y=\"";
        getal(tekst_, y);
        tekst_ += "\" width=\"";
        getal(tekst_, breedte);
        tekst_ += "\" height=\"";
        getal(tekst_, hoogte);
        tekst_ += "\" fill=\"";
        kleur(tekst_, k);
        tekst_ += "\"/>";
    }

    void sluitGroep()
    {
        if (groep_) {
            tekst_ += "</g>\n";
            groep_.reset();
        }
    }

    // Called after a complete element, so a piece never ends inside a tag, though a group may
    // still be open. The receiver must use the piece before it returns, because the string is
    // cleared right after.
    void leeg()
    {
        if (tekst_.size() >= stukGrootte) {
            uit_(tekst_);
            tekst_.clear();
        }
    }

    // A reference, so the function must outlive the writer.
    const std::function<void(std::string_view)>& uit_;
    std::string tekst_;
    std::string titel_;  // of the paths now handed on
    // Empty while no group is open.
    std::optional<Kleurwaarde> groep_;
};

} // namespace

std::string alsXmlTekst(std::string_view labelBytes)
{
    return alsXml(decodeerLabel(labelBytes));
}

// Control characters other than tab are replaced too, line feeds included. Quotes stay as they
// are, so the result suits element content, not an attribute's value.
std::string alsXml(std::u32string_view tekens)
{
    std::string uit;
    for (char32_t c : tekens) {
        if (c == '&')
            uit += "&amp;";
        else if (c == '<')
            uit += "&lt;";
        else if (c == '>')
            uit += "&gt;";
        else if ((c < 0x20 && c != '\t') || (c >= 0xD800 && c < 0xE000) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF)
            utf8(uit, 0xFFFD);
        else
            utf8(uit, c);
    }
    return uit;
}

void schrijfSvg(const Tekening& tekening, const std::function<void(std::string_view)>& uit)
{
    Svgschrijver schrijver(uit);
    schrijver.begin(tekening);
    doorloopTekening(tekening, schrijver, heelVenster(tekening));
    schrijver.eind();
}

std::string maakSvg(const Tekening& tekening)
{
    std::string svg;
    schrijfSvg(tekening, [&svg](std::string_view stuk) { svg += stuk; });
    return svg;
}

// bewaar() comes after the last piece; an exception while walking or writing skips it, so a
// partial picture is not put in place.
void bewaarSvg(const Tekening& tekening, const std::string& naam, Schrijfgrens grens)
{
    Veiligbestand bestand(naam, grens);
    schrijfSvg(tekening, [&bestand](std::string_view stuk) { bestand.schrijf(stuk.data(), stuk.size()); });
    bestand.bewaar();
}

} // namespace tijdweg
