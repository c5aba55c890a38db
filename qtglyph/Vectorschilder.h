#pragma once

#include "diagram/Paginering.h"
#include "diagram/Tekening.h"

#include <QFont>
#include <QPageSize>

class QIODevice;
class QPagedPaintDevice;
class QPainter;

namespace tijdweg {

// The face of the labels in vector output, at the bitmap's label size.
QFont vectorLettertype();

// The paper's size, or the picture's own at 96 pixels per inch.
QPageSize paginaMaat(const Paginaopdracht& opdracht, const Pagina& pagina);

// Paints the pages on a paged device, one after another. With `eigenPapier`
// each page gets the paper (or the picture's size) and orientation that the
// order asks for; without it (a printer whose page the user chose) the
// device's page is kept. The diagram is fitted to the page, or on a page of
// its own size drawn at one pixel per 1/96 inch.
void tekenPaginas(QPagedPaintDevice& apparaat, const Tekening& tekening, const Paginaopdracht& opdracht,
                  bool eigenPapier);

// The PDF file of the drawing on its pages, written to `uit`. False when
// the writing failed.
bool schrijfPdf(const Tekening& tekening, const Paginaopdracht& opdracht, QIODevice& uit);

} // namespace tijdweg
