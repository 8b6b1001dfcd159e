#pragma once
// Which working-space profile serves which role at the moment of asking:
// the lightness-scale profile takes the place of the profiling space or of
// the preview space when the settings ask for it and its file is there.

#include <filesystem>

#include "AppSettings.h"
#include "WizardRecord.h"

namespace cvx::wizard {

// The working space the engine profiles the chart in.
std::filesystem::path ProfilingWorkingSpace(const WizardRecord& w, const cvx::core::AppSettings& s);
// The working space the proof previews are shown in.
std::filesystem::path PreviewWorkingSpace(const WizardRecord& w, const cvx::core::AppSettings& s);

}  // namespace cvx::wizard
