// The program as a user meets it, on a real X server: the application object
// started from the staged tree in a temporary home, with the real engine and
// the real instrument driver over the simulated instrument, driven through
// the wizard's controls by object name and typed keys. A profile made from a
// measurement file handed over at start, and ones measured on the printed
// chart patch by patch and row by row, each end in the user's colour-profile
// folder, open in Little CMS, carry the name given and give back the
// measured chart. The killed program is a second process of this test
// program, killed while it measures; another such process gets SIGTERM while
// its engine builds the profile being saved. A measurement file deleted through
// Tools > Delete leaves the dialog in front of the wizard, and the name
// prompt of Tools > Average and Export stands clear of its dialog. The
// program plays its sounds through the real sound output; the roads to a
// saved profile record them from a sink of their own.
#include <gtest/gtest.h>
#include <lcms2.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "AlertDialog.h"
#include "DeleteDialog.h"
#include "ApplicationParts.h"
#include "BuildTestSupport.h"
#include "Clock.h"
#include "Globals422.h"
#include "ProfilingMainDialog.h"
#include "QuitOnSignal.h"
#include "ReaderTestSupport.h"
#include "RecordedSink.h"
#include "SimInstrument.h"
#include "SimStagedTree.h"
#include "FakeDataFileHost.h"
#include "MeasurementDataFile.h"
#include "StartUpTestSupport.h"
#include "TargetWindow.h"
#include "TextPromptWindowModal.h"
#include "ToolCommands.h"
#include "WindowRoles.h"
#include "WizardPages.h"
#include "YesOrNoDialog.h"

namespace {

namespace fs = std::filesystem;
using cvx::wizard::ProfilingMainDialog;

// A profile's relative colorimetric forward direction, with the media white
// put back (absolute), against the printer the measurements came from.
struct ProfileCheck {
    bool opened = false;
    std::string description;
    double worstDeltaE = 1e9;
};

ProfileCheck CheckProfile(const fs::path& file, const cvx::profiling::testing::PrinterModel& model) {
    ProfileCheck check;
    cmsHPROFILE profile = cmsOpenProfileFromFile(file.c_str(), "r");
    if (profile == nullptr) return check;
    check.opened = true;
    char text[256] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text, sizeof text);
    check.description = text;
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM forward =
        cmsIsTag(profile, cmsSigAToB1Tag)
            ? cmsCreateTransform(profile, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0)
            : nullptr;
    if (forward != nullptr) {
        check.worstDeltaE = 0;
        // Every third colour of the chart's 5-level cube.
        for (std::int64_t e = 0; e < 125; e += 3) {
            const auto rgb = cvx::profiling::testing::CubeEntry(e, 5);
            const std::uint8_t in[3] = {static_cast<std::uint8_t>(rgb.r), static_cast<std::uint8_t>(rgb.g),
                                        static_cast<std::uint8_t>(rgb.b)};
            cmsCIELab out;
            cmsDoTransform(forward, in, &out, 1);
            const auto want = model.Measure(rgb);
            const double dE = std::sqrt(std::pow(out.L - want.L, 2) + std::pow(out.a - want.a, 2) +
                                        std::pow(out.b - want.b, 2));
            check.worstDeltaE = std::max(check.worstDeltaE, dE);
        }
        cmsDeleteTransform(forward);
    }
    cmsCloseProfile(lab);
    cmsCloseProfile(profile);
    return check;
}

class WholeRoadTest : public SimAppTest {
protected:
    WholeRoadTest() {
        // The real sound output, on the server the tests run against.
        app.fEnvironment.makeNotePlayer = nullptr;
        app.fEnvironment.makeSoundLoader = nullptr;
    }
    ProfilingMainDialog* Wizard() { return dynamic_cast<ProfilingMainDialog*>(app.fProfilingMainDialog.get()); }
    ProfilingMainDialog& W() { return *Wizard(); }
    fs::path IccFolder() const { return (folders.DataHome() + "/icc").toStdString(); }

    void Push(cvx::fw::PushButton& button) {
        cvx::fw::Dispatch([&] { QTest::mouseClick(&button, Qt::LeftButton); });
        Settle();
    }
    void Next() { Push(W().NextButton()); }
    void Type(cvx::fw::TextField& field, const std::string& text) {
        cvx::fw::Dispatch([&] {
            field.SetText("");
            QTest::keyClicks(&field, QString::fromStdString(text));
        });
    }
    // Lets the program's timers and the window system's events run.
    void Settle(int ms = 200) {
        cvx::fw::Dispatch([&] { clock.AdvanceMs(ms); });
        QCoreApplication::processEvents();
    }
    // A window as the screen shows it, into the build folder.
    static void SavePicture(QWidget& window, const std::string& name) {
        const QImage image = window.grab().toImage();
        EXPECT_TRUE(image.save(QDir(QStringLiteral(CVX_PICTURE_OUT_DIR)).filePath(QString::fromStdString(name))))
            << name;
    }
    // The whole screen, to show which window stands in front.
    static void SaveScreen(const std::string& name) {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        EXPECT_TRUE(screen.save(QDir(QStringLiteral(CVX_PICTURE_OUT_DIR)).filePath(QString::fromStdString(name))))
            << name;
    }
    // Waits on the X server's replies (stacking, focus, placement) for
    // about `rounds` times 10 ms, the events running meanwhile.
    static void WaitForServer(int rounds) {
        for (int i = 0; i < rounds; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
    }
    // The wizard, brought to the screen first.
    void Picture(const std::string& name) {
        W().Show();
        QCoreApplication::processEvents();
        SavePicture(W(), name);
    }
    // The strip-reading tutorial offered when the second model's measuring
    // window opens: its question is kept and declined.
    void DeclineTutorial(std::vector<std::string>& asked) {
        script.Answer([&asked](cvx::fw::Window& w) {
            auto* question = dynamic_cast<YesOrNoDialog*>(&w);
            if (question == nullptr) {
                asked.push_back("(not a question)");
                w.Hide();
                return;
            }
            asked.push_back(question->PromptText().Text());
            question->CancelButton().Push();
        });
    }
    void AnswerAlerts(std::vector<std::string>& said) {
        script.Answer([&said](cvx::fw::Window& w) {
            said.push_back(AlertMessage(w));
            Globals422::PushNormalButton(w, 0);
        });
    }
    // Names the profile on the save page and saves it.
    void SaveProfile(const std::string& name) {
        ASSERT_EQ(W().fPage, cvx::wizard::kSaveProfile);
        Type(W().PNameAndSaveText(), name);
        Push(W().PNameAndSaveButton());
    }
    void ExpectProfile(const std::string& name) {
        const fs::path file = IccFolder() / (name + ".icc");
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        const ProfileCheck check = CheckProfile(file, model);
        ASSERT_TRUE(check.opened);
        // The description is the profile's name as the save page completed it.
        EXPECT_EQ(check.description, name + ".icc");
        EXPECT_LT(check.worstDeltaE, kDeltaE) << "the profile gives the measured chart back";
        std::cout << "worst colour difference of " << name << ": " << check.worstDeltaE << "\n";
    }

    // The measurements of the 225-patch chart printed on the test printer.
    std::vector<cvx::profiling::LabColor> Chart() const {
        return cvx::profiling::testing::ChartMeasurements(model, 225);
    }

    // The instrument's next reading is this Lab value; the instrument sends
    // lightness raised by 16.
    static void SetReading(const cvx::profiling::LabColor& lab) {
        auto units = [](double v, bool lightness) {
            return static_cast<std::int32_t>(std::lround((lightness ? v + 16 : v) * 65535));
        };
        sim::SetLabReading(units(lab.L, true), units(lab.a, false), units(lab.b, false));
    }
    // A press of the instrument's button: the driver's thread hands it to
    // the program, whose button timer gives it to the front window. Waits
    // until `done` holds.
    bool PressInstrumentButton(const std::function<bool()>& done) {
        sim::QueueButtonReport(sim::Bytes{2, 0, 0, 0, 0, 0, 0, 0});
        for (int i = 0; i < 3000; ++i) {
            QCoreApplication::processEvents();
            cvx::fw::Dispatch([&] { clock.AdvanceMs(5); });
            if (done()) return true;
            QThread::msleep(2);
        }
        return false;
    }
    // The printer dialog answered into a PDF file.
    void AnswerPrinterWithPdf(const QString& file) {
        script.AnswerSystem([file](const cvx::fw::SystemDialogRequest& r) {
            EXPECT_EQ(r.kind, cvx::fw::SystemDialogRequest::Kind::Print);
            if (r.printer != nullptr) {
                r.printer->setOutputFormat(QPrinter::PdfFormat);
                r.printer->setOutputFileName(file);
            }
            cvx::fw::SystemDialogResult result;
            result.accepted = true;
            return result;
        });
    }
    // The number of sheets of a PDF and the number of colours of its first
    // sheet drawn small.
    static std::pair<int, int> PdfSheetsAndColours(const QString& file, const QString& pictureStem) {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {file});
        info.waitForFinished(60000);
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
        QProcess draw;
        draw.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                                                QStringLiteral("-singlefile"), file, pictureStem});
        draw.waitForFinished(60000);
        const QImage sheet(pictureStem + QStringLiteral(".png"));
        QSet<QRgb> colours;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x) colours.insert(sheet.pixel(x, y));
        return {m.hasMatch() ? m.captured(1).toInt() : -1, static_cast<int>(colours.size())};
    }

    // From the welcome page to the full-size measuring window: the printer
    // described, the 225-patch chart printed into a PDF, the instrument
    // calibrated and the measurement file named `fileName`. `beforeOpening`
    // scripts the answers to what the measuring window asks as it opens.
    void RoadToMeasuring(const std::string& fileName, const std::function<void()>& beforeOpening = {}) {
        StartAndWait();
        ProfilingMainDialog& w = W();
        ASSERT_TRUE(w.InstrumentAlive()) << "the wizard found the instrument on the bus";
        ASSERT_EQ(w.fPage, cvx::wizard::kWelcome);
        cvx::fw::Dispatch([&] { QTest::mouseClick(&w.WelcomeRect1(), Qt::LeftButton, {}, QPoint(300, 30)); });
        ASSERT_TRUE(w.WelcomeRadio1().Value());
        Picture("road_measured_0_welcome.png");
        Next();

        // The printer as the user describes it.
        ASSERT_EQ(w.fPage, cvx::wizard::kPrinterDescription);
        Type(w.DeviceNameText(), "Pro 3880");
        Type(w.MediaTypeText(), "Baryta");
        Type(w.ColorantText(), "K3");
        Type(w.MediaSettingText(), "Premium Luster");
        EXPECT_EQ(app.fSettings.fDeviceName, "Pro 3880");
        Picture("road_measured_1_printer.png");
        Next();

        ASSERT_EQ(w.fPage, cvx::wizard::kBeginProfiling);
        cvx::fw::Dispatch([&] { QTest::mouseClick(&w.PrintAndMeasureRect(), Qt::LeftButton, {}, QPoint(400, 40)); });
        ASSERT_TRUE(w.PrintAndMeasureRadio().Value());
        Picture("road_measured_2_begin.png");
        Next();

        // The 225-patch chart, printed into a PDF through the page setup and
        // the printer dialog.
        ASSERT_EQ(w.fPage, cvx::wizard::kPrintTarget);
        const ProfilingMainDialog::ChartRow* row = ProfilingMainDialog::ChartRowOfTemplate(2);
        ASSERT_NE(row, nullptr);
        cvx::fw::Dispatch([&] { QTest::mouseClick(&w.ClassicTargetsButton(), Qt::LeftButton); });
        Settle();
        ASSERT_TRUE((w.*(row->rect))().isVisible()) << "the classic charts are shown";
        cvx::fw::Dispatch([&] { QTest::mouseClick(&(w.*(row->rect))(), Qt::LeftButton, {}, QPoint(5, 5)); });
        ASSERT_TRUE((w.*(row->radio))().Value());
        EXPECT_EQ(app.fSettings.fTemplate, 2);
        Picture("road_measured_3_chart.png");
        const QString pdf = QDir(QStringLiteral(CVX_PICTURE_OUT_DIR)).filePath(QStringLiteral("road_chart.pdf"));
        QFile::remove(pdf);
        AnswerPageSetup(true);
        AnswerPrinterWithPdf(pdf);
        Push(w.PTargetFullButton());
        EXPECT_EQ(script.Pending(), 0u);
        const auto [sheets, colours] =
            PdfSheetsAndColours(pdf, QDir(QStringLiteral(CVX_PICTURE_OUT_DIR)).filePath(QStringLiteral("road_chart")));
        EXPECT_EQ(sheets, 1);
        EXPECT_GT(colours, 100) << "the sheet holds the chart's patches";
        Next();

        // The white calibration by the instrument's button.
        ASSERT_EQ(w.fPage, cvx::wizard::kCalibration);
        Picture("road_measured_4_calibration.png");
        ASSERT_TRUE(PressInstrumentButton([&] { return w.fPage != cvx::wizard::kCalibration; }));
        ASSERT_EQ(w.fPage, cvx::wizard::kCreateMeasurementFile);

        // The measurement file named, then the chart measured patch by patch in
        // the full-size window with the instrument's button.
        Type(w.MeasurementFileNameEdit(), fileName);
        Push(w.PMeasurementSaveButton());
        ASSERT_EQ(w.fPageCreateMeasurementIndex, 1);
        Picture("road_measured_5_name.png");
        if (beforeOpening) beforeOpening();
        Push(w.POpenPatchReadingScreenButton());
        target = dynamic_cast<cvx::target::TargetWindow*>(app.fTargetWindow);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->IsMeasuring());
    }
    // Patch i measured with the instrument's button.
    void MeasurePatch(std::size_t i, const std::vector<cvx::profiling::LabColor>& chart) {
        ASSERT_EQ(target->fMeasIndex, static_cast<std::int64_t>(i));
        SetReading(chart[i]);
        ASSERT_TRUE(PressInstrumentButton([&] {
            return i + 1 < chart.size() ? target->fMeasIndex == static_cast<std::int64_t>(i + 1)
                                        : target->fAllMeasurementsCompleted;
        })) << "patch " << i;
        ASSERT_NEAR(W().fLabArray.at(i).L, chart[i].L, 0.01) << "patch " << i;
        ASSERT_NEAR(W().fLabArray.at(i).a, chart[i].a, 0.01) << "patch " << i;
        ASSERT_NEAR(W().fLabArray.at(i).b, chart[i].b, 0.01) << "patch " << i;
    }
    // The full-size window closed on a measured chart: page 5's review, with
    // the chart ready to build.
    void CloseMeasuringWindow(const std::string& picture) {
        cvx::fw::Dispatch([&] { target->close(); });
        Settle();
        ASSERT_EQ(W().fPageCreateMeasurementIndex, 2);
        EXPECT_TRUE(W().fNextEnabled) << "every patch was measured";
        Picture(picture);
    }
    // The measurement file as read back.
    static std::vector<cvx::profiling::LabColor> ReadMeasurements(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        cvx::datafiles::TextLineReader reader(in);
        cvx::datafiles::testing::FakeApplication readerApp;
        cvx::datafiles::XMLInfo header(readerApp);
        const std::int64_t count = header.ReadHeaderFromFile(reader, false);
        if (count <= 0) return {};
        return cvx::datafiles::ReadPatchLines(header, reader, count).value_or(std::vector<cvx::profiling::LabColor>{});
    }
    // The stored 225-patch file handed over at start: the wizard on its file page.
    void StartWithStoredFile(const std::string& name) {
        const fs::path file = fs::path(folders.Root().toStdString()) / (name + ".xml");
        cvx::profiling::testing::WriteBytes(file, cvx::profiling::testing::CurrentFileBytes(Chart(), 2));
        app.fLaunchDocuments = {file};
        StartAndWait();
        ASSERT_EQ(W().fPage, cvx::wizard::kSelectMeasurementFile) << "a handed-over file lands on the file page";
        EXPECT_EQ(W().ChosenMeasurementFile(), name);
    }
    void StartAndWait() {
        Start();
        ASSERT_FALSE(app.IsQuitting());
        ASSERT_NE(Wizard(), nullptr);
        Settle(1000);
    }


    // From here on the program's sounds go into a sink of this test's own,
    // recorded; before the start, as the output connects at its first sound.
    void Listen() {
        sink = std::make_unique<RecordedSink>();
        if (sink->Ready()) qputenv("PULSE_SINK", sink->Name().toLocal8Bit());
    }
    // The program's sounds reached the sink, `atLeastMs` of them loud.
    void ExpectHeard(int atLeastMs) {
        if (!sink->Ready()) {
            std::cout << "the sounds were not checked: " << sink->Reason() << "\n";
            return;
        }
        const RecordedSink::Heard heard = sink->Stop();
        std::cout << "heard: peak " << heard.peak << ", " << heard.loud << " of " << heard.frames
                  << " frames loud\n";
        EXPECT_GT(heard.peak, 2000);
        EXPECT_GT(heard.loud, std::int64_t{RecordedSink::kRate} * atLeastMs / 1000);
    }

    static constexpr double kDeltaE = 0.5;
    // The second instrument model's USB product id.
    static constexpr std::uint16_t kSecondModelProduct = 7;
    cvx::fw::VirtualClock clock;
    cvx::profiling::testing::PrinterModel model;
    cvx::target::TargetWindow* target = nullptr;
    std::unique_ptr<RecordedSink> sink;
};

TEST_F(WholeRoadTest, AStoredMeasurementFileHandedOverAtStartBecomesASavedProfile) {
    Listen();
    StartWithStoredFile("Baryta 3880");
    ASSERT_FALSE(HasFatalFailure());
    Picture("road_file_6_select_file.png");

    // A complete file goes straight on to the proof view.
    Next();
    ASSERT_EQ(W().fPage, cvx::wizard::kProofView);
    Picture("road_file_8_proof.png");
    Next();
    Picture("road_file_9_save.png");
    SaveProfile("Baryta 3880 road");
    ASSERT_EQ(W().fPage, cvx::wizard::kProcessComplete);
    Picture("road_file_10_complete.png");
    ExpectProfile("Baryta 3880 road");
    ExpectHeard(20);  // the clicks of Next
}

TEST_F(WholeRoadTest, APrinterDescribedChartPrintedAndMeasuredBecomesAnAdjustedSavedProfile) {
    Listen();
    RoadToMeasuring("Baryta measured");
    ASSERT_FALSE(HasFatalFailure());
    ProfilingMainDialog& w = W();
    const std::vector<cvx::profiling::LabColor> chart = Chart();
    std::vector<std::string> said;
    for (std::size_t i = 0; i < chart.size(); ++i) {
        if (i + 1 == chart.size()) AnswerAlerts(said);  // every patch measured
        MeasurePatch(i, chart);
        ASSERT_FALSE(HasFatalFailure());
        if (i == 100) SavePicture(*target, "road_measured_5_measuring.png");
    }
    EXPECT_EQ(said.size(), 1u);
    EXPECT_TRUE(target->fAllMeasurementsCompleted);
    CloseMeasuringWindow("road_measured_5_review.png");
    ASSERT_FALSE(HasFatalFailure());
    const fs::path measured = w.fXMLUserFolder / "Baryta measured.xml";
    EXPECT_TRUE(fs::is_regular_file(measured));

    for (int step = 0; step < 2 && w.fPage != cvx::wizard::kProofView; ++step) Next();
    ASSERT_EQ(w.fPage, cvx::wizard::kProofView);
    Picture("road_measured_8_proof.png");

    // One slider moved on the edit page, with the edits shown in the proof.
    Push(w.PToggleEditButton());
    ASSERT_EQ(w.fPage, cvx::wizard::kEdit);
    if (!w.ShowEditsBox().Value()) cvx::fw::Dispatch([&] { QTest::mouseClick(&w.ShowEditsBox(), Qt::LeftButton); });
    EXPECT_TRUE(w.ShowEditsBox().Value());
    const int before = w.BrightnessSlider().GetValue();
    cvx::fw::Dispatch([&] {
        for (int i = 0; i < 3; ++i) QTest::keyClick(&w.BrightnessSlider(), Qt::Key_Right);
    });
    Settle();
    EXPECT_GT(w.BrightnessSlider().GetValue(), before);
    Picture("road_measured_7_edit.png");
    Next();
    ASSERT_EQ(w.fPage, cvx::wizard::kProofView);
    Picture("road_measured_8_proof_edited.png");
    Next();
    Picture("road_measured_9_save.png");
    SaveProfile("Baryta measured road");
    ASSERT_EQ(w.fPage, cvx::wizard::kProcessComplete);
    Picture("road_measured_10_complete.png");
    ExpectProfile("Baryta measured road");
    ExpectHeard(500);  // the sounds of every reading
}

// The second instrument model reads the chart row by row: a press of its
// button starts a row, and while its triggering is on it reports each patch
// it slides over as a press of its own. One row is given up half-way; the
// window waits, ends the strip and asks for the row again from its start.
TEST_F(WholeRoadTest, ASecondModelInstrumentMeasuresTheChartRowByRowIntoASavedProfile) {
    sim::SetProduct(kSecondModelProduct);
    std::vector<std::string> asked;
    RoadToMeasuring("Baryta strips", [&] { DeclineTutorial(asked); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(asked, std::vector<std::string>{Q7R_VQ2_Strings::kVQ2TutorialPrompt()});
    ASSERT_TRUE(target->ScanPopup().Visible());
    ASSERT_EQ(target->ScanPopup().ListIndex(), 0) << "strip reading";
    const std::vector<cvx::profiling::LabColor> chart = Chart();
    const auto columns = static_cast<std::size_t>(target->GetCols());
    ASSERT_EQ(columns, 15u);
    auto triggering = [] { return sim::AutoTrigger().at(0) == 1; };

    for (std::size_t i = 0; i < 6; ++i) {
        MeasurePatch(i, chart);
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_TRUE(target->fInStrip);
    EXPECT_TRUE(triggering());
    Settle(2100);
    EXPECT_FALSE(target->fInStrip) << "the stopped strip ended";
    EXPECT_FALSE(triggering());
    EXPECT_EQ(target->fMeasIndex, 0) << "the row starts again";
    EXPECT_EQ(target->PromptText().Text(), "Ready to Strip Measure Line 1, starting with Patch A");

    std::vector<std::string> said;
    for (std::size_t i = 0; i < chart.size(); ++i) {
        if (i + 1 == chart.size()) AnswerAlerts(said);  // every patch measured
        MeasurePatch(i, chart);
        ASSERT_FALSE(HasFatalFailure());
        const bool rowEnd = (i + 1) % columns == 0;
        ASSERT_EQ(target->fInStrip, !rowEnd) << "patch " << i;
        ASSERT_EQ(triggering(), !rowEnd) << "patch " << i;
        if (i == 7 * columns + 4) SavePicture(*target, "road_strips_5_measuring.png");
    }
    EXPECT_EQ(said.size(), 1u);
    EXPECT_TRUE(target->fAllMeasurementsCompleted);
    CloseMeasuringWindow("road_strips_5_review.png");
    ASSERT_FALSE(HasFatalFailure());

    for (int step = 0; step < 2 && W().fPage != cvx::wizard::kProofView; ++step) Next();
    ASSERT_EQ(W().fPage, cvx::wizard::kProofView);
    Next();
    SaveProfile("Baryta strips road");
    ASSERT_EQ(W().fPage, cvx::wizard::kProcessComplete);
    ExpectProfile("Baryta strips road");
}

// What the X server says of the program's top-level windows, asked on a
// connection of the test's own.
class XServerView {
public:
    XServerView() : fConnection(xcb_connect(nullptr, nullptr)) {}
    ~XServerView() { xcb_disconnect(fConnection); }
    bool Connected() const { return xcb_connection_has_error(fConnection) == 0; }
    // The windows on the root from bottom to top.
    std::vector<xcb_window_t> Stacking() {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(fConnection)).data->root;
        std::vector<xcb_window_t> order;
        if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(fConnection, xcb_query_tree(fConnection, root), nullptr)) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            order.assign(children, children + xcb_query_tree_children_length(tree));
            std::free(tree);
        }
        return order;
    }
    xcb_window_t Focus() {
        xcb_window_t focus = 0;
        if (xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(fConnection, xcb_get_input_focus(fConnection), nullptr)) {
            focus = r->focus;
            std::free(r);
        }
        return focus;
    }
    // The window the window system keeps `window` in front of (0: none).
    xcb_window_t TransientFor(xcb_window_t window) {
        xcb_window_t owner = 0;
        const auto cookie = xcb_get_property(fConnection, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
        if (xcb_get_property_reply_t* r = xcb_get_property_reply(fConnection, cookie, nullptr)) {
            if (xcb_get_property_value_length(r) >= 4) owner = *static_cast<xcb_window_t*>(xcb_get_property_value(r));
            std::free(r);
        }
        return owner;
    }

private:
    xcb_connection_t* fConnection;
};

// Tools > Delete with the wizard on its file page, on a server without a
// window manager: the delete refreshes page 6, whose new chart preview brings
// the wizard forward. The dialog, still open, stays in front of the wizard,
// keeps the keyboard and belongs to the wizard's window.
TEST_F(WholeRoadTest, AFileDeletedFromTheFilePageLeavesTheOpenDeleteDialogInFrontOfTheWizard) {
    XServerView server;
    ASSERT_TRUE(server.Connected());
    StartWithStoredFile("Baryta 3880");
    ASSERT_FALSE(HasFatalFailure());
    // A second file, so that page 6 shows a chart again after the delete.
    const fs::path stored = fs::directory_iterator(W().fXMLUserFolder)->path();
    fs::copy_file(stored, W().fXMLUserFolder / ("Copy of " + stored.filename().string()));
    Picture("tools_delete_0_file_page.png");
    const auto before = std::distance(fs::directory_iterator(W().fXMLUserFolder), fs::directory_iterator());
    std::vector<std::string> said;
    bool answered = false;
    script.Answer([&](cvx::fw::Window& window) {
        auto* dialog = dynamic_cast<DeleteDialog*>(&window);
        ASSERT_NE(dialog, nullptr);
        AnswerAlerts(said);  // the confirmation, with OK
        cvx::fw::Dispatch([&] { QTest::mouseClick(&dialog->DeleteButton(), Qt::LeftButton); });
        WaitForServer(40);
        answered = true;
        const std::vector<xcb_window_t> stacking = server.Stacking();
        const auto dialogAt = std::find(stacking.begin(), stacking.end(), dialog->winId());
        const auto wizardAt = std::find(stacking.begin(), stacking.end(), W().winId());
        EXPECT_TRUE(dialogAt != stacking.end() && wizardAt != stacking.end() && dialogAt > wizardAt)
            << "the Delete dialog is in front of the wizard";
        EXPECT_EQ(server.Focus(), dialog->winId()) << "the Delete dialog keeps the keyboard";
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        ASSERT_NE(dialog->windowHandle(), nullptr);
        EXPECT_EQ(dialog->windowHandle()->transientParent(), W().windowHandle());
        EXPECT_EQ(server.TransientFor(dialog->winId()), W().winId());
        SaveScreen("tools_delete_1_after_delete.png");
        cvx::fw::Dispatch([&] { QTest::mouseClick(&dialog->FinishedButton(), Qt::LeftButton); });
    });
    cvx::fw::Dispatch([] { cvx::tools::RunToolsCommand("ToolsDelete"); });
    EXPECT_TRUE(answered);
    EXPECT_EQ(said.size(), 1u) << "the confirmation";
    EXPECT_EQ(std::distance(fs::directory_iterator(W().fXMLUserFolder), fs::directory_iterator()) + 1, before);
    EXPECT_EQ(W().fPage, cvx::wizard::kSelectMeasurementFile);
    EXPECT_TRUE(W().fRBProfiler->fHasAllMeasurements) << "page 6 shows the file left";
}

// Tools > Average and Tools > Export: the name prompt that OK opens stands
// clear of the tool dialog, whose own buttons it would otherwise half cover.
TEST_F(WholeRoadTest, TheToolsNamePromptStandsClearOfItsToolDialog) {
    StartWithStoredFile("Baryta 3880");
    ASSERT_FALSE(HasFatalFailure());
    struct Tool {
        const char* command;
        const char* picture;
    };
    for (const Tool tool : {Tool{"ToolsAverage", "tools_average_prompt.png"}, Tool{"ToolsExport", "tools_export_prompt.png"}}) {
        SCOPED_TRACE(tool.command);
        bool prompted = false;
        script.Answer([&](cvx::fw::Window& dialog) {
            script.Answer([&](cvx::fw::Window& prompt) {
                ASSERT_NE(dynamic_cast<TextPromptWindowModal*>(&prompt), nullptr);
                WaitForServer(30);
                prompted = true;
                EXPECT_FALSE(prompt.frameGeometry().intersects(dialog.frameGeometry()))
                    << "the prompt " << prompt.frameGeometry().y() << " to " << prompt.frameGeometry().bottom()
                    << ", the dialog " << dialog.frameGeometry().y() << " to " << dialog.frameGeometry().bottom();
                EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(prompt.frameGeometry()));
                EXPECT_EQ(prompt.windowHandle()->transientParent(), dialog.windowHandle());
                SaveScreen(tool.picture);
                auto& text = dynamic_cast<TextPromptWindowModal&>(prompt);
                cvx::fw::Dispatch([&] { QTest::mouseClick(&text.CancelButton(), Qt::LeftButton); });
            });
            auto& ok = dynamic_cast<cvx::fw::PushButton&>(*dialog.ControlByName("OKButton"));
            auto& cancel = dynamic_cast<cvx::fw::PushButton&>(*dialog.ControlByName("CancelButton"));
            cvx::fw::Dispatch([&] { QTest::mouseClick(&ok, Qt::LeftButton); });
            EXPECT_TRUE(dialog.isVisible()) << "a cancelled prompt leaves the dialog open";
            cvx::fw::Dispatch([&] { QTest::mouseClick(&cancel, Qt::LeftButton); });
        });
        cvx::fw::Dispatch([&] { cvx::tools::RunToolsCommand(tool.command); });
        EXPECT_TRUE(prompted);
    }
}

// The instrument pulled out of its socket in the middle of the chart: the
// measurement file keeps every reading taken before, the rest unmeasured.
TEST_F(WholeRoadTest, AnInstrumentUnpluggedWhileMeasuringLeavesEveryEarlierReadingInTheFile) {
    RoadToMeasuring("Unplugged");
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<cvx::profiling::LabColor> chart = Chart();
    const std::size_t taken = 40;
    for (std::size_t i = 0; i < taken; ++i) {
        MeasurePatch(i, chart);
        ASSERT_FALSE(HasFatalFailure());
    }
    sim::Unplug();
    SetReading(chart[taken]);
    EXPECT_FALSE(PressInstrumentButton([&] { return target->fMeasIndex != static_cast<std::int64_t>(taken); }))
        << "no reading comes from an unplugged instrument";
    cvx::fw::Dispatch([&] { target->close(); });
    Settle();
    const std::vector<cvx::profiling::LabColor> file = ReadMeasurements(W().fXMLUserFolder / "Unplugged.xml");
    ASSERT_EQ(file.size(), chart.size());
    for (std::size_t i = 0; i < file.size(); ++i) {
        const cvx::profiling::LabColor want = i < taken ? chart[i] : cvx::profiling::LabColor(100, 0, 0);
        ASSERT_NEAR(file[i].L, want.L, 0.01) << "patch " << i;
        ASSERT_NEAR(file[i].a, want.a, 0.01) << "patch " << i;
        ASSERT_NEAR(file[i].b, want.b, 0.01) << "patch " << i;
    }
    EXPECT_FALSE(W().fNextEnabled) << "an incomplete chart builds no profile";
}

// A file standing where the colour-profile folder belongs: saving is refused
// with the message and the page keeps the name; once the file is gone the
// same name saves.
TEST_F(WholeRoadTest, AProfileFolderThatCannotBeMadeRefusesTheSaveAndLosesNothing) {
    StartWithStoredFile("Blocked");
    ASSERT_FALSE(HasFatalFailure());
    std::ofstream(IccFolder(), std::ios::binary) << "not a folder";
    // The proof view's build already finds no folder to take the profile
    // and says so; the save says it again.
    std::vector<std::string> said;
    AnswerAlerts(said);
    Next();
    ASSERT_EQ(W().fPage, cvx::wizard::kProofView);
    Next();
    AnswerAlerts(said);
    SaveProfile("Blocked road");
    EXPECT_EQ(said, std::vector<std::string>(2, NVK_21_Strings::kProfilingErrBadName()));
    EXPECT_EQ(W().fPage, cvx::wizard::kSaveProfile);
    EXPECT_EQ(W().PNameAndSaveText().Text(), "Blocked road");
    Picture("road_blocked_9_save.png");
    EXPECT_TRUE(fs::is_regular_file(W().fXMLUserFolder / "Blocked.xml"));

    fs::remove(IccFolder());
    Push(W().PNameAndSaveButton());
    ASSERT_EQ(W().fPage, cvx::wizard::kProcessComplete);
    ExpectProfile("Blocked road");
}

// The program killed while it measures. This test program runs again as a
// second process that measures the printed chart patch by patch and tells,
// line by line, the measurement file and each reading taken; once it has
// told `kTaken`, it is killed at once, in the middle of its next reading or
// rewrite. The file is whole and holds every reading told.
TEST_F(WholeRoadTest, AProgramKilledWhileMeasuringLeavesEveryReadingTakenInTheFile) {
    constexpr std::size_t kTaken = 60;
    QTemporaryDir childTemp;
    ASSERT_TRUE(childTemp.isValid());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), childTemp.path());  // what the killed program leaves goes with it
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=WholeRoadTest.DISABLED_MeasuresUntilKilled")});
    ASSERT_TRUE(child.waitForStarted());

    fs::path file;
    std::size_t told = 0;
    std::string output;
    while (told < kTaken && child.state() == QProcess::Running) {
        if (!child.canReadLine() && !child.waitForReadyRead(240000)) break;
        while (child.canReadLine()) {
            const std::string line = child.readLine().trimmed().toStdString();
            output += line + "\n";
            if (line.rfind("file ", 0) == 0) file = line.substr(5);
            if (line.rfind("taken ", 0) == 0) told = std::stoul(line.substr(6));
        }
    }
    ASSERT_EQ(told, kTaken) << "the measuring process stopped early:\n"
                            << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    const std::vector<cvx::profiling::LabColor> chart = Chart();
    const std::vector<cvx::profiling::LabColor> read = ReadMeasurements(file);
    ASSERT_EQ(read.size(), chart.size()) << "the file is whole: " << file;
    const cvx::profiling::LabColor unmeasured(100, 0, 0);
    for (std::size_t i = 0; i < read.size(); ++i) {
        // The reading under way when the program died may have reached the file.
        const bool taken = i < kTaken || (i == kTaken && std::abs(read[i].L - chart[i].L) < 0.01);
        const cvx::profiling::LabColor want = taken ? chart[i] : unmeasured;
        ASSERT_NEAR(read[i].L, want.L, 0.01) << "patch " << i;
        ASSERT_NEAR(read[i].a, want.a, 0.01) << "patch " << i;
        ASSERT_NEAR(read[i].b, want.b, 0.01) << "patch " << i;
    }
}

// SIGTERM from another process while the save page's build runs: the second
// process, this test program again, says when its engine is building and
// waits for the signal; the build ends, then the run, with status 0, no
// temporary profile and no saved profile left behind.
TEST_F(WholeRoadTest, ASigtermDuringTheSaveBuildEndsTheRunCleanly) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=WholeRoadTest.DISABLED_SavesUntilTerminated")});
    ASSERT_TRUE(child.waitForStarted());
    std::string output;
    bool building = false;
    while (!building && child.state() == QProcess::Running) {
        if (!child.canReadLine() && !child.waitForReadyRead(120000)) break;
        while (child.canReadLine()) {
            const std::string line = child.readLine().trimmed().toStdString();
            output += line + "\n";
            building = building || line == "building";
        }
    }
    ASSERT_TRUE(building) << output;
    ::kill(static_cast<pid_t>(child.processId()), SIGTERM);
    child.write("sent\n");
    ASSERT_TRUE(child.waitForFinished(120000));
    output += child.readAllStandardOutput().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

// The second process of the SIGTERM road.
TEST_F(WholeRoadTest, DISABLED_SavesUntilTerminated) {
    cvx::core::QuitOnTerminationSignals();
    StartWithStoredFile("Baryta 3880");
    ASSERT_FALSE(HasFatalFailure());
    Next();
    ASSERT_EQ(W().fPage, cvx::wizard::kProofView);
    Next();
    ASSERT_EQ(W().fPage, cvx::wizard::kSaveProfile);
    const std::string temp = app.fTempProfileName + ".icc";
    ASSERT_TRUE(fs::exists(IccFolder() / temp));
    // Once the engine builds: tell the first process, wait for its signal.
    QTimer watch;
    watch.setInterval(1);
    bool signalled = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!W().IsBuilding()) return;
        watch.stop();
        std::cout << "building" << std::endl;
        std::string word;
        std::getline(std::cin, word);
        signalled = word == "sent";
    });
    watch.start();
    Type(W().PNameAndSaveText(), "Baryta 3880 road");
    cvx::fw::Dispatch([&] { W().PNameAndSaveButton().Push(); });
    EXPECT_TRUE(signalled);
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_EQ(app.ExitCode(), 0);
    EXPECT_FALSE(fs::exists(IccFolder() / temp)) << "the temporary profile went";
    EXPECT_FALSE(fs::exists(IccFolder() / "Baryta 3880 road.icc")) << "nothing was saved";
    std::vector<std::string> left;
    for (const auto& item : fs::directory_iterator(IccFolder())) left.push_back(item.path().filename());
    EXPECT_TRUE(left.empty()) << left.front();
}

// The measuring process of the killed-program road; runs only when that road
// asks for it.
TEST_F(WholeRoadTest, DISABLED_MeasuresUntilKilled) {
    RoadToMeasuring("Killed");
    ASSERT_FALSE(HasFatalFailure());
    std::cout << "file " << (W().fXMLUserFolder / "Killed.xml").string() << std::endl;
    const std::vector<cvx::profiling::LabColor> chart = Chart();
    std::vector<std::string> said;
    for (std::size_t i = 0; i < chart.size(); ++i) {
        if (i + 1 == chart.size()) AnswerAlerts(said);
        MeasurePatch(i, chart);
        ASSERT_FALSE(HasFatalFailure());
        Settle(150);  // past the rewrite that follows a reading
        std::cout << "taken " << i + 1 << std::endl;
    }
    for (;;) QThread::sleep(1);
}

}  // namespace
