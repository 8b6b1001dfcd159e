/*
 * Checks windows built from design tables. Each ControlDesign row creates a named control at
 * window coordinates. HandlerBinding tables tie a control's event to a member function, and Create
 * runs the open events before any showing. The cases cover the control's own visible flag versus
 * what is on screen, page panels, dialog keys, closing, the front-to-back window list, anchored
 * resizing, mouse routing, modal parenting and placement over a parent. Errors in the tables
 * surface as framework exceptions from the window's constructor.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "Application.h"
#include "Fonts.h"
#include "FrameworkTestSupport.h"
#include "Window.h"

using namespace cvx::fw;

namespace {

// Rows for the Choice popup menu; the test expects three items, with the first selected.
const Text kRows[] = {"One", "Two", "Three"};

// No close button, so a close asked for by the window system is refused, as WindowSystemClose
// checks.
const WindowDesign kDesign{.width = 400, .height = 300, .frame = FrameKind::MovableModal,
                           .title = "Sample", .hasCloseButton = false};

// Bounds are in window coordinates even for nested controls. Box sits on panel 1 of Pages, Caption
// sits inside Box, and Field sits on panel 2. Panel numbers start at 1 while Pages().Value()
// starts at 0: value 0 shows Box, and value 1 shows Field. OK and Flat are both marked default,
// but only the push button answers Return.
const ControlDesign kControls[] = {
    {.name = "Pages", .kind = ControlKind::PagePanel, .bounds = {100, 50, 280, 200}, .tabIndex = 0,
     .panels = 2},
    {.name = "Box", .kind = ControlKind::Rectangle, .parent = "Pages", .panel = 1,
     .bounds = {110, 60, 120, 80}, .tabIndex = 0, .fillColor = Grey(57)},
    {.name = "Caption", .kind = ControlKind::Label, .parent = "Box", .panel = 1,
     .bounds = {115, 65, 100, 20}, .tabIndex = 0, .text = "Hello", .fontSize = 14,
     .textColor = Grey(154), .align = Align::Right},
    {.name = "Field", .kind = ControlKind::TextField, .parent = "Pages", .panel = 2,
     .bounds = {120, 200, 150, 22}, .tabIndex = 1},
    {.name = "Choice", .kind = ControlKind::PopupMenu, .bounds = {10, 10, 80, 22}, .tabIndex = 3,
     .rows = kRows},
    {.name = "OK", .kind = ControlKind::PushButton, .bounds = {300, 260, 80, 22}, .tabIndex = 2,
     .text = "OK", .isDefault = true},
    {.name = "Stop", .kind = ControlKind::PushButton, .bounds = {200, 260, 80, 22}, .tabIndex = 1,
     .text = "Stop", .isCancel = true},
    {.name = "Flat", .kind = ControlKind::BevelButton, .bounds = {10, 260, 80, 22}, .tabIndex = 4,
     .text = "Flat", .isDefault = true},
};

// Every handler below runs only through its kHandlers entry, which names the control and the
// event.
class SampleWindow : public Window {
public:
    SampleWindow();
    CVX_CONTROL(PagePanel, Pages)
    CVX_CONTROL(Rectangle, Box)
    CVX_CONTROL(Label, Caption)
    CVX_CONTROL(TextField, Field)
    CVX_CONTROL(PopupMenu, Choice)
    CVX_CONTROL(PushButton, OK)
    CVX_CONTROL(PushButton, Stop)

    void OK_Action() { log.push_back("OK"); }
    void Stop_Action() { log.push_back("Stop"); }
    // Logs every press that reaches the label and returns true for each one.
    bool Caption_MouseDown(int, int) {
        log.push_back("Caption down");
        return true;
    }
    void Field_TextChange() { log.push_back("text " + Field().Text()); }
    void Choice_Change() { log.push_back("row " + std::to_string(Choice().ListIndex())); }
    void Pages_Change() { log.push_back("page " + std::to_string(Pages().Value())); }
    void Field_Open() { log.push_back("field open"); }

    void Event_Open() override { log.push_back("open"); }
    void Event_Close() override { log.push_back("close"); }

    std::vector<std::string> log;

    static const HandlerBinding<SampleWindow> kHandlers[];
};

// Every entry must name a control in the design table. BadHandlerWindow shows that a binding for
// an unknown control raises KeyNotFoundException.
const HandlerBinding<SampleWindow> SampleWindow::kHandlers[] = {
    CVX_HANDLER(SampleWindow, OK, Action),
    CVX_HANDLER(SampleWindow, Stop, Action),
    CVX_HANDLER(SampleWindow, Caption, MouseDown),
    CVX_HANDLER(SampleWindow, Field, TextChange),
    CVX_HANDLER(SampleWindow, Choice, Change),
    CVX_HANDLER(SampleWindow, Pages, Change),
    CVX_HANDLER(SampleWindow, Field, Open),
};

// Builds the controls, binds kHandlers and raises the open events, all inside the constructor.
SampleWindow::SampleWindow() { Create<SampleWindow>(kDesign, kControls, kHandlers); }

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { cvx::fwtest::TestApp(); }
};

TEST_F(WindowTest, ControlsSitAtTheirDesignBoundsInWindowCoordinates) {
    SampleWindow w;
    // Controls() lists the controls in creation order, which is table order, so index i pairs with
    // kControls[i].
    ASSERT_EQ(w.Controls().size(), std::size(kControls));
    for (size_t i = 0; i < std::size(kControls); ++i) {
        const ControlDesign& d = kControls[i];
        Control* c = w.Controls()[i];
        EXPECT_EQ(c->Name(), d.name) << "creation order";
        EXPECT_EQ(c->Left(), d.bounds.left) << d.name;
        EXPECT_EQ(c->Top(), d.bounds.top) << d.name;
        EXPECT_EQ(c->Width(), d.bounds.width) << d.name;
        EXPECT_EQ(c->Height(), d.bounds.height) << d.name;
    }
    EXPECT_EQ(w.width(), 400);
    EXPECT_EQ(w.height(), 300);
    EXPECT_EQ(w.Title(), "Sample");
    EXPECT_EQ(w.Frame(), FrameKind::MovableModal);
    // Caption's fontSize of 14 becomes the font's pixel size. OK has no size in the table and gets
    // the default system size.
    EXPECT_EQ(w.Caption().font().pixelSize(), 14);
    EXPECT_EQ(w.Caption().font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(w.OK().font().pixelSize(), cvx::fw::kSystemFontDefaultSize);
    EXPECT_EQ(w.Choice().count(), 3);
    EXPECT_EQ(w.Choice().ListIndex(), 0);

    // SetLeft and Left work in window coordinates, while Qt's x() is relative to the parent
    // widget. Box is at window left 110, so 140 in the window is 30 inside Box.
    w.Caption().SetLeft(140);
    EXPECT_EQ(w.Caption().Left(), 140);
    EXPECT_EQ(w.Caption().x(), 30) << "kept relative to its container";
}

// Visible() is the control's own flag. isVisible() is the on-screen state, which also needs the
// window to be shown.
TEST_F(WindowTest, VisibilityIsTheControlsOwnFlagBeforeAndAfterShowing) {
    SampleWindow w;
    EXPECT_FALSE(w.isVisible()) << "hidden until shown";
    EXPECT_TRUE(w.OK().Visible());
    w.Stop().SetVisible(false);
    EXPECT_FALSE(w.Stop().Visible());
    w.Show();
    EXPECT_TRUE(w.OK().Visible());
    EXPECT_TRUE(w.OK().isVisible());
    EXPECT_FALSE(w.Stop().Visible());
    w.Stop().SetVisible(true);
    EXPECT_TRUE(w.Stop().isVisible());
}

TEST_F(WindowTest, ActivationBringsToFrontAndRaisesTheEvent) {
    struct ActiveWindow : SampleWindow {
        int activations = 0;
        void Event_Activate() override { ++activations; }
    };
    ActiveWindow a;
    SampleWindow b;
    a.Show();
    b.Show();
    const int before = a.activations;
    QEvent activate(QEvent::WindowActivate);
    // An activation from the window system raises Event_Activate once and makes this window the
    // front window.
    QCoreApplication::sendEvent(&a, &activate);
    EXPECT_EQ(a.activations, before + 1);
    EXPECT_EQ(Window::FrontWindow(), &a);
}

TEST_F(WindowTest, AccessorsCheckNameAndClass) {
    SampleWindow w;
    // An unknown name raises NilObjectException, and a control of another class raises
    // IllegalCastException. A matching class returns the same object the typed accessor gives.
    EXPECT_THROW(w.ControlAs<Label>("Missing"), NilObjectException);
    EXPECT_THROW(w.ControlAs<Label>("OK"), IllegalCastException);
    EXPECT_EQ(&w.ControlAs<PushButton>("OK"), &w.OK());
}

TEST_F(WindowTest, OpenEventsRunOnceAfterAllControlsExist) {
    SampleWindow w;
    // The control's open event comes before the window's, and each is raised once.
    EXPECT_EQ(w.log, (std::vector<std::string>{"field open", "open"}));
}

TEST_F(WindowTest, BoundHandlersRunForUserAndProgramChanges) {
    SampleWindow w;
    w.Show();
    w.log.clear();
    QTest::mouseClick(&w.OK(), Qt::LeftButton);
    QTest::mouseClick(&w.Caption(), Qt::LeftButton);
    // Changes made by code raise the bound handlers just as user clicks do.
    w.Field().SetText("abc");
    w.Choice().SetListIndex(2);
    w.Pages().SetValue(1);
    w.Stop().Push();
    EXPECT_EQ(w.log, (std::vector<std::string>{"OK", "Caption down", "text abc", "row 2", "page 1",
                                               "Stop"}));
    // MouseButtonDown reflects the button state after the simulated clicks have ended.
    EXPECT_FALSE(MouseButtonDown()) << "the clicks are over";
}

TEST_F(WindowTest, PagesShowOnlyTheirOwnControls) {
    SampleWindow w;
    w.Show();
    EXPECT_TRUE(w.Box().isVisible());
    EXPECT_FALSE(w.Field().isVisible());
    w.Pages().SetValue(1);
    EXPECT_FALSE(w.Box().isVisible());
    EXPECT_TRUE(w.Field().isVisible());
    EXPECT_TRUE(w.Box().Visible()) << "its own flag is unchanged";
}

TEST_F(WindowTest, DialogKeysPushDefaultAndCancelPushButtons) {
    SampleWindow w;
    w.Show();
    w.log.clear();
    // Return and Enter both push the default button OK, and Escape pushes the cancel button Stop.
    // An ordinary key pushes nothing.
    QTest::keyClick(&w, Qt::Key_Return);
    QTest::keyClick(&w, Qt::Key_Enter);
    QTest::keyClick(&w, Qt::Key_Escape);
    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_EQ(w.log, (std::vector<std::string>{"OK", "OK", "Stop"}));
    w.OK().SetEnabled(false);
    // With OK disabled, Return pushes nothing, even though Flat is also marked default.
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(w.log.size(), 3u) << "the bevel button is no default push button";
}

TEST_F(WindowTest, WindowSystemCloseIsRefusedWithoutCloseButtonAndCloseRunsOnce) {
    SampleWindow w;
    w.Show();
    QCloseEvent event;
    // A close asked for by the window system is refused, because the design has no close button.
    QCoreApplication::sendEvent(&w, &event);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.IsClosed());
    // The second Close finds the window already closed, so Event_Close runs only once.
    w.Close();
    w.Close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "close"), 1);
}

TEST_F(WindowTest, WindowListIsFrontToBack) {
    SampleWindow a;
    SampleWindow b;
    a.Show();
    b.Show();
    ASSERT_GE(Window::WindowList().size(), 2u);
    // The window shown last is in front, and showing a window again brings it back to the front.
    EXPECT_EQ(Window::FrontWindow(), &b);
    a.Show();
    EXPECT_EQ(Window::FrontWindow(), &a);
    EXPECT_EQ(Window::WindowList()[1], &b);
    // Closing the front window takes it out of the list, and the next window in line becomes the
    // front window.
    a.Close();
    EXPECT_EQ(Window::FrontWindow(), &b);
}

// A window whose design says visible; it notes what exists and whether it
// shows at its open events and at its showing.
const WindowDesign kShownDesign{.width = 200, .height = 100, .title = "Shown", .visible = true};
// Note has an open handler; OK has none.
const ControlDesign kShownControls[] = {
    {.name = "Note", .kind = ControlKind::Label, .bounds = {10, 10, 100, 20}, .text = "Note"},
    {.name = "OK", .kind = ControlKind::PushButton, .bounds = {110, 70, 80, 22}, .text = "OK"},
};

class ShownWindow : public Window {
public:
    ShownWindow();
    CVX_CONTROL(Label, Note)
    CVX_CONTROL(PushButton, OK)
    void Note_Open() { log.push_back(std::string("note open, ") + (isVisible() ? "shown" : "hidden")); }
    void Event_Open() override { log.push_back(std::string("open, ") + (isVisible() ? "shown" : "hidden")); }
    // Counts the controls when the show happens, to prove they all existed before the window
    // appeared.
    void showEvent(QShowEvent* e) override {
        log.push_back("show with " + std::to_string(Controls().size()) + " controls");
        Window::showEvent(e);
    }
    std::vector<std::string> log;
    static const HandlerBinding<ShownWindow> kHandlers[];
};
const HandlerBinding<ShownWindow> ShownWindow::kHandlers[] = {CVX_HANDLER(ShownWindow, Note, Open)};
ShownWindow::ShownWindow() { Create<ShownWindow>(kShownDesign, kShownControls, kHandlers); }

TEST_F(WindowTest, AWindowDesignedVisibleShowsAfterItsControlsAndOpenEvents) {
    ShownWindow w;
    // Both open events run while the window is still hidden, and the show comes after them with
    // both controls present.
    EXPECT_EQ(w.log, (std::vector<std::string>{"note open, hidden", "open, hidden", "show with 2 controls"}));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Note().isVisible()) << "controls show with their window";
    EXPECT_TRUE(w.OK().isVisible());
    EXPECT_EQ(Window::FrontWindow(), &w);
}

class BadHandlerWindow : public Window {
public:
    BadHandlerWindow();
    void OK_Action() {}
    static const HandlerBinding<BadHandlerWindow> kHandlers[];
};
const HandlerBinding<BadHandlerWindow> BadHandlerWindow::kHandlers[] = {
    CVX_HANDLER(BadHandlerWindow, OK, Action),
};
BadHandlerWindow::BadHandlerWindow() {
    // Passes only the first control row, Pages, so the OK binding names a control the window
    // lacks.
    Create<BadHandlerWindow>(kDesign, std::span(kControls, 1), kHandlers);
}

TEST_F(WindowTest, HandlerForAControlNotInTheTableFails) {
    // Create raises the exception inside the constructor, so the window never finishes being
    // built.
    EXPECT_THROW(BadHandlerWindow w, KeyNotFoundException);
}

// "Nowhere" names no control in the table, so the row has no container to go into.
const ControlDesign kOrphan[] = {
    {.name = "Lost", .kind = ControlKind::Label, .parent = "Nowhere", .bounds = {0, 0, 10, 10}},
};
class OrphanWindow : public Window {
public:
    // An empty handler table: Create is given the design alone.
    OrphanWindow() { Create<OrphanWindow>(kDesign, kOrphan, std::span<const HandlerBinding<OrphanWindow>>()); }
};

TEST_F(WindowTest, ControlWithUnknownContainerFails) {
    EXPECT_THROW(OrphanWindow w, InvalidParentException);
}

// Resizable, with a minimum size that the test reads back through minimumSize().
const WindowDesign kSizable{.width = 200, .height = 100, .resizable = true, .minWidth = 64, .minHeight = 64};
// Anchors name the window edges a control keeps its distance to. Fixed has none and stays put,
// like left plus top. Wide stretches with the width and Tall with the height. Corner moves with
// the right and bottom edges. Floor moves down but keeps its left.
const ControlDesign kAnchored[] = {
    {.name = "Fixed", .kind = ControlKind::Label, .bounds = {10, 10, 50, 20}},
    {.name = "Wide", .kind = ControlKind::Label, .bounds = {10, 40, 180, 20},
     .anchors = kAnchorLeft | kAnchorTop | kAnchorRight},
    {.name = "Corner", .kind = ControlKind::Label, .bounds = {150, 70, 40, 20},
     .anchors = kAnchorRight | kAnchorBottom},
    {.name = "Floor", .kind = ControlKind::Label, .bounds = {60, 70, 40, 20}, .anchors = kAnchorBottom},
    {.name = "Tall", .kind = ControlKind::Label, .bounds = {120, 5, 20, 60},
     .anchors = kAnchorLeft | kAnchorTop | kAnchorBottom},
};
// Records its mouse and size events.
class MouseWindow : public Window {
public:
    MouseWindow() { Create<MouseWindow>(kSizable, kAnchored, std::span<const HandlerBinding<MouseWindow>>()); }
    bool Event_MouseDown(int x, int y) override {
        log.push_back("down " + std::to_string(x));
        // The return value decides whether this press goes on to drag and release events.
        return take;
    }
    void Event_MouseDrag(int x, int y) override { log.push_back("drag " + std::to_string(x)); }
    void Event_MouseUp(int x, int y) override { log.push_back("up " + std::to_string(x)); }
    void Event_MouseMove(int x, int y) override { log.push_back("move " + std::to_string(x)); }
    void Event_Resized() override { log.push_back("resized"); }
    bool take = false;
    std::vector<std::string> log;
};

TEST_F(WindowTest, ControlsKeepTheEdgesTheirAnchorsName) {
    MouseWindow w;  // hidden: the anchors apply at once all the same
    EXPECT_EQ(w.minimumSize(), QSize(64, 64));
    // The window grows from 200x100 to 260x150. Wide's width becomes 180+60=240. Corner moves to
    // (150+60, 70+50)=(210,120). Floor's top becomes 120. Tall's height becomes 60+50=110.
    w.SetSize(260, 150);  // 60 wider, 50 taller
    auto bounds = [&](const char* name) {
        const Control& c = *w.ControlByName(name);
        return QRect(c.Left(), c.Top(), c.Width(), c.Height());
    };
    EXPECT_EQ(bounds("Fixed"), QRect(10, 10, 50, 20));
    EXPECT_EQ(bounds("Wide"), QRect(10, 40, 240, 20));
    EXPECT_EQ(bounds("Corner"), QRect(210, 120, 40, 20));
    EXPECT_EQ(bounds("Floor"), QRect(60, 120, 40, 20)) << "keeps its left";
    EXPECT_EQ(bounds("Tall"), QRect(120, 5, 20, 110));
    // A control moved by code keeps its new place and moves on from there.
    w.ControlByName("Corner")->SetLeft(100);
    w.Show();
    w.resize(270, 150);
    EXPECT_EQ(bounds("Corner").left(), 110);
}

TEST_F(WindowTest, OnlyATakenPressGetsDragAndRelease) {
    MouseWindow w;
    w.Show();
    auto send = [&](QEvent::Type type, int x, Qt::MouseButtons buttons) {
        // Move events carry no triggering button; presses and releases name the left button.
        QMouseEvent e(type, QPointF(x, 5), w.mapToGlobal(QPointF(x, 5)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    };
    w.log.clear();
    send(QEvent::MouseMove, 1, Qt::NoButton);
    send(QEvent::MouseButtonPress, 2, Qt::LeftButton);
    send(QEvent::MouseMove, 3, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 4, Qt::NoButton);
    w.take = true;
    send(QEvent::MouseButtonPress, 5, Qt::LeftButton);
    send(QEvent::MouseMove, 6, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 7, Qt::NoButton);
    // The untaken press at 2 is logged, but the move at 3 and the release at 4 are not. The press
    // at 5 is taken, so a drag at 6 and an up at 7 follow. The move at 1 had no button held and
    // arrives as a plain move.
    EXPECT_EQ(w.log, (std::vector<std::string>{"move 1", "down 2", "down 5", "drag 6", "up 7"}));
    w.log.clear();
    w.resize(300, 100);
    // One resize of the shown window raises exactly one Event_Resized.
    EXPECT_EQ(w.log, std::vector<std::string>{"resized"});
}

// Windows of the given frame and placement, with no controls.
class PlainWindow : public Window {
public:
    // Placement defaults to centred on the main screen. ParentCentred is given only where the
    // placement tests need it.
    PlainWindow(FrameKind frame, int width, int height, Placement placement = Placement::MainScreenCentred) {
        const WindowDesign design{.width = width, .height = height, .frame = frame, .title = "Plain",
                                  .hasCloseButton = false, .placement = placement};
        Create<PlainWindow>(design, {}, {});
    }
};

// A modal window belongs to the window it opens over: the front window, or
// the open modal window it opens from. Showing the window behind again
// leaves the modal window in front.
TEST_F(WindowTest, AModalWindowBelongsToTheWindowItOpensOverAndStaysInFront) {
    PlainWindow main(FrameKind::Document, 600, 400);
    main.Show();
    PlainWindow dialog(FrameKind::MovableModal, 300, 200);
    dialog.Show();
    ASSERT_NE(dialog.windowHandle(), nullptr);
    // A modal window opened over the front document window gets that window as its transient
    // parent.
    EXPECT_EQ(dialog.windowHandle()->transientParent(), main.windowHandle());
    PlainWindow alert(FrameKind::MovableModal, 250, 150);
    alert.Show();
    // A modal window opened while another modal window is open belongs to the open modal window,
    // not to the document window.
    EXPECT_EQ(alert.windowHandle()->transientParent(), dialog.windowHandle());

    alert.Hide();
    main.Show();
    // Showing the document window again leaves the visible modal dialog in front. The document
    // window itself has no transient parent.
    EXPECT_EQ(Window::FrontWindow(), &dialog) << "the open modal window stays in front";
    EXPECT_EQ(main.windowHandle()->transientParent(), nullptr) << "a window that is not modal belongs to none";
    dialog.Hide();
    main.Show();
    EXPECT_EQ(Window::FrontWindow(), &main);
}

// A window centred over its parent stands below a parent dialog (above it
// when the screen has no room below) so that neither hides part of the
// other; over a document window it is centred.
TEST_F(WindowTest, AWindowCentredOverAParentDialogStandsBesideIt) {
    // The available area of the primary screen. Window positions below are chosen relative to it,
    // so the test works on any screen size.
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    PlainWindow main(FrameKind::Document, 500, 300);
    main.Show();
    main.move(room.left() + 20, room.top() + 20);
    PlainWindow overMain(FrameKind::MovableModal, 300, 100, Placement::ParentCentred);
    overMain.Show();
    // Over a document window, the two centres differ by at most 2 pixels in all.
    EXPECT_LE((overMain.frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 2);
    overMain.Hide();

    struct Case {
        const char* where;
        int top;
    };
    // With the dialog near the top, the prompt has room below it. With the dialog 160 pixels above
    // the bottom of the room, it does not, so the prompt has to go above. In both cases it may not
    // overlap the dialog, must stay within the room and must be centred horizontally to within 1
    // pixel.
    for (const Case c : {Case{"near the top", room.top() + 10}, Case{"near the bottom", room.bottom() - 160}}) {
        SCOPED_TRACE(c.where);
        PlainWindow dialog(FrameKind::MovableModal, 200, 150);
        dialog.Show();
        dialog.move(room.left() + 100, c.top);
        PlainWindow prompt(FrameKind::MovableModal, 190, 80, Placement::ParentCentred);
        prompt.Show();
        EXPECT_FALSE(prompt.frameGeometry().intersects(dialog.frameGeometry()))
            << "prompt " << prompt.frameGeometry().y() << ", dialog " << dialog.frameGeometry().y();
        EXPECT_TRUE(room.contains(prompt.frameGeometry()));
        EXPECT_NEAR(prompt.frameGeometry().center().x(), dialog.frameGeometry().center().x(), 1);
        prompt.Hide();
        dialog.Hide();
    }
}

}  // namespace
