/*
 * Opens measurement files dropped on or chosen in the application. A single file has its header
 * checked and is copied into the wizard's user folder. Two files are merged: one holds the grays
 * and the other the colours, and together they become one new file under a name the user confirms.
 * Either path then switches the wizard to the resulting file. fOpenDocuments and
 * fOpenDocumentsCount hold the files of the current request, and they are cleared after each one.
 * The class also makes random temporary profile names.
 */
#include "MeasurementFileCommands.h"

#include <chrono>
#include <fstream>
#include <random>

#include "AtomicFile.h"
#include "DataFileVocabulary.h"
#include "FileNameRules.h"
#include "MeasurementDataFile.h"
#include "MeasurementJob.h"
#include "SaveNamePrompts.h"
#include "TextCatalogue.h"
#include "TextLineReader.h"
#include "TextMatching.h"
#include "XMLInfo.h"

namespace cvx::datafiles {
namespace {

// A header whose patch count equals this value is refused with an alert.
constexpr std::int64_t kRefusedPatchCount = 226;
// The merge name proposal keeps this many characters of the colours file's base name, before
// kMergeSuffix is added.
constexpr std::size_t kMergeProposalLength = 24;
constexpr std::string_view kMergeSuffix = "_mrg";
// The page given to BumpPage, the one that builds the measurement-file list.
constexpr int kFileSelectionPage = 6;

bool IsXMLExtension(std::string_view extension) { return text::EqualsNoCase(extension, ".xml"); }

bool FileExists(const std::filesystem::path& file) {
    std::error_code error;
    // An empty path counts as missing, and the error_code overload keeps exists from throwing.
    return !file.empty() && std::filesystem::exists(file, error);
}

// The first `count` UTF-8 characters of `text`.
std::string FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    // Only lead bytes are counted. The loop stops at the lead byte of character count+1, so for
    // "héllo" and a count of 2 it stops at byte 3 and returns "hé". A shorter text is returned
    // whole.
    for (std::size_t found = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && found++ == count) break;
    }
    return std::string(text.substr(0, at));
}

bool FitsMergedChart(std::int64_t coloursCount) {
    // Only the two chart sizes the merge knows are accepted for the colours file.
    return coloursCount == kMergeSmallColoursCount || coloursCount == kMergeLargeColoursCount;
}

}  // namespace

void MeasurementFileCommands::DoOpenDocuments(const std::vector<std::filesystem::path>& documents) {
    // Clears what an earlier request left before anything is stored.
    ResetOpenDocuments();
    if (documents.empty()) return;
    // More than two documents gets one alert, and none of them is opened.
    if (documents.size() > 2) {
        fApp.Alert(text::ReplaceAll(Q7R_VQ_Strings::kVQErrTooManyFilesToOpen(), "{appname}", fApp.AppName()));
        return;
    }
    for (std::size_t i = 0; i < documents.size(); ++i) fOpenDocuments[i] = documents[i];
    fOpenDocumentsCount = static_cast<int>(documents.size());
    if (fOpenDocumentsCount == 1) {
        DoOpenXMLFile();
    } else {
        DoMergeXMLFiles();
        // The merge path resets here; DoOpenXMLFile resets itself through its guard.
        ResetOpenDocuments();
    }
}

void MeasurementFileCommands::DoFileOpen(const std::filesystem::path& file) {
    ResetOpenDocuments();
    fOpenDocuments[0] = file;
    fOpenDocumentsCount = 1;
    DoOpenXMLFile();
}

bool MeasurementFileCommands::DoOpenXMLFile() {
    // The guard clears the open documents on every return path, including the early ones.
    struct ResetOnExit {
        MeasurementFileCommands& commands;
        ~ResetOnExit() { commands.ResetOpenDocuments(); }
    } resetOnExit{*this};

    DataFileWizard* wizard = fApp.Wizard();
    const std::filesystem::path file = fOpenDocuments[0];
    // With no wizard or no file there is nothing to show, so the call returns without an alert.
    if (wizard == nullptr || !FileExists(file)) return false;

    const std::string fileName = file.filename().string();
    // A name with no extension is dropped without an alert; only a wrong extension is told.
    if (!HasExtension(fileName)) return false;
    const std::string baseName = GetFileNameNoExtension(fileName);
    if (!IsXMLExtension(ExtensionOf(fileName))) {
        fApp.Alert(NVK_21_Strings::kErrorParsingXML());
        return false;
    }

    std::int64_t count = 0;
    XMLInfo record(fApp);
    {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            fApp.Alert(NVK_21_Strings::kErrorParsingXML());
            return false;
        }
        TextLineReader reader(in);
        count = record.ReadHeaderFromFile(reader, false);
    }
    // A faulty header has been told by the reader: one failure, one alert,
    // and the file is not taken, whatever count it gave.
    if (record.fHeaderFailed) return false;
    // Counts of zero or less, headers of the decimal form, and the refused count all get the
    // parsing alert.
    if (count <= 0 || record.HasDecimalValues() || count == kRefusedPatchCount) {
        fApp.Alert(NVK_21_Strings::kErrorParsingXML());
        return false;
    }

    const std::filesystem::path folder = wizard->XMLUserFolder();
    if (folder.empty()) return false;
    const std::filesystem::path target = folder / fileName;
    // An existing file of that name is replaced only if the user does not cancel the warning.
    if (FileExists(target)) {
        const std::string message = text::ReplaceFirst(NVK_21_Strings::k11FileWarningExists(), "#1", fileName);
        if (fApp.AlertWithCancel(message)) return false;
    }

    // A file that already lies in the folder is left as it is; a failed copy
    // leaves the folder as it was and is announced, not chosen.
    if (const std::error_code error = CopyFileAtomically(file, target)) {
        std::string message = text::ReplaceAll(NVK_21_Strings::kErrCouldnWriteMeasFile(), "{appname}", fApp.AppName());
        // The numeric error code fills the "#1" place in the message.
        fApp.Alert(text::ReplaceAll(std::move(message), "#1", std::to_string(error.value())));
        return false;
    }
    // The wizard is switched to the copied file by its base name, without the extension.
    SwitchToMeasurementFile(baseName);
    return false;
}

int MeasurementFileCommands::DoMergeXMLFiles() {
    const std::filesystem::path files[2] = {fOpenDocuments[0], fOpenDocuments[1]};
    for (int i = 0; i < 2; ++i) {
        // The returned code tells which of the two files failed.
        const int code = i == 0 ? kMergeFirstFileMissing : kMergeSecondFileMissing;
        if (!FileExists(files[i])) return code;
        // The loader below tells every failure of a file it can open, but
        // nothing of one it cannot.
        if (!IsXMLExtension(ExtensionOf(files[i].filename().string())) || !std::ifstream(files[i])) {
            fApp.Alert(Q7R_VQ_Strings::kVQErrUnknownFileFormat());
            return code;
        }
    }

    // The second job is made only after the first exists, and each failure has its own code.
    std::unique_ptr<MeasurementJob> jobs[2] = {fApp.NewDataOnlyJob(), nullptr};
    if (!jobs[0]) return kMergeColoursJobNotMade;
    jobs[1] = fApp.NewDataOnlyJob();
    if (!jobs[1]) return kMergeGraysJobNotMade;
    for (int i = 0; i < 2; ++i) {
        // The loader has told why: one failure, one alert.
        if (!jobs[i]->LoadMeasurementsFromFile(files[i])) {
            return i == 0 ? kMergeGraysNotLoaded : kMergeColoursNotLoaded;
        }
    }

    const std::int64_t counts[2] = {jobs[0]->GetNumLabColors(), jobs[1]->GetNumLabColors()};
    // Either file may be the grays file, the one with kMergeGraysCount values; if both have it,
    // the first is taken as grays.
    if (counts[0] != kMergeGraysCount && counts[1] != kMergeGraysCount) return kMergeNoGrays;
    const int graysIndex = counts[0] == kMergeGraysCount ? 0 : 1;
    const int coloursIndex = 1 - graysIndex;
    // Refused before the user is asked for a name it would never be written under.
    if (!FitsMergedChart(counts[coloursIndex])) return kMergeColoursRefused;

    // For a colours file "MyPrinterGlossyPaperChartA.xml" the proposal is
    // "MyPrinterGlossyPaperChar_mrg".
    const std::string proposal =
        FirstCharacters(GetFileNameNoExtension(files[coloursIndex].filename().string()), kMergeProposalLength) +
        std::string(kMergeSuffix);
    const std::string answer = DoMergePrepare(fApp, proposal, ".xml");
    // An empty answer means the prompt was cancelled or refused; nothing is written.
    if (answer.empty()) return kMergeColoursRefused;

    // DoMerge loads both files again with jobs of its own.
    const int result = DoMerge(files[coloursIndex], files[graysIndex], answer);
    if (result == kMergeWritten) SwitchToMeasurementFile(GetFileNameNoExtension(MergeFileName(answer)));
    return result;
}

std::string MeasurementFileCommands::MergeFileName(const std::string& name) {
    const std::size_t size = name.size();
    // Any letter case of ".xml" counts. "Proof.XML" is kept as it is, while "Proof" and
    // "Proof.txt" get ".xml" added.
    if (size >= 4 && IsXMLExtension(std::string_view(name).substr(size - 4))) return name;
    return name + ".xml";
}

int MeasurementFileCommands::DoMerge(const std::filesystem::path& colours, const std::filesystem::path& grays,
                                     const std::string& name) {
    const std::unique_ptr<MeasurementJob> coloursJob = fApp.NewDataOnlyJob();
    if (!coloursJob) return kMergeColoursJobNotMade;
    const std::unique_ptr<MeasurementJob> graysJob = fApp.NewDataOnlyJob();
    if (!graysJob) return kMergeGraysJobNotMade;
    const std::string fileName = MergeFileName(name);

    // The record ends up with the colours file's header.
    if (!graysJob->LoadMeasurementsFromFile(grays)) return kMergeGraysNotLoaded;
    if (!coloursJob->LoadMeasurementsFromFile(colours)) return kMergeColoursNotLoaded;
    // The counts are checked again because DoMerge loads the files itself and does not rely on any
    // earlier check.
    if (graysJob->GetNumLabColors() != kMergeGraysCount) return kMergeNoGrays;
    const std::int64_t coloursCount = coloursJob->GetNumLabColors();
    if (!FitsMergedChart(coloursCount)) return kMergeColoursRefused;

    // The name must stay inside the folder as the prompt cleaned it.
    std::string cleaned = fileName;
    // Any change that cleaning would make refuses the name, so the file is only ever written under
    // exactly the name given.
    if (DoStripIllegalChars(cleaned) || cleaned != fileName) return kMergeNotWritten;
    DataFileWizard* wizard = fApp.Wizard();
    const std::filesystem::path folder = wizard != nullptr ? wizard->XMLUserFolder() : std::filesystem::path();
    if (folder.empty()) return kMergeNotWritten;

    // The application's date is refreshed before the header record is written.
    DoRefreshAppDate(fApp);
    XMLInfo& record = fApp.HeaderRecord();
    // The record's template follows the size of the colours chart.
    record.fTemplate = coloursCount == kMergeSmallColoursCount ? kMergeSmallChartKind : kMergeLargeChartKind;
    std::vector<LabColor> merged = coloursJob->LabValues();
    const std::vector<LabColor> grayValues = graysJob->LabValues();
    // The merged list is the colours in file order, followed by the grays.
    merged.insert(merged.end(), grayValues.begin(), grayValues.end());
    // Written whole beside the old file, then renamed over it: a failure
    // leaves any file of that name as it was.
    if (WriteMeasurementDataFile(folder / fileName, record, merged, true)) return kMergeNotWritten;
    return kMergeWritten;
}

void MeasurementFileCommands::SwitchToMeasurementFile(const std::string& name) {
    DataFileWizard* wizard = fApp.Wizard();
    if (wizard == nullptr) return;
    // The quick-switch name is set only for the duration of BumpPage, which reads it while
    // building its list, and it is cleared right after.
    fApp.SetQuickSwitchXMLFileName(name);
    fApp.SetBeginProfilingChoice(1);
    // Clearing the special quit page first keeps the page change from quitting.
    wizard->ClearSpecialQuitPage();
    wizard->BumpPage(0, kFileSelectionPage);
    fApp.SetQuickSwitchXMLFileName({});
}

void MeasurementFileCommands::ResetOpenDocuments() {
    fOpenDocumentsCount = 0;
    fOpenDocuments[0].clear();
    fOpenDocuments[1].clear();
}

std::string MeasurementFileCommands::FormatTempProfileName(std::uint32_t draw) {
    // Only the last six digits are used, padded with zeros: 4211 gives "TQTemp004211" and 1234567
    // gives "TQTemp234567".
    std::string digits = std::to_string(draw % 1000000u);
    return "TQTemp" + std::string(6 - digits.size(), '0') + digits;
}

std::string MeasurementFileCommands::DoAssignTempProfileName() {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    // The generator is seeded with the current second, so two calls within the same second draw
    // the same name.
    std::mt19937 generator(static_cast<std::uint32_t>(seconds));
    std::uniform_int_distribution<std::uint32_t> draw(0, 999999);
    return FormatTempProfileName(draw(generator));
}

}  // namespace cvx::datafiles
