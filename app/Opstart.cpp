#include "app/Opstart.h"

#include "app/Tfrm1.h"

#include <QFileInfo>
#include <QTimer>

namespace tijdweg {

void startVenster(Tfrm1& venster, const QStringList& argumenten)
{
    venster.show();
    if (argumenten.size() < 2 || argumenten.at(1).isEmpty())
        return;
    // Made absolute now: the open panel changes the current directory.
    const QString pad = QFileInfo(argumenten.at(1)).absoluteFilePath();
    QTimer::singleShot(0, &venster, [&venster, pad] { venster.openBestand(pad); });
}

} // namespace tijdweg
