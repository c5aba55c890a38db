#include "app/Foutvak.h"

#include <QFileInfo>
#include <QMessageBox>

namespace tijdweg {

QString foutvakTitel(const QString& programmaPad)
{
    QString naam = QFileInfo(programmaPad).fileName();
    const qsizetype punt = naam.lastIndexOf(QLatin1Char('.'));
    if (punt >= 0)
        naam.truncate(punt);
    if (naam.isEmpty())
        return naam;
    return naam.left(1) + naam.mid(1).toLower();
}

void toonFoutvak(QWidget* ouder, const QString& titel, const QString& tekst)
{
    QMessageBox vak(QMessageBox::Critical, titel, tekst, QMessageBox::Ok, ouder);
    vak.exec();
}

} // namespace tijdweg
