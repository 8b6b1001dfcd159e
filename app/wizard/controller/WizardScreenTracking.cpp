// The screen that shows the wizard and its display profile. Linux does no
// colour management of window contents: the display profile (the screen's
// published ICC profile, else sRGB) is what the picture conversions convert
// into, so a new one rebuilds the colour state and marks the cached picture
// transforms for rebuilding.
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "Corvex3PrintApp.h"
#include "ProfileFolders.h"
#include "ProfilingMainDialog.h"

namespace cvx::wizard {

std::vector<QRect> ProfilingMainDialog::ScreenRects() const {
    if (fScreenList) return fScreenList();
    std::vector<QRect> rects;
    for (const QScreen* screen : QGuiApplication::screens()) rects.push_back(screen->geometry());
    return rects;
}

// The window's content rectangle in global coordinates.
QRect ProfilingMainDialog::WindowRect() const { return geometry(); }

bool ProfilingMainDialog::InScreenCompletely(std::int64_t index) const {
    const std::vector<QRect> screens = ScreenRects();
    if (index < 0 || index >= static_cast<std::int64_t>(screens.size())) return false;
    const QRect& s = screens[static_cast<std::size_t>(index)];
    const QRect w = WindowRect();
    if (w.top() < s.top()) return false;
    if (w.left() < s.left()) return false;
    if (s.left() + s.width() < w.left() + w.width()) return false;
    if (s.top() + s.height() < w.top() + w.height()) return false;
    return true;
}

namespace {

// The first screen that strictly contains x between its left and right
// edges, or -1.
std::int64_t ScreenHolding(const std::vector<QRect>& screens, int x) {
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const QRect& s = screens[i];
        if (s.left() < x && x < s.left() + s.width()) return static_cast<std::int64_t>(i);
    }
    return -1;
}

}  // namespace

bool ProfilingMainDialog::InScreenToLeftPartial(std::int64_t& index) const {
    const QRect w = WindowRect();
    if (w.left() >= fLastScreenLeft) return false;
    index = ScreenHolding(ScreenRects(), w.left());
    return index != -1;
}

bool ProfilingMainDialog::InScreenToRightPartial(std::int64_t& index) const {
    const QRect w = WindowRect();
    const int right = w.left() + w.width();
    if (right <= fLastScreenLeft + fLastScreenWidth) return false;
    index = ScreenHolding(ScreenRects(), right);
    return index != -1;
}

bool ProfilingMainDialog::DoFindMyScreen(bool force) {
    const std::int64_t old = fMyScreen;
    const std::vector<QRect> screens = ScreenRects();
    const auto count = static_cast<std::int64_t>(screens.size());
    if (count >= 2) {
        bool found = false;
        for (std::int64_t i = 0; i < count && !found; ++i) {
            if (InScreenCompletely(i)) {
                fMyScreen = i;
                found = true;
            }
        }
        std::int64_t partial = -1;
        if (!found && (InScreenToLeftPartial(partial) || InScreenToRightPartial(partial))) fMyScreen = partial;
    } else {
        fMyScreen = 0;
    }
    // A screen that has gone away leaves the first screen.
    if (fMyScreen >= count) fMyScreen = 0;

    bool changed = fMyScreen != old;
    if (force || changed) {
        const QString file = fDisplayProfileLookup
                                 ? fDisplayProfileLookup(fMyScreen)
                                 : cvx::colour::ProfileFolders().DisplayProfileFileForScreen(static_cast<int>(fMyScreen));
        fDisplayProfileFolderItem = file.toStdString();
        const bool exists = !file.isEmpty() && QFileInfo::exists(file);
        const bool same = exists && !fLastDisplayProfileFolderItem.empty() &&
                          std::filesystem::exists(fLastDisplayProfileFolderItem) &&
                          fLastDisplayProfileFolderItem.filename() == fDisplayProfileFolderItem.filename();
        // Without a published profile the display is taken as sRGB; one that
        // cannot be opened falls back the same way.
        if (exists && !same) {
            changed = true;
            fLastDisplayProfileFolderItem = fDisplayProfileFolderItem;
            Corvex3PrintApp& app = App();
            app.DoColorSettings(file);
            app.fColour.fTransformNormalDirty = true;
            app.fColour.fTransformPrinterDirty = true;
        } else if (!exists && force && fLastDisplayProfileFolderItem.empty()) {
            App().DoColorSettings(QString());
        }
    }
    if (count > 0) {
        const QRect& s = screens[static_cast<std::size_t>(fMyScreen)];
        fLastScreenLeft = s.left();
        fLastScreenWidth = s.width();
    }
    return changed;
}

void ProfilingMainDialog::Event_Moved() {
    if (fWindowMovedTimer) return;
    fFinishedMoveTimer.reset();
    fWindowMovedTimer = std::make_unique<cvx::core::WindowMovedTimer>(this, 50);
    fWindowMovedTimer->Start();
}

void ProfilingMainDialog::DoWindowsWindowMovedMouseUp() {
    DoMovedEvent();
    if (fWindowMovedTimer) fWindowMovedTimer->Stop();
    fFinishedMoveTimer = std::move(fWindowMovedTimer);
}

void ProfilingMainDialog::DoMovedEvent() {
    DoFindMyScreen(false);
    DoUpdateTitle();
    switch (fPage) {
        case 3: SelectTargetCanvasFull().update(); break;
        case 8: OurProofCanvas().update(); break;
        case 11: QualityCheckCanvas().update(); break;
        case 12: SettingsCheckCanvas().update(); break;
        default: break;
    }
}

}  // namespace cvx::wizard
