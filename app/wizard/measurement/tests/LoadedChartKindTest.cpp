// The chart kind that the wizard takes from a measurement file loaded as the
// profile's source: the 125-patch layouts by the file's patch count, the
// others by the file's Target element. A layout or a template the wizard
// cannot use is told and ends the run; so does one that a failed load
// leaves behind. One start of the program a file.
#include "AppHooks.h"
#include "Globals422.h"
#include "MeasurementDataFile.h"
#include "TextCatalogue.h"
#include "WizardTestSupport.h"

namespace cvx::wizard::testing {
namespace {

using cvx::profiling::LabColor;

// What the user is told, in order.
enum class Told { Nothing, Old125, InvalidTemplate, UnreadableThenInvalid };

struct LoadedFile {
    const char* name;
    int patches;
    std::int64_t target;    // the file's Target element
    std::int64_t kind;      // the chart kind switched to; -1: the run ends
    std::int64_t numVals;   // the wizard's patch count afterwards, when the run goes on
    Told told;
};

void PrintTo(const LoadedFile& f, std::ostream* os) { *os << f.name; }

const LoadedFile kFiles[] = {
    // 125-patch layouts: the count decides, whatever the Target element says.
    {"Colours150", 150, 2, 1, 150, Told::Nothing},
    {"Colours225", 225, 10, 2, 225, Told::Nothing},
    {"ColoursAndGrays463", 463, 2, 8, 463, Told::Nothing},
    {"EZColours240", 240, 2, 10, 240, Told::Nothing},
    {"EZColoursAndGrays480", 480, 10, 5, 480, Told::Nothing},
    {"Bare125", 125, 2, -1, 0, Told::Old125},
    // The other layouts take their Target element when the wizard knows it.
    {"Colours729Small", 729, 3, 3, 729, Told::Nothing},
    {"Colours729Large", 729, 4, 4, 729, Told::Nothing},
    {"ColoursAndGrays967", 967, 9, 9, 967, Told::Nothing},
    {"EZColours756", 756, 11, 11, 756, Told::Nothing},
    {"EZColoursAndGrays996", 996, 12, 12, 996, Told::Nothing},
    {"ExtendedGrays238", 238, 7, 7, 238, Told::Nothing},
    {"Grays224", 224, 7, 7, 238, Told::Nothing},
    {"Template6", 729, 6, -1, 0, Told::InvalidTemplate},
    {"Template2Of729", 729, 2, -1, 0, Told::InvalidTemplate},
    {"Template5Of238", 238, 5, -1, 0, Told::InvalidTemplate},
    // A count no layout has fails to load; the switch still runs.
    {"Unreadable300", 300, 5, -1, 0, Told::UnreadableThenInvalid},
};

class LoadedChartKindTest : public WizardTest, public ::testing::WithParamInterface<LoadedFile> {
protected:
    // Every patch measured, each its own value.
    static std::vector<LabColor> Measured(int count) {
        std::vector<LabColor> values;
        for (int i = 0; i < count; ++i) {
            values.emplace_back(static_cast<float>(5 + i % 90), static_cast<float>(i % 21 - 10),
                                static_cast<float>(12 - i % 25));
        }
        return values;
    }
    static std::vector<std::string> ExpectedAlerts(const LoadedFile& f, const std::string& fileName) {
        switch (f.told) {
            case Told::Nothing: return {};
            case Told::Old125: return {NVK_21_Strings::kErrorLoadingFrom125()};
            case Told::InvalidTemplate: return {NVK_21_Strings::kErrInvalidTemplate1()};
            case Told::UnreadableThenInvalid:
                return {cvx::core::ReplaceAll(NVK_21_Strings::kErrReadingMeasurementFile(), "#1", fileName),
                        NVK_21_Strings::kErrInvalidTemplate1()};
        }
        return {};
    }
};

TEST_P(LoadedChartKindTest, TheLoadedFileSetsTheChartKindOrEndsTheRun) {
    const LoadedFile& f = GetParam();
    StartReturningUser([](cvx::core::AppSettings& s) {
        s.fTemplate = 2;
        s.fBeginProfilingChoice = 1;
    });
    ProfilingMainDialog& w = W();
    cvx::datafiles::XMLInfo& record = app.fXMLInfo->HeaderRecord();
    record.fTemplate = f.target;
    const std::filesystem::path file = w.fXMLUserFolder / (std::string(f.name) + ".xml");
    ASSERT_FALSE(cvx::datafiles::WriteMeasurementDataFile(file, record, Measured(f.patches), true));

    const std::vector<std::string> expected = ExpectedAlerts(f, file.filename().string());
    std::vector<std::string> alerts;
    for (size_t i = 0; i < expected.size(); ++i) {
        script.Answer([&alerts](cvx::fw::Window& alert) {
            alerts.push_back(AlertMessage(alert));
            Globals422::PushNormalButton(alert, 0);
        });
    }
    bool loaded = false;
    cvx::fw::Dispatch([&] { loaded = w.DoSelectSourceFrom(file, true); });

    EXPECT_EQ(alerts, expected);
    EXPECT_EQ(app.IsQuitting(), f.kind < 0);
    if (f.kind >= 0) {
        EXPECT_TRUE(loaded);
        EXPECT_TRUE(w.fGotSourceFile);
        EXPECT_EQ(app.fSettings.fTemplate, f.kind);
        EXPECT_EQ(w.fNumVals, f.numVals);
        EXPECT_EQ(ReadPrefs().fTemplate, f.kind) << "the chart kind is stored";
        EXPECT_TRUE(w.fRBProfiler->fHasAllMeasurements);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LoadedChartKindTest, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<LoadedFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cvx::wizard::testing
