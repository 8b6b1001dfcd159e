#pragma once
// What the measurement-file tools need of the wizard window: its page, its
// measurement-file folder and list builder, its page-6 choice and profiling
// job. The wizard window implements it; the tools find it through the
// application's reference to the wizard.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "Framework.h"
#include "MeasurementJob.h"
#include "XMLInfo.h"

namespace cvx::tools {

class ToolsWizard {
public:
    virtual ~ToolsWizard() = default;

    virtual std::int64_t Page() const = 0;            // fPage
    virtual std::int64_t DataFilesIndex() const = 0;  // fDataFilesIndex
    // GetXMLFolder(False): the measurement-file folder; empty while none.
    virtual std::filesystem::path GetXMLFolder() const = 0;
    // DoBuildXMLFilesPopup(preselect, popup, list, count, index, patchCount,
    // template, screen, measFile): the number of files listed.
    virtual std::int64_t DoBuildXMLFilesPopup(bool preselect, cvx::fw::PopupMenu& popup,
                                              std::vector<cvx::datafiles::XMLPopupItem>& list,
                                              std::int64_t& count, std::int64_t& index, std::int64_t patchCount,
                                              std::int64_t templateFilter, bool screen, bool measFile) = 0;
    // Enters page 6 afresh with the application's fRealPopupProfileName.
    virtual void DoPageSelectMeasurementFile() = 0;
    // Redraws the whole wizard window at once.
    virtual void RefreshNow() = 0;
    // fRBProfiler as a holder of measurements; null while there is none.
    virtual cvx::datafiles::MeasurementJob* ProfilingJob() = 0;
};

// The application's wizard window as the tools see it; null without one.
ToolsWizard* FindToolsWizard();

}  // namespace cvx::tools
