#pragma once
// The two services of the application object that the settings, the
// preferences file, the folder tree and the single-instance lock need:
// showing a message and ending the run. The application object wires them to
// its alert window (no don't-show box, no Cancel) and to DoQuit.

#include <functional>
#include <string>

namespace cvx::core {

struct AppHooks {
    std::function<void(const std::string& message)> alert;
    std::function<void()> quit;

    void Alert(const std::string& message) const {
        if (alert) alert(message);
    }
    void Quit() const {
        if (quit) quit();
    }
};

// Replaces every occurrence of `placeholder` in `text` with `value`.
std::string ReplaceAll(std::string text, const std::string& placeholder, const std::string& value);

}  // namespace cvx::core
