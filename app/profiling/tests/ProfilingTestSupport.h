#pragma once
// Shared by the profiling tests: the application object with a modal script,
// a fake host, and the paths of the staged engine and the stand-in libraries.

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "AlertDialog.h"
#include "BuildAdjustments.h"
#include "ButtonHandOver.h"
#include "Callbacks.h"
#include "Corvex3PrintApp.h"
#include "EngineLibrary.h"
#include "FakeDataFileHost.h"
#include "FrameworkTestSupport.h"
#include "ProfilingHost.h"

namespace cvx::profiling::testing {

inline std::string StagedEngine() { return std::string(CVX_STAGE_DIR) + "/Frameworks/libCorvexPRINT.so"; }

// A wizard that holds its values; made without values it gives what the
// wizard's controls hold when the window opens: every slider at 0, no curve,
// and the absolute-grays box on.
class WizardAdjustmentValues : public WizardAdjustmentSource {
public:
    WizardAdjustmentValues() = default;
    explicit WizardAdjustmentValues(BuildAdjustments values) : fValues(std::move(values)) {}

    BuildAdjustments& Values() { return fValues; }

    bool AbsoluteGraysBox() const override { return fValues.absoluteGrays; }
    std::int64_t CurvePointsNum() const override { return fValues.curvePointsNum; }
    std::int64_t ShadowSlider() const override { return fValues.shadow; }
    std::int64_t HighlightSlider() const override { return fValues.highlight; }
    std::int64_t RSTintSlider() const override { return fValues.shadowTintRed; }
    std::int64_t GSTintSlider() const override { return fValues.shadowTintGreen; }
    std::int64_t BSTintSlider() const override { return fValues.shadowTintBlue; }
    std::int64_t RHTintSlider() const override { return fValues.highlightTintRed; }
    std::int64_t GHTintSlider() const override { return fValues.highlightTintGreen; }
    std::int64_t BHTintSlider() const override { return fValues.highlightTintBlue; }
    const std::vector<std::uint8_t>* CurveData() const override {
        return fValues.curveData ? &*fValues.curveData : nullptr;
    }

private:
    BuildAdjustments fValues;
};

// The wizard's adjustment controls; counts how often a build looks at them.
class CountingWizard : public WizardAdjustmentValues {
public:
    mutable int reads = 0;
    bool AbsoluteGraysBox() const override {
        ++reads;
        return WizardAdjustmentValues::AbsoluteGraysBox();
    }
};

class FakeHost : public ProfilingHost {
public:
    CountingWizard wizard;
    bool wizardOpen = true;
    const WizardAdjustmentSource* ProfilingMainDialog() override { return wizardOpen ? &wizard : nullptr; }

    std::int64_t defaultTemplate = 7;
    bool transformWorks = true;
    int conversions = 0;
    cvx::datafiles::testing::FakeApplication files;

    std::int64_t DefaultTemplate() const override { return defaultTemplate; }
    // A stand-in display transform: L scaled to grey, a and b added to red
    // and blue, so that each patch gets a colour of its own.
    bool MatchLabToRGB(float L, float a, float b, std::int64_t& red, std::int64_t& green, std::int64_t& blue,
                       std::int64_t kind) override {
        ++conversions;
        if (!transformWorks || kind != 999) return false;
        green = static_cast<std::int64_t>(L * 2.55f) & 0xFF;
        red = (green + static_cast<std::int64_t>(a)) & 0xFF;
        blue = (green + static_cast<std::int64_t>(b)) & 0xFF;
        return true;
    }
    cvx::datafiles::DataFileApplication& DataFiles() override { return files; }
};

class ProfilingTest : public ::testing::Test {
protected:
    ProfilingTest() {
        cvx::fwtest::TestApp();
        app.SetBooleanSettings(&settings);
        ApplyBuildVersion(app);
        SetEngineLibraryPath(StagedEngine());
        Callbacks::Reset();
    }
    ~ProfilingTest() override { Callbacks::Reset(); }

    static std::string AlertMessage(cvx::fw::Window& w) {
        auto* alert = dynamic_cast<AlertDialog*>(&w);
        return alert != nullptr ? alert->AlertText().Text() : "(not an alert)";
    }
    // The next alert is recorded in `shown` and answered with OK.
    void ExpectAlert(std::vector<std::string>& shown) {
        script.Answer([&shown](cvx::fw::Window& w) {
            shown.push_back(AlertMessage(w));
            static_cast<AlertDialog&>(w).OKButton().Push();
        });
    }

    // The next alert is recorded in `alerts` and answered OK or Cancel.
    void ExpectAlertAnswer(bool cancel) {
        script.Answer([this, cancel](cvx::fw::Window& w) {
            alerts.push_back(AlertMessage(w));
            auto& alert = static_cast<AlertDialog&>(w);
            (cancel ? alert.CancelButton() : alert.OKButton()).Push();
        });
    }
    std::vector<std::string> alerts;

    static std::string CodedReport(const std::string& kind, const std::string& where) {
        return "Unexpected error " + kind + " has occurred at code location " + where +
               ". CorvexPRINT will now quit. Please report this error, and relaunch CorvexPRINT.";
    }

    Corvex3PrintApp app;
    InMemoryBooleanSettings settings;
    cvx::fwtest::ScriptedModals script;
    FakeHost host;
};

}  // namespace cvx::profiling::testing
