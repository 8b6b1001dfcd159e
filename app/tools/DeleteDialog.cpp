/*
 * Lays out the delete dialog and holds DeleteMeasurementFile, the check-then-remove step it uses.
 * FillList rebuilds the popup into fMyDataFiles, fMyNumDataFiles and fMyDataFilesIndex; a changed
 * choice and each finished delete pass the chosen row to page six. DeleteButton_Action asks first
 * unless fDSADeleteXMLNag is set, removes the file, refills the list and keeps the selection at
 * the same position while it exists.
 */
#include "DeleteDialog.h"

#include "Corvex3PrintApp.h"
#include "TextCatalogue.h"
#include "TextMatching.h"

using namespace cvx::fw;
using namespace cvx::dialogs;

namespace {

const WindowDesign kDesign = cvx::tools::ToolDialogDesign(584, 217);

const Text kHuhRow[] = {NVK_21_Strings::kHuh};

const ControlDesign kControls[] = {
    LozengeCanvas("AlertCanvas", 35, 31, 0),
    {.name = "AlertText", .kind = ControlKind::Label, .bounds = {130, 35, 429, 55}, .tabIndex = 1,
     .text = NVK_21_Strings::kDeletePrompt, .textColor = kLabelColor, .align = Align::Left, .multiline = true,
     .transparent = true},
    {.name = "FinishedButton", .kind = ControlKind::PushButton, .bounds = {227, 160, 130, 22}, .tabIndex = 2,
     .text = NVK_21_Strings::kFinished},
    {.name = "DeleteButton", .kind = ControlKind::PushButton, .bounds = {465, 105, 94, 22}, .tabIndex = 3,
     .text = NVK_21_Strings::kDelete},
    {.name = "DeleteMeasPopup", .kind = ControlKind::PopupMenu, .bounds = {130, 107, 323, 20}, .tabIndex = 4,
     .rows = kHuhRow},
};

const HandlerBinding<DeleteDialog> kHandlers[] = {
    CVX_HANDLER(DeleteDialog, FinishedButton, Action),
    CVX_HANDLER(DeleteDialog, DeleteButton, Action),
    CVX_HANDLER(DeleteDialog, DeleteMeasPopup, Change),
};

}  // namespace

namespace cvx::tools {

bool DeleteMeasurementFile(const std::filesystem::path& folder, const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // An empty folder or a name IsPlainFileName rejects is refused before the file system is
    // touched.
    if (folder.empty() || !IsPlainFileName(name)) return false;
    std::error_code ec;
    // weakly_canonical resolves dot segments and links in the part of the path that exists, so the
    // comparison sees where the file really lies.
    const std::filesystem::path parent = std::filesystem::weakly_canonical(file.parent_path(), ec);
    // ec is tested again after the comparison because the second canonicalisation's error is only
    // known then.
    if (ec || parent != std::filesystem::weakly_canonical(folder, ec) || ec) return false;
    // The target is rebuilt from the folder and the bare name rather than taken from file, so it
    // always lies directly inside folder.
    const std::filesystem::path target = folder / name;
    // symlink_status does not follow links, so a link or a folder with that name is refused rather
    // than its target removed.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(target, ec))) return false;
    // remove gives false when nothing was removed; that and an error both report failure.
    return std::filesystem::remove(target, ec) && !ec;
}

}  // namespace cvx::tools

std::span<const ControlDesign> DeleteDialog::ControlDesigns() { return kControls; }

DeleteDialog::DeleteDialog() { Create<DeleteDialog>(kDesign, kControls, kHandlers); }

std::int64_t DeleteDialog::FillList() {
    return Wizard().DoBuildXMLFilesPopup(false, DeleteMeasPopup(), fMyDataFiles, fMyNumDataFiles, fMyDataFilesIndex,
                                         -1, -1, false, false);
}

void DeleteDialog::HandChoiceToPageSix() {
    HandToPageSix(DeleteMeasPopup().RowText(static_cast<int>(fMyDataFilesIndex)));
}

void DeleteDialog::Event_Open() {
    OpenFrame(NVK_21_Strings::kDeleteXML());
    const std::int64_t count = FillList();
    fMyDataFilesIndex = PageSixRow(count, 0);
    DeleteMeasPopup().SetListIndex(static_cast<int>(fMyDataFilesIndex));
    // Only an empty list disables the popup and Delete; Finished stays usable.
    if (count == 0) {
        DeleteMeasPopup().SetEnabled(false);
        DeleteButton().SetEnabled(false);
    }
    Show();
}

void DeleteDialog::FinishedButton_Action() { Hide(); }

void DeleteDialog::DeleteMeasPopup_Change() {
    const int row = DeleteMeasPopup().ListIndex();
    if (row < 0 || row == fMyDataFilesIndex || row >= fMyNumDataFiles) return;
    fMyDataFilesIndex = row;
    HandChoiceToPageSix();
}

void DeleteDialog::DeleteButton_Action() {
    // Guards against an index with no entry, for example one left at 0 after the last file went.
    if (fMyDataFilesIndex < 0 || static_cast<std::size_t>(fMyDataFilesIndex) >= fMyDataFiles.size()) return;
    const std::filesystem::path file = fMyDataFiles[static_cast<std::size_t>(fMyDataFilesIndex)].fFolderItem;
    const std::string name = file.filename().string();
    Corvex3PrintApp& app = App();
    // A true result from DoAlert cancels; once confirmed, the nag setting takes the current fDSA
    // value and is saved, so later deletes may skip the question.
    if (!app.Settings().GetBoolean("fDSADeleteXMLNag")) {
        const std::string question = cvx::datafiles::text::ReplaceAll(NVK_21_Strings::kWarningDeleteFile(), "#1", name);
        if (app.DoAlert(question, true, true)) return;
        app.Settings().SetBoolean("fDSADeleteXMLNag", app.Settings().GetBoolean("fDSA"));
        app.Settings().PrefsWrite();
    }
    // Kept because FillList may change the index; the selection returns to the same row, now the
    // file that followed.
    const std::int64_t position = fMyDataFilesIndex;
    if (!cvx::tools::DeleteMeasurementFile(Wizard().GetXMLFolder(), file)) {
        app.DoAlert(cvx::datafiles::text::ReplaceAll(NVK_21_Strings::kWarningCouldntDeleteFile(), "#1", name), false, false);
        return;
    }
    const std::int64_t n = FillList();
    if (n < 1) {
        fMyDataFilesIndex = 0;
        DeleteMeasPopup().SetEnabled(false);
        DeleteButton().SetEnabled(false);
    } else {
        // Deleting the last row moves the selection up: with 5 files and row 4 deleted, n is 4 and
        // the index becomes 3.
        fMyDataFilesIndex = position < n ? position : n - 1;
    }
    DeleteMeasPopup().SetListIndex(static_cast<int>(fMyDataFilesIndex));
    // Page six is handed the newly selected row after every delete.
    HandChoiceToPageSix();
}
