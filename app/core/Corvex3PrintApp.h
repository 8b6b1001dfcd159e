#pragma once
// The application object: the one object of the run, reached through App().
// This file holds its error report, alerts and prompts, version texts,
// system and build queries and control helpers; the settings, folders,
// preferences and services join it in their own files.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>

#include "BooleanSettings.h"
#include "Framework.h"
#include "OSFlags.h"
#include "TextPromptModal.h"

class Corvex3PrintApp : public cvx::fw::Application, public OSFlags {
public:
    Corvex3PrintApp();
    ~Corvex3PrintApp() override;

    // --- Identity and run values ---
    std::string fAppName = "CorvexPRINT";
    int64_t fMyModuleNumber = 1;
    bool fQuitting = false;
    bool fUserCancel = false;
    std::string mOSName;

    // --- Framework events ---
    bool Event_UnhandledException(std::exception_ptr error) override;

    // --- Unexpected-error report ---
    // Shows the coded report (unless the run is ending) and quits when
    // `quit` is true.
    void HandleExceptionByCode(std::exception_ptr error, int64_t module, int64_t location, bool quit);
    // The kind number and name of an error; true only for the end of the run.
    static bool GetExceptionData(std::exception_ptr error, int64_t& kindNumber, std::string& kindName);
    // "[001:024]"
    static std::string LocationText(int64_t module, int64_t location);

    // --- Alerts and prompts ---
    // Modal alert; true when the user cancelled. With the box, its state is
    // left in the setting "fDSA".
    bool DoAlert(const std::string& message, bool withDontShow, bool withCancel);
    // One-line prompt; reply in: the default text, out: the text entered or
    // empty when cancelled. True when cancelled.
    bool DoTextPrompt(const std::string& prompt, std::string& reply);
    void DoBeep();
    void AllowEventsFor(int64_t ticks);
    // Ends the run; nothing after the call runs.
    [[noreturn]] void DoQuit();
    [[noreturn]] void DoQuit(const std::string& message);

    // The application writes no log.
    void LogInit() {}
    void LogWrite(const std::string&) {}
    void LogPrintSetupInfo() {}
    void LogWriteEncodingInfo() {}
    void WriteLogWindow(const std::string&) {}
    std::string GetTextEncodingInfo() { return {}; }

    // --- Version information ---
    std::string GetVersionString(const std::string& templateText, bool withStageName);
    void GetStageStrings(std::string& shortMark, std::string& longName);
    double GetLibVersion();

    // --- System and build queries ---
    // Sets the operating-system flags and mOSName; false when the system is
    // refused (the run has then been ended).
    bool DoSetOSFlags();
    bool NeedsRefreshFix() const;
    bool IsFrenchBuild() const;
    bool IsItalianBuild() const;
    bool IsGermanBuild() const;
    bool IsSpanishBuild() const;
    bool IsRussianBuild() const;
    bool IsJapaneseBuild() const;
    bool IsKoreanBuild() const;
    bool IsEuropeanBuild() const;
    bool IsInvisible(const std::string& name) const { return false; }

    // --- Keys and control helpers ---
    static bool IsMeasureKey(const std::string& key);
    void ResizeBevelButton(cvx::fw::Window& window, cvx::fw::BevelButton& button, int64_t margin,
                           bool keepLeftEdge);
    void ResizeBevelButtonPair(cvx::fw::Window& window, cvx::fw::BevelButton& leftButton,
                               cvx::fw::BevelButton& rightButton, int64_t margin);

    // --- Services given by other parts of the application ---
    void SetBooleanSettings(BooleanSettings* settings) { fBooleanSettings = settings; }
    BooleanSettings& Settings() { return cvx::fw::Deref(fBooleanSettings); }
    TextPromptFactory fTextPromptFactory;
    // The engine library's version, read by the engine binding.
    std::function<double()> fLibVersionSource;

private:
    InMemoryBooleanSettings fOwnSettings;
    BooleanSettings* fBooleanSettings = &fOwnSettings;
    bool fReporting = false;
};

// The application object; NilObjectException when none exists.
Corvex3PrintApp& App();

// Sets the version data of this build on the application object.
void ApplyBuildVersion(cvx::fw::Application& app);

// Runs a method's work inside its error handler: a failure is reported with
// the class's module number and the method's location number, and the
// method then gives its neutral result (value-initialised).
template <class F>
auto Guarded(int64_t module, int64_t location, F&& body) -> decltype(body()) {
    using R = decltype(body());
    try {
        return body();
    } catch (...) {
        App().HandleExceptionByCode(std::current_exception(), module, location, true);
        if constexpr (!std::is_void_v<R>) return R{};
    }
}
