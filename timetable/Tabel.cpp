/*
 * Keeps a grid of text in rows that are only as long as what was written to them, while the two
 * counts set the bounds. Writes outside those bounds are ignored, and cells within them that a row
 * does not hold read as empty. Both setters find their cell through teSchrijven, which lengthens a
 * row when needed.
 */
#include "timetable/Tabel.h"

#include <algorithm>

namespace tijdweg {

// `rijen_` is sized from `rijAantal_`, which works because that member is declared, and so
// initialised, before it.
Tabel::Tabel(int kolommen, int rijen)
    : kolommen_(std::max(kolommen, 0)), rijAantal_(std::max(rijen, 0)), rijen_(static_cast<std::size_t>(rijAantal_))
{
}

void Tabel::zetKolomAantal(int aantal)
{
    kolommen_ = std::max(aantal, 0);
    // Widening needs no work on the rows, since missing cells read as empty. Rows beyond the count
    // are already empty.
    for (int r = 0; r < rijAantal_; ++r) {
        auto& rij = rijen_[static_cast<std::size_t>(r)];
        if (static_cast<int>(rij.size()) > kolommen_)
            rij.resize(kolommen_);
    }
}

void Tabel::zetRijAantal(int aantal)
{
    aantal = std::max(aantal, 0);
    // The dropped rows must be emptied now, or their old text would show again when the count is
    // raised; clear() keeps their capacity.
    for (int r = aantal; r < rijAantal_; ++r)
        rijen_[static_cast<std::size_t>(r)].clear();
    if (static_cast<std::size_t>(aantal) > rijen_.size())
        rijen_.resize(static_cast<std::size_t>(aantal));
    rijAantal_ = aantal;
}

std::string* Tabel::teSchrijven(int kolom, int rij, bool leeg)
{
    if (rij < 0 || rij >= rijAantal_ || kolom < 0 || kolom >= kolommen_)
        return nullptr;
    auto& cellen = rijen_[rij];
    // An empty text does not lengthen a row, but it does overwrite a cell that the row already
    // holds.
    if (kolom >= static_cast<int>(cellen.size())) {
        if (leeg)
            return nullptr;
        // Rows are filled left to right: grow in steps, not one cell at a time.
        if (cellen.capacity() < static_cast<std::size_t>(kolom) + 1)
            cellen.reserve(std::max<std::size_t>(kolom + 1, 2 * cellen.capacity() + 4));
        cellen.resize(kolom + 1);
    }
    return &cellen[kolom];
}

void Tabel::zetCel(int kolom, int rij, std::string tekst)
{
    if (std::string* cel = teSchrijven(kolom, rij, tekst.empty()))
        *cel = std::move(tekst);
}

void Tabel::zetCel(int kolom, int rij, std::string_view tekst)
{
    // The reader fills the rows of a block left to right, each row emptied
    // before: then the cell is made from the text at once, instead of made
    // empty and then assigned.
    if (rij >= 0 && rij < rijAantal_ && kolom >= 0 && kolom < kolommen_ && !tekst.empty()) {
        auto& cellen = rijen_[static_cast<std::size_t>(rij)];
        // Only a write just past the row's end with capacity to spare goes this way; a full row
        // falls through to teSchrijven, which grows it.
        if (static_cast<std::size_t>(kolom) == cellen.size() && cellen.size() < cellen.capacity()) {
            cellen.emplace_back(tekst);
            return;
        }
    }
    if (std::string* cel = teSchrijven(kolom, rij, tekst.empty()))
        cel->assign(tekst);
}

bool Tabel::operator==(const Tabel& ander) const
{
    if (kolommen_ != ander.kolommen_ || rijAantal_ != ander.rijAantal_)
        return false;
    for (int r = 0; r < rijAantal_; ++r) {
        const auto& a = rijen_[static_cast<std::size_t>(r)];
        const auto& b = ander.rijen_[static_cast<std::size_t>(r)];
        // Rows that read the same may differ in stored length: one holding "a" and "" equals one
        // holding just "a". So the longer one sets the range, and cel() supplies the missing
        // cells.
        const int tot = std::min(kolommen_, static_cast<int>(std::max(a.size(), b.size())));
        for (int k = 0; k < tot; ++k)
            if (cel(k, r) != ander.cel(k, r))
                return false;
    }
    return true;
}

std::string Tabel::dump() const
{
    std::string uit;
    for (int r = 0; r < rijAantal(); ++r) {
        for (int k = 0; k < kolommen_; ++k) {
            if (k > 0)
                uit += " | ";
            uit += cel(k, r);
        }
        uit += '\n';
    }
    return uit;
}

} // namespace tijdweg
