// Build-time generator of the seed files that a new user's data folder is
// filled with:
//   cvx_seedgen <application folder> <stamp file>
// writes <app>/Data/Print/*.xml, measurement data files of a simulated
// printer read by a simulated instrument, and <app>/Data/Presets/*.xml,
// adjustment presets, each through the program's own file writers.
#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "BuildTestSupport.h"
#include "ChartKinds.h"
#include "DataFileHost.h"
#include "MeasurementDataFile.h"
#include "PresetsFile.h"
#include "SamplePrinter.h"
#include "Target.h"
#include "TargetChartHost.h"
#include "TargetChartModel.h"
#include "TargetPageBuilder.h"
#include "TargetPatch.h"
#include "TargetPatchSet.h"
#include "TextCatalogue.h"
#include "XMLInfo.h"

namespace {

namespace fs = std::filesystem;
using cvx::datafiles::AdjustmentSlider;
using cvx::datafiles::DataFileApplication;
using cvx::datafiles::DataFileWizard;
using cvx::datafiles::LabColor;

// The wizard's values that the writers read: a preset's sliders.
class SeedWizard : public DataFileWizard {
public:
    // The only state the wizard keeps. SliderValue reads from it, SetSliderValue writes to it, and
    // WritePresets replaces the whole map before each preset is saved.
    std::map<AdjustmentSlider, std::int64_t> sliders;

    // Apart from the sliders, each override answers with an empty or fixed value, and each setter
    // other than SetSliderValue does nothing.
    std::string ProfileName() const override { return {}; }
    void SetProfileName(const std::string&) override {}
    bool ShowEditsInPreview() const override { return false; }
    void SetShowEditsInPreview(bool) override {}
    void ApplyShowEditsToBox() override {}
    // Accepts template numbers 0 through 12 inclusive, so both seed charts, 2 and 10, pass.
    bool GoodTemplate(std::int64_t t) const override { return t >= 0 && t <= 12; }
    // A slider missing from the map reads as 0. A preset therefore lists only the sliders it
    // moves; "Brighter Midtones", for example, reads ViewingLightColorTemperature as 0.
    std::int64_t SliderValue(AdjustmentSlider slider) const override {
        const auto it = sliders.find(slider);
        return it == sliders.end() ? 0 : it->second;
    }
    // Every value is accepted and every slider spans -20 to 20, so the seed values of 5 and -5
    // fit.
    bool GoodSliderValue(AdjustmentSlider, std::int64_t) const override { return true; }
    void SetSliderValue(AdjustmentSlider slider, std::int64_t value) override { sliders[slider] = value; }
    std::pair<std::int64_t, std::int64_t> SliderRange(AdjustmentSlider) const override { return {-20, 20}; }
    std::string ViewingLightCaption(AdjustmentSlider) const override { return {}; }
    // The reference white and black are the ideal L 100 and L 0 with no colour.
    LabColor RefWhiteLab() const override { return LabColor(100, 0, 0); }
    LabColor RefBlackLab() const override { return LabColor(0, 0, 0); }
    bool AbsoluteGrays() const override { return true; }
    void SetAbsoluteGrays(bool) override {}
    std::string CurveFileName() const override { return {}; }
    void SetPresetUpdating(bool) override {}
    std::filesystem::path XMLUserFolder() const override { return {}; }
    std::filesystem::path XMLPresetsFolder() const override { return {}; }
    void ClearSpecialQuitPage() override {}
    void BumpPage(int, int) override {}
};

// The application's values that the writers read; a failure ends the run.
class SeedApplication : public DataFileApplication {
public:
    // wizard is declared before record, so it is already constructed when record is built from the
    // application.
    SeedApplication() : record(*this) {}

    std::string GetText(Text) const override { return {}; }
    void SetText(Text, const std::string&) override {}
    // Template and SetTemplate go through record.fTemplate. The number that WriteMeasurements
    // stores there is the one the writers read back through Template().
    std::int64_t Template() const override { return record.fTemplate; }
    void SetTemplate(std::int64_t t) override { record.fTemplate = t; }
    std::string AppName() const override { return NVK_21_Strings::kAppName(); }
    std::string VersionText() const override { return {}; }
    std::string OSName() const override { return "Linux"; }
    bool OSXAllUsers() const override { return false; }
    bool HighPrecision() const override { return false; }
    std::int64_t FingerprintFactor() const override { return cvx::datafiles::kDefaultFingerprintFactor; }
    DataFileWizard* Wizard() override { return &wizard; }
    // Both alert calls throw. Any alert a writer raises reaches main's catch, is printed, and ends
    // the run with exit code 1.
    void Alert(const std::string& message) override { throw std::runtime_error(message); }
    bool AlertWithCancel(const std::string& message) override { throw std::runtime_error(message); }
    std::optional<std::string> TextPrompt(const std::string&, const std::string&) override { return std::nullopt; }
    void Beep() override {}
    std::string LastSaveName(cvx::datafiles::SaveNamePrompt) const override { return {}; }
    std::filesystem::path ExportFolder() const override { return {}; }
    cvx::datafiles::XMLInfo& HeaderRecord() override { return record; }
    std::unique_ptr<cvx::datafiles::MeasurementJob> NewDataOnlyJob() override { return nullptr; }
    void SetQuickSwitchXMLFileName(const std::string&) override {}
    void SetBeginProfilingChoice(int) override {}
    // Rethrows with the original message only. The two codes are dropped.
    void HandleExceptionByCode(const std::exception& e, int, int) override { throw std::runtime_error(e.what()); }

    SeedWizard wizard;
    cvx::datafiles::XMLInfo record;
};

// One measurement seed file: its name in the Print folder, the chart template number, and the
// media type stored in the header record.
struct SeedMeasurement {
    const char* file;
    std::int64_t templateNumber;
    const char* mediaType;
};

// One classic and one strip-reading chart of the same printer and paper.
constexpr SeedMeasurement kMeasurements[] = {
    {"Sample Inkjet Glossy 225.xml", 2, "Glossy Photo Paper"},
    {"Sample Inkjet Glossy EZ 225.xml", 10, "Glossy Photo Paper"},
};

// The chart of a kind as the printer gets it: every patch of every page in
// the order it is measured, each in the colour its page prints it.
std::vector<cvx::profiling::testing::DeviceRGB> PrintedChart(const cvx::samples::SamplePrinter& printer,
                                                              std::int64_t kind) {
    using namespace cvx::target;
    // The kind must be known and must carry patch flags, otherwise the run stops with an error
    // naming the kind.
    const ChartKindInfo* info = FindChartKind(kind);
    if (info == nullptr || !info->flags) throw std::runtime_error("no measuring chart " + std::to_string(kind));
    const TargetPatchSet job(*info->flags);
    TargetServices services;
    // Chart-building errors are rethrown, so they reach main's catch instead of being reported.
    services.reportException = [](std::exception_ptr error, int, int) { std::rethrow_exception(error); };
    // A patch's selection mark takes its colour from the patch's lightness.
    services.rgbToLab = [&printer](Integer r, Integer g, Integer b, float* L, float* a, float* bb) {
        // The channels are narrowed to int and measured by the sample printer. Returning true
        // reports that a Lab value was produced.
        const LabColor lab = printer.Measure({static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)});
        *L = lab.L;
        *a = lab.a;
        *bb = lab.b;
        return true;
    };
    // A landscape letter page; the colours do not depend on it.
    TargetChartModel chart(kind, {1000, 778, 11, 8.5, 10, 7.78, 1.0}, 0, &job, services);
    TargetChartHost window;
    std::vector<cvx::profiling::testing::DeviceRGB> patches;
    // Pages are numbered from 1 through info->pages inclusive. fPage must be set before
    // DoMakeTarget builds that page, and PageModel then holds the page just built.
    for (Integer page = 1; page <= info->pages; ++page) {
        chart.fPage = page;
        TargetPageBuilder::DoMakeTarget(chart, window);
        const Target& built = *chart.PageModel();
        for (Integer i = 0; i < built.PatchCount(); ++i) {
            const TargetPatch& patch = *built.Patch(i);
            // Simple squares are skipped, so they count neither in the list nor in the patch-count
            // check below.
            if (patch.IsSimpleSquare()) continue;
            const PackedColor c = patch.DoGetPureColor();
            patches.push_back(
                {static_cast<int>(RedOf(c)), static_cast<int>(GreenOf(c)), static_cast<int>(BlueOf(c))});
        }
    }
    // The collected patches must match the kind's declared count. If a layout change adds or drops
    // a patch, the run fails and the message reports the count actually printed.
    if (static_cast<std::int64_t>(patches.size()) != info->patches)
        throw std::runtime_error("chart " + std::to_string(kind) + " prints " + std::to_string(patches.size()) +
                                 " patches");
    // The patches come back in page order and, within a page, in patch index order. The measured
    // Lab list follows this order.
    return patches;
}

struct SeedPreset {
    const char* file;
    std::map<AdjustmentSlider, std::int64_t> sliders;
};

// The empty map in "No Adjustments" leaves every slider reading 0.
const SeedPreset kPresets[] = {
    {"No Adjustments.xml", {}},
    {"Brighter Midtones.xml", {{AdjustmentSlider::Brightness, 5}, {AdjustmentSlider::ShadowDetail, 5}}},
    {"Warmer Viewing Light.xml", {{AdjustmentSlider::ViewingLightColorTemperature, -5}}},
};

// A single header record is reused for every seed. Each field is reassigned on every pass, so
// nothing from the first file carries into the second.
bool WriteMeasurements(SeedApplication& app, const fs::path& folder) {
    const cvx::samples::SamplePrinter printer;
    for (const SeedMeasurement& seed : kMeasurements) {
        cvx::datafiles::XMLInfo& record = app.record;
        record.fTemplate = seed.templateNumber;
        record.fDeviceName = "Sample Inkjet";
        record.fMediaType = seed.mediaType;
        record.fColorant = "OEM Pigment";
        record.fMediaSetting = "Premium Glossy";
        record.fDate = "2026-01-01, 12:00";
        record.fUserName = "CorvexPRINT";
        record.fOSName = "Linux";
        // The same printer model measures paper white and full black, so the reference values
        // agree with the patch readings written beside them.
        record.fRefWhiteLab = printer.Measure({255, 255, 255});
        record.fRefBlackLab = printer.Measure({0, 0, 0});
        std::vector<LabColor> labs;
        // PrintedChart throws on a bad chart kind or a wrong patch count, and the exception
        // propagates to main.
        for (const auto& rgb : PrintedChart(printer, seed.templateNumber)) labs.push_back(printer.Measure(rgb));
        if (WriteMeasurementDataFile(folder / seed.file, record, labs, true)) {
            std::fprintf(stderr, "cvx_seedgen: cannot write %s\n", seed.file);
            return false;
        }
    }
    return true;
}

bool WritePresets(SeedApplication& app, const fs::path& folder) {
    for (const SeedPreset& seed : kPresets) {
        // The whole map is replaced rather than merged. Otherwise ShadowDetail 5 from "Brighter
        // Midtones" would still be set when "Warmer Viewing Light" is written.
        app.wizard.sliders = seed.sliders;
        if (cvx::datafiles::SavePresetsFile(app, folder / seed.file)) {
            std::fprintf(stderr, "cvx_seedgen: cannot write %s\n", seed.file);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cvx_seedgen <application folder> <stamp file>\n");
        return 2;
    }
    try {
        // The chart pages are laid out with the program's fonts.
        QGuiApplication qt(argc, argv);
        const fs::path data = fs::path(argv[1]) / NVK_21_Strings::kXMLMainFolderName();
        const fs::path print = data / NVK_21_Strings::kXMLUserFolderName();
        const fs::path presets = data / NVK_21_Strings::kXMLPresetsFolderName();
        // Also creates the parent data folder. A failure throws std::filesystem::error, which the
        // catch below reports.
        fs::create_directories(print);
        fs::create_directories(presets);
        SeedApplication app;
        // The operator short-circuits, so no presets are written once a measurement file fails.
        if (!WriteMeasurements(app, print) || !WritePresets(app, presets)) return 1;
        // The stamp file is left empty and is created only after every seed file has been written.
        std::ofstream stamp(argv[2]);
        return stamp ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cvx_seedgen: %s\n", e.what());
        return 1;
    }
}
