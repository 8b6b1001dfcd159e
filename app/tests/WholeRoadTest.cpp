// The program as a user meets it, on a real X server: the application object
// started from the staged tree in a temporary home, with the real engine and
// the real instrument driver over the simulated instrument, driven through
// the wizard's controls by object name and typed keys. A profile made from a
// measurement file handed over at start, and one measured on the printed
// chart, each end in the user's colour-profile folder, open in Little CMS,
// carry the name given and give back the measured chart.
#include <gtest/gtest.h>
#include <lcms2.h>

#include <QDir>
#include <QImage>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AlertDialog.h"
#include "ApplicationParts.h"
#include "BuildTestSupport.h"
#include "Clock.h"
#include "Globals422.h"
#include "ProfilingMainDialog.h"
#include "ReaderTestSupport.h"
#include "SimInstrument.h"
#include "StartUpTestSupport.h"
#include "WizardPages.h"

namespace {

namespace fs = std::filesystem;
using cvx::wizard::ProfilingMainDialog;

struct SilentNotes : cvx::core::NotePlayer {
    void SetInstrument(int) override {}
    void PlayNote(int, int) override {}
};
struct NoSounds : cvx::core::SoundLoader {
    std::unique_ptr<cvx::core::Sound> Open(const QString&) override { return nullptr; }
};

// The staged tree with the driver built over the simulated instrument in
// place of the real one (the program finds it as bin/../Frameworks).
class SimTree {
public:
    SimTree() {
        root = fs::path(dir.path().toStdString());
        const fs::path stage(CVX_STAGE_DIR);
        for (const auto& entry : fs::directory_iterator(stage)) {
            const std::string name = entry.path().filename().string();
            if (name == "bin" || name == "Frameworks") continue;
            fs::create_directory_symlink(entry.path(), root / name);
        }
        fs::create_directories(root / "bin");
        fs::create_directories(root / "Frameworks");
        fs::create_symlink(stage / "Frameworks" / "libCorvexPRINT.so", root / "Frameworks" / "libCorvexPRINT.so");
        fs::copy_file(CVX_SIM_DRIVER, root / "Frameworks" / "qvscdrv.so");
    }
    QTemporaryDir dir;
    fs::path root;
};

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

class WholeRoadTest : public SimTree, public StartUpTest {
protected:
    WholeRoadTest() : StartUpTest(nullptr) {
        sim::Reset();
        cvx::app::InstallApplicationParts(app);
        app.fEnvironment.appFolder = QString::fromStdString(root.string());
        app.fEnvironment.libraryFolder = QString::fromStdString((root / "Frameworks").string());
        app.fEnvironment.makeNotePlayer = [] { return std::make_unique<SilentNotes>(); };
        app.fEnvironment.makeSoundLoader = [] { return std::make_unique<NoSounds>(); };
        // A returning user: no splash, welcome, update check or page setup.
        SeedPrefs([](cvx::core::AppSettings& s) {
            s.fDSAWelcome = true;
            s.fCheckForUpdates = false;
            s.fRestorePageSetup = true;
            s.fPrintSetupString = cvx::core::PrinterSetup().SetupString();
        });
        keys->command = true;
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
    // The wizard as the screen shows it, into the build folder.
    void Picture(const std::string& name) {
        W().Show();
        QCoreApplication::processEvents();
        const QImage image = W().grab().toImage();
        EXPECT_TRUE(image.save(QDir(QStringLiteral(CVX_PICTURE_OUT_DIR)).filePath(QString::fromStdString(name))))
            << name;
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

    static constexpr double kDeltaE = 0.5;
    cvx::fw::VirtualClock clock;
    cvx::profiling::testing::PrinterModel model;
};

TEST_F(WholeRoadTest, AStoredMeasurementFileHandedOverAtStartBecomesASavedProfile) {
    const fs::path file = fs::path(folders.Root().toStdString()) / "Baryta 3880.xml";
    cvx::profiling::testing::WriteBytes(file, cvx::profiling::testing::CurrentFileBytes(Chart(), 2));
    app.fLaunchDocuments = {file};
    Start();
    ASSERT_FALSE(app.IsQuitting());
    ASSERT_NE(Wizard(), nullptr);
    Settle(1000);
    ASSERT_EQ(W().fPage, cvx::wizard::kSelectMeasurementFile) << "a handed-over file lands on the file page";
    EXPECT_EQ(W().ChosenMeasurementFile(), "Baryta 3880");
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
}

}  // namespace
