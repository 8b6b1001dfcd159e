// The profile's reference white and black: their numbers and swatches on
// the edit page, and the Lab picker through which the user picks another
// white or black (the information editor picks its own colours through the
// same entry).
#include "Corvex3PrintApp.h"
#include "LabPicker.h"
#include "LinkLabel.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

// Each method hands its own one of these values to Guarded, together with fMyModuleNumber.
constexpr std::int64_t kLocZKPicker = 3;
constexpr std::int64_t kLocSelectReferenceColor = 54;
constexpr std::int64_t kLocUpdateRefValues = 68;

}  // namespace

// Runs a modal LabPicker over the given prompt, lab and rgb. It returns true unless the user
// cancelled, and leaves fUserCancel holding the opposite of that result.
bool ProfilingMainDialog::ZKPicker(const std::string& prompt, cvx::profiling::LabColor& lab,
                                   cvx::profiling::RGBColor& rgb, bool isWhite) {
    return Guarded(fMyModuleNumber, kLocZKPicker, [&] {
        // Every picked colour is converted by the wizard's own job, the one
        // bound to the engine, whoever asks.
        cvx::profiling::Profiler* job = fRBProfiler.get();
        // The lambda captures the profiler pointer as it is when ZKPicker starts. With no
        // profiler, every conversion reports false instead of dereferencing null.
        auto convert = [job](const cvx::profiling::LabColor& from, cvx::profiling::RGBColor& to) {
            return job != nullptr && job->Lab2RGB(from, to);
        };
        cvx::tools::LabPicker picker(prompt, lab, rgb, convert, isWhite);
        picker.ShowModal();
        fUserCancel = picker.DidCancel();
        return !fUserCancel;
    });
}

// The result is fUserCancel, so true means the pick was cancelled. That is the opposite sense from
// ZKPicker's own result.
bool ProfilingMainDialog::DoSelectReferenceColor(bool isWhite) {
    return Guarded(fMyModuleNumber, kLocSelectReferenceColor, [&] {
        const bool picked = isWhite
                                ? ZKPicker(NVK_21_Strings::kProfilingRefWhite(), fRefWhiteLab, fRefWhiteRGB, true)
                                : ZKPicker(NVK_21_Strings::kProfilingRefBlack(), fRefBlackLab, fRefBlackRGB, false);
        // fUserCancel is taken again from ZKPicker's result, so a false result counts as a cancel
        // whatever ZKPicker left in the field. Only a real pick refreshes the page.
        fUserCancel = !picked;
        if (!fUserCancel) DoUpdateRefValues();
        return fUserCancel;
    });
}

// Only reads the four reference fields and shows them. It must run after those fields change, as
// DoSelectSourceFrom and DoUpdateViewForMethod do.
void ProfilingMainDialog::DoUpdateRefValues() {
    Guarded(fMyModuleNumber, kLocUpdateRefValues, [&] {
        using cvx::tools::LabPicker;
        WL().SetText(LabPicker::FormatL(fRefWhiteLab.L));
        Wa().SetText(LabPicker::FormatAB(fRefWhiteLab.a));
        Wb().SetText(LabPicker::FormatAB(fRefWhiteLab.b));
        BL().SetText(LabPicker::FormatL(fRefBlackLab.L));
        Ba().SetText(LabPicker::FormatAB(fRefBlackLab.a));
        Bb().SetText(LabPicker::FormatAB(fRefBlackLab.b));
        // The swatch colours are packed from the RGB fields, not the Lab ones. update() then
        // repaints each swatch.
        RefWhitePatch().FillColor = cvx::profiling::PackRGB(fRefWhiteRGB.R, fRefWhiteRGB.G, fRefWhiteRGB.B);
        RefBlackPatch().FillColor = cvx::profiling::PackRGB(fRefBlackRGB.R, fRefBlackRGB.G, fRefBlackRGB.B);
        RefWhitePatch().update();
        RefBlackPatch().update();
    });
}

// Both swatches return true after the pick; the text links below return false.
bool ProfilingMainDialog::RefWhitePatch_MouseDown(int, int) {
    DoSelectReferenceColor(true);
    return true;
}
bool ProfilingMainDialog::RefBlackPatch_MouseDown(int, int) {
    DoSelectReferenceColor(false);
    return true;
}
bool ProfilingMainDialog::PLRefWhite_MouseDown(int, int) {
    DoSelectReferenceColor(true);
    return false;
}
bool ProfilingMainDialog::PLRefBlack_MouseDown(int, int) {
    DoSelectReferenceColor(false);
    return false;
}
// Hovering a link only lights it or dims it again; no colour is picked here.
void ProfilingMainDialog::PLRefWhite_MouseEnter() { SetLinkLit(PLRefWhite(), true); }
void ProfilingMainDialog::PLRefWhite_MouseExit() { SetLinkLit(PLRefWhite(), false); }
void ProfilingMainDialog::PLRefBlack_MouseEnter() { SetLinkLit(PLRefBlack(), true); }
void ProfilingMainDialog::PLRefBlack_MouseExit() { SetLinkLit(PLRefBlack(), false); }

}  // namespace cvx::wizard
