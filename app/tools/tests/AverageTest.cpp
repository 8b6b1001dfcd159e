/*
 * Tests the Average tool, from the mean of two values up to whole runs of the Tools command. Each
 * run is scripted before it starts: AnswerDialog gives the actions to take inside the shown
 * dialog, AnswerPrompt and AnswerAlert queue the answers to the name prompt and the alerts in the
 * order they come up, and RunToolsCommand then runs the command. The refusal tests check each
 * failure code against the alerts it raises and against the files and settings it must leave
 * untouched.
 */
#include <gtest/gtest.h>

#include "AverageDialog.h"
#include "MeasurementAveraging.h"
#include "ToolCommands.h"
#include "ToolsTestSupport.h"

namespace cvx::tools::testing {
namespace {

struct MeanCase {
    float x1, x2, mean;
};

TEST(AverageValue, TheMeanIsCutToHundredthsTowardMinusInfinity) {
    // Means that fall between hundredths show the cut. 50.12 and 50.13 give 50.125, which is cut
    // to 50.12. -1.23 and -1.24 give -1.235, which is cut down to -1.24, not toward zero. 0.29f is
    // stored a little under 0.29, so 100 times it falls just below 29 and the cut gives 0.28.
    // 0.57f and 0.01f go the same way.
    const MeanCase cases[] = {
        {50.12f, 50.13f, 50.12f}, {-1.23f, -1.24f, -1.24f}, {50.13f, 50.13f, 50.13f},
        {0.29f, 0.29f, 0.28f},    {0.57f, 0.57f, 0.56f},    {0.01f, 0.01f, 0.0f},
        {10.0f, 20.0f, 15.0f},    {-5.0f, 5.0f, 0.0f},
    };
    for (const MeanCase& c : cases) {
        // The float comparison is exact, so the cut value must come out as the very float the
        // literal gives.
        EXPECT_EQ(AverageValue(c.x1, c.x2), c.mean) << c.x1 << " and " << c.x2;
    }
}

TEST_F(ToolsTest, AveragingTwoFilesWritesThePatchByPatchMeanUnderTheFirstHeader) {
    std::vector<LabColor> first = Ramp(125);
    std::vector<LabColor> second = Ramp(125, 1.0f);
    // The L and a means of patch 4 fall on a half-hundredth (50.125 and -1.235), so the read-back
    // checks see the cut in a written file.
    second[4] = {50.13f, -1.24f, 2.0f};
    first[4] = {50.12f, -1.23f, 3.0f};
    // Different templates and device names show which file's header the output carries.
    WriteFile("First.xml", first, 3, "Epson");
    WriteFile("Second.xml", second, 4, "Canon");

    std::string proposed;
    // The dialog preselects the first file and counts its 125 patches. Row 1 of the second list is
    // Second, and choosing it sets fFile2Index.
    AnswerDialog<AverageDialog>([&](AverageDialog& d) {
        EXPECT_EQ(d.File1Popup().RowText(d.File1Popup().ListIndex()), "First");
        EXPECT_EQ(d.fFileList1SelNumColors, 125);
        d.File2Popup().SetListIndex(1);
        EXPECT_EQ(d.fFile2Index, 1);
        d.OKButton().Push();
        EXPECT_FALSE(d.DidCancel());
    });
    // An empty answer to a confirmed prompt keeps the proposal, which is captured here, so the
    // file is written as First_av.xml.
    AnswerPrompt(&proposed, "");
    ASSERT_TRUE(RunToolsCommand("ToolsAverage"));
    // The proposal is the file name less its extension, then "_", then "av" from the lower-cased
    // start of the title.
    EXPECT_EQ(proposed, "First_av");

    const std::filesystem::path written = Folder() / "First_av.xml";
    ASSERT_TRUE(std::filesystem::exists(written));
    const std::vector<LabColor> values = ReadValues(written);
    ASSERT_EQ(values.size(), 125u);
    for (std::size_t j = 0; j < values.size(); ++j) {
        EXPECT_EQ(values[j].L, AverageValue(first[j].L, second[j].L)) << j;
        EXPECT_EQ(values[j].a, AverageValue(first[j].a, second[j].a)) << j;
        EXPECT_EQ(values[j].b, AverageValue(first[j].b, second[j].b)) << j;
    }
    EXPECT_FLOAT_EQ(values[4].L, 50.12f);
    EXPECT_FLOAT_EQ(values[4].a, -1.24f);
    // After the run, the shared header record holds the first file's device name and template.
    const cvx::datafiles::XMLInfo& header = app.fXMLInfo->HeaderRecord();
    EXPECT_EQ(header.fDeviceName, "Epson") << "the first file's header";
    EXPECT_EQ(header.fTemplate, 3);
    // The written text holds the patch count and the first header's device name, and nothing of
    // the second header.
    const std::string text = Slurp(written);
    EXPECT_NE(text.find("<NumVals>125</NumVals>"), std::string::npos);
    EXPECT_NE(text.find("Epson"), std::string::npos);
    EXPECT_EQ(text.find("Canon"), std::string::npos) << "nothing of the second header";
    // A success stores the name of the written file.
    EXPECT_EQ(app.fSettings.fLastAverageName, "First_av.xml");
    EXPECT_EQ(app.fXMLInfo->QuickSwitchXMLFileName(), "") << "the switch has ended";
}

TEST_F(ToolsTest, FilesOfDifferentPatchCountsAreRefusedWithTheMessage) {
    const std::filesystem::path one = WriteFile("One.xml", Ramp(125));
    const std::filesystem::path other = WriteFile("Other.xml", Ramp(150));
    // The direct calls return their codes for a count mismatch and for a missing second file, and
    // neither writes Mixed.xml.
    EXPECT_EQ(AverageMeasurementFiles(*app.fXMLInfo, one, other, "Mixed", Folder()), kAverageCountsDiffer);
    EXPECT_EQ(AverageMeasurementFiles(*app.fXMLInfo, one, Folder() / "gone.xml", "Mixed", Folder()),
              kAverageSecondFileMissing);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Mixed.xml"));

    // The second list holds only files of the first file's count; a file
    // changed after the list was built is refused when OK runs.
    WriteFile("Two.xml", Ramp(125));
    std::string message;
    AnswerDialog<AverageDialog>([&](AverageDialog& d) {
        // One and Two share the first file's 125 patches, while Other has 150 and is left out, so
        // the second list has two rows.
        ASSERT_EQ(d.File2Popup().count(), 2);
        EXPECT_EQ(d.File2Popup().RowText(1), "Two");
        d.File2Popup().SetListIndex(1);
        // Two is rewritten with 150 patches after the list was built. The averaging that OK runs
        // then refuses it, and the alert shows -8.
        WriteFile("Two.xml", Ramp(150));
        d.OKButton().Push();
    });
    AnswerPrompt(nullptr, "Mixed");
    AnswerAlert(&message);
    RunToolsCommand("ToolsAverage");
    EXPECT_EQ(message, "Unexpected error -8 while averaging files!");
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Mixed.xml"));
    EXPECT_NE(app.fSettings.fLastAverageName, "Mixed.xml");
}

// Each refused averaging: the reader's own alert where it has one, then the
// code in the dialog's alert; no file of the output name, the wizard not
// turned to it, the last name not stored.
TEST_F(ToolsTest, EachRefusedAveragingAlertsItsCodeAndWritesNothing) {
    // Each case gives a code, the action that provokes it inside the dialog just before OK, and
    // the alert texts expected, in order. A folder named Mean.xml brings up the replace question
    // first, and then the write fails with -9. The count mismatch, -8, is covered by the test
    // above.
    const RefusalCase cases[] = {
        {kAverageFirstFileMissing, [&] { std::filesystem::remove(Folder() / "First.xml"); },
         {"Unexpected error -1 while averaging files!"}},
        {kAverageSecondFileMissing, [&] { std::filesystem::remove(Folder() / "Second.xml"); },
         {"Unexpected error -2 while averaging files!"}},
        {kAverageSecondJobNotMade, [&] { parts->fJobs = [](int) { return nullptr; }; },
         {"Unexpected error -3 while averaging files!"}},
        // The second file's job is made first.
        {kAverageFirstJobNotMade,
         [&] {
             // With the request count reset, only request 0 gets a real job, and that request is
             // for the second file. The first file's job is therefore missing, and -4 follows.
             parts->fJobsAsked = 0;
             parts->fJobs = [&](int asked) { return asked == 0 ? parts->RealJob() : nullptr; };
         },
         {"Unexpected error -4 while averaging files!"}},
        {kAverageSecondNotLoaded, [&] { CutBeforePatches(Folder() / "Second.xml"); },
         {ReadingAlert("Second.xml"), "Unexpected error -5 while averaging files!"}},
        {kAverageFirstNotLoaded, [&] { CutBeforePatches(Folder() / "First.xml"); },
         {ReadingAlert("First.xml"), "Unexpected error -6 while averaging files!"}},
        {kAverageNoPatches,
         [&] { parts->fJobs = [](int) { return std::make_unique<NoPatchJob>(); }; },
         {"Unexpected error -7 while averaging files!"}},
        {kAverageNotWritten, [&] { std::filesystem::create_directory(Folder() / "Mean.xml"); },
         {ReplaceQuestion("Mean.xml"), "Unexpected error -9 while averaging files!"}},
    };
    // A last name set beforehand shows that no refusal overwrites it.
    app.fSettings.fLastAverageName = "Earlier.xml";
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case starts from freshly written files and the normal job factory, which undoes
        // what the previous case provoked.
        WriteFile("First.xml", Ramp(125));
        WriteFile("Second.xml", Ramp(125, 1.0f));
        parts->fJobs = nullptr;
        AnswerDialog<AverageDialog>([&](AverageDialog& d) {
            d.File2Popup().SetListIndex(1);
            ASSERT_EQ(d.File2Popup().RowText(1), "Second");
            c.provoke();
            d.OKButton().Push();
        });
        // AlertsAfterPrompt answers the name prompt with "Mean" and returns the texts of that many
        // alerts raised while the command runs.
        EXPECT_EQ(AlertsAfterPrompt("Mean", c.alerts.size(), [] { RunToolsCommand("ToolsAverage"); }), c.alerts);
        // This uses is_regular_file rather than exists because the -9 case leaves a folder of that
        // name, which is removed at the end of the case.
        EXPECT_FALSE(std::filesystem::is_regular_file(Folder() / "Mean.xml"));
        EXPECT_EQ(app.fSettings.fLastAverageName, "Earlier.xml");
        EXPECT_EQ(wizard->ChosenMeasurementFile(), "");
        std::filesystem::remove(Folder() / "Mean.xml");
    }
}

// Cancelling the name prompt leaves the dialog shown and not cancelled. Only its Cancel button
// sets the flag.
TEST_F(ToolsTest, ACancelledNamePromptLeavesTheDialogOpen) {
    WriteFile("Proof.xml", Ramp(125));
    int prompts = 0;
    AnswerDialog<AverageDialog>([&](AverageDialog& d) {
        d.OKButton().Push();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.DidCancel());
        ++prompts;
        d.CancelButton().Push();
        EXPECT_TRUE(d.DidCancel());
    });
    // The third argument, false, answers the prompt with Cancel.
    AnswerPrompt(nullptr, "", false);
    RunToolsCommand("ToolsAverage");
    EXPECT_EQ(prompts, 1);
    // Only Proof.xml remains in the folder, so nothing was written.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1);
}

}  // namespace
}  // namespace cvx::tools::testing

namespace cvx::tools::testing {
namespace {

// "Average.abc" has an extension other than ".xml", so ".xml" is appended, and the result names an
// existing file of 150 patches. The first OK is declined at the question, and the file keeps its
// values. The second OK is confirmed, and the file is replaced by Proof's 125 patches.
TEST_F(ToolsTest, ANameCompletedWithItsExtensionIsAskedAboutBeforeItReplacesAFile) {
    WriteFile("Proof.xml", Ramp(125));
    const std::filesystem::path existing = WriteFile("Average.abc.xml", Ramp(150), 2, "Keep me");
    std::string question;
    AnswerDialog<AverageDialog>([&](AverageDialog& d) {
        d.File1Popup().SetListIndex(1);
        ASSERT_EQ(d.File1Popup().RowText(1), "Proof");
        d.OKButton().Push();
        EXPECT_EQ(ReadValues(existing).size(), 150u);
        EXPECT_TRUE(d.isVisible()) << "a declined replacement leaves the dialog open";
        d.OKButton().Push();
    });
    AnswerPrompt(nullptr, "Average.abc");
    AnswerAlert(&question, false);
    AnswerPrompt(nullptr, "Average.abc");
    AnswerAlert(nullptr, true);
    RunToolsCommand("ToolsAverage");
    EXPECT_EQ(question,
              "A file named \"Average.abc.xml\" already exists at this location. You will replace it if you "
              "continue. Do you still wish to use this file name?");
    EXPECT_EQ(ReadValues(existing).size(), 125u);
    // The stored name is the name as typed, without the appended extension.
    EXPECT_EQ(app.fSettings.fLastAverageName, "Average.abc");
}

}  // namespace
}  // namespace cvx::tools::testing
