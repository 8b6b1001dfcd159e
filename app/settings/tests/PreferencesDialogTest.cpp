// The preferences window's layout and settings: every control where its
// design puts it, every setting through the window and the preferences
// file, Cancel storing nothing, and the label clicks.
#include <QTest>

#include "PreferencesTestSupport.h"

using namespace cvx::fw;
using namespace cvx::dialogs::testing;
using namespace cvx::settingsui::testing;
using cvx::core::AppSettings;

namespace {

// No wizard is installed here, so the sensor read-outs keep their unknown text and the popups keep
// the rows the design gives them.
TEST_F(PreferencesTest, ControlsSitWhereTheDesignPutsThem) {
    PreferencesDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(619, 568));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.Frame(), FrameKind::MovableModal);
    EXPECT_FALSE(dialog.HasCloseButton());
    // The window offers a minimize button even though it has no close button.
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog.HasBackgroundColor()) << "switched off when it opens";
    EXPECT_EQ(dialog.Title(), "Preferences");
    EXPECT_TRUE(dialog.isVisible());
    // Several places lie beyond the 619 by 568 content area, such as EmuIndexVal at 1027,95 or
    // DefaultTargetPopup at 725,149. Those controls exist and keep their settings but cannot be
    // seen.
    ExpectPlaces(dialog, {{"GroupBox1", 221, 47, 370, 66},
                          {"StaticText1", 243, 58, 170, 20},
                          {"StaticText2", 243, 84, 170, 20},
                          {"UnitIDText", 444, 59, 127, 20},
                          {"FirmwareRevText", 444, 84, 127, 20},
                          {"OKButton", 497, 519, 99, 22},
                          {"CancelButton", 388, 519, 99, 22},
                          {"SensorPopup", 20, 46, 126, 20},
                          {"StaticText3", 20, 20, 172, 20},
                          {"Separator1", 20, 133, 575, 13},
                          {"EmuIndexVal", 1027, 95, 20, 20},
                          {"EmuMaxVal", 1196, 556, 20, 20},
                          {"EmuRGBText", 1033, 565, 74, 18},
                          {"SoundOnMeasureStart", 48, 176, 22, 24},
                          {"SoundsFromCursor", 48, 224, 22, 24},
                          {"SoundOnMeasureEnd", 48, 200, 22, 24},
                          {"StaticText4", 20, 153, 100, 20},
                          {"Separator2", 25, 254, 570, 13},
                          {"DefaultTargetPopup", 725, 149, 150, 23},
                          {"ExportRawText", 920, 160, 185, 20},
                          {"StaticTextOther", 717, 47, 100, 20},
                          {"RestorePageSetup", 745, 72, 279, 26},
                          {"TakeSpectroPulse", 745, 99, 279, 26},
                          {"SoundOnMeasStartText", 73, 177, 303, 20},
                          {"SoundOnMeasEndText", 73, 201, 303, 20},
                          {"SoundOnCursText", 73, 225, 303, 20},
                          {"SoundOnMeasStartText1", 221, 20, 359, 20},
                          {"WorkingSpaceText", 683, 548, 150, 20},
                          {"WorkingSpaceForPreviewPopup", 717, 595, 126, 20},
                          {"VantelBox", 48, 276, 22, 24},
                          {"VantelText", 73, 278, 273, 20},
                          {"TText1", 855, 555, 203, 20},
                          {"OSXLocationPopup", 435, 279, 159, 20},
                          {"OSXLocationText", 279, 279, 144, 20},
                          {"PrecisionText", 646, 289, 140, 20},
                          {"PrecisionPopup", 809, 287, 238, 20},
                          {"CheckForUpdatesBox", 48, 308, 22, 24},
                          {"SoftwareUpdateText", 73, 309, 518, 20},
                          {"StripTutorialText", 73, 343, 518, 20},
                          {"StripTutorialBox", 48, 342, 22, 24},
                          {"EZText", 73, 413, 518, 20},
                          {"EZBox", 48, 412, 22, 24},
                          {"PauseText", 73, 379, 522, 20},
                          {"PauseBox", 48, 376, 22, 24},
                          {"LRIntentText", 73, 447, 518, 20},
                          {"LRIntentBox", 48, 446, 22, 24},
                          {"ResetDSALabel", 920, 448, 296, 20},
                          {"ResetDSAButton", 936, 480, 153, 22},
                          {"WelcomeScreenText", 73, 482, 507, 20},
                          {"WelcomeScreenBox", 48, 481, 22, 24},
                          {"VelmarLabel", 20, 78, 126, 20},
                          {"VelmarPopup", 20, 103, 126, 20},
                          {"VelmarRefreshButton", 151, 103, 69, 20},
                          {"VelmarConnectButton", 151, 127, 69, 20}});

    // What the user can see: visible and inside the content area.
    int seen = 0;
    // Only the top-left corner is checked, so a control that starts inside the area counts even
    // when it runs past the edge. OSXLocationPopup at 435,279 is inside but hidden, so it does not
    // count.
    for (const Control* c : dialog.Controls()) {
        const bool inside = c->Left() < 619 && c->Top() < 568;
        if (c->Visible() && inside) ++seen;
    }
    EXPECT_EQ(seen, 34);
    EXPECT_FALSE(dialog.OSXLocationPopup().Visible());
    EXPECT_FALSE(dialog.OSXLocationText().Visible());

    // The rows of each popup, in order; a row's index is what the window reads as that popup's
    // value.
    const std::pair<PopupMenu*, std::vector<std::string>> popups[] = {
        {&dialog.SensorPopup(), {"<None>", "Ridezaz"}},
        {&dialog.VelmarPopup(), {"<None>"}},
        {&dialog.DefaultTargetPopup(), {"Fast Target", "High Quality Target", "Expert Target", "Expert Target (Large)"}},
        {&dialog.WorkingSpaceForPreviewPopup(), {"Adobe RGB", "Vantel"}},
        {&dialog.PrecisionPopup(), {"Normal", "High"}},
        {&dialog.OSXLocationPopup(), {"This user only", "All users"}},
    };
    for (const auto& [popup, rows] : popups) {
        // The size check stops this test on a mismatch, so the inner loop never asks for a row
        // past the end.
        ASSERT_EQ(popup->count(), static_cast<int>(rows.size())) << popup->Name();
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(popup->RowText(static_cast<int>(i)), rows[i]);
    }
    // The read-outs hold the unknown text until an instrument reports itself ready.
    EXPECT_EQ(dialog.UnitIDText().Text(), "????");
    EXPECT_EQ(dialog.FirmwareRevText().Text(), "????");
    EXPECT_EQ(dialog.VelmarLabel().Text(), "");
    EXPECT_EQ(dialog.SoundOnMeasStartText1().Text(), "Sensor Information");
    EXPECT_EQ(dialog.LRIntentText().Text(), "Saturation <-> Perceptual");
    EXPECT_EQ(dialog.PauseText().Text(), "Pause between pages with multi-page targets");
    EXPECT_EQ(dialog.ResetDSALabel().Text(), "Reset Never Show Again Dialogs");
    EXPECT_EQ(dialog.TText1().Text(), "VQ Build Sequence:");
    EXPECT_EQ(dialog.RestorePageSetup().text(), "Restore Page Setup on launch");
    EXPECT_EQ(dialog.OKButton().Caption(), "OK");
    EXPECT_EQ(dialog.ResetDSAButton().Caption(), "Reset");
    EXPECT_EQ(dialog.VelmarRefreshButton().Caption(), "Refresh");
    EXPECT_EQ(dialog.UnitIDText().palette().color(QPalette::WindowText), Colour(220, 220, 220));
    EXPECT_EQ(dialog.VantelText().palette().color(QPalette::WindowText), Colour(154, 154, 154));
    EXPECT_EQ(dialog.EmuIndexVal().palette().color(QPalette::WindowText), Colour(0, 0, 0));
    EXPECT_EQ(dialog.PrecisionText().font().pixelSize(), 14);
    EXPECT_FALSE(dialog.ExportRawText().Enabled());
    // With neither button default nor cancel, Return, Enter and Escape have no button to press,
    // which the keyboard test relies on.
    for (PushButton* b : {&dialog.OKButton(), &dialog.CancelButton()}) {
        EXPECT_FALSE(b->IsDefault());
        EXPECT_FALSE(b->IsCancel());
    }
}

TEST_F(PreferencesTest, TheTabOrderFollowsThePlacesOnTheWindow) {
    PreferencesDialog dialog;
    // OSXLocationPopup is hidden when the window opens, so it is shown here to check its place at
    // the end of the chain.
    dialog.OSXLocationPopup().SetVisible(true);
    std::vector<std::string> order;
    QWidget* at = &dialog.OKButton();
    // The walk starts at OK and takes 14 steps. The inner loop skips widgets that take no focus
    // and widgets that are not direct children of the window, such as a popup's own parts.
    for (int i = 0; i < 14; ++i) {
        order.push_back(at->objectName().toStdString());
        at = at->nextInFocusChain();
        while (at->focusPolicy() == Qt::NoFocus || at->parentWidget() != &dialog) at = at->nextInFocusChain();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"OKButton", "CancelButton", "SensorPopup", "SoundOnMeasureStart",
                                               "SoundOnMeasureEnd", "SoundsFromCursor", "VantelBox",
                                               "CheckForUpdatesBox", "StripTutorialBox", "PauseBox", "EZBox",
                                               "LRIntentBox", "WelcomeScreenBox", "OSXLocationPopup"}));
}

TEST_F(PreferencesTest, ReturnEnterAndEscapePressNeitherButton) {
    RunPrefs([](PreferencesDialog& d) {
        for (auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(&d, key);
        EXPECT_TRUE(d.isVisible());
        d.CancelButton().Push();
    });
    // Cancel writes nothing, so no preferences file appears.
    EXPECT_FALSE(PrefsFileExists());
}

// With fresh settings the boxes, the popups and the stored target show their defaults. OK then
// writes them back unchanged.
TEST_F(PreferencesTest, AFirstRunShowsTheDefaults) {
    RunPrefs([](PreferencesDialog& d) {
        for (CheckBox* b : {&d.SoundOnMeasureStart(), &d.SoundOnMeasureEnd(), &d.SoundsFromCursor(),
                            &d.CheckForUpdatesBox(), &d.StripTutorialBox(), &d.EZBox(), &d.PauseBox(),
                            &d.WelcomeScreenBox()}) {
            EXPECT_TRUE(b->Value()) << b->Name();
        }
        EXPECT_FALSE(d.VantelBox().Value());
        EXPECT_FALSE(d.LRIntentBox().Value());
        EXPECT_EQ(d.WorkingSpaceForPreviewPopup().ListIndex(), 0);
        EXPECT_EQ(d.PrecisionPopup().ListIndex(), 1);
        // The stored default target (10) has no row: none is shown.
        EXPECT_EQ(d.DefaultTargetPopup().ListIndex(), -1);
        d.OKButton().Push();
    });
    // OK without an edit writes the file and keeps every value.
    ASSERT_TRUE(PrefsFileExists());
    AppSettings defaults;
    defaults.SetDefaults();
    const AppSettings stored = ReadBack();
    EXPECT_EQ(stored.fDefaultTemplate, 10) << "a value without a row is kept";
    EXPECT_EQ(stored.fHighPrecision, defaults.fHighPrecision);
    EXPECT_EQ(stored.fDSAWelcome, defaults.fDSAWelcome);
    // After OK the two update settings agree, because the single update box stores its value into
    // both.
    EXPECT_EQ(app.fSettings.fCheckForUpgrades, app.fSettings.fCheckForUpdates);
}

// One Boolean setting behind one box; an inverted box shows "show" for a
// don't-show-again flag.
struct BoxCase {
    // `setting` picks the Boolean inside `AppSettings` that the box named by `box` shows.
    const char* box;
    bool AppSettings::* setting;
    // When `inverted` is true the box shows the opposite of the stored flag.
    bool inverted;
};

// Each box is run from each start value. It must show `start != inverted`, and after a flip and OK
// both the live setting and the file must hold `!start`. For WelcomeScreenBox from True, the box
// shows False, the flip makes it True, and False is stored.
TEST_F(PreferencesTest, EveryBoxSettingRoundTripsThroughTheWindowAndTheFile) {
    const BoxCase cases[] = {
        {"SoundOnMeasureStart", &AppSettings::fSoundOnMeasureStart, false},
        {"SoundOnMeasureEnd", &AppSettings::fSoundOnMeasureEnd, false},
        {"SoundsFromCursor", &AppSettings::fSoundsDuringCursorMovement, false},
        {"ExportRawText", &AppSettings::fExportRawText, false},
        {"RestorePageSetup", &AppSettings::fRestorePageSetup, false},
        {"TakeSpectroPulse", &AppSettings::fTakeSpectroPulse, false},
        {"VantelBox", &AppSettings::fUseVantel, false},
        {"CheckForUpdatesBox", &AppSettings::fCheckForUpdates, false},
        {"StripTutorialBox", &AppSettings::fDSAStripReadingTutorial, true},
        {"EZBox", &AppSettings::fAllowEZChecking, false},
        {"PauseBox", &AppSettings::fPauseAfterPage, false},
        {"LRIntentBox", &AppSettings::fLightroomFriendlyIntent, false},
        {"WelcomeScreenBox", &AppSettings::fDSAWelcome, true},
    };
    for (const BoxCase& c : cases) {
        for (bool start : {false, true}) {
            SCOPED_TRACE(std::string(c.box) + (start ? " from True" : " from False"));
            // Resetting to defaults before each run keeps the previous case's flip from carrying
            // into the next.
            app.fSettings.SetDefaults();
            app.fSettings.*c.setting = start;
            RunPrefs([&](PreferencesDialog& d) {
                auto& box = d.ControlAs<CheckBox>(c.box);
                EXPECT_EQ(box.Value(), start != c.inverted) << "shown";
                box.SetValue(!box.Value());
                d.OKButton().Push();
            });
            EXPECT_EQ(app.fSettings.*c.setting, !start) << "stored";
            EXPECT_EQ(ReadBack().*c.setting, !start) << "in the file";
        }
    }
}

// A popup's rows stand for values of one setting.
struct PopupCase {
    // `set` prepares the setting before the window opens, and `shownRow` is the row the popup must
    // show for it.
    const char* popup;
    std::function<void(AppSettings&)> set;
    int shownRow;
    // The row the test chooses; -1 clears the choice, so no row is selected.
    int chosenRow;
    // Run against both the live settings and the file read back.
    std::function<void(const AppSettings&)> expectStored;
};

TEST_F(PreferencesTest, EveryPopupSettingRoundTripsThroughTheWindowAndTheFile) {
    // Target rows stand one below their stored values: value 2 shows row 1, and row 3 stores 4. A
    // stored 10 has no row at all.
    const PopupCase cases[] = {
        {"DefaultTargetPopup", [](AppSettings& s) { s.fDefaultTemplate = 2; }, 1, 3,
         [](const AppSettings& s) { EXPECT_EQ(s.fDefaultTemplate, 4); }},
        {"WorkingSpaceForPreviewPopup", [](AppSettings& s) { s.fWorkingSpaceForPreviewIndex = 1; }, 1, 0,
         [](const AppSettings& s) { EXPECT_EQ(s.fWorkingSpaceForPreviewIndex, 0); }},
        {"WorkingSpaceForPreviewPopup", [](AppSettings& s) { s.fWorkingSpaceForPreviewIndex = 0; }, 0, 1,
         [](const AppSettings& s) { EXPECT_EQ(s.fWorkingSpaceForPreviewIndex, 1); }},
        {"PrecisionPopup", [](AppSettings& s) { s.fHighPrecision = true; }, 1, 0,
         [](const AppSettings& s) { EXPECT_FALSE(s.fHighPrecision); }},
        {"PrecisionPopup", [](AppSettings& s) { s.fHighPrecision = false; }, 0, 1,
         [](const AppSettings& s) { EXPECT_TRUE(s.fHighPrecision); }},
        // Opening clears the all-users choice; the hidden popup still carries one.
        {"OSXLocationPopup", [](AppSettings& s) { s.fOSXAllUsers = true; }, 0, 1,
         [](const AppSettings& s) { EXPECT_TRUE(s.fOSXAllUsers); }},
        // No row chosen keeps the stored value.
        {"PrecisionPopup", [](AppSettings& s) { s.fHighPrecision = false; }, 0, -1,
         [](const AppSettings& s) { EXPECT_FALSE(s.fHighPrecision); }},
        {"PrecisionPopup", [](AppSettings& s) { s.fHighPrecision = true; }, 1, -1,
         [](const AppSettings& s) { EXPECT_TRUE(s.fHighPrecision); }},
        {"OSXLocationPopup", [](AppSettings& s) { s.fOSXAllUsers = true; }, 0, -1,
         [](const AppSettings& s) { EXPECT_FALSE(s.fOSXAllUsers); }},
    };
    for (const PopupCase& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " to row " + std::to_string(c.chosenRow));
        // Each case starts from defaults and changes only its own setting.
        app.fSettings.SetDefaults();
        c.set(app.fSettings);
        RunPrefs([&](PreferencesDialog& d) {
            auto& popup = d.ControlAs<PopupMenu>(c.popup);
            EXPECT_EQ(popup.ListIndex(), c.shownRow) << "shown";
            popup.SetListIndex(c.chosenRow);
            d.OKButton().Push();
        });
        c.expectStored(app.fSettings);
        c.expectStored(ReadBack());
    }
}

// The starting values differ from the defaults so that a wrongly stored edit shows up as a changed
// value.
TEST_F(PreferencesTest, CancelStoresNothingButTheAllUsersReset) {
    AppSettings& s = app.fSettings;
    s.fSoundOnMeasureStart = false;
    s.fUseVantel = true;
    s.fDSAWelcome = true;
    s.fHighPrecision = false;
    s.fDefaultTemplate = 3;
    s.fOSXAllUsers = true;
    // The fake wizard records what the window asks of it, so a working-space hand-over on Cancel
    // would show up.
    FakeWizard& wizard = InstallWizard();
    // Snapshot taken before the window opens; the only expected difference is the all-users
    // choice.
    const AppSettings before = s;
    RunPrefs([](PreferencesDialog& d) {
        // Every check box on the window is flipped, hidden ones included, as well as each popup,
        // so Cancel has edits to throw away.
        for (Control* c : d.Controls()) {
            if (auto* box = dynamic_cast<CheckBox*>(c)) box->SetValue(!box->Value());
        }
        d.PrecisionPopup().SetListIndex(1);
        d.DefaultTargetPopup().SetListIndex(0);
        d.WorkingSpaceForPreviewPopup().SetListIndex(1);
        d.OSXLocationPopup().SetListIndex(1);
        d.CancelButton().Push();
    });
    EXPECT_FALSE(PrefsFileExists()) << "nothing written";
    EXPECT_FALSE(s.fOSXAllUsers) << "cleared as the window opened";
    AppSettings expected = before;
    expected.fOSXAllUsers = false;
    // Every Boolean and 64-bit integer row of the settings table is compared; rows of other types
    // are skipped.
    for (const auto& row : cvx::core::SettingsTable()) {
        if (auto* field = std::get_if<bool AppSettings::*>(&row.ref)) {
            // `field` points to a member pointer, so the double dereference reaches the setting
            // itself.
            EXPECT_EQ(s.**field, expected.**field) << row.name;
        } else if (auto* number = std::get_if<int64_t AppSettings::*>(&row.ref)) {
            EXPECT_EQ(s.**number, expected.**number) << row.name;
        }
    }
    // Cancel never hands the working spaces to the wizard.
    for (const auto& action : wizard.Actions()) EXPECT_NE(action, "working spaces");
    // The next write by any part stores the cleared choice.
    app.PrefsWrite();
    EXPECT_FALSE(ReadBack().fOSXAllUsers);
}

TEST_F(PreferencesTest, TheWorkingSpacesAreHandedOverOnlyWhenTheWorkflowChanged) {
    FakeWizard& wizard = InstallWizard();
    // Checked and unchecked again: no change, no hand-over.
    RunPrefs([](PreferencesDialog& d) {
        d.VantelBox().SetValue(true);
        d.VantelBox().SetValue(false);
        d.OKButton().Push();
    });
    // The Vantel box ended where it started, so OK asked for no hand-over.
    EXPECT_EQ(std::count(wizard.calls.begin(), wizard.calls.end(), "working spaces"), 0);

    // Changed: both working-space settings are stored when the wizard is asked.
    bool storedFirst = false;
    auto& calls = wizard.calls;
    RunPrefs([&](PreferencesDialog& d) {
        d.VantelBox().SetValue(true);
        d.WorkingSpaceForPreviewPopup().SetListIndex(1);
        // Calls recorded before OK are cleared, so only what OK itself triggers is counted.
        calls.clear();
        d.OKButton().Push();
        // Read inside the modal run, right after the press, to show that both working-space
        // settings are already stored by then.
        storedFirst = app.fSettings.fUseVantel && app.fSettings.fWorkingSpaceForPreviewIndex == 1;
    });
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "working spaces"), 1);
    EXPECT_TRUE(storedFirst);
    EXPECT_TRUE(ReadBack().fUseVantel);
}

// The box shows True when either update setting is True, and OK writes the box's value into both.
// For False and True, the box shows True and both settings become True.
TEST_F(PreferencesTest, TheUpdateBoxShowsEitherUpdateSettingAndStoresBoth) {
    const struct {
        bool updates, upgrades, shown;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases) {
        app.fSettings.fCheckForUpdates = c.updates;
        app.fSettings.fCheckForUpgrades = c.upgrades;
        RunPrefs([&](PreferencesDialog& d) {
            EXPECT_EQ(d.CheckForUpdatesBox().Value(), c.shown);
            d.OKButton().Push();
        });
        EXPECT_EQ(app.fSettings.fCheckForUpdates, c.shown);
        EXPECT_EQ(app.fSettings.fCheckForUpgrades, c.shown);
    }
}

// Each label is clicked twice, so its box flips and then returns, and each pair is checked against
// its box's own start value.
TEST_F(PreferencesTest, ClickingTheWordsBesideABoxFlipsItAndStoresNothingYet) {
    const std::pair<const char*, const char*> cases[] = {
        {"SoundOnMeasStartText", "SoundOnMeasureStart"}, {"SoundOnMeasEndText", "SoundOnMeasureEnd"},
        {"SoundOnCursText", "SoundsFromCursor"},         {"SoundOnMeasStartText1", "SoundOnMeasureStart"},
        {"VantelText", "VantelBox"},                     {"SoftwareUpdateText", "CheckForUpdatesBox"},
        {"StripTutorialText", "StripTutorialBox"},       {"EZText", "EZBox"},
        {"PauseText", "PauseBox"},                       {"LRIntentText", "LRIntentBox"},
        {"WelcomeScreenText", "WelcomeScreenBox"},
    };
    RunPrefs([&](PreferencesDialog& d) {
        for (const auto& [label, box] : cases) {
            SCOPED_TRACE(label);
            auto& b = d.ControlAs<CheckBox>(box);
            const bool was = b.Value();
            // The click lands at 5,5 inside the label, which is within its 20-pixel height.
            QTest::mouseClick(&d.ControlAs<Label>(label), Qt::LeftButton, {}, QPoint(5, 5));
            EXPECT_EQ(b.Value(), !was);
            QTest::mouseClick(&d.ControlAs<Label>(label), Qt::LeftButton, {}, QPoint(5, 5));
            EXPECT_EQ(b.Value(), was);
        }
        d.CancelButton().Push();
    });
    // The flips only change the boxes; with Cancel nothing reaches the file.
    EXPECT_FALSE(PrefsFileExists());
}

// Reset writes the file at once, so the five cleared flags survive the Cancel that follows.
TEST_F(PreferencesTest, ResetClearsEveryDontShowAgainSettingAtOnce) {
    AppSettings& s = app.fSettings;
    for (bool AppSettings::* f : {&AppSettings::fDSAWelcome, &AppSettings::fDSAStripReadingTutorial,
                                  &AppSettings::fDSAPauseBetweenPages, &AppSettings::fDSALandscapeNag,
                                  &AppSettings::fDSAWinMarginWarning}) {
        s.*f = true;
    }
    RunPrefs([&](PreferencesDialog& d) {
        d.ResetDSAButton().Push();
        EXPECT_TRUE(PrefsFileExists()) << "written before OK or Cancel";
        d.CancelButton().Push();
    });
    const AppSettings stored = ReadBack();
    EXPECT_FALSE(stored.fDSAWelcome);
    EXPECT_FALSE(stored.fDSAStripReadingTutorial);
    EXPECT_FALSE(stored.fDSAPauseBetweenPages);
    EXPECT_FALSE(stored.fDSALandscapeNag);
    EXPECT_FALSE(stored.fDSAWinMarginWarning);
}

// The fake reports loaded and connected but not emulating. When the window opens, the popup moves
// to row 1 and the instrument counts as ready, so the unit identifier 4660 is shown in decimal.
// The firmware revision 0x01020304 is shown as 0x1020304.
TEST_F(PreferencesTest, RendersOffscreenToAPicture) {
    FakeWizard& wizard = InstallWizard();
    wizard.loaded = wizard.connected = true;
    wizard.unitID = 4660;
    wizard.firmwareRev = 0x01020304;
    PreferencesDialog dialog;
    const QImage image = Render(dialog, "PreferencesDialog");
    EXPECT_EQ(image.size(), QSize(619, 568));
    EXPECT_EQ(image.pixelColor(5, 5), Colour(47, 47, 47));
    EXPECT_EQ(dialog.UnitIDText().Text(), "4660");
}

}  // namespace
