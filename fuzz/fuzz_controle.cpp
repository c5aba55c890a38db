// Feeds arbitrary bytes to the checker as a timetable held in memory and
// writes the message of every finding: no input may crash, hang or meet
// undefined behaviour, and every message must keep the form editors read,
// "FILE:LINE:COLUMN: warning|error: TEXT", the line, and a caret under the
// column, in file order.

#include "check/Controle.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

constexpr std::string_view bestand = "invoer.txt";

bool isGoedeMelding(const tijdweg::Bevinding& b, const std::string& melding)
{
    if (b.regel < 1 || b.kolom < 1 || b.lengte < 1 || b.tekst.empty())
        return false;
    if (b.tekst.find('\n') != std::string::npos || b.regelTekst.find('\n') != std::string::npos)
        return false;
    const std::string kop = std::string(bestand) + ':' + std::to_string(b.regel) + ':' + std::to_string(b.kolom) +
                            (b.fout ? ": error: " : ": warning: ");
    const std::string eerste = kop + b.tekst + '\n';
    const std::string tweede = b.regelTekst + '\n';
    if (melding.compare(0, eerste.size(), eerste) != 0 || melding.compare(eerste.size(), tweede.size(), tweede) != 0)
        return false;
    // The caret line: blanks up to the column (tabs where the line has
    // them), the caret, and a tilde for every further column marked.
    const std::string_view streep = std::string_view(melding).substr(eerste.size() + tweede.size());
    if (streep.empty() || streep.back() != '\n' || streep.find('^') == std::string_view::npos)
        return false;
    const std::size_t caret = streep.find('^');
    if (streep.find_first_not_of(" \t") != caret ||
        streep.substr(caret + 1, streep.size() - caret - 2).find_first_not_of('~') != std::string_view::npos)
        return false;
    // A long line is shown cut around the mark, never whole; a cut may
    // end a few bytes short, where a character would otherwise be split,
    // and the mark then ends with the part shown.
    if (b.regelTekst.size() > 200)
        return false;
    if (b.weggelaten > 0 || b.staartWeggelaten || b.tekenkolommen || b.regelTekst.size() > 100)
        return true;
    // A line shown whole and counted in bytes: the caret stands exactly
    // under the column, and the mark covers the columns asked for.
    const auto voor = static_cast<std::size_t>(b.kolom - 1);
    if (streep.size() != voor + static_cast<std::size_t>(b.lengte) + 1 || streep[voor] != '^')
        return false;
    for (std::size_t i = 0; i < voor; ++i)
        if (streep[i] != (i < b.regelTekst.size() && b.regelTekst[i] == '\t' ? '\t' : ' '))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tijdweg::Controle controle;
    // Limits in step with the instrumented build's speed: a hostile file
    // still reaches them and their findings, within the fuzzer's time.
    controle.grenzen.meesteBezettingen = 50'000;
    controle.grenzen.zoekwerk = 2'000'000;
    controle.grenzen.meesteParen = 20'000;
    // The drawing's limits as the reader's target has them.
    controle.grenzen.tekenwerk = std::uint64_t{1} << 16;
    controle.grenzen.tekenwerkPerByte = 16;
    // As tijdweg-render --check keeps them.
    controle.grenzen.meestePerSoort = 300;
    const std::vector<tijdweg::Bevinding> bevindingen =
        controle.controleerTekst(std::string_view(reinterpret_cast<const char*>(data), size));
    const tijdweg::Bevinding* vorige = nullptr;
    for (const tijdweg::Bevinding& b : bevindingen) {
        if (!isGoedeMelding(b, tijdweg::maakMelding(b, bestand)))
            __builtin_trap();
        if (vorige && std::tie(b.regel, b.kolom) < std::tie(vorige->regel, vorige->kolom))
            __builtin_trap();
        vorige = &b;
    }
    return 0;
}
