#pragma once

#include "diagram/Paginering.h"
#include "diagram/Tekening.h"

class QIODevice;

namespace tijdweg {

// The PDF file of the drawing on its pages, written by tijdweg itself to
// `uit`: the pages, their paper and the band above them as the printed
// pages have them (see tekenPaginas), lines and rectangles as a recording's
// shapes (see Vectorlezer), labels as text in an embedded subset of their
// face. False when the writing failed.
bool schrijfPdf(const Tekening& tekening, const Paginaopdracht& opdracht, QIODevice& uit);

} // namespace tijdweg
