/*
 * Turns a recorded drawing into a flat list of pixel stores and writes such a list into a picture.
 * The recording is walked in order, and lines, bands and text all end in one clipping step that
 * packs position and palette index into 32 bits. Overlapping stores stay in the list, so a replay
 * must keep its order for the last colour to win. A separate count gives the number of lines
 * without producing pixels.
 */
#include "bench/Oproepen.h"

#include "diagram/Lijnregel.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace tijdweg::bench {

std::int64_t lijnAantal(const Tekening& tekening)
{
    std::int64_t aantal = 0;
    for (const Tekenopdracht& o : tekening.opdrachten()) {
        // A band fills only the rows between its ends: y1 = 10 and y2 = 14 count 3, while equal
        // ends would give -1 and are held at 0.
        if (o.soort == Tekenopdracht::Soort::lijn)
            ++aantal;
        else if (o.soort == Tekenopdracht::Soort::vierkant)
            aantal += std::max<std::int64_t>(0, std::llabs(std::int64_t{o.y2} - o.y1) - 1);
    }
    return aantal;
}

namespace {

// Holds the list by reference; breedte and hoogte must be set before the first point, since both
// clipping and packing use them.
class Verzamelaar {
public:
    Verzamelaar(Puntenlijst& lijst) : lijst_(lijst) {}

    void punt(std::int64_t x, std::int64_t y, Rgb kleur)
    {
        if (x < 0 || y < 0 || x >= lijst_.breedte || y >= lijst_.hoogte)
            return;
        // At breedte 100, the point (5, 2) is pixel 205 and is stored as 1640 plus its colour
        // index.
        lijst_.punten.push_back(static_cast<std::uint32_t>((y * lijst_.breedte + x) << 3) | index(kleur));
    }

    // Every pixel where the line rule's written form places it.
    void lijn(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Rgb kleur, bool gestippeld)
    {
        const Lijnregel regel(x1, y1, x2, y2);
        for (std::int64_t i = 0; i < regel.aantal(); ++i) {
            const Punt p = regel.pixel(i);
            // The gaps of a dotted line are stored as white, so they cover what was drawn before.
            punt(p.x, p.y, gestippeld && !stippelGekleurd(i) ? wit : kleur);
        }
    }

private:
    std::uint32_t index(Rgb kleur)
    {
        for (std::size_t i = 0; i < lijst_.palet.size(); ++i)
            if (lijst_.palet[i] == kleur)
                return static_cast<std::uint32_t>(i);
        // The index has three bits; a ninth colour would spill into the pixel number.
        if (lijst_.palet.size() == 8)
            throw std::runtime_error("more than 8 colours");
        lijst_.palet.push_back(kleur);
        return static_cast<std::uint32_t>(lijst_.palet.size() - 1);
    }

    Puntenlijst& lijst_;
};

} // namespace

Puntenlijst maakPuntenlijst(const Tekening& tekening, std::int64_t breedte, std::int64_t hoogte,
                            Glyphbron* glyphs)
{
    // Pixel numbers below 2^29 still fit in 32 bits after the shift by 3.
    if (breedte * hoogte >= (std::int64_t{1} << 29))
        throw std::runtime_error("surface too large for a list of 32-bit pixel entries");
    Puntenlijst lijst;
    lijst.breedte = static_cast<std::int32_t>(breedte);
    lijst.hoogte = static_cast<std::int32_t>(hoogte);
    Verzamelaar v(lijst);
    std::map<std::string, Tekstmasker> maskers;
    // Bands carry no style of their own, so the last line's is kept across calls; a band before
    // any line is solid.
    Penstijl penStijl = Penstijl::doorgetrokken;
    for (const Tekenopdracht& o : tekening.opdrachten()) {
        switch (o.soort) {
        case Tekenopdracht::Soort::lijn:
            penStijl = o.stijl;
            v.lijn(o.x1, o.y1, o.x2, o.y2, naarRgb(o.kleur), o.stijl == Penstijl::gestippeld);
            break;
        case Tekenopdracht::Soort::vierkant: {
            // The rows strictly between y1 and y2, in the last line's style.
            const std::int64_t stap = o.y2 > o.y1 ? 1 : -1;
            // Works in both directions: from 14 to 10 it visits 13, 12 and 11, and equal ends give
            // no rows.
            for (std::int64_t y = std::int64_t{o.y1} + stap; o.y2 > o.y1 ? y < o.y2 : y > o.y2; y += stap)
                v.lijn(o.x1, y, o.x2, y, naarRgb(o.kleur), penStijl == Penstijl::gestippeld);
            break;
        }
        case Tekenopdracht::Soort::tekst: {
            if (!glyphs)
                break;
            // For a text call, kleur holds the index into the texts, not a colour.
            const Tekstopdracht& t = tekening.teksten()[o.kleur];
            for (std::int64_t y = t.vak.boven; y < t.vak.onder; ++y)
                for (std::int64_t x = t.vak.links; x < t.vak.rechts; ++x)
                    v.punt(x, y, wit);
            // Masks are kept per label text, so a repeated label is rendered once.
            auto gevonden = maskers.find(t.tekst);
            if (gevonden == maskers.end()) {
                Tekstmasker m;
                if (!t.tekst.empty())
                    m = glyphs->maakMasker(decodeerLabel(t.tekst));
                gevonden = maskers.emplace(t.tekst, std::move(m)).first;
            }
            const Tekstmasker& m = gevonden->second;
            const Rgb inkt = naarRgb(clWindowText);
            for (int my = 0; my < m.hoogte; ++my)
                for (int mx = 0; mx < m.breedte; ++mx) {
                    const std::int64_t x = std::int64_t{t.x} + mx;
                    const std::int64_t y = std::int64_t{t.y} + my;
                    // Ink is clipped to the label's box here, and to the surface in punt.
                    if (m.inkt[static_cast<std::size_t>(my) * m.breedte + mx] && x >= t.vak.links &&
                        x < t.vak.rechts && y >= t.vak.boven && y < t.vak.onder)
                        v.punt(x, y, inkt);
                }
            break;
        }
        }
    }
    return lijst;
}

void schrijfPunten(const Puntenlijst& lijst, std::uint8_t* beeld)
{
    Rgb palet[8];
    std::copy(lijst.palet.begin(), lijst.palet.end(), palet);
    for (const std::uint32_t p : lijst.punten) {
        // Rows follow each other without padding, so pixel 205 starts at byte 615; beeld needs
        // breedte * hoogte * 3 bytes.
        std::uint8_t* d = beeld + static_cast<std::size_t>(p >> 3) * 3;
        const Rgb c = palet[p & 7];
        d[0] = c.b;
        d[1] = c.g;
        d[2] = c.r;
    }
}

} // namespace tijdweg::bench
