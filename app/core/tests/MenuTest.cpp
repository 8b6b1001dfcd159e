// The menu bar, its enabling rules with the instrument check, the set-up
// string, and print dispatch by the front window's kind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "CoreTestSupport.h"
#include "Globals422.h"
#include "Menu.h"
#include "MenuEnabling.h"
#include "PrinterSetup.h"
#include "TextCatalogue.h"

using cvx::core::Menu;

namespace {

// Collects one top menu's item names in menu order, so a whole menu can be compared as a single
// vector and a failure prints every name.
std::vector<std::string> Names(const Menu::TopMenu& m) {
    std::vector<std::string> names;
    for (const auto& item : m.items) names.push_back(item.name);
    return names;
}

// The counts are taken before this test removes anything: the File menu's 15 items lose FileSaveAs
// to leave the 14 listed below, and the Tools menu's 11 lose three to leave 8.
TEST(MenuTest, FourMenusWithTheirItemsAfterStartUpTrimming) {
    Menu menu;
    ASSERT_EQ(menu.Menus().size(), 4u);
    EXPECT_EQ(Names(menu.Menus()[0]).size(), 15u);
    EXPECT_EQ(Names(menu.Menus()[2]).size(), 11u);
    // Each removal names the top menu it belongs to; Remove returns true only when it found and
    // took out the item.
    for (auto [parent, name] : {std::pair{"FileMenu", "FileSaveAs"}, {"ToolsMenu", "ToolsSpecialDivider"},
                                {"ToolsMenu", "ToolsGrayCurves"}, {"ToolsMenu", "ToolsConfigureWJ"}}) {
        EXPECT_TRUE(menu.Remove(parent, name)) << name;
    }
    // The removals leave the remaining items in their original order, separators and untitled
    // entries included.
    EXPECT_EQ(Names(menu.Menus()[0]),
              (std::vector<std::string>{"FileOpen", "FileClose", "UntitledMenu3", "EditPreferences",
                                        "UntitledSeparator", "FileOpenData", "FileOpenProfiles", "FileOpenExport",
                                        "FileOpenTargets", "UntitledMenu2", "FilePageSetup", "FilePrint",
                                        "UntitledMenu1", "FileQuit"}));
    EXPECT_EQ(Names(menu.Menus()[1]),
              (std::vector<std::string>{"EditUndo", "UntitledMenu0", "EditCut", "EditCopy", "EditPaste", "EditClear"}));
    EXPECT_EQ(Names(menu.Menus()[2]),
              (std::vector<std::string>{"ToolsInfo", "ToolsDelete", "ToolsExport", "ToolsAverage", "ToolsMerge",
                                        "ToolsDivider", "ToolsCalibrate", "ToolsMeasure"}));
    EXPECT_EQ(Names(menu.Menus()[3]),
              (std::vector<std::string>{"HelpIndex", "VideoTutorials", "About", "SoftwareUpdate"}));
    // The same item cannot be removed twice: the second call finds nothing and returns false.
    EXPECT_FALSE(menu.Remove("ToolsMenu", "ToolsGrayCurves"));
}

TEST(MenuTest, CaptionsAndShortcutsBecomeQtActions) {
    cvx::fwtest::TestApp();
    Menu menu;
    QWidget window;
    // CreateMenuBar gives each QAction the item's name as its object name, which is what findChild
    // looks up here.
    QMenuBar* bar = menu.CreateMenuBar(&window);
    struct Row { const char* name; const char* caption; const char* keys; };
    const Row rows[] = {
        {"FileOpen", "Open Measurement File...", "Ctrl+O"}, {"FileClose", "Close", "Ctrl+W"},
        {"EditPreferences", "Preferences...", "Ctrl+,"},  {"FileOpenTargets", "Open Targets...", "Ctrl+4"},
        {"FilePageSetup", "Page Setup...", ""},            {"FilePrint", "Print...", ""},
        {"FileQuit", "Quit", "Ctrl+Q"},                    {"ToolsCalibrate", "Calibrate...", "Ctrl+K"},
        {"ToolsMeasure", "Measure...", "Ctrl+M"},          {"About", "About", ""},
        {"SoftwareUpdate", "Software Update...", ""},      {"EditCut", "Cut", "Ctrl+X"},
    };
    for (const Row& r : rows) {
        auto* action = bar->findChild<QAction*>(r.name);
        ASSERT_NE(action, nullptr) << r.name;
        EXPECT_EQ(action->text().toStdString(), r.caption);
        // An empty keys string builds an empty QKeySequence, so this also checks that Page Setup,
        // Print, About and Software Update get no shortcut.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(r.keys))) << r.name;
    }
    // Items that are not auto-enabled start off.
    EXPECT_FALSE(bar->findChild<QAction*>("FileOpen")->isEnabled());
    // ToolsMerge is already on before any rule has run, so it is one of the auto-enabled items.
    EXPECT_TRUE(bar->findChild<QAction*>("ToolsMerge")->isEnabled());
    menu.SetEnabled("FileOpen", true);
    EXPECT_TRUE(bar->findChild<QAction*>("FileOpen")->isEnabled());
    // A modifier with no key after it yields an empty sequence rather than a partial shortcut.
    EXPECT_EQ(Menu::ShortcutKey("Cmd+"), QKeySequence());
}

// No menu has been opened: the items that are not auto-enabled are still
// off when the first shortcut is pressed.
TEST(MenuTest, AShortcutActsExactlyWhenItsItemWouldBeEnabled) {
    cvx::fwtest::TestApp();
    Menu menu;
    cvx::core::EnablingInputs in;
    int updates = 0;
    std::vector<std::string> commands;
    // Runs before a shortcut acts. It clears the enabling, then applies the rules to `in`, which
    // is captured by reference, so each key press sees the inputs the test has set by then. The
    // empty instrument terms keep Calibrate and Measure off throughout.
    menu.onUpdate = [&] {
        ++updates;
        menu.ResetEnabling();
        cvx::core::ApplyEnablingRules(menu, in, {});
    };
    // Records each command's item name in the order the shortcuts fire.
    menu.onCommand = [&](const std::string& name) { commands.push_back(name); };
    QWidget window;
    window.resize(300, 200);
    QMenuBar* bar = menu.CreateMenuBar(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    // Shortcuts reach the menu bar only while its window is active, so the test stops here if
    // activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The menu bar still shows FileOpen off; only the update run by a key press turns it on.
    ASSERT_FALSE(bar->findChild<QAction*>("FileOpen")->isEnabled());

    // With all inputs idle, the rules enable Open, Preferences and Quit, so each of these three
    // keys produces its command.
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(commands, (std::vector<std::string>{"FileOpen", "EditPreferences", "FileQuit"}));

    // While the picker is open Quit is off in the menu, and so is its key.
    commands.clear();
    in.picking = true;
    // With picking set, the update turns FileQuit off before the key is handled, so no command is
    // recorded.
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(commands.empty());
    // A target on screen turns Close on and Preferences off.
    in = {.targetActive = true, .wizardTarget = true};
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    // Ctrl+W fires because Close is on, and Ctrl+, is dropped because Preferences is off, leaving
    // FileClose alone.
    EXPECT_EQ(commands, std::vector<std::string>{"FileClose"});

    // Keys that are no item's shortcut leave the menus alone.
    const int before = updates;
    // Neither Ctrl+J nor a plain O is any item's shortcut, so onUpdate is not called and the count
    // stays the same.
    QTest::keyClick(&window, Qt::Key_J, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_O);
    EXPECT_EQ(updates, before);
}

// Each override returns the matching field, so a test sets the instrument's state by assigning
// fields; inits and disconnects count the calls made by the check. The pulse answer starts true.
struct FakeInstrument : cvx::core::InstrumentPresence {
    bool alive = false, loaded = false, connected = false, torvane = false, pulse = true, calibrated = false;
    int inits = 0, disconnects = 0;
    bool IsAlive() override { return alive; }
    void DoJX3Init() override { ++inits; }
    void GetJX3Status(bool& l, bool& c) override {
        l = loaded;
        c = connected;
    }
    bool IsTorvane() override { return torvane; }
    bool TakePulse() override { return pulse; }
    bool IsFullyCalibrated() override { return calibrated; }
    void DoJX3Emulation() override {}
    void DoJX3Disconnect() override { ++disconnects; }
};

// Every row starts from a fresh Menu and checks only the items it lists, so a row states just what
// its inputs change.
TEST(MenuEnablingTest, RulesOverTargetPickerInfoAndInstrumentStates) {
    struct Row {
        const char* name;
        cvx::core::EnablingInputs in;
        cvx::core::InstrumentTerms inst;
        std::vector<std::pair<const char*, bool>> expect;
    };
    const Row rows[] = {
        {"idle", {}, {}, {{"FileClose", false}, {"FilePrint", false}, {"EditPreferences", true},
                          {"ToolsDelete", true}, {"ToolsInfo", true}, {"ToolsCalibrate", false},
                          {"ToolsMeasure", false}, {"FileQuit", true}, {"FileOpen", true}}},
        {"wizard target off screen", {.wizardTarget = true}, {}, {{"FilePrint", true}, {"FileClose", false}}},
        {"target active", {.targetActive = true, .wizardTarget = true}, {},
         {{"FileClose", true}, {"FilePrint", true}, {"EditPreferences", false}, {"ToolsDelete", false},
          {"ToolsAverage", false}, {"ToolsExport", false}, {"ToolsInfo", false}, {"ToolsMerge", true}}},
        {"picking", {.picking = true}, {}, {{"FileQuit", false}}},
        {"info window open", {.numInfoWindows = 1, .maxInfoWindows = 1}, {}, {{"ToolsInfo", false}}},
        {"instrument not calibrated", {}, {.ready = true}, {{"ToolsCalibrate", true}, {"ToolsMeasure", false}}},
        {"instrument calibrated", {}, {.ready = true, .calibrated = true},
         {{"ToolsCalibrate", true}, {"ToolsMeasure", true}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Menu menu;
        // Each row's instrument terms are passed straight in, so InstrumentCheck takes no part
        // here.
        cvx::core::ApplyEnablingRules(menu, r.in, r.inst);
        for (auto [item, on] : r.expect) EXPECT_EQ(menu.Find(item)->enabled, on) << item;
    }
}

// The clock stays still during the first ten runs; the check does not re-initialise a missing
// instrument again until time has passed.
TEST(MenuEnablingTest, InstrumentCheckRecreatesAtMostEveryFewSeconds) {
    cvx::fw::VirtualClock clock;
    cvx::core::InstrumentCheck check;
    FakeInstrument none;
    int removed = 0, alerts = 0;
    // Each run hands the check two counting callbacks, alert and removal, and returns the
    // instrument terms it works out.
    auto run = [&](FakeInstrument& i, bool pulse) {
        return check.Run(i, pulse, [&] { ++alerts; }, [&] { ++removed; });
    };
    for (int i = 0; i < 10; ++i) run(none, false);
    // Ten runs at the same instant give one init, while the removal callback fires on every one of
    // the ten.
    EXPECT_EQ(none.inits, 1);
    EXPECT_EQ(removed, 10);
    clock.AdvanceMs(3000);
    run(none, false);
    // After 3000 ms, a run initialises again, so the wait between inits is at most that long.
    EXPECT_EQ(none.inits, 2);

    FakeInstrument live;
    live.alive = live.loaded = live.connected = true;
    live.calibrated = true;
    // An alive, loaded, connected and calibrated instrument whose pulse answers is reported ready
    // and calibrated.
    auto t = run(live, true);
    EXPECT_TRUE(t.ready && t.calibrated);
    live.pulse = false;  // unplugged after connecting
    t = run(live, true);
    // Once the pulse stops, both terms drop, the alert callback fires once and the instrument is
    // disconnected; it is never initialised, since it is still alive.
    EXPECT_FALSE(t.ready || t.calibrated);
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(live.disconnects, 1);
    EXPECT_EQ(live.inits, 0);
}

// Two setups start different so that copying the string across is visible. A4 landscape reads back
// as 842 by 595, the A4 size in points.
TEST(PrinterSetupTest, TheSetUpStringReadsBackAndBadOnesAreRefused) {
    cvx::fwtest::TestApp();
    cvx::core::PrinterSetup a;
    a.Printer().setPageSize(QPageSize(QPageSize::A4));
    a.Printer().setPageOrientation(QPageLayout::Landscape);
    cvx::core::PrinterSetup b;
    b.Printer().setPageSize(QPageSize(QPageSize::Letter));
    b.Printer().setPageOrientation(QPageLayout::Portrait);
    ASSERT_TRUE(b.SetSetupString(a.SetupString()));
    EXPECT_EQ(b.SetupString(), a.SetupString());
    EXPECT_TRUE(b.Landscape());
    EXPECT_EQ(b.Width(), 842);
    EXPECT_EQ(b.Height(), 595);

    const std::string good = a.SetupString();
    // Each string breaks one rule: empty text, header number 2, an unknown paper name, three
    // margins instead of four, oversized margins, an absurd custom size, a repeated key, a NaN
    // margin, and bytes with a NUL that are not text at all.
    const std::string bad[] = {
        "",
        "CVXPAGESETUP 2\nprinter=\npaper=A4\norientation=portrait\nmargins=1 1 1 1\n",
        "CVXPAGESETUP 1\nprinter=\npaper=Nonsense\norientation=portrait\nmargins=1 1 1 1\n",
        "CVXPAGESETUP 1\nprinter=\npaper=A4\norientation=portrait\nmargins=1 1 1\n",
        "CVXPAGESETUP 1\nprinter=\npaper=A4\norientation=portrait\nmargins=200 1 200 1\n",
        "CVXPAGESETUP 1\nprinter=\npaper=Custom:1e308x5\norientation=portrait\nmargins=0 0 0 0\n",
        "CVXPAGESETUP 1\nprinter=\npaper=A4\npaper=A3\norientation=portrait\nmargins=0 0 0 0\n",
        "CVXPAGESETUP 1\nprinter=\npaper=A4\norientation=portrait\nmargins=nan 0 0 0\n",
        std::string("\x00\xff garbage", 10),
    };
    for (const std::string& text : bad) {
        EXPECT_FALSE(b.SetSetupString(text)) << text;
        // A refused string leaves b exactly as the earlier good string set it.
        EXPECT_EQ(b.SetupString(), good);
    }
    EXPECT_TRUE(b.SetSetupString(
        "CVXPAGESETUP 1\nprinter=\npaper=Custom:330.00x482.60\norientation=portrait\nmargins=5 5 5 5\n"));
    // A custom paper of 330 by 482.60 reads back 935 wide, which matches 330 mm at 72 points per
    // inch (935.4) cut to a whole number.
    EXPECT_EQ(b.Width(), 935);
}

// Print dispatch by the kind of the front window.
const cvx::fw::WindowDesign kDesign{.width = 300, .height = 200};
// One label control shared by every test window, none of which binds any handler.
const cvx::fw::ControlDesign kControls[] = {
    {.name = "Spare", .kind = cvx::fw::ControlKind::Label, .bounds = {0, 0, 10, 10}}};

// A target window whose printing draws one red square into a PDF file. It uses the application's
// shared printer, so the fixture must install a PrinterSetup first. A painter that cannot begin
// returns false, and otherwise the result of end() is the result of the print.
struct PdfTarget : cvx::fw::Window, cvx::core::TargetWindowRole {
    explicit PdfTarget(QString file) : file(std::move(file)) {
        Create<PdfTarget>(kDesign, kControls, std::span<const cvx::fw::HandlerBinding<PdfTarget>>{});
    }
    void Dispatch(int64_t) override {}
    bool DoPrint() override {
        QPrinter& printer = App().fPrintSetup->Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        QPainter painter;
        if (!painter.begin(&printer)) return false;
        painter.fillRect(QRect(10, 10, 50, 50), Qt::red);
        return painter.end();
    }
    bool IsMeasuring() const override { return false; }
    // On-screen means shown, so a target that is never shown, as in the wizard test, counts as
    // hidden.
    bool IsOnScreen() const override { return isVisible(); }
    QString file;
};

struct PlainWizard : cvx::fw::Window, cvx::core::WizardWindowRole {
    PlainWizard() { Create<PlainWizard>(kDesign, kControls, std::span<const cvx::fw::HandlerBinding<PlainWizard>>{}); }
    // Returns whatever the test stored; a null pointer means the wizard has no target.
    cvx::fw::Window* OurTargetWindow() override { return target; }
    cvx::fw::Window* target = nullptr;
};

// A floating window that takes neither role, used for the front window print does not know.
struct Floating : cvx::fw::Window {
    Floating() {
        static const cvx::fw::WindowDesign design{.width = 100, .height = 100, .frame = cvx::fw::FrameKind::Floating};
        Create<Floating>(design, kControls, std::span<const cvx::fw::HandlerBinding<Floating>>{});
    }
};

class PrintDispatchTest : public CoreTest {
protected:
    // Installs the printer setup that DoPrint and PdfTarget::DoPrint read through App().
    PrintDispatchTest() { app.fPrintSetup = std::make_unique<cvx::core::PrinterSetup>(); }
    QTemporaryDir dir;
};

TEST_F(PrintDispatchTest, TheFrontTargetWindowPrintsToPdf) {
    PdfTarget target(dir.filePath("target.pdf"));
    target.Show();
    EXPECT_TRUE(app.DoPrint());
    // More than 100 bytes shows a real PDF was written, not just an empty file created.
    EXPECT_GT(QFileInfo(dir.filePath("target.pdf")).size(), 100);
}

TEST_F(PrintDispatchTest, TheWizardPrintsItsHiddenTargetAndComesBack) {
    PdfTarget target(dir.filePath("wizard.pdf"));
    auto wizard = std::make_unique<PlainWizard>();
    wizard->target = &target;
    wizard->Show();
    // With the wizard in front, printing goes through the target it returns, even though that
    // target is hidden.
    EXPECT_TRUE(app.DoPrint());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("wizard.pdf")));
    wizard->target = nullptr;
    EXPECT_FALSE(app.DoPrint());  // no target: nothing printed, no alert
}

TEST_F(PrintDispatchTest, AnyOtherFrontWindowAlerts) {
    Floating floating;
    floating.Show();
    // Handles the alert that DoPrint opens: it checks the message against the catalogue text and
    // presses the first button to close it.
    script.Answer([](cvx::fw::Window& w) {
        EXPECT_EQ(AlertMessage(w), NVK_21_Strings::kErrCantPrintUnexpectedWindowType());
        Globals422::PushNormalButton(w, 0);
    });
    // Once the alert is dismissed, DoPrint reports that nothing was printed.
    EXPECT_FALSE(app.DoPrint());
}

}  // namespace
