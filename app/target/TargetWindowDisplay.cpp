// The switch between the embedded and the full-size display, the display
// modes and the read-out of the patch at the cursor.
#include <QGuiApplication>
#include <QScreen>
#include <charconv>
#include <system_error>

#include "Corvex3PrintApp.h"
#include "TargetWindow.h"
#include "TextCatalogue.h"

namespace cvx::target {
namespace {

constexpr int64_t kLocSetVisibility = 20;
constexpr int64_t kLocShowPatchValues = 21;

int MainScreenHeight() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() : 0;
}

// "###.00" and "-###.00": two decimals, no leading zeros (also none before
// the decimal mark of a value below 1), a minus only before a negative value.
// Always a full stop, whatever the locale: the values stand in a
// comma-separated list, as in the files.
std::string FormatLab(double value) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    if (error != std::errc{}) return {};
    std::string s(text, end);
    if (s == "-0.00") s = "0.00";
    const bool negative = !s.empty() && s[0] == '-';
    std::string digits = negative ? s.substr(1) : s;
    if (digits.size() > 3 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    return negative ? "-" + digits : digits;
}

}  // namespace

void TargetWindow::DoSetVisibility(bool fullSize, bool showPopups, bool forceSelection) {
    Guarded(kModuleNumber, kLocSetVisibility, [&] {
        ShowPopup().SetVisible(showPopups);
        bool tutorialBegun = false;
        if (fOwner->JX3IsTorvane() && (fIsMeasuring || fIsRemeasuring)) {
            ScanPopup().SetVisible(showPopups);
            ScanPopupLabel().SetVisible(false);
            tutorialBegun = fOwner->DoPromptStripReadingTutorial();
        }
        if (!fullSize) {
            DoFreeEZChecking();
            const Integer mode = fOwner->EmbeddedDisplayMode();
            DoMode(mode, false, false);
            // Parked below the main screen; the wizard paints the chart.
            move(x(), MainScreenHeight() + static_cast<int>(fCenteredTop));
            fChart.fVisible = false;
            if (fShowSelection && PageModel() != nullptr) {
                DoSelectPatchAndRow(false);
                DisplayText().SetVisible(false);
            }
            Hide();
            fIsClosing = false;
            fOwner->ShowWizard();
            return;
        }
        move(x(), static_cast<int>(fCenteredTop));
        fChart.fVisible = true;
        fFirstMeasInTargetWindow = true;
        DoInitEZChecking(true);
        DoEZCheckCurrentPage();
        fInStrip = false;
        if ((fShowSelection || forceSelection) && PageModel() != nullptr) {
            DisplayText().SetVisible(true);
            DoSelectPatchAndRow(true);
        }
        const int64_t wizardPage = fOwner->WizardPage();
        const Integer mode = wizardPage == 3 || wizardPage == 11 || wizardPage == 12
                                 ? 0
                                 : App().fSettings.fSavedTargetWindowMode;
        DoMode(mode, false, false);
        Show();
        update();
        const auto& settings = App().fSettings;
        if (IsMultiPageTarget() && settings.fPauseAfterPage && !settings.fDSAPauseBetweenPages &&
            (fIsMeasuring || fIsRemeasuring) && !tutorialBegun) {
            fOwner->DelayAndExecutePauseBetweenPages();
        }
    });
}

void TargetWindow::DoMode(Integer mode, bool playSound, bool saveMode) {
    if (fConstructing) return;
    if (playSound) App().PlaySound(0);
    fChart.fShowType = mode;
    // The popup names the mode shown, whoever chose it.
    SetShowPopupQuietly(mode);
    DoUpdateTarget();
    update();
    DoShowPatchValues();
    if (saveMode) {
        App().fSettings.fSavedTargetWindowMode = fChart.fShowType;
        App().PrefsWrite();
    }
}

void TargetWindow::DoShowPatchValues() {
    Guarded(kModuleNumber, kLocShowPatchValues, [&] {
        // Without a page model there is no patch to read out; the last
        // read-out stays (no report that would end the run).
        Target* page = PageModel();
        if (page == nullptr) return;
        const Integer mode = fChart.fShowType;
        std::string labPart;
        if (mode != 0) {
            labPart = " = (???, ???, ?\?\?)";  // "?\?" keeps GCC from warning of a trigraph
            if (fMeasuredLabArray.size() > 1) {
                const auto& lab = fMeasuredLabArray.at(static_cast<size_t>(fMeasIndex));
                const double L = lab.L, a = lab.a, b = lab.b;
                if (L != 100.0 || a != 0.0 || b != 0.0)
                    labPart = " = (" + FormatLab(L) + ", " + FormatLab(a) + ", " + FormatLab(b) + ")";
            }
        }
        const PackedColor c = page->DoGetPurePatchColor(fMeasPageIndex);
        const std::string rgb = NVK_21_Strings::kPureRGB() + " = (" + std::to_string(RedOf(c)) + ", " +
                                std::to_string(GreenOf(c)) + ", " + std::to_string(BlueOf(c)) + ")";
        std::string text;
        switch (mode) {
            case 1: text = rgb + ", " + NVK_21_Strings::kLab() + labPart; break;
            case 2: text = NVK_21_Strings::kLab() + labPart; break;
            default: text = rgb; break;
        }
        DisplayText().SetText(text);
    });
}

}  // namespace cvx::target
