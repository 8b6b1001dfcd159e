// Page 4: the instrument is calibrated on its white tile. The page waits for
// the instrument's button (or Enter, Return, a measuring key) and moves on
// by itself after a good calibration; one still valid makes it optional.
#include <QPixmap>

#include "CalAnimationTimer.h"
#include "Corvex3PrintApp.h"
#include "Pictures.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocDoPageWhiteCal = 42;
constexpr std::int64_t kLocDoPerformWhiteCal = 47;

std::optional<QPixmap> NamedPicture(const char* name) {
    const QImage* image = cvx::core::Picture(name);
    if (image == nullptr) return std::nullopt;
    return QPixmap::fromImage(*image);
}

}  // namespace

void ProfilingMainDialog::DoPageWhiteCal() {
    Guarded(fMyModuleNumber, kLocDoPageWhiteCal, [&] {
        fSpecialQuitPage = false;
        if (!InstrumentAlive()) {
            // The other texts keep what they showed last; the note that
            // Next is disabled goes, as Next is enabled here.
            WhiteCalPrompt1Text().SetText(NVK_21_Strings::kPagePromptNoCal());
            WhiteCalNextDisabledText().SetVisible(false);
            WhiteCalWaitingText().SetVisible(false);
            WhiteCalProgressWheel().SetVisible(false);
            BackEnabled(true);
            NextEnabled(true);
            fInstrument.fEnterKeyProc = 0;
            return;
        }
        cvx::instrument::RB_JX3& jx3 = *fInstrument.fJX3;
        const bool optional = jx3.IsWhiteCalibrated();
        if (optional) {
            WhiteCalTexta().SetText(Q7R_VQ4_Strings::kVQ4SpectroCalibrationExplOptional());
            WhiteCalWaitingText().SetText(NVK_21_Strings::kProfilingWaitingForOptionalWhiteCal());
        } else {
            WhiteCalTexta().SetText(Q7R_VQ_Strings::kVQSpectroCalibrationExpl());
            WhiteCalWaitingText().SetText(NVK_21_Strings::kProfilingWaitingForWhiteCal());
        }
        WhiteCalPrompt1Text().SetText(Q7R_VQ_Strings::kVQSpectroCalibration1());
        WhiteCalNextDisabledText().SetVisible(!optional);
        NextEnabled(optional);
        WhiteCalProgressWheel().SetVisible(fCalShowProgressWheel);
        WhiteCalWaitingText().SetVisible(true);
        BackEnabled(true);
        fInstrument.fEnterKeyProc = 2;
        PToggleEditButton().SetVisible(false);

        if (fCalAnimationTimer) {
            if (!fCalAnimationCanvas) {
                fCalAnimationCanvas = std::make_unique<cvx::core::FrameworkAnimationCanvas>(CalibrationCanvas());
            }
            const bool torvane = jx3.IsTorvane();
            fCalAnimationTimer->Start(NamedPicture(torvane ? "TorvaneCalUp" : "SpectroCalUp"),
                                      NamedPicture(torvane ? "TorvaneCalMiddle" : "SpectroCalMiddle"),
                                      NamedPicture(torvane ? "TorvaneCalDown" : "SpectroCalDown"),
                                      fCalAnimationCanvas.get());
        }
    });
}

void ProfilingMainDialog::DoPerformWhiteCal() {
    Guarded(fMyModuleNumber, kLocDoPerformWhiteCal, [&] {
        // Page 5's entry leaves the button's action set; a press there must
        // not calibrate again and move the wizard on.
        if (!fInstrument.fJX3 || fPage != 4) return;
        cvx::instrument::RB_JX3& jx3 = *fInstrument.fJX3;
        // The controller alerts a refused sampling rate itself; the
        // calibration is tried all the same.
        jx3.SetADCSamplingRate(1);
        WhiteCalWaitingText().SetText(NVK_21_Strings::kProfilingCalibratingWhite());
        NextEnabled(false);
        BackEnabled(false);
        bool alerted = false;
        const bool ok = jx3.CalibrateWhite(alerted);
        if (ok && !alerted) {
            WhiteCalProgressWheel().SetVisible(false);
            if (fCalAnimationTimer && fCalAnimationTimer->IsRunning()) fCalAnimationTimer->StopBottom();
            NextEnabled(true);
            BumpPage(1, -999);
            return;
        }
        // A failed measurement was alerted by the controller; the page
        // waits again.
        DoPageWhiteCal();
    });
}

}  // namespace cvx::wizard
