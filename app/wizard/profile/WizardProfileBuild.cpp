// The profile build: the wizard's state handed to the profiling job, the
// engine's profile bytes written to the destination, the progress window
// meanwhile, and the proof page's entry that schedules a build.
#include <cstring>
#include <string_view>

#include "AtomicFile.h"
#include "Callbacks.h"
#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"
#include "WizardWorkingSpaces.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocDoBuildProfile = 5;
constexpr std::int64_t kLocDoPageStartCorvexProof = 37;
constexpr std::int64_t kLocDoUpdateBuildButton = 66;
constexpr std::int64_t kBuildButtonDelayMs = 120;
constexpr std::size_t kNameBlockBytes = 256;

// The profile's description as the engine takes it: one length byte, then
// the characters. A longer name is cut at a character boundary.
cvx::profiling::ByteBuffer NameBlock(const std::string& name) {
    std::size_t length = std::min<std::size_t>(name.size(), kNameBlockBytes - 1);
    while (length > 0 && length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    cvx::profiling::ByteBuffer block(kNameBlockBytes, 0);
    block[0] = static_cast<std::uint8_t>(length);
    std::memcpy(block.data() + 1, name.data(), length);
    return block;
}

}  // namespace

void ProfilingMainDialog::DoUpdateBuildButton() {
    Guarded(fMyModuleNumber, kLocDoUpdateBuildButton, [&] { BuildButton().SetEnabled(IsReadyToBuild()); });
}

std::int64_t ProfilingMainDialog::DoBuildProfile() {
    // The progress window lets timers run while the engine works: a build
    // button pressed from there must not start a second build inside this one.
    if (fBuilding) return kBuildNotSaved;
    return Guarded(fMyModuleNumber, kLocDoBuildProfile, [&]() -> std::int64_t {
        struct Building {
            ProfilingMainDialog& w;
            explicit Building(ProfilingMainDialog& wizard) : w(wizard) {
                w.fBuilding = true;
                cvx::profiling::Callbacks::SetProgressTarget(&w.fProgressBridge);
            }
            ~Building() {
                w.fProgressWindow.End();
                cvx::profiling::Callbacks::SetProgressTarget(nullptr);
                w.fBuilding = false;
            }
        } building(*this);
        fLastBuildSaved = false;

        Corvex3PrintApp& app = App();
        if (!fRBProfiler) throw cvx::fw::NilObjectException("no profiling job");
        if (fConversionProfile.empty()) throw cvx::fw::NilObjectException("no conversion profile");
        if (fBuildWithProgress) fProgressWindow.Begin(cvx::profiling::Callbacks::ProgressSteps());

        const cvx::profiling::ByteBuffer nameBlock = NameBlock(fProfileName);
        const bool highPrecision = app.fSettings.fHighPrecision;
        const std::string profilingSpace = ProfilingWorkingSpace(*this, app.fSettings).string();
        const std::string conversion = fConversionProfile.string();
        const std::string previewSpace = PreviewWorkingSpace(*this, app.fSettings).string();

        std::int64_t basic[8] = {};
        if (fBuildWIthSliders) {
            const SpectroSlider* sliders[8] = {&BrightnessSlider(), &ContrastSlider(), &SaturationSlider(),
                                               &RedSlider(),        &GreenSlider(),    &BlueSlider(),
                                               &ViewingLightBrightnessSlider(), &ViewingLightTempSlider()};
            for (int i = 0; i < 8; ++i) basic[i] = sliders[i]->GetValue();
        }
        const bool showEdits = fBuildWIthSliders ? fShowEditsInPreview : true;
        const bool precision = fBuildWIthSliders ? highPrecision : true;

        const std::uint8_t* data = nullptr;
        std::uint64_t size = 0;
        const std::int64_t status = fRBProfiler->BuildProfile(
            fProfilingMethod, basic[0], basic[1], basic[2], basic[3], basic[4], basic[5], basic[6], basic[7],
            showEdits, precision, nameBlock, profilingSpace, conversion, previewSpace, fRefWhiteLab, fRefBlackLab,
            data, size);
        fProgressWindow.End();

        if (data != nullptr && static_cast<std::int64_t>(size) > 0) {
            // The new profile replaces the old one by a rename: a failed
            // write leaves the old file as it was.
            std::error_code error = std::make_error_code(std::errc::invalid_argument);
            if (!fDestProfileAbsolutePath.empty()) {
                error = cvx::datafiles::WriteFileAtomically(
                    fDestProfileAbsolutePath,
                    std::string_view(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size)));
            }
            fRBProfiler->FreeProfileMem();
            if (!error) {
                fPrinterProfile = fDestProfileAbsolutePath;
                fLastBuildSaved = true;
            } else {
                app.DoAlert(NVK_21_Strings::kProfilingErrorCouldntCreate(), false, false);
            }
        } else {
            app.DoAlert(status < 0 ? fRBProfiler->ErrorMessage(status) : NVK_21_Strings::kProfilingErrorCouldntCreate(),
                        false, false);
        }

        if (!fSkipCorvexProof) DoPageCorvexProof();
        if (fLastBuildSaved) return status;
        return status < 0 ? status : kBuildNotSaved;
    });
}

void ProfilingMainDialog::DoProgress(const std::string&, std::uint64_t, std::uint64_t) {
    if (fProgressWindow.Window() != nullptr) {
        fProgressWindow.Step();
    } else {
        cvx::fw::HandlePendingEvents();
    }
}

void ProfilingMainDialog::BuildButton_Action() {
    // The timer that pressed the button is still running: it is kept until
    // the next page-8 entry.
    if (fBuildButtonTimer) fFiredBuildButtonTimer = std::move(fBuildButtonTimer);
    DoBuildProfile();
}

void ProfilingMainDialog::PAnalyzeButton_Action() { BuildButton_Action(); }

void ProfilingMainDialog::DoPageStartCorvexProof() {
    Guarded(fMyModuleNumber, kLocDoPageStartCorvexProof, [&] {
        fSpecialQuitPage = false;
        DoSetupProfileName(true);
        DoSelectProfileName(true, false);

        if (IntentPopup().Visible()) {
            // The proof view still shows the last build.
            if (!fSkipCorvexProof) {
                DoPageCorvexProof();
            } else {
                fSkipCorvexProof = false;
            }
            return;
        }

        if (!fBuilding) fFiredBuildButtonTimer.reset();
        fBuildButtonTimer = std::make_unique<cvx::core::ButtonPushTimer>(&BuildButton(), nullptr, -1, false,
                                                                         kBuildButtonDelayMs);
        BackEnabled(true);
        NextEnabled(true);
        fInstrument.fEnterKeyProc = 0;
        fEmbeddedCanvas = &OurProofCanvas();
        fEmbeddedCanvasOriginalHeight = OurProofCanvas().Height();
        DoHidePrintPreviewControls();
        PToggleEditButton().SetVisible(false);
        fBuildButtonTimer->Start();
    });
}

}  // namespace cvx::wizard
