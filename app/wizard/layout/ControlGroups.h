#pragma once
// Shared by the ten control-group files of the wizard window: each gives its
// design rows in creation order and the handler bindings of those controls.

#include <span>

#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"
#include "WizardDesign.h"

namespace cvx::wizard {

struct ControlGroup {
    std::span<const cvx::fw::ControlDesign> controls;
    std::span<const cvx::fw::HandlerBinding<ProfilingMainDialog>> handlers;
};

ControlGroup ControlGroup0();
ControlGroup ControlGroup1();
ControlGroup ControlGroup2();
ControlGroup ControlGroup3();
ControlGroup ControlGroup4();
ControlGroup ControlGroup5();
ControlGroup ControlGroup6();
ControlGroup ControlGroup7();
ControlGroup ControlGroup8();
ControlGroup ControlGroup9();

// Rows of the target-page choosers of pages 3, 5 and 6.
inline constexpr cvx::fw::Text kPageRows[] = {NVK_21_Strings::kPage1, NVK_21_Strings::kPage2,
                                              NVK_21_Strings::kPage3, Q7R_VQ_Strings::kVQPage4};
// Rows of the rendering-intent chooser, in the order of the intent codes.
inline constexpr cvx::fw::Text kIntentRows[] = {NVK_21_Strings::kSaturation, NVK_21_Strings::kPerceptual,
                                                NVK_21_Strings::kRelativeColorimetric,
                                                NVK_21_Strings::kAbsoluteColorimetric};
// The measurement-file list before the page fills it.
inline constexpr cvx::fw::Text kUnknownRow[] = {NVK_21_Strings::kHuh};

}  // namespace cvx::wizard
