// Files whose names have the longest length a folder takes (255 bytes), as
// the name rules leave them: each writer puts the file under that very name,
// it reads back, a rewrite replaces it, and nothing else is left beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "FakeDataFileHost.h"
#include "Localisation.h"
#include "MeasurementDataFile.h"
#include "PresetsFile.h"
#include "TestSupport.h"
#include "TextLineReader.h"
#include "XMLInfo.h"

namespace cvx::datafiles {
namespace {

using testing::FakeApplication;
using testing::FakeWizard;
using testing::ReadBytes;
using testing::TempFolder;

// 251 letters plus ".xml" make 255 bytes, the longest name a folder entry takes. SetUp checks this
// length.
std::string LongestName(char letter) { return std::string(251, letter) + ".xml"; }

class LongName : public ::testing::Test {
protected:
    void SetUp() override {
        cvx::text::SetActiveLocalisation(
            cvx::text::Localisation::FromText("NVK_21_Strings.kCopyright=Copyright (c) Test\n"));
        ASSERT_EQ(LongestName('x').size(), 255u);
    }
    void TearDown() override { cvx::text::SetActiveLocalisation({}); }

    // Lists every entry of a folder, so a test can prove that no temporary or backup file remains
    // beside the target. The order is unspecified, which does not matter for a single entry.
    std::vector<std::string> Names(const std::filesystem::path& dir) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
        return names;
    }

    TempFolder folder;
    FakeApplication app;
};

TEST_F(LongName, AMeasurementFileIsWrittenRewrittenAndReadBack) {
    const std::filesystem::path file = folder.Path() / LongestName('m');
    std::vector<LabColor> labs = {{50.0f, 1.0f, -2.0f}, {20.5f, -30.25f, 40.0f}};
    XMLInfo record(app);
    // A false result is the success case here, as the ASSERT_FALSE checks show.
    ASSERT_FALSE(WriteMeasurementDataFile(file, record, labs, false));
    // Measuring rewrites the file after every reading.
    labs.emplace_back(90.0f, 0.5f, 3.0f);
    // The second write has three patches, so a successful read of three proves that the rewrite
    // replaced the two-patch file under the same name.
    ASSERT_FALSE(WriteMeasurementDataFile(file, record, labs, false));

    std::ifstream in(file, std::ios::binary);
    TextLineReader reader(in);
    XMLInfo back(app);
    ASSERT_EQ(back.ReadHeaderFromFile(reader, false), 3);
    // The patch count comes from the header just read.
    const auto read = ReadPatchLines(back, reader, back.fXMLNumPatches);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), labs.size());
    for (std::size_t i = 0; i < labs.size(); ++i) {
        // Patch values are stored in hundredths, so rounding changes a value by at most 0.005. The
        // tolerance of 0.0051 allows that plus float error.
        EXPECT_NEAR((*read)[i].L, labs[i].L, 0.0051) << i;
        EXPECT_NEAR((*read)[i].a, labs[i].a, 0.0051) << i;
        EXPECT_NEAR((*read)[i].b, labs[i].b, 0.0051) << i;
    }
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{LongestName('m')});
}

TEST_F(LongName, APresetIsSavedAndLoadsBack) {
    const std::filesystem::path file = folder.Path() / LongestName('p');
    // The state is saved first, and then every slider is set to 7. A load that does nothing would
    // leave the 7s and fail the comparisons.
    ASSERT_FALSE(SavePresetsFile(app, file));
    const FakeWizard saved = app.wizardWindow;
    app.wizardWindow.sliders.fill(7);
    app.wizardWindow.tintSliders.fill(7);

    ASSERT_TRUE(LoadPresetsFile(app, file));
    EXPECT_EQ(app.wizardWindow.sliders, saved.sliders);
    EXPECT_EQ(app.wizardWindow.tintSliders, saved.tintSliders);
    // A load that succeeds raises no alert.
    EXPECT_TRUE(app.alerts.empty());
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{LongestName('p')});
}

// The plain write (profiles, exports) and the copy that takes a measurement
// file into the folder (opening, merging, averaging).
TEST_F(LongName, AWriteAndACopyKeepTheirNames) {
    const std::filesystem::path written = folder.Path() / LongestName('w');
    // The second write must fully replace the first under the same 255-byte name.
    ASSERT_FALSE(WriteFileAtomically(written, "first"));
    ASSERT_FALSE(WriteFileAtomically(written, "second"));
    EXPECT_EQ(ReadBytes(written), "second");

    // The copy goes into a subfolder of its own, so Names sees only the copy and not the source
    // beside it.
    const std::filesystem::path copies = folder.Path() / "copies";
    std::filesystem::create_directory(copies);
    const std::filesystem::path copy = copies / LongestName('c');
    ASSERT_FALSE(CopyFileAtomically(written, copy));
    EXPECT_EQ(ReadBytes(copy), "second");
    EXPECT_EQ(Names(copies), std::vector<std::string>{LongestName('c')});
}

}  // namespace
}  // namespace cvx::datafiles
