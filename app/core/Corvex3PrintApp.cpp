/*
 * Construction, teardown and small services of the application object. The destructor releases the
 * sounds, App() finds the running object, and beeps and event waits go to Qt and the framework.
 */
#include "Corvex3PrintApp.h"

#include <QApplication>

Corvex3PrintApp::Corvex3PrintApp() = default;
Corvex3PrintApp::~Corvex3PrintApp() { ReleaseSounds(); }

Corvex3PrintApp& App() {
    auto* app = dynamic_cast<Corvex3PrintApp*>(cvx::fw::CurrentApplication());
    if (app == nullptr) throw cvx::fw::NilObjectException("no application object");
    return *app;
}

void Corvex3PrintApp::DoQuit(const std::string&) { DoQuit(); }

void Corvex3PrintApp::DoBeep() { QApplication::beep(); }

void Corvex3PrintApp::AllowEventsFor(int64_t ticks) { cvx::fw::WaitTicks(ticks); }
