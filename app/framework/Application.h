#pragma once
// The framework's application object: the event loop with its open and close
// events, the quit that unwinds running handlers, the version data, and the
// one boundary through which every call from Qt into application code runs.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

class QEventLoop;

namespace cvx::fw {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Version data, given by the start-up code.
    int64_t MajorVersion = 0;
    int64_t MinorVersion = 0;
    int64_t BugVersion = 0;
    int64_t StageCode = 0;  // 0 development, 1 alpha, 2 beta, 3 release
    int64_t NonReleaseVersion = 0;
    std::string ShortVersion;
    std::string LongVersion;

    // Framework events.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    // An error that no handler caught. True when it counts as handled.
    virtual bool Event_UnhandledException(std::exception_ptr error) { return false; }

    // Raises Event_Open, runs the event loop unless the open handler quit,
    // then raises Event_Close. Returns the exit code given to Quit.
    int Run();

    // Ends the run: every modal run and the event loop end, and the calling
    // handler is unwound with EndException, so nothing after the call runs.
    [[noreturn]] void Quit(int exitCode = 0);
    bool IsQuitting() const { return quitting_; }
    int ExitCode() const { return exitCode_; }

private:
    bool quitting_ = false;
    bool inMainLoop_ = false;
    int exitCode_ = 0;
};

// The application object that App() returns; the newest constructed one
// installs itself, and tests may install their own.
Application* CurrentApplication();
void InstallApplication(Application* app);

// Runs fn as one entry from Qt into application code. An EndException ends
// there silently; any other escaping error goes to the application's
// Event_UnhandledException, and when that does not handle it the run ends.
// Entries nest (a handler pushing a button, a timer firing during a wait):
// only the outermost one stops a quit; an inner one passes EndException on
// so that its caller is unwound as well. The outermost never throws, and
// neither does an entry that begins once the run is ending or while the
// stack unwinds (a window hidden on the way out repainted or deactivated):
// it did not end the run, and Qt's frames or a destructor lie below it.
void Dispatch(const std::function<void()>& fn);
// How many entries are running on this thread, counted from the innermost
// event loop.
int DispatchDepth();

// Entries delivered by an event loop that application code runs (a modal
// run, a wait) start afresh: each is outermost for its loop and stops a quit
// itself, so no exception crosses Qt's loop; the code that ran the loop then
// unwinds (UnwindIfQuitting) when the loop returns.
class EventLoopLevel {
public:
    EventLoopLevel();
    ~EventLoopLevel();
    EventLoopLevel(const EventLoopLevel&) = delete;
    EventLoopLevel& operator=(const EventLoopLevel&) = delete;

private:
    int saved_;
};

// Event loops of modal runs and waits register here so that a quit can end
// all of them; a loop that is not ours (a system dialog's) registers how to
// end it.
class ModalLoopScope {
public:
    explicit ModalLoopScope(QEventLoop& loop);
    explicit ModalLoopScope(std::function<void()> end);
    ~ModalLoopScope();
    ModalLoopScope(const ModalLoopScope&) = delete;
    ModalLoopScope& operator=(const ModalLoopScope&) = delete;
};

// Throws EndException when the application is quitting: nested loops call it
// after they return so that their caller is unwound too.
void UnwindIfQuitting();

// Handles the events waiting now, from inside a handler (work that lets the
// window system breathe): as a loop of its own, so that a quit they bring
// never crosses Qt's frames; then unwinds the caller if the run is ending.
void HandlePendingEvents();

}  // namespace cvx::fw
