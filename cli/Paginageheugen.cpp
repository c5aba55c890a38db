/*
 * Hands out pixel memory that is aligned to 2 MB and sized in whole units of it, and gives it back
 * with free.
 */
#include "cli/Paginageheugen.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tijdweg {

namespace {

constexpr std::size_t grotePagina = std::size_t{2} << 20;

std::size_t afgerond(std::size_t bytes)
{
    // Rounds up, which also gives aligned_alloc a multiple of its alignment: 1 byte becomes
    // 2097152, and 2097152 stays as it is.
    return (bytes + grotePagina - 1) / grotePagina * grotePagina;
}

} // namespace

std::uint8_t* Paginageheugen::neem(std::size_t bytes)
{
    void* punten = std::aligned_alloc(grotePagina, afgerond(bytes));
    if (!punten)
        throw std::bad_alloc();
#if defined(__linux__)
    // Only advice: without it the memory still works, in small pages.
    madvise(punten, afgerond(bytes), MADV_HUGEPAGE);
#endif
    return static_cast<std::uint8_t*>(punten);
}

void Paginageheugen::geefTerug(std::uint8_t* punten, std::size_t) noexcept
{
    std::free(punten);
}

} // namespace tijdweg
