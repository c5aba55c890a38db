// Finding one's way in the viewer's picture, driven as a user drives it:
// 1:1 is the renderer's bitmap, the axes and the button row stay in view
// when scrolled, zoom and Fit, the wheel and dragging, the service under the
// pointer, the conflicts marked with F6, and the picture's context menu.

#include "Testopzet.h"

#include "app/Beeldvak.h"
#include "app/Bezettingsvenster.h"
#include "app/Tfrm1.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWheelEvent>

#include <memory>

using tijdweg::Tfrm1;

namespace {

// Two trains meet on the single track Ks-Lw. Ten pixels a minute: the red
// one runs from (150, 24) to (210, 64), the teal one from (180, 64) to
// (230, 24), each then stops a minute. The "@" line is line 9.
const char* const ontmoeting = "#begintijd=6:00\n"
                               "#eindtijd=6:30\n"
                               "#dpkm=10\n"
                               "#dphr=600\n"
                               "\n"
                               "Ks 0\n"
                               "Lw 4 1\n"
                               "\n"
                               "@  0x0kR  0x0kB\n"
                               "Ks 6:05\n"
                               "Lw 6:12  6:08\n"
                               "Ks       6:14\n";

// Far larger than the window both ways: 20 pixels a minute, 100 a kilometre.
const char* const groot = "#begintijd=6:00\n"
                          "#eindtijd=8:00\n"
                          "#dpkm=100\n"
                          "#dphr=1200\n"
                          "\n"
                          "Ks 0\n"
                          "Lw 4,5\n"
                          "Mb 12,5\n"
                          "\n"
                          "@ 0x0kR  0x0kB\n"
                          "Ks 6:05\n"
                          "Lw 6:30\n"
                          "Mb 7:20  6:40\n"
                          "Ks       7:30\n";

// Only too wide: two hours at 20 pixels a minute, one kilometre high.
const char* const breed = "#begintijd=6:00\n"
                          "#eindtijd=8:00\n"
                          "#dphr=1200\n"
                          "\n"
                          "Ks 0\n"
                          "Lw 4\n"
                          "\n"
                          "@ 0x0kR\n"
                          "Ks 6:05\n"
                          "Lw 7:20\n";

void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(pad));
    QCOMPARE(f.write(inhoud), inhoud.size());
}

QImage alsRgb(const QImage& beeld)
{
    return beeld.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestNavigatie : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp_;
    std::unique_ptr<Tfrm1> frm_;
    QStringList meldingen_;

    QString pad(const QString& naam) const { return tmp_->path() + QLatin1Char('/') + naam; }

    // The picture tijdweg-render draws for the file.
    QImage render(const QString& invoer)
    {
        const QString uit = pad(QStringLiteral("render.bmp"));
        QProcess render;
        render.start(QStringLiteral(TIJDWEG_RENDER), {invoer, uit});
        if (!render.waitForFinished(-1) || render.exitCode() != 0)
            return {};
        const QImage beeld = alsRgb(QImage(uit, "BMP"));
        QFile::remove(uit);
        return beeld;
    }

    // The chart tijdweg-render --station draws for the file.
    QImage renderStation(const QString& invoer, const QString& code)
    {
        const QString uit = pad(QStringLiteral("station.bmp"));
        QProcess render;
        render.start(QStringLiteral(TIJDWEG_RENDER), {QStringLiteral("--station"), code, invoer, uit});
        if (!render.waitForFinished(-1) || render.exitCode() != 0) {
            qWarning() << "tijdweg-render:" << render.readAllStandardError();
            return {};
        }
        const QImage beeld = alsRgb(QImage(uit, "BMP"));
        QFile::remove(uit);
        return beeld;
    }

    QImage alsBeeld(const tijdweg::Oppervlak* bitmap)
    {
        if (!bitmap)
            return {};
        return alsRgb(QImage(bitmap->rij(0), bitmap->breedte(), bitmap->hoogte(),
                             static_cast<qsizetype>(bitmap->rijLengte()), QImage::Format_BGR888));
    }

    QString open(const char* naam, const char* inhoud)
    {
        const QString bestand = pad(QString::fromLatin1(naam));
        schrijf(bestand, inhoud);
        frm_->openBestand(bestand);
        return bestand;
    }

    QScrollBar* horizontaal() const { return frm_->schuifvlak()->horizontalScrollBar(); }
    QScrollBar* verticaal() const { return frm_->schuifvlak()->verticalScrollBar(); }
    QWidget* vlak() const { return frm_->schuifvlak()->viewport(); }

    // The window's client area as it is shown.
    QImage venster() const { return alsRgb(frm_->grab().toImage()); }

    void toets(Qt::Key toets, Qt::KeyboardModifiers standen = Qt::NoModifier)
    {
        frm_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm_.get()));
        QTest::keyClick(frm_.get(), toets, standen);
    }

    // A turn of the wheel over the view at `punt` (in the view's pixels).
    void wiel(QPoint punt, int draai, Qt::KeyboardModifiers standen, bool opzij = false)
    {
        const QPointF globaal = vlak()->mapToGlobal(QPointF(punt));
        QWheelEvent gebeurtenis(QPointF(punt), globaal, QPoint(), opzij ? QPoint(draai, 0) : QPoint(0, draai),
                                Qt::NoButton, standen, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vlak(), &gebeurtenis);
    }

    QAction* actie(QMenu* menu, const QString& tekst)
    {
        for (QAction* a : menu->actions())
            if (a->text() == tekst)
                return a;
        return nullptr;
    }

private slots:
    void init()
    {
        tmp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp_->isValid());
        meldingen_.clear();
        frm_ = std::make_unique<Tfrm1>();
        frm_->foutvak = [this](const QString&, const QString& melding) { meldingen_.append(melding); };
        frm_->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm_.get()));
    }

    void cleanup()
    {
        frm_.reset();
        tmp_.reset();
    }

    // At rest, and back at 1:1 after zooming, the window shows the renderer's
    // bitmap itself, and nothing over it.
    void rustEnEenOpEenZijnDeBitmap()
    {
        const QImage verwacht = render(open("ontmoeting.txt", ontmoeting));
        QVERIFY(!verwacht.isNull());
        const QRect plek(QPoint(0, 26), verwacht.size());
        QCOMPARE(venster().copy(plek), verwacht);
        QCOMPARE(alsRgb(frm_->img->grab().toImage()), verwacht);

        wiel(QPoint(200, 70), 120, Qt::ControlModifier);
        QCOMPARE(frm_->schaal(), 1.25);
        QCOMPARE(frm_->img->size(), QSize(100 + qCeil((verwacht.width() - 100) * 1.25),
                                          24 + qCeil((verwacht.height() - 24) * 1.25)));
        QVERIFY(venster().copy(plek) != verwacht);
        toets(Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(frm_->schaal(), 1.0);
        QCOMPARE(horizontaal()->value(), 0);
        QCOMPARE(verticaal()->value(), 0);
        QCOMPARE(frm_->img->size(), verwacht.size());
        QCOMPARE(venster().copy(plek), verwacht);
        QVERIFY(meldingen_.isEmpty());
    }

    // Scrolled right and down at 1:1, the view shows the picture at that
    // offset, its left margin (the station labels) pinned at the left edge
    // and its top margin (the time axis) below the button row, which stays.
    void vasteMargesBijSchuiven()
    {
        const QImage beeld = render(open("groot.txt", groot));
        QVERIFY(!beeld.isNull());
        QTRY_VERIFY(horizontaal()->isVisible() && verticaal()->isVisible());
        const QImage rust = venster();
        horizontaal()->setValue(300);
        verticaal()->setValue(200);
        QCOMPARE(horizontaal()->value(), 300);
        QCOMPARE(verticaal()->value(), 200);

        const QImage getoond = venster();
        const QSize zicht(vlak()->width(), vlak()->height() - 26);
        QImage verwacht = beeld.copy(QRect(QPoint(0, 0), zicht));
        for (int y = 0; y < zicht.height(); ++y)
            for (int x = 0; x < zicht.width(); ++x) {
                const int bx = x < 100 ? x : 300 + x;
                const int by = y < 24 ? y : 200 + y;
                // Where the axes meet, the first time label is left out.
                const bool hoek = x >= 75 && x < 100 && y < 24;
                verwacht.setPixel(x, y, hoek ? qRgb(255, 255, 255) : beeld.pixel(bx, by));
            }
        QCOMPARE(getoond.copy(QRect(QPoint(0, 26), zicht)), verwacht);
        // The button row is as it was at rest, the buttons overlapping as they did.
        QCOMPARE(getoond.copy(0, 0, 290, 26), rust.copy(0, 0, 290, 26));

        // Scrolled back, the picture and its margins are the bitmap again.
        horizontaal()->setValue(0);
        verticaal()->setValue(0);
        QCOMPARE(venster(), rust);
    }

    // Fit shows the whole diagram in the window, without scroll bars.
    void passendToontHetGeheel()
    {
        open("groot.txt", groot);
        QTRY_VERIFY(horizontaal()->isVisible());
        toets(Qt::Key_9, Qt::ControlModifier);
        QVERIFY(frm_->schaal() < 1);
        QTRY_VERIFY(!horizontaal()->isVisible() && !verticaal()->isVisible());
        const QRect beeld = frm_->img->geometry();
        QVERIFY(beeld.right() < vlak()->width());
        QVERIFY(beeld.bottom() < vlak()->height());
        // One side fills the window.
        QVERIFY(beeld.right() + 2 >= vlak()->width() || beeld.bottom() + 2 >= vlak()->height());
        // Zoom out stops at the whole diagram; zoom in stops at 8 times.
        toets(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(frm_->img->geometry(), beeld);
        for (int i = 0; i < 30; ++i)
            wiel(QPoint(400, 300), 120, Qt::ControlModifier);
        QCOMPARE(frm_->schaal(), 8.0);
    }

    // Zooming keeps the picture's point under the pointer where it is.
    void zoomOmDeAanwijzer()
    {
        open("groot.txt", groot);
        QTRY_VERIFY(horizontaal()->isVisible());
        horizontaal()->setValue(500);
        verticaal()->setValue(300);
        const QPoint punt(400, 300);
        const QPoint inBeeld = punt + QPoint(500, 300) - QPoint(0, 26);
        wiel(punt, 240, Qt::ControlModifier);
        QCOMPARE(frm_->schaal(), 1.5625);
        const double x = 100 + (inBeeld.x() - 100) * 1.5625;
        const double y = 24 + (inBeeld.y() - 24) * 1.5625;
        QVERIFY(qAbs(horizontaal()->value() + punt.x() - x) <= 1);
        QVERIFY(qAbs(verticaal()->value() + punt.y() - 26 - y) <= 1);
    }

    void wielEnSlepen()
    {
        open("groot.txt", groot);
        QTRY_VERIFY(horizontaal()->isVisible());
        // The plain wheel scrolls down, Shift+wheel sideways, as does a wheel that turns sideways.
        wiel(QPoint(400, 300), -120, Qt::NoModifier);
        QCOMPARE(verticaal()->value(), 3 * verticaal()->singleStep());
        QCOMPARE(horizontaal()->value(), 0);
        wiel(QPoint(400, 300), -120, Qt::ShiftModifier);
        QCOMPARE(horizontaal()->value(), 3 * horizontaal()->singleStep());
        wiel(QPoint(400, 300), -120, Qt::NoModifier, true);
        QCOMPARE(horizontaal()->value(), 6 * horizontaal()->singleStep());

        // Dragging with the middle button, or the left one away from a train,
        // pans; the points are the image's.
        const auto sleep = [&](Qt::MouseButton knop, QPoint begin, QPoint verschil) {
            QTest::mousePress(frm_->img, knop, {}, begin);
            QMouseEvent beweging(QEvent::MouseMove, QPointF(begin + verschil),
                                 frm_->img->mapToGlobal(QPointF(begin + verschil)), Qt::NoButton, knop, Qt::NoModifier);
            QApplication::sendEvent(frm_->img, &beweging);
            QTest::mouseRelease(frm_->img, knop, {}, begin + verschil);
        };
        const auto schuif = [&] { return QPoint(horizontaal()->value(), verticaal()->value()); };
        const QPoint voor = schuif();
        // Halfway along the red train's run from Ks 6:05 to Lw 6:29.
        const QPoint opTrein(440, 249);
        QVERIFY(!frm_->tipBij(opTrein).isEmpty());
        sleep(Qt::MiddleButton, opTrein, QPoint(-50, -40));
        QCOMPARE(schuif(), voor + QPoint(50, 40));
        QCOMPARE(frm_->gekozenDienst(), -1);
        const QPoint leeg(700, 300);
        QCOMPARE(frm_->tipBij(leeg), QString());
        sleep(Qt::LeftButton, leeg, QPoint(30, 20));
        QCOMPARE(schuif(), voor + QPoint(20, 20));
        QCOMPARE(frm_->gekozenDienst(), -1);
        // On a train the left button picks it instead.
        sleep(Qt::LeftButton, opTrein, QPoint(30, 20));
        QCOMPARE(schuif(), voor + QPoint(20, 20));
        QCOMPARE(frm_->gekozenDienst(), 0);
    }

    void alleenTeBreedSchuiftOpzij()
    {
        open("breed.txt", breed);
        QTRY_VERIFY(horizontaal()->isVisible());
        QCOMPARE(verticaal()->maximum(), 0);
        wiel(QPoint(400, 60), -120, Qt::NoModifier);
        QCOMPARE(horizontaal()->value(), 3 * horizontaal()->singleStep());
    }

    // The service under the pointer: its token and place, its times at the
    // stations before and after; a click picks it and Esc lets it go.
    void welkeTreinIsDit()
    {
        open("ontmoeting.txt", ontmoeting);
        const QImage rust = alsRgb(frm_->img->grab().toImage());
        struct Geval {
            QPoint punt;
            QString tekst;
        };
        const Geval gevallen[] = {
            {QPoint(180, 44), QStringLiteral("'0x0kR' (line 9, column 4)\nKs 6:05 to Lw 6:11")},
            {QPoint(182, 44), QStringLiteral("'0x0kR' (line 9, column 4)\nKs 6:05 to Lw 6:11")},
            {QPoint(205, 44), QStringLiteral("'0x0kB' (line 9, column 11)\nLw 6:08 to Ks 6:13")},
            {QPoint(215, 64), QStringLiteral("'0x0kR' (line 9, column 4)\nLw 6:11 to Lw 6:12")},
            {QPoint(192, 44), QString()},
            {QPoint(50, 30), QString()},
        };
        for (const Geval& g : gevallen)
            QCOMPARE(frm_->tipBij(g.punt), g.tekst);
        // The window's own tooltip says the same.
        QHelpEvent hulp(QEvent::ToolTip, QPoint(205, 44), frm_->img->mapToGlobal(QPoint(205, 44)));
        QApplication::sendEvent(frm_->img, &hulp);
        QTRY_COMPARE(QToolTip::text(), gevallen[2].tekst);

        QTest::mouseClick(frm_->img, Qt::LeftButton, {}, QPoint(205, 44));
        QCOMPARE(frm_->gekozenDienst(), 1);
        const QImage gekozen = alsRgb(frm_->img->grab().toImage());
        QVERIFY(gekozen != rust);
        // Only the line of the picked service changed.
        QCOMPARE(gekozen.pixel(180, 44), rust.pixel(180, 44));
        QVERIFY(gekozen.pixel(205, 44) != rust.pixel(205, 44));
        toets(Qt::Key_Escape);
        QCOMPARE(frm_->gekozenDienst(), -1);
        QCOMPARE(alsRgb(frm_->img->grab().toImage()), rust);
    }

    // F6 outlines the stretch where the two trains meet, from 6:08 to 6:11
    // between Ks and Lw; the tooltip over it is the finding's text.
    void conflictenMetF6()
    {
        open("ontmoeting.txt", ontmoeting);
        const QImage rust = alsRgb(frm_->img->grab().toImage());
        toets(Qt::Key_F6);
        QVERIFY(frm_->conflictenGetoond());
        const QImage gemarkeerd = alsRgb(frm_->img->grab().toImage());
        for (const QPoint p : {QPoint(179, 50), QPoint(180, 50), QPoint(211, 50), QPoint(195, 24), QPoint(195, 64)})
            QVERIFY2(QColor(gemarkeerd.pixel(p)) == QColor(255, 0, 0), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        // Outside the mark the picture is unchanged.
        QCOMPARE(gemarkeerd.copy(0, 0, 170, gemarkeerd.height()), rust.copy(0, 0, 170, rust.height()));
        QCOMPARE(frm_->tipBij(QPoint(180, 30)),
                 QStringLiteral("trains meet on single track Ks-Lw: '0x0kB' (line 9, column 11) runs Lw 6:08 to Ks "
                                "6:14 and '0x0kR' (line 9, column 4) runs Ks 6:05 to Lw 6:12"));
        toets(Qt::Key_F6);
        QVERIFY(!frm_->conflictenGetoond());
        QCOMPARE(alsRgb(frm_->img->grab().toImage()), rust);
    }

    // The planning checks are marked too: the headway on its section, the
    // station whose one track two trains need at once; the trains are told
    // by their names.
    void planningsconflicten()
    {
        open("plan.txt", "#begintijd=6:00\n#eindtijd=6:30\n#dpkm=10\n#dphr=600\n#opvolgtijd=3\n#sporen=Lw:1\n\n"
                         "Ks 0\nLw 4\nMb 10\n\n#naam IC1   IC2\n@     0x0kR  0x0kG\nKs    A6:00  A6:02\n"
                         "Lw    A6:10  A6:11\nMb           A6:20\n");
        QCOMPARE(frm_->tipBij(QPoint(150, 44)), QStringLiteral("IC1\n'0x0kR' (line 13, column 7)\nKs 6:00 to Lw 6:10"));
        toets(Qt::Key_F6);
        QCOMPARE(frm_->tipBij(QPoint(150, 44)),
                 QStringLiteral("'IC2' follows 'IC1' 1 minute apart on Ks-Lw, under the headway of 3: 'IC2' ('0x0kG', "
                                "line 13, column 14) runs Ks 6:02 to Lw 6:11 and 'IC1' ('0x0kR', line 13, column 7) "
                                "runs Ks 6:00 to Lw 6:10"));
        QCOMPARE(frm_->tipBij(QPoint(225, 64)),
                 QStringLiteral("2 trains at Lw from 6:11 to 6:13, which has 1 track: 'IC1' ('0x0kR', line 13, column "
                                "7) at 6:10, 'IC2' ('0x0kG', line 13, column 14) at 6:11"));
    }

    // Panned zoomed, the view copies what it showed and draws only what
    // comes into view: what stays in view moves with the pan, pixel for
    // pixel. A zoom step, and the file read again, draw anew: the view is
    // then what the picture drawn at once there is.
    void gezoomdPannenSchuiftHetBeeld()
    {
        const QString pad = open("groot.txt", groot);
        QTRY_VERIFY(horizontaal()->isVisible());
        frm_->zoomNaar(2, QPoint(0, 0));
        QCOMPARE(frm_->schaal(), 2.0);
        // What the view shows, and then what it shows drawn anew.
        const auto toontAlsVers = [&] {
            const QImage getoond = venster();
            frm_->img->vergeetGezoomd();
            return getoond == venster();
        };
        horizontaal()->setValue(300);
        verticaal()->setValue(200);
        vlak()->repaint();
        QVERIFY(toontAlsVers());
        // The picture's part of the view: right of and below the pinned axes.
        const QRect beeld = QRect(100, 26 + 24, vlak()->width() - 100, vlak()->height() - 26 - 24);
        const QPoint stappen[] = {{40, 0}, {0, 30}, {-17, 0}, {25, -11}, {-90, 45}, {1, 1}};
        for (const QPoint& stap : stappen) {
            const QImage voor = venster();
            const QPoint van(horizontaal()->value(), verticaal()->value());
            horizontaal()->setValue(van.x() + stap.x());
            verticaal()->setValue(van.y() + stap.y());
            QCOMPARE(QPoint(horizontaal()->value(), verticaal()->value()), van + stap);
            vlak()->repaint();
            const QRect blijft = beeld & beeld.translated(-stap);
            QCOMPARE(venster().copy(blijft), voor.copy(blijft.translated(stap)));
        }
        frm_->zoomNaar(2.5, vlak()->rect().center());
        vlak()->repaint();
        QVERIFY(toontAlsVers());
        // Read again with a train moved, the view at the same place shows it
        // where it is now.
        const auto naarPlek = [&] {
            frm_->zoomNaar(2, QPoint(0, 0));
            horizontaal()->setValue(40);
            verticaal()->setValue(0);
            vlak()->repaint();
            return venster();
        };
        const QImage oud = naarPlek();
        QByteArray anders(groot);
        anders.replace("Lw 6:30", "Lw 6:50");
        schrijf(pad, anders);
        frm_->openBestand(pad);
        QTRY_COMPARE(frm_->schaal(), 1.0);
        QVERIFY(naarPlek() != oud);
        QVERIFY(toontAlsVers());
    }

    // The marks follow the zoom.
    void conflictenGezoomd()
    {
        open("ontmoeting.txt", ontmoeting);
        frm_->toonConflicten(true);
        frm_->zoomNaar(2, QPoint(0, 0));
        QCOMPARE(frm_->schaal(), 2.0);
        const QImage beeld = alsRgb(frm_->img->grab().toImage());
        // 6:08 lies at 100 + (180 - 100) * 2.
        QCOMPARE(QColor(beeld.pixel(259, 80)), QColor(255, 0, 0));
        QCOMPARE(QColor(beeld.pixel(260, 80)), QColor(255, 0, 0));
        QVERIFY(!frm_->tipBij(QPoint(260, 60)).isEmpty());
    }

    void contextmenu()
    {
        const QString eerste = open("ontmoeting.txt", ontmoeting);
        QMenu* menu = frm_->maakBeeldmenu();
        QStringList teksten;
        for (const QAction* a : menu->actions())
            teksten.append(a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char('|') + a->shortcut().toString());
        QCOMPARE(teksten, (QStringList{"Zoom in|Ctrl++", "Zoom out|Ctrl+-", "1:1|Ctrl+0", "Fit|Ctrl+9", "-",
                                       "Show conflicts|F6", "Station occupation…|", "-", "Export…|Ctrl+E", "Print…|Ctrl+P", "-",
                                       "Open another file…|"}));
        actie(menu, QStringLiteral("Zoom in"))->trigger();
        actie(menu, QStringLiteral("Zoom in"))->trigger();
        QCOMPARE(frm_->schaal(), 1.5625);
        actie(menu, QStringLiteral("Zoom out"))->trigger();
        QCOMPARE(frm_->schaal(), 1.25);
        actie(menu, QStringLiteral("1:1"))->trigger();
        QCOMPARE(frm_->schaal(), 1.0);
        // The whole diagram is in view at 1:1 already: it gets no smaller.
        actie(menu, QStringLiteral("Zoom out"))->trigger();
        QCOMPARE(frm_->schaal(), 1.0);
        actie(menu, QStringLiteral("Fit"))->trigger();
        QVERIFY(frm_->schaal() > 1);
        actie(menu, QStringLiteral("Show conflicts"))->trigger();
        QVERIFY(frm_->conflictenGetoond());
        QVERIFY(frm_->maakBeeldmenu()->actions().at(5)->isChecked());

        QStringList gevraagd;
        frm_->exportnaam = [&](const QString& voorstel) {
            gevraagd.append(voorstel);
            return QString();
        };
        actie(menu, QStringLiteral("Export…"))->trigger();
        QCOMPARE(gevraagd, QStringList{QStringLiteral("ontmoeting.pdf")});
        int afdrukken = 0;
        frm_->afdrukkeuze = [&](QPrinter&, tijdweg::Paginering&) {
            ++afdrukken;
            return false;
        };
        actie(menu, QStringLiteral("Print…"))->trigger();
        QCOMPARE(afdrukken, 1);

        // Another file, picked in the dialog, takes the picture's place at 1:1.
        const QString tweede = pad(QStringLiteral("groot.txt"));
        schrijf(tweede, groot);
        frm_->zoomNaar(2, QPoint(0, 0));
        frm_->anderBestand = [&] { return tweede; };
        actie(menu, QStringLiteral("Open another file…"))->trigger();
        QCOMPARE(frm_->gevolgdBestand(), tweede);
        QCOMPARE(frm_->schaal(), 1.0);
        QCOMPARE(alsRgb(frm_->img->grab().toImage()), render(tweede));
        // Cancelled, nothing changes.
        frm_->anderBestand = [] { return QString(); };
        actie(frm_->maakBeeldmenu(), QStringLiteral("Open another file…"))->trigger();
        QCOMPARE(frm_->gevolgdBestand(), tweede);
        QVERIFY(meldingen_.isEmpty());
        QVERIFY(eerste != tweede);
    }

    // "Station occupation…" opens the chart of the station nearest to where
    // the menu was asked for, the renderer's chart of the file, with the stay
    // under the pointer in a tooltip; it follows a change of the file.
    void stationsbezetting()
    {
        const QString bestand = open("ontmoeting.txt", ontmoeting);
        // Lw's row lies at y 64, Ks's at 24: 50 is nearer to Lw.
        QCOMPARE(frm_->stationBij(QPoint(300, 50)), std::string("Lw"));
        QCOMPARE(frm_->stationBij(QPoint(300, 30)), std::string("Ks"));
        QAction* a = actie(frm_->maakBeeldmenu(QPoint(300, 50)), QStringLiteral("Station occupation…"));
        QVERIFY(a && a->isEnabled());
        a->trigger();
        std::vector<tijdweg::Bezettingsvenster*> vensters = frm_->bezettingsvensters();
        QCOMPARE(vensters.size(), std::size_t{1});
        tijdweg::Bezettingsvenster* venster = vensters.front();
        QTRY_VERIFY(venster->isVisible());
        QCOMPARE(venster->code(), std::string("Lw"));
        const QImage lw = renderStation(bestand, QStringLiteral("Lw"));
        QVERIFY(!lw.isNull());
        QCOMPARE(alsBeeld(venster->bitmap()), lw);
        QCOMPARE(alsRgb(venster->beeld()->grab().toImage()), lw);
        // The red train stands at Lw from 6:11 to 6:12 and the teal one passes
        // at 6:08: ten pixels a minute after the margin of 100 at 6:00, on
        // track 1's row (24 + 2 .. 24 + 16).
        QCOMPARE(venster->tipBij(QPoint(215, 30)), QStringLiteral("'0x0kR' (line 9, column 4)\n6:11 to 6:12, track 1"));
        QCOMPARE(venster->tipBij(QPoint(180, 30)), QStringLiteral("'0x0kB' (line 9, column 11)\n6:08 to 6:08, track 1"));
        QCOMPARE(venster->tipBij(QPoint(150, 30)), QString());

        // Asked again for the same station, the window already open comes forward.
        actie(frm_->maakBeeldmenu(QPoint(300, 60)), QStringLiteral("Station occupation…"))->trigger();
        QCOMPARE(frm_->bezettingsvensters().size(), std::size_t{1});

        // The file changes: the chart is drawn afresh from it.
        QSignalSpy bekeken(frm_.get(), &Tfrm1::bestandBekeken);
        frm_->zetVolgwachttijd(10);
        QByteArray anders(ontmoeting);
        anders.replace("Lw 6:12  6:08", "Lw 6:12  6:04");
        anders.replace("Ks 6:05\n", "Ks 6:00\n");
        schrijf(bestand, anders);
        QTRY_VERIFY(bekeken.count() >= 1);
        const QImage nieuw = renderStation(bestand, QStringLiteral("Lw"));
        QVERIFY(nieuw != lw);
        QTRY_COMPARE(alsBeeld(venster->bitmap()), nieuw);
        QCOMPARE(alsRgb(venster->beeld()->grab().toImage()), nieuw);
        QVERIFY(meldingen_.isEmpty());
    }

    // The chart window zooms as the diagram does: the keys and Ctrl+wheel
    // about the pointer, each chart pixel a block of screen pixels; the
    // tooltips still name the stay under the pointer; Fit shows the whole
    // chart; Ctrl+0 is the renderer's chart again.
    void stationsbezettingZoomen()
    {
        const QString bestand = open("ontmoeting.txt", ontmoeting);
        tijdweg::Bezettingsvenster* venster = frm_->toonBezetting("Lw");
        QVERIFY(venster);
        QTRY_VERIFY(venster->isVisible());
        const QImage lw = renderStation(bestand, QStringLiteral("Lw"));
        QVERIFY(!lw.isNull());
        QWidget* zicht = venster->schuifvlak()->viewport();
        QScrollBar* horizontaal = venster->schuifvlak()->horizontalScrollBar();
        QScrollBar* verticaal = venster->schuifvlak()->verticalScrollBar();
        const auto toetsIn = [&](Qt::Key toets) {
            venster->activateWindow();
            QTRY_VERIFY(venster->isActiveWindow());
            QTest::keyClick(venster, toets, Qt::ControlModifier);
        };
        const auto beeld = [&] { return alsRgb(venster->beeld()->grab().toImage()); };
        const auto vergroot = [&](double s) {
            return lw.scaled(qCeil(lw.width() * s), qCeil(lw.height() * s), Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
        };

        // Ctrl+plus, Ctrl+= and Ctrl+minus step by a quarter.
        toetsIn(Qt::Key_Plus);
        QCOMPARE(venster->schaal(), 1.25);
        toetsIn(Qt::Key_Equal);
        QCOMPARE(venster->schaal(), 1.5625);
        toetsIn(Qt::Key_Minus);
        QCOMPARE(venster->schaal(), 1.25);

        // At 4 each chart pixel is four by four of the control's.
        venster->zoomNaar(4, QPoint(0, 0));
        QCOMPARE(venster->beeld()->size(), QSize(lw.width() * 4, lw.height() * 4));
        QCOMPARE(beeld(), vergroot(4));
        // The red train's stay at Lw, 6:11 to 6:12, lies at chart x 210..220 on
        // track 1's row; the teal one's pass at x 180.
        const QString rood = QStringLiteral("'0x0kR' (line 9, column 4)\n6:11 to 6:12, track 1");
        const QString teal = QStringLiteral("'0x0kB' (line 9, column 11)\n6:08 to 6:08, track 1");
        const struct {
            QPoint punt;  // in the control's pixels at 4
            QString tip;
        } tips[] = {
            {{215 * 4 + 2, 30 * 4 + 1}, rood},
            {{211 * 4, 27 * 4}, rood},
            {{180 * 4 + 3, 30 * 4}, teal},
            {{150 * 4, 30 * 4}, QString()},
            {{215 * 4, 10 * 4}, QString()},
        };
        for (const auto& t : tips)
            QCOMPARE(venster->tipBij(t.punt), t.tip);
        // A tooltip event over the stay shows its text.
        QToolTip::hideText();
        horizontaal->setValue(200 * 4);
        QHelpEvent hulp(QEvent::ToolTip, QPoint(215 * 4 + 2, 30 * 4), venster->beeld()->mapToGlobal(QPoint(215 * 4 + 2, 30 * 4)));
        QApplication::sendEvent(venster->beeld(), &hulp);
        QTRY_COMPARE(QToolTip::text(), rood);
        QToolTip::hideText();

        // Ctrl+wheel zooms about the pointer: the chart's point under it stays.
        venster->resize(300, 150);
        QTRY_COMPARE(zicht->width() > 0, true);
        const QPoint punt(120, 40);
        const QPointF voor = QPointF(punt + QPoint(horizontaal->value(), verticaal->value())) / venster->schaal();
        const auto draai = [&](int hoek) {
            QWheelEvent wiel(QPointF(punt), zicht->mapToGlobal(QPointF(punt)), QPoint(), QPoint(0, hoek), Qt::NoButton,
                             Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(zicht, &wiel);
        };
        draai(120);
        QCOMPARE(venster->schaal(), 5.0);
        const QPointF na = QPointF(punt + QPoint(horizontaal->value(), verticaal->value())) / venster->schaal();
        QVERIFY2(std::abs(na.x() - voor.x()) < 0.5 && std::abs(na.y() - voor.y()) < 0.5,
                 qPrintable(QStringLiteral("%1,%2 -> %3,%4").arg(voor.x()).arg(voor.y()).arg(na.x()).arg(na.y())));
        // No further than eight.
        draai(1200);
        QCOMPARE(venster->schaal(), 8.0);

        // Fit: the whole chart in view, no scrolling, as large as the view allows.
        for (const QSize maat : {QSize(1200, 500), QSize(250, 120)}) {
            venster->resize(maat);
            QTRY_COMPARE(venster->size(), maat);
            toetsIn(Qt::Key_9);
            const QSize ruimte = venster->schuifvlak()->maximumViewportSize();
            const double s = std::min(ruimte.width() / double(lw.width()), ruimte.height() / double(lw.height()));
            QCOMPARE(venster->schaal(), std::min(s, 8.0));
            QCOMPARE(horizontaal->maximum(), 0);
            QCOMPARE(verticaal->maximum(), 0);
            QVERIFY(venster->beeld()->width() <= ruimte.width() && venster->beeld()->height() <= ruimte.height());
            QVERIFY(venster->beeld()->width() >= ruimte.width() - 1 || venster->beeld()->height() >= ruimte.height() - 1);
        }
        // Zoomed out, the tooltip still finds the stay.
        QVERIFY(venster->schaal() < 1);
        QCOMPARE(venster->tipBij(QPoint(qFloor(215 * venster->schaal()), qFloor(30 * venster->schaal()))), rood);

        // Ctrl+0: the renderer's chart again, pixel for pixel, and it stays so
        // when the file is read again.
        toetsIn(Qt::Key_0);
        QCOMPARE(venster->schaal(), 1.0);
        QCOMPARE(venster->beeld()->size(), lw.size());
        QCOMPARE(beeld(), lw);
        QCOMPARE(venster->tipBij(QPoint(215, 30)), rood);
        // Zoomed, a change of the file keeps the zoom and draws the new chart.
        venster->zoomNaar(2, QPoint(0, 0));
        QSignalSpy bekeken(frm_.get(), &Tfrm1::bestandBekeken);
        frm_->zetVolgwachttijd(10);
        QByteArray anders(ontmoeting);
        anders.replace("Lw 6:12  6:08", "Lw 6:12  6:04");
        schrijf(bestand, anders);
        QTRY_VERIFY(bekeken.count() >= 1);
        const QImage nieuw = renderStation(bestand, QStringLiteral("Lw"));
        QTRY_COMPARE(alsBeeld(venster->bitmap()), nieuw);
        QCOMPARE(venster->schaal(), 2.0);
        QCOMPARE(beeld(), nieuw.scaled(nieuw.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        QVERIFY(meldingen_.isEmpty());
    }

    // Before any picture there is nothing to zoom, and the menu says so.
    void zonderBeeld()
    {
        QMenu* menu = frm_->maakBeeldmenu();
        for (const char* tekst :
             {"Zoom in", "Zoom out", "1:1", "Fit", "Show conflicts", "Station occupation…", "Export…", "Print…"})
            QVERIFY2(!actie(menu, QString::fromUtf8(tekst))->isEnabled(), tekst);
        QVERIFY(actie(menu, QStringLiteral("Open another file…"))->isEnabled());
        toets(Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(frm_->schaal(), 1.0);
        QCOMPARE(frm_->tipBij(QPoint(100, 100)), QString());
    }
};

TIJDWEG_QTEST_MAIN(TestNavigatie)
#include "tst_navigatie.moc"
