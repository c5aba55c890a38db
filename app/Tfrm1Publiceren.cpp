/*
 * Exports the picture to a PDF name or prints it, with both commands running inside metFoutvak.
 * Each does nothing without a bitmap or without its chooser, exportnaam or afdrukkeuze, whose
 * answer decides whether the work goes on.
 */
#include "app/Tfrm1.h"

#include "app/Publiceren.h"

#include <QFile>
#include <QPrinter>

namespace tijdweg {

// ---------------------------------------------------------------------------
// Publishing, by keyboard only.

void Tfrm1::exporteer()
{
    metFoutvak([this] {
        const Oppervlak* bitmap = diagram_->bitmap();
        if (!bitmap || !exportnaam)
            return;
        const QString voorstel = QFile::decodeName(QByteArray::fromStdString(diagram_->instellingen.bestandsNaam));
        // A file name "dag" is proposed as "dag.pdf"; an empty answer ends the export.
        const QString naam = exportnaam(voorstel + QStringLiteral(".pdf"));
        if (!naam.isEmpty())
            exporteerBeeld(*bitmap, gelezenPad_, naam);
    });
}

void Tfrm1::drukAf()
{
    metFoutvak([this] {
        if (!diagram_->bitmap() || !afdrukkeuze)
            return;
        QPrinter printer(QPrinter::HighResolution);
        // A day is wider than high: sideways unless the user turns it.
        const Oppervlak& bitmap = *diagram_->bitmap();
        // Set before afdrukkeuze runs, so that it is only a starting value.
        printer.setPageOrientation(bitmap.breedte() > bitmap.hoogte() ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
        printer.setDocName(QFile::decodeName(QByteArray::fromStdString(diagram_->omschrijving())));
        Paginering paginering;
        // The qualified name is needed: a bare drukAf would find this member, not the free
        // function.
        if (afdrukkeuze(printer, paginering))
            tijdweg::drukAf(printer, gelezenPad_, paginering);
    });
}

} // namespace tijdweg
