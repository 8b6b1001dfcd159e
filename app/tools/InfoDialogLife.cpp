// The information editor's life: opening, the page buttons, the window's
// keys, activation and painting, closing, and the loading of a file into
// the four pages.
#include <QCoreApplication>

#include "Corvex3PrintApp.h"
#include "DataOnlyJob.h"
#include "DialogFrame.h"
#include "InfoDialog.h"
#include "TextCatalogue.h"
#include "TextMatching.h"
#include "ToolDialog.h"

namespace cvx::tools {

namespace {

using cvx::datafiles::text::ReplaceAll;

// Removes every round bracket, so "Colors (729)" becomes "Colors 729"; all other characters stay.
std::string WithoutBrackets(std::string text) {
    text = ReplaceAll(std::move(text), "(", "");
    return ReplaceAll(std::move(text), ")", "");
}

// False for an empty path; the error_code overload makes a path that cannot be examined read as no
// file instead of throwing.
bool IsFile(const std::filesystem::path& file) {
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

}  // namespace

// Builds the target popup's rows for a header's template number. Templates 3 and 4 give two rows
// with row templateNumber - 3 selected (4 selects row 1) and the popup left changeable. A number
// in kKinds gives its one explanation row. Any other number, such as 6, gives the single kHuh row.
TargetRows TargetRowsFor(std::int64_t templateNumber) {
    using Constant = std::string (*)(std::string_view);
    // One table row: the template number, the catalogue function giving its explanation, and
    // whether that text keeps its brackets (only template 7 does).
    struct Kind {
        std::int64_t number;
        Constant text;
        bool keepBrackets;
    };
    static const Kind kKinds[] = {
        {1, NVK_21_Strings::kPage5TemplateA0Expl, false},
        {2, NVK_21_Strings::kPage5TemplateAExpl, false},
        {5, Q7R_VQ3_Strings::kVQ3Page5TemplateEZColorsAndGraysExpl, false},
        {7, NVK_21_Strings::k20TargetExtendedGrays3, true},
        {8, Q7R_31_Strings::k31ColorsAndGraysExpl, false},
        {9, Q7R_VQ_Strings::kVQ729ColorsAndGraysExpl, false},
        {10, Q7R_VQ_Strings::kVQ1Page5TemplateEZExpl, false},
        {11, Q7R_VQ5_Strings::kVQ5729EZColorsExpl, false},
        {12, Q7R_VQ5_Strings::kVQ5729EZColorsAndGraysExpl, false},
    };
    // Only the two 729-patch layouts may be exchanged for each other.
    if (templateNumber == 3 || templateNumber == 4) {
        return {.rows = {WithoutBrackets(NVK_21_Strings::kPage5TemplateBExpl()),
                         WithoutBrackets(NVK_21_Strings::kPage5TemplateCExpl())},
                .selected = static_cast<int>(templateNumber - 3),
                .changeable = true};
    }
    for (const Kind& kind : kKinds) {
        if (kind.number == templateNumber) {
            const std::string text = kind.text({});
            return {.rows = {kind.keepBrackets ? text : WithoutBrackets(text)}};
        }
    }
    return {.rows = {NVK_21_Strings::kHuh()}};
}

InfoDialog::~InfoDialog() {
    // A window that never reached its closing leaves the list here.
    DeleteFromInfoWindows(this);
}

// Registers the editor, resets its flags, enables its buttons and fills the file popup; the popup
// rebuild disables Save As again when no file is listed. The default colours are set after the
// rebuild and before the load, so they remain only when DoPopulateFrom returns early.
void InfoDialog::Event_Open() {
    cvx::dialogs::frame::BackgroundStep(*this);
    // Windows are numbered from 1: fIndex 0 shows as "#1".
    SetTitle(NVK_21_Strings::k12Information() + " #" + std::to_string(fIndex + 1));
    AddToInfoWindows(this);
    MediaSettingLabel().SetText(ReplaceAll(MediaSettingLabel().Text(), "*", ""));
    ViewingLightBrightnessText().SetText(
        ReplaceAll(NVK_21_Strings::kProfilingViewingLightBrightness(), "#1", NVK_21_Strings::kTMChar()));
    ViewLightTempText().SetText(
        ReplaceAll(NVK_21_Strings::kProfilingViewingLightColorTemperature(), "#1", NVK_21_Strings::kTMChar()));
    ToolsWizard* wizard = FindToolsWizard();
    fProFolder = wizard != nullptr ? wizard->GetXMLFolder() : std::filesystem::path();
    fCancelled = false;
    fDirty = false;
    fPopulating = false;
    UseFolderText().SetVisible(false);
    DoLock(UserText());
    DoLock(OSText());
    SaveAsButton().SetEnabled(true);
    SaveAsButton().SetVisible(true);
    CopyRefsButton().SetCaption("<-" + CopyRefsButton().Caption());
    CopyRefsButton().SetVisible(true);
    CopyRefsButton().SetEnabled(true);
    RefWhiteButton().SetEnabled(true);
    RefBlackButton().SetEnabled(true);
    ResetButton().SetEnabled(true);
    ResetButton().SetVisible(true);
    DoShowFolderPath();
    DoLock(XMLNameText());
    DoRebuildPopup("");
    // Defaults: reference and measured white are L 100, a 0, b 0 with RGB 255,255,255; black is
    // all zero.
    fRefWhiteLab.Assign(100.0f, 0.0f, 0.0f);
    fRefBlackLab.Assign(0.0f, 0.0f, 0.0f);
    fRefWhiteRGB.Assign(255, 255, 255);
    fRefBlackRGB.Assign(0, 0, 0);
    fMeasWhiteLab.Assign(100.0f, 0.0f, 0.0f);
    fMeasBlackLab.Assign(0.0f, 0.0f, 0.0f);
    fMeasWhiteRGB.Assign(255, 255, 255);
    fMeasBlackRGB.Assign(0, 0, 0);
    // The result code is not used here; on failure the defaults above stay.
    DoPopulateFrom();
}

void InfoDialog::Event_Close() {
    DeleteFromInfoWindows(this);
    // The window goes once the event that closed it has ended.
    deleteLater();
}

void InfoDialog::Event_Activate() { cvx::dialogs::frame::ActivationStep(*this); }

void InfoDialog::Event_Paint(QPainter& g, const QRect&) { cvx::dialogs::frame::PaintStep(*this, g); }

bool InfoDialog::Event_KeyDown(const std::string& key) { return DoHandleArrowKeys(key); }

void InfoDialog::FinishedButton_Action() { Close(); }

std::vector<InfoDialog::BevelButton*> InfoDialog::PageButtons() {
    return {&PrinterButton(), &SlidersButton(), &UserButton(), &ColorButton()};
}

// page must be 0 to 3, since it indexes PageButtons without a check.
void InfoDialog::PagePressed(std::int64_t page) {
    // A page button stays pressed when clicked again.
    PageButtons()[static_cast<std::size_t>(page)]->setChecked(true);
    DoUpdateInfoButtons(page, false);
}

void InfoDialog::PrinterButton_Action() { PagePressed(0); }
void InfoDialog::SlidersButton_Action() { PagePressed(1); }
void InfoDialog::UserButton_Action() { PagePressed(2); }
void InfoDialog::ColorButton_Action() { PagePressed(3); }

// Rebuilds TargetPopup from TargetRowsFor and locks it unless the rows may be exchanged, so only
// templates 3 and 4 leave it open to the user.
void InfoDialog::ShowTargetRows(std::int64_t templateNumber) {
    const TargetRows target = TargetRowsFor(templateNumber);
    PopupMenu& popup = TargetPopup();
    popup.clear();
    for (const std::string& row : target.rows) popup.AddRow(row);
    popup.SetListIndex(target.selected);
    DoLock(popup, !target.changeable);
}

// Loads the selected file into the four pages. Returns kInfoNoFile for an empty list or a missing
// file, kInfoNoJob when the job is not a DataOnlyJob, kInfoNotLoaded when reading fails, and
// otherwise kInfoDone.
std::int64_t InfoDialog::DoPopulateFrom() {
    if (fMyNumDataFiles < 1) return kInfoNoFile;
    // fPopulating holds while fields are filled; the guard below clears it on every later return,
    // early ones included.
    fPopulating = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{fPopulating};

    const std::filesystem::path file = EntryFile(fMyDataFiles, fMyDataFilesIndex);
    if (!IsFile(file)) return kInfoNoFile;
    cvx::datafiles::DataFileApplication& files = cvx::fw::Deref(App().fXMLInfo.get());
    std::unique_ptr<cvx::datafiles::MeasurementJob> made = files.NewDataOnlyJob();
    // Only a DataOnlyJob exposes the measured data read below; the job is freed when made leaves
    // scope.
    auto* job = dynamic_cast<cvx::profiling::DataOnlyJob*>(made.get());
    if (job == nullptr) return kInfoNoJob;
    if (!job->LoadMeasurementsFromFile(file)) return kInfoNotLoaded;

    InfoEditorWizard* wizard = FindInfoEditorWizard();
    const cvx::datafiles::XMLInfo& record = files.HeaderRecord();
    XMLNameText().SetText(file.filename().string());
    PrintText().SetText(record.fDeviceName);
    MediaText().SetText(record.fMediaType);
    ColorantText().SetText(record.fColorant);
    MediaSettingText().SetText(record.fMediaSetting);
    DateText().SetText(record.fDate);
    ShowTargetRows(record.fTemplate);
    const std::vector<Slider*> sliders = AdjustmentSliders();
    // Slider i takes field kAdjustmentSliders[i]. The value is clamped in 64 bits before
    // narrowing, so 150 on a 0 to 100 slider shows as 100, and a huge value cannot overflow int.
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        const std::int64_t value = record.SliderField(cvx::datafiles::kAdjustmentSliders[i]);
        sliders[i]->setValue(static_cast<int>(std::clamp<std::int64_t>(value, sliders[i]->minimum(),
                                                                       sliders[i]->maximum())));
    }
    UserText().SetText(record.fUserName);
    OSText().SetText(record.fOSName);

    fRefWhiteLab.Assign(record.fRefWhiteLab.L, record.fRefWhiteLab.a, record.fRefWhiteLab.b);
    fRefBlackLab.Assign(record.fRefBlackLab.L, record.fRefBlackLab.a, record.fRefBlackLab.b);
    // Without a wizard holding a profiling job, the RGB values keep their previous values.
    if (wizard != nullptr && wizard->HasProfilingJob()) {
        wizard->Lab2RGB(fRefWhiteLab, fRefWhiteRGB);
        wizard->Lab2RGB(fRefBlackLab, fRefBlackRGB);
    }
    const cvx::profiling::Profiler& data = job->Job();
    // A file without a measured white shows L 100, a 0, b 0; one without a measured black shows a
    // default LabColor.
    const LabColor measWhite = data.fMeasWhiteLab ? *data.fMeasWhiteLab : LabColor(100.0f, 0.0f, 0.0f);
    const LabColor measBlack = data.fMeasBlackLab ? *data.fMeasBlackLab : LabColor();
    fMeasWhiteLab.Assign(measWhite.L, measWhite.a, measWhite.b);
    fMeasBlackLab.Assign(measBlack.L, measBlack.a, measBlack.b);
    if (wizard != nullptr && wizard->HasProfilingJob()) {
        wizard->Lab2RGB(fMeasWhiteLab, fMeasWhiteRGB);
        wizard->Lab2RGB(fMeasBlackLab, fMeasBlackRGB);
    }
    DoUpdateRefValues();
    // Set only on success; Save As compares the newly selected entry with it to decide whether to
    // load.
    fShownFile = file;
    return kInfoDone;
}

}  // namespace cvx::tools
