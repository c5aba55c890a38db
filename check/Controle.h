#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg {

// A service in a conflict: its header token and its place (the column as
// findings count it), its name or nothing, which pass, and its run through
// the section (or its stay at the station, both stations the same) in
// minutes.
struct Conflictdienst {
    std::string token;
    std::string naam;
    std::int64_t regel = 0;
    std::int64_t kolom = 0;
    std::int64_t pas = 0;
    std::int64_t vanStation = 0;  // rows of the station table
    std::int64_t naarStation = 0;
    double vanMinuut = 0;
    double totMinuut = 0;
};

// What a conflict finding is about, for front ends that mark it on the
// picture: the kind, the services (for a meet, an overtaking or a headway
// the two runs of the first time, the later in the file first; for a
// station, every train there in order of arrival), the section's two
// station rows (for a station both its row), the first time's span in
// minutes, and how often it happens.
struct Conflictgegevens {
    enum class Soort { ontmoeting, inhaling, opvolging, sporen };
    Soort soort = Soort::ontmoeting;
    std::vector<Conflictdienst> diensten;
    std::int64_t bovenRij = 0;
    std::int64_t onderRij = 0;
    double vanMinuut = 0;
    double totMinuut = 0;
    std::int64_t aantal = 1;
    std::int32_t sporen = 0;  // for a station: the tracks it has
};

// One thing a timetable's author should know about a place in the file.
struct Bevinding {
    std::int64_t regel = 0;   // line number, from 1
    std::int64_t kolom = 1;   // column in the line as written, from 1
    std::int64_t lengte = 1;  // how many columns the mark under the line covers
    // Columns count the characters of a UTF-8 file instead of bytes.
    bool tekenkolommen = false;
    bool fout = false;        // the reading ends here, or nothing is drawn at all
    std::string tekst;
    std::string regelTekst;   // the line as written, without its line end
    // Columns of the line left out in front of regelTekst, which then
    // starts with "…": a long line is shown cut to the part around the column.
    std::int64_t weggelaten = 0;
    // The end of the line is left out too: regelTekst ends with "…".
    bool staartWeggelaten = false;
    // What kind of finding it is, for counting them by kind; empty when its
    // text with what it quotes and its numbers left out says so.
    std::string soort;
    // For trains that meet, overtake, follow too closely or find no track:
    // what it is about, as data.
    std::shared_ptr<const Conflictgegevens> conflict;
};

// A long line cut to about a hundred bytes around the byte column where a
// finding was found, with "…" where something was left out: sets
// regelTekst and weggelaten, counting the columns left out with kolomVan
// (a byte's index to its column, from 1).
void knipRegel(Bevinding& bevinding, std::string_view regel, std::int64_t byteKolom,
               const std::function<std::int64_t(std::size_t)>& kolomVan);

// A finding in the form compilers use, so editors can jump to it:
// "FILE:LINE:COLUMN: warning: TEXT", the line itself, and a caret line
// that marks the column. Each of the three lines ends with "\n".
std::string maakMelding(const Bevinding& bevinding, std::string_view bestand);

// Reads a timetable exactly as the viewer does, without drawing a pixel,
// and tells what the reading and the drawing silently drop or misplace:
// words no service column takes, unknown station codes, directives that do
// nothing, blocks that are never drawn, trains that meet or overtake on
// single track, and the failure that ends the reading, if any; with
// planning data also trains closer than the headway, stations short of
// tracks, and planning lines out of place.
// How much the checker may do on one file before it says where it stopped:
// single-track runs kept, pairs of runs looked at, pairs of services told.
// No sensible timetable comes near them; a fuzzer sets them lower.
struct Controlegrenzen {
    std::int64_t meesteBezettingen = 500'000;
    std::int64_t zoekwerk = 40'000'000;
    std::size_t meesteParen = 200'000;
    // The drawing's work limits (Diagram::werkgrens, Diagram::werkPerByte),
    // which the checker meets as the viewer does; 0 keeps the drawing's own.
    std::uint64_t tekenwerk = 0;
    std::uint64_t tekenwerkPerByte = 0;
    // The limit on trains' lines of a recording (Tekening::meesteLijnen),
    // to check a file as it is read into a vector file; 0 for none.
    std::uint64_t lijnen = 0;
    // At most this many findings of one kind are kept, the first in file
    // order, and the rest only counted; 0 keeps them all.
    std::size_t meestePerSoort = 0;
};

// The findings of one kind left out beyond Controlegrenzen::meestePerSoort:
// how many, and where the first finding of the kind stands.
struct Weglating {
    std::int64_t aantal = 0;
    std::int64_t regel = 0;
    std::int64_t kolom = 0;
};

// A finding's kind, for counting findings by kind: its own, or its text
// without what it quotes and without its numbers, so that the findings of
// one check on different words, lines and times are of one kind.
std::string soortVan(const Bevinding& bevinding);

class Controle {
public:
    Controlegrenzen grenzen;
    // After a check: the kinds of findings left out, in the order of each
    // kind's first finding.
    std::vector<Weglating> weggelaten;

    // The findings for a timetable held in memory, in file order.
    std::vector<Bevinding> controleerTekst(std::string_view inhoud);

    // The same for a file. False, with no findings, when it cannot be opened.
    bool controleerBestand(const std::string& pad, std::vector<Bevinding>& bevindingen);
};

} // namespace tijdweg
