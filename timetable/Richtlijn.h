#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tijdweg {

// The four "#" lines that change the picture: "#name=value", the name in
// lower case and "=" right after it.
enum class Richtlijn { geen, begintijd, eindtijd, dpkm, dphr };

inline constexpr std::array<Richtlijn, 4> alleRichtlijnen{Richtlijn::begintijd, Richtlijn::eindtijd, Richtlijn::dpkm,
                                                          Richtlijn::dphr};

// "begintijd", "eindtijd", "dpkm", "dphr"; empty for geen.
std::string_view richtlijnNaam(Richtlijn r);

// What a line written for the directive starts with: "#begintijd=".
std::string richtlijnKop(Richtlijn r);

// The directive a line sets and the value after its "=", or geen.
struct GelezenRichtlijn {
    Richtlijn soort = Richtlijn::geen;
    std::string_view waarde;
};
GelezenRichtlijn leesRichtlijn(std::string_view regel);

// The directive of that name (exactly, lower case), or geen.
Richtlijn richtlijnVanNaam(std::string_view naam);

} // namespace tijdweg
