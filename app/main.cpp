#include "app/Opstart.h"
#include "app/Tfrm1.h"

#include <QApplication>
#include <QIcon>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    if (const std::optional<int> afloop =
            tijdweg::beantwoordInfoOpties(std::vector<std::string>(argv, argv + argc), std::cout))
        return *afloop;
    QApplication app(argc, argv);
    if (const std::optional<int> afloop = tijdweg::weigerOnbekendeOpties(QCoreApplication::arguments(), std::cerr))
        return *afloop;
    // Some platforms append the display name to every window title; as it
    // equals the title, the title stays exactly "frm1".
    QApplication::setApplicationDisplayName(QStringLiteral("frm1"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tijdweg"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tijdweg")));

    tijdweg::Tfrm1 frm1;
    tijdweg::startVenster(frm1, QCoreApplication::arguments());
    app.exec();
    return 0;
}
