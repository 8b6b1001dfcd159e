#pragma once
// A picture in a resizable document window of its own: the Up and Down
// arrow keys zoom in steps of ten percentage points, the window sizes
// itself to the scaled picture within the main screen's available area,
// and two scroll bars reach what does not fit. The title names the picture
// and the zoom.

#include <QImage>

#include <functional>
#include <string>

#include "Framework.h"
#include "ImageCanvas.h"
#include "ImageScrollBar.h"
#include "WindowRoles.h"

namespace cvx::colour {

// What the window needs of the application; each may stay empty.
struct ImageWindowServices {
    std::function<void()> beep;
    // The application's printer set-up (DoOutputSetup(False)).
    std::function<bool()> outputSetup;
    // The application's picture scale (1.0).
    float pictureScale = 1.0f;
    // The owner is told when the window closes.
    std::function<void()> notifyOnClose;
    // The main screen's whole and available areas; empty: the platform's.
    std::function<QRect()> screenRect;
    std::function<QRect()> availableRect;
};

class ImageWindow : public cvx::fw::Window, public cvx::core::ImageWindowRole {
public:
    // The window exists, hidden; the opener then hooks it, gives the canvas
    // its native size, sets the bars and shows it (see Open).
    ImageWindow(const QImage& source, const QImage& second, const std::string& name,
                ImageWindowServices services = {});

    static const cvx::fw::WindowDesign& Design();
    // The opener's steps: a window for the picture file, hooked, sized and
    // shown; null when the file gives no picture.
    static std::unique_ptr<ImageWindow> Open(const std::string& pictureFile, ImageWindowServices services);

    MyCanvas& ImageCanvas() { return ControlAs<MyCanvas>("ImageCanvas"); }
    ImageScrollBar& VScroll() { return ControlAs<ImageScrollBar>("VScroll"); }
    ImageScrollBar& HScroll() { return ControlAs<ImageScrollBar>("HScroll"); }

    void VScroll_ValueChanged();
    void HScroll_ValueChanged();

    bool Event_KeyDown(const std::string& key) override;
    void Event_Close() override;
    void Event_Open() override;
    void Event_Paint(QPainter& g, const QRect& area) override;
    void Event_Resized() override;

    void SetScrollWidth();
    void SetScrollHeight();
    void AdjustScrollBars();
    void SetContentDimensions();
    void SetScaling(float scale, bool centre);
    void SetNativeSize();
    void HookInto(std::function<void()> notifyOnClose) { fOwner = std::move(notifyOnClose); }
    // Runs the printer set-up and prints nothing.
    bool DoPrint() override;
    float PictureScale() const { return fServices.pictureScale; }

    int fContentWidth = 0;
    int fContentHeight = 0;
    int fVScrollBorder = 0;
    int fHScrollBorder = 0;
    QImage fSourcePicture;
    std::function<void()> fOwner;
    std::string fName;
    float fScaleValue = 0.1f;
    float fScaling = 1.0f;
    QImage fModifiedPicture;

private:
    QRect AvailableRect() const;
    QRect ScreenRect() const;
    ImageWindowServices fServices;
};

}  // namespace cvx::colour
