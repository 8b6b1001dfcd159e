#pragma once
// What the measurement data files need of the application object and of the
// wizard window. The header writer's live mode reads their values; the header
// reader applies values to them and shows its messages through them. The
// application implements both interfaces; tests use small fakes.

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "LabColor.h"
#include "MeasurementJob.h"

namespace cvx::datafiles {

class XMLInfo;

// The adjustment sliders: first the eight basic ones, in the order of the
// header lines.
enum class AdjustmentSlider {
    Brightness,
    Contrast,
    Saturation,
    Red,
    Green,
    Blue,
    ViewingLightBrightness,
    ViewingLightColorTemperature,
    // The tints and the two detail sliders of the advanced adjustments.
    RedShadowTint,
    GreenShadowTint,
    BlueShadowTint,
    RedHighlightTint,
    GreenHighlightTint,
    BlueHighlightTint,
    ShadowDetail,
    HighlightDetail,
};

// The eight basic sliders.
inline constexpr std::array<AdjustmentSlider, 8> kAdjustmentSliders = {
    AdjustmentSlider::Brightness, AdjustmentSlider::Contrast, AdjustmentSlider::Saturation,
    AdjustmentSlider::Red, AdjustmentSlider::Green, AdjustmentSlider::Blue,
    AdjustmentSlider::ViewingLightBrightness, AdjustmentSlider::ViewingLightColorTemperature};

// The six tints and the two detail sliders, in the order of the presets file.
inline constexpr std::array<AdjustmentSlider, 8> kTintAndDetailSliders = {
    AdjustmentSlider::RedShadowTint,    AdjustmentSlider::GreenShadowTint,
    AdjustmentSlider::BlueShadowTint,   AdjustmentSlider::RedHighlightTint,
    AdjustmentSlider::GreenHighlightTint, AdjustmentSlider::BlueHighlightTint,
    AdjustmentSlider::ShadowDetail,     AdjustmentSlider::HighlightDetail};

// The six save-name prompts; each has its prompt text, default and folder.
enum class SaveNamePrompt { Export, Average, InfoSave, Preset, SaveTemplate, Merge };

// The wizard window (ProfilingMainDialog) as the data files see it.
class DataFileWizard {
public:
    virtual ~DataFileWizard() = default;

    virtual std::string ProfileName() const = 0;                 // fProfileName
    virtual void SetProfileName(const std::string& name) = 0;
    virtual bool ShowEditsInPreview() const = 0;                 // fShowEditsInPreview
    virtual void SetShowEditsInPreview(bool on) = 0;
    // SetShowEdits(ShowEditsBox, True): the box follows fShowEditsInPreview,
    // the application's setting follows it, the preferences are written.
    virtual void ApplyShowEditsToBox() = 0;
    virtual bool GoodTemplate(std::int64_t templateNumber) const = 0;

    virtual std::int64_t SliderValue(AdjustmentSlider slider) const = 0;  // Get...SliderValue
    virtual bool GoodSliderValue(AdjustmentSlider slider, std::int64_t value) const = 0;
    virtual void SetSliderValue(AdjustmentSlider slider, std::int64_t value) = 0;
    // The slider control's minimum and maximum.
    virtual std::pair<std::int64_t, std::int64_t> SliderRange(AdjustmentSlider slider) const = 0;
    // The current caption of the label above a viewing-light slider
    // (ViewingLightBrightnessText, ViewLightTempText).
    virtual std::string ViewingLightCaption(AdjustmentSlider slider) const = 0;

    virtual LabColor RefWhiteLab() const = 0;  // fRefWhiteLab
    virtual LabColor RefBlackLab() const = 0;  // fRefBlackLab

    // Presets: the absolute-grays switch (fAbsoluteGrays, AbsoluteGraysBox),
    // the loaded tone-curve file's name (AddCurveName, empty when none) and
    // fPresetUpdating, which keeps the controls' handlers from marking the
    // presets popup as changed while a preset is applied.
    virtual bool AbsoluteGrays() const = 0;
    virtual void SetAbsoluteGrays(bool on) = 0;
    virtual std::string CurveFileName() const = 0;
    virtual void SetPresetUpdating(bool on) = 0;

    // fXMLUserFolder and fXMLPresetsFolder; empty while the wizard has none.
    virtual std::filesystem::path XMLUserFolder() const = 0;
    virtual std::filesystem::path XMLPresetsFolder() const = 0;
    // Clears fSpecialQuitPage, so that the next page change cannot quit.
    virtual void ClearSpecialQuitPage() = 0;
    // BumpPage(increment, page): page 6 builds the measurement-file list and
    // chooses the application's QuickSwitchXMLFileName.
    virtual void BumpPage(int increment, int page) = 0;
};

// The application object (Corvex3PrintApp) as the data files see it.
class DataFileApplication {
public:
    virtual ~DataFileApplication() = default;

    // The printer description and date the user entered (fDeviceName,
    // fMediaType, fColorant, fMediaSetting, fDate).
    enum class Text { DeviceName, MediaType, Colorant, MediaSetting, Date };
    virtual std::string GetText(Text which) const = 0;
    virtual void SetText(Text which, const std::string& value) = 0;
    virtual std::int64_t Template() const = 0;  // fTemplate
    virtual void SetTemplate(std::int64_t templateNumber) = 0;

    virtual std::string AppName() const = 0;      // fAppName
    // GetVersionString(NVK_21_Strings.kAboutVersionText, False).
    virtual std::string VersionText() const = 0;
    virtual std::string OSName() const = 0;       // mOSName
    virtual bool OSXAllUsers() const = 0;         // fOSXAllUsers
    virtual bool HighPrecision() const = 0;       // fHighPrecision
    virtual std::int64_t FingerprintFactor() const = 0;  // fFingerprintFactor

    // fProfilingMainDialog; null while there is none.
    virtual DataFileWizard* Wizard() = 0;

    // DoAlert(message, False, False); the answer is not used.
    virtual void Alert(const std::string& message) = 0;
    // DoAlert(message, False, True): true when the user cancelled.
    virtual bool AlertWithCancel(const std::string& message) = 0;
    // DoTextPrompt(prompt, reply): the edited reply, nullopt when cancelled.
    virtual std::optional<std::string> TextPrompt(const std::string& prompt, const std::string& reply) = 0;
    virtual void Beep() = 0;  // DoBeep

    // fLastExportName, fLastAverageName, fLastSaveTemplateName,
    // fLastMergeName; the other prompts have no setting (empty).
    virtual std::string LastSaveName(SaveNamePrompt prompt) const = 0;
    virtual std::filesystem::path ExportFolder() const = 0;  // fExportFolder

    // fXMLInfo, the application's one header record.
    virtual XMLInfo& HeaderRecord() = 0;
    // A new data-only profiling job (Profiler with its engine skipped);
    // null when none can be made.
    virtual std::unique_ptr<MeasurementJob> NewDataOnlyJob() = 0;
    // fQuickSwitchXMLFileName, read by the wizard while it builds its
    // measurement-file list; and fBeginProfilingChoice.
    virtual void SetQuickSwitchXMLFileName(const std::string& name) = 0;
    virtual void SetBeginProfilingChoice(int choice) = 0;

    // HandleExceptionByCode(exception, module, location, True).
    virtual void HandleExceptionByCode(const std::exception& e, int module, int location) = 0;
};

// A fingerprint factor for the application to hold.
inline constexpr std::int64_t kDefaultFingerprintFactor = 7;

}  // namespace cvx::datafiles
