#pragma once
// A wizard for the tools' tests as the measurement data files and the
// profile build see it: the measurement-file and presets folders under the
// data folder, and the adjustment values as the wizard's controls hold them
// when it opens (every slider at 0, within its control's range), which
// presets change and a build reads. Files handed to the application
// are copied or merged into the measurement-file folder; the file page that
// would list them is not built, so the chosen name is only kept.

#include <array>
#include <filesystem>
#include <string>

#include "BuildAdjustments.h"
#include "DataFileHost.h"

namespace cvx::tools::testing {

class TestWizardFiles : public cvx::datafiles::DataFileWizard,
                           public cvx::profiling::WizardAdjustmentSource {
public:
    using AdjustmentSlider = cvx::datafiles::AdjustmentSlider;

    std::string ProfileName() const override { return fProfileName; }
    void SetProfileName(const std::string& name) override { fProfileName = name; }
    bool ShowEditsInPreview() const override { return fShowEditsInPreview; }
    void SetShowEditsInPreview(bool on) override { fShowEditsInPreview = on; }
    void ApplyShowEditsToBox() override;
    // The measuring chart kinds.
    bool GoodTemplate(std::int64_t templateNumber) const override {
        return templateNumber >= 0 && templateNumber <= 12;
    }

    std::int64_t SliderValue(AdjustmentSlider slider) const override;
    bool GoodSliderValue(AdjustmentSlider slider, std::int64_t value) const override;
    void SetSliderValue(AdjustmentSlider slider, std::int64_t value) override;
    std::pair<std::int64_t, std::int64_t> SliderRange(AdjustmentSlider slider) const override;
    std::string ViewingLightCaption(AdjustmentSlider slider) const override;

    cvx::datafiles::LabColor RefWhiteLab() const override { return fRefWhiteLab; }
    cvx::datafiles::LabColor RefBlackLab() const override { return fRefBlackLab; }

    bool AbsoluteGrays() const override { return fAbsoluteGrays; }
    void SetAbsoluteGrays(bool on) override { fAbsoluteGrays = on; }
    std::string CurveFileName() const override { return {}; }
    void SetPresetUpdating(bool on) override { fPresetUpdating = on; }

    // The same values as a profile build reads them; no curves file is
    // loaded.
    bool AbsoluteGraysBox() const override { return fAbsoluteGrays; }
    std::int64_t CurvePointsNum() const override { return 0; }
    std::int64_t ShadowSlider() const override { return SliderValue(AdjustmentSlider::ShadowDetail); }
    std::int64_t HighlightSlider() const override { return SliderValue(AdjustmentSlider::HighlightDetail); }
    std::int64_t RSTintSlider() const override { return SliderValue(AdjustmentSlider::RedShadowTint); }
    std::int64_t GSTintSlider() const override { return SliderValue(AdjustmentSlider::GreenShadowTint); }
    std::int64_t BSTintSlider() const override { return SliderValue(AdjustmentSlider::BlueShadowTint); }
    std::int64_t RHTintSlider() const override { return SliderValue(AdjustmentSlider::RedHighlightTint); }
    std::int64_t GHTintSlider() const override { return SliderValue(AdjustmentSlider::GreenHighlightTint); }
    std::int64_t BHTintSlider() const override { return SliderValue(AdjustmentSlider::BlueHighlightTint); }
    const std::vector<std::uint8_t>* CurveData() const override { return nullptr; }

    // <data folder>/Print and <data folder>/Presets as the opening made
    // them; empty before it, without a data folder, or when one could not
    // be made.
    std::filesystem::path XMLUserFolder() const override { return fXMLUserFolder; }
    std::filesystem::path XMLPresetsFolder() const override { return fXMLPresetsFolder; }
    void ClearSpecialQuitPage() override { fSpecialQuitPage = false; }
    // Page 6 chooses the application's remembered measurement file.
    void BumpPage(int increment, int page) override;

    // The measurement file the file page would show chosen.
    const std::string& ChosenMeasurementFile() const { return fChosenFile; }

protected:
    // The wizard's opening: makes both data folders when missing.
    void MakeDataFolders();

private:
    std::string fProfileName;
    bool fShowEditsInPreview = false;
    bool fAbsoluteGrays = true;
    bool fPresetUpdating = false;
    bool fSpecialQuitPage = false;
    std::array<std::int64_t, 16> fSliders{};
    cvx::datafiles::LabColor fRefWhiteLab;
    cvx::datafiles::LabColor fRefBlackLab;
    std::string fChosenFile;
    std::filesystem::path fXMLUserFolder;
    std::filesystem::path fXMLPresetsFolder;
};

}  // namespace cvx::tools::testing
