// tijdweg-navigatie: how the viewer's real window, offscreen, keeps up with
// finding one's way in a picture. For the file it opens the window, then
// measures in milliseconds (medians, and the slowest):
//   - the first frame after the first zoom change, at once after opening
//     (waiting for the map of the picture made in the background) and once
//     the map is made, and after later zoom steps;
//   - a pan step of 40 pixels at 1:1 and at 2x, the view painted;
//   - a hover lookup (the tooltip's text under a point);
// and the bytes of the recording and the index against the file's size
// and the bitmap's.
//
//   tijdweg-navigatie RUNS FILE

#include "app/Beeldvak.h"
#include "app/Tfrm1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using tijdweg::Tfrm1;

void werkAf()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

struct Reeks {
    std::vector<double> ms;
    void voegToe(double waarde) { ms.push_back(waarde); }
    double mediaan()
    {
        std::sort(ms.begin(), ms.end());
        const std::size_t n = ms.size();
        return n == 0 ? 0 : n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    }
    double grootste() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

template <typename Werk>
double meet(Werk werk)
{
    QElapsedTimer klok;
    klok.start();
    werk();
    return static_cast<double>(klok.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tijdweg-navigatie RUNS FILE\n");
        return 2;
    }
    const int keren = std::max(1, std::atoi(argv[1]));
    const QString bestand = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    Reeks eersteZoom;
    Reeks eersteZoomKlaar;
    Reeks zoomStap;
    Reeks pan1;
    Reeks pan2;
    Reeks aanwijzen;
    std::size_t kaartBytes = 0;
    std::size_t bitmapBytes = 0;
    for (int k = 0; k < keren; ++k) {
        auto frm = std::make_unique<Tfrm1>();
        frm->foutvak = [](const QString&, const QString& tekst) {
            std::fprintf(stderr, "tijdweg-navigatie: error box: %s\n", qPrintable(tekst));
        };
        frm->resize(1600, 900);
        frm->show();
        werkAf();
        frm->openBestand(bestand);
        werkAf();
        if (!frm->diagram().bitmap()) {
            std::fprintf(stderr, "tijdweg-navigatie: nothing was drawn\n");
            return 1;
        }
        QWidget* vlak = frm->schuifvlak()->viewport();
        QScrollBar* h = frm->schuifvlak()->horizontalScrollBar();
        QScrollBar* v = frm->schuifvlak()->verticalScrollBar();
        const auto verf = [&] { vlak->repaint(); };

        // 1:1, panning over the bitmap with its pinned margins.
        h->setValue(h->maximum() / 3);
        v->setValue(v->maximum() / 3);
        verf();
        for (int i = 0; i < 20; ++i)
            pan1.voegToe(meet([&] {
                h->setValue(h->value() + (i % 2 ? -40 : 40));
                v->setValue(v->value() + 40 * (i % 3 == 0));
                verf();
            }));
        // The first zoom, at once after opening: it waits for the map
        // being made in the background. Every other run the map is made
        // first, as when the user looks a moment before zooming.
        const QPoint midden = vlak->rect().center();
        if (k % 2)
            static_cast<void>(frm->kaart());
        (k % 2 ? eersteZoomKlaar : eersteZoom).voegToe(meet([&] {
            frm->zoomNaar(1.25, midden);
            verf();
        }));
        double schaal = 1.25;
        for (int i = 0; i < 6; ++i) {
            schaal = i < 3 ? schaal * 1.25 : schaal / 1.25;
            zoomStap.voegToe(meet([&] {
                frm->zoomNaar(schaal, midden);
                verf();
            }));
        }
        frm->zoomNaar(2, midden);
        verf();
        for (int i = 0; i < 20; ++i)
            pan2.voegToe(meet([&] {
                h->setValue(h->value() + (i % 2 ? -40 : 40));
                v->setValue(v->value() + 40 * (i % 3 == 0));
                verf();
            }));
        // Points of the diagram in view, right of and below the pinned axes.
        QRandomGenerator kans(12345);
        const QPoint linksBoven = frm->img->mapFrom(vlak, QPoint(101, 26 + 25));
        const QSize zicht(vlak->width() - 101, vlak->height() - 26 - 25);
        for (int i = 0; i < 2000; ++i) {
            const QPoint punt = linksBoven + QPoint(kans.bounded(zicht.width()), kans.bounded(zicht.height()));
            aanwijzen.voegToe(meet([&] { static_cast<void>(frm->tipBij(punt)); }));
        }
        kaartBytes = frm->kaart() ? frm->kaart()->geheugen() : 0;
        const tijdweg::Oppervlak* bitmap = frm->diagram().bitmap();
        bitmapBytes = static_cast<std::size_t>(bitmap->rijLengte()) * static_cast<std::size_t>(bitmap->hoogte());
    }
    const auto bytes = static_cast<std::size_t>(QFileInfo(bestand).size());
    std::printf("%-28s %9s %9s\n", "", "median", "slowest");
    std::printf("%-28s %9.2f %9.2f ms\n", "first zoom, just opened", eersteZoom.mediaan(), eersteZoom.grootste());
    std::printf("%-28s %9.2f %9.2f ms\n", "first zoom, map made", eersteZoomKlaar.mediaan(), eersteZoomKlaar.grootste());
    std::printf("%-28s %9.2f %9.2f ms\n", "zoom step", zoomStap.mediaan(), zoomStap.grootste());
    std::printf("%-28s %9.2f %9.2f ms\n", "pan step 1:1", pan1.mediaan(), pan1.grootste());
    std::printf("%-28s %9.2f %9.2f ms\n", "pan step 2x", pan2.mediaan(), pan2.grootste());
    std::printf("%-28s %9.4f %9.4f ms\n", "hover lookup", aanwijzen.mediaan(), aanwijzen.grootste());
    std::printf("recording and index %.1f MB; 3 x file + bitmap %.1f MB (file %.1f MB, bitmap %.1f MB)\n",
                kaartBytes / 1048576.0, (3.0 * bytes + bitmapBytes) / 1048576.0, bytes / 1048576.0,
                bitmapBytes / 1048576.0);
    // For scripts/bench: the medians, the slowest hover, and the bytes.
    std::printf("doelen %.2f %.2f %.2f %.2f %.4f %.4f %zu %.0f\n", eersteZoom.mediaan(), zoomStap.mediaan(), pan1.mediaan(),
                pan2.mediaan(), aanwijzen.mediaan(), aanwijzen.grootste(), kaartBytes, 3.0 * bytes + bitmapBytes);
    return 0;
}
