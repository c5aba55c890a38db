#include "timetable/Invoer.h"

#include "timetable/Fout.h"
#include "timetable/Getallen.h"
#include "timetable/Reken32.h"
#include "timetable/Richtlijn.h"
#include "timetable/Tijdtoken.h"
#include "timetable/Uitgebreid.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

namespace tijdweg {

namespace {

constexpr char blank = ' ';
constexpr char ctrlZ = 26;

bool isScheiding(char c)
{
    return c == '/' || c == '\\';
}

// The first position at or after `j` whose character is (`isBlank`) or is
// not (!`isBlank`) a blank, or the text's length. Train lines are long runs
// of short words and blanks, so the text is looked at eight characters at a
// time: a character equal to the blank becomes a zero byte, and the bit
// trick below marks exactly the zero bytes (or the others) with their top
// bit, the first of them being the lowest.
template <bool isBlank>
std::size_t zoek(std::string_view tekst, std::size_t j)
{
    constexpr std::uint64_t enen = 0x0101010101010101;
    constexpr std::uint64_t hoog = 0x8080808080808080;
    for (; j + 8 <= tekst.size(); j += 8) {
        std::uint64_t stuk;
        std::memcpy(&stuk, tekst.data() + j, 8);
        const std::uint64_t x = stuk ^ (enen * static_cast<unsigned char>(blank));
        // Top bit set in each byte of x that is not zero.
        const std::uint64_t nietNul = (((x & ~hoog) + ~hoog) | x) & hoog;
        const std::uint64_t gezocht = isBlank ? (nietNul ^ hoog) : nietNul;
        // Bytes in memory order are the number's bytes from the low end.
        static_assert(std::endian::native == std::endian::little);
        if (gezocht != 0)
            return j + static_cast<std::size_t>(std::countr_zero(gezocht) / 8);
    }
    while (j < tekst.size() && (tekst[j] == blank) != isBlank)
        ++j;
    return j;
}

} // namespace

std::string_view zonderCr(std::string_view ruw, std::string& opslag)
{
    const std::size_t cr = ruw.find('\r');
    if (cr == std::string_view::npos)
        return ruw;
    if (cr == ruw.size() - 1)
        return ruw.substr(0, cr);
    opslag.clear();
    opslag.reserve(ruw.size());
    for (char c : ruw)
        if (c != '\r')
            opslag += c;
    return opslag;
}

Invoer::Invoer(Leesinstellingen& instellingen, Leessignalen& signalen)
    : instellingen_(instellingen), signalen_(signalen)
{
}

void Invoer::zetBestandsnaam(std::string_view pad)
{
    // The path is scanned from its end: the last "." seen (the first one of
    // the file name) separates the base name from what the label shows as
    // the extension.
    std::string verzameld;
    std::string extensie;
    for (std::size_t i = pad.size(); i-- > 0;) {
        const char c = pad[i];
        if (isScheiding(c))
            break;
        if (c == '.') {
            extensie = std::move(verzameld);
            verzameld.clear();
        } else {
            verzameld.insert(verzameld.begin(), c);
        }
    }
    instellingen_.bestandsNaam = verzameld;
    omschrijving = verzameld + "." + extensie;
    bestandGetoond = true;
}

bool Invoer::doInlezen(const std::string& pad, std::string* inhoud)
{
    if (inhoud)
        inhoud->clear();
    // A failure before the reading begins (the file's bytes cannot be
    // read) has no place in them.
    begonnen_ = false;
    zetBestandsnaam(pad);
    // Only a plain file is a timetable: a directory cannot be read as one,
    // and a device or a pipe may never end.
    std::error_code ec;
    if (pad.empty() || !std::filesystem::is_regular_file(pad, ec))
        return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> bestand(std::fopen(pad.c_str(), "rb"), &std::fclose);
    if (!bestand)
        return false;

    // 64 KB: a megabyte cost some 250 page faults just to be zeroed, and
    // larger reads gain nothing.
    if (inhoud) {
        std::error_code geenGrootte;
        const std::uintmax_t grootte = std::filesystem::file_size(pad, geenGrootte);
        if (!geenGrootte)
            inhoud->reserve(static_cast<std::size_t>(grootte));
    }
    std::vector<char> buffer(1 << 16);
    // Whether positions count characters is a property of the whole file,
    // and the first block may need it: one quick look at every byte first.
    Kolomtoets toets;
    for (;;) {
        const std::size_t gelezen = std::fread(buffer.data(), 1, buffer.size(), bestand.get());
        toets.voegToe(std::string_view(buffer.data(), gelezen));
        if (inhoud)
            inhoud->append(buffer.data(), gelezen);
        if (gelezen < buffer.size())
            break;
    }
    if (std::ferror(bestand.get()))
        gooiIoFout(errno != 0 ? errno : 5);
    std::rewind(bestand.get());

    beginLezen();
    telling_ = toets.uitkomst();
    if (inhoud) {
        voegToe(*inhoud);
        eindeLezen();
        return true;
    }
    while (!afgelopen_) {
        const std::size_t gelezen = std::fread(buffer.data(), 1, buffer.size(), bestand.get());
        if (gelezen > 0)
            voegToe(std::string_view(buffer.data(), gelezen));
        if (gelezen < buffer.size()) {
            if (std::ferror(bestand.get()))
                gooiIoFout(errno != 0 ? errno : 5);
            break;
        }
    }
    eindeLezen();
    return true;
}

void Invoer::leesTekst(std::string_view inhoud)
{
    beginLezen();
    telling_ = bepaalKolomtelling(inhoud);
    voegToe(inhoud);
    eindeLezen();
}

void Invoer::beginLezen()
{
    grStation.zetRijAantal(1);
    grTrein.zetRijAantal(1);
    stationRij_.clear();
    kmVanRij_.clear();
    ankers_.clear();
    uurloos_.clear();
    sectie_ = Sectie::kop;
    blokOpen_ = false;
    afgelopen_ = false;
    telling_ = Kolomtelling::bytes;
    rest_.clear();
    regelNummer_ = 0;
    plek_ = Leesplek{};
    begonnen_ = true;
}

std::optional<Leesplek> Invoer::leesplek() const
{
    if (!begonnen_)
        return std::nullopt;
    Leesplek plek = plek_;
    plek.telling = telling_;
    return plek;
}

void Invoer::voegToe(std::string_view stuk)
{
    while (!afgelopen_ && !stuk.empty()) {
        const std::size_t lf = stuk.find('\n');
        if (lf == std::string_view::npos) {
            rest_.append(stuk);
            return;
        }
        if (rest_.empty()) {
            verwerkRegel(stuk.substr(0, lf));
        } else {
            rest_.append(stuk.substr(0, lf));
            const std::string regel = std::move(rest_);
            rest_.clear();
            verwerkRegel(regel);
        }
        stuk.remove_prefix(lf + 1);
    }
}

void Invoer::eindeLezen()
{
    // The last line needs no line end.
    if (!afgelopen_ && !rest_.empty()) {
        const std::string regel = std::move(rest_);
        rest_.clear();
        verwerkRegel(regel);
    }
    afgelopen_ = true;
    plek_.regelAf = true;
    plek_.dienst = -1;
    signalen_.verwerkTreinBlok();
    if (waarnemer_)
        waarnemer_->leesEinde();
}

void Invoer::verwerkRegel(std::string_view ruw)
{
    std::string opslag;
    ruw = zonderCr(ruw, opslag);
    if (!ruw.empty() && ruw.front() == ctrlZ) {
        afgelopen_ = true;
        return;
    }

    const std::string_view regel = trimRegel(ruw);
    const bool leeg = regel.empty();
    const Leesregel gelezen{++regelNummer_, ruw, regel, sectie_, blokOpen_};
    plek_.regel = regelNummer_;
    plek_.regelAf = false;
    plek_.sectie = sectie_;
    plek_.blokOpen = blokOpen_;
    plek_.leeg = leeg;
    plek_.dienst = -1;
    Afhandeling wat;
    if (waarnemer_)
        waarnemer_->regelBegint(gelezen);

    if (!leeg && regel.front() == '#') {
        wat.hek = true;
        verwerkHekRegel(regel);
    }
    if (leeg && sectie_ == Sectie::kop)
        sectie_ = Sectie::tussenruimte;
    if (!leeg && (sectie_ == Sectie::tussenruimte || sectie_ == Sectie::stations)) {
        if (sectie_ == Sectie::tussenruimte)
            plek_.eersteStationRegel = regelNummer_;
        sectie_ = Sectie::stations;
        wat.station = true;
        verwerkStatRegel(regel);
    }
    if (leeg && sectie_ == Sectie::stations) {
        sectie_ = Sectie::diensten;
        blokOpen_ = false;
        wat.schermgrootte = true;
        signalen_.verwerkSchermgrootte();
    }
    if (!leeg && sectie_ == Sectie::diensten) {
        if (regel.front() == '@') {
            blokOpen_ = true;
            wat.aapje = true;
            plek_.blokRegel = regelNummer_;
            plek_.laatsteTreinRegel = 0;
            verwerkAapjeRegel(regel);
        } else if (blokOpen_) {
            wat.trein = true;
            plek_.laatsteTreinRegel = regelNummer_;
            verwerkTreinRegel(regel);
        }
    }
    if (sectie_ == Sectie::diensten && leeg && blokOpen_) {
        wat.treinBlok = true;
        signalen_.verwerkTreinBlok();
        blokOpen_ = false;
    }

    plek_.regelAf = true;
    plek_.dienst = -1;
    if (waarnemer_)
        waarnemer_->regelAfgehandeld(gelezen, wat);
}

void Invoer::verwerkHekRegel(std::string_view regel)
{
    const auto [soort, waarde] = leesRichtlijn(regel);
    if (sectie_ != Sectie::diensten) {
        switch (soort) {
        case Richtlijn::begintijd: plek_.beginRegel = regelNummer_; break;
        case Richtlijn::eindtijd: plek_.eindRegel = regelNummer_; break;
        case Richtlijn::dpkm:
            if (isNumeriek(waarde))
                plek_.dpkmRegel = regelNummer_;
            break;
        case Richtlijn::dphr:
            if (isNumeriek(waarde))
                plek_.dphrRegel = regelNummer_;
            break;
        case Richtlijn::geen: break;
        }
    }
    switch (soort) {
    case Richtlijn::begintijd: instellingen_.beginTijdTekst = waarde; break;
    case Richtlijn::eindtijd: instellingen_.eindTijdTekst = waarde; break;
    case Richtlijn::dpkm:
        if (isNumeriek(waarde))
            instellingen_.pixelsPerKm = naarGeheel(waarde);
        break;
    case Richtlijn::dphr:
        if (isNumeriek(waarde))
            instellingen_.pixelsPerMinuut = laag32(Uitgebreid(naarReeel(waarde)) / Uitgebreid(60.0));
        break;
    case Richtlijn::geen: break;
    }
}

void Invoer::verwerkStatRegel(std::string_view regel)
{
    std::string code;
    std::string km;
    char spoor = 0;
    bool lijnMarker = false;
    int toestand = 0;
    for (char c : regel) {
        if (toestand == 0 && c != blank)
            code += c;
        if (toestand == 0 && c == blank)
            toestand = 1;
        if (toestand == 1 && c != blank)
            toestand = 2;
        if (toestand == 2 && c != blank && c != '-')
            km += c == '.' ? ',' : c;
        if (toestand == 2 && c == blank)
            toestand = 3;
        if (toestand == 3 && c != blank && c != '-' && c != 's')
            spoor = c;
        if (toestand >= 1 && c == '-')
            lijnMarker = true;
    }

    const int rij = grStation.rijAantal();
    grStation.zetRijAantal(rij + 1);
    stationRij_.try_emplace(code, rij);
    grStation.zetCel(0, rij, std::move(code));
    grStation.zetCel(1, rij, std::move(km));
    grStation.zetCel(2, rij, spoor != 0 ? std::string(1, spoor) : std::string("2"));
    grStation.zetCel(3, rij, lijnMarker ? std::string("-") : std::string());
}

double Invoer::zoekKmBijStat(std::string_view code) const
{
    const auto gevonden = stationRij_.find(code);
    if (gevonden == stationRij_.end())
        return 0.0;
    const auto rij = static_cast<std::size_t>(gevonden->second);
    const std::string& km = grStation.cel(1, gevonden->second);
    if (rij < kmVanRij_.size() && kmVanRij_[rij] && kmVanRij_[rij]->tekst == km)
        return kmVanRij_[rij]->waarde;
    // A failing conversion is not kept, so it fails again at every lookup.
    const double waarde = isReal(km) ? naarReeel(km) : 0.0;
    if (rij >= kmVanRij_.size())
        kmVanRij_.resize(rij + 1);
    kmVanRij_[rij] = Kilometer{km, waarde};
    return waarde;
}

void Invoer::verwerkAapjeRegel(std::string_view regel)
{
    grTrein.zetRijAantal(2);
    grTrein.zetKolomAantal(1);
    ankers_.assign(1, 1);  // column 0 has no word
    uurloos_.clear();

    // Positions count bytes, or characters: then `kolom` is the position of
    // the byte at i, kept up as i moves on.
    const bool tekens = telling_ == Kolomtelling::tekens;
    std::size_t kolom = 1;
    std::size_t i = 0;
    const auto stap = [&] {
        ++i;
        if (!tekens || i >= regel.size() || !isVervolgbyte(regel[i]))
            ++kolom;
    };
    while (i < regel.size()) {
        while (i < regel.size() && regel[i] == blank)
            stap();
        if (i == regel.size())
            break;
        const std::size_t begin = i;
        std::int64_t anker = 1;
        while (i < regel.size() && regel[i] != blank) {
            if (regel[i] == 'x' || regel[i] == 'X')
                anker = static_cast<std::int64_t>(kolom);
            stap();
        }
        const int dienst = grTrein.kolomAantal();
        grTrein.zetKolomAantal(dienst + 1);
        grTrein.zetCel(dienst, 0, regel.substr(begin, i - begin));
        grTrein.zetCel(dienst, 1, std::to_string(anker));
        ankers_.push_back(anker);
    }
}

void Invoer::markeerUurloos(int kolom)
{
    if (static_cast<std::size_t>(kolom) >= uurloos_.size())
        uurloos_.resize(static_cast<std::size_t>(kolom) + 1);
    uurloos_[static_cast<std::size_t>(kolom)] = true;
}

template <bool gooi, typename Neem>
void Invoer::lijnUit(std::string_view regel, std::vector<std::uint32_t>& tekenBegin, Neem&& neem) const
{
    const int kolommen = static_cast<int>(ankers_.size());
    // In a file that counts characters, a line with any multi-byte
    // character maps positions to bytes through the start of each character.
    const std::size_t lengte = regel.size();
    std::size_t posities = lengte;
    bool tekens = false;
    if (telling_ == Kolomtelling::tekens) {
        tekenBegin.clear();
        for (std::size_t i = 0; i < regel.size(); ++i)
            if (!isVervolgbyte(regel[i]))
                tekenBegin.push_back(static_cast<std::uint32_t>(i));
        tekens = tekenBegin.size() != regel.size();
        posities = tekenBegin.size();
    }
    const std::size_t codeEinde = std::min(regel.find(blank), lengte);

    // Anchors grow from column to column, so one cursor walks the words of
    // the line once: [woordBegin, woordEinde) is the word at or after the
    // position looked at last.
    std::size_t woordBegin = 0;
    std::size_t woordEinde = codeEinde;
    std::size_t vorige = 0;
    const auto volgendWoord = [&] {
        woordBegin = zoek<false>(regel, woordEinde);
        woordEinde = zoek<true>(regel, woordBegin);
    };

    for (int kolom = 2; kolom < kolommen; ++kolom) {
        const std::int64_t anker = ankers_[static_cast<std::size_t>(kolom)];
        if (anker > std::numeric_limits<std::int32_t>::max()) {
            if constexpr (gooi)
                gooiGeheelFout(grTrein.cel(kolom, 1));
            continue;
        }
        const std::int64_t s = anker - 1;
        if (s < 1 || s > static_cast<std::int64_t>(posities))
            continue;
        // The index of the byte at position s.
        const std::size_t p = tekens ? tekenBegin[static_cast<std::size_t>(s - 1)] : static_cast<std::size_t>(s - 1);
        if (p < vorige) {
            woordBegin = 0;
            woordEinde = codeEinde;
        }
        vorige = p;
        while (woordEinde <= p && woordBegin < lengte)
            volgendWoord();

        if (regel[p] == blank) {
            // The word must begin right after the blank, at position s + 1.
            if (woordBegin == p + 1 && woordBegin < lengte)
                neem(kolom, woordBegin, woordEinde - woordBegin);
        } else if (woordBegin > 0) {
            // Position s lies inside a word other than the station code.
            neem(kolom, woordBegin, woordEinde - woordBegin);
        }
    }
}

void Invoer::verwerkTreinRegel(std::string_view regel)
{
    const int kolommen = grTrein.kolomAantal();
    if (kolommen < 3 || grTrein.rijAantal() < 2)
        return;
    const int rij = grTrein.rijAantal();
    grTrein.zetRijAantal(rij + 1);
    grTrein.zetCel(1, rij, regel.substr(0, std::min(regel.find(blank), regel.size())));
    lijnUit<true>(regel, tekenBegin_, [&](int kolom, std::size_t begin, std::size_t lengte) {
        const std::string_view woord(regel.data() + begin, lengte);
        if (isUurloos(woord)) [[unlikely]]
            markeerUurloos(kolom);
        grTrein.zetCel(kolom, rij, woord);
        if (waarnemer_)
            waarnemer_->celGelezen(kolom, rij, begin, lengte);
    });
}

void Invoer::lijnUit(std::string_view regel, const std::function<void(int, std::size_t, std::size_t)>& neem) const
{
    if (ankers_.size() < 3)
        return;
    std::vector<std::uint32_t> tekenBegin;
    lijnUit<false>(regel, tekenBegin, neem);
}

} // namespace tijdweg
