// The checks of single lines: directives, stations, the frame's line,
// service headers, train lines and the lines between blocks.

#include "check/Volger.h"
#include "timetable/Dienstkop.h"
#include "timetable/Getallen.h"

#include <cctype>
#include <charconv>

namespace tijdweg::controle {

namespace {

constexpr char blank = ' ';

// A begin time the time axis labels can follow: hours, ":", two minute digits.
bool isKloktijd(std::string_view tekst)
{
    const std::size_t dubbelepunt = tekst.find(':');
    return dubbelepunt != std::string_view::npos && isNumeriek(tekst.substr(0, dubbelepunt)) &&
           tekst.size() == dubbelepunt + 3 && isNumeriek(tekst.substr(dubbelepunt + 1));
}

} // namespace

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
            if (kaderRegel_ == 0 && isNumeriek(tekst))
                (naam == "dphr" ? dphrRegel_ : dpkmRegel_) = r.nummer;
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
        const Woord regel = getrimd(eindRegel_);
        meld(eindRegel_, static_cast<std::int64_t>(regel.begin) + 1, static_cast<std::int64_t>(regel.lengte),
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
    const Dienstkop kop = leesDienstkop(token);
    if (!kop.heeftX) {
        meld(r, w, "service '" + t + "' has no x, so no train line gives it a time");
    } else {
        if (!kop.aantal.empty() && !isNumeriek(kop.aantal))
            meld(r, w, "repeat count '" + std::string(kop.aantal) + "' of '" + t + "' is not a whole number: it counts as 0");
        if (!kop.interval.empty() && !isNumeriek(kop.interval))
            meld(r, w,
                 "repeat interval '" + std::string(kop.interval) + "' of '" + t + "' is not a whole number: it counts as 0");
    }
    if (kop.kZonderLetter)
        meld(r, w, "service '" + t + "' has no colour letter after its k: it is drawn black");
    else if (kop.kleur == Kleurletter::onbekend)
        meld(r, w,
             "colour letter '" + std::string(1, kop.letter) + "' of '" + t +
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
        // First and last position, from 1, counted as the anchors are.
        const Kolomtelling telling = diagram_.invoer().kolomtelling();
        const auto b = static_cast<std::int64_t>(kolomVanByte(r.regel, w[i].begin, telling));
        const auto e =
            static_cast<std::int64_t>(kolomVanByte(r.regel, w[i].begin + w[i].lengte, telling)) - 1;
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

} // namespace tijdweg::controle
