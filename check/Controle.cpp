#include "check/Controle.h"

#include "diagram/Diagram.h"
#include "diagram/Oppervlak.h"
#include "timetable/Fout.h"
#include "timetable/Getallen.h"
#include "timetable/Tijdtoken.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <tuple>
#include <unordered_map>

namespace tijdweg {

namespace {

constexpr char blank = ' ';

// Passes of one service followed for conflicts; a count beyond it is
// checked for its first passes only, and the author is told so.
constexpr std::int64_t meestePassen = 10000;
// Rounding noise of interpolated times, in minutes.
constexpr double marge = 1e-9;

// The checker's output: it keeps the size the picture would get and fails
// at the first drawing exactly as the bitmap does when that size is beyond
// its limit, but holds no pixels.
class Meetvlak final : public Tekenvlak {
public:
    void trekLijn(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Kleurwaarde, int) override { maak(); }
    void kleurVierkant(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Kleurwaarde) override { maak(); }
    void tekstInVak(Vak, std::int32_t, std::int32_t, std::string_view) override { maak(); }
    Afmeting grootte() const override { return {breedte_, hoogte_}; }
    void zetGrootte(std::int32_t breedte, std::int32_t hoogte) override
    {
        // Like the bitmap, the picture keeps the size it was created with.
        if (!gemaakt_) {
            breedte_ = breedte;
            hoogte_ = hoogte;
        }
    }

private:
    void maak()
    {
        if (gemaakt_)
            return;
        const Groottegrens grens;
        if (breedte_ < 1 || hoogte_ < 1 || breedte_ > grens.zijde || hoogte_ > grens.zijde ||
            breedte_ * hoogte_ > grens.punten)
            gooiBitmapFout(breedte_, hoogte_);
        gemaakt_ = true;
    }

    std::int64_t breedte_ = 0;
    std::int64_t hoogte_ = 0;
    bool gemaakt_ = false;
};

struct Woord {
    std::size_t begin = 0;  // in the trimmed line
    std::size_t lengte = 0;
};

// The words of a line: only the blank separates them.
std::vector<Woord> woorden(std::string_view regel)
{
    std::vector<Woord> uit;
    std::size_t i = 0;
    while (i < regel.size()) {
        while (i < regel.size() && regel[i] == blank)
            ++i;
        const std::size_t begin = i;
        while (i < regel.size() && regel[i] != blank)
            ++i;
        if (i > begin)
            uit.push_back({begin, i - begin});
    }
    return uit;
}

std::string klein(std::string_view tekst)
{
    std::string uit(tekst);
    for (char& c : uit)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return uit;
}

std::string klok(std::int64_t minuten)
{
    const std::int64_t m = minuten < 0 ? -minuten : minuten;
    char tekst[32];
    std::snprintf(tekst, sizeof tekst, "%s%lld:%02lld", minuten < 0 ? "-" : "", static_cast<long long>(m / 60),
                  static_cast<long long>(m % 60));
    return tekst;
}

std::string getal(double waarde)
{
    char tekst[32];
    std::snprintf(tekst, sizeof tekst, "%g", waarde);
    return tekst;
}

std::string kolommen(std::int64_t n)
{
    return std::to_string(n) + (n == 1 ? " column" : " columns");
}

bool isX(char c) { return c == 'x' || c == 'X'; }
bool isK(char c) { return c == 'k' || c == 'K'; }

bool isKleurLetter(char c)
{
    return c == 'G' || c == 'g' || c == 'R' || c == 'r' || c == 'B' || c == 'b';
}

// A begin time the time axis labels can follow: hours, ":", two minute digits.
bool isKloktijd(std::string_view tekst)
{
    const std::size_t dubbelepunt = tekst.find(':');
    return dubbelepunt != std::string_view::npos && isNumeriek(tekst.substr(0, dubbelepunt)) &&
           tekst.size() == dubbelepunt + 3 && isNumeriek(tekst.substr(dubbelepunt + 1));
}

struct Cel {
    int kolom = 0;
    std::size_t begin = 0;
    std::size_t lengte = 0;
};

// A train line of the current block, for places of later findings.
struct Blokrij {
    std::int64_t regel = 0;
    std::size_t inspringing = 0;
    std::vector<Cel> cellen;  // in column order, as the reader filled them
};

struct Blok {
    std::int64_t regel = 0;
    std::size_t inspringing = 0;
    std::vector<std::string> tokens;   // per column of grTrein, as written
    std::vector<Woord> tokenWoorden;   // per column, its place in the line
    std::vector<std::int64_t> ankers;  // per column
    std::vector<Blokrij> rijen;        // rows 2 and on
    bool zonderDienstenGemeld = false;
    bool bekeken = false;
};

// A service as the conflict messages name it: its header token and where it stands.
struct Dienst {
    std::int64_t regel = 0;
    std::int64_t kolom = 0;
    std::string token;
};

// A train in one single-track section: its times at the section's upper
// and lower station (table order), interpolated along its segment.
struct Bezetting {
    double boven = 0;
    double onder = 0;
    bool omlaag = false;
    int dienst = 0;
    std::int64_t pas = 0;
    std::int64_t vanTijd = 0;  // the segment's written times, shifted by the pass
    std::int64_t naarTijd = 0;
    std::int64_t vanStation = 0;  // rows of the station table
    std::int64_t naarStation = 0;
    std::int64_t regel = 0;  // the segment's start time in the file
    std::int64_t kolom = 0;
    std::int64_t lengte = 1;

    double vroegst() const { return std::min(boven, onder); }
    double laatst() const { return std::max(boven, onder); }
};

class Volger final : public Leeswaarnemer {
public:
    explicit Volger(Diagram& diagram) : diagram_(diagram) {}

    std::vector<Bevinding> bevindingen;

    void regelBegint(const Leesregel& r) override
    {
        regelBegin_.push_back(tekst_.size());
        tekst_.append(r.ruw);
        huidig_ = {r.nummer, r.sectie, r.blokOpen, r.regel.empty()};
        pixelsPerKm_ = diagram_.instellingen.pixelsPerKm;
        pixelsPerMinuut_ = diagram_.instellingen.pixelsPerMinuut;
        cellen_.clear();
    }

    void regelAfgehandeld(const Leesregel& r, const Afhandeling& wat) override
    {
        afgehandeld_ = r.nummer;
        if (wat.hek)
            bekijkHek(r);
        if (wat.station)
            bekijkStation(r);
        if (wat.schermgrootte)
            bekijkKader(r);
        if (wat.aapje)
            bekijkAapje(r);
        if (wat.trein)
            bekijkTrein(r);
        if (wat.treinBlok)
            bekijkBlok();
        if (!r.regel.empty() && r.sectie == Sectie::diensten && !wat.hek && !wat.aapje && !wat.trein)
            bekijkLosseRegel(r);
    }

    void celGelezen(int kolom, int, std::size_t begin, std::size_t lengte) override
    {
        cellen_.push_back({kolom, begin, lengte});
    }

    void leesEinde() override
    {
        eindeBereikt_ = true;
        if (blok_.regel != 0 && !blok_.bekeken)
            bekijkBlok();
    }

    // After the reading, whether it ended by a failure or at the end.
    void rondAf(const Fout* fout);

private:
    struct Huidig {
        std::int64_t nummer = 0;
        Sectie sectie = Sectie::kop;
        bool blokOpen = false;
        bool leeg = true;
    };

    std::string_view regelTekst(std::int64_t nummer) const
    {
        const auto i = static_cast<std::size_t>(nummer - 1);
        const std::size_t begin = regelBegin_[i];
        const std::size_t eind = i + 1 < regelBegin_.size() ? regelBegin_[i + 1] : tekst_.size();
        return std::string_view(tekst_).substr(begin, eind - begin);
    }

    void meld(std::int64_t regel, std::int64_t kolom, std::int64_t lengte, std::string tekst, bool fout = false)
    {
        Bevinding b;
        b.regel = regel;
        b.kolom = kolom;
        b.lengte = std::max<std::int64_t>(lengte, 1);
        b.fout = fout;
        b.tekst = std::move(tekst);
        bevindingen.push_back(std::move(b));
    }

    void meld(const Leesregel& r, Woord w, std::string tekst, bool fout = false)
    {
        meld(r.nummer, static_cast<std::int64_t>(r.inspringing() + w.begin) + 1, static_cast<std::int64_t>(w.lengte),
             std::move(tekst), fout);
    }

    void bekijkHek(const Leesregel& r);
    void bekijkStation(const Leesregel& r);
    void bekijkKader(const Leesregel& r);
    void bekijkAapje(const Leesregel& r);
    void bekijkToken(const Leesregel& r, std::string_view token, Woord w);
    void bekijkTrein(const Leesregel& r);
    void bekijkLosseRegel(const Leesregel& r);
    void bekijkBlok();
    void bekijkDienst(int kolom);
    void zoekConflicten();
    void meldConflict(const Bezetting& a, const Bezetting& b, int sectie, bool tegengesteld);
    bool plaatsFout(const Fout& fout);

    std::int64_t stationRij(std::string_view code) const
    {
        const auto gevonden = stationRij_.find(std::string(code));
        return gevonden == stationRij_.end() ? -1 : gevonden->second;
    }

    Diagram& diagram_;
    std::string tekst_;  // every line as written, one after the other
    std::vector<std::size_t> regelBegin_;
    Huidig huidig_;
    std::int64_t afgehandeld_ = 0;
    bool eindeBereikt_ = false;
    std::int32_t pixelsPerKm_ = 0;
    std::int32_t pixelsPerMinuut_ = 0;
    std::vector<Cel> cellen_;

    // The station list: the line of every row, the first row of every code.
    std::vector<std::int64_t> stationRegel_{0};
    std::unordered_map<std::string, std::int64_t> stationRij_;
    std::int64_t kaderRegel_ = 0;
    std::vector<double> km_;          // per station row, as the trains read it
    std::vector<bool> enkelspoor_;    // per station row: the section above it is single track
    std::set<std::string> gemeld_;    // failure messages already told at their cause

    // The time directives that reach the frame.
    std::int64_t beginRegel_ = 0;
    std::int64_t eindRegel_ = 0;

    Blok blok_;
    std::vector<Dienst> diensten_;
    std::vector<std::vector<Bezetting>> bezettingen_;  // per station row: the section above it
    std::int64_t bezettingAantal_ = 0;
    bool teVeelGemeld_ = false;
};

void Volger::bekijkHek(const Leesregel& r)
{
    static constexpr std::string_view namen[] = {"begintijd", "eindtijd", "dpkm", "dphr"};
    const std::string_view regel = r.regel;
    const Instellingen& s = diagram_.instellingen;

    std::string_view naam;
    for (std::string_view n : namen)
        if (regel.substr(1, n.size()) == n && regel.size() > n.size() + 1 && regel[n.size() + 1] == '=')
            naam = n;

    if (naam.empty()) {
        // A line that was meant as a directive: the name in another case, or
        // blanks around it or around "=".
        std::size_t i = 1;
        while (i < regel.size() && regel[i] == blank)
            ++i;
        const std::size_t naamBegin = i;
        while (i < regel.size() && std::isalpha(static_cast<unsigned char>(regel[i])))
            ++i;
        const std::string gelezen = klein(regel.substr(naamBegin, i - naamBegin));
        while (i < regel.size() && regel[i] == blank)
            ++i;
        if (i < regel.size() && regel[i] == '=' &&
            std::find(std::begin(namen), std::end(namen), gelezen) != std::end(namen))
            meld(r, {0, i + 1},
                 "'" + std::string(regel.substr(0, i + 1)) + "' is not a directive and changes nothing: write '#" +
                     gelezen + "=' in lower case, without blanks");
    } else {
        const Woord waarde{naam.size() + 2, regel.size() - naam.size() - 2};
        const std::string_view tekst = regel.substr(waarde.begin);
        if (naam == "dpkm" || naam == "dphr") {
            if (!isNumeriek(tekst))
                meld(r, waarde,
                     "'#" + std::string(naam) + "=' is ignored: its value '" + std::string(tekst) +
                         "' is not a whole number");
            else if (naam == "dphr" && s.pixelsPerMinuut == 0)
                meld(r, waarde, "'#dphr=" + std::string(tekst) +
                                    "' gives 0 pixels per minute, so no train is drawn: write 60 or more");
            if (r.sectie == Sectie::diensten &&
                (s.pixelsPerKm != pixelsPerKm_ || s.pixelsPerMinuut != pixelsPerMinuut_))
                meld(r, {0, naam.size() + 2},
                     "'#" + std::string(naam) +
                         "=' after the station list changes the trains drawn after it but not the frame, so they "
                         "no longer match it");
        } else if (r.sectie == Sectie::diensten) {
            meld(r, {0, naam.size() + 2},
                 "'#" + std::string(naam) + "=' has no effect here: the time span is fixed when the station list ends (line " +
                     std::to_string(kaderRegel_) + ")");
        } else {
            (naam == "begintijd" ? beginRegel_ : eindRegel_) = r.nummer;
            if (naam == "begintijd" && !isKloktijd(tekst))
                meld(r, waarde,
                     "begin time '" + std::string(tekst) +
                         "' is not written H:MM, so the time axis labels will not match its lines");
            else if (naam == "begintijd" && tekst.substr(tekst.size() - 1) != "0")
                meld(r, waarde,
                     "begin time '" + std::string(tekst) +
                         "' is not on a whole ten minutes, so the time axis labels will not match its lines");
        }
    }

    if (r.sectie == Sectie::stations || r.sectie == Sectie::tussenruimte)
        meld(r, {0, regel.size()}, "a '#' line in the station list is also read as a station");
    else if (r.sectie == Sectie::diensten && r.blokOpen)
        meld(r, {0, regel.size()}, "a '#' line inside a block is also read as a train line");
}

void Volger::bekijkStation(const Leesregel& r)
{
    const Tabel& stations = diagram_.grStation();
    const int rij = stations.rijAantal() - 1;
    stationRegel_.push_back(r.nummer);
    const std::string& code = stations.cel(0, rij);
    const std::vector<Woord> w = woorden(r.regel);
    const auto [eerste, nieuw] = stationRij_.try_emplace(code, rij);
    if (!nieuw && code[0] != '#')
        meld(r, w[0],
             "station '" + code + "' is listed again (first on line " + std::to_string(stationRegel_[eerste->second]) +
                 "): trains use the kilometre of the first");

    const std::string& km = stations.cel(1, rij);
    const Woord kmWoord = w.size() > 1 ? w[1] : Woord{r.regel.size(), 1};
    try {
        const double waarde = naarReeel(km);
        if (!isReal(km) && code[0] != '#')
            meld(r, kmWoord,
                 "kilometre '" + km + "' is read as " + getal(waarde) +
                     " for the station line but as 0 for the trains: write digits with at most one decimal mark");
    } catch (const Fout& fout) {
        gemeld_.insert(fout.what());
        std::string tekst = km.empty() ? "station '" + code + "' has no kilometre" : "kilometre '" + km + "' is not a number";
        if (code.find('\t') != std::string::npos)
            tekst += " (a tab does not separate fields; use blanks)";
        meld(r, kmWoord, tekst + ", so the reading stops at the end of the station list: " + fout.what(), true);
    }
}

void Volger::bekijkKader(const Leesregel& r)
{
    kaderRegel_ = r.nummer;
    const Tabel& stations = diagram_.grStation();
    const int rijen = stations.rijAantal();
    km_.assign(static_cast<std::size_t>(rijen), 0.0);
    enkelspoor_.assign(static_cast<std::size_t>(rijen), false);
    bezettingen_.assign(static_cast<std::size_t>(rijen), {});
    for (int rij = 1; rij < rijen; ++rij) {
        const std::string& km = stations.cel(1, rij);
        km_[static_cast<std::size_t>(rij)] = isReal(km) ? naarReeel(km) : 0.0;
        enkelspoor_[static_cast<std::size_t>(rij)] = rij > 1 && stations.cel(2, rij) != "2";
    }
    const Instellingen& s = diagram_.instellingen;
    if (s.eindMinuut < s.beginMinuut && eindRegel_ != 0) {
        const std::string_view regel = trimRegel(regelTekst(eindRegel_));
        meld(eindRegel_, 1 + (regel.data() - regelTekst(eindRegel_).data()), static_cast<std::int64_t>(regel.size()),
             "the end time " + klok(s.eindMinuut) + " lies before the begin time " + klok(s.beginMinuut) +
                 ", so no time axis is drawn");
    }
}

void Volger::bekijkAapje(const Leesregel& r)
{
    if (r.blokOpen)
        meld(r, {0, 1},
             "'@' line inside the open block of line " + std::to_string(blok_.regel) +
                 ": that block is never drawn; end it with a blank line");

    const Tabel& treinen = diagram_.grTrein();
    blok_ = Blok{};
    blok_.regel = r.nummer;
    blok_.inspringing = r.inspringing();
    blok_.tokenWoorden = woorden(r.regel);
    blok_.tokenWoorden.insert(blok_.tokenWoorden.begin(), Woord{});  // column 0 has no word
    for (int kolom = 0; kolom < treinen.kolomAantal(); ++kolom) {
        blok_.tokens.push_back(treinen.cel(kolom, 0));
        const std::string& anker = treinen.cel(kolom, 1);
        std::int64_t waarde = 1;
        std::from_chars(anker.data(), anker.data() + anker.size(), waarde);
        blok_.ankers.push_back(waarde);
    }
    for (int kolom = 2; kolom < treinen.kolomAantal(); ++kolom)
        bekijkToken(r, blok_.tokens[static_cast<std::size_t>(kolom)], blok_.tokenWoorden[static_cast<std::size_t>(kolom)]);
}

void Volger::bekijkToken(const Leesregel& r, std::string_view token, Woord w)
{
    const std::string t(token);
    const std::size_t x = std::find_if(token.begin(), token.end(), isX) - token.begin();
    if (x == token.size()) {
        meld(r, w, "service '" + t + "' has no x, so no train line gives it a time");
    } else {
        const std::string_view aantal = token.substr(0, x);
        if (!aantal.empty() && !isNumeriek(aantal))
            meld(r, w, "repeat count '" + std::string(aantal) + "' of '" + t + "' is not a whole number: it counts as 0");
        const std::size_t k = std::find_if(token.begin() + static_cast<std::ptrdiff_t>(x) + 1, token.end(), isK) -
                              token.begin();
        const std::string_view interval = token.substr(x + 1, k - x - 1);
        if (!interval.empty() && !isNumeriek(interval))
            meld(r, w,
                 "repeat interval '" + std::string(interval) + "' of '" + t + "' is not a whole number: it counts as 0");
    }
    const std::size_t k = std::find_if(token.begin(), token.end(), isK) - token.begin();
    if (k + 1 == token.size() && token.size() >= 2)
        meld(r, w, "service '" + t + "' has no colour letter after its k: it is drawn black");
    else if (k + 1 < token.size() && !isKleurLetter(token[k + 1]))
        meld(r, w,
             "colour letter '" + std::string(1, token[k + 1]) + "' of '" + t +
                 "' is unknown: it is drawn black (G green, R red, B teal)");
}

void Volger::bekijkTrein(const Leesregel& r)
{
    const Tabel& treinen = diagram_.grTrein();
    const std::vector<Woord> w = woorden(r.regel);
    if (treinen.kolomAantal() < 3) {
        if (!blok_.zonderDienstenGemeld)
            meld(r, w[0],
                 "the block of line " + std::to_string(blok_.regel) +
                     " has no services, so this train line and the rest of the block are not read");
        blok_.zonderDienstenGemeld = true;
        return;
    }
    blok_.rijen.push_back({r.nummer, r.inspringing(), cellen_});

    // Every word after the station code should be some service's time.
    for (std::size_t i = 1; i < w.size(); ++i) {
        const bool genomen = std::any_of(cellen_.begin(), cellen_.end(), [&](const Cel& c) { return c.begin == w[i].begin; });
        if (genomen)
            continue;
        // The nearest x of a service that has no time on this line.
        const auto b = static_cast<std::int64_t>(w[i].begin) + 1;  // first and last position, from 1
        const std::int64_t e = b + static_cast<std::int64_t>(w[i].lengte) - 1;
        int beste = 0;
        std::int64_t afstand = 0;
        for (int kolom = 2; kolom < treinen.kolomAantal(); ++kolom) {
            const std::int64_t a = blok_.ankers[static_cast<std::size_t>(kolom)];
            const bool bezet =
                std::any_of(cellen_.begin(), cellen_.end(), [&](const Cel& c) { return c.kolom == kolom; });
            if (a <= 1 || bezet)
                continue;
            const std::int64_t d = a < b ? b - a : a - 1 - e;
            if (beste == 0 || std::llabs(d) < std::llabs(afstand)) {
                beste = kolom;
                afstand = a < b ? d : -d;
            }
        }
        const std::string woord(r.regel.substr(w[i].begin, w[i].lengte));
        std::string tekst = "'" + woord + "' is read by no service: ";
        if (beste == 0) {
            tekst += "every service of the block of line " + std::to_string(blok_.regel) +
                     " with an x already has its time on this line";
        } else {
            tekst += "it is " + kolommen(std::llabs(afstand)) + (afstand > 0 ? " too far right" : " too far left") +
                     " for the x of '" + blok_.tokens[static_cast<std::size_t>(beste)] + "' on line " +
                     std::to_string(blok_.regel);
        }
        meld(r, w[i], tekst);
    }

    const std::string_view code = r.regel.substr(0, w[0].lengte);
    if (code[0] == '#' || stationRij(code) >= 0)
        return;
    std::string tekst = "station '" + std::string(code) + "' is not in the station list";
    const std::string gezocht = klein(code);
    const Tabel& stations = diagram_.grStation();
    for (int rij = 1; rij < stations.rijAantal(); ++rij) {
        if (klein(stations.cel(0, rij)) == gezocht) {
            tekst += " ('" + stations.cel(0, rij) + "' on line " + std::to_string(stationRegel_[static_cast<std::size_t>(rij)]) +
                     " differs only in case)";
            break;
        }
    }
    if (code.find('\t') != std::string_view::npos)
        tekst += " (a tab does not separate fields; use blanks)";
    meld(r, w[0], tekst + ": its times are drawn at km 0");
}

void Volger::bekijkLosseRegel(const Leesregel& r)
{
    // Lines between blocks are remarks, unless they look like train lines.
    const std::vector<Woord> w = woorden(r.regel);
    if (w.size() < 2 || stationRij(r.regel.substr(0, w[0].lengte)) < 0)
        return;
    meld(r, w[0],
         blok_.regel == 0 ? std::string("train line before any '@' line: it is ignored")
                          : "train line outside a block: a blank line ended the block of line " +
                                std::to_string(blok_.regel) + ", so it is ignored");
}

void Volger::bekijkBlok()
{
    if (blok_.bekeken || blok_.regel == 0)
        return;
    blok_.bekeken = true;
    for (int kolom = 2; kolom < diagram_.grTrein().kolomAantal(); ++kolom)
        bekijkDienst(kolom);
}

void Volger::bekijkDienst(int kolom)
{
    const Tabel& treinen = diagram_.grTrein();
    const auto k = static_cast<std::size_t>(kolom);
    const std::string& token = blok_.tokens[k];
    const Woord w = blok_.tokenWoorden[k];
    const std::int64_t tokenKolom = static_cast<std::int64_t>(blok_.inspringing + w.begin) + 1;
    const auto lengte = static_cast<std::int64_t>(w.lengte);

    struct Tijd {
        int rij;
        std::int64_t minuut;
        bool stop;  // a plain time: the train arrives a minute earlier
    };
    std::vector<Tijd> tijden;
    for (int rij = 2; rij < treinen.rijAantal(); ++rij) {
        const std::string& tekst = treinen.cel(kolom, rij);
        const std::int32_t uur = bepaalUurUitTijd(tekst);
        const std::int32_t minuut = uur < 0 ? -1 : bepaalMinUitTijd(tekst);
        if (minuut >= 0)
            tijden.push_back({rij, std::int64_t{uur} * 60 + minuut, !isPrefixLetter(tekst[0])});
    }
    if (tijden.size() < 2) {
        // A token without x was told about already.
        if (std::none_of(token.begin(), token.end(), isX))
            return;
        meld(blok_.regel, tokenKolom, lengte,
             "service '" + token + "' has " + (tijden.empty() ? "no valid time" : "only one valid time") +
                 ", so it draws nothing");
        return;
    }

    std::int64_t aantal = diagram_.bepaalHerhalingAantal(kolom);
    const std::int64_t interval = diagram_.bepaalHerhalingInterval(kolom);
    if (interval == 0)
        aantal = 0;  // every pass draws the same lines

    // Shown at all: some pass has a time inside the time span, or runs across it.
    const Instellingen& s = diagram_.instellingen;
    std::int64_t vroegst = tijden.front().minuut;
    std::int64_t laatst = vroegst;
    for (const Tijd& t : tijden) {
        vroegst = std::min(vroegst, t.minuut);
        laatst = std::max(laatst, t.minuut);
    }
    bool zichtbaar = false;
    if (interval == 0) {
        zichtbaar = vroegst <= s.eindMinuut && laatst >= s.beginMinuut;
    } else {
        const auto omhoog = [](std::int64_t a, std::int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); };
        const auto omlaag = [](std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
        const std::int64_t eerste = std::max<std::int64_t>(0, omhoog(s.beginMinuut - laatst, interval));
        const std::int64_t laatste = std::min<std::int64_t>(aantal, omlaag(s.eindMinuut - vroegst, interval));
        zichtbaar = eerste <= laatste;
    }
    if (!zichtbaar)
        meld(blok_.regel, tokenKolom, lengte,
             "service '" + token + "' runs from " + klok(vroegst) + " to " + klok(laatst) +
                 (aantal > 0 ? " (and " + std::to_string(aantal) + " more times every " + std::to_string(interval) +
                                   " minutes)"
                             : std::string()) +
                 ", wholly outside the diagram's time span " + klok(s.beginMinuut) + " to " + klok(s.eindMinuut) +
                 ", so nothing of it shows");

    // Its occupations of single-track sections, for every pass.
    if (aantal >= meestePassen) {
        meld(blok_.regel, tokenKolom, lengte,
             "service '" + token + "' repeats " + std::to_string(aantal) + " times; only its first " +
                 std::to_string(meestePassen) + " passes are checked for single-track conflicts");
        aantal = meestePassen - 1;
    }
    const int dienst = static_cast<int>(diensten_.size());
    diensten_.push_back({blok_.regel, tokenKolom, token});
    for (std::size_t i = 0; i + 1 < tijden.size(); ++i) {
        const Tijd& van = tijden[i];
        const Tijd& naar = tijden[i + 1];
        const std::string& vanCode = treinen.cel(1, van.rij);
        const std::string& naarCode = treinen.cel(1, naar.rij);
        const std::int64_t a = stationRij(vanCode);
        const std::int64_t b = stationRij(naarCode);
        if (a < 0 || b < 0 || a == b)
            continue;
        const std::int64_t laag = std::min(a, b);
        const std::int64_t hoog = std::max(a, b);
        bool enkel = false;
        for (std::int64_t sectie = laag + 1; sectie <= hoog && !enkel; ++sectie)
            enkel = enkelspoor_[static_cast<std::size_t>(sectie)];
        if (!enkel)
            continue;

        // Where the segment starts in the file: its start time's cell.
        const Blokrij& rij = blok_.rijen[static_cast<std::size_t>(van.rij - 2)];
        std::int64_t celKolom = static_cast<std::int64_t>(rij.inspringing) + 1;
        std::int64_t celLengte = 1;
        for (const Cel& c : rij.cellen)
            if (c.kolom == kolom) {
                celKolom += static_cast<std::int64_t>(c.begin);
                celLengte = static_cast<std::int64_t>(c.lengte);
            }

        // The train's time at a station of the table, along the straight
        // line the diagram draws from km to km.
        const double t1 = static_cast<double>(van.minuut);
        const double t2 = static_cast<double>(naar.minuut - (naar.stop ? 1 : 0));
        const double k1 = km_[static_cast<std::size_t>(a)];
        const double k2 = km_[static_cast<std::size_t>(b)];
        const auto tijdBij = [&](std::int64_t station) {
            const double deel = k1 != k2 ? (km_[static_cast<std::size_t>(station)] - k1) / (k2 - k1)
                                         : static_cast<double>(station - a) / static_cast<double>(b - a);
            return t1 + std::clamp(deel, 0.0, 1.0) * (t2 - t1);
        };
        for (std::int64_t sectie = laag + 1; sectie <= hoog; ++sectie) {
            if (!enkelspoor_[static_cast<std::size_t>(sectie)])
                continue;
            const double boven = tijdBij(sectie - 1);
            const double onder = tijdBij(sectie);
            for (std::int64_t pas = 0; pas <= aantal; ++pas) {
                if (bezettingAantal_ >= 20'000'000) {
                    if (!teVeelGemeld_)
                        meld(blok_.regel, tokenKolom, lengte,
                             "too many single-track runs to check: conflicts are checked up to this service");
                    teVeelGemeld_ = true;
                    return;
                }
                const std::int64_t verschuiving = pas * interval;
                const auto v = static_cast<double>(verschuiving);
                bezettingen_[static_cast<std::size_t>(sectie)].push_back(
                    {boven + v, onder + v, b > a, dienst, pas, van.minuut + verschuiving, naar.minuut + verschuiving,
                     a, b, rij.regel, celKolom, celLengte});
                ++bezettingAantal_;
            }
        }
    }
}

void Volger::zoekConflicten()
{
    // Per section, the runs in order of the time they enter it; only those
    // still inside when the next one enters can meet or overtake it.
    struct Treffer {
        std::tuple<int, int, std::int64_t, int, std::int64_t> sleutel;  // section, then both runs, in order
        const Bezetting* oud;
        const Bezetting* nieuw;
        bool tegengesteld;
    };
    std::vector<Treffer> treffers;
    for (std::size_t sectie = 0; sectie < bezettingen_.size(); ++sectie) {
        std::vector<Bezetting>& lijst = bezettingen_[sectie];
        std::sort(lijst.begin(), lijst.end(),
                  [](const Bezetting& a, const Bezetting& b) { return a.vroegst() < b.vroegst(); });
        std::vector<const Bezetting*> binnen;
        for (const Bezetting& nieuw : lijst) {
            std::erase_if(binnen, [&](const Bezetting* b) { return b->laatst() <= nieuw.vroegst() + marge; });
            for (const Bezetting* oud : binnen) {
                if (oud->dienst == nieuw.dienst && oud->pas == nieuw.pas)
                    continue;
                bool conflict = false;
                if (oud->omlaag != nieuw.omlaag) {
                    conflict = std::min(oud->laatst(), nieuw.laatst()) > nieuw.vroegst() + marge;
                } else {
                    const double bovenVerschil = oud->boven - nieuw.boven;
                    const double onderVerschil = oud->onder - nieuw.onder;
                    conflict = (bovenVerschil > marge && onderVerschil < -marge) ||
                               (bovenVerschil < -marge && onderVerschil > marge);
                }
                if (!conflict)
                    continue;
                auto sleutel = std::make_tuple(static_cast<int>(sectie), oud->dienst, oud->pas, nieuw.dienst, nieuw.pas);
                if (std::tie(nieuw.dienst, nieuw.pas) < std::tie(oud->dienst, oud->pas))
                    sleutel = std::make_tuple(static_cast<int>(sectie), nieuw.dienst, nieuw.pas, oud->dienst, oud->pas);
                treffers.push_back({sleutel, oud, &nieuw, oud->omlaag != nieuw.omlaag});
            }
            binnen.push_back(&nieuw);
        }
    }
    // One report per pair of runs and section: the first time they meet.
    std::stable_sort(treffers.begin(), treffers.end(),
                     [](const Treffer& a, const Treffer& b) { return a.sleutel < b.sleutel; });
    for (std::size_t i = 0; i < treffers.size(); ++i)
        if (i == 0 || treffers[i].sleutel != treffers[i - 1].sleutel)
            meldConflict(*treffers[i].oud, *treffers[i].nieuw, std::get<0>(treffers[i].sleutel),
                         treffers[i].tegengesteld);
}

void Volger::meldConflict(const Bezetting& a, const Bezetting& b, int sectie, bool tegengesteld)
{
    // Told at the run that comes later in the file, naming the other.
    const Bezetting& hier = std::tie(a.regel, a.kolom) > std::tie(b.regel, b.kolom) ? a : b;
    const Bezetting& daar = &hier == &a ? b : a;
    const Tabel& stations = diagram_.grStation();
    // Built in place: a large timetable can have many of these.
    std::string tekst;
    tekst.reserve(200);
    const auto beschrijf = [&](const Bezetting& z) {
        const Dienst& d = diensten_[static_cast<std::size_t>(z.dienst)];
        tekst.append("'").append(d.token).append("' (line ").append(std::to_string(d.regel));
        tekst.append(", column ").append(std::to_string(d.kolom)).append(") runs ");
        tekst.append(stations.cel(0, static_cast<int>(z.vanStation))).append(" ").append(klok(z.vanTijd));
        tekst.append(" to ").append(stations.cel(0, static_cast<int>(z.naarStation))).append(" ").append(klok(z.naarTijd));
    };
    tekst.append(tegengesteld ? "trains meet" : "trains overtake").append(" on single track ");
    tekst.append(stations.cel(0, sectie - 1)).append("-").append(stations.cel(0, sectie)).append(": ");
    beschrijf(hier);
    tekst.append(" and ");
    beschrijf(daar);
    meld(hier.regel, hier.kolom, hier.lengte, std::move(tekst));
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
            const std::string_view ruw = regelTekst(eindRegel_);
            const std::string_view getrimd = trimRegel(ruw);
            meld(eindRegel_, static_cast<std::int64_t>(getrimd.data() - ruw.data()) + 1,
                 static_cast<std::int64_t>(getrimd.size()),
                 "the reading stops at the end of the station list: the end time " + klok(s.eindMinuut) +
                     " lies before the begin time " + klok(s.beginMinuut) + ": " + melding,
                 true);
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
    if (!gevonden && regel != 0) {
        const std::string_view ruw = regelTekst(regel);
        const std::string_view getrimd = trimRegel(ruw);
        kolom = static_cast<std::int64_t>(getrimd.data() - ruw.data()) + 1;
    }
    meld(regel, kolom, lengte, "the reading stops here: " + melding, true);
    return true;
}

void Volger::rondAf(const Fout* fout)
{
    if (fout) {
        plaatsFout(*fout);
    } else if (!regelBegin_.empty()) {
        const auto laatste = static_cast<std::int64_t>(regelBegin_.size());
        switch (diagram_.invoer().sectie()) {
        case Sectie::kop:
            meld(1, 1, 1, "no blank line ends the header, so the whole file is read as header and nothing is drawn", true);
            break;
        case Sectie::tussenruimte:
            meld(laatste, 1, 1, "no station list follows the header, so nothing is drawn", true);
            break;
        case Sectie::stations: {
            const std::int64_t regel = stationRegel_.back();
            const std::string_view ruw = regelTekst(regel);
            const std::string_view getrimd = trimRegel(ruw);
            meld(regel, static_cast<std::int64_t>(getrimd.data() - ruw.data() + getrimd.size()) + 1, 1,
                 "no blank line ends the station list, so no diagram is drawn", true);
            break;
        }
        case Sectie::diensten: break;
        }
    }
    zoekConflicten();

    std::stable_sort(bevindingen.begin(), bevindingen.end(), [](const Bevinding& a, const Bevinding& b) {
        return std::tie(a.regel, a.kolom) < std::tie(b.regel, b.kolom);
    });
    for (Bevinding& b : bevindingen)
        if (b.regel >= 1 && b.regel <= static_cast<std::int64_t>(regelBegin_.size()))
            b.regelTekst = std::string(regelTekst(b.regel));
}

template <typename Lees>
std::vector<Bevinding> volg(Lees lees)
{
    Meetvlak vlak;
    Diagram diagram(vlak);
    diagram.herstel();
    Volger volger(diagram);
    diagram.zetLeeswaarnemer(&volger);
    try {
        if (!lees(diagram))
            return {};
        volger.rondAf(nullptr);
    } catch (const Fout& fout) {
        volger.rondAf(&fout);
    }
    return std::move(volger.bevindingen);
}

} // namespace

std::string maakMelding(const Bevinding& b, std::string_view bestand)
{
    std::string uit(bestand);
    uit += ':' + std::to_string(b.regel) + ':' + std::to_string(b.kolom) + (b.fout ? ": error: " : ": warning: ");
    uit += b.tekst;
    uit += '\n';
    uit += b.regelTekst;
    uit += '\n';
    // Tabs stay tabs under the line, so the caret lines up in any editor.
    const auto voor = static_cast<std::size_t>(std::max<std::int64_t>(b.kolom - 1, 0));
    for (std::size_t i = 0; i < voor; ++i)
        uit += i < b.regelTekst.size() && b.regelTekst[i] == '\t' ? '\t' : ' ';
    uit += '^';
    uit.append(static_cast<std::size_t>(std::max<std::int64_t>(b.lengte - 1, 0)), '~');
    uit += '\n';
    return uit;
}

std::vector<Bevinding> Controle::controleerTekst(std::string_view inhoud)
{
    return volg([inhoud](Diagram& diagram) {
        diagram.leesTekst(inhoud);
        return true;
    });
}

bool Controle::controleerBestand(const std::string& pad, std::vector<Bevinding>& bevindingen)
{
    // A failure while reading means the file was opened.
    bool geopend = true;
    bevindingen = volg([&](Diagram& diagram) {
        geopend = diagram.doInlezen(pad);
        return geopend;
    });
    return geopend;
}

} // namespace tijdweg
