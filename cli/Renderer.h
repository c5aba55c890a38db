#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace tijdweg {

// Exit codes of tijdweg-render.
enum Afloop : int {
    gelukt = 0,        // the whole file was read and the picture written
    fout = 1,          // a failure ended the reading (or the writing)
    gebruiksfout = 2,  // bad arguments, or an input that cannot be opened
    nietsGetekend = 3, // the file was read but nothing was drawn
};

// Reads a timetable exactly as the viewer does and writes its picture as
// BMP or PNG. Messages go to `fouten`; nothing is ever asked.
class Renderer {
public:
    explicit Renderer(std::ostream& fouten) : fouten_(fouten) {}

    int render(const std::string& invoer, const std::string& uitvoer);

    // Reads the timetable without drawing and writes its findings to `uit`,
    // one compiler-style message each: 0 when there are none, 1 when there
    // are, 2 when the input cannot be opened. Unless `alles`, at most
    // `meestePerSoort` findings of one kind are written, and then one line
    // that tells how many more there are.
    int controleer(const std::string& invoer, std::ostream& uit, bool alles = false);

    static constexpr std::size_t meestePerSoort = 300;

    // The picture's file type from its name: "bmp", "png", or empty.
    static std::string soort(const std::string& uitvoer);

private:
    std::ostream& fouten_;
};

} // namespace tijdweg
