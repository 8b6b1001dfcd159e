// Page setup and printing of the application object.
#include "Corvex3PrintApp.h"
#include "TextCatalogue.h"
#include "WindowRoles.h"

using cvx::core::ReplaceAll;

namespace {
constexpr int64_t kLocationOutputSetup = 30;
constexpr int64_t kLocationPageSetup = 31;
constexpr int64_t kLocationPrint = 32;
constexpr int64_t kLocationFirstVisible = 33;
constexpr int64_t kCrashMarker = 2363;
}  // namespace

// Applies the stored setup string to the printer setup between two preference writes. fCrashState
// holds kCrashMarker only while the platform call runs, so if that call brings the process down,
// the next start finds the marker and DoOutputSetup discards the string. Each return is true; a
// rejected string only empties fPrintSetupString.
bool Corvex3PrintApp::LoadSetupString() {
    if (!fSettings.fRestorePageSetup) return true;
    // Without a page setup there is nothing to apply, and a marker written
    // now would report a crash at the next start that never happened.
    if (!fPrintSetup) return true;
    fSettings.fCrashState = kCrashMarker;
    PrefsWrite();
    if (!fPrintSetup->SetSetupString(fSettings.fPrintSetupString)) {
        // Not a set-up of ours, or damaged: drop it; a fresh one is asked for.
        fSettings.fPrintSetupString.clear();
    }
    fSettings.fCrashState = 0;
    PrefsWrite();
    return true;
}

// Order matters: first recover from an interrupted restore, then apply the stored string once,
// then ask for a page setup when none is left. A refused dialog alerts and quits. Width and height
// are taken as 1/72-inch units, so 612 by 792 gives 8.5 by 11 inches at a fixed 72 DPI.
bool Corvex3PrintApp::DoOutputSetup(bool atStartUp) {
    return Guarded(fMyModuleNumber, kLocationOutputSetup, [&] {
        // A marker left from the previous run means LoadSetupString never finished, so the string
        // and later restores are dropped before the same bytes can be applied again.
        if (fSettings.fCrashState == kCrashMarker) {
            fSettings.fPrintSetupString.clear();
            fSettings.fCrashState = 0;
            fSettings.fRestorePageSetup = false;
            PrefsWrite();
            DoAlert(ReplaceAll(NVK_21_Strings::k12CrashWarning(), NVK_21_Strings::kAppNameSub(), fAppName), false,
                    false);
        }
        // At start-up with restoring off, the stored string is discarded, which leads into the
        // page-setup request below.
        if (atStartUp && !fSettings.fRestorePageSetup) fSettings.fPrintSetupString.clear();
        if (fNeedsSetupString && !fSettings.fPrintSetupString.empty()) {
            LoadSetupString();
            fNeedsSetupString = false;
        }
        if (fSettings.fPrintSetupString.empty()) {
            Parts().ShowInitialPageSetupRequest(
                ReplaceAll(NVK_21_Strings::kPageSetupInitialWarning(), NVK_21_Strings::kAppNameSub(), fAppName));
            if (!DoPageSetup()) {
                DoAlert(ReplaceAll(NVK_21_Strings::kErrNoPageSetup(), NVK_21_Strings::kAppNameSub(), fAppName), false,
                        false);
                DoQuit();
            }
        }
        // If the string was empty on entry, the flag is still set here, so the string the dialog
        // just stored is applied once through the marker-guarded path.
        if (fNeedsSetupString) LoadSetupString();
        fNeedsSetupString = false;
        cvx::core::PrinterSetup& setup = cvx::fw::Deref(fPrintSetup.get());
        fPrinterWidth = setup.Width();
        fPrinterHeight = setup.Height();
        fPageWidthInches = static_cast<double>(fPrinterWidth) / 72.0;
        fPageHeightInches = static_cast<double>(fPrinterHeight) / 72.0;
        fPrinterHorizontalDPI = fPrinterVerticalDPI = 72;
        return true;
    });
}

// Loops on the platform dialog until the page is landscape-shaped, the suggestion is turned off,
// or the alert returns false. It returns false only when the dialog itself reports false;
// otherwise it stores the resulting setup string and writes the preferences.
bool Corvex3PrintApp::DoPageSetup() {
    return Guarded(fMyModuleNumber, kLocationPageSetup, [&] {
        cvx::core::PrinterSetup& setup = cvx::fw::Deref(fPrintSetup.get());
        if (!fSettings.fPrintSetupString.empty()) {
            if (fNeedsSetupString) LoadSetupString();
            fNeedsSetupString = false;
        }
        for (;;) {
            if (!setup.ShowPageSetupDialog()) return false;
            // A page wider than tall counts as landscape even when the orientation flag is off.
            if (setup.Landscape() || setup.Height() < setup.Width()) break;
            if (fSettings.fDSALandscapeNag) break;
            std::string message =
                ReplaceAll(NVK_21_Strings::k22LandscapeSuggested(), NVK_21_Strings::kAppNameSub(), fAppName);
            message = ReplaceAll(message, "#1", NVK_21_Strings::kCancel());
            message = ReplaceAll(message, "#2", NVK_21_Strings::kOK());
            // A false answer keeps the current setup and copies fDSA into fLandscapeNag, so the
            // nag stays silenced only when fDSA is set. A true answer reopens the dialog.
            if (!DoAlert(message, true, true)) {
                fSettings.fDSALandscapeNag = fSettings.fDSA;
                PrefsWrite();
                break;
            }
        }
        fSettings.fPrintSetupString = setup.SetupString();
        PrefsWrite();
        return true;
    });
}

// Dispatches on the front window's role. Image and target windows print themselves. The wizard
// prints its own target window and is shown again afterwards. Any other window gets an alert,
// whose result is returned.
bool Corvex3PrintApp::DoPrint() {
    return Guarded(fMyModuleNumber, kLocationPrint, [&] {
        cvx::fw::Window* front = FirstVisibleWindow();
        if (auto* image = dynamic_cast<cvx::core::ImageWindowRole*>(front)) return image->DoPrint();
        if (auto* target = dynamic_cast<cvx::core::TargetWindowRole*>(front)) return target->DoPrint();
        if (auto* wizard = dynamic_cast<cvx::core::WizardWindowRole*>(front)) {
            auto* ours = dynamic_cast<cvx::core::TargetWindowRole*>(wizard->OurTargetWindow());
            if (ours == nullptr) return false;
            bool printed = ours->DoPrint();
            if (fProfilingMainDialog) fProfilingMainDialog->Show();
            return printed;
        }
        return DoAlert(NVK_21_Strings::kErrCantPrintUnexpectedWindowType(), false, false);
    });
}

cvx::fw::Window* Corvex3PrintApp::FirstVisibleWindow() {
    return Guarded(fMyModuleNumber, kLocationFirstVisible, [&] { return cvx::core::FirstVisibleWindow(); });
}
