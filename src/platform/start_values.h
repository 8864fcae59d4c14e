// The values a file's globals hold when the program starts, taken once before
// main, so that the file's reset brings them back without a second list of
// values: each global's start value stands only where it is defined.
#pragma once

#include <tuple>

namespace platform {

// StartValues keep{g_a, g_b}: keep.Restore() puts g_a and g_b back as they
// were when keep was made. Arrays are not kept: static data starts as zero
// bytes, which a reset writes with memset.
template <typename... T>
class StartValues {
public:
    explicit StartValues(T&... globals) : globals_(globals...), start_(globals...) {}
    StartValues(const StartValues&) = delete;
    StartValues& operator=(const StartValues&) = delete;

    void Restore() { globals_ = start_; }

private:
    std::tuple<T&...> globals_;
    std::tuple<T...> start_;
};

}  // namespace platform
