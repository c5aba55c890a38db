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

// The timetable at `pad` read once more, as at start-up, into a recording of
// its drawing: the lines, bands and labels of the picture the window shows,
// for vector files and paper. A failure ends the reading as it did for the
// window; what was drawn before it stays.
std::unique_ptr<Tekening> neemTekeningOp(const std::string& pad);

// Ctrl+E: writes the picture to `naam` as SVG, PDF or PNG by its extension,
// complete or not at all. Throws Fout with the save's messages ("Cannot
// create file", "Stream write error"), or when the extension is another.
void exporteerBeeld(const Oppervlak& bitmap, const std::string& pad, const QString& naam, Schrijfgrens grens = {});

// Ctrl+P: the diagram on the printer's pages, fitted to each, with its
// title and time range above it.
void drukAf(QPrinter& printer, const std::string& pad, const Paginering& paginering);

// The standard print dialog, with a tab for the hours per page and the
// title; true when the user chose to print.
bool kiesAfdruk(QWidget* ouder, QPrinter& printer, Paginering& paginering);

// The standard save dialog for Ctrl+E; empty when cancelled.
QString kiesExportnaam(QWidget* ouder, const QString& voorstel);

} // namespace tijdweg
