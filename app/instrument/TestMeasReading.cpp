// The test measurement window's readings and their display, the start of
// an export, and the tracking of the screen (and display profile) that
// shows the window.
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <filesystem>

#include "Corvex3PrintApp.h"
#include "ProfileFolders.h"
#include "RB_JX3.h"
#include "TestMeasWindow.h"
#include "TextCatalogue.h"

namespace {
// Location codes passed to Guarded alongside fMyModuleNumber, so an exception caught there is
// reported with the step it came from: 2 for the reading entry point, 21 for the Lab path inside
// it.
enum Location : int64_t { kLocGetMeas = 2, kLocGetMeasLab = 21 };
constexpr int kDisplayColour = 999;
}  // namespace

// Wraps DoGetMeasLab in a second guard. An exception from a reading is caught by the inner guard
// (location 21), and anything escaping it is caught by this outer one (location 2).
void TestMeasWindow::DoGetMeas(bool redisplay) {
    Guarded(fMyModuleNumber, kLocGetMeas, [&] { DoGetMeasLab(redisplay); });
}

void TestMeasWindow::DoGetMeasLab(bool redisplay) {
    Guarded(fMyModuleNumber, kLocGetMeasLab, [&] {
        // The options are read once, before any instrument call. The export form of this reading
        // follows the controls as they stand at this press, not as they stood when the export
        // started.
        const cvx::instrument::ExportOptions options = ReadExportOptions();
        double L = 0, a = 0, b = 0, density = 0;
        int R = 0, G = 0, B = 0;
        bool failed = false;
        const cvx::colour::ColourState& colour = App().fColour;
        // Redisplay takes no new reading. It shows the held mLAB values again, with density
        // derived from L the same way a fresh reading's is.
        if (redisplay) {
            L = mLAB_L;
            a = mLAB_a;
            b = mLAB_b;
            density = cvx::colour::ColourState::LToDensity(L);
            // When the display conversion fails, the method returns before any label, the swatch
            // or the export is touched.
            if (!colour.DoMatchLabToRGBLCMS2(float(L), float(a), float(b), R, G, B, kDisplayColour)) return;
        } else if (cvx::instrument::RB_JX3* jx3 = fOwner != nullptr ? fOwner->JX3() : nullptr) {
            // GetMeas fills 64-bit channels; they are narrowed to int afterwards for the swatch.
            // With no owner or no controller, this branch is skipped: L, a and b stay 0 and failed
            // stays false.
            std::int64_t r = 0, g = 0, bl = 0;
            // A failed reading comes back as zeros: it is shown and exported
            // as failed, never as a measured colour.
            failed = !jx3->GetMeas(L, a, b, r, g, bl, 1, nullptr);
            R = static_cast<int>(r);
            G = static_cast<int>(g);
            B = static_cast<int>(bl);
            density = cvx::colour::ColourState::LToDensity(L);
        }

        cvx::instrument::ExportReading reading;
        // A failed reading leaves every field nullopt. The labels then show the failed marker, and
        // WriteReading receives the reading as failed.
        if (!failed) reading = {L, a, b, density};
        MeasLText().SetText(NVK_21_Strings::kL() + " = " + cvx::instrument::LightnessText(reading.L));
        MeasaText().SetText(NVK_21_Strings::k11a() + " = " + cvx::instrument::SignedText(reading.a));
        MeasbText().SetText(NVK_21_Strings::k11b() + " = " + cvx::instrument::SignedText(reading.b));
        MeasDText().SetText(NVK_21_Strings::kDensity() + " = " + cvx::instrument::SignedText(reading.density));
        if (failed) {
            // Back to the look of no reading.
            R = G = B = 0;
        } else {
            // Without the display conversion the reading's own colour stays.
            colour.DoMatchLabToRGBLCMS2(float(L), float(a), float(b), R, G, B, kDisplayColour);
        }
        // Invalidate schedules a repaint, so the swatch is redrawn with the new fill at the next
        // paint.
        MeasRect().SetFillColor(R, G, B);
        MeasRect().Invalidate();
        // Written only while the export file is open. Before Start, after a failed Start, or after
        // Finish or Close, readings are only shown.
        if (fExport.IsOpen()) fExport.WriteReading(options, reading);
    });
}

// Builds the file path from the export folder and the name chosen by ExportButton_Action. If Start
// fails, the name label and the Lab/density radios keep their previous state.
void TestMeasWindow::DoStartExport() {
    const std::filesystem::path folder = cvx::fw::Deref(App().fXMLInfo.get()).ExportFolder();
    fExportFile = (folder / fExportFileName).string();
    if (!fExport.Start(fExportFile)) return;
    ExportFileName().SetText(fExportFileName);
    ExportFileName().SetEnabled(true);
    LabRadio().SetEnabled(true);
    DensityRadio().SetEnabled(true);
}

// Appends the unknown marker to each label's current text rather than replacing it, so each call
// adds it once more.
void TestMeasWindow::UpdateCoordLabels() {
    const std::string unknown = " = " + NVK_21_Strings::kHuh();
    MeasLText().SetText(MeasLText().Text() + unknown);
    MeasaText().SetText(MeasaText().Text() + unknown);
    MeasbText().SetText(MeasbText().Text() + unknown);
}

// The screen is found first so that the title and the swatch repaint use the profile of the
// display the window now sits on.
void TestMeasWindow::DoMovedEvent() {
    DoFindMyScreen();
    DoUpdateTitle();
    MeasRect().repaint();
}

void TestMeasWindow::DoFindMyScreen() {
    // Screen 0 is the default. It stays in use with a single screen, or when the top-left corner
    // lies outside every screen's geometry.
    fMyScreen = 0;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() > 1) {
        const QPoint corner = pos();
        for (int i = 0; i < screens.size(); ++i) {
            const QRect s = screens[i]->geometry();
            // Bounds are inclusive, so a corner on a shared edge matches the earlier screen in the
            // list. Example: with screen 1 at left 1920 and width 1920, a corner at (1930, 100)
            // selects index 1.
            if (s.top() <= corner.y() && corner.y() <= s.top() + s.height() && s.left() <= corner.x() &&
                corner.x() <= s.left() + s.width()) {
                fMyScreen = i;
                break;
            }
        }
    }
    fMBSDisplayName.clear();
    // The profile file is looked up for the window's native handle. An empty result leaves
    // fDisplayProfile as it was.
    fDisplayProfileFolderItem = cvx::colour::ProfileFolders().DoGetDisplayProfileFolderItem(windowHandle());
    if (!fDisplayProfileFolderItem.isEmpty()) {
        QFile file(fDisplayProfileFolderItem);
        // A display whose profile cannot be read keeps the one found before.
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            if (QColorSpace::fromIccProfile(bytes).isValid()) fDisplayProfile = bytes;
        }
    }
    // Rebuilt from the held bytes each time. With no bytes the colour space is invalid, and
    // TestMeasRect then falls back to a plain fill.
    fDisplayProfileColorSpace = fDisplayProfile.isEmpty() ? QColorSpace() : QColorSpace::fromIccProfile(fDisplayProfile);
}

// Ends a move. The timer is stopped and moved into fFinishedMoveTimer rather than destroyed,
// because this call may come from inside that timer's own action.
void TestMeasWindow::DoWindowsWindowMovedMouseUp() {
    DoMovedEvent();
    if (fWindowMovedTimer) fWindowMovedTimer->Stop();
    fFinishedMoveTimer = std::move(fWindowMovedTimer);
}

// The title is always the same catalogue text, whichever screen the window is on.
void TestMeasWindow::DoUpdateTitle() { SetTitle(NVK_21_Strings::kMeasurementsTitle()); }
