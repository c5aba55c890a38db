#include "app/Tfrm1.h"

#include "app/Assenvlak.h"
#include "app/Beeldvak.h"
#include "app/Bestandskeuze.h"
#include "app/Tabelraster.h"
#include "app/Tekst.h"
#include "check/Controle.h"
#include "check/Lezing.h"
#include "timetable/Fout.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>


namespace tijdweg {

namespace {

// The one local timetable file among dropped things, or an empty string.
QString gesleeptBestand(const QMimeData* gegevens)
{
    if (!gegevens || !gegevens->hasUrls() || gegevens->urls().size() != 1)
        return {};
    const QUrl url = gegevens->urls().first();
    if (!url.isLocalFile())
        return {};
    const QString pad = url.toLocalFile();
    return pad.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ? pad : QString();
}

// Where the failure that ended the reading of `pad` stands, as
// tijdweg-render prints it: the place the checker gives it, the message as
// the box shows it, the line and a caret line, and its cause. Empty when it
// has no place.
QString foutplaatsVan(const Leesuitkomst& uitkomst, const std::string& pad)
{
    QString tekst = alsTekst(plaatsMelding(uitkomst, pad));
    while (tekst.endsWith(QLatin1Char('\n')))
        tekst.chop(1);
    return tekst;
}

// The picture is painted at most this often while a file is read.
constexpr int tekenMs = 16;

} // namespace

// ---------------------------------------------------------------------------
// Reading a file, and reading it again when it changes.

std::unique_ptr<Diagram> Tfrm1::maakDiagram()
{
    // A new diagram starts as the window's did: the settings at their
    // defaults and the empty start surface.
    auto diagram = std::make_unique<Diagram>(&glyphs_);
    diagram->herstel();
    return diagram;
}

void Tfrm1::zetHerteken(Diagram& diagram)
{
    // The picture shows each part soon after it is drawn: the frame, then
    // the blocks. A block of a large file takes well under a millisecond, so
    // painting after each one would cost far more than the drawing; the
    // picture is painted at most some sixty times a second instead.
    diagram.herteken = [this] {
        maakKaartVooraf();
        if (sindsGetekend_.isValid() && sindsGetekend_.elapsed() < tekenMs)
            return;
        toonDiagram();
        img->repaint();
        sindsGetekend_.start();
    };
}

void Tfrm1::wisselDiagram(std::unique_ptr<Diagram> nieuw)
{
    zetHerteken(*nieuw);
    img->zetDiagram(*nieuw);
    assen_->zetDiagram(*nieuw);
    grStation->zetTabel(nieuw->grStation());
    grTrein->zetTabel(nieuw->grTrein());
    diagram_->herteken = nullptr;
    diagram_ = std::move(nieuw);
}

void Tfrm1::leesBestand(const QString& pad, Lezing lezing)
{
    std::unique_ptr<Diagram> nieuw;
    // Another file starts at 1:1, its own picture.
    if (lezing != Lezing::opnieuw) {
        stand_.schaal.schaal = 1;
        vergeetKaart();
    }
    if (lezing == Lezing::ander)
        wisselDiagram(maakDiagram());
    else if (lezing == Lezing::opnieuw)
        nieuw = maakDiagram();
    Diagram& doel = nieuw ? *nieuw : *diagram_;

    // The state on disk before the reading: a change while it reads is
    // noticed, and read in its turn.
    const Bestandsstand stand = standVan(pad);
    const std::string bestand = QFile::encodeName(pad).toStdString();
    Gelezen gelezen{bestand, {}};
    sindsGetekend_.invalidate();
    leest_ = true;
    leesInhoud_ = &gelezen.inhoud;
    const Leesuitkomst uitkomst = leesBestandIn(doel, bestand, &gelezen.inhoud);
    leesInhoud_ = nullptr;
    leest_ = false;

    // Read again, the new picture replaces the old one in one step, where
    // the old one was scrolled to; so does the picture up to a failure.
    QScrollBar* horizontaal = schuifvlak_->horizontalScrollBar();
    QScrollBar* verticaal = schuifvlak_->verticalScrollBar();
    const int x = horizontaal->value();
    const int y = verticaal->value();
    if (nieuw)
        wisselDiagram(std::move(nieuw));
    gelezen_ = std::move(gelezen);
    naLezing();
    img->update();
    if (lezing == Lezing::opnieuw) {
        horizontaal->setValue(x);
        verticaal->setValue(y);
    }
    volgBestand(pad, stand);
    if (!uitkomst.melding.empty())
        toonFout(uitkomst.melding, foutplaatsVan(uitkomst, bestand));
}

Tfrm1::Bestandsstand Tfrm1::standVan(const QString& pad)
{
    Bestandsstand stand;
    struct stat gegevens {};
    if (pad.isEmpty() || ::stat(QFile::encodeName(pad).constData(), &gegevens) != 0 || !S_ISREG(gegevens.st_mode))
        return stand;
    stand.bestaat = true;
    stand.apparaat = gegevens.st_dev;
    stand.inode = gegevens.st_ino;
    stand.grootte = gegevens.st_size;
    stand.gewijzigd = gegevens.st_mtim.tv_sec * 1000000000LL + gegevens.st_mtim.tv_nsec;
    stand.veranderd = gegevens.st_ctim.tv_sec * 1000000000LL + gegevens.st_ctim.tv_nsec;
    return stand;
}

void Tfrm1::volgBestand(const QString& pad, const Bestandsstand& stand)
{
    if (pad.isEmpty())
        return;
    const QString volledig = QFileInfo(pad).absoluteFilePath();
    if (volledig != gevolgd_) {
        const QStringList oud = wachter_->files() + wachter_->directories();
        if (!oud.isEmpty())
            wachter_->removePaths(oud);
        gevolgd_ = volledig;
    }
    gelezenStand_ = stand;
    wapenWachter();
}

void Tfrm1::wapenWachter()
{
    // The watch on a file follows the file, not its name: after an editor
    // renamed a new file over it, or the old one aside, it watches the wrong
    // one or none. It is set afresh on the name each time. The directory's
    // watch sees a file come back, or be renamed over the old one.
    if (wachter_->files().contains(gevolgd_))
        wachter_->removePath(gevolgd_);
    if (QFileInfo(gevolgd_).isFile())
        wachter_->addPath(gevolgd_);
    const QString map = QFileInfo(gevolgd_).absolutePath();
    if (!wachter_->directories().contains(map) && QFileInfo(map).isDir())
        wachter_->addPath(map);
}

void Tfrm1::bestandVeranderd()
{
    if (gevolgd_.isEmpty())
        return;
    // Not while a box waits for its OK: the change is looked at after it.
    if (leest_ || foutvakOpen_) {
        wachttijd_->start();
        return;
    }
    wapenWachter();
    // Another file in the directory, or the same file saved with nothing
    // changed on disk, is not read again; a file that is gone keeps its last
    // picture until it comes back.
    const Bestandsstand nu = standVan(gevolgd_);
    if (nu.bestaat && nu != gelezenStand_) {
        const QString pad = gevolgd_;
        metFoutvak([&] { leesBestand(pad, Lezing::opnieuw); });
    }
    emit bestandBekeken();
}

void Tfrm1::zetVolgwachttijd(int ms)
{
    wachttijd_->setInterval(ms);
}

void Tfrm1::leesOpnieuw()
{
    if (gevolgd_.isEmpty() || leest_ || foutvakOpen_ || !standVan(gevolgd_).bestaat)
        return;
    wachttijd_->stop();
    const QString pad = gevolgd_;
    metFoutvak([&] { leesBestand(pad, Lezing::opnieuw); });
}

void Tfrm1::openBestand(const QString& pad)
{
    const QFileInfo info(pad);
    const Lezing lezing = btnOpen->isEnabled() ? Lezing::eerste : Lezing::ander;
    btnOpen->setEnabled(false);
    btnBewaren->setEnabled(true);
    panOpen1->hide();
    panOpen2->hide();
    // The panels go to the file's directory, as if it had been picked
    // there: "Bewaren" then offers to save beside it.
    metFoutvak([&] {
        lbMapOpen->zetMap(info.absolutePath());
        cbDriveOpen->toonSchijf(Schijven::schijfVan(lbMapOpen->map()));
    });
    metFoutvak([&] { leesBestand(info.absoluteFilePath(), lezing); });
}

void Tfrm1::dragEnterEvent(QDragEnterEvent* gebeurtenis)
{
    if (!gesleeptBestand(gebeurtenis->mimeData()).isEmpty())
        gebeurtenis->acceptProposedAction();
}

void Tfrm1::dropEvent(QDropEvent* gebeurtenis)
{
    const QString pad = gesleeptBestand(gebeurtenis->mimeData());
    if (pad.isEmpty())
        return;
    gebeurtenis->acceptProposedAction();
    // Opened once the drop has ended: an error box must not hold up the
    // program the file came from.
    QTimer::singleShot(0, this, [this, pad] { openBestand(pad); });
}

} // namespace tijdweg
