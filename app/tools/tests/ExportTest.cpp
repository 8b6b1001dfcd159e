/*
 * Tests the Export tool: the text line for one patch, a whole export of a 225-patch file as Lab
 * and as density, and the codes and alerts of exports that fail. Lines hold tab-separated values
 * formatted with the patterns "###.00" and "-###.00", whose output drops a leading zero (0.5 gives
 * ".50"). The patch position comes first when line numbers are chosen.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>

#include "ColourState.h"
#include "ExportDialog.h"
#include "MeasurementTextExport.h"
#include "NumberText.h"
#include "ToolCommands.h"
#include "ToolsTestSupport.h"

namespace cvx::tools::testing {
namespace {

// Each case holds one patch, its position, the export choice and the expected line.
struct LineCase {
    LabColor lab;
    std::int64_t position;
    ExportChoice choice;
    const char* line;
};

TEST(ExportLine, LabAndDensityLinesKeepTheirColumns) {
    // As the rows show, the choice's first flag picks density and the second adds the position
    // column. L* 50 gives .73 and L* 8 gives 2.05. An L* above 100 gives a small negative density
    // (-.01 at 101), and at 0 and below the same 5.00 is written.
    const LineCase cases[] = {
        {{95.12f, -0.34f, 2.1f}, 2, {false, false}, "95.12\t-.34\t2.10"},
        {{95.12f, -0.34f, 2.1f}, 2, {false, true}, "2\t95.12\t-.34\t2.10"},
        {{0.5f, -12.5f, 0.0f}, 0, {false, false}, ".50\t-12.50\t.00"},
        {{50.0f, 0, 0}, 0, {true, false}, ".73"},
        {{5.0f, 0, 0}, 7, {true, true}, "7\t2.26"},
        {{8.0f, 0, 0}, 0, {true, false}, "2.05"},
        {{101.0f, 0, 0}, 0, {true, false}, "-.01"},
        // No finite density exists at L* 0: the largest one is written.
        {{0.0f, 0, 0}, 0, {true, false}, "5.00"},
        {{-3.0f, 0, 0}, 1, {true, true}, "1\t5.00"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(ExportLine(c.lab, c.position, c.choice), c.line) << c.line;
    }
}

TEST_F(ToolsTest, TheExportOfA225PatchFileHoldsEveryValueLineByLine) {
    // The extreme values go in the first and last patches.
    std::vector<LabColor> values = Ramp(225);
    values[0] = {0.0f, 0.5f, -0.5f};
    values[224] = {100.0f, -127.5f, 127.49f};
    const std::filesystem::path file = WriteFile("Glossy Photo Paper.xml", values);
    // The expected lines come from the values as the file reads back, so the export is compared
    // with what the file holds.
    const std::vector<LabColor> stored = ReadValues(file);

    // The dialog runs twice in one test, first for Lab with line numbers, then for density.
    for (const bool density : {false, true}) {
        SCOPED_TRACE(density ? "Density" : "Lab");
        std::string proposed;
        AnswerDialog<ExportDialog>([&](ExportDialog& d) {
            if (density) {
                // A click on the text beside a control sets that control.
                QTest::mouseClick(&d.DensityText(), Qt::LeftButton);
                EXPECT_TRUE(d.DensityRadio().Value());
            } else {
                QTest::mouseClick(&d.LabText(), Qt::LeftButton);
                QTest::mouseClick(&d.LineNumbersText(), Qt::LeftButton);
                EXPECT_TRUE(d.LineNumbersBox().Value());
            }
            d.OKButton().Push();
        });
        // Lab keeps the proposed name. Density types a name without an extension, which gets
        // ".txt".
        AnswerPrompt(&proposed, density ? "densities" : "");
        RunToolsCommand("ToolsExport");
        const std::string name = density ? "densities.txt" : "Glossy Photo Paper_ex.txt";
        EXPECT_EQ(proposed, "Glossy Photo Paper_ex.txt");
        EXPECT_EQ(app.fSettings.fLastExportName, name);
        // fExportType stores the kind: 0 for Lab, 1 for density.
        EXPECT_EQ(app.fSettings.fExportType, density ? 1 : 0);

        const std::string text = Slurp(ExportFolder() / name);
        ASSERT_FALSE(text.empty());
        // The last line also ends with a newline.
        EXPECT_EQ(text.back(), '\n');
        const std::vector<std::string> lines = Lines(ExportFolder() / name);
        ASSERT_EQ(lines.size(), 225u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const LabColor& v = stored[i];
            std::string expected;
            if (density) {
                const double d = cvx::colour::ColourState::LToDensity(v.L);
                ASSERT_TRUE(std::isfinite(d));
                expected = cvx::datafiles::FormatWithPattern(d, "-###.00");
            } else {
                // Lab lines count positions from 0. L uses "###.00", while a and b use "-###.00".
                expected = std::to_string(i) + "\t" + cvx::datafiles::FormatWithPattern(v.L, "###.00") + "\t" +
                           cvx::datafiles::FormatWithPattern(v.a, "-###.00") + "\t" +
                           cvx::datafiles::FormatWithPattern(v.b, "-###.00");
            }
            EXPECT_EQ(lines[i], expected) << "line " << i;
        }
        // Patch 0 is at L* 0: its density line is 5.00, and its Lab line drops the leading zeros.
        EXPECT_EQ(lines[0], density ? "5.00" : "0\t.00\t.50\t-.50");
    }
    // The export loads the file into the wizard's job.
    EXPECT_EQ(wizard->ProfilingJob()->GetNumLabColors(), 225) << "the wizard's job holds the exported file";
}

TEST_F(ToolsTest, FailedExportsLeaveAnOlderExportAsItWas) {
    const std::filesystem::path older = ExportFolder() / "values.txt";
    std::ofstream(older) << "older\n";
    auto& job = *wizard->ProfilingJob();
    // These are direct calls with the default choice. A missing source returns kExportFileMissing.
    EXPECT_EQ(ExportMeasurementValues(job, Folder() / "gone.xml", ExportFolder(), "values", {}), kExportFileMissing);
    std::ofstream(Folder() / "Broken.xml") << "not a measurement file\n";
    // The reader's alert for the broken file is answered with OK.
    script.Answer([](cvx::fw::Window& w) { dynamic_cast<AlertDialog&>(w).OKButton().Push(); });
    EXPECT_EQ(ExportMeasurementValues(job, Folder() / "Broken.xml", ExportFolder(), "values", {}), kExportNotRead);
    const std::filesystem::path good = WriteFile("Good.xml", Ramp(125));
    // A name that reaches out of the export folder is not written, nothing lands in the parent
    // folder, and the older export stays.
    EXPECT_EQ(ExportMeasurementValues(job, good, ExportFolder(), "../escape", {}), kExportNotWritten);
    EXPECT_FALSE(std::filesystem::exists(ExportFolder().parent_path() / "escape.txt"));
    EXPECT_EQ(Slurp(older), "older\n");
    // ".TXT" counts as the extension whatever its case, so no further ".txt" is appended.
    EXPECT_EQ(ExportMeasurementValues(job, good, ExportFolder(), "values.TXT", {}), kExportWritten);
    EXPECT_EQ(Lines(ExportFolder() / "values.TXT").size(), 125u);
}

// Each refused export after the name was confirmed: the reader's alert
// where it has one, then the code with the kind and the name; an older
// export of that name is kept and no setting is stored.
TEST_F(ToolsTest, EachRefusedExportAlertsItsCodeAndKeepsTheOlderExport) {
    // An older export carries the proposed name, so every case first meets the replace question.
    const std::filesystem::path older = ExportFolder() / "Going_ex.txt";
    const std::string replace = ReplaceQuestion("Going_ex.txt");
    const RefusalCase cases[] = {
        {kExportNotRead, [&] { CutBeforePatches(Folder() / "Going.xml"); },
         {replace, ReadingAlert("Going.xml"), "Unexpected error -2 while exporting Lab values to file Going_ex.txt!"}},
        {kExportNoPatches, [&] { wizard->fJob = std::make_unique<NoPatchJob>(); },
         {replace, "Unexpected error -3 while exporting Lab values to file Going_ex.txt!"}},
        {kExportNotWritten,
         [&] {
             std::filesystem::remove(older);
             // The older export becomes a folder, so the write fails and its text is not compared
             // afterwards.
             std::filesystem::create_directory(older);
         },
         {replace, "Unexpected error -4 while exporting Lab values to file Going_ex.txt!"}},
    };
    app.fSettings.fLastExportName = "ExportedValues.txt";
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.code);
        WriteFile("Going.xml", Ramp(125));
        std::ofstream(older) << "older\n";
        // Clears the job that the previous case may have set. The no-patch case sets its own.
        wizard->fJob.reset();
        AnswerDialog<ExportDialog>([&](ExportDialog& d) {
            EXPECT_TRUE(d.LabRadio().Value());
            c.provoke();
            d.OKButton().Push();
        });
        // Answering the prompt with an empty text keeps the proposal Going_ex.txt.
        EXPECT_EQ(AlertsAfterPrompt("", c.alerts.size(), [] { RunToolsCommand("ToolsExport"); }), c.alerts);
        if (c.code != kExportNotWritten) {
            EXPECT_EQ(Slurp(older), "older\n");
        }
        EXPECT_EQ(app.fSettings.fLastExportName, "ExportedValues.txt");
    }
}

// The file is removed after the dialog listed it. OK then fails with -1, and the alert names the
// kind and the file.
TEST_F(ToolsTest, AFailedExportAlertsTheKindAndTheName) {
    const std::filesystem::path file = WriteFile("Going.xml", Ramp(125));
    app.fSettings.fLastExportName = "ExportedValues.txt";
    std::string message;
    AnswerDialog<ExportDialog>([&](ExportDialog& d) {
        EXPECT_TRUE(d.LabRadio().Value());
        std::filesystem::remove(file);
        d.OKButton().Push();
    });
    AnswerPrompt(nullptr, "");
    AnswerAlert(&message);
    RunToolsCommand("ToolsExport");
    EXPECT_EQ(message, "Unexpected error -1 while exporting Lab values to file Going_ex.txt!");
    EXPECT_EQ(app.fSettings.fLastExportName, "ExportedValues.txt");
}

}  // namespace
}  // namespace cvx::tools::testing
