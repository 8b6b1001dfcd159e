// The stand-in wizard as the measurement-file tools see it.
#include "AppDataFileHost.h"
#include "Corvex3PrintApp.h"
#include "FileNameRules.h"
#include "MeasurementFileList.h"
#include "StandInWizard.h"

namespace cvx::wizard {

// The base class moves the page first; only then is fPage recorded. Since page 6 is not built,
// entering it recomputes its chosen row.
void StandInWizard::BumpPage(int step, int page) {
    StandInWizardFiles::BumpPage(step, page);
    fPage = page;
    if (page == 6) DoPageSelectMeasurementFile();
}

std::int64_t StandInWizard::DoBuildXMLFilesPopup(bool preselect, cvx::fw::PopupMenu& popup,
                                                 std::vector<cvx::datafiles::XMLPopupItem>& list,
                                                 std::int64_t& count, std::int64_t& index, std::int64_t patchCount,
                                                 std::int64_t templateFilter, bool screen, bool /*measFile*/) {
    Corvex3PrintApp& app = App();
    cvx::core::AppDataFileHost& files = cvx::fw::Deref(app.fXMLInfo.get());
    const std::string& quickSwitch = files.QuickSwitchXMLFileName();
    // A non-empty quick-switch name replaces the remembered profile name before the preferred row
    // is worked out.
    if (!quickSwitch.empty()) app.fSettings.fRealPopupProfileName = quickSwitch;
    MeasurementFileListRequest request{
        .folder = XMLUserFolder(),
        .preferredName = PreferredRowName(preselect, templateFilter, app.fSettings.fRealPopupProfileName,
                                          app.fSettings.fExtendedGraysFileName, {}, quickSwitch),
        .patchFilter = patchCount,
        .templateFilter = templateFilter,
        .screen = screen,
        .onPreferredChosen = [&app] { app.PrefsWrite(); }};
    // The measFile flag plays no part in the request.
    return BuildXMLFilesPopup(request, popup, list, count, index, files);
}

void StandInWizard::DoPageSelectMeasurementFile() {
    Corvex3PrintApp& app = App();
    cvx::core::AppDataFileHost& files = cvx::fw::Deref(app.fXMLInfo.get());
    // The page's list is not built: its chosen row is worked out the same way.
    const std::vector<cvx::datafiles::XMLPopupItem> listed = ListXMLFiles({.folder = XMLUserFolder()}, files);
    // Row 0 stays chosen when the folder is empty or no name matches. The loop does not stop at a
    // match, so the last duplicate wins: names a, b, a with profile a give index 2.
    fDataFilesIndex = 0;
    for (std::size_t k = 0; k < listed.size(); ++k) {
        // Only the file name without its extension is compared.
        if (cvx::datafiles::GetFileNameNoExtension(listed[k].fFolderItem.filename().string()) ==
            app.fSettings.fRealPopupProfileName) {
            fDataFilesIndex = static_cast<std::int64_t>(k);
        }
    }
}

cvx::datafiles::MeasurementJob* StandInWizard::ProfilingJob() {
    // The job is made once and kept. Without the data-file host it stays null, null is returned,
    // and the next call tries again.
    if (!fRBProfiler) {
        if (auto* files = App().fXMLInfo.get()) fRBProfiler = files->NewDataOnlyJob();
    }
    return fRBProfiler.get();
}

}  // namespace cvx::wizard
