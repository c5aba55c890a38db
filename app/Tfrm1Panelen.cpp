#include "app/Tfrm1.h"

#include "app/Bestandskeuze.h"
#include "app/Publiceren.h"
#include "app/Tabelraster.h"
#include "app/Tfrm1Knopteksten.h"
#include "timetable/Fout.h"

#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace tijdweg {

namespace {

// The file's name without its last "." and what follows it.
QString zonderExtensie(const QString& naam)
{
    const qsizetype punt = naam.lastIndexOf(QLatin1Char('.'));
    return punt < 0 ? naam : naam.left(punt);
}

} // namespace

// ---------------------------------------------------------------------------
// The button that shows and hides the tables.

void Tfrm1::btnTempClick()
{
    const bool toon = btnTemp->text() == zichtbaar;
    if (toon) {
        grTrein->herlaad();
        grStation->herlaad();
    }
    grTrein->setVisible(toon);
    grStation->setVisible(toon);
    btnTemp->setText(toon ? onzichtbaar : zichtbaar);
    update();
}

// ---------------------------------------------------------------------------
// The open panel.

void Tfrm1::btnOpenClick()
{
    panOpen1->show();
    panOpen2->show();
}

void Tfrm1::cbDriveOpenChange()
{
    metFoutvak([this] {
        lbMapOpen->zetSchijf(cbDriveOpen->schijf());
        // A drive that cannot be read leaves the list where it was; the
        // drive box goes back to the drive the list shows.
        const QString schijf = Schijven::schijfVan(lbMapOpen->map());
        if (schijf != cbDriveOpen->schijf())
            cbDriveOpen->toonSchijf(schijf);
    });
}

void Tfrm1::lbMapOpenChange()
{
    metFoutvak([this] { lbFileOpen->zetMap(lbMapOpen->map()); });
}

void Tfrm1::btnCancelClick()
{
    panOpen1->hide();
    panOpen2->hide();
}

void Tfrm1::btnSelectClick()
{
    metFoutvak([this] {
        // "Open" is spent before the file is read, whatever the reading
        // brings: one timetable per run.
        btnOpen->setEnabled(false);
        btnBewaren->setEnabled(true);
        const QString pad = lbFileOpen->bestandsNaam();
        panOpen1->hide();
        panOpen2->hide();
        leesBestand(pad, Lezing::eerste);
    });
}

void Tfrm1::lbFileOpenDblClick()
{
    btnSelectClick();
}

// ---------------------------------------------------------------------------
// The save panel.

void Tfrm1::btnBewarenClick()
{
    metFoutvak([this] {
        panSave1->show();
        panSave2->show();
        cbDriveSave->zetSchijf(cbDriveOpen->schijf());
        lbMapSave->zetMap(lbMapOpen->map());
        lbFileSave->zetMap(lbFileOpen->map());
        fiSaveNaam->setText(QFile::decodeName(QByteArray::fromStdString(diagram_->instellingen.bestandsNaam)));
    });
}

void Tfrm1::cbDriveSaveChange()
{
    metFoutvak([this] {
        lbMapSave->zetSchijf(cbDriveSave->schijf());
        const QString schijf = Schijven::schijfVan(lbMapSave->map());
        if (schijf != cbDriveSave->schijf())
            cbDriveSave->toonSchijf(schijf);
    });
}

void Tfrm1::lbMapSaveChange()
{
    metFoutvak([this] { lbFileSave->zetMap(lbMapSave->map()); });
}

void Tfrm1::lbFileSaveChange()
{
    const int rij = lbFileSave->gekozen();
    if (rij >= 0 && rij < lbFileSave->count())
        fiSaveNaam->setText(zonderExtensie(lbFileSave->item(rij)->text()));
}

void Tfrm1::btnSaveCancelClick()
{
    panSave1->hide();
    panSave2->hide();
}

void Tfrm1::btnSaveSaveClick()
{
    metFoutvak([this] {
        // No directory is put in front: the name is resolved against the
        // current directory, which the save panel keeps on the directory it
        // shows.
        const std::string naam = QFile::encodeName(fiSaveNaam->text() + QStringLiteral(".bmp")).toStdString();
        if (const Oppervlak* bitmap = diagram_->bitmap()) {
            // The file system would cut such a name short and write another file.
            if (naam.find('\0') != std::string::npos)
                gooiAanmaakFout(naam);
            bewaarBmp(*bitmap, naam, schrijfgrens);
        }
        panSave1->hide();
        panSave2->hide();
    });
}

} // namespace tijdweg
