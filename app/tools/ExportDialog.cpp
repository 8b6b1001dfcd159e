/*
 * Lays out and drives the export dialog, which writes one measurement file's values to a text file
 * in Lab or density form, optionally with line numbers. Event_Open fills ExportPopup and restores
 * the last kind from fSettings.fExportType; clicks on the three labels act on their radio button
 * or check box. OKButton_Action passes RunOK a proposed .txt name, the export folder and
 * callbacks, RunOK runs DoExport with the chosen name, and on success the kind and name are saved
 * for the next opening.
 */
#include "ExportDialog.h"

#include "Corvex3PrintApp.h"
#include "MeasurementTextExport.h"
#include "SaveNamePrompts.h"
#include "TextCatalogue.h"
#include "TextMatching.h"

using namespace cvx::fw;
using namespace cvx::dialogs;

namespace {

const WindowDesign kDesign = cvx::tools::ToolDialogDesign(536, 297);

const Text kHuhRow[] = {NVK_21_Strings::kHuh};

// The radio buttons and check box carry no text; the labels beside them hold it, which is why the
// label clicks are bound to handlers below.
const ControlDesign kControls[] = {
    {.name = "GroupBox1", .kind = ControlKind::GroupBox, .bounds = {128, 139, 361, 46}, .tabIndex = 0,
     .fontSize = 12},
    {.name = "LabRadio", .kind = ControlKind::RadioButton, .parent = "GroupBox1", .bounds = {288, 152, 18, 20},
     .tabIndex = 1},
    {.name = "StaticText1", .kind = ControlKind::Label, .parent = "GroupBox1", .bounds = {134, 152, 142, 20},
     .tabIndex = 2, .text = NVK_21_Strings::kExportTo, .fontSize = 12, .textColor = kLabelColor,
     .align = Align::Center, .transparent = true},
    {.name = "DensityRadio", .kind = ControlKind::RadioButton, .parent = "GroupBox1",
     .bounds = {373, 152, 18, 20}, .tabIndex = 3},
    {.name = "LabText", .kind = ControlKind::Label, .parent = "GroupBox1", .bounds = {311, 153, 50, 19},
     .tabIndex = 4, .text = NVK_21_Strings::kLab, .fontSize = 12, .textColor = kLabelColor, .align = Align::Left,
     .transparent = true},
    {.name = "DensityText", .kind = ControlKind::Label, .parent = "GroupBox1", .bounds = {396, 153, 80, 19},
     .tabIndex = 5, .text = NVK_21_Strings::kDensity, .fontSize = 12, .textColor = kLabelColor,
     .align = Align::Left, .transparent = true},
    LozengeCanvas("AlertCanvas", 34, 30, 6),
    {.name = "AlertText", .kind = ControlKind::Label, .bounds = {125, 30, 380, 50}, .tabIndex = 7,
     .text = NVK_21_Strings::kExportPrompt, .textColor = kLabelColor, .align = Align::Left, .multiline = true,
     .transparent = true},
    {.name = "OKButton", .kind = ControlKind::PushButton, .bounds = {344, 250, 99, 22}, .tabIndex = 8,
     .text = NVK_21_Strings::kOK},
    {.name = "CancelButton", .kind = ControlKind::PushButton, .bounds = {221, 250, 99, 22}, .tabIndex = 9,
     .text = NVK_21_Strings::kCancel},
    {.name = "ExportPopup", .kind = ControlKind::PopupMenu, .bounds = {125, 89, 369, 20}, .tabIndex = 10,
     .rows = kHuhRow},
    {.name = "LineNumbersBox", .kind = ControlKind::CheckBox, .bounds = {128, 210, 18, 19}, .tabIndex = 11,
     .fontSize = 12},
    {.name = "LineNumbersText", .kind = ControlKind::Label, .bounds = {152, 209, 325, 19}, .tabIndex = 12,
     .text = NVK_21_Strings::k122UseLineNumbers, .textColor = kLabelColor, .align = Align::Left,
     .transparent = true},
};

const HandlerBinding<ExportDialog> kHandlers[] = {
    CVX_HANDLER(ExportDialog, OKButton, Action),
    CVX_HANDLER(ExportDialog, CancelButton, Action),
    CVX_HANDLER(ExportDialog, ExportPopup, Change),
    CVX_HANDLER(ExportDialog, LabText, MouseDown),
    CVX_HANDLER(ExportDialog, DensityText, MouseDown),
    CVX_HANDLER(ExportDialog, LineNumbersText, MouseDown),
};

}  // namespace

std::span<const ControlDesign> ExportDialog::ControlDesigns() { return kControls; }

ExportDialog::ExportDialog() { Create<ExportDialog>(kDesign, kControls, kHandlers); }

void ExportDialog::Event_Open() {
    OpenFrame(NVK_21_Strings::kExport());
    const std::int64_t n = Wizard().DoBuildXMLFilesPopup(false, ExportPopup(), fMyDataFiles, fMyNumDataFiles,
                                                         fMyDataFilesIndex, -1, -1, false, false);
    fDataFileIndex = PageSixRow(n, 0);
    ExportPopup().SetListIndex(static_cast<int>(fDataFileIndex));
    // A saved kind sets a radio only when it is 0 or 1; any other value leaves both unset.
    if (n >= 1) {
        const std::int64_t kind = App().fSettings.fExportType;
        if (kind == 0) LabRadio().SetValue(true);
        if (kind == 1) DensityRadio().SetValue(true);
    } else {
        ExportPopup().SetEnabled(false);
        OKButton().SetEnabled(false);
    }
    Show();
}

void ExportDialog::ExportPopup_Change() {
    const int row = ExportPopup().ListIndex();
    // Ignores no selection, the current row and rows past the data files, so page six hears only
    // of real changes.
    if (row < 0 || row == fDataFileIndex || row >= fMyNumDataFiles) return;
    fDataFileIndex = row;
    HandToPageSix(ExportPopup().RowText(row));
}

// Clicking the label selects its radio; the click position is ignored.
bool ExportDialog::LabText_MouseDown(int, int) {
    LabRadio().SetValue(true);
    return false;
}

bool ExportDialog::DensityText_MouseDown(int, int) {
    DensityRadio().SetValue(true);
    return false;
}

bool ExportDialog::LineNumbersText_MouseDown(int, int) {
    // Toggles, so each click on the label flips line numbers on or off.
    LineNumbersBox().SetValue(!LineNumbersBox().Value());
    return false;
}

void ExportDialog::OKButton_Action() {
    const std::filesystem::path chosen = cvx::tools::EntryFile(fMyDataFiles, fDataFileIndex);
    // The proposal already carries the .txt extension, which .extension also passes to RunOK.
    const std::string proposal = cvx::tools::ProposeOutputName(chosen.filename().string(), Title()) +
                                 NVK_21_Strings::kExtensionTxt();
    RunOK({.proposal = proposal,
           .prompt = cvx::datafiles::SaveNamePrompt::Export,
           .extension = NVK_21_Strings::kExtensionTxt(),
           .folder = App().fXMLInfo->ExportFolder(),
           .operation = [this](const std::string& name) { return DoExport(name); },
           .failureText =
               [this](std::int64_t code, const std::string& name) {
                   // #1 gets the code, #2 the text of the label beside the chosen radio, #3 the
                   // name: code -3 with density chosen puts DensityText's text in #2.
                   std::string text = NVK_21_Strings::kErrExporting();
                   text = cvx::datafiles::text::ReplaceAll(text, "#1", std::to_string(code));
                   text = cvx::datafiles::text::ReplaceAll(text, "#2",
                                                     LabRadio().Value() ? LabText().Text() : DensityText().Text());
                   return cvx::datafiles::text::ReplaceAll(text, "#3", name);
               },
           .onSuccess =
               [this](const std::string& name) {
                   // 0 is stored for Lab and 1 for density, the values Event_Open reads back.
                   App().fSettings.fExportType = LabRadio().Value() ? 0 : 1;
                   App().fSettings.fLastExportName = name;
               }});
}

std::int64_t ExportDialog::DoExport(const std::string& name) {
    cvx::datafiles::MeasurementJob& job = cvx::fw::Deref(Wizard().ProfilingJob());
    // Density and line numbers are read from the controls when the export runs, not when OK was
    // pressed.
    return cvx::tools::ExportMeasurementValues(job, cvx::tools::EntryFile(fMyDataFiles, fDataFileIndex),
                                               App().fXMLInfo->ExportFolder(), name,
                                               {.density = DensityRadio().Value(),
                                                .lineNumbers = LineNumbersBox().Value()});
}
