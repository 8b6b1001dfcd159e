#pragma once
// The wizard window until its pages land: a black window with the menu bar
// that owns the instrument connection and the measurement-file folders. Its
// opening connects the instrument, the instrument's button reaches its
// action, closing it ends the run.

#include <memory>
#include <string>

#include "AppInstrumentServices.h"
#include "EngineCheckerLibrary.h"
#include "Framework.h"
#include "PreferencesWizard.h"
#include "StandInWizardFiles.h"
#include "ToolsWizard.h"
#include "WindowRoles.h"
#include "WizardInstrument.h"

namespace cvx::wizard {

class StandInWizard : public cvx::fw::Window,
                      public cvx::core::WizardWindowRole,
                      public cvx::core::InstrumentActionWindow,
                      public StandInWizardFiles,
                      public cvx::settingsui::PreferencesWizard,
                      public cvx::tools::ToolsWizard {
public:
    // The instrument's driver and the engine's checker are those beside
    // the application's executable folder.
    explicit StandInWizard(std::string executableFolder);
    ~StandInWizard() override;

    void Event_Open() override;
    void Event_Close() override;
    bool Event_CancelClose() override;

    cvx::core::InstrumentPresence* Instrument() override { return &fInstrument; }
    void BumpPage(int step, int page) override;
    void DoJX3Action() override { fInstrument.DoJX3Action(); }
    WizardInstrument& InstrumentConnection() { return fInstrument; }

    // The preferences window's instrument section and workflow change.
    void GetJX3Status(bool& loaded, bool& connected, bool& emulating, std::int64_t& unitID,
                      std::int64_t& firmwareRev) override {
        fInstrument.GetJX3Status(loaded, connected, emulating, unitID, firmwareRev);
    }
    void DoJX3Init() override { fInstrument.DoJX3Init(); }
    void DoJX3Emulation() override { fInstrument.DoJX3Emulation(); }
    void DoJX3Disconnect() override { fInstrument.DoJX3Disconnect(); }
    // No profiling job to hand the working spaces to until the profile
    // pages land: nothing is set up.
    bool DoSelectWorkingSpace() override { return false; }

    // The measurement-file tools' view (StandInWizardTools.cpp): the file
    // page is not built, so page 6 only keeps its chosen row.
    std::int64_t Page() const override { return fPage; }
    std::int64_t DataFilesIndex() const override { return fDataFilesIndex; }
    std::filesystem::path GetXMLFolder() const override { return XMLUserFolder(); }
    std::int64_t DoBuildXMLFilesPopup(bool preselect, cvx::fw::PopupMenu& popup,
                                      std::vector<cvx::datafiles::XMLPopupItem>& list, std::int64_t& count,
                                      std::int64_t& index, std::int64_t patchCount, std::int64_t templateFilter,
                                      bool screen, bool measFile) override;
    void DoPageSelectMeasurementFile() override;
    void RefreshNow() override { repaint(); }
    cvx::datafiles::MeasurementJob* ProfilingJob() override;

private:
    std::unique_ptr<cvx::instrument::RB_JX3> MakeController();

    // What the controller is made with; made before the connection and
    // released after it.
    std::string fExecutableFolder;
    AppInstrumentServices fServices;
    YesOrNoQuestion fQuestion;
    std::unique_ptr<cvx::instrument::EngineCheckerLibrary> fChecker;
    WizardInstrument fInstrument;
    std::int64_t fPage = 0;
    std::int64_t fDataFilesIndex = 0;
    std::unique_ptr<cvx::datafiles::MeasurementJob> fRBProfiler;
};

// The wizard with the application's own instrument controller, question,
// engine checker and button timer.
std::unique_ptr<cvx::fw::Window> MakeStandInWizard();

}  // namespace cvx::wizard
