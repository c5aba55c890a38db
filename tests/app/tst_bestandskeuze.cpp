// The drive box, directory list and file list on their own: what they list,
// when they fire, and how they keep the current directory.

#include "Testopzet.h"

#include "app/Bestandskeuze.h"
#include "app/Foutvak.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using tijdweg::Bestandenlijst;
using tijdweg::Mappenlijst;
using tijdweg::Schijfkeuze;
using tijdweg::Schijven;

namespace {

// The file is opened write-only, which creates it, and closed again by QFile's destructor, so it
// stays empty: the lists look only at names. QVERIFY2 returns from this helper alone; a failure
// marks the running test as failed, but the caller goes on.
void maakBestand(const QString& pad)
{
    QFile f(pad);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(pad));
}

// Collects the texts in row order, so comparing the result checks the sorting as well as the
// contents.
QStringList teksten(const QListWidget& lijst)
{
    QStringList uit;
    for (int i = 0; i < lijst.count(); ++i)
        uit.append(lijst.item(i)->text());
    return uit;
}

// The point is in viewport coordinates, so the mouse events must be sent to lijst.viewport() and
// not to the list itself. The row must exist, and the list should already be shown at its final
// size.
QPoint midden(QListWidget& lijst, int rij)
{
    return lijst.visualItemRect(lijst.item(rij)).center();
}

} // namespace

// The tests share one directory tree, made once, and two process-wide settings: the drive list in
// Schijven and the current directory. The widgets take their starting state from those two, so
// each test builds its widget after init() has set them, and a test that adds a file to the tree
// must remove it again.
class TestBestandskeuze : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    // Paths are compared as plain strings with QDir::currentPath(), which may report the resolved
    // form. An unresolved link in the temporary path would make equal directories look different.
    QString wortel_;  // the temporary directory, symbolic links resolved
    QString beginmap_;

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the test functions, which could do nothing useful
        // without the tree.
        QVERIFY(tmp_.isValid());
        wortel_ = QFileInfo(tmp_.path()).canonicalFilePath();
        beginmap_ = QDir::currentPath();
        // A: a drive with a directory tree; A/dienst holds files of every kind.
        QDir(wortel_).mkpath(QStringLiteral("A/dienst/sub"));
        // A hidden directory, which the directory list must leave out.
        QDir(wortel_).mkpath(QStringLiteral("A/dienst/.git"));
        QDir(wortel_).mkpath(QStringLiteral("A/dienst/Bmap"));
        // A directory whose name fits the *.txt mask: the file list must skip it and the directory
        // list must show it.
        QDir(wortel_).mkpath(QStringLiteral("A/dienst/map.txt"));
        // A sibling whose path begins with the whole path of drive A, so matching drives by bare
        // string prefix would confuse the two.
        QDir(wortel_).mkpath(QStringLiteral("AB"));
        // Creation order is deliberately not sorted order. Kapitaal.TXT tests case in both the
        // mask and the sorting, and "txt" has no dot, so *.txt must not match it.
        for (const char* naam : {"voorbeeld.txt", "Kapitaal.TXT", "a.txt", "b.txt", ".verborgen.txt", "notitie.md",
                                 "txt", "oud.bmp"})
            maakBestand(wortel_ + QStringLiteral("/A/dienst/") + QLatin1String(naam));
    }

    // Runs before each test function and each data row, undoing what an earlier one did to the
    // drive list or the current directory.
    void init()
    {
        Schijven::zetLijst({QStringLiteral("/"), wortel_ + QStringLiteral("/A"), wortel_ + QStringLiteral("/AB")});
        QVERIFY(QDir::setCurrent(wortel_ + QStringLiteral("/A/dienst")));
    }

    // Leaves the temporary tree before tmp_ is destroyed and removes it; some platforms refuse to
    // delete a directory that is still current.
    void cleanupTestCase() { QDir::setCurrent(beginmap_); }

    void schijfVanEenMap_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("schijf");
        QTest::newRow("the root itself") << "/" << "/";
        QTest::newRow("a drive's root") << "A" << "A";
        QTest::newRow("below a drive") << "A/dienst/sub" << "A";
        QTest::newRow("a longer drive that starts alike") << "AB" << "AB";
        // The path ABC/x begins with the text of both A and AB, but neither is followed by a slash
        // there, so only the root drive contains it. The directory does not exist on disk, and an
        // answer is still expected.
        QTest::newRow("a name that only starts like a drive") << "ABC/x" << "/";
        QTest::newRow("outside every drive but the root") << "/usr/share" << "/";
    }

    void schijfVanEenMap()
    {
        QFETCH(QString, map);
        QFETCH(QString, schijf);
        // Data rows are written before the temporary path is known, so relative names are placed
        // under it here: "A/dienst/sub" becomes wortel_ + "/A/dienst/sub", while "/usr/share"
        // stays as it is.
        const auto absoluut = [this](const QString& p) { return p.startsWith('/') ? p : wortel_ + '/' + p; };
        QCOMPARE(Schijven::schijfVan(absoluut(map)), absoluut(schijf));
    }

    void echteSchijvenBeginnenBijDeWortel()
    {
        // An empty list does not mean "no drives": lijst() must still return entries, starting
        // with the root. The next init() puts the three test drives back.
        Schijven::zetLijst({});
        const QStringList schijven = Schijven::lijst();
        QVERIFY(!schijven.isEmpty());
        QCOMPARE(schijven.first(), QStringLiteral("/"));
        QCOMPARE(schijven.count(QStringLiteral("/")), 1);
        for (const QString& s : schijven)
            QVERIFY2(QFileInfo(s).isDir(), qPrintable(s));
    }

    void elkeSchijfOnthoudtZijnMap()
    {
        const QString a = wortel_ + QStringLiteral("/A");
        const QString ab = wortel_ + QStringLiteral("/AB");
        QCOMPARE(Schijven::werkmapVan(ab), ab);  // never visited: its root
        QVERIFY(Schijven::zetWerkmap(a + QStringLiteral("/dienst/sub")));
        QVERIFY(Schijven::zetWerkmap(ab));
        // Moving to the other drive must not disturb what was remembered for this one.
        QCOMPARE(Schijven::werkmapVan(a), a + QStringLiteral("/dienst/sub"));
        QCOMPARE(Schijven::werkmapVan(ab), ab);
        QCOMPARE(QDir::currentPath(), ab);
        // A failed move returns false and leaves the process where it was.
        QVERIFY(!Schijven::zetWerkmap(a + QStringLiteral("/bestaat-niet")));
        QCOMPARE(QDir::currentPath(), ab);
    }

    void schijfkeuzeToontDeSchijfVanDeWerkmap()
    {
        Schijfkeuze box;
        // The box is given no drive; it derives A from the current directory, A/dienst.
        QCOMPARE(box.schijf(), wortel_ + QStringLiteral("/A"));
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.itemText(0), QStringLiteral("/"));
        QCOMPARE(box.currentText(), wortel_ + QStringLiteral("/A"));

        // Attached after construction, so only later changes are counted.
        QSignalSpy veranderd(&box, &Schijfkeuze::veranderd);
        box.show();
        box.setFocus();
        // Choosing the drive already shown fires nothing; another one does.
        emit box.activated(box.currentIndex());
        QCOMPARE(veranderd.count(), 0);
        // Down moves from index 1, drive A, to index 2, drive AB.
        QTest::keyClick(&box, Qt::Key_Down);
        QCOMPARE(veranderd.count(), 1);
        QCOMPARE(box.schijf(), wortel_ + QStringLiteral("/AB"));
        // Told the drive it shows: nothing; told another: it fires.
        box.zetSchijf(wortel_ + QStringLiteral("/AB"));
        QCOMPARE(veranderd.count(), 1);
        box.zetSchijf(QStringLiteral("/"));
        QCOMPARE(veranderd.count(), 2);
        QCOMPARE(box.currentText(), QStringLiteral("/"));
        // toonSchijf changes the shown drive just as zetSchijf does but stays silent, hence the
        // count remains 2.
        box.toonSchijf(wortel_ + QStringLiteral("/A"));
        QCOMPARE(veranderd.count(), 2);
        QCOMPARE(box.currentText(), wortel_ + QStringLiteral("/A"));
    }

    void bestandenlijstToontAlleenPasseendeBestanden_data()
    {
        QTest::addColumn<QString>("masker");
        QTest::addColumn<QStringList>("namen");
        // Sorted by name regardless of case; no directories (map.txt), no
        // hidden files, no other extensions, and no name that merely ends in
        // the letters of the extension.
        QTest::newRow("*.txt") << "*.txt"
                               << QStringList{"a.txt", "b.txt", "Kapitaal.TXT", "voorbeeld.txt"};
        QTest::newRow("*.bmp") << "*.bmp" << QStringList{"oud.bmp"};
    }

    void bestandenlijstToontAlleenPasseendeBestanden()
    {
        QFETCH(QString, masker);
        QFETCH(QStringList, namen);
        Bestandenlijst lijst(masker);
        QCOMPARE(lijst.map(), wortel_ + QStringLiteral("/A/dienst"));
        QCOMPARE(teksten(lijst), namen);
        // A fresh list highlights nothing, which shows as row -1 together with an empty file name
        // rather than the bare directory.
        QCOMPARE(lijst.gekozen(), -1);
        QCOMPARE(lijst.bestandsNaam(), QString());
    }

    void bestandenlijstMeldtKeuzeEnHerladen()
    {
        Bestandenlijst lijst(QStringLiteral("*.txt"));
        lijst.resize(300, 200);
        lijst.show();
        // Mouse clicks need a window that is really on screen and laid out, otherwise the row
        // positions may not be valid yet.
        QVERIFY(QTest::qWaitForWindowExposed(&lijst));
        QSignalSpy veranderd(&lijst, &Bestandenlijst::veranderd);

        // The sorted rows are a.txt, b.txt, Kapitaal.TXT and voorbeeld.txt, so row 1 is b.txt and
        // the Down key below reaches row 2.
        QTest::mouseClick(lijst.viewport(), Qt::LeftButton, {}, midden(lijst, 1));
        QCOMPARE(veranderd.count(), 1);
        QCOMPARE(lijst.gekozen(), 1);
        QCOMPARE(lijst.bestandsNaam(), wortel_ + QStringLiteral("/A/dienst/b.txt"));
        // Clicking the highlighted entry again fires nothing.
        QTest::mouseClick(lijst.viewport(), Qt::LeftButton, {}, midden(lijst, 1));
        QCOMPARE(veranderd.count(), 1);
        QTest::keyClick(lijst.viewport(), Qt::Key_Down);
        QCOMPARE(veranderd.count(), 2);
        QCOMPARE(lijst.gekozen(), 2);

        // Told the directory it shows: no reload, so a new file stays unseen.
        maakBestand(wortel_ + QStringLiteral("/A/dienst/nieuw.txt"));
        lijst.zetMap(wortel_ + QStringLiteral("/A/dienst"));
        QCOMPARE(veranderd.count(), 2);
        QVERIFY(!teksten(lijst).contains(QStringLiteral("nieuw.txt")));
        QCOMPARE(lijst.gekozen(), 2);

        // Told another directory: it reloads, nothing highlighted, fires once,
        // and that directory is the current one.
        lijst.zetMap(wortel_ + QStringLiteral("/A/dienst/sub"));
        QCOMPARE(veranderd.count(), 3);
        // The directory sub was created empty, so no row is left.
        QCOMPARE(lijst.count(), 0);
        QCOMPARE(lijst.gekozen(), -1);
        QCOMPARE(QDir::currentPath(), wortel_ + QStringLiteral("/A/dienst/sub"));
        lijst.zetMap(wortel_ + QStringLiteral("/A/dienst"));
        QCOMPARE(veranderd.count(), 4);
        QVERIFY(teksten(lijst).contains(QStringLiteral("nieuw.txt")));
        QCOMPARE(lijst.gekozen(), -1);
        // The tree is shared, and a leftover nieuw.txt would sort before voorbeeld.txt, pushing it
        // from row 3 to row 4 and breaking the double-click test that follows.
        QFile::remove(wortel_ + QStringLiteral("/A/dienst/nieuw.txt"));

        // Tabbing into the list highlights nothing.
        lijst.clearFocus();
        lijst.setFocus(Qt::TabFocusReason);
        QCOMPARE(lijst.gekozen(), -1);
        QCOMPARE(veranderd.count(), 4);
    }

    void bestandenlijstDubbelklik()
    {
        Bestandenlijst lijst(QStringLiteral("*.txt"));
        lijst.resize(300, 200);
        lijst.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lijst));
        QSignalSpy dubbelklik(&lijst, &Bestandenlijst::dubbelklik);
        // Row 3 is voorbeeld.txt. The double click must also select the file, since bestandsNaam()
        // is read straight afterwards.
        QTest::mouseDClick(lijst.viewport(), Qt::LeftButton, {}, midden(lijst, 3));
        QCOMPARE(dubbelklik.count(), 1);
        QCOMPARE(lijst.bestandsNaam(), wortel_ + QStringLiteral("/A/dienst/voorbeeld.txt"));
        // Below the last entry there is no file to take.
        QTest::mouseDClick(lijst.viewport(), Qt::LeftButton, {}, QPoint(10, 190));
        QCOMPARE(dubbelklik.count(), 1);
    }

    void mappenlijstToontPadEnSubmappen()
    {
        Mappenlijst lijst;
        QCOMPARE(lijst.map(), wortel_ + QStringLiteral("/A/dienst"));
        // The drive, the path down to the open directory, then its visible
        // subdirectories sorted by name.
        QCOMPARE(teksten(lijst),
                 (QStringList{wortel_ + QStringLiteral("/A"), "dienst", "Bmap", "map.txt", "sub"}));
        // Row 1 is "dienst", the open directory itself; unlike the file list, this list starts
        // with a row highlighted.
        QCOMPARE(lijst.currentRow(), 1);
    }

    void mappenlijstOpentMetDubbelklikEnEnter()
    {
        Mappenlijst lijst;
        lijst.resize(300, 200);
        lijst.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lijst));
        QSignalSpy veranderd(&lijst, &Mappenlijst::veranderd);

        // A single click only highlights.
        QTest::mouseClick(lijst.viewport(), Qt::LeftButton, {}, midden(lijst, 4));
        QCOMPARE(veranderd.count(), 0);
        QCOMPARE(lijst.map(), wortel_ + QStringLiteral("/A/dienst"));
        QCOMPARE(QDir::currentPath(), wortel_ + QStringLiteral("/A/dienst"));

        QTest::mouseDClick(lijst.viewport(), Qt::LeftButton, {}, midden(lijst, 4));
        QCOMPARE(veranderd.count(), 1);
        QCOMPARE(lijst.map(), wortel_ + QStringLiteral("/A/dienst/sub"));
        QCOMPARE(QDir::currentPath(), wortel_ + QStringLiteral("/A/dienst/sub"));
        // Once opened, "sub" moves up to row 2 as the end of the path. Its former siblings vanish,
        // because only children of the open directory are listed below the path.
        QCOMPARE(teksten(lijst), (QStringList{wortel_ + QStringLiteral("/A"), "dienst", "sub"}));

        // Enter on the drive's entry goes up to it.
        lijst.setCurrentRow(0);
        QTest::keyClick(lijst.viewport(), Qt::Key_Return);
        QCOMPARE(veranderd.count(), 2);
        QCOMPARE(lijst.map(), wortel_ + QStringLiteral("/A"));
        QCOMPARE(QDir::currentPath(), wortel_ + QStringLiteral("/A"));

        // Told the directory it shows, or one that cannot be entered: nothing.
        lijst.zetMap(wortel_ + QStringLiteral("/A"));
        lijst.zetMap(wortel_ + QStringLiteral("/A/weg"));
        QCOMPARE(veranderd.count(), 2);
        QCOMPARE(lijst.map(), wortel_ + QStringLiteral("/A"));

        // Told a drive: that drive's remembered directory.
        lijst.zetSchijf(wortel_ + QStringLiteral("/AB"));
        QCOMPARE(lijst.map(), wortel_ + QStringLiteral("/AB"));
        lijst.zetSchijf(wortel_ + QStringLiteral("/A"));
        // Drive A comes back at its root and not at A/dienst, because the Enter key above had last
        // moved there. The two drive changes each fire once, taking the count from 2 to 4.
        QCOMPARE(lijst.map(), wortel_ + QStringLiteral("/A"));
        QCOMPARE(veranderd.count(), 4);
    }

    void foutvakTitel_data()
    {
        QTest::addColumn<QString>("programma");
        QTest::addColumn<QString>("titel");
        QTest::newRow("plain name") << "/usr/bin/tijdweg" << "tijdweg";
        // Directory and extension go, the first letter stays and the rest is lowered: TIJDWEG.EXE
        // gives TIJDWEG, then Tijdweg.
        QTest::newRow("capitals and an extension") << "C:/Dienst/TIJDWEG.EXE" << "Tijdweg";
        // Only .bin is cut off, leaving Mijn.Viewer; the capital V after the inner dot is lowered
        // like any other later letter.
        QTest::newRow("only the last extension goes") << "/opt/Mijn.Viewer.bin" << "Mijn.viewer";
        QTest::newRow("first letter kept as it is") << "/x/tIJDWEG" << "tijdweg";
    }

    void foutvakTitel()
    {
        QFETCH(QString, programma);
        QFETCH(QString, titel);
        QCOMPARE(tijdweg::foutvakTitel(programma), titel);
    }
};

// The test class is defined in a .cpp file, so the moc output for its Q_OBJECT must be included
// here, after the class.
TIJDWEG_QTEST_MAIN(TestBestandskeuze)
#include "tst_bestandskeuze.moc"
