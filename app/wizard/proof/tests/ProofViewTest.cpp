// The wizard's proof view on page 8: zooming by clicks on the proof canvas,
// the options and their settings, soft proofing with the gamut alarm, and
// pictures with and without an embedded profile loaded in either order.
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QImage>
#include <QTest>

#include "ProofTestSupport.h"
#include "TextCatalogue.h"
#include "WizardTestSupport.h"

namespace cvx::wizard::testing {
namespace {

// The colour the proof paints an out-of-gamut pixel with while the gamut warning is on; the alarm
// test checks that the proofed green is not this colour, so a match proves the alarm.
const QRgb kAlarm = qRgb(127, 127, 127);

class ProofViewTest : public WizardTest {
protected:
    // Starts as a returning user with any settings change applied, routes Shift and Control to the
    // fixture's flags, gives the dialog a narrow printer profile and enters page 8 as the wizard
    // would.
    void StartOnProofView(const std::function<void(cvx::core::AppSettings&)>& change = {}) {
        StartReturningUser(change);
        ProfilingMainDialog& w = W();
        // The seams read the flags at call time, so a test changes a modifier just by assigning
        // shift or control.
        w.fShiftKeyDown = [this] { return shift; };
        w.fControlKeyDown = [this] { return control; };
        const std::string printer = (folders.Root() + "/printer.icc").toStdString();
        ASSERT_TRUE(WriteNarrowPrinterProfile(printer));
        w.fPrinterProfile = printer;
        w.fProfileName = "Glossy Paper.icc";
        w.fPage = 8;
        w.WizardPanel().SetValue(8);
        w.PageTitle().SetText(w.fPageTitles[8]);
        cvx::fw::Dispatch([&] { w.DoPageCorvexProof(); });
        w.Show();
    }
    // A click in the canvas's quarter (1 top left .. 4 bottom right).
    void ClickQuarter(int quarter, Qt::KeyboardModifiers modifiers = {}) {
        auto& canvas = W().OurProofCanvas();
        // Odd quarters take the left quarter-width point and quarters 1 and 2 the upper one:
        // quarter 3 on a 400 by 300 canvas clicks at (100, 225).
        const int x = quarter % 2 == 1 ? canvas.width() / 4 : canvas.width() * 3 / 4;
        const int y = quarter <= 2 ? canvas.height() / 4 : canvas.height() * 3 / 4;
        QTest::mouseClick(&canvas, Qt::LeftButton, modifiers, QPoint(x, y));
    }
    // Names the file at fImageIndex; at() throws when the index is outside fMatrixFiles, failing
    // the test rather than reading past the list.
    std::string ShownFile() const {
        auto& w = const_cast<ProofViewTest*>(this)->W();
        return w.fMatrixFiles.at(static_cast<std::size_t>(w.fImageIndex)).filename().string();
    }
    // Grabs the whole window into the picture output folder; a failed save is reported but does
    // not stop the test.
    void SavePicture(const QString& name) {
        const QImage image = W().grab().toImage();
        EXPECT_TRUE(image.save(QDir(QStringLiteral(CVX_PICTURE_OUT_DIR)).filePath(name))) << name.toStdString();
    }
    bool shift = false;
    bool control = false;
};

TEST_F(ProofViewTest, EntryShowsTheOptionsAndThePictureWithoutChangingTheZoom) {
    StartOnProofView([](cvx::core::AppSettings& s) { s.fSoftProof = false; });
    ProfilingMainDialog& w = W();
    EXPECT_FALSE(w.SoftProofBox().Value());
    for (cvx::fw::Control* c : std::initializer_list<cvx::fw::Control*>{
             &w.PSPButton(), &w.OurProofCanvas(), &w.IntentText(), &w.IntentPopup(), &w.SoftProofBox(),
             &w.SoftProofText(), &w.GamutWarningBox(), &w.GamutWarningText(), &w.SoftProofPromptText(),
             &w.PToggleEditButton()}) {
        EXPECT_TRUE(c->Visible()) << c->Name();
    }
    // Soft proof off: the gamut warning and the intent stay visible, disabled.
    EXPECT_FALSE(w.GamutWarningBox().Enabled());
    EXPECT_FALSE(w.GamutWarningText().Enabled());
    EXPECT_FALSE(w.IntentPopup().Enabled());
    // The black-point box is not among the controls entry shows.
    EXPECT_FALSE(w.BlackPointBox().Visible());
    EXPECT_EQ(w.PToggleEditButton().Caption(), Q7R_VQ_Strings::kVQAdvancedEditing());
    EXPECT_TRUE(w.HasPreviewPictures());
    EXPECT_EQ(ShownFile(), "Matrix(All).jpg");

    // Zoomed in, the next entry keeps the level but resets the prompt.
    ClickQuarter(4);
    ClickQuarter(2);
    ASSERT_EQ(w.fImageIndex, 18);
    // A second entry reloads the shown picture but leaves the grid and the index as they were.
    cvx::fw::Dispatch([&] { w.DoPageCorvexProof(); });
    EXPECT_EQ(w.fImageGrid, 999);
    EXPECT_EQ(ShownFile(), "Infinity(q4i2).jpg");
    EXPECT_EQ(w.SoftProofPromptText().Text(), Q7R_VQ_Strings::kVQClickInOverview());
    EXPECT_EQ(w.fSoftProofPromptText, Q7R_VQ_Strings::kVQClickInOverview());
    EXPECT_FALSE(w.fSpecialQuitPage);
}

TEST_F(ProofViewTest, ClicksZoomThroughAllThreeLevelsAndBackWithSoftProofOnAndOff) {
    StartOnProofView();
    ProfilingMainDialog& w = W();
    struct Step {
        int quarter;
        std::int64_t grid;
        const char* file;
        std::string prompt;
        const char* picture;
    };
    const std::string section = Q7R_VQ_Strings::kVQClickInSection();
    const std::string image = Q7R_VQ_Strings::kVQClickInImage();
    const std::string overview = Q7R_VQ_Strings::kVQClickInOverview();
    // Each click on the overview zooms to the quadrant of that number (grid equals the quarter), a
    // click there to one picture (grid 999), and any click on a single picture goes back to the
    // overview (grid 0); only grid 999 shows the zoom-out pointer.
    const Step steps[] = {
        {4, 4, "Black&White(q4).jpg", section, "quadrant"},
        {2, 999, "Infinity(q4i2).jpg", image, "single"},
        {3, 0, "Matrix(All).jpg", overview, "overview"},
        {1, 1, "SaturatedColors(q1).jpg", section, nullptr},
        {3, 999, "CorvexCheckr(q1i3).jpg", image, nullptr},
        {1, 0, "Matrix(All).jpg", overview, nullptr},
    };
    // The same six steps run with soft proof on, then off; setting the box runs its action, which
    // stores the setting checked next.
    for (bool softProof : {true, false}) {
        w.SoftProofBox().SetValue(softProof);
        ASSERT_EQ(App().fSettings.fSoftProof, softProof);
        const char* onOff = softProof ? "on" : "off";
        SavePicture(QStringLiteral("proof_view_overview_softproof_%1.png").arg(onOff));
        QImage previous = w.fMatchedPicture;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.file);
            ClickQuarter(s.quarter);
            EXPECT_EQ(w.fImageGrid, s.grid);
            EXPECT_EQ(ShownFile(), s.file);
            EXPECT_EQ(w.SoftProofPromptText().Text(), s.prompt);
            EXPECT_EQ(w.OurProofCanvas().CurrentPointer() == cvx::colour::ProofCanvas::Pointer::ZoomOut,
                      s.grid == 999);
            ASSERT_TRUE(w.HasPreviewPictures());
            // Every step must produce a matched picture that differs from the one before, so no
            // click leaves a stale preview.
            EXPECT_NE(w.fMatchedPicture, previous);
            previous = w.fMatchedPicture;
            if (s.picture) SavePicture(QStringLiteral("proof_view_%1_softproof_%2.png").arg(s.picture, onOff));
        }
    }
}

TEST_F(ProofViewTest, ClicksOnTheMiddleLinesAndShiftClicks) {
    StartOnProofView();
    ProfilingMainDialog& w = W();
    auto& canvas = w.OurProofCanvas();
    // Exactly on both middle lines: the right half and the upper half.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(canvas.width() / 2, canvas.height() / 2));
    EXPECT_EQ(w.fImageGrid, 2);
    EXPECT_EQ(ShownFile(), "Skintones(q2).jpg");
    // A Shift-click changes nothing.
    ClickQuarter(1, Qt::ShiftModifier);
    EXPECT_EQ(w.fImageGrid, 2);
    EXPECT_EQ(w.fImageIndex, 2);
    // From quadrant 2, quarter 4 goes to that quadrant's fourth picture.
    ClickQuarter(4);
    EXPECT_EQ(ShownFile(), "Reflections(q2i4).jpg");
}

TEST_F(ProofViewTest, EachOptionChangesThePreviewAndIsKeptInTheSettings) {
    StartOnProofView([](cvx::core::AppSettings& s) {
        s.fSoftProof = true;
        s.fGamutWarning = false;
        s.fPrintPreviewIntent = 2;
    });
    ProfilingMainDialog& w = W();
    ASSERT_TRUE(w.SoftProofBox().Value());
    ASSERT_EQ(w.IntentPopup().ListIndex(), 2);
    struct Option {
        const char* name;
        std::function<void()> change;
        std::function<bool(const cvx::core::AppSettings&)> stored;
        bool changesPreview;
    };
    // The options are applied in this order and build on each other: soft proof goes off through
    // the edit page's label before it is turned on again.
    const Option options[] = {
        {"gamut warning on through its label", [&] { w.GamutWarningText_MouseDown(0, 0); },
         [](const cvx::core::AppSettings& s) { return s.fGamutWarning; }, true},
        {"absolute colorimetric intent", [&] { w.IntentPopup().SetListIndex(3); },
         [](const cvx::core::AppSettings& s) { return s.fPrintPreviewIntent == 3; }, true},
        {"black point compensation, stored only", [&] { w.BlackPointText_MouseDown(0, 0); },
         [](const cvx::core::AppSettings& s) { return s.fBlackPointCompensation; }, false},
        {"soft proof off through the edit page's label", [&] { w.SoftProofText1_MouseDown(0, 0); },
         [](const cvx::core::AppSettings& s) { return !s.fSoftProof; }, true},
        {"soft proof on again", [&] { w.SoftProofBox().SetValue(true); },
         [](const cvx::core::AppSettings& s) { return s.fSoftProof; }, true},
    };
    for (const Option& o : options) {
        SCOPED_TRACE(o.name);
        const QImage before = w.fMatchedPicture;
        const QImage paintedBefore = w.OurProofCanvas().grab().toImage();
        cvx::fw::Dispatch(o.change);
        EXPECT_TRUE(o.stored(App().fSettings));
        // ReadPrefs reads the preferences back, so each change must have been written as well as
        // set.
        EXPECT_TRUE(o.stored(ReadPrefs()));
        // Each change must alter the matched picture exactly when changesPreview says so; black
        // point compensation is the one that must not.
        EXPECT_EQ(w.fMatchedPicture != before, o.changesPreview);
        if (o.changesPreview) {
            // Where the matched picture changes, the canvas must also paint differently.
            EXPECT_NE(w.OurProofCanvas().grab().toImage(), paintedBefore);
        }
        if (&o == &options[0]) SavePicture(QStringLiteral("proof_view_overview_gamut_warning.png"));
    }
    // The table ends with soft proof on; turning it off through its label must disable the gamut
    // warning and the intent again.
    EXPECT_TRUE(w.GamutWarningBox().Enabled());
    w.SoftProofText_MouseDown(0, 0);
    EXPECT_FALSE(w.GamutWarningBox().Enabled());
    EXPECT_FALSE(w.GamutWarningText().Enabled());
    EXPECT_FALSE(w.IntentPopup().Enabled());
}

TEST_F(ProofViewTest, SoftProofPaintsOutOfGamutColoursInTheAlarmColourOnly) {
    StartOnProofView([](cvx::core::AppSettings& s) {
        s.fSoftProof = true;
        s.fPrintPreviewIntent = 2;
    });
    ProfilingMainDialog& w = W();
    // Left: a saturated green far outside the printer's gamut; right: a
    // middle grey well inside it.
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(qRgb(128, 128, 128));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) picture.setPixel(x, y, qRgb(0, 255, 0));
    // The test picture replaces the loaded one, and with the conversion reset it is matched as it
    // stands in the working space.
    w.fPrintPreviewPicture = picture;
    App().fColour.fTransformConversion.reset();

    // What the proof transform itself makes of the grey.
    cmsHPROFILE adobe = cmsOpenProfileFromFile(w.GetWorkingSpaceProfile().c_str(), "r");
    cmsHPROFILE printer = cmsOpenProfileFromFile(w.fPrinterProfile.c_str(), "r");
    ASSERT_NE(adobe, nullptr);
    ASSERT_NE(printer, nullptr);
    // The expected values assume relative colorimetric for both intents; setting 2 maps to 1 in
    // GetMappedRenderingIntent, which is INTENT_RELATIVE_COLORIMETRIC in Little CMS.
    cmsHTRANSFORM proof = cmsCreateProofingTransform(adobe, TYPE_RGB_8, w.DisplayProfileColorSpace(), TYPE_RGB_8,
                                                     printer, INTENT_RELATIVE_COLORIMETRIC,
                                                     INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_SOFTPROOFING);
    ASSERT_NE(proof, nullptr);
    const std::uint8_t grey[3] = {128, 128, 128};
    const std::uint8_t green[3] = {0, 255, 0};
    std::uint8_t greyProofed[3] = {};
    std::uint8_t greenProofed[3] = {};
    cmsDoTransform(proof, grey, greyProofed, 1);
    cmsDoTransform(proof, green, greenProofed, 1);
    cmsDeleteTransform(proof);
    cmsCloseProfile(adobe);
    cmsCloseProfile(printer);

    struct Case {
        bool warning;
        QRgb green;
    };
    // With the warning on, the green half must show the alarm colour; with it off, the proofed
    // green; the grey half must match the proofed grey either way.
    const Case cases[] = {{true, kAlarm}, {false, qRgb(greenProofed[0], greenProofed[1], greenProofed[2])}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        w.GamutWarningBox().SetValue(c.warning);
        // Command 2 is the one GetMatchingCommand gives for soft proof without Shift.
        ASSERT_TRUE(w.DoMatchPreviewPicture(2));
        // (8, 8) lies in the green left half, (48, 8) in the grey right half.
        EXPECT_EQ(w.fMatchedPicture.pixel(8, 8), c.green);
        EXPECT_EQ(w.fMatchedPicture.pixel(48, 8), qRgb(greyProofed[0], greyProofed[1], greyProofed[2]));
    }
    EXPECT_NE(qRgb(greenProofed[0], greenProofed[1], greenProofed[2]), kAlarm);
}

TEST_F(ProofViewTest, MatchingCommandsFollowTheOptionAndShift) {
    StartOnProofView();
    ProfilingMainDialog& w = W();
    struct Case {
        bool softProof, shiftHeld;
        std::int64_t command;
    };
    for (const Case c : {Case{true, false, 2}, Case{true, true, 1}, Case{false, false, 0}, Case{false, true, 3}}) {
        App().fSettings.fSoftProof = c.softProof;
        shift = c.shiftHeld;
        EXPECT_EQ(w.GetMatchingCommand(), c.command);
    }
    shift = false;
    // Command 3 keeps the matched picture; unknown commands fail; a printer
    // profile that is not a profile fails commands 1 and 2 without a word.
    const QImage matched = w.fMatchedPicture;
    EXPECT_TRUE(w.DoMatchPreviewPicture(3));
    EXPECT_EQ(w.fMatchedPicture, matched);
    EXPECT_FALSE(w.DoMatchPreviewPicture(4));
    EXPECT_FALSE(w.DoMatchPreviewPicture(-1));
    // The path is set before the file exists; the text file written next is what commands 1 and 2
    // then fail to open as a profile.
    w.fPrinterProfile = (folders.Root() + "/not-a-profile.icc").toStdString();
    cvx::core::test::WriteBytes(folders.Root() + "/not-a-profile.icc", QByteArray("text"));
    EXPECT_FALSE(w.DoMatchPreviewPicture(1));
    EXPECT_FALSE(w.DoMatchPreviewPicture(2));
    // Command 0 still succeeds with the broken printer profile.
    EXPECT_TRUE(w.DoMatchPreviewPicture(0));
    // Nothing loaded: every command fails, 3 included.
    w.DoUnloadPrintPreviews();
    EXPECT_FALSE(w.HasPreviewPictures());
    for (std::int64_t command : {0, 1, 2, 3}) EXPECT_FALSE(w.DoMatchPreviewPicture(command)) << command;
}

TEST_F(ProofViewTest, PicturesWithAndWithoutAnEmbeddedProfileInBothOrders) {
    StartOnProofView([](cvx::core::AppSettings& s) { s.fSoftProof = false; });
    ProfilingMainDialog& w = W();
    // The same pixels twice: once tagged as sRGB, once untagged, which the
    // proof view takes as the preview working space (Adobe RGB).
    QImage swatch(48, 32, QImage::Format_RGB32);
    swatch.fill(qRgb(200, 40, 40));
    const std::string tagged = (folders.Root() + "/tagged.tif").toStdString();
    const QString plain = folders.Root() + "/plain.jpg";
    ASSERT_TRUE(WriteTiff(tagged, swatch, SRGBProfileBytes()));
    ASSERT_TRUE(swatch.save(plain, "JPEG", 100));
    // Entries 5 and 6 of the matrix list now point at the tagged and the untagged copies.
    w.fMatrixFiles[5] = tagged;
    w.fMatrixFiles[6] = plain.toStdString();

    // Shown on an sRGB display: the sRGB-tagged picture comes out as it is,
    // the untagged one as Adobe RGB, a stronger red.
    const auto looksAsTagged = [](QRgb c) {
        return std::abs(qRed(c) - 200) <= 3 && std::abs(qGreen(c) - 40) <= 3 && std::abs(qBlue(c) - 40) <= 3;
    };
    struct Order {
        std::int64_t first, second;
        bool secondTagged;
    };
    // Each order loads one picture, matches it, then loads the other, so a conversion left over
    // from the first would show in the second's colour.
    for (const Order o : {Order{5, 6, false}, Order{6, 5, true}}) {
        SCOPED_TRACE(o.second);
        w.DoLoadPrintPreviewImage(o.first);
        ASSERT_TRUE(w.DoMatchPreviewPicture(0));
        EXPECT_EQ(looksAsTagged(w.fMatchedPicture.pixel(10, 10)), !o.secondTagged);
        w.DoLoadPrintPreviewImage(o.second);
        // A conversion exists only after loading the sRGB-tagged file, whose profile description
        // differs from the working space's.
        EXPECT_EQ(static_cast<bool>(App().fColour.fTransformConversion), o.secondTagged);
        ASSERT_TRUE(w.DoMatchPreviewPicture(0));
        const QRgb shown = w.fMatchedPicture.pixel(10, 10);
        EXPECT_EQ(looksAsTagged(shown), o.secondTagged) << qRed(shown) << "," << qGreen(shown) << "," << qBlue(shown);
    }
    // A missing file leaves nothing loaded and no conversion of the picture
    // before it.
    w.fMatrixFiles[7] = (folders.Root() + "/missing.jpg").toStdString();
    w.DoLoadPrintPreviewImage(5);
    // Loading 5 first sets up a conversion, so the checks below show that loading the missing file
    // clears it.
    w.DoLoadPrintPreviewImage(7);
    EXPECT_FALSE(w.HasPreviewPictures());
    EXPECT_FALSE(App().fColour.fTransformConversion);
}

TEST_F(ProofViewTest, ControlHeldShowsTheLargeTestPictureWithoutChangingTheZoom) {
    StartOnProofView();
    ProfilingMainDialog& w = W();
    control = true;
    // The click still zooms to quadrant 1 while Control swaps in the 1280 by 960 test picture for
    // the one that quarter would show.
    ClickQuarter(1);
    EXPECT_EQ(w.fImageGrid, 1);
    EXPECT_EQ(w.fPrintPreviewPicture.size(), QSize(1280, 960));
    control = false;
    // With Control released, reloading the same index gives the 640 by 480 proof picture.
    cvx::fw::Dispatch([&] { w.DoUpdatePreviewImage(true); });
    EXPECT_EQ(w.fPrintPreviewPicture.size(), QSize(640, 480));
}

TEST_F(ProofViewTest, PrintButtonPrintsOnlyAfterThePageSetupAndShowsTheScreenMatchAgain) {
    StartOnProofView();
    ProfilingMainDialog& w = W();
    QPrinter& printer = app.fPrintSetup->Printer();
    const QString pdf = folders.Root() + "/preview.pdf";
    // Printing goes to a PDF file, so whether anything printed shows as the file's existence and
    // size.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const QImage screenMatch = w.fMatchedPicture;

    // A declined page setup must not print.
    AnswerPageSetup(false);
    cvx::fw::Dispatch([&] { w.PSPButton_Action(); });
    EXPECT_FALSE(QFile::exists(pdf));

    AnswerPageSetup(true);
    bool printAsked = false;
    // Accepts the print dialog and records that the request was a print.
    script.AnswerSystem([&](const cvx::fw::SystemDialogRequest& r) {
        printAsked = r.kind == cvx::fw::SystemDialogRequest::Kind::Print;
        cvx::fw::SystemDialogResult result;
        result.accepted = true;
        return result;
    });
    cvx::fw::Dispatch([&] { w.PSPButton_Action(); });
    EXPECT_TRUE(printAsked);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // After printing, the soft-proof cache flag is cleared and the proof preview template (15) is
    // back, with the screen match restored.
    EXPECT_FALSE(w.fUseSoftProofCache);
    ASSERT_NE(w.EmbeddedTarget(), nullptr);
    EXPECT_EQ(w.EmbeddedTarget()->Chart().fTemplate, 15);
    EXPECT_EQ(w.fMatchedPicture, screenMatch);
}

TEST_F(ProofViewTest, LeavingThePageEmptiesThePairAndHidingKeepsTheBlackPointBoxAlone) {
    StartOnProofView([](cvx::core::AppSettings& s) { s.fBlackPointCompensation = true; });
    ProfilingMainDialog& w = W();
    // The box starts checked from the settings; DoHidePrintPreviewControls does not touch it, and
    // it stays hidden.
    EXPECT_TRUE(w.BlackPointBox().Value());
    ASSERT_TRUE(w.HasPreviewPictures());
    // The edit page needs a complete, named source to stay shown.
    w.fRBProfiler->fHasAllMeasurements = true;
    w.fSourceFileName = "Luster 3880";
    w.fPage = 7;
    w.WizardPanel().SetValue(7);
    // Going to page 7 must empty both pictures of the pair.
    cvx::fw::Dispatch([&] { w.DoPage(7); });
    EXPECT_FALSE(w.HasPreviewPictures());
    w.DoHidePrintPreviewControls();
    EXPECT_FALSE(w.OurProofCanvas().Visible());
    EXPECT_FALSE(w.SoftProofPromptText().Visible());
    EXPECT_FALSE(w.BlackPointBox().Visible());
}

}  // namespace
}  // namespace cvx::wizard::testing
