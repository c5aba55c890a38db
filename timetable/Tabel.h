#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tijdweg {

// A grid of text cells addressed by column and row, the way the timetable
// keeps all its data. Cells that were never written read as empty text;
// lowering a count discards the dropped cells.
class Tabel {
public:
    explicit Tabel(int kolommen = 1, int rijen = 1);

    int kolomAantal() const { return kolommen_; }
    int rijAantal() const { return static_cast<int>(rijen_.size()); }
    void zetKolomAantal(int aantal);
    void zetRijAantal(int aantal);

    const std::string& cel(int kolom, int rij) const;
    void zetCel(int kolom, int rij, std::string tekst);
    void zetCel(int kolom, int rij, std::string_view tekst) { zetCel(kolom, rij, std::string(tekst)); }
    void zetCel(int kolom, int rij, const char* tekst) { zetCel(kolom, rij, std::string(tekst)); }

    // One line per row, cells separated by " | ": a whole table in one string
    // for tests and for looking at what a file was read into.
    std::string dump() const;

private:
    int kolommen_;
    // Each row holds its cells up to the last non-empty one written, so a
    // wide block with mostly empty cells costs no memory for the empty ones.
    std::vector<std::vector<std::string>> rijen_;
};

} // namespace tijdweg
