/*
 * Puts texts together from stored character ink and checks on disk whether the font file behind
 * that ink is still the same. The check runs once, when an Atlasglyphbron is made; if it fails,
 * maakMasker passes every text to the reserve source. Otherwise a text goes there only if a
 * character is missing or a listed pair occurs. Lookups are binary searches, so the atlas's tables
 * must be sorted.
 */
#include "glyphatlas/Atlas.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

namespace tijdweg {

namespace {

// FNV-1a over the file's bytes; false when it cannot be read to the end.
bool hashVan(const char* pad, std::uint64_t& hash)
{
    std::FILE* bestand = std::fopen(pad, "rb");
    if (!bestand)
        return false;
    hash = 14695981039346656037u;
    unsigned char buf[1 << 14];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, bestand)) > 0)
        for (std::size_t i = 0; i < n; ++i)
            hash = (hash ^ buf[i]) * 1099511628211u;
    // fread returns 0 at the end and on an error alike; only ferror tells a full hash from one
    // over part of the bytes.
    const bool gelezen = !std::ferror(bestand);
    std::fclose(bestand);
    return gelezen;
}

} // namespace

Lettertypebestand bekijkLettertype(const char* pad)
{
    Lettertypebestand bestand;
    bestand.pad = pad;
    struct stat s {};
    if (stat(pad, &s) != 0 || !S_ISREG(s.st_mode) || !hashVan(pad, bestand.inhoud)) {
        // A read that broke off leaves a partial hash; clearing it gives the same record as a path
        // without a regular file.
        bestand.inhoud = 0;
        return bestand;
    }
    bestand.grootte = s.st_size;
    bestand.tijd = std::int64_t{s.st_mtim.tv_sec} * 1000000000 + s.st_mtim.tv_nsec;
    return bestand;
}

bool isOngewijzigd(const Lettertypebestand& bestand)
{
    // Most runs find the very file, with its size and time: no need to read
    // it. Only a file with the same size but another time is read.
    struct stat s {};
    const bool bestaat = stat(bestand.pad, &s) == 0 && S_ISREG(s.st_mode);
    // With no file there now, only a record of no file (size -1) matches; a file that is there
    // never matches such a record.
    if (!bestaat || bestand.grootte < 0)
        return !bestaat && bestand.grootte < 0;
    if (s.st_size != bestand.grootte)
        return false;
    if (std::int64_t{s.st_mtim.tv_sec} * 1000000000 + s.st_mtim.tv_nsec == bestand.tijd)
        return true;
    std::uint64_t hash = 0;
    return hashVan(bestand.pad, hash) && hash == bestand.inhoud;
}

// A hit skips both characters, so a replacement is never paired again: with only T and M listed as
// a pair, "TMM" becomes the sign and a loose M.
std::u32string trekSamen(const Atlas& atlas, std::u32string_view tekst)
{
    std::u32string uit;
    uit.reserve(tekst.size());
    const Samentrekking* eind = atlas.samentrekkingen + atlas.samentrekkingAantal;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (i + 1 < tekst.size()) {
            const std::uint64_t paar = std::uint64_t{tekst[i]} << 32 | tekst[i + 1];
            const Samentrekking* s = std::lower_bound(atlas.samentrekkingen, eind, paar,
                                                      [](const Samentrekking& a, std::uint64_t b) { return a.paar < b; });
            if (s != eind && s->paar == paar) {
                uit += s->teken;
                ++i;
                continue;
            }
        }
        uit += tekst[i];
    }
    return uit;
}

// The atlas is held by reference and laag_ points into its table, so both must outlive this
// object.
Atlasglyphbron::Atlasglyphbron(const Atlas& atlas, std::function<Glyphbron&()> reserve)
    : atlas_(atlas), reserve_(std::move(reserve)), verouderd_(!isOngewijzigd(atlas.lettertype))
{
    for (std::size_t i = 0; i < atlas_.aantal; ++i) {
        const Atlasteken& t = atlas_.tekens[i];
        if (t.teken < laag_.size())
            laag_[t.teken] = &t;
    }
}

const Atlasteken* Atlasglyphbron::zoek(char32_t teken) const
{
    if (teken < laag_.size())
        return laag_[teken];
    // Those above 255 (the extended Latin letters, Greek, Cyrillic) are
    // sorted by code point.
    const Atlasteken* eind = atlas_.tekens + atlas_.aantal;
    const Atlasteken* t =
        std::lower_bound(atlas_.tekens, eind, teken, [](const Atlasteken& a, char32_t b) { return a.teken < b; });
    return t != eind && t->teken == teken ? t : nullptr;
}

std::size_t Atlasglyphbron::tekensVoor(std::u32string_view tekst, std::int64_t breedte)
{
    std::int64_t pen = 0;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        // The test is on where a character starts, not where it ends. With advances of 10 and a
        // limit of 25, the pens are 0, 10, 20 and 30, so the fourth character is cut and 3 is
        // returned.
        if (pen > breedte + glyphUitloop)
            return i;
        const Atlasteken* t = zoek(tekst[i]);
        // A character the atlas lacks: the font lays the text out.
        if (!t)
            return reserve_().tekensVoor(tekst, breedte);
        pen += t->voortgang;
    }
    return tekst.size();
}

Tekstmasker Atlasglyphbron::maakMasker(std::u32string_view tekst)
{
    if (verouderd_)
        return reserve_().maakMasker(tekst);
    // This pass finds the width and proves that every character is in the atlas; the drawing loop
    // below relies on that when it dereferences zoek without a test.
    int voortgang = 0;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const Atlasteken* t = zoek(tekst[i]);
        if (!t || (i > 0 && std::binary_search(atlas_.paren, atlas_.paren + atlas_.paarAantal,
                                               std::uint64_t{tekst[i - 1]} << 32 | tekst[i])))
            return reserve_().maakMasker(tekst);
        voortgang += t->voortgang;
    }
    // As the font draws a text: its advance and two pixels wide, a line
    // high, the pen on the left edge.
    Tekstmasker masker;
    masker.breedte = std::max(1, voortgang + 2);
    masker.hoogte = std::max(1, atlas_.hoogte);
    masker.inkt.assign(static_cast<std::size_t>(masker.breedte) * masker.hoogte, 0);
    int pen = 0;
    for (const char32_t c : tekst) {
        const Atlasteken& t = *zoek(c);
        // Ink outside the mask is clipped: at pen 0 with links -2, columns 0 and 1 are dropped; in
        // a mask 12 wide, at pen 8 with links 1 and breedte 5, only columns 0 to 2 fit.
        const int van = std::max(0, -(pen + t.links));
        const int tot = std::min(t.breedte, masker.breedte - (pen + t.links));
        for (int y = 0; y < atlas_.hoogte; ++y) {
            const std::uint8_t* bron = atlas_.inkt + t.begin + static_cast<std::size_t>(y) * t.breedte;
            std::uint8_t* doel = masker.inkt.data() + static_cast<std::size_t>(y) * masker.breedte + pen + t.links;
            for (int x = van; x < tot; ++x)
                doel[x] |= bron[x];
        }
        pen += t.voortgang;
    }
    return masker;
}

} // namespace tijdweg
