// What the exported C functions share: their truth values and the guard that
// keeps C++ exceptions inside the library.
#pragma once

#include <cstdint>
#include <utility>

namespace {

constexpr int64_t kTrue = 1;
constexpr int64_t kFalse = 0;
constexpr int64_t kStatusFailed = -1;

// No C++ exception may leave the library: a throwing call gives the function's
// documented failure result.
template <typename R, typename F>
R Guarded(R failure, F&& body) noexcept
{
    try {
        return std::forward<F>(body)();
    } catch (...) {
        return failure;
    }
}

}  // namespace
