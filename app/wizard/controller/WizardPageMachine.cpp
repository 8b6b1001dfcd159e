// The wizard's page machine: every page change goes through BumpPage, the
// road rules of DoPage decide the page shown, and Next, Back, the frame
// buttons and the keys feed it.
#include "CalAnimationTimer.h"
#include "Corvex3PrintApp.h"
#include "NoInstrumentMessage.h"
#include "ProfilingMainDialog.h"
#include "WizardPages.h"
#include "Profiler.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

// Location codes handed to Guarded with fMyModuleNumber.
constexpr std::int64_t kLocBumpPage = 2;
constexpr std::int64_t kLocDoButtonBack = 7;
constexpr std::int64_t kLocDoButtonNext = 8;
constexpr std::int64_t kLocDoPage = 31;
constexpr std::int64_t kLocEventKeyDown = 101;

// Opened instead of page 1 when the welcome choice is 0.
constexpr const char* kIntroductionHelpFile = "J15.htm";

}  // namespace

// Dead when there is no controller or it reports IsAlive(false) as false.
bool ProfilingMainDialog::InstrumentAlive() { return fInstrument.fJX3 && fInstrument.fJX3->IsAlive(false); }

// A page of 0 or more is jumped to directly. A negative page (callers pass -999) moves by
// increment, but is refused with a beep while the matching button is off. The increment is stored
// first, and DoPage uses it to pick its road rules.
void ProfilingMainDialog::BumpPage(int increment, int page) {
    Guarded(fMyModuleNumber, kLocBumpPage, [&] {
        fLastIncrement = increment;
        if (page >= 0) {
            fPage = page;
        } else if ((increment == 1 && !fNextEnabled) || (increment == -1 && !fBackEnabled)) {
            App().DoBeep();
            return;
        } else {
            fPage += increment;
        }
        // The chain is else-if: a page clamped to 0 skips both special flags. A dead-end flag is
        // cleared by any move. The quit flag starts DoQuit but DoPage still runs.
        if (fPage < 0) {
            fPage = 0;
        } else if (fSpecialDeadEndPage) {
            fSpecialDeadEndPage = false;
        } else if (fSpecialQuitPage) {
            App().DoQuit();
        }
        NextEnabled(true);
        // Next is always turned back on here, and Back on for every page but 0. A page method may
        // then turn either off again.
        BackEnabled(fPage > 0);
        DoPage(fPage);
    });
}

// The argument is ignored; every rule reads and rewrites fPage. The target, previews and media
// check are unloaded on each change, so no page keeps another page's content.
void ProfilingMainDialog::DoPage(std::int64_t) {
    Guarded(fMyModuleNumber, kLocDoPage, [&] {
        Corvex3PrintApp& app = App();
        DoUnloadTarget();
        DoUnloadPrintPreviews();
        DoUnloadMediaSettingCheck();
        // Left alone on the process-complete page, where DoSetBackNextFinished may have set the
        // Finished caption.
        if (fPage != kProcessComplete && NextButton().Caption() != NVK_21_Strings::kNext()) {
            NextButton().SetCaption(NVK_21_Strings::kNext());
        }
        const bool alive = InstrumentAlive();
        const std::int64_t choice = app.fSettings.fBeginProfilingChoice;
        // Complete needs a live profiler job with all measurements and a source file name.
        const bool complete = fRBProfiler && fRBProfiler->fHasAllMeasurements && !fSourceFileName.empty();

        // An increment below -1 skips every road rule and is raised by 100, so -101 becomes -1.
        if (fLastIncrement < -1) {
            fLastIncrement += 100;
        } else if (fLastIncrement == 0 || fLastIncrement == -1) {
            if (fPage == kCreateMeasurementFile) {
                fPage = kBeginProfiling;
            } else {
                if (fPage == kCalibration && !alive) fPage = choice == 0 ? kPrintTarget : kCreateMeasurementFile;
                if (fPage == kPrintTarget && choice == 1) fPage = kBeginProfiling;
                if (fPage == kEdit && fLastIncrement == -1) {
                    fPage = choice == 0 ? kCreateMeasurementFile : kSelectMeasurementFile;
                    PToggleEditButton().SetVisible(false);
                } else if (fPage == kSaveProfile) {
                    fPage = kProofView;
                }
            }
        } else if (fPage == kPrinterDescription && app.fSettings.fWelcomeChoice == 0) {
            // The learn choice opens the introduction and stays on page 0.
            fPage = kWelcome;
            const std::filesystem::path intro = HelpFile(kIntroductionHelpFile);
            if (!intro.empty() && std::filesystem::is_regular_file(intro)) {
                ShowHelpFile(intro);
            } else {
                app.DoAlert(NVK_21_Strings::kErrMissingHelpFile(), false, false);
            }
            BackEnabled(false);
            return;
        } else if (fPage == kPrintTarget && choice == 1) {
            fPage = kSelectMeasurementFile;
        } else if (fPage == kCalibration && !alive) {
            fPage = kCreateMeasurementFile;
        } else if (fPage == kCreateMeasurementFile && choice == 1) {
            fPage = kSelectMeasurementFile;
        } else if (fPage == kSelectMeasurementFile || fPage == kEdit) {
            if (complete) {
                fPage = kProofView;
                fSkipCorvexProof = false;
                IntentPopup().SetVisible(false);
            } else {
                // Refused: the page from which Next came is shown again.
                app.DoAlert(Q7R_31_Strings::k31ErrMissingPatches(), false, false);
                // The panel has not yet been set to the new page, so it still holds the page Next
                // came from.
                fPage = WizardPanel().Value();
            }
        }

        // at() throws if fPage is outside the title table, for example after a jump to a page past
        // the last one.
        PageTitle().SetText(fPageTitles.at(static_cast<std::size_t>(fPage)));
        WizardPanel().SetValue(static_cast<int>(fPage));
        // A page without a case still gets its title and panel, but no page method runs.
        switch (fPage) {
            case kWelcome: DoPageWelcome(); break;
            case kPrinterDescription: DoPageConfigPrinter(); break;
            case kBeginProfiling: DoPageBeginProfiling(); break;
            case kPrintTarget: DoPageTarget(); break;
            case kCalibration: DoPageWhiteCal(); break;
            case kCreateMeasurementFile: DoPageCreateMeasurementFile(); break;
            case kSelectMeasurementFile: DoPageSelectMeasurementFile(); break;
            case kEdit: DoPageEdit(); break;
            case kProofView: DoPageStartCorvexProof(); break;
            case kSaveProfile: DoPageNameAndSaveProfile(); break;
            case kProcessComplete: DoPageFinished(); break;
            case kQualityCheck: DoPageQualityCheck(); break;
            case kMediaCheck: DoPageMediaCheck(); break;
            default: break;
        }
        UpdateProgressStatusBar();
        // Focus is cleared on every page except these three, where the focused control keeps it.
        if (fPage != kCreateMeasurementFile && fPage != kEdit && fPage != kSaveProfile) {
            if (QWidget* focused = focusWidget()) focused->clearFocus();
        }
    });
}

void ProfilingMainDialog::DoButtonNext(bool) {
    Guarded(fMyModuleNumber, kLocDoButtonNext, [&] {
        Corvex3PrintApp& app = App();
        // The calibration animation is stopped before any move, and even when the move is refused.
        if (fCalAnimationTimer && fCalAnimationTimer->IsRunning()) fCalAnimationTimer->Stop();
        if (!fNextEnabled) {
            app.DoBeep();
            if (fPage == kEdit) app.DoAlert(NVK_21_Strings::kPage9NextWarning(), false, false);
            return;
        }
        app.PlaySound(1);
        // The instrument gets one more DoJX3Init here. If it is still dead, Next is refused with
        // the no-instrument message, and the page stays.
        if (fPage == kPrintTarget && !InstrumentAlive()) {
            DoJX3Init();
            if (!InstrumentAlive()) {
                app.DoBeep();
                app.DoAlert(cvx::instrument::NoInstrumentMessage(app.fAppName, fInstrument.fJX3.get()), false, false);
                return;
            }
        }
        if (fPage == kEdit) {
            DoSetBackNextFinished(false);
            // A jump with increment 0, so DoPage applies its jump rules and not the forward ones.
            BumpPage(0, kProofView);
        } else if (fSpecialDeadEndPage) {
            DoSetBackNextFinished(false);
            BumpPage(0, kPrinterDescription);
        } else {
            BumpPage(1, -999);
        }
    });
}

// The special flags are cleared before BumpPage, so Back neither quits nor uses up the dead-end
// flag.
void ProfilingMainDialog::DoButtonBack(bool) {
    Guarded(fMyModuleNumber, kLocDoButtonBack, [&] {
        if (fCalAnimationTimer && fCalAnimationTimer->IsRunning()) fCalAnimationTimer->Stop();
        if (fBackEnabled) {
            fSpecialQuitPage = false;
            fSpecialDeadEndPage = false;
            App().PlaySound(1);
            BumpPage(-1, -999);
        } else {
            App().DoBeep();
        }
    });
}

void ProfilingMainDialog::NextEnabled(bool enabled) {
    // The flag is what BumpPage and DoButtonNext check; the button's enabled state only mirrors
    // it.
    fNextEnabled = enabled;
    NextButton().SetEnabled(enabled);
}

// Back is hidden only while it is off on page 0.
void ProfilingMainDialog::BackEnabled(bool enabled) {
    fBackEnabled = enabled;
    // Depends on fPage being current, so callers set the page first. For example, off on page 0
    // hides Back, while off on page 3 shows it greyed.
    if (enabled || fPage != kWelcome) {
        if (!BackButton().Visible()) BackButton().SetVisible(true);
    } else {
        BackButton().SetVisible(false);
    }
    BackButton().SetEnabled(enabled);
}

void ProfilingMainDialog::DoSetBackNextFinished(bool finished) {
    // Back is hidden only while finished is true. BumpPage's next BackEnabled call shows it again.
    BackButton().SetVisible(!finished);
    NextButton().SetCaption(finished ? NVK_21_Strings::kFinished() : NVK_21_Strings::kNext());
}

void ProfilingMainDialog::HelpButton_Action() { DoHelp(false, -1); }
void ProfilingMainDialog::BackButton_Action() { DoButtonBack(false); }
void ProfilingMainDialog::NextButton_Action() { DoButtonNext(false); }

void ProfilingMainDialog::PToggleEditButton_Action() {
    // Cleared first so that the jumps below neither quit nor consume a dead end. On any other page
    // the button does nothing.
    fSpecialDeadEndPage = false;
    fSpecialQuitPage = false;
    if (fPage == kProcessComplete) {
        // Marked so that the printer-description page starts blank for the next profile.
        fBlankPrinterInfo = true;
        BumpPage(0, kPrinterDescription);
    } else if (fPage == kProofView) {
        fBuildWIthSliders = true;
        fEditProfileSaved = false;
        BumpPage(0, kEdit);
    } else if (fPage == kEdit) {
        BumpPage(0, kProofView);
    }
}

// The arrows move between pages; Enter, Return and the measuring keys run
// the white calibration on page 4 and open the measuring window on page 5's
// reading step.
bool ProfilingMainDialog::Event_KeyDown(const std::string& key) {
    return Guarded(fMyModuleNumber, kLocEventKeyDown, [&] {
        // A key of any length but 1 gives -1, which matches no code, so only IsMeasureKey can act
        // on it.
        const int code = key.size() == 1 ? static_cast<unsigned char>(key[0]) : -1;
        // Codes 28 and 29 run Back and Next and report the key handled. Codes 30 and 31 are
        // reported unhandled.
        if (code == 28) {
            DoButtonBack(true);
            return true;
        }
        if (code == 29) {
            DoButtonNext(true);
            return true;
        }
        if (code == 30 || code == 31) return false;
        if (code == 3 || code == 13 || Corvex3PrintApp::IsMeasureKey(key)) {
            if (fPage == kCalibration) {
                DoJX3Action();
                return true;
            }
            // Only while the page's step index is 1. The key still returns false after the push.
            if (fPage == kCreateMeasurementFile && fPageCreateMeasurementIndex == 1) {
                POpenPatchReadingScreenButton().Push();
            }
        }
        return false;
    });
}

}  // namespace cvx::wizard
