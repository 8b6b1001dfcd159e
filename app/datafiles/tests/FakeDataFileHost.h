#pragma once
// Small stand-ins for the application object and the wizard window: they
// hold plain values and record every message.

#include <array>
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DataFileHost.h"

namespace cvx::datafiles::testing {

class FakeWizard : public DataFileWizard {
public:
    std::string profileName = "Luster 3880";
    bool showEditsInPreview = true;
    int showEditsAppliedToBox = 0;
    std::array<std::int64_t, 8> sliders{3, -2, 0, -40, 40, 1, -15, 15};
    // The ranges of the wizard's slider controls.
    std::array<std::pair<std::int64_t, std::int64_t>, 8> ranges{
        {{-20, 20}, {-20, 20}, {-20, 20}, {-40, 40}, {-40, 40}, {-40, 40}, {-15, 15}, {-15, 15}}};
    std::string vlbCaption = "Alcyra\xE2\x84\xA2 Brightness";
    std::string vlctCaption = "Alcyra\xE2\x84\xA2 Color Temperature";
    LabColor refWhite{95.37f, -0.52f, 2.1f};
    LabColor refBlack{3.12f, 0.15f, -0.98f};

    std::string ProfileName() const override { return profileName; }
    void SetProfileName(const std::string& name) override { profileName = name; }
    bool ShowEditsInPreview() const override { return showEditsInPreview; }
    void SetShowEditsInPreview(bool on) override { showEditsInPreview = on; }
    void ApplyShowEditsToBox() override { ++showEditsAppliedToBox; }
    bool GoodTemplate(std::int64_t t) const override { return t >= 0 && t <= 12; }
    std::int64_t SliderValue(AdjustmentSlider s) const override { return sliders[Index(s)]; }
    bool GoodSliderValue(AdjustmentSlider s, std::int64_t v) const override {
        return v >= ranges[Index(s)].first && v <= ranges[Index(s)].second;
    }
    void SetSliderValue(AdjustmentSlider s, std::int64_t v) override { sliders[Index(s)] = v; }
    std::string ViewingLightCaption(AdjustmentSlider s) const override {
        return s == AdjustmentSlider::ViewingLightBrightness ? vlbCaption : vlctCaption;
    }
    LabColor RefWhiteLab() const override { return refWhite; }
    LabColor RefBlackLab() const override { return refBlack; }

    static std::size_t Index(AdjustmentSlider s) { return static_cast<std::size_t>(s); }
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
    std::int64_t factor = kDefaultFingerprintFactor;
    FakeWizard wizardWindow;
    bool hasWizard = true;
    std::vector<std::string> alerts;
    std::vector<std::pair<int, int>> exceptionReports;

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
    DataFileWizard* Wizard() override { return hasWizard ? &wizardWindow : nullptr; }
    void Alert(const std::string& message) override { alerts.push_back(message); }
    void HandleExceptionByCode(const std::exception&, int module, int location) override {
        exceptionReports.emplace_back(module, location);
    }
};

}  // namespace cvx::datafiles::testing
