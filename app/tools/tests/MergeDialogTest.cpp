/*
 * Drives the Merge tool end to end through scripted modal answers. One test follows a successful
 * merge: the dialog filters which measurement files it offers, the name prompt proposes a name,
 * and the patches are joined in order into a new file. The other test removes the second file
 * after the dialog has listed it. It then expects the merge to fail with a coded alert and to
 * write no file. The dialog answer, prompt answer and alert answer are queued in the order the
 * command opens those windows.
 */
#include <gtest/gtest.h>

#include "MergeDialog.h"
#include "ToolCommands.h"
#include "ToolsTestSupport.h"

namespace cvx::tools::testing {
namespace {

TEST_F(ToolsTest, MergeJoinsTheColoursAndTheGraysThroughTheDialog) {
    const std::vector<LabColor> colours = Ramp(225);
    const std::vector<LabColor> grays = Ramp(238, 0.25f);
    WriteFile("Colours.xml", colours, 2, "Colours printer");
    WriteFile("Grays.xml", grays, 7);
    // The decoys are a gray file with the wrong patch count, a file with a different patch count,
    // a file of another template, and an older-format fixture. None of them may show up in either
    // popup.
    WriteFile("Short grays.xml", Ramp(200), 7);
    WriteFile("Odd.xml", Ramp(226), 2);
    WriteFile("Kind 8.xml", Ramp(463), 8);
    std::filesystem::copy_file(std::filesystem::path(CVX_DATAFILES_FIXTURES) / "v101.xml", Folder() / "Older.xml");

    std::string proposed;
    AnswerDialog<MergeDialog>([&](MergeDialog& d) {
        ASSERT_EQ(d.File1Popup().count(), 1) << "only templates 2, 3, 4, 5 and 10 in the current form";
        EXPECT_EQ(d.File1Popup().RowText(0), "Colours");
        ASSERT_EQ(d.File2Popup().count(), 1) << "only template 7 with 238 patches";
        EXPECT_EQ(d.File2Popup().RowText(0), "Grays");
        EXPECT_TRUE(d.OKButton().Enabled());
        d.OKButton().Push();
    });
    AnswerPrompt(&proposed, "");
    ASSERT_TRUE(RunToolsCommand("ToolsMerge"));
    // The proposal is the first file's name without ".xml", plus "_me" taken from the dialog
    // title; ProposeOutputName is tested in the dialog-name tests.
    EXPECT_EQ(proposed, "Colours_me");

    const std::filesystem::path merged = Folder() / "Colours_me.xml";
    const std::vector<LabColor> values = ReadValues(merged);
    // The merged file holds 225 + 238 = 463 patches.
    ASSERT_EQ(values.size(), 463u);
    EXPECT_EQ(app.fXMLInfo->HeaderRecord().fTemplate, 8);
    // Patches 0 to 224 come from the colours file and 225 to 462 from the grays file, so index 462
    // is grays[237].
    EXPECT_FLOAT_EQ(values[0].L, colours[0].L);
    EXPECT_FLOAT_EQ(values[224].b, colours[224].b);
    EXPECT_FLOAT_EQ(values[225].L, grays[0].L);
    EXPECT_FLOAT_EQ(values[462].a, grays[237].a);
    EXPECT_EQ(app.fSettings.fLastMergeName, "Colours_me.xml");
}

// The dialog has already listed Grays.xml when the file is deleted, so pushing OK still counts as
// an accepted dialog. The later read of that file fails and is reported as an alert carrying the
// error code.
TEST_F(ToolsTest, AMergeOfAFileRemovedMeanwhileAlertsItsCode) {
    WriteFile("Colours.xml", Ramp(225));
    const std::filesystem::path grays = WriteFile("Grays.xml", Ramp(238), 7);
    std::string message;
    AnswerDialog<MergeDialog>([&](MergeDialog& d) {
        std::filesystem::remove(grays);
        d.OKButton().Push();
        EXPECT_FALSE(d.DidCancel());
    });
    AnswerPrompt(nullptr, "Joined");
    AnswerAlert(&message);
    RunToolsCommand("ToolsMerge");
    EXPECT_EQ(message, "Unexpected error -2 while merging files!");
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Joined.xml"));
}

}  // namespace
}  // namespace cvx::tools::testing
