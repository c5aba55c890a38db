#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tijdweg {

// The colour a service's letter after its "k" asks for.
enum class Kleurletter { geen, groen, rood, blauwgroen, onbekend };

// The colour letters, in either case, and the colours' names as messages
// give them.
struct Kleurletterbetekenis {
    char letter;  // upper case
    Kleurletter kleur;
    std::string_view naam;
};
inline constexpr std::array<Kleurletterbetekenis, 3> kleurLetters{{
    {'G', Kleurletter::groen, "green"},
    {'R', Kleurletter::rood, "red"},
    {'B', Kleurletter::blauwgroen, "teal"},
}};

// The colour of a letter after "k"; onbekend for any other character.
Kleurletter kleurVanLetter(char letter);

// What a token's "k" is followed by for a colour ("kG"); empty for geen and
// onbekend, which draw black.
std::string kleurAchtervoegsel(Kleurletter kleur);

// "G green, R red, B teal".
std::string kleurLetterUitleg();

// A service's header token, as "25x60kG": repeat count, "x", interval, "k",
// colour letter. Each part is found on its own, as the drawing has always
// found it: the count is what stands before the first x (the whole token
// when there is none), the interval what stands between that x and the
// next k, and the colour letter follows the token's first k.
struct Dienstkop {
    bool heeftX = false;
    std::string_view aantal;    // as written; may be empty or no number
    std::string_view interval;  // as written; empty when there is none
    Kleurletter kleur = Kleurletter::geen;
    char letter = 0;            // the character after the first k, if any
    bool kZonderLetter = false; // the token ends in its first k

    // A part that is no digit run counts as 0; one beyond the 32-bit range
    // fails with the integer conversion's message.
    std::int32_t herhalingAantal() const;
    std::int32_t herhalingInterval() const;
};

Dienstkop leesDienstkop(std::string_view token);

} // namespace tijdweg
