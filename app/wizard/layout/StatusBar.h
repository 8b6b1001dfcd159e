#pragma once
// One row of the step status bar: its caption, font, colours and state. The
// canvas holds rows by reference, so a change shows at its next paint.

#include <cstdint>
#include <string>

#include "Design.h"

namespace cvx::wizard {

struct StatusBar {
    // The row's states and the picture each shows.
    static constexpr int64_t kIncomplete = 0;
    static constexpr int64_t kCurrent = 1;
    static constexpr int64_t kComplete = 2;

    std::string Caption;            // also the row's key, in lower case
    int64_t CaptionOffsetX = 0;     // indentation of a sub-step
    int64_t CaptionOffsetY = 0;     // added to the caption's baseline
    cvx::fw::Color ForeColor = 0;   // caption colour of a row that is not current
    std::string FontName;
    int64_t FontSize = 0;
    cvx::fw::Color ForeColorCurrent = 0;
    bool FontBold = false;
    bool CondenseText = false;  // the canvas's own option applies when painting
    int64_t ProgressBarState = kIncomplete;
};

}  // namespace cvx::wizard
