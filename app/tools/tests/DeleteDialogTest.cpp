/*
 * Tests the Delete dialog and DeleteMeasurementFile. The dialog asks before each delete while its
 * don't-ask setting is off, and a declined question stores nothing even with the box ticked. After
 * each delete it rebuilds the list, keeping the row number or moving to the new last row, and it
 * hands the shown row to the wizard's page 6. DeleteMeasurementFile refuses every path tried here
 * that is not a plain entry of the measurement folder.
 */
#include <gtest/gtest.h>

#include "DeleteDialog.h"
#include "ToolCommands.h"
#include "ToolsTestSupport.h"

namespace cvx::tools::testing {
namespace {

TEST_F(ToolsTest, DeleteAsksRemovesTheFileAndRefreshesTheWizardsList) {
    WriteFile("A.xml", Ramp(125));
    WriteFile("B.xml", Ramp(125));
    WriteFile("C.xml", Ramp(125));
    // With the wizard on page 6 at row 1, the dialog opens on B.
    wizard->fPage = 6;
    wizard->fDataFilesIndex = 1;

    std::string question;
    AnswerDialog<DeleteDialog>([&](DeleteDialog& d) {
        EXPECT_EQ(d.DeleteMeasPopup().ListIndex(), 1) << "the page-6 row";
        // Cancelled with the box ticked: nothing happens.
        d.DeleteButton().Push();
        EXPECT_TRUE(std::filesystem::exists(Folder() / "B.xml"));
        EXPECT_FALSE(settings.GetBoolean("fDSADeleteXMLNag"));
        EXPECT_EQ(settings.Writes(), 0);
        // Confirmed with the box unticked: B goes, C follows it.
        d.DeleteButton().Push();
        EXPECT_FALSE(std::filesystem::exists(Folder() / "B.xml"));
        ASSERT_EQ(d.DeleteMeasPopup().count(), 2);
        EXPECT_EQ(d.DeleteMeasPopup().ListIndex(), 1);
        EXPECT_EQ(d.DeleteMeasPopup().RowText(1), "C");
        // The confirmed answer, with the box unticked, wrote the setting once.
        EXPECT_EQ(settings.Writes(), 1);
        // The last row: the new last row is chosen. The box ticked turns
        // the question off.
        d.DeleteButton().Push();
        // C was the last row, so deleting it leaves A alone, at row 0.
        EXPECT_EQ(d.DeleteMeasPopup().ListIndex(), 0);
        EXPECT_TRUE(settings.GetBoolean("fDSADeleteXMLNag"));
        // No question any more; the only file goes.
        d.DeleteButton().Push();
        EXPECT_EQ(d.DeleteMeasPopup().RowText(0), "-- No Data Files --");
        EXPECT_FALSE(d.DeleteMeasPopup().Enabled());
        EXPECT_FALSE(d.DeleteButton().Enabled());
        d.FinishedButton().Push();
    });
    // The answers come in the order asked: declined with the box ticked, then confirmed unticked
    // (with the text captured), then confirmed ticked. The fourth delete asks nothing.
    AnswerAlert(nullptr, false, true);
    AnswerAlert(&question);
    AnswerAlert(nullptr, true, true);
    RunToolsCommand("ToolsDelete");
    EXPECT_EQ(question, "Are you sure that you want to delete the file \"B.xml\"? This action is not un-doable.");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 0);
    // Each delete hands the row then shown to page 6: C after B goes, A after C goes, and the
    // placeholder once the folder is empty.
    const std::vector<std::string> handed{"C", "A", "-- No Data Files --"};
    EXPECT_EQ(wizard->fHandedOver, handed) << "page 6 follows every delete";
}

TEST_F(ToolsTest, DeleteNeverLeavesTheMeasurementFolder) {
    const std::filesystem::path outside = Folder().parent_path() / "outside.xml";
    std::ofstream(outside) << "keep\n";
    const std::filesystem::path inside = WriteFile("Inside.xml", Ramp(125));
    std::filesystem::create_directory(Folder() / "sub");
    std::ofstream(Folder() / "sub" / "deep.xml") << "keep\n";
    std::filesystem::create_symlink(outside, Folder() / "link.xml");

    // The refused paths are a file outside the folder, paths through "..", a file in a sub-folder,
    // the folder's parent, and a symbolic link to a file outside.
    const std::filesystem::path refused[] = {
        outside,
        Folder() / ".." / "outside.xml",
        Folder() / "sub" / "deep.xml",
        Folder() / "sub" / ".." / ".." / "outside.xml",
        Folder() / "..",
        Folder() / "link.xml",
    };
    for (const std::filesystem::path& file : refused) {
        EXPECT_FALSE(DeleteMeasurementFile(Folder(), file)) << file;
    }
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "sub" / "deep.xml"));
    // An empty folder path refuses even a file that exists.
    EXPECT_FALSE(DeleteMeasurementFile({}, inside));
    EXPECT_TRUE(DeleteMeasurementFile(Folder(), inside));
    EXPECT_FALSE(std::filesystem::exists(inside));

    // A listed entry that points outside is refused with the message.
    settings.SetBoolean("fDSADeleteXMLNag", true);
    WriteFile("Listed.xml", Ramp(125));
    std::string message;
    AnswerDialog<DeleteDialog>([&](DeleteDialog& d) {
        ASSERT_EQ(d.DeleteMeasPopup().count(), 2) << "the link is listed, the sub-folder is not";
        // The listed entry is pointed outside after the list was built. The delete is refused with
        // the error alert, and the list is kept.
        d.fMyDataFiles[0].fFolderItem = Folder() / ".." / "outside.xml";
        d.DeleteMeasPopup().SetListIndex(0);
        d.DeleteButton().Push();
        EXPECT_EQ(d.DeleteMeasPopup().count(), 2) << "the list stays";
        d.FinishedButton().Push();
    });
    AnswerAlert(&message);
    RunToolsCommand("ToolsDelete");
    EXPECT_EQ(message, "There was an error while trying to delete outside.xml.");
    EXPECT_TRUE(std::filesystem::exists(outside));
}

}  // namespace
}  // namespace cvx::tools::testing
