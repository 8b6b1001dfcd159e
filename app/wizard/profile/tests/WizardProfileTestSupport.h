#pragma once
// The wizard after a returning user's start-up in a temporary home, with a
// measurement file of the test printer loaded into its profiling job as the
// profile's source, and the user's colour-profile folder at hand.

#include <QDir>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BuildTestSupport.h"
#include "ReaderTestSupport.h"
#include "WizardTestSupport.h"

namespace cvx::wizard::testing {

class WizardProfileTest : public WizardTest {
protected:
    void SetUp() override {
        StartReturningUser();
        ASSERT_FALSE(HasFatalFailure());
    }

    std::filesystem::path IccFolder() const { return (folders.DataHome() + "/icc").toStdString(); }

    // The chart of `patchCount` patches measured on the test printer, saved
    // as `fileName` in the data folder and loaded as the source.
    void LoadSource(const std::string& fileName = "Glossy Paper.xml", std::int64_t patchCount = 225) {
        const std::filesystem::path file = W().fXMLUserFolder / fileName;
        cvx::profiling::testing::WriteBytes(
            file, cvx::profiling::testing::CurrentFileBytes(
                      cvx::profiling::testing::ChartMeasurements(model, patchCount), 5));
        ASSERT_TRUE(W().fRBProfiler->LoadMeasurementsFromFile(file, false, false));
        W().fRefWhiteLab = *W().fRBProfiler->RefWhiteLab();
        W().fRefBlackLab = *W().fRBProfiler->RefBlackLab();
        W().fGotSourceFile = true;
        W().fSourceFile = file;
        W().fSourceFileName = fileName;
    }

    void Show(int page) {
        cvx::fw::Dispatch([&] {
            W().fPage = page;
            W().fLastIncrement = -100;
            W().DoPage(page);
        });
    }

    // The next alert's text goes to `said`; it is answered OK, or Cancel.
    void AnswerAlertWith(std::string& said, bool cancel) {
        script.Answer([&said, cancel](cvx::fw::Window& w) {
            said = AlertMessage(w);
            auto* alert = dynamic_cast<AlertDialog*>(&w);
            ASSERT_NE(alert, nullptr);
            (cancel ? alert->CancelButton() : alert->OKButton()).Push();
        });
    }

    void SavePicture(const QString& name) {
        W().Show();
        const QImage image = W().grab().toImage();
        EXPECT_TRUE(image.save(QDir(QStringLiteral(CVX_PICTURE_OUT_DIR)).filePath(name))) << name.toStdString();
    }

    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The files of a folder, by name.
    static std::vector<std::string> Names(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& item : std::filesystem::directory_iterator(folder, ec))
            names.push_back(item.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    static void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    cvx::profiling::testing::PrinterModel model;
};

}  // namespace cvx::wizard::testing
