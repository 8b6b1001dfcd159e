/*
 * Tests the shared dialog-frame steps on KeyWindow, which has two default buttons and one cancel
 * button. BackgroundStep turns off the design's background colour, and PaintStep fills the window
 * plus one pixel with 47, 47, 47. KeyStep presses the first enabled button whose role matches the
 * key, and LozengeCanvas gives the standard icon placement. Each test uses the DialogTest fixture
 * for the application object and pictures.
 */
#include <QPainter>

#include "DialogFrame.h"
#include "DialogsTestSupport.h"

using namespace cvx::fw;
using namespace cvx::dialogs::testing;

namespace {

// A window with two default buttons and a cancel button, for the key step.
class KeyWindow : public Window {
public:
    KeyWindow() { Create<KeyWindow>(kDesign, kControls, kHandlers); }
    CVX_CONTROL(PushButton, First)
    CVX_CONTROL(PushButton, Second)
    CVX_CONTROL(PushButton, Stop)
    void First_Action() { pushed += "first "; }
    void Second_Action() { pushed += "second "; }
    void Stop_Action() { pushed += "stop "; }
    std::string pushed;

    static inline const WindowDesign kDesign{.width = 200, .height = 100, .hasBackgroundColor = true,
                                             .backgroundColor = cvx::fw::Rgb(45, 45, 45)};
    static inline const ControlDesign kControls[] = {
        {.name = "First", .kind = ControlKind::PushButton, .bounds = {0, 0, 50, 20}, .isDefault = true},
        {.name = "Second", .kind = ControlKind::PushButton, .bounds = {60, 0, 50, 20}, .isDefault = true},
        {.name = "Stop", .kind = ControlKind::PushButton, .bounds = {120, 0, 50, 20}, .isCancel = true},
    };
    static const HandlerBinding<KeyWindow> kHandlers[3];
};
// Defined outside the class, where it was declared with its size of three.
const HandlerBinding<KeyWindow> KeyWindow::kHandlers[3] = {
    CVX_HANDLER(KeyWindow, First, Action), CVX_HANDLER(KeyWindow, Second, Action),
    CVX_HANDLER(KeyWindow, Stop, Action)};

using DialogFrameTest = DialogTest;

TEST_F(DialogFrameTest, TheBackgroundStepAndThePaintStepMakeTheWindowDark) {
    KeyWindow w;
    EXPECT_TRUE(w.HasBackgroundColor());
    cvx::dialogs::frame::BackgroundStep(w);
    EXPECT_FALSE(w.HasBackgroundColor());
    cvx::dialogs::frame::BackgroundStep(w);
    EXPECT_FALSE(w.HasBackgroundColor()) << "only ever switches off";

    // The image is two pixels wider and taller than the window, so pixel 201, 101 shows where the
    // paint stops.
    QImage image(202, 102, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter g(&image);
    cvx::dialogs::frame::PaintStep(w, g);
    g.end();
    EXPECT_EQ(image.pixelColor(0, 0), Colour(47, 47, 47));
    EXPECT_EQ(image.pixelColor(200, 100), Colour(47, 47, 47)) << "one pixel beyond the window";
    EXPECT_EQ(image.pixelColor(201, 101), QColor(Qt::white));
}

TEST_F(DialogFrameTest, TheKeyStepPushesTheFirstEnabledButtonOfItsRole) {
    KeyWindow w;
    // Both First and Second are default buttons; Return presses the first of them in creation
    // order.
    EXPECT_TRUE(cvx::dialogs::frame::KeyStep(w, "\r"));
    EXPECT_EQ(w.pushed, "first ");
    w.First().SetEnabled(false);
    // With First disabled, the next enabled default button, Second, takes "\x03".
    EXPECT_TRUE(cvx::dialogs::frame::KeyStep(w, "\x03"));
    EXPECT_EQ(w.pushed, "first second ");
    EXPECT_TRUE(cvx::dialogs::frame::KeyStep(w, "\x1b"));
    EXPECT_EQ(w.pushed, "first second stop ");
    // Keys without a role, and the empty key, return false and press nothing.
    EXPECT_FALSE(cvx::dialogs::frame::KeyStep(w, "a"));
    EXPECT_FALSE(cvx::dialogs::frame::KeyStep(w, ""));
    w.Second().SetEnabled(false);
    w.Stop().SetEnabled(false);
    // Once every button of a role is disabled, its key returns false, and the pushed record stays
    // unchanged.
    EXPECT_FALSE(cvx::dialogs::frame::KeyStep(w, "\r"));
    EXPECT_FALSE(cvx::dialogs::frame::KeyStep(w, "\x1b"));
    EXPECT_EQ(w.pushed, "first second stop ");
}

TEST_F(DialogFrameTest, TheLozengeRowIsTheSharedCanvas) {
    // Evaluated at compile time; the defaults, 30, 26, match the explicit arguments the dialogs
    // pass.
    constexpr ControlDesign row = cvx::dialogs::LozengeCanvas("IconCanvas");
    EXPECT_EQ(row.bounds.left, 30);
    EXPECT_EQ(row.bounds.top, 26);
    EXPECT_EQ(row.bounds.width, 64);
    EXPECT_EQ(row.bounds.height, 64);
    EXPECT_EQ(row.picture, "CorvexPrintLozenge");
    EXPECT_TRUE(row.transparent);
    EXPECT_FALSE(row.takesFocus);
}

}  // namespace
