// The step status bar at the left of the wizard: the step list of the page
// shown and, on the proof and save pages, of the road taken.
#include <array>
#include <vector>
#include <utility>

#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"
#include "WizardPages.h"

namespace cvx::wizard {

namespace {

// The three states a bar can show; every row below takes one of them.
constexpr std::int64_t kDone = StatusBar::kComplete;
constexpr std::int64_t kNow = StatusBar::kCurrent;
constexpr std::int64_t kLater = StatusBar::kIncomplete;

// Steps a row can show. Print, Read, SelectFile, Proof and Save are sub-steps drawn at the indent.
// Check's caption and indent depend on the page and the build.
enum class Step { Welcome, PrinterDescription, Profiling, Print, Read, SelectFile, Proof, Save, Finish, Check };

// One bar of the list. Bars are drawn in the order of the rows vector.
struct Row {
    Step step;
    std::int64_t state;
};

}  // namespace

// Builds a new bar on every call. The list holds only the bars made by the latest update.
std::shared_ptr<StatusBar> ProfilingMainDialog::SetStatusIndicatorProgress(const std::string& caption,
                                                                           std::int64_t state,
                                                                           std::int64_t indentation) {
    auto bar = std::make_shared<StatusBar>();
    bar->Caption = caption;
    bar->CaptionOffsetX = indentation;
    bar->ForeColor = 0xBCBCBC;
    bar->ForeColorCurrent = 0xFFFFFF;
    bar->ProgressBarState = state;
    bar->FontName = "System";
    bar->FontSize = 12;
    // The longer Italian, French, Spanish and Russian captions take a
    // smaller font; German keeps 12.
    Corvex3PrintApp& app = App();
    // CaptionOffsetY is set only for these builds; every other build keeps the bar's own default.
    if (app.IsItalianBuild() || app.IsFrenchBuild() || app.IsSpanishBuild() || app.IsRussianBuild()) {
        bar->FontSize = 11;
        bar->CaptionOffsetY = 1;
    }
    return bar;
}

// Clears the canvas, picks the rows for fPage, turns each row into a bar with its caption and
// indent, and adds them all at once.
void ProfilingMainDialog::UpdateProgressStatusBar() {
    // Sub-step indent. Top-level steps use 0.
    std::int64_t indent = 16;
    StatusBarCanvas& canvas = ProgressStatusBar();
    // Clearing first means the previous page's bars never stay under the new ones.
    canvas.Clear();

    // Choice 0 is the road that prints and reads a chart (Print and Read rows). Any other value is
    // the road that selects a file (SelectFile row). Only pages 7 to 9 consult it: pages 3 to 5
    // always show the print road and page 6 always shows the select road.
    const bool measuredRoad = App().fSettings.fBeginProfilingChoice == 0;
    std::vector<Row> rows;
    switch (fPage) {
        case kWelcome: rows = {{Step::Welcome, kNow}}; break;
        case kPrinterDescription:
            rows = {{Step::Welcome, kDone}, {Step::PrinterDescription, kNow}, {Step::Profiling, kLater},
                    {Step::Finish, kLater}};
            break;
        case kBeginProfiling:
            rows = {{Step::Welcome, kDone}, {Step::PrinterDescription, kDone}, {Step::Profiling, kNow},
                    {Step::Finish, kLater}};
            break;
        case kPrintTarget:
            rows = {{Step::Welcome, kDone}, {Step::PrinterDescription, kDone}, {Step::Profiling, kDone},
                    {Step::Print, kNow},    {Step::Read, kLater},              {Step::Proof, kLater},
                    {Step::Save, kLater},   {Step::Finish, kLater}};
            break;
        // Calibrating and creating the measurement file both count as the Read step.
        case kCalibration:
        case kCreateMeasurementFile:
            rows = {{Step::Welcome, kDone}, {Step::PrinterDescription, kDone}, {Step::Profiling, kDone},
                    {Step::Print, kDone},   {Step::Read, kNow},                {Step::Proof, kLater},
                    {Step::Save, kLater},   {Step::Finish, kLater}};
            break;
        case kSelectMeasurementFile:
            rows = {{Step::Welcome, kDone},   {Step::PrinterDescription, kDone}, {Step::Profiling, kDone},
                    {Step::SelectFile, kNow}, {Step::Proof, kLater},             {Step::Save, kLater},
                    {Step::Finish, kLater}};
            break;
        // Edit and proof view share their rows, so Proof is current on both.
        case kEdit:
        case kProofView:
            if (measuredRoad) {
                rows = {{Step::Welcome, kDone}, {Step::PrinterDescription, kDone}, {Step::Profiling, kDone},
                        {Step::Print, kDone},   {Step::Read, kDone},               {Step::Proof, kNow},
                        {Step::Save, kLater},   {Step::Finish, kLater}};
            } else {
                rows = {{Step::Welcome, kDone},    {Step::PrinterDescription, kDone}, {Step::Profiling, kDone},
                        {Step::SelectFile, kDone}, {Step::Proof, kNow},               {Step::Save, kLater},
                        {Step::Finish, kLater}};
            }
            break;
        case kSaveProfile:
            if (measuredRoad) {
                rows = {{Step::Welcome, kDone}, {Step::PrinterDescription, kDone}, {Step::Profiling, kDone},
                        {Step::Print, kDone},   {Step::Read, kDone},               {Step::Proof, kDone},
                        {Step::Save, kNow},     {Step::Finish, kLater}};
            } else {
                rows = {{Step::Welcome, kDone},    {Step::PrinterDescription, kDone}, {Step::Profiling, kDone},
                        {Step::SelectFile, kDone}, {Step::Proof, kDone},              {Step::Save, kNow},
                        {Step::Finish, kLater}};
            }
            break;
        // The finished page drops the sub-steps and shows the four top-level rows again.
        case kProcessComplete:
            rows = {{Step::Welcome, kDone}, {Step::PrinterDescription, kDone}, {Step::Profiling, kDone},
                    {Step::Finish, kNow}};
            break;
        // The check pages show neither Profiling nor Finish, only three rows.
        case kQualityCheck:
        case kMediaCheck:
            rows = {{Step::Welcome, kDone}, {Step::PrinterDescription, kDone}, {Step::Check, kNow}};
            break;
        // Any other fPage leaves rows empty, so the canvas stays cleared.
        default: break;
    }

    // The check pages' step takes its European text and sits further left
    // in a European localisation.
    std::string check;
    // check and checkIndent are read only for Step::Check, which only the check pages list.
    // Elsewhere they keep their defaults unused.
    std::int64_t checkIndent = indent;
    if (fPage == kQualityCheck || fPage == kMediaCheck) {
        const bool quality = fPage == kQualityCheck;
        check = quality ? Q7R_VQ_Strings::kVQProgressPrintQualityCheck()
                        : Q7R_VQ_Strings::kVQProgressMediaSettingCheck();
        // For example, a non-European quality check keeps the first text at indent 16, and a
        // European one takes the second text at indent 2.
        if (App().IsEuropeanBuild()) {
            check = quality ? Q7R_VQ_Strings::kVQProgressPrintQualityCheck2()
                            : Q7R_VQ_Strings::kVQProgressMediaSettingCheck2();
            checkIndent = 2;
        }
    }

    std::vector<std::shared_ptr<StatusBar>> bars;
    for (const Row& row : rows) {
        // Caption and indentation for the bar. The top-level steps (Welcome, PrinterDescription,
        // Profiling, Finish) get 0.
        std::pair<std::string, std::int64_t> text;
        switch (row.step) {
            case Step::Welcome: text = {Q7R_VQ_Strings::kVQProgressWelcome(), 0}; break;
            case Step::PrinterDescription: text = {Q7R_VQ_Strings::kVQProgressPrinterDescription(), 0}; break;
            case Step::Profiling: text = {Q7R_VQ_Strings::kVQProgressProfiling(), 0}; break;
            case Step::Print: text = {Q7R_VQ_Strings::kVQProgressPrint(), indent}; break;
            case Step::Read: text = {Q7R_VQ_Strings::kVQProgressRead(), indent}; break;
            case Step::SelectFile: text = {Q7R_VQ_Strings::kVQProgressSelectFile(), indent}; break;
            case Step::Proof: text = {Q7R_VQ_Strings::kVQProgressProof(), indent}; break;
            case Step::Save: text = {Q7R_VQ_Strings::kVQProgressSave(), indent}; break;
            case Step::Finish: text = {Q7R_VQ_Strings::kVQProgressFinish(), 0}; break;
            case Step::Check: text = {check, checkIndent}; break;
        }
        // The row's state passes straight through, so the first kNow row is the highlighted step.
        bars.push_back(SetStatusIndicatorProgress(text.first, row.state, text.second));
    }
    // Handing over the whole vector in one call adds the bars in row order.
    canvas.AddStatusBars(bars);
}

}  // namespace cvx::wizard
