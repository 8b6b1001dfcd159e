// The step status bar for each page and road, its rows' look in the
// European localisations, and a picture of the window with its steps.
#include <QDir>
#include <QImage>
#include <set>

#include "Localisation.h"
#include "WizardTestSupport.h"

namespace cvx::wizard::testing {
namespace {

// One expected bar row: the caption and the ProgressBarState the bar must hold for it. In the
// table below, steps already passed carry 2, the page's own step 1, and later steps 0.
struct Step {
    const char* caption;
    std::int64_t state;
};

// Rows reads the bar back and Fill rebuilds it, so each check works on one bar built for one page
// and road.
class WizardStepStatusTest : public WizardTest {
protected:
    // Copies each row's caption and state in bar order, so a whole bar is compared with one
    // EXPECT_EQ and a mismatch prints both lists.
    std::vector<std::pair<std::string, std::int64_t>> Rows() {
        std::vector<std::pair<std::string, std::int64_t>> rows;
        const StatusBarCanvas& bar = W().ProgressStatusBar();
        for (std::size_t i = 0; i < bar.RowCount(); ++i) rows.emplace_back(bar.Row(i).Caption, bar.Row(i).ProgressBarState);
        return rows;
    }
    // The road goes into the settings before UpdateProgressStatusBar runs, because the bar depends
    // on both road and page. fPage is set directly, so no page entry runs, only the bar rebuild.
    void Fill(std::int64_t page, std::int64_t road) {
        app.fSettings.fBeginProfilingChoice = road;
        W().fPage = page;
        W().UpdateProgressStatusBar();
    }
};

TEST_F(WizardStepStatusTest, EachPageAndRoadShowsItsSteps) {
    StartReturningUser();
    struct Case {
        std::int64_t page;
        std::vector<std::int64_t> roads;
        std::vector<Step> rows;
    };
    // Pages 7, 8 and 9 differ by road: road 0 shows Print and Read, while road 1 shows Select File
    // in their place. Pages 4 and 5 give the same bar, and so do 7 and 8. Pages 11 and 12 end in a
    // single check step after three rows in all, and page 0 shows only Welcome.
    const std::vector<Case> cases = {
        {0, {0, 1}, {{"Welcome", 1}}},
        {1, {0, 1}, {{"Welcome", 2}, {"Printer Description", 1}, {"Profiling", 0}, {"Finish", 0}}},
        {2, {0, 1}, {{"Welcome", 2}, {"Printer Description", 2}, {"Profiling", 1}, {"Finish", 0}}},
        {3, {0, 1}, {{"Welcome", 2}, {"Printer Description", 2}, {"Profiling", 2}, {"Print", 1}, {"Read", 0},
                     {"Proof", 0}, {"Save", 0}, {"Finish", 0}}},
        {4, {0, 1}, {{"Welcome", 2}, {"Printer Description", 2}, {"Profiling", 2}, {"Print", 2}, {"Read", 1},
                     {"Proof", 0}, {"Save", 0}, {"Finish", 0}}},
        {5, {0, 1}, {{"Welcome", 2}, {"Printer Description", 2}, {"Profiling", 2}, {"Print", 2}, {"Read", 1},
                     {"Proof", 0}, {"Save", 0}, {"Finish", 0}}},
        {6, {0, 1}, {{"Welcome", 2}, {"Printer Description", 2}, {"Profiling", 2}, {"Select File", 1},
                     {"Proof", 0}, {"Save", 0}, {"Finish", 0}}},
        {7, {0}, {{"Welcome", 2}, {"Printer Description", 2}, {"Profiling", 2}, {"Print", 2}, {"Read", 2},
                  {"Proof", 1}, {"Save", 0}, {"Finish", 0}}},
        {8, {0}, {{"Welcome", 2}, {"Printer Description", 2}, {"Profiling", 2}, {"Print", 2}, {"Read", 2},
                  {"Proof", 1}, {"Save", 0}, {"Finish", 0}}},
        {7, {1}, {{"Welcome", 2}, {"Printer Description", 2}, {"Profiling", 2}, {"Select File", 2}, {"Proof", 1},
                  {"Save", 0}, {"Finish", 0}}},
        {8, {1}, {{"Welcome", 2}, {"Printer Description", 2}, {"Profiling", 2}, {"Select File", 2}, {"Proof", 1},
                  {"Save", 0}, {"Finish", 0}}},
        {9, {0}, {{"Welcome", 2}, {"Printer Description", 2}, {"Profiling", 2}, {"Print", 2}, {"Read", 2},
                  {"Proof", 2}, {"Save", 1}, {"Finish", 0}}},
        {9, {1}, {{"Welcome", 2}, {"Printer Description", 2}, {"Profiling", 2}, {"Select File", 2}, {"Proof", 2},
                  {"Save", 1}, {"Finish", 0}}},
        {10, {0, 1}, {{"Welcome", 2}, {"Printer Description", 2}, {"Profiling", 2}, {"Finish", 1}}},
        {11, {0, 1}, {{"Welcome", 2}, {"Printer Description", 2}, {"Print Quality Check", 1}}},
        {12, {0, 1}, {{"Welcome", 2}, {"Printer Description", 2}, {"Media Setting Check", 1}}},
    };
    // Captions whose rows must have CaptionOffsetX 16; every other caption must have 0.
    const std::set<std::string> indented = {"Print", "Read", "Select File", "Proof", "Save",
                                            "Print Quality Check", "Media Setting Check"};
    // Each page is checked once for every road listed with it. Page 1, for example, is filled
    // twice, with road 0 and then road 1, and both times must give the same four rows.
    for (const Case& c : cases) {
        for (std::int64_t road : c.roads) {
            Fill(c.page, road);
            std::vector<std::pair<std::string, std::int64_t>> want;
            for (const Step& s : c.rows) want.emplace_back(s.caption, s.state);
            // The page and road in the message point to the failing case in the table.
            EXPECT_EQ(Rows(), want) << "page " << c.page << " road " << road;
            const StatusBarCanvas& bar = W().ProgressStatusBar();
            for (std::size_t i = 0; i < bar.RowCount(); ++i) {
                const StatusBar& row = bar.Row(i);
                // Every row, the current one included, must have the same colours, font and
                // vertical offset. The current row is told apart only by ForeColorCurrent and its
                // state.
                EXPECT_EQ(row.CaptionOffsetX, indented.count(row.Caption) ? 16 : 0) << row.Caption;
                EXPECT_EQ(row.ForeColor, 0xBCBCBCu);
                EXPECT_EQ(row.ForeColorCurrent, 0xFFFFFFu);
                EXPECT_EQ(row.FontName, "System");
                EXPECT_EQ(row.FontSize, 12);
                EXPECT_EQ(row.CaptionOffsetY, 0);
                EXPECT_FALSE(row.FontBold);
            }
        }
    }
    // The page machine fills the bar after every page entry.
    cvx::fw::Dispatch([&] { W().BumpPage(0, 2); });
    // Here the bar is filled by the page machine, not by Fill. Entering page 2 through BumpPage
    // gives the same four rows as page 2 in the table, with Profiling as the current step.
    EXPECT_EQ(Rows().size(), 4u);
    EXPECT_EQ(Rows()[2], std::make_pair(std::string("Profiling"), std::int64_t{1}));
}

// A European localisation moves the check step left and takes its own text;
// the Italian, French, Spanish and Russian captions are a point smaller.
TEST_F(WizardStepStatusTest, EuropeanLocalisationsTakeTheirCheckTextAndFont) {
    StartReturningUser();
    struct Case {
        const char* language;
        std::int64_t checkIndent;
        std::int64_t fontSize;
        std::int64_t offsetY;
    };
    // ENG keeps the default check indent of 16 and size 12. Every other language moves the check
    // caption to offset 2. FRA, ITA, ESP and RUS also drop to size 11 and shift the caption down
    // by 1.
    const Case cases[] = {{"ENG", 16, 12, 0}, {"DEU", 2, 12, 0}, {"FRA", 2, 11, 1},
                          {"ITA", 2, 11, 1},  {"ESP", 2, 11, 1}, {"RUS", 2, 11, 1}};
    for (const Case& c : cases) {
        // A fresh localisation for each case holds only the language code and the two check
        // captions. The captions are given texts that differ from the English ones, so the test
        // can tell which caption the bar took.
        cvx::text::Localisation localisation;
        localisation.Set("NVK_21_Strings.kLanguage", c.language);
        localisation.Set("Q7R_VQ_Strings.kVQProgressPrintQualityCheck2", "Qualit\u00e9");
        localisation.Set("Q7R_VQ_Strings.kVQProgressMediaSettingCheck2", "Support");
        cvx::text::SetActiveLocalisation(localisation);
        // ENG is the one case where the bar must ignore the localised check strings and keep the
        // English captions.
        const bool european = std::string(c.language) != "ENG";
        // Page 11 shows the print quality check and page 12 the media setting check, matching the
        // last two rows of the first test's table.
        for (std::int64_t page : {11, 12}) {
            Fill(page, 0);
            // Stops the test before Row(2) is read from a bar with fewer rows.
            ASSERT_EQ(W().ProgressStatusBar().RowCount(), 3u) << c.language;
            const StatusBar& check = W().ProgressStatusBar().Row(2);
            const std::string want = european ? (page == 11 ? "Qualit\u00e9" : "Support")
                                              : (page == 11 ? "Print Quality Check" : "Media Setting Check");
            EXPECT_EQ(check.Caption, want) << c.language;
            EXPECT_EQ(check.CaptionOffsetX, c.checkIndent) << c.language;
            EXPECT_EQ(check.FontSize, c.fontSize) << c.language;
            EXPECT_EQ(check.CaptionOffsetY, c.offsetY) << c.language;
        }
    }
    // Resets the active localisation to a default-constructed one, so later tests see the built-in
    // captions.
    cvx::text::SetActiveLocalisation({});
}

// Shows page 9 on road 1 through a direct DoPage call, with fLastIncrement set to the same -100
// used by the page-4 test before its direct DoPage. Only the save of the grabbed picture is
// checked, not its contents.
TEST_F(WizardStepStatusTest, PictureOfTheSaveStepOnTheExistingFileRoad) {
    StartReturningUser();
    app.fSettings.fBeginProfilingChoice = 1;
    W().fPage = 9;
    W().fLastIncrement = -100;
    W().DoPage(9);
    W().Show();
    const QImage image = W().grab().toImage();
    EXPECT_TRUE(image.save(QDir(QStringLiteral(CVX_PICTURE_OUT_DIR)).filePath("wizard_steps_save_file_road.png")));
}

}  // namespace
}  // namespace cvx::wizard::testing
