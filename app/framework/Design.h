#pragma once
// Design data of windows and controls: plain constant tables that the
// builder turns into widgets. Sizes and positions are pixels (one design
// point is one pixel); font sizes are pixel sizes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class QWidget;

namespace cvx::fw {

// The framework's colour value: 0x00RRGGBB.
using Color = uint32_t;
constexpr Color Rgb(int r, int g, int b) {
    return (static_cast<Color>(r & 255) << 16) | (static_cast<Color>(g & 255) << 8) |
           static_cast<Color>(b & 255);
}
constexpr Color Grey(int n) { return Rgb(n, n, n); }

// A design text: a literal, or a text constant of the catalogue read when
// the control is built (so the active localisation applies).
struct Text {
    using Constant = std::string (*)(std::string_view);
    constexpr Text() = default;
    constexpr Text(const char* literal) : literal_(literal) {}  // NOLINT: implicit on purpose
    constexpr Text(Constant constant) : constant_(constant) {}  // NOLINT
    bool IsSet() const { return literal_ != nullptr || constant_ != nullptr; }
    std::string Resolve() const {
        if (constant_ != nullptr) return constant_({});
        return literal_ != nullptr ? std::string(literal_) : std::string();
    }

private:
    const char* literal_ = nullptr;
    Constant constant_ = nullptr;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class ControlKind {
    Label,
    TextField,
    Rectangle,
    Canvas,
    PagePanel,
    PopupMenu,
    PushButton,
    BevelButton,
    RadioButton,
    CheckBox,
    GroupBox,
    Line,
    ProgressWheel,
    ProgressBar,
    Slider,
    TextViewer,
};

enum class Align { Default, Left, Center, Right };

// Window frame kinds of the design data.
enum class FrameKind {
    Document,      // plain top-level window
    MovableModal,  // modal dialog with a title bar
    Modal,         // modal dialog without a title bar
    Floating,
    Plain,
};

enum class Placement { Default, MainScreenCentred, ParentCentred };

// The window edges whose distance a control keeps when its window is
// resized. Left and right together stretch the control; neither keeps its
// left position (likewise top and bottom).
enum Anchor : unsigned {
    kAnchorLeft = 1,
    kAnchorTop = 2,
    kAnchorRight = 4,
    kAnchorBottom = 8,
};

struct WindowDesign {
    int width = 400;
    int height = 300;
    FrameKind frame = FrameKind::Document;
    Text title{};
    bool resizable = false;
    bool hasCloseButton = true;
    bool hasMinimizeButton = false;
    bool hasMaximizeButton = false;
    bool visible = false;
    bool hasBackgroundColor = false;
    Color backgroundColor = 0xFFFFFF;
    Placement placement = Placement::Default;
    // Size limits of a resizable window; 0 leaves the limit to the platform.
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
};

class Control;
// Makes a control of a program class; the builder then treats it as its kind.
using ControlFactory = Control* (*)(QWidget* parent);

struct ControlDesign {
    std::string_view name;
    ControlKind kind = ControlKind::Label;
    std::string_view parent{};  // container's name; empty for the window
    int panel = 0;              // page of a page panel parent: 1 for its first
    Rect bounds{};              // window coordinates
    int tabIndex = 0;
    Text text{};                     // caption, label text or field text
    Text tooltip{};
    std::string_view picture{};      // backdrop picture name
    std::string_view fontName = "System";
    int fontSize = 0;  // 0: the system font's default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<Color> textColor{};
    std::optional<Color> fillColor{};    // background or fill
    std::optional<Color> borderColor{};
    Align align = Align::Default;
    bool visible = true;
    bool enabled = true;
    bool isDefault = false;  // push button: the window's default button
    bool isCancel = false;   // push button: the window's cancel button
    bool multiline = false;
    bool transparent = false;
    bool tabStop = true;
    bool takesFocus = true;
    bool selectable = false;
    bool checked = false;  // check box, radio button, bevel button value
    int minimum = 0;       // slider, progress bar
    int maximum = 100;
    int value = 0;
    int panels = 0;        // page panel: number of pages
    int maxLength = 0;     // text field: 0 for no limit
    std::span<const Text> rows{};  // popup menu rows
    ControlFactory factory = nullptr;
    unsigned anchors = kAnchorLeft | kAnchorTop;  // Anchor flags
};

}  // namespace cvx::fw
