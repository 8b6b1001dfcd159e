#pragma once
// The one seam through which every modal run passes: the application's own
// modal windows (alerts, prompts, dialogs) and the system dialogs (open and
// save files, choose a folder, page setup, print). Normally it runs them for
// real. While a ModalScript exists, each modal run takes the next scripted
// answer instead; a modal run that the script does not expect is reported as
// a failure and ended, so a test fails instead of hanging. Without a script
// on the headless test platform any modal run aborts the program.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QPrinter;

namespace cvx::fw {

class Window;

struct SystemDialogRequest {
    enum class Kind { OpenFile, SaveFile, SelectFolder, PageSetup, Print };
    Kind kind = Kind::OpenFile;
    std::string title;
    std::string filter;         // file-type names separated by semicolons
    std::string initialFolder;
    std::string defaultName;    // save dialogs
    QPrinter* printer = nullptr;  // page setup and print
};

struct SystemDialogResult {
    bool accepted = false;
    std::string path;  // file dialogs
};

// Runs the window modally until it is hidden (used by Window::ShowModal).
void RunModalWindow(Window& window);
// Runs a system dialog and gives its result.
SystemDialogResult RunSystemDialog(const SystemDialogRequest& request);

class ModalScript {
public:
    using WindowAnswer = std::function<void(Window&)>;
    using SystemAnswer = std::function<SystemDialogResult(const SystemDialogRequest&)>;

    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // The next modal window gets this answer; it must hide the window (push
    // a button, send a key), else the run counts as a failure.
    ModalScript& Answer(WindowAnswer answer);
    // The next system dialog gets this answer.
    ModalScript& AnswerSystem(SystemAnswer answer);

    std::size_t Pending() const { return steps_.size(); }
    std::size_t WindowsRun() const { return windowsRun_; }
    // Failures met so far (unexpected or unanswered modal runs).
    const std::vector<std::string>& Failures() const { return failures_; }
    // Called for each failure besides recording it (a test may add its own
    // failure report here).
    std::function<void(const std::string&)> OnFailure;

private:
    friend void RunModalWindow(Window&);
    friend SystemDialogResult RunSystemDialog(const SystemDialogRequest&);
    struct Step {
        WindowAnswer window;
        SystemAnswer system;
    };
    void Fail(const std::string& message);
    std::deque<Step> steps_;
    std::vector<std::string> failures_;
    std::size_t windowsRun_ = 0;
    ModalScript* previous_ = nullptr;
};

}  // namespace cvx::fw
