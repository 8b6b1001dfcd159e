#include "Application.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <cstdio>

#include "RuntimeExceptions.h"

namespace cvx::fw {

namespace {
Application* gCurrent = nullptr;
// How to end each modal run that is open, innermost last.
std::vector<std::function<void()>>& ModalLoops() {
    static std::vector<std::function<void()>> loops;
    return loops;
}
}  // namespace

Application::Application() { gCurrent = this; }

Application::~Application() {
    if (gCurrent == this) gCurrent = nullptr;
}

Application* CurrentApplication() { return gCurrent; }
void InstallApplication(Application* app) { gCurrent = app; }

int Application::Run() {
    Dispatch([this] { Event_Open(); });
    if (!quitting_ && QCoreApplication::instance() != nullptr) {
        inMainLoop_ = true;
        int code = QCoreApplication::exec();
        inMainLoop_ = false;
        if (!quitting_) exitCode_ = code;
    }
    Dispatch([this] { Event_Close(); });
    return exitCode_;
}

void Application::Quit(int exitCode) {
    if (!quitting_) exitCode_ = exitCode;
    quitting_ = true;
    for (const std::function<void()>& end : ModalLoops()) end();
    // Only a running main loop is told to end: QCoreApplication::exit would
    // also make every later event loop of this thread return at once.
    if (inMainLoop_) QCoreApplication::exit(exitCode_);
    throw EndException();
}

void UnwindIfQuitting() {
    Application* app = CurrentApplication();
    if (app != nullptr && app->IsQuitting()) throw EndException();
}

void HandlePendingEvents() {
    if (QCoreApplication::instance() != nullptr) {
        EventLoopLevel level;
        QCoreApplication::processEvents();
    }
    UnwindIfQuitting();
}

ModalLoopScope::ModalLoopScope(QEventLoop& loop) : ModalLoopScope([&loop] { loop.exit(0); }) {}

ModalLoopScope::ModalLoopScope(std::function<void()> end) { ModalLoops().push_back(std::move(end)); }

ModalLoopScope::~ModalLoopScope() { ModalLoops().pop_back(); }

namespace {
thread_local int gDispatchDepth = 0;
struct DepthScope {
    DepthScope() { ++gDispatchDepth; }
    ~DepthScope() { --gDispatchDepth; }
};
}  // namespace

int DispatchDepth() { return gDispatchDepth; }

EventLoopLevel::EventLoopLevel() : saved_(gDispatchDepth) { gDispatchDepth = 0; }
EventLoopLevel::~EventLoopLevel() { gDispatchDepth = saved_; }

void Dispatch(const std::function<void()>& fn) {
    DepthScope depth;
    const Application* current = CurrentApplication();
    // An entry reached once the run is ending, or from a destructor on the
    // way out, was not what ended it: another exception from here would
    // cross Qt's frames below it or leave a destructor.
    const bool stopsQuit = gDispatchDepth == 1 || std::uncaught_exceptions() > 0 ||
                           (current != nullptr && current->IsQuitting());
    try {
        fn();
    } catch (const EndException&) {
        if (!stopsQuit) throw;
        return;
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        Application* app = CurrentApplication();
        bool handled = false;
        try {
            handled = app != nullptr && app->Event_UnhandledException(error);
        } catch (const EndException&) {
            handled = true;
        } catch (...) {
            error = std::current_exception();
        }
        if (!handled) {
            // Nothing took it: the run cannot go on safely.
            std::fprintf(stderr, "CorvexPRINT: unhandled error: %s\n",
                         DescribeException(error).c_str());
            if (app != nullptr) {
                try {
                    app->Quit(1);
                } catch (const EndException&) {
                }
            } else if (QCoreApplication::instance() != nullptr) {
                QCoreApplication::exit(1);
            }
        }
    }
    if (!stopsQuit) UnwindIfQuitting();
}

}  // namespace cvx::fw
