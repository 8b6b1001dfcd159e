#pragma once
// The two check pages as the tests drive them: the controls and settings of
// each page's quadrant selector in one table row, the click sound recorded,
// and the pages reached through their links on page 1.

#include <QFileInfo>
#include <QImage>
#include <string>
#include <vector>

#include "SoundPlayer.h"
#include "Sounds.h"
#include "WizardSoundTestSupport.h"
#include "WizardTestSupport.h"

namespace cvx::wizard::testing {


using D = ProfilingMainDialog;

// One check page: its number, chart kind, quadrant buttons by quadrant
// number (1 upper right, 2 upper left, 3 lower left, 4 lower right), its
// Full Sheet box and label, its settings, its link on page 1 and canvas.
struct CheckPage {
    const char* name;
    int page;
    std::int64_t templateNumber;
    cvx::fw::BevelButton& (D::*quad[4])();
    cvx::fw::CheckBox& (D::*box)();
    cvx::fw::Label& (D::*boxLabel)();
    std::int64_t cvx::core::AppSettings::*quadrant;
    bool cvx::core::AppSettings::*full;
    cvx::fw::Label& (D::*link)();
    cvx::colour::CMAwareCanvas& (D::*canvas)();
    cvx::fw::PushButton& (D::*print)();
};

inline const CheckPage kQualityCheckPage{"quality check",
                                         11,
                                         14,
                                         {&D::Quad1Button3, &D::Quad2Button3, &D::Quad3Button3, &D::Quad4Button3},
                                         &D::FullSheetBox3,
                                         &D::FullSheetText3,
                                         &cvx::core::AppSettings::fPage3Quadrant,
                                         &cvx::core::AppSettings::fPage3Full,
                                         &D::PLPQCButton,
                                         &D::QualityCheckCanvas,
                                         &D::PQCButton};
inline const CheckPage kMediaCheckPage{"media check",
                                       12,
                                       13,
                                       {&D::Quad1Button4, &D::Quad2Button4, &D::Quad3Button4, &D::Quad4Button4},
                                       &D::FullSheetBox4,
                                       &D::FullSheetText4,
                                       &cvx::core::AppSettings::fPage4Quadrant,
                                       &cvx::core::AppSettings::fPage4Full,
                                       &D::PLMSCButton,
                                       &D::SettingsCheckCanvas,
                                       &D::PMSCButton};

class CheckPageTest : public WizardTest {
protected:
    CheckPageTest() {
        app.fEnvironment.makeSoundLoader = [this] { return std::make_unique<RecordingLoader>(heard); };
        app.fEnvironment.makeNotePlayer = [] { return std::make_unique<SilentNotes>(); };
    }

    // From page 1 through the page's link, as the user goes there.
    void Enter(const CheckPage& p) {
        if (W().fPage != 1) cvx::fw::Dispatch([&] { W().BumpPage(0, 1); });
        cvx::fw::Dispatch([&] { (W().*p.link)().onMouseDown(3, 3); });
        ASSERT_EQ(W().fPage, p.page);
    }

    cvx::fw::BevelButton& Quad(const CheckPage& p, int q) { return (W().*p.quad[q - 1])(); }
    // The quadrant numbers of the buttons that are down.
    std::vector<int> Pressed(const CheckPage& p) {
        std::vector<int> down;
        for (int q = 1; q <= 4; ++q)
            if (Quad(p, q).isChecked()) down.push_back(q);
        return down;
    }
    std::vector<int> Enabled(const CheckPage& p) {
        std::vector<int> on;
        for (int q = 1; q <= 4; ++q)
            if (Quad(p, q).Enabled()) on.push_back(q);
        return on;
    }
    void Click(const CheckPage& p, int q) {
        cvx::fw::Dispatch([&] { Quad(p, q).click(); });
    }
    void ClickFullSheetLabel(const CheckPage& p) {
        cvx::fw::Dispatch([&] { (W().*p.boxLabel)().onMouseDown(2, 2); });
    }
    // The chart of the page shown: its kind and the quadrant it was made for.
    std::int64_t ChartKind() { return W().EmbeddedTarget() ? W().EmbeddedTarget()->Chart().fTemplate : -1; }
    std::int64_t ChartQuadrant() { return W().EmbeddedTarget() ? W().EmbeddedTarget()->Chart().PrintQuadrant() : -1; }

    std::vector<std::string> heard;
};

inline void SaveGrab(QWidget& widget, const std::string& name) {
    EXPECT_TRUE(widget.grab().toImage().save(QString::fromStdString(std::string(CVX_PICTURE_OUT_DIR "/") + name)));
}

}  // namespace cvx::wizard::testing
