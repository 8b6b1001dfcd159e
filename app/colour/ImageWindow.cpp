/*
 * Shows one picture file in its own document window and handles its zoom and scrolling. Open loads
 * the file, builds the window from the design tables below, hooks the close notice, gives the
 * canvas the picture size and sets the bars. Event_Open starts at 100 % and centres the window.
 * Each zoom step ends in SetScaling, which retitles the window, caps and clips its size, resizes
 * the canvas and recomputes both bars. Bar changes move the canvas's drawing origin. Every screen
 * query, the beep and the printer set-up may be replaced through ImageWindowServices.
 */
#include "ImageWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <array>
#include <cmath>
#include <filesystem>

#include "TextCatalogue.h"

namespace cvx::colour {

namespace {

using cvx::fw::ControlDesign;
using cvx::fw::ControlKind;
using cvx::fw::HandlerBinding;

// The window's own background grey, painted by Event_Paint behind the canvas.
constexpr cvx::fw::Color kFill = cvx::fw::Rgb(47, 47, 47);

// The canvas starts as a disabled, transparent 64 by 64 placeholder and gets its real size from
// SetScaling. The bars are anchored to the right and bottom edges, so they follow the window when
// it resizes.
const std::array<ControlDesign, 3> kControls = {{
    {.name = "ImageCanvas", .kind = ControlKind::Canvas, .bounds = {0, 0, 64, 64}, .tabIndex = 0,
     .enabled = false, .transparent = true, .takesFocus = false, .factory = &MakeImageCanvas},
    {.name = "VScroll", .kind = ControlKind::Slider, .bounds = {892, 0, 16, 714}, .tabIndex = 1,
     .factory = &MakeVerticalScrollBar,
     .anchors = cvx::fw::kAnchorTop | cvx::fw::kAnchorRight | cvx::fw::kAnchorBottom},
    {.name = "HScroll", .kind = ControlKind::Slider, .bounds = {0, 712, 894, 16}, .tabIndex = 2,
     .factory = &MakeHorizontalScrollBar,
     .anchors = cvx::fw::kAnchorLeft | cvx::fw::kAnchorRight | cvx::fw::kAnchorBottom},
}};

// Handlers are found by control name, so these strings must match the names in kControls.
const std::array<HandlerBinding<ImageWindow>, 2> kHandlers = {{
    cvx::fw::BindChange<ImageWindow>("VScroll", &ImageWindow::VScroll_ValueChanged),
    cvx::fw::BindChange<ImageWindow>("HScroll", &ImageWindow::HScroll_ValueChanged),
}};

}  // namespace

const cvx::fw::WindowDesign& ImageWindow::Design() {
    // The 64 minimum matches the 64 floor that SetScaling keeps. The empty title is replaced by
    // the zoomed title on the first SetScaling.
    static const cvx::fw::WindowDesign design{.width = 907,
                                              .height = 727,
                                              .frame = cvx::fw::FrameKind::Document,
                                              .title = NVK_21_Strings::kEmptyString,
                                              .resizable = true,
                                              .hasMinimizeButton = true,
                                              .hasMaximizeButton = true,
                                              // The opening centres the window itself, on the
                                              // main screen's available area, once it has its size.
                                              .placement = cvx::fw::Placement::Default,
                                              .minWidth = 64,
                                              .minHeight = 64,
                                              .maxWidth = 32000,
                                              .maxHeight = 32000};
    return design;
}

// Open passes the same picture as source and second, so fModifiedPicture starts as the loaded
// picture.
ImageWindow::ImageWindow(const QImage& source, const QImage& second, const std::string& name,
                         ImageWindowServices services)
    : fSourcePicture(source), fName(name), fModifiedPicture(second), fServices(std::move(services)) {
    // Builds the window and its controls from the design and handler tables.
    Create<ImageWindow>(Design(), kControls, kHandlers);
}

std::unique_ptr<ImageWindow> ImageWindow::Open(const std::string& pictureFile, ImageWindowServices services) {
    const QImage source(QString::fromStdString(pictureFile));
    if (source.isNull()) return nullptr;
    // Copied out before services is moved into the window, where it can no longer be read from
    // here.
    const std::function<void()> notify = services.notifyOnClose;
    // Only the last path component goes into the title, so "/a/b/pic.png" shows as "pic.png".
    const std::string name = std::filesystem::path(pictureFile).filename().string();
    auto window = std::make_unique<ImageWindow>(source, source, name, std::move(services));
    // Event_Open sets fOwner to null, so this hook lasts only if it is set after that event has
    // run.
    window->HookInto(notify);
    window->SetNativeSize();
    window->AdjustScrollBars();
    window->Show();
    return window;
}

QRect ImageWindow::ScreenRect() const {
    if (fServices.screenRect) return fServices.screenRect();
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window falls back to a 1024 by 768 area.
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QRect ImageWindow::AvailableRect() const {
    if (fServices.availableRect) return fServices.availableRect();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void ImageWindow::Event_Open() {
    SetHasBackgroundColor(false);
    fOwner = nullptr;
    fScaleValue = 0.1f;
    fScaling = 1.0f;
    // The canvas is opened before it is hooked. SetNativeSize and ScrollMeTo do nothing until it
    // has an owner.
    ImageCanvas().Event_Open();
    ImageCanvas().HookInto(this);
    // The border is the bar thickness less one, so the designed 16-pixel bars give 15.
    fVScrollBorder = VScroll().Width() - 1;
    fHScrollBorder = HScroll().Height() - 1;
    // SetScaling clips the size against the space right of and below the window's position, so the
    // window is moved to a known position first. The centring then moves it again.
    move(64, 64);
    SetScaling(fScaling, true);
    SetContentDimensions();
}

void ImageWindow::SetNativeSize() { ImageCanvas().SetNativeSize(fSourcePicture.width(), fSourcePicture.height()); }

void ImageWindow::AdjustScrollBars() {
    SetScrollHeight();
    SetScrollWidth();
}

void ImageWindow::SetScrollWidth() {
    // The 16 is the bar thickness. For example, a 907-wide window over a 1200-wide canvas shows
    // 891, which gives page step 891 and maximum 309. A 500-wide canvas gives page step 500 and
    // maximum 0.
    const int visible = width() - 16;
    const int canvas = ImageCanvas().Width();
    HScroll().SetPageStep(std::min(visible, canvas));
    HScroll().SetMaximum(std::max(canvas - visible, 0));
    HScroll().update();
}

void ImageWindow::SetScrollHeight() {
    const int visible = height() - 16;
    const int canvas = ImageCanvas().Height();
    VScroll().SetPageStep(std::min(visible, canvas));
    VScroll().SetMaximum(std::max(canvas - visible, 0));
    VScroll().update();
}

void ImageWindow::SetContentDimensions() {
    // The area left for the picture once the other bar's border is taken off.
    fContentWidth = width() - fVScrollBorder;
    fContentHeight = height() - fHScrollBorder;
}

void ImageWindow::SetScaling(float scale, bool centre) {
    fScaling = scale;
    // Rounded, so a sum like 1.0f plus 0.1f still reads 110, and the title becomes "pic.png
    // (110%)".
    const long percent = std::lround(static_cast<double>(fScaling) * 100.0);
    SetTitle(fName + " (" + std::to_string(percent) + "%)");

    // For example, an 800-wide picture at 1.5 with a 15 border gives 1215. This also becomes the
    // window's maximum width, so the window never grows past the scaled picture plus its bar.
    const int maxWidth = static_cast<int>(static_cast<float>(fSourcePicture.width()) * fScaling +
                                          static_cast<float>(fVScrollBorder));
    const int maxHeight = static_cast<int>(static_cast<float>(fSourcePicture.height()) * fScaling +
                                           static_cast<float>(fHScrollBorder));
    setMaximumSize(std::max(maxWidth, 64), std::max(maxHeight, 64));

    const QRect available = AvailableRect();
    int w = maxWidth;
    // Shrinks the window so that it ends inside the available area's width and height, measured
    // from the window's current position.
    if (available.width() < x() + w) w = available.width() - x();
    int h = maxHeight;
    if (available.height() < y() + h) h = available.height() - y();
    SetSize(std::max(w, 64), std::max(h, 64));

    // The canvas is resized before AdjustScrollBars, which reads the canvas size.
    ImageCanvas().SetScaling(scale);
    AdjustScrollBars();
    if (centre) {
        const int left = (available.width() - width()) / 2;
        // Adds the height the screen reserves outside the available area, then centres in what is
        // left. For example, a 1080 screen with 1050 available and a 727 window gives 30 plus 161,
        // which is 191.
        const int top = (ScreenRect().height() - available.height()) + (available.height() - height()) / 2;
        move(left, top);
    }
    update();
}

bool ImageWindow::Event_KeyDown(const std::string& key) {
    if (key.empty()) return false;
    // Only the first byte counts. Character 30 zooms in and 31 zooms out by fScaleValue, and every
    // other key is ignored. The method returns false in every case.
    switch (static_cast<unsigned char>(key[0])) {
    case 30:
        // Zooming in has no upper limit here beyond the 32000 maximum size in the design.
        fScaling = fScaling + fScaleValue;
        SetScaling(fScaling, false);
        break;
    case 31:
        // The smallest zoom is 10 %; below it the key only beeps.
        if (fScaling - fScaleValue <= 0.0f) {
            if (fServices.beep) fServices.beep();
        } else {
            fScaling = fScaling - fScaleValue;
            SetScaling(fScaling, false);
        }
        break;
    default: break;
    }
    return false;
}

// A bar value from 0 to maximum becomes a drawing origin from 0 down to minus the maximum. The
// other axis keeps its current offset.
void ImageWindow::VScroll_ValueChanged() { ImageCanvas().ScrollMeTo(ImageCanvas().curLeft, -VScroll().Value()); }

void ImageWindow::HScroll_ValueChanged() { ImageCanvas().ScrollMeTo(-HScroll().Value(), ImageCanvas().curTop); }

void ImageWindow::Event_Resized() {
    // Both bars are recomputed against the new window size.
    AdjustScrollBars();
    SetContentDimensions();
}

void ImageWindow::Event_Paint(QPainter& g, const QRect&) {
    // Event_Open turns the framework background off, so this fill is the only background behind
    // the canvas.
    g.fillRect(QRect(0, 0, width() + 1, height() + 1), QColor::fromRgb(kFill));
}

void ImageWindow::Event_Close() {
    // Does nothing unless HookInto gave a non-empty notice.
    if (fOwner) fOwner();
}

bool ImageWindow::DoPrint() {
    // The set-up's own result is dropped.
    if (fServices.outputSetup) fServices.outputSetup();
    return false;
}

}  // namespace cvx::colour
