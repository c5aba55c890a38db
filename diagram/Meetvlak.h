#pragma once

#include "diagram/Oppervlak.h"
#include "diagram/Tekenvlak.h"

namespace tijdweg {

// An output that keeps the size the picture would get and fails at the
// first drawing exactly as the bitmap does when that size is beyond its
// limit, but holds no pixels: for reading a timetable without drawing it.
class Meetvlak final : public Tekenvlak {
public:
    void trekLijn(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Kleurwaarde, Penstijl) override { maak(); }
    void kleurVierkant(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Kleurwaarde) override { maak(); }
    void tekstInVak(Vak, std::int32_t, std::int32_t, std::string_view) override { maak(); }
    Afmeting grootte() const override { return {breedte_, hoogte_}; }
    void zetGrootte(std::int32_t breedte, std::int32_t hoogte) override;

    // Meets a recording's limit on lines, to find where a vector file's
    // reading ends; none by default, as the bitmap has none.
    std::uint64_t meesteLijnen() const override { return lijnGrens_; }
    void zetLijngrens(std::uint64_t grens) { lijnGrens_ = grens; }

private:
    void maak();

    std::int64_t breedte_ = 0;
    std::int64_t hoogte_ = 0;
    bool gemaakt_ = false;
    std::uint64_t lijnGrens_ = UINT64_MAX;
};

} // namespace tijdweg
