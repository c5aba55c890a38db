#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tijdweg {

// A failure that ends the reading of a timetable (or a save) and is shown to
// the user. The message is exactly the text the user sees, before the full
// stop that `toonbareMelding` may add.
class Fout : public std::runtime_error {
public:
    explicit Fout(const std::string& melding) : std::runtime_error(melding) {}
};

// Each kind of failure is raised in one place, so its text cannot drift.
[[noreturn]] void gooiGeheelFout(std::string_view tekst);
[[noreturn]] void gooiReeelFout(std::string_view tekst);
[[noreturn]] void gooiIoFout(int code);
[[noreturn]] void gooiBitmapFout(long long breedte, long long hoogte);
[[noreturn]] void gooiAanmaakFout(std::string_view bestandsnaam);
[[noreturn]] void gooiSchrijfFout();
[[noreturn]] void gooiTeveelWerk(std::string_view token);
// The services of a file together, up to this one, draw too much.
[[noreturn]] void gooiTeveelWerkInBestand(std::string_view token);

// The message as the error box shows it: a full stop is added when the last
// character sorts after "." in character code order.
std::string toonbareMelding(std::string_view melding);

} // namespace tijdweg
