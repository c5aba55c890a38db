/*
 * Gives the files of a GTFS feed as byte streams, whether they lie in a folder, in memory or in a
 * zip. The functions at the end choose the kind of feed; its openLid then returns a stream for one
 * file, or null when it finds none to open. Callers repeat lees until it returns 0, and a failed
 * read throws Feedfout. leesVooruit puts a thread and a short queue of blocks between such a
 * stream and its reader. Streams from memory or a zip use the feed's own data, so the feed must
 * outlive them.
 */
#include "gtfs/Feed.h"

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

// Owns the open file and closes it when destroyed, so a FILE handed to it must not be closed
// elsewhere.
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
        // Any failure to open counts as an absent file, a lack of permission included; only errors
        // while reading throw.
        if (f == nullptr)
            return nullptr;
        return std::make_unique<Bestandstroom>(f, plaats(naam));
    }

private:
    std::filesystem::path map_;
};

// Views the text without copying it: the string in the Tekstfeed's map must stay as it is while
// the stream is read.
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

// Real feeds inflate to less than ten times their size in the zip; a member
// that inflates to far more is a zip bomb, and reading it on would take time
// without end whatever is kept of it.
constexpr std::uint64_t meesteOpblazing = 50;
constexpr std::uint64_t vrijOpgeblazen = std::uint64_t{16} << 20;

// Counts the bytes inflated so far and stops a member that passes its limit, 16 MiB plus 50 times
// its packed size: 1,000,000 packed bytes may become 66,777,216. The division in the constructor
// comes before the multiplication, so a huge packed size gives the largest limit instead of
// wrapping round to a small one.
class Zipstroom final : public Stroom {
public:
    Zipstroom(zip_file_t* f, std::string plaats, std::uint64_t gepakt)
        : f_(f), plaats_(std::move(plaats)), gepakt_(gepakt), grens_(gepakt > (UINT64_MAX - vrijOpgeblazen) / meesteOpblazing
                                                              ? UINT64_MAX
                                                              : vrijOpgeblazen + meesteOpblazing * gepakt)
    {
    }
    ~Zipstroom() override { zip_fclose(f_); }
    std::size_t lees(char* buf, std::size_t n) override
    {
        const zip_int64_t gelezen = zip_fread(f_, buf, n);
        if (gelezen < 0)
            throw Feedfout("cannot read " + plaats_ + ": " + zip_error_strerror(zip_file_get_error(f_)));
        opgeblazen_ += static_cast<std::uint64_t>(gelezen);
        // Checked before the block is handed over, so the reader gets no byte of the block that
        // passes the limit.
        if (opgeblazen_ > grens_)
            throw Feedfout("cannot read " + plaats_ + ": it inflates to more than " + std::to_string(grens_) +
                           " bytes from " + std::to_string(gepakt_) +
                           " in the zip, far more than any feed does (a damaged or hostile zip)");
        return static_cast<std::size_t>(gelezen);
    }

private:
    zip_file_t* f_;
    std::string plaats_;
    std::uint64_t gepakt_;
    std::uint64_t grens_;
    std::uint64_t opgeblazen_ = 0;
};

class Zipfeed final : public Feed {
public:
    Zipfeed(zip_t* zip, const std::string& naam) : Feed(naam), zip_(zip) {}
    // The archive is only read, so it is dropped without writing anything back.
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
                // Only the part after the first slash is compared, so a file two folders deep does
                // not match. The first entry that fits ends the loop.
                if (schuin != std::string_view::npos && l.substr(schuin + 1) == naam)
                    index = i;
            }
        }
        if (index < 0)
            return nullptr;
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The packed size is what the inflation limit is worked out from, so a member without one
        // is refused.
        if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
            (stat.valid & ZIP_STAT_COMP_SIZE) == 0)
            throw Feedfout("cannot read " + plaats(naam) + ": " + zip_strerror(zip_));
        zip_file_t* f = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
        if (f == nullptr)
            throw Feedfout("cannot read " + plaats(naam) + ": " + zip_strerror(zip_));
        return std::make_unique<Zipstroom>(f, plaats(naam), stat.comp_size);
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

    // The thread may be waiting for room in the queue; the flag and the wake-up let it leave. If
    // it is inside a read of the source, join waits until the block being filled is done.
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
        // Blocks read before a failure are still handed out; the error is thrown in the caller's
        // thread only once the queue is empty, and again on each later call.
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
            // A place in the queue has come free, for which the reading thread may be waiting.
            wacht_.notify_all();
        }
        return n;
    }

private:
    static constexpr std::size_t blokGrootte = std::size_t{1} << 20;
    static constexpr std::size_t meesteBlokken = 4;

    // Runs on draad_. Blocks are filled without the lock, so that lees can empty the queue
    // meanwhile; the lock is taken only to hand a block over. After a short last block the source
    // is read once more, so it must go on returning 0 at its end.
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
                // Up to four blocks of 1 MiB wait in the queue while a fifth is held here, which
                // bounds the memory at about 5 MiB for a member of whatever size.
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
        // Reached at the end of the source and after an error. fout_ is set before klaar_, so a
        // reader that sees klaar_ with an empty queue also sees the error.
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
    // The text belongs to the error object, so it is copied before zip_error_fini frees it.
    std::string tekst = zip_error_strerror(&fout);
    zip_error_fini(&fout);
    return tekst;
}

} // namespace

std::unique_ptr<Stroom> leesVooruit(std::unique_ptr<Stroom> stroom)
{
    return std::make_unique<Vooruitlezer>(std::move(stroom));
}

std::unique_ptr<Feed> Feed::open(const std::string& pad)
{
    std::error_code ec;
    // With an error code instead of an exception, a path that cannot be looked at counts as no
    // folder and gets its message from zip_open below.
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
    // The 0 leaves the buffer with the caller: libzip reads from it directly, so the bytes must
    // outlive the feed.
    zip_source_t* bron = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &fout);
    zip_t* zip = bron == nullptr ? nullptr : zip_open_from_source(bron, ZIP_RDONLY, &fout);
    if (zip == nullptr) {
        const std::string tekst = zip_error_strerror(&fout);
        zip_error_fini(&fout);
        // A source passes to the archive only when opening succeeds; after a failure it is still
        // ours to free.
        if (bron != nullptr)
            zip_source_free(bron);
        throw Feedfout("cannot open " + naam + " as a feed (a .zip file or a folder): " + tekst);
    }
    zip_error_fini(&fout);
    return std::make_unique<Zipfeed>(zip, naam);
}

} // namespace tijdweg::gtfs
