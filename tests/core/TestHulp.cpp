/*
 * Turns drawn pixels, recorded drawing calls, folders and files into plain strings, so that a test
 * can compare them with text written by hand. Pixels pass through one colour-to-letter table,
 * shared by the rectangle dump and the list of runs. Recorded calls become one line each, in
 * recording order, and a filter then picks from those lines by substring. Nothing is kept between
 * calls, so the helpers may be used in any order.
 */
#include "core/TestHulp.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tijdweg::test {

Tekstmasker BlokGlyphbron::maakMasker(std::u32string_view tekst)
{
    Tekstmasker m;
    m.breedte = static_cast<int>(tekst.size()) * 5;
    m.hoogte = 7;
    // Ink is stored row by row, one byte per pixel. Two characters give a width of 10 with columns
    // 4 and 9 blank; an empty text gives width 0 and no bytes, still with height 7.
    m.inkt.assign(static_cast<std::size_t>(m.breedte) * m.hoogte, 0);
    for (int y = 0; y < m.hoogte; ++y)
        for (int x = 0; x < m.breedte; ++x)
            m.inkt[static_cast<std::size_t>(y) * m.breedte + x] = (x % 5) < 4 ? 1 : 0;
    return m;
}

std::string regels(std::initializer_list<std::string_view> lijst)
{
    std::string uit;
    for (std::string_view r : lijst) {
        uit += r;
        // The last line gets its newline too, unlike the rows of `ascii`.
        uit += '\n';
    }
    return uit;
}

char teken(Rgb k)
{
    if (k == Rgb{255, 255, 255})
        return '.';
    if (k == Rgb{0, 128, 0})
        return 'G';
    if (k == Rgb{255, 0, 0})
        return 'R';
    if (k == Rgb{0, 128, 128})
        return 'T';
    if (k == Rgb{0, 0, 0})
        return 'K';
    if (k == Rgb{180, 180, 180})
        return '#';
    return '?';
}

std::string ascii(const Oppervlak& o, int x0, int y0, int x1, int y1)
{
    std::string uit;
    for (int y = y0; y < y1; ++y) {
        if (y > y0)
            uit += '\n';
        for (int x = x0; x < x1; ++x) {
            // Tested before the pixel is read, so a rectangle may stick out on any side.
            const bool op = x >= 0 && y >= 0 && x < o.breedte() && y < o.hoogte();
            uit += op ? teken(o.punt(x, y)) : ' ';
        }
    }
    return uit;
}

std::vector<std::string> spans(const Oppervlak& o)
{
    std::vector<std::string> uit;
    for (int y = 0; y < o.hoogte(); ++y) {
        int x = 0;
        while (x < o.breedte()) {
            const Rgb k = o.punt(x, y);
            // `eind` is one past the run, hence the -1 when printed: green on x 3 to 5 of row 2
            // gives "2 3-5 G". Runs split on the exact colour, so two neighbouring unlisted
            // colours give two "?" entries.
            int eind = x + 1;
            while (eind < o.breedte() && o.punt(eind, y) == k)
                ++eind;
            if (!(k == Rgb{255, 255, 255}))
                uit.push_back(std::to_string(y) + " " + std::to_string(x) + "-" + std::to_string(eind - 1) + " " +
                              teken(k));
            x = eind;
        }
    }
    return uit;
}

std::vector<std::string> punten(const Oppervlak& o, Rgb kleur)
{
    std::vector<std::string> uit;
    // The order is by row, then by column, as numbers: "9,0" comes before "0,1".
    for (int y = 0; y < o.hoogte(); ++y)
        for (int x = 0; x < o.breedte(); ++x)
            if (o.punt(x, y) == kleur)
                uit.push_back(std::to_string(x) + "," + std::to_string(y));
    return uit;
}

std::vector<std::string> namenIn(const std::string& map)
{
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(map))
        namen.push_back(e.path().filename().string());
    // Directory iteration has no specified order; sorting makes the result comparable.
    std::sort(namen.begin(), namen.end());
    return namen;
}

std::string leesBestand(const std::string& pad)
{
    // Binary mode keeps CR LF as it is on every platform.
    std::ifstream f(pad, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace tijdweg::test

namespace tijdweg::test {

namespace {
std::string hex(Kleurwaarde k)
{
    // Eight digits and the closing zero.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08X", k);
    return buf;
}
std::string punt(std::int32_t x, std::int32_t y)
{
    return std::to_string(x) + "," + std::to_string(y);
}
} // namespace

std::vector<std::string> oproepenVan(const Tekening& opname)
{
    std::vector<std::string> uit;
    for (const Tekenopdracht& o : opname.opdrachten()) {
        switch (o.soort) {
        case Tekenopdracht::Soort::lijn:
            uit.push_back("lijn " + punt(o.x1, o.y1) + " " + punt(o.x2, o.y2) + " " + hex(o.kleur) + " " +
                          (o.stijl == Penstijl::gestippeld ? "2" : "0"));
            break;
        case Tekenopdracht::Soort::vierkant:
            uit.push_back("vierkant " + punt(o.x1, o.y1) + " " + punt(o.x2, o.y2) + " " + hex(o.kleur));
            break;
        case Tekenopdracht::Soort::tekst: {
            // For a text, `kleur` holds the index into `teksten()`, not a colour.
            const Tekstopdracht& t = opname.teksten()[o.kleur];
            uit.push_back("tekst " + std::to_string(t.vak.links) + "," + std::to_string(t.vak.boven) + "," +
                          std::to_string(t.vak.rechts) + "," + std::to_string(t.vak.onder) + " " + punt(t.x, t.y) +
                          " " + t.tekst);
            break;
        }
        }
    }
    return uit;
}

std::vector<std::string> oproepenMet(const Tekening& opname, std::string_view deel)
{
    std::vector<std::string> uit;
    // The returned list lives until the loop ends, so its strings can be moved out.
    for (std::string& o : oproepenVan(opname))
        if (o.find(deel) != std::string::npos)
            uit.push_back(std::move(o));
    return uit;
}

} // namespace tijdweg::test
