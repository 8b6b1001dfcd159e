/*
 * Keeps the open information editors in a two-slot table, counted in App().fNumInfoWindows, and
 * gives the editors the wizard window as an InfoEditorWizard. A wizard window that implements the
 * interface is returned as it is. A ProfilingMainDialog is wrapped in a cached adapter that
 * forwards the picker and the colour conversion. DoToolsInfo creates an editor and lets go of it;
 * the editor registers itself on opening and leaves the table on closing or destruction.
 */
#include "InfoDialogWizard.h"

#include <array>
#include <exception>
#include <memory>

#include "Corvex3PrintApp.h"
#include "InfoDialog.h"
#include "ProfilingMainDialog.h"

namespace cvx::tools {

namespace {

// Location code passed to the exception handler when creating an editor fails.
constexpr std::int64_t kLocationToolsInfo = 62;

// The wizard window itself: its picker and its profiling job.
class WizardAdapter : public InfoEditorWizard {
public:
    explicit WizardAdapter(cvx::wizard::ProfilingMainDialog& wizard) : fWizard(wizard) {}

    bool ZKPicker(const std::string& prompt, cvx::profiling::LabColor& lab, cvx::profiling::RGBColor& rgb,
                  bool isWhite) override {
        return fWizard.ZKPicker(prompt, lab, rgb, isWhite);
    }
    bool HasProfilingJob() const override { return fWizard.fRBProfiler != nullptr; }
    bool Lab2RGB(const cvx::profiling::LabColor& lab, cvx::profiling::RGBColor& rgb) override {
        return fWizard.fRBProfiler != nullptr && fWizard.fRBProfiler->Lab2RGB(lab, rgb);
    }

    cvx::wizard::ProfilingMainDialog& fWizard;
};

std::array<InfoDialog*, 2> gInfoWindows{};

}  // namespace

InfoEditorWizard* FindInfoEditorWizard() {
    cvx::fw::Window* window = App().fProfilingMainDialog.get();
    if (auto* own = dynamic_cast<InfoEditorWizard*>(window)) return own;
    auto* wizard = dynamic_cast<cvx::wizard::ProfilingMainDialog*>(window);
    if (wizard == nullptr) return nullptr;
    // One adapter per wizard window; a new wizard gets a new one.
    static std::unique_ptr<WizardAdapter> adapter;
    // Replacing the adapter destroys the old one, so a pointer returned earlier is valid only
    // until a different wizard is looked up.
    if (!adapter || &adapter->fWizard != wizard) adapter = std::make_unique<WizardAdapter>(*wizard);
    return adapter.get();
}

// Registering a window already present changes nothing; with both slots taken, the window is
// neither stored nor counted.
void AddToInfoWindows(InfoDialog* window) {
    for (InfoDialog*& slot : gInfoWindows) {
        if (slot == window) return;
    }
    for (InfoDialog*& slot : gInfoWindows) {
        if (slot == nullptr) {
            slot = window;
            ++App().fNumInfoWindows;
            break;
        }
    }
    if (auto* wizard = dynamic_cast<cvx::wizard::ProfilingMainDialog*>(App().fProfilingMainDialog.get())) {
        wizard->fShowInfoWindows = [] { ShowInfoWindows(); };
    }
}

void DeleteFromInfoWindows(InfoDialog* window) {
    for (InfoDialog*& slot : gInfoWindows) {
        if (slot != nullptr && slot == window) {
            slot = nullptr;
            // The count never goes below zero.
            if (App().fNumInfoWindows > 0) --App().fNumInfoWindows;
        }
    }
}

void ShowInfoWindows() {
    for (InfoDialog* window : gInfoWindows) {
        if (window != nullptr && !window->IsClosed()) window->Show();
    }
}

InfoDialog* InfoWindow(int slot) {
    return slot >= 0 && slot < static_cast<int>(gInfoWindows.size()) ? gInfoWindows[static_cast<std::size_t>(slot)]
                                                                      : nullptr;
}

void DoToolsInfo() {
    try {
        // The window lives until it is closed; closing releases it.
        auto window = std::make_unique<InfoDialog>(App().fNumInfoWindows);
        window->Show();
        // If Show throws, the unique_ptr still deletes the window; after release, the window's own
        // closing frees it.
        static_cast<void>(window.release());
    } catch (...) {
        App().HandleExceptionByCode(std::current_exception(), 1, kLocationToolsInfo, true);
    }
}

}  // namespace cvx::tools
