// The end of a reading: where the failure that ended it stands, or why a
// file that read to its end drew nothing.

#include "check/Volger.h"
#include "timetable/Kolommen.h"
#include "diagram/Beeldmaat.h"
#include "diagram/Oppervlak.h"

#include <algorithm>
#include <future>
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

std::int64_t Volger::oorzaakVanBeeldmaat() const
{
    const Groottegrens grens;
    // The size the drawing asked for: a failure before the frame set it
    // (a time or a kilometre that does not convert) leaves the start
    // layout's, which fits.
    const auto [breedte, hoogte] = diagram_.beeldmaat();
    const Instellingen& s = diagram_.instellingen;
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
        if (dphrRegel_ != 0 && zijdeGoed(bijStandaard))
            return dphrRegel_;
        return eindRegel_ != 0 ? eindRegel_ : beginRegel_ != 0 ? beginRegel_ : dphrRegel_;
    }
    if (!zijdeGoed(hoogte))
        return dpkmRegel_;
    // Both sides fit but not their product: the larger scale is the cause.
    return dphrRegel_ != 0 ? dphrRegel_ : dpkmRegel_;
}

// Puts the failure that ended the reading where its cause stands: the word
// its message quotes, among the lines that were being handled.
bool Volger::plaatsFout(const Fout& fout)
{
    const std::string melding = fout.what();
    if (gemeld_.count(melding))
        return false;
    std::vector<std::int64_t> kandidaten;
    const bool inEinde = afgehandeld_ == huidig_.nummer;
    if (inEinde || (huidig_.leeg && huidig_.sectie == Sectie::diensten && huidig_.blokOpen)) {
        kandidaten.push_back(blok_.regel);
        for (const Blokrij& r : blok_.rijen)
            kandidaten.push_back(r.regel);
    } else if (huidig_.leeg && huidig_.sectie == Sectie::stations) {
        kandidaten = {beginRegel_, eindRegel_};
        const Instellingen& s = diagram_.instellingen;
        if (s.eindMinuut < s.beginMinuut && eindRegel_ != 0) {
            // A picture of negative width: the time span is the cause.
            const Woord regel = getrimd(eindRegel_);
            meld(eindRegel_, static_cast<std::int64_t>(regel.begin) + 1, static_cast<std::int64_t>(regel.lengte),
                 "the reading stops at the end of the station list: the end time " + klok(s.eindMinuut) +
                     " lies before the begin time " + klok(s.beginMinuut) + ": " + melding,
                 true);
            return true;
        }
        if (const std::int64_t oorzaak = oorzaakVanBeeldmaat(); oorzaak != 0) {
            const Woord regel = getrimd(oorzaak);
            meld(oorzaak, static_cast<std::int64_t>(regel.begin) + 1, static_cast<std::int64_t>(regel.lengte),
                 "the reading stops here: " + melding, true);
            return true;
        }
    } else {
        kandidaten.push_back(huidig_.nummer);
    }

    std::int64_t regel = inEinde ? (blok_.regel != 0 ? blok_.regel : huidig_.nummer) : huidig_.nummer;
    std::int64_t kolom = 1;
    std::int64_t lengte = 1;
    const std::size_t aanhalingEind = melding.rfind('\'');
    const std::string citaat = melding.size() > 1 && melding[0] == '\'' && aanhalingEind > 0
                                   ? melding.substr(1, aanhalingEind - 1)
                                   : std::string();
    bool gevonden = false;
    // A failure while a service was drawn is that service's: its own token,
    // not the first one that reads the same.
    const auto dienst = static_cast<std::size_t>(getekendeDienst_);
    if (getekendeDienst_ >= 0 && blok_.regel != 0 && dienst < blok_.tokens.size() &&
        dienst < blok_.tokenWoorden.size() && blok_.tokens[dienst] == citaat) {
        const Woord w = blok_.tokenWoorden[dienst];
        regel = blok_.regel;
        kolom = static_cast<std::int64_t>(blok_.inspringing + w.begin) + 1;
        lengte = static_cast<std::int64_t>(w.lengte);
        gevonden = true;
    }
    for (int heel = 1; heel >= 0 && !citaat.empty() && !gevonden; --heel) {
        for (std::int64_t k : kandidaten) {
            if (k == 0)
                continue;
            const std::string_view ruw = regelTekst(k);
            std::size_t plek = std::string_view::npos;
            if (heel) {
                for (const Woord& w : woorden(ruw))
                    if (ruw.substr(w.begin, w.lengte) == citaat) {
                        plek = w.begin;
                        break;
                    }
            } else {
                plek = ruw.find(citaat);
            }
            if (plek != std::string_view::npos) {
                regel = k;
                kolom = static_cast<std::int64_t>(plek) + 1;
                lengte = static_cast<std::int64_t>(citaat.size());
                gevonden = true;
                break;
            }
        }
    }
    if (!gevonden && regel != 0)
        kolom = static_cast<std::int64_t>(getrimd(regel).begin) + 1;
    meld(regel, kolom, lengte, "the reading stops here: " + melding, true);
    return true;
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
            if (!b.fout) {
                std::string soort = soortVan(b);
                auto [plek, nieuw] = soorten.try_emplace(std::move(soort), Soort{0, gehouden});
                if (++plek->second.aantal > meeste) {
                    if (plek->second.aantal == meeste + 1)
                        teVeel.emplace_back(plek->first, plek->second);
                    continue;
                }
            }
            if (&bevindingen[gehouden] != &b)
                bevindingen[gehouden] = std::move(b);
            ++gehouden;
        }
        bevindingen.resize(gehouden);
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
    for (const auto& [soort, s] : teVeel)
        weggelaten.push_back({s.aantal, bevindingen[s.eerste].regel, bevindingen[s.eerste].kolom});
}

} // namespace tijdweg::controle
