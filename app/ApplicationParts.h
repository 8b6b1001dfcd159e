#pragma once
// The parts of the application that start-up and the menu commands create,
// as the program runs them: the splash and about window, the welcome window,
// the first-run page-setup request, the software update check, the text
// prompt, the engine binding and the data-only profiling jobs of opening and
// merging measurement files, and the profiling wizard. The tool windows are
// not built yet.

#include "AppParts.h"

class Corvex3PrintApp;

namespace cvx::app {

// Gives the application object the program's parts and its text prompt window.
void InstallApplicationParts(Corvex3PrintApp& app);

}  // namespace cvx::app
