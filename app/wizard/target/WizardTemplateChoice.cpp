// The chart kind: SetTemplate keeps the stored template number, the
// profiling job's patch set, the chart page and the page popups in step, and
// the questions the pages ask about the current kind.
#include <array>
#include <optional>

#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

// Location code that SetTemplate hands to Guarded together with fMyModuleNumber.
constexpr std::int64_t kLocSetTemplate = 95;

// How a chart kind sets up the profiling job: the four extra-patch flags
// (none: the flags stay as the previous kind left them), the levels per
// channel whose patch count the job gives, or a fixed count.
struct PatchSetRow {
    std::optional<std::array<bool, 4>> extras;  // 25, 75, grays, EZ colours
    // SetTemplate sets fNumVals to GetMaxIndex(levels) + 1, asked after the row's flags are
    // applied. Per the tests, kind 2 (25 and 75 extras, 5 levels) gives 225, and kind 0 after kind
    // 5 (all four flags left on, 3 levels) gives 27.
    std::int64_t levels = 0;                    // 0: no count asked
    // Checked before levels, so a row with a fixed count ignores its levels. Row 7 always yields
    // 238.
    std::optional<std::int64_t> fixedCount;
};

// Looks up the row by kind number. at() throws std::out_of_range for any number outside 0..12, so
// a bad number never reads a neighbouring row.
const PatchSetRow& PatchSetOf(std::int64_t templateNumber) {
    // One row for each kind 0 to 12, the same range that GoodTemplate accepts in the tests. Row 6
    // leaves both the flags and fNumVals untouched.
    static const std::array<PatchSetRow, 13> kRows = {{
        {std::nullopt, 3, std::nullopt},                        // 0
        {std::array{true, false, false, false}, 5, std::nullopt},  // 1
        {std::array{true, true, false, false}, 5, std::nullopt},   // 2
        {std::array{false, false, false, false}, 9, std::nullopt}, // 3
        {std::array{false, false, false, false}, 9, std::nullopt}, // 4
        {std::array{true, true, true, true}, 5, std::nullopt},     // 5
        {std::nullopt, 0, std::nullopt},                        // 6: nothing changes
        {std::nullopt, 0, 238},                                 // 7: the extended grays alone
        {std::array{true, true, true, false}, 5, std::nullopt},    // 8
        {std::array{false, false, true, false}, 9, std::nullopt},  // 9
        {std::array{true, true, false, true}, 5, std::nullopt},    // 10
        {std::array{false, false, false, true}, 9, std::nullopt},  // 11
        {std::array{false, false, true, true}, 9, std::nullopt},   // 12
    }};
    // A negative number wraps to a huge size_t here, so at() rejects it as well.
    return kRows.at(static_cast<std::size_t>(templateNumber));
}

}  // namespace

void ProfilingMainDialog::SetTemplate(std::int64_t templateNumber, bool updateTarget) {
    Guarded(fMyModuleNumber, kLocSetTemplate, [&] {
        Corvex3PrintApp& app = App();
        // An invalid number is reported with itself put in for "#1" (for example "-1" keeps its
        // sign), and then the run is ended.
        if (!GoodTemplate(templateNumber)) {
            app.DoAlert(cvx::core::ReplaceAll(NVK_21_Strings::kErrInvalidTemplate2(), "#1",
                                              std::to_string(templateNumber)),
                        false, false);
            app.DoQuit();
        }
        // A call with updateTarget false always counts as a change, even for the same number. For
        // example, with 10 stored, SetTemplate(10, true) only recomputes the patch set, while
        // SetTemplate(10, false) also resets the page, rebuilds the popups and clears the scale
        // mark.
        const bool changed = templateNumber != app.fSettings.fTemplate || !updateTarget;
        // Back to the first sheet, since the new kind may have fewer sheets.
        if (changed) fTargetPage = 1;
        app.fSettings.fTemplate = templateNumber;

        // The patch set follows on every call, changed or not.
        cvx::profiling::Profiler& job = cvx::fw::Deref(fRBProfiler.get());
        const PatchSetRow& row = PatchSetOf(templateNumber);
        // With no extras in the row, the job keeps the flags the previous kind set, so the count
        // below depends on the order of the calls.
        if (row.extras) {
            const auto& [e25, e75, grays, ez] = *row.extras;
            job.SetExtraPatches(e25, e75, grays, ez);
        }
        if (row.fixedCount) {
            fNumVals = *row.fixedCount;
        } else if (row.levels > 0) {
            fNumVals = job.GetMaxIndex(row.levels) + 1;
        }

        if (changed) {
            // The preferences are written only on a change, so a repeated choice leaves the file
            // alone.
            app.PrefsWrite();
            if (updateTarget) {
                // The old chart is unloaded before its replacement is created.
                DoUnloadTarget();
                DoCreateOurTarget(fEmptyColorList, fEmptyLabArray, false, false, 0, true, true, 0, 0);
            }
            // Both popups are rebuilt from the stored kind at index 0, so the sheet selector
            // returns to its first row.
            SetupPagePopup(PagePopupTargetFull(), app.fSettings.fTemplate, 0, false);
            SetupPagePopup(CreateMeasurementFilePagePopup(), app.fSettings.fTemplate, 0, false);
        }
        if (fOurTargetWindow) SelectTargetCanvasFull().Invalidate();
        // The next chart built starts from the window's initial scale.
        if (changed && fOurTargetWindow) fOurTargetWindow->Chart().fMyInitialGroupScalingFactor = -1.0;
    });
}

// The stored chart kind becomes the job's patch set when the wizard is made.
void ProfilingMainDialog::SetTemplateAtStart() { SetTemplate(App().fSettings.fTemplate, false); }

bool ProfilingMainDialog::Is225EZColorsTarget() const { return App().fSettings.fTemplate == 10; }
bool ProfilingMainDialog::Is225EZColorsAndGraysTarget() const { return App().fSettings.fTemplate == 5; }
bool ProfilingMainDialog::Is225EZTarget() const { return Is225EZColorsTarget() || Is225EZColorsAndGraysTarget(); }
bool ProfilingMainDialog::Is729EZColorsTarget() const { return App().fSettings.fTemplate == 11; }
bool ProfilingMainDialog::Is729EZColorsAndGraysTarget() const { return App().fSettings.fTemplate == 12; }
bool ProfilingMainDialog::Is729EZTarget() const { return Is729EZColorsTarget() || Is729EZColorsAndGraysTarget(); }
bool ProfilingMainDialog::IsEZTarget() const { return Is225EZTarget() || Is729EZTarget(); }
bool ProfilingMainDialog::Is729PatchSmallTarget() const { return App().fSettings.fTemplate == 3; }
bool ProfilingMainDialog::Is729PatchLargeTarget() const { return App().fSettings.fTemplate == 4; }
bool ProfilingMainDialog::IsColorsAndGraysTarget() const { return App().fSettings.fTemplate == 8; }
bool ProfilingMainDialog::Is729ColorsAndGraysTarget() const { return App().fSettings.fTemplate == 9; }
bool ProfilingMainDialog::IsLargeTarget() const {
    return App().fSettings.fTemplate == 4 || App().fSettings.fTemplate == 13;
}
// True for kinds 3, 5, 8, 9, 10, 11 and 12. Kinds 2, 4 and 7 print on one sheet.
bool ProfilingMainDialog::IsMultiPageTarget() const {
    return Is729PatchSmallTarget() || IsColorsAndGraysTarget() || Is729ColorsAndGraysTarget() || IsEZTarget();
}

// Kinds with no named entry (0, 6 or any other number) fall back to the patch count. For example,
// kind 0 with fNumVals 27 gives "(27 " plus the patches word and ")".
std::string ProfilingMainDialog::DoGetShortTemplateName() const {
    std::string name;
    switch (App().fSettings.fTemplate) {
        case 1: name = Q7R_31_Strings::k31Page5TemplateA0ExplShort(); break;
        case 2: name = Q7R_31_Strings::k31Page5TemplateAExplShort(); break;
        case 3: name = Q7R_31_Strings::k31Page5TemplateBExplShort(); break;
        case 4: name = Q7R_31_Strings::k31Page5TemplateCExplShort(); break;
        case 5: name = Q7R_VQ3_Strings::kVQ3EZColorsAndGraysExplShort(); break;
        case 7: name = Q7R_31_Strings::k31ExtendedGrays3ExplShort(); break;
        case 8: name = Q7R_31_Strings::k31Page5TemplateHExplShort(); break;
        case 9: name = Q7R_VQ_Strings::kVQ729ColorsAndGraysExplShort(); break;
        case 10: name = Q7R_VQ_Strings::kVQ1EZExplShort(); break;
        case 11: name = Q7R_VQ5_Strings::kVQ5729EZExplShort(); break;
        case 12: name = Q7R_VQ5_Strings::kVQ5729EZColorsAndGraysExplShort(); break;
        default: name = std::to_string(fNumVals) + " " + NVK_21_Strings::kPatches(); break;
    }
    return "(" + name + ")";
}

// Maps kinds 10, 2, 8, 3, 9, 4, 7 to popup rows 0 to 6. Any other kind, such as 5 or 11, has no
// row: it is rewritten in the settings to 2, a beep sounds and row 1 is returned, but the
// preferences are not written here.
std::int64_t ProfilingMainDialog::DoGetTemplatePopupIndex() {
    Corvex3PrintApp& app = App();
    switch (app.fSettings.fTemplate) {
        case 10: return 0;
        case 2: return 1;
        case 8: return 2;
        case 3: return 3;
        case 9: return 4;
        case 4: return 5;
        case 7: return 6;
        default:
            app.fSettings.fTemplate = 2;
            app.DoBeep();
            return 1;
    }
}

}  // namespace cvx::wizard
