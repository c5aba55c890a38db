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
    int rijAantal() const { return rijAantal_; }
    void zetKolomAantal(int aantal);
    void zetRijAantal(int aantal);

    // Read for every cell of every block, so kept inline.
    const std::string& cel(int kolom, int rij) const
    {
        if (rij < 0 || rij >= rijAantal_ || kolom < 0)
            return leeg_;
        const auto& cellen = rijen_[static_cast<std::size_t>(rij)];
        return static_cast<std::size_t>(kolom) < cellen.size() ? cellen[static_cast<std::size_t>(kolom)] : leeg_;
    }
    void zetCel(int kolom, int rij, std::string tekst);
    // Copies the text straight into the cell, without a string in between:
    // the reader fills a million cells this way.
    void zetCel(int kolom, int rij, std::string_view tekst);
    void zetCel(int kolom, int rij, const char* tekst) { zetCel(kolom, rij, std::string_view(tekst)); }

    // One line per row, cells separated by " | ": a whole table in one string
    // for tests and for looking at what a file was read into.
    std::string dump() const;

    // The same counts and the same text in every cell; costs what the
    // written cells do, however wide the table.
    bool operator==(const Tabel& ander) const;

private:
    static inline const std::string leeg_;

    // The cell to write, or nullptr when it lies outside the table or when
    // an empty text would only lengthen its row.
    std::string* teSchrijven(int kolom, int rij, bool leeg);

    int kolommen_;
    int rijAantal_;
    // Each row holds its cells up to the last non-empty one written, so a
    // wide block with mostly empty cells costs no memory for the empty ones.
    // Rows dropped by lowering the count are kept, emptied, so that the
    // next block fills them without allocating again.
    std::vector<std::vector<std::string>> rijen_;
};

} // namespace tijdweg
