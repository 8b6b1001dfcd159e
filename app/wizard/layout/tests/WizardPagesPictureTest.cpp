// Draws each of the wizard's thirteen pages, and both panels of its two
// panel containers, into PNG files in the build folder for a look.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <memory>
#include <vector>

#include "FrameworkTestSupport.h"
#include "Pictures.h"
#include "ProfilingMainDialog.h"

namespace cvx::wizard {
namespace {

// A non-empty CVX_STAGE_DIR environment variable overrides the folder compiled in under the same
// name.
QString Stage() {
    const QString fromEnvironment = qEnvironmentVariable("CVX_STAGE_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(CVX_STAGE_DIR) : fromEnvironment;
}

class WizardPagesPictureTest : public ::testing::Test {
protected:
    // Creates the test application before any widget and points the picture folder at the staged
    // resources. It then installs a provider that turns each named core picture into a pixmap,
    // returning an empty pixmap when the name is not found.
    WizardPagesPictureTest() {
        cvx::fwtest::TestApp();
        cvx::core::SetPictureFolder(cvx::core::ApplicationResourcesFolder(Stage()));
        cvx::fw::SetPictureProvider([](std::string_view name) {
            const QImage* picture = cvx::core::Picture(std::string(name).c_str());
            return picture != nullptr ? QPixmap::fromImage(*picture) : QPixmap();
        });
    }
    // Removes the provider so that tests run later in the same process start without it.
    ~WizardPagesPictureTest() override { cvx::fw::SetPictureProvider(nullptr); }

    // Grabs the dialog as drawn and writes it under CVX_PICTURE_OUT_DIR. A failed write is
    // reported with the file name but does not stop the test.
    QImage Save(ProfilingMainDialog& w, const QString& name) {
        const QImage image = w.grab().toImage();
        EXPECT_TRUE(image.save(QDir(QStringLiteral(CVX_PICTURE_OUT_DIR)).filePath(name))) << name.toStdString();
        return image;
    }
};

TEST_F(WizardPagesPictureTest, DrawsEveryPageAndPanel) {
    ProfilingMainDialog w;
    EXPECT_FALSE(w.Backdrop().isNull());
    w.Show();
    // Page numbers are padded to two digits, so page 7 becomes wizard_page_07.png and the files
    // sort in page order.
    for (int page = 0; page < 13; ++page) {
        w.WizardPanel().SetValue(page);
        const QImage image = Save(w, QStringLiteral("wizard_page_%1.png").arg(page, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(image.size(), QSize(998, 676));
    }
    // On page 3, target tab 1 shows the 729L rectangle and hides the 225EZ one; tab 0 shows the
    // 225EZ rectangle.
    w.WizardPanel().SetValue(3);
    w.TargetTabs().SetValue(1);
    EXPECT_TRUE(w.Target729LRect().isVisible());
    EXPECT_FALSE(w.Target225EZRect().isVisible());
    Save(w, QStringLiteral("wizard_page_03_TargetTabs_1.png"));
    w.TargetTabs().SetValue(0);
    EXPECT_TRUE(w.Target225EZRect().isVisible());
    Save(w, QStringLiteral("wizard_page_03_TargetTabs_0.png"));

    // Page 7 opens on slider tab 0, which shows the contrast slider. Tab 1 hides it and shows the
    // Y2HT label and the shadow slider.
    w.WizardPanel().SetValue(7);
    EXPECT_TRUE(w.ContrastSlider().isVisible());
    EXPECT_FALSE(w.Y2HTLabel().isVisible());
    Save(w, QStringLiteral("wizard_page_07_SlidersTabs_0.png"));
    w.SlidersTabs().SetValue(1);
    EXPECT_FALSE(w.ContrastSlider().isVisible());
    EXPECT_TRUE(w.Y2HTLabel().isVisible());
    EXPECT_TRUE(w.ShadowSlider().isVisible());
    Save(w, QStringLiteral("wizard_page_07_SlidersTabs_1.png"));
    w.Hide();
}

TEST_F(WizardPagesPictureTest, DrawsTheStepBarWithItsPictures) {
    ProfilingMainDialog w;
    StatusBarCanvas& bar = w.ProgressStatusBar();
    EXPECT_FALSE(bar.PictureCurrent().isNull());
    // The rows are built the same way as the status-bar tests' rows; one caption is long so the
    // picture shows how a wide row is spaced.
    std::vector<std::shared_ptr<StatusBar>> rows;
    const std::pair<const char*, int64_t> steps[] = {{"Welcome", StatusBar::kComplete},
                                                     {"Before You Begin", StatusBar::kComplete},
                                                     {"Print Target", StatusBar::kCurrent},
                                                     {"Calibrate the instrument on its white tile", StatusBar::kIncomplete},
                                                     {"Measure Target", StatusBar::kIncomplete}};
    for (const auto& [caption, state] : steps) {
        auto row = std::make_shared<StatusBar>();
        row->Caption = caption;
        row->FontName = "System";
        row->FontSize = 12;
        row->ForeColor = cvx::fw::Grey(154);
        row->ForeColorCurrent = cvx::fw::Grey(255);
        row->ProgressBarState = state;
        rows.push_back(row);
    }
    // The rows are added before Show, so the first paint of the dialog already includes them.
    bar.AddStatusBars(rows);
    w.Show();
    Save(w, QStringLiteral("wizard_step_bar.png"));
    w.Hide();
}

}  // namespace
}  // namespace cvx::wizard
