// The wizard's screen search over a stand-in screen list, and its display
// profile: a new screen's profile file rebuilds the colour state and marks
// the picture transforms; the same file name keeps them; none means sRGB.
#include <QTemporaryDir>
#include <lcms2.h>

#include "WizardTestSupport.h"

namespace cvx::wizard::testing {
namespace {

class WizardScreenTrackingTest : public WizardTest {
protected:
    void SetUp() override {
        StartReturningUser();
        W().fScreenList = [this] { return screens; };
        W().fDisplayProfileLookup = [this](std::int64_t i) { return files.at(static_cast<std::size_t>(i)); };
    }
    QString WriteProfile(const QString& folder, const QString& name) {
        QDir().mkpath(dir.filePath(folder));
        const QString path = dir.filePath(folder + "/" + name);
        cmsHPROFILE p = cmsCreate_sRGBProfile();
        EXPECT_TRUE(cmsSaveProfileToFile(p, path.toLocal8Bit().constData()));
        cmsCloseProfile(p);
        return path;
    }
    void MarkClean() {
        app.fColour.fTransformNormalDirty = false;
        app.fColour.fTransformPrinterDirty = false;
    }
    bool Dirty() const { return app.fColour.fTransformNormalDirty && app.fColour.fTransformPrinterDirty; }

    QTemporaryDir dir;
    std::vector<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    std::vector<QString> files;
};

TEST_F(WizardScreenTrackingTest, AMoveToAScreenWithAnotherProfileRebuildsTheColourState) {
    files = {WriteProfile("a", "left.icc"), WriteProfile("b", "right.icc")};
    W().move(100, 100);
    MarkClean();
    EXPECT_TRUE(W().DoFindMyScreen(true));
    EXPECT_EQ(W().fMyScreen, 0);
    EXPECT_TRUE(Dirty());
    EXPECT_EQ(app.fColour.fDisplayProfileFolderItem, files[0]);
    EXPECT_EQ(W().fLastScreenWidth, 1920);

    // Within one screen nothing is looked up again.
    MarkClean();
    W().move(200, 120);
    EXPECT_FALSE(W().DoFindMyScreen(false));
    EXPECT_FALSE(Dirty());

    W().move(2000, 100);
    EXPECT_TRUE(W().DoFindMyScreen(false));
    EXPECT_EQ(W().fMyScreen, 1);
    EXPECT_TRUE(Dirty());
    EXPECT_EQ(app.fColour.fDisplayProfileFolderItem, files[1]);
    EXPECT_EQ(W().fLastScreenLeft, 1920);
    EXPECT_EQ(W().fLastScreenWidth, 1280);

    // Straddling: moved left past its screen's left edge, the window
    // belongs to the screen that holds its left edge.
    W().move(1500, 100);
    EXPECT_TRUE(W().DoFindMyScreen(false));
    EXPECT_EQ(W().fMyScreen, 0);
}

TEST_F(WizardScreenTrackingTest, TheSameProfileNameKeepsTheProfileAndNoProfileMeansSRGB) {
    files = {WriteProfile("a", "display.icc"), WriteProfile("b", "display.icc")};
    W().move(100, 100);
    W().DoFindMyScreen(true);
    MarkClean();
    W().move(2000, 100);
    EXPECT_TRUE(W().DoFindMyScreen(false));  // the screen changed
    EXPECT_FALSE(Dirty());
    EXPECT_EQ(app.fColour.fDisplayProfileFolderItem, files[0]);

    // A single screen without a published profile: sRGB.
    W().fLastDisplayProfileFolderItem.clear();
    screens = {QRect(0, 0, 1920, 1080)};
    files = {QString()};
    W().fMyScreen = 0;
    EXPECT_FALSE(W().DoFindMyScreen(true));
    EXPECT_EQ(W().fMyScreen, 0);
    EXPECT_TRUE(app.fColour.fDisplayProfileFolderItem.isEmpty());
    ASSERT_NE(app.fColour.fDisplayProfile.get(), nullptr);
}

// Several move events of one drag make one timer; its check finds the new
// screen and the next drag makes a new timer.
TEST_F(WizardScreenTrackingTest, ADragIsCheckedOnceAtItsEnd) {
    files = {WriteProfile("a", "left.icc"), WriteProfile("b", "right.icc")};
    W().move(100, 100);
    W().DoFindMyScreen(true);
    W().move(2000, 100);
    W().Event_Moved();
    cvx::core::WindowMovedTimer* timer = W().fWindowMovedTimer.get();
    ASSERT_NE(timer, nullptr);
    W().Event_Moved();
    EXPECT_EQ(W().fWindowMovedTimer.get(), timer);
    EXPECT_EQ(W().fMyScreen, 0);
    W().DoWindowsWindowMovedMouseUp();
    EXPECT_EQ(W().fWindowMovedTimer, nullptr);
    EXPECT_EQ(W().fMyScreen, 1);
    W().Event_Moved();
    EXPECT_NE(W().fWindowMovedTimer, nullptr);
}

TEST_F(WizardScreenTrackingTest, AWindowFillingAScreenLiesInsideIt) {
    W().setGeometry(1920, 0, 1280, 1024);
    EXPECT_TRUE(W().InScreenCompletely(1));
    EXPECT_FALSE(W().InScreenCompletely(0));
}

}  // namespace
}  // namespace cvx::wizard::testing
