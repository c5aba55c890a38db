// Takes the screenshot of the documentation: the viewer started in a
// directory, a timetable opened through its open panel as a user would, and
// the screen's pixels under the window saved as PNG. Run it on an X server:
//
//   xvfb-run -s "-screen 0 1700x900x24" schermafdruk examples voorbeeld.txt docs/viewer.png
//
// With "-" as the timetable the open panel is left showing instead. After
// the three arguments, the view can be set: "zoom=1.5" (about the view's
// top-left), "schuif=X,Y" (the scroll bars' values), "conflicten" (F6) and
// "kies=X,Y" (a click on the picture's point X,Y at that zoom).

#include "app/Bestandskeuze.h"
#include "app/Tfrm1.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: schermafdruk DIRECTORY TIMETABLE PICTURE.png [zoom=Z] [schuif=X,Y] [conflicten] [kies=X,Y]\n");
        return 2;
    }
    const QString uitvoer = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath();
    if (!QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "schermafdruk: cannot enter %s\n", argv[1]);
        return 2;
    }

    tijdweg::Tfrm1 frm1;
    frm1.show();
    if (!QTest::qWaitForWindowExposed(&frm1))
        return 1;
    QTest::mouseClick(frm1.btnOpen, Qt::LeftButton);
    const QString bestand = QString::fromLocal8Bit(argv[2]);
    if (bestand != QLatin1String("-")) {
        const QList<QListWidgetItem*> gevonden = frm1.lbFileOpen->findItems(bestand, Qt::MatchExactly);
        if (gevonden.size() != 1) {
            std::fprintf(stderr, "schermafdruk: %s is not in the open panel\n", argv[2]);
            return 1;
        }
        QTest::mouseClick(frm1.lbFileOpen->viewport(), Qt::LeftButton, {},
                          frm1.lbFileOpen->visualItemRect(gevonden.first()).center());
        QTest::mouseClick(frm1.btnSelect, Qt::LeftButton);
    }
    for (int i = 4; i < argc; ++i) {
        const QString keuze = QString::fromLocal8Bit(argv[i]);
        const QStringList delen = keuze.section(QLatin1Char('='), 1).split(QLatin1Char(','));
        if (keuze.startsWith(QLatin1String("zoom=")))
            frm1.zoomNaar(delen.value(0).toDouble(), QPoint(0, 0));
        else if (keuze.startsWith(QLatin1String("schuif="))) {
            frm1.schuifvlak()->horizontalScrollBar()->setValue(delen.value(0).toInt());
            frm1.schuifvlak()->verticalScrollBar()->setValue(delen.value(1).toInt());
        } else if (keuze == QLatin1String("conflicten"))
            frm1.toonConflicten(true);
        else if (keuze.startsWith(QLatin1String("kies=")))
            frm1.kiesDienstBij(QPoint(delen.value(0).toInt(), delen.value(1).toInt()));
    }
    // The screen is read once the X server shows what the window drew.
    const QImage getekend = frm1.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto opScherm = [&] {
        const QRect klant(frm1.mapToGlobal(QPoint(0, 0)), frm1.size());
        return frm1.screen()
                   ->grabWindow(0, klant.x(), klant.y(), klant.width(), klant.height())
                   .toImage()
                   .convertToFormat(QImage::Format_RGB32) == getekend;
    };
    if (!QTest::qWaitFor(opScherm, 10000))
        std::fprintf(stderr, "schermafdruk: the screen never showed the window as drawn\n");

    const QRect plek = frm1.frameGeometry();
    const QPixmap beeld = frm1.screen()->grabWindow(0, plek.x(), plek.y(), plek.width(), plek.height());
    if (!beeld.save(uitvoer, "PNG")) {
        std::fprintf(stderr, "schermafdruk: cannot write %s\n", qPrintable(uitvoer));
        return 1;
    }
    std::printf("%s\n", qPrintable(uitvoer));
    return 0;
}
