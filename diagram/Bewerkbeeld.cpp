#include "diagram/Bewerkbeeld.h"

#include "diagram/Diagram.h"
#include "timetable/Fout.h"
#include "timetable/Richtlijn.h"
#include "timetable/Tekens.h"

#include <algorithm>

namespace tijdweg {

namespace {

// Beyond this a coordinate is off every surface by far; moved by a corner's
// coordinates it could wrap.
constexpr std::int64_t verschuifGrens = std::int64_t{1} << 30;

bool binnenGrens(std::int64_t v) { return v > -verschuifGrens && v < verschuifGrens; }

// An output that draws nothing and only keeps the size it was given, as a
// bitmap reports it before its first drawing.
class Leegvlak final : public Tekenvlak {
public:
    void trekLijn(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Kleurwaarde, Penstijl) override {}
    void kleurVierkant(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Kleurwaarde) override {}
    void tekstInVak(Vak, std::int32_t, std::int32_t, std::string_view) override {}
    Afmeting grootte() const override { return maat_; }
    void zetGrootte(std::int32_t breedte, std::int32_t hoogte) override { maat_ = Afmeting{breedte, hoogte}; }

private:
    Afmeting maat_;
};

// The pixels a drawing can touch, inclusive at both ends; empty when links
// > rechts.
struct Gebied {
    std::int64_t links = INT64_MAX;
    std::int64_t boven = INT64_MAX;
    std::int64_t rechts = INT64_MIN;
    std::int64_t onder = INT64_MIN;

    bool leeg() const { return links > rechts || boven > onder; }
    void neem(const Gebied& g)
    {
        links = std::min(links, g.links);
        boven = std::min(boven, g.boven);
        rechts = std::max(rechts, g.rechts);
        onder = std::max(onder, g.onder);
    }
    bool raakt(const Gebied& g) const
    {
        return !g.leeg() && g.links <= rechts && g.rechts >= links && g.boven <= onder && g.onder >= boven;
    }
};

// A line's pixels lie between its ends (the end pixel itself is never drawn).
Gebied lijnGebied(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    return Gebied{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

Gebied stapGebied(const Opname::Stap& s)
{
    switch (s.soort) {
    case Opname::Stap::Soort::lijn: return lijnGebied(s.x1, s.y1, s.x2, s.y2);
    case Opname::Stap::Soort::vierkant:
        // A band's rows lie strictly between its corners' rows.
        return Gebied{std::min(s.x1, s.x2), std::int64_t{std::min(s.y1, s.y2)} + 1, std::max(s.x1, s.x2),
                      std::int64_t{std::max(s.y1, s.y2)} - 1};
    case Opname::Stap::Soort::tekst:
        // The box is painted and the text clipped to it.
        return Gebied{s.x1, s.y1, std::int64_t{s.x2} - 1, std::int64_t{s.y2} - 1};
    }
    return {};
}

// The lines of a text as the reader splits them, each without its LF; a
// final LF ends the last line.
struct Regels {
    std::string_view tekst;
    std::size_t begin = 0;  // of the next line

    bool volgende(std::string_view& regel)
    {
        if (begin >= tekst.size())
            return false;
        const std::size_t lf = tekst.find('\n', begin);
        const std::size_t einde = lf == std::string_view::npos ? tekst.size() : lf;
        regel = tekst.substr(begin, einde - begin);
        begin = lf == std::string_view::npos ? tekst.size() : lf + 1;
        return true;
    }
};

// The services the map found in block `kopRegel`, in the order they were drawn.
std::vector<const Raakdienst*> dienstenVan(const Raakkaart& kaart, std::int64_t kopRegel)
{
    std::vector<const Raakdienst*> uit;
    for (const Raakdienst& d : kaart.diensten())
        if (d.kopRegel == kopRegel)
            uit.push_back(&d);
    return uit;
}

bool zelfdeLijnen(const Raakkaart& a, const Raakdienst& da, const Raakkaart& b, const Raakdienst& db)
{
    if (da.kolom != db.kolom || da.kleur != db.kleur || da.lijnAantal != db.lijnAantal)
        return false;
    for (std::size_t i = 0; i < da.lijnAantal; ++i) {
        const Raaklijn& la = a.lijnen()[da.eersteLijn + i];
        const Raaklijn& lb = b.lijnen()[db.eersteLijn + i];
        if (la.x1 != lb.x1 || la.y1 != lb.y1 || la.x2 != lb.x2 || la.y2 != lb.y2)
            return false;
    }
    return true;
}

Gebied dienstGebied(const Raakkaart& kaart, const Raakdienst& d)
{
    Gebied g;
    for (std::size_t i = 0; i < d.lijnAantal; ++i) {
        const Raaklijn& l = kaart.lijnen()[d.eersteLijn + i];
        g.neem(lijnGebied(l.x1, l.y1, l.x2, l.y2));
    }
    return g;
}

} // namespace

void Opname::neem(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d)
{
    if (!binnenGrens(a) || !binnenGrens(b) || !binnenGrens(c) || !binnenGrens(d))
        verschuifbaar_ = false;
}

void Opname::trekLijn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur,
                      Penstijl stijl)
{
    neem(x1, y1, x2, y2);
    stappen_.push_back(Stap{Stap::Soort::lijn, stijl, x1, y1, x2, y2, kleur, 0});
    doel_.trekLijn(x1, y1, x2, y2, kleur, stijl);
}

void Opname::kleurVierkant(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur)
{
    neem(x1, y1, x2, y2);
    stappen_.push_back(Stap{Stap::Soort::vierkant, Penstijl::doorgetrokken, x1, y1, x2, y2, kleur, 0});
    doel_.kleurVierkant(x1, y1, x2, y2, kleur);
}

void Opname::tekstInVak(Vak vak, std::int32_t x, std::int32_t y, std::string_view tekst)
{
    neem(vak.links, vak.boven, vak.rechts, vak.onder);
    neem(x, y, x, y);
    stappen_.push_back(Stap{Stap::Soort::tekst, Penstijl::doorgetrokken, vak.links, vak.boven, vak.rechts, vak.onder,
                            clBlack, static_cast<std::uint32_t>(teksten_.size())});
    teksten_.push_back(Tekst{vak, x, y, std::string(tekst)});
    doel_.tekstInVak(vak, x, y, tekst);
}

void Opname::sluitDeel(std::int64_t kopRegel)
{
    delen_.push_back(Deel{stappen_.size(), kopRegel});
}

void Leesnotities::regelAfgehandeld(const Leesregel& regel, const Afhandeling& wat)
{
    if (wat.schermgrootte)
        dienstenBegin = regel.nummer;
    if (wat.hek && regel.sectie == Sectie::diensten && leesRichtlijn(regel.regel).soort != Richtlijn::geen)
        richtlijnen.push_back(Richtlijnregel{regel.nummer, std::string(regel.regel)});
    kaart_.regelAfgehandeld(regel, wat);
}

bool tekenNaBewerking(const Vorigbeeld& vorig, std::string_view nieuweTekst, std::int64_t kopRegel, Glyphbron* glyphs,
                      Beelddeel& uit)
{
    const Leesnotities& notities = vorig.notities;
    const Afmeting maat = vorig.opname.grootte();
    if (!vorig.opname.verschuifbaar() || notities.dienstenBegin <= 0 || kopRegel <= notities.dienstenBegin ||
        maat.breedte <= 0 || maat.hoogte <= 0)
        return false;
    const std::vector<const Raakdienst*> oud = dienstenVan(vorig.kaart, kopRegel);
    if (oud.empty())
        return false;

    // The block read on its own: the lines up to the station list's end,
    // the directives among the services before it, and the block as the
    // reader meets it, up to the blank line that closes it.
    std::string deel;
    Regels regels{nieuweTekst};
    std::string_view regel;
    std::int64_t nummer = 0;
    std::size_t kopBegin = 0;
    while (nummer < kopRegel - 1 && regels.volgende(regel)) {
        if (++nummer == notities.dienstenBegin)
            deel.assign(nieuweTekst.substr(0, regels.begin));
        kopBegin = regels.begin;
    }
    if (nummer != kopRegel - 1)
        return false;
    for (const Leesnotities::Richtlijnregel& r : notities.richtlijnen)
        if (r.regel < kopRegel)
            deel.append(r.tekst).append("\n");
    std::size_t blokEinde = kopBegin;
    for (bool eerste = true; regels.volgende(regel); eerste = false) {
        const std::string_view kern = trimRegel(regel);
        if (!eerste && !kern.empty() && kern.front() == '@')
            break;
        blokEinde = regels.begin;
        if (kern.empty())
            break;
    }
    deel.append(nieuweTekst.substr(kopBegin, blokEinde - kopBegin));

    Leegvlak leeg;
    Raakkaart kaart(leeg);
    Diagram diagram(kaart);
    kaart.volg(diagram);
    diagram.werkgrens = vorig.diagram.werkgrens;
    diagram.werkPerByte = vorig.diagram.werkPerByte;
    diagram.herstel();
    try {
        diagram.leesTekst(deel, vorig.diagram.invoer().kolomtelling());
    } catch (const Fout&) {
        return false;
    }
    const Afmeting nieuweMaat = leeg.grootte();
    if (nieuweMaat.breedte != maat.breedte || nieuweMaat.hoogte != maat.hoogte)
        return false;
    // Its only block.
    const std::vector<const Raakdienst*> nieuw = dienstenVan(kaart, kaart.kopRegel());
    // Only the services whose lines changed, where they were and where they are.
    Gebied anders;
    for (std::size_t i = 0; i < std::max(oud.size(), nieuw.size()); ++i) {
        if (i < oud.size() && i < nieuw.size() && zelfdeLijnen(vorig.kaart, *oud[i], kaart, *nieuw[i]))
            continue;
        if (i < oud.size())
            anders.neem(dienstGebied(vorig.kaart, *oud[i]));
        if (i < nieuw.size())
            anders.neem(dienstGebied(kaart, *nieuw[i]));
    }
    anders.links = std::max<std::int64_t>(anders.links, 0);
    anders.boven = std::max<std::int64_t>(anders.boven, 0);
    anders.rechts = std::min<std::int64_t>(anders.rechts, maat.breedte - 1);
    anders.onder = std::min<std::int64_t>(anders.onder, maat.hoogte - 1);
    uit.vlak.reset();
    if (anders.leeg()) {
        uit.vak = Vak{};
        return true;
    }
    // How much of a label shows depends on the room to the surface's right
    // side: a rectangle with a label in it reaches that side.
    const std::vector<Opname::Stap>& stappen = vorig.opname.stappen();
    for (const Opname::Tekst& t : vorig.opname.teksten())
        if (anders.raakt(Gebied{t.vak.links, t.vak.boven, std::int64_t{t.vak.rechts} - 1, std::int64_t{t.vak.onder} - 1}))
            anders.rechts = maat.breedte - 1;

    const auto ox = static_cast<std::int32_t>(anders.links);
    const auto oy = static_cast<std::int32_t>(anders.boven);
    auto vlak = std::make_unique<Rastervlak>(glyphs);
    vlak->zetGrootte(static_cast<std::int32_t>(anders.rechts - anders.links + 1),
                     static_cast<std::int32_t>(anders.onder - anders.boven + 1));
    // A band takes the style the last line left, drawn or not.
    Penstijl laatsteStijl = Penstijl::doorgetrokken;
    Penstijl vlakStijl = Penstijl::doorgetrokken;
    bool mislukt = false;
    const auto lijn = [&](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Kleurwaarde kleur,
                          Penstijl stijl) {
        laatsteStijl = stijl;
        if (!anders.raakt(lijnGebied(x1, y1, x2, y2)))
            return;
        if (!binnenGrens(x1) || !binnenGrens(y1) || !binnenGrens(x2) || !binnenGrens(y2)) {
            mislukt = true;
            return;
        }
        vlak->trekLijn(x1 - ox, y1 - oy, x2 - ox, y2 - oy, kleur, stijl);
        vlakStijl = stijl;
    };
    const auto stap = [&](const Opname::Stap& s) {
        switch (s.soort) {
        case Opname::Stap::Soort::lijn: lijn(s.x1, s.y1, s.x2, s.y2, s.kleur, s.stijl); break;
        case Opname::Stap::Soort::vierkant:
            if (!anders.raakt(stapGebied(s)))
                break;
            if (vlakStijl != laatsteStijl) {
                vlak->trekLijn(0, 0, 0, 0, s.kleur, laatsteStijl);
                vlakStijl = laatsteStijl;
            }
            vlak->kleurVierkant(s.x1 - ox, s.y1 - oy, s.x2 - ox, s.y2 - oy, s.kleur);
            break;
        case Opname::Stap::Soort::tekst:
            if (anders.raakt(stapGebied(s))) {
                const Opname::Tekst& t = vorig.opname.teksten()[s.tekst];
                vlak->tekstInVak(Vak{t.vak.links - ox, t.vak.boven - oy, t.vak.rechts - ox, t.vak.onder - oy}, t.x - ox,
                                 t.y - oy, t.tekst);
            }
            break;
        }
    };
    std::size_t begin = 0;
    for (const Opname::Deel& d : vorig.opname.delen()) {
        if (d.kopRegel == kopRegel) {
            // The block drawn as it reads now.
            for (const Raakdienst* n : nieuw)
                for (std::size_t i = 0; i < n->lijnAantal; ++i) {
                    const Raaklijn& l = kaart.lijnen()[n->eersteLijn + i];
                    lijn(l.x1, l.y1, l.x2, l.y2, n->kleur, Penstijl::doorgetrokken);
                }
        } else {
            for (std::size_t i = begin; i < d.einde; ++i)
                stap(stappen[i]);
        }
        begin = d.einde;
    }
    for (std::size_t i = begin; i < stappen.size(); ++i)
        stap(stappen[i]);
    if (mislukt)
        return false;
    uit.vak = Vak{ox, oy, static_cast<std::int32_t>(anders.rechts + 1), static_cast<std::int32_t>(anders.onder + 1)};
    uit.vlak = std::move(vlak);
    return true;
}

} // namespace tijdweg
