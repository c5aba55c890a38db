#include "gtfs/Feed.h"

#include <csv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tijdweg::gtfs {

namespace {
// No field of a feed is anywhere near this long; a longer one is an unclosed
// quote swallowing the rest of the file, and must not take memory with it.
constexpr std::size_t langsteVeld = std::size_t{1} << 20;
constexpr std::size_t meesteVelden = 4096;
// Beyond this many warnings for one file only their number is told.
constexpr std::int64_t meesteWaarschuwingen = 50;

void* begrensdeRealloc(void* p, std::size_t n)
{
    return n > langsteVeld + 1024 ? nullptr : std::realloc(p, n);
}

} // namespace

// The reading's state between two calls: the bytes read ahead, the row
// being built and the rows completed but not yet handed out, each with the
// reason it is skipped ("" for a good row).
//
// Lines without a quote are split here, on their commas; a line with a quote,
// and the lines a quoted field runs on into, go through libcsv. Most feeds
// quote nothing in stop_times.txt, and the split is several times faster.
struct Tabellezer::Toestand {
    csv_parser parser{};
    bool inCsv = false;        // libcsv is inside a row
    std::int64_t csvRegel = 0; // the line that row began on
    Rij bezig;
    bool teLang = false;       // the row being built exceeds the limits
    bool begonnen = false;     // the row being built has a field
    std::vector<Rij> klaar;    // completed rows; the first `aantal` count
    std::vector<std::string> klaarFout;
    std::size_t aantal = 0;
    std::size_t volgende = 0;
    std::int64_t lijn = 1;     // the line of the next unread byte
    std::string buf;           // bytes read ahead, from `pos`
    std::size_t pos = 0;
    bool eersteStuk = true;
    char regeleinde = '\n';   // '\r' in a file whose lines end in CR alone
    bool overslaan = false;    // skipping the rest of an overlong line
    bool bronLeeg = false;
    bool einde = false;

    void begin()
    {
        csv_init(&parser, CSV_STRICT | CSV_REPALL_NL);
        csv_set_realloc_func(&parser, begrensdeRealloc);
    }

    void voegToe(std::string fout)
    {
        if (aantal == klaar.size()) {
            klaar.emplace_back();
            klaarFout.emplace_back();
        }
        std::swap(klaar[aantal], bezig);
        klaarFout[aantal] = std::move(fout);
        ++aantal;
        bezig.tekst_.clear();
        bezig.eindes_.clear();
        teLang = false;
        begonnen = false;
    }

    // A row that cannot be read, told in its place among the others.
    void voegFoutToe(std::int64_t regel, std::string fout)
    {
        bezig.regel = regel;
        bezig.tekst_.clear();
        bezig.eindes_.clear();
        voegToe(std::move(fout));
    }

    void voegVeldToe(const char* p, std::size_t n)
    {
        if (teLang || bezig.tekst_.size() + n > langsteVeld || bezig.eindes_.size() >= meesteVelden) {
            teLang = true;
            return;
        }
        bezig.tekst_.append(p, n);
        bezig.eindes_.push_back(bezig.tekst_.size());
    }

    // A line without quotes and without its line end.
    void splitsRegel(const char* b, const char* e)
    {
        if (b == e)
            return;  // a blank line
        bezig.regel = lijn;
        for (;;) {
            const char* komma = static_cast<const char*>(std::memchr(b, ',', static_cast<std::size_t>(e - b)));
            const char* eind = komma != nullptr ? komma : e;
            // Blanks around an unquoted field are no part of it, as in libcsv.
            const char* vb = b;
            const char* ve = eind;
            while (vb < ve && (*vb == ' ' || *vb == '\t'))
                ++vb;
            while (ve > vb && (ve[-1] == ' ' || ve[-1] == '\t'))
                --ve;
            voegVeldToe(vb, static_cast<std::size_t>(ve - vb));
            if (komma == nullptr)
                break;
            b = komma + 1;
        }
        voegToe(teLang ? "the row is too long; it is skipped" : "");
    }

    // One line, with its line end, to libcsv.
    void geefAanCsv(const char* b, std::size_t n)
    {
        if (!inCsv)
            csvRegel = lijn;
        const std::size_t gelezen = csv_parse(&parser, b, n, veld, rij, this);
        if (gelezen == n) {
            inCsv = parser.pstate != 0;
            return;
        }
        if (csv_error(&parser) != CSV_EPARSE) {
            // The bounded buffer is full: an unclosed quote.
            voegFoutToe(csvRegel, "a field longer than 1 MB (an unclosed quote?): the rest of the file is not read");
            einde = true;
            return;
        }
        // A quote where none may stand: the row is skipped up to the end of
        // this line, and the parser starts afresh after it.
        voegFoutToe(csvRegel, "a quote in the wrong place (a quote inside a field is written \"\" within quotes); "
                              "the row is skipped");
        csv_free(&parser);
        begin();
        inCsv = false;
    }

    static void veld(void* s, std::size_t n, void* data)
    {
        auto& t = *static_cast<Toestand*>(data);
        if (!t.begonnen) {
            t.begonnen = true;
            t.bezig.regel = t.csvRegel;
        }
        t.voegVeldToe(s != nullptr ? static_cast<const char*>(s) : "", n);
    }

    static void rij(int, void* data)
    {
        auto& t = *static_cast<Toestand*>(data);
        if (t.begonnen)
            t.voegToe(t.teLang ? "the row is too long; it is skipped" : "");
    }
};

Tabellezer::Tabellezer(Feed& feed, std::string naam, Waarschuwing waarschuw, bool vooruit)
    : plaats_(feed.plaats(naam)), waarschuw_(std::move(waarschuw)), stroom_(feed.openLid(naam)),
      t_(std::make_unique<Toestand>())
{
    if (vooruit && stroom_ != nullptr)
        stroom_ = leesVooruit(std::move(stroom_));
    t_->begin();
    if (stroom_ == nullptr)
        return;
    if (vulRij()) {
        const std::size_t i = t_->volgende++;
        if (t_->klaarFout[i].rfind("the row is too long", 0) == 0)
            throw Feedfout(plaats_ + ":" + std::to_string(t_->klaar[i].regel) +
                           ": the header row is too long (more than 4,096 fields, or a field of more than 1 MB)");
        const Rij& kop = t_->klaar[i];
        for (std::size_t i = 0; i < kop.aantal(); ++i) {
            std::string_view naamVeld = kop.veld(static_cast<int>(i));
            while (!naamVeld.empty() && (naamVeld.back() == ' ' || naamVeld.back() == '\t'))
                naamVeld.remove_suffix(1);
            kop_.emplace_back(naamVeld);
        }
    }
}

Tabellezer::~Tabellezer()
{
    csv_free(&t_->parser);
}

int Tabellezer::kolom(std::string_view naam) const
{
    const auto i = std::find(kop_.begin(), kop_.end(), naam);
    return i == kop_.end() ? -1 : static_cast<int>(i - kop_.begin());
}

int Tabellezer::vereisteKolom(std::string_view naam) const
{
    const int k = kolom(naam);
    if (k < 0)
        throw Feedfout(plaats_ + ": the required column '" + std::string(naam) + "' is missing");
    return k;
}

bool Tabellezer::vulRij()
{
    Toestand& t = *t_;
    if (t.volgende < t.aantal)
        return true;
    t.volgende = 0;
    t.aantal = 0;
    constexpr std::size_t stuk = std::size_t{1} << 16;
    while (t.aantal == 0 && !t.einde) {
        const char* nl =
            static_cast<const char*>(std::memchr(t.buf.data() + t.pos, t.regeleinde, t.buf.size() - t.pos));
        if (nl == nullptr && !t.bronLeeg) {
            // A line longer than any field may be is skipped to its end.
            if (t.buf.size() - t.pos > langsteVeld + stuk && !t.overslaan) {
                t.voegFoutToe(t.inCsv ? t.csvRegel : t.lijn, "the row is too long; it is skipped");
                csv_free(&t.parser);
                t.begin();
                t.inCsv = false;
                t.overslaan = true;
            }
            if (t.overslaan)
                t.pos = t.buf.size();
            t.buf.erase(0, t.pos);
            t.pos = 0;
            const std::size_t oud = t.buf.size();
            t.buf.resize(oud + stuk);
            const std::size_t n = stroom_->lees(t.buf.data() + oud, stuk);
            t.buf.resize(oud + n);
            if (t.eersteStuk) {
                t.eersteStuk = false;
                if (t.buf.compare(0, 3, "\xEF\xBB\xBF") == 0)
                    t.pos = 3;
                // Old Mac files end their lines in CR alone.
                const std::size_t eerste = t.buf.find_first_of("\r\n", t.pos);
                if (eerste != std::string::npos && t.buf[eerste] == '\r' && eerste + 1 < t.buf.size() &&
                    t.buf[eerste + 1] != '\n')
                    t.regeleinde = '\r';
            }
            t.bronLeeg = n == 0;
            continue;
        }
        const char* b = t.buf.data() + t.pos;
        const char* e = nl != nullptr ? nl : t.buf.data() + t.buf.size();
        const std::size_t lengte = static_cast<std::size_t>(e - b) + (nl != nullptr ? 1 : 0);
        if (t.overslaan) {
            t.overslaan = false;
        } else if (t.inCsv || std::memchr(b, '"', static_cast<std::size_t>(e - b)) != nullptr) {
            t.geefAanCsv(b, lengte);
        } else {
            t.splitsRegel(b, e > b && e[-1] == '\r' ? e - 1 : e);
        }
        t.pos += lengte;
        if (nl != nullptr)
            ++t.lijn;
        if (nl == nullptr) {
            // The end of the member.
            csv_fini(&t.parser, Toestand::veld, Toestand::rij, &t);
            t.einde = true;
        }
    }
    return t.aantal > 0;
}

void Tabellezer::waarschuw(std::int64_t regel, const std::string& tekst)
{
    ++gewaarschuwd_;
    if (gewaarschuwd_ <= meesteWaarschuwingen)
        waarschuw_(plaats_ + ":" + std::to_string(regel) + ": warning: " + tekst);
}

void Tabellezer::leesRijen(const std::function<std::string(const Rij&)>& verwerk)
{
    if (stroom_ == nullptr)
        return;
    while (vulRij()) {
        const std::size_t i = t_->volgende++;
        const Rij& rij = t_->klaar[i];
        if (!t_->klaarFout[i].empty()) {
            waarschuw(rij.regel, t_->klaarFout[i]);
            continue;
        }
        // A row of one empty field is a blank line at the end of a file.
        if (rij.aantal() == 1 && rij.veld(0).empty())
            continue;
        if (rij.aantal() != kop_.size()) {
            waarschuw(rij.regel, "the row has " + std::to_string(rij.aantal()) +
                                     (rij.aantal() == 1 ? " field" : " fields") + ", the header " +
                                     std::to_string(kop_.size()) + "; it is skipped");
            continue;
        }
        const std::string fout = verwerk(rij);
        if (!fout.empty())
            waarschuw(rij.regel, fout + "; the row is skipped");
    }
    if (gewaarschuwd_ > meesteWaarschuwingen)
        waarschuw_(plaats_ + ": warning: " + std::to_string(gewaarschuwd_ - meesteWaarschuwingen) +
                   " more rows skipped");
    gewaarschuwd_ = 0;
}

std::int32_t leesGtfsTijd(std::string_view tekst)
{
    if (tekst.empty())
        return -1;
    // Hours take as many digits as a trip of several days needs; beyond
    // maxGtfsUren no railway runs, and the seconds stay far from overflow.
    std::int64_t delen[3] = {0, 0, 0};
    int deel = 0;
    int cijfers = 0;
    for (char c : tekst) {
        if (c >= '0' && c <= '9') {
            if (++cijfers > 2 && deel > 0)
                return -2;
            delen[deel] = delen[deel] * 10 + (c - '0');
            if (delen[0] > maxGtfsUren)
                return -2;
        } else if (c == ':' && deel < 2 && cijfers > 0 && (deel == 0 || cijfers == 2)) {
            ++deel;
            cijfers = 0;
        } else {
            return -2;
        }
    }
    if (deel != 2 || cijfers != 2 || delen[1] > 59 || delen[2] > 59)
        return -2;
    return static_cast<std::int32_t>(delen[0] * 3600 + delen[1] * 60 + delen[2]);
}

} // namespace tijdweg::gtfs
