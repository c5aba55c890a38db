// The core's entry points for the web page: the page's worker hands over a
// timetable's bytes and takes back the picture, the failure that ended the
// reading, the findings of the checker and the picture as a BMP file; and,
// for editing in the picture, what lies under the pointer and the text
// after an edit; and, for the pointer, which service a line belongs to and
// where the conflicts lie.

#include "check/Bezettingsbeeld.h"
#include "check/Conflictmarkering.h"
#include "check/Controle.h"
#include "check/Dienstkaart.h"
#include "check/Kaartbeeld.h"
#include "check/Stationsgebruik.h"
#include "check/Lezing.h"
#include "diagram/Bewerkbeeld.h"
#include "diagram/Bmp.h"
#include "diagram/Diagram.h"
#include "diagram/Raakkaart.h"
#include "diagram/Rastervlak.h"
#include "glyphatlas/Atlas.h"
#include "timetable/Bewerking.h"
#include "timetable/Fout.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tijdweg;

// The page has no font file to compare the atlas with: the atlas is the
// face itself, never out of date.
const Atlas& webAtlas()
{
    static const Atlas atlas = [] {
        Atlas a = labelAtlas;
        a.lettertype.pad = "";
        a.lettertype.grootte = -1;
        return a;
    }();
    return atlas;
}

// A text with a character the atlas lacks would need the font itself, which
// the page does not have: it is put together from the atlas with "?" for
// each missing character, the pairs the font draws as one character drawn
// as that one, and other pairs one glyph after the other.
class Vervanggglyphbron final : public Glyphbron {
public:
    Tekstmasker maakMasker(std::u32string_view tekst) override
    {
        std::u32string vervangen = trekSamen(webAtlas(), tekst);
        for (char32_t& c : vervangen)
            if (!inAtlas(c))
                c = U'?';
        Atlas zonderParen = webAtlas();
        zonderParen.paarAantal = 0;
        Atlasglyphbron bron(zonderParen, [this]() -> Glyphbron& { return *this; });
        return bron.maakMasker(vervangen);
    }

private:
    static bool inAtlas(char32_t c)
    {
        const Atlasteken* begin = webAtlas().tekens;
        const Atlasteken* eind = begin + webAtlas().aantal;
        const Atlasteken* t =
            std::lower_bound(begin, eind, c, [](const Atlasteken& a, char32_t b) { return a.teken < b; });
        return t != eind && t->teken == c;
    }
};

// What the last reading left: its diagram (whose surface the page copies),
// its message, and the buffers handed to the page.
struct Stand {
    Vervanggglyphbron reserve;
    Atlasglyphbron glyphs{webAtlas(), [this]() -> Glyphbron& { return reserve; }};
    // The diagram draws through the map of its services and the recording
    // into the bitmap.
    std::unique_ptr<Rastervlak> raster;
    std::unique_ptr<Opname> opname;
    std::unique_ptr<Raakkaart> kaart;
    std::unique_ptr<Leesnotities> notities;
    std::unique_ptr<Diagram> diagram;
    Leesuitkomst uitkomst;  // of the last tw_lees
    std::uint64_t lezing = 0;  // counts the tw_lees calls
    std::string tekst;  // what was read, for the edits made in its picture
    std::string melding;
    std::string greep;
    Bewerkingsuitkomst bewerking;
    std::uint64_t bewerkingVan = 0;  // the reading whose text it edited
    std::int64_t bewerkingKop = 0;   // the "@" line of its block
    // rgba holds the picture of the reading `rgbaVan` (0: of none).
    std::uint64_t rgbaVan = 0;
    std::string bevindingen;
    std::string foutmelding;
    // The map of the services of the picture last drawn, made at the first
    // question about them; the conflicts of the last check, one per finding
    // (null for the findings that are none); and the last answer about them.
    std::unique_ptr<Dienstkaart> dienstkaart;
    bool dienstkaartGemaakt = false;
    std::vector<std::shared_ptr<const Conflictgegevens>> conflicten;
    std::string wijzen;
    std::vector<std::uint8_t> bmp;
    std::vector<std::uint32_t> rgba;
    // The occupation chart last asked for, of the text last read.
    Stationsgebruik gebruik;
    std::unique_ptr<Rastervlak> bezetting;
    std::string station;  // its code, empty for none
    std::string bezettingJson;
    std::vector<std::uint32_t> bezettingRgba;
    // The map the views at a zoom are drawn from (in the worker that draws them).
    std::unique_ptr<Dienstkaart> zoomkaart;
    std::unique_ptr<Kaartbeeld> zoombeeld;
    std::vector<std::uint32_t> zichtRgba;
};

Stand& stand()
{
    static Stand s;
    return s;
}

// A JSON string of the text's bytes, each byte one character (0 to 255):
// the page decodes them in the encoding of the file they came from.
void voegJsonToe(std::string& uit, std::string_view tekst)
{
    static const char hex[] = "0123456789abcdef";
    uit += '"';
    for (const char teken : tekst) {
        const auto c = static_cast<unsigned char>(teken);
        if (c == '"' || c == '\\') {
            uit += '\\';
            uit += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x80) {
            uit += "\\u00";
            uit += hex[c >> 4];
            uit += hex[c & 15];
        } else {
            uit += static_cast<char>(c);
        }
    }
    uit += '"';
}

// A pixel as a canvas takes it: red, green, blue and an opaque alpha.
std::uint32_t alsRgba(const std::uint8_t* bron)
{
    return 0xFF000000u | std::uint32_t{bron[0]} << 16 | std::uint32_t{bron[1]} << 8 | bron[2];
}

// A surface's pixels as a canvas takes them, four bytes each, top row first.
void naarRgba(const Oppervlak& o, std::vector<std::uint32_t>& rgba)
{
    rgba.resize(static_cast<std::size_t>(o.breedte()) * o.hoogte());
    std::uint32_t* doel = rgba.data();
    for (int y = 0; y < o.hoogte(); ++y) {
        const std::uint8_t* bron = o.rij(y);
        for (int x = 0; x < o.breedte(); ++x, bron += 3)
            *doel++ = alsRgba(bron);
    }
}

// The map of the services of the picture last drawn, read from its text
// the first time it is asked for; null without a picture, or without the
// memory for it.
const Dienstkaart* dienstkaartVan(Stand& s)
{
    if (!s.dienstkaartGemaakt) {
        s.dienstkaartGemaakt = true;
        try {
            if (s.raster && s.raster->bitmap())
                s.dienstkaart = Dienstkaart::vanTekst(s.tekst);
        } catch (const std::exception&) {
            s.dienstkaart.reset();
        }
    }
    return s.dienstkaart.get();
}

// A number for JSON, which holds neither NaN nor infinity.
void voegGetalToe(std::string& uit, double w)
{
    uit += std::to_string(std::isfinite(w) ? std::clamp(w, -1e9, 1e9) : 0.0);
}

} // namespace

extern "C" {

const char* tw_bezettingOpnieuw();

// Reads and draws the timetable of `lengte` bytes at `tekst`. Returns 0 when
// the whole file was read, 1 when a failure ended the reading (its message
// in tw_melding), 3 when nothing was drawn.
EMSCRIPTEN_KEEPALIVE int tw_lees(const char* tekst, std::size_t lengte)
{
    Stand& s = stand();
    ++s.lezing;
    // The recording of the last reading gives the size of the next.
    const std::size_t stappen = s.opname ? s.opname->stappen().size() : 0;
    s.dienstkaart.reset();
    s.dienstkaartGemaakt = false;
    s.conflicten.clear();
    s.diagram.reset();
    s.notities.reset();
    s.kaart.reset();
    s.opname.reset();
    s.raster.reset();
    s.bmp.clear();
    s.bmp.shrink_to_fit();
    s.melding.clear();
    s.tekst.assign(tekst, lengte);
    s.raster = std::make_unique<Rastervlak>(&s.glyphs);
    s.opname = std::make_unique<Opname>(*s.raster, stappen);
    s.kaart = std::make_unique<Raakkaart>(*s.opname);
    s.diagram = std::make_unique<Diagram>(*s.kaart);
    s.kaart->volg(*s.diagram);
    s.notities = std::make_unique<Leesnotities>(*s.kaart);
    s.diagram->zetLeeswaarnemer(s.notities.get());
    s.diagram->herteken = [&s] { s.opname->sluitDeel(s.kaart->kopRegel()); };
    s.diagram->herstel();
    s.uitkomst = leesTekstIn(*s.diagram, std::string_view(tekst, lengte));
    s.melding = s.uitkomst.soort == Leesuitkomst::Soort::geenGeheugen ? "Out of memory" : s.uitkomst.melding;
    switch (s.uitkomst.soort) {
    case Leesuitkomst::Soort::getekend: return 0;
    case Leesuitkomst::Soort::nietsGetekend: return 3;
    default: return 1;
    }
}

EMSCRIPTEN_KEEPALIVE const char* tw_melding() { return stand().melding.c_str(); }

EMSCRIPTEN_KEEPALIVE int tw_breedte()
{
    const Stand& s = stand();
    return s.raster && s.raster->bitmap() ? s.raster->bitmap()->breedte() : 0;
}

EMSCRIPTEN_KEEPALIVE int tw_hoogte()
{
    const Stand& s = stand();
    return s.raster && s.raster->bitmap() ? s.raster->bitmap()->hoogte() : 0;
}

// The surface's pixels, three bytes each (blue, green, red), rows of
// 3 x breedte bytes one after the other, top row first.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* tw_punten()
{
    const Stand& s = stand();
    return s.raster && s.raster->bitmap() ? s.raster->bitmap()->rij(0) : nullptr;
}

// The surface's pixels as a canvas takes them: red, green, blue and an
// opaque alpha, four bytes each, top row first.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* tw_rgba()
{
    Stand& s = stand();
    if (!s.raster || !s.raster->bitmap())
        return nullptr;
    if (s.rgbaVan != s.lezing) {
        naarRgba(*s.raster->bitmap(), s.rgba);
        s.rgbaVan = s.lezing;
    }
    return s.rgba.data();
}

// When `tekst` is the text of the last edit in the picture, made in the
// text last read and drawn in full: its picture drawn from the last one,
// where that edit changed it, into the buffer tw_rgba gave, and 1; 0 when
// it cannot be, and nothing changed. The whole text is to be read after it
// all the same (for the map, the charts and the findings), and
// tw_bevestigBeeld tells whether its picture is that one.
EMSCRIPTEN_KEEPALIVE int tw_leesBewerking(const char* tekst, std::size_t lengte)
{
    Stand& s = stand();
    if (!s.bewerking.gelukt || s.bewerkingVan != s.lezing || s.rgbaVan != s.lezing || !s.raster ||
        !s.raster->bitmap() || s.uitkomst.soort != Leesuitkomst::Soort::getekend || s.bewerking.tekst.size() != lengte ||
        std::memcmp(s.bewerking.tekst.data(), tekst, lengte) != 0)
        return 0;
    Beelddeel deel;
    try {
        if (!tekenNaBewerking(Vorigbeeld{*s.diagram, *s.kaart, *s.opname, *s.notities}, s.bewerking.tekst,
                              s.bewerkingKop, &s.glyphs, deel))
            return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    const std::size_t breedte = static_cast<std::size_t>(s.raster->bitmap()->breedte());
    for (int y = deel.vak.boven; y < deel.vak.onder; ++y) {
        std::uint32_t* doel = s.rgba.data() + y * breedte + deel.vak.links;
        if (deel.vlak && deel.vlak->bitmap()) {
            const std::uint8_t* bron = deel.vlak->bitmap()->rij(y - deel.vak.boven);
            for (int x = deel.vak.links; x < deel.vak.rechts; ++x, bron += 3)
                *doel++ = alsRgba(bron);
        } else {
            std::fill(doel, doel + (deel.vak.rechts - deel.vak.links), 0xFFFFFFFFu);
        }
    }
    // The buffer is of no reading now, until tw_bevestigBeeld.
    s.rgbaVan = 0;
    return 1;
}

// After tw_leesBewerking and the reading of the same text: 0 when that
// reading drew the picture tw_leesBewerking made (the buffer is its picture
// again), 1 when not (tw_rgba then gives its own).
EMSCRIPTEN_KEEPALIVE int tw_bevestigBeeld()
{
    Stand& s = stand();
    if (s.uitkomst.soort != Leesuitkomst::Soort::getekend || !s.raster || !s.raster->bitmap())
        return 1;
    const Oppervlak& o = *s.raster->bitmap();
    if (s.rgba.size() != static_cast<std::size_t>(o.breedte()) * o.hoogte())
        return 1;
    const std::uint32_t* snel = s.rgba.data();
    for (int y = 0; y < o.hoogte(); ++y) {
        const std::uint8_t* bron = o.rij(y);
        for (int x = 0; x < o.breedte(); ++x, bron += 3)
            if (*snel++ != alsRgba(bron))
                return 1;
    }
    s.rgbaVan = s.lezing;
    return 0;
}

// The buffer as tw_leesBewerking left it.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* tw_rgbaBuffer() { return stand().rgba.data(); }

// The picture as the renderer's BMP file; its length in tw_bmpLengte.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* tw_bmp()
{
    Stand& s = stand();
    if (!s.raster || !s.raster->bitmap())
        return nullptr;
    s.bmp = maakBmp(*s.raster->bitmap());
    return s.bmp.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t tw_bmpLengte() { return stand().bmp.size(); }

// The checker's findings for the text, as JSON: {"bevindingen": [...],
// "foutmelding": "..."}, each finding with its line, column (in characters
// when "tekenkolommen", in bytes otherwise), length, whether it is an error,
// and the whole message as --check writes it for the file `naam`; and the
// failure that ended the last tw_lees told as the renderer tells it (where
// the checker places it), or "" when there was none.
EMSCRIPTEN_KEEPALIVE const char* tw_controleer(const char* tekst, std::size_t lengte, const char* naam)
{
    Stand& s = stand();
    s.bevindingen.clear();
    s.conflicten.clear();
    std::vector<Bevinding> bevindingen;
    try {
        bevindingen = Controle().controleerTekst(std::string_view(tekst, lengte));
    } catch (const std::bad_alloc&) {
        s.bevindingen = "null";
        return s.bevindingen.c_str();
    }
    std::string foutmelding;
    if (!s.melding.empty()) {
        foutmelding = plaatsMelding(s.uitkomst, naam);
        if (foutmelding.empty())
            foutmelding = s.melding + '\n';
    }
    s.bevindingen = "{\"foutmelding\":";
    voegJsonToe(s.bevindingen, foutmelding);
    s.bevindingen += ",\"bevindingen\":[";
    for (std::size_t i = 0; i < bevindingen.size(); ++i) {
        const Bevinding& b = bevindingen[i];
        if (i > 0)
            s.bevindingen += ',';
        s.bevindingen += "{\"regel\":" + std::to_string(b.regel) + ",\"kolom\":" + std::to_string(b.kolom) +
                         ",\"lengte\":" + std::to_string(b.lengte) + ",\"fout\":" + (b.fout ? "true" : "false") +
                         ",\"tekenkolommen\":" + (b.tekenkolommen ? "true" : "false") + ",\"tekst\":";
        voegJsonToe(s.bevindingen, b.tekst);
        s.bevindingen += ",\"melding\":";
        voegJsonToe(s.bevindingen, maakMelding(b, naam));
        // A conflict's place on the picture: left, top, right, bottom.
        if (b.conflict && s.diagram) {
            const Kaartvak vak = conflictvakOp(*s.diagram, *b.conflict);
            s.bevindingen += ",\"vak\":[";
            voegGetalToe(s.bevindingen, vak.links);
            s.bevindingen += ',';
            voegGetalToe(s.bevindingen, vak.boven);
            s.bevindingen += ',';
            voegGetalToe(s.bevindingen, vak.rechts);
            s.bevindingen += ',';
            voegGetalToe(s.bevindingen, vak.onder);
            s.bevindingen += ']';
        }
        s.bevindingen += '}';
        s.conflicten.push_back(b.conflict);
    }
    s.bevindingen += "]}";
    return s.bevindingen.c_str();
}

// What lies within `marge` pixels of the surface point (x, y) of the last
// picture, as JSON: null, or {"kopRegel", "kolom", "treinRegel" (0 on a
// line), "pixelsPerMinuut", "kleur" (0xRRGGBB), "lijnen": [x1, y1, x2, y2,
// ends, ...]}, the service's lines with the ends a drag of that call moves
// (1 the first, 2 the second; a drag of the whole service moves both).
EMSCRIPTEN_KEEPALIVE const char* tw_greep(int x, int y, int marge)
{
    Stand& s = stand();
    s.greep = "null";
    if (!s.kaart || !s.diagram)
        return s.greep.c_str();
    const std::optional<Raaktreffer> treffer = s.kaart->zoek(x, y, marge);
    if (!treffer)
        return s.greep.c_str();
    const Rgb kleur = naarRgb(s.kaart->diensten()[treffer->dienst].kleur);
    s.greep = "{\"kopRegel\":" + std::to_string(treffer->kopRegel) + ",\"kolom\":" + std::to_string(treffer->kolom) +
              ",\"treinRegel\":" + std::to_string(treffer->treinRegel) +
              ",\"pixelsPerMinuut\":" + std::to_string(s.diagram->instellingen.pixelsPerMinuut) +
              ",\"kleur\":" + std::to_string(kleur.r << 16 | kleur.g << 8 | kleur.b) + ",\"lijnen\":[";
    bool eerste = true;
    for (const Sleeplijn& l : s.kaart->sleeplijnen(*treffer)) {
        if (!eerste)
            s.greep += ',';
        eerste = false;
        s.greep += std::to_string(l.lijn.x1) + ',' + std::to_string(l.lijn.y1) + ',' + std::to_string(l.lijn.x2) + ',' +
                   std::to_string(l.lijn.y2) + ',' + std::to_string((l.beginBeweegt ? 1 : 0) | (l.eindBeweegt ? 2 : 0));
    }
    s.greep += "]}";
    return s.greep.c_str();
}

// The service whose line passes within `marge` pixels of the surface point
// (x, y) of the last picture (a pixel's centre lies at its index + 0.5), as
// JSON: null, or {"dienst": its index, "tekst": what a pointer over it is
// told, in the file's bytes}. Nothing lies over the margins, where the
// labels and the time axis are.
EMSCRIPTEN_KEEPALIVE const char* tw_wijs(double x, double y, double marge)
{
    Stand& s = stand();
    s.wijzen = "null";
    const Dienstkaart* k = dienstkaartVan(s);
    if (!k || x < k->instellingen().margeLinks || y < k->instellingen().margeBoven)
        return s.wijzen.c_str();
    const std::int64_t stuk = k->stukBij(x, y, marge);
    if (stuk < 0)
        return s.wijzen.c_str();
    s.wijzen = "{\"dienst\":" + std::to_string(k->stuk(static_cast<std::size_t>(stuk)).dienst) + ",\"tekst\":";
    voegJsonToe(s.wijzen, k->beschrijf(stuk));
    s.wijzen += '}';
    return s.wijzen.c_str();
}

// The lines the service `dienst` (as tw_wijs counts them) drew, every pass
// of a repeated one, as JSON [x1, y1, x2, y2, ...] in surface pixels.
EMSCRIPTEN_KEEPALIVE const char* tw_dienstlijnen(int dienst)
{
    Stand& s = stand();
    s.wijzen = "[";
    const Dienstkaart* k = dienstkaartVan(s);
    if (k && dienst >= 0 && static_cast<std::size_t>(dienst) < k->diensten().size()) {
        const Kaartdienst& d = k->diensten()[static_cast<std::size_t>(dienst)];
        for (std::size_t i = d.eersteStuk; i < d.eersteStuk + d.stukAantal; ++i) {
            const Lijnstuk l = k->stuk(i);
            if (i > d.eersteStuk)
                s.wijzen += ',';
            s.wijzen += std::to_string(l.x1) + ',' + std::to_string(l.y1) + ',' + std::to_string(l.x2) + ',' +
                        std::to_string(l.y2);
        }
    }
    s.wijzen += ']';
    return s.wijzen.c_str();
}

// The services in the conflict of the finding `bevinding` of the last
// check (as tw_wijs counts them), as JSON [dienst, ...]: those whose token
// stands where the finding says; empty for a finding that is no conflict.
EMSCRIPTEN_KEEPALIVE const char* tw_conflictdiensten(int bevinding)
{
    Stand& s = stand();
    s.wijzen = "[";
    const Dienstkaart* k = dienstkaartVan(s);
    if (k && bevinding >= 0 && static_cast<std::size_t>(bevinding) < s.conflicten.size() &&
        s.conflicten[static_cast<std::size_t>(bevinding)]) {
        std::vector<std::int32_t> gevonden;
        for (const Conflictdienst& c : s.conflicten[static_cast<std::size_t>(bevinding)]->diensten) {
            // The token at its line and column; a column counted otherwise
            // (characters against bytes) still finds the token on its line.
            std::vector<std::int32_t> opRegel;
            std::int32_t precies = -1;
            for (std::size_t i = 0; i < k->diensten().size(); ++i) {
                const Kaartdienst& d = k->diensten()[i];
                if (d.regel != c.regel || d.token != c.token)
                    continue;
                opRegel.push_back(static_cast<std::int32_t>(i));
                if (d.kolom == c.kolom)
                    precies = static_cast<std::int32_t>(i);
            }
            if (precies >= 0)
                opRegel.assign(1, precies);
            for (const std::int32_t d : opRegel)
                if (std::find(gevonden.begin(), gevonden.end(), d) == gevonden.end())
                    gevonden.push_back(d);
        }
        for (std::size_t i = 0; i < gevonden.size(); ++i)
            s.wijzen += (i > 0 ? "," : "") + std::to_string(gevonden[i]);
    }
    s.wijzen += ']';
    return s.wijzen.c_str();
}

// Edits the text last read: `soort` 0 moves the service of block `kopRegel`
// column `kolom` by `minuten`, 1 only its time on line `treinRegel`, 2
// copies it moved by `minuten`, 3 repeats it `aantal` times every `minuten`.
// Returns 1 with the new text in tw_bewerkTekst (tw_bewerkLengte bytes), or
// 0 with the reason in tw_bewerkMelding.
EMSCRIPTEN_KEEPALIVE int tw_bewerk(int soort, double kopRegel, int kolom, double treinRegel, int minuten, int aantal)
{
    Stand& s = stand();
    Bewerking b;
    b.soort = static_cast<Bewerking::Soort>(std::clamp(soort, 0, 3));
    b.kopRegel = static_cast<std::int64_t>(kopRegel);
    b.kolom = kolom;
    b.treinRegel = static_cast<std::int64_t>(treinRegel);
    b.minuten = minuten;
    b.aantal = aantal;
    try {
        s.bewerking = bewerkTekst(s.tekst, b);
    } catch (const std::bad_alloc&) {
        s.bewerking = Bewerkingsuitkomst{false, {}, "Te weinig geheugen voor deze bewerking."};
    }
    s.bewerkingVan = s.lezing;
    s.bewerkingKop = b.kopRegel;
    return s.bewerking.gelukt ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tw_bewerkTekst() { return stand().bewerking.tekst.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t tw_bewerkLengte() { return stand().bewerking.tekst.size(); }
EMSCRIPTEN_KEEPALIVE const char* tw_bewerkMelding() { return stand().bewerking.melding.c_str(); }

// Draws the occupation chart of the station whose label lies at the surface
// point (x, y) of the last picture, within `marge` pixels of its row, as
// tijdweg-render --station draws it, and returns tw_bezettingOpnieuw's JSON;
// "null" when no label lies there, the chart before it kept.
EMSCRIPTEN_KEEPALIVE const char* tw_bezettingBij(int x, int y, int marge)
{
    Stand& s = stand();
    const std::string code =
        s.diagram && s.raster && s.raster->bitmap() ? stationslabelBij(*s.diagram, x, y, marge) : std::string();
    if (code.empty())
        return "null";
    s.station = code;
    return tw_bezettingOpnieuw();
}

// The chart of the station last asked for drawn again from the text last
// read: its size in tw_bezettingBreedte and tw_bezettingHoogte, its pixels
// in tw_bezettingRgba, and as JSON {"code", "bekend", "verblijven": [{"spoor",
// "regel", "kolom", "token", "naam"}, ...]}, the stays in the chart's order;
// "null" without a station.
EMSCRIPTEN_KEEPALIVE const char* tw_bezettingOpnieuw()
{
    Stand& s = stand();
    s.bezetting.reset();
    s.bezettingRgba.clear();
    s.gebruik = {};
    s.bezettingJson = "null";
    if (s.station.empty())
        return s.bezettingJson.c_str();
    try {
        s.gebruik = leesStationsgebruikTekst(s.tekst, s.station);
        s.bezetting = std::make_unique<Rastervlak>(&s.glyphs);
        tekenBezetting(*s.bezetting, s.gebruik);
    } catch (const std::bad_alloc&) {
        s.gebruik = {};
        s.bezetting.reset();
        return s.bezettingJson.c_str();
    }
    s.bezettingJson = "{\"code\":";
    voegJsonToe(s.bezettingJson, s.station);
    s.bezettingJson += std::string(",\"bekend\":") + (s.gebruik.bekend ? "true" : "false") + ",\"verblijven\":[";
    for (std::size_t i = 0; i < s.gebruik.verblijven.size(); ++i) {
        const Spoorverblijf& v = s.gebruik.verblijven[i];
        if (i > 0)
            s.bezettingJson += ',';
        s.bezettingJson += "{\"spoor\":" + std::to_string(v.spoor) + ",\"regel\":" + std::to_string(v.regel) +
                           ",\"kolom\":" + std::to_string(v.kolom) + ",\"token\":";
        voegJsonToe(s.bezettingJson, v.token);
        s.bezettingJson += ",\"naam\":";
        voegJsonToe(s.bezettingJson, v.naam);
        s.bezettingJson += '}';
    }
    s.bezettingJson += "]}";
    return s.bezettingJson.c_str();
}

// No chart any more: tw_bezettingOpnieuw draws none until the next label.
EMSCRIPTEN_KEEPALIVE void tw_bezettingSluit()
{
    Stand& s = stand();
    s.station.clear();
    s.bezetting.reset();
    s.bezettingRgba.clear();
    s.gebruik = {};
}

EMSCRIPTEN_KEEPALIVE int tw_bezettingBreedte()
{
    const Stand& s = stand();
    return s.bezetting && s.bezetting->bitmap() ? s.bezetting->bitmap()->breedte() : 0;
}

EMSCRIPTEN_KEEPALIVE int tw_bezettingHoogte()
{
    const Stand& s = stand();
    return s.bezetting && s.bezetting->bitmap() ? s.bezetting->bitmap()->hoogte() : 0;
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* tw_bezettingRgba()
{
    Stand& s = stand();
    if (!s.bezetting || !s.bezetting->bitmap())
        return nullptr;
    naarRgba(*s.bezetting->bitmap(), s.bezettingRgba);
    return s.bezettingRgba.data();
}

// The stay whose bar lies at the chart's point (x, y): its index in the
// stays tw_bezetting gave, or -1.
EMSCRIPTEN_KEEPALIVE int tw_verblijfBij(int x, int y)
{
    return static_cast<int>(verblijfBij(stand().gebruik, x, y));
}

// The picture's margins, which keep their size at any zoom, and how far the
// first time label reaches into the corner where they meet.
EMSCRIPTEN_KEEPALIVE int tw_margeLinks()
{
    const Stand& s = stand();
    return s.diagram ? s.diagram->instellingen.margeLinks : 0;
}

EMSCRIPTEN_KEEPALIVE int tw_margeBoven()
{
    const Stand& s = stand();
    return s.diagram ? s.diagram->instellingen.margeBoven : 0;
}

EMSCRIPTEN_KEEPALIVE int tw_halveTijdlabel() { return halveTijdlabel; }

// Reads the timetable of `lengte` bytes at `tekst` into the map from which
// the views at a zoom are drawn, without drawing its picture: 1 when there
// is a map, 0 when nothing was drawn or there was too little memory.
EMSCRIPTEN_KEEPALIVE int tw_kaart(const char* tekst, std::size_t lengte)
{
    Stand& s = stand();
    s.zoombeeld.reset();
    s.zoomkaart.reset();
    try {
        s.zoomkaart = Dienstkaart::vanTekst(std::string_view(tekst, lengte));
        if (s.zoomkaart->tekening().begonnen())
            s.zoombeeld = std::make_unique<Kaartbeeld>(*s.zoomkaart, s.glyphs);
    } catch (const std::bad_alloc&) {
        s.zoombeeld.reset();
        s.zoomkaart.reset();
    }
    return s.zoombeeld ? 1 : 0;
}

// The view of `breedte` x `hoogte` pixels whose top-left lies at (x, y) of
// the picture of the map tw_kaart read, zoomed to `schaal`, with the pinned
// axes, as a canvas takes it (see tw_rgba); null without a map.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* tw_zicht(double schaal, double x, double y, int breedte, int hoogte)
{
    Stand& s = stand();
    if (!s.zoombeeld || breedte < 1 || hoogte < 1 || !(schaal > 0))
        return nullptr;
    try {
        const Oppervlak zicht = s.zoombeeld->teken(
            Zicht{schaal, static_cast<std::int64_t>(x), static_cast<std::int64_t>(y), breedte, hoogte});
        naarRgba(zicht, s.zichtRgba);
    } catch (const std::exception&) {
        return nullptr;
    }
    return s.zichtRgba.data();
}

} // extern "C"
