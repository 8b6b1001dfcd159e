/*
 * Checks the two software-update dialogs under a running version of 6.0.1b4. It covers their fixed
 * sizes, control places, texts and colours, and the offer's disclosure, which grows and shrinks
 * the window. It also checks which button ShowModal hands back and how the dialogs render
 * offscreen. Each modal case first registers a callback with script.Answer. ShowModal then hands
 * that callback the dialog, and the callback ends it by a click, a key or hiding it, after which
 * the test checks the outcome.
 */
#include <QTest>

#include "DialogsTestSupport.h"
#include "SoftwareUpdateAvailable.h"
#include "SoftwareUpdateCurrent.h"

using namespace cvx::fw;
using namespace cvx::dialogs::testing;

namespace {

class SoftwareUpdateDialogsTest : public DialogTest {
protected:
    // Stage code 2 with non-release number 4 makes both dialogs show the installed version as
    // 6.0.1b4.
    SoftwareUpdateDialogsTest() {
        app.MajorVersion = 6;
        app.MinorVersion = 0;
        app.BugVersion = 1;
        app.StageCode = 2;
        app.NonReleaseVersion = 4;
    }
};

TEST_F(SoftwareUpdateDialogsTest, TheOfferOpensCollapsedWithOnlyCancelAndOK) {
    SoftwareUpdateAvailable offer;
    // 197 pixels is the collapsed height; the disclosure test grows it to 292 and back.
    EXPECT_EQ(offer.size(), QSize(659, 197));
    EXPECT_EQ(offer.minimumSize(), offer.maximumSize()) << "not resizable";
    EXPECT_EQ(offer.Frame(), FrameKind::MovableModal);
    EXPECT_FALSE(offer.HasCloseButton());
    EXPECT_FALSE(offer.HasBackgroundColor());
    EXPECT_EQ(offer.Title(), "Software Update");
    EXPECT_TRUE(offer.isVisible());
    // mInfo starts at 214, below the collapsed height of 197, and IDNEVER at 389, below even the
    // grown 292, so in this state neither can be seen.
    ExpectPlaces(offer, {{"StaticText1", 115, 26, 499, 59},
                         {"DisclosureTriangle1", 14, 154, 18, 18},
                         {"MoreInfoText", 39, 152, 210, 20},
                         {"mInfo", 45, 214, 569, 69},
                         {"mLatest", 381, 100, 260, 20},
                         {"mCurrent", 115, 100, 260, 20},
                         {"IDNEVER", 293, 389, 32, 32},
                         {"AlertCanvas", 30, 26, 64, 64},
                         {"IDCANCEL", 419, 154, 99, 22},
                         {"IDOK", 542, 154, 99, 22},
                         {"IDLATER", 295, 154, 99, 22},
                         {"Separator1", 20, 202, 617, 3}});
    EXPECT_EQ(offer.StaticText1().Text(),
              "A newer version of this application is available. Click OK to download from the web site.");
    EXPECT_EQ(offer.MoreInfoText().Text(), "More information...");
    EXPECT_EQ(offer.mInfo().Text(), "-- more information --");
    EXPECT_EQ(offer.mLatest().Text(), "Latest Version:");
    EXPECT_EQ(offer.mCurrent().Text(), "Installed Version: 6.0.1b4");
    EXPECT_FALSE(offer.DisclosureTriangle1().Value());
    // Only Cancel and OK show: IDLATER is hidden and the IDNEVER box is disabled and unticked.
    EXPECT_FALSE(offer.IDLATER().Visible());
    EXPECT_FALSE(offer.IDNEVER().Enabled());
    EXPECT_FALSE(offer.IDNEVER().Value());
    EXPECT_EQ(offer.mInfo().palette().color(QPalette::WindowText), Colour(154, 154, 154));
    EXPECT_EQ(offer.DisclosureTriangle1().focusPolicy(), Qt::NoFocus);
}

TEST_F(SoftwareUpdateDialogsTest, TheDisclosureGrowsAndShrinksTheWindowAtItsBottom) {
    SoftwareUpdateAvailable offer;
    offer.mInfo().SetText("Fixes the strip reading of the second instrument.");
    const QPoint topLeft = offer.pos();
    QTest::mouseClick(&offer.DisclosureTriangle1(), Qt::LeftButton);
    EXPECT_TRUE(offer.DisclosureTriangle1().Value());
    // 292 - 197 = 95 more pixels, enough to bring mInfo's bottom edge (214 + 69 = 283) inside the
    // window.
    EXPECT_EQ(offer.size(), QSize(659, 292));
    // The window grows downward only, so its top-left corner must not move.
    EXPECT_EQ(offer.pos(), topLeft);
    EXPECT_LE(offer.mInfo().Top() + offer.mInfo().Height(), offer.height()) << "the reason is uncovered";
    EXPECT_GT(offer.IDNEVER().Top(), offer.height()) << "the never box stays out of sight";
    const QImage open = Render(offer, "SoftwareUpdateAvailableDisclosed");
    EXPECT_EQ(open.size(), QSize(659, 292));
    // Row 285 lies in the band below the old 197-pixel height, so its colour shows the frame fill
    // was painted over the grown part too.
    EXPECT_EQ(open.pixelColor(5, 285), Colour(47, 47, 47)) << "the frame fills the grown part";

    QTest::mouseClick(&offer.DisclosureTriangle1(), Qt::LeftButton);
    EXPECT_EQ(offer.size(), QSize(659, 197));
    // Clicking the MoreInfoText label toggles the same state as the triangle, so the height
    // follows it.
    QTest::mouseClick(&offer.MoreInfoText(), Qt::LeftButton);
    EXPECT_EQ(offer.height(), 292) << "the words flip the triangle too";
    QTest::mouseClick(&offer.MoreInfoText(), Qt::LeftButton);
    EXPECT_EQ(offer.height(), 197);
    EXPECT_FALSE(offer.DisclosureTriangle1().Value());
    EXPECT_EQ(offer.pos(), topLeft);
}

enum class Press { OK, Cancel, Return, Escape };

// Each press runs against a fresh dialog after opening the disclosure first, so the expanded state
// must not change which button comes back.
TEST_F(SoftwareUpdateDialogsTest, ShowModalReturnsTheButtonThatEndedIt) {
    const std::pair<Press, const char*> presses[] = {
        {Press::OK, "IDOK"}, {Press::Cancel, "IDCANCEL"}, {Press::Return, "IDOK"}, {Press::Escape, "IDCANCEL"}};
    for (const auto& [press, expected] : presses) {
        SCOPED_TRACE(expected);
        SoftwareUpdateAvailable offer;
        // press is copied by an explicit capture because C++17 cannot capture a structured binding
        // by name.
        script.Answer([press = press](Window& w) {
            auto& d = static_cast<SoftwareUpdateAvailable&>(w);
            QTest::mouseClick(&d.DisclosureTriangle1(), Qt::LeftButton);
            switch (press) {
                case Press::OK: QTest::mouseClick(&d.IDOK(), Qt::LeftButton); break;
                case Press::Cancel: QTest::mouseClick(&d.IDCANCEL(), Qt::LeftButton); break;
                // Return must count as OK and Escape as Cancel, though no button is clicked.
                case Press::Return: QTest::keyClick(&d, Qt::Key_Return); break;
                case Press::Escape: QTest::keyClick(&d, Qt::Key_Escape); break;
            }
        });
        PushButton* answer = offer.ShowModal();
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->Name(), expected);
        EXPECT_FALSE(offer.isVisible());
        // After a press the dialog is only hidden, not closed, so the caller can still read it
        // before releasing it.
        EXPECT_FALSE(offer.IsClosed()) << "hidden, released by its caller";
        EXPECT_FALSE(offer.IDNEVER().Value());
    }
    SoftwareUpdateAvailable offer;
    // Hiding the dialog from the callback ends ShowModal with no button, which gives null.
    script.Answer([](Window& w) { w.Hide(); });
    EXPECT_EQ(offer.ShowModal(), nullptr) << "gone without a press";
}

TEST_F(SoftwareUpdateDialogsTest, TheOfferRendersOffscreen) {
    SoftwareUpdateAvailable offer;
    offer.mLatest().SetText("Latest Version: 6.0.2");
    const QImage image = Render(offer, "SoftwareUpdateAvailable");
    EXPECT_EQ(image.size(), QSize(659, 197));
    EXPECT_EQ(image.pixelColor(5, 5), Colour(47, 47, 47));
    // (60, 56) lies inside AlertCanvas at (30, 26, 64, 64), so it must show the alert picture's
    // colour.
    EXPECT_EQ(image.pixelColor(60, 56), PictureColour("CorvexPrintLozenge"));
}

TEST_F(SoftwareUpdateDialogsTest, TheUpToDateDialogShowsTheVersionsAndClosesOnOK) {
    SoftwareUpdateCurrent current;
    EXPECT_EQ(current.size(), QSize(659, 197));
    EXPECT_EQ(current.minimumSize(), current.maximumSize());
    EXPECT_EQ(current.Title(), "Software Update");
    EXPECT_FALSE(current.HasBackgroundColor());
    ExpectPlaces(current, {{"StaticText1", 115, 26, 457, 20},
                           {"mLatest", 381, 100, 260, 20},
                           {"mCurrent", 115, 100, 260, 20},
                           {"DescriptionText", 115, 58, 508, 39},
                           {"AlertCanvas", 30, 26, 64, 64},
                           {"PB_OK1", 542, 154, 99, 22}});
    EXPECT_EQ(current.StaticText1().Text(), "Your software is up to date.");
    EXPECT_TRUE(current.StaticText1().font().bold());
    EXPECT_EQ(current.DescriptionText().Text(),
              "The newest version of the software is already installed on this computer.");
    EXPECT_EQ(current.mCurrent().Text(), "Installed Version: 6.0.1b4");
    current.mLatest().SetText("Latest Version: 6.0.1b4");
    const QImage image = Render(current, "SoftwareUpdateCurrent");
    EXPECT_EQ(image.pixelColor(5, 5), Colour(47, 47, 47));
    EXPECT_EQ(image.pixelColor(60, 56), PictureColour("CorvexPrintLozenge"));

    // Unlike the offer, this dialog closes itself when PB_OK1 is clicked, so IsClosed is true once
    // ShowModal returns.
    script.Answer([](Window& w) { QTest::mouseClick(&static_cast<SoftwareUpdateCurrent&>(w).PB_OK1(), Qt::LeftButton); });
    current.ShowModal();
    EXPECT_TRUE(current.IsClosed()) << "it closes itself";
}

}  // namespace
