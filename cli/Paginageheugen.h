#pragma once

#include "diagram/Oppervlak.h"

namespace tijdweg {

// Pixel memory in whole 2 MB pages, which Linux is asked to back with huge
// pages. A picture of several megabytes then costs a handful of page faults
// instead of one per 4 KB, which on some machines is most of the time it
// takes to fill it white. Elsewhere, or when it cannot be had, it is plain
// memory from the free store.
class Paginageheugen final : public Puntengeheugen {
public:
    std::uint8_t* neem(std::size_t bytes) override;
    void geefTerug(std::uint8_t* punten, std::size_t bytes) noexcept override;
};

} // namespace tijdweg
