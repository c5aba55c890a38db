/*
 * Handles the command line in three stages: answering the information options, refusing unknown
 * options, and showing the window with the file named. The first two return an exit code when the
 * program should end and nothing when it should go on. Both stop looking at "--", after which a
 * name may begin with a dash.
 */
#include "app/Opstart.h"

#include "app/Foutvak.h"
#include "app/Tfrm1.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tijdweg {

namespace {

constexpr const char* gebruik =
    "Usage: tijdweg [--help] [--version] [FILE]\n"
    "\n"
    "Shows the time-distance diagram of the timetable FILE in a window, or\n"
    "starts with the \"Open\" button to pick one when no FILE is given.\n"
    "\n"
    "  --help     print this and exit\n"
    "  --version  print the version and exit\n";

// The file given on the command line, or empty.
QString bestandVan(const QStringList& argumenten)
{
    if (argumenten.size() < 2)
        return {};
    // "tijdweg -- -dag.txt" opens -dag.txt. Without "--" the first argument is the file, and later
    // ones are not looked at.
    if (argumenten.at(1) == QLatin1String("--"))
        return argumenten.size() > 2 ? argumenten.at(2) : QString();
    return argumenten.at(1);
}

// Why the file cannot be read, in words, or empty when it can.
std::string waaromNietLeesbaar(const QString& pad)
{
    const QByteArray naam = QFile::encodeName(pad);
    struct stat gegevens {};
    if (::stat(naam.constData(), &gegevens) != 0)
        return std::strerror(errno);
    if (S_ISDIR(gegevens.st_mode))
        return "is a directory";
    // Tested before opening, since opening a named pipe for reading would wait for a writer. stat
    // follows symbolic links, so a link to a plain file passes.
    if (!S_ISREG(gegevens.st_mode))
        return "not a plain file";
    // Opened only as a trial, to learn of failures such as missing permission.
    std::FILE* bestand = std::fopen(naam.constData(), "rb");
    if (!bestand)
        return std::strerror(errno);
    std::fclose(bestand);
    return {};
}

} // namespace

std::optional<int> beantwoordInfoOpties(const std::vector<std::string>& argumenten, std::ostream& uit)
{
    for (std::size_t i = 1; i < argumenten.size() && argumenten[i] != "--"; ++i) {
        if (argumenten[i] == "--help" || argumenten[i] == "-h") {
            uit << gebruik;
            return 0;
        }
        if (argumenten[i] == "--version") {
            uit << "tijdweg " << TIJDWEG_VERSIE << '\n';
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<int> weigerOnbekendeOpties(const QStringList& argumenten, std::ostream& fouten)
{
    for (qsizetype i = 1; i < argumenten.size() && argumenten.at(i) != QLatin1String("--"); ++i) {
        const QString& arg = argumenten.at(i);
        // A lone "-" is not taken for an option and goes on as a file name.
        if (arg.size() > 1 && arg.startsWith(QLatin1Char('-'))) {
            fouten << "tijdweg: unknown option " << arg.toStdString() << "\n\n" << gebruik;
            return 2;
        }
    }
    return std::nullopt;
}

void startVenster(Tfrm1& venster, const QStringList& argumenten)
{
    venster.show();
    const QString gegeven = bestandVan(argumenten);
    if (gegeven.isEmpty())
        return;
    // Made absolute now: the open panel changes the current directory.
    const QString pad = QFileInfo(gegeven).absoluteFilePath();
    const std::string reden = waaromNietLeesbaar(pad);
    // The zero timer fires once the event loop runs. With the window as its context, the call is
    // dropped if the window is destroyed first. The strings are captured by value because this
    // function has returned by then.
    QTimer::singleShot(0, &venster, [&venster, pad, gegeven, reden] {
        if (reden.empty()) {
            venster.openBestand(pad);
        } else if (venster.foutvak) {
            // The name is shown as it was typed, not as the absolute path, for example "Cannot
            // open dag.txt: is a directory."
            venster.foutvak(foutvakTitel(QCoreApplication::applicationFilePath()),
                            QStringLiteral("Cannot open ") + gegeven + QStringLiteral(": ") +
                                QString::fromLocal8Bit(reden.c_str()) + QLatin1Char('.'));
        }
    });
}

} // namespace tijdweg
