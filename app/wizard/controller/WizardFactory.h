#pragma once
// The program's one wizard window, made and constructed, with the
// instrument's button handed to the application's button timer.

#include <memory>

#include "Framework.h"

namespace cvx::wizard {

std::unique_ptr<cvx::fw::Window> MakeProfilingMainDialog();

}  // namespace cvx::wizard
