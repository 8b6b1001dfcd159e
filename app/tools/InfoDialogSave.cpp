// Save As of the information editor: the edited header laid over the shown
// file's own, written with the file's measurements under a new name, and
// the file list rebuilt to show the copy.
#include "Corvex3PrintApp.h"
#include "InfoDialog.h"
#include "MeasurementDataFile.h"
#include "SaveNamePrompts.h"
#include "TextCatalogue.h"
#include "TextMatching.h"
#include "ToolDialog.h"

namespace cvx::tools {

namespace {

bool IsFile(const std::filesystem::path& file) {
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

// The name less a final ".xml", letter case ignored.
std::string WithoutXMLExtension(const std::string& name) {
    const std::string ext = NVK_21_Strings::kExtensionXML();
    if (name.size() >= ext.size() &&
        cvx::datafiles::text::EqualsNoCase(std::string_view(name).substr(name.size() - ext.size()), ext)) {
        return name.substr(0, name.size() - ext.size());
    }
    return name;
}

}  // namespace

std::string InfoSaveProposal(const std::string& fileName) {
    if (fileName.size() >= 4 && fileName[fileName.size() - 4] == '.') {
        return fileName.substr(0, fileName.size() - 4);
    }
    return fileName;
}

void InfoDialog::DoUpdateHeader() {
    cvx::datafiles::XMLInfo& record = cvx::fw::Deref(App().fXMLInfo.get()).HeaderRecord();
    record.fDeviceName = PrintText().Text();
    record.fMediaType = MediaText().Text();
    record.fColorant = ColorantText().Text();
    record.fMediaSetting = MediaSettingText().Text();
    record.fDate = DateText().Text();
    const std::vector<Slider*> sliders = AdjustmentSliders();
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        record.SliderField(cvx::datafiles::kAdjustmentSliders[i]) = sliders[i]->GetValue();
    }
    record.fRefWhiteLab.Assign(fRefWhiteLab.L, fRefWhiteLab.a, fRefWhiteLab.b);
    record.fRefBlackLab.Assign(fRefBlackLab.L, fRefBlackLab.a, fRefBlackLab.b);
    const int row = TargetPopup().ListIndex();
    if (record.fTemplate == 3 && row == 1) {
        record.fTemplate = 4;
    } else if (record.fTemplate == 4 && row == 0) {
        record.fTemplate = 3;
    }
    record.fUserName = UserText().Text();
    record.fOSName = OSText().Text();
}

std::int64_t InfoDialog::DoSaveAs(const std::string& name) {
    ToolsWizard* wizard = FindToolsWizard();
    const std::filesystem::path folder = wizard != nullptr ? wizard->GetXMLFolder() : std::filesystem::path();
    const std::filesystem::path source = EntryFile(fMyDataFiles, fMyDataFilesIndex);
    if (!IsFile(source)) return kInfoNoFile;
    cvx::datafiles::DataFileApplication& files = cvx::fw::Deref(App().fXMLInfo.get());
    const std::unique_ptr<cvx::datafiles::MeasurementJob> job = files.NewDataOnlyJob();
    if (!job) return kInfoNoJob;
    const std::string fileName = WithExtension(name, NVK_21_Strings::kExtensionXML());
    // Reading the source puts its header into the record; the edits are
    // laid over it below, so every element not edited keeps its value.
    if (!job->LoadMeasurementsFromFile(source)) return kInfoNotLoaded;
    const std::int64_t count = job->GetNumLabColors();
    if (count < 1) return kInfoNoPatches;
    const std::vector<LabColor> values = job->LabValues();
    if (values.size() != static_cast<std::size_t>(count)) return kInfoNoPatches;
    if (folder.empty() || !IsPlainFileName(fileName)) return kInfoNotWritten;

    cvx::datafiles::DoRefreshAppDate(files);
    DoUpdateHeader();
    // Written beside any file of that name and renamed over it: a failed
    // save leaves an existing file as it was.
    if (cvx::datafiles::WriteMeasurementDataFile(folder / fileName, files.HeaderRecord(), values, true)) {
        return kInfoNotWritten;
    }
    return kInfoDone;
}

void InfoDialog::DoRebuildPopup(const std::string& name) {
    ToolsWizard& wizard = cvx::fw::Deref(FindToolsWizard());
    fMyNumDataFiles = wizard.DoBuildXMLFilesPopup(false, InfoPopup(), fMyDataFiles, fMyNumDataFiles,
                                                  fMyDataFilesIndex, -1, -1, false, false);
    std::int64_t defaultRow = 0;
    if (wizard.Page() == 6) {
        const std::int64_t row = wizard.DataFilesIndex();
        if (row >= 0 && row < fMyNumDataFiles) defaultRow = row;
    }
    // Recorded before a row is selected: the popup's handler loads only a
    // row that differs from it.
    fMyDataFilesIndex = defaultRow;
    if (fMyNumDataFiles >= 1) {
        int chosen = static_cast<int>(defaultRow);
        if (!name.empty()) {
            const std::string wanted = WithoutXMLExtension(name);
            for (int row = 0; row < InfoPopup().count(); ++row) {
                if (cvx::datafiles::text::EqualsNoCase(InfoPopup().RowText(row), wanted)) {
                    chosen = row;
                    break;
                }
            }
        }
        InfoPopup().SetListIndex(chosen);
        SaveAsButton().SetEnabled(true);
    } else {
        InfoPopup().SetListIndex(static_cast<int>(defaultRow));
        InfoPagePanel().SetEnabled(false);
        InfoPopup().SetEnabled(false);
        SaveAsButton().SetEnabled(false);
    }
}

void InfoDialog::SaveAsButton_Action() {
    const std::filesystem::path shown = EntryFile(fMyDataFiles, fMyDataFilesIndex);
    cvx::datafiles::DataFileApplication& files = cvx::fw::Deref(App().fXMLInfo.get());
    const std::string extension = NVK_21_Strings::kExtensionXML();
    const std::string name =
        cvx::datafiles::DoInfoSavePrepare(files, InfoSaveProposal(shown.filename().string()), extension);
    if (name.empty()) return;
    // The prompt asked about the name as typed; a name that keeps another
    // extension is written with ".xml" appended, so that name is asked
    // about too before it replaces a file.
    const std::string written = WithExtension(name, extension);
    ToolsWizard* wizard = FindToolsWizard();
    const std::filesystem::path folder = wizard != nullptr ? wizard->GetXMLFolder() : std::filesystem::path();
    std::error_code ec;
    if (written != name && !folder.empty() && std::filesystem::exists(folder / written, ec)) {
        const std::string question =
            cvx::datafiles::text::ReplaceAll(NVK_21_Strings::k11FileWarningExists(), "#1", written);
        if (App().DoAlert(question, false, true)) return;
    }
    const std::int64_t code = DoSaveAs(name);
    if (code != kInfoDone) {
        App().DoAlert(cvx::datafiles::text::ReplaceAll(NVK_21_Strings::kErrDuringExport(), "#1", std::to_string(code)),
                      false, false);
        return;
    }
    DoRebuildPopup(name);
    // The copy is shown; when its row is the one shown before, no change
    // of row loads it, so it is loaded here.
    if (EntryFile(fMyDataFiles, fMyDataFilesIndex) != fShownFile) DoPopulateFrom();
}

}  // namespace cvx::tools
