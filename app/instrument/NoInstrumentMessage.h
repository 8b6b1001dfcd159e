#pragma once
// The no-instrument alert's text, with the application's name in place.

#include <string>

namespace cvx::instrument {

class RB_JX3;

// An instrument that is attached but may not be opened by this user adds the
// driver's reason, so that the user knows what to do about it.
std::string NoInstrumentMessage(const std::string& appName, RB_JX3* jx3);

}  // namespace cvx::instrument
