#pragma once
// What the information editor needs of the wizard window beyond the tools'
// view of it: the Lab picker for a reference colour and the display colour
// of a Lab value through the wizard's engine-bound profiling job. The
// wizard window is reached through an adapter; a test wizard may implement
// the interface itself.

#include <cstdint>
#include <string>

#include "LabColor.h"
#include "RGBColor.h"
#include "ToolsWizard.h"

namespace cvx::tools {

class InfoDialog;

class InfoEditorWizard {
public:
    virtual ~InfoEditorWizard() = default;

    // ZKPicker(prompt, lab, rgb, isWhite): true when the user confirmed,
    // and then `lab` and `rgb` hold the picked colour; untouched on Cancel.
    virtual bool ZKPicker(const std::string& prompt, cvx::profiling::LabColor& lab,
                          cvx::profiling::RGBColor& rgb, bool isWhite) = 0;
    // fRBProfiler exists.
    virtual bool HasProfilingJob() const = 0;
    // fRBProfiler.Lab2RGB(lab, rgb): false, `rgb` untouched, without the job
    // or when the conversion fails.
    virtual bool Lab2RGB(const cvx::profiling::LabColor& lab, cvx::profiling::RGBColor& rgb) = 0;
};

// The application's wizard as the editor sees it; null without one.
InfoEditorWizard* FindInfoEditorWizard();

// The application's list of open information editors (fInfoWindow1 and
// fInfoWindow2 with the count fNumInfoWindows). Registering also lets the
// wizard's activation bring the editors forward.
void AddToInfoWindows(InfoDialog* window);
void DeleteFromInfoWindows(InfoDialog* window);
// Shows every registered editor again, in front.
void ShowInfoWindows();
// The registered editor of slot 0 or 1; null when the slot is free.
InfoDialog* InfoWindow(int slot);

// Tools > Information: creates editor number fNumInfoWindows; a failure is
// reported as [001:062].
void DoToolsInfo();

}  // namespace cvx::tools
