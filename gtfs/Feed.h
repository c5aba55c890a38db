#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg::gtfs {

// A failure that ends the conversion: a feed that cannot be opened, a
// required file or column that is missing, a route that cannot be found.
// The message is the whole text the user sees.
class Feedfout : public std::runtime_error {
public:
    explicit Feedfout(const std::string& melding) : std::runtime_error(melding) {}
};

// One member of a feed, read front to back in pieces.
class Stroom {
public:
    virtual ~Stroom() = default;
    // Up to `n` bytes into `buf`; 0 at the end. Throws Feedfout when the
    // member cannot be read to its end (a damaged zip, a read error).
    virtual std::size_t lees(char* buf, std::size_t n) = 0;
};

// `stroom` read ahead on a thread of its own, while its reader splits rows.
std::unique_ptr<Stroom> leesVooruit(std::unique_ptr<Stroom> stroom);

// A GTFS feed: a zip file, a zip held in memory, or a folder of text files.
// Members are streamed, never unpacked, so memory does not grow with them.
class Feed {
public:
    virtual ~Feed() = default;

    // A .zip file or a folder; throws Feedfout when it cannot be opened.
    static std::unique_ptr<Feed> open(const std::string& pad);
    // A zip archive held in memory (the bytes must outlive the feed).
    static std::unique_ptr<Feed> uitZipGeheugen(std::string_view bytes, const std::string& naam);

    // Files held in memory by name, as a folder would hold them.
    static std::unique_ptr<Feed> uitTeksten(std::map<std::string, std::string> bestanden, const std::string& naam);

    // The member `naam` (as "stops.txt"), or nullptr when the feed has none.
    // A zip whose files lie in one folder inside it is read the same.
    virtual std::unique_ptr<Stroom> openLid(const std::string& naam) = 0;

    // How messages name the member: "PATH/stops.txt".
    std::string plaats(const std::string& naam) const { return naam_ + "/" + naam; }

protected:
    explicit Feed(std::string naam) : naam_(std::move(naam)) {}

private:
    std::string naam_;
};

// One row of a table as the row handler sees it.
class Rij {
public:
    // The field in column `kolom`, "" for a column the file lacks (-1).
    std::string_view veld(int kolom) const
    {
        if (kolom < 0 || static_cast<std::size_t>(kolom) >= eindes_.size())
            return {};
        const std::size_t begin = kolom == 0 ? 0 : eindes_[static_cast<std::size_t>(kolom) - 1];
        return std::string_view(tekst_).substr(begin, eindes_[static_cast<std::size_t>(kolom)] - begin);
    }
    std::size_t aantal() const { return eindes_.size(); }
    std::int64_t regel = 0;  // the line the row begins on, from 1

private:
    friend class Tabellezer;
    std::string tekst_;
    std::vector<std::size_t> eindes_;
};

// Reads one CSV member of a feed with libcsv: quoted fields, doubled quotes,
// line ends inside quotes, a UTF-8 byte-order mark, CR LF, columns in any
// order. Warnings go to `waarschuw` as whole lines "PLACE:LINE: warning: ...".
class Tabellezer {
public:
    using Waarschuwing = std::function<void(const std::string&)>;

    // Opens `naam`; the header row is read at once. `bestaat()` tells
    // whether the feed has the member at all. With `vooruit` the member is
    // read ahead on a thread of its own, for the one large member
    // (stop_times.txt); no other member may be read meanwhile.
    Tabellezer(Feed& feed, std::string naam, Waarschuwing waarschuw, bool vooruit = false);
    ~Tabellezer();
    Tabellezer(const Tabellezer&) = delete;
    Tabellezer& operator=(const Tabellezer&) = delete;

    bool bestaat() const { return stroom_ != nullptr; }
    // The column's index, or -1 when the header lacks it.
    int kolom(std::string_view naam) const;
    // The column's index; throws Feedfout naming file and column when missing.
    int vereisteKolom(std::string_view naam) const;

    // Calls `verwerk` for each row with as many fields as the header. Other
    // rows are warned about and skipped. `verwerk` returns a warning text
    // for a row it cannot use (the row is then skipped), or "" when it took it.
    void leesRijen(const std::function<std::string(const Rij&)>& verwerk);

    // A warning about a row, in the common form, counted with the others.
    void waarschuw(std::int64_t regel, const std::string& tekst);
    const std::string& plaats() const { return plaats_; }

private:
    struct Toestand;
    bool vulRij();  // parses until one row is complete; false at the end

    std::string plaats_;
    Waarschuwing waarschuw_;
    std::unique_ptr<Stroom> stroom_;
    std::unique_ptr<Toestand> t_;
    std::vector<std::string> kop_;
    std::int64_t gewaarschuwd_ = 0;
};

// Seconds after midnight of a GTFS time "H:MM:SS" (hours of any number of
// digits, past 23 and past 99, up to maxGtfsUren), -1 for an empty field, -2
// for a text that is no such time.
constexpr std::int64_t maxGtfsUren = 99999;
std::int32_t leesGtfsTijd(std::string_view tekst);

} // namespace tijdweg::gtfs
