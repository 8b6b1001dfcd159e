/*
 * Exercises the alert dialog and the text prompt through the test fixture. Each test queues an
 * action with script.Answer that works on the opened window, then calls DoAlert or DoTextPrompt
 * and checks the result, fUserCancel and the fDSA setting. A table covers every mix of the
 * don't-show box, the Cancel button and the way of answering. Other tests cover clicking the
 * label, Return on a focused Cancel, a caller saving the box only on OK, the designed layout, an
 * offscreen picture, the prompt factory and AllowEventsFor on a virtual clock.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QImage>
#include <QTest>
#include <filesystem>

#include "CoreTestSupport.h"

using namespace cvx::fw;

namespace {

// These are the four ways a row dismisses the alert: clicking OK, clicking Cancel, pressing Return
// or pressing Enter.
enum class Answer { OK, Cancel, ReturnKey, EnterKey };

// Each row is one combination. expectCancelled is both DoAlert's return value and the expected
// fUserCancel afterwards.
struct AlertCase {
    const char* label;
    bool withDontShow;
    bool withCancel;
    bool checkBox;  // the user ticks the box before answering
    Answer answer;
    bool expectCancelled;
    bool expectDSA;  // the setting fDSA afterwards; it starts True
};

// fDSA starts True; without the box it keeps that value.
const AlertCase kCases[] = {
    {"OK only", false, false, false, Answer::OK, false, true},
    {"OK only, Return", false, false, false, Answer::ReturnKey, false, true},
    {"OK only, Enter", false, false, false, Answer::EnterKey, false, true},
    {"OK and Cancel, OK", false, true, false, Answer::OK, false, true},
    {"OK and Cancel, Cancel", false, true, false, Answer::Cancel, true, true},
    {"box, OK unticked", true, false, false, Answer::OK, false, false},
    {"box, OK ticked", true, false, true, Answer::OK, false, true},
    {"box and Cancel, OK ticked", true, true, true, Answer::OK, false, true},
    {"box and Cancel, OK unticked", true, true, false, Answer::OK, false, false},
    {"box and Cancel, Cancel ticked", true, true, true, Answer::Cancel, true, true},
    {"box and Cancel, Cancel unticked", true, true, false, Answer::Cancel, true, false},
    {"box and Cancel, Return ticked", true, true, true, Answer::ReturnKey, false, true},
};

using AlertDialogTest = CoreTest;

// The rows show that when the box is shown, fDSA ends equal to whether it was ticked, whatever the
// answer. "box and Cancel, Cancel ticked" ends True, and "box, OK unticked" ends False.
TEST_F(AlertDialogTest, EachAnswerGivesItsResultAndSettingChange) {
    for (const AlertCase& c : kCases) {
        SCOPED_TRACE(c.label);
        // fDSA is reset for each row, since an earlier row may have left it False.
        settings.SetBoolean("fDSA", true);
        // The write count taken here proves afterwards that DoAlert itself writes no preferences.
        const int writesBefore = settings.Writes();
        bool sawCancel = false;
        bool sawBox = false;
        // This runs while the alert is open and records what it sees, so the checks after DoAlert
        // can compare it with the row.
        script.Answer([&](Window& w) {
            auto& alert = static_cast<AlertDialog&>(w);
            sawCancel = alert.CancelButton().Visible();
            sawBox = alert.DontShowBox().Visible() && alert.DontShowText().Visible();
            EXPECT_FALSE(alert.DontShowBox().Value()) << "the box starts unticked";
            // Escape and the window system's close do nothing.
            QTest::keyClick(&alert, Qt::Key_Escape);
            QCloseEvent close;
            QCoreApplication::sendEvent(&alert, &close);
            // The window is still visible after both Escape and the close event, which proves
            // neither dismissed it.
            EXPECT_TRUE(alert.isVisible());
            // The box is ticked before the answer, so the answer sees the changed value.
            if (c.checkBox) QTest::mouseClick(&alert.DontShowBox(), Qt::LeftButton);
            switch (c.answer) {
                case Answer::OK: QTest::mouseClick(&alert.OKButton(), Qt::LeftButton); break;
                case Answer::Cancel: QTest::mouseClick(&alert.CancelButton(), Qt::LeftButton); break;
                case Answer::ReturnKey: QTest::keyClick(&alert, Qt::Key_Return); break;
                case Answer::EnterKey: QTest::keyClick(&alert, Qt::Key_Enter); break;
            }
        });
        // fUserCancel is preset to the opposite of the expected value, so the check after the call
        // shows that DoAlert wrote it.
        app.fUserCancel = !c.expectCancelled;
        const bool result = app.DoAlert("Message", c.withDontShow, c.withCancel);
        EXPECT_EQ(result, c.expectCancelled);
        EXPECT_EQ(app.fUserCancel, c.expectCancelled);
        EXPECT_EQ(settings.GetBoolean("fDSA"), c.expectDSA);
        EXPECT_EQ(settings.Writes(), writesBefore) << "the caller writes the preferences";
        EXPECT_EQ(sawCancel, c.withCancel);
        EXPECT_EQ(sawBox, c.withDontShow);
    }
}

// Three clicks on the words leave the box ticked, and OK then makes DoAlert return false and store
// True in fDSA.
TEST_F(AlertDialogTest, ClickingTheWordsTogglesTheBox) {
    script.Answer([](Window& w) {
        auto& alert = static_cast<AlertDialog&>(w);
        QTest::mouseClick(&alert.DontShowText(), Qt::LeftButton);
        EXPECT_TRUE(alert.DontShowBox().Value());
        QTest::mouseClick(&alert.DontShowText(), Qt::LeftButton);
        EXPECT_FALSE(alert.DontShowBox().Value());
        QTest::mouseClick(&alert.DontShowText(), Qt::LeftButton);
        alert.OKButton().Push();
    });
    EXPECT_FALSE(app.DoAlert("Message", true, true));
    EXPECT_TRUE(settings.GetBoolean("fDSA"));
}

// Return pressed on the focused Cancel button is expected to act as OK, so DoAlert reports no
// cancel.
TEST_F(AlertDialogTest, ReturnOnTheFocusedCancelButtonStillMeansOK) {
    script.Answer([](Window& w) {
        auto& alert = static_cast<AlertDialog&>(w);
        alert.CancelButton().setFocus();
        QTest::keyClick(&alert.CancelButton(), Qt::Key_Return);
    });
    EXPECT_FALSE(app.DoAlert("Message", false, true));
}

// On Cancel, DoAlert returns true, the caller skips the copy, and fDSATip stays false with no
// write. On OK, the ticked box is copied and written once.
TEST_F(AlertDialogTest, ACallerKeepsTheBoxOnlyWhenConfirmed) {
    // The usual caller: copy fDSA into its own setting on OK, then write.
    auto ask = [&](bool cancel) {
        script.Answer([cancel](Window& w) {
            auto& alert = static_cast<AlertDialog&>(w);
            alert.DontShowBox().SetValue(true);
            (cancel ? alert.CancelButton() : alert.OKButton()).Push();
        });
        if (!app.DoAlert("Tip", true, true)) {
            settings.SetBoolean("fDSATip", settings.GetBoolean("fDSA"));
            settings.PrefsWrite();
        }
    };
    ask(true);
    EXPECT_FALSE(settings.GetBoolean("fDSATip"));
    EXPECT_EQ(settings.Writes(), 0);
    ask(false);
    EXPECT_TRUE(settings.GetBoolean("fDSATip"));
    EXPECT_EQ(settings.Writes(), 1);
}

// The alert's layout as designed: left, top, width, height in window pixels.
TEST_F(AlertDialogTest, ControlsSitWhereTheDesignPutsThem) {
    // The alert is built directly, not through DoAlert, so it is inspected without any queued
    // answer.
    AlertDialog alert("Message", true, true);
    EXPECT_EQ(alert.width(), 572);
    EXPECT_EQ(alert.height(), 225);
    EXPECT_EQ(alert.minimumSize(), alert.maximumSize()) << "not resizable";
    EXPECT_EQ(alert.Title(), "");
    EXPECT_FALSE(alert.HasCloseButton());
    EXPECT_EQ(alert.Frame(), FrameKind::MovableModal);
    EXPECT_FALSE(alert.HasBackgroundColor()) << "switched off when it opens";

    struct Place {
        const char* name;
        int left, top, width, height;
    };
    // The entries follow the order in which the dialog creates its controls; the loop below checks
    // the names against that order.
    const Place places[] = {
        {"AlertCanvas", 30, 26, 64, 64},   {"AlertText", 120, 25, 416, 135},
        {"OKButton", 437, 183, 99, 22},    {"CancelButton", 314, 183, 99, 22},
        {"DontShowBox", 14, 184, 20, 20},  {"DontShowText", 38, 183, 256, 20},
    };
    ASSERT_EQ(alert.Controls().size(), std::size(places));
    for (size_t i = 0; i < std::size(places); ++i) {
        const Place& p = places[i];
        const Control& c = *alert.Controls()[i];
        EXPECT_EQ(c.Name(), p.name) << "creation order";
        EXPECT_EQ(c.Left(), p.left) << p.name;
        EXPECT_EQ(c.Top(), p.top) << p.name;
        EXPECT_EQ(c.Width(), p.width) << p.name;
        EXPECT_EQ(c.Height(), p.height) << p.name;
        // Every control is expected at the system font's default pixel size.
        EXPECT_EQ(c.Widget()->font().pixelSize(), kSystemFontDefaultSize) << p.name;
    }
    EXPECT_EQ(alert.OKButton().Caption(), "OK");
    EXPECT_EQ(alert.CancelButton().Caption(), "Cancel");
    EXPECT_EQ(alert.DontShowText().Text(), "Don't show this again");
    EXPECT_TRUE(alert.OKButton().IsDefault());
    EXPECT_FALSE(alert.CancelButton().IsCancel()) << "Escape does not cancel";
    EXPECT_TRUE(alert.AlertText().wordWrap());
    // The message text is expected in a fixed gray, not in the palette's default text color.
    EXPECT_EQ(alert.AlertText().palette().color(QPalette::WindowText), QColor(154, 154, 154));
    EXPECT_EQ(alert.AlertCanvas().focusPolicy(), Qt::NoFocus);
}

TEST_F(AlertDialogTest, RendersOffscreenToAPicture) {
    // The provider gives a red square for the lozenge name and black for any other picture. It is
    // cleared right after construction, and the later red pixel check shows the picture was
    // fetched while the alert was being built.
    SetPictureProvider([](std::string_view name) {
        QPixmap lozenge(64, 64);
        lozenge.fill(name == "CorvexPrintLozenge" ? QColor(200, 40, 40) : QColor(Qt::black));
        return lozenge;
    });
    AlertDialog alert("CorvexPRINT appears to have lost communication with the instrument. Please check "
                      "your connections, go into Preferences and reselect the instrument if you need to "
                      "take measurements.",
                      true, true);
    SetPictureProvider(nullptr);
    const QImage image = alert.grab().toImage();
    // CVX_TEST_OUTPUT_DIR is supplied by the build, and the saved picture stays there for
    // inspection.
    const std::string path = std::string(CVX_TEST_OUTPUT_DIR) + "/AlertDialog.png";
    ASSERT_TRUE(image.save(QString::fromStdString(path)));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(image.size(), QSize(572, 225));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(47, 47, 47)) << "the dark frame";
    // Point (60, 56) is 30 pixels into the 64-pixel canvas on both axes, inside the red lozenge.
    EXPECT_EQ(image.pixelColor(60, 56), QColor(200, 40, 40)) << "the lozenge at 30, 26";
}

TEST_F(AlertDialogTest, TextPromptIsRunAndReadThroughItsWindow) {
    // The fake prompt returns a fixed typed text, cancels on request, and reports its closing
    // through the pointer it was given.
    struct FakePrompt : TextPromptModal {
        std::string typed;
        bool cancel = false;
        bool* closed;
        void ShowModal() override {}
        bool DidCancel() const override { return cancel; }
        std::string Reply() const override { return typed; }
        void Close() override { *closed = true; }
    };
    bool closed = false;
    bool cancelNext = false;
    std::string offered;
    // The factory joins the prompt and the default text with "|" so that one string shows what
    // DoTextPrompt passed.
    app.fTextPromptFactory = [&](const std::string& prompt, const std::string& defaultText) {
        offered = prompt + "|" + defaultText;
        auto p = std::make_unique<FakePrompt>();
        p->typed = "typed.icc";
        p->cancel = cancelNext;
        p->closed = &closed;
        return p;
    };
    std::string reply = "default.icc";
    // Without a cancel, DoTextPrompt returns false, the reply takes the typed text and the window
    // is closed.
    EXPECT_FALSE(app.DoTextPrompt("Name?", reply));
    EXPECT_EQ(offered, "Name?|default.icc");
    EXPECT_EQ(reply, "typed.icc");
    EXPECT_TRUE(closed);
    EXPECT_FALSE(app.fUserCancel);

    cancelNext = true;
    reply = "default.icc";
    // A cancel returns true, empties the reply and sets fUserCancel.
    EXPECT_TRUE(app.DoTextPrompt("Name?", reply));
    EXPECT_EQ(reply, "") << "cancelling empties the reply";
    EXPECT_TRUE(app.fUserCancel);
}

// Zero and negative tick counts leave the virtual clock at 0. 60 ticks must advance it by at least
// one second, but by less than one further tick of 16667 microseconds.
TEST_F(AlertDialogTest, AllowEventsForWaitsOnTheClock) {
    VirtualClock clock;
    app.AllowEventsFor(0);
    app.AllowEventsFor(-3);
    EXPECT_EQ(clock.NowMicros(), 0);
    app.AllowEventsFor(60);
    EXPECT_GE(clock.NowMicros(), 1000000);
    EXPECT_LT(clock.NowMicros(), 1000000 + 16667);
}

}  // namespace
