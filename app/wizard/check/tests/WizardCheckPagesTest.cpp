// The check pages reached from page 1: their entry, the quadrant selector
// with its sticky buttons and Full Sheet box, the typed printer fields, the
// media setting check picture's life, and the way back to page 1.
#include <QTemporaryDir>

#include "WizardCheckTestSupport.h"

namespace cvx::wizard::testing {
namespace {

class CheckPagesTest : public CheckPageTest, public ::testing::WithParamInterface<const CheckPage*> {
protected:
    const CheckPage& P() const { return *GetParam(); }
    std::int64_t& StoredQuadrant() { return app.fSettings.*(P().quadrant); }
    bool& StoredFull() { return app.fSettings.*(P().full); }
};

TEST_P(CheckPagesTest, EntryWithFreshSettingsShowsTheFullSheetChartSilently) {
    StartReturningUser();
    Enter(P());
    ProfilingMainDialog& w = W();
    EXPECT_TRUE((w.*P().box)().Value());
    EXPECT_TRUE(Enabled(P()).empty());
    EXPECT_TRUE(Pressed(P()).empty());
    EXPECT_EQ(ChartKind(), P().templateNumber);
    EXPECT_EQ(ChartQuadrant(), 5);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(w.fEmbeddedCanvas, &(w.*P().canvas)());
    EXPECT_EQ(w.fEmbeddedDisplayMode, 0);
    // A side trip: no Back, Next says "Finished", the edit toggle hidden.
    EXPECT_FALSE(w.BackButton().Visible());
    EXPECT_EQ(w.NextButton().Caption(), "Finished");
    EXPECT_FALSE(w.PToggleEditButton().Visible());
    EXPECT_TRUE((w.*P().print)().Enabled());
    EXPECT_TRUE(w.fSpecialDeadEndPage);
    // Entering again with nothing changed sets the same controls, silently.
    cvx::fw::Dispatch([&] { w.BumpPage(0, P().page); });
    EXPECT_TRUE((w.*P().box)().Value());
    EXPECT_EQ(ChartQuadrant(), 5);
    EXPECT_TRUE(heard.empty());

    // "Finished" goes back to page 1 and quits nothing.
    cvx::fw::Dispatch([&] { w.NextButton().Push(); });
    EXPECT_EQ(w.fPage, 1);
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_FALSE(w.fSpecialDeadEndPage);
    EXPECT_TRUE(w.BackButton().Visible());
    EXPECT_EQ(w.NextButton().Caption(), "Next");
    EXPECT_EQ(w.OurTargetWindow(), nullptr);
}

// Off the full sheet, the buttons choose the quarter; each click rebuilds
// the chart, clicks and writes the preferences; back on the full sheet the
// last button stays down but disabled and the quadrant is kept.
TEST_P(CheckPagesTest, TheSelectorStoresTheQuadrantAndKeepsItAcrossTheFullSheet) {
    StartReturningUser();
    Enter(P());

    ClickFullSheetLabel(P());
    EXPECT_FALSE((W().*P().box)().Value());
    EXPECT_FALSE(StoredFull());
    EXPECT_EQ(Pressed(P()), std::vector<int>{2});
    EXPECT_EQ(Enabled(P()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ChartQuadrant(), 2);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_FALSE(ReadPrefs().*(P().full));

    // The upper-right button, captioned "2", is quadrant 1.
    EXPECT_EQ(Quad(P(), 1).Caption(), "2");
    Click(P(), 1);
    EXPECT_EQ(StoredQuadrant(), 1);
    EXPECT_EQ(Pressed(P()), std::vector<int>{1});
    EXPECT_EQ(ChartQuadrant(), 1);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(ReadPrefs().*(P().quadrant), 1);

    // The pressed button again: no control changes, the chart is made again.
    app.fSettings.fNotes = "written by the click";
    Click(P(), 1);
    EXPECT_EQ(Pressed(P()), std::vector<int>{1});
    EXPECT_EQ(ChartQuadrant(), 1);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(ReadPrefs().fNotes, "written by the click");

    Click(P(), 4);
    EXPECT_EQ(Pressed(P()), std::vector<int>{4});
    EXPECT_EQ(ChartQuadrant(), 4);

    cvx::fw::Dispatch([&] { (W().*P().box)().SetValue(true); });
    EXPECT_TRUE(StoredFull());
    EXPECT_EQ(StoredQuadrant(), 4);
    EXPECT_EQ(Pressed(P()), std::vector<int>{4});
    EXPECT_TRUE(Enabled(P()).empty());
    EXPECT_EQ(ChartQuadrant(), 5);

    // The choice is there again on the next entry, and after a new start.
    cvx::fw::Dispatch([&] { W().BumpPage(0, 1); });
    Enter(P());
    ClickFullSheetLabel(P());
    EXPECT_EQ(Pressed(P()), std::vector<int>{4});
    EXPECT_EQ(ChartQuadrant(), 4);
    const cvx::core::AppSettings stored = ReadPrefs();
    EXPECT_EQ(stored.*(P().quadrant), 4);
    EXPECT_FALSE(stored.*(P().full));
}

TEST_P(CheckPagesTest, AStoredQuarterOffTheFullSheetIsShownOnEntry) {
    StartReturningUser([&](cvx::core::AppSettings& s) {
        s.*(GetParam()->quadrant) = 3;
        s.*(GetParam()->full) = false;
    });
    Enter(P());
    EXPECT_FALSE((W().*P().box)().Value());
    EXPECT_EQ(Pressed(P()), std::vector<int>{3});
    EXPECT_EQ(Enabled(P()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ChartQuadrant(), 3);
    EXPECT_TRUE(heard.empty());
}

// A quadrant no button stands for presses none and goes to the chart as it is.
TEST_P(CheckPagesTest, AStoredQuadrantOutsideTheFourPressesNoButton) {
    StartReturningUser([&](cvx::core::AppSettings& s) { s.*(GetParam()->full) = false; });
    StoredQuadrant() = 0;
    Enter(P());
    EXPECT_TRUE(Pressed(P()).empty());
    EXPECT_EQ(ChartQuadrant(), 0);
}

TEST_P(CheckPagesTest, OnlyThePageShownHasItsChoiceChanged) {
    StartReturningUser([](cvx::core::AppSettings& s) {
        s.fPage3Full = false;
        s.fPage4Full = false;
    });
    Enter(P());
    Click(P(), 3);
    const CheckPage& other = P().page == 11 ? kMediaCheckPage : kQualityCheckPage;
    EXPECT_EQ(StoredQuadrant(), 3);
    EXPECT_EQ(app.fSettings.*(other.quadrant), 2);
    cvx::fw::Dispatch([&] { W().BumpPage(0, 1); });
    Enter(other);
    EXPECT_EQ(Pressed(other), std::vector<int>{2});
    EXPECT_EQ(ChartQuadrant(), 2);
    EXPECT_EQ(ChartKind(), other.templateNumber);
}

TEST_P(CheckPagesTest, OnceQuittingHasBegunTheSelectorDoesNothing) {
    StartReturningUser([](cvx::core::AppSettings& s) {
        s.fPage3Full = false;
        s.fPage4Full = false;
    });
    Enter(P());
    app.fQuitting = true;
    Click(P(), 4);
    EXPECT_EQ(StoredQuadrant(), 2);
    EXPECT_EQ(ChartQuadrant(), 2);
    EXPECT_TRUE(heard.empty());
    app.fQuitting = false;
}

TEST_P(CheckPagesTest, EachEntryTakesTheCurrentDateAndATypedDateStaysUntilTheNext) {
    StartReturningUser([](cvx::core::AppSettings& s) { s.fDate = "1/1/2001 9:00 AM"; });
    Enter(P());
    cvx::fw::TextField& date = P().page == 11 ? W().PCQDateText() : W().MDDateText();
    const std::string today = app.fSettings.fDate;
    EXPECT_NE(today, "1/1/2001 9:00 AM");
    EXPECT_EQ(date.Text(), today);
    cvx::fw::Dispatch([&] { date.SetText("the day of the print"); });
    EXPECT_EQ(app.fSettings.fDate, "the day of the print");
    EXPECT_EQ(ReadPrefs().fDate, "the day of the print");
    EXPECT_EQ(date.Text(), "the day of the print");
    cvx::fw::Dispatch([&] { W().BumpPage(0, 1); });
    Enter(P());
    EXPECT_NE(date.Text(), "the day of the print");
}

TEST_P(CheckPagesTest, TheCanvasOpensTheChartAtFullSize) {
    StartReturningUser();
    Enter(P());
    cvx::target::TargetWindow* chart = W().EmbeddedTarget();
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->IsOnScreen());
    cvx::fw::Dispatch([&] { (W().*P().canvas)().onMouseDown(5, 5); });
    EXPECT_TRUE(chart->IsOnScreen());
    EXPECT_EQ(chart->Chart().fTemplate, P().templateNumber);
}

// Until a page setup is confirmed nothing is printed; the media check
// builds its preview again all the same.
TEST_P(CheckPagesTest, PrintWithoutAConfirmedPageSetupPrintsNothing) {
    StartReturningUser();
    Enter(P());
    // Every system dialog is declined: the page setup first of all.
    int printDialogs = 0;
    cvx::fw::ModalScript declining;
    for (int i = 0; i < 2; ++i) {
        declining.AnswerSystem([&](const cvx::fw::SystemDialogRequest& r) {
            if (r.kind == cvx::fw::SystemDialogRequest::Kind::Print) ++printDialogs;
            return cvx::fw::SystemDialogResult{false, {}};
        });
    }
    cvx::fw::Dispatch([&] { (W().*P().print)().Push(); });
    EXPECT_TRUE(declining.Failures().empty());
    EXPECT_EQ(printDialogs, 0);
    ASSERT_NE(W().EmbeddedTarget(), nullptr);
    EXPECT_FALSE(W().EmbeddedTarget()->isVisible());
    EXPECT_EQ(ChartKind(), P().templateNumber);
    EXPECT_EQ(ChartQuadrant(), 5);
    EXPECT_FALSE(app.IsQuitting());
}

TEST_P(CheckPagesTest, TheLinkOnPageOneLightsUpAndTheHelpButtonOpensThePagesHelp) {
    StartReturningUser();
    cvx::fw::Dispatch([&] { W().BumpPage(0, 1); });
    cvx::fw::Label& link = (W().*P().link)();
    const auto colour = [&] { return link.palette().color(QPalette::Active, QPalette::WindowText); };
    EXPECT_EQ(colour(), QColor(111, 205, 228));
    cvx::fw::Dispatch([&] { link.onMouseEnter(); });
    EXPECT_EQ(colour(), QColor(255, 255, 255));
    cvx::fw::Dispatch([&] { link.onMouseExit(); });
    EXPECT_EQ(colour(), QColor(111, 205, 228));

    cvx::fw::Canvas& help = P().page == 11 ? W().PQCQButton() : W().MSCQButton();
    cvx::fw::Dispatch([&] { help.onMouseEnter(); });
    EXPECT_EQ(help.Backdrop.toImage(), cvx::fw::FindPicture("QuestionButtonOver").toImage());
    cvx::fw::Dispatch([&] { help.onMouseDown(3, 3); });
    EXPECT_EQ(help.Backdrop.toImage(), cvx::fw::FindPicture("QuestionButtonDown").toImage());
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), HelpFolder() + (P().page == 11 ? "/J04.htm" : "/J05.htm"));
    cvx::fw::Dispatch([&] { help.onMouseExit(); });
    EXPECT_EQ(help.Backdrop.toImage(), cvx::fw::FindPicture("QuestionButtonNormal").toImage());
    EXPECT_EQ(W().fPage, 1);
}

INSTANTIATE_TEST_SUITE_P(BothPages, CheckPagesTest, ::testing::Values(&kQualityCheckPage, &kMediaCheckPage),
                         [](const auto& info) { return info.param->page == 11 ? "QualityCheck" : "MediaCheck"; });

// The buttons read as a quadrant number: the first pressed in quadrant
// order, else the page's stored quadrant; 0 off the check pages.
TEST_F(CheckPageTest, TheQuadrantButtonsReadAsTheFirstPressedQuadrant) {
    StartReturningUser([](cvx::core::AppSettings& s) { s.fPage3Quadrant = 3; });
    Enter(kQualityCheckPage);
    struct Case {
        std::vector<int> down;
        std::int64_t value;
    };
    const Case cases[] = {
        {{2}, 2}, {{1}, 1}, {{3}, 3}, {{4}, 4}, {{1, 2}, 1}, {{2, 3}, 2}, {{3, 4}, 3}, {{2, 4}, 2}, {{}, 3},
    };
    for (const Case& c : cases) {
        for (int q = 1; q <= 4; ++q) {
            Quad(kQualityCheckPage, q).setCheckable(true);
            Quad(kQualityCheckPage, q).setChecked(std::find(c.down.begin(), c.down.end(), q) != c.down.end());
        }
        EXPECT_EQ(W().GetQuadClusterValue(), c.value) << ::testing::PrintToString(c.down);
    }
    cvx::fw::Dispatch([&] { W().BumpPage(0, 8); });
    EXPECT_EQ(W().GetQuadClusterValue(), 0);
}

// The quality check's printer name is kept at once but written with the
// next write; its notes and date, and every field of the media check, are
// written at each change. The name shows on page 1 and the other page.
TEST_F(CheckPageTest, TypedPrinterFieldsAreKeptAndSharedWithTheOtherPages) {
    StartReturningUser();
    // Page 1's first entry starts a new description; this one follows it.
    cvx::fw::Dispatch([&] { W().BumpPage(0, 1); });
    app.fSettings.fDeviceName = "Old printer";
    app.fSettings.fMediaSetting = "Plain";
    app.PrefsWrite();
    Enter(kQualityCheckPage);
    EXPECT_EQ(W().PCQDeviceNameText().Text(), "Old printer");
    cvx::fw::Dispatch([&] { W().PCQDeviceNameText().SetText("Studio 3800"); });
    EXPECT_EQ(app.fSettings.fDeviceName, "Studio 3800");
    EXPECT_EQ(ReadPrefs().fDeviceName, "Old printer");
    cvx::fw::Dispatch([&] { W().PCQNotesText().SetText("new black ink"); });
    EXPECT_EQ(ReadPrefs().fNotes, "new black ink");
    EXPECT_EQ(ReadPrefs().fDeviceName, "Studio 3800");

    cvx::fw::Dispatch([&] { W().BumpPage(0, 1); });
    EXPECT_EQ(W().DeviceNameText().Text(), "Studio 3800");
    Enter(kMediaCheckPage);
    EXPECT_EQ(W().MDDeviceNameText().Text(), "Studio 3800");
    EXPECT_EQ(W().MDMediaSettingsText().Text(), "Plain");
    cvx::fw::Dispatch([&] { W().MDMediaSettingsText().SetText("Premium Luster"); });
    EXPECT_EQ(ReadPrefs().fMediaSetting, "Premium Luster");
    cvx::fw::Dispatch([&] { W().MDDeviceNameText().SetText("Studio 3880"); });
    EXPECT_EQ(ReadPrefs().fDeviceName, "Studio 3880");
    cvx::fw::Dispatch([&] { W().BumpPage(0, 1); });
    EXPECT_EQ(W().MediaSettingText().Text(), "Premium Luster");
    Enter(kQualityCheckPage);
    EXPECT_EQ(W().PCQDeviceNameText().Text(), "Studio 3880");
    EXPECT_EQ(W().PCQNotesText().Text(), "new black ink");
}

// The picture is there only while page 12 is shown; the chart draws it.
TEST_F(CheckPageTest, TheMediaSettingCheckPictureLivesWhilePageTwelveIsShown) {
    StartReturningUser();
    QImage picture(1, 1, QImage::Format_RGB32);
    W().GetMediaSettingCheckPicture(picture);
    EXPECT_TRUE(picture.isNull());
    Enter(kQualityCheckPage);
    EXPECT_FALSE(W().HasMediaSettingCheckPicture());

    cvx::fw::Dispatch([&] { W().BumpPage(0, 1); });
    Enter(kMediaCheckPage);
    ASSERT_TRUE(W().HasMediaSettingCheckPicture());
    W().GetMediaSettingCheckPicture(picture);
    EXPECT_EQ(picture.size(), QImage(QString::fromStdString(W().fMediaSettingCheckPictureFolderItem.string())).size());
    EXPECT_EQ(QFileInfo(QString::fromStdString(W().fMediaSettingCheckPictureFolderItem.string())).fileName(),
              "MediaSet.png");
    // The chart shows the picture: one picture element on its page.
    ASSERT_NE(W().EmbeddedTarget(), nullptr);
    EXPECT_EQ(W().EmbeddedTarget()->Chart().PageModel()->PixmapCount(), 1);

    cvx::fw::Dispatch([&] { W().BumpPage(0, 1); });
    EXPECT_FALSE(W().HasMediaSettingCheckPicture());
    EXPECT_FALSE(W().fMediaSettingCheckPictureFolderItem.empty());
    Enter(kMediaCheckPage);
    EXPECT_TRUE(W().HasMediaSettingCheckPicture());
}

TEST_F(CheckPageTest, AMissingMediaSettingCheckPictureEndsTheRunWithItsMessage) {
    StartReturningUser();
    QTemporaryDir empty;
    app.fFolders->fSupportAppSuptFolder = empty.path();
    std::string said;
    AnswerAlert(said);
    cvx::fw::Dispatch([&] { W().BumpPage(0, 1); });
    cvx::fw::Dispatch([&] { W().PLMSCButton().onMouseDown(3, 3); });
    EXPECT_EQ(said, "CorvexPRINT couldn't open the media setting check image. CorvexPRINT will now quit.");
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_FALSE(W().HasMediaSettingCheckPicture());
}

}  // namespace
}  // namespace cvx::wizard::testing
