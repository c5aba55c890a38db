#include "timetable/Bewerking.h"

#include "timetable/Bewerkblok.h"
#include "timetable/Dienstkop.h"
#include "timetable/Fout.h"
#include "timetable/Invoer.h"
#include "timetable/Kolommen.h"
#include "timetable/Tijdtoken.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tijdweg {

namespace {

constexpr std::int64_t laatsteMinuut = 99 * 60 + 59;

const char* const geenBlok = "Deze dienst staat niet meer zo in de tekst.";
const char* const buitenDag = "Een tijd van deze dienst zou buiten 0:00–99:59 komen; er is niets veranderd.";
const char* const uurVerspringt =
    "Deze dienst volgt een uurpatroon: zo verschoven zou een tijd naar een ander uur springen; er is niets veranderd.";
const char* const gedeeldWoord = "Een tijd van deze dienst hoort ook bij een andere dienst; er is niets veranderd.";
const char* const geenTijdHier = "Op deze regel heeft de dienst geen tijd.";
const char* const onleesbareTijd = "Een tijd van deze dienst is geen gewone tijd; er is niets veranderd.";
const char* const losseCr = "Dit blok bevat een losse CR binnen een regel; er is niets veranderd.";
const char* const geenPlaats = "De kolommen van dit blok laten deze bewerking niet toe; er is niets veranderd.";
const char* const herhaalGrenzen = "Herhalen kan 1 tot 1000 keer, elke 1 tot 1440 minuten.";

Bewerkingsuitkomst geweigerd(const char* melding) { return Bewerkingsuitkomst{false, {}, melding}; }

using bewerkblok::blank;
using bewerkblok::Blok;
using bewerkblok::Blokregel;
using bewerkblok::Cel;
using bewerkblok::schuifRegel;

bool isWitruimte(char c) { return static_cast<unsigned char>(c) <= 32; }

// A time token in its parts: prefix letter, hour digits, what stands
// between, minute digits.
struct Tijddelen {
    std::string_view prefix;
    std::string_view uur;
    std::string_view midden;
    std::string_view minuut;
};

std::optional<Tijddelen> deelTijd(std::string_view tekst)
{
    Tijddelen d;
    std::size_t i = !tekst.empty() && isPrefixLetter(tekst[0]) ? 1 : 0;
    d.prefix = tekst.substr(0, i);
    std::size_t uurEinde = i;
    while (uurEinde < tekst.size() && isCijfer(tekst[uurEinde]))
        ++uurEinde;
    std::size_t minuutBegin = tekst.size();
    while (minuutBegin > uurEinde && isCijfer(tekst[minuutBegin - 1]))
        --minuutBegin;
    if (minuutBegin == tekst.size() || minuutBegin == uurEinde)
        return std::nullopt;
    d.uur = tekst.substr(i, uurEinde - i);
    d.midden = tekst.substr(uurEinde, minuutBegin - uurEinde);
    d.minuut = tekst.substr(minuutBegin);
    if (d.uur.size() > 9 || d.minuut.size() > 9)
        return std::nullopt;
    return d;
}

std::int64_t waardeVan(std::string_view cijfers)
{
    std::int64_t w = 0;
    for (const char c : cijfers)
        w = w * 10 + (c - '0');
    return w;
}

// A number written as wide as `zoals` was when that had a leading zero.
std::string metNullen(std::int64_t waarde, std::string_view zoals)
{
    const std::size_t breedte = zoals.size() > 1 && zoals[0] == '0' ? zoals.size() : 1;
    std::string tekst = std::to_string(waarde);
    if (tekst.size() < breedte)
        tekst.insert(0, breedte - tekst.size(), '0');
    return tekst;
}

// The column's drawn minute of each of its times (nothing where a cell is
// no time), with the hours of an hourly pattern counted as the drawing
// counts them.
std::vector<std::optional<std::int64_t>> getekendeMinuten(const std::vector<std::string>& teksten, bool patroon)
{
    std::vector<std::optional<std::int64_t>> uit(teksten.size());
    Uurteller uren;
    for (std::size_t i = 0; i < teksten.size(); ++i) {
        const auto d = deelTijd(teksten[i]);
        if (!d)
            continue;
        const std::int64_t minuut = waardeVan(d->minuut);
        if (patroon)
            uit[i] = std::int64_t{uren.uurBij(static_cast<std::int32_t>(minuut))} * 60 + minuut;
        else if (!d->uur.empty())
            uit[i] = waardeVan(d->uur) * 60 + minuut;
    }
    return uit;
}

class Bewerker {
public:
    Bewerker(std::string_view tekst, const Bewerking& b) : tekst_(tekst), b_(b) {}

    Bewerkingsuitkomst voerUit()
    {
        if (const char* fout = zoekBlok())
            return geweigerd(fout);
        const Tabel voor = blok_.leesCellen();
        if (b_.kolom < 2 || b_.kolom >= blok_.kolomAantal())
            return geweigerd(geenBlok);
        Tabel verwacht = voor;
        const char* fout = nullptr;
        switch (b_.soort) {
        case Bewerking::Soort::verschuifDienst: fout = verschuif(b_.kolom, b_.minuten, std::nullopt, verwacht); break;
        case Bewerking::Soort::verschuifTijd: {
            std::optional<std::size_t> rij;
            for (std::size_t r = 1; r < blok_.regels.size(); ++r)
                if (blok_.regels[r].index + 1 == static_cast<std::size_t>(b_.treinRegel) && !(blok_.heeftNaam && r == 1))
                    rij = r;
            fout = rij ? verschuif(b_.kolom, b_.minuten, rij, verwacht) : geenTijdHier;
            break;
        }
        case Bewerking::Soort::kopieerDienst: fout = kopieer(b_.kolom, b_.minuten, verwacht); break;
        case Bewerking::Soort::herhaalDienst: fout = herhaal(verwacht); break;
        }
        if (fout)
            return geweigerd(fout);
        // Whatever the layout did, the block must read as intended: the
        // edited service changed, every other cell as it was.
        const Tabel na = blok_.leesCellen();
        for (int kolom = 1; kolom < na.kolomAantal(); ++kolom)
            verwacht.zetCel(kolom, 1, na.cel(kolom, 1));
        if (!(na == verwacht))
            return geweigerd(geenPlaats);
        return Bewerkingsuitkomst{true, schrijf(), {}};
    }

private:
    struct Regelplek {
        std::size_t begin = 0;  // of the line in the text
        std::size_t einde = 0;  // before its LF
    };

    const char* zoekBlok()
    {
        for (std::size_t i = 0; i <= tekst_.size();) {
            const std::size_t lf = tekst_.find('\n', i);
            const std::size_t einde = lf == std::string_view::npos ? tekst_.size() : lf;
            regels_.push_back(Regelplek{i, einde});
            if (lf == std::string_view::npos)
                break;
            i = lf + 1;
        }
        if (b_.kopRegel < 1 || static_cast<std::size_t>(b_.kopRegel) > regels_.size())
            return geenBlok;
        blok_.telling = bepaalKolomtelling(tekst_);
        const auto neem = [&](std::size_t index) -> std::optional<Blokregel> {
            std::string_view ruw = tekst_.substr(regels_[index].begin, regels_[index].einde - regels_[index].begin);
            std::size_t begin = 0;
            std::size_t einde = ruw.size();
            while (begin < einde && isWitruimte(ruw[begin]))
                ++begin;
            while (einde > begin && isWitruimte(ruw[einde - 1]))
                --einde;
            if (begin == einde)
                return std::nullopt;
            Blokregel r;
            r.index = index;
            r.voor = ruw.substr(0, begin);
            r.inhoud = ruw.substr(begin, einde - begin);
            r.na = ruw.substr(einde);
            return r;
        };
        const std::size_t kop = static_cast<std::size_t>(b_.kopRegel - 1);
        auto kopregel = neem(kop);
        if (!kopregel || kopregel->inhoud[0] != '@')
            return geenBlok;
        blok_.regels.push_back(std::move(*kopregel));
        if (kop > 0)
            if (auto naam = neem(kop - 1); naam && naam->inhoud.starts_with("#naam")) {
                blok_.regels.push_back(std::move(*naam));
                blok_.heeftNaam = true;
            }
        for (std::size_t i = kop + 1; i < regels_.size(); ++i) {
            auto regel = neem(i);
            if (!regel || regel->inhoud[0] == '@')
                break;
            blok_.regels.push_back(std::move(*regel));
        }
        for (const Blokregel& r : blok_.regels)
            if (r.inhoud.find('\r') != std::string::npos)
                return losseCr;
        return nullptr;
    }

    // The rows of the service table that the block's lines fill, from row 2.
    static int rijVan(std::size_t regel) { return static_cast<int>(regel) + 1; }

    bool isPatroon(int kolom) const
    {
        for (std::size_t r = blok_.heeftNaam ? 2 : 1; r < blok_.regels.size(); ++r)
            if (const Cel* c = blok_.regels[r].celVan(kolom); c && isUurloos(blok_.regels[r].woord(*c)))
                return true;
        return false;
    }

    // The times of service `kolom` moved by `minuten`, in the lines of the
    // block (the #naam line has none); only the line `alleen` when given.
    // Returns the new texts, or the refusal.
    const char* verschovenTeksten(int kolom, std::int32_t minuten, std::optional<std::size_t> alleen,
                                  std::vector<std::optional<std::string>>& nieuw) const
    {
        const bool patroon = isPatroon(kolom);
        const std::size_t eerste = blok_.heeftNaam ? 2 : 1;
        nieuw.assign(blok_.regels.size(), std::nullopt);
        std::vector<std::string> oud;
        std::vector<std::string> na;
        std::vector<std::size_t> regelVan;
        for (std::size_t r = eerste; r < blok_.regels.size(); ++r) {
            const Cel* c = blok_.regels[r].celVan(kolom);
            if (!c)
                continue;
            for (const Cel& ander : blok_.regels[r].cellen)
                if (ander.kolom != kolom && ander.begin == c->begin)
                    return gedeeldWoord;
            const std::string_view woord = blok_.regels[r].woord(*c);
            oud.emplace_back(woord);
            regelVan.push_back(r);
            const auto d = deelTijd(woord);
            if (alleen && r != *alleen) {
                na.emplace_back(woord);
                continue;
            }
            if (!d) {
                // A word that is no time (a dash, a remark) stays; on its
                // own line the one time asked for is missing.
                if (alleen || bepaalMinUitTijd(woord) >= 0)
                    return alleen ? geenTijdHier : onleesbareTijd;
                na.emplace_back(woord);
                continue;
            }
            std::string tekst(d->prefix);
            const std::int64_t minuut = waardeVan(d->minuut);
            if (patroon) {
                const std::int64_t m = ((minuut + minuten) % 60 + 60) % 60;
                tekst += d->uur;
                tekst += d->midden;
                tekst += metNullen(m, d->minuut.size() > 1 ? std::string_view("00") : d->minuut);
            } else {
                if (d->uur.empty()) {
                    // Without an hour it is not drawn, and stays.
                    if (alleen)
                        return geenTijdHier;
                    na.emplace_back(woord);
                    continue;
                }
                const std::int64_t t = waardeVan(d->uur) * 60 + minuut + minuten;
                if (t < 0 || t > laatsteMinuut || waardeVan(d->uur) * 60 + minuut > laatsteMinuut)
                    return buitenDag;
                tekst += metNullen(t / 60, d->uur);
                tekst += d->midden;
                tekst += metNullen(t % 60, d->minuut.size() > 1 ? std::string_view("00") : d->minuut);
            }
            nieuw[r] = tekst;
            na.push_back(std::move(tekst));
        }
        if (alleen && !nieuw[*alleen])
            return geenTijdHier;
        if (patroon) {
            // Minutes moved within the hour keep the path only when every
            // drawn time moves alike (whole hours aside): a time that passes
            // its neighbour's minute would make the run jump by an hour.
            const auto van = getekendeMinuten(oud, true);
            const auto tot = getekendeMinuten(na, true);
            std::optional<std::int64_t> gemeen;
            for (std::size_t i = 0; i < van.size(); ++i) {
                if (!van[i] || !tot[i])
                    continue;
                const std::int64_t eigen = alleen && regelVan[i] == *alleen ? minuten : 0;
                const std::int64_t rest = *tot[i] - *van[i] - eigen;
                if (alleen ? rest % 60 != 0 : (rest - minuten) % 60 != 0)
                    return uurVerspringt;
                if (gemeen && *gemeen != rest)
                    return uurVerspringt;
                gemeen = rest;
            }
        }
        return nullptr;
    }

    const char* verschuif(int kolom, std::int32_t minuten, std::optional<std::size_t> alleen, Tabel& verwacht)
    {
        std::vector<std::optional<std::string>> nieuw;
        if (const char* fout = verschovenTeksten(kolom, minuten, alleen, nieuw))
            return fout;
        for (std::size_t r = 1; r < blok_.regels.size(); ++r)
            if (nieuw[r]) {
                verwacht.zetCel(kolom, rijVan(r), *nieuw[r]);
                zetWoord(r, kolom, *nieuw[r]);
            }
        return nullptr;
    }

    // Puts `woord` in the place of service `kolom`'s word on line `r`,
    // where the reader finds it again. What stands to its right keeps its
    // column while the blanks between allow it.
    void zetWoord(std::size_t r, int kolom, const std::string& woord)
    {
        Blokregel& regel = blok_.regels[r];
        const Cel oud = *regel.celVan(kolom);
        const std::size_t oudEinde = oud.begin + oud.lengte;
        std::size_t volgende = oudEinde;
        while (volgende < regel.inhoud.size() && regel.inhoud[volgende] == blank)
            ++volgende;
        const bool laatste = volgende == regel.inhoud.size();
        std::string nieuw = woord;
        std::size_t tot = oudEinde;  // the end of what `nieuw` replaces
        std::size_t teVeel = 0;      // columns the rest of the line must move
        if (woord.size() > oud.lengte && !laatste) {
            // Wider: the blanks after it give way, one stays.
            const std::size_t breder = woord.size() - oud.lengte;
            const std::size_t ruimte = volgende - oudEinde - 1;
            tot += std::min(breder, ruimte);
            teVeel = breder - std::min(breder, ruimte);
        } else if (woord.size() < oud.lengte && !laatste) {
            nieuw.append(oud.lengte - woord.size(), blank);
        }
        vervang(regel, oud.begin, tot, nieuw);
        for (Cel& c : regel.cellen)
            if (c.kolom == kolom)
                c.lengte = woord.size();
        if (teVeel > 0)
            for (std::size_t ander = 0; ander < blok_.regels.size(); ++ander)
                if (ander != r)
                    schuifRegel(blok_.regels[ander], kolom + 1, teVeel);
        if (woord.size() < oud.lengte && !gevonden(regel, kolom)) {
            // Narrower and no longer under its x: it ends where it ended.
            const std::size_t tekort = oud.lengte - woord.size();
            vervang(regel, oud.begin, oud.begin + woord.size() + (laatste ? 0 : tekort),
                    std::string(tekort, blank) + woord);
            for (Cel& c : regel.cellen)
                if (c.kolom == kolom)
                    c.begin = oud.begin + tekort;
        }
    }

    // Replaces [begin, einde) of the line by `tekst`; the cells after it
    // move along.
    static void vervang(Blokregel& regel, std::size_t begin, std::size_t einde, const std::string& tekst)
    {
        regel.inhoud.replace(begin, einde - begin, tekst);
        for (Cel& c : regel.cellen)
            if (c.begin >= einde)
                c.begin = c.begin + tekst.size() - (einde - begin);
    }

    // Whether the reader finds service `kolom`'s word of line `regel` where
    // the line's cells say it is.
    bool gevonden(const Blokregel& regel, int kolom) const
    {
        Blok proef;
        proef.telling = blok_.telling;
        proef.regels.push_back(blok_.kop());
        proef.regels.push_back(regel);
        proef.leesCellen();
        const Cel* verwacht = regel.celVan(kolom);
        const Cel* gelezen = proef.regels[1].celVan(kolom);
        return gelezen && gelezen->begin == verwacht->begin && gelezen->lengte == verwacht->lengte;
    }

    // A new service at the right of the block: service `kolom`'s token, its
    // name and its times moved by `minuten`, each word as far from the new x
    // as it stood from the old one.
    const char* kopieer(int kolom, std::int32_t minuten, Tabel& verwacht)
    {
        std::vector<std::optional<std::string>> nieuw;
        if (const char* fout = verschovenTeksten(kolom, minuten, std::nullopt, nieuw))
            return fout;
        // The words that are no times stay as they are.
        for (std::size_t r = 1; r < blok_.regels.size(); ++r)
            if (!nieuw[r])
                if (const Cel* c = blok_.regels[r].celVan(kolom))
                    nieuw[r] = std::string(blok_.regels[r].woord(*c));
        if (blok_.heeftNaam && nieuw[1])
            nieuw[1] = naamVoorKopie(*nieuw[1]);

        const Blokregel& kop = blok_.kop();
        const Cel& token = *kop.celVan(kolom);
        const std::size_t anker = blok_.anker(kolom);
        const std::size_t tokenBegin = kolomVanByte(kop.inhoud, token.begin, blok_.telling);
        // The gap the header leaves before its last service, at least one blank.
        const Cel& voorLaatste = *kop.celVan(blok_.kolomAantal() - 2);
        const Cel& laatste = *kop.celVan(blok_.kolomAantal() - 1);
        const std::size_t tussen = std::max<std::size_t>(
            kolomVanByte(kop.inhoud, laatste.begin, blok_.telling) -
                kolomVanByte(kop.inhoud, voorLaatste.begin + voorLaatste.lengte, blok_.telling),
            1);

        // The new x lies right of every line's end, and each new word begins
        // a gap after the end of its line.
        std::size_t nieuwAnker = blok_.lengteInKolommen(kop) + 1 + tussen + (anker - tokenBegin);
        std::vector<std::int64_t> afstand(blok_.regels.size(), 0);  // of a word's begin from the x
        for (std::size_t r = 1; r < blok_.regels.size(); ++r) {
            const Blokregel& regel = blok_.regels[r];
            const std::size_t lengte = blok_.lengteInKolommen(regel);
            nieuwAnker = std::max(nieuwAnker, lengte + 2);
            if (!nieuw[r])
                continue;
            const Cel& c = *regel.celVan(kolom);
            afstand[r] = static_cast<std::int64_t>(kolomVanByte(regel.inhoud, c.begin, blok_.telling)) -
                         static_cast<std::int64_t>(anker);
            const std::int64_t nodig = static_cast<std::int64_t>(lengte + 1 + tussen) - afstand[r];
            nieuwAnker = std::max<std::int64_t>(static_cast<std::int64_t>(nieuwAnker), nodig);
        }
        const int nieuweKolom = blok_.kolomAantal();
        const auto zetOp = [&](Blokregel& regel, std::size_t positie, std::string_view woord) {
            const std::size_t lengte = blok_.lengteInKolommen(regel);
            regel.inhoud.append(positie - 1 - lengte, blank);
            regel.cellen.push_back(Cel{nieuweKolom, regel.inhoud.size(), woord.size()});
            regel.inhoud += woord;
        };
        const std::string tokenTekst(kop.woord(token));
        zetOp(blok_.kop(), nieuwAnker - (anker - tokenBegin), tokenTekst);
        verwacht.zetKolomAantal(nieuweKolom + 1);
        verwacht.zetCel(nieuweKolom, 0, tokenTekst);
        verwacht.zetCel(nieuweKolom, 1, std::to_string(nieuwAnker));
        for (std::size_t r = 1; r < blok_.regels.size(); ++r)
            if (nieuw[r]) {
                zetOp(blok_.regels[r], static_cast<std::size_t>(static_cast<std::int64_t>(nieuwAnker) + afstand[r]), *nieuw[r]);
                verwacht.zetCel(nieuweKolom, rijVan(r), *nieuw[r]);
            }
        return nullptr;
    }

    // Two services of a block may not share a name: a copy of "IC1234" is
    // "IC1234-2", the next one "IC1234-3", the first number no word of the
    // block's #naam line has yet.
    std::string naamVoorKopie(const std::string& naam) const
    {
        const std::string_view regel = blok_.regels[1].inhoud;
        const auto bestaat = [&](const std::string& woord) {
            for (std::size_t i = regel.find(woord); i != std::string_view::npos; i = regel.find(woord, i + 1))
                if ((i == 0 || regel[i - 1] == blank) &&
                    (i + woord.size() == regel.size() || regel[i + woord.size()] == blank))
                    return true;
            return false;
        };
        for (int n = 2;; ++n)
            if (std::string kandidaat = naam + "-" + std::to_string(n); !bestaat(kandidaat))
                return kandidaat;
    }

    const char* herhaal(Tabel& verwacht)
    {
        if (b_.aantal < 1 || b_.aantal > 1000 || b_.minuten < 1 || b_.minuten > 1440)
            return herhaalGrenzen;
        const int kolom = b_.kolom;
        const std::string token(blok_.kop().woord(*blok_.kop().celVan(kolom)));
        const Dienstkop kop = leesDienstkop(token);
        if (!isPatroon(kolom) && kop.herhalingAantal() == 0) {
            // No repeats yet: the token says them, the times stay.
            std::string nieuw = std::to_string(b_.aantal) + "x" + std::to_string(b_.minuten);
            if (kop.kleur != Kleurletter::geen && kop.kleur != Kleurletter::onbekend) {
                nieuw += token[token.find_first_of("kK")];
                nieuw += kop.letter;
            }
            return zetToken(kolom, nieuw, verwacht);
        }
        // A service that repeats already (an hourly pattern always does):
        // each run becomes a service of its own.
        for (std::int32_t k = 1; k <= b_.aantal; ++k) {
            const std::int64_t verschuiving = std::int64_t{k} * b_.minuten;
            if (verschuiving > laatsteMinuut)
                return buitenDag;
            if (const char* fout = kopieer(kolom, static_cast<std::int32_t>(verschuiving), verwacht))
                return fout;
            blok_.leesCellen();
        }
        return nullptr;
    }

    // Replaces service `kolom`'s token by `nieuw`, with its last x in the
    // column of the old one's, making room at either side if needed.
    const char* zetToken(int kolom, const std::string& nieuw, Tabel& verwacht)
    {
        Blokregel& kop = blok_.kop();
        const std::string_view oud = kop.woord(*kop.celVan(kolom));
        const std::size_t xInOud = oud.find_last_of("xX");
        const std::size_t xInNieuw = nieuw.find_last_of("xX");
        if (xInOud == std::string_view::npos)
            return geenPlaats;
        // In bytes of the header line: the new token's first byte, and
        // where the word to its left ends.
        const auto beginNieuw = [&] { return kop.celVan(kolom)->begin + xInOud - xInNieuw; };
        const Cel& links = *kop.celVan(kolom - 1);
        const std::size_t linksEinde = links.begin + links.lengte;
        if (kop.celVan(kolom)->begin + xInOud < linksEinde + 1 + xInNieuw)
            blok_.schuifVanaf(kolom, linksEinde + 1 + xInNieuw - (kop.celVan(kolom)->begin + xInOud));
        const std::size_t begin = beginNieuw();
        const std::size_t einde = begin + nieuw.size();
        if (const Cel* rechts = kop.celVan(kolom + 1); rechts && einde + 1 > rechts->begin)
            blok_.schuifVanaf(kolom + 1, einde + 1 - rechts->begin);
        const Cel& cel = *kop.celVan(kolom);
        kop.inhoud.replace(cel.begin, cel.lengte, std::string(cel.lengte, blank));
        if (kop.inhoud.size() < einde)
            kop.inhoud.append(einde - kop.inhoud.size(), blank);
        kop.inhoud.replace(begin, nieuw.size(), nieuw);
        // A shorter token at the end of the line leaves no blanks behind.
        while (kop.inhoud.back() == blank)
            kop.inhoud.pop_back();
        verwacht.zetCel(kolom, 0, nieuw);
        return nullptr;
    }

    std::string schrijf() const
    {
        std::vector<const Blokregel*> vervangen(regels_.size(), nullptr);
        for (const Blokregel& r : blok_.regels)
            vervangen[r.index] = &r;
        std::string uit;
        uit.reserve(tekst_.size() + 64);
        std::size_t klaar = 0;
        for (std::size_t i = 0; i < regels_.size(); ++i) {
            if (!vervangen[i])
                continue;
            uit.append(tekst_.substr(klaar, regels_[i].begin - klaar));
            uit += vervangen[i]->voor;
            uit += vervangen[i]->inhoud;
            uit += vervangen[i]->na;
            klaar = regels_[i].einde;
        }
        uit.append(tekst_.substr(klaar));
        return uit;
    }

    std::string_view tekst_;
    Bewerking b_;
    std::vector<Regelplek> regels_;
    Blok blok_;
};

} // namespace

Bewerkingsuitkomst bewerkTekst(std::string_view tekst, const Bewerking& bewerking)
{
    try {
        return Bewerker(tekst, bewerking).voerUit();
    } catch (const Fout&) {
        // A digit run beyond the 32-bit range in the block: the reading
        // fails there, and so does the edit.
        return geweigerd(onleesbareTijd);
    }
}

} // namespace tijdweg
