// The staged strip-reading sample chosen on page 6 with checking on and
// opened full size with View/Measure: its checker patches are all measured,
// so the window checks them (and outlines any that fail) as it opens. It
// shows the chart without an error report and without ending the run, and
// closing it comes back to page 6.
#include <QImage>

#include <filesystem>

#include "TextCatalogue.h"
#include "WizardPages.h"
#include "WizardTestSupport.h"

namespace cvx::wizard::testing {
namespace {

namespace fs = std::filesystem;

const char* const kSample = "Sample Inkjet Glossy EZ 225";

class FullSizeCheckerTest : public WizardTest {
protected:
    static fs::path StagedSample() {
        return fs::path(CVX_STAGE_DIR) / NVK_21_Strings::kXMLMainFolderName() / NVK_21_Strings::kXMLUserFolderName() /
               (std::string(kSample) + ".xml");
    }
};

TEST_F(FullSizeCheckerTest, TheStagedCheckerSampleOpensFullSizeFromPageSix) {
    StartReturningUser([](cvx::core::AppSettings& s) {
        s.fTemplate = 2;
        s.fBeginProfilingChoice = 1;
    });
    ProfilingMainDialog& w = W();
    ASSERT_TRUE(app.fSettings.fAllowEZChecking) << "checking is on unless the user turns it off";
    ASSERT_TRUE(fs::exists(StagedSample())) << StagedSample();
    fs::copy_file(StagedSample(), w.fXMLUserFolder / StagedSample().filename(), fs::copy_options::overwrite_existing);
    app.fSettings.fRealPopupProfileName = kSample;

    cvx::fw::Dispatch([&] { w.BumpPage(0, kSelectMeasurementFile); });
    ASSERT_EQ(w.fPage, kSelectMeasurementFile);
    ASSERT_EQ(w.ChosenMeasurementFile(), kSample);
    ASSERT_TRUE(w.fGotSourceFile);
    ASSERT_EQ(app.fSettings.fTemplate, 10) << "the sample's own chart kind";
    cvx::target::TargetWindow* preview = w.EmbeddedTarget();
    ASSERT_NE(preview, nullptr);
    ASSERT_FALSE(preview->IsOnScreen());

    cvx::fw::Dispatch([&] { w.PLFullSizeButtonFile_MouseDown(1, 1); });
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_TRUE(script.Failures().empty()) << "no error report";
    ASSERT_EQ(w.EmbeddedTarget(), preview);
    EXPECT_TRUE(preview->IsOnScreen());
    EXPECT_TRUE(preview->isVisible());
    ASSERT_NE(preview->PageModel(), nullptr) << "the chart is shown";
    EXPECT_TRUE(preview->EZChecking()) << "the checker patches passed and checking started";
    const QImage shown = preview->grab().toImage();
    EXPECT_TRUE(shown.save(QStringLiteral(CVX_PICTURE_OUT_DIR "/full_size_checker_sample.png")));

    cvx::fw::Dispatch([&] { preview->close(); });
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_EQ(w.fPage, kSelectMeasurementFile);
    EXPECT_EQ(w.EmbeddedTarget(), preview) << "the preview stays on the page";
    EXPECT_FALSE(preview->IsOnScreen());
    EXPECT_EQ(w.ChosenMeasurementFile(), kSample);
    EXPECT_TRUE(w.fNextEnabled);
    EXPECT_TRUE(script.Failures().empty());
}

}  // namespace
}  // namespace cvx::wizard::testing
