// The wizard's measurement-file pages driven by their controls: naming the
// new file on page 5, measuring a whole chart in the full-size measuring
// window over the stand-in instrument, the review that loads the file as the
// profile's source, page 6's list and its loading, and the reference colours
// picked on the edit page. Pictures of page 5's sub-steps, page 6 and the
// edit page's reference colours go to the build folder.
#include <QImage>
#include <QTest>

#include <fstream>

#include "AlertDialog.h"
#include "Clock.h"
#include "LabPicker.h"
#include "MeasurementDataFile.h"
#include "TextCatalogue.h"
#include "WizardTestSupport.h"
#include "YesOrNoDialog.h"

namespace cvx::wizard::testing {
namespace {

using cvx::profiling::LabColor;

// Patch i's reading: every patch its own value.
LabColor PatchReading(int i) {
    return {static_cast<float>(5 + (i * 37) % 90), static_cast<float>((i % 21) - 10),
            static_cast<float>(12 - (i % 25))};
}

class MeasurementPagesTest : public WizardTest {
protected:
    // A returning user on the road that prints and measures the 225-patch
    // chart.
    void Start(std::int64_t choice = 0) {
        StartReturningUser([choice](cvx::core::AppSettings& s) {
            s.fTemplate = 2;
            s.fBeginProfilingChoice = choice;
            s.fSavedTargetWindowMode = 2;
        });
        W().fNumVals = 225;
    }
    void Show(int page) {
        cvx::fw::Dispatch([&] {
            W().fPage = page;
            W().fLastIncrement = -100;
            W().WizardPanel().SetValue(page);
            W().DoPage(page);
        });
    }
    std::filesystem::path Folder() { return W().fXMLUserFolder; }
    // A current measurement file of `values` in the measurement-file folder.
    // The header names the chart kind in use (225 patches).
    std::filesystem::path WriteFile(const std::string& name, const std::vector<LabColor>& values) {
        cvx::datafiles::XMLInfo& record = app.fXMLInfo->HeaderRecord();
        const std::filesystem::path file = Folder() / name;
        EXPECT_FALSE(cvx::datafiles::WriteMeasurementDataFile(file, record, values, true));
        return file;
    }
    static std::vector<LabColor> Chart(int count) {
        std::vector<LabColor> values;
        for (int i = 0; i < count; ++i) values.push_back(PatchReading(i));
        return values;
    }
    // The next alert's text is logged and answered.
    void Alert(bool ok) {
        script.Answer([this, ok](cvx::fw::Window& w) {
            auto& alert = dynamic_cast<AlertDialog&>(w);
            alerts.push_back(alert.AlertText().Text());
            (ok ? alert.OKButton() : alert.CancelButton()).Push();
        });
    }
    void Type(cvx::fw::TextField& field, const std::string& text) {
        cvx::fw::Dispatch([&] { field.SetText(text); });
    }
    void Save(const char* name) {
        W().Show();
        EXPECT_TRUE(W().grab().toImage().save(QString(CVX_PICTURE_OUT_DIR "/") + name));
    }
    cvx::fw::Color Fill(cvx::fw::Rectangle& r) { return r.FillColor; }

    std::vector<std::string> alerts;
};

constexpr cvx::fw::Color kCurrent = cvx::fw::Rgb(91, 91, 91);
constexpr cvx::fw::Color kOther = cvx::fw::Rgb(77, 77, 77);

TEST_F(MeasurementPagesTest, NamingCompletesAndCleansTheNameAndAsksBeforeReplacing) {
    struct Case {
        const char* typed;
        const char* expected;  // the file chosen; empty: none
        bool notice;           // the cleaning notice is shown
        bool existing;         // a file of that name is there
        bool replace;          // the answer to the replace question
    };
    const Case cases[] = {
        {"Glossy Matte", "Glossy Matte.xml", false, false, false},
        {"Glossy.txt", "Glossy.xml", false, false, false},
        {"Glossy.XML", "Glossy.xml", false, false, false},
        {"Test.jpeg", "Test.jpeg.xml", false, false, false},
        {"????", "????.xml", false, false, false},
        {"Glo:ssy", "Glossy.xml", true, false, false},
        // Nothing of the base name is left: refused, never the file "xml".
        {":::", "", true, false, false},
        {"...", "", true, false, false},
        {"/.", "", true, false, false},
        // A name never reaches outside the folder; its ending "./up" gives
        // way to ".xml", which leaves the base ".".
        {"../up", "", true, false, false},
        {"..Matte", "Matte.xml", true, false, false},
        {"Glossy", "", false, true, false},
        {"Glossy", "Glossy.xml", false, true, true},
    };
    Start();
    Show(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        alerts.clear();
        W().fMeasFile.clear();
        cvx::fw::Dispatch([&] { W().PageCreateMeasurementFileSwitch(0); });
        const std::filesystem::path existing = Folder() / "Glossy.xml";
        std::filesystem::remove(existing);
        if (c.existing) std::ofstream(existing) << "kept\n";
        if (c.notice) Alert(true);
        if (c.existing) Alert(c.replace);

        Type(W().MeasurementFileNameEdit(), c.typed);
        ASSERT_TRUE(W().PMeasurementSaveButton().Enabled());
        QTest::keyClick(&W().MeasurementFileNameEdit(), Qt::Key_Return);

        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(alerts.size(), (c.notice ? 1u : 0u) + (c.existing ? 1u : 0u));
        if (c.notice) {
            EXPECT_EQ(alerts.front(), NVK_21_Strings::kErrBadFileNameChars());
        }
        if (c.existing) {
            EXPECT_EQ(alerts.back(), NVK_21_Strings::kMeasFileExists());
        }
        if (*c.expected == 0) {
            EXPECT_TRUE(W().fMeasFile.empty());
            EXPECT_TRUE(W().fUserCancel);
            EXPECT_EQ(W().fPageCreateMeasurementIndex, 0);
            if (c.existing) {
                EXPECT_TRUE(std::filesystem::exists(existing)) << "the existing file is kept";
            }
        } else {
            EXPECT_EQ(W().fMeasFile, Folder() / c.expected);
            EXPECT_FALSE(std::filesystem::exists(W().fMeasFile)) << "named, not yet written";
            EXPECT_EQ(W().fPageCreateMeasurementIndex, 1);
            EXPECT_EQ(W().MeasurementFileNameEdit().Text(), W().fMeasFile.stem().string());
            EXPECT_FALSE(W().fOverwriteXMLHasBeenWarned);
        }
    }
    EXPECT_TRUE(script.Failures().empty());
}

TEST_F(MeasurementPagesTest, AnEmptyNameFieldKeepsTheSaveButtonDisabled) {
    Start();
    Type(W().MeasurementFileNameEdit(), "Earlier");
    Show(5);
    EXPECT_TRUE(W().PMeasurementSaveButton().Enabled()) << "a name typed earlier is offered again";
    Type(W().MeasurementFileNameEdit(), "");
    EXPECT_FALSE(W().PMeasurementSaveButton().Enabled());
    QTest::keyClick(&W().MeasurementFileNameEdit(), Qt::Key_Return);
    EXPECT_EQ(W().fPageCreateMeasurementIndex, 0);
    EXPECT_TRUE(W().fMeasFile.empty());
    EXPECT_EQ(script.WindowsRun(), 0u) << "no prompt for a name";
}

// The road of a new measurement file: named, a whole chart measured in the
// full-size window, reviewed, then found in page 6's list and loaded as the
// source with its reference white and black.
TEST_F(MeasurementPagesTest, AMeasuredChartIsReviewedListedAndLoadedAsTheSource) {
    cvx::fw::VirtualClock clock;
    Start();
    tree.DropDriver(CVX_STANDIN_DRIVER);
    std::string fixture = "model 1\nfirmware 0x01020304\nunit 4660\ntrigger 9 8 7 6 5\n";
    for (int i = 0; i < 225; ++i) {
        const LabColor r = PatchReading(i);
        fixture += "reading " + std::to_string(r.L) + " " + std::to_string(r.a) + " " + std::to_string(r.b) +
                   " 20 30 40\n";
    }
    tree.WriteFixture(fixture);
    W().InstrumentConnection().fJX3 =
        std::make_unique<cvx::instrument::RB_JX3>(fakeApp, question, engine, tree.BinFolder());
    ASSERT_TRUE(W().InstrumentAlive());
    // A file measured earlier stays in the list beside the new one.
    WriteFile("Earlier.xml", Chart(225));

    Show(5);
    ProfilingMainDialog& w = W();
    EXPECT_EQ(Fill(w.NameMeasurementRect()), kCurrent);
    EXPECT_EQ(Fill(w.ReadTargetRect()), kOther);
    EXPECT_FALSE(w.POpenPatchReadingScreenButton().Enabled());
    EXPECT_FALSE(w.ReadPatchesPreviewCanvas().Visible());
    EXPECT_FALSE(w.fNextEnabled);
    Type(w.MeasurementFileNameEdit(), "Luster 3880");
    Save("measurement_page5_name.png");

    w.PMeasurementSaveButton().Push();
    ASSERT_EQ(w.fPageCreateMeasurementIndex, 1);
    EXPECT_EQ(Fill(w.NameMeasurementRect()), kOther);
    EXPECT_EQ(Fill(w.ReadTargetRect()), kCurrent);
    EXPECT_FALSE(w.MeasurementFileNameEdit().Enabled());
    EXPECT_TRUE(w.POpenPatchReadingScreenButton().Enabled());
    EXPECT_TRUE(w.fBackEnabled);
    EXPECT_FALSE(w.fNextEnabled);
    Save("measurement_page5_read.png");

    // Return on the reading step opens the measuring window.
    w.fLabArray.assign(3, LabColor(1, 2, 3));
    cvx::fw::Dispatch([&] { w.Event_KeyDown("\r"); });
    auto* target = dynamic_cast<cvx::target::TargetWindow*>(app.fTargetWindow);
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->fEmbedded);
    EXPECT_TRUE(target->IsOnScreen());
    EXPECT_TRUE(target->IsMeasuring());
    EXPECT_FALSE(w.fBackEnabled);
    EXPECT_TRUE(w.fIsMeasuring);
    ASSERT_EQ(w.fLabArray.size(), 225u);
    EXPECT_EQ(w.fLabArray[0], LabColor(100, 0, 0)) << "every patch starts unmeasured";
    EXPECT_EQ(w.fRGBArray[224], cvx::profiling::PackRGB(255, 255, 255));

    // The whole chart, patch by patch; the file is rewritten now and then,
    // the last readings' rewrite is still waiting when the view closes.
    for (int i = 0; i < 225; ++i) {
        cvx::fw::Dispatch([&] { target->DoGetMeas(false); });
        if (i % 50 == 0) clock.AdvanceMs(150);
    }
    EXPECT_NEAR(w.fLabArray[224].L, PatchReading(224).L, 1e-3);

    // Closing the full-size view lands on the review, with the last reading
    // in the file although its rewrite had not yet run.
    cvx::fw::Dispatch([&] { EXPECT_FALSE(target->close()); });
    ASSERT_EQ(w.fPageCreateMeasurementIndex, 2);
    EXPECT_EQ(Fill(w.ReviewTargetRect()), kCurrent);
    EXPECT_TRUE(w.ReadPatchesPreviewCanvas().Visible());
    EXPECT_TRUE(w.PLFullSizeButtonPatch().Visible());
    EXPECT_TRUE(w.fBackEnabled);
    EXPECT_TRUE(w.fNextEnabled) << "every patch was measured";
    ASSERT_TRUE(std::filesystem::exists(Folder() / "Luster 3880.xml"));
    EXPECT_TRUE(w.fGotSourceFile);
    EXPECT_EQ(w.fSourceFileName, "Luster 3880.xml");
    EXPECT_EQ(w.ChosenMeasurementFile(), "Luster 3880");
    EXPECT_EQ(app.fSettings.fRealPopupProfileName, "Luster 3880");
    ASSERT_NE(w.EmbeddedTarget(), nullptr);
    EXPECT_EQ(w.fEmbeddedCanvas, &w.ReadPatchesPreviewCanvas());
    Save("measurement_page5_review.png");

    // The reference colours are the measured white and black of the file.
    const cvx::profiling::Profiler& job = *w.fRBProfiler;
    const LabColor white = PatchReading(static_cast<int>(job.fWhiteIndex));
    const LabColor black = PatchReading(static_cast<int>(job.fBlackIndex));
    EXPECT_NEAR(w.fRefWhiteLab.L, white.L, 1e-3);
    EXPECT_NEAR(w.fRefWhiteLab.b, white.b, 1e-3);
    EXPECT_NEAR(w.fRefBlackLab.L, black.L, 1e-3);
    EXPECT_EQ(w.WL().Text(), cvx::tools::LabPicker::FormatL(white.L));
    EXPECT_EQ(w.Wb().Text(), cvx::tools::LabPicker::FormatAB(white.b));
    EXPECT_EQ(w.BL().Text(), cvx::tools::LabPicker::FormatL(black.L));

    // Page 6 on the other road lists both files and loads the new one.
    app.fSettings.fBeginProfilingChoice = 1;
    w.fRefWhiteLab.Assign(1, 1, 1);
    Show(6);
    ASSERT_EQ(w.fNumDataFiles, 2);
    EXPECT_EQ(w.ChosenMeasurementFile(), "Luster 3880");
    EXPECT_TRUE(w.fGotSourceFile);
    EXPECT_NEAR(w.fRefWhiteLab.L, white.L, 1e-3);
    EXPECT_TRUE(w.SelectFilePreviewCanvas().Visible());
    EXPECT_EQ(w.fEmbeddedCanvas, &w.SelectFilePreviewCanvas());
    EXPECT_TRUE(w.fNextEnabled);
    EXPECT_EQ(app.fSettings.fTemplate, 2);
    Save("measurement_page6.png");
}

// With the second instrument model the measuring window that page 5 opens
// offers the strip-reading tutorial.
TEST_F(MeasurementPagesTest, OpeningTheMeasuringWindowOffersTheStripReadingTutorial) {
    Start();
    tree.DropDriver(CVX_STANDIN_DRIVER);
    tree.WriteFixture("model 2\nfirmware 0x01020304\nunit 4660\ntrigger 9 8 7 6 5\nreading 50 1 2 3 4 5\n");
    W().InstrumentConnection().fJX3 =
        std::make_unique<cvx::instrument::RB_JX3>(fakeApp, question, engine, tree.BinFolder());
    ASSERT_TRUE(W().InstrumentConnection().fJX3->IsTorvane());
    Show(5);
    Type(W().MeasurementFileNameEdit(), "Strips");
    W().PMeasurementSaveButton().Push();
    std::string offer;
    script.Answer([&](cvx::fw::Window& window) {
        auto& dialog = dynamic_cast<YesOrNoDialog&>(window);
        offer = dialog.PromptText().Text();
        dialog.CancelButton().Push();
    });
    W().POpenPatchReadingScreenButton().Push();
    EXPECT_EQ(offer, Q7R_VQ2_Strings::kVQ2TutorialPrompt());
    ASSERT_NE(app.fTargetWindow, nullptr);
    EXPECT_FALSE(W().fDoingTutorial);
}

// A chart closed half measured comes back to the review with Next off; the
// preview opens it full size again, measuring only with a live instrument.
TEST_F(MeasurementPagesTest, AnIncompleteSetKeepsNextOffAndViewMeasureOpensTheChartAgain) {
    Start();
    AttachInstrument();
    Show(5);
    Type(W().MeasurementFileNameEdit(), "Half");
    W().PMeasurementSaveButton().Push();
    W().POpenPatchReadingScreenButton().Push();
    auto* target = dynamic_cast<cvx::target::TargetWindow*>(app.fTargetWindow);
    ASSERT_NE(target, nullptr);
    for (int i = 0; i < 10; ++i) cvx::fw::Dispatch([&] { target->DoGetMeas(false); });
    cvx::fw::Dispatch([&] { target->close(); });
    ProfilingMainDialog& w = W();
    ASSERT_EQ(w.fPageCreateMeasurementIndex, 2);
    EXPECT_TRUE(w.fGotSourceFile);
    EXPECT_FALSE(w.fNextEnabled);

    struct Case {
        const char* label;
        bool live;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"View/Measure with the instrument", true, [&] { w.PLFullSizeButtonPatch_MouseDown(1, 1); }},
        {"the preview without one", false, [&] { w.ReadPatchesPreviewCanvas_MouseDown(1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (!c.live) w.InstrumentConnection().fJX3.reset();
        cvx::target::TargetWindow* preview = w.EmbeddedTarget();
        ASSERT_NE(preview, nullptr);
        cvx::fw::Dispatch(c.open);
        EXPECT_TRUE(preview->IsOnScreen());
        EXPECT_EQ(preview->IsMeasuring(), c.live);
        EXPECT_FALSE(w.PLFullSizeButtonPatch().Enabled());
        cvx::fw::Dispatch([&] { preview->close(); });
        EXPECT_FALSE(preview->IsOnScreen());
        // After measuring the review runs again and brings the link back.
        if (c.live) {
            EXPECT_TRUE(w.PLFullSizeButtonPatch().Enabled());
        }
    }
}

TEST_F(MeasurementPagesTest, StartingToMeasureIntoAnExistingFileAsksOnce) {
    Start();
    Show(5);
    const std::filesystem::path file = WriteFile("Kept.xml", Chart(225));
    W().fMeasFile = file;
    cvx::fw::Dispatch([&] { W().PageCreateMeasurementFileSwitch(1); });
    W().fLabArray.assign(2, LabColor(1, 2, 3));

    Alert(false);
    W().POpenPatchReadingScreenButton().Push();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("\"Kept.xml\""), std::string::npos) << alerts[0];
    EXPECT_EQ(W().fLabArray.size(), 2u) << "the lists stay as they were";
    EXPECT_EQ(app.fTargetWindow, nullptr);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(W().fPageCreateMeasurementIndex, 0) << "back to naming for another name";

    // Named through the prompt, the question was asked there already.
    W().fOverwriteXMLHasBeenWarned = true;
    cvx::fw::Dispatch([&] { W().PageCreateMeasurementFileSwitch(1); });
    W().POpenPatchReadingScreenButton().Push();
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_NE(app.fTargetWindow, nullptr);
    EXPECT_FALSE(W().fOverwriteXMLHasBeenWarned);
    EXPECT_EQ(W().fLabArray.size(), 225u);
}

TEST_F(MeasurementPagesTest, PageSixLoadsTheChosenRowAndDeletesOnlyAfterAsking) {
    Start(1);
    std::vector<LabColor> partial = Chart(225);
    partial[100] = LabColor(100, 0, 0);  // never measured
    WriteFile("A.xml", Chart(225));
    WriteFile("B.xml", partial);
    WriteFile("C.xml", Chart(225));
    app.fSettings.fRealPopupProfileName = "b";
    Show(6);
    ProfilingMainDialog& w = W();
    ASSERT_EQ(w.fNumDataFiles, 3);
    EXPECT_EQ(w.ChosenMeasurementFile(), "B") << "the stored choice, letter case aside";
    EXPECT_EQ(w.fSourceFileName, "B.xml");
    EXPECT_TRUE(w.fGotSourceFile);
    EXPECT_FALSE(w.fNextEnabled) << "B misses a patch";

    // Another row loads that file; the same row again does nothing.
    cvx::fw::Dispatch([&] { w.SelectMeasPopup().SetListIndex(2); });
    EXPECT_EQ(w.fSourceFileName, "C.xml");
    EXPECT_TRUE(w.fNextEnabled) << "C is complete";
    EXPECT_EQ(app.fSettings.fRealPopupProfileName, "C");
    EXPECT_EQ(ReadPrefs().fRealPopupProfileName, "C") << "the choice is stored";
    w.fGotSourceFile = false;
    cvx::fw::Dispatch([&] { w.SelectMeasPopup().SetListIndex(2); });
    EXPECT_FALSE(w.fGotSourceFile);
    w.fGotSourceFile = true;

    // A plain click opens the list; a control-click asks before deleting.
    bool control = false;
    w.fControlKeyDown = [&] { return control; };
    EXPECT_FALSE(w.SelectMeasPopup_MouseDown(1, 1));
    control = true;
    Alert(false);
    EXPECT_TRUE(w.SelectMeasPopup_MouseDown(1, 1));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "C.xml"));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "Are you sure that you want to delete the file \"C.xml\"? This action is not un-doable.");
    Alert(true);
    EXPECT_TRUE(w.SelectMeasPopup_MouseDown(1, 1));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "C.xml"));
    EXPECT_EQ(w.fNumDataFiles, 2);
    EXPECT_EQ(w.fDataFilesIndex, 0) << "the deleted file's name is still stored";
    EXPECT_EQ(w.fSourceFileName, "A.xml");

    // With nothing left the preview goes and the list says so.
    std::filesystem::remove(Folder() / "A.xml");
    std::filesystem::remove(Folder() / "B.xml");
    Show(6);
    EXPECT_EQ(w.fNumDataFiles, 0);
    EXPECT_EQ(w.SelectMeasPopup().RowText(0), NVK_21_Strings::kNoDataFiles());
    EXPECT_FALSE(w.SelectMeasPopup().Enabled());
    EXPECT_FALSE(w.SelectFilePreviewCanvas().Visible());
    EXPECT_EQ(w.ChosenMeasurementFile(), "");
}

TEST_F(MeasurementPagesTest, AHandedOverFileIsChosenOnPageSix) {
    Start(1);
    WriteFile("A.xml", Chart(225));
    WriteFile("Luster 3880.xml", Chart(225));
    app.fXMLInfo->SetQuickSwitchXMLFileName("Luster 3880");
    cvx::fw::Dispatch([&] { W().BumpPage(0, 6); });
    app.fXMLInfo->SetQuickSwitchXMLFileName({});
    EXPECT_EQ(W().fPage, 6);
    EXPECT_EQ(W().ChosenMeasurementFile(), "Luster 3880");
    EXPECT_EQ(W().fSourceFileName, "Luster 3880.xml");
    EXPECT_EQ(app.fSettings.fRealPopupProfileName, "Luster 3880");
}

TEST_F(MeasurementPagesTest, ForgettingTheSourceResetsTheReferenceColours) {
    Start(1);
    WriteFile("A.xml", Chart(225));
    Show(6);
    ASSERT_TRUE(W().fGotSourceFile);
    cvx::fw::Dispatch([&] { W().DoResetSourceFileParms(); });
    EXPECT_FALSE(W().fGotSourceFile);
    EXPECT_EQ(W().fSourceFileName, "");
    EXPECT_EQ(W().fRefWhiteLab, LabColor(100, 0, 0));
    EXPECT_EQ(W().fRefBlackLab, LabColor(0, 0, 0));
    // The swatch shows white as the job converts it, never red.
    EXPECT_GT(W().fRefWhiteRGB.G, 240);
    EXPECT_GT(W().fRefWhiteRGB.B, 240);
}

TEST_F(MeasurementPagesTest, TheReferenceWhiteAndBlackArePickedOnTheEditPage) {
    Start();
    ProfilingMainDialog& w = W();
    // The edit page needs a complete source to stay shown.
    w.fRBProfiler->fHasAllMeasurements = true;
    w.fSourceFileName = "Luster 3880";
    Show(7);
    std::string prompt;
    // OK with typed values: the numbers and the swatch follow.
    script.Answer([&](cvx::fw::Window& window) {
        auto& picker = dynamic_cast<cvx::tools::LabPicker&>(window);
        prompt = picker.PromptText().Text();
        EXPECT_EQ(picker.LEdit().Text(), "100");
        picker.LEdit().SetText("95");
        picker.aEdit().SetText("1");
        picker.lbEdit().SetText("-3");
        picker.OKButton().Push();
    });
    EXPECT_TRUE(w.RefWhitePatch_MouseDown(2, 2));
    EXPECT_EQ(prompt, "Please select the white reference color:");
    EXPECT_EQ(w.fRefWhiteLab, LabColor(95, 1, -3));
    EXPECT_EQ(w.WL().Text(), "95");
    EXPECT_EQ(w.Wa().Text(), "1");
    EXPECT_EQ(w.Wb().Text(), "-3");
    EXPECT_FALSE(w.fUserCancel);
    EXPECT_EQ(w.RefWhitePatch().FillColor,
              cvx::profiling::PackRGB(w.fRefWhiteRGB.R, w.fRefWhiteRGB.G, w.fRefWhiteRGB.B));
    Save("measurement_reference_colours.png");

    // Cancel from the "Black" link leaves everything as it was.
    const LabColor black = w.fRefBlackLab;
    script.Answer([&](cvx::fw::Window& window) {
        auto& picker = dynamic_cast<cvx::tools::LabPicker&>(window);
        prompt = picker.PromptText().Text();
        picker.LEdit().SetText("40");
        picker.CancelButton().Push();
    });
    EXPECT_FALSE(w.PLRefBlack_MouseDown(2, 2));
    EXPECT_EQ(prompt, "Please select the black reference color");
    EXPECT_EQ(w.fRefBlackLab, black);
    EXPECT_TRUE(w.fUserCancel);
    EXPECT_FALSE(app.fPicking);
}

}  // namespace
}  // namespace cvx::wizard::testing
