#pragma once

#include "diagram/Bmp.h"
#include "diagram/Oppervlak.h"
#include "diagram/Paginering.h"
#include "diagram/Tekening.h"

#include <QString>

#include <memory>
#include <string>

class QPrinter;
class QWidget;

namespace tijdweg {

// The timetable the window shows: its path and the bytes its reading kept.
// Exports and prints draw from these, never from the file again: what the
// window shows is what they give, also after the file changed or went.
struct Gelezen {
    std::string pad;
    std::string inhoud;
};

// Ctrl+E: writes the picture to `naam` as SVG, PDF or PNG by its extension,
// complete or not at all. Throws Fout with the save's messages ("Cannot
// create file", "Stream write error"), or when the extension is another.
void exporteerBeeld(const Oppervlak& bitmap, const Gelezen& gelezen, const QString& naam, Schrijfgrens grens = {});

// Ctrl+P: the diagram on the printer's pages, fitted to each, with its
// title and time range above it.
void drukAf(QPrinter& printer, const Gelezen& gelezen, const Paginering& paginering);

// The standard print dialog, with a tab for the hours per page and the
// title; true when the user chose to print.
bool kiesAfdruk(QWidget* ouder, QPrinter& printer, Paginering& paginering);

// The standard save dialog for Ctrl+E; empty when cancelled.
QString kiesExportnaam(QWidget* ouder, const QString& voorstel);

} // namespace tijdweg
