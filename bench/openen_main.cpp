// tijdweg-openen: how long the viewer's real window takes from "Selecteer"
// to the painted picture. For each file it builds a new window offscreen,
// picks the file in the open panel, presses "Selecteer" and lets the window
// paint; the time runs from the click until no paint is pending any more.
// Prints, per file, the median over the runs in milliseconds.
//
//   tijdweg-openen RUNS FILE...

#include "app/Beeldvak.h"
#include "app/Bestandskeuze.h"
#include "app/Tfrm1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using tijdweg::Tfrm1;

// Counts the paints of the image control, so a run can tell that the
// picture was painted after the reading had ended.
class Verfteller : public QObject {
public:
    int verfbeurten = 0;

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() == QEvent::Paint)
            ++verfbeurten;
        return QObject::eventFilter(object, gebeurtenis);
    }
};

// Lets every pending event run, paints among them, until none is left.
void werkAf()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// One run: milliseconds from the click to the painted picture, or -1 when
// the file is not in the panel or nothing was painted.
double meetEenmaal(const QFileInfo& bestand)
{
    auto frm = std::make_unique<Tfrm1>();
    frm->foutvak = [](const QString&, const QString& tekst) {
        std::fprintf(stderr, "tijdweg-openen: error box: %s\n", qPrintable(tekst));
    };
    frm->show();
    werkAf();

    frm->btnOpen->click();
    frm->lbMapOpen->zetMap(bestand.absolutePath());
    const QList<QListWidgetItem*> regels = frm->lbFileOpen->findItems(bestand.fileName(), Qt::MatchExactly);
    if (regels.size() != 1)
        return -1;
    frm->lbFileOpen->setCurrentItem(regels.first());
    werkAf();

    Verfteller teller;
    frm->img->installEventFilter(&teller);
    QElapsedTimer klok;
    klok.start();
    frm->btnSelect->click();
    werkAf();
    const double ms = static_cast<double>(klok.nsecsElapsed()) / 1e6;
    return teller.verfbeurten > 0 ? ms : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: tijdweg-openen RUNS FILE...\n");
        return 2;
    }
    const int keren = std::max(1, std::atoi(argv[1]));
    for (int a = 2; a < argc; ++a) {
        const QFileInfo bestand(QString::fromLocal8Bit(argv[a]));
        std::vector<double> tijden;
        for (int i = 0; i < keren; ++i) {
            const double ms = meetEenmaal(bestand);
            if (ms < 0) {
                std::fprintf(stderr, "tijdweg-openen: %s: no picture was painted\n", argv[a]);
                return 1;
            }
            tijden.push_back(ms);
        }
        std::sort(tijden.begin(), tijden.end());
        const std::size_t n = tijden.size();
        const double mediaan = n % 2 ? tijden[n / 2] : (tijden[n / 2 - 1] + tijden[n / 2]) / 2;
        std::printf("%s %.1f\n", argv[a], mediaan);
    }
    return 0;
}
