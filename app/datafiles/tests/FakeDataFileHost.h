/*
 * Gives the data-file tests a scriptable host. FakeWizard and FakeApplication implement the
 * DataFileWizard and DataFileApplication interfaces with public fields that tests set before a
 * call and inspect after. Prompts and questions are answered from queues and logged. Slider
 * writes, page changes, alerts, beeps and exception codes are all recorded. The application owns
 * its wizard and lazily owns one header record. The wizard points back to the application, so that
 * page changes can capture its quick-switch name.
 */
#pragma once
// Small stand-ins for the application object and the wizard window: they
// hold plain values and record every message.

#include <array>
#include <exception>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DataFileHost.h"
#include "XMLInfo.h"

namespace cvx::datafiles::testing {

// Declared ahead because FakeWizard keeps a pointer to the application and reads it in BumpPage.
class FakeApplication;

class FakeWizard : public DataFileWizard {
public:
    std::string profileName = "Luster 3880";
    bool showEditsInPreview = true;
    int showEditsAppliedToBox = 0;
    // The eight basic sliders, indexed by AdjustmentSlider value.
    std::array<std::int64_t, 8> sliders{3, -2, 0, -40, 40, 1, -15, 15};
    // The ranges of the wizard's slider controls.
    std::array<std::pair<std::int64_t, std::int64_t>, 8> ranges{
        {{-20, 20}, {-20, 20}, {-20, 20}, {-40, 40}, {-40, 40}, {-40, 40}, {-15, 15}, {-15, 15}}};
    // The six tints and the two detail sliders, in kTintAndDetailSliders order.
    std::array<std::int64_t, 8> tintSliders{-5, 0, 5, 0, 10, 20, -20, 20};
    // The three highlight tints start at 0, while every other tint and detail range spans -20 to
    // 20.
    std::array<std::pair<std::int64_t, std::int64_t>, 8> tintRanges{
        {{-20, 20}, {-20, 20}, {-20, 20}, {0, 20}, {0, 20}, {0, 20}, {-20, 20}, {-20, 20}}};
    bool absoluteGrays = false;
    std::string curveFileName = "Warm curve.amp";
    bool presetUpdating = false;
    // fPresetUpdating as each slider was set: none may be set outside.
    std::vector<bool> presetUpdatingWhenSet;
    std::filesystem::path userFolder;
    std::filesystem::path presetsFolder;
    bool specialQuitPage = true;
    // (page, the application's quick-switch name at that moment)
    std::vector<std::pair<int, std::string>> pageChanges;
    FakeApplication* app = nullptr;
    std::string vlbCaption = "Alcyra\xE2\x84\xA2 Brightness";
    std::string vlctCaption = "Alcyra\xE2\x84\xA2 Color Temperature";
    LabColor refWhite{95.37f, -0.52f, 2.1f};
    LabColor refBlack{3.12f, 0.15f, -0.98f};

    std::string ProfileName() const override { return profileName; }
    void SetProfileName(const std::string& name) override { profileName = name; }
    bool ShowEditsInPreview() const override { return showEditsInPreview; }
    void SetShowEditsInPreview(bool on) override { showEditsInPreview = on; }
    void ApplyShowEditsToBox() override { ++showEditsAppliedToBox; }
    // Templates 0 to 12 count as good; any other number is refused.
    bool GoodTemplate(std::int64_t t) const override { return t >= 0 && t <= 12; }
    std::int64_t SliderValue(AdjustmentSlider s) const override {
        // Slider values from 8 upward are the tint and detail sliders, stored from index 0 of
        // tintSliders.
        return IsBasic(s) ? sliders[Index(s)] : tintSliders[Index(s) - 8];
    }
    bool GoodSliderValue(AdjustmentSlider s, std::int64_t v) const override {
        // Both ends of the range are accepted.
        return v >= SliderRange(s).first && v <= SliderRange(s).second;
    }
    void SetSliderValue(AdjustmentSlider s, std::int64_t v) override {
        (IsBasic(s) ? sliders[Index(s)] : tintSliders[Index(s) - 8]) = v;
        // Notes the preset-updating flag at the moment of this set.
        presetUpdatingWhenSet.push_back(presetUpdating);
    }
    std::pair<std::int64_t, std::int64_t> SliderRange(AdjustmentSlider s) const override {
        return IsBasic(s) ? ranges[Index(s)] : tintRanges[Index(s) - 8];
    }
    bool AbsoluteGrays() const override { return absoluteGrays; }
    void SetAbsoluteGrays(bool on) override { absoluteGrays = on; }
    std::string CurveFileName() const override { return curveFileName; }
    // Only stores the flag; each later SetSliderValue notes its value.
    void SetPresetUpdating(bool on) override { presetUpdating = on; }
    std::filesystem::path XMLUserFolder() const override { return userFolder; }
    std::filesystem::path XMLPresetsFolder() const override { return presetsFolder; }
    void ClearSpecialQuitPage() override { specialQuitPage = false; }
    // Defined after FakeApplication, whose member it reads.
    inline void BumpPage(int increment, int page) override;
    std::string ViewingLightCaption(AdjustmentSlider s) const override {
        return s == AdjustmentSlider::ViewingLightBrightness ? vlbCaption : vlctCaption;
    }
    LabColor RefWhiteLab() const override { return refWhite; }
    LabColor RefBlackLab() const override { return refBlack; }

    static std::size_t Index(AdjustmentSlider s) { return static_cast<std::size_t>(s); }
    static bool IsBasic(AdjustmentSlider s) { return Index(s) < 8; }
};

class FakeApplication : public DataFileApplication {
public:
    std::map<Text, std::string> texts{{Text::DeviceName, "Stylus Pro 3880"},
                                      {Text::MediaType, "Premium Luster"},
                                      {Text::Colorant, "UltraChrome K3"},
                                      {Text::MediaSetting, "Premium Luster Photo Paper"},
                                      {Text::Date, "12/16/26, 8:30 PM"}};
    std::int64_t templateNumber = 5;
    std::string appName = "CorvexPRINT";
    std::string versionText = "Version 3.0";
    std::string osName = "Linux 6.1";
    bool allUsers = false;
    bool highPrecision = true;
    // Tests that compute an expected fingerprint multiply by this field.
    std::int64_t factor = kDefaultFingerprintFactor;
    FakeWizard wizardWindow;
    bool hasWizard = true;
    std::vector<std::string> alerts;
    // (module, location) pairs, such as (4, 108) for a failed presets write.
    std::vector<std::pair<int, int>> exceptionReports;
    // Scripted answers: text prompts (nullopt cancels) and Cancel questions
    // (true cancels). An unscripted prompt cancels; an unscripted question
    // is answered OK.
    std::deque<std::optional<std::string>> promptAnswers;
    std::deque<bool> cancelAnswers;
    std::vector<std::pair<std::string, std::string>> prompts;  // (prompt, reply offered)
    std::vector<std::string> questions;
    int beeps = 0;
    std::map<SaveNamePrompt, std::string> lastNames{{SaveNamePrompt::Export, "Last export"},
                                                    {SaveNamePrompt::Average, "Last average"},
                                                    {SaveNamePrompt::SaveTemplate, "Last template"},
                                                    {SaveNamePrompt::Merge, "Last merge"}};
    std::filesystem::path exportFolder;
    std::string quickSwitchName;
    int beginProfilingChoice = 0;
    std::unique_ptr<XMLInfo> record;

    // The wizard's back pointer lets BumpPage record the quick-switch name at each page change.
    FakeApplication() { wizardWindow.app = this; }
    // Copying is barred because the copy's wizard would still point at the original application.
    FakeApplication(const FakeApplication&) = delete;
    FakeApplication& operator=(const FakeApplication&) = delete;

    std::string GetText(Text which) const override { return texts.at(which); }
    void SetText(Text which, const std::string& value) override { texts[which] = value; }
    std::int64_t Template() const override { return templateNumber; }
    void SetTemplate(std::int64_t t) override { templateNumber = t; }
    std::string AppName() const override { return appName; }
    std::string VersionText() const override { return versionText; }
    std::string OSName() const override { return osName; }
    bool OSXAllUsers() const override { return allUsers; }
    bool HighPrecision() const override { return highPrecision; }
    std::int64_t FingerprintFactor() const override { return factor; }
    // Clearing hasWizard makes Wizard() return null, so tests can drive the writers' no-wizard
    // paths.
    DataFileWizard* Wizard() override { return hasWizard ? &wizardWindow : nullptr; }
    void Alert(const std::string& message) override { alerts.push_back(message); }
    // Returns true to cancel. Each call uses up one scripted answer; with none left it returns
    // false, answered OK.
    bool AlertWithCancel(const std::string& message) override {
        questions.push_back(message);
        if (cancelAnswers.empty()) return false;
        const bool cancel = cancelAnswers.front();
        cancelAnswers.pop_front();
        return cancel;
    }
    // Each prompt is logged with its offered reply, then answered from the queue; an empty queue
    // gives nullopt, a cancel.
    std::optional<std::string> TextPrompt(const std::string& prompt, const std::string& reply) override {
        prompts.emplace_back(prompt, reply);
        if (promptAnswers.empty()) return std::nullopt;
        std::optional<std::string> answer = promptAnswers.front();
        promptAnswers.pop_front();
        return answer;
    }
    void Beep() override { ++beeps; }
    std::string LastSaveName(SaveNamePrompt p) const override {
        const auto found = lastNames.find(p);
        // A prompt kind with no stored name gives an empty string.
        return found == lastNames.end() ? std::string() : found->second;
    }
    std::filesystem::path ExportFolder() const override { return exportFolder; }
    // Created on first use and owned here, so every call returns the same record.
    XMLInfo& HeaderRecord() override {
        if (!record) record = std::make_unique<XMLInfo>(*this);
        return *record;
    }
    // Tests that open or merge files give the real data-only job here.
    std::function<std::unique_ptr<MeasurementJob>()> makeJob;
    // Without a factory set, no job is made and the caller gets null.
    std::unique_ptr<MeasurementJob> NewDataOnlyJob() override { return makeJob ? makeJob() : nullptr; }
    void SetQuickSwitchXMLFileName(const std::string& name) override { quickSwitchName = name; }
    void SetBeginProfilingChoice(int choice) override { beginProfilingChoice = choice; }
    // Only the codes are kept; the exception itself is dropped.
    void HandleExceptionByCode(const std::exception&, int module, int location) override {
        exceptionReports.emplace_back(module, location);
    }
};

// The increment is ignored; only the target page and the application's current quick-switch name,
// or empty with no application, are recorded.
void FakeWizard::BumpPage(int, int page) { pageChanges.emplace_back(page, app != nullptr ? app->quickSwitchName : ""); }

}  // namespace cvx::datafiles::testing
