// The measurement data file is rewritten whole 100 ms after every reading
// (of several readings less than 100 ms apart only the last one writes). The
// new file replaces the old one atomically, so the file always holds the
// last complete rewrite, even when the program dies during a write. The
// rewrite also finds whether every patch is measured (told once), and on
// checker charts whether the checker patches are all measured.
#include <algorithm>

#include "Corvex3PrintApp.h"
#include "MeasurementDataFile.h"
#include "TargetWindow.h"
#include "TargetWindowMeasures.h"
#include "TextCatalogue.h"

namespace cvx::target {
namespace {

constexpr int64_t kLocDispatch = 7;
constexpr int64_t kLocDoWriteMeasValues = 23;
constexpr int64_t kLocDoWriteMeasValues1 = 24;
constexpr int64_t kRewriteDelayMs = 100;

}  // namespace

void TargetWindow::DoWriteMeasValues() {
    Guarded(kModuleNumber, kLocDoWriteMeasValues, [&] {
        if (fOwner->MeasFile().empty()) return;
        // The old file stays until the rewrite replaces it. A replaced timer
        // must not fire; it is released once no rewrite is running.
        if (fRewriting == 0) fRetiredTimers.clear();
        if (fDelayTimer) {
            fDelayTimer->Stop();
            fRetiredTimers.push_back(std::move(fDelayTimer));
        }
        fDelayTimer = std::make_unique<cvx::core::ButtonPushTimer>(nullptr, this, 0, false, kRewriteDelayMs);
        fDelayTimer->Start();
    });
}

void TargetWindow::Dispatch(int64_t code) {
    Guarded(kModuleNumber, kLocDispatch, [&] {
        if (code == 0) DoWriteMeasValues1();
    });
}

void TargetWindow::FlushPendingRewrite() {
    if (!fDelayTimer || fDelayTimer->Mode() == cvx::fw::Timer::RunMode::Off) return;
    fDelayTimer->Stop();
    const std::filesystem::path file = fOwner->MeasFile();
    if (file.empty()) return;
    const auto count = std::min(static_cast<size_t>(fMaxColorIndex + 1), fMeasuredLabArray.size());
    cvx::datafiles::WriteMeasurementDataFile(file, HeaderRecordSource()(), std::span(fMeasuredLabArray.data(), count),
                                             false);
}

void TargetWindow::MoveCursorToFlagged(Integer first) {
    const Integer columns = fChart.Is729EZTarget() && fChart.fPage <= 7 ? 9 : 10;
    fMeasRow = first / columns;
    fMeasColumn = first % columns;
    fMeasPageIndex = first;
    fMeasIndex = EZPageBase() + first;
    if (fShowSelection) DoSelectPatchAndRow(true);
    update();
}

Integer TargetWindow::EZPageBase() const {
    const Integer page = fChart.fPage;
    if (fChart.Is729EZTarget()) return page <= 7 ? (page - 1) * 108 : 756 + (page - 8) * 120;
    return (page - 1) * 120;
}

void TargetWindow::DoWriteMeasValues1() {
    ++fRewriting;
    Guarded(kModuleNumber, kLocDoWriteMeasValues1, [&] {
        // The timer that runs this is done; it goes once no rewrite runs.
        if (fDelayTimer) fRetiredTimers.push_back(std::move(fDelayTimer));

        const std::filesystem::path file = fOwner->MeasFile();
        std::error_code written = std::make_error_code(std::errc::no_such_file_or_directory);
        int64_t errorCode = -1;
        if (!file.empty()) {
            fAllMeasurementsCompleted = true;
            fEZCheckerPatchesCompleted = fChart.IsEZTarget();
            if (fChart.IsEZTarget()) {
                const Integer n = fChart.Is729EZTarget() ? 27 : 10;
                for (Integer i = 0; i < n && i < static_cast<Integer>(fMeasuredLabArray.size()); ++i)
                    if (IsUnmeasured(fMeasuredLabArray[static_cast<size_t>(i)])) fEZCheckerPatchesCompleted = false;
                if (fEZCheckerPatchesCompleted && !fEZChecking) DoInitEZChecking(fChart.fPage == 1);
            }
            const auto count = std::min(static_cast<size_t>(fMaxColorIndex + 1), fMeasuredLabArray.size());
            for (size_t i = 0; i < count; ++i)
                if (IsUnmeasured(fMeasuredLabArray[i])) fAllMeasurementsCompleted = false;
            written = cvx::datafiles::WriteMeasurementDataFile(
                file, HeaderRecordSource()(), std::span(fMeasuredLabArray.data(), count), false);
            errorCode = written.value();
        }
        if (written) {
            std::string message = cvx::core::ReplaceAll(NVK_21_Strings::kErrCouldnWriteMeasFile(),
                                                         NVK_21_Strings::kAppNameSub(), App().fAppName);
            message = cvx::core::ReplaceAll(std::move(message), "#1", std::to_string(errorCode));
            App().DoAlert(message, false, false);
            Close();
            return;
        }
        if (fAllMeasurementsCompleted && !fAllMeasurementsWarned && !fIsRemeasuring) {
            App().PlaySound(4);
            App().DoAlert(NVK_21_Strings::kProfilingMeasCompleted(), false, false);
            fAllMeasurementsWarned = true;
            Integer first = -1;
            if (fChart.IsEZTarget() && !DoEZTestCurrentPage(first)) {
                App().DoAlert(Q7R_VQ3_Strings::kVQ3_Warning_Flagged_Patches(), false, false);
                MoveCursorToFlagged(first);
            }
        }
    });
    --fRewriting;
}

}  // namespace cvx::target
