/*
 * Makes the error box's title from the program's file name and shows the box, which holds the
 * caller until the user closes it.
 */
#include "app/Foutvak.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QTextEdit>

namespace tijdweg {

QString foutvakTitel(const QString& programmaPad)
{
    QString naam = QFileInfo(programmaPad).fileName();
    const qsizetype punt = naam.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "Tijdweg.v2.EXE" gives "Tijdweg.v2".
    if (punt >= 0)
        naam.truncate(punt);
    if (naam.isEmpty())
        return naam;
    return naam.left(1) + naam.mid(1).toLower();
}

void toonFoutvak(QWidget* ouder, const QString& titel, const QString& tekst, const QString& plaats)
{
    QMessageBox vak(QMessageBox::Critical, titel, tekst, QMessageBox::Ok, ouder);
    if (!plaats.isEmpty()) {
        // This creates the text field, so the search for it must come after.
        vak.setDetailedText(plaats);
        // The caret stands under its column only in a face of one width.
        for (QTextEdit* detail : vak.findChildren<QTextEdit*>())
            detail->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    }
    vak.exec();
}

} // namespace tijdweg
