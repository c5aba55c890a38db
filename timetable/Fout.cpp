/*
 * Composes the text of each failure and throws it as a Fout, so the functions that start with gooi
 * never return. Quoted tokens and number texts pass through geciteerd, which limits their length,
 * while a file name is put in whole. toonbareMelding works afterwards on a finished message.
 */
#include "timetable/Fout.h"

#include <algorithm>

namespace tijdweg {

namespace {

// A quoted text of more than this many characters is shortened in the
// middle, so that a message about a runaway digit run stays readable.
constexpr std::size_t langsteCitaat = 200;
// Twice this may not exceed langsteCitaat, or the two ends would overlap.
constexpr std::size_t citaatRand = 100;

std::string geciteerd(std::string_view tekst, std::string_view rest)
{
    std::string melding;
    melding.reserve(std::min(tekst.size(), langsteCitaat + 3) + rest.size() + 2);
    melding += '\'';
    // 200 characters stay whole; 201 become 100 + 3 + 100.
    if (tekst.size() > langsteCitaat) {
        melding += tekst.substr(0, citaatRand);
        melding += "...";
        melding += tekst.substr(tekst.size() - citaatRand);
    } else {
        melding += tekst;
    }
    melding += '\'';
    melding += rest;
    return melding;
}

} // namespace

void gooiGeheelFout(std::string_view tekst)
{
    throw Fout(geciteerd(tekst, " is not a valid integer value"));
}

void gooiReeelFout(std::string_view tekst)
{
    throw Fout(geciteerd(tekst, " is not a valid floating point value"));
}

void gooiIoFout(int code)
{
    throw Fout("I/O error " + std::to_string(code));
}

void gooiBitmapFout(long long breedte, long long hoogte)
{
    throw Fout("Cannot create a bitmap of " + std::to_string(breedte) + " x " +
               std::to_string(hoogte) + " pixels");
}

void gooiAanmaakFout(std::string_view bestandsnaam)
{
    throw Fout("Cannot create file " + std::string(bestandsnaam));
}

void gooiSchrijfFout()
{
    throw Fout("Stream write error");
}

void gooiTeveelWerk(std::string_view token)
{
    throw Fout(geciteerd(token, " repeats too many long lines to draw"));
}

void gooiTeveelWerkInBestand(std::string_view token)
{
    throw Fout(geciteerd(token, " and the services before it draw too many long lines"));
}

std::string toonbareMelding(std::string_view melding)
{
    std::string tekst(melding);
    // The casts make bytes above 127 compare as large values even where char is signed. A final
    // 'e' (101) gets a stop, ')' (41) and '.' (46) do not.
    if (!tekst.empty() && static_cast<unsigned char>(tekst.back()) > static_cast<unsigned char>('.'))
        tekst += '.';
    return tekst;
}

} // namespace tijdweg
