/*
 * Tests the yes-or-no dialog's fixed layout, the outcome of each way of answering, the
 * don't-show-again box and its words, the caller's captions and its offscreen picture. The bool
 * constructor shows the box with that tick, and the default constructor hides it. An answer is
 * given inside a script.Answer callback, which runs while GetResponse holds the dialog open. After
 * it returns, the test reads GetResponse's result and DontShow.
 */
#include <QCloseEvent>
#include <QTest>

#include "DialogsTestSupport.h"
#include "YesOrNoDialog.h"

using namespace cvx::fw;
using namespace cvx::dialogs::testing;

namespace {

using YesOrNoDialogTest = DialogTest;

TEST_F(YesOrNoDialogTest, ControlsSitWhereTheDesignPutsThem) {
    // The bool constructor gives the dialog its don't-show box, here unticked.
    YesOrNoDialog dialog(false);
    EXPECT_EQ(dialog.size(), QSize(540, 180));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "not resizable";
    EXPECT_EQ(dialog.Frame(), FrameKind::MovableModal);
    EXPECT_FALSE(dialog.HasCloseButton());
    EXPECT_FALSE(dialog.HasBackgroundColor()) << "switched off when it opens";
    EXPECT_EQ(dialog.Title(), "");
    ExpectPlaces(dialog, {{"OKButton", 414, 139, 99, 22},
                          {"CancelButton", 291, 139, 99, 22},
                          {"PromptText", 120, 25, 386, 100},
                          {"AlertCanvas", 30, 26, 64, 64},
                          {"DontShowBox", 12, 140, 18, 20},
                          {"DontShowText", 40, 139, 236, 20}});
    // OK is not the default button, so Return presses nothing; Cancel is the cancel button, so
    // Escape answers no.
    EXPECT_FALSE(dialog.OKButton().IsDefault());
    EXPECT_FALSE(dialog.OKButton().IsCancel());
    EXPECT_TRUE(dialog.CancelButton().IsCancel());
    EXPECT_TRUE(dialog.PromptText().wordWrap());
    EXPECT_EQ(dialog.PromptText().palette().color(QPalette::WindowText), Colour(154, 154, 154));
    EXPECT_EQ(dialog.DontShowText().palette().color(QPalette::WindowText), Colour(154, 154, 154));
    EXPECT_EQ(dialog.AlertCanvas().focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(dialog.isVisible()) << "the constructor shows it";
}

// ReturnThenYes tries Return and Enter first, expecting neither to end the dialog, then pushes OK
// so the run finishes.
enum class Press { Yes, No, Escape, ReturnThenYes };

// One row of the answer table: whether the dialog has a box and its first tick, whether the user
// clicks the box before answering, how they answer, and the expected response and don't-show
// state.
struct AnswerCase {
    const char* label;
    bool withBox;
    bool boxInitial;
    bool toggleBox;  // the user clicks the box before answering
    Press press;
    bool expectResponse;
    bool expectDontShow;
};

// Trace "box unchecked, checked then Escape": the tick starts false and the click makes it true;
// Escape answers no, so the response is false but DontShow is true, because the box keeps its
// state whichever answer is given.
const AnswerCase kAnswers[] = {
    {"plain, yes", false, false, false, Press::Yes, true, false},
    {"plain, no", false, false, false, Press::No, false, false},
    {"plain, Escape answers no", false, false, false, Press::Escape, false, false},
    {"plain, Return presses nothing", false, false, false, Press::ReturnThenYes, true, false},
    {"box checked, yes untouched", true, true, false, Press::Yes, true, true},
    {"box checked, no untouched", true, true, false, Press::No, false, true},
    {"box checked, unchecked then no", true, true, true, Press::No, false, false},
    {"box unchecked, checked then yes", true, false, true, Press::Yes, true, true},
    {"box unchecked, checked then Escape", true, false, true, Press::Escape, false, true},
};

TEST_F(YesOrNoDialogTest, EachAnswerGivesItsResponseAndBoxState) {
    for (const AnswerCase& c : kAnswers) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<YesOrNoDialog> dialog =
            c.withBox ? std::make_unique<YesOrNoDialog>(c.boxInitial) : std::make_unique<YesOrNoDialog>();
        dialog->SetPrompt("Continue?");
        dialog->SetNoYesButtons("No", "Yes");
        // DontShow can be read before any answer and gives the initial tick, or false when there
        // is no box.
        EXPECT_EQ(dialog->DontShow(), c.withBox && c.boxInitial) << "before the answer";
        script.Answer([&](Window& w) {
            auto& d = static_cast<YesOrNoDialog&>(w);
            EXPECT_EQ(d.DontShowBox().Visible(), c.withBox);
            EXPECT_EQ(d.DontShowText().Visible(), c.withBox);
            EXPECT_EQ(d.DontShowBox().Value(), c.withBox && c.boxInitial);
            // The window system cannot close it: it has no close button.
            QCloseEvent close;
            QCoreApplication::sendEvent(&d, &close);
            EXPECT_TRUE(d.isVisible());
            if (c.toggleBox) QTest::mouseClick(&d.DontShowBox(), Qt::LeftButton);
            switch (c.press) {
                case Press::Yes: QTest::mouseClick(&d.OKButton(), Qt::LeftButton); break;
                case Press::No: QTest::mouseClick(&d.CancelButton(), Qt::LeftButton); break;
                case Press::Escape: QTest::keyClick(&d, Qt::Key_Escape); break;
                case Press::ReturnThenYes:
                    QTest::keyClick(&d, Qt::Key_Return);
                    QTest::keyClick(&d, Qt::Key_Enter);
                    // Even with focus on OK, Return must not press it.
                    d.OKButton().setFocus();
                    QTest::keyClick(&d.OKButton(), Qt::Key_Return);
                    EXPECT_TRUE(d.isVisible()) << "Return and Enter press no button";
                    // Push ends the modal run so that GetResponse can return.
                    d.OKButton().Push();
                    break;
            }
        });
        // GetResponse shows the dialog modally, lets the callback answer, and returns true only
        // for the yes button.
        EXPECT_EQ(dialog->GetResponse(), c.expectResponse);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->IsClosed()) << "the dialog is released, never closed";
        EXPECT_EQ(dialog->DontShow(), c.expectDontShow);
    }
}

TEST_F(YesOrNoDialogTest, ClickingTheWordsTogglesTheBox) {
    YesOrNoDialog dialog(false);
    // The words act as a second target for the box: each click flips the tick.
    QTest::mouseClick(&dialog.DontShowText(), Qt::LeftButton);
    EXPECT_TRUE(dialog.DontShowBox().Value());
    QTest::mouseClick(&dialog.DontShowText(), Qt::LeftButton);
    EXPECT_FALSE(dialog.DontShowBox().Value()) << "two clicks leave it as it was";
}

TEST_F(YesOrNoDialogTest, CaptionsAndPromptComeFromTheCaller) {
    YesOrNoDialog plain;
    EXPECT_EQ(plain.PromptText().Text(), "????");
    EXPECT_EQ(plain.OKButton().Caption(), "OK");
    EXPECT_EQ(plain.CancelButton().Caption(), "Cancel");
    EXPECT_FALSE(plain.DontShow());

    YesOrNoDialog dialog;
    dialog.SetNoYesButtons("One", "All");
    dialog.SetPrompt("Print all pages?");
    // SetNoYesButtons takes the no caption first, which goes on the cancel button at the left,
    // then the yes caption on the OK button at the right.
    EXPECT_EQ(dialog.CancelButton().Caption(), "One") << "no on the left";
    EXPECT_EQ(dialog.OKButton().Caption(), "All") << "yes on the right";
    EXPECT_LT(dialog.CancelButton().Left(), dialog.OKButton().Left());
    script.Answer([](Window& w) { static_cast<YesOrNoDialog&>(w).OKButton().Push(); });
    EXPECT_TRUE(dialog.GetResponse());
}

TEST_F(YesOrNoDialogTest, RendersOffscreenToAPicture) {
    YesOrNoDialog dialog(false);
    dialog.SetPrompt("Would you like to take a brief tutorial in strip reading?");
    dialog.SetNoYesButtons("No", "Yes");
    const QImage image = Render(dialog, "YesOrNoDialog");
    EXPECT_EQ(image.size(), QSize(540, 180));
    EXPECT_EQ(image.pixelColor(5, 5), Colour(47, 47, 47)) << "the dark frame";
    // The point 60,56 lies inside the 64 by 64 alert canvas placed at 30,26, so it shows the
    // lozenge picture.
    EXPECT_EQ(image.pixelColor(60, 56), PictureColour("CorvexPrintLozenge")) << "the lozenge at 30, 26";
}

}  // namespace
