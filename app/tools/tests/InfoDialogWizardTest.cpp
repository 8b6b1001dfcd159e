// The information editor with the program's own wizard: opened by
// Tools > Information, brought forward by the wizard's activation, and
// asking the wizard's Lab picker for the reference colours.
#include <QCoreApplication>
#include <QEvent>

#include "InfoDialog.h"
#include "InfoDialogWizard.h"
#include "LabPicker.h"
#include "MeasurementDataFile.h"
#include "WizardTestSupport.h"

namespace cvx::wizard::testing {
namespace {

// Fixture that opens the information editors through the wizard.
class InfoDialogWizardTest : public WizardTest {
protected:
    // Closes any editor left in slot 0 or 1, so a failing test leaves no window behind for the
    // next one.
    ~InfoDialogWizardTest() override {
        for (int slot = 0; slot < 2; ++slot) {
            if (cvx::tools::InfoDialog* w = cvx::tools::InfoWindow(slot)) w->Close();
        }
        // Runs the deferred deletions posted by the closes, so the windows are destroyed before
        // the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A measurement file of 125 patches in the wizard's folder.
    void WriteMeasurementFile(const std::string& name) {
        // The header's device name becomes the editor's print text, and its white L of 96 is what
        // the L field shows later.
        cvx::datafiles::XMLInfo& record = app.fXMLInfo->HeaderRecord();
        record.fDeviceName = "Wizard printer";
        record.fTemplate = 2;
        record.fRefWhiteLab = {96.0f, 1.0f, -1.0f};
        std::vector<cvx::datafiles::LabColor> values(125, cvx::datafiles::LabColor(50.0f, 2.0f, -2.0f));
        // The writer's result must be false; a true result fails the test.
        ASSERT_FALSE(cvx::datafiles::WriteMeasurementDataFile(W().GetXMLFolder() / name, record, values, true));
    }
};

TEST_F(InfoDialogWizardTest, TheMenuCommandOpensTheEditorThatTheWizardsActivationBringsForward) {
    StartReturningUser();
    WriteMeasurementFile("Wizard file.xml");
    // The menu command fills slot 0 with an editor titled "#1", raises the open-editor count to 1,
    // and shows the device name read from the file.
    ASSERT_TRUE(app.MenuCommand("ToolsInfo"));
    cvx::tools::InfoDialog* editor = cvx::tools::InfoWindow(0);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Title(), "Information #1");
    EXPECT_EQ(app.fNumInfoWindows, 1);
    EXPECT_EQ(editor->PrintText().Text(), "Wizard printer");
    ASSERT_TRUE(W().fShowInfoWindows) << "the wizard's activation reaches the editors";

    // The editor is hidden first, so the check that follows proves the wizard's activation shows
    // it again and puts it in front.
    editor->Hide();
    W().Show();
    cvx::fw::Dispatch([&] { W().Event_Activate(); });
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(cvx::fw::Window::FrontWindow(), editor);

    // The wizard's Lab picker: Cancel changes nothing, OK takes the typed
    // colour into the editor's reference white.
    const cvx::profiling::LabColor white = editor->fRefWhiteLab;
    const std::string shown = editor->WL().Text();
    // The handler given to script.Answer acts on the LabPicker that the next button push opens.
    script.Answer([](cvx::fw::Window& window) {
        dynamic_cast<cvx::tools::LabPicker&>(window).CancelButton().Push();
    });
    editor->RefWhiteButton().Push();
    // Cancel sets fUserCancel and leaves the stored white and its L field unchanged. The field
    // still shows the file's 96.
    EXPECT_TRUE(editor->fUserCancel);
    EXPECT_EQ(editor->fRefWhiteLab, white);
    EXPECT_EQ(editor->WL().Text(), shown);
    EXPECT_EQ(shown, "96");

    script.Answer([](cvx::fw::Window& window) {
        auto& picker = dynamic_cast<cvx::tools::LabPicker&>(window);
        picker.LEdit().SetText("93");
        picker.aEdit().SetText("2");
        picker.lbEdit().SetText("-4");
        picker.OKButton().Push();
    });
    // OK copies the typed 93, 2 and -4 into fRefWhiteLab and into the editor's three fields, and
    // clears fUserCancel.
    editor->RefWhiteButton().Push();
    EXPECT_FALSE(editor->fUserCancel);
    EXPECT_EQ(editor->fRefWhiteLab, cvx::profiling::LabColor(93, 2, -4));
    EXPECT_EQ(editor->WL().Text(), "93");
    EXPECT_EQ(editor->Wa().Text(), "2");
    EXPECT_EQ(editor->Wb().Text(), "-4");

    editor->FinishedButton().Push();
    // Finished only closes the editor. The count reaches 0 and slot 0 empties after the deferred
    // deletions run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app.fNumInfoWindows, 0);
    EXPECT_EQ(cvx::tools::InfoWindow(0), nullptr);
}

}  // namespace
}  // namespace cvx::wizard::testing
