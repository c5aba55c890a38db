/*
 * Exports and prints the timetable that was read, and asks the user for the choices both need. A
 * PNG is saved from the bitmap already on hand, while SVG, PDF and paper are drawn by reading the
 * kept text again into a fresh Tekening. The PDF and the printer share the same division into
 * pages. The dialogs only collect choices; writing and printing are left to exporteerBeeld and
 * drukAf.
 */
#include "app/Publiceren.h"

#include "check/Dienstkaart.h"
#include "diagram/Diagram.h"
#include "diagram/Svg.h"
#include "qtglyph/Bestandsapparaat.h"
#include "qtglyph/Pdf.h"
#include "qtglyph/QtGlyphbron.h"
#include "qtglyph/Vectorschilder.h"
#include "timetable/Fout.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>

namespace tijdweg {

namespace {

Paginaopdracht opdrachtVoor(const Tekening& tekening, const Instellingen& instellingen, std::string_view inhoud,
                            const Paginering& paginering)
{
    // A title that is set wins, even an empty one; only an unset title falls back to the one in
    // the text.
    return Paginaopdracht{paginering, paginering.titel ? *paginering.titel : titelVan(inhoud),
                          verdeelOverPaginas(tekening.grootte(), instellingen, paginering.urenPerPagina)};
}

// The recording outlives the Diagram that made it: the Tekening keeps its address behind the
// pointer when an Opname is moved, and the settings are a copy.
struct Opname {
    std::unique_ptr<Tekening> tekening;
    Instellingen instellingen;
};

// With `benoemd`, each service's lines carry its name, as an SVG gives it.
Opname neemOp(const Gelezen& gelezen, bool benoemd = false)
{
    Opname opname{std::make_unique<Tekening>(), {}};
    Diagram diagram(*opname.tekening);
    diagram.herstel();
    // Declared after the diagram, so it is destroyed first; the diagram therefore has to let go of
    // it before this function ends.
    Dienstbenamer benamer(diagram, opname.tekening.get());
    if (benoemd)
        diagram.zetLeeswaarnemer(&benamer);
    try {
        diagram.leesTekstVan(gelezen.pad, gelezen.inhoud);
    } catch (const Fout&) {
        // The window showed this failure when the file was read.
    }
    diagram.zetLeeswaarnemer(nullptr);
    opname.instellingen = diagram.instellingen;
    return opname;
}

} // namespace

void exporteerBeeld(const Oppervlak& bitmap, const Gelezen& gelezen, const QString& naam, Schrijfgrens grens)
{
    const std::string bestand = QFile::encodeName(naam).toStdString();
    const QString soort = QFileInfo(naam).suffix().toLower();
    // Checked before anything is written, so a wrong extension leaves no file behind. The suffix
    // was lowered first, so "PLAN.PDF" passes.
    if (soort != QLatin1String("svg") && soort != QLatin1String("pdf") && soort != QLatin1String("png"))
        throw Fout(bestand + ": the picture must be a .svg, .pdf or .png file");
    // The file system would cut such a name short and write another file.
    if (bestand.find('\0') != std::string::npos)
        gooiAanmaakFout(bestand);
    if (soort == QLatin1String("png")) {
        bewaarPng(bitmap, bestand, grens);
        return;
    }
    const Opname opname = neemOp(gelezen, soort == QLatin1String("svg"));
    if (!opname.tekening->begonnen())
        return;
    if (soort == QLatin1String("svg")) {
        bewaarSvg(*opname.tekening, bestand, grens);
        return;
    }
    const Paginaopdracht opdracht = opdrachtVoor(*opname.tekening, opname.instellingen, gelezen.inhoud, {});
    bewaarViaApparaat(bestand, [&](QIODevice& uit) { return schrijfPdf(*opname.tekening, opdracht, uit); }, grens);
}

void drukAf(QPrinter& printer, const Gelezen& gelezen, const Paginering& paginering)
{
    const Opname opname = neemOp(gelezen);
    if (!opname.tekening->begonnen())
        return;
    // On paper every page carries its title and time range.
    Paginering opPapier = paginering;
    // Changed in a copy, so the caller's choice stays as it was.
    if (opPapier.papier == Papier::beeld)
        opPapier.papier = Papier::A4;
    tekenPaginas(printer, *opname.tekening, opdrachtVoor(*opname.tekening, opname.instellingen, gelezen.inhoud, opPapier),
                 false);
}

bool kiesAfdruk(QWidget* ouder, QPrinter& printer, Paginering& paginering)
{
    // The dialog sets up the printer itself; the paginering is touched only after the user
    // accepts.
    QPrintDialog dialoog(&printer, ouder);
    // Made without a parent, because setOptionTabs hands the tab to the dialog. Its window title
    // becomes the tab's label.
    auto* tab = new QWidget;
    tab->setWindowTitle(QStringLiteral("Pages"));
    auto* indeling = new QFormLayout(tab);
    auto* uren = new QSpinBox;
    uren->setRange(0, 48);
    // Shown in place of the lowest value, so 0 reads as "whole day".
    uren->setSpecialValueText(QStringLiteral("whole day"));
    uren->setValue(paginering.urenPerPagina);
    auto* titel = new QLineEdit;
    titel->setPlaceholderText(QStringLiteral("the timetable's own title"));
    indeling->addRow(QStringLiteral("Hours per page:"), uren);
    indeling->addRow(QStringLiteral("Title:"), titel);
    dialoog.setOptionTabs({tab});
    if (dialoog.exec() != QDialog::Accepted)
        return false;
    paginering.urenPerPagina = uren->value();
    // An empty field leaves the title as it came in; when that is unset, opdrachtVoor takes the
    // timetable's own.
    if (!titel->text().isEmpty())
        paginering.titel = titel->text().toStdString();
    return true;
}

QString kiesExportnaam(QWidget* ouder, const QString& voorstel)
{
    QFileDialog dialoog(ouder, QStringLiteral("Export"), voorstel);
    dialoog.setAcceptMode(QFileDialog::AcceptSave);
    dialoog.setNameFilters(
        {QStringLiteral("PDF (*.pdf)"), QStringLiteral("SVG (*.svg)"), QStringLiteral("PNG (*.png)")});
    // Matches the first filter, since filterSelected is not emitted for the filter shown at the
    // start.
    dialoog.setDefaultSuffix(QStringLiteral("pdf"));
    QObject::connect(&dialoog, &QFileDialog::filterSelected, &dialoog, [&dialoog](const QString& filter) {
        // In "PNG (*.png)" the "*." stands at 5, so mid(7) gives "png)" and chopping one character
        // leaves "png".
        dialoog.setDefaultSuffix(filter.mid(filter.indexOf(QLatin1String("*.")) + 2).chopped(1));
    });
    if (dialoog.exec() != QDialog::Accepted || dialoog.selectedFiles().isEmpty())
        return {};
    return dialoog.selectedFiles().first();
}

} // namespace tijdweg
