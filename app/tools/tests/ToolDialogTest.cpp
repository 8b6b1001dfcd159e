/*
 * Tests the tool dialogs (Average, Merge, Export, Delete) and the helpers that build their file
 * names. The name tests call free functions with fixed cases. The fixture tests write measurement
 * files into the temporary folder and either build the dialogs directly or answer them as modal
 * windows queued before a tools command runs. They check how the popups filter by patch count and
 * template, how empty folders leave only the way out, how the dialogs draw, and when a dialog
 * hands a file over to the wizard's page 6.
 */
#include <gtest/gtest.h>

#include "AverageDialog.h"
#include "DeleteDialog.h"
#include "ExportDialog.h"
#include "MergeDialog.h"
#include "ToolCommands.h"
#include "ToolsTestSupport.h"

namespace cvx::tools::testing {
namespace {

// One row of the name table: a file name, the dialog title it is proposed for, and the expected
// proposal.
struct NameCase {
    const char* file;
    const char* title;
    const char* proposal;
};

TEST(ToolDialogNames, TheProposalCutsTheExtensionAndKeeps24Characters) {
    // Only a trailing ".xml" is cut, so "data.xmlx" keeps its whole name. The rest is limited to
    // 24 characters: "A very long printer and " is exactly 24 characters with its final space, and
    // "exactly twenty-four chrs" fits whole. The suffix is "_" plus the first two letters of the
    // title in lower case, or the only letter when the title is "A".
    const NameCase cases[] = {
        {"Proof.xml", "Average", "Proof_av"},
        {"abc", "Average", "abc_av"},
        {"a.b.xml", "Average", "a.b_av"},
        {"data.xmlx", "Average", "data.xmlx_av"},
        {"A very long printer and paper name.xml", "Average", "A very long printer and _av"},
        {"exactly twenty-four chrs.xml", "Merge", "exactly twenty-four chrs_me"},
        {"Glossy Photo Paper.xml", "Export", "Glossy Photo Paper_ex"},
        {"Matt\xC3\xA9 \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.xml",
         "\xC3\x89xport",
         "Matt\xC3\xA9 \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9_\xC3\xA9x"},
        {"Proof.xml", "A", "Proof_a"},
    };
    // Each failure is tagged with its file name, so a failing case can be found in the table.
    for (const NameCase& c : cases) {
        EXPECT_EQ(ProposeOutputName(c.file, c.title), c.proposal) << c.file;
    }
}

// The extension is added unless the name already ends with it, ignoring case: "values.TXT" is kept
// as it is, while ".csv" and ".abc" get ".txt" or ".xml" added after them.
TEST(ToolDialogNames, ExtensionsAndPlainNames) {
    EXPECT_EQ(WithExtension("values", ".txt"), "values.txt");
    EXPECT_EQ(WithExtension("values.csv", ".txt"), "values.csv.txt");
    EXPECT_EQ(WithExtension("values.TXT", ".txt"), "values.TXT");
    EXPECT_EQ(WithExtension("Average.abc", ".xml"), "Average.abc.xml");
    // A plain name must not be empty, must not be "." or "..", and must contain no path separator.
    // A name that merely starts with dots, such as "..hidden.xml", is still plain.
    for (const char* bad : {"", ".", "..", "../x.xml", "a/b.xml", "/etc/passwd"}) {
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
    }
    EXPECT_TRUE(IsPlainFileName("..hidden.xml"));
}

// With no measurement files, each dialog shows placeholder rows, disables its popups and its OK or
// Delete button, and can only be cancelled or finished. The four answers are queued in the same
// order the loop runs the commands.
TEST_F(ToolsTest, AnEmptyFolderLeavesOnlyTheWayOut) {
    AnswerDialog<AverageDialog>([](AverageDialog& d) {
        EXPECT_EQ(d.Title(), "Average");
        EXPECT_EQ(d.File1Popup().RowText(0), "-- No Data Files --");
        EXPECT_FALSE(d.File1Popup().Enabled());
        EXPECT_FALSE(d.File1Text().Enabled());
        EXPECT_FALSE(d.File2Popup().Enabled());
        EXPECT_EQ(d.File2Popup().RowText(0), "????");
        EXPECT_FALSE(d.OKButton().Enabled());
        d.CancelButton().Push();
        EXPECT_TRUE(d.DidCancel());
    });
    AnswerDialog<MergeDialog>([](MergeDialog& d) {
        EXPECT_EQ(d.Title(), "Merge");
        EXPECT_EQ(d.File1Popup().RowText(0), "-- No Data Files --");
        EXPECT_EQ(d.File2Popup().RowText(0), "????");
        EXPECT_FALSE(d.OKButton().Enabled());
        d.CancelButton().Push();
    });
    AnswerDialog<ExportDialog>([](ExportDialog& d) {
        EXPECT_EQ(d.Title(), "Export");
        EXPECT_FALSE(d.ExportPopup().Enabled());
        EXPECT_FALSE(d.OKButton().Enabled());
        d.CancelButton().Push();
    });
    AnswerDialog<DeleteDialog>([](DeleteDialog& d) {
        EXPECT_EQ(d.Title(), "Delete");
        EXPECT_EQ(d.DeleteMeasPopup().RowText(0), "-- No Data Files --");
        EXPECT_FALSE(d.DeleteMeasPopup().Enabled());
        EXPECT_FALSE(d.DeleteButton().Enabled());
        d.FinishedButton().Push();
    });
    for (const char* item : {"ToolsAverage", "ToolsMerge", "ToolsExport", "ToolsDelete"}) {
        EXPECT_TRUE(RunToolsCommand(item)) << item;
    }
    // ToolsInfo reports false, unlike the four tool commands, which report true even when
    // cancelled.
    EXPECT_FALSE(RunToolsCommand("ToolsInfo"));
}

// The dialogs with files listed, drawn into the build folder.
TEST_F(ToolsTest, TheFourDialogsDrawOnTheDarkFrame) {
    // Two 225-patch files of template 2 and one 238-patch file of template 7 are written. Export
    // type 1 is stored so that the export dialog opens with its density choice selected.
    WriteFile("Glossy Photo Paper.xml", Ramp(225), 2);
    WriteFile("Luster 3880 measured twice.xml", Ramp(225, 0.5f), 2);
    WriteFile("Extended grays.xml", Ramp(238), 7);
    app.fSettings.fExportType = 1;
    AverageDialog average;
    MergeDialog merge;
    ExportDialog exporter;
    DeleteDialog deleter;
    Render(average, "tools_average_dialog");
    Render(merge, "tools_merge_dialog");
    Render(exporter, "tools_export_dialog");
    Render(deleter, "tools_delete_dialog");

    // File2 offers only files with File1's patch count. The first File1 row matches only the grays
    // file, and row 1 matches both 225-patch files.
    EXPECT_EQ(average.File2Popup().count(), 1) << "the grays file alone has 238 patches";
    average.File1Popup().SetListIndex(1);
    EXPECT_EQ(average.File2Popup().count(), 2) << "files of the first file's patch count";
    EXPECT_TRUE(average.OKButton().Enabled());
    EXPECT_EQ(merge.File1Popup().count(), 2);
    EXPECT_EQ(merge.File2Popup().RowText(0), "Extended grays");
    EXPECT_TRUE(merge.File2Popup().Enabled());
    EXPECT_TRUE(exporter.DensityRadio().Value()) << "the stored kind";
    EXPECT_FALSE(exporter.LineNumbersBox().Value());
    EXPECT_EQ(deleter.DeleteMeasPopup().count(), 3);
    // The pixel near the bottom-left corner must be the dark frame colour. Pixel (60,60) must be
    // the fill of the test's picture provider, set up in the fixture.
    for (cvx::fw::Window* w : std::initializer_list<cvx::fw::Window*>{&average, &merge, &exporter, &deleter}) {
        const QImage image = w->grab().toImage();
        EXPECT_EQ(image.pixelColor(5, image.height() - 5), QColor(47, 47, 47)) << w->Title();
        EXPECT_EQ(image.pixelColor(60, 60), QColor(200, 40, 40)) << "the lozenge, " << w->Title();
    }
}

// On page 6 the dialogs open on the wizard's row (2 here). Only a real change of row in the Export
// popup hands that file to the wizard and refreshes it once. The braces destroy those dialogs
// before the wizard moves to page 3, where a new dialog starts at row 0 and hands nothing over.
TEST_F(ToolsTest, OnPageSixTheDialogsOpenOnTheWizardsRowAndHandChangesOver) {
    WriteFile("A.xml", Ramp(125));
    WriteFile("B.xml", Ramp(125));
    WriteFile("C.xml", Ramp(125));
    wizard->fPage = 6;
    wizard->fDataFilesIndex = 2;
    {
        ExportDialog exporter;
        EXPECT_EQ(exporter.fDataFileIndex, 2);
        EXPECT_EQ(exporter.ExportPopup().ListIndex(), 2);
        DeleteDialog deleter;
        EXPECT_EQ(deleter.DeleteMeasPopup().ListIndex(), 2);
        AverageDialog average;
        EXPECT_EQ(average.fFile1Index, 2);
        EXPECT_TRUE(wizard->fHandedOver.empty()) << "opening hands nothing over";

        exporter.ExportPopup().SetListIndex(0);
        ASSERT_EQ(wizard->fHandedOver.size(), 1u);
        // A.xml sorts to row 0, and the hand-over records the application's remembered profile
        // name, which is "A" without the extension.
        EXPECT_EQ(wizard->fHandedOver.back(), "A");
        EXPECT_EQ(wizard->fRefreshes, 1);
        exporter.ExportPopup().SetListIndex(0);
        EXPECT_EQ(wizard->fHandedOver.size(), 1u) << "the same row again does nothing";
        average.File1Popup().SetListIndex(1);
        EXPECT_EQ(wizard->fHandedOver.size(), 1u) << "the average dialog never hands over";
    }
    wizard->fPage = 3;
    ExportDialog exporter;
    EXPECT_EQ(exporter.fDataFileIndex, 0);
    exporter.ExportPopup().SetListIndex(1);
    EXPECT_EQ(wizard->fHandedOver.size(), 1u) << "only page 6 takes a file";
}

}  // namespace
}  // namespace cvx::tools::testing
