#include "gtfs/Feed.h"

#include <csv.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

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

class Bestandstroom final : public Stroom {
public:
    Bestandstroom(std::FILE* f, std::string plaats) : f_(f), plaats_(std::move(plaats)) {}
    ~Bestandstroom() override { std::fclose(f_); }
    std::size_t lees(char* buf, std::size_t n) override
    {
        const std::size_t gelezen = std::fread(buf, 1, n, f_);
        if (gelezen == 0 && std::ferror(f_))
            throw Feedfout("cannot read " + plaats_ + ": " + std::strerror(errno));
        return gelezen;
    }

private:
    std::FILE* f_;
    std::string plaats_;
};

class Mapfeed final : public Feed {
public:
    explicit Mapfeed(const std::string& pad) : Feed(pad), map_(pad) {}
    std::unique_ptr<Stroom> openLid(const std::string& naam) override
    {
        std::FILE* f = std::fopen((map_ / naam).c_str(), "rb");
        if (f == nullptr)
            return nullptr;
        return std::make_unique<Bestandstroom>(f, plaats(naam));
    }

private:
    std::filesystem::path map_;
};

class Tekststroom final : public Stroom {
public:
    explicit Tekststroom(std::string_view tekst) : rest_(tekst) {}
    std::size_t lees(char* buf, std::size_t n) override
    {
        n = std::min(n, rest_.size());
        std::memcpy(buf, rest_.data(), n);
        rest_.remove_prefix(n);
        return n;
    }

private:
    std::string_view rest_;
};

class Tekstfeed final : public Feed {
public:
    Tekstfeed(std::map<std::string, std::string> bestanden, const std::string& naam)
        : Feed(naam), bestanden_(std::move(bestanden))
    {
    }
    std::unique_ptr<Stroom> openLid(const std::string& naam) override
    {
        const auto i = bestanden_.find(naam);
        return i == bestanden_.end() ? nullptr : std::make_unique<Tekststroom>(i->second);
    }

private:
    std::map<std::string, std::string> bestanden_;
};

class Zipstroom final : public Stroom {
public:
    Zipstroom(zip_file_t* f, std::string plaats) : f_(f), plaats_(std::move(plaats)) {}
    ~Zipstroom() override { zip_fclose(f_); }
    std::size_t lees(char* buf, std::size_t n) override
    {
        const zip_int64_t gelezen = zip_fread(f_, buf, n);
        if (gelezen < 0)
            throw Feedfout("cannot read " + plaats_ + ": " + zip_error_strerror(zip_file_get_error(f_)));
        return static_cast<std::size_t>(gelezen);
    }

private:
    zip_file_t* f_;
    std::string plaats_;
};

class Zipfeed final : public Feed {
public:
    Zipfeed(zip_t* zip, const std::string& naam) : Feed(naam), zip_(zip) {}
    ~Zipfeed() override { zip_discard(zip_); }
    std::unique_ptr<Stroom> openLid(const std::string& naam) override
    {
        zip_int64_t index = zip_name_locate(zip_, naam.c_str(), 0);
        if (index < 0) {
            // Many feeds are zipped with their folder: "gtfs/stops.txt".
            const zip_int64_t aantal = zip_get_num_entries(zip_, 0);
            for (zip_int64_t i = 0; i < aantal && index < 0; ++i) {
                const char* lid = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0);
                if (lid == nullptr)
                    continue;
                const std::string_view l(lid);
                const std::size_t schuin = l.find('/');
                if (schuin != std::string_view::npos && l.substr(schuin + 1) == naam)
                    index = i;
            }
        }
        if (index < 0)
            return nullptr;
        zip_file_t* f = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
        if (f == nullptr)
            throw Feedfout("cannot read " + plaats(naam) + ": " + zip_strerror(zip_));
        return std::make_unique<Zipstroom>(f, plaats(naam));
    }

private:
    zip_t* zip_;
};

// Reads a member ahead on a thread of its own, a few blocks at most, so that
// inflating a zip member and splitting its rows go on side by side. Only one
// member at a time is read ahead: libzip's archive is used by one thread.
class Vooruitlezer final : public Stroom {
public:
    explicit Vooruitlezer(std::unique_ptr<Stroom> bron) : bron_(std::move(bron)), draad_([this] { leesVooruit(); }) {}

    ~Vooruitlezer() override
    {
        {
            std::lock_guard<std::mutex> slot(mutex_);
            stoppen_ = true;
        }
        wacht_.notify_all();
        draad_.join();
    }

    std::size_t lees(char* buf, std::size_t n) override
    {
        std::unique_lock<std::mutex> slot(mutex_);
        wacht_.wait(slot, [&] { return !blokken_.empty() || klaar_; });
        if (blokken_.empty()) {
            if (fout_)
                std::rethrow_exception(fout_);
            return 0;
        }
        std::string& blok = blokken_.front();
        n = std::min(n, blok.size() - gelezen_);
        std::memcpy(buf, blok.data() + gelezen_, n);
        gelezen_ += n;
        if (gelezen_ == blok.size()) {
            blokken_.pop_front();
            gelezen_ = 0;
            wacht_.notify_all();
        }
        return n;
    }

private:
    static constexpr std::size_t blokGrootte = std::size_t{1} << 20;
    static constexpr std::size_t meesteBlokken = 4;

    void leesVooruit()
    {
        try {
            for (;;) {
                std::string blok(blokGrootte, '\0');
                std::size_t n = 0;
                while (n < blok.size()) {
                    const std::size_t m = bron_->lees(blok.data() + n, blok.size() - n);
                    if (m == 0)
                        break;
                    n += m;
                }
                blok.resize(n);
                std::unique_lock<std::mutex> slot(mutex_);
                wacht_.wait(slot, [&] { return blokken_.size() < meesteBlokken || stoppen_; });
                if (stoppen_)
                    return;
                if (n == 0)
                    break;
                blokken_.push_back(std::move(blok));
                wacht_.notify_all();
            }
        } catch (...) {
            std::lock_guard<std::mutex> slot(mutex_);
            fout_ = std::current_exception();
        }
        std::lock_guard<std::mutex> slot(mutex_);
        klaar_ = true;
        wacht_.notify_all();
    }

    std::unique_ptr<Stroom> bron_;
    std::mutex mutex_;
    std::condition_variable wacht_;
    std::deque<std::string> blokken_;
    std::size_t gelezen_ = 0;
    bool klaar_ = false;
    bool stoppen_ = false;
    std::exception_ptr fout_;
    std::thread draad_;  // last: it starts once the rest is made
};

std::string zipMelding(int code)
{
    zip_error_t fout;
    zip_error_init_with_code(&fout, code);
    std::string tekst = zip_error_strerror(&fout);
    zip_error_fini(&fout);
    return tekst;
}

} // namespace

std::unique_ptr<Feed> Feed::open(const std::string& pad)
{
    std::error_code ec;
    if (std::filesystem::is_directory(pad, ec))
        return std::make_unique<Mapfeed>(pad);
    int code = 0;
    zip_t* zip = zip_open(pad.c_str(), ZIP_RDONLY, &code);
    if (zip == nullptr)
        throw Feedfout("cannot open " + pad + " as a feed (a .zip file or a folder): " + zipMelding(code));
    return std::make_unique<Zipfeed>(zip, pad);
}

std::unique_ptr<Feed> Feed::uitTeksten(std::map<std::string, std::string> bestanden, const std::string& naam)
{
    return std::make_unique<Tekstfeed>(std::move(bestanden), naam);
}

std::unique_ptr<Feed> Feed::uitZipGeheugen(std::string_view bytes, const std::string& naam)
{
    zip_error_t fout;
    zip_error_init(&fout);
    zip_source_t* bron = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &fout);
    zip_t* zip = bron == nullptr ? nullptr : zip_open_from_source(bron, ZIP_RDONLY, &fout);
    if (zip == nullptr) {
        const std::string tekst = zip_error_strerror(&fout);
        zip_error_fini(&fout);
        if (bron != nullptr)
            zip_source_free(bron);
        throw Feedfout("cannot open " + naam + " as a feed (a .zip file or a folder): " + tekst);
    }
    zip_error_fini(&fout);
    return std::make_unique<Zipfeed>(zip, naam);
}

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
        stroom_ = std::make_unique<Vooruitlezer>(std::move(stroom_));
    t_->begin();
    if (stroom_ == nullptr)
        return;
    if (vulRij()) {
        const Rij& kop = t_->klaar[t_->volgende++];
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
        const char* nl = static_cast<const char*>(std::memchr(t.buf.data() + t.pos, '\n', t.buf.size() - t.pos));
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
