// What the profile is built from after the measurement pages: a patch
// measured again in the full-size view of page 6's preview, or of page 5's
// review, goes into the build as well as into the file; the edit page,
// entered straight from measuring, loads the file just written; and a file
// that cannot be read leaves page 6 without readings and without anything to
// measure into or build from.
#include <QImage>

#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>

#include "AlertDialog.h"
#include "BuildTestSupport.h"
#include "Clock.h"
#include "ReaderTestSupport.h"
#include "TextCatalogue.h"
#include "WizardPages.h"
#include "WizardTestSupport.h"

namespace cvx::wizard::testing {
namespace {

namespace fs = std::filesystem;
using cvx::profiling::LabColor;

// A patch that is neither the chart's white nor its black (the reference
// colours stay as they were), and the reading it gets the second time.
constexpr std::size_t kPatch = 2;
const LabColor kNewReading(71.5f, -38.25f, 52.75f);

class SourceReadingsTest : public WizardTest {
protected:
    // A returning user on `road` (0 print and measure, 1 an existing file)
    // with the 225-patch chart.
    void Start(std::int64_t road) {
        StartReturningUser([road](cvx::core::AppSettings& s) {
            s.fTemplate = 2;
            s.fBeginProfilingChoice = road;
            s.fSavedTargetWindowMode = 2;
        });
        W().fNumVals = 225;
    }
    // The stand-in instrument, calibrated, giving `readings` in turn.
    void Attach(const std::vector<LabColor>& readings) {
        std::ostringstream fixture;
        fixture << std::setprecision(9) << "model 1\nfirmware 0x01020304\nunit 4660\ntrigger 9 8 7 6 5\n";
        for (const LabColor& r : readings) fixture << "reading " << r.L << ' ' << r.a << ' ' << r.b << " 20 30 40\n";
        tree.DropDriver(CVX_STANDIN_DRIVER);
        tree.WriteFixture(fixture.str());
        fakeApp.pretend = true;
        W().InstrumentConnection().fJX3 =
            std::make_unique<cvx::instrument::RB_JX3>(fakeApp, question, engine, tree.BinFolder());
        ASSERT_TRUE(W().InstrumentAlive());
    }
    // The page machine shows `page` as when the user comes to it: page 5
    // going forward, pages 6 and 7 straight.
    void Enter(int page) {
        cvx::fw::Dispatch([&] { W().BumpPage(page == kCreateMeasurementFile ? 1 : 0, page); });
    }
    void Next() { cvx::fw::Dispatch([&] { W().DoButtonNext(false); }); }

    std::vector<LabColor> Chart() const { return cvx::profiling::testing::ChartMeasurements(model, 225); }
    fs::path WriteChart(const fs::path& file, const std::vector<LabColor>& values) {
        cvx::profiling::testing::WriteBytes(file, cvx::profiling::testing::CurrentFileBytes(values, 2));
        return file;
    }
    LabColor JobPatch(std::size_t i) { return W().fRBProfiler->LabValues().at(i); }

    // The profile the proof view built last, without its header (which
    // holds the time of the build).
    std::string BuiltProfile() {
        std::ifstream in(W().fPrinterProfile, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        return bytes.size() > 128 ? bytes.substr(128) : std::string();
    }
    // The profile built, the same way and under the same name, from `file`
    // loaded afresh.
    std::string BuiltFrom(const fs::path& file) {
        const std::string name = W().fProfileName;
        cvx::fw::Dispatch([&] {
            EXPECT_TRUE(W().DoSelectSourceFrom(file, false));
            W().fProfileName = name;
            W().DoBuildProfile();
        });
        return BuiltProfile();
    }
    // From page 6 or 5 the proof view builds the profile 120 ms after it opens.
    std::string GoOnToTheProofView() {
        Next();
        EXPECT_EQ(W().fPage, kProofView);
        clock.AdvanceMs(120);
        return BuiltProfile();
    }

    // The embedded chart opened full size and patch kPatch measured again.
    void RemeasureInFullSizeView(const std::function<void()>& openFullSize) {
        cvx::target::TargetWindow* preview = W().EmbeddedTarget();
        ASSERT_NE(preview, nullptr);
        cvx::fw::Dispatch(openFullSize);
        ASSERT_TRUE(preview->IsOnScreen());
        ASSERT_TRUE(preview->IsMeasuring());
        for (std::size_t i = 0; i < kPatch; ++i) cvx::fw::Dispatch([&] { preview->DoMoveCursor(3); });
        ASSERT_EQ(preview->fMeasIndex, static_cast<std::int64_t>(kPatch));
        cvx::fw::Dispatch([&] { preview->DoGetMeas(false); });
        ASSERT_EQ(preview->fMeasIndex, static_cast<std::int64_t>(kPatch + 1)) << "the reading was taken";
    }

    void SavePicture(const char* name) {
        W().Show();
        EXPECT_TRUE(W().grab().toImage().save(QString(CVX_PICTURE_OUT_DIR "/") + name)) << name;
    }

    static void ExpectLab(const LabColor& got, const LabColor& want) {
        EXPECT_NEAR(got.L, want.L, 1e-3);
        EXPECT_NEAR(got.a, want.a, 1e-3);
        EXPECT_NEAR(got.b, want.b, 1e-3);
    }

    cvx::fw::VirtualClock clock;
    cvx::profiling::testing::PrinterModel model;
};

TEST_F(SourceReadingsTest, APatchMeasuredAgainOnPageSixGoesIntoTheBuiltProfile) {
    Start(1);
    Attach({kNewReading});
    const fs::path file = WriteChart(W().fXMLUserFolder / "Luster.xml", Chart());
    const fs::path original = WriteChart(fs::path(folders.Root().toStdString()) / "Original.xml", Chart());
    app.fSettings.fRealPopupProfileName = "Luster";
    Enter(kSelectMeasurementFile);
    ASSERT_EQ(W().fSourceFileName, "Luster.xml");
    ASSERT_TRUE(W().fNextEnabled);

    RemeasureInFullSizeView([&] { W().PLFullSizeButtonFile_MouseDown(1, 1); });
    ASSERT_FALSE(HasFatalFailure());
    // The full-size view closed again, the user goes on.
    cvx::fw::Dispatch([&] { W().EmbeddedTarget()->close(); });
    EXPECT_EQ(W().fPage, kSelectMeasurementFile);
    const std::string road = GoOnToTheProofView();
    ASSERT_FALSE(road.empty());

    ExpectLab(JobPatch(kPatch), kNewReading);
    EXPECT_TRUE(road == BuiltFrom(file)) << "built from the file as it was rewritten";
    ExpectLab(JobPatch(kPatch), kNewReading);  // loaded from the file
    EXPECT_FALSE(road == BuiltFrom(original)) << "not from the readings the file had before";
    EXPECT_TRUE(script.Failures().empty());
}

// On page 5 the review's preview measures the same way; going on while its
// full-size view is still open builds from the new reading too.
TEST_F(SourceReadingsTest, APatchMeasuredAgainInPageFivesReviewGoesIntoTheBuiltProfile) {
    Start(0);
    std::vector<LabColor> readings = Chart();
    readings.push_back(kNewReading);
    Attach(readings);
    const fs::path original = WriteChart(fs::path(folders.Root().toStdString()) / "Original.xml", Chart());
    Enter(kCreateMeasurementFile);
    cvx::fw::Dispatch([&] { W().MeasurementFileNameEdit().SetText("Review"); });
    W().PMeasurementSaveButton().Push();
    W().POpenPatchReadingScreenButton().Push();
    auto* measuring = dynamic_cast<cvx::target::TargetWindow*>(app.fTargetWindow);
    ASSERT_NE(measuring, nullptr);
    for (int i = 0; i < 225; ++i) cvx::fw::Dispatch([&] { measuring->DoGetMeas(false); });
    cvx::fw::Dispatch([&] { measuring->close(); });
    ASSERT_EQ(W().fPageCreateMeasurementIndex, 2);
    ASSERT_TRUE(W().fNextEnabled);

    RemeasureInFullSizeView([&] { W().PLFullSizeButtonPatch_MouseDown(1, 1); });
    ASSERT_FALSE(HasFatalFailure());
    const std::string road = GoOnToTheProofView();
    ASSERT_FALSE(road.empty());

    const fs::path file = W().fXMLUserFolder / "Review.xml";
    ExpectLab(JobPatch(kPatch), kNewReading);
    EXPECT_TRUE(road == BuiltFrom(file));
    ExpectLab(JobPatch(kPatch), kNewReading);  // loaded from the file
    EXPECT_FALSE(road == BuiltFrom(original));
    EXPECT_TRUE(script.Failures().empty());
}

// The job may hold less than the file the measuring wrote: the edit page
// loads that file before it judges whether the set is complete.
TEST_F(SourceReadingsTest, TheEditPageEnteredStraightFromMeasuringLoadsTheFileJustWritten) {
    struct Case {
        const char* label;
        bool measuring;
    };
    Start(0);
    for (const Case& c : {Case{"straight from measuring", true}, Case{"not from measuring", false}}) {
        SCOPED_TRACE(c.label);
        std::vector<LabColor> half = Chart();
        for (std::size_t i = 100; i < half.size(); ++i) half[i] = LabColor(100, 0, 0);
        const fs::path halfFile = WriteChart(W().fXMLUserFolder / "Half.xml", half);
        const fs::path written = WriteChart(W().fXMLUserFolder / "Written.xml", Chart());
        cvx::fw::Dispatch([&] { W().DoSelectSourceFrom(halfFile, false); });
        ASSERT_FALSE(W().fRBProfiler->fHasAllMeasurements);
        W().fMeasFile = written;
        W().fIsMeasuring = c.measuring;

        std::string said;
        if (!c.measuring) AnswerAlert(said);
        Enter(kEdit);
        EXPECT_FALSE(W().fIsMeasuring);
        if (c.measuring) {
            EXPECT_EQ(W().fPage, kEdit);
            EXPECT_EQ(W().fSourceFileName, "Written.xml");
            EXPECT_TRUE(W().fRBProfiler->fHasAllMeasurements);
        } else {
            EXPECT_EQ(said, NVK_21_Strings::kErrMissingPatches());
            EXPECT_NE(W().fPage, kEdit) << "one step back";
        }
    }
    EXPECT_TRUE(script.Failures().empty());
}

TEST_F(SourceReadingsTest, AFileThatCannotBeReadLeavesPageSixWithoutReadings) {
    Start(1);
    Attach({kNewReading});
    WriteChart(W().fXMLUserFolder / "A Good.xml", Chart());
    // Cut off after its header and the first patches.
    const fs::path damaged = WriteChart(W().fXMLUserFolder / "B Damaged.xml", Chart());
    std::string bytes;
    {
        std::ifstream in(damaged, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    cvx::profiling::testing::WriteBytes(damaged, bytes.substr(0, bytes.size() / 3));
    app.fSettings.fRealPopupProfileName = "A Good";
    Enter(kSelectMeasurementFile);
    ProfilingMainDialog& w = W();
    ASSERT_EQ(w.ChosenMeasurementFile(), "A Good");
    ASSERT_NE(w.EmbeddedTarget(), nullptr);
    w.fGotProfileName = true;

    struct Case {
        const char* row;
        bool loads;
    };
    // The refused file, then the good one again: the preview comes back.
    for (const Case& c : {Case{"B Damaged", false}, Case{"A Good", true}}) {
        SCOPED_TRACE(c.row);
        std::string said;
        if (!c.loads) AnswerAlert(said);
        cvx::fw::Dispatch([&] { w.SelectMeasPopup().SetListIndex(c.loads ? 0 : 1); });
        ASSERT_EQ(w.ChosenMeasurementFile(), c.row);
        if (!c.loads) {
            EXPECT_NE(said.find("B Damaged.xml"), std::string::npos) << said;
            SavePicture("source_readings_page6_refused.png");
        }
        EXPECT_EQ(w.fGotSourceFile, c.loads);
        EXPECT_EQ(w.fNextEnabled, c.loads);
        EXPECT_EQ(w.BuildButton().Enabled(), c.loads) << "a named profile with a source is ready to build";
        EXPECT_EQ(w.EmbeddedTarget() != nullptr, c.loads) << "the chart preview shows the loaded readings only";
        EXPECT_EQ(w.SelectFilePreviewCanvas().Visible(), c.loads);
        EXPECT_EQ(w.PLFullSizeButtonFile().Enabled(), c.loads);
        EXPECT_EQ(w.PLFullSizeMagnifierFile().Enabled(), c.loads);

        // View/Measure opens a chart only where one was loaded.
        cvx::fw::Dispatch([&] { w.PLFullSizeButtonFile_MouseDown(1, 1); });
        cvx::target::TargetWindow* preview = w.EmbeddedTarget();
        EXPECT_EQ(preview != nullptr && preview->IsOnScreen(), c.loads);
        if (preview != nullptr) cvx::fw::Dispatch([&] { preview->close(); });
    }
    EXPECT_TRUE(script.Failures().empty());
}

// The last file of the list deleted from page 6: its chart goes with it, so
// View/Measure cannot write the deleted file again.
TEST_F(SourceReadingsTest, DeletingTheLastFileLeavesNothingToMeasureInto) {
    Start(1);
    Attach({kNewReading});
    const fs::path file = WriteChart(W().fXMLUserFolder / "Only.xml", Chart());
    Enter(kSelectMeasurementFile);
    ProfilingMainDialog& w = W();
    ASSERT_NE(w.EmbeddedTarget(), nullptr);
    w.fControlKeyDown = [] { return true; };
    std::string said;
    AnswerAlert(said);
    EXPECT_TRUE(w.SelectMeasPopup_MouseDown(1, 1));
    ASSERT_FALSE(fs::exists(file));
    EXPECT_EQ(w.fNumDataFiles, 0);
    EXPECT_EQ(w.EmbeddedTarget(), nullptr);
    EXPECT_FALSE(w.SelectFilePreviewCanvas().Visible());
    EXPECT_FALSE(w.PLFullSizeButtonFile().Enabled());
    cvx::fw::Dispatch([&] { w.PLFullSizeButtonFile_MouseDown(1, 1); });
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(script.Failures().empty());
}

}  // namespace
}  // namespace cvx::wizard::testing
