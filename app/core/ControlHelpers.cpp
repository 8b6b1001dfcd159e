// Measuring keys and the fitting of bevel buttons to their captions.
#include <QFontMetricsF>
#include <cmath>

#include "Corvex3PrintApp.h"

bool Corvex3PrintApp::IsMeasureKey(const std::string& key) {
    if (key.empty()) return false;
    // Only the first byte counts. Code 3, return (13), space (32) and the bottom letter row of a
    // US keyboard are accepted. The test is case-sensitive, so "Z" gives false.
    switch (static_cast<unsigned char>(key[0])) {
        case 3: case 13: case 32:
        case 'z': case 'x': case 'c': case 'v': case 'b': case 'n': case 'm':
        case ',': case '.': case '/':
            return true;
        default:
            return false;
    }
}

void Corvex3PrintApp::ResizeBevelButton(cvx::fw::Window&, cvx::fw::BevelButton& button, int64_t margin,
                                        bool keepLeftEdge) {
    // Only the caption's size is taken over; the font is the system font.
    const QFontMetricsF metrics(cvx::fw::DesignFont("System", button.TextSize()));
    const double measured = metrics.horizontalAdvance(button.text());
    // Worked example: a caption 57.6 px wide with a margin of 20 gives trunc(77.6), which is 77.
    const int newWidth = static_cast<int>(std::trunc(measured + static_cast<double>(margin)));
    // This keeps the right edge in place: left 100 and width 60, resized to 77, gives left 83, and
    // the right edge stays at 160.
    if (!keepLeftEdge) button.SetLeft(button.Left() + button.Width() - newWidth);
    button.SetWidth(newWidth);
}

void Corvex3PrintApp::ResizeBevelButtonPair(cvx::fw::Window& window, cvx::fw::BevelButton& leftButton,
                                            cvx::fw::BevelButton& rightButton, int64_t margin) {
    // The left button grows leftwards and the right one rightwards, so the edges where the pair
    // meet stay in place.
    ResizeBevelButton(window, leftButton, margin, false);
    ResizeBevelButton(window, rightButton, margin, true);
    if (rightButton.Width() < leftButton.Width()) {
        rightButton.SetWidth(leftButton.Width());
    } else if (leftButton.Width() < rightButton.Width()) {
        // Example: widths 70 and 90 give grow 20, so the left button moves 20 left and becomes 90
        // wide.
        const int grow = rightButton.Width() - leftButton.Width();
        leftButton.SetLeft(leftButton.Left() - grow);
        leftButton.SetWidth(leftButton.Width() + grow);
    }
}
