/*
 * Reads a TrueType face's tables and writes a smaller font file from them. The constructor copies
 * and checks the tables, and sets bruikbaar_ only at its very end. deel then walks a list of
 * glyphs that grows while composites are rewritten, building new outlines, offsets and metrics
 * side by side, and finally lays out the table directory, the tables and the checksums. Reads go
 * through helpers that give 0 past the end, whereas the in-place writers trust their caller for
 * the position.
 */
#include "qtglyph/Truetype.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace tijdweg {

namespace {

// Big-endian numbers of a table; 0 where the table is too short.
std::uint32_t u16(std::string_view s, std::size_t plek)
{
    if (plek + 2 > s.size())
        return 0;
    return (std::uint32_t{static_cast<std::uint8_t>(s[plek])} << 8) | static_cast<std::uint8_t>(s[plek + 1]);
}

std::int16_t i16(std::string_view s, std::size_t plek)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(u16(s, plek)));
}

std::uint32_t u32(std::string_view s, std::size_t plek)
{
    return (u16(s, plek) << 16) | u16(s, plek + 2);
}

void zet16(std::string& s, std::size_t plek, std::uint32_t waarde)
{
    // No bounds check here: plek + 2 must lie within the string.
    s[plek] = static_cast<char>((waarde >> 8) & 0xFF);
    s[plek + 1] = static_cast<char>(waarde & 0xFF);
}

void zet32(std::string& s, std::size_t plek, std::uint32_t waarde)
{
    zet16(s, plek, waarde >> 16);
    zet16(s, plek + 2, waarde & 0xFFFF);
}

void voeg16(std::string& s, std::uint32_t waarde)
{
    s += static_cast<char>((waarde >> 8) & 0xFF);
    s += static_cast<char>(waarde & 0xFF);
}

void voeg32(std::string& s, std::uint32_t waarde)
{
    voeg16(s, waarde >> 16);
    voeg16(s, waarde & 0xFFFF);
}

void vulAan(std::string& s)
{
    // Pads to a multiple of four: 5 bytes get 3 more, 8 get none.
    s.append((4 - s.size() % 4) % 4, '\0');
}

// The sum of a table as big-endian 32-bit words, padded with zeros.
std::uint32_t controlesom(std::string_view s)
{
    std::uint32_t som = 0;
    for (std::size_t i = 0; i < s.size(); i += 4) {
        std::uint32_t woord = 0;
        for (std::size_t j = 0; j < 4; ++j)
            woord = (woord << 8) | (i + j < s.size() ? static_cast<std::uint8_t>(s[i + j]) : 0u);
        // Wraps modulo 2^32, as the format's checksums do.
        som += woord;
    }
    return som;
}

// The PostScript name (name ID 6), kept to the characters a PDF name takes
// without escapes.
std::string leesPostscriptNaam(std::string_view name)
{
    const std::uint32_t aantal = u16(name, 2);
    const std::uint32_t opslag = u16(name, 4);
    for (std::uint32_t i = 0; i < aantal; ++i) {
        // Records are 12 bytes each, after a 6-byte header. The first usable one that leaves any
        // characters after filtering wins.
        const std::size_t r = 6 + std::size_t{12} * i;
        if (r + 12 > name.size())
            break;
        const std::uint32_t platform = u16(name, r);
        if (u16(name, r + 6) != 6 || (platform != 1 && platform != 3))
            continue;
        const std::size_t begin = std::size_t{opslag} + u16(name, r + 10);
        const std::size_t lengte = u16(name, r + 8);
        if (begin + lengte > name.size())
            continue;
        std::string uit;
        // Platform 3 stores its names as two-byte units, platform 1 as single bytes.
        const std::size_t stap = platform == 3 ? 2 : 1;
        for (std::size_t j = 0; j + stap <= lengte; j += stap) {
            const std::uint32_t c = stap == 2 ? u16(name, begin + j) : static_cast<std::uint8_t>(name[begin + j]);
            if (c > ' ' && c < 127 && std::string_view("()<>[]{}/%#").find(static_cast<char>(c)) == std::string_view::npos)
                uit += static_cast<char>(c);
        }
        if (!uit.empty())
            return uit;
    }
    return {};
}

} // namespace

Truetype::Truetype(const std::function<std::string(const char*)>& tabel)
{
    head_ = tabel("head");
    hhea_ = tabel("hhea");
    maxp_ = tabel("maxp");
    glyf_ = tabel("glyf");
    hmtx_ = tabel("hmtx");
    const std::string loca = tabel("loca");
    // These minimum sizes cover the fixed offsets read below from head, hhea and maxp.
    if (head_.size() < 54 || hhea_.size() < 36 || maxp_.size() < 6 || glyf_.empty() || loca.empty() ||
        u32(head_, 12) != 0x5F0F3CF5)
        return;
    eenheden_ = static_cast<std::uint16_t>(u16(head_, 18));
    aantal_ = u16(maxp_, 4);
    // Capped at the glyph count, so that the metrics never claim more glyphs than the face has.
    metrieken_ = std::min(u16(hhea_, 34), aantal_);
    const bool lang = i16(head_, 50) != 0;
    if (eenheden_ < 16 || eenheden_ > 16384 || aantal_ == 0 || metrieken_ == 0 ||
        hmtx_.size() < std::size_t{4} * metrieken_ || loca.size() < (std::size_t{aantal_} + 1) * (lang ? 4 : 2))
        return;
    loca_.resize(std::size_t{aantal_} + 1);
    // Short offsets are stored halved: a stored 150 means byte 300. Their order is not checked
    // here but in glyph(), per glyph.
    for (std::size_t i = 0; i <= aantal_; ++i)
        loca_[i] = lang ? u32(loca, 4 * i) : 2 * u16(loca, 2 * i);

    const std::string os2 = tabel("OS/2");
    // Restricted licence embedding: the face may not leave the machine.
    if (os2.size() >= 10 && (u16(os2, 8) & 0x000F) == 0x0002)
        return;
    post_ = tabel("post");

    xMin = i16(head_, 36);
    yMin = i16(head_, 38);
    xMax = i16(head_, 40);
    yMax = i16(head_, 42);
    stijging = i16(hhea_, 4);
    daling = i16(hhea_, 6);
    hoofdletter = os2.size() >= 90 && u16(os2, 0) >= 2 ? i16(os2, 88) : stijging;
    if (post_.size() >= 16) {
        // Signed 16.16 fixed point: 0xFFF40000 becomes -12.0. The cast to a signed type must come
        // before the division.
        hellingshoek = static_cast<std::int32_t>(u32(post_, 4)) / 65536.0;
        vasteBreedte = u32(post_, 12) != 0;
    }
    postscriptNaam = leesPostscriptNaam(tabel("name"));
    bruikbaar_ = true;
}

std::uint16_t Truetype::voortgang(std::uint32_t glyph) const
{
    if (!bruikbaar_ || glyph >= aantal_)
        return 0;
    // Glyphs past the last full metric share its advance: with metrieken_ 3, glyph 5 reads entry
    // 2, at byte 8.
    return static_cast<std::uint16_t>(u16(hmtx_, 4 * std::size_t{std::min(glyph, metrieken_ - 1)}));
}

std::string_view Truetype::glyph(std::uint32_t glyph) const
{
    if (glyph >= aantal_)
        return {};
    const std::uint32_t begin = loca_[glyph];
    const std::uint32_t eind = loca_[glyph + 1];
    // Equal offsets mean a glyph without an outline, such as a space; reversed ones or ones past
    // the table are treated the same.
    if (begin >= eind || eind > glyf_.size())
        return {};
    return std::string_view(glyf_).substr(begin, eind - begin);
}

std::string Truetype::deel(std::span<const std::uint32_t> glyphs) const
{
    // Needs a face for which bruikbaar() holds: the offsets and metrics below rely on the
    // constructor's checks.
    std::vector<std::uint32_t> lijst(glyphs.begin(), glyphs.end());
    std::unordered_map<std::uint32_t, std::uint32_t> nummer;
    for (std::size_t i = 0; i < lijst.size(); ++i)
        nummer.emplace(lijst[i], static_cast<std::uint32_t>(i));

    // A composite names the glyphs it is made of: they come along, under
    // their new numbers. One that cannot be read is left empty.
    const auto herschrijf = [&](std::string& g) {
        // The parts start after the 10-byte glyph header.
        std::size_t p = 10;
        for (;;) {
            if (p + 4 > g.size())
                return false;
            const std::uint32_t vlaggen = u16(g, p);
            const std::uint32_t onderdeel = u16(g, p + 2);
            if (onderdeel >= aantal_)
                return false;
            auto gevonden = nummer.find(onderdeel);
            // A part already in the list keeps its number; a new one goes to the end, where the
            // main loop reaches it later. Parts of parts are found that way, and composites that
            // refer to each other cannot loop forever.
            if (gevonden == nummer.end()) {
                if (lijst.size() >= 0xFFFF)
                    return false;
                gevonden = nummer.emplace(onderdeel, static_cast<std::uint32_t>(lijst.size())).first;
                lijst.push_back(onderdeel);
            }
            // Without its instructions (WE_HAVE_INSTRUCTIONS), which follow the last part.
            zet16(g, p, vlaggen & ~0x0100u);
            zet16(g, p + 2, gevonden->second);
            // The flags decide a part's length: 0x0029 gives 4 + 4 + 2 = 10 bytes, with another
            // part following because 0x0020 is set.
            p += 4 + ((vlaggen & 0x0001) ? 4 : 2);
            if (vlaggen & 0x0008)
                p += 2;
            else if (vlaggen & 0x0040)
                p += 4;
            else if (vlaggen & 0x0080)
                p += 8;
            if (!(vlaggen & 0x0020)) {
                if (p > g.size())
                    return false;
                // Cuts off the instructions after the last part, whose flag was cleared above.
                g.resize(p);
                return true;
            }
        }
    };
    // A simple glyph without its instructions: what follows them stays.
    const auto zonderInstructies = [](std::string& g) {
        // The instruction length follows the contour end points: with 2 contours it sits at byte
        // 14, and the instructions start at 16.
        const std::size_t p = 10 + 2 * std::size_t{u16(g, 0)};
        if (p + 2 > g.size() || p + 2 + u16(g, p) > g.size())
            return false;
        g.erase(p + 2, u16(g, p));
        zet16(g, p, 0);
        return true;
    };

    std::string glyf;
    std::string loca;
    std::string hmtx;
    // The size is read anew each round because herschrijf appends to lijst.
    for (std::size_t i = 0; i < lijst.size(); ++i) {
        std::string g(glyph(lijst[i]));
        // A negative contour count marks a composite. An outline that is cleared still gets its
        // offset and metrics, so the numbering holds.
        if (g.size() < 10 || !(i16(g, 0) < 0 ? herschrijf(g) : zonderInstructies(g)))
            g.clear();
        voeg32(loca, static_cast<std::uint32_t>(glyf.size()));
        glyf += g;
        vulAan(glyf);
        const std::uint32_t oud = lijst[i];
        voeg16(hmtx, voortgang(oud));
        // Past the full metrics only side bearings are stored, 2 bytes each: with metrieken_ 3,
        // glyph 5 has its bearing at 12 + 4 = 16.
        const std::size_t lsb =
            oud < metrieken_ ? 4 * std::size_t{oud} + 2 : 4 * std::size_t{metrieken_} + 2 * std::size_t{oud - metrieken_};
        voeg16(hmtx, u16(hmtx_, lsb));
    }
    // One offset more than there are glyphs, so that the last glyph has an end too.
    voeg32(loca, static_cast<std::uint32_t>(glyf.size()));
    const std::uint32_t n = static_cast<std::uint32_t>(lijst.size());

    std::string head = head_.substr(0, 54);
    zet32(head, 8, 0);   // checkSumAdjustment, set below
    zet16(head, 50, 1);  // long offsets in loca
    std::string hhea = hhea_.substr(0, 36);
    // Each glyph got a full advance and bearing pair above, so the metric count equals the glyph
    // count.
    zet16(hhea, 34, n);
    std::string maxp = maxp_;
    zet16(maxp, 4, n);
    // Version 3: no glyph names.
    std::string post(32, '\0');
    if (post_.size() >= 32)
        post = post_.substr(0, 32);
    zet32(post, 0, 0x00030000);

    // In the order of their tags.
    const std::pair<std::string_view, const std::string*> tabellen[] = {
        {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea}, {"hmtx", &hmtx},
        {"loca", &loca}, {"maxp", &maxp}, {"post", &post}};

    const std::uint32_t aantalTabellen = static_cast<std::uint32_t>(std::size(tabellen));
    std::uint32_t macht = 1;
    std::uint32_t log = 0;
    // For the 7 tables macht ends at 4 and log at 2, which makes the three search fields 64, 2 and
    // 48.
    while (macht * 2 <= aantalTabellen) {
        macht *= 2;
        ++log;
    }
    std::string uit;
    voeg32(uit, 0x00010000);
    voeg16(uit, aantalTabellen);
    voeg16(uit, macht * 16);
    voeg16(uit, log);
    voeg16(uit, aantalTabellen * 16 - macht * 16);
    std::size_t plek = 12 + std::size_t{16} * aantalTabellen;
    std::size_t headPlek = 0;
    for (const auto& [naam, data] : tabellen) {
        uit.append(naam);
        voeg32(uit, controlesom(*data));
        voeg32(uit, static_cast<std::uint32_t>(plek));
        voeg32(uit, static_cast<std::uint32_t>(data->size()));
        if (naam == "head")
            headPlek = plek;
        // Rounds up just as vulAan does below; the directory's offsets are right only while both
        // agree and both loops keep the same table order.
        plek += (data->size() + 3) / 4 * 4;
    }
    for (const auto& [naam, data] : tabellen) {
        uit += *data;
        vulAan(uit);
    }
    // Must come last: the sum covers the whole file with this field still zero. Once filled in,
    // the file adds up to 0xB1B0AFBA.
    zet32(uit, headPlek + 8, 0xB1B0AFBA - controlesom(uit));
    return uit;
}

} // namespace tijdweg
