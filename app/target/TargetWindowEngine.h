#pragma once
// The colour engine library's checker as the chart window uses it: the
// checker's start, its 27 node colours and its release, besides the
// prediction and the RGB-to-Lab conversion the instrument controller uses
// too. The application's engine resolves each function by name at every
// call (a missing one raises the function-not-found error); tests give
// fakes.

#include <array>
#include <cstdint>

#include "InstrumentServices.h"

namespace cvx::target {

// 27 (R, G, B) triples in checker node order (node 9r + 3g + b).
using CheckerBlock = std::array<std::uint8_t, 81>;

class TargetCheckerEngine : public cvx::instrument::CheckerEngine {
public:
    // ZK_Spectro_InitEZChecking: a new checker; false when it cannot start.
    virtual bool InitEZChecking() = 0;
    // ZK_Spectro_SetEZCheckingRGBValues: 0, or -1 when refused.
    virtual std::int64_t SetEZCheckingRGBValues(const CheckerBlock& block) = 0;
    // ZK_Spectro_FreeEZChecking.
    virtual void FreeEZChecking() = 0;
};

// The engine library beside the application.
TargetCheckerEngine& ApplicationCheckerEngine();

}  // namespace cvx::target
