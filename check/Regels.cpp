// The checks of single lines: directives, stations, the frame's line,
// service headers, train lines and the lines between blocks.

#include "check/Foutplaats.h"
#include "check/Volger.h"
#include "diagram/Beeldmaat.h"
#include "timetable/Kolommen.h"
#include "timetable/Dienstkop.h"
#include "timetable/Getallen.h"
#include "timetable/Richtlijn.h"
#include "timetable/Tijdtoken.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <charconv>

namespace tijdweg::controle {

namespace {

// Words and names are set apart by this one character, so a tab is not skipped in the loops below
// and stays part of the word it touches.
constexpr char blank = ' ';

// A begin time the time axis labels can follow: hours, ":", two minute digits.
bool isKloktijd(std::string_view tekst)
{
    // "9:30" has its colon at 1 and size 4 = 1 + 3. The npos test must come first: npos + 3 wraps
    // to 2 and npos + 1 to 0, so a bare "30" would otherwise pass as a clock time.
    const std::size_t dubbelepunt = tekst.find(':');
    return dubbelepunt != std::string_view::npos && isNumeriek(tekst.substr(0, dubbelepunt)) &&
           tekst.size() == dubbelepunt + 3 && isNumeriek(tekst.substr(dubbelepunt + 1));
}

// Said after a finding about a station code that holds a tab.
std::string tabUitleg(std::string_view code)
{
    // Gives an empty text for a code without a tab, so callers can append the result
    // unconditionally.
    return code.find('\t') == std::string_view::npos ? std::string() : " (a tab does not separate fields; use blanks)";
}

} // namespace

void Volger::bekijkEersteRegel(const Leesregel& r)
{
    // Editors that save "UTF-8 with BOM" put three bytes in front of the
    // first line, and a directive there is no longer one.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    // substr clips at the end of the line, so a line shorter than the mark compares unequal and
    // needs no length test.
    if (r.regel.substr(0, bom.size()) != bom)
        return;
    // A title behind the mark is left alone; the finding is for a line that would have begun with
    // '#'. Taking substr(0, 1) instead of the first character keeps an empty rest valid.
    if (trimRegel(r.regel.substr(bom.size())).substr(0, 1) == "#")
        meld(r, {0, bom.size()},
             "the first line starts with a byte-order mark, so it is not read as a directive: save the file as UTF-8 "
             "without a byte-order mark, or put the title on the first line");
}

void Volger::bekijkKopregel(const Leesregel& r)
{
    if (r.nummer == 1 || stationInKop_ != 0)
        return;
    const std::vector<Woord> w = woorden(r.regel);
    if (w.size() < 2)
        return;
    // The points are replaced in a copy, so "12.5" is tested as "12,5" and both spellings get the
    // same answer.
    std::string km(r.regel.substr(w[1].begin, w[1].lengte));
    std::replace(km.begin(), km.end(), '.', ',');
    if (isReal(km))
        stationInKop_ = r.nummer;
}

// Called once it is clear that the header swallowed the stations: bekijkKopregel remembers a line
// number, and bekijkStation calls this when the station list turns out to start with an '@' line.
void Volger::meldStationsInKop()
{
    if (stationInKop_ == 0)
        return;
    // The remembered line is no longer the current one, so its trimmed extent is looked up again
    // by number. The extent starts at 0 and the finding's position at 1, hence the + 1.
    const Woord regel = getrimd(stationInKop_);
    meld(stationInKop_, static_cast<std::int64_t>(regel.begin) + 1, static_cast<std::int64_t>(regel.lengte),
         "this line looks like a station, but the header has not ended, so it is read as header text: end the "
         "header with a blank line after the title");
    // Clearing the number keeps a second call from repeating the finding.
    stationInKop_ = 0;
}

void Volger::bekijkTab(const Leesregel& r)
{
    // The first tab stands for the whole line; further tabs on it give no finding of their own.
    const std::size_t tab = r.regel.find('\t');
    if (tab != std::string_view::npos)
        meld(r, {tab, 1}, "a tab does not separate columns: the words on either side are read as one; use blanks");
}

void Volger::bekijkHek(const Leesregel& r)
{
    // The line must start with '#': the search for a name below starts at index 1 without testing
    // index 0.
    const std::string_view regel = r.regel;
    const Instellingen& s = diagram_.instellingen;

    const Richtlijn soort = leesRichtlijn(regel).soort;

    if (soort == Richtlijn::geen) {
        // A line that was meant as a directive: the name in another case, or
        // blanks around it or around "=".
        std::size_t i = 1;
        while (i < regel.size() && regel[i] == blank)
            ++i;
        // For "# DPKM =5" the name starts at 2, is looked up as "dpkm", and the scan ends on the
        // "=" at 7, so the finding covers the first 8 bytes.
        const std::size_t naamBegin = i;
        // The cast is needed because isalpha is undefined for negative values, which bytes outside
        // ASCII have where char is signed.
        while (i < regel.size() && std::isalpha(static_cast<unsigned char>(regel[i])))
            ++i;
        const std::string gelezen = klein(regel.substr(naamBegin, i - naamBegin));
        while (i < regel.size() && regel[i] == blank)
            ++i;
        // Both the "=" and a known name are required, so an ordinary remark that starts with '#'
        // gives no finding here.
        if (i < regel.size() && regel[i] == '=' && richtlijnVanNaam(gelezen) != Richtlijn::geen) {
            std::string tekst(1, '\'');
            tekst.append(regel.substr(0, i + 1));
            meld(r, {0, i + 1},
                 tekst + "' is not a directive and changes nothing: write '" + richtlijnKop(richtlijnVanNaam(gelezen)) + "' in lower case, without blanks");
        }
    } else {
        const std::size_t kop = richtlijnKop(soort).size();
        // The value runs from just after the directive's head to the end of the line; findings
        // about the value mark this part and findings about its place mark the head.
        const Woord waarde{kop, regel.size() - kop};
        const std::string_view tekst = leesRichtlijn(regel).waarde;
        if (soort == Richtlijn::dpkm || soort == Richtlijn::dphr) {
            // The line numbers are kept for bekijkBeeldmaat, which blames them when the picture is
            // too large. A directive among the services comes after the frame was fixed, so it
            // must not replace them here.
            if (isNumeriek(tekst) && r.sectie != Sectie::diensten) {
                (soort == Richtlijn::dphr ? dphrRegel_ : dpkmRegel_) = r.nummer;
                // The scale is kept in floating point as well, so a value too large for 32 bits
                // can still be recognised in bekijkBeeldmaat. The truncation mirrors whole
                // division: 150 per hour gives 2 per minute, not 2.5.
                if (soort == Richtlijn::dphr)
                    pixelsPerMinuutBreed_ = std::trunc(static_cast<long double>(naarReeel(tekst)) / 60.0L);
            }
            if (!isNumeriek(tekst))
                meld(r, waarde,
                     "'" + richtlijnKop(soort) + "' is ignored: its value '" + std::string(tekst) +
                         "' is not a whole number");
            else if (soort == Richtlijn::dphr && s.pixelsPerMinuut == 0)
                meld(r, waarde, "'#dphr=" + std::string(tekst) +
                                    "' gives 0 pixels per minute, so no train is drawn: write 60 or more");
            if (kaderRegel_ == 0 && isNumeriek(tekst))
                (soort == Richtlijn::dphr ? dphrRegel_ : dpkmRegel_) = r.nummer;
            // The current scales are compared with the remembered ones, so repeating a directive
            // with an unchanged scale gives no finding.
            if (r.sectie == Sectie::diensten &&
                (s.pixelsPerKm != pixelsPerKm_ || s.pixelsPerMinuut != pixelsPerMinuut_))
                meld(r, {0, kop},
                     "'" + richtlijnKop(soort) +
                         "' after the station list changes the trains drawn after it but not the frame, so they "
                         "no longer match it");
        } else if (r.sectie == Sectie::diensten) {
            // kaderRegel_ was filled in by bekijkKader when the station list ended, so the finding
            // can name the line that fixed the time span.
            meld(r, {0, kop},
                 "'" + richtlijnKop(soort) + "' has no effect here: the time span is fixed when the station list ends (line " +
                     std::to_string(kaderRegel_) + ")");
        } else {
            (soort == Richtlijn::begintijd ? beginRegel_ : eindRegel_) = r.nummer;
            // The form is tested before the last digit: an empty value fails isKloktijd, and
            // substr(size - 1) on it would throw. Of the well-formed times, "10:20" passes and
            // "10:25" gets the second finding.
            if (soort == Richtlijn::begintijd && !isKloktijd(tekst))
                meld(r, waarde,
                     "begin time '" + std::string(tekst) +
                         "' is not written H:MM, so the time axis labels will not match its lines");
            else if (soort == Richtlijn::begintijd && tekst.substr(tekst.size() - 1) != "0")
                meld(r, waarde,
                     "begin time '" + std::string(tekst) +
                         "' is not on a whole ten minutes, so the time axis labels will not match its lines");
        }
    }

    // This stands apart from the directive tests above, so one line can get a finding about its
    // value and another about its place.
    if (r.sectie == Sectie::stations || r.sectie == Sectie::tussenruimte)
        meld(r, {0, regel.size()}, "a '#' line in the station list is also read as a station");
    else if (r.sectie == Sectie::diensten && r.blokOpen)
        meld(r, {0, regel.size()}, "a '#' line inside a block is also read as a train line");
}

void Volger::bekijkStation(const Leesregel& r)
{
    const Tabel& stations = diagram_.grStation();
    // The line must already have been added to the table, since its row is taken to be the last
    // one.
    const int rij = stations.rijAantal() - 1;
    // A station list that starts with a block: the stations went into the header.
    if (stationRegel_.size() == 1 && r.regel.front() == '@')
        meldStationsInKop();
    // One line number is added per station row, after the entry that stands for row 0, so
    // stationRegel_ can be indexed by table row. Skipping a row here would make later findings
    // name the wrong line.
    stationRegel_.push_back(r.nummer);
    const std::string& code = stations.cel(0, rij);
    const std::vector<Woord> w = woorden(r.regel);
    // try_emplace leaves an existing entry alone, so the map keeps the first row of a code that is
    // listed again. Both duplicates and kilometre oddities are passed over for '#' lines, which
    // bekijkHek already reports as a whole.
    const auto [eerste, nieuw] = stationRij_.try_emplace(code, rij);
    if (!nieuw && code[0] != '#')
        meld(r, w[0],
             "station '" + code + "' is listed again (first on line " + std::to_string(stationRegel_[eerste->second]) +
                 "): trains use the kilometre of the first");

    const std::string& km = stations.cel(1, rij);
    // Without a second word the finding points one place past the end of the line, where the
    // kilometre would have stood.
    const Woord kmWoord = w.size() > 1 ? w[1] : Woord{r.regel.size(), 1};
    // A list of stations without kilometres fails the same way on every
    // line: the failure of the last one is kept rather than thrown again.
    std::string melding;
    // fouteKm_ holds two texts, the kilometre that failed and its message, or nothing. With a run
    // of stations without kilometres, the first failure throws and the following rows match the
    // empty text and reuse the message.
    if (!fouteKm_.empty() && fouteKm_.front() == km) {
        melding = fouteKm_.back();
    } else {
        try {
            const double waarde = naarReeel(km);
            // The two readers differ: naarReeel can return a number for a text that isReal
            // refuses. bekijkKader applies the same isReal test and then takes 0, which is what
            // this finding announces.
            if (!isReal(km) && code[0] != '#')
                meld(r, kmWoord,
                     "kilometre '" + km + "' is read as " + getal(waarde) +
                         " for the station line but as 0 for the trains: write digits with at most one decimal mark");
        } catch (const Fout& fout) {
            melding = fout.what();
            fouteKm_ = {km, melding};
            gemeld_.insert(melding);
        }
    }
    // An empty melding means that the kilometre could be read. The finding is made outside the
    // catch so that a reused message takes the same path as a fresh one.
    if (!melding.empty())
        meld(r, kmWoord, kmOorzaak(code, km) + ", so the reading stops at the end of the station list: " + melding, true);
}

std::string kmOorzaak(std::string_view code, std::string_view km)
{
    // A tab between code and kilometre makes them one word, so the kilometre comes out empty; the
    // explanation added at the end then names the real cause.
    std::string tekst = km.empty() ? "station '" + std::string(code) + "' has no kilometre"
                                   : "kilometre '" + std::string(km) + "' is not a number";
    return tekst + tabUitleg(code);
}

void Volger::bekijkKader(const Leesregel& r)
{
    // Setting this line number marks the frame as fixed. It must happen before bekijkBeeldmaat
    // runs, which falls back on it when no directive can be blamed.
    kaderRegel_ = r.nummer;
    const Tabel& stations = diagram_.grStation();
    const int rijen = stations.rijAantal();
    // These three lists are indexed by station row, like the table. Row 0 keeps its default, since
    // the loop below starts at 1.
    km_.assign(static_cast<std::size_t>(rijen), 0.0);
    enkelspoor_.assign(static_cast<std::size_t>(rijen), false);
    bezettingen_.assign(static_cast<std::size_t>(rijen), {});
    for (int rij = 1; rij < rijen; ++rij) {
        const std::string& km = stations.cel(1, rij);
        km_[static_cast<std::size_t>(rij)] = isReal(km) ? naarReeel(km) : 0.0;
        // The flag of a row is about the section between it and the row above, so row 1 has none.
        // Anything other than exactly "2", an empty cell included, counts as single track.
        enkelspoor_[static_cast<std::size_t>(rij)] = rij > 1 && stations.cel(2, rij) != "2";
    }
    const Instellingen& s = diagram_.instellingen;
    bekijkBeeldmaat();
    // The finding needs a line to point at, so it is made only when an end time directive was
    // recorded. Equal times pass.
    if (s.eindMinuut < s.beginMinuut && eindRegel_ != 0) {
        const Woord regel = getrimd(eindRegel_);
        meld(eindRegel_, static_cast<std::int64_t>(regel.begin) + 1, static_cast<std::int64_t>(regel.lengte),
             "the end time " + klok(s.eindMinuut) + " lies before the begin time " + klok(s.beginMinuut) +
                 ", so no time axis is drawn");
    }
}

namespace {

bool past32(long double waarde)
{
    // The comparison is made in the wide type before any narrowing, since converting a floating
    // value outside the range to a 32-bit integer is undefined.
    return waarde >= static_cast<long double>(INT32_MIN) && waarde <= static_cast<long double>(INT32_MAX);
}

} // namespace

void Volger::bekijkBeeldmaat()
{
    // The picture's size is worked out in 32 bits, as the drawing does: a
    // size beyond them wraps around to some other size.
    const Instellingen& s = diagram_.instellingen;
    // With a '#dphr=' line recorded, the scale kept by bekijkHek is used instead of the 32-bit
    // setting, so that the intended size can be seen to exceed the range.
    const long double perMinuut =
        dphrRegel_ != 0 ? pixelsPerMinuutBreed_ : static_cast<long double>(s.pixelsPerMinuut);
    const auto [breedte, hoogte] = bedoeldeBeeldmaat(
        s, bepaalAantalMinutenBreed(s.eindTijdTekst) - bepaalAantalMinutenBreed(s.beginTijdTekst), perMinuut);
    // Reports one dimension with the intended size beside the one the drawing really gets. A line
    // number of 0 means that no directive set the value, and the finding moves to the frame's
    // line.
    const auto meldWrap = [&](std::int64_t regel, const char* wat, long double bedoeld, std::int32_t gekregen,
                              const char* oorzaak) {
        if (regel == 0)
            regel = kaderRegel_;
        const Woord w = getrimd(regel);
        char getal[64];
        // The size is printed without decimals, and snprintf cuts the text to the buffer, so a
        // huge size cannot write past it.
        std::snprintf(getal, sizeof getal, "%.0Lf", bedoeld);
        meld(regel, static_cast<std::int64_t>(w.begin) + 1, static_cast<std::int64_t>(w.lengte),
             std::string("the picture would be ") + getal + " pixels " + wat + ", which wraps around 32 bits to " +
                 std::to_string(gekregen) + ": " + oorzaak + " give a picture other than the one meant");
    };
    // Width and height are tested separately, so both can be reported. For the width the end time
    // line is blamed first, then the '#dphr=' line.
    if (!past32(breedte))
        meldWrap(eindRegel_ != 0 ? eindRegel_ : dphrRegel_, "wide", breedte, diagram_.beeldBreedte(),
                 "the time span and '#dphr='");
    if (!past32(hoogte))
        meldWrap(dpkmRegel_, "high", hoogte, diagram_.beeldHoogte(), "the kilometres and '#dpkm='");
}

void Volger::bekijkAapje(const Leesregel& r)
{
    // This must come before blok_ is replaced below, because the finding names the line of the
    // block that is still open.
    if (r.blokOpen)
        meld(r, {0, 1},
             "'@' line inside the open block of line " + std::to_string(blok_.regel) +
                 ": that block is never drawn; end it with a blank line");

    bekijkTab(r);
    const Tabel& treinen = diagram_.grTrein();
    // Starting from a fresh Blok also clears the flag with which bekijkTrein reports a block
    // without services once.
    blok_ = Blok{};
    blok_.regel = r.nummer;
    blok_.inspringing = r.inspringing();
    // With one entry put in front, the '@' itself is at index 1 and the first service at 2, so the
    // words share their index with the table's columns.
    blok_.tokenWoorden = woorden(r.regel);
    blok_.tokenWoorden.insert(blok_.tokenWoorden.begin(), Woord{});  // column 0 has no word
    for (int kolom = 0; kolom < treinen.kolomAantal(); ++kolom) {
        blok_.tokens.push_back(treinen.cel(kolom, 0));
        const std::string& anker = treinen.cel(kolom, 1);
        // from_chars leaves the value untouched when it fails, so an empty or unreadable position
        // stays 1. The next loop takes 1 as no x and leaves that service out of the order.
        std::int64_t waarde = 1;
        std::from_chars(anker.data(), anker.data() + anker.size(), waarde);
        blok_.ankers.push_back(waarde);
    }
    // Pairs of position and column sort by position first and by column on ties, which is the
    // order that bekijkTrein searches.
    for (int kolom = 2; kolom < treinen.kolomAantal(); ++kolom)
        if (blok_.ankers[static_cast<std::size_t>(kolom)] > 1)
            blok_.ankerVolgorde.emplace_back(blok_.ankers[static_cast<std::size_t>(kolom)], kolom);
    std::sort(blok_.ankerVolgorde.begin(), blok_.ankerVolgorde.end());
    // The reverse lookup, from column to place in that order, with -1 for a service without an x.
    // With column 2 at position 30 and column 3 at 12, column 3 gets place 0 and column 2 place 1.
    blok_.ankerPlek.assign(blok_.ankers.size(), -1);
    for (std::size_t i = 0; i < blok_.ankerVolgorde.size(); ++i)
        blok_.ankerPlek[static_cast<std::size_t>(blok_.ankerVolgorde[i].second)] = static_cast<std::ptrdiff_t>(i);
    for (int kolom = 2; kolom < treinen.kolomAantal(); ++kolom)
        bekijkToken(r, blok_.tokens[static_cast<std::size_t>(kolom)], blok_.tokenWoorden[static_cast<std::size_t>(kolom)]);
}

void Volger::bekijkToken(const Leesregel& r, std::string_view token, Woord w)
{
    const std::string t(token);
    const Dienstkop kop = leesDienstkop(token);
    // Count and interval are judged only when there is an x, since without one the service gets no
    // times to repeat. The colour is judged in either case.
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
                 "' is unknown: it is drawn black (" + kleurLetterUitleg() + ")");
}

void Volger::bekijkTrein(const Leesregel& r)
{
    const Tabel& treinen = diagram_.grTrein();
    // The line must hold at least one word and start with the station code: w[0] is used without a
    // test, and the code is later cut from index 0.
    const std::vector<Woord> w = woorden(r.regel);
    // A tab inside the station code is told with the code.
    if (r.regel.find('\t') >= w[0].lengte)
        bekijkTab(r);
    // Columns 0 and 1 are not services, so fewer than 3 columns means that the block has none.
    if (treinen.kolomAantal() < 3) {
        if (!blok_.zonderDienstenGemeld)
            meld(r, w[0],
                 "the block of line " + std::to_string(blok_.regel) +
                     " has no services, so this train line and the rest of the block are not read");
        blok_.zonderDienstenGemeld = true;
        return;
    }
    // A copy is sorted, so cellen_ keeps its own order. The sort is stable, so cells of one column
    // stay in the order in which they were read.
    std::vector<Cel> opKolom = cellen_;
    std::stable_sort(opKolom.begin(), opKolom.end(), [](const Cel& a, const Cel& b) { return a.kolom < b.kolom; });
    blok_.rijen.push_back({r.nummer, r.inspringing(), std::move(opKolom)});

    // Every word after the station code should be some service's time. The
    // words and the cells are looked up, not searched, so that a long line
    // costs what its words do.
    std::vector<std::size_t> celBegin;
    celBegin.reserve(cellen_.size());
    for (const Cel& c : cellen_)
        celBegin.push_back(c.begin);
    std::sort(celBegin.begin(), celBegin.end());
    // The places in the order of x positions of the columns that have a time
    // on this line, and the runs of such places next to each other.
    std::vector<std::size_t> bezet;
    std::vector<std::size_t> bezetVan;  // per entry: the first place of its run
    std::vector<std::size_t> bezetTot;  // and the last
    bool bezetGemaakt = false;
    // Built when the first unread word turns up, so a line whose words are all read does not pay
    // for it. With places 1, 2 and 4 taken, bezetVan becomes 1, 1, 4 and bezetTot 2, 2, 4.
    const auto maakBezet = [&] {
        for (const Cel& c : cellen_)
            if (c.kolom >= 0 && static_cast<std::size_t>(c.kolom) < blok_.ankerPlek.size() &&
                blok_.ankerPlek[static_cast<std::size_t>(c.kolom)] >= 0)
                bezet.push_back(static_cast<std::size_t>(blok_.ankerPlek[static_cast<std::size_t>(c.kolom)]));
        std::sort(bezet.begin(), bezet.end());
        // Duplicates must go: the run loops recognise a neighbour by a difference of exactly 1,
        // and a repeated place would break a run in two.
        bezet.erase(std::unique(bezet.begin(), bezet.end()), bezet.end());
        bezetVan.assign(bezet.size(), 0);
        bezetTot.assign(bezet.size(), 0);
        for (std::size_t i = 0; i < bezet.size(); ++i)
            bezetVan[i] = i > 0 && bezet[i - 1] + 1 == bezet[i] ? bezetVan[i - 1] : bezet[i];
        // The last place of a run is known only from its end, so this loop goes backwards; testing
        // before the decrement lets the unsigned index stop at 0.
        for (std::size_t i = bezet.size(); i-- > 0;)
            bezetTot[i] = i + 1 < bezet.size() && bezet[i + 1] == bezet[i] + 1 ? bezetTot[i + 1] : bezet[i];
        bezetGemaakt = true;
    };
    const auto plekVan = [&](std::size_t plek) { return std::lower_bound(bezet.begin(), bezet.end(), plek); };
    // The first free place at or after `plek`, or the number of places.
    const auto vrijVanaf = [&](std::size_t plek) {
        // A run is as long as it can be, so the place after its end is free without further
        // searching. With 1, 2 and 4 taken, asking from 1 gives 3.
        const auto i = plekVan(plek);
        return i != bezet.end() && *i == plek ? bezetTot[static_cast<std::size_t>(i - bezet.begin())] + 1 : plek;
    };
    // The last free place at or before `plek`, or -1.
    const auto vrijTot = [&](std::ptrdiff_t plek) -> std::ptrdiff_t {
        // The caller passes -1 when no x lies to the left; it must be caught before the cast to an
        // unsigned type turns it into a huge place.
        if (plek < 0)
            return -1;
        const auto i = plekVan(static_cast<std::size_t>(plek));
        // The mirror of vrijVanaf: with 1, 2 and 4 taken, asking from 2 gives 0, and a run that
        // starts at place 0 gives -1.
        return i != bezet.end() && *i == static_cast<std::size_t>(plek)
                   ? static_cast<std::ptrdiff_t>(bezetVan[static_cast<std::size_t>(i - bezet.begin())]) - 1
                   : plek;
    };
    const auto& volgorde = blok_.ankerVolgorde;
    // Positions of the words' bytes, counted once for the line.
    Kolomteller teller(r.regel, diagram_.invoer().kolomtelling());
    const auto kolomVan = [&](std::size_t byte) { return teller.kolom(byte); };
    // Word 0 is the station code. A word that starts where a cell starts was read as a time and is
    // skipped.
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (std::binary_search(celBegin.begin(), celBegin.end(), w[i].begin))
            continue;
        if (!bezetGemaakt)
            maakBezet();
        // The nearest x of a service that has no time on this line: the
        // distance falls towards the word's start from the left, and from
        // the right towards the position just after its end.
        // First and last position, from 1, counted as the anchors are.
        const auto b = static_cast<std::int64_t>(kolomVan(w[i].begin));
        // The position just after the word, less one, is its last position; b and e then use the
        // same count as the x positions.
        const auto e = static_cast<std::int64_t>(kolomVan(w[i].begin + w[i].lengte)) - 1;
        // Gives the first place whose x is at or after the position. Column 0 sorts before the
        // services' columns, which start at 2, so an x exactly at the position is included.
        const auto eersteVanaf = [&](std::int64_t positie) {
            return static_cast<std::size_t>(
                std::lower_bound(volgorde.begin(), volgorde.end(), std::make_pair(positie, 0)) - volgorde.begin());
        };
        // Three places are enough, because the distance runs one way within each range: the last
        // free x before the word, the last free one from its start to just after its end, and the
        // first free one from just after its end.
        std::vector<std::size_t> kandidaten;
        if (const std::ptrdiff_t links = vrijTot(static_cast<std::ptrdiff_t>(eersteVanaf(b)) - 1); links >= 0)
            kandidaten.push_back(static_cast<std::size_t>(links));
        if (const std::ptrdiff_t binnen = vrijTot(static_cast<std::ptrdiff_t>(eersteVanaf(e + 2)) - 1);
            binnen >= 0 && volgorde[static_cast<std::size_t>(binnen)].first >= b)
            kandidaten.push_back(static_cast<std::size_t>(binnen));
        if (const std::size_t rechts = vrijVanaf(eersteVanaf(e + 1)); rechts < volgorde.size())
            kandidaten.push_back(rechts);
        // 0 can stand for no candidate because services start at column 2.
        int beste = 0;
        std::int64_t afstand = 0;
        for (std::size_t k : kandidaten) {
            const auto [a, kolom] = volgorde[k];
            // For a word on positions 10 to 13, an x at 8 gives 2, one at 12 gives -2 and one at
            // 17 gives 3. Sizes are compared without the sign, and the lower column wins a tie.
            const std::int64_t d = a < b ? b - a : a - 1 - e;
            if (beste == 0 || std::llabs(d) < std::llabs(afstand) ||
                (std::llabs(d) == std::llabs(afstand) && kolom < beste)) {
                beste = kolom;
                // The sign now tells the direction: positive when the word must move left, as for
                // x 8 and 12 in that example (2 and 2), negative when it must move right, as for
                // 17 (-3).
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
    // A '#' line inside a block was already reported by bekijkHek, so its first word is not judged
    // as a station code as well.
    if (code[0] == '#' || stationRij(code) >= 0)
        return;
    std::string tekst = "station '" + std::string(code) + "' is not in the station list";
    const std::string gezocht = klein(code);
    const Tabel& stations = diagram_.grStation();
    // Runs only for an unknown code. The first row that matches without regard to case is named,
    // and stationRegel_ turns that row into its line.
    for (int rij = 1; rij < stations.rijAantal(); ++rij) {
        if (klein(stations.cel(0, rij)) == gezocht) {
            tekst += " ('" + stations.cel(0, rij) + "' on line " + std::to_string(stationRegel_[static_cast<std::size_t>(rij)]) +
                     " differs only in case)";
            break;
        }
    }
    tekst += tabUitleg(code);
    meld(r, w[0], tekst + ": its times are drawn at km 0");
}

void Volger::bekijkLosseRegel(const Leesregel& r)
{
    // Lines between blocks are remarks, unless they look like train lines.
    const std::vector<Woord> w = woorden(r.regel);
    // Two words and a listed station code make a line look like a train line. The count is tested
    // first, so w[0] exists when it is used.
    if (w.size() < 2 || stationRij(r.regel.substr(0, w[0].lengte)) < 0)
        return;
    // blok_.regel stays 0 until bekijkAapje sees a first '@' line and then keeps the latest
    // block's line after that block has ended, which tells the two cases apart.
    meld(r, w[0],
         blok_.regel == 0 ? std::string("train line before any '@' line: it is ignored")
                          : "train line outside a block: a blank line ended the block of line " +
                                std::to_string(blok_.regel) + ", so it is ignored");
}

} // namespace tijdweg::controle
