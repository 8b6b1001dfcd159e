/*
 * Fills a popup from a fixed table of chart kinds and writes a template measurement file for the
 * chosen one. OK runs DoSaveTemplate, which sets the application's date to the default job date
 * and sizes a record array to the row's count. It then switches the application's template number
 * to the row's for the write and restores it afterwards. Failures come back as -2 and are shown in
 * an alert. Both buttons hide the dialog and leave fCancelled telling which one ended it.
 */
#include "SaveTemplateDialog.h"

#include <filesystem>

#include "AppSettings.h"
#include "AppHooks.h"
#include "MeasurementDataFile.h"
#include "TextCatalogue.h"
#include "XMLInfo.h"

using namespace cvx::fw;
using cvx::datafiles::DataFileApplication;
using cvx::datafiles::LabColor;

namespace {

// Also appears as #1 in the export error message.
constexpr int64_t kCannotCreate = -2;

// The popup index selects a row here directly, so the popup must list these rows in this order.
const cvx::dialogs::TemplateRow kRows[] = {
    {Q7R_VQ_Strings::kVQ1Page5TemplateEZExpl, 10, 240},
    {Q7R_VQ3_Strings::kVQ3Page5TemplateEZColorsAndGraysExpl, 5, 480},
    {Q7R_VQ5_Strings::kVQ5729EZColorsExpl, 11, 756},
    {Q7R_VQ5_Strings::kVQ5729EZColorsAndGraysExpl, 12, 996},
    {NVK_21_Strings::kPage5TemplateAExpl, 2, 225},
    {Q7R_31_Strings::k31ColorsAndGraysExpl, 8, 463},
    {NVK_21_Strings::kPage5TemplateBExpl, 3, 729},
    {Q7R_VQ_Strings::kVQ729ColorsAndGraysExpl, 9, 967},
    {NVK_21_Strings::kPage5TemplateCExpl, 4, 729},
};

const WindowDesign kDesign = cvx::dialogs::DialogDesign({.width = 538, .height = 219, .title = ""});

// The design's single row; Event_Open clears the popup and refills it from kRows.
const Text kHuhRow[] = {NVK_21_Strings::kHuh};

// Neither button has a key: Return and Escape press nothing.
const ControlDesign kControls[] = {
    cvx::dialogs::LozengeCanvas("AlertCanvas", 30, 26, 0),
    {.name = "AlertText", .kind = ControlKind::Label, .bounds = {130, 35, 358, 50}, .tabIndex = 1,
     .text = NVK_21_Strings::k20SaveTemplatePopupPrompt, .textColor = cvx::dialogs::kLabelColor,
     .align = Align::Left, .multiline = true, .transparent = true},
    {.name = "TemplatePopup", .kind = ControlKind::PopupMenu, .bounds = {130, 94, 369, 20}, .tabIndex = 2,
     .rows = kHuhRow},
    {.name = "OKButton", .kind = ControlKind::PushButton, .bounds = {349, 156, 99, 22}, .tabIndex = 3,
     .text = NVK_21_Strings::kOK},
    {.name = "CancelButton", .kind = ControlKind::PushButton, .bounds = {226, 156, 99, 22}, .tabIndex = 4,
     .text = NVK_21_Strings::kCancel},
};

const HandlerBinding<SaveTemplateDialog> kHandlers[] = {
    CVX_HANDLER(SaveTemplateDialog, OKButton, Action),
    CVX_HANDLER(SaveTemplateDialog, CancelButton, Action),
};

// Every parenthesis is dropped wherever it stands, so "(A) 729" becomes "A 729".
std::string WithoutParentheses(std::string text) {
    std::erase(text, '(');
    std::erase(text, ')');
    return text;
}

}  // namespace

std::span<const cvx::dialogs::TemplateRow> cvx::dialogs::TemplateRows() { return kRows; }

const WindowDesign& SaveTemplateDialog::Design() { return kDesign; }
std::span<const ControlDesign> SaveTemplateDialog::ControlDesigns() { return kControls; }

SaveTemplateDialog::SaveTemplateDialog(const std::string& fileName, DataFileApplication& app) : fApp(app) {
    Create<SaveTemplateDialog>(kDesign, kControls, kHandlers);
    fFileName = fileName;
}

void SaveTemplateDialog::Event_Open() {
    DialogFrame::Event_Open();
    PopupMenu& popup = TemplatePopup();
    popup.clear();
    for (const cvx::dialogs::TemplateRow& row : kRows) popup.AddRow(WithoutParentheses(row.text.Resolve()));
    // Starting on the first row means that pressing OK without a choice saves the first table row.
    popup.SetListIndex(0);
}

int64_t SaveTemplateDialog::DoSaveTemplate() {
    cvx::datafiles::DataFileWizard& wizard = Deref(fApp.Wizard());
    const std::filesystem::path folder = wizard.XMLUserFolder();
    // Without the folder the name would land wherever the process stands.
    if (folder.empty()) return kCannotCreate;
    const std::filesystem::path file = folder / fFileName;

    const int index = TemplatePopup().ListIndex();
    // A negative index, meaning no selection, or an index past the table throws instead of
    // returning -2.
    if (index < 0 || index >= static_cast<int>(std::size(kRows))) {
        throw OutOfBoundsException("template row " + std::to_string(index));
    }
    const cvx::dialogs::TemplateRow& row = kRows[index];

    // The old date is put back only when the write reports an error; after a success, or a throw,
    // the new date stays.
    const std::string previousDate = fApp.GetText(DataFileApplication::Text::Date);
    fApp.SetText(DataFileApplication::Text::Date, cvx::core::DefaultJobDate());
    // One record per line of the template; the first row gives 240 records.
    fZeroedLabArray.assign(static_cast<size_t>(row.records), LabColor(100.0f, 0.0f, 0.0f));

    // The header takes its Target from the application's template number,
    // which is the chosen row's only while the file is written.
    const int64_t savedTemplate = fApp.Template();
    fApp.SetTemplate(row.templateNumber);
    std::error_code error;
    try {
        // The whole file is made first and replaces an older one only once
        // it is complete, so a failed save loses nothing.
        error = cvx::datafiles::WriteMeasurementDataFile(file, fApp.HeaderRecord(), fZeroedLabArray, false);
    } catch (...) {
        // Restored before rethrowing too, so a throwing write leaves the template number as it
        // was.
        fApp.SetTemplate(savedTemplate);
        throw;
    }
    fApp.SetTemplate(savedTemplate);
    if (error) {
        fApp.SetText(DataFileApplication::Text::Date, previousDate);
        return kCannotCreate;
    }
    return 0;
}

void SaveTemplateDialog::OKButton_Action() {
    const int64_t code = DoSaveTemplate();
    if (code != 0) {
        std::string message = NVK_21_Strings::kErrExporting();
        // #1 receives -2, #2 is emptied and #3 receives the bare file name.
        message = cvx::core::ReplaceAll(message, "#1", std::to_string(code));
        message = cvx::core::ReplaceAll(message, "#2", "");
        message = cvx::core::ReplaceAll(message, "#3", fFileName);
        fApp.Alert(message);
    }
    // Cleared even when the save failed, so the alert is the only sign of failure.
    fCancelled = false;
    Hide();
}

void SaveTemplateDialog::CancelButton_Action() {
    fCancelled = true;
    Hide();
}
