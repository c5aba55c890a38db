#include "qtglyph/Pdf.h"

#include "qtglyph/Pdfbestand.h"
#include "qtglyph/Pdftekst.h"
#include "qtglyph/Vectorschilder.h"

#include "diagram/Glyphbron.h"

#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tijdweg {

namespace {

// Content is compressed in pieces of this size.
constexpr std::size_t stukGrootte = std::size_t{1} << 19;

// "r g b" of a colour, each part in 0 .. 1.
std::string kleurdelen(Kleurwaarde kleur)
{
    const Rgb rgb = naarRgb(kleur);
    std::string uit;
    for (const std::uint8_t deel : {rgb.r, rgb.g, rgb.b}) {
        if (!uit.empty())
            uit += ' ';
        // Three decimals come back to the same byte.
        pdfGetal(uit, deel / 255.0, 3);
    }
    return uit;
}

// The content one window of the drawing gave: the streams that hold it,
// and the fonts it used in the order it first used them.
struct Stukopname {
    std::vector<int> stromen;
    std::vector<const Pdflettertype*> lettertypen;
};

// Writes the shapes of a drawing into a page's content, in picture pixels.
class Pdfschilder final : public Vectorlezer {
public:
    Pdfschilder(Pdfbestand& bestand, Pdftekst& tekst, std::string& inhoud,
                std::vector<const Pdflettertype*>& gebruikt)
        : bestand_(bestand), tekst_(tekst), inhoud_(inhoud), gebruikt_(gebruikt), lettertype_(vectorLettertype())
    {
    }

    void pad(Kleurwaarde kleur, bool gestippeld, std::span<const Punt> punten) override
    {
        // Lines run through the centres of pixels: shifted by half a pixel,
        // their points are whole numbers.
        if (!verschoven_) {
            inhoud_ += "1 0 0 1 .5 .5 cm\n";
            verschoven_ = true;
        }
        if (streek_ != kleur) {
            inhoud_ += kleurVan(kleur);
            inhoud_ += " RG\n";
            streek_ = kleur;
        }
        if (stippel_ != gestippeld) {
            // With square ends each dash of 2 covers 3 pixels and each gap 3.
            inhoud_ += gestippeld ? "[2 4] 0 d\n" : "[] 0 d\n";
            stippel_ = gestippeld;
        }
        char regel[64];
        for (std::size_t i = 0; i < punten.size(); ++i) {
            char* p = std::to_chars(regel, regel + 24, punten[i].x).ptr;
            *p++ = ' ';
            p = std::to_chars(p, p + 24, punten[i].y).ptr;
            *p++ = ' ';
            *p++ = i == 0 ? 'm' : 'l';
            *p++ = '\n';
            inhoud_.append(regel, p);
        }
        inhoud_ += "S\n";
        leeg();
    }

    void vlak(Kleurwaarde kleur, std::int64_t links, std::int64_t boven, std::int64_t rechts,
              std::int64_t onder) override
    {
        terug();
        vul(kleur);
        rechthoek(links, boven, rechts - links, onder - boven);
        inhoud_ += "f\n";
        leeg();
    }

    void tekst(const Tekstopdracht& t) override
    {
        terug();
        vul(clWhite);
        const std::int64_t breedte = std::int64_t{t.vak.rechts} - t.vak.links;
        const std::int64_t hoogte = std::int64_t{t.vak.onder} - t.vak.boven;
        rechthoek(t.vak.links, t.vak.boven, breedte, hoogte);
        inhoud_ += "f\n";
        if (!t.tekst.empty()) {
            // Clipped to its box, as the bitmap's label is.
            inhoud_ += "q\n";
            rechthoek(t.vak.links, t.vak.boven, breedte, hoogte);
            inhoud_ += "W n\n0 g\n";
            const std::u32string tekens = zichtbareTekens(t.tekst, std::int64_t{t.vak.rechts} - t.x);
            const QString zichtbaar = QString::fromUcs4(tekens.data(), static_cast<qsizetype>(tekens.size()));
            const double basislijn = static_cast<double>(std::int64_t{t.y} + labelBasis);
            if (opname_) {
                std::vector<const Pdflettertype*>& eigen = opname_->lettertypen;
                const std::size_t al = eigen.size();
                tekst_.zet(inhoud_, zichtbaar, lettertype_, t.x, basislijn, eigen);
                voegToe(std::span(eigen).subspan(al));
            } else {
                tekst_.zet(inhoud_, zichtbaar, lettertype_, t.x, basislijn, gebruikt_);
            }
            inhoud_ += "Q\n";
        }
        leeg();
    }

    // Back to whole pixels, for rectangles and text.
    void terug()
    {
        if (verschoven_) {
            inhoud_ += "1 0 0 1 -.5 -.5 cm\n";
            verschoven_ = false;
        }
    }

    // After the graphics state was restored: the colours and the dash are
    // those of before, whatever they were.
    void vergeet()
    {
        streek_.reset();
        vul_.reset();
        stippel_.reset();
    }

    // One window of the drawing, the state before and after it that of a
    // fresh painter. A window that the previous page also drew is its
    // streams again: the paged day's margins repeat on every page. A window
    // the next page draws as well gets streams of its own for that.
    void stuk(const Tekening& tekening, Venster venster, const Stukopname* eerder, Stukopname* opname)
    {
        if (eerder) {
            geefDoor();
            bestand_.hergebruik(eerder->stromen);
            voegToe(eerder->lettertypen);
        } else {
            if (opname)
                geefDoor();
            opname_ = opname;
            doorloopTekening(tekening, *this, venster);
            terug();
            if (opname_)
                geefDoor();
            opname_ = nullptr;
        }
        verschoven_ = false;
        vergeet();
    }

    // Hands the content on to be compressed once there is enough of it, or all of it.
    void leeg(bool alles = false)
    {
        if (inhoud_.size() >= stukGrootte || alles)
            geefDoor();
    }

private:
    // What there is of the content so far, as a stream of its own.
    void geefDoor()
    {
        if (inhoud_.empty())
            return;
        const int stroom = bestand_.inhoud(std::move(inhoud_));
        if (opname_)
            opname_->stromen.push_back(stroom);
        inhoud_.clear();
        inhoud_.reserve(stukGrootte + 4096);
    }

    void voegToe(std::span<const Pdflettertype* const> lettertypen)
    {
        for (const Pdflettertype* l : lettertypen)
            if (std::find(gebruikt_.begin(), gebruikt_.end(), l) == gebruikt_.end())
                gebruikt_.push_back(l);
    }

    void vul(Kleurwaarde kleur)
    {
        if (vul_ != kleur) {
            inhoud_ += kleurVan(kleur);
            inhoud_ += " rg\n";
            vul_ = kleur;
        }
    }

    void rechthoek(std::int64_t x, std::int64_t y, std::int64_t breedte, std::int64_t hoogte)
    {
        pdfGetal(inhoud_, x);
        inhoud_ += ' ';
        pdfGetal(inhoud_, y);
        inhoud_ += ' ';
        pdfGetal(inhoud_, breedte);
        inhoud_ += ' ';
        pdfGetal(inhoud_, hoogte);
        inhoud_ += " re ";
    }

    const std::string& kleurVan(Kleurwaarde kleur)
    {
        for (const auto& [k, tekst] : kleuren_)
            if (k == kleur)
                return tekst;
        kleuren_.emplace_back(kleur, kleurdelen(kleur));
        return kleuren_.back().second;
    }

    Pdfbestand& bestand_;
    Pdftekst& tekst_;
    std::string& inhoud_;
    std::vector<const Pdflettertype*>& gebruikt_;
    QFont lettertype_;
    bool verschoven_ = false;
    std::optional<Kleurwaarde> streek_;
    std::optional<Kleurwaarde> vul_;
    std::optional<bool> stippel_;
    std::vector<std::pair<Kleurwaarde, std::string>> kleuren_;
    Stukopname* opname_ = nullptr;
};

struct Paginaobject {
    int nummer = 0;
    std::vector<int> inhoud;  // its content's streams
    QRectF maat;  // in points
    std::vector<const Pdflettertype*> lettertypen;
};

void matrix(std::string& uit, double a, double d, double e, double f)
{
    for (const double getal : {a, 0.0, 0.0, d, e, f}) {
        pdfGetal(uit, getal, 9);
        uit += ' ';
    }
    uit += "cm\n";
}

// One page's content, as tekenPagina paints it.
// `vorige` holds the recorded windows of the previous page, and is left
// holding those of this page that the next page also draws.
void schrijfPagina(Pdfbestand& bestand, Pdftekst& tekst, const Tekening& tekening, const Paginaopdracht& opdracht,
                   const Pagina& pagina, const Pagina* volgende, Paginaobject& object, std::vector<std::pair<Venster, std::shared_ptr<const Stukopname>>>& vorige)
{
    const QPageLayout indeling = paginaIndeling(opdracht, pagina);
    object.maat = indeling.fullRectPoints();
    // A page of the picture's own size is exactly its pixels at 96 per
    // inch; a page layout would round it up to whole points.
    if (opdracht.paginering.papier == Papier::beeld)
        object.maat = QRectF(0, 0, static_cast<double>(pagina.breedte) * 0.75, inhoudHoogte(opdracht, pagina) * 0.75);
    // The paper's printable part in pixels of 1/96 inch, its top-left the
    // origin with y running down, as on a QPdfWriter of that resolution.
    const QRect vlak = indeling.paintRectPixels(96);
    std::string inhoud;
    inhoud.reserve(stukGrootte + 4096);
    matrix(inhoud, 0.75, -0.75, vlak.left() * 0.75, object.maat.height() - vlak.top() * 0.75);

    // On a page of the picture's own size one pixel is 1/96 inch; on paper
    // the diagram fills the page as far as it can without distortion.
    const double breedte = static_cast<double>(pagina.breedte);
    const double hoogte = inhoudHoogte(opdracht, pagina);
    double schaal = 1;
    if (opdracht.paginering.papier != Papier::beeld && breedte > 0 && hoogte > 0)
        schaal = std::min(vlak.width() / breedte, vlak.height() / hoogte);
    if (schaal != 1)
        matrix(inhoud, schaal, schaal, 0, 0);
    inhoud += "1 w 2 J 1 j\n";

    if (opdracht.paginering.metKop()) {
        const QFont letter = kopLettertype();
        inhoud += "q\n0 g\n";
        tekst.zet(inhoud, kopTekst(opdracht, pagina, letter), letter, 0, kopBasislijn, object.lettertypen);
        inhoud += "Q\n";
        matrix(inhoud, 1, 1, 0, kopHoogte);
    }

    Pdfschilder schilder(bestand, tekst, inhoud, object.lettertypen);
    std::vector<std::pair<Venster, std::shared_ptr<const Stukopname>>> deze;
    // Each piece is clipped to its place, as the bitmap clips at its edges
    // the lines that run beyond them.
    for (const Stuk& stuk : pagina.stukken) {
        if (stuk.bron.links >= stuk.bron.rechts || stuk.bron.boven >= stuk.bron.onder)
            continue;
        inhoud += "q\n";
        for (const std::int64_t getal : {stuk.doelX, stuk.doelY, stuk.bron.rechts - stuk.bron.links,
                                         stuk.bron.onder - stuk.bron.boven}) {
            pdfGetal(inhoud, getal);
            inhoud += ' ';
        }
        inhoud += "re W n\n";
        matrix(inhoud, 1, 1, static_cast<double>(stuk.doelX - stuk.bron.links),
               static_cast<double>(stuk.doelY - stuk.bron.boven));
        const auto zelfde = [&](const Venster& v) {
            return v.links == stuk.bron.links && v.boven == stuk.bron.boven && v.rechts == stuk.bron.rechts &&
                   v.onder == stuk.bron.onder;
        };
        const auto eerder = std::find_if(vorige.begin(), vorige.end(), [&](const auto& v) { return zelfde(v.first); });
        const bool weer = volgende && std::any_of(volgende->stukken.begin(), volgende->stukken.end(),
                                                  [&](const Stuk& s) { return zelfde(s.bron); });
        if (eerder != vorige.end()) {
            schilder.stuk(tekening, stuk.bron, eerder->second.get(), nullptr);
            if (weer)
                deze.emplace_back(stuk.bron, eerder->second);
        } else {
            auto opname = weer ? std::make_shared<Stukopname>() : nullptr;
            schilder.stuk(tekening, stuk.bron, nullptr, opname.get());
            if (weer)
                deze.emplace_back(stuk.bron, std::move(opname));
        }
        inhoud += "Q\n";
    }
    schilder.leeg(true);
    vorige = std::move(deze);
}

} // namespace

bool schrijfPdf(const Tekening& tekening, const Paginaopdracht& opdracht, QIODevice& uit)
{
    Pdfbestand bestand(uit);
    const int catalogus = bestand.reserveer();
    const int boom = bestand.reserveer();
    const int info = bestand.reserveer();
    Pdftekst tekst(bestand);

    std::vector<Paginaobject> paginas;
    std::vector<std::pair<Venster, std::shared_ptr<const Stukopname>>> vorige;
    for (std::size_t i = 0; i < opdracht.paginas.size(); ++i) {
        const Pagina& pagina = opdracht.paginas[i];
        const Pagina* volgende = i + 1 < opdracht.paginas.size() ? &opdracht.paginas[i + 1] : nullptr;
        Paginaobject object;
        object.nummer = bestand.reserveer();
        schrijfPagina(bestand, tekst, tekening, opdracht, pagina, volgende, object, vorige);
        object.inhoud = bestand.eindInhoud();
        paginas.push_back(std::move(object));
    }
    tekst.schrijf();

    std::string kinderen;
    for (const Paginaobject& p : paginas) {
        std::string d = "<< /Type /Page /Parent ";
        pdfGetal(d, std::int64_t{boom});
        d += " 0 R /MediaBox [0 0 ";
        pdfGetal(d, p.maat.width(), 4);
        d += ' ';
        pdfGetal(d, p.maat.height(), 4);
        d += "] /Contents [";
        for (std::size_t i = 0; i < p.inhoud.size(); ++i) {
            if (i > 0)
                d += ' ';
            pdfGetal(d, std::int64_t{p.inhoud[i]});
            d += " 0 R";
        }
        d += "] /Resources << /Font <<";
        for (const Pdflettertype* l : p.lettertypen) {
            d += " /" + l->naam() + ' ';
            pdfGetal(d, std::int64_t{l->nummer()});
            d += " 0 R";
        }
        d += " >> >> >>";
        bestand.object(p.nummer, d);
        if (!kinderen.empty())
            kinderen += ' ';
        pdfGetal(kinderen, std::int64_t{p.nummer});
        kinderen += " 0 R";
    }
    std::string d = "<< /Type /Pages /Kids [" + kinderen + "] /Count ";
    pdfGetal(d, static_cast<std::int64_t>(paginas.size()));
    d += " >>";
    bestand.object(boom, d);
    d = "<< /Type /Catalog /Pages ";
    pdfGetal(d, std::int64_t{boom});
    d += " 0 R >>";
    bestand.object(catalogus, d);

    d = "<< /Title ";
    pdfTekst(d, decodeerLabel(opdracht.titel));
    d += " /Creator (tijdweg) /Producer (tijdweg) /CreationDate (D:";
    d += QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString();
    d += "Z) >>";
    bestand.object(info, d);
    return bestand.sluit(catalogus, info);
}

} // namespace tijdweg
