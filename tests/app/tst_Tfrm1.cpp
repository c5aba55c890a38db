// The viewer's window driven as a user drives it: start-up, the open panel,
// reading a file, the error box, the save panel, scrolling, and publishing
// by keyboard (Ctrl+E, Ctrl+P).

#include "Testopzet.h"

#include "app/Beeldvak.h"
#include "app/Bestandskeuze.h"
#include "app/Tabelraster.h"
#include "app/Tfrm1.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

using tijdweg::Bestandenlijst;
using tijdweg::Mappenlijst;
using tijdweg::Schijven;
using tijdweg::Paginering;
using tijdweg::Tfrm1;

namespace {

// Fails after the frame: a directive in the service section is applied, and
// its value does not fit a 32-bit integer.
const char* const foutBestand = "Fout na het kader\n"
                                "#begintijd=6:00\n"
                                "#eindtijd=7:00\n"
                                "\n"
                                "Ks 0\n"
                                "Mb 10\n"
                                "\n"
                                "#dpkm=99999999999\n"
                                "@ 0x0kR\n"
                                "Ks 6:05\n"
                                "Mb 6:20\n";

// 20 pixels a minute and 100 a kilometre: far larger than the window.
const char* const grootBestand = "#begintijd=6:00\n"
                                 "#eindtijd=8:00\n"
                                 "#dpkm=100\n"
                                 "#dphr=1200\n"
                                 "\n"
                                 "Ks 0\n"
                                 "Mb 12,5\n"
                                 "\n"
                                 "@ 0x0kR\n"
                                 "Ks 6:05\n"
                                 "Mb 7:20\n";

// A check that fails here returns from this helper only: the test is marked as failed, but its
// next statement still runs. The same holds for the other helpers that check. The file is closed
// on return, so its content can be read at once.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(pad));
    QCOMPARE(f.write(inhoud), inhoud.size());
}

// What stands at a save's target before it: "file" (holding `inhoud`),
// "readonly" (the same, not writable), "dir", or nothing.
void zetKlaar(const QString& pad, const QString& bestaand, const QByteArray& inhoud)
{
    if (bestaand == "file" || bestaand == "readonly")
        schrijf(pad, inhoud);
    // The content goes in first, because the permissions set here would refuse the write.
    if (bestaand == "readonly")
        QVERIFY(QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    if (bestaand == "dir")
        QVERIFY(QDir().mkdir(pad));
}

// A file that is missing or cannot be opened gives the same empty bytes as an empty file.
QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden and system entries are included, so that a leftover temporary file would show. Sorting by
// name makes two lists comparable with ==. Only the directory itself is listed, not what its
// subdirectories hold.
QStringList alles(const QString& map)
{
    return QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Pressing a hidden or disabled button counts as a failure, so a test cannot do what a user could
// not.
void klik(QWidget* knop)
{
    QVERIFY2(knop->isVisible() && knop->isEnabled(), qPrintable(knop->objectName()));
    QTest::mouseClick(knop, Qt::LeftButton);
}

// The middle of an entry in the viewport's coordinates, for a mouse click there. Scrolling comes
// first, since the rectangle of an entry out of view lies outside the viewport. An entry that is
// absent or found twice gives (-1, -1), which the callers check for.
QPoint regelMidden(QListWidget* lijst, const QString& tekst)
{
    const QList<QListWidgetItem*> gevonden = lijst->findItems(tekst, Qt::MatchExactly);
    if (gevonden.size() != 1)
        return {-1, -1};
    lijst->scrollToItem(gevonden.first());
    return lijst->visualItemRect(gevonden.first()).center();
}

// Highlights an entry of a list with the mouse.
void kies(QListWidget* lijst, const QString& tekst)
{
    const QPoint plek = regelMidden(lijst, tekst);
    QVERIFY2(plek.x() >= 0, qPrintable(tekst));
    // The entries are painted on the viewport, so the click goes there and not to the list itself.
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, plek);
}

// Finds its entry as kies does, and fails in the same way when there is not exactly one.
void dubbelklik(QListWidget* lijst, const QString& tekst)
{
    const QPoint plek = regelMidden(lijst, tekst);
    QVERIFY2(plek.x() >= 0, qPrintable(tekst));
    QTest::mouseDClick(lijst->viewport(), Qt::LeftButton, {}, plek);
}

// The entries from top to bottom, so comparing the result also checks the order.
QStringList teksten(const QListWidget* lijst)
{
    QStringList uit;
    for (int i = 0; i < lijst->count(); ++i)
        uit.append(lijst->item(i)->text());
    return uit;
}

} // namespace

// Drives one window per test, or per data row. init builds a fresh directory tree and a fresh
// window, cleanup takes both down again, so no test sees the files of another. The private slots
// are the tests; one whose name ends in _data supplies the rows for its namesake. Messages of the
// window are gathered in meldingen_, where an empty list means that nothing was reported.
class TestTfrm1 : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp_;
    // The root of the temporary tree, without symbolic links in its path. The tests compare paths
    // under it with the current directory, which the system reports in resolved form.
    QString wortel_;
    QString dienst_;  // the directory the program is started in
    // The current directory from before the first test, to which cleanup returns.
    QString beginmap_;
    std::unique_ptr<Tfrm1> frm_;
    // Title and text of each error the window reports, in step: entry i of the one belongs to
    // entry i of the other.
    QStringList titels_;
    QStringList meldingen_;

    QString pad(const QString& relatief) const { return wortel_ + QLatin1Char('/') + relatief; }

    // The picture tijdweg-render writes for a file, as BMP bytes.
    QByteArray renderBmp(const QString& invoer)
    {
        // The output goes to the root of the tree and is removed after reading, so it does not
        // turn up in a before-and-after listing of dienst_.
        const QString uit = pad(QStringLiteral("render.bmp"));
        QProcess render;
        render.start(QStringLiteral(TIJDWEG_RENDER), {invoer, uit});
        // Waits without a time limit. A program that does not start, crashes or returns an error
        // gives empty bytes, with its own message as a warning.
        if (!render.waitForFinished(-1) || render.exitStatus() != QProcess::NormalExit || render.exitCode() != 0) {
            qWarning() << "tijdweg-render:" << render.readAllStandardError();
            return {};
        }
        const QByteArray bytes = lees(uit);
        QFile::remove(uit);
        return bytes;
    }

    // What tijdweg-render writes for a file under `naam`, and its exit code.
    int render(const QStringList& argumenten)
    {
        QProcess render;
        render.start(QStringLiteral(TIJDWEG_RENDER), argumenten);
        // -1 stands for a program that did not start or did not end by itself, so it cannot be
        // taken for success.
        if (!render.waitForFinished(-1) || render.exitStatus() != QProcess::NormalExit)
            return -1;
        return render.exitCode();
    }

    // The pages of a PDF as pdftoppm rasterises them at 96 per inch.
    QList<QImage> paginas(const QString& pdf)
    {
        QProcess ppm;
        // pdftoppm puts a dash, the page number and .png after this stem. The pictures land beside
        // the PDF and are picked up from there.
        const QString stam = pdf + QStringLiteral("-pagina");
        ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), pdf, stam});
        QList<QImage> uit;
        // An empty list means failure, so a caller should check the number of pages before
        // comparing two lists.
        if (!ppm.waitForFinished(-1) || ppm.exitCode() != 0)
            return uit;
        const QFileInfo info(stam);
        // pdftoppm pads its page numbers to equal length, so the order by name is the order of the
        // pages.
        for (const QString& naam : QDir(info.path()).entryList({info.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name)) {
            // One pixel format for all, because QImage's == also looks at the format.
            uit.append(QImage(info.path() + '/' + naam).convertToFormat(QImage::Format_RGB32));
            QFile::remove(info.path() + '/' + naam);
        }
        return uit;
    }

    // A key of the window's own, pressed while it has the focus.
    void toets(Qt::Key toets)
    {
        // Ctrl is held with the key, so toets(Qt::Key_E) presses Ctrl+E. The window is made active
        // first and waited for, since a shortcut belongs to the active window.
        frm_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm_.get()));
        QTest::keyClick(frm_.get(), toets, Qt::ControlModifier);
    }

    // Open, highlight `bestand` (none when empty), Selecteer.
    void openBestand(const QString& bestand)
    {
        // Works once per window: after Selecteer the Open button is disabled, and klik would fail
        // on a second call.
        klik(frm_->btnOpen);
        if (!bestand.isEmpty())
            kies(frm_->lbFileOpen, bestand);
        klik(frm_->btnSelect);
    }

private slots:
    // Taken before init changes the current directory for the first time.
    void initTestCase() { beginmap_ = QDir::currentPath(); }

    void init()
    {
        tmp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp_->isValid());
        // The temporary directory may be reached through a link; the resolved path is what later
        // comparisons need.
        wortel_ = QFileInfo(tmp_->path()).canonicalFilePath();
        dienst_ = pad(QStringLiteral("A/dienst"));
        // mkpath makes the directories in between as well, so A and A/dienst come with it.
        QDir(wortel_).mkpath(QStringLiteral("A/dienst/sub"));
        QDir(wortel_).mkpath(QStringLiteral("B"));
        QVERIFY(QFile::copy(QStringLiteral(TIJDWEG_VOORBEELDEN "/voorbeeld.txt"), dienst_ + "/voorbeeld.txt"));
        schrijf(dienst_ + "/fout.txt", foutBestand);
        schrijf(dienst_ + "/groot.txt", grootBestand);
        schrijf(dienst_ + "/leeg.txt", {});
        // The two .bmp files are for the save panel's list. The second has a dot inside its name,
        // to tell cutting at the first dot from cutting at the last.
        schrijf(dienst_ + "/oud.bmp", "oude inhoud");
        schrijf(dienst_ + "/a.b.bmp", "a.b");
        schrijf(pad("B/elders.txt"), foutBestand);
        // Three drives: the root, A and B; C is listed but cannot be read.
        Schijven::zetLijst({QStringLiteral("/"), pad("A"), pad("B"), pad("C")});
        // Has to come before the window is made: the panels are expected to start in this
        // directory, as with a program started there.
        QVERIFY(QDir::setCurrent(dienst_));

        // One test object serves all tests, so the lists still hold what the previous one
        // gathered.
        titels_.clear();
        meldingen_.clear();
        frm_ = std::make_unique<Tfrm1>();
        // Set before the window is shown, so that errors during start-up are gathered too.
        frm_->foutvak = [this](const QString& titel, const QString& melding) {
            titels_.append(titel);
            meldingen_.append(melding);
        };
        frm_->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm_.get()));
    }

    void cleanup()
    {
        // The order matters. The window goes while its files still exist, the invented drives are
        // cleared, and the process leaves the tree before tmp_ deletes it; otherwise it would be
        // left standing in a directory that is gone.
        frm_.reset();
        Schijven::zetLijst({});
        QDir::setCurrent(beginmap_);
        tmp_.reset();
    }

    // The window as it is before the user touches anything. Later tests lean on these values, such
    // as Bewaren being disabled and 10 pixels per kilometre.
    void opstart()
    {
        QCOMPARE(frm_->windowTitle(), QStringLiteral("frm1"));
        QCOMPARE(frm_->activaties(), 1);
        QCOMPARE(frm_->frameGeometry().size(), QSize(908, 660));
        QVERIFY(frm_->panOpen1->isHidden());
        QVERIFY(frm_->panOpen2->isHidden());
        QVERIFY(frm_->panSave1->isHidden());
        QVERIFY(frm_->panSave2->isHidden());
        QVERIFY(frm_->labBestand->isHidden());
        QCOMPARE(frm_->labOmschrijving->text(), QString());
        QVERIFY(frm_->btnOpen->isEnabled());
        QVERIFY(!frm_->btnBewaren->isEnabled());
        // The focus arrives through the event loop, so this check is repeated until it holds or
        // time runs out.
        QTRY_COMPARE(frm_->focusWidget(), frm_->btnOpen);
        // The surface's size from the default settings, and no picture yet:
        // the image shows the window's face.
        QCOMPARE(frm_->img->geometry(), QRect(0, 26, 361, 401));
        QCOMPARE(frm_->img->mapTo(frm_.get(), QPoint(0, 0)), QPoint(0, 26));
        QVERIFY(frm_->diagram().bitmap() == nullptr);
        const QImage leeg = frm_->img->grab().toImage();
        // The point lies near the middle of the 361 by 401 image, well away from its edges.
        QCOMPARE(leeg.pixelColor(180, 200), frm_->palette().color(QPalette::Window));
        QVERIFY(!frm_->schuifvlak()->horizontalScrollBar()->isVisible());
        QVERIFY(!frm_->schuifvlak()->verticalScrollBar()->isVisible());
        QCOMPARE(frm_->diagram().instellingen.beginMinuut, 600);
        // The example file sets 20 here, which is how activerenGebeurtEenmaal tells the file's
        // settings from these.
        QCOMPARE(frm_->diagram().instellingen.pixelsPerKm, 10);
    }

    void indeling_data()
    {
        // One row per control, tagged with its object name. The place is relative to the parent,
        // and zichtbaar is the control's own state: the buttons in a closed panel count as
        // visible, though the panel hides them.
        QTest::addColumn<QString>("ouder");
        QTest::addColumn<QRect>("plaats");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("zichtbaar");
        // The width is 0 because the label is as wide as its text, which is empty at the start.
        QTest::newRow("labOmschrijving") << "klant" << QRect(376, 4, 0, 16) << "" << true;
        QTest::newRow("img") << "klant" << QRect(0, 26, 361, 401) << "" << true;
        QTest::newRow("labBestand") << "klant" << QRect(312, 6, 55, 13) << "Bestand :" << false;
        QTest::newRow("btnOpen") << "klant" << QRect(96, 0, 97, 25) << "Open" << true;
        QTest::newRow("btnBewaren") << "klant" << QRect(192, 0, 97, 25) << "Bewaren" << true;
        QTest::newRow("btnSysteem") << "klant" << QRect(752, 0, 97, 25) << "S    Systeem" << false;
        QTest::newRow("btnAfsluiten") << "klant" << QRect(0, 0, 97, 25) << "Afsluiten" << true;
        QTest::newRow("grStation") << "klant" << QRect(560, 400, 249, 89) << "" << false;
        QTest::newRow("grTrein") << "klant" << QRect(16, 384, 529, 209) << "" << false;
        QTest::newRow("btnTemp") << "klant" << QRect(664, 0, 75, 25) << "Zichtbaar" << false;
        QTest::newRow("panOpen1") << "klant" << QRect(96, 24, 465, 513) << "" << false;
        // The inner panel leaves the outer one showing around it: 4 pixels left and above, 465 - 4
        // - 458 = 3 on the right and 513 - 4 - 506 = 3 below.
        QTest::newRow("panOpen2") << "panOpen1" << QRect(4, 4, 458, 506) << "" << false;
        QTest::newRow("cbDriveOpen") << "panOpen2" << QRect(8, 8, 145, 19) << "" << true;
        QTest::newRow("lbMapOpen") << "panOpen2" << QRect(8, 32, 441, 161) << "" << true;
        QTest::newRow("btnSelect") << "panOpen2" << QRect(8, 472, 75, 25) << "Selecteer" << true;
        QTest::newRow("btnCancel") << "panOpen2" << QRect(88, 472, 75, 25) << "Cancel" << true;
        QTest::newRow("lbFileOpen") << "panOpen2" << QRect(8, 200, 441, 265) << "" << true;
        QTest::newRow("panSave1") << "klant" << QRect(192, 24, 465, 513) << "" << false;
        QTest::newRow("panSave2") << "panSave1" << QRect(4, 4, 458, 506) << "" << false;
        QTest::newRow("Label1") << "panSave2" << QRect(171, 477, 28, 13) << "Naam" << true;
        QTest::newRow("labSaveType") << "panSave2" << QRect(400, 477, 23, 13) << ".bmp" << true;
        QTest::newRow("cbDriveSave") << "panSave2" << QRect(8, 8, 145, 19) << "" << true;
        QTest::newRow("lbMapSave") << "panSave2" << QRect(8, 32, 441, 145) << "" << true;
        QTest::newRow("lbFileSave") << "panSave2" << QRect(8, 184, 433, 281) << "" << true;
        QTest::newRow("btnSaveSave") << "panSave2" << QRect(8, 472, 75, 25) << "Save" << true;
        QTest::newRow("btnSaveCancel") << "panSave2" << QRect(88, 472, 75, 25) << "Cancel" << true;
        // The field ends at 208 + 185 = 393, just before the label .bmp at 400, so the name reads
        // on into the extension that saving adds.
        QTest::newRow("fiSaveNaam") << "panSave2" << QRect(208, 472, 185, 21) << "" << true;
    }

    void indeling()
    {
        QFETCH(QString, ouder);
        QFETCH(QRect, plaats);
        QFETCH(QString, tekst);
        QFETCH(bool, zichtbaar);
        // The row's tag doubles as the object name to look for, so a misspelt tag fails as a
        // control that is not found.
        const QString naam = QString::fromLatin1(QTest::currentDataTag());
        const auto* besturing = frm_->findChild<QWidget*>(naam);
        QVERIFY(besturing);
        QCOMPARE(besturing->parentWidget()->objectName(), ouder);
        QCOMPARE(besturing->geometry(), plaats);
        // isHidden asks for the control's own state; isVisible would be false for whatever sits in
        // a closed panel.
        QCOMPARE(!besturing->isHidden(), zichtbaar);
        // The text is compared for buttons, labels and line edits. For other controls, such as the
        // lists and panels, that column is not read.
        if (const auto* knop = qobject_cast<const QAbstractButton*>(besturing))
            QCOMPARE(knop->text(), tekst);
        else if (const auto* lab = qobject_cast<const QLabel*>(besturing))
            QCOMPARE(lab->text(), tekst);
        else if (const auto* veld = qobject_cast<const QLineEdit*>(besturing))
            QCOMPARE(veld->text(), tekst);
    }

    void volgordeLettertypenEnKleuren()
    {
        // Controls created later lie on top: buttons, grids and panels cover
        // the labels and the image.
        QStringList volgorde;
        // children() gives the controls from the lowest to the topmost. A control added to the
        // window or raised later changes this list, even when it looks right on screen.
        for (const QObject* kind : frm_->btnOpen->parentWidget()->children())
            volgorde.append(kind->objectName());
        QCOMPARE(volgorde, (QStringList{"labOmschrijving", "img", "labBestand", "btnOpen", "btnBewaren",
                                        "btnSysteem", "btnAfsluiten", "grStation", "grTrein", "btnTemp",
                                        "panOpen1", "panSave1"}));

        const QFont venster = frm_->font();
        QCOMPARE(venster.family(), tijdweg::labelLettertype().family());
        // The pixel size is compared, not the point size, so the result does not hang on the
        // screen's resolution.
        QCOMPARE(venster.pixelSize(), 11);
        QVERIFY(!venster.bold());
        QCOMPARE(frm_->btnSelect->font().pixelSize(), 11);
        QCOMPARE(frm_->labOmschrijving->font().pixelSize(), 13);
        QVERIFY(!frm_->labOmschrijving->font().bold());
        QCOMPARE(frm_->labBestand->font().pixelSize(), 11);
        QVERIFY(frm_->labBestand->font().bold());

        // The dark outer panels show as a frame around the inner ones.
        klik(frm_->btnOpen);
        // Column 2 falls in the 4 pixels of the outer panel that stay uncovered. The point (200,
        // 200) is (196, 196) in the inner panel, between the directory list that ends at 32 + 161
        // = 193 and the file list that starts at 200, so it shows the panel's own face.
        const QImage open = frm_->panOpen1->grab().toImage();
        QCOMPARE(open.pixelColor(2, 200), frm_->palette().color(QPalette::ButtonText));
        QCOMPARE(open.pixelColor(200, 200), frm_->palette().color(QPalette::Window));
    }

    void tabvolgorde()
    {
        // The hidden and disabled controls are in the list too: the order is that of the whole
        // chain, not of the stops a user makes at a given moment.
        const QStringList verwacht{"btnOpen",     "btnBewaren", "btnSysteem", "btnAfsluiten", "cbDriveOpen",
                                   "lbMapOpen",   "btnSelect",  "btnCancel",  "lbFileOpen",   "cbDriveSave",
                                   "lbMapSave",   "lbFileSave", "btnSaveSave", "btnSaveCancel", "fiSaveNaam"};
        QStringList keten;
        QWidget* w = frm_->btnOpen;
        // The focus chain is a ring, so the walk ends when it is back at the button where it
        // began. Widgets that Tab does not stop at are passed over.
        do {
            if (w->focusPolicy() & Qt::TabFocus)
                keten.append(w->objectName());
            w = w->nextInFocusChain();
        } while (w != frm_->btnOpen);
        QCOMPARE(keten, verwacht);
    }

    void activerenGebeurtEenmaal()
    {
        openBestand(QStringLiteral("voorbeeld.txt"));
        // Start-up gives 10, so settings that were put back to their defaults would show in the
        // comparison below.
        QCOMPARE(frm_->diagram().instellingen.pixelsPerKm, 20);

        // Another window takes the focus and gives it back; the window is
        // hidden and shown again: the settings of the file stay.
        QWidget ander;
        ander.show();
        ander.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ander));
        frm_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm_.get()));
        frm_->hide();
        frm_->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm_.get()));
        // Still the one activation of start-up, after losing the focus, getting it back, and being
        // hidden and shown.
        QCOMPARE(frm_->activaties(), 1);
        QCOMPARE(frm_->diagram().instellingen.pixelsPerKm, 20);
        QVERIFY(!frm_->labBestand->isHidden());
        QCOMPARE(frm_->labOmschrijving->text(), QStringLiteral("voorbeeld.txt"));
    }

    void openAnnuleerOpen()
    {
        klik(frm_->btnOpen);
        QVERIFY(frm_->panOpen1->isVisible());
        QVERIFY(frm_->panOpen2->isVisible());
        QCOMPARE(frm_->lbMapOpen->map(), dienst_);
        // Only the .txt files are listed, though oud.bmp and a.b.bmp lie in the same directory.
        QCOMPARE(teksten(frm_->lbFileOpen),
                 (QStringList{"fout.txt", "groot.txt", "leeg.txt", "voorbeeld.txt"}));
        QCOMPARE(frm_->lbFileOpen->gekozen(), -1);

        // Open while the panel shows changes nothing.
        kies(frm_->lbFileOpen, QStringLiteral("leeg.txt"));
        klik(frm_->btnOpen);
        // leeg.txt is number 2 counted from 0, after fout.txt and groot.txt. A list that had been
        // loaded again would give -1.
        QCOMPARE(frm_->lbFileOpen->gekozen(), 2);

        // A directory opened in the panel is the current directory, even
        // when the panel is then cancelled.
        dubbelklik(frm_->lbMapOpen, QStringLiteral("sub"));
        QCOMPARE(frm_->lbMapOpen->map(), dienst_ + "/sub");
        QCOMPARE(frm_->lbFileOpen->map(), dienst_ + "/sub");
        // The directory sub is empty, so the list must have been loaded anew and not kept its four
        // files.
        QCOMPARE(frm_->lbFileOpen->count(), 0);
        QCOMPARE(QDir::currentPath(), dienst_ + "/sub");
        klik(frm_->btnCancel);
        QVERIFY(frm_->panOpen1->isHidden());
        QVERIFY(frm_->panOpen2->isHidden());
        QVERIFY(frm_->btnOpen->isEnabled());
        QVERIFY(!frm_->btnBewaren->isEnabled());
        // Cancel does not go back to the directory the panel was opened in, and opening the panel
        // again starts from here.
        QCOMPARE(QDir::currentPath(), dienst_ + "/sub");
        QVERIFY(frm_->diagram().bitmap() == nullptr);

        klik(frm_->btnOpen);
        QVERIFY(frm_->panOpen1->isVisible());
        QCOMPARE(frm_->lbMapOpen->map(), dienst_ + "/sub");
        // The drive is the listed one that holds the directory: A, although the root / is listed
        // too and also contains it.
        QCOMPARE(frm_->cbDriveOpen->schijf(), pad("A"));

        // Enter on an entry of the path goes up again.
        frm_->lbMapOpen->setFocus();
        // Row 1 is the entry for dienst, the parent of the open directory sub.
        frm_->lbMapOpen->setCurrentRow(1);
        QTest::keyClick(frm_->lbMapOpen, Qt::Key_Return);
        QCOMPARE(frm_->lbMapOpen->map(), dienst_);
        QCOMPARE(QDir::currentPath(), dienst_);
        QCOMPARE(frm_->lbFileOpen->count(), 4);
        QVERIFY(meldingen_.isEmpty());
    }

    void selecteer_data()
    {
        // Each row gives the file to highlight, whether it is deleted before Selecteer, the name
        // then shown, whether there is a picture, and the error reported, empty for none.
        QTest::addColumn<QString>("bestand");
        QTest::addColumn<bool>("verdwijnt");
        QTest::addColumn<QString>("omschrijving");
        QTest::addColumn<bool>("getekend");
        QTest::addColumn<QString>("melding");
        // Selecteer without a choice is no error: a lone dot is shown as the name and there is no
        // picture.
        QTest::newRow("nothing highlighted") << "" << false << "." << false << "";
        // Shows the same result as the empty file below: a file that cannot be read gives no
        // message.
        QTest::newRow("a file that has gone") << "leeg.txt" << true << "leeg.txt" << false << "";
        QTest::newRow("an empty file") << "leeg.txt" << false << "leeg.txt" << false << "";
        QTest::newRow("the example") << "voorbeeld.txt" << false << "voorbeeld.txt" << true << "";
        // The frame is drawn before the faulty directive is reached, so there is both a picture
        // and a message. The message quotes the value as it stands in the file.
        QTest::newRow("a failure after the frame")
            << "fout.txt" << false << "fout.txt" << true << "'99999999999' is not a valid integer value.";
    }

    void selecteer()
    {
        QFETCH(QString, bestand);
        QFETCH(bool, verdwijnt);
        QFETCH(QString, omschrijving);
        QFETCH(bool, getekend);
        QFETCH(QString, melding);

        klik(frm_->btnOpen);
        if (!bestand.isEmpty())
            kies(frm_->lbFileOpen, bestand);
        // Deleted after it was highlighted, so the list still offers a file that no longer exists.
        if (verdwijnt)
            QVERIFY(QFile::remove(dienst_ + '/' + bestand));
        klik(frm_->btnSelect);

        // Whatever the reading brought: Open is spent, Bewaren usable, the
        // panel closed, the file's name shown.
        QVERIFY(!frm_->btnOpen->isEnabled());
        QVERIFY(frm_->btnBewaren->isEnabled());
        QVERIFY(frm_->panOpen1->isHidden());
        QVERIFY(frm_->panOpen2->isHidden());
        QVERIFY(!frm_->labBestand->isHidden());
        QCOMPARE(frm_->labOmschrijving->text(), omschrijving);
        // The label grows with its text, which starts at width 0.
        QCOMPARE(frm_->labOmschrijving->width(),
                 frm_->labOmschrijving->fontMetrics().horizontalAdvance(omschrijving));
        // baseName stops at the first dot, so voorbeeld.txt gives voorbeeld, and no choice gives
        // an empty name.
        QCOMPARE(frm_->diagram().instellingen.bestandsNaam, QFileInfo(bestand).baseName().toStdString());
        QCOMPARE(frm_->diagram().bitmap() != nullptr, getekend);
        if (melding.isEmpty()) {
            QVERIFY(meldingen_.isEmpty());
        } else {
            QCOMPARE(meldingen_, QStringList{melding});
            // The title of the error box is not that of the window, which is frm1.
            QCOMPARE(titels_, QStringList{QStringLiteral("tst_tfrm1")});
        }
        // The program goes on: the save panel can be used.
        klik(frm_->btnBewaren);
        QVERIFY(frm_->panSave1->isVisible());
    }

    void dubbelklikOpBestand()
    {
        // A double click does the work of highlighting and Selecteer together, so the same end
        // state is expected as in selecteer.
        klik(frm_->btnOpen);
        dubbelklik(frm_->lbFileOpen, QStringLiteral("voorbeeld.txt"));
        QVERIFY(!frm_->btnOpen->isEnabled());
        QVERIFY(frm_->btnBewaren->isEnabled());
        QVERIFY(frm_->panOpen1->isHidden());
        QCOMPARE(frm_->labOmschrijving->text(), QStringLiteral("voorbeeld.txt"));
        QVERIFY(frm_->diagram().bitmap() != nullptr);
        // The column comes first and then the row: the first station stands in row 1. The grids'
        // models, used in tabellenTonenEnVerbergen, take the row first.
        QCOMPARE(frm_->diagram().grStation().cel(0, 1), std::string("Ks"));
    }

    void beeldIsWatTijdwegRenderTekent()
    {
        openBestand(QStringLiteral("voorbeeld.txt"));
        // The separate program draws the same file, and window and program must agree to the
        // pixel.
        const QByteArray bmp = renderBmp(dienst_ + "/voorbeeld.txt");
        QVERIFY(!bmp.isEmpty());
        const QImage verwacht = QImage::fromData(bmp, "BMP").convertToFormat(QImage::Format_RGB32);
        QVERIFY(!verwacht.isNull());
        // The image control is exactly the picture's size and shows it one
        // to one from its top-left corner.
        QCOMPARE(frm_->img->size(), verwacht.size());
        QCOMPARE(frm_->img->pos(), QPoint(0, 26));
        // Both pictures are brought to RGB32, so that == compares colours and not ways of storing
        // them.
        const QImage getoond = frm_->img->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(getoond.size(), verwacht.size());
        QVERIFY(getoond == verwacht);
        // The picture is a real diagram, not a blank one.
        QVERIFY(verwacht.pixelColor(100, 24) != QColor(Qt::white) || verwacht.pixelColor(101, 24) != QColor(Qt::white));
    }

    void tabellenTonenEnVerbergen()
    {
        openBestand(QStringLiteral("voorbeeld.txt"));
        QCOMPARE(frm_->btnTemp->text(), QStringLiteral("Zichtbaar"));
        frm_->btnTemp->click();  // the button is hidden; no user can reach it
        // The caption changes with each press and tells which state the grids are in; a window
        // just started has the other one.
        QCOMPARE(frm_->btnTemp->text(), QStringLiteral("Onzichtbaar"));
        QVERIFY(frm_->grStation->isVisible());
        QVERIFY(frm_->grTrein->isVisible());
        // The grids show the tables' text cells: stations from row 1; the
        // last block with its header in row 0 and its train lines from row 2.
        const QAbstractItemModel* stations = frm_->grStation->model();
        QCOMPARE(stations->columnCount(), 4);
        // Row 0 and the four rows after it.
        QCOMPARE(stations->rowCount(), 5);
        QCOMPARE(stations->index(2, 0).data().toString(), QStringLiteral("Lw"));
        // The cell holds the text from the file, decimal comma included, not a number written out
        // again.
        QCOMPARE(stations->index(4, 1).data().toString(), QStringLiteral("12,5"));
        QCOMPARE(stations->index(4, 3).data().toString(), QStringLiteral("-"));
        const QAbstractItemModel* treinen = frm_->grTrein->model();
        QCOMPARE(treinen->index(0, 1).data().toString(), QStringLiteral("@"));
        QCOMPARE(treinen->index(2, 1).data().toString(), QStringLiteral("Ks"));
        QCOMPARE(treinen->index(3, 1).data().toString(), QStringLiteral("Mb"));

        frm_->btnTemp->click();
        QCOMPARE(frm_->btnTemp->text(), QStringLiteral("Zichtbaar"));
        QVERIFY(frm_->grStation->isHidden());
        QVERIFY(frm_->grTrein->isHidden());
    }

    void schijfWisselen()
    {
        klik(frm_->btnOpen);
        // The drive that cannot be read is offered as well; that shows only when it is chosen.
        QCOMPARE(frm_->cbDriveOpen->count(), 4);
        QCOMPARE(frm_->cbDriveOpen->itemText(0), QStringLiteral("/"));
        QCOMPARE(frm_->cbDriveOpen->currentText(), pad("A"));
        dubbelklik(frm_->lbMapOpen, QStringLiteral("sub"));

        frm_->cbDriveOpen->setFocus();
        // The key moves the choice one entry down, from A to B, and the directory list, the file
        // list and the current directory must all follow.
        QTest::keyClick(frm_->cbDriveOpen, Qt::Key_Down);
        QCOMPARE(frm_->cbDriveOpen->schijf(), pad("B"));
        QCOMPARE(frm_->lbMapOpen->map(), pad("B"));
        QCOMPARE(teksten(frm_->lbFileOpen), QStringList{"elders.txt"});
        QCOMPARE(QDir::currentPath(), pad("B"));

        // Back on A: the directory last opened there.
        QTest::keyClick(frm_->cbDriveOpen, Qt::Key_Up);
        // Each drive keeps its own last directory: A comes back in sub, not at its top.
        QCOMPARE(frm_->lbMapOpen->map(), dienst_ + "/sub");
        QCOMPARE(QDir::currentPath(), dienst_ + "/sub");

        // A drive that cannot be read: both lists stay, no error box.
        QTest::keyClick(frm_->cbDriveOpen, Qt::Key_Down);
        // The first press goes from A to B, this one on to C, which does not exist. The choice
        // falls back to B, so drive and lists still agree.
        QTest::keyClick(frm_->cbDriveOpen, Qt::Key_Down);
        QCOMPARE(frm_->lbMapOpen->map(), pad("B"));
        QCOMPARE(frm_->lbFileOpen->map(), pad("B"));
        QCOMPARE(frm_->cbDriveOpen->schijf(), pad("B"));
        QCOMPARE(QDir::currentPath(), pad("B"));
        QVERIFY(meldingen_.isEmpty());

        // The save panel follows the open panel's drive and directory.
        kies(frm_->lbFileOpen, QStringLiteral("elders.txt"));
        // This file fails after its frame and so reports an error. The check that nothing was
        // reported therefore stands before this step.
        klik(frm_->btnSelect);
        klik(frm_->btnBewaren);
        QCOMPARE(frm_->cbDriveSave->schijf(), pad("B"));
        QCOMPARE(frm_->lbMapSave->map(), pad("B"));
        QCOMPARE(frm_->lbFileSave->map(), pad("B"));
        QCOMPARE(frm_->fiSaveNaam->text(), QStringLiteral("elders"));
    }

    void schuiven()
    {
        // Two hours at 20 pixels a minute make 2400 pixels and 12,5 km at 100 make 1250, against a
        // window of 908 by 660, so both scroll bars are needed.
        openBestand(QStringLiteral("groot.txt"));
        QScrollBar* horizontaal = frm_->schuifvlak()->horizontalScrollBar();
        QScrollBar* verticaal = frm_->schuifvlak()->verticalScrollBar();
        // The bars appear when the layout has been worked out in the event loop, hence the retry.
        QTRY_VERIFY(horizontaal->isVisible());
        QTRY_VERIFY(verticaal->isVisible());
        // The whole diagram can be reached.
        QCOMPARE(horizontaal->maximum() + frm_->schuifvlak()->viewport()->width(), frm_->img->width());
        // The scrolled height includes the 26 pixels of the button row above the image.
        QCOMPARE(verticaal->maximum() + frm_->schuifvlak()->viewport()->height(), 26 + frm_->img->height());

        // The image moves; the button row and the file label stay at the
        // top of the window, and come back to their places at rest.
        horizontaal->setValue(200);
        verticaal->setValue(100);
        // Measured in the window, the image's corner moves from (0, 26) to (-200, -74).
        QTRY_COMPARE(frm_->img->mapTo(frm_.get(), QPoint(0, 0)), QPoint(-200, 26 - 100));
        // The buttons share their parent with the image that moves. mapTo shows where the user
        // sees them; pos(), used after scrolling back, shows their place in that parent.
        QCOMPARE(frm_->btnOpen->mapTo(frm_.get(), QPoint(0, 0)), QPoint(96, 0));
        QCOMPARE(frm_->labOmschrijving->mapTo(frm_.get(), QPoint(0, 0)), QPoint(376, 4));
        QVERIFY(frm_->btnOpen->isVisible());
        horizontaal->setValue(0);
        verticaal->setValue(0);
        QCOMPARE(frm_->btnOpen->pos(), QPoint(96, 0));
        QCOMPARE(frm_->labOmschrijving->pos(), QPoint(376, 4));
    }

    void afsluitenMetOpenPaneel()
    {
        klik(frm_->btnOpen);
        klik(frm_->btnAfsluiten);
        // Closing may take a turn of the event loop. An open panel must neither hold it up nor
        // cause a message.
        QTRY_VERIFY(!frm_->isVisible());
        QVERIFY(meldingen_.isEmpty());
    }

    // Follows the save panel through three openings: a save in another directory, a return to the
    // open panel's directory, and a cancel that writes nothing.
    void bewarenNeemtOpenpaneelOver()
    {
        openBestand(QStringLiteral("voorbeeld.txt"));
        klik(frm_->btnBewaren);
        QVERIFY(frm_->panSave1->isVisible());
        QVERIFY(frm_->panSave2->isVisible());
        QCOMPARE(frm_->cbDriveSave->schijf(), pad("A"));
        QCOMPARE(frm_->lbMapSave->map(), dienst_);
        // This panel lists the .bmp files, where the open panel lists the .txt files of the same
        // directory.
        QCOMPARE(teksten(frm_->lbFileSave), (QStringList{"a.b.bmp", "oud.bmp"}));
        QCOMPARE(frm_->lbFileSave->gekozen(), -1);
        QCOMPARE(frm_->fiSaveNaam->text(), QStringLiteral("voorbeeld"));
        QCOMPARE(QDir::currentPath(), dienst_);

        // Another directory in the panel: Save writes there.
        dubbelklik(frm_->lbMapSave, QStringLiteral("sub"));
        QCOMPARE(QDir::currentPath(), dienst_ + "/sub");
        QCOMPARE(frm_->lbFileSave->map(), dienst_ + "/sub");
        // keyClicks types at the cursor, so the suggested name has to go first or it would become
        // part of the new one.
        frm_->fiSaveNaam->clear();
        QTest::keyClicks(frm_->fiSaveNaam, QStringLiteral("hier"));
        klik(frm_->btnSaveSave);
        QVERIFY(frm_->panSave1->isHidden());
        QVERIFY(QFileInfo(dienst_ + "/sub/hier.bmp").isFile());

        // "Bewaren" again: back to the open panel's directory and name; the
        // new file does not show in a list that did not reload.
        klik(frm_->btnBewaren);
        // The choice of sub is not remembered: each press of Bewaren copies the open panel's
        // directory and name.
        QCOMPARE(frm_->lbMapSave->map(), dienst_);
        QCOMPARE(frm_->fiSaveNaam->text(), QStringLiteral("voorbeeld"));
        QCOMPARE(QDir::currentPath(), dienst_);

        // Pressed while the panel shows, it replaces a typed name; Cancel
        // only hides the panel.
        QTest::keyClicks(frm_->fiSaveNaam, QStringLiteral("-2"));
        // Bewaren stays enabled while its panel shows, which klik checks as well.
        klik(frm_->btnBewaren);
        QCOMPARE(frm_->fiSaveNaam->text(), QStringLiteral("voorbeeld"));
        klik(frm_->btnSaveCancel);
        QVERIFY(frm_->panSave1->isHidden());
        QVERIFY(frm_->panSave2->isHidden());
        QCOMPARE(QDir::currentPath(), dienst_);
        // Neither the second press of Bewaren nor Cancel saved under the suggested name.
        QVERIFY(!QFileInfo::exists(dienst_ + "/voorbeeld.bmp"));
    }

    // The field takes the name of a file when another file becomes highlighted, not on each click
    // in the list.
    void naamveldVolgtDeKeuze()
    {
        openBestand(QStringLiteral("voorbeeld.txt"));
        klik(frm_->btnBewaren);
        kies(frm_->lbFileSave, QStringLiteral("oud.bmp"));
        QCOMPARE(frm_->fiSaveNaam->text(), QStringLiteral("oud"));
        kies(frm_->lbFileSave, QStringLiteral("a.b.bmp"));
        // Only the last extension is cut, so a.b.bmp gives a.b and not a.
        QCOMPARE(frm_->fiSaveNaam->text(), QStringLiteral("a.b"));
        // Typed over, a click on the highlighted file does not bring it back;
        // another file does.
        frm_->fiSaveNaam->clear();
        QTest::keyClicks(frm_->fiSaveNaam, QStringLiteral("eigen"));
        // The file is highlighted already, so the click changes nothing and the typed name stays.
        kies(frm_->lbFileSave, QStringLiteral("a.b.bmp"));
        QCOMPARE(frm_->fiSaveNaam->text(), QStringLiteral("eigen"));
        kies(frm_->lbFileSave, QStringLiteral("oud.bmp"));
        QCOMPARE(frm_->fiSaveNaam->text(), QStringLiteral("oud"));
        // A reload highlights nothing and leaves the field alone.
        dubbelklik(frm_->lbMapSave, QStringLiteral("sub"));
        // sub has no files, so the list is empty after loading, yet the name in the field is kept.
        QCOMPARE(frm_->fiSaveNaam->text(), QStringLiteral("oud"));
    }

    void bewaren_data()
    {
        // An empty message marks a save that must succeed; the other rows must fail and leave the
        // directory as it was.
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("bestaand");  // what lies at the target before: "", file, readonly, dir
        QTest::addColumn<qint64>("grens");      // bytes after which the write fails, -1: none
        QTest::addColumn<QString>("doel");
        QTest::addColumn<QString>("melding");
        QTest::newRow("the file's own name") << "voorbeeld" << "" << qint64(-1) << "voorbeeld.bmp" << "";
        // A typed extension does not count as one: plan.bmp becomes plan.bmp.bmp.
        QTest::newRow(".bmp is always added") << "plan.bmp" << "" << qint64(-1) << "plan.bmp.bmp" << "";
        // An empty name is accepted and gives a file named just .bmp, which alles lists because it
        // includes hidden entries.
        QTest::newRow("empty name") << "" << "" << qint64(-1) << ".bmp" << "";
        QTest::newRow("an existing file is replaced") << "oud" << "file" << qint64(-1) << "oud.bmp" << "";
        // The name may hold a path, taken from the current directory; the directory must exist, as
        // the row with nergens shows.
        QTest::newRow("a path in the name") << "sub/elders" << "" << qint64(-1) << "sub/elders.bmp" << "";
        QTest::newRow("read-only target")
            << "slot" << "readonly" << qint64(-1) << "slot.bmp" << "Cannot create file slot.bmp.";
        QTest::newRow("a directory as target")
            << "map" << "dir" << qint64(-1) << "map.bmp" << "Cannot create file map.bmp.";
        QTest::newRow("a directory that does not exist")
            << "nergens/x" << "" << qint64(-1) << "nergens/x.bmp" << "Cannot create file nergens/x.bmp.";
        // The limit of 100 bytes is reached partway through the picture, after the target could be
        // opened. The old file must survive that.
        QTest::newRow("the disk fills up") << "vol" << "file" << qint64(100) << "vol.bmp" << "Stream write error.";
        // The same failure with nothing at the target, so there no file at all may be left behind.
        QTest::newRow("the disk fills up on a new file")
            << "nieuw" << "" << qint64(1000) << "nieuw.bmp" << "Stream write error.";
    }

    void bewaren()
    {
        QFETCH(QString, naam);
        QFETCH(QString, bestaand);
        QFETCH(qint64, grens);
        QFETCH(QString, doel);
        QFETCH(QString, melding);

        const QString doelpad = dienst_ + '/' + doel;
        const QByteArray oud("oude inhoud");
        // The target is laid out before the listings are taken, so they already include it and
        // must match exactly after a failed save.
        zetKlaar(doelpad, bestaand, oud);
        const QStringList ervoor = alles(dienst_);
        const QStringList ervoorSub = alles(dienst_ + "/sub");

        openBestand(QStringLiteral("voorbeeld.txt"));
        // A row with -1 leaves the window's own limit untouched.
        if (grens >= 0)
            frm_->schrijfgrens.bytes = static_cast<std::size_t>(grens);
        klik(frm_->btnBewaren);
        frm_->fiSaveNaam->clear();
        QTest::keyClicks(frm_->fiSaveNaam, naam);
        // Makes sure the name arrived as typed, so that a wrong target below cannot be blamed on
        // the keys.
        QCOMPARE(frm_->fiSaveNaam->text(), naam);
        klik(frm_->btnSaveSave);

        if (melding.isEmpty()) {
            QVERIFY(meldingen_.isEmpty());
            QVERIFY(frm_->panSave1->isHidden());
            // The same bytes tijdweg-render writes for the same file.
            QCOMPARE(lees(doelpad), renderBmp(dienst_ + "/voorbeeld.txt"));
        } else {
            QCOMPARE(meldingen_, QStringList{melding});
            QCOMPARE(titels_, QStringList{QStringLiteral("tst_tfrm1")});
            // After a failure the panel stays open, where a successful save closes it, so another
            // name can be tried.
            QVERIFY(frm_->panSave1->isVisible());
            QVERIFY(frm_->panSave2->isVisible());
            // Nothing changed on disk: no half file, no temporary file.
            QCOMPARE(alles(dienst_), ervoor);
            QCOMPARE(alles(dienst_ + "/sub"), ervoorSub);
            // The listing compares names only, so the old content is checked apart.
            if (bestaand == "file" || bestaand == "readonly")
                QCOMPARE(lees(doelpad), oud);
            if (bestaand == "dir")
                QVERIFY(QFileInfo(doelpad).isDir());
        }
    }

    void bewarenZonderBeeld()
    {
        // An empty file gives no picture. Save then just closes the panel: it writes nothing and
        // reports nothing.
        openBestand(QStringLiteral("leeg.txt"));
        const QStringList ervoor = alles(dienst_);
        klik(frm_->btnBewaren);
        QCOMPARE(frm_->fiSaveNaam->text(), QStringLiteral("leeg"));
        klik(frm_->btnSaveSave);
        QVERIFY(frm_->panSave1->isHidden());
        QVERIFY(meldingen_.isEmpty());
        QCOMPARE(alles(dienst_), ervoor);
    }

    void exporteren_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("daarna");  // what became of the file after it was read: "", weg, anders
        QTest::newRow("SVG") << "beeld.svg" << "";
        QTest::newRow("PDF") << "beeld.pdf" << "";
        // The kind of file is taken from the extension whatever its case, so PNG in capitals works
        // too.
        QTest::newRow("PNG") << "beeld.PNG" << "";
        QTest::newRow("SVG of a file deleted since") << "beeld.svg" << "weg";
        QTest::newRow("PDF of a file deleted since") << "beeld.pdf" << "weg";
        // Reading the file again at export would draw the other line, with stations Aa and Bb.
        QTest::newRow("PDF of a file changed since") << "beeld.pdf" << "anders";
        QTest::newRow("SVG of a file changed since") << "beeld.svg" << "anders";
    }

    // Ctrl+E writes what tijdweg-render writes for the same file: the same
    // SVG bytes, the same PDF page, the same PNG picture. It exports the
    // picture shown, also when the file went or changed since it was read.
    void exporteren()
    {
        QFETCH(QString, naam);
        QFETCH(QString, daarna);
        openBestand(QStringLiteral("voorbeeld.txt"));
        // The file as it was read, kept aside under its own name.
        QVERIFY(QDir(dienst_).mkpath(QStringLiteral("kopie")));
        QVERIFY(QFile::copy(dienst_ + QStringLiteral("/voorbeeld.txt"), dienst_ + QStringLiteral("/kopie/voorbeeld.txt")));
        if (daarna == QLatin1String("weg"))
            QVERIFY(QFile::remove(dienst_ + QStringLiteral("/voorbeeld.txt")));
        if (daarna == QLatin1String("anders"))
            schrijf(dienst_ + QStringLiteral("/voorbeeld.txt"), "Another line\n\nAa 0\nBb 9\n\nAa 6:00\nBb 6:30\n");
        QStringList gevraagd;
        // Stands in for the question where to export to: it notes the suggested name and answers
        // with the row's target.
        frm_->exportnaam = [&](const QString& voorstel) {
            gevraagd.append(voorstel);
            return pad(naam);
        };
        toets(Qt::Key_E);
        // The question is put exactly once, and PDF is suggested whatever kind the answer then
        // picks.
        QCOMPARE(gevraagd, QStringList{QStringLiteral("voorbeeld.pdf")});
        QVERIFY2(meldingen_.isEmpty(), qPrintable(meldingen_.join('\n')));
        // The extension is lowered for the comparison file: beeld.PNG is compared with render.png.
        const QString verwacht = pad(QStringLiteral("render.") + QFileInfo(naam).suffix().toLower());
        QCOMPARE(render({dienst_ + QStringLiteral("/kopie/voorbeeld.txt"), verwacht}), 0);
        if (naam.endsWith(QLatin1String(".svg"))) {
            QCOMPARE(lees(pad(naam)), lees(verwacht));
        } else if (naam.endsWith(QLatin1String(".pdf"))) {
            // PDFs are compared by how their pages look at 96 per inch, not byte by byte as the
            // SVGs are.
            const QList<QImage> gemaakt = paginas(pad(naam));
            // Without this count two failed conversions, both empty lists, would pass as equal.
            QCOMPARE(gemaakt.size(), 1);
            QVERIFY(gemaakt == paginas(verwacht));
        } else {
            const QImage gemaakt = QImage(pad(naam), "PNG").convertToFormat(QImage::Format_RGB32);
            // Two pictures that could not be read would be equal as well, so this one must have
            // content.
            QVERIFY(!gemaakt.isNull());
            QVERIFY(gemaakt == QImage(verwacht).convertToFormat(QImage::Format_RGB32));
        }
        // Nothing else appeared beside the files.
        QCOMPARE(alles(wortel_).filter(QStringLiteral(".tmp")), QStringList{});
    }

    void exporterenMislukt_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("bestaand");  // what lies at the target before: "", file, readonly, dir
        QTest::addColumn<qint64>("grens");      // bytes after which the write fails, -1: none
        QTest::addColumn<QString>("melding");
        // Each of the three kinds gets the same five failures, 15 rows in all.
        for (const char* soort : {"svg", "pdf", "png"}) {
            // The %1 in the messages below is a place for the directory: Qt Test collects the rows
            // before init runs, so the temporary path is not known here.
            const QString s = QString::fromLatin1(soort);
            QTest::addRow("%s: read-only target", soort)
                << "vast." + s << "readonly" << qint64(-1) << "Cannot create file %1/vast." + s + ".";
            QTest::addRow("%s: a directory as target", soort)
                << "map." + s << "dir" << qint64(-1) << "Cannot create file %1/map." + s + ".";
            QTest::addRow("%s: a folder that does not exist", soort)
                << "nergens/x." + s << "" << qint64(-1) << "Cannot create file %1/nergens/x." + s + ".";
            QTest::addRow("%s: the disk fills up", soort) << "vol." + s << "file" << qint64(100) << "Stream write error.";
            // A limit of 0 fails on the first byte, where 100 lets a beginning be written.
            QTest::addRow("%s: the disk fills up at once", soort)
                << "leeg." + s << "file" << qint64(0) << "Stream write error.";
        }
    }

    // Ctrl+E writes through the same writer as "Bewaren": the same
    // refusals, and a failed export keeps the old file and leaves nothing.
    void exporterenMislukt()
    {
        QFETCH(QString, naam);
        QFETCH(QString, bestaand);
        QFETCH(qint64, grens);
        QFETCH(QString, melding);
        const QString doelpad = dienst_ + '/' + naam;
        const QByteArray oud("oude inhoud");
        zetKlaar(doelpad, bestaand, oud);
        openBestand(QStringLiteral("voorbeeld.txt"));
        const QStringList ervoor = alles(wortel_);
        // The same limit as for Bewaren, which shows that both ways of writing pass through it.
        if (grens >= 0)
            frm_->schrijfgrens.bytes = static_cast<std::size_t>(grens);
        frm_->exportnaam = [&](const QString&) { return doelpad; };
        toets(Qt::Key_E);
        // The directory is filled in only where the message has a place for it; the write error
        // names no file. Unlike the messages of Bewaren, these carry the full path, since that is
        // what the question was answered with.
        QCOMPARE(meldingen_, QStringList{melding.contains(QLatin1String("%1")) ? melding.arg(dienst_) : melding});
        QCOMPARE(alles(wortel_), ervoor);
        if (bestaand == "file" || bestaand == "readonly")
            QCOMPARE(lees(doelpad), oud);
        if (bestaand == "dir")
            QVERIFY(QFileInfo(doelpad).isDir());
    }

    void exporterenNietAltijd()
    {
        int gevraagd = 0;
        // An empty name is the answer of a user who cancels.
        frm_->exportnaam = [&](const QString&) {
            ++gevraagd;
            return QString();
        };
        // No picture yet: nothing is asked.
        toets(Qt::Key_E);
        // The counter shows that the key does nothing at all before there is a picture, not merely
        // that nothing was written.
        QCOMPARE(gevraagd, 0);
        // Cancelled: nothing is written.
        openBestand(QStringLiteral("voorbeeld.txt"));
        const QStringList ervoor = alles(dienst_);
        toets(Qt::Key_E);
        QCOMPARE(gevraagd, 1);
        QCOMPARE(alles(dienst_), ervoor);
        // Another kind of file is refused with a message; a directory
        // cannot be written.
        frm_->exportnaam = [&](const QString&) { return dienst_ + QStringLiteral("/beeld.jpg"); };
        toets(Qt::Key_E);
        frm_->exportnaam = [&](const QString&) { return dienst_ + QStringLiteral("/sub.svg"); };
        // Made after the comparison with ervoor above, which it would otherwise upset.
        QVERIFY(QDir(dienst_).mkdir(QStringLiteral("sub.svg")));
        toets(Qt::Key_E);
        // The messages add up within one test: first the refused kind, then the directory that
        // stands where the file should go.
        QCOMPARE(meldingen_, (QStringList{dienst_ + QStringLiteral("/beeld.jpg: the picture must be a .svg, .pdf or .png file."),
                                          QStringLiteral("Cannot create file ") + dienst_ + QStringLiteral("/sub.svg.")}));
        QVERIFY(!QFile::exists(dienst_ + QStringLiteral("/beeld.jpg")));
    }

    // Ctrl+P prints through the print dialog's printer: here a PDF file, on
    // A4 sideways, split in pages of one hour with the title asked for.
    void afdrukken()
    {
        int gevraagd = 0;
        // Answering false is cancelling the dialog. The counter tells a dialog that was cancelled
        // from one that did not come.
        frm_->afdrukkeuze = [&](QPrinter&, Paginering&) {
            ++gevraagd;
            return false;
        };
        // As with exporting, there is nothing to print before a file has been read.
        toets(Qt::Key_P);
        QCOMPARE(gevraagd, 0);
        openBestand(QStringLiteral("voorbeeld.txt"));
        toets(Qt::Key_P);
        QCOMPARE(gevraagd, 1);

        const QString pdf = pad(QStringLiteral("afdruk.pdf"));
        bool liggend = false;
        // Plays the user who changes the settings in the dialog. The orientation is noted first,
        // as the window proposed it, before anything here touches the printer.
        frm_->afdrukkeuze = [&](QPrinter& printer, Paginering& paginering) {
            liggend = printer.pageLayout().orientation() == QPageLayout::Landscape;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            // Changing the paper keeps the orientation, so the pages come out as 842 by 595
            // points, A4 on its side.
            printer.setPageSize(QPageSize(QPageSize::A4));
            paginering.urenPerPagina = 1;
            paginering.titel = "Voorbeeld op papier";
            return true;
        };
        toets(Qt::Key_P);
        QVERIFY2(meldingen_.isEmpty(), qPrintable(meldingen_.join('\n')));
        // The picture is wider than high, so the dialog starts sideways.
        QVERIFY(liggend);
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(-1));
        const QString uitvoer = QString::fromUtf8(info.readAllStandardOutput());
        // With one hour to a page, two pages mean that the picture spans two hours.
        QVERIFY2(uitvoer.contains(QStringLiteral("Pages:           2\n")), qPrintable(uitvoer));
        QVERIFY2(uitvoer.contains(QStringLiteral("842 x 595 pts (A4)")), qPrintable(uitvoer));
        QProcess tekst;
        // -f 2 starts at the second page and the dash sends the text to standard output. Finding
        // the title and a station there shows that they are repeated after the first page.
        tekst.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), pdf, QStringLiteral("-")});
        QVERIFY(tekst.waitForFinished(-1));
        const QString woorden = QString::fromUtf8(tekst.readAllStandardOutput());
        QVERIFY2(woorden.contains(QStringLiteral("Voorbeeld op papier")), qPrintable(woorden));
        // The band gives the hour of its own page, with an en dash between the times.
        QVERIFY2(woorden.contains(QStringLiteral("7:00\u20138:00")), qPrintable(woorden));
        QVERIFY2(woorden.contains(QStringLiteral("Mb")), qPrintable(woorden));
    }
};

// Supplies main, which sets the platform and scaling before the application object reads them. The
// .moc file included after it holds the generated code for the Q_OBJECT class, needed here because
// the class is declared in a .cpp file.
TIJDWEG_QTEST_MAIN(TestTfrm1)
#include "tst_Tfrm1.moc"
