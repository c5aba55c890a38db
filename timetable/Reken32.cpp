#include "timetable/Reken32.h"

#include <cmath>

namespace tijdweg {

std::int32_t laag32(long double waarde)
{
    const long double heel = std::trunc(waarde);
    if (std::fabs(heel) < 9.2e18L)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(heel)));
    // Beyond 64 bits every step of the long double is a whole power of two,
    // so the remainder modulo 2^32 is exact.
    long double rest = std::fmod(heel, 4294967296.0L);
    if (rest < 0)
        rest += 4294967296.0L;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(rest));
}

} // namespace tijdweg
