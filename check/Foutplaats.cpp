// The end of a reading: where the failure that ended it stands, or why a
// file that read to its end drew nothing.

#include "check/Foutplaats.h"

#include "check/Volger.h"
#include "timetable/Kolommen.h"
#include "timetable/Tekens.h"
#include "diagram/Beeldmaat.h"
#include "diagram/Oppervlak.h"

#include <algorithm>
#include <future>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace tijdweg::controle {

namespace {

// Work run beside the caller's own where the platform has threads, and
// when its result is asked for where it has none.
template <typename T>
class Naast {
public:
    explicit Naast(std::function<T()> werk)
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        : werk_(std::move(werk))
#else
        : toekomst_(std::async(std::launch::async, std::move(werk)))
#endif
    {
    }

    T uitkomst()
    {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        return werk_();
#else
        return toekomst_.get();
#endif
    }

private:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    std::function<T()> werk_;
#else
    std::future<T> toekomst_;
#endif
};

} // namespace

namespace {

// The directive that makes the frame's picture a size no bitmap can have,
// or 0 when none does. `gevraagd`: the size the drawing asked for; a
// failure before the frame set it (a time or a kilometre that does not
// convert) leaves the start layout's, which fits.
std::int64_t oorzaakVanBeeldmaat(const Leesplek& plek, const Instellingen& s, Beeldmaat gevraagd)
{
    const Groottegrens grens;
    const auto [breedte, hoogte] = gevraagd;
    if (grens.laatToe(breedte, hoogte))
        return 0;
    const auto zijdeGoed = [&](long double zijde) { return zijde >= 1 && zijde <= grens.zijde; };
    // A side that would fit at the default scale is too large because of
    // its scale directive; otherwise the time span makes the width.
    Instellingen standaard;
    standaard.zetStandaard();
    if (!zijdeGoed(breedte)) {
        const long double bijStandaard =
            bedoeldeBeeldmaat(s, std::int64_t{s.eindMinuut} - s.beginMinuut, standaard.pixelsPerMinuut).breedte;
        if (plek.dphrRegel != 0 && zijdeGoed(bijStandaard))
            return plek.dphrRegel;
        return plek.eindRegel != 0 ? plek.eindRegel : plek.beginRegel != 0 ? plek.beginRegel : plek.dphrRegel;
    }
    if (!zijdeGoed(hoogte))
        return plek.dpkmRegel;
    // Both sides fit but not their product: the larger scale is the cause.
    return plek.dphrRegel != 0 ? plek.dphrRegel : plek.dpkmRegel;
}

} // namespace

std::optional<Kaderfout> kaderFout(const Leesplek& plek, const Instellingen& s, Beeldmaat gevraagd)
{
    // A picture of negative width: the time span is the cause.
    if (s.eindMinuut < s.beginMinuut && plek.eindRegel != 0)
        return Kaderfout{plek.eindRegel, "the reading stops at the end of the station list: the end time " +
                                             klok(s.eindMinuut) + " lies before the begin time " + klok(s.beginMinuut)};
    if (const std::int64_t regel = oorzaakVanBeeldmaat(plek, s, gevraagd); regel != 0)
        return Kaderfout{regel, {}};
    return std::nullopt;
}

std::vector<std::int64_t> foutRegels(const Leesplek& plek)
{
    if (!plek.inBlokEinde())
        return {plek.regel};
    std::vector<std::int64_t> regels{plek.blokRegel};
    if (plek.blokRegel != 0)
        for (std::int64_t r = plek.blokRegel + 1; r <= plek.laatsteTreinRegel; ++r)
            regels.push_back(r);
    return regels;
}

Foutregel plaatsFout(const Leesplek& plek, std::string_view melding, const std::vector<std::int64_t>& kandidaten,
                     const Regeltekst& regelTekst)
{
    Foutregel plaats;
    plaats.regel = plek.regelAf && plek.blokRegel != 0 ? plek.blokRegel : plek.regel;
    const std::size_t aanhalingEind = melding.rfind('\'');
    const std::string_view citaat = melding.size() > 1 && melding[0] == '\'' && aanhalingEind > 0
                                        ? melding.substr(1, aanhalingEind - 1)
                                        : std::string_view();
    // A long quote is shortened in the middle ("999...999"): its two ends
    // are looked for, around the part left out.
    const std::size_t weglating = citaat.size() > 200 ? citaat.find("...") : std::string_view::npos;
    const std::string_view voor = citaat.substr(0, weglating);
    const std::string_view na = weglating == std::string_view::npos ? std::string_view() : citaat.substr(weglating + 3);
    const auto past = [&](std::string_view woord) {
        if (weglating == std::string_view::npos)
            return woord == citaat;
        return woord.size() > voor.size() + na.size() && woord.starts_with(voor) && woord.ends_with(na);
    };
    // Where the quote stands in `ruw`: as a whole word, or (not `heel`)
    // anywhere in it; the position and the length found.
    const auto zoek = [&](std::string_view ruw, bool heel) -> std::optional<std::pair<std::size_t, std::size_t>> {
        if (heel) {
            for (const Woord& w : woorden(ruw))
                if (past(ruw.substr(w.begin, w.lengte)))
                    return std::pair{w.begin, w.lengte};
        } else if (weglating == std::string_view::npos) {
            if (const std::size_t plek = ruw.find(citaat); plek != std::string_view::npos)
                return std::pair{plek, citaat.size()};
        } else if (const std::size_t begin = ruw.find(voor); begin != std::string_view::npos) {
            // The last end within the word that holds the beginning.
            std::size_t woordEind = ruw.find_first_of(" \t", begin);
            if (woordEind == std::string_view::npos)
                woordEind = ruw.size();
            const std::size_t eind = woordEind >= na.size() ? ruw.rfind(na, woordEind - na.size()) : std::string_view::npos;
            if (eind != std::string_view::npos && eind > begin + voor.size())
                return std::pair{begin, eind + na.size() - begin};
        }
        return std::nullopt;
    };
    // A failure while a service was drawn is that service's: its own token
    // (or the count or interval in it), not the first word that reads the
    // same. The tokens are the words of the '@' line, as the reader took them.
    if (plek.dienst >= 1 && plek.blokRegel != 0 && !citaat.empty()) {
        const std::string_view ruw = regelTekst(plek.blokRegel);
        const std::string_view regel = trimRegel(ruw);
        const std::vector<Woord> w = woorden(regel);
        const auto dienst = static_cast<std::size_t>(plek.dienst);
        if (dienst <= w.size()) {
            const Woord token = w[dienst - 1];
            const std::size_t begin = static_cast<std::size_t>(regel.data() - ruw.data()) + token.begin;
            for (const bool heel : {true, false})
                if (const auto gevonden = zoek(ruw.substr(begin, token.lengte), heel)) {
                    plaats.regel = plek.blokRegel;
                    plaats.kolom = static_cast<std::int64_t>(begin + gevonden->first) + 1;
                    plaats.lengte = static_cast<std::int64_t>(gevonden->second);
                    return plaats;
                }
        }
    }
    for (const bool heel : {true, false})
        for (const std::int64_t k : kandidaten) {
            if (k == 0 || citaat.empty())
                continue;
            if (const auto gevonden = zoek(regelTekst(k), heel)) {
                plaats.regel = k;
                plaats.kolom = static_cast<std::int64_t>(gevonden->first) + 1;
                plaats.lengte = static_cast<std::int64_t>(gevonden->second);
                return plaats;
            }
        }
    if (plaats.regel != 0) {
        const std::string_view ruw = regelTekst(plaats.regel);
        plaats.kolom = static_cast<std::int64_t>(trimRegel(ruw).data() - ruw.data()) + 1;
    }
    return plaats;
}

void zetKolommen(Bevinding& b, std::string_view regel, Kolomteller& teller, Kolomtelling telling)
{
    const auto kolomVan = [&](std::size_t byte) { return static_cast<std::int64_t>(teller.kolom(byte)); };
    const std::int64_t byteKolom = b.kolom;
    if (telling == Kolomtelling::tekens) {
        const auto begin = static_cast<std::size_t>(std::max<std::int64_t>(b.kolom - 1, 0));
        const auto eind = begin + static_cast<std::size_t>(std::max<std::int64_t>(b.lengte, 0));
        b.kolom = kolomVan(begin);
        b.lengte = std::max<std::int64_t>(kolomVan(eind) - b.kolom, 1);
        b.tekenkolommen = true;
    }
    knipRegel(b, regel, byteKolom, kolomVan);
}

// Puts the failure that ended the reading where its cause stands: at the
// end of the station list the directive that makes the frame fail, else
// where the reader raised it.
bool Volger::plaatsFout(const Fout& fout)
{
    const std::string melding = fout.what();
    if (gemeld_.count(melding))
        return false;
    const Leesplek plek = diagram_.invoer().leesplek().value_or(Leesplek{});
    std::vector<std::int64_t> kandidaten;
    if (plek.inKader()) {
        if (const std::optional<Kaderfout> k = kaderFout(plek, diagram_.instellingen, diagram_.beeldmaat())) {
            const Woord regel = getrimd(k->regel);
            meld(k->regel, static_cast<std::int64_t>(regel.begin) + 1, static_cast<std::int64_t>(regel.lengte),
                 (k->oorzaak.empty() ? std::string("the reading stops here") : k->oorzaak) + ": " + melding, true);
            return true;
        }
        kandidaten = {plek.beginRegel, plek.eindRegel};
    } else {
        kandidaten = foutRegels(plek);
    }
    const Foutregel plaats =
        controle::plaatsFout(plek, melding, kandidaten, [this](std::int64_t regel) { return regelTekst(regel); });
    meld(plaats.regel, plaats.kolom, plaats.lengte, "the reading stops here: " + melding, true);
    return true;
}

void Volger::snoei()
{
    // The first of each kind in file order stay, in the order they were made.
    std::vector<std::size_t> volgorde(bevindingen.size());
    for (std::size_t i = 0; i < volgorde.size(); ++i)
        volgorde[i] = i;
    std::stable_sort(volgorde.begin(), volgorde.end(), [this](std::size_t a, std::size_t b) {
        return std::tie(bevindingen[a].regel, bevindingen[a].kolom) < std::tie(bevindingen[b].regel, bevindingen[b].kolom);
    });
    std::unordered_map<std::string, std::size_t> gezien;
    std::vector<bool> houd(bevindingen.size(), false);
    for (const std::size_t i : volgorde) {
        std::string soort = kapSoort(bevindingen[i]);
        if (++gezien[soort] <= grenzen_.meestePerSoort)
            houd[i] = true;
        else
            ++overgeslagen_[std::move(soort)];
    }
    std::size_t gehouden = 0;
    for (std::size_t i = 0; i < bevindingen.size(); ++i)
        if (houd[i]) {
            if (gehouden != i)
                bevindingen[gehouden] = std::move(bevindingen[i]);
            ++gehouden;
        }
    bevindingen.resize(gehouden);
    volgendeSnoei_ = std::max<std::size_t>(4096, 2 * gehouden);
}

void Volger::rondAf(const Fout* fout)
{
    if (fout) {
        plaatsFout(*fout);
    } else if (regelBegin_.empty()) {
        meld(1, 1, 1, "the file is empty, so nothing is drawn", true);
    } else {
        const auto laatste = static_cast<std::int64_t>(regelBegin_.size());
        switch (diagram_.invoer().sectie()) {
        case Sectie::kop:
            meldStationsInKop();
            meld(1, 1, 1, "no blank line ends the header, so the whole file is read as header and nothing is drawn", true);
            break;
        case Sectie::tussenruimte:
            meldStationsInKop();
            meld(laatste, 1, 1, "no station list follows the header, so nothing is drawn", true);
            break;
        case Sectie::stations: {
            const std::int64_t regel = stationRegel_.back();
            const Woord getrimdeRegel = getrimd(regel);
            meld(regel, static_cast<std::int64_t>(getrimdeRegel.begin + getrimdeRegel.lengte) + 1, 1,
                 "no blank line ends the station list, so no diagram is drawn", true);
            break;
        }
        case Sectie::diensten: break;
        }
    }
    if (!eindeBereikt_)
        planlezer_.leesEinde();
    {
        Naast<Planuitkomst> opvolging(opvolgingZoeken());
        Naast<Planuitkomst> overlopen(overlopenZoeken());
        zoekConflicten();
        bekijkPlanregels();
        Planuitkomst plan = opvolging.uitkomst();
        plan.overlopen = overlopen.uitkomst().overlopen;
        meldPlanconflicten(plan);
    }

    // In file order, the findings at one place in the order they were made.
    // The places are sorted, not the findings: there can be a great many.
    struct Plaats {
        std::int64_t regel;
        std::int64_t kolom;
        std::size_t index;
    };
    std::vector<Plaats> plaatsen;
    plaatsen.reserve(bevindingen.size());
    for (std::size_t i = 0; i < bevindingen.size(); ++i)
        plaatsen.push_back({bevindingen[i].regel, bevindingen[i].kolom, i});
    std::sort(plaatsen.begin(), plaatsen.end(), [](const Plaats& a, const Plaats& b) {
        return std::tie(a.regel, a.kolom, a.index) < std::tie(b.regel, b.kolom, b.index);
    });
    std::vector<Bevinding> gesorteerd;
    gesorteerd.reserve(bevindingen.size());
    for (const Plaats& p : plaatsen)
        gesorteerd.push_back(std::move(bevindingen[p.index]));
    bevindingen = std::move(gesorteerd);
    // Beyond the first findings of a kind only their number is kept: no
    // author reads a hundred thousand of them, and their lines are not cut.
    struct Soort {
        std::int64_t aantal = 0;
        std::size_t eerste = 0;  // the kind's first finding, among those kept
    };
    std::vector<std::pair<std::string, Soort>> teVeel;  // the kinds past the limit
    if (grenzen_.meestePerSoort > 0) {
        const auto meeste = static_cast<std::int64_t>(grenzen_.meestePerSoort);
        std::unordered_map<std::string, Soort> soorten;
        std::size_t gehouden = 0;
        for (Bevinding& b : bevindingen) {
            std::string soort = kapSoort(b);
            auto [plek, nieuw] = soorten.try_emplace(std::move(soort), Soort{0, gehouden});
            if (++plek->second.aantal > meeste) {
                if (plek->second.aantal == meeste + 1)
                    teVeel.emplace_back(plek->first, plek->second);
                continue;
            }
            if (&bevindingen[gehouden] != &b)
                bevindingen[gehouden] = std::move(b);
            ++gehouden;
        }
        bevindingen.resize(gehouden);
        // Those only counted while they were found.
        for (const auto& [soort, aantal] : overgeslagen_) {
            const auto s = soorten.find(soort);
            if (s == soorten.end())
                continue;  // cannot be: the first of a kind are kept
            if (s->second.aantal == meeste)
                teVeel.emplace_back(soort, s->second);
            s->second.aantal += aantal;
        }
        for (auto& [soort, s] : teVeel)
            s.aantal = soorten.at(soort).aantal - meeste;
        // The planning checks left out their own beyond the limit unmade.
        for (const auto& [soort, aantal] : voorgeteld_) {
            for (std::size_t i = 0; i < bevindingen.size(); ++i) {
                if (bevindingen[i].soort == soort) {
                    teVeel.emplace_back(soort, Soort{aantal, i});
                    break;
                }
            }
        }
        std::sort(teVeel.begin(), teVeel.end(),
                  [](const auto& a, const auto& b) { return a.second.eerste < b.second.eerste; });
    }
    // Columns are found in bytes and told in the characters the author's
    // editor shows; a line with many findings is counted once.
    const Kolomtelling telling = diagram_.invoer().kolomtelling();
    std::int64_t geteldeRegel = 0;
    Kolomteller teller({}, telling);
    for (Bevinding& b : bevindingen) {
        if (b.regel < 1 || b.regel > static_cast<std::int64_t>(regelBegin_.size()))
            continue;
        const std::string_view regel = regelTekst(b.regel);
        if (geteldeRegel != b.regel) {
            teller = Kolomteller(regel, telling);
            geteldeRegel = b.regel;
        }
        zetKolommen(b, regel, teller, telling);
    }
    for (const auto& [soort, s] : teVeel)
        weggelaten.push_back({s.aantal, bevindingen[s.eerste].regel, bevindingen[s.eerste].kolom});
}

} // namespace tijdweg::controle
