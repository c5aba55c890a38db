#pragma once

#include "diagram/Glyphbron.h"
#include "diagram/Oppervlak.h"
#include "diagram/Paginering.h"
#include "diagram/Tekening.h"

#include <string>

namespace tijdweg {

// The part of the renderer that needs Qt: label glyphs the atlas lacks, and
// PNG and PDF files. It lives in a module beside the program, loaded only when a
// picture needs it, so that a plain BMP starts without loading Qt at all.
// Failing to load it throws std::runtime_error with the reason.
class Qtdeel {
public:
    Qtdeel() = default;
    // Ends Qt's part when it was loaded.
    ~Qtdeel();
    Qtdeel(const Qtdeel&) = delete;
    Qtdeel& operator=(const Qtdeel&) = delete;

    Glyphbron& glyphbron();
    // Writes the picture as PNG, replacing `naam` only when complete; throws
    // Fout with the file's message when it cannot be written.
    void schrijfPng(const Oppervlak& oppervlak, const std::string& naam);
    // The same for the drawing as a PDF on its pages.
    void schrijfPdf(const Tekening& tekening, const Paginaopdracht& opdracht, const std::string& naam);

private:
    void laad();

    Glyphbron* (*glyphbron_)() = nullptr;
    int (*schrijfPng_)(const Oppervlak*, const char*) = nullptr;
    int (*schrijfPdf_)(const Tekening*, const Paginaopdracht*, const char*) = nullptr;
    void (*sluit_)() = nullptr;
};

// What the module's PNG and PDF writers answer.
enum Pngafloop : int { pngGelukt = 0, pngNietAangemaakt = 1, pngNietGeschreven = 2 };

} // namespace tijdweg
