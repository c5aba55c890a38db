/*
 * Finds where the cells lie in a block of timetable text, a heading line with train lines under
 * it, and uses those places to move text and to locate a column's mark. leesCellen splits the
 * heading at blanks itself and lets Invoer read the train lines, with a Celvanger noting each cell
 * reported. schuifRegel and anker rely on the stored cells, so leesCellen must have run on the
 * current text first.
 */
#include "timetable/Bewerkblok.h"

#include "timetable/Invoer.h"

#include <optional>

namespace tijdweg::bewerkblok {

namespace {

// Invoer wants a receiver for its signals; reading a block here should set nothing else in motion.
class Stil final : public Leessignalen {
public:
    void verwerkSchermgrootte() override {}
    void verwerkTreinBlok() override {}
};

// cellen points to the list of the line being read and is not owned. It is null while the heading
// is read, so cells reported then are dropped.
class Celvanger final : public Leeswaarnemer {
public:
    std::vector<Cel>* cellen = nullptr;
    void regelBegint(const Leesregel&) override {}
    void regelAfgehandeld(const Leesregel&, const Afhandeling&) override {}
    void celGelezen(int kolom, int, std::size_t begin, std::size_t lengte) override
    {
        if (cellen)
            cellen->push_back(Cel{kolom, begin, lengte});
    }
    void leesEinde() override {}
};

} // namespace

void schuifRegel(Blokregel& regel, int vanafKolom, std::size_t aantal)
{
    // The leftmost matching cell in bytes, whatever the order of the list. Without a cell at or
    // beyond vanafKolom the line stays as it is.
    std::optional<std::size_t> plek;
    for (const Cel& c : regel.cellen)
        if (c.kolom >= vanafKolom && (!plek || c.begin < *plek))
            plek = c.begin;
    if (plek)
        regel.voegBlanksIn(*plek, aantal);
}

Tabel Blok::leesCellen()
{
    Leesinstellingen instellingen;
    Stil stil;
    Invoer invoer(instellingen, stil);
    invoer.zetKolomtelling(telling);
    Celvanger vanger;
    invoer.zetWaarnemer(&vanger);
    Blokregel& k = kop();
    k.cellen.clear();
    // Columns count from 1 by word, however many blanks lie between them.
    int kolom = 1;
    for (std::size_t i = 0; i < k.inhoud.size();) {
        while (i < k.inhoud.size() && k.inhoud[i] == blank)
            ++i;
        const std::size_t begin = i;
        while (i < k.inhoud.size() && k.inhoud[i] != blank)
            ++i;
        if (i > begin)
            k.cellen.push_back(Cel{kolom++, begin, i - begin});
    }
    invoer.verwerkAapjeRegel(k.inhoud);
    for (std::size_t r = 1; r < regels.size(); ++r) {
        regels[r].cellen.clear();
        vanger.cellen = &regels[r].cellen;
        invoer.verwerkTreinRegel(regels[r].inhoud);
    }
    return invoer.grTrein;
}

std::size_t Blok::anker(int kolom) const
{
    // The column must exist in the heading, as the result is dereferenced unchecked.
    const Cel& c = *kop().celVan(kolom);
    const std::string_view token = kop().woord(c);
    // The last x counts: in "12x" at byte 4 it is byte 6, which is then turned into a screen
    // column. Without an x the answer is 1.
    const std::size_t x = token.find_last_of("xX");
    return x == std::string_view::npos ? 1 : kolomVanByte(kop().inhoud, c.begin + x, telling);
}

} // namespace tijdweg::bewerkblok
