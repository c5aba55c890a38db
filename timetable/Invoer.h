#pragma once

#include "timetable/Kolommen.h"
#include "timetable/Tabel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tijdweg {

// The settings that the reader itself writes: the two time texts, the two
// scale directives and the opened file's base name. The diagram's own
// settings extend these.
struct Leesinstellingen {
    std::string beginTijdTekst;
    std::string eindTijdTekst;
    std::string bestandsNaam;
    std::int32_t pixelsPerKm = 10;
    std::int32_t pixelsPerMinuut = 3;
};

// The two moments at which reading hands over to drawing: the end of the
// station section, and the end of a block (or of the file).
class Leessignalen {
public:
    virtual void verwerkSchermgrootte() = 0;
    virtual void verwerkTreinBlok() = 0;

protected:
    ~Leessignalen() = default;
};

enum class Sectie { kop, tussenruimte, stations, diensten };

// One line as the reader meets it: its number (from 1), the line as it
// stands in the file without its line end, and its trimmed text, a view into
// `ruw`. The section and the block mark are those the line is read in.
struct Leesregel {
    std::int64_t nummer = 0;
    std::string_view ruw;
    std::string_view regel;
    Sectie sectie = Sectie::kop;
    bool blokOpen = false;

    std::size_t inspringing() const { return static_cast<std::size_t>(regel.data() - ruw.data()); }
};

// Where the reading stands, kept up as it goes, so that a failure is placed
// where it was raised: the line being handled as it began, the last block,
// and the service the drawing is at. The lines' text is in the bytes read.
struct Leesplek {
    std::int64_t regel = 0;       // the line being handled (from 1), or the last one
    bool regelAf = false;         // that line was handled: the failure came after the last line
    Sectie sectie = Sectie::kop;  // the section and block mark the line was read in
    bool blokOpen = false;
    bool leeg = true;             // the line is blank once trimmed
    std::int64_t blokRegel = 0;   // the '@' line of the last block, or 0
    std::int64_t laatsteTreinRegel = 0;  // the last train line read after it, or 0
    int dienst = -1;              // the service column being drawn, or -1
    // The directives that reach the frame, each its last line before the
    // station list ends (a scale only with a whole number), or 0; and the
    // first line of the station list, or 0.
    std::int64_t beginRegel = 0;
    std::int64_t eindRegel = 0;
    std::int64_t dphrRegel = 0;
    std::int64_t dpkmRegel = 0;
    std::int64_t eersteStationRegel = 0;
    Kolomtelling telling = Kolomtelling::bytes;

    // The failure came at the end of the station list, where the frame is drawn.
    bool inKader() const { return !regelAf && leeg && sectie == Sectie::stations; }
    // The failure came where a block is drawn: at its blank line or at the end.
    bool inBlokEinde() const { return regelAf || (leeg && sectie == Sectie::diensten && blokOpen); }
};

// A line as the reader takes it from the file's bytes: a carriage return is
// part of the line end before a line feed and is dropped anywhere else.
// `opslag` holds the line when a return had to be taken out of its middle.
std::string_view zonderCr(std::string_view ruw, std::string& opslag);

// What the reader did with a line: which handlers and signals it called.
struct Afhandeling {
    bool hek = false;           // verwerkHekRegel
    bool station = false;       // verwerkStatRegel
    bool schermgrootte = false; // verwerkSchermgrootte
    bool aapje = false;         // verwerkAapjeRegel
    bool trein = false;         // verwerkTreinRegel
    bool treinBlok = false;     // verwerkTreinBlok
};

// Follows a reading line by line, for tools that tell an author where a
// file goes wrong. It only watches: the reading is the same with or without
// it. A failure thrown by a handler ends the reading between `regelBegint`
// and `regelAfgehandeld`.
class Leeswaarnemer {
public:
    virtual void regelBegint(const Leesregel& regel) = 0;
    virtual void regelAfgehandeld(const Leesregel& regel, const Afhandeling& wat) = 0;
    // verwerkTreinRegel filled the cell (kolom, rij) of grTrein with the
    // word at [begin, begin + lengte) of the trimmed line.
    virtual void celGelezen(int kolom, int rij, std::size_t begin, std::size_t lengte) = 0;
    // The end of the file, after its final verwerkTreinBlok.
    virtual void leesEinde() = 0;
    // verwerkTreinBlok begins to draw the service of column `kolom`: a
    // failure before the next call is that service's.
    virtual void dienstBegint(int kolom) { static_cast<void>(kolom); }

protected:
    ~Leeswaarnemer() = default;
};

// A timetable being read: the station table, the service table of the
// current block, and the line handlers that fill them.
class Invoer {
public:
    Invoer(Leesinstellingen& instellingen, Leessignalen& signalen);

    Tabel grStation{4, 1};
    Tabel grTrein{1, 1};

    // What the window's file label shows, and whether "Bestand :" is shown.
    std::string omschrijving;
    bool bestandGetoond = false;

    // Reads the file at `pad`. Returns false, after setting the file name and
    // the label, when the file cannot be opened; nothing else happens then.
    // Failures while reading are thrown as Fout and end the reading there.
    // With `inhoud`, the file's bytes are kept there, and the reading is of
    // those bytes: what a window shows can be drawn again from them.
    bool doInlezen(const std::string& pad, std::string* inhoud = nullptr);

    // Reads a whole timetable held in memory, as if it were the file's content.
    void leesTekst(std::string_view inhoud);

    // The reading step by step, for callers that bring their own bytes.
    void zetBestandsnaam(std::string_view pad);
    void beginLezen();
    void voegToe(std::string_view stuk);  // any piece of the file's bytes
    void eindeLezen();
    bool afgelopen() const { return afgelopen_; }

    void verwerkHekRegel(std::string_view regel);
    void verwerkStatRegel(std::string_view regel);
    void verwerkAapjeRegel(std::string_view regel);
    void verwerkTreinRegel(std::string_view regel);
    double zoekKmBijStat(std::string_view code) const;
    // The words of a line that the service columns of the current block
    // take, as verwerkTreinRegel takes a train line's times: for each
    // column, its word at [begin, begin + lengte) of the trimmed line.
    void lijnUit(std::string_view regel, const std::function<void(int, std::size_t, std::size_t)>& neem) const;
    // Whether a time without an hour was read into service column `kolom`
    // since the block's header line (or since the reading began).
    bool uurloosGelezen(int kolom) const
    {
        return kolom >= 0 && static_cast<std::size_t>(kolom) < uurloos_.size() && uurloos_[static_cast<std::size_t>(kolom)];
    }

    Sectie sectie() const { return sectie_; }
    // How the positions of this reading's lines are counted: bytes, or the
    // characters of a UTF-8 file. A step-by-step caller sets it after
    // beginLezen; doInlezen and leesTekst find it from the whole text.
    Kolomtelling kolomtelling() const { return telling_; }
    void zetKolomtelling(Kolomtelling telling) { telling_ = telling; }

    // Where the reading stands; after a failure, where it was raised. None
    // before a reading began.
    std::optional<Leesplek> leesplek() const;
    // The drawing begins the service of column `kolom` of the current block.
    void dienstBegint(int kolom)
    {
        plek_.dienst = kolom;
        if (waarnemer_)
            waarnemer_->dienstBegint(kolom);
    }

    // Someone to tell about every line, or nullptr.
    void zetWaarnemer(Leeswaarnemer* waarnemer) { waarnemer_ = waarnemer; }
    Leeswaarnemer* waarnemer() const { return waarnemer_; }

private:
    void verwerkRegel(std::string_view regel);  // one line, not yet trimmed
    // The column rule of train lines; `gooi`: an anchor beyond 32 bits fails
    // as the drawing's conversion does, instead of taking nothing.
    template <bool gooi, typename Neem>
    void lijnUit(std::string_view regel, std::vector<std::uint32_t>& tekenBegin, Neem&& neem) const;
    // Rare, and kept out of the word loop, which is faster without it.
    [[gnu::noinline]] void markeerUurloos(int kolom);

    // Station codes are a few characters long: FNV-1a over their bytes is
    // quick and spreads them well.
    struct TekstHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const
        {
            std::uint64_t h = 14695981039346656037u;
            for (const char c : s)
                h = (h ^ static_cast<unsigned char>(c)) * 1099511628211u;
            return static_cast<std::size_t>(h);
        }
    };

    Leesinstellingen& instellingen_;
    Leessignalen& signalen_;
    Leeswaarnemer* waarnemer_ = nullptr;
    std::int64_t regelNummer_ = 0;
    Leesplek plek_;
    bool begonnen_ = false;  // a reading began, and plek_ tells where it stands
    Sectie sectie_ = Sectie::kop;
    bool blokOpen_ = false;
    bool afgelopen_ = false;
    Kolomtelling telling_ = Kolomtelling::bytes;
    std::vector<std::uint32_t> tekenBegin_;  // of the current train line, when it counts characters
    std::string rest_;  // an unfinished line between two pieces
    // The first row of every station code, so a lookup gives the same first
    // match as walking the table, in constant time.
    std::unordered_map<std::string, int, TekstHash, std::equal_to<>> stationRij_;
    // The km of each station row as last converted, with the text it came
    // from: every block looks the same stations up again, and the decimal
    // conversion is the dear part. A changed text is converted afresh.
    struct Kilometer {
        std::string tekst;
        double waarde = 0.0;
    };
    mutable std::vector<std::optional<Kilometer>> kmVanRij_;
    // The anchor positions of row 1 as numbers, so train lines need not
    // convert them again for every line.
    std::vector<std::int64_t> ankers_;
    std::vector<bool> uurloos_;  // per service column: a time without an hour was read into it
};

} // namespace tijdweg
