/*
 * Carries out the commands of tijdweg-render: drawing a timetable, checking it, and charting or
 * listing one station's use. A command checks its arguments and the input first, so a usage error
 * ends before any reading. The outcome of the reading then becomes an exit status that travels
 * along to the end, so the picture of a partly read file is written and still answers 1. The bytes
 * of that one reading are kept where messages, titles or conflicts need them. Pictures are written
 * through schrijf(), which turns a failed write into a message and status 1; running out of memory
 * passes on to the caller.
 */
#include "cli/Renderer.h"

#include "check/Bezettingsbeeld.h"
#include "check/Conflictmarkering.h"
#include "check/Controle.h"
#include "check/Dienstkaart.h"
#include "check/Lezing.h"
#include "check/Stationsgebruik.h"
#include "check/Tekst.h"
#include "cli/Paginageheugen.h"
#include "cli/Qtdeel.h"
#include "diagram/Bmp.h"
#include "diagram/Diagram.h"
#include "diagram/Svg.h"
#include "diagram/Tekening.h"
#include "glyphatlas/Atlas.h"
#include "timetable/Fout.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <filesystem>
#include <new>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace tijdweg {

namespace {

// Why a file cannot be read, in words, or empty when it can.
std::string waaromNietLeesbaar(const std::string& pad)
{
    // With an error_code these queries report trouble instead of throwing, and fopen below then
    // gives the reason.
    std::error_code ec;
    // This has to come before fopen, which on Linux opens a directory for reading without
    // complaint.
    if (std::filesystem::is_directory(pad, ec))
        return "is a directory";
    // Opening a named pipe could wait forever for a writer, so such a file is refused unopened. A
    // path that does not exist falls through, and errno after fopen gives its reason.
    if (std::filesystem::exists(pad, ec) && !std::filesystem::is_regular_file(pad, ec))
        return "not a plain file";
    std::FILE* bestand = std::fopen(pad.c_str(), "rb");
    if (!bestand)
        return std::strerror(errno);
    std::fclose(bestand);
    return {};
}

} // namespace

std::string Renderer::soort(const std::string& uitvoer)
{
    // Only the last extension counts, in either case: "dag.v2.PDF" gives "pdf", "dag.txt" gives an
    // empty string. A name that is nothing but ".png" has no extension for std::filesystem and is
    // empty too.
    const std::string extensie = std::filesystem::path(uitvoer).extension().string();
    std::string klein = extensie;
    // The parameter is an unsigned char because std::tolower is undefined for the negative values
    // a plain char can have.
    std::transform(klein.begin(), klein.end(), klein.begin(), [](unsigned char c) { return std::tolower(c); });
    if (klein == ".bmp")
        return "bmp";
    if (klein == ".png")
        return "png";
    if (klein == ".svg")
        return "svg";
    if (klein == ".pdf")
        return "pdf";
    return {};
}

int Renderer::controleer(const std::string& invoer, std::ostream& uit, bool alles)
{
    std::vector<Bevinding> bevindingen;
    if (const std::string reden = waaromNietLeesbaar(invoer); !reden.empty()) {
        fouten_ << "tijdweg-render: cannot open " << invoer << ": " << reden << '\n';
        return gebruiksfout;
    }
    Controle controleur;
    // With `alles` the limits of the checker stay as they were constructed.
    if (!alles)
        controleur.grenzen.meestePerSoort = meestePerSoort;
    // The file was readable a moment ago but is opened anew here, so this can still fail.
    if (!controleur.controleerBestand(invoer, bevindingen)) {
        fouten_ << "tijdweg-render: cannot open " << invoer << '\n';
        return gebruiksfout;
    }
    // Written in pieces of about a megabyte: with --all a large timetable
    // can have findings by the hundred thousand.
    std::string stuk;
    for (const Bevinding& b : bevindingen) {
        stuk += maakMelding(b, invoer);
        // The size is tested after appending, so a piece passes 1048576 bytes by at most one
        // message. What is left at the end goes out together with the notes below.
        if (stuk.size() > (1 << 20)) {
            uit.write(stuk.data(), static_cast<std::streamsize>(stuk.size()));
            stuk.clear();
        }
    }
    for (const Weglating& w : controleur.weggelaten)
        stuk += invoer + ": note: " + controle::metDuizendtallen(w.aantal) + " more findings like the one at line " +
                std::to_string(w.regel) + ", column " + std::to_string(w.kolom) +
                " are not shown; tijdweg-render --check --all shows them all\n";
    uit.write(stuk.data(), static_cast<std::streamsize>(stuk.size()));
    uit.flush();
    return bevindingen.empty() ? gelukt : fout;
}

// There is no default label, so a compiler can warn when a new kind of outcome is left out. The
// return after the switch covers a value outside the enumeration.
Afloop afloopVan(const Leesuitkomst& uitkomst)
{
    switch (uitkomst.soort) {
    case Leesuitkomst::Soort::getekend: return gelukt;
    case Leesuitkomst::Soort::nietsGetekend: return nietsGetekend;
    case Leesuitkomst::Soort::nietGeopend: return gebruiksfout;
    case Leesuitkomst::Soort::mislukt:
    case Leesuitkomst::Soort::geenGeheugen:
    case Leesuitkomst::Soort::anders: return fout;
    }
    return fout;
}

// The one place where a failed reading of a diagram is told. Callers only translate the outcome
// into a status and must not report it again.
Leesuitkomst Renderer::leesIn(Diagram& diagram, const std::string& invoer, std::string* inhoud)
{
    Leesuitkomst uitkomst = leesBestandIn(diagram, invoer, inhoud);
    switch (uitkomst.soort) {
    case Leesuitkomst::Soort::getekend:
    case Leesuitkomst::Soort::nietsGetekend: break;
    case Leesuitkomst::Soort::nietGeopend:
        fouten_ << "tijdweg-render: cannot open " << invoer << '\n';
        break;
    // A failure without a known place is told by its bare message, with no file or line in front.
    case Leesuitkomst::Soort::mislukt:
        // Told where it stands, as the checker places it, with its cause.
        if (uitkomst.plaats)
            fouten_ << plaatsMelding(uitkomst, invoer);
        else
            fouten_ << uitkomst.melding << '\n';
        break;
    // Thrown before the caller reaches its writing step, so an existing output file stays as it
    // was.
    case Leesuitkomst::Soort::geenGeheugen:
        // Nothing is written of a reading that ran out of memory.
        throw std::bad_alloc();
    case Leesuitkomst::Soort::anders:
        // The Qt module could not be loaded for a label.
        fouten_ << "tijdweg-render: " << uitkomst.melding << '\n';
        break;
    }
    return uitkomst;
}

int Renderer::zonderBeeld(const std::string& invoer, Afloop afloop)
{
    // A reading that failed has been told by leesIn() already, so its status goes back without a
    // second message. Both other outcomes become 3, also a reading that succeeded but left no
    // picture.
    if (afloop != gelukt && afloop != nietsGetekend)
        return afloop;
    fouten_ << "tijdweg-render: " << invoer
            << ": nothing was drawn (no blank line ends the station section), so no picture was written\n";
    return nietsGetekend;
}

int Renderer::render(const std::string& invoer, const std::string& uitvoer)
{
    // The order of these checks decides which message a user sees when several things are wrong:
    // the output's name first, then the page options, then the input.
    const std::string type = soort(uitvoer);
    if (type.empty()) {
        fouten_ << "tijdweg-render: " << uitvoer << ": the picture must be a .bmp, .png, .svg or .pdf file\n";
        return gebruiksfout;
    }
    if (type != "pdf" && (paginering_.metKop() || paginering_.liggend)) {
        fouten_ << "tijdweg-render: " << uitvoer
                << ": --page, --landscape, --hours-per-page and --title are for .pdf files only\n";
        return gebruiksfout;
    }
    if (const std::string reden = waaromNietLeesbaar(invoer); !reden.empty()) {
        fouten_ << "tijdweg-render: cannot open " << invoer << ": " << reden << '\n';
        return gebruiksfout;
    }
    if (type == "svg" || type == "pdf")
        return renderVector(invoer, uitvoer, type);

    // Labels come from the atlas; only a character it lacks loads Qt.
    Qtdeel qt;
    // The glyph source calls back into `qt`, and the diagram holds pointers to the glyph source
    // and the pixel memory. Locals are destroyed in reverse order, so each must be declared before
    // what uses it, and `qt` first of all.
    Atlasglyphbron glyphs(labelAtlas, [&qt]() -> Glyphbron& { return qt.glyphbron(); });
    Paginageheugen geheugen;
    Diagram diagram(&glyphs);
    diagram.zetPuntengeheugen(&geheugen);
    diagram.herstel();
    // The conflicts are found in the bytes of this one reading.
    std::string inhoud;
    // The bytes are asked for only when conflicts must be found in them. Only an input that could
    // not be opened stops here; a reading that failed halfway goes on with what it drew.
    const Afloop afloop = afloopVan(leesIn(diagram, invoer, conflicten_ ? &inhoud : nullptr));
    if (afloop == gebruiksfout)
        return afloop;

    const Oppervlak* bitmap = diagram.bitmap();
    if (!bitmap)
        return zonderBeeld(invoer, afloop);
    // The outlines go over the finished diagram, so this stands after the reading and before the
    // writing.
    markeerConflicten(diagram, inhoud);
    return schrijf(
        [&] {
            // A BMP is written without the Qt module, which is then loaded only if a label needed
            // it.
            if (type == "bmp")
                bewaarBmp(*bitmap, uitvoer);
            else
                qt.schrijfPng(*bitmap, uitvoer);
        },
        afloop);
}

void Renderer::markeerConflicten(Diagram& diagram, std::string_view inhoud)
{
    // The flag is tested and not whether `inhoud` is empty, because a PDF keeps the bytes for its
    // title even when no conflicts are asked for.
    if (!conflicten_)
        return;
    tekenConflicten(diagram, Controle().controleerTekst(inhoud));
}

// The status of the reading passes through unchanged when the write succeeds: 1 stays 1 after a
// partial picture. A failed write gives 1 whatever the reading gave. std::bad_alloc is no
// std::runtime_error and is not caught here.
int Renderer::schrijf(const std::function<void()>& uitvoer, int afloop)
{
    try {
        uitvoer();
    } catch (const Fout& f) {
        fouten_ << toonbareMelding(f.what()) << '\n';
        return fout;
    } catch (const std::runtime_error& f) {
        fouten_ << "tijdweg-render: " << f.what() << '\n';
        return fout;
    }
    return afloop;
}

int Renderer::renderVector(const std::string& invoer, const std::string& uitvoer, const std::string& type)
{
    // The diagram draws into a recording of its lines, bands and labels,
    // which the writers turn into paths and text.
    Tekening tekening;
    Diagram diagram(tekening);
    diagram.herstel();
    // In an SVG each service's paths carry its name; a PDF's title and the
    // conflicts come from the bytes of this one reading.
    Dienstbenamer benamer(diagram, &tekening);
    // Must be set before the reading, since the names are gathered while the services are read.
    if (type == "svg")
        diagram.zetLeeswaarnemer(&benamer);
    std::string inhoud;
    // The condition reads as (pdf or conflicts) ? bytes : none, because || binds tighter than ?:.
    const Afloop afloop = afloopVan(leesIn(diagram, invoer, type == "pdf" || conflicten_ ? &inhoud : nullptr));
    // `benamer` is declared after the diagram and so is destroyed before it; detaching it leaves
    // no pointer to a dead observer. The conflict outlines drawn later do not pass through it
    // either.
    diagram.zetLeeswaarnemer(nullptr);
    if (afloop == gebruiksfout)
        return afloop;
    if (!tekening.begonnen())
        return zonderBeeld(invoer, afloop);
    markeerConflicten(diagram, inhoud);
    Qtdeel qt;
    return schrijf(
        [&] {
            if (type == "svg") {
                bewaarSvg(tekening, uitvoer);
            } else {
                // A title from --title wins even when it is empty, since the test is whether one
                // was given. Only without it is the title taken from the file's bytes.
                const Paginaopdracht opdracht{
                    paginering_, paginering_.titel ? *paginering_.titel : titelVan(inhoud),
                    verdeelOverPaginas(tekening.grootte(), diagram.instellingen, paginering_.urenPerPagina)};
                qt.schrijfPdf(tekening, opdracht, uitvoer);
            }
        },
        afloop);
}

// An empty result means that the message has been written and the caller has only to return the
// usage status. A reading that broke off halfway is no such case: it comes back as a result with
// `fout` set, for meldLeesfout().
std::optional<Stationsgebruik> Renderer::leesStation(const std::string& code, const std::string& invoer,
                                                     std::string& inhoud)
{
    if (const std::string reden = waaromNietLeesbaar(invoer); !reden.empty()) {
        fouten_ << "tijdweg-render: cannot open " << invoer << ": " << reden << '\n';
        return std::nullopt;
    }
    std::optional<Stationsgebruik> gebruik = leesStationsgebruik(invoer, code, &inhoud);
    if (!gebruik) {
        fouten_ << "tijdweg-render: cannot open " << invoer << '\n';
        return std::nullopt;
    }
    // The known codes are listed so that a mistyped one can be corrected from the message alone.
    if (!gebruik->bekend) {
        fouten_ << "tijdweg-render: station '" << code << "' is not in the station list of " << invoer;
        if (gebruik->codes.empty()) {
            fouten_ << ", which has no stations\n";
        } else {
            fouten_ << "; its codes are:";
            for (const std::string& c : gebruik->codes)
                fouten_ << ' ' << c;
            fouten_ << '\n';
        }
        return std::nullopt;
    }
    return gebruik;
}

// The station's reading brings its failure along in `gebruik`. It is turned into the same kind of
// outcome as a diagram's, so that afloopVan() decides the status for both.
int Renderer::meldLeesfout(const Stationsgebruik& gebruik, const std::string& invoer, std::string_view inhoud)
{
    if (!gebruik.fout)
        return gelukt;
    // Told where it stands, as a failure while drawing the diagram is.
    const Leesuitkomst uitkomst = mislukteLezing(inhoud, *gebruik.fout, gebruik.foutstand);
    if (uitkomst.plaats)
        fouten_ << maakMelding(*uitkomst.plaats, invoer);
    else
        fouten_ << uitkomst.melding << '\n';
    return afloopVan(uitkomst);
}

int Renderer::lijstStation(const std::string& code, const std::string& invoer, std::ostream& uit)
{
    std::string inhoud;
    const std::optional<Stationsgebruik> gebruik = leesStation(code, invoer, inhoud);
    if (!gebruik)
        return gebruiksfout;
    // The failure is told before the table is written, and the table of what was read follows all
    // the same.
    const int afloop = meldLeesfout(*gebruik, invoer, inhoud);
    const std::string tekst = alsTabel(*gebruik);
    uit.write(tekst.data(), static_cast<std::streamsize>(tekst.size()));
    uit.flush();
    // Track 0 marks a stay for which no track was found. One such stay makes the status 1, even
    // after a reading without failure.
    const bool zonderSpoor = std::any_of(gebruik->verblijven.begin(), gebruik->verblijven.end(),
                                         [](const Spoorverblijf& v) { return v.spoor == 0; });
    return afloop != gelukt || zonderSpoor ? fout : gelukt;
}

int Renderer::station(const std::string& code, const std::string& invoer, const std::string& uitvoer)
{
    const std::string type = soort(uitvoer);
    if (type.empty()) {
        fouten_ << "tijdweg-render: " << uitvoer << ": the picture must be a .bmp, .png, .svg or .pdf file\n";
        return gebruiksfout;
    }
    std::string inhoud;
    const std::optional<Stationsgebruik> gebruik = leesStation(code, invoer, inhoud);
    if (!gebruik)
        return gebruiksfout;
    // Kept apart from the drawing, so that a chart of a partly read timetable is written and
    // schrijf() still returns 1.
    const int afloop = meldLeesfout(*gebruik, invoer, inhoud);
    return schrijf(
        [&] {
            if (type == "svg" || type == "pdf") {
                Tekening tekening;
                tekenBezetting(tekening, *gebruik);
                if (type == "svg") {
                    bewaarSvg(tekening, uitvoer);
                } else {
                    Qtdeel qt;
                    // The page division wants settings that a chart, unlike a diagram, does not
                    // have. They start from the defaults and take over the period the chart
                    // covers.
                    Instellingen instellingen;
                    instellingen.zetStandaard();
                    instellingen.beginMinuut = gebruik->beginMinuut;
                    instellingen.eindMinuut = gebruik->eindMinuut;
                    const Paginaopdracht opdracht{paginering_, paginering_.titel ? *paginering_.titel : code,
                                                  verdeelOverPaginas(tekening.grootte(), instellingen, 0)};
                    qt.schrijfPdf(tekening, opdracht, uitvoer);
                }
                return;
            }
            // As in render(), `qt` comes before the glyph source and the surface that depend on
            // it.
            Qtdeel qt;
            Atlasglyphbron glyphs(labelAtlas, [&qt]() -> Glyphbron& { return qt.glyphbron(); });
            Rastervlak vlak(&glyphs);
            tekenBezetting(vlak, *gebruik);
            if (type == "bmp")
                bewaarBmp(*vlak.bitmap(), uitvoer);
            else
                qt.schrijfPng(*vlak.bitmap(), uitvoer);
        },
        afloop);
}

} // namespace tijdweg
