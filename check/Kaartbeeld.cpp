#include "check/Kaartbeeld.h"

#include "diagram/Paden.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace tijdweg {

namespace {

// A part of the zoomed picture: columns links .. rechts-1, rows boven .. onder-1.
struct Deel {
    std::int64_t links = 0;
    std::int64_t boven = 0;
    std::int64_t rechts = 0;
    std::int64_t onder = 0;

    bool leeg() const { return links >= rechts || boven >= onder; }
    Deel snij(const Deel& d) const
    {
        return Deel{std::max(links, d.links), std::max(boven, d.boven), std::min(rechts, d.rechts),
                    std::min(onder, d.onder)};
    }
};

// Paints a recording's lines and bands on a surface whose top-left pixel is
// the zoomed picture's (ox, oy): each line one pixel wide, each band at
// least one pixel. The labels are collected for the axes, which place them
// themselves.
class Rasterschilder final : public Vectorlezer {
public:
    Rasterschilder(Oppervlak& doel, Asmaat x, Asmaat y, std::int64_t ox, std::int64_t oy,
                   std::vector<const Tekstopdracht*>* teksten)
        : doel_(doel), x_(x), y_(y), ox_(ox), oy_(oy), teksten_(teksten)
    {
    }

    void pad(Kleurwaarde kleur, bool gestippeld, std::span<const Punt> punten) override
    {
        const Rgb rgb = naarRgb(kleur);
        if (gestippeld) {
            stippel(rgb, scherm(punten.front()), scherm(punten.back()));
            return;
        }
        Punt vorige = scherm(punten.front());
        for (std::size_t i = 1; i < punten.size(); ++i) {
            const Punt p = scherm(punten[i]);
            doel_.lijn(vorige.x, vorige.y, p.x, p.y, Pen{rgb, false});
            vorige = p;
        }
        punt(vorige, rgb);
    }

    void vlak(Kleurwaarde kleur, std::int64_t links, std::int64_t boven, std::int64_t rechts,
              std::int64_t onder) override
    {
        const std::int64_t l = std::llround(x_.naar(static_cast<double>(links))) - ox_;
        const std::int64_t b = std::llround(y_.naar(static_cast<double>(boven))) - oy_;
        const std::int64_t r = std::max<std::int64_t>(std::llround(x_.naar(static_cast<double>(rechts))) - ox_, l + 1);
        const std::int64_t o = std::max<std::int64_t>(std::llround(y_.naar(static_cast<double>(onder))) - oy_, b + 1);
        doel_.vulRechthoek(l, b, r, o, naarRgb(kleur));
    }

    void tekst(const Tekstopdracht& tekst) override
    {
        if (teksten_)
            teksten_->push_back(&tekst);
    }

private:
    // The surface pixel of a picture pixel's centre.
    Punt scherm(Punt p) const
    {
        return Punt{static_cast<std::int64_t>(std::floor(x_.naar(static_cast<double>(p.x) + 0.5))) - ox_,
                    static_cast<std::int64_t>(std::floor(y_.naar(static_cast<double>(p.y) + 0.5))) - oy_};
    }

    void punt(Punt p, Rgb kleur) { doel_.vulRechthoek(p.x, p.y, p.x + 1, p.y + 1, kleur); }

    // A dotted line along an axis from pixel a to pixel b: white, with
    // pieces in the colour as long as the bitmap's three pixels at the scale.
    void stippel(Rgb kleur, Punt a, Punt b)
    {
        doel_.lijn(a.x, a.y, b.x, b.y, Pen{wit, false});
        punt(b, wit);
        const bool opzij = a.y == b.y;
        const std::int64_t lengte = opzij ? std::abs(b.x - a.x) : std::abs(b.y - a.y);
        const std::int64_t richting = (opzij ? b.x - a.x : b.y - a.y) < 0 ? -1 : 1;
        const double stuk = std::max(1.0, 3 * std::max(x_.factor, y_.factor));
        for (double d = 0; d <= static_cast<double>(lengte); d += 2 * stuk) {
            const auto van = static_cast<std::int64_t>(d);
            const std::int64_t tot = std::min(lengte, std::max(van, static_cast<std::int64_t>(d + stuk) - 1));
            const Punt p{opzij ? a.x + richting * van : a.x, opzij ? a.y : a.y + richting * van};
            const Punt q{opzij ? a.x + richting * tot : a.x, opzij ? a.y : a.y + richting * tot};
            doel_.vulRechthoek(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x) + 1, std::max(p.y, q.y) + 1,
                               kleur);
        }
    }

    Oppervlak& doel_;
    Asmaat x_;
    Asmaat y_;
    std::int64_t ox_;
    std::int64_t oy_;
    std::vector<const Tekstopdracht*>* teksten_;
};

// The part of the picture walked for what lands in `deel` under the two
// axes, within `grens`. It reaches somewhat beyond: a train's line drawn to
// where the next one goes on is drawn to its end, not to its last pixel,
// so that a line near the edge keeps its pixels as the view pans.
Venster vensterVoor(const Deel& deel, Asmaat x, Asmaat y, const Venster& grens)
{
    const auto ruimte = [](Asmaat as) { return static_cast<std::int64_t>(std::ceil(16 + 16 / as.factor)); };
    const std::int64_t rx = ruimte(x);
    const std::int64_t ry = ruimte(y);
    return Venster{
        std::max(grens.links, static_cast<std::int64_t>(std::floor(x.terug(static_cast<double>(deel.links)))) - rx),
        std::max(grens.boven, static_cast<std::int64_t>(std::floor(y.terug(static_cast<double>(deel.boven)))) - ry),
        std::min(grens.rechts, static_cast<std::int64_t>(std::ceil(x.terug(static_cast<double>(deel.rechts)))) + rx),
        std::min(grens.onder, static_cast<std::int64_t>(std::ceil(y.terug(static_cast<double>(deel.onder)))) + ry)};
}

// Copies the part `deel` of the zoomed picture from `bron`, whose top-left
// is the zoomed picture's (bx, by), into `doel`, whose top-left is (dx, dy).
void kopieer(Oppervlak& doel, std::int64_t dx, std::int64_t dy, const Oppervlak& bron, std::int64_t bx,
             std::int64_t by, Deel deel)
{
    deel = deel.snij(Deel{dx, dy, dx + doel.breedte(), dy + doel.hoogte()})
               .snij(Deel{bx, by, bx + bron.breedte(), by + bron.hoogte()});
    if (deel.leeg())
        return;
    for (std::int64_t y = deel.boven; y < deel.onder; ++y)
        std::memcpy(doel.rij(static_cast<int>(y - dy)) + (deel.links - dx) * 3,
                    bron.rij(static_cast<int>(y - by)) + (deel.links - bx) * 3,
                    static_cast<std::size_t>(deel.rechts - deel.links) * 3);
}

} // namespace

Afmeting zoommaat(const Instellingen& instellingen, Afmeting beeld, double schaal)
{
    const auto zijde = [schaal](std::int64_t lengte, double marge) {
        return std::max<std::int64_t>(
            1, static_cast<std::int64_t>(std::ceil(geschaaldeAs(schaal, marge).naar(static_cast<double>(lengte)))));
    };
    return Afmeting{zijde(beeld.breedte, instellingen.margeLinks), zijde(beeld.hoogte, instellingen.margeBoven)};
}

const Tekstmasker& Kaartbeeld::masker(const std::string& tekst)
{
    auto plek = maskers_.find(tekst);
    if (plek == maskers_.end())
        plek = maskers_.emplace(tekst, glyphs_.maakMasker(decodeerLabel(tekst))).first;
    return plek->second;
}

Oppervlak Kaartbeeld::teken(const Zicht& zicht)
{
    Oppervlak uit = Oppervlak::maak(std::max(1, zicht.breedte), std::max(1, zicht.hoogte));
    const Tekening& tekening = kaart_.tekening();
    if (!tekening.begonnen())
        return uit;
    const Instellingen& s = kaart_.instellingen();
    const double ml = s.margeLinks;
    const double mb = s.margeBoven;
    const Afmeting maat = tekening.grootte();
    const Afmeting zoom = zoommaat(s, maat, zicht.schaal);
    const Deel beeld{0, 0, zoom.breedte, zoom.hoogte};
    const Deel zichtbaar = Deel{zicht.x, zicht.y, zicht.x + uit.breedte(), zicht.y + uit.hoogte()}.snij(beeld);
    if (zichtbaar.leeg())
        return uit;
    const Asmaat xSchaal = geschaaldeAs(zicht.schaal, ml);
    const Asmaat ySchaal = geschaaldeAs(zicht.schaal, mb);
    const Asmaat xVast{1, static_cast<double>(zicht.x)};
    const Asmaat yVast{1, static_cast<double>(zicht.y)};

    // The part `deel` of the zoomed picture under the axes x and y, of the
    // picture's part `grens`: white, then what of the recording reaches it.
    std::vector<std::uint32_t> keuze;
    const auto tekenDeel = [&](Oppervlak& op, std::int64_t ox, std::int64_t oy, const Deel& deel, Asmaat x, Asmaat y,
                               const Venster& grens, std::vector<const Tekstopdracht*>* teksten) {
        const Venster venster = vensterVoor(deel, x, y, grens);
        if (venster.links >= venster.rechts || venster.boven >= venster.onder)
            return;
        Rasterschilder schilder(op, x, y, ox, oy, teksten);
        kaart_.opdrachtenIn(venster, keuze);
        doorloopTekening(tekening, schilder, venster, keuze);
    };
    // A part drawn on a surface of its own, white, then copied over `op`,
    // whose top-left is the zoomed picture's (ox, oy).
    const auto tekenStrook = [&](Oppervlak& op, std::int64_t ox, std::int64_t oy, const Deel& deel, Asmaat x,
                                 Asmaat y, const Venster& grens, std::vector<const Tekstopdracht*>* teksten) {
        if (deel.leeg())
            return;
        Oppervlak strook = Oppervlak::maak(deel.rechts - deel.links, deel.onder - deel.boven);
        tekenDeel(strook, deel.links, deel.boven, deel, x, y, grens, teksten);
        kopieer(op, ox, oy, strook, deel.links, deel.boven, deel);
    };

    // The diagram itself. Panned at the same zoom, what was in view is
    // moved and only what comes into view is drawn: a view is the same part
    // of the picture wherever it is cut from.
    const Deel zichtDeel{zicht.x, zicht.y, zicht.x + uit.breedte(), zicht.y + uit.hoogte()};
    Oppervlak lijf = Oppervlak::maak(uit.breedte(), uit.hoogte());
    const Deel vorig = lijf_ ? Deel{lijfZicht_.x, lijfZicht_.y, lijfZicht_.x + lijf_->breedte(),
                                    lijfZicht_.y + lijf_->hoogte()}
                             : Deel{};
    const Deel samen = vorig.snij(zichtDeel);
    if (lijf_ && lijfZicht_.schaal == zicht.schaal && lijf_->breedte() == lijf.breedte() &&
        lijf_->hoogte() == lijf.hoogte() && !samen.leeg()) {
        kopieer(lijf, zicht.x, zicht.y, *lijf_, lijfZicht_.x, lijfZicht_.y, samen);
        const Deel nieuw[] = {
            {zichtDeel.links, zichtDeel.boven, zichtDeel.rechts, samen.boven},
            {zichtDeel.links, samen.onder, zichtDeel.rechts, zichtDeel.onder},
            {zichtDeel.links, samen.boven, samen.links, samen.onder},
            {samen.rechts, samen.boven, zichtDeel.rechts, samen.onder},
        };
        for (const Deel& d : nieuw)
            tekenStrook(lijf, zicht.x, zicht.y, d.snij(zichtbaar), xSchaal, ySchaal, heelVenster(tekening), nullptr);
    } else {
        tekenDeel(lijf, zicht.x, zicht.y, zichtbaar, xSchaal, ySchaal, heelVenster(tekening), nullptr);
    }
    lijf_ = std::move(lijf);
    lijfZicht_ = zicht;
    kopieer(uit, zicht.x, zicht.y, *lijf_, zicht.x, zicht.y, zichtDeel);

    // The station axis along the left of the view: the rows scaled, the
    // width one to one; then the time axis along the top: the minutes
    // scaled, the height one to one. Sideways scrolled, the time axis
    // begins right of the station axis.
    const auto mli = static_cast<std::int64_t>(ml);
    const auto mbi = static_cast<std::int64_t>(mb);
    const Deel links = Deel{zicht.x, zichtbaar.boven, zicht.x + mli, zichtbaar.onder}.snij(beeld);
    std::vector<const Tekstopdracht*> stationTeksten;
    tekenStrook(uit, zicht.x, zicht.y, links, xVast, ySchaal, Venster{0, 0, mli, maat.hoogte}, &stationTeksten);
    const std::int64_t tijdVanaf = zicht.x > 0 ? zicht.x + mli : zichtbaar.links;
    const Deel boven = Deel{tijdVanaf, zicht.y, zichtbaar.rechts, zicht.y + mbi}.snij(beeld);
    std::vector<const Tekstopdracht*> tijdTeksten;
    tekenStrook(uit, zicht.x, zicht.y, boven, xSchaal, yVast, Venster{0, 0, maat.breedte, mbi}, &tijdTeksten);
    const Deel hoek = Deel{zicht.x, zicht.y, zicht.x + mli, zicht.y + mbi}.snij(zichtbaar);
    if (zicht.x > 0 && !hoek.leeg())
        uit.vulRechthoek(hoek.links - zicht.x, hoek.boven - zicht.y, hoek.rechts - zicht.x, hoek.onder - zicht.y, wit);

    // The labels the axes keep, on white as the picture's own stand in their
    // boxes, each clipped to its axis.
    const Labelbreedte breedte = [this](std::string_view tekst) {
        return static_cast<double>(masker(std::string(tekst)).breedte);
    };
    const Rgb inkt = naarRgb(clWindowText);
    const auto tekenLabels = [&](const std::vector<Asslabel>& labels, const Deel& binnen) {
        const Deel knip = binnen.snij(zichtbaar);
        for (const Asslabel* l : zonderOverlap(labels)) {
            const auto lx = static_cast<std::int64_t>(std::floor(l->x));
            const auto ly = static_cast<std::int64_t>(std::floor(l->y));
            const Deel ruimte = Deel{lx, ly, static_cast<std::int64_t>(std::ceil(l->x + l->breedte)),
                                     static_cast<std::int64_t>(std::ceil(l->y + l->hoogte))}
                                    .snij(knip);
            if (ruimte.leeg())
                continue;
            uit.vulRechthoek(ruimte.links - zicht.x, ruimte.boven - zicht.y, ruimte.rechts - zicht.x,
                             ruimte.onder - zicht.y, wit);
            const Tekstmasker& ink = masker(l->tekst->tekst);
            const Deel inktDeel =
                Deel{lx, ly, lx + ink.breedte, ly + ink.hoogte}.snij(knip);
            for (std::int64_t y = inktDeel.boven; y < inktDeel.onder; ++y) {
                const std::uint8_t* rij = ink.inkt.data() + (y - ly) * ink.breedte;
                for (std::int64_t x = inktDeel.links; x < inktDeel.rechts; ++x)
                    if (rij[x - lx])
                        uit.zetFysiekPunt(static_cast<int>(x - zicht.x), static_cast<int>(y - zicht.y), inkt);
            }
        }
    };
    const double hoogte = labelHoogte;
    tekenLabels(tijdlabels(tijdTeksten, s, xSchaal, static_cast<double>(zicht.y), breedte, hoogte), boven);
    tekenLabels(stationlabels(stationTeksten, s, ySchaal, static_cast<double>(zicht.x), breedte, hoogte),
                zicht.y > 0 ? links.snij(Deel{links.links, zicht.y + mbi, links.rechts, links.onder}) : links);

    // Beyond the picture the view stays white.
    return uit;
}

} // namespace tijdweg
