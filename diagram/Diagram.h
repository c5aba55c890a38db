#pragma once

#include "diagram/Beeldmaat.h"
#include "diagram/Instellingen.h"
#include "diagram/Kleur.h"
#include "diagram/Rastervlak.h"
#include "timetable/Reken32.h"
#include "timetable/Dienstkop.h"
#include "timetable/Invoer.h"
#include "timetable/Tijdtoken.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg {

// One timetable and its diagram: the settings, the station and service
// tables, and the drawing surface. The viewer, the renderer and the tests all
// drive this one object.
class Diagram final : private Leessignalen {
public:
    explicit Diagram(Glyphbron* glyphs = nullptr);
    // Draws into another output instead of the built-in bitmap.
    explicit Diagram(Tekenvlak& vlak);
    Diagram(const Diagram&) = delete;
    Diagram& operator=(const Diagram&) = delete;

    Instellingen instellingen;
    Tabel& grStation() { return invoer_.grStation; }
    Tabel& grTrein() { return invoer_.grTrein; }
    const Tabel& grStation() const { return invoer_.grStation; }
    const Tabel& grTrein() const { return invoer_.grTrein; }
    const Invoer& invoer() const { return invoer_; }
    // Someone to follow the reading line by line (the checker), or nullptr.
    void zetLeeswaarnemer(Leeswaarnemer* waarnemer) { invoer_.zetWaarnemer(waarnemer); }

    // The image control's size: the first drawing creates the picture at it.
    std::int32_t beeldBreedte() const { return zijde32(beeldmaat_.breedte); }
    std::int32_t beeldHoogte() const { return zijde32(beeldmaat_.hoogte); }
    // The same in 64 bits, as the last frame (or the start layout) asked for it.
    Beeldmaat beeldmaat() const { return beeldmaat_; }

    // Repeats and time steps that cannot change a pixel are skipped. Off,
    // every one is drawn, which must give the same picture (for comparisons).
    bool slaOnzichtbareOver = true;

    // What the repeat passes of one service may cost before they end with a
    // message, on top of 8 per surface pixel (one unit is about one pixel of
    // line). No sensible timetable comes near it.
    std::uint64_t werkgrens = std::uint64_t{1} << 25;

    // What the lines of all services of one file may cost together before
    // the reading ends with a message: this many units per byte of the file,
    // on top of four times the limit above and 16 per surface pixel. The
    // large benchmark workload needs a tenth of it.
    std::uint64_t werkPerByte = 256;

    // Called when the picture has grown new lines (after the frame, after
    // each block), so a window can show them at once.
    std::function<void()> herteken;

    // Start-up: the numeric settings back to their defaults, then the start layout.
    void herstel();
    void doSchoonScherm();
    void zetSchermgrootte(std::int32_t breedte, std::int32_t hoogte);
    // The image control's size for a frame; the surface gets the low 32 bits
    // of each side.
    void zetBeeldmaat(Beeldmaat maat);

    // Reading. A failure is thrown as Fout; what was drawn before it stays.
    // With `inhoud`, the file's bytes are kept there (see Invoer::doInlezen).
    bool doInlezen(const std::string& pad, std::string* inhoud = nullptr);
    void leesTekst(std::string_view inhoud);
    void leesTekst(std::string_view inhoud, Kolomtelling telling);
    // Bytes kept from the file at `pad`, read as that file was.
    void leesTekstVan(const std::string& pad, std::string_view inhoud);

    // The frame.
    void verwerkSchermgrootte() override;
    void tekenHorLijnen();
    void tekenVertLijnen();

    // The trains of the current block.
    void verwerkTreinBlok() override;
    void ZetAlleUren();
    std::int32_t bepaalHerhalingAantal(int kolom) const;
    std::int32_t bepaalHerhalingInterval(int kolom) const;
    Kleurwaarde bepaalKleur(int kolom) const;
    // Every row of service `kolom` in the current block whose cell holds a
    // time the path goes through, in row order: doe(rij, tekst, minuut),
    // the minute counted in 32 bits as the path is drawn.
    template <typename Doe>
    void voorElkeTijd(int kolom, Doe doe) const
    {
        const Tabel& treinen = grTrein();
        for (int r = 2; r < treinen.rijAantal(); ++r) {
            const std::string& tekst = treinen.cel(kolom, r);
            const Klok klok = leesKlok(tekst);
            if (klok.uur < 0 || klok.minuut < 0)
                continue;
            doe(r, tekst, som32(product32(klok.uur, 60), klok.minuut));
        }
    }
    // What a colour letter draws in: black for none and for an unknown one.
    static Kleurwaarde kleurVanLetter(Kleurletter letter);
    double zoekKmBijStat(std::string_view code) const { return invoer_.zoekKmBijStat(code); }

    // The coordinate rule.
    // Every time of every service goes through this one, so it is inline.
    std::int32_t xVanMinuut(std::int32_t minuut) const
    {
        return som32(instellingen.margeLinks,
                     product32(verschil32(minuut, instellingen.beginMinuut), instellingen.pixelsPerMinuut));
    }
    // The y of a kilometre in its two forms: with the top margin added
    // before the truncation (station lines and the frame's bottom), or
    // added to the truncated offset (labels and trains).
    std::int32_t yAfgekaptMetMarge(double km) const;
    std::int32_t yAfgekaptPlusMarge(double km) const;
    // The output's limit on trains' lines (a vector file keeps them all).
    std::uint64_t meesteLijnen() const { return vlak_.meesteLijnen(); }
    std::int32_t rechterRand() const;  // R: the x of eindMinuut
    std::int32_t onderRand() const;    // B: the y of maxKm, margin inside the truncation

    // The drawing primitives.
    void trekLijn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur, Penstijl stijl)
    {
        vlak_.trekLijn(x1, y1, x2, y2, kleur, stijl);
        begonnen_ = true;
    }
    void kleurVierkant(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur);
    void tekstInVak(Vak vak, std::int32_t x, std::int32_t y, std::string_view tekst);

    // Whether anything was drawn, on whichever output: a picture exists.
    bool begonnen() const { return begonnen_; }

    // The picture drawn so far; nothing before the first drawing.
    const Oppervlak* bitmap() const { return raster_.bitmap(); }
    void zetGlyphbron(Glyphbron* glyphs) { raster_.zetGlyphbron(glyphs); }
    void zetGroottegrens(Groottegrens grens) { raster_.zetGroottegrens(grens); }
    void zetPuntengeheugen(Puntengeheugen* geheugen) { raster_.zetPuntengeheugen(geheugen); }

    // What the window's file label shows after a reading.
    const std::string& omschrijving() const { return invoer_.omschrijving; }
    bool bestandGetoond() const { return invoer_.bestandGetoond; }

private:
    void meldHerteken();
    // ZetAlleUren, looking only at the columns where the reader noted a
    // time without an hour when `alleenMetGelezenUurloos`.
    void zetUren(bool alleenMetGelezenUurloos);
    void tekenStationLabel(std::int32_t yl, std::int32_t onder, std::string_view code);
    void tekenDienst(int kolom);
    struct Dienstwerk;  // one service's drawing and what it may cost

    // One stretch of a train's path in the first pass: from the station of
    // one valid time to the station of the next, in surface pixels.
    struct Segment {
        std::int32_t x1 = 0;
        std::int32_t y1 = 0;
        std::int32_t x2 = 0;
        std::int32_t y2 = 0;
        bool stop = false;  // a plain end time: a one-minute dwell stub follows
    };

    Invoer invoer_;
    Beeldmaat beeldmaat_{377, 377};
    static std::int32_t zijde32(std::int64_t zijde)
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(zijde));
    }
    Rastervlak raster_;
    Tekenvlak& vlak_;  // raster_, or the output given at construction
    std::vector<std::int64_t> rijY_;  // the y of each row of the current block, once known
    std::vector<Segment> segmenten_;  // the path of the service being drawn, kept for the next one
    bool begonnen_ = false;
    std::uint64_t bestandsGrootte_ = 0;  // of the file being read, in bytes
    std::uint64_t bestandsWerk_ = 0;     // what its lines have cost so far
    std::uint64_t bestandsLijnen_ = 0;   // and how many trains' lines it drew
    std::uint64_t bestandsBudget() const;
};

} // namespace tijdweg
