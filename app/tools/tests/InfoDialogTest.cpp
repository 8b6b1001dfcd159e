/*
 * Tests the Information window, which shows and edits a measurement file's header over four pages
 * and saves an edited copy. A test wizard supplies the colour picker and an optional profiling
 * job. The fixture installs it as the application's wizard and closes the windows afterwards. The
 * tests cover the first fill, stepping by arrow keys and popup with the hand-over to page 6,
 * target rows per template, Save As with its proposal, question and refusals, texts with line
 * breaks, a file in the older form, reference colours, page buttons, sliders and the drawing of
 * the pages.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <optional>

#include "InfoDialog.h"
#include "InfoDialogWizard.h"
#include "TextCatalogue.h"
#include "ToolsTestSupport.h"

namespace cvx::tools::testing {
namespace {

using cvx::profiling::RGBColor;

// The tools' test wizard with the editor's picker and profiling job: the
// picker confirms with the colour set in fPick or cancels without one; the
// job, when present, turns L into a grey.
class InfoTestWizard : public TestWizard, public InfoEditorWizard {
public:
    // Records each prompt and whether it was for the white. Without fPick it answers as a cancel
    // and leaves lab and rgb as they were.
    bool ZKPicker(const std::string& prompt, LabColor& lab, RGBColor& rgb, bool isWhite) override {
        fPrompts.push_back(prompt);
        fPickedWhite.push_back(isWhite);
        if (!fPick) return false;
        lab = fPick->first;
        rgb = fPick->second;
        return true;
    }
    bool HasProfilingJob() const override { return fHasJob; }
    // Without a job the conversion fails and rgb is left as it was.
    bool Lab2RGB(const LabColor& lab, RGBColor& rgb) override {
        if (!fHasJob) return false;
        // L* 50 gives 50 * 2.55 + 0.5 = 128.0, so grey 128, and L* 100 gives 255.
        const auto grey = static_cast<std::int64_t>(lab.L * 2.55f + 0.5f);
        rgb.Assign(grey, grey, grey);
        return true;
    }

    std::optional<std::pair<LabColor, RGBColor>> fPick;
    bool fHasJob = false;
    std::vector<std::string> fPrompts;
    std::vector<bool> fPickedWhite;
};

class InfoDialogTest : public ToolsTest {
protected:
    // One object serves as both info and wizard. The application owns it through
    // fProfilingMainDialog, where FindToolsWizard finds it.
    InfoDialogTest() {
        auto made = std::make_unique<InfoTestWizard>();
        info = made.get();
        wizard = made.get();
        app.fProfilingMainDialog = std::move(made);
    }
    // Closes the windows in slots 0 and 1 and releases them, so the next test starts with none
    // open.
    ~InfoDialogTest() override {
        for (int slot = 0; slot < 2; ++slot) {
            if (InfoDialog* w = InfoWindow(slot)) w->Close();
        }
        Flush();
    }

    // Closed windows are released once the event loop gets to them.
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Runs the Tools Info command. The new window sits in slot 0 when it is the only one.
    InfoDialog& Open() {
        cvx::tools::DoToolsInfo();
        InfoDialog* w = InfoWindow(0);
        EXPECT_NE(w, nullptr);
        return *w;
    }

    // A file with a header of its own: every text and slider set, and
    // distinct reference colours.
    std::filesystem::path WriteRich(const std::string& name, std::int64_t templateNumber = 2,
                                    std::int64_t contrast = -3) {
        // The header record is filled before WriteFile, so the file written next carries these
        // fields. The device name and template come from WriteFile's arguments.
        cvx::datafiles::XMLInfo& r = app.fXMLInfo->HeaderRecord();
        r.fColorant = "Pigment";
        r.fMediaSetting = "Premium Glossy";
        r.fDate = "1/2/26, 10:00";
        r.fUserName = "maria";
        r.fOSName = "Linux";
        r.fBrightnessSlider = 20;
        r.fContrastSlider = contrast;
        r.fSaturationSlider = 4;
        r.fRedSlider = -40;
        r.fGreenSlider = 7;
        r.fBlueSlider = 40;
        r.fVLBSlider = -15;
        r.fVLTSlider = 15;
        r.fRefWhiteLab = {95.46f, -0.72f, 2.31f};
        r.fRefBlackLab = {3.2f, -3.6f, 12.2f};
        return WriteFile(name, Ramp(125), templateNumber, "Epson " + name);
    }

    static std::vector<std::string> PatchLines(const std::filesystem::path& file) {
        std::vector<std::string> lines;
        for (const std::string& line : Lines(file)) {
            // Keeps the lines that begin with "<LabColor>".
            if (line.rfind("<LabColor>", 0) == 0) lines.push_back(line);
        }
        return lines;
    }

    // Sends a real key event to the given widget, as if typed.
    static void Key(QWidget& target, Qt::Key key) { QTest::keyClick(&target, key); }

    InfoTestWizard* info = nullptr;
};

TEST_F(InfoDialogTest, OpeningShowsTheFirstFileOnThePrinterPageWithoutMarkingItChanged) {
    WriteRich("Alpha.xml");
    WriteRich("Beta.xml");
    InfoDialog& w = Open();

    // The first editor is numbered 1 and counted as open.
    EXPECT_EQ(w.Title(), "Information #1");
    EXPECT_EQ(app.fNumInfoWindows, 1);
    EXPECT_TRUE(w.isVisible());
    // The window opens on page 0, the printer page, with only its button pressed.
    EXPECT_EQ(w.InfoPagePanel().Value(), 0);
    EXPECT_TRUE(w.PrinterButton().isChecked());
    EXPECT_FALSE(w.SlidersButton().isChecked() || w.UserButton().isChecked() || w.ColorButton().isChecked());
    ASSERT_EQ(w.InfoPopup().count(), 2);
    EXPECT_EQ(w.InfoPopup().RowText(0), "Alpha");
    EXPECT_EQ(w.XMLNameText().Text(), "Alpha.xml");
    EXPECT_EQ(w.PrintText().Text(), "Epson Alpha.xml");
    EXPECT_EQ(w.MediaSettingText().Text(), "Premium Glossy");
    EXPECT_EQ(w.UserText().Text(), "maria");
    EXPECT_EQ(w.OSText().Text(), "Linux");
    EXPECT_FALSE(w.fDirty) << "filling eight fields is no edit";

    // Sliders at their limits, each value label reading its value.
    struct SliderCase {
        InfoDialog::Slider& slider;
        cvx::fw::Label& label;
        int value, minimum, maximum;
    };
    const SliderCase sliders[] = {
        {w.BrightnessSlider(), w.BrightnessValue(), 20, -20, 20},
        {w.ContrastSlider(), w.ContrastValue(), -3, -20, 20},
        {w.RedSlider(), w.RedValue(), -40, -40, 40},
        {w.BlueSlider(), w.BlueValue(), 40, -40, 40},
        {w.ViewingLightBrightnessSlider(), w.VLBValue(), -15, -15, 15},
        {w.ViewingLightTempSlider(), w.VLCTValue(), 15, -15, 15},
    };
    for (const SliderCase& c : sliders) {
        EXPECT_EQ(c.slider.GetValue(), c.value) << c.slider.Name();
        EXPECT_EQ(c.slider.minimum(), c.minimum) << c.slider.Name();
        EXPECT_EQ(c.slider.maximum(), c.maximum) << c.slider.Name();
        EXPECT_EQ(c.label.Text(), std::to_string(c.value)) << c.label.Name();
    }

    // What the opening changed of the design.
    EXPECT_EQ(w.ViewingLightBrightnessText().Text().find("#1"), std::string::npos);
    EXPECT_NE(w.ViewingLightBrightnessText().Text().find("\u2122"), std::string::npos);
    EXPECT_NE(w.ViewLightTempText().Text().find("\u2122"), std::string::npos);
    EXPECT_EQ(w.CopyRefsButton().Caption(), "<-Copy");
    EXPECT_TRUE(w.CopyRefsButton().Visible() && w.CopyRefsButton().Enabled());
    EXPECT_TRUE(w.ResetButton().Visible() && w.ResetButton().Enabled());
    EXPECT_TRUE(w.RefWhiteButton().Enabled() && w.RefBlackButton().Enabled());
    // The file name, user and system fields are shown read-only, while the printer, media,
    // colorant, setting and date fields can be edited.
    for (cvx::fw::TextField* field : {&w.XMLNameText(), &w.UserText(), &w.OSText()}) {
        EXPECT_FALSE(field->Enabled()) << field->Name() << " is shown, not edited";
    }
    for (cvx::fw::TextField* field : {&w.PrintText(), &w.MediaText(), &w.ColorantText(), &w.MediaSettingText(),
                                      &w.DateText()}) {
        EXPECT_TRUE(field->Enabled()) << field->Name();
    }
    // These are controls of the shared design that the editor hides.
    for (std::string_view hidden : {"UseFolderButton", "UseFolderText", "ShowLabel", "ShowPopup", "BrightText"}) {
        EXPECT_FALSE(w.ControlByName(hidden)->Visible()) << hidden;
    }

    // Closing unregisters; the next editor is number 1 again.
    w.FinishedButton().Push();
    // The window is released only when the deferred delete is processed.
    Flush();
    EXPECT_EQ(app.fNumInfoWindows, 0);
    EXPECT_EQ(InfoWindow(0), nullptr);
    EXPECT_EQ(Open().Title(), "Information #1");
}

TEST_F(InfoDialogTest, WithNoFileTheWindowOpensDisabledAndTheArrowsReachTheField) {
    InfoDialog& w = Open();
    EXPECT_FALSE(w.InfoPagePanel().Enabled());
    EXPECT_FALSE(w.InfoPopup().Enabled());
    EXPECT_FALSE(w.SaveAsButton().Enabled());
    ASSERT_EQ(w.InfoPopup().count(), 1);
    EXPECT_EQ(w.InfoPopup().RowText(0), NVK_21_Strings::kNoDataFiles());
    for (cvx::fw::Label* value : {&w.WL(), &w.Wa(), &w.Wb(), &w.BL(), &w.MWL(), &w.MBb()}) {
        EXPECT_EQ(value->Text(), "????") << value->Name();
    }
    EXPECT_EQ(w.TargetPopup().count(), 0);
    // There are no target rows, and loading reports kInfoNoFile.
    EXPECT_EQ(w.DoPopulateFrom(), kInfoNoFile);
    // Characters 31 and 30 are the down and up arrows, as the stepping test shows, and with no
    // file neither is handled.
    EXPECT_FALSE(w.DoHandleArrowKeys(std::string(1, char(31))));
    EXPECT_FALSE(w.DoHandleArrowKeys(std::string(1, char(30))));
}

TEST(InfoTargetRows, EachTemplateShowsItsChartKind) {
    struct Case {
        std::int64_t templateNumber;
        std::vector<std::string> rows;
        int selected;
        bool changeable;
    };
    const Case cases[] = {
        {1, {"150 patches on 1 sheet"}, 0, false},
        {2, {"225 patches on 1 sheet"}, 0, false},
        {3,
         {"729 patches on 3 sheets, for smaller-sized paper", "729 patches on 1 sheet, for larger roll or cut-sheet paper"},
         0,
         true},
        {4,
         {"729 patches on 3 sheets, for smaller-sized paper", "729 patches on 1 sheet, for larger roll or cut-sheet paper"},
         1,
         true},
        {7, {"Extended Grays"}, 0, false},
        {10, {"225 patches on 2 sheets"}, 0, false},
        {12, {"729 patches plus Extended Grays, on 9 sheets"}, 0, false},
        {0, {"????"}, 0, false},
        {6, {"????"}, 0, false},
        {13, {"????"}, 0, false},
        {-2, {"????"}, 0, false},
    };
    for (const Case& c : cases) {
        const TargetRows t = TargetRowsFor(c.templateNumber);
        EXPECT_EQ(t.rows, c.rows) << c.templateNumber;
        EXPECT_EQ(t.selected, c.selected) << c.templateNumber;
        EXPECT_EQ(t.changeable, c.changeable) << c.templateNumber;
    }
}

// Only a three-letter extension is cut, in any letter case. "Chart.tiff" stays whole, ".xm" has
// only two letters after its dot, and "a.b.xml" loses only the last part.
TEST(InfoSaveProposal, AThreeLetterExtensionIsCutOff) {
    const std::pair<std::string, std::string> cases[] = {
        {"Proof 1.xml", "Proof 1"}, {"Run.XML", "Run"},     {"Chart.tiff", "Chart.tiff"},
        {"abc", "abc"},             {".xm", ".xm"},         {"a.b.xml", "a.b"},
    };
    for (const auto& [name, proposal] : cases) EXPECT_EQ(InfoSaveProposal(name), proposal) << name;
}

TEST_F(InfoDialogTest, ArrowKeysStepThroughTheFilesAndTheWizardsFilePageFollows) {
    WriteRich("A.xml");
    WriteRich("B.xml", 2, 9);
    WriteRich("C.xml");
    InfoDialog& w = Open();
    // The text edited in the focused field is dropped when the arrow moves to the next file.
    w.PrintText().setFocus();
    w.PrintText().SetText("edited");

    Key(w.PrintText(), Qt::Key_Down);
    EXPECT_EQ(w.fMyDataFilesIndex, 1);
    EXPECT_EQ(w.InfoPopup().ListIndex(), 1);
    EXPECT_EQ(w.XMLNameText().Text(), "B.xml");
    EXPECT_EQ(w.PrintText().Text(), "Epson B.xml") << "the arrow was not typed and the edit was dropped";
    // B was written with a contrast of 9.
    EXPECT_EQ(w.ContrastSlider().GetValue(), 9) << "each file shows its own adjustment values";

    Key(w.MediaText(), Qt::Key_Down);
    // A second down at the last file keeps C.
    Key(w.MediaText(), Qt::Key_Down);  // at the last file: nothing more
    EXPECT_EQ(w.fMyDataFilesIndex, 2);
    EXPECT_EQ(w.XMLNameText().Text(), "C.xml");
    EXPECT_EQ(w.ContrastSlider().GetValue(), -3);
    EXPECT_TRUE(wizard->fHandedOver.empty()) << "the wizard is not on its file page";

    // On the wizard's file page every step hands the shown file over, also
    // at either end.
    wizard->fPage = 6;
    // Down at the last file still hands C over.
    EXPECT_TRUE(w.DoHandleArrowKeys(std::string(1, char(31))));
    Key(w.DateText(), Qt::Key_Up);
    Key(w.DateText(), Qt::Key_Up);
    EXPECT_TRUE(w.DoHandleArrowKeys(std::string(1, char(30))));
    EXPECT_EQ(w.XMLNameText().Text(), "A.xml");
    // C comes from the down at the end, B and A from the ups, and A again from the up at the
    // start. Each hand-over refreshes the wizard.
    EXPECT_EQ(wizard->fHandedOver, (std::vector<std::string>{"C", "B", "A", "A"}));
    EXPECT_EQ(wizard->fRefreshes, 4);

    // Other keys are typed into the field.
    EXPECT_FALSE(w.DoHandleArrowKeys("x"));
    EXPECT_FALSE(w.DoHandleArrowKeys(std::string(1, char(28))));
    w.MediaText().SetText("");
    Key(w.MediaText(), Qt::Key_Q);
    EXPECT_EQ(w.MediaText().Text(), "q");

    // Choosing a row in the popup shows it and hands it over as well.
    w.InfoPopup().SetListIndex(2);
    EXPECT_EQ(w.XMLNameText().Text(), "C.xml");
    // The popup choice hands C over as well.
    EXPECT_EQ(wizard->fHandedOver.back(), "C");
}

TEST_F(InfoDialogTest, AFileDeletedAfterListingLeavesThePagesShowingThePreviousFile) {
    WriteRich("Keep.xml");
    const std::filesystem::path gone = WriteRich("Lost.xml");
    InfoDialog& w = Open();
    std::filesystem::remove(gone);
    // Choosing the deleted file's row moves the index, but loading fails and the fields keep
    // showing Keep.xml.
    w.InfoPopup().SetListIndex(1);
    EXPECT_EQ(w.fMyDataFilesIndex, 1);
    EXPECT_EQ(w.XMLNameText().Text(), "Keep.xml");
    EXPECT_EQ(w.DoPopulateFrom(), kInfoNoFile);
    EXPECT_FALSE(w.fPopulating) << "a failed load must not keep edits from being marked";
    w.PrintText().SetText("typed");
    // Edits made after the failed load mark the window changed.
    EXPECT_TRUE(w.fDirty);

    // Save As of the missing file reports -1 and writes nothing.
    std::string alert;
    AnswerPrompt(nullptr, "Copy");
    AnswerAlert(&alert);
    // The prompt is answered with "Copy". Save As of the missing file raises an alert that carries
    // -1.
    w.SaveAsButton().Push();
    EXPECT_NE(alert.find("-1"), std::string::npos) << alert;
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Copy.xml"));
    EXPECT_EQ(w.InfoPopup().count(), 2) << "the list is not rebuilt";
}

TEST_F(InfoDialogTest, SaveAsWritesTheEditedHeaderWithTheSourcesOwnMeasurements) {
    const std::filesystem::path source = WriteRich("Source.xml", 3);
    WriteRich("Zeta.xml");
    const std::string sourceBytes = Slurp(source);
    // With a job, the swatches get the grey of their L*.
    info->fHasJob = true;
    InfoDialog& w = Open();

    w.PrintText().SetText("Lumora 9000");
    w.MediaText().SetText("Baryta");
    w.ColorantText().SetText("Dye");
    w.MediaSettingText().SetText("*Matte*");
    w.DateText().SetText("");
    // Each slider gets its own value, alternating in sign, so a mix-up shows as a mismatch.
    const int values[] = {1, -2, 3, -4, 5, -6, 7, -8};
    std::vector<InfoDialog::Slider*> sliders = {&w.BrightnessSlider(), &w.ContrastSlider(), &w.SaturationSlider(),
                                                &w.RedSlider(),        &w.GreenSlider(),    &w.BlueSlider(),
                                                &w.ViewingLightBrightnessSlider(), &w.ViewingLightTempSlider()};
    for (std::size_t i = 0; i < sliders.size(); ++i) sliders[i]->setValue(values[i]);
    // Row 1 of template 3's 729-patch rows is the one-sheet layout, which is saved as template 4.
    w.TargetPopup().SetListIndex(1);
    info->fPick = {{{97.0f, 1.0f, -2.0f}, {250, 250, 250}}};
    // A confirmed pick returns false, while a cancel returns true.
    EXPECT_FALSE(w.DoSelectReferenceColor(true));
    info->fPick = {{{1.0f, 0.5f, 0.25f}, {3, 3, 3}}};
    EXPECT_FALSE(w.DoSelectReferenceColor(false));

    std::string proposed;
    AnswerPrompt(&proposed, "Edited");
    w.SaveAsButton().Push();
    // The proposal is the source's name less ".xml".
    EXPECT_EQ(proposed, "Source");

    const std::filesystem::path copy = Folder() / "Edited.xml";
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(Slurp(source), sourceBytes) << "the source file is left as it was";
    EXPECT_EQ(PatchLines(copy), PatchLines(source)) << "the measurements are the source's, line for line";
    EXPECT_EQ(PatchLines(copy).size(), 125u);
    // The first patch line starts with its number, 1, and a tab.
    EXPECT_EQ(PatchLines(copy).front().substr(0, 12), "<LabColor>1\t") << "patches count from 1";

    // The copy reads back with every edit.
    ReadValues(copy);
    const cvx::datafiles::XMLInfo& r = app.fXMLInfo->HeaderRecord();
    EXPECT_EQ(r.fDeviceName, "Lumora 9000");
    EXPECT_EQ(r.fMediaType, "Baryta");
    EXPECT_EQ(r.fColorant, "Dye");
    EXPECT_EQ(r.fMediaSetting, "*Matte*");
    EXPECT_EQ(r.fDate, "");
    EXPECT_EQ(r.fTemplate, 4) << "row 1 of a 729-patch file is the one-sheet layout";
    const std::int64_t read[] = {r.fBrightnessSlider, r.fContrastSlider, r.fSaturationSlider, r.fRedSlider,
                                 r.fGreenSlider,      r.fBlueSlider,     r.fVLBSlider,        r.fVLTSlider};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(read[i], values[i]) << i;
    EXPECT_EQ(r.fRefWhiteLab, LabColor(97.0f, 1.0f, -2.0f));
    EXPECT_EQ(r.fRefBlackLab, LabColor(1.0f, 0.5f, 0.25f));
    EXPECT_EQ(r.fUserName, "maria") << "locked fields reach the copy unchanged";
    EXPECT_EQ(r.fOSName, "Linux");

    // The list now shows the copy, loaded.
    EXPECT_EQ(w.InfoPopup().RowText(w.InfoPopup().ListIndex()), "Edited");
    EXPECT_EQ(w.XMLNameText().Text(), "Edited.xml");
    // The target row is read back from template 4.
    EXPECT_EQ(w.TargetPopup().ListIndex(), 1);
}

// Each refused Save As: the loader's alert where it has one, then the code
// in the Save As alert; no copy written, nothing deleted, the list as it was.
TEST_F(InfoDialogTest, EachRefusedSaveAsAlertsItsCodeAndWritesNothing) {
    const std::filesystem::path source = WriteRich("Source.xml");
    WriteRich("Zeta.xml");
    // The cases are: -1, the source removed; -2, no job made; -3, the source cut before its
    // patches, with the loader's alert first; -4, a job without patches; -5, a folder named
    // Copy.xml, which brings up the replace question before the write fails.
    const RefusalCase cases[] = {
        {kInfoNoFile, [&] { std::filesystem::remove(source); }, {"Unexpected error -1 while exporting!"}},
        {kInfoNoJob, [&] { parts->fJobs = [](int) { return nullptr; }; }, {"Unexpected error -2 while exporting!"}},
        {kInfoNotLoaded, [&] { CutBeforePatches(source); },
         {ReadingAlert("Source.xml"), "Unexpected error -3 while exporting!"}},
        {kInfoNoPatches, [&] { parts->fJobs = [](int) { return std::make_unique<NoPatchJob>(); }; },
         {"Unexpected error -4 while exporting!"}},
        {kInfoNotWritten, [&] { std::filesystem::create_directory(Folder() / "Copy.xml"); },
         {ReplaceQuestion("Copy.xml"), "Unexpected error -5 while exporting!"}},
    };
    InfoDialog& w = Open();
    // The edit is made once, before the cases, and must survive each refusal.
    w.PrintText().SetText("Edited");
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.code);
        // The source is rewritten each round, since the -1 and -3 cases remove it or cut it.
        WriteRich("Source.xml");
        parts->fJobs = nullptr;
        c.provoke();
        // Whether the source exists is taken after the provoking action, because the -1 case
        // removes it.
        const bool present = std::filesystem::exists(source);
        const std::string before = present ? Slurp(source) : std::string();
        // The prompt is answered with "Copy", and then the expected alerts are collected.
        EXPECT_EQ(AlertsAfterPrompt("Copy", c.alerts.size(), [&] { w.SaveAsButton().Push(); }), c.alerts);
        EXPECT_FALSE(std::filesystem::is_regular_file(Folder() / "Copy.xml"));
        EXPECT_EQ(std::filesystem::exists(source), present);
        if (present) {
            EXPECT_EQ(Slurp(source), before) << "the source is left as it was";
        }
        EXPECT_EQ(w.InfoPopup().count(), 2) << "the list is not rebuilt";
        EXPECT_EQ(w.XMLNameText().Text(), "Source.xml");
        EXPECT_EQ(w.PrintText().Text(), "Edited") << "the edits stay in the window";
        std::filesystem::remove(Folder() / "Copy.xml");
    }
}

TEST_F(InfoDialogTest, TextsWithLineBreaksOrOfGreatLengthAreSavedByTheFileRules) {
    WriteRich("Long.xml");
    InfoDialog& w = Open();
    const std::string longText(3000, 'x');
    struct Case {
        cvx::fw::TextField& field;
        std::string typed;
        std::string saved;
    };
    const Case cases[] = {
        {w.PrintText(), "two\nlines", "two lines"},
        {w.MediaText(), "cr\r\nlf", "cr  lf"},
        {w.ColorantText(), longText, longText},
    };
    // A line edit drops line breaks itself; the text is set as the window
    // would receive it pasted, through the model.
    for (const Case& c : cases) c.field.QLineEdit::setText(QString::fromStdString(c.typed));
    AnswerPrompt(nullptr, "Wrapped");
    w.SaveAsButton().Push();
    const std::filesystem::path copy = Folder() / "Wrapped.xml";
    ASSERT_TRUE(std::filesystem::exists(copy));
    // The copy has as many lines as the source.
    const std::size_t lines = Lines(copy).size();
    EXPECT_EQ(lines, Lines(Folder() / "Long.xml").size()) << "no value spills onto a line of its own";
    ReadValues(copy);
    const cvx::datafiles::XMLInfo& r = app.fXMLInfo->HeaderRecord();
    const std::string saved[] = {r.fDeviceName, r.fMediaType, r.fColorant};
    // Each CR and each LF becomes one space, so "cr\r\nlf" is saved as "cr  lf" with two spaces.
    // The 3000-character text is saved whole.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string typed = cases[i].field.Text();
        std::string expected = typed;
        for (char& ch : expected) {
            if (ch == '\n' || ch == '\r') ch = ' ';
        }
        EXPECT_EQ(saved[i], expected) << cases[i].field.Name();
    }
    EXPECT_EQ(r.fDeviceName, "two lines");
    EXPECT_EQ(r.fMediaType, "cr  lf");
    EXPECT_EQ(r.fColorant, longText);
}

TEST_F(InfoDialogTest, ACopyOntoAnExistingNameAsksFirst) {
    WriteRich("Mine.xml");
    const std::filesystem::path theirs = WriteRich("Theirs.xml");
    const std::string before = Slurp(theirs);
    InfoDialog& w = Open();
    w.PrintText().SetText("Replacement");

    struct Case {
        std::string typed;
        bool confirm;
        bool replaced;
    };
    // Typed with or without ".xml", the name is Theirs.xml. The first two answers are declined and
    // the third is confirmed.
    const Case cases[] = {{"Theirs", false, false}, {"Theirs.xml", false, false}, {"Theirs", true, true}};
    for (const Case& c : cases) {
        std::string question;
        AnswerPrompt(nullptr, c.typed);
        AnswerAlert(&question, c.confirm);
        w.SaveAsButton().Push();
        EXPECT_NE(question.find("already exists"), std::string::npos) << c.typed << ": " << question;
        EXPECT_EQ(Slurp(theirs) == before, !c.replaced) << c.typed;
        // A ".xml" already present is not appended again.
        EXPECT_FALSE(std::filesystem::exists(Folder() / "Theirs.xml.xml"));
    }
    // Theirs now holds the edited header.
    ReadValues(theirs);
    EXPECT_EQ(app.fXMLInfo->HeaderRecord().fDeviceName, "Replacement");

    // A name with another extension is written with ".xml" added; that name
    // is asked about before it is replaced.
    const std::filesystem::path run = WriteRich("Run.txt.xml");
    const std::string runBefore = Slurp(run);
    std::string question;
    AnswerPrompt(nullptr, "Run.txt");
    AnswerAlert(&question, false);
    w.SaveAsButton().Push();
    EXPECT_NE(question.find("Run.txt.xml"), std::string::npos) << question;
    EXPECT_EQ(Slurp(run), runBefore);

    // Cancelling the name prompt writes nothing.
    const auto count = std::distance(std::filesystem::directory_iterator(Folder()), {});
    AnswerPrompt(nullptr, "", false);
    w.SaveAsButton().Push();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), count);
}

TEST_F(InfoDialogTest, AcceptingTheProposedNameReplacesTheSourceOnlyAfterTheQuestion) {
    const std::filesystem::path source = WriteRich("Mine.xml");
    const std::string before = Slurp(source);
    InfoDialog& w = Open();
    w.ColorantText().SetText("Refilled");
    // The question is declined first, then confirmed. The empty answer keeps the proposal "Mine",
    // which names the source itself.
    for (const bool confirm : {false, true}) {
        std::string question;
        AnswerPrompt(nullptr, "");
        AnswerAlert(&question, confirm);
        w.SaveAsButton().Push();
        EXPECT_NE(question.find("Mine.xml"), std::string::npos) << question;
        EXPECT_EQ(Slurp(source) == before, !confirm);
    }
    EXPECT_EQ(PatchLines(source), PatchLines(Folder() / "Mine.xml"));
    std::vector<std::string> beforeLines;
    {
        // Collects the patch lines of the source as it was before, for comparison with the
        // replaced file.
        std::istringstream in(before);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("<LabColor>", 0) == 0) beforeLines.push_back(line);
        }
    }
    EXPECT_EQ(PatchLines(source), beforeLines) << "the measurements are kept";
    // The replaced file reads back whole, its fingerprint matching.
    ASSERT_EQ(ReadValues(source).size(), 125u);
    // The edited colorant reads back.
    EXPECT_EQ(app.fXMLInfo->HeaderRecord().fColorant, "Refilled");
    EXPECT_EQ(w.XMLNameText().Text(), "Mine.xml");
}

TEST_F(InfoDialogTest, AFileInTheOlderDecimalFormIsAnnouncedRewrittenAndShown) {
    // Builds a file marked version 1.0.1 with one decimal-form patch line for each of its 125
    // patches.
    std::string text = "<?xml version=\"1.0\" standalone=\"yes\"?>\n<CurrentVersion>1.0.1</CurrentVersion>\n"
                       "<Description>older</Description>\n<NumVals>125</NumVals>\n<Printer>R2400</Printer>\n"
                       "<MediaType>Velvet</MediaType>\n<Colorant>K3</Colorant>\n<MediaSetting>Velvet</MediaSetting>\n"
                       "<Date>3/4/09</Date>\n<Target>2</Target>\n<ProfileName>R2400</ProfileName>\n"
                       "<ProfileGenerated>False</ProfileGenerated>\n<ProfileEdited>False</ProfileEdited>\n"
                       "<ProfileLocation>1</ProfileLocation>\n<Precision>0</Precision>\n<ShowEdits>False</ShowEdits>\n"
                       "<BrightnessSlider>-4</BrightnessSlider>\n<ContrastSlider>6</ContrastSlider>\n"
                       "<SaturationSlider>2</SaturationSlider>\n<RedSlider>0</RedSlider>\n"
                       "<GreenSlider>-10</GreenSlider>\n<BlueSlider>10</BlueSlider>\n"
                       "<ViewingLightBrightness>3</ViewingLightBrightness>\n"
                       "<ViewingLightColorTemperature>-3</ViewingLightColorTemperature>\n";
    for (int i = 0; i < 125; ++i) text += "<LabColor>50.25\t-1.50\t2.75</LabColor>\n";
    const std::filesystem::path older = Folder() / "Older.xml";
    std::ofstream(older, std::ios::binary) << text;

    std::string warning;
    // Opening shows a warning about the older form, which is answered here.
    AnswerAlert(&warning);
    InfoDialog& w = Open();
    EXPECT_NE(warning.find("older"), std::string::npos) << warning;
    EXPECT_EQ(w.PrintText().Text(), "R2400");
    EXPECT_EQ(w.ContrastSlider().GetValue(), 6);
    EXPECT_NE(Slurp(older).find("<CurrentVersion>1.0.2</CurrentVersion>"), std::string::npos)
        << "rewritten in the current form";
    // Every patch's a* is -1.50, which is shown rounded as -2.
    EXPECT_EQ(w.MWa().Text(), "-2");
}

TEST_F(InfoDialogTest, ReferenceColoursArePickedCopiedAndShownRounded) {
    WriteRich("Colours.xml");
    InfoDialog& w = Open();
    // The header's references, rounded to whole numbers.
    EXPECT_EQ(w.WL().Text(), "95");
    EXPECT_EQ(w.Wa().Text(), "-1");
    EXPECT_EQ(w.Wb().Text(), "2");
    EXPECT_EQ(w.Ba().Text(), "-4");
    EXPECT_EQ(w.Bb().Text(), "12");
    EXPECT_EQ(w.RefWhitePatch().FillColor, cvx::fw::Rgb(255, 255, 255)) << "no job: the swatch stays white";

    // A value that rounds to nought shows 0, not a gap.
    info->fPick = {{{0.3f, -0.2f, 0.0f}, {0, 0, 0}}};
    w.RefBlackButton().Push();
    // -0.2 rounds to nought and shows "0", not "-0".
    EXPECT_EQ(w.BL().Text() + " " + w.Ba().Text() + " " + w.Bb().Text(), "0 0 0");
    info->fPick.reset();

    // Cancel leaves everything and reports the cancel.
    EXPECT_TRUE(w.DoSelectReferenceColor(true));
    EXPECT_TRUE(w.fUserCancel);
    // The white reference keeps the file's value.
    EXPECT_EQ(w.fRefWhiteLab, LabColor(95.46f, -0.72f, 2.31f));
    EXPECT_EQ(w.WL().Text(), "95");
    EXPECT_EQ(info->fPrompts.back(), NVK_21_Strings::kProfilingRefWhite());

    // A click on the black swatch opens the picker for the black; OK shows it.
    info->fPick = {{{99.51f, 0.0f, -7.6f}, {10, 20, 30}}};
    QTest::mouseClick(&w.RefBlackPatch(), Qt::LeftButton);
    EXPECT_FALSE(w.fUserCancel);
    EXPECT_FALSE(info->fPickedWhite.back());
    EXPECT_EQ(info->fPrompts.back(), NVK_21_Strings::kProfilingRefBlack());
    // 99.51 shows as 100 and -7.6 as -8, and the picker's rgb colours the swatch.
    EXPECT_EQ(w.BL().Text(), "100");
    EXPECT_EQ(w.Bb().Text(), "-8");
    EXPECT_EQ(w.RefBlackPatch().FillColor, cvx::fw::Rgb(10, 20, 30));

    // A measured swatch opens no picker.
    const std::size_t picks = info->fPrompts.size();
    QTest::mouseClick(&w.MeasWhitePatch(), Qt::LeftButton);
    EXPECT_EQ(info->fPrompts.size(), picks);

    // Copy without the wizard's job changes nothing; with it the measured
    // colours become the references.
    const LabColor black = w.fRefBlackLab;
    // Copy needs the wizard's job, so without it the references stay.
    w.CopyRefsButton().Push();
    EXPECT_EQ(w.fRefBlackLab, black);
    info->fHasJob = true;
    w.CopyRefsButton().Push();
    EXPECT_EQ(w.fRefWhiteLab, w.fMeasWhiteLab);
    EXPECT_EQ(w.fRefBlackLab, w.fMeasBlackLab);
    EXPECT_EQ(w.WL().Text(), w.MWL().Text());
    // The copied white's swatch uses the job's grey: L* times 2.55, plus 0.5, cut to a whole
    // number.
    const auto grey = static_cast<int>(w.fMeasWhiteLab.L * 2.55f + 0.5f);
    EXPECT_EQ(w.RefWhitePatch().FillColor, cvx::fw::Rgb(grey, grey, grey));
    // Copying the measured colours does not mark the window changed.
    EXPECT_FALSE(w.fDirty);
}

TEST_F(InfoDialogTest, PageButtonsShowTheirPageAndKeepOneButtonPressed) {
    WriteRich("Pages.xml");
    InfoDialog& w = Open();
    struct Step {
        cvx::fw::BevelButton& button;
        int page;
    };
    // Colour is clicked twice in a row: a second click on the pressed button keeps it pressed and
    // its page shown.
    const Step steps[] = {{w.ColorButton(), 3}, {w.ColorButton(), 3}, {w.SlidersButton(), 1},
                          {w.UserButton(), 2},  {w.PrinterButton(), 0}};
    for (const Step& s : steps) {
        QTest::mouseClick(&s.button, Qt::LeftButton);
        EXPECT_EQ(w.InfoPagePanel().Value(), s.page) << s.button.Name();
        EXPECT_EQ(w.fInfoButton, s.page);
        // Counts the pressed buttons, which must be exactly one after each click.
        int pressed = 0;
        for (cvx::fw::BevelButton* b : {&w.PrinterButton(), &w.SlidersButton(), &w.UserButton(), &w.ColorButton()}) {
            pressed += b->isChecked() ? 1 : 0;
        }
        EXPECT_EQ(pressed, 1) << s.button.Name();
        EXPECT_TRUE(s.button.isChecked()) << s.button.Name();
    }
}

TEST_F(InfoDialogTest, SliderPressesMarkTheWindowChangedAndResetPutsAllToNought) {
    WriteRich("Sliders.xml");
    InfoDialog& w = Open();
    // Turning to the sliders page marks nothing changed.
    w.SlidersButton().Push();
    EXPECT_FALSE(w.fDirty);
    // A press and release on the slider's track at x 80 marks the window changed.
    QTest::mousePress(&w.SaturationSlider(), Qt::LeftButton, {}, QPoint(80, 8));
    QTest::mouseRelease(&w.SaturationSlider(), Qt::LeftButton, {}, QPoint(80, 8));
    EXPECT_TRUE(w.fDirty);

    const std::string media = w.MediaText().Text();
    // Reset puts each slider and its label to 0 and centres the label over its slider to within a
    // pixel. The texts are left as they were.
    w.ResetButton().Push();
    for (InfoDialog::Slider* s : {&w.BrightnessSlider(), &w.RedSlider(), &w.ViewingLightTempSlider()}) {
        EXPECT_EQ(s->GetValue(), 0) << s->Name();
        const cvx::fw::Label& label = *s->ValueLabel();
        EXPECT_EQ(label.Text(), "0");
        EXPECT_NEAR(label.Left() + label.Width() / 2.0, s->Left() + s->Width() / 2.0, 1.0) << s->Name();
    }
    EXPECT_EQ(w.MediaText().Text(), media);
}

TEST_F(InfoDialogTest, TheFourPagesAreDrawn) {
    // Template 3 gives the target popup both 729-patch rows to draw.
    WriteRich("Drawn.xml", 3);
    info->fHasJob = true;
    InfoDialog& w = Open();
    const std::pair<cvx::fw::BevelButton*, const char*> pages[] = {{&w.PrinterButton(), "InfoDialogPrinterPage"},
                                                                   {&w.SlidersButton(), "InfoDialogSlidersPage"},
                                                                   {&w.UserButton(), "InfoDialogUserPage"},
                                                                   {&w.ColorButton(), "InfoDialogColorPage"}};
    for (const auto& [button, name] : pages) {
        button->Push();
        // Render draws the window under the page's name.
        Render(w, name);
    }
    for (int page = 0; page < 4; ++page) {
        // DoUpdateInfoButtons with a page number shows that page of the panel.
        w.DoUpdateInfoButtons(page, false);
        QWidget* shown = w.InfoPagePanel().Page(page);
        EXPECT_TRUE(shown->isVisible()) << page;
    }
}

}  // namespace
}  // namespace cvx::tools::testing
