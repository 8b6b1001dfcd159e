/*
 * Helpers shared by the dialogs. File names are cut by character count after Qt's UTF-32
 * conversion, so a multi-byte character counts once. Label widths come from Qt font metrics, and
 * the key helpers search a window's controls in order.
 */
#include "Globals422.h"

#include <QFontMetricsF>
#include <QString>
#include <cmath>

namespace Globals422 {

namespace {
std::u32string Chars(const std::string& text) { return QString::fromStdString(text).toStdU32String(); }
std::string Utf8(const std::u32string& text) { return QString::fromStdU32String(text).toStdString(); }
}  // namespace

std::string quoteChar() { return "\""; }

std::string tabChar(int64_t count) {
    return count > 0 ? std::string(static_cast<size_t>(count), '\t') : std::string();
}

std::string lineFeed(int64_t count) {
    return count > 0 ? std::string(static_cast<size_t>(count), '\n') : std::string();
}

bool HasExtension(const std::string& name) {
    const std::u32string chars = Chars(name);
    if (chars.empty()) return false;
    // Only the fourth character from the end is tested, as in "photo.txt". A name of one to three
    // characters tests its first character, so ".ab" counts as having an extension.
    const size_t start = chars.size() >= 4 ? chars.size() - 4 : 0;
    return chars[start] == U'.';
}

std::string GetFileNameNoExtension(const std::string& name) {
    if (!HasExtension(name)) return name;
    const std::u32string chars = Chars(name);
    // A name shorter than four characters is all extension.
    return chars.size() >= 4 ? Utf8(chars.substr(0, chars.size() - 4)) : std::string();
}

// Both outputs are cleared first, so a name without an extension leaves both empty rather than
// putting the whole name in baseName.
void GetFileNameAndExtension(const std::string& name, std::string& baseName, std::string& extension) {
    baseName.clear();
    extension.clear();
    if (!HasExtension(name)) return;
    const std::u32string chars = Chars(name);
    const size_t cut = chars.size() >= 4 ? chars.size() - 4 : 0;
    baseName = Utf8(chars.substr(0, cut));
    extension = Utf8(chars.substr(cut));
}

int64_t GetStaticTextWidth(cvx::fw::Label& label, bool fitLabel) {
    const double measured = QFontMetricsF(label.font()).horizontalAdvance(label.text());
    const int64_t w = static_cast<int64_t>(std::trunc(measured));
    if (!fitLabel) return w;
    const int64_t old = label.Width();
    label.SetWidth(static_cast<int>(w));
    // d is the width change. Center moves the left edge by half of it and Right by all of it,
    // keeping the centre or right edge in place. Going from width 100 to 80 gives d = -20, so a
    // centred label moves 10 pixels right.
    const int64_t d = w - old;
    switch (label.TextAlign()) {
        case cvx::fw::Align::Center:
            label.SetLeft(label.Left() - static_cast<int>(std::trunc(static_cast<double>(d) / 2.0)));
            break;
        case cvx::fw::Align::Right:
            label.SetLeft(label.Left() - static_cast<int>(d));
            break;
        default:
            break;
    }
    // The 2 extra pixels are added after the anchoring, so they extend only the right edge.
    label.SetWidth(label.Width() + 2);
    return w;
}

bool IsEven(double x) {
    // With floor, -2.5 becomes -3, whose remainder is -1, so it counts as odd.
    const auto whole = static_cast<int64_t>(std::floor(x));
    return whole % 2 == 0;
}

int64_t RoundToEven(double x) {
    // 2.7 floors to an even 2 and stays 2; 3.2 floors to an odd 3 and is raised to 4.
    return IsEven(x) ? static_cast<int64_t>(std::floor(x)) : static_cast<int64_t>(std::ceil(x));
}

float RefBlackDecrease(float lightness) {
    const double l = lightness;
    // This is 70% of the lightness: 50 becomes 35.
    return static_cast<float>(l - 0.3 * l);
}

int32_t TickCount() {
    // Microseconds times 60 over a million: 1500000 µs gives 90 ticks.
    const double ticks = static_cast<double>(cvx::fw::CurrentClock().NowMicros()) * 60.0 / 1000000.0;
    return static_cast<int32_t>(static_cast<int64_t>(std::trunc(ticks)));
}

bool ProcessKeyDown(cvx::fw::Window& window, const std::string& key) {
    if (key.empty()) return false;
    const char code = key[0];
    if (code == 13 || code == 3) return PushNormalButton(window, 0);
    if (code == 27) return PushNormalButton(window, 1);
    return false;
}

bool PushNormalButton(cvx::fw::Window& window, int64_t which) {
    if (which != 0 && which != 1) return false;
    // Disabled buttons and other controls are skipped; the first match in control order is pushed.
    for (cvx::fw::Control* control : window.Controls()) {
        auto* button = dynamic_cast<cvx::fw::PushButton*>(control);
        if (button == nullptr || !button->Enabled()) continue;
        if (which == 0 ? button->IsDefault() : button->IsCancel()) {
            button->Push();
            return true;
        }
    }
    return false;
}

}  // namespace Globals422
