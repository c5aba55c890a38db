/*
 * Writes a finished conversion out as timetable text: a header with the stations and their
 * kilometres, then blocks of trips set in columns. schrijfTijdweg drives it: the header goes out
 * once, after which the drawn trips are split by direction, sorted by first departure and handed
 * on twelve at a time. Text goes straight to the stream, so the order of the calls is the order of
 * the output. Station lists are indexed by position from the start of the corridor, and a drawn
 * trip must have at least one stop, because sorting and naming read its first departure.
 */
#include "gtfs/Stappen.h"
#include "gtfs/Tekstvorm.h"
#include "timetable/Dienstkop.h"
#include "timetable/Richtlijn.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace tijdweg::gtfs {

namespace {

std::string schrijfKm(double km)
{
    // Rounding to whole hundredths first keeps the carry right: 3.999 becomes 400 and prints as 4.
    // The digits then come from integers: 12.5 gives 1250, so 12, a rest of 50 and the text 12,5,
    // while 12.05 keeps its zero as 12,05. The distance must not be negative, or the rest would
    // give characters that are not digits.
    long long honderdsten = std::llround(km * 100);
    std::string s = std::to_string(honderdsten / 100);
    const long long rest = honderdsten % 100;
    if (rest != 0) {
        s += ',';
        s += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0)
            s += static_cast<char>('0' + rest % 10);
    }
    return s;
}

// A line of free text for the header: never blank (that would end the
// header) and never a directive or a remark.
std::string kopRegel(std::string tekst)
{
    const std::size_t begin = tekst.find_first_not_of(' ');
    if (begin == std::string::npos)
        return "Route";
    tekst.erase(0, begin);
    if (tekst[0] == '#' || tekst[0] == '@')
        tekst = "Route " + tekst;
    return tekst;
}

// The feed's file or folder name without the folders above it, so that the
// file does not depend on where the feed lay.
std::string basisnaam(const std::string& pad)
{
    std::filesystem::path p(pad);
    // A path that ends in a separator has an empty filename, so feeds/spoor/ is first cut to
    // feeds/spoor to yield spoor.
    if (p.filename().empty())
        p = p.parent_path();
    return p.filename().string();
}

const char* weekdagNaam(std::int32_t dag)
{
    static constexpr const char* namen[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    // Day 0 gives index 3, Thursday, which fits a count from 1 January 1970. Adding 7 after the
    // inner remainder keeps the index from going negative: day -1 gives -1 + 10 = 9, and 9 % 7 =
    // 2, Wednesday.
    return namen[((dag % 7) + 7 + 3) % 7];
}

bool isStoptrein(const Gekozenrit& r)
{
    // Neighbouring stops must lie one position apart, in either direction, so a skipped station,
    // or a passage after the first stop, makes the answer false. Positions outside the trip's own
    // first and last stop play no part.
    for (std::size_t i = 1; i < r.stops.size(); ++i)
        if (std::abs(r.stops[i].positie - r.stops[i - 1].positie) > 1 || r.stops[i].doorkomst)
            return false;
    return true;
}

// The colours routes get in turn when each route has its own.
constexpr Kleurletter routeKleuren[] = {Kleurletter::rood, Kleurletter::blauwgroen, Kleurletter::geen,
                                        Kleurletter::groen};

std::string_view kleurNaam(Kleurletter kleur)
{
    for (const Kleurletterbetekenis& b : kleurLetters)
        if (b.kleur == kleur)
            return b.naam;
    return "black";
}

// Builds the column head of a service, repeats x interval and a colour suffix: it starts with 5x10
// for six runs ten minutes apart and with 0x0 for a single run. schrijfBlok measures this text and
// searches it for the x, so a change of form moves the names above it.
std::string token(const Feedindex& g, const Omzetresultaat& r, const Gekozenrit& rit)
{
    const std::string herhaling = std::to_string(rit.herhalingen) + "x" + std::to_string(rit.interval);
    // The header's legend takes colours by place in r.gekozen, so routeNummer has to give that
    // same place for the legend to be true. The fifth route gets the first colour again.
    if (r.kleurPerRoute)
        return herhaling +
               kleurAchtervoegsel(routeKleuren[r.routeNummer[static_cast<std::size_t>(
                                                   g.ritten[static_cast<std::size_t>(rit.rit)].route)] %
                                               4]);
    return herhaling + kleurAchtervoegsel(isStoptrein(rit) ? Kleurletter::blauwgroen : Kleurletter::rood);
}

// A name as one word: blanks become hyphens.
std::string alsWoord(std::string_view tekst)
{
    std::string uit;
    for (char c : tekst) {
        // The cast matters where char is signed: bytes of accented UTF-8 letters would be negative
        // there and count as blanks.
        const bool blank = static_cast<unsigned char>(c) <= ' ' || c == 127;
        if (!blank)
            uit += c;
        else if (!uit.empty() && uit.back() != '-')
            uit += '-';
    }
    // Hyphens of the name itself go too, so a name of nothing but hyphens comes back empty and
    // dienstNaam tries its next source.
    while (!uit.empty() && uit.back() == '-')
        uit.pop_back();
    return uit;
}

void schrijfKop(const Feedindex& g, const Omzetresultaat& r, std::ostream& uit)
{
    const std::vector<std::string>& codes = r.stations.codes;
    std::string titel;
    std::set<std::string> agencies;
    for (int ri : r.gekozen) {
        const Route& route = g.routes[static_cast<std::size_t>(ri)];
        std::string naam = route.kort;
        if (!route.lang.empty())
            naam += (naam.empty() ? "" : " ") + route.lang;
        if (naam.empty())
            naam = route.id;
        titel += (titel.empty() ? "" : " + ") + naam;
        if (!route.agency.empty())
            agencies.insert(route.agency);
    }
    std::string agencyTekst;
    for (const std::string& a : agencies)
        agencyTekst += (agencyTekst.empty() ? "" : ", ") + a;
    // A given title replaces the route names but not the agencies, which still follow in brackets.
    if (!r.titel.empty())
        titel = r.titel;
    uit << kopRegel(titel + (agencyTekst.empty() ? "" : " (" + agencyTekst + ")")) << '\n';
    uit << "Trains of " << weekdagNaam(r.dag.dag) << " " << schrijfDatum(r.dag.dag);
    if (r.keuze.datum)
        uit << ", the day asked for";
    else
        uit << ", the day with the most trips in the feed (" << r.dag.meeste << ")";
    std::int64_t rittenAantal = 0;
    for (const Gekozenrit* rit : r.getekend)
        rittenAantal += 1 + rit->herhalingen;
    uit << "; " << rittenAantal << " trips\n";
    uit << "Converted by tijdweg-gtfs from " << schoon(basisnaam(g.feedNaam)) << ", routes " << routeNamenVan(g, r.gekozen);
    if (!r.kilometers.eenheid.empty())
        uit << "; kilometres from shape_dist_traveled in " << r.kilometers.eenheid;
    else
        uit << "; kilometres as the crow flies";
    uit << '\n';
    if (r.kleurPerRoute) {
        uit << "Colours:";
        for (std::size_t k = 0; k < r.gekozen.size(); ++k) {
            const Route& route = g.routes[static_cast<std::size_t>(r.gekozen[k])];
            uit << (k == 0 ? " " : ", ") << kleurNaam(routeKleuren[k % 4]) << " " << schoon(route.kort.empty() ? route.id : route.kort);
        }
        uit << '\n';
    } else {
        uit << "Colours: teal stops at every station, red does not\n";
    }
    uit << richtlijnKop(Richtlijn::begintijd) << klok(r.schaal.begin) << '\n';
    uit << richtlijnKop(Richtlijn::eindtijd) << klok(r.schaal.eind) << '\n';
    uit << richtlijnKop(Richtlijn::dpkm) << r.schaal.dpkm << '\n';
    uit << richtlijnKop(Richtlijn::dphr) << r.schaal.dphr << '\n';
    uit << "Stations:\n";
    std::size_t codeBreedte = 0;
    for (const std::string& c : codes)
        codeBreedte = std::max(codeBreedte, breedte(c));
    for (std::size_t i = 0; i < codes.size(); ++i)
        uit << vulAan(codes[i], codeBreedte) << " = " << r.stations.namen[i] << '\n';
    uit << '\n';

    for (std::size_t i = 0; i < codes.size(); ++i) {
        std::string regel = vulAan(codes[i], codeBreedte) + " " + schrijfKm(r.kilometers.km[i]);
        if (i > 0 && r.stations.enkel[i])
            regel += " 1";
        uit << regel << '\n';
    }
}

} // namespace

// Each source is tried after being made one word, so a short name of blanks falls through to the
// headsign, and an id that leaves nothing gives a hyphen. The #naam line thus keeps one word per
// column.
std::string dienstNaam(const Feedindex& g, const Gekozenrit& rit)
{
    const Rit& r = g.ritten[static_cast<std::size_t>(rit.rit)];
    std::string naam;
    if (r.kortGegeven)
        naam = alsWoord(r.naam);
    if (naam.empty() && !r.kopbord.empty() && !alsWoord(r.kopbord).empty())
        naam = alsWoord(r.kopbord) + "-" + klok(rit.stops.front().vertrek);
    if (naam.empty())
        naam = alsWoord(r.id);
    return naam.empty() ? "-" : naam;
}

namespace {

// A name must tell one service of a block from the others: the runs of a
// trip from frequencies.txt share its trip_short_name, and real feeds give
// one number to two trips of a day. A name that would stand twice gets its
// first departure, and a number where even that repeats.
void maakNamenUniek(std::vector<std::string>& namen, const std::vector<const Gekozenrit*>& blok)
{
    // Counting comes before any name changes, so both holders of a double name get their
    // departure, not just the later one.
    std::map<std::string, int> keer;
    for (const std::string& n : namen)
        ++keer[n];
    for (std::size_t k = 0; k < namen.size(); ++k) {
        const std::string vertrek = "-" + klok(blok[k]->stops.front().vertrek);
        // A name made from the headsign already ends in the departure and must not get it twice.
        const bool heeftVertrek = namen[k].size() > vertrek.size() && namen[k].ends_with(vertrek);
        if (keer[namen[k]] > 1 && !heeftVertrek)
            namen[k] += vertrek;
    }
    std::map<std::string, int> gezien;
    for (std::string& n : namen)
        if (const int i = ++gezien[n]; i > 1)
            n += "-" + std::to_string(i);
}

// One block of up to a dozen trips of one direction.
void schrijfBlok(const Feedindex& g, const Omzetresultaat& r, int richting,
                 const std::vector<const Gekozenrit*>& blok, std::ostream& uit)
{
    const std::vector<std::string>& codes = r.stations.codes;
    const int aantal = r.corridor.aantal();
    // Per position: 0 no row, 1 one row, 2 an arrival and a departure row.
    std::vector<int> rijen(static_cast<std::size_t>(aantal), 0);
    struct Cel {
        std::string boven;
        std::string onder;
    };
    std::vector<std::vector<Cel>> cellen(blok.size(), std::vector<Cel>(static_cast<std::size_t>(aantal)));
    for (std::size_t k = 0; k < blok.size(); ++k) {
        const std::vector<Stop>& stops = blok[k]->stops;
        for (std::size_t i = 0; i < stops.size(); ++i) {
            const Stop& s = stops[i];
            const std::size_t p = static_cast<std::size_t>(s.positie - r.corridor.van);
            Cel& c = cellen[k][p];
            // The highest need in the block wins, so a trip with one time does not shrink a row
            // pair set by another trip.
            rijen[p] = std::max(rijen[p], 1);
            // The order of these tests decides. The ends of a trip get one time, even where
            // arrival and departure differ. In between, with minutes as numbers, arriving 600 and
            // leaving 601 gives a bare 601, 600 and 600 gives a V time, and 600 and 603 needs two
            // rows.
            if (i == 0)
                c.boven = metLetter('V', s.vertrek);
            else if (i + 1 == stops.size())
                c.boven = metLetter('A', s.aankomst);
            else if (s.doorkomst)
                c.boven = metLetter('D', s.aankomst);
            else if (s.vertrek - s.aankomst == 1)
                c.boven = klok(s.vertrek);
            else if (s.vertrek == s.aankomst)
                c.boven = metLetter('V', s.vertrek);
            else {
                c.boven = metLetter('A', s.aankomst);
                c.onder = metLetter('V', s.vertrek);
                rijen[p] = 2;
            }
        }
    }
    std::vector<std::string> namen;
    for (const Gekozenrit* rit : blok)
        namen.push_back(dienstNaam(g, *rit));
    maakNamenUniek(namen, blok);
    // Widths here are byte counts from size(), padded with vulAanBytes, where the header uses
    // breedte and vulAan. The longest token, name or time sets one width for the whole block, and
    // the extra one added below keeps a space between columns.
    std::size_t veld = 5;
    for (const Gekozenrit* rit : blok)
        veld = std::max(veld, token(g, r, *rit).size());
    for (const std::string& n : namen)
        veld = std::max(veld, n.size());
    for (const auto& rit : cellen)
        for (const Cel& c : rit)
            veld = std::max({veld, c.boven.size(), c.onder.size()});
    ++veld;
    std::size_t breed = 1;
    for (std::size_t p = 0; p < rijen.size(); ++p)
        if (rijen[p] > 0)
            breed = std::max(breed, codes[p].size());
    // Room for the word #naam before the first name.
    breed = std::max(breed + 2, std::string_view("#naam ").size());

    uit << "\n# " << (richting == 0 ? codes.front() + " to " + codes.back() : codes.back() + " to " + codes.front())
        << ", trips";
    for (const Gekozenrit* rit : blok) {
        uit << ' ' << schoon(g.ritten[static_cast<std::size_t>(rit->rit)].naam);
        if (rit->herhalingen > 0)
            uit << " (" << rit->herhalingen + 1 << " times every " << rit->interval << " min)";
    }
    uit << '\n';
    // Each name stands under the start of its service's column and reaches
    // at least to the column just left of the token's last x, as a time does.
    std::string naamRegel = vulAanBytes("#naam", breed);
    for (std::size_t k = 0; k < blok.size(); ++k) {
        // With token 12x30 the x stands at 2, so the name 7 is indented by 1 and ends just before
        // it; the name IC700 is longer than that and starts at the column's edge.
        const std::size_t x = token(g, r, *blok[k]).rfind('x');
        const std::size_t inspringen = x > namen[k].size() ? x - namen[k].size() : 0;
        naamRegel = vulAanBytes(naamRegel, breed + k * veld + inspringen) + namen[k];
    }
    uit << naamRegel << '\n';
    std::string kop = vulAanBytes("@", breed);
    for (std::size_t k = 0; k < blok.size(); ++k)
        kop += k + 1 == blok.size() ? token(g, r, *blok[k]) : vulAanBytes(token(g, r, *blok[k]), veld);
    uit << kop << '\n';
    const auto schrijfRij = [&](std::size_t p, bool onder) {
        std::string regel = vulAanBytes(codes[p], breed);
        for (std::size_t k = 0; k < blok.size(); ++k)
            regel += vulAanBytes(onder ? cellen[k][p].onder : cellen[k][p].boven, veld);
        while (!regel.empty() && regel.back() == ' ')
            regel.pop_back();
        uit << regel << '\n';
    };
    // Upward trips read the stations from the last to the first. Where a position has two rows the
    // arrival still comes before the departure.
    for (int i = 0; i < aantal; ++i) {
        const std::size_t p = static_cast<std::size_t>(richting == 0 ? i : aantal - 1 - i);
        if (rijen[p] == 0)
            continue;
        schrijfRij(p, false);
        if (rijen[p] == 2)
            schrijfRij(p, true);
    }
}

} // namespace

void schrijfTijdweg(const Feedindex& g, const Omzetresultaat& r, std::ostream& uit)
{
    schrijfKop(g, r, uit);
    // Blocks: each direction by first departure, a dozen trips a block.
    for (int richting = 0; richting < 2; ++richting) {
        std::vector<const Gekozenrit*> deze;
        for (const Gekozenrit* rit : r.getekend)
            if (rit->omlaag == (richting == 0))
                deze.push_back(rit);
        std::stable_sort(deze.begin(), deze.end(), [](const Gekozenrit* a, const Gekozenrit* b) {
            return a->stops.front().vertrek < b->stops.front().vertrek;
        });
        constexpr std::size_t perBlok = 12;
        // Thirty trips make blocks of 12, 12 and 6; a direction without trips writes none. Names
        // are made unique within a block, so two blocks may share one.
        for (std::size_t b0 = 0; b0 < deze.size(); b0 += perBlok) {
            const std::vector<const Gekozenrit*> blok(deze.begin() + static_cast<std::ptrdiff_t>(b0),
                                                      deze.begin() + static_cast<std::ptrdiff_t>(std::min(deze.size(), b0 + perBlok)));
            schrijfBlok(g, r, richting, blok, uit);
        }
    }
}

} // namespace tijdweg::gtfs
