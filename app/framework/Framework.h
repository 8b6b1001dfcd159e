#pragma once
// CorvexPRINT's desktop framework: a thin layer over Qt 6 Widgets that gives
// the application the windows, controls, timers, modal runs, error kinds and
// run-time libraries it is written against.
//
// Declaring a window
// ------------------
// A window is a class derived from cvx::fw::Window. Its look and controls are
// constant design tables; its constructor calls Create() with them:
//
//   // AlertDialog.h
//   class AlertDialog : public cvx::fw::Window {
//   public:
//       explicit AlertDialog(const std::string& message);
//       CVX_CONTROL(Label, AlertText)          // accessor AlertText()
//       CVX_CONTROL(PushButton, OKButton)
//       void OKButton_Action();                // handler: Control_Event
//       bool AlertText_MouseDown(int x, int y);
//       void Event_Open() override;
//   };
//
//   // AlertDialog.cpp
//   const cvx::fw::WindowDesign kDesign{.width = 572, .height = 225,
//       .frame = FrameKind::MovableModal, .hasCloseButton = false};
//   const cvx::fw::ControlDesign kControls[] = {   // creation order
//       {.name = "AlertText", .kind = ControlKind::Label,
//        .bounds = {120, 25, 416, 135}, .tabIndex = 1,
//        .textColor = Grey(154), .multiline = true},
//       {.name = "OKButton", .kind = ControlKind::PushButton,
//        .bounds = {437, 183, 99, 22}, .tabIndex = 2,
//        .text = NVK_21_Strings::kOK},          // catalogue constant
//   };
//   const cvx::fw::HandlerBinding<AlertDialog> kHandlers[] = {
//       CVX_HANDLER(AlertDialog, OKButton, Action),
//       CVX_HANDLER(AlertDialog, AlertText, MouseDown),
//   };
//   AlertDialog::AlertDialog(const std::string& message) {
//       Create<AlertDialog>(kDesign, kControls, kHandlers);
//       AlertText().SetText(message);
//   }
//
// Rules of the tables: bounds are window coordinates in pixels (one design
// point is one pixel), also for controls inside a container; `parent` names a
// container created earlier, and for a PagePanel `panel` picks its page (1 is
// the first); font "System" (and Helvetica) is Liberation Sans, size N is a
// pixel size, 0 the default 13; colours are 0x00RRGGBB (Rgb(), Grey()); a
// text is a literal or a catalogue constant, read when the window is built.
// `anchors` names the window edges whose distance a control keeps when a
// resizable window changes size (left and top unless a row says otherwise).
// Tables must outlive the window (make them namespace-scope constants), and
// the handler table must be a complete array where the constructor is
// defined.
// Program classes of controls give a `factory`. CVX_HANDLER fails to compile
// for a misspelt control or handler or a handler of the wrong signature;
// Create() throws KeyNotFoundException for a handler row whose control is not
// in the table. Create() raises the bound Open events, then Event_Open, and
// last shows the window when its design says `visible` (its controls all
// exist by then); since it runs in the constructor, a class derived further
// from the window class does not see that Event_Open (virtual handlers,
// called later through the table, do dispatch to its overrides).
//
// Events: every call from Qt into application code (window and control
// events, timer actions) runs inside Dispatch(), the one entry boundary; an
// error escaping there goes to Application::Event_UnhandledException.
// Application::Quit() unwinds the running handlers with EndException, ends
// modal runs and the event loop; Event_Close of the application runs last.
// A push from code (PushButton::Push) runs the handler at once, nested in
// the caller's entry. Application code must not swallow EndException: a
// catch (...) either hands the error to the application's error report
// (which quits again and so passes the unwinding on) or rethrows.
//
// Modal runs: Window::ShowModal() runs until the window hides; results are
// read from its properties afterwards. Every modal window and system dialog
// (RunSystemDialog) goes through the modal seam, which tests answer with a
// ModalScript.
//
// Time: Timer (modes off, single, multiple) and WaitTicks run on
// CurrentClock(); a VirtualClock in a test moves time by hand.

#include "Application.h"      // IWYU pragma: export
#include "Checked.h"          // IWYU pragma: export
#include "Clock.h"            // IWYU pragma: export
#include "Controls.h"         // IWYU pragma: export
#include "Design.h"           // IWYU pragma: export
#include "FileTypeRegistry.h" // IWYU pragma: export
#include "Fonts.h"            // IWYU pragma: export
#include "ModalSeam.h"        // IWYU pragma: export
#include "RuntimeExceptions.h"// IWYU pragma: export
#include "SharedLibrary.h"    // IWYU pragma: export
#include "Timer.h"            // IWYU pragma: export
#include "Window.h"           // IWYU pragma: export
