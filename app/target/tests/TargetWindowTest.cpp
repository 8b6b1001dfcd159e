// The chart window's life: its opening in the embedded and the full-size
// display, the wizard's full-chart command, the close request, the controls
// a chart kind shows, the anchors and the centring of the page controls.

#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "TargetPatch.h"
#include "TargetWindowTestSupport.h"

namespace cvx::target::testing {
namespace {

int ScreenHeight() { return QGuiApplication::primaryScreen()->geometry().height(); }

// Looks up a child widget by object name; when none is found it records a failure naming it and
// still returns the null pointer.
template <class T>
T* Named(QWidget& window, const char* name) {
    T* child = window.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST_F(TargetWindowTest, EmbeddedWindowParksHiddenBelowTheScreenAndTheHostPaintsIt) {
    // Kind 4 made embedded: Parameters sets measuring only for full-size windows, so this one is
    // not measuring.
    auto window = Make(4, true);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->IsOnScreen());
    // The embedded window keeps its size but is parked one screen height below its centred top,
    // where it cannot be seen.
    EXPECT_EQ(window->y(), ScreenHeight() + window->fCenteredTop);
    EXPECT_FALSE(window->DisplayText().Visible());
    EXPECT_GE(host.shown, 1) << "the wizard is brought to the front";
    EXPECT_EQ(window->Title(), window->Chart().fName);
    EXPECT_FALSE(window->Title().empty());
    // The 643 x 832 come from Parameters; the extra 52 pixels are the strip of bottom controls
    // added under the chart.
    EXPECT_EQ(window->size(), QSize(643, 832 + 52)) << "the chart, and the strip of the bottom controls below it";
    EXPECT_DOUBLE_EQ(window->fDPIScaler, 0.5);
    ASSERT_NE(window->PageModel(), nullptr);
    EXPECT_EQ(window->PageModel()->PatchCount(), 729);

    // The wizard's canvas shows the chart page the window holds.
    host.Show();
    // The host canvas paints by asking the window to draw its page into a white image, so this
    // grab shows the window's page.
    const QImage canvas = Render(host.EmbeddedChart(), "target_window_embedded");
    int coloured = 0;
    // Samples every fifth pixel in both directions; a sample counts when its RGB, with the alpha
    // byte masked off, is not pure white.
    for (int y = 0; y < canvas.height(); y += 5)
        for (int x = 0; x < canvas.width(); x += 5)
            if ((canvas.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++coloured;
    // There are about width*height/25 samples and at least a third must be coloured: for the 300 x
    // 300 canvas that is 3600 samples and a threshold of 1200.
    EXPECT_GT(coloured, canvas.width() * canvas.height() / 25 / 3) << "the patches fill the canvas";
}

TEST_F(TargetWindowTest, FullSizeWindowOpensShownWithTheCursorOnTheFirstPatch) {
    auto window = Make(4, false);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->IsOnScreen());
    // Full size opens at its centred top, with no parking offset.
    EXPECT_EQ(window->y(), window->fCenteredTop);
    EXPECT_TRUE(window->DisplayText().Visible());
    EXPECT_EQ(window->PageModel()->SelectedPatch(), 0);
    // The cursor starts on patch 0 and the read-out shows that patch's RGB.
    EXPECT_EQ(window->DisplayText().Text(), "RGB = (0, 0, 0)");
    // host.torvane is false here, so no strip timer is made.
    EXPECT_EQ(window->fTooFewTimer, nullptr) << "first instrument model";
    EXPECT_FALSE(window->ScanPopup().Visible());
}

TEST_F(TargetWindowTest, ConstructionPutsAStoredReadingModeOutsideItsRowsBackToStrip) {
    struct Case {
        int64_t stored, expected;
    };
    // Stored modes -1 and 2 are written back as 0 while 0 and 1 are kept; in every case the
    // window's own scan type and popup row start at 0.
    for (const Case& c : {Case{-1, 0}, Case{2, 0}, Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.stored);
        // Set before Make because the check happens during construction.
        app.fSettings.fScanSpotMode = c.stored;
        auto window = Make(4, true);
        EXPECT_EQ(app.fSettings.fScanSpotMode, c.expected);
        EXPECT_EQ(window->fScanType, 0) << "a new window always starts in strip";
        EXPECT_EQ(window->ScanPopup().ListIndex(), 0);
    }
}

TEST_F(TargetWindowTest, SecondModelGetsTheStripTimerAndTheReadingModePopup) {
    // With torvane set, the window gets the strip timer, shows the reading-mode popup in place of
    // its label and offers the tutorial.
    host.torvane = true;
    auto window = Make(4, false);
    ASSERT_NE(window->fTooFewTimer, nullptr);
    EXPECT_EQ(window->fTooFewTimer->Mode(), cvx::fw::Timer::RunMode::Off) << "made stopped";
    // The timer is made stopped, so its period is checked after Start.
    window->fTooFewTimer->Start();
    EXPECT_EQ(window->fTooFewTimer->Period(), 2000);
    EXPECT_TRUE(window->ScanPopup().Visible());
    EXPECT_FALSE(window->ScanPopupLabel().Visible());
    EXPECT_GE(host.tutorialOffers, 1);
}

TEST_F(TargetWindowTest, CoreTimersReachTheWindow) {
    auto window = Make(4, false);
    // The instrument's button goes to the front window's reading.
    auto& front = cvx::core::ButtonPushTimer::FrontWindowSource();
    const auto savedFront = front;
    // The front-window source is global: it is pointed at this window for the button's action and
    // restored before the assertions, so it never outlives this test's window.
    front = [&] { return static_cast<cvx::fw::Window*>(window.get()); };
    cvx::core::ButtonPushTimer button(nullptr, nullptr, 0, true, 1);
    // The recording window counts DoGetMeas calls instead of reading an instrument.
    button.Event_Action();
    front = savedFront;
    EXPECT_EQ(window->readings, 1);
    // A window timer passes its code on (0 rewrites the measurement file).
    cvx::core::ButtonPushTimer rewrite(nullptr, window.get(), 0, false, 100);
    rewrite.Event_Action();
    // RecordingTargetWindow's Dispatch only records the code, so the list holds exactly what the
    // timer passed.
    EXPECT_EQ(window->dispatched, std::vector<int64_t>{0});
}

TEST_F(TargetWindowTest, FullChartCommandStartsInTheModeOfTheWizardPage) {
    struct Case {
        int64_t wizardPage;
        int64_t expected;
    };
    // Saved mode 2 is set once; each case checks that starting the full chart leaves it at 2.
    app.fSettings.fSavedTargetWindowMode = 2;
    // Wizard pages 5 and 6 start the window in mode 2, pages 3, 11 and 12 in mode 0; the popup row
    // follows the mode.
    for (const Case& c : {Case{3, 0}, Case{5, 2}, Case{6, 2}, Case{11, 0}, Case{12, 0}}) {
        SCOPED_TRACE(c.wizardPage);
        host.page = c.wizardPage;
        auto window = Make(4, true);
        // Selection off, to show that the read-out appears anyway.
        window->fShowSelection = false;
        // Measuring is switched on first; the visibility change after it brings the window on
        // screen at its centred top.
        window->DoSetMeasuring(true, false, true);
        window->DoSetVisibility(true, true, true);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->y(), window->fCenteredTop);
        EXPECT_TRUE(window->ShowPopup().Visible());
        EXPECT_TRUE(window->DisplayText().Visible()) << "forced even with the selection off";
        EXPECT_EQ(window->GetMode(), c.expected);
        EXPECT_EQ(window->ShowPopup().ListIndex(), c.expected);
        EXPECT_EQ(app.fSettings.fSavedTargetWindowMode, 2) << "a mode set by code is not saved";
    }
}

TEST_F(TargetWindowTest, PauseQuestionOnlyForMultiPageChartsWhileMeasuring) {
    app.fSettings.fPauseAfterPage = true;
    // Kind 4 has one page, so no pause question comes even while measuring.
    auto single = Make(4, true);
    single->DoSetMeasuring(true, false, true);
    single->DoSetVisibility(true, true, true);
    EXPECT_EQ(host.pauseQuestions, 0);
    // Make fills the lists only when they are empty, so they are cleared to get kind 11's patch
    // count.
    colours.clear();
    auto multi = Make(11, true);
    // Shown while not measuring: nothing is asked.
    multi->DoSetVisibility(true, true, true);
    EXPECT_EQ(host.pauseQuestions, 0) << "not measuring";
    multi->DoSetMeasuring(true, false, true);
    multi->DoSetVisibility(true, true, true);
    EXPECT_EQ(host.pauseQuestions, 1);
    // Once the pause question is turned off in the settings, a further show asks nothing more.
    app.fSettings.fDSAPauseBetweenPages = true;
    multi->DoSetVisibility(true, true, true);
    EXPECT_EQ(host.pauseQuestions, 1) << "turned off by the user";
}

TEST_F(TargetWindowTest, CloseRequestReturnsTheFullSizeWindowToTheEmbeddedDisplay) {
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "Close and Save button" : "close box");
        // One host serves both cases, so its counters are reset each time.
        host.measuringClosed = host.refreshes = 0;
        // The window opens in mode 1 (Make's last argument) but must return to the host's embedded
        // mode 2.
        host.embeddedMode = 2;
        auto window = Make(4, false, 1);
        ASSERT_TRUE(window->fIsMeasuring);
        window->ShowPopup().SetVisible(true);
        if (byButton) {
            QTest::mouseClick(Named<QPushButton>(*window, "CloseAndSaveButton"), Qt::LeftButton);
        } else {
            window->close();  // the window system's close box
        }
        // The close is refused: the window stays alive, is parked below the screen as when
        // embedded, and its measuring and closing flags are cleared.
        EXPECT_FALSE(window->IsClosed()) << "the request is refused";
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->IsOnScreen());
        EXPECT_EQ(window->y(), ScreenHeight() + window->fCenteredTop);
        EXPECT_FALSE(window->fIsMeasuring);
        EXPECT_FALSE(window->fIsClosing);
        EXPECT_EQ(window->GetMode(), 2);
        EXPECT_EQ(window->ShowPopup().ListIndex(), 2);
        EXPECT_TRUE(window->ShowPopup().Visible()) << "kept as it was";
        EXPECT_FALSE(window->PageModel()->Patch(0)->IsSelected());
        EXPECT_TRUE(host.fullSizeButtonEnabled);
        EXPECT_EQ(host.measuringClosed, 1);
        EXPECT_EQ(host.refreshes, 1);
        // The saved mode stays at the fresh application's 0 through the close.
        EXPECT_EQ(app.fSettings.fSavedTargetWindowMode, 0) << "the closing mode is not saved";
    }
}

TEST_F(TargetWindowTest, CloseRequestOfAMultiPageChartReturnsToPageOne) {
    auto window = Make(12, false);
    // Popup rows count from 0 and pages from 1, so row 8 is page 9.
    window->EZ729Popup().SetListIndex(8);
    EXPECT_EQ(window->Chart().fPage, 9);
    // Closing a multi-page chart turns it back to page 1 while the window stays open.
    window->Close();
    EXPECT_EQ(window->Chart().fPage, 1);
    EXPECT_FALSE(window->IsClosed());
}

TEST_F(TargetWindowTest, GoingBackWithoutAPageModelLeavesTheReadOutAlone) {
    auto window = Make(4, false);
    // Without a page model, hiding leaves the read-out's text and visibility as they were but
    // still takes the window off screen.
    window->DeleteTarget();
    window->DisplayText().SetText("kept");
    window->DoSetVisibility(false, false, false);
    EXPECT_TRUE(window->DisplayText().Visible());
    EXPECT_EQ(window->DisplayText().Text(), "kept");
    EXPECT_FALSE(window->IsOnScreen());
}

TEST_F(TargetWindowTest, UnloadingLetsTheWindowClose) {
    auto embedded = Make(4, true);
    // With fUnloading set, Close goes through and the embedded window drops its page model at
    // once.
    embedded->fUnloading = true;
    embedded->Close();
    EXPECT_TRUE(embedded->IsClosed());
    EXPECT_EQ(embedded->PageModel(), nullptr) << "released at once";

    auto measuring = Make(4, false);
    // Registered as the application's chart window, the measuring window is unregistered on close
    // but keeps its page model until the object is destroyed.
    app.fTargetWindow = measuring.get();
    measuring->fUnloading = true;
    measuring->Close();
    EXPECT_TRUE(measuring->IsClosed());
    EXPECT_EQ(app.fTargetWindow, nullptr);
    EXPECT_NE(measuring->PageModel(), nullptr) << "kept until the window object goes";
}

TEST_F(TargetWindowTest, EachChartKindShowsItsPageControls) {
    struct Case {
        Integer kind;
        std::vector<const char*> buttons;
        int popupRows;
    };
    // Kinds 3, 8, 10, 9 and 5 use three, two or four page buttons; 11 and 12 use a chooser of 7
    // and 9 rows; 4 and 2 have neither.
    const Case cases[] = {
        {3, {"Page1Button", "Page2Button", "Page3Button"}, 0},
        {8, {"Page1Button", "Page2Button"}, 0},
        {10, {"Page1Button", "Page2Button"}, 0},
        {9, {"Page1Button", "Page2Button", "Page3Button", "Page4Button"}, 0},
        {5, {"Page1Button", "Page2Button", "Page3Button", "Page4Button"}, 0},
        {11, {}, 7},
        {12, {}, 9},
        {4, {}, 0},
        {2, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The list length is the kind's patch count and Make refills only empty lists, so they are
        // cleared for every kind.
        colours.clear();
        auto window = Make(c.kind, true);
        for (const char* name : {"Page1Button", "Page2Button", "Page3Button", "Page4Button"}) {
            // A button must be visible exactly when its name is in the case's list.
            const bool expected = std::find(c.buttons.begin(), c.buttons.end(), std::string_view(name)) !=
                                  c.buttons.end();
            EXPECT_EQ(window->ControlAs<cvx::fw::BevelButton>(name).Visible(), expected) << name;
        }
        QComboBox* popup = Named<QComboBox>(*window, "EZ729Popup");
        EXPECT_EQ(window->EZ729Popup().Visible(), c.popupRows > 0);
        // Asserted so that the row loop never reads past the chooser's items.
        ASSERT_EQ(popup->count(), c.popupRows);
        for (int row = 0; row < c.popupRows; ++row)
            EXPECT_EQ(popup->itemText(row).toStdString(), "Page " + std::to_string(row + 1));
        if (c.popupRows > 0) {
            EXPECT_EQ(popup->currentIndex(), 0);
            // The chooser sits in Page1Button's row.
            EXPECT_EQ(window->EZ729Popup().Top(), window->Page1Button().Top());
        }
    }
}

TEST_F(TargetWindowTest, CloseButtonSitsBesideTheDisplayPopupAndNamesTheWizardPage) {
    struct Case {
        int64_t wizardPage;
        bool singleEntry;  // a colour list of one entry hides ShowPopup
        const char* caption;
    };
    // Wizard pages 5 and 6 caption the button "Close and Save", pages 3 and 12 "Close".
    for (const Case& c : {Case{5, false, "Close and Save"}, Case{6, true, "Close and Save"}, Case{3, false, "Close"},
                          Case{12, true, "Close"}}) {
        SCOPED_TRACE(c.wizardPage);
        host.page = c.wizardPage;
        colours.clear();
        if (c.singleEntry) {
            // A single colour and Lab entry makes the one-entry list that hides ShowPopup.
            colours.assign(1, 0);
            labs.assign(1, {100, 0, 0});
        }
        auto window = Make(4, true);
        const auto& close = window->CloseAndSaveButton();
        EXPECT_EQ(close.Caption(), c.caption);
        EXPECT_EQ(window->ShowPopup().Visible(), !c.singleEntry);
        // Without ShowPopup the button ends 24 pixels in from the 643-pixel right edge, at 619;
        // with it, 8 pixels left of ShowPopup.
        const int right = c.singleEntry ? 643 - 24 : window->ShowPopup().Left() - 8;
        EXPECT_EQ(close.Left() + close.Width(), right);
        EXPECT_EQ(close.Top(), window->ShowPopup().Top());
    }
}

TEST_F(TargetWindowTest, ResizingKeepsTheAnchors) {
    auto window = Make(8, false);
    struct Box {
        int left, top, width;
    };
    auto box = [&](const char* name) {
        const cvx::fw::Control& c = *window->ControlByName(name);
        return Box{c.Left(), c.Top(), c.Width()};
    };
    std::map<std::string, Box> before;
    const char* names[] = {"PromptText", "lrLabel", "HelpButton", "ScanPopupLabel", "ScanPopup", "ShowPopup",
                           "CloseAndSaveButton", "ResizeIcon", "DisplayText", "Page1Button", "EZ729Popup"};
    for (const char* name : names) before[name] = box(name);
    const QSize old = window->size();
    window->resize(760, 400);  // the width leads; the height follows the chart
    const int dw = window->width() - old.width();
    const int dh = window->height() - old.height();
    ASSERT_EQ(window->width(), 760);
    // Only the width is kept: the height becomes trunc(760 / aspect ratio) plus the bottom strip,
    // whatever 400 asked for.
    EXPECT_EQ(window->height(), static_cast<int>(760 / window->fAspectRatio) + window->fBottomStripHeight);
    // The top text controls stretch by the width change dw and keep their top.
    for (const char* name : {"PromptText", "lrLabel"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(box(name).width, before[name].width + dw) << "stretches";
        EXPECT_EQ(box(name).top, before[name].top) << "stays at the top";
    }
    EXPECT_EQ(box("HelpButton").left, before["HelpButton"].left + dw);
    EXPECT_EQ(box("HelpButton").top, before["HelpButton"].top);
    // Bottom-right controls move by both the width and the height change.
    for (const char* name : {"ScanPopupLabel", "ScanPopup", "ShowPopup", "CloseAndSaveButton", "ResizeIcon"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(box(name).left, before[name].left + dw);
        EXPECT_EQ(box(name).top, before[name].top + dh);
    }
    // Centred bottom controls only follow the height; their left changes at the next paint.
    for (const char* name : {"DisplayText", "Page1Button", "EZ729Popup"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(box(name).left, before[name].left) << "keeps its left until a paint centres it";
        EXPECT_EQ(box(name).top, before[name].top + dh);
    }
}

TEST_F(TargetWindowTest, PaintCentresThePageControlsOfTheKind) {
    // An 800-pixel window: two 66-pixel buttons 68 apart span 134 pixels
    // and start at 333; the 97-pixel page chooser goes to trunc(400 - 48.5).
    auto two = Make(8, false);
    // Centring happens in paint, so the window is resized first and then rendered.
    two->resize(800, 600);
    Render(*two, "target_window_two_pages");
    EXPECT_EQ(two->Page1Button().Left(), 333);
    EXPECT_EQ(two->Page2Button().Left(), 401);
    // fLastWidth records the width the last centring used.
    EXPECT_EQ(two->fLastWidth, 800);
    colours.clear();
    auto chooser = Make(11, false);
    Render(*chooser, "target_window_729ez_page_chooser");
    // Before any resize the width is 643: trunc(321.5 - 48.5) = 273.
    EXPECT_EQ(chooser->EZ729Popup().Left(), 273) << "the first paint centres at the window's own width";
    chooser->resize(800, 600);
    // grab paints offscreen, which centres again at 800: trunc(400 - 48.5) = 351.
    chooser->grab();
    EXPECT_EQ(chooser->EZ729Popup().Left(), 351);
    colours.clear();
    auto none = Make(4, false);
    none->grab();
    // -1 means no centring has run yet.
    EXPECT_EQ(none->fLastWidth, -1) << "kinds without page controls centre nothing";
}

TEST_F(TargetWindowTest, PageControlsTurnThePage) {
    auto window = Make(9, false);
    // Page 3 of kind 9 starts at patch 486, and both the current and the base measuring index move
    // there.
    QTest::mouseClick(Named<QPushButton>(*window, "Page3Button"), Qt::LeftButton);
    EXPECT_EQ(window->Chart().fPage, 3);
    EXPECT_EQ(window->fMeasIndex, 486);
    EXPECT_EQ(window->fBaseMeasIndex, 486);
    colours.clear();
    auto ez = Make(12, false);
    // Changing the row through Qt runs the chooser's change handler: row 8 turns to page 9.
    Named<QComboBox>(*ez, "EZ729Popup")->setCurrentIndex(8);
    EXPECT_EQ(ez->Chart().fPage, 9);
    EXPECT_EQ(ez->fMeasIndex, 876);
    // A step forward from the last page stays on page 9, and the chooser keeps row 8 and stays
    // shown.
    ez->DoPageN(false, true, 1);
    EXPECT_EQ(ez->Chart().fPage, 9) << "no page 10";
    EXPECT_EQ(ez->EZ729Popup().ListIndex(), 8);
    EXPECT_TRUE(ez->EZ729Popup().Visible());
}

TEST_F(TargetWindowTest, HelpButtonAsksTheWizardForItsPage) {
    auto window = Make(4, false);
    QTest::mouseClick(Named<QPushButton>(*window, "HelpButton"), Qt::LeftButton);
    // The help button passes -1 as the help page.
    EXPECT_EQ(host.helpCalls, std::vector<int64_t>{-1});
}

}  // namespace
}  // namespace cvx::target::testing
