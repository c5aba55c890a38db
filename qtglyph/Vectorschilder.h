#pragma once

#include "diagram/Paginering.h"
#include "diagram/Tekening.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <string_view>

class QPagedPaintDevice;
class QPainter;

namespace tijdweg {

// The band above a page's diagram that carries its title and time range,
// in picture pixels, the baseline of its text and the text's size.
inline constexpr double kopHoogte = 24;
inline constexpr double kopBasislijn = 16;
inline constexpr int kopLetter = 13;

// The face of the labels in vector output, at the bitmap's label size.
QFont vectorLettertype();
// The same face at the size of the band's text.
QFont kopLettertype();

// A label's bytes as the characters it shows.
QString alsQString(std::string_view labelBytes);

// The band's text: the title and the page's time range, shortened in the
// middle to the width of the page's diagram.
QString kopTekst(const Paginaopdracht& opdracht, const Pagina& pagina, const QFont& letter);

// The paper's size, or the picture's own at 96 pixels per inch.
QPageSize paginaMaat(const Paginaopdracht& opdracht, const Pagina& pagina);

// The page's paper, orientation and margins: 10 mm on paper, none on a page
// of the picture's own size.
QPageLayout paginaIndeling(const Paginaopdracht& opdracht, const Pagina& pagina);

// The height of what a page shows, in picture pixels: the diagram, and the
// band above it when the pages carry one.
double inhoudHoogte(const Paginaopdracht& opdracht, const Pagina& pagina);

// Paints the pages on a paged device, one after another. With `eigenPapier`
// each page gets the paper (or the picture's size) and orientation that the
// order asks for; without it (a printer whose page the user chose) the
// device's page is kept. The diagram is fitted to the page, or on a page of
// its own size drawn at one pixel per 1/96 inch.
void tekenPaginas(QPagedPaintDevice& apparaat, const Tekening& tekening, const Paginaopdracht& opdracht,
                  bool eigenPapier);

} // namespace tijdweg
