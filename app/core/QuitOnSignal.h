#pragma once
// SIGTERM and SIGINT end the run like the Quit command: the signal handler
// only writes a byte to a pipe; the main thread reads it and quits.

namespace cvx::core {

// Installs the handlers; call once, on the main thread, after the Qt
// application object exists.
void QuitOnTerminationSignals();

}  // namespace cvx::core
