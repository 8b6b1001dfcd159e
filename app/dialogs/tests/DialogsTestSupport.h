#pragma once
// Shared by the dialog tests: a fresh application object with settings in
// memory, a modal script whose failures fail the test, solid stand-in
// pictures, and checks of control places and offscreen renders.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "Corvex3PrintApp.h"
#include "Framework.h"
#include "FrameworkTestSupport.h"

namespace cvx::dialogs::testing {

// Colours of the stand-in pictures.
inline QColor PictureColour(std::string_view name) {
    if (name == "CorvexPrintLozenge") return QColor(200, 40, 40);
    if (name == "SplashScreenImage") return QColor(10, 60, 90);
    if (name == "OurLandscape") return QColor(40, 160, 60);
    if (name == "OurPortrait") return QColor(160, 160, 40);
    return QColor(Qt::magenta);
}

class DialogTest : public ::testing::Test {
protected:
    DialogTest() {
        cvx::fwtest::TestApp();
        app.SetBooleanSettings(&settings);
        ApplyBuildVersion(app);
        app.fLibVersionSource = [] { return 3.0; };
        cvx::fw::SetPictureProvider([](std::string_view name) {
            QPixmap picture(name == "SplashScreenImage" ? QSize(660, 250)
                            : name == "OurLandscape"    ? QSize(303, 250)
                            : name == "OurPortrait"     ? QSize(300, 300)
                                                        : QSize(64, 64));
            picture.fill(PictureColour(name));
            return picture;
        });
    }
    ~DialogTest() override { cvx::fw::SetPictureProvider(nullptr); }

    Corvex3PrintApp app;
    InMemoryBooleanSettings settings;
    cvx::fwtest::ScriptedModals script;
};

struct Place {
    const char* name;
    int left, top, width, height;
};

// Every control, in creation order, where the window's design puts it.
inline void ExpectPlaces(const cvx::fw::Window& window, std::initializer_list<Place> places) {
    ASSERT_EQ(window.Controls().size(), places.size());
    size_t i = 0;
    for (const Place& p : places) {
        const cvx::fw::Control& c = *window.Controls()[i++];
        EXPECT_EQ(c.Name(), p.name) << "creation order";
        EXPECT_EQ(c.Left(), p.left) << p.name;
        EXPECT_EQ(c.Top(), p.top) << p.name;
        EXPECT_EQ(c.Width(), p.width) << p.name;
        EXPECT_EQ(c.Height(), p.height) << p.name;
    }
}

// The window drawn offscreen, saved as <name>.png in the build folder.
inline QImage Render(QWidget& window, const std::string& name) {
    const QImage image = window.grab().toImage();
    const std::string path = std::string(CVX_TEST_OUTPUT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    EXPECT_TRUE(std::filesystem::exists(path));
    return image;
}

inline QColor Colour(int r, int g, int b) { return QColor(r, g, b); }

}  // namespace cvx::dialogs::testing
