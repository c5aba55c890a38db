#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tijdweg::bench {

// Small timetables, each under a megabyte, that once made tijdweg run for
// minutes, take gigabytes of memory or print gigabytes of findings. The
// table test and scripts/bench generate them by name.
std::vector<std::string> vijandNamen();

// The timetable of that name; empty for an unknown name.
std::string maakVijand(std::string_view naam);

} // namespace tijdweg::bench
