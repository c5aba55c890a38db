#pragma once

#include "diagram/Instellingen.h"
#include "diagram/Paden.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tijdweg {

// The paper of a printed or PDF diagram; `beeld` is a page the size of the
// picture at 96 pixels per inch.
enum class Papier { beeld, A4, A3, A2, A1, A0 };

// How a diagram is put on pages.
struct Paginering {
    Papier papier = Papier::beeld;
    bool liggend = false;
    // 0: the whole day on one page.
    std::int32_t urenPerPagina = 0;
    // Replaces the timetable's own title above each page.
    std::optional<std::string> titel;

    // Whether the pages carry a title and time range: not on the plain
    // picture-sized page, which is the bitmap as it is.
    bool metKop() const { return papier != Papier::beeld || urenPerPagina > 0 || titel.has_value(); }
};

// A part of the picture put somewhere on a page: the pixels of `bron`, with
// their top-left at (doelX, doelY) of the page's diagram.
struct Stuk {
    Venster bron;
    std::int64_t doelX = 0;
    std::int64_t doelY = 0;
};

// One page: the diagram's pieces and the time range it shows.
struct Pagina {
    std::int64_t breedte = 0;  // the page's diagram in picture pixels
    std::int64_t hoogte = 0;
    std::int32_t beginMinuut = 0;
    std::int32_t eindMinuut = 0;
    std::vector<Stuk> stukken;
};

// Everything a paged writer needs beside the drawing.
struct Paginaopdracht {
    Paginering paginering;
    std::string titel;  // the label's bytes, shown as labels are
    std::vector<Pagina> paginas;
};

// Splits the picture into pages of `urenPerPagina` hours each, every page
// with the station labels on its left and the time labels on its top; with
// 0, or when the settings give no time axis to split, one page shows the
// whole picture.
std::vector<Pagina> verdeelOverPaginas(Afmeting maat, const Instellingen& instellingen, std::int32_t urenPerPagina);

// "6:00" style time of a minute of the day; minutes past midnight run on
// ("25:00").
std::string tijdTekst(std::int32_t minuut);

// The title of a timetable, from the bytes its reading kept: the first line
// of its header that is not a directive, or empty.
std::string titelVan(std::string_view inhoud);

// The time range above a page, "6:00–10:00", in UTF-8.
std::string paginaBereik(const Pagina& pagina);

// "A4" .. "A0", or nothing for another name.
std::optional<Papier> papierVanNaam(std::string_view naam);

} // namespace tijdweg
