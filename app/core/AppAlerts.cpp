// Alerts and prompts of the application object.
#include <memory>

#include "AlertDialog.h"
#include "Corvex3PrintApp.h"

namespace {
// Location numbers of the methods' error handlers.
constexpr int64_t kLocationDoAlert = 3;
// Location numbers passed to Guarded, identifying which method's error handler ran.
constexpr int64_t kLocationDoTextPrompt = 4;
}  // namespace

// Returns true when the user pressed Cancel. fUserCancel keeps the same answer for later reads.
bool Corvex3PrintApp::DoAlert(const std::string& message, bool withDontShow, bool withCancel) {
    return Guarded(fMyModuleNumber, kLocationDoAlert, [&] {
        std::unique_ptr<AlertDialog> alert =
            withDontShow ? std::make_unique<AlertDialog>(message, false, withCancel)
                         : std::make_unique<AlertDialog>(message, withCancel);
        alert->ShowModal();
        fUserCancel = alert->DidCancel();
        // With a don't-show box, which always starts unticked, its final state is saved under
        // "fDSA".
        if (withDontShow) Settings().SetBoolean("fDSA", alert->DontShow());
        return fUserCancel;
    });
}

bool Corvex3PrintApp::DoTextPrompt(const std::string& prompt, std::string& reply) {
    return Guarded(fMyModuleNumber, kLocationDoTextPrompt, [&] {
        // With no factory the prompt cannot be shown, so the error goes to Guarded's handler.
        if (!fTextPromptFactory) throw cvx::fw::NilObjectException("no text prompt window");
        std::unique_ptr<TextPromptModal> window = fTextPromptFactory(prompt, reply);
        cvx::fw::Deref(window).ShowModal();
        fUserCancel = window->DidCancel();
        // A cancelled prompt hands back an empty reply, not the factory's initial text.
        reply = fUserCancel ? std::string() : window->Reply();
        window->Close();
        return fUserCancel;
    });
}
