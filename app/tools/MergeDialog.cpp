/*
 * Runs the Merge tool dialog. On open it fills the first popup with colour-template files and the
 * second with Extended Grays files, enabling the controls only when files are found. The popups
 * only record a chosen row, and only when that row is a real file entry. OK hands the proposed
 * name, prompt, folder and merge operation to ToolDialog::RunOK. DoMerge checks again that both
 * chosen files still exist before passing them to the application's merge command.
 */
#include "MergeDialog.h"

#include "Corvex3PrintApp.h"
#include "MeasurementFileCommands.h"
#include "MeasurementFileList.h"
#include "SaveNamePrompts.h"
#include "TextCatalogue.h"
#include "TextMatching.h"

using namespace cvx::fw;
using namespace cvx::dialogs;

namespace {

const WindowDesign kDesign = cvx::tools::ToolDialogDesign(637, 388);

// The popups' design-time row list, a single catalogue text shown before Event_Open fills them.
const Text kHuhRow[] = {NVK_21_Strings::kHuh};
// This dialog's labels are lighter than the other tool dialogs'.
constexpr Color kMergeLabelColor = Grey(209);

const ControlDesign kControls[] = {
    LozengeCanvas("AlertCanvas", 35, 31, 0),
    {.name = "File1Text", .kind = ControlKind::Label, .bounds = {127, 136, 490, 20}, .tabIndex = 1,
     .text = Q7R_VQ_Strings::kVQMergeSelectColorsFile, .textColor = kMergeLabelColor, .align = Align::Left,
     .multiline = true, .transparent = true},
    {.name = "OKButton", .kind = ControlKind::PushButton, .bounds = {481, 328, 99, 22}, .tabIndex = 2,
     .text = NVK_21_Strings::kOK},
    {.name = "CancelButton", .kind = ControlKind::PushButton, .bounds = {358, 328, 99, 22}, .tabIndex = 3,
     .text = NVK_21_Strings::kCancel},
    {.name = "File1Popup", .kind = ControlKind::PopupMenu, .bounds = {127, 172, 369, 20}, .tabIndex = 4,
     .rows = kHuhRow},
    {.name = "File2Text", .kind = ControlKind::Label, .bounds = {127, 217, 490, 32}, .tabIndex = 5,
     .text = Q7R_VQ_Strings::kVQMergeSelectGraysFile, .textColor = kMergeLabelColor, .align = Align::Left,
     .multiline = true, .transparent = true},
    {.name = "File2Popup", .kind = ControlKind::PopupMenu, .bounds = {127, 254, 369, 20}, .tabIndex = 6,
     .enabled = false, .rows = kHuhRow},
    {.name = "StaticText1", .kind = ControlKind::Label, .bounds = {127, 32, 453, 86}, .tabIndex = 7,
     .text = Q7R_VQ_Strings::kVQMergePrompta, .textColor = kMergeLabelColor, .align = Align::Left,
     .multiline = true, .transparent = true},
};

const HandlerBinding<MergeDialog> kHandlers[] = {
    CVX_HANDLER(MergeDialog, OKButton, Action),
    CVX_HANDLER(MergeDialog, CancelButton, Action),
    CVX_HANDLER(MergeDialog, File1Popup, Change),
    CVX_HANDLER(MergeDialog, File2Popup, Change),
};

std::filesystem::path ExistingEntry(const std::vector<cvx::datafiles::XMLPopupItem>& list, std::int64_t index) {
    const std::filesystem::path file = cvx::tools::EntryFile(list, index);
    std::error_code ec;
    // A file deleted after the list was built comes back as an empty path, which DoMerge turns
    // into a missing-file code.
    return !file.empty() && std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path();
}

}  // namespace

std::span<const ControlDesign> MergeDialog::ControlDesigns() { return kControls; }

MergeDialog::MergeDialog() { Create<MergeDialog>(kDesign, kControls, kHandlers); }

void MergeDialog::Event_Open() {
    OpenFrame(Q7R_VQ_Strings::kVQMerge());
    fFile1Index = 0;
    // The row count comes back from the builder, and fFile1Index may be set by it. The chosen row
    // is then copied into the popup.
    const std::int64_t colours =
        Wizard().DoBuildXMLFilesPopup(false, File1Popup(), fFile1List, fNumFile1DataFiles, fFile1Index, -1,
                                      cvx::wizard::kColourTemplates, true, false);
    File1Popup().SetListIndex(static_cast<int>(fFile1Index));
    // Without any colours file there is nothing to merge, so the grays list is not built at all,
    // and every file control and OK are disabled.
    if (colours < 1) {
        File1Text().SetEnabled(false);
        File1Popup().SetEnabled(false);
        File2Text().SetEnabled(false);
        File2Popup().SetEnabled(false);
        OKButton().SetEnabled(false);
        Show();
        return;
    }
    fFile2Index = 0;
    const std::int64_t grays =
        Wizard().DoBuildXMLFilesPopup(false, File2Popup(), fFile2List, fNumFile2DataFiles, fFile2Index, -1,
                                      cvx::wizard::kGraysTemplate, true, false);
    File2Popup().SetListIndex(static_cast<int>(fFile2Index));
    // OK is enabled only when both lists hold at least one file.
    const bool some = grays >= 1;
    OKButton().SetEnabled(some);
    File2Text().SetEnabled(some);
    File2Popup().SetEnabled(some);
    Show();
}

void MergeDialog::File1Popup_Change() {
    const int row = File1Popup().ListIndex();
    // Rows at or past the data-file count are ignored, so the index always points at a real file
    // entry; a repeat of the current row changes nothing.
    if (row >= 0 && row != fFile1Index && row < fNumFile1DataFiles) fFile1Index = row;
}

void MergeDialog::File2Popup_Change() {
    const int row = File2Popup().ListIndex();
    if (row >= 0 && row != fFile2Index && row < fNumFile2DataFiles) fFile2Index = row;
}

void MergeDialog::OKButton_Action() {
    const std::filesystem::path colours = cvx::tools::EntryFile(fFile1List, fFile1Index);
    // The proposed name comes from the colours file's name, without its four-character extension,
    // plus the first two letters of the dialog title.
    RunOK({.proposal = cvx::tools::ProposeOutputName(colours.filename().string(), Title()),
           .prompt = cvx::datafiles::SaveNamePrompt::Merge,
           .extension = NVK_21_Strings::kExtensionXML(),
           .folder = Wizard().GetXMLFolder(),
           .operation = [this](const std::string& name) { return DoMerge(name); },
           .failureText =
               [](std::int64_t code, const std::string&) {
                   // The failure code's number replaces "#1" in the merge error text.
                   return cvx::datafiles::text::ReplaceAll(Q7R_VQ_Strings::kVQErrDuringMerge(), "#1", std::to_string(code));
               },
           .onSuccess = [](const std::string& name) { App().fSettings.fLastMergeName = name; }});
}

// The existence checks run in order, colours first, so a run with both files missing reports the
// first.
std::int64_t MergeDialog::DoMerge(const std::string& name) {
    const std::filesystem::path colours = ExistingEntry(fFile1List, fFile1Index);
    if (colours.empty()) return cvx::datafiles::kMergeFirstFileMissing;
    const std::filesystem::path grays = ExistingEntry(fFile2List, fFile2Index);
    if (grays.empty()) return cvx::datafiles::kMergeSecondFileMissing;
    return cvx::fw::Deref(App().fXMLInfo.get()).Commands().DoMerge(colours, grays, name);
}
