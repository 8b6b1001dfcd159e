#pragma once
// The fuzz program replaces the global allocation functions to note the
// largest single allocation, so that a reader that allocates by a number it
// read, rather than by what the input holds, is caught.

#include <cstddef>

namespace cvx::fuzztest {

// The largest allocation since the last reset.
std::size_t LargestAllocation();
void ResetLargestAllocation();

}  // namespace cvx::fuzztest
