// The test measurement window over the real driver and the simulated
// instrument: its design, a run of readings by key and by the instrument's
// button with their values and swatch colour, a failed reading, and an
// export started and finished from the window.
#include <QTest>

#include "ColourState.h"
#include "InstrumentWindowsTestSupport.h"
#include "TestMeasWindow.h"
#include "TextCatalogue.h"

using namespace cvx::fw;
using namespace cvx::dialogs::testing;

namespace cvx::instrument::testing {
namespace {

// Every test connects the controller over the simulated instrument before building its window.
class TestMeasWindowTest : public InstrumentWindowTest {
protected:
    TestMeasWindowTest() { Connect(); }
    // The display colour of a Lab value, as the window converts it.
    Color Display(double L, double a, double b) {
        int R = -1, G = -1, B = -1;
        EXPECT_TRUE(app.fColour.DoMatchLabToRGBLCMS2(float(L), float(a), float(b), R, G, B, 999));
        return Rgb(R, G, B);
    }
    // The four value captions in the order L, a, b, density.
    static std::vector<std::string> Values(TestMeasWindow& w) {
        return {w.MeasLText().Text(), w.MeasaText().Text(), w.MeasbText().Text(), w.MeasDText().Text()};
    }
};

TEST_F(TestMeasWindowTest, OpensWithItsDesign) {
    TestMeasWindow window(&owner);
    EXPECT_EQ(window.size(), QSize(568, 363));
    EXPECT_EQ(window.Title(), "Ridezaz Measurements");
    EXPECT_EQ(window.Frame(), FrameKind::MovableModal);
    EXPECT_FALSE(window.HasCloseButton());
    EXPECT_FALSE(window.HasBackgroundColor());
    // The mode popup, the XYZ caption and radio, and lrLabel sit at negative x, outside the
    // window's visible area.
    ExpectPlaces(window, {{"RoundRectangle2", 250, 221, 298, 75},  {"QTRFormatOverrideText", 287, 231, 224, 20},
                          {"CreateICCText", 447, 263, 88, 20},     {"LinearizationText", 287, 263, 121, 20},
                          {"QTROverrideBox", 263, 232, 21, 20},    {"CreateICCRadio", 422, 264, 19, 20},
                          {"LinearizationRadio", 263, 264, 21, 20}, {"RoundRectangle1", 20, 221, 218, 75},
                          {"LineNumbersText", 64, 263, 170, 20},   {"DensityText", 127, 231, 100, 20},
                          {"LabText", 64, 231, 38, 20},            {"LineNumbersBox", 40, 264, 21, 20},
                          {"DensityRadio", 103, 232, 20, 20},      {"LabRadio", 40, 232, 18, 20},
                          {"MeasPrompt", 108, 26, 432, 36},        {"MeasLText", 109, 72, 80, 20},
                          {"DoneButton", 442, 320, 106, 22},       {"MeasRect", 200, 69, 106, 92},
                          {"MeasaText", 109, 93, 80, 20},          {"MeasbText", 108, 116, 80, 20},
                          {"IconCanvas", 18, 26, 64, 64},          {"MeasDText", 339, 74, 159, 20},
                          {"ExportButton", 32, 182, 144, 22},      {"ExportFileName", 200, 182, 241, 20},
                          {"OpenFolderButton", 374, 139, 174, 22}, {"ModePopup", -248, 442, 144, 22},
                          {"XYZText", -222, 410, 38, 20},          {"XYZRadio", -244, 409, 18, 20},
                          {"lrLabel", -248, 515, 375, 20}});
    EXPECT_EQ(Values(window), (std::vector<std::string>{"L = ????", "a = ????", "b = ????", "Density = ????"}));
    EXPECT_EQ(window.MeasRect().fFillColor, Rgb(0, 0, 0)) << "black before the first reading";
    EXPECT_TRUE(window.LabRadio().Value());
    EXPECT_TRUE(window.QTROverrideBox().Visible());
    EXPECT_FALSE(window.QTROverrideBox().Value());
    EXPECT_TRUE(window.LinearizationRadio().Value());
    EXPECT_FALSE(window.LinearizationRadio().Enabled());
    EXPECT_FALSE(window.CreateICCRadio().Enabled());
    EXPECT_FALSE(window.ExportFileName().Enabled());
    EXPECT_EQ(window.ExportFileName().Text(), "????");
    EXPECT_FALSE(window.ModePopup().Enabled());
    EXPECT_EQ(window.ModePopup().RowText(1), "Lab, D65, 10\u00BA");
    EXPECT_FALSE(window.DoneButton().IsDefault());
    EXPECT_EQ(window.MeasLText().palette().color(QPalette::WindowText), Colour(220, 220, 220));
    EXPECT_EQ(window.MeasPrompt().palette().color(QPalette::WindowText), Colour(154, 154, 154));
    EXPECT_TRUE(window.isVisible());
    Render(window, "TestMeasWindow");
}

TEST_F(TestMeasWindowTest, TheExportKindFollowsTheSetting) {
    // Export type 1 selects density; types 0 and 2 both select Lab.
    for (const auto& [type, density] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, false}}) {
        app.fSettings.fExportType = type;
        TestMeasWindow window(&owner);
        EXPECT_EQ(window.DensityRadio().Value(), density) << type;
        EXPECT_EQ(window.LabRadio().Value(), !density) << type;
    }
}

// Clicking a caption acts on its control. Unticking the override disables both radios but keeps
// the chosen one.
TEST_F(TestMeasWindowTest, CaptionsActOnTheirControls) {
    TestMeasWindow window(&owner);
    QTest::mouseClick(&window.QTRFormatOverrideText(), Qt::LeftButton);
    EXPECT_TRUE(window.QTROverrideBox().Value());
    EXPECT_TRUE(window.LinearizationRadio().Enabled());
    EXPECT_TRUE(window.CreateICCRadio().Enabled());
    QTest::mouseClick(&window.CreateICCText(), Qt::LeftButton);
    EXPECT_TRUE(window.CreateICCRadio().Value());
    EXPECT_FALSE(window.LinearizationRadio().Value());
    QTest::mouseClick(&window.QTROverrideBox(), Qt::LeftButton);
    EXPECT_FALSE(window.QTROverrideBox().Value());
    EXPECT_FALSE(window.CreateICCRadio().Enabled());
    EXPECT_TRUE(window.CreateICCRadio().Value()) << "the choice stays";
    QTest::mouseClick(&window.DensityText(), Qt::LeftButton);
    EXPECT_TRUE(window.DensityRadio().Value());
    EXPECT_FALSE(window.LabRadio().Value());
    QTest::mouseClick(&window.LineNumbersText(), Qt::LeftButton);
    EXPECT_TRUE(window.LineNumbersBox().Value());
}

TEST_F(TestMeasWindowTest, ARunOfReadingsShowsValuesDensityAndColour) {
    TestMeasWindow window(&owner);
    SetLab(52.3, -3.2, 0.5);
    // A lower-case z key takes a reading; Return below also takes one without pressing Done.
    QTest::keyClick(&window, Qt::Key_Z);
    EXPECT_EQ(Values(window), (std::vector<std::string>{"L = 52.30", "a = -3.20", "b = .50", "Density = .69"}));
    EXPECT_EQ(window.MeasRect().fFillColor, Display(52.3, -3.2, 0.5));
    EXPECT_TRUE(window.isVisible()) << "Return, Enter and space never press Done";

    SetLab(95.0, 0.0, -1.25);
    PressButton(window);
    EXPECT_EQ(Values(window), (std::vector<std::string>{"L = 95.00", "a = .00", "b = -1.25", "Density = .06"}));
    EXPECT_EQ(window.MeasRect().fFillColor, Display(95.0, 0.0, -1.25));

    SetLab(20.0, 40.0, 30.0);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(Values(window), (std::vector<std::string>{"L = 20.00", "a = 40.00", "b = 30.00", "Density = 1.52"}));
    const Color red = Display(20.0, 40.0, 30.0);
    EXPECT_EQ(window.MeasRect().fFillColor, red);
    EXPECT_GT((red >> 16) & 255, red & 255) << "a dark red";
    EXPECT_TRUE(window.isVisible());

    const QImage image = Render(window, "TestMeasWindow-reading");
    // Pixel (250, 110) lies inside the swatch, which spans x 200 to 306 and y 69 to 161, so the
    // rendered image must carry the measured red there.
    EXPECT_EQ(image.pixelColor(250, 110), QColor((red >> 16) & 255, (red >> 8) & 255, red & 255));
    // An upper-case letter takes no reading.
    SetLab(60.0, 0.0, 0.0);
    // Event_KeyDown returns false for an upper-case letter, and the caption keeps the previous
    // reading.
    EXPECT_FALSE(window.Event_KeyDown("Z"));
    EXPECT_EQ(window.MeasLText().Text(), "L = 20.00");
}

TEST_F(TestMeasWindowTest, AFailedReadingIsShownAsFailed) {
    TestMeasWindow window(&owner);
    SetLab(52.3, -3.2, 0.5);
    // A good reading comes first, so the failure must replace the shown values and colour rather
    // than find them already empty.
    window.DoGetMeas(false);
    sim::PushInFault(sim::Fault::Timeout);
    window.DoGetMeas(false);
    EXPECT_EQ(Values(window), (std::vector<std::string>{"L = ????", "a = ????", "b = ????", "Density = ????"}));
    EXPECT_EQ(window.MeasRect().fFillColor, Rgb(0, 0, 0)) << "no measured colour";
}

TEST_F(TestMeasWindowTest, WithoutAControllerAReadingIsZero) {
    TestMeasWindow window(nullptr);
    window.DoGetMeas(false);
    EXPECT_EQ(Values(window), (std::vector<std::string>{"L = .00", "a = .00", "b = .00", "Density = .00"}));
}

TEST_F(TestMeasWindowTest, AnExportFromTheWindow) {
    TestMeasWindow window(&owner);
    // The reply "run" is stored as "run.txt". The second Export push below finds no reply left,
    // which cancels the prompt.
    promptReplies = {"run"};
    window.ExportButton().Push();
    EXPECT_EQ(promptsAsked, (std::vector<std::string>{"Please enter a file name to export to:"}));
    EXPECT_EQ(window.ExportFileName().Text(), "run.txt");
    EXPECT_TRUE(window.ExportFileName().Enabled());
    QTest::mouseClick(&window.LineNumbersText(), Qt::LeftButton);

    SetLab(52.3, -3.2, 0.5);
    QTest::keyClick(&window, Qt::Key_Space);
    sim::PushInFault(sim::Fault::Timeout);
    QTest::keyClick(&window, Qt::Key_Space);
    SetLab(95.0, 0.0, -1.25);
    PressButton(window);

    // A cancelled prompt leaves the running export.
    window.ExportButton().Push();
    EXPECT_EQ(window.ExportFileName().Text(), "run.txt");
    window.DoneButton().Push();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Contents(ExportPath("run.txt")), "1\t52.30\t-3.20\t.50\n2\t????\t????\t????\n3\t95.00\t.00\t-1.25\n");
}

TEST_F(TestMeasWindowTest, ALinearisationPastAHundredReadingsSaysHowManyWereLeftOut) {
    TestMeasWindow window(&owner);
    promptReplies = {"lin.txt"};
    window.ExportButton().Push();
    // Ticking the override selects linearisation, the radio chosen by default.
    QTest::mouseClick(&window.QTROverrideBox(), Qt::LeftButton);
    SetLab(50, 0, 0);
    for (int i = 0; i < 102; ++i) window.DoGetMeas(false);
    ExpectAlert("The export holds its first 100 readings: 2 later readings did not fit and were not written.");
    window.DoneButton().Push();
    const std::string text = Contents(ExportPath("lin.txt"));
    // Every value has one dot, so 100 dots means exactly 100 values were written from the 102
    // readings.
    EXPECT_EQ(text.rfind("LINEARIZE=\".73 ", 0), 0u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '.'), 100);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(TestMeasWindowTest, TheSwatchKeepsItsBufferWhileItKeepsItsSize) {
    TestMeasWindow window(&owner);
    TestMeasRect& swatch = window.MeasRect();
    window.fDisplayProfileColorSpace = QColorSpace(QColorSpace::SRgb);
    swatch.SetFillColor(10, 200, 30);
    window.grab();
    // The swatch buffer holds 3 bytes per pixel: 106 * 3 * 92 = 29256 bytes, starting with the
    // fill colour's R, G and B.
    ASSERT_EQ(swatch.fBitmapMB.size(), 106u * 3 * 92);
    const std::uint8_t* first = swatch.fBitmapMB.data();
    EXPECT_EQ(std::vector<std::uint8_t>(swatch.fBitmapMB.begin(), swatch.fBitmapMB.begin() + 3),
              (std::vector<std::uint8_t>{10, 200, 30}));
    window.grab();
    // A second paint at the same size reuses the buffer instead of allocating a new one.
    EXPECT_EQ(swatch.fBitmapMB.data(), first);
    swatch.SetWidth(50);
    swatch.grab();
    // A new width rebuilds the buffer at 50 * 3 * 92 = 13800 bytes and records that width.
    EXPECT_EQ(swatch.fBitmapMB.size(), 50u * 3 * 92);
    EXPECT_EQ(swatch.fBitmapMBWidth, 50);
}

}  // namespace
}  // namespace cvx::instrument::testing
