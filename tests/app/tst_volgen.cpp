// The viewer follows the file it shows: started with a file on the command
// line, or given one by a drop, it reads the file again whenever an editor
// saves it, and F5 reads it again by hand. Every picture is compared whole
// with the one tijdweg-render draws of the same file.

#include "Testopzet.h"

#include "app/Beeldvak.h"
#include "app/Bestandskeuze.h"
#include "app/Foutvak.h"
#include "app/Opstart.h"
#include "app/Tfrm1.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <utility>

using tijdweg::Schijven;
using tijdweg::Tfrm1;

namespace {

// One service from Ks to Mb whose arrival minute is `aankomst`: each minute
// gives another picture.
QByteArray dienstregeling(int aankomst, const char* kop = "")
{
    return QByteArray("Lijn\n") + kop +
           QByteArray("#begintijd=6:00\n#eindtijd=7:00\n\nKs 0\nLw 4,5\nMb 10\n\n@ 0x0kR 0x0kB\nKs 6:05 6:30\n"
                      "Mb 6:") +
           QByteArray::number(aankomst) + " 6:50\n";
}

// A picture far larger than the window: 10 pixels a minute, 60 a kilometre.
QByteArray grootBestand(int aankomst)
{
    return "#begintijd=6:00\n#eindtijd=8:00\n#dpkm=60\n#dphr=600\n\nKs 0\nMb 12,5\n\n@ 0x0kR\nKs 6:05\nMb 7:" +
           QByteArray::number(aankomst) + "\n";
}

// Fails after the frame and the first block: the second block's directive
// does not fit a 32-bit integer.
const QByteArray foutBestand = dienstregeling(20) + "\n#dpkm=99999999999\n@ 0x0kG\nKs 6:40\nMb 6:55\n";
const QString foutMelding = QStringLiteral("'99999999999' is not a valid integer value.");
// The place of that failure, after the file's path, as tijdweg-render
// prints it.
const QString foutPlaats =
    QStringLiteral(":13:7: error: '99999999999' is not a valid integer value.\n#dpkm=99999999999\n      ^~~~~~~~~~~");

void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(pad));
    QCOMPARE(f.write(inhoud), inhoud.size());
}

// The ways editors save a file.
enum class Opslaan {
    ter_plaatse,    // truncate and write in place
    in_stappen,     // truncate, then write in two parts with a pause between
    hernoemd,       // write a new file beside it and rename it over the old
    oude_opzij,     // rename the old one to a backup, then write a new one
};

void slaOp(const QString& pad, const QByteArray& inhoud, Opslaan wijze)
{
    switch (wijze) {
    case Opslaan::ter_plaatse:
        schrijf(pad, inhoud);
        break;
    case Opslaan::in_stappen: {
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const qsizetype helft = inhoud.size() / 2;
        QCOMPARE(f.write(inhoud.left(helft)), helft);
        QVERIFY(f.flush());
        // The viewer sees the first half on disk before the rest is written.
        QCoreApplication::processEvents();
        QCOMPARE(f.write(inhoud.mid(helft)), inhoud.size() - helft);
        break;
    }
    case Opslaan::hernoemd: {
        const QString nieuw = pad + QStringLiteral(".nieuw");
        schrijf(nieuw, inhoud);
        QCOMPARE(std::rename(QFile::encodeName(nieuw).constData(), QFile::encodeName(pad).constData()), 0);
        break;
    }
    case Opslaan::oude_opzij: {
        const QString opzij = pad + QLatin1Char('~');
        QFile::remove(opzij);
        QVERIFY(QFile::rename(pad, opzij));
        schrijf(pad, inhoud);
        break;
    }
    }
}

// Keeps what the image control has to show each time it paints.
class Verfwacht : public QObject {
public:
    explicit Verfwacht(const Tfrm1& venster) : venster_(venster) {}
    QList<QImage> beelden;

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() == QEvent::Paint) {
            const tijdweg::Oppervlak* bitmap = venster_.diagram().bitmap();
            beelden.append(bitmap ? QImage(bitmap->rij(0), bitmap->breedte(), bitmap->hoogte(),
                                           static_cast<qsizetype>(bitmap->rijLengte()), QImage::Format_BGR888)
                                        .convertToFormat(QImage::Format_RGB32)
                                  : QImage());
        }
        return QObject::eventFilter(object, gebeurtenis);
    }

private:
    const Tfrm1& venster_;
};

} // namespace

Q_DECLARE_METATYPE(Opslaan)

class TestVolgen : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp_;
    QString map_;
    QString beginmap_;
    std::unique_ptr<Tfrm1> frm_;
    QStringList meldingen_;
    QStringList plaatsen_;
    int rust_ = 0;
    // Short, so that the tests do not wait long for each reading; still far
    // longer than the steps of one save take.
    static constexpr int volgwachttijd = 20;

    QString pad(const QString& naam) const { return map_ + QLatin1Char('/') + naam; }

    // The picture tijdweg-render draws of `inhoud`, also up to a failure.
    QImage render(const QByteArray& inhoud)
    {
        const QString invoer = pad(QStringLiteral("render/invoer.txt"));
        const QString uit = pad(QStringLiteral("render/uit.bmp"));
        QDir().mkpath(pad(QStringLiteral("render")));
        schrijf(invoer, inhoud);
        QProcess proces;
        proces.start(QStringLiteral(TIJDWEG_RENDER), {invoer, uit});
        if (!proces.waitForFinished(-1) || proces.exitStatus() != QProcess::NormalExit || proces.exitCode() > 1) {
            qWarning() << "tijdweg-render:" << proces.readAllStandardError();
            return {};
        }
        QImage beeld(uit, "BMP");
        QFile::remove(uit);
        return beeld.convertToFormat(QImage::Format_RGB32);
    }

    // What the image control shows, one to one.
    QImage getoond() const { return frm_->img->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    void start(const QStringList& argumenten)
    {
        frm_ = std::make_unique<Tfrm1>();
        frm_->foutvak = [this](const QString&, const QString& melding) {
            meldingen_.append(melding);
            plaatsen_.append(frm_->foutplaats());
        };
        frm_->zetVolgwachttijd(volgwachttijd);
        tijdweg::startVenster(*frm_, argumenten);
        QVERIFY(QTest::qWaitForWindowExposed(frm_.get()));
    }

    // Lets what the start or a drop has put off run: a file to open comes
    // in the next round of the event loop.
    static void laatUitgesteldeLopen()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Waits until the viewer has looked at every change on disk made so
    // far. A new file in the followed directory starts the viewer's wait
    // afresh, so the look that ends it comes after all earlier changes.
    void wachtOpRust()
    {
        const QString map = QFileInfo(frm_->gevolgdBestand()).absolutePath();
        schrijf(map + QStringLiteral("/rust%1.tmp").arg(++rust_), "rust");
        QCoreApplication::processEvents();
        QSignalSpy bekeken(frm_.get(), &Tfrm1::bestandBekeken);
        QVERIFY(bekeken.wait());
    }

    // Starts the viewer with `naam` holding `inhoud` and waits for its picture.
    void startMet(const QString& naam, const QByteArray& inhoud)
    {
        schrijf(pad(naam), inhoud);
        const QImage verwacht = render(inhoud);
        QVERIFY(!verwacht.isNull());
        start({QStringLiteral("tijdweg"), pad(naam)});
        QTRY_VERIFY(frm_->diagram().bitmap() != nullptr);
        QCOMPARE(getoond(), verwacht);
    }

    void laatVallen(const QList<QUrl>& urls, bool aanvaard)
    {
        QMimeData gegevens;
        gegevens.setUrls(urls);
        const QPoint plek(400, 300);
        QDragEnterEvent binnen(plek, Qt::CopyAction, &gegevens, Qt::LeftButton, Qt::NoModifier);
        binnen.setAccepted(false);
        QCoreApplication::sendEvent(frm_.get(), &binnen);
        QCOMPARE(binnen.isAccepted(), aanvaard);
        if (!aanvaard)
            return;
        QDropEvent los(plek, Qt::CopyAction, &gegevens, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frm_.get(), &los);
    }

private slots:
    void initTestCase() { beginmap_ = QDir::currentPath(); }

    void init()
    {
        tmp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp_->isValid());
        map_ = QFileInfo(tmp_->path()).canonicalFilePath();
        QDir(map_).mkpath(QStringLiteral("sub"));
        Schijven::zetLijst({QStringLiteral("/"), map_});
        QVERIFY(QDir::setCurrent(map_));
        meldingen_.clear();
        plaatsen_.clear();
    }

    void cleanup()
    {
        frm_.reset();
        Schijven::zetLijst({});
        QDir::setCurrent(beginmap_);
        tmp_.reset();
    }

    void opdrachtregel_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("relatief");
        QTest::addColumn<bool>("bestaat");
        QTest::addColumn<QString>("omschrijving");
        QTest::newRow("a full path") << "sub/plan.txt" << false << true << "plan.txt";
        QTest::newRow("a relative path") << "sub/plan.txt" << true << true << "plan.txt";
        QTest::newRow("a file that is not there yet") << "sub/later.txt" << false << false << "later.txt";
        QTest::newRow("a name that is not .txt") << "sub/plan.dat" << true << true << "plan.dat";
    }

    // As if the file had been picked in the open panel and "Selecteer"
    // pressed: the label, the buttons, the panel's directory and the picture.
    void opdrachtregel()
    {
        QFETCH(QString, argument);
        QFETCH(bool, relatief);
        QFETCH(bool, bestaat);
        QFETCH(QString, omschrijving);
        const QByteArray inhoud = dienstregeling(20, "#dpkm=20\n");
        if (bestaat)
            schrijf(pad(argument), inhoud);
        start({QStringLiteral("tijdweg"), relatief ? argument : pad(argument)});

        QTRY_VERIFY(!frm_->btnOpen->isEnabled());
        QVERIFY(frm_->btnBewaren->isEnabled());
        QVERIFY(frm_->panOpen1->isHidden());
        QVERIFY(!frm_->labBestand->isHidden());
        QCOMPARE(frm_->labOmschrijving->text(), omschrijving);
        QCOMPARE(frm_->lbMapOpen->map(), pad(QStringLiteral("sub")));
        QCOMPARE(frm_->lbFileOpen->map(), pad(QStringLiteral("sub")));
        QCOMPARE(frm_->gevolgdBestand(), pad(argument));
        QVERIFY(meldingen_.isEmpty());
        if (bestaat) {
            QCOMPARE(getoond(), render(inhoud));
            // "Bewaren" offers the file's own directory and name.
            QTest::mouseClick(frm_->btnBewaren, Qt::LeftButton);
            QCOMPARE(frm_->lbFileSave->map(), pad(QStringLiteral("sub")));
            QCOMPARE(frm_->fiSaveNaam->text(), QFileInfo(omschrijving).baseName());
        } else {
            QVERIFY(frm_->diagram().bitmap() == nullptr);
            // Once it is written, it is shown.
            schrijf(pad(argument), inhoud);
            QTRY_VERIFY(frm_->diagram().bitmap() != nullptr);
            QCOMPARE(getoond(), render(inhoud));
        }
    }

    void zonderBestand()
    {
        start({QStringLiteral("tijdweg")});
        laatUitgesteldeLopen();
        QVERIFY(frm_->btnOpen->isEnabled());
        QVERIFY(!frm_->btnBewaren->isEnabled());
        QVERIFY(frm_->labBestand->isHidden());
        QVERIFY(frm_->diagram().bitmap() == nullptr);
        QCOMPARE(frm_->gevolgdBestand(), QString());
        // F5 without a file does nothing.
        QTest::keyClick(frm_.get(), Qt::Key_F5);
        QVERIFY(frm_->diagram().bitmap() == nullptr);
        QVERIFY(meldingen_.isEmpty());
    }

    void volgtHetBestand_data()
    {
        QTest::addColumn<Opslaan>("wijze");
        QTest::newRow("written in place") << Opslaan::ter_plaatse;
        QTest::newRow("written in two steps") << Opslaan::in_stappen;
        QTest::newRow("a new file renamed over it") << Opslaan::hernoemd;
        QTest::newRow("the old one renamed aside") << Opslaan::oude_opzij;
    }

    // Each save shows the new picture. Saved that way twice and then in
    // place, which only a watch on the file itself sees: the watch still
    // holds on the file of that name.
    void volgtHetBestand()
    {
        QFETCH(Opslaan, wijze);
        startMet(QStringLiteral("plan.txt"), dienstregeling(20));
        const Tfrm1* venster = frm_.get();
        for (const auto& [aankomst, zo] : {std::pair{35, wijze}, std::pair{41, wijze}, std::pair{52, Opslaan::ter_plaatse}}) {
            const QByteArray inhoud = dienstregeling(aankomst);
            const QImage verwacht = render(inhoud);
            QVERIFY(getoond() != verwacht);
            slaOp(pad(QStringLiteral("plan.txt")), inhoud, zo);
            QTRY_COMPARE(getoond(), verwacht);
        }
        QCOMPARE(frm_.get(), venster);
        QCOMPARE(frm_->labOmschrijving->text(), QStringLiteral("plan.txt"));
        QVERIFY(!frm_->btnOpen->isEnabled());
        QVERIFY(frm_->btnBewaren->isEnabled());
        QVERIFY(meldingen_.isEmpty());
    }

    // Read again from scratch: a directive removed is back at its default.
    void instellingenBeginnenOpnieuw()
    {
        startMet(QStringLiteral("plan.txt"), dienstregeling(20, "#dpkm=30\n#dphr=240\n"));
        const QByteArray zonder = dienstregeling(20);
        const QImage verwacht = render(zonder);
        schrijf(pad(QStringLiteral("plan.txt")), zonder);
        QTRY_COMPARE(getoond(), verwacht);
        QCOMPARE(frm_->img->size(), verwacht.size());
        QCOMPARE(frm_->diagram().instellingen.pixelsPerKm, 10);
    }

    // While the file is read again the old picture stays; the new one is
    // shown only when it is complete.
    void geenHalfBeeld()
    {
        startMet(QStringLiteral("plan.txt"), dienstregeling(20));
        const QImage oud = getoond();
        const QImage nieuw = render(dienstregeling(38));
        Verfwacht wacht(*frm_);
        frm_->img->installEventFilter(&wacht);
        schrijf(pad(QStringLiteral("plan.txt")), dienstregeling(38));
        QTRY_COMPARE(getoond(), nieuw);
        QVERIFY(!wacht.beelden.isEmpty());
        for (const QImage& beeld : wacht.beelden)
            QVERIFY(beeld == oud || beeld == nieuw);
    }

    void schuifpositieBlijft()
    {
        startMet(QStringLiteral("groot.txt"), grootBestand(20));
        QScrollBar* horizontaal = frm_->schuifvlak()->horizontalScrollBar();
        QScrollBar* verticaal = frm_->schuifvlak()->verticalScrollBar();
        QTRY_VERIFY(horizontaal->isVisible() && verticaal->isVisible());
        horizontaal->setValue(300);
        verticaal->setValue(150);
        const QImage verwacht = render(grootBestand(40));
        schrijf(pad(QStringLiteral("groot.txt")), grootBestand(40));
        QTRY_COMPARE(getoond(), verwacht);
        QCOMPARE(horizontaal->value(), 300);
        QCOMPARE(verticaal->value(), 150);
        QCOMPARE(frm_->img->mapTo(frm_.get(), QPoint(0, 0)), QPoint(-300, 26 - 150));
    }

    void f5LeestOpnieuw()
    {
        startMet(QStringLiteral("plan.txt"), dienstregeling(20));
        const QImage verwacht = render(dienstregeling(44));
        schrijf(pad(QStringLiteral("plan.txt")), dienstregeling(44));
        // No event has run since the write, so the watch has not acted yet.
        QTest::keyClick(frm_.get(), Qt::Key_F5);
        QCOMPARE(getoond(), verwacht);
        // F5 on an unchanged file reads it again too, to the same picture.
        QTest::keyClick(frm_.get(), Qt::Key_F5);
        QCOMPARE(getoond(), verwacht);
        QVERIFY(meldingen_.isEmpty());
    }

    void verdwenenBestandHoudtHetBeeld()
    {
        startMet(QStringLiteral("plan.txt"), dienstregeling(20));
        const QImage eerst = getoond();
        QSignalSpy bekeken(frm_.get(), &Tfrm1::bestandBekeken);
        QVERIFY(QFile::remove(pad(QStringLiteral("plan.txt"))));
        QVERIFY(bekeken.wait());
        QTest::keyClick(frm_.get(), Qt::Key_F5);
        QCOMPARE(getoond(), eerst);
        QVERIFY(meldingen_.isEmpty());

        const QImage verwacht = render(dienstregeling(50));
        schrijf(pad(QStringLiteral("plan.txt")), dienstregeling(50));
        QTRY_COMPARE(getoond(), verwacht);
        QVERIFY(meldingen_.isEmpty());
    }

    // A save that fails shows one box with the failure's place, and the
    // picture up to the failure; each later save of it one more; changes
    // to other files none.
    void foutBijHerlezen()
    {
        startMet(QStringLiteral("plan.txt"), dienstregeling(20));
        const QImage verwacht = render(foutBestand);
        QVERIFY(!verwacht.isNull());
        slaOp(pad(QStringLiteral("plan.txt")), foutBestand, Opslaan::in_stappen);
        QTRY_COMPARE(getoond(), verwacht);
        wachtOpRust();
        const QString plaats = pad(QStringLiteral("plan.txt")) + foutPlaats;
        QCOMPARE(meldingen_, QStringList{foutMelding});
        QCOMPARE(plaatsen_, QStringList{plaats});

        schrijf(pad(QStringLiteral("ander.txt")), foutBestand);
        schrijf(pad(QStringLiteral("sub/plan.txt")), foutBestand);
        wachtOpRust();
        QCOMPARE(meldingen_.size(), 1);

        slaOp(pad(QStringLiteral("plan.txt")), foutBestand, Opslaan::hernoemd);
        QTRY_COMPARE(meldingen_.size(), 2);
        wachtOpRust();
        QCOMPARE(meldingen_, (QStringList{foutMelding, foutMelding}));
        QCOMPARE(plaatsen_, (QStringList{plaats, plaats}));
        QCOMPARE(getoond(), verwacht);

        // Mended, the whole picture is back.
        const QImage goed = render(dienstregeling(30));
        schrijf(pad(QStringLiteral("plan.txt")), dienstregeling(30));
        QTRY_COMPARE(getoond(), goed);
        QCOMPARE(meldingen_.size(), 2);
    }

    void foutplaatsInHetFoutvak_data()
    {
        QTest::addColumn<QString>("bron");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<bool>("metPlaats");
        QTest::newRow("a failure while reading") << "read" << foutMelding << true;
        QTest::newRow("a failure while saving") << "save" << QStringLiteral("Cannot create file nergens/x.bmp.")
                                                 << false;
    }

    void foutplaatsInHetFoutvak()
    {
        QFETCH(QString, bron);
        QFETCH(QString, melding);
        QFETCH(bool, metPlaats);
        schrijf(pad(QStringLiteral("fout.txt")), foutBestand);
        start({QStringLiteral("tijdweg")});
        QTest::mouseClick(frm_->btnOpen, Qt::LeftButton);
        frm_->lbFileOpen->setCurrentRow(0);
        QCOMPARE(frm_->lbFileOpen->bestandsNaam(), pad(QStringLiteral("fout.txt")));
        QTest::mouseClick(frm_->btnSelect, Qt::LeftButton);
        if (bron == "save") {
            meldingen_.clear();
            plaatsen_.clear();
            QTest::mouseClick(frm_->btnBewaren, Qt::LeftButton);
            frm_->fiSaveNaam->setText(QStringLiteral("nergens/x"));
            QTest::mouseClick(frm_->btnSaveSave, Qt::LeftButton);
        }
        QCOMPARE(meldingen_, QStringList{melding});
        QCOMPARE(plaatsen_, QStringList{metPlaats ? pad(QStringLiteral("fout.txt")) + foutPlaats : QString()});
        // Outside the box, no place is left behind.
        QCOMPARE(frm_->foutplaats(), QString());
    }

    // The application's box offers the place as its detailed text, and
    // only when there is one.
    void foutvakToontDePlaats_data()
    {
        QTest::addColumn<QString>("plaats");
        QTest::newRow("with a place") << QStringLiteral("plan.txt:3:1: error: x\nabc\n^");
        QTest::newRow("without") << QString();
    }

    void foutvakToontDePlaats()
    {
        QFETCH(QString, plaats);
        QString tekst;
        QString detail = QStringLiteral("-");
        QTimer::singleShot(0, [&] {
            auto* vak = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(vak);
            tekst = vak->text();
            detail = vak->detailedText();
            vak->button(QMessageBox::Ok)->click();
        });
        tijdweg::toonFoutvak(nullptr, QStringLiteral("Titel"), QStringLiteral("Melding."), plaats);
        QCOMPARE(tekst, QStringLiteral("Melding."));
        QCOMPARE(detail, plaats);
    }

    void slepen_data()
    {
        QTest::addColumn<bool>("ervoorGetoond");  // a file is shown before the drop
        QTest::addColumn<QString>("naam");
        QTest::addColumn<bool>("aanvaard");
        QTest::newRow("onto the empty window") << false << "plan.txt" << true;
        QTest::newRow("over a file shown") << true << "plan.txt" << true;
        QTest::newRow("an upper-case extension") << true << "PLAN.TXT" << true;
        QTest::newRow("not a timetable") << true << "plan.bmp" << false;
    }

    void slepen()
    {
        QFETCH(bool, ervoorGetoond);
        QFETCH(QString, naam);
        QFETCH(bool, aanvaard);
        // The first file sets every scale; the dropped one sets none, so it
        // is drawn right only when the settings start afresh.
        const QByteArray eerste = grootBestand(20);
        const QByteArray gesleept = dienstregeling(33);
        schrijf(pad(QStringLiteral("eerste.txt")), eerste);
        schrijf(pad(QStringLiteral("sub/") + naam), gesleept);
        if (ervoorGetoond)
            startMet(QStringLiteral("eerste.txt"), eerste);
        else
            start({QStringLiteral("tijdweg")});
        const QImage ervoor = getoond();

        laatVallen({QUrl::fromLocalFile(pad(QStringLiteral("sub/") + naam))}, aanvaard);
        if (aanvaard) {
            const QImage verwacht = render(gesleept);
            QTRY_COMPARE(frm_->labOmschrijving->text(), naam);
            QCOMPARE(getoond(), verwacht);
            QVERIFY(!frm_->btnOpen->isEnabled());
            QVERIFY(frm_->btnBewaren->isEnabled());
            QCOMPARE(frm_->lbMapOpen->map(), pad(QStringLiteral("sub")));
            // The dropped file is the one followed now.
            QCOMPARE(frm_->gevolgdBestand(), pad(QStringLiteral("sub/") + naam));
            const QImage daarna = render(dienstregeling(47));
            schrijf(pad(QStringLiteral("sub/") + naam), dienstregeling(47));
            QTRY_COMPARE(getoond(), daarna);
            schrijf(pad(QStringLiteral("eerste.txt")), grootBestand(50));
            wachtOpRust();
            QCOMPARE(getoond(), daarna);
        } else {
            laatUitgesteldeLopen();
            QCOMPARE(getoond(), ervoor);
            QCOMPARE(frm_->gevolgdBestand(), pad(QStringLiteral("eerste.txt")));
        }
        QVERIFY(meldingen_.isEmpty());
    }

    void slepenVanMeerBestanden()
    {
        schrijf(pad(QStringLiteral("a.txt")), dienstregeling(20));
        schrijf(pad(QStringLiteral("b.txt")), dienstregeling(30));
        start({QStringLiteral("tijdweg")});
        laatVallen({QUrl::fromLocalFile(pad(QStringLiteral("a.txt"))), QUrl::fromLocalFile(pad(QStringLiteral("b.txt")))},
              false);
        laatVallen({QUrl(QStringLiteral("https://example.org/plan.txt"))}, false);
        laatUitgesteldeLopen();
        QVERIFY(frm_->btnOpen->isEnabled());
        QVERIFY(frm_->diagram().bitmap() == nullptr);
    }
};

TIJDWEG_QTEST_MAIN(TestVolgen)
#include "tst_volgen.moc"
