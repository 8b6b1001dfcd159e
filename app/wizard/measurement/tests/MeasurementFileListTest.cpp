/*
 * Builds measurement-file lists in a fresh temporary folder, with a fake host application. Each
 * test writes files of chosen patch counts and template numbers through WriteMeasurementDataFile,
 * or plain files by hand, then runs BuildXMLFilesPopup or PreferredRowName. The fixture's Build
 * checks that the popup, the item list, the count and the index agree on every call. The rows'
 * text and the chosen index are then compared case by case.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <vector>

#include "FakeDataFileHost.h"
#include "FrameworkTestSupport.h"
#include "MeasurementDataFile.h"
#include "MeasurementFileList.h"

namespace cvx::wizard {
namespace {

using cvx::datafiles::LabColor;
using cvx::datafiles::XMLPopupItem;

class MeasurementFileListTest : public ::testing::Test {
protected:
    std::filesystem::path Folder() const { return dir.path().toStdString(); }

    // Each call overwrites the template of the fake application's header record. All patches get
    // one Lab value, and the write must return false.
    void Write(const std::string& name, std::int64_t patches, std::int64_t templateNumber) {
        cvx::datafiles::XMLInfo& record = app.HeaderRecord();
        record.fTemplate = templateNumber;
        std::vector<LabColor> values(static_cast<std::size_t>(patches), LabColor{50.0f, 1.0f, -1.0f});
        ASSERT_FALSE(cvx::datafiles::WriteMeasurementDataFile(Folder() / name, record, values, true));
    }

    // count and index start at -5, so the checks see that the builder wrote both. The list size
    // and the chosen row are checked only when files were listed.
    std::vector<std::string> Build(const MeasurementFileListRequest& request) {
        std::int64_t count = -5;
        std::int64_t index = -5;
        const std::int64_t listed = BuildXMLFilesPopup(request, popup, list, count, index, app);
        EXPECT_EQ(listed, count);
        std::vector<std::string> rows;
        for (int i = 0; i < popup.count(); ++i) rows.push_back(popup.RowText(i));
        if (listed > 0) {
            EXPECT_EQ(list.size(), static_cast<std::size_t>(listed));
            EXPECT_EQ(popup.ListIndex(), index);
        }
        return rows;
    }

    // Before the popup.
    QApplication& qt = cvx::fwtest::TestApp();
    // Members are built in declaration order, so the application exists before the popup. Each
    // test gets its own folder.
    QTemporaryDir dir;
    cvx::datafiles::testing::FakeApplication app;
    cvx::fw::PopupMenu popup;
    std::vector<XMLPopupItem> list;
};

using Rows = std::vector<std::string>;

// With no files, the preferred name can match nothing, so the callback never runs.
TEST_F(MeasurementFileListTest, AnEmptyFolderGivesTheDisabledNoFilesRow) {
    int chosen = 0;
    EXPECT_EQ(Build({.folder = Folder(), .preferredName = "Matte", .onPreferredChosen = [&] { ++chosen; }}),
              Rows{"-- No Data Files --"});
    EXPECT_FALSE(popup.Enabled());
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(chosen, 0) << "no preferences written";
}

// Only regular, non-hidden files ending ".xml" in any letter case are listed; the folder named
// "Folder.xml" is not. A name that no longer exists falls back to row 0.
TEST_F(MeasurementFileListTest, OnlyXMLFilesAreListedInNameOrder) {
    Write("Matte.xml", 225, 2);
    Write("Glossy.XML", 225, 2);
    std::ofstream(Folder() / "notes.txt") << "x";
    std::ofstream(Folder() / "chart.xmlx") << "x";
    std::ofstream(Folder() / "plain") << "x";
    std::ofstream(Folder() / ".hidden.xml") << "x";
    std::filesystem::create_directory(Folder() / "Folder.xml");
    int chosen = 0;
    EXPECT_EQ(Build({.folder = Folder(), .preferredName = "matte", .onPreferredChosen = [&] { ++chosen; }}),
              (Rows{"Glossy", "Matte"}));
    EXPECT_TRUE(popup.Enabled());
    EXPECT_EQ(popup.ListIndex(), 1) << "the preferred name, letter case ignored";
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(list[0].fNumColors, 0) << "not screened";
    EXPECT_EQ(Build({.folder = Folder(), .preferredName = "Gone"}).size(), 2u);
    EXPECT_EQ(popup.ListIndex(), 0);
}

struct ScreenCase {
    const char* label;
    std::int64_t patchFilter;
    std::int64_t templateFilter;
    Rows rows;
};

// In every expected row list, the 226-patch file and the older-format copy are absent, even with
// both filters at -1. Filter 7 keeps only the 238-patch kind-7 file, 99 keeps kinds 2, 4 and 10,
// and -7 keeps every kind but 7.
TEST_F(MeasurementFileListTest, ScreeningAppliesThePatchAndChartKindFilters) {
    Write("a 225 kind 2.xml", 225, 2);
    Write("b 729 kind 4.xml", 729, 4);
    Write("c 240 kind 10.xml", 240, 10);
    Write("d 238 kind 7.xml", 238, 7);
    Write("e 224 kind 7.xml", 224, 7);
    Write("f 463 kind 8.xml", 463, 8);
    Write("g 226 kind 2.xml", 226, 2);
    std::filesystem::copy_file(std::filesystem::path(CVX_DATAFILES_FIXTURES) / "v101.xml", Folder() / "h older.xml");
    const ScreenCase cases[] = {
        {"any", -1, -1,
         {"a 225 kind 2", "b 729 kind 4", "c 240 kind 10", "d 238 kind 7", "e 224 kind 7", "f 463 kind 8"}},
        {"729 patches", 729, -1, {"b 729 kind 4"}},
        {"colour kinds", -1, 99, {"a 225 kind 2", "b 729 kind 4", "c 240 kind 10"}},
        {"grays", -1, 7, {"d 238 kind 7"}},
        {"kind 8", -1, 8, {"f 463 kind 8"}},
        {"all but kind 7", -1, -7, {"a 225 kind 2", "b 729 kind 4", "c 240 kind 10", "f 463 kind 8"}},
    };
    for (const ScreenCase& c : cases) {
        EXPECT_EQ(Build({.folder = Folder(), .patchFilter = c.patchFilter, .templateFilter = c.templateFilter,
                        .screen = true}),
                  c.rows)
            << c.label;
    }
    // The listed item carries the patch count that screening read, and screening raised no alert
    // for any file.
    Build({.folder = Folder(), .patchFilter = 729, .screen = true});
    EXPECT_EQ(list.at(0).fNumColors, 729);
    EXPECT_TRUE(app.alerts.empty());
}

TEST_F(MeasurementFileListTest, AHeaderWithoutPatchCountIsListedAndTheChoiceSurvivesARebuild) {
    Write("B 225.xml", 225, 2);
    Write("C 729.xml", 729, 4);
    // Not a measurement file: its header yields no patch count, so no
    // filter can judge it.
    std::ofstream(Folder() / "D notes.xml") << "Shopping list\nmilk\n";
    // The notes file has no patch count, so the 225 filter cannot drop it. The preferred file is
    // filtered out, so row 0 is chosen.
    EXPECT_EQ(Build({.folder = Folder(), .preferredName = "C 729", .patchFilter = 225, .screen = true}),
              (Rows{"B 225", "D notes"}));
    EXPECT_EQ(popup.ListIndex(), 0) << "the preferred file is filtered out";
    EXPECT_EQ(list.at(1).fNumColors, 0);

    // A file added before the chosen one moves its row; the name keeps it.
    EXPECT_EQ(Build({.folder = Folder(), .preferredName = "C 729"}), (Rows{"B 225", "C 729", "D notes"}));
    EXPECT_EQ(popup.ListIndex(), 1);
    // Adding "A 225" moves "C 729" from row 1 to row 2. The preferred name keeps it chosen, and
    // its item still points at the same file.
    Write("A 225.xml", 225, 2);
    EXPECT_EQ(Build({.folder = Folder(), .preferredName = "C 729"}), (Rows{"A 225", "B 225", "C 729", "D notes"}));
    EXPECT_EQ(popup.ListIndex(), 2);
    EXPECT_EQ(list.at(2).fFolderItem, Folder() / "C 729.xml");
}

// With preselect set, filter 7 gives the grays name and any other filter the page-6 name. A
// measurement-file name outranks both, and a switching name outranks all three.
TEST_F(MeasurementFileListTest, TheNameToPreferFollowsTheLaterRule) {
    EXPECT_EQ(PreferredRowName(false, -1, "Page6", "Grays", "", ""), "");
    EXPECT_EQ(PreferredRowName(true, -1, "Page6", "Grays", "", ""), "Page6");
    EXPECT_EQ(PreferredRowName(true, 7, "Page6", "Grays", "", ""), "Grays");
    EXPECT_EQ(PreferredRowName(true, -1, "Page6", "Grays", "Measuring", ""), "Measuring");
    EXPECT_EQ(PreferredRowName(false, -1, "Page6", "Grays", "Measuring", "Switching"), "Switching");
}

}  // namespace
}  // namespace cvx::wizard
