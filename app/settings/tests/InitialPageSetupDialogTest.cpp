/*
 * Tests the initial page-setup request window: its fixed layout and captions, which press ends it
 * with which result, that the message is shown as given, the first-run helper and an offscreen
 * render. Each test builds the dialog from a message and a flag that allows Cancel.
 * `script.Answer` queues a callback that runs against the window while `ShowModal` is in its loop,
 * so every press happens inside the modal run. A press hides the dialog instead of closing it, and
 * `DidCancel` then reports which button ended it.
 */
#include <QCloseEvent>
#include <QTest>

#include "DialogsTestSupport.h"
#include "InitialPageSetupDialog.h"

using namespace cvx::fw;
using namespace cvx::dialogs::testing;

namespace {

using InitialPageSetupDialogTest = DialogTest;

TEST_F(InitialPageSetupDialogTest, ControlsSitWhereTheDesignPutsThem) {
    InitialPageSetupDialog dialog("Message", false);
    EXPECT_EQ(dialog.size(), QSize(759, 534));
    // Equal minimum and maximum sizes mean the window cannot be resized away from 759 by 534.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.Frame(), FrameKind::MovableModal);
    EXPECT_FALSE(dialog.HasCloseButton());
    EXPECT_FALSE(dialog.HasBackgroundColor());
    EXPECT_EQ(dialog.Title(), "Initial Page Setup");
    ExpectPlaces(dialog, {{"AlertCanvas", 20, 26, 64, 64},
                          {"AlertText", 110, 23, 602, 90},
                          {"OKButton", 449, 488, 250, 20},
                          {"Canvas1", 409, 135, 303, 250},
                          {"Canvas2", 71, 110, 300, 300},
                          {"CancelButton", 234, 488, 99, 22},
                          {"StaticText1", 60, 424, 324, 20},
                          {"StaticText2", 396, 424, 338, 20}});
    EXPECT_EQ(dialog.OKButton().Caption(), "Perform Page Setup...");
    EXPECT_EQ(dialog.CancelButton().Caption(), "Cancel");
    EXPECT_EQ(dialog.StaticText1().Text(), "Portrait Orientation (not recommended)");
    EXPECT_EQ(dialog.StaticText2().Text(), "Landscape Orientation (recommended)");
    EXPECT_EQ(dialog.StaticText1().TextAlign(), Align::Center);
    EXPECT_TRUE(dialog.AlertText().wordWrap());
    EXPECT_EQ(dialog.AlertText().palette().color(QPalette::WindowText), Colour(154, 154, 154));
    EXPECT_FALSE(dialog.CancelButton().IsCancel()) << "Escape never presses it";
    EXPECT_FALSE(dialog.OKButton().IsCancel());
    EXPECT_FALSE(dialog.DidCancel()) << "before any press";
    EXPECT_TRUE(dialog.isVisible());
}

// The three ways the callback can end the modal run.
enum class Press { OK, Cancel, ReturnKey };

// `cancelAllowed` goes to the constructor; `expectCancelled` is compared with `DidCancel` after
// the run.
struct PressCase {
    const char* label;
    bool cancelAllowed;
    Press press;
    bool expectCancelled;
};

// Return ends the run with OK only when Cancel is allowed, because only then is OK the default
// button. Without Cancel, OK must be clicked.
TEST_F(InitialPageSetupDialogTest, EachButtonAndKeyGivesItsResult) {
    const PressCase cases[] = {
        {"no Cancel, OK", false, Press::OK, false},
        {"Cancel allowed, OK", true, Press::OK, false},
        {"Cancel allowed, Cancel", true, Press::Cancel, true},
        {"Cancel allowed, Return presses OK", true, Press::ReturnKey, false},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.label);
        InitialPageSetupDialog dialog("Message", c.cancelAllowed);
        EXPECT_EQ(dialog.CancelButton().Visible(), c.cancelAllowed);
        EXPECT_EQ(dialog.OKButton().IsDefault(), c.cancelAllowed);
        // The callback first shows that Escape and a window-system close leave the window up, and
        // then makes the case's press.
        script.Answer([&](Window& w) {
            auto& d = static_cast<InitialPageSetupDialog&>(w);
            QTest::keyClick(&d, Qt::Key_Escape);
            // A close event sent straight to the dialog stands for the window system's close
            // request, which the dialog must ignore.
            QCloseEvent close;
            QCoreApplication::sendEvent(&d, &close);
            EXPECT_TRUE(d.isVisible()) << "Escape and the window system do nothing";
            if (!c.cancelAllowed) {
                QTest::keyClick(&d, Qt::Key_Return);
                QTest::keyClick(&d, Qt::Key_Enter);
                EXPECT_TRUE(d.isVisible()) << "without Cancel, Return presses nothing";
            }
            switch (c.press) {
                case Press::OK: QTest::mouseClick(&d.OKButton(), Qt::LeftButton); break;
                case Press::Cancel: QTest::mouseClick(&d.CancelButton(), Qt::LeftButton); break;
                case Press::ReturnKey: QTest::keyClick(&d, Qt::Key_Return); break;
            }
        });
        // `ShowModal` returns once the callback's press has hidden the dialog.
        dialog.ShowModal();
        EXPECT_FALSE(dialog.isVisible());
        // The dialog is only hidden, not closed, so its result can still be read after the run.
        EXPECT_FALSE(dialog.IsClosed()) << "released, never closed";
        EXPECT_EQ(dialog.DidCancel(), c.expectCancelled);
    }
}

TEST_F(InitialPageSetupDialogTest, TheMessageReplacesTheStoredText) {
    // The braces are not a placeholder the dialog fills in: the text must come back character for
    // character.
    InitialPageSetupDialog dialog("{appname} needs a page setup.", false);
    EXPECT_EQ(dialog.AlertText().Text(), "{appname} needs a page setup.") << "shown as given";
}

// The helper builds and runs the dialog itself. The callback sees the message and no Cancel, and
// `WindowsRun` shows that exactly one modal window ran.
TEST_F(InitialPageSetupDialogTest, TheFirstRunRequestShowsItsMessageAndOffersNoCancel) {
    script.Answer([](Window& w) {
        auto& d = static_cast<InitialPageSetupDialog&>(w);
        EXPECT_EQ(d.AlertText().Text(), "CorvexPRINT needs a page setup.");
        EXPECT_FALSE(d.CancelButton().Visible());
        d.OKButton().Push();
    });
    cvx::settingsui::ShowInitialPageSetupRequest("CorvexPRINT needs a page setup.");
    EXPECT_EQ(script.WindowsRun(), 1u);
}

TEST_F(InitialPageSetupDialogTest, RendersOffscreenToAPicture) {
    InitialPageSetupDialog dialog(
        "CorvexPRINT needs you to perform a Page Setup for its preview and output of printer targets and test "
        "images. We recommend that you choose your most typical paper size and \"Landscape\" (horizontal) mode, "
        "as shown by the pictures below. Test images and most targets are optimized for letter and A4 page sizes.",
        false);
    // Each checked pixel lies inside a placed control: 50,56 is inside AlertCanvas (20..84,
    // 26..90), 560,260 is inside Canvas1 (409..712, 135..385) and 220,260 is inside Canvas2
    // (71..371, 110..410). Point 5,5 touches no control and shows the window background.
    const QImage image = Render(dialog, "InitialPageSetupDialog");
    EXPECT_EQ(image.size(), QSize(759, 534));
    EXPECT_EQ(image.pixelColor(5, 5), Colour(47, 47, 47));
    EXPECT_EQ(image.pixelColor(50, 56), PictureColour("CorvexPrintLozenge")) << "the lozenge at 20, 26";
    EXPECT_EQ(image.pixelColor(560, 260), PictureColour("OurLandscape"));
    EXPECT_EQ(image.pixelColor(220, 260), PictureColour("OurPortrait"));
}

}  // namespace
