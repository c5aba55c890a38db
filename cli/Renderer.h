#pragma once

#include "check/Lezing.h"
#include "diagram/Paginering.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace tijdweg {

// Exit codes of tijdweg-render.
enum Afloop : int {
    gelukt = 0,        // the whole file was read and the picture written
    fout = 1,          // a failure ended the reading (or the writing)
    gebruiksfout = 2,  // bad arguments, or an input that cannot be opened
    nietsGetekend = 3, // the file was read but nothing was drawn
};

// The exit status of a reading's outcome, the one convention every command
// that reads a timetable follows.
Afloop afloopVan(const Leesuitkomst& uitkomst);

// Reads a timetable exactly as the viewer does and writes its picture as
// BMP or PNG, or as vector graphics in SVG or PDF. Messages go to `fouten`;
// nothing is ever asked.
class Renderer {
public:
    explicit Renderer(std::ostream& fouten) : fouten_(fouten) {}

    int render(const std::string& invoer, const std::string& uitvoer);

    // How a PDF is put on pages; other files take none of it.
    void zetPaginering(const Paginering& paginering) { paginering_ = paginering; }
    // --conflicts: the conflicts the checker finds outlined over the picture.
    void zetConflicten(bool conflicten) { conflicten_ = conflicten; }

    // Reads the timetable without drawing and writes its findings to `uit`,
    // one compiler-style message each: 0 when there are none, 1 when there
    // are, 2 when the input cannot be opened. Unless `alles`, at most
    // `meestePerSoort` findings of one kind are written, and then one line
    // that tells how many more there are.
    int controleer(const std::string& invoer, std::ostream& uit, bool alles = false);

    static constexpr std::size_t meestePerSoort = 300;

    // The occupation chart of station `code` as a picture, written as
    // render() writes the diagram: 0 when written, 1 when a failure ended
    // the reading (told; the chart of what was read is still written), 2
    // for an unknown code (the station list's codes told) or an input that
    // cannot be opened.
    int station(const std::string& code, const std::string& invoer, const std::string& uitvoer);
    // The stays of station `code` with their tracks as a table on `uit`, one
    // stay a line, sorted by track and time: 0, or 1 when a stay found no
    // track, or 2 as above.
    int lijstStation(const std::string& code, const std::string& invoer, std::ostream& uit);

    // The picture's file type from its name: "bmp", "png", "svg", "pdf", or empty.
    static std::string soort(const std::string& uitvoer);

private:
    // Reads the timetable into `diagram` and tells what went wrong: a
    // failure, or an input that cannot be opened.
    // With `inhoud`, the file's bytes are kept there.
    Leesuitkomst leesIn(class Diagram& diagram, const std::string& invoer, std::string* inhoud = nullptr);
    // A reading that drew nothing: the failure's exit status, or nothing
    // drawn (said so) when it read to its end.
    int zonderBeeld(const std::string& invoer, Afloop afloop);
    int renderVector(const std::string& invoer, const std::string& uitvoer, const std::string& type);
    // Writes an output: `afloop`, or fout after the failure's message.
    int schrijf(const std::function<void()>& uitvoer, int afloop);
    // The use of station `code`, or nothing after a usage error told; the
    // bytes read are kept in `inhoud`.
    std::optional<struct Stationsgebruik> leesStation(const std::string& code, const std::string& invoer,
                                                      std::string& inhoud);
    // The failure that ended the reading of a station's use, placed in the
    // bytes of that reading and told as render() tells one: fout, or gelukt
    // when there was none.
    int meldLeesfout(const Stationsgebruik& gebruik, const std::string& invoer, std::string_view inhoud);

    std::ostream& fouten_;
    void markeerConflicten(class Diagram& diagram, std::string_view inhoud);

    Paginering paginering_;
    bool conflicten_ = false;
};

} // namespace tijdweg
