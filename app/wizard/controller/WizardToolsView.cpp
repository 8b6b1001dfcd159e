// The wizard as the measurement-file tools see it: its file list, page 6's
// chosen row and its profiling job as a holder of measurements.
#include "AppDataFileHost.h"
#include "Corvex3PrintApp.h"
#include "MeasurementFileList.h"
#include "ProfilingMainDialog.h"

namespace cvx::wizard {
namespace {

// The wizard's own profiling job, read the way the tools read a file into it.
class WizardJobView : public cvx::datafiles::MeasurementJob {
public:
    explicit WizardJobView(cvx::profiling::Profiler& job) : fJob(job) {}
    bool LoadMeasurementsFromFile(const std::filesystem::path& file) override {
        return fJob.LoadMeasurementsFromFile(file, false, false);
    }
    std::int64_t GetNumLabColors() const override { return fJob.GetNumLabColors(); }
    std::vector<cvx::datafiles::LabColor> LabValues() const override { return fJob.LabValues(); }

private:
    cvx::profiling::Profiler& fJob;
};

}  // namespace

std::int64_t ProfilingMainDialog::DoBuildXMLFilesPopup(bool preselect, cvx::fw::PopupMenu& popup,
                                                       std::vector<cvx::datafiles::XMLPopupItem>& list,
                                                       std::int64_t& count, std::int64_t& index,
                                                       std::int64_t patchCount, std::int64_t templateFilter,
                                                       bool screen, bool measFile) {
    Corvex3PrintApp& app = App();
    cvx::core::AppDataFileHost& files = cvx::fw::Deref(app.fXMLInfo.get());
    // The stored choice is read before a newer name replaces it.
    const std::string pageSixName = app.fSettings.fRealPopupProfileName;
    std::string measFileName;
    if (measFile && !fMeasFile.empty()) {
        const std::string name = fMeasFile.filename().string();
        measFileName = name.substr(0, name.size() - std::min<std::size_t>(4, name.size()));
        app.fSettings.fRealPopupProfileName = measFileName;
    }
    const std::string& quickSwitch = files.QuickSwitchXMLFileName();
    if (!quickSwitch.empty()) app.fSettings.fRealPopupProfileName = quickSwitch;
    MeasurementFileListRequest request{
        .folder = fXMLUserFolder,
        .preferredName = PreferredRowName(preselect, templateFilter, pageSixName,
                                          app.fSettings.fExtendedGraysFileName, measFileName, quickSwitch),
        .patchFilter = patchCount,
        .templateFilter = templateFilter,
        .screen = screen,
        .onPreferredChosen = [&app] { app.PrefsWrite(); }};
    return BuildXMLFilesPopup(request, popup, list, count, index, files);
}

void ProfilingMainDialog::DoChooseDataFilesRow() {
    // Page 6's list, unscreened, with the remembered (or handed-over) file chosen.
    DoBuildXMLFilesPopup(true, SelectMeasPopup(), fDataFiles, fNumDataFiles, fDataFilesIndex, -1, -1, false, false);
}

cvx::datafiles::MeasurementJob* ProfilingMainDialog::ProfilingJob() {
    if (!fRBProfiler) return nullptr;
    if (fToolsJobOf != fRBProfiler.get()) {
        fToolsJob = std::make_unique<WizardJobView>(*fRBProfiler);
        fToolsJobOf = fRBProfiler.get();
    }
    return fToolsJob.get();
}

}  // namespace cvx::wizard
