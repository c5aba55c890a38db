// Included before every source of the web build: what the C++ library of
// Debian's Emscripten lacks from C++20.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
namespace std {
template <class T>
    requires std::is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t n)
{
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}
template <class T>
    requires(!std::is_array_v<T>)
unique_ptr<T> make_unique_for_overwrite()
{
    return unique_ptr<T>(new T);
}
} // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
namespace std {
// The decimal reading of a double as the native library does it: correctly
// rounded (the C library's strtod is), and "out of range" when a number that
// is not zero would become zero or infinite.
inline from_chars_result from_chars(const char* begin, const char* eind, double& waarde,
                                    chars_format = chars_format::general)
{
    const char* p = begin;
    if (p != eind && *p == '-')
        ++p;
    if (p == eind || !((*p >= '0' && *p <= '9') || *p == '.'))
        return {begin, errc::invalid_argument};
    const string kopie(begin, eind);
    char* stop = nullptr;
    const double gelezen = strtod(kopie.c_str(), &stop);
    const char* na = begin + (stop - kopie.c_str());
    if (na == begin)
        return {begin, errc::invalid_argument};
    bool nietNul = false;
    for (const char* q = begin; q != na && *q != 'e' && *q != 'E'; ++q)
        nietNul = nietNul || (*q >= '1' && *q <= '9');
    if (isinf(gelezen) || (gelezen == 0.0 && nietNul))
        return {na, errc::result_out_of_range};
    waarde = gelezen;
    return {na, errc{}};
}
} // namespace std
#endif
