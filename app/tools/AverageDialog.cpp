/*
 * Lays out and drives the dialog that averages two measurement files. Event_Open fills the first
 * popup with every file, then Build2ndPopup refills the second with files filtered by the first
 * choice's fNumColors; the popup handlers keep fFile1Index and fFile2Index on the rows picked.
 * OKButton_Action hands RunOK a proposed name, prompt, folder and callbacks, and RunOK calls
 * DoAverage with the chosen name, which writes the averaged file and switches the measurement file
 * to it.
 */
#include "AverageDialog.h"

#include "Corvex3PrintApp.h"
#include "FileNameRules.h"
#include "MeasurementAveraging.h"
#include "SaveNamePrompts.h"
#include "TextCatalogue.h"
#include "TextMatching.h"

using namespace cvx::fw;
using namespace cvx::dialogs;

namespace {

const WindowDesign kDesign = cvx::tools::ToolDialogDesign(528, 266);

const Text kHuhRow[] = {NVK_21_Strings::kHuh};

// File2Text and File2Popup start disabled; Build2ndPopup enables them only once the second list
// has rows.
const ControlDesign kControls[] = {
    LozengeCanvas("AlertCanvas", 35, 31, 0),
    {.name = "File1Text", .kind = ControlKind::Label, .bounds = {130, 35, 369, 41}, .tabIndex = 1,
     .text = NVK_21_Strings::kAveragePrompt1, .textColor = kLabelColor, .align = Align::Left, .multiline = true,
     .transparent = true},
    {.name = "OKButton", .kind = ControlKind::PushButton, .bounds = {349, 216, 99, 22}, .tabIndex = 2,
     .text = NVK_21_Strings::kOK},
    {.name = "CancelButton", .kind = ControlKind::PushButton, .bounds = {226, 216, 99, 22}, .tabIndex = 3,
     .text = NVK_21_Strings::kCancel},
    {.name = "File1Popup", .kind = ControlKind::PopupMenu, .bounds = {130, 79, 369, 20}, .tabIndex = 4,
     .rows = kHuhRow},
    {.name = "File2Text", .kind = ControlKind::Label, .bounds = {130, 116, 369, 41}, .tabIndex = 5,
     .text = NVK_21_Strings::kAveragePrompt2, .textColor = kLabelColor, .align = Align::Left, .enabled = false,
     .multiline = true, .transparent = true},
    {.name = "File2Popup", .kind = ControlKind::PopupMenu, .bounds = {130, 161, 369, 20}, .tabIndex = 6,
     .enabled = false, .rows = kHuhRow},
};

const HandlerBinding<AverageDialog> kHandlers[] = {
    CVX_HANDLER(AverageDialog, OKButton, Action),
    CVX_HANDLER(AverageDialog, CancelButton, Action),
    CVX_HANDLER(AverageDialog, File1Popup, Change),
    CVX_HANDLER(AverageDialog, File2Popup, Change),
};

}  // namespace

std::span<const ControlDesign> AverageDialog::ControlDesigns() { return kControls; }

AverageDialog::AverageDialog() { Create<AverageDialog>(kDesign, kControls, kHandlers); }

void AverageDialog::Event_Open() {
    OpenFrame(NVK_21_Strings::kAverage());
    fFile1Index = 0;
    // -1 is passed where Build2ndPopup passes the first file's colour count, so the first list is
    // not filtered; n is its row count.
    const std::int64_t n = Wizard().DoBuildXMLFilesPopup(false, File1Popup(), fFile1List, fNumFile1DataFiles,
                                                         fFile1Index, -1, -1, true, false);
    // Reset so a colour count from an earlier opening does not linger when the first list turns
    // out empty.
    fFileList1SelNumColors = -1;
    fFile1Index = PageSixRow(n, fFile1Index);
    File1Popup().SetListIndex(static_cast<int>(fFile1Index));
    // With no files every control that needs one is disabled and the method returns before
    // Build2ndPopup, which indexes fFile1List, and before Show.
    if (n <= 0) {
        File1Text().SetEnabled(false);
        File1Popup().SetEnabled(false);
        File2Text().SetEnabled(false);
        File2Popup().SetEnabled(false);
        OKButton().SetEnabled(false);
        return;
    }
    Build2ndPopup();
    Show();
}

void AverageDialog::Build2ndPopup() {
    fFile2Index = 0;
    // at() throws std::out_of_range instead of reading past the list if fFile1Index is out of
    // range.
    fFileList1SelNumColors = fFile1List.at(static_cast<std::size_t>(fFile1Index)).fNumColors;
    const std::int64_t m = Wizard().DoBuildXMLFilesPopup(false, File2Popup(), fFile2List, fNumFile2DataFiles,
                                                         fFile2Index, fFileList1SelNumColors, -1, true, false);
    File2Popup().SetListIndex(static_cast<int>(fFile2Index));
    // OK needs a second file, so an m of 0 disables it together with the second list.
    const bool some = m > 0;
    OKButton().SetEnabled(some);
    File2Text().SetEnabled(some);
    File2Popup().SetEnabled(some);
}

void AverageDialog::File1Popup_Change() {
    const int row = File1Popup().ListIndex();
    // Ignores no selection (-1), the row already chosen and rows past the data files; only a real
    // change rebuilds the second list, which resets fFile2Index to 0.
    if (row < 0 || row == fFile1Index || row >= fNumFile1DataFiles) return;
    fFile1Index = row;
    Build2ndPopup();
}

void AverageDialog::File2Popup_Change() {
    const int row = File2Popup().ListIndex();
    // Same guard as the first popup; no list is rebuilt from here.
    if (row < 0 || row == fFile2Index || row >= fNumFile2DataFiles) return;
    fFile2Index = row;
}

void AverageDialog::OKButton_Action() {
    const std::filesystem::path first = cvx::tools::EntryFile(fFile1List, fFile1Index);
    RunOK({.proposal = cvx::tools::ProposeOutputName(first.filename().string(), Title()),
           .prompt = cvx::datafiles::SaveNamePrompt::Average,
           .extension = NVK_21_Strings::kExtensionXML(),
           .folder = Wizard().GetXMLFolder(),
           .operation = [this](const std::string& name) { return DoAverage(name); },
           .failureText =
               [](std::int64_t code, const std::string&) {
                   // #1 becomes the numeric code DoAverage returned.
                   return cvx::datafiles::text::ReplaceAll(NVK_21_Strings::kErrDuringAverage(), "#1", std::to_string(code));
               },
           .onSuccess = [](const std::string& name) { App().fSettings.fLastAverageName = name; }});
}

std::int64_t AverageDialog::DoAverage(const std::string& name) {
    using cvx::tools::EntryFile;
    const std::int64_t code =
        cvx::tools::AverageMeasurementFiles(DataFiles(), EntryFile(fFile1List, fFile1Index),
                                            EntryFile(fFile2List, fFile2Index), name, Wizard().GetXMLFolder());
    // Any other code is passed back unchanged for RunOK's failure text, and the measurement file
    // is switched only after a write.
    if (code != cvx::tools::kAverageWritten) return code;
    // The name gets the XML extension and is then handed on without it, as the written file's base
    // name.
    const std::string written = cvx::tools::WithExtension(name, NVK_21_Strings::kExtensionXML());
    cvx::fw::Deref(App().fXMLInfo.get()).Commands().SwitchToMeasurementFile(
        cvx::datafiles::GetFileNameNoExtension(written));
    return code;
}
