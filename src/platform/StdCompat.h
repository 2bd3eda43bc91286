// The few C++20 library pieces that an older libc++ (the browser build's) lacks, in one place:
// coroutine handles, bit casts, floating-point text conversions, ranges::any_of. Where the
// standard library has a piece, the standard one is used; the portable fallbacks are always
// compiled so that the native tests can compare the two.
#pragma once
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::compat::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace eng::compat::coro
#else
#include <experimental/coroutine>
namespace eng::compat::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace eng::compat::coro
#endif

namespace eng::compat {

// std::bit_cast: the compilers' builtin, which both g++ and clang have.
template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}

// The shortest "%g" text that reads back as exactly `value` (a finite float); like
// std::to_chars, fails with value_too_large when the buffer is too small.
inline std::to_chars_result portableToChars(char* first, char* last, float value) {
    char text[32];
    int length = 0;
    for (int precision = 1; precision <= 9; ++precision) {
        length = std::snprintf(text, sizeof text, "%.*g", precision, double(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    if (length <= 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, std::size_t(length));
    return {first + length, std::errc()};
}

// std::from_chars for a double in its general format: no leading white space or '+', no
// hexadecimal; out of range gives result_out_of_range and leaves `value` alone.
inline std::from_chars_result portableFromChars(const char* first, const char* last,
                                                double& value) {
    const std::size_t n = std::size_t(last - first);
    if (n == 0 || n > 400) return {first, std::errc::invalid_argument};
    const char c = *first;
    const bool startsNumber = (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'i' ||
                              c == 'I' || c == 'n' || c == 'N';
    if (!startsNumber) return {first, std::errc::invalid_argument};
    std::string text(first, last);
    // strtod would read "0x1p3" as a hexadecimal float; the general format stops at the x.
    if (const auto x = text.find_first_of("xX"); x != std::string::npos) text.resize(x);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (parsed == HUGE_VAL || parsed == -HUGE_VAL || parsed == 0))
        return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

#if defined(__cpp_lib_to_chars)
inline std::to_chars_result toChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
inline std::to_chars_result toChars(char* first, char* last, float value) {
    return portableToChars(first, last, value);
}
inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return portableFromChars(first, last, value);
}
#endif

// std::ranges::any_of over a whole range.
template <class Range, class Predicate>
bool anyOf(const Range& range, Predicate predicate) {
    return std::any_of(std::begin(range), std::end(range), predicate);
}

}  // namespace eng::compat
