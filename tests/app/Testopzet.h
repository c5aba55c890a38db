#pragma once

#include <QApplication>
#include <QLocale>
#include <QTest>

// The window tests run the same everywhere: offscreen unless a platform is
// asked for, 96 dots per inch without scaling, the C locale and one style.
#define TIJDWEG_QTEST_MAIN(Klasse)                                        \
    int main(int argc, char* argv[])                                      \
    {                                                                     \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))               \
            qputenv("QT_QPA_PLATFORM", "offscreen");                      \
        qputenv("QT_FONT_DPI", "96");                                     \
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");                        \
        qputenv("QT_SCALE_FACTOR", "1");                                  \
        QLocale::setDefault(QLocale::c());                                \
        QApplication app(argc, argv);                                     \
        QApplication::setStyle(QStringLiteral("Fusion"));                 \
        Klasse test;                                                      \
        return QTest::qExec(&test, argc, argv);                           \
    }
