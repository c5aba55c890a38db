#include "diagram/Meetvlak.h"

#include "timetable/Fout.h"

namespace tijdweg {

void Meetvlak::zetGrootte(std::int32_t breedte, std::int32_t hoogte)
{
    // Like the bitmap, the picture keeps the size it was created with.
    if (!gemaakt_) {
        breedte_ = breedte;
        hoogte_ = hoogte;
    }
}

void Meetvlak::maak()
{
    if (gemaakt_)
        return;
    if (!Groottegrens{}.laatToe(breedte_, hoogte_))
        gooiBitmapFout(breedte_, hoogte_);
    gemaakt_ = true;
}

} // namespace tijdweg
