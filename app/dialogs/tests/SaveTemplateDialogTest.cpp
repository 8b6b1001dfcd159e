/*
 * Checks the dialog that saves a measurement template: its layout and the nine target kinds in its
 * popup, and the file each row writes into the wizard's user folder. It also checks that the file
 * reads back through XMLInfo with a matching checksum, and what happens on Cancel or when the file
 * or folder cannot be written. Each save goes through Run, which shows the dialog modally and
 * answers it through the script as a user would. The FakeApplication host collects the alerts, the
 * date text and the template number that the tests check after each save.
 */
#include <QTest>
#include <fstream>

#include "DialogsTestSupport.h"
#include "FakeDataFileHost.h"
#include "SaveTemplateDialog.h"
#include "TestSupport.h"

using namespace cvx::fw;
using namespace cvx::dialogs::testing;
using cvx::datafiles::DataFileApplication;
using cvx::datafiles::testing::FakeApplication;
using cvx::datafiles::testing::ReadBytes;
using cvx::datafiles::testing::SplitLines;
using cvx::datafiles::testing::TempFolder;

namespace {

class SaveTemplateDialogTest : public DialogTest {
protected:
    // The known date text and template number let later checks tell whether a save replaced the
    // date and whether the template number was put back.
    SaveTemplateDialogTest() {
        host.wizardWindow.userFolder = folder.Path();
        host.texts[DataFileApplication::Text::Date] = "1/1/00, 0:00 AM";
        host.templateNumber = 7;
    }

    // Runs the dialog as the wizard does; the answer picks a row and presses.
    void Run(const std::string& name, int row, bool ok) {
        SaveTemplateDialog dialog(name, host);
        EXPECT_FALSE(dialog.isVisible()) << "the constructor does not show it";
        // Return and Escape come first, and the dialog must stay up because neither button is
        // default or cancel; only then is the row chosen and a button clicked with the mouse.
        script.Answer([&](Window& w) {
            auto& d = static_cast<SaveTemplateDialog&>(w);
            QTest::keyClick(&d, Qt::Key_Return);
            QTest::keyClick(&d, Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible()) << "no key presses a button";
            d.TemplatePopup().SetListIndex(row);
            QTest::mouseClick(ok ? &d.OKButton() : &d.CancelButton(), Qt::LeftButton);
        });
        // ShowModal returns once the clicked button has hidden the dialog; fCancelled must be set
        // only when Cancel was clicked.
        dialog.ShowModal();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.fCancelled, !ok);
        dialog.Close();
    }

    // Returns the text between "<name>" and the first "</" on the first line that starts with
    // "<name>"; for "<Target>10</Target>" that is "10". A line without "</" gives the rest of the
    // line, and when no line matches the result is "(missing)".
    static std::string Element(const std::vector<std::string>& lines, const std::string& name) {
        const std::string open = "<" + name + ">";
        for (const std::string& line : lines) {
            if (line.rfind(open, 0) == 0) return line.substr(open.size(), line.find("</") - open.size());
        }
        return "(missing)";
    }

    TempFolder folder;
    FakeApplication host;
};

TEST_F(SaveTemplateDialogTest, ControlsSitWhereTheDesignPutsThem) {
    SaveTemplateDialog dialog("Template.xml", host);
    EXPECT_EQ(dialog.size(), QSize(538, 219));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.Frame(), FrameKind::MovableModal);
    EXPECT_FALSE(dialog.HasCloseButton());
    EXPECT_FALSE(dialog.HasBackgroundColor());
    EXPECT_EQ(dialog.Title(), "");
    EXPECT_EQ(dialog.fFileName, "Template.xml");
    EXPECT_TRUE(dialog.fZeroedLabArray.empty());
    ExpectPlaces(dialog, {{"AlertCanvas", 30, 26, 64, 64},
                          {"AlertText", 130, 35, 358, 50},
                          {"TemplatePopup", 130, 94, 369, 20},
                          {"OKButton", 349, 156, 99, 22},
                          {"CancelButton", 226, 156, 99, 22}});
    EXPECT_EQ(dialog.AlertText().Text(), "Please select the type of target that you will be measuring into:");
    // Neither button answers a key, which the key presses in Run rely on.
    for (PushButton* b : {&dialog.OKButton(), &dialog.CancelButton()}) {
        EXPECT_FALSE(b->IsDefault());
        EXPECT_FALSE(b->IsCancel());
    }
    const char* rows[] = {
        "225 patches on 2 sheets", "225 patches plus Extended Grays, on 4 sheets", "729 patches on 7 sheets",
        "729 patches plus Extended Grays, on 9 sheets", "225 patches on 1 sheet",
        "225 patches plus Extended Grays, on 2 sheets", "729 patches on 3 sheets, for smaller-sized paper",
        "729 patches plus Extended Grays, on 4 sheets", "729 patches on 1 sheet, for larger roll or cut-sheet paper",
    };
    ASSERT_EQ(dialog.TemplatePopup().count(), 9) << "\"????\" is gone";
    for (int i = 0; i < 9; ++i) EXPECT_EQ(dialog.TemplatePopup().RowText(i), rows[i]);
    EXPECT_EQ(dialog.TemplatePopup().ListIndex(), 0);
}

// Every file holds 32 header lines and then one LabColor line per record, so row 0 with 240
// records must have 272 lines. Record counts differ from the popup's patch counts: row 0 lists 225
// patches but writes 240 records.
TEST_F(SaveTemplateDialogTest, EachRowWritesItsChartKindAndRecordCount) {
    const struct {
        int row;
        int64_t target;
        size_t records;
    } cases[] = {{0, 10, 240}, {1, 5, 480}, {2, 11, 756}, {3, 12, 996}, {4, 2, 225},
                 {5, 8, 463},  {6, 3, 729}, {7, 9, 967},  {8, 4, 729}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string name = "Row " + std::to_string(c.row) + ".xml";
        Run(name, c.row, true);
        const std::vector<std::string> lines = SplitLines(ReadBytes(folder.Path() / name));
        ASSERT_EQ(lines.size(), 32 + c.records);
        EXPECT_EQ(Element(lines, "NumVals"), std::to_string(c.records));
        EXPECT_EQ(Element(lines, "Target"), std::to_string(c.target));
        EXPECT_EQ(Element(lines, "Printer"), "Stylus Pro 3880");
        // Records are numbered from 1, and all of them carry the same values 10000, 0 and 0.
        for (size_t i = 0; i < c.records; ++i) {
            ASSERT_EQ(lines[32 + i], "<LabColor>" + std::to_string(i + 1) + "\t10000\t0\t0</LabColor>");
        }
        EXPECT_EQ(host.templateNumber, 7) << "the application's chart kind is back";
        // The save writes a new date into the host, and the file's Date element must carry that
        // same text.
        EXPECT_NE(host.texts[DataFileApplication::Text::Date], "1/1/00, 0:00 AM") << "the date of the save";
        EXPECT_EQ(Element(lines, "Date"), host.texts[DataFileApplication::Text::Date]);
        EXPECT_TRUE(host.alerts.empty());
    }
}

// Row 4 is read back. Its header must give 225 records and template 2, the target that row writes.
// The checksum is then compared over a fresh read of the file, with the header read first.
TEST_F(SaveTemplateDialogTest, TheFileReadsBackAsUnmeasuredPatchesWithAGoodFingerprint) {
    Run("Check.xml", 4, true);
    std::ifstream in(folder.Path() / "Check.xml", std::ios::binary);
    cvx::datafiles::TextLineReader reader(in);
    cvx::datafiles::XMLInfo record(host);
    const int64_t count = record.ReadHeaderFromFile(reader, false);
    EXPECT_EQ(count, 225);
    EXPECT_EQ(record.fTemplate, 2);
    std::ifstream again(folder.Path() / "Check.xml", std::ios::binary);
    cvx::datafiles::TextLineReader patches(again);
    cvx::datafiles::XMLInfo check(host);
    check.ReadHeaderFromFile(patches, false);
    EXPECT_TRUE(check.CompareChecksumWithXML(check, patches));
}

// Cancel must leave the earlier file and the host's date untouched; OK then replaces the file with
// a full row-0 template of 32 plus 240 lines.
TEST_F(SaveTemplateDialogTest, CancelWritesNothingAndOKReplacesTheOldFile) {
    const std::filesystem::path file = folder.Path() / "Old.xml";
    std::ofstream(file) << "older contents\n";
    Run("Old.xml", 0, false);
    EXPECT_EQ(ReadBytes(file), "older contents\n");
    EXPECT_EQ(host.texts[DataFileApplication::Text::Date], "1/1/00, 0:00 AM");
    Run("Old.xml", 0, true);
    EXPECT_EQ(SplitLines(ReadBytes(file)).size(), 32u + 240u);
}

TEST_F(SaveTemplateDialogTest, AFileThatCannotBeWrittenIsReportedAndLosesNothing) {
    // An item of that name that cannot be replaced stays; so does a missing folder.
    std::filesystem::create_directory(folder.Path() / "Busy.xml");
    std::ofstream(folder.Path() / "Busy.xml" / "inside") << "kept\n";
    Run("Busy.xml", 3, true);
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(host.alerts[0], "Unexpected error -2 while exporting  values to file Busy.xml!");
    EXPECT_EQ(ReadBytes(folder.Path() / "Busy.xml" / "inside"), "kept\n");
    EXPECT_EQ(host.templateNumber, 7);
    EXPECT_EQ(host.texts[DataFileApplication::Text::Date], "1/1/00, 0:00 AM") << "untouched by a failed save";

    // A folder path that does not exist must give a second alert, and the folder must not be
    // created.
    host.wizardWindow.userFolder = folder.Path() / "missing";
    Run("New.xml", 0, true);
    ASSERT_EQ(host.alerts.size(), 2u);
    EXPECT_EQ(host.alerts[1], "Unexpected error -2 while exporting  values to file New.xml!");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));

    // With no folder at all, DoSaveTemplate is called directly and must return -2 without writing
    // into the current directory.
    host.wizardWindow.userFolder.clear();
    SaveTemplateDialog dialog("Nowhere.xml", host);
    EXPECT_EQ(dialog.DoSaveTemplate(), -2) << "no folder: nothing is written where the process stands";
    EXPECT_FALSE(std::filesystem::exists("Nowhere.xml"));
}

TEST_F(SaveTemplateDialogTest, RendersOffscreenToAPicture) {
    SaveTemplateDialog dialog("Template.xml", host);
    const QImage image = Render(dialog, "SaveTemplateDialog");
    EXPECT_EQ(image.size(), QSize(538, 219));
    // Pixel (5,5) is the background colour, and (60,56) lies inside the 64-pixel AlertCanvas
    // placed at (30,26).
    EXPECT_EQ(image.pixelColor(5, 5), Colour(47, 47, 47));
    EXPECT_EQ(image.pixelColor(60, 56), PictureColour("CorvexPrintLozenge"));
}

}  // namespace
