// The chart window's display modes and read-out, the pointer over the patch
// grid and the resize corner, the corner drag, the keys, and the pictures of
// the full-size window on the 729-patch chart in each display mode.

#include <QComboBox>
#include <QLocale>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "GermanCLocale.h"
#include "TargetPatch.h"
#include "TargetWindowTestSupport.h"

namespace cvx::target::testing {
namespace {

void SendMouse(QWidget& window, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    // Move events carry no causing button and only the held buttons in the `buttons` argument,
    // while press and release report the left button as their cause; `sendEvent` delivers at once,
    // so the window's state can be checked on the next line.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, window.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}
// A plain hover with no button held, which is what the pointer-shape and cell tests use.
void MoveTo(QWidget& w, QPoint at) { SendMouse(w, QEvent::MouseMove, at, Qt::NoButton); }
void Press(QWidget& w, QPoint at) { SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton); }
// A move with the left button still held, which is the drag that the corner-resize and
// drag-on-patch tests need.
void DragTo(QWidget& w, QPoint at) { SendMouse(w, QEvent::MouseMove, at, Qt::LeftButton); }
// After release no button is held any more, so `buttons` is empty.
void Release(QWidget& w, QPoint at) { SendMouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton); }

// Window position of the centre of a grid cell, by the page's last drawing.
QPoint CellCentre(const TargetWindow& window, Integer row, Integer column) {
    // `PageModel()` is dereferenced, so this needs a page model; callers grab the window first so
    // the group offset and scale come from an actual drawing.
    const Target& t = *window.PageModel();
    const double s = t.GroupScaleAdjust();
    // Each bound is scaled and then shifted into window pixels: `offset + scale * page
    // coordinate`.
    const double left = t.GroupOffsetX() + s * static_cast<double>(t.fPatchesLeft);
    const double right = t.GroupOffsetX() + s * static_cast<double>(t.fPatchesRight);
    const double top = t.GroupOffsetY() + s * static_cast<double>(t.fPatchesTop);
    const double bottom = t.GroupOffsetY() + s * static_cast<double>(t.fPatchesBottom);
    // One cell's width. For example, bounds of 10 and 280 over 27 columns give 10, so column 0's
    // centre is at 15 and column 26's at 275.
    const double w = (right - left) / static_cast<double>(t.fColumns);
    const double h = (bottom - top) / static_cast<double>(t.fRows);
    // `static_cast` truncates toward zero, so the point can sit up to a pixel left of or above the
    // true centre; that is still well inside the cell.
    return QPoint(static_cast<int>(left + w * (column + 0.5)), static_cast<int>(top + h * (row + 0.5)));
}

// Gives the RGB part of the read-out as the window is expected to print it, for example "RGB =
// (12, 200, 7)".
std::string RgbText(PackedColor c) {
    return "RGB = (" + std::to_string(RedOf(c)) + ", " + std::to_string(GreenOf(c)) + ", " +
           std::to_string(BlueOf(c)) + ")";
}

// Mode 0 shows RGB only, mode 1 shows RGB and Lab, and mode 2 shows Lab only; an unknown mode 7
// reads like mode 0.
TEST_F(TargetWindowTest, ReadOutFollowsTheDisplayMode) {
    auto window = Make(4, false);
    // The grab paints once so that the page is placed before anything reads from it.
    window->grab();
    const PackedColor pure = window->PageModel()->DoGetPurePatchColor(0);
    struct Case {
        Integer mode;
        cvx::profiling::LabColor lab;
        std::string expected;
    };
    const std::string rgb = RgbText(pure);
    const Case cases[] = {
        {0, {50.25f, -12.5f, 0.5f}, rgb},
        {1, {100, 0, 0}, rgb + ", Lab = (???, ???, ?\?\?)"},
        {1, {50.25f, -12.5f, 0.5f}, rgb + ", Lab = (50.25, -12.50, .50)"},
        {2, {50.25f, -12.5f, 0.5f}, "Lab = (50.25, -12.50, .50)"},
        {2, {100, 0, 0}, "Lab = (???, ???, ?\?\?)"},
        {2, {100, 0, 0.01f}, "Lab = (100.00, .00, .01)"},
        {2, {9.5f, 0, -0.25f}, "Lab = (9.50, .00, -.25)"},
        {7, {50.25f, -12.5f, 0.5f}, rgb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // `labs` is the list the window reads from, so changing entry 0 changes what patch 0,
        // where a new window's cursor starts, reports.
        labs[0] = c.lab;
        // Cases run in order on one window, so each `DoMode` call must rebuild the read-out even
        // when the mode it is given equals the current one.
        window->DoMode(c.mode, false, false);
        EXPECT_EQ(window->DisplayText().Text(), c.expected);
        EXPECT_EQ(window->GetMode(), c.mode);
    }
    // A Lab list of one entry never reads as measured.
    TargetWindow::LabList one{{50, 1, 1}};
    TargetWindow::ColorList oneColour{0};
    TargetWindowParameters p = Parameters(4, false);
    // Built on the stack from the one-entry lists and the fixture's host, apart from the windows
    // that `Make` creates.
    TargetWindow single(p, oneColour, one, host);
    single.DoMode(2, false, false);
    EXPECT_EQ(single.DisplayText().Text(), "Lab = (???, ???, ?\?\?)");
}

// Puts the C locale, its search path and Qt's default locale back, whatever
// the test did.
struct LocaleRestore {
    // Records `LOCPATH` only if it is set; an empty optional means it was unset and must be unset
    // again.
    LocaleRestore() {
        if (const char* path = std::getenv("LOCPATH")) locPath = path;
    }
    // `setenv` with 1 overwrites whatever the German setup left. The C and Qt locales both go back
    // to "C", so later tests see the usual full stop.
    ~LocaleRestore() {
        if (locPath) {
            ::setenv("LOCPATH", locPath->c_str(), 1);
        } else {
            ::unsetenv("LOCPATH");
        }
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
    }
    std::optional<std::string> locPath;
};

// The read-out's values stand in a comma-separated list, as in the files: a
// German decimal comma would run them together.
TEST_F(TargetWindowTest, ReadOutKeepsFullStopsUnderAGermanLocale) {
    // Declared first, so it is destroyed last, after the temporary folder and the window.
    const LocaleRestore restore;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The German locale is built or found through the temporary folder; if neither works, the test
    // is skipped instead of failing.
    if (!cvx::datafiles::testing::UseGermanCLocale(folder.path().toStdString())) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed and localedef could not make it";
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // This probe proves that the C library really formats with a comma, so a passing test below
    // means the read-out does not rely on the C library's formatting.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.2f", 8.0);
    ASSERT_STREQ(probe, "8,00") << "the C library formats with the German decimal comma";

    auto window = Make(4, false);
    window->grab();
    const std::string rgb = RgbText(window->PageModel()->DoGetPurePatchColor(0));
    const struct {
        Integer mode;
        cvx::profiling::LabColor lab;
        std::string expected;
    } cases[] = {
        {2, {8, 0, 0}, "Lab = (8.00, .00, .00)"},
        {1, {8, 0, 0}, rgb + ", Lab = (8.00, .00, .00)"},
        {2, {50.25f, -12.5f, 0.5f}, "Lab = (50.25, -12.50, .50)"},
        {1, {100, 0, -0.25f}, rgb + ", Lab = (100.00, .00, -.25)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        labs[0] = c.lab;
        window->DoMode(c.mode, false, false);
        EXPECT_EQ(window->DisplayText().Text(), c.expected);
    }
}

// While `fConstructing` is set, popup changes and `DoMode` calls neither change the mode nor save
// it. Once it is cleared, the popup applies the mode to the window, the saved setting and each
// patch's `ShowType`.
TEST_F(TargetWindowTest, ShowPopupAppliesAndSavesTheModeUnlessConstructing) {
    auto window = Make(4, false);
    QComboBox* popup = window->findChild<QComboBox*>("ShowPopup");
    ASSERT_NE(popup, nullptr);
    // Set directly, so that the popup's change signal arrives during what the window takes to be
    // construction.
    window->fConstructing = true;
    popup->setCurrentIndex(1);
    EXPECT_EQ(window->GetMode(), 0) << "only the popup changes";
    window->DoMode(2, true, true);
    EXPECT_EQ(window->GetMode(), 0) << "nothing changes while constructing";
    EXPECT_EQ(app.fSettings.fSavedTargetWindowMode, 0);
    window->fConstructing = false;
    popup->setCurrentIndex(2);
    EXPECT_EQ(window->GetMode(), 2);
    EXPECT_EQ(app.fSettings.fSavedTargetWindowMode, 2);
    EXPECT_EQ(window->PageModel()->Patch(0)->ShowType(), 2) << "the patches show the mode";
}

TEST_F(TargetWindowTest, ClickOnAPatchMovesTheCursorThereAndReadsItOut) {
    auto window = Make(4, false);
    window->grab();  // the drawing places the page
    struct Cell {
        Integer row, column;
    };
    // These cells cover both ends of the 27 × 27 grid, its last cell and a first column.
    for (const Cell& cell : {Cell{0, 0}, Cell{3, 5}, Cell{26, 26}, Cell{13, 0}}) {
        SCOPED_TRACE(std::to_string(cell.row) + "," + std::to_string(cell.column));
        const QPoint at = CellCentre(*window, cell.row, cell.column);
        MoveTo(*window, at);
        EXPECT_TRUE(window->fInPatches);
        EXPECT_TRUE(window->fIsFinger);
        EXPECT_EQ(window->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(window->fMouseRow, cell.row);
        EXPECT_EQ(window->fMouseCol, cell.column);
        Press(*window, at);
        Release(*window, at);
        // The 729 chart on a single page has 27 columns; for example, cell (3, 5) is patch 3 × 27
        // + 5 = 86.
        const Integer index = cell.row * 27 + cell.column;
        EXPECT_EQ(window->fMeasIndex, index);
        EXPECT_EQ(window->fMeasPageIndex, index);
        EXPECT_EQ(window->PageModel()->SelectedPatch(), index);
        EXPECT_EQ(window->DisplayText().Text(), RgbText(window->PageModel()->DoGetPurePatchColor(index)));
    }
    // Each click records one cursor move with direction 99, the code that `DoMoveCursor` also
    // takes elsewhere to jump to the mouse cell.
    EXPECT_EQ(window->moves, std::vector<Integer>(4, 99));
}

TEST_F(TargetWindowTest, PointerOutsideThePatchesShowsTheArrowAndPressesAreNotTaken) {
    auto window = Make(4, false);
    window->grab();
    MoveTo(*window, CellCentre(*window, 2, 2));
    ASSERT_TRUE(window->fIsFinger);
    const Integer before = window->fMeasIndex;
    // (3, 3) lies in the margin above and to the left of the grid: the row becomes -1, and a press
    // there records no move.
    MoveTo(*window, QPoint(3, 3));
    EXPECT_FALSE(window->fInPatches);
    EXPECT_EQ(window->fMouseRow, -1);
    EXPECT_FALSE(window->fIsFinger);
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    Press(*window, QPoint(3, 3));
    Release(*window, QPoint(3, 3));
    EXPECT_EQ(window->fMeasIndex, before);
    EXPECT_TRUE(window->moves.empty());

    // The corner starts 19 pixels from the edges.
    const int w = window->width(), h = window->height();
    // 20 pixels from the right edge is still outside the corner; 19 pixels is inside it.
    MoveTo(*window, QPoint(w - 20, h - 19));
    EXPECT_FALSE(window->fInCorner);
    MoveTo(*window, QPoint(w - 19, h - 19));
    EXPECT_TRUE(window->fInCorner);
    EXPECT_TRUE(window->fIsFinger);

    // Without a page model only the corner shows the pointing hand.
    const QPoint overChart = CellCentre(*window, 5, 5);
    window->DeleteTarget();
    MoveTo(*window, overChart);
    EXPECT_FALSE(window->fInPatches);
    EXPECT_FALSE(window->fIsFinger);
    MoveTo(*window, QPoint(w - 5, h - 5));
    EXPECT_TRUE(window->fIsFinger);
}

// With 3 pages each page holds 729 / 3 = 243 patches: 13 full rows of 18 make 234, and row 13
// holds the last 9, in columns 0 to 8.
TEST_F(TargetWindowTest, HalfFilledLastRowOfThe729ChartOnThreePages) {
    auto window = Make(3, false);
    window->grab();
    ASSERT_EQ(window->PageModel()->fColumns, 18);
    MoveTo(*window, CellCentre(*window, 13, 8));
    EXPECT_TRUE(window->fInPatches);
    MoveTo(*window, CellCentre(*window, 13, 9));
    // Column 9 of row 13 has no patch, but the column is still recorded.
    EXPECT_FALSE(window->fInPatches);
    EXPECT_EQ(window->fMouseCol, 9);
    MoveTo(*window, CellCentre(*window, 12, 17));
    EXPECT_TRUE(window->fInPatches);
}

TEST_F(TargetWindowTest, CornerDragResizesKeepingTheChartProportions) {
    auto window = Make(4, false);
    const QPoint corner(window->width() - 5, window->height() - 5);
    MoveTo(*window, corner);
    ASSERT_TRUE(window->fInCorner);
    // The press starts the resize, because the pointer was last in the corner.
    Press(*window, corner);
    // (+10, +10): the height leads and sets the width; the size change
    // then fits the height to that width.
    DragTo(*window, corner + QPoint(10, 10));
    EXPECT_EQ(window->width(), static_cast<int>(842 * window->fAspectRatio));
    const int strip = static_cast<int>(window->fBottomStripHeight);
    EXPECT_EQ(window->height(), static_cast<int>(window->width() / window->fAspectRatio) + strip);
    // (+11, -10): the width leads.
    const int widthBefore = window->width();
    // The step from (+10, +10) to (+21, 0) is (+11, -10); the width moves more, so it leads and
    // grows by exactly 11.
    DragTo(*window, corner + QPoint(21, 0));
    EXPECT_EQ(window->width(), widthBefore + 11);
    EXPECT_EQ(window->height(), static_cast<int>((widthBefore + 11) / window->fAspectRatio) + strip);
    // Below the smallest width nothing changes; the refused step is dropped.
    const QSize kept = window->size();
    // The step to a width far below the smallest allowed is refused as a whole, yet the drag still
    // counts from this point: the next move, 10 pixels right of it, widens the window by 10.
    DragTo(*window, corner + QPoint(21 - 2000, 0));
    EXPECT_EQ(window->size(), kept);
    DragTo(*window, corner + QPoint(21 - 1990, 0));
    EXPECT_EQ(window->width(), kept.width() + 10);
    Release(*window, corner);
    // After release the title is the chart's name.
    EXPECT_EQ(window->Title(), window->Chart().fName);
}

TEST_F(TargetWindowTest, DragThatStartsOnAPatchDoesNotResize) {
    auto window = Make(4, false);
    window->grab();
    const QPoint at = CellCentre(*window, 1, 1);
    MoveTo(*window, at);
    Press(*window, at);
    const QSize size = window->size();
    // The press on a patch was not in the corner, so the drag never resizes; only the press
    // records a cursor move.
    DragTo(*window, at + QPoint(40, 40));
    Release(*window, at + QPoint(40, 40));
    EXPECT_EQ(window->size(), size);
    EXPECT_EQ(window->moves, std::vector<Integer>{99});
}

// Up, down, left and right map to directions 0 to 3. The keys "1", "2" and "3" choose modes 0, 1
// and 2, and "z", space, return and "/" each take one reading.
TEST_F(TargetWindowTest, KeysMoveTheCursorSwitchModesAndTakeReadings) {
    auto window = Make(4, false);
    // The display popup must be visible for the mode keys to be taken (see the next test).
    window->ShowPopup().SetVisible(true);
    struct Case {
        Qt::Key key;
        char text;
        std::vector<Integer> moves;
        Integer mode;
        int readings;
    };
    // The mode carries over from case to case: after "2" the mode is 1, and it stays 1 through the
    // reading keys until "1" brings it back to 0.
    const Case cases[] = {
        {Qt::Key_Up, 0, {0}, 0, 0},      {Qt::Key_Down, 0, {1}, 0, 0},   {Qt::Key_Left, 0, {2}, 0, 0},
        {Qt::Key_Right, 0, {3}, 0, 0},   {Qt::Key_2, '2', {}, 1, 0},     {Qt::Key_3, '3', {}, 2, 0},
        {Qt::Key_1, '1', {}, 0, 0},      {Qt::Key_Z, 'z', {}, 0, 1},     {Qt::Key_Space, ' ', {}, 0, 1},
        {Qt::Key_Return, 0, {}, 0, 1},   {Qt::Key_Slash, '/', {}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // Both counters are reset for each key, so each case checks only what that key did.
        window->moves.clear();
        window->readings = 0;
        if (c.text != 0) {
            QTest::keyClick(window.get(), c.key, Qt::NoModifier);
        } else {
            QTest::keyClick(window.get(), c.key);
        }
        EXPECT_EQ(window->moves, c.moves);
        EXPECT_EQ(window->GetMode(), c.mode);
        EXPECT_EQ(window->readings, c.readings);
    }
    EXPECT_EQ(app.fSettings.fSavedTargetWindowMode, 0) << "the last key chose Pure";
}

TEST_F(TargetWindowTest, KeysWhosePopupIsHiddenAreNotConsumed) {
    auto window = Make(4, false);
    window->ShowPopup().SetVisible(false);
    // With the display popup hidden, none of these keys is consumed, neither the mode keys nor the
    // reading key "Z".
    for (const char* key : {"2", "4", "5", "Z", "a"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(window->Event_KeyDown(key));
    }
    EXPECT_EQ(window->GetMode(), 0);
    EXPECT_EQ(window->readings, 0);
    // Showing the scan popup lets "5" through, and that key chooses the popup's second entry.
    window->ScanPopup().SetVisible(true);
    EXPECT_TRUE(window->Event_KeyDown("5"));
    EXPECT_EQ(window->ScanPopup().ListIndex(), 1);
}

TEST_F(TargetWindowTest, EveryKeyReachesTheWindow) {
    auto window = Make(4, false);
    // Each control must refuse keyboard focus, so that every key reaches the window's own key
    // handling.
    for (const cvx::fw::Control* c : window->Controls()) {
        SCOPED_TRACE(c->Name());
        EXPECT_EQ(c->Widget()->focusPolicy(), Qt::NoFocus) << "a focused button would take the space key";
    }
}

TEST_F(TargetWindowTest, ColourManagedPaintDrawsThroughTheDisplayProfile) {
    auto window = Make(4, false);
    const QImage plain = window->grab().toImage();
    const QPoint at = CellCentre(*window, 13, 13);
    const QColor pure = plain.pixelColor(at);
    // A patch with some brightness is needed, because the linear-display check below looks for a
    // drop of more than 30 in the channel sum.
    ASSERT_GT(pure.red() + pure.green() + pure.blue(), 60) << "a patch that is not black";

    // An sRGB display changes nothing that matters.
    cvx::colour::LcmsProfile sRGB(cmsCreate_sRGBProfile());
    // With the host's display profile set, painting goes through that profile; a tolerance of 2
    // per channel covers rounding in the transform.
    host.displayProfile = sRGB.get();
    const QColor same = window->grab().toImage().pixelColor(at);
    EXPECT_NEAR(same.red(), pure.red(), 2);
    EXPECT_NEAR(same.green(), pure.green(), 2);
    EXPECT_NEAR(same.blue(), pure.blue(), 2);

    // A display with a linear tone curve needs darker values for the same
    // colour.
    cmsCIExyY white;
    // The white point is computed from 6504 K, and the primaries below are the well-known sRGB
    // ones, so only the tone curve differs from sRGB.
    cmsWhitePointFromTemp(&white, 6504);
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}};
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsToneCurve* curves[3] = {linear, linear, linear};
    // A gamma of 1.0 is used for all three channels.
    cvx::colour::LcmsProfile linearDisplay(cmsCreateRGBProfile(&white, &primaries, curves));
    cmsFreeToneCurve(linear);
    host.displayProfile = linearDisplay.get();
    const QColor managed = window->grab().toImage().pixelColor(at);
    // Cleared so that later drawing uses no display profile.
    host.displayProfile = nullptr;
    EXPECT_LT(managed.red() + managed.green() + managed.blue(), pure.red() + pure.green() + pure.blue() - 30);
}

TEST_F(TargetWindowTest, PicturesOfThe729PatchChartInEachDisplayMode) {
    auto window = Make(4, false);
    const char* names[] = {"target_window_729_pure", "target_window_729_split", "target_window_729_measured"};
    for (Integer mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        // Going through the popup also saves the mode, as the popup test above shows.
        window->findChild<QComboBox*>("ShowPopup")->setCurrentIndex(static_cast<int>(mode));
        window->ShowPopup().SetVisible(true);
        const QImage image = Render(*window, names[mode]);
        // Patch 3 is measured: its upper-left half shows the pure colour
        // except in the measured display.
        const QPoint at = CellCentre(*window, 0, 3) - QPoint(3, 3);
        // The mask drops the alpha byte and keeps 0xRRGGBB, the form of a `PackedColor`.
        const PackedColor shown = image.pixel(at) & 0xFFFFFF;
        // `colours` holds the measured colours, so in the measured display even the upper-left
        // half shows entry 3.
        const PackedColor expected = mode == 2 ? colours[3] : window->PageModel()->DoGetPurePatchColor(3);
        EXPECT_EQ(shown, expected);
    }
}

}  // namespace
}  // namespace cvx::target::testing
