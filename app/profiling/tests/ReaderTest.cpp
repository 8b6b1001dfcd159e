// The profiling job's reader of measurement data files: the twelve patch
// counts and their layouts, failed reads, unmeasured patches, the value forms
// and the in-place conversion of files of version 1.0.1.
#include <QLocale>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <locale>

#include "FileSizeLimit.h"
#include "Profiler.h"
#include "ProfilingTestSupport.h"
#include "ReaderTestSupport.h"

namespace cvx::profiling::testing {
namespace {

using cvx::datafiles::testing::ReadBytes;
using cvx::datafiles::testing::SplitLines;
using cvx::datafiles::testing::TempFolder;

// Start of the alert for a file whose count is outside the twelve or whose patch value is not a
// finite number; the message names the file by its base name in quotes, as "odd.xml" shows below,
// not by its full path.
const std::string kReadError = "There was an unexpected error while reading measurement data. Please check ";

// Adds to ProfilingTest a per-test folder and a helper that writes file contents into it.
class ReaderTest : public ProfilingTest {
protected:
    // Returns the full path of `name` inside the test's folder; WriteBytes opens the file with a
    // plain std::ofstream, which truncates, so writing the same name again replaces the earlier
    // contents.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = folder.Path() / name;
        WriteBytes(file, bytes);
        return file;
    }
    TempFolder folder;
};

// One expected outcome per accepted patch count: the extra-patch flags, the grid numbers and the
// index of each reference patch, with -1 where the reader reports no such patch for that count.
struct LayoutCase {
    std::int64_t count;
    bool ez, grays, has75, has25, has125;
    // When false, the read must leave the three use flags exactly as SetExtraPatches set them
    // before the read (25 off, 75 on, grays off).
    bool setsUseFlags;
    std::int64_t resolution, across, down;
    std::int64_t black, white, gray, blue, green, cyan, red, magenta, yellow;
};

// The twelve counts the reader accepts, in rising order; several share one layout, for example 240
// and 480 (black 10, white 109) or 729 and 967 (black 0, white 728).
constexpr LayoutCase kLayouts[] = {
    {125, false, false, false, false, true, true, 5, 3, 2, 0, 124, 42, 4, 60, 64, 80, 84, 140},
    {150, false, false, false, true, true, true, 5, 3, 2, 0, 144, 42, 4, 60, 64, 80, 84, 140},
    {224, false, false, false, false, false, false, 0, 1, 1, 0, 33, 16, -1, -1, -1, -1, -1, -1},
    {225, false, false, true, true, true, true, 5, 3, 3, 0, 144, 42, 4, 60, 64, 80, 84, 140},
    {238, false, false, false, false, false, false, 0, 1, 1, 0, 33, 16, -1, -1, -1, -1, -1, -1},
    {240, true, false, true, true, true, true, 5, 3, 3, 10, 109, 152, 14, 50, 54, 65, 69, 105},
    {463, false, true, true, true, true, true, 5, 3, 3, 0, 144, 42, 4, 60, 64, 80, 84, 140},
    {480, true, true, true, true, true, true, 5, 3, 3, 10, 109, 152, 14, 50, 54, 65, 69, 105},
    {729, false, false, false, false, false, false, 9, 3, 3, 0, 728, 364, 8, 216, 224, 504, 512, 720},
    {756, true, false, false, false, false, false, 9, 3, 3, 27, 755, 391, 35, 99, 107, 675, 683, 747},
    {967, false, false, false, false, false, false, 9, 3, 3, 0, 728, 364, 8, 216, 224, 504, 512, 720},
    {996, true, true, false, false, false, false, 9, 3, 3, 27, 755, 391, 35, 99, 107, 675, 683, 747},
};

TEST_F(ReaderTest, EachOfTheTwelveCountsHasItsLayout) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.count);
        // Every patch has its own value, so the two planted values below show which indices the
        // reader took as white and black.
        std::vector<LabColor> labs = DistinctPatches(c.count);
        labs[static_cast<std::size_t>(c.white)] = LabColor(96.5f, 0.25f, -1.5f);
        labs[static_cast<std::size_t>(c.black)] = LabColor(2.75f, 0.5f, 0.75f);
        // Template 9 differs from the writer's default of 5, so the fXMLTemplate check shows the
        // number was read from the file.
        const auto file = Write("layout.xml", CurrentFileBytes(labs, 9));

        // A job built with true is data-only: its colour list is expected to be all white rather
        // than converted colours.
        Profiler job(host, true);
        job.SetExtraPatches(false, true, false, false);  // to see whether the read sets them
        ASSERT_TRUE(job.LoadMeasurementsFromFile(file, false, false));
        EXPECT_EQ(job.fNumVals, c.count);
        EXPECT_EQ(job.fXMLTemplate, 9);
        EXPECT_EQ(job.fMeasDeviceName, "Ridezaz");
        EXPECT_EQ(job.fEZColors, c.ez);
        EXPECT_EQ(job.fHasGrays, c.grays);
        EXPECT_EQ(job.fHas75Extra, c.has75);
        EXPECT_EQ(job.fHas25Extra, c.has25);
        EXPECT_EQ(job.fHas125, c.has125);
        if (c.setsUseFlags) {
            EXPECT_EQ(job.fUse25Extra, c.has25);
            EXPECT_EQ(job.fUse75Extra, c.has75);
            EXPECT_EQ(job.fUseGraysExtra, c.grays);
        } else {
            EXPECT_FALSE(job.fUse25Extra);
            EXPECT_TRUE(job.fUse75Extra);
            EXPECT_FALSE(job.fUseGraysExtra);
        }
        // The twelve layout fields go into one array in the same order as LayoutCase, from
        // resolution to yellow, so that one std::equal compares them all; SCOPED_TRACE names the
        // failing count.
        const std::int64_t layout[] = {job.fResolution, job.fPlanesAcross, job.fPlanesDown, job.fBlackIndex,
                                       job.fWhiteIndex, job.fGray50Index,  job.fBlueIndex,    job.fGreenIndex,
                                       job.fCyanIndex,  job.fRedIndex,     job.fMagentaIndex, job.fYellowIndex};
        const std::int64_t expected[] = {c.resolution, c.across, c.down, c.black, c.white, c.gray,
                                         c.blue,       c.green,  c.cyan, c.red,   c.magenta, c.yellow};
        EXPECT_TRUE(std::equal(std::begin(layout), std::end(layout), std::begin(expected)));
        // An ASSERT failure inside the loop ends the whole test, not just this count.
        ASSERT_EQ(job.fLabArray.size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(*job.fMeasWhiteLab, LabColor(96.5f, 0.25f, -1.5f));
        EXPECT_EQ(*job.fMeasBlackLab, LabColor(2.75f, 0.5f, 0.75f));
        // After a successful read the reference white and black take the measured values.
        EXPECT_EQ(*job.RefWhiteLab(), *job.fMeasWhiteLab);
        EXPECT_EQ(*job.RefBlackLab(), *job.fMeasBlackLab);
        EXPECT_TRUE(job.fHasAllMeasurements);
        // -1 means the reader found no unmeasured patch.
        EXPECT_EQ(job.fFirstEmptySlot, -1);
        EXPECT_EQ(job.LabValues(), labs);
        EXPECT_EQ(job.fColorList, std::vector<PackedColor>(labs.size(), 0xFFFFFF)) << "a data-only job";
    }
    // All twelve reads succeed without showing a single alert.
    EXPECT_TRUE(host.files.alerts.empty());
}

TEST_F(ReaderTest, OtherCountsAndDamagedFilesFailAsTheyShould) {
    Profiler job(host, true);
    // A file that cannot be opened: false and nothing shown.
    EXPECT_FALSE(job.LoadMeasurementsFromFile(folder.Path() / "absent.xml", false, false));
    EXPECT_TRUE(host.files.alerts.empty());

    // A count outside the twelve.
    const auto odd = Write("odd.xml", CurrentFileBytes(DistinctPatches(126)));
    EXPECT_FALSE(job.LoadMeasurementsFromFile(odd, false, false));
    EXPECT_EQ(job.fNumVals, 126);
    ASSERT_EQ(host.files.alerts.size(), 1u);
    EXPECT_EQ(host.files.alerts[0], kReadError + "\"odd.xml\" to make sure it is not damaged.");

    // A cut file: the lists are N long, the patches read are in, the rest
    // empty and white; the reference colours keep their values.
    Profiler engineFree(host, true);
    engineFree.RefWhiteLab()->Assign(1, 2, 3);
    std::vector<LabColor> labs = DistinctPatches(125);
    std::vector<std::string> lines = SplitLines(CurrentFileBytes(labs));
    // Dropping the last three lines leaves patches 0 to 121, as the checks on entries 121 and 122
    // expect.
    lines.resize(lines.size() - 3);
    const auto cut = Write("cut.xml", cvx::datafiles::testing::JoinLines(lines));
    EXPECT_FALSE(engineFree.LoadMeasurementsFromFile(cut, false, false));
    EXPECT_EQ(engineFree.fNumVals, 125);
    ASSERT_EQ(engineFree.fLabArray.size(), 125u);
    EXPECT_EQ(*engineFree.fLabArray[121], labs[121]);
    EXPECT_EQ(*engineFree.fLabArray[122], LabColor());
    // Black is patch 0, which was read; white is patch 124, which was cut off.
    EXPECT_EQ(*engineFree.fMeasBlackLab, labs[0]);
    EXPECT_EQ(*engineFree.fMeasWhiteLab, LabColor()) << "its line was not read";
    EXPECT_EQ(*engineFree.RefWhiteLab(), LabColor(1, 2, 3));
    EXPECT_FALSE(engineFree.fHasAllMeasurements);
    EXPECT_EQ(engineFree.fColorList.size(), 125u);

    // A patch value that is no finite number marks the file as damaged.
    lines = SplitLines(CurrentFileBytes(labs));
    // Values are written in hundredths; the patch number 7 does not matter, since it is never
    // compared with the line's place, and `nan` sits in the a field.
    lines[40] = "<LabColor>7\tnan\t0\t0</LabColor>";
    EXPECT_FALSE(job.LoadMeasurementsFromFile(Write("nan.xml", cvx::datafiles::testing::JoinLines(lines)), false,
                                              false));
    // The alerts are never cleared in this test, so three means one each for odd.xml, cut.xml and
    // nan.xml; the file that could not be opened added none.
    EXPECT_EQ(host.files.alerts.size(), 3u);
}

TEST_F(ReaderTest, AFailedHeaderLeavesTheJobAsFarAsItWasRead) {
    // One damaged header line: its index, its replacement text, and the fNumVals the failed read
    // must leave behind.
    struct Case {
        const char* what;
        std::size_t line;
        std::string text;
        std::int64_t numVals;
    };
    // Line 0 is the file's first line, line 3 the patch count, line 4 the printer.
    const Case cases[] = {
        {"not a data file", 0, "<?xml version=\"1.0\"?>", 0},
        {"a bad version", 1, "<CurrentVersion>1.0.9</CurrentVersion>", 0},
        {"an element missing after the count", 4, "<Printr>R2400</Printr>", 125},
    };
    const std::vector<std::string> good = SplitLines(CurrentFileBytes(DistinctPatches(125)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = good;
        lines[c.line] = c.text;
        // Cleared for each case so that the exact single-alert check holds.
        host.files.alerts.clear();
        // A fresh job per case: a failure before the count line shows the job's starting state,
        // fNumVals 0 and a one-entry fLabArray.
        Profiler job(host, true);
        EXPECT_FALSE(job.LoadMeasurementsFromFile(Write("header.xml", cvx::datafiles::testing::JoinLines(lines)),
                                                  false, false));
        // The header reader's message is the one alert of the failure.
        EXPECT_EQ(host.files.alerts, std::vector<std::string>{"There was an error in reading from the data file."});
        EXPECT_EQ(job.fNumVals, c.numVals);
        EXPECT_FALSE(job.fHasAllMeasurements);
        EXPECT_EQ(job.fFirstEmptySlot, -1);
        if (c.numVals == 0) {
            EXPECT_EQ(job.fLabArray.size(), 1u) << "the lists are not touched";
            EXPECT_EQ(job.fResolution, 0);
        } else {
            // The layout is set from the count; the reading went on with the
            // line after the failing one, which is no patch line.
            EXPECT_TRUE(job.fHas125);
            EXPECT_EQ(job.fResolution, 5);
            EXPECT_EQ(job.fWhiteIndex, 124);
            // Every entry is still the default LabColor, and every colour is still 0xFFFFFF,
            // because no line after the failing one parses as a patch.
            EXPECT_EQ(job.LabValues(), std::vector<LabColor>(125, LabColor()));
            EXPECT_EQ(job.fColorList, std::vector<PackedColor>(125, 0xFFFFFF));
        }
    }
}

TEST_F(ReaderTest, UnmeasuredPatchesAndTheValueForms) {
    std::vector<LabColor> labs = DistinctPatches(150);
    // Two patches carry the unmeasured value (100, 0, 0); the reader reports the first of them, 5,
    // not 9.
    labs[5] = LabColor(100, 0, 0);
    labs[9] = LabColor(100, 0, 0);
    std::vector<std::string> lines = SplitLines(CurrentFileBytes(labs));
    // The patch number is not compared with the line's place; more lines
    // than the count are not read.
    const std::size_t first = lines.size() - 150;
    // Patch 11's line, labelled 12, with values in hundredths: 950, -120 and 305 read as 9.5, -1.2
    // and 3.05.
    lines[first + 11] = "<LabColor>12\t950\t-120\t305</LabColor>";
    // This line comes after the 150th patch, so it is ignored and the read still succeeds.
    lines.push_back("<LabColor>nonsense</LabColor>");
    Profiler job(host, true);
    // Unmeasured patches do not fail the read; they only clear fHasAllMeasurements.
    ASSERT_TRUE(job.LoadMeasurementsFromFile(Write("empty.xml", cvx::datafiles::testing::JoinLines(lines)), false,
                                             false));
    EXPECT_FALSE(job.fHasAllMeasurements);
    EXPECT_EQ(job.fFirstEmptySlot, 5);
    EXPECT_EQ(*job.fLabArray[11], LabColor(9.5f, -1.2f, 3.05f));

    // A white patch of exactly (100, 0, 0) is unmeasured too.
    labs = DistinctPatches(125);
    // 124 is the white index of the 125-patch layout.
    labs[124] = LabColor(100, 0, 0);
    ASSERT_TRUE(job.LoadMeasurementsFromFile(Write("white.xml", CurrentFileBytes(labs)), false, false));
    EXPECT_FALSE(job.fHasAllMeasurements);
    EXPECT_EQ(job.fFirstEmptySlot, 124);
    // The reference white still follows the measured white, even when that white counts as
    // unmeasured.
    EXPECT_EQ(*job.RefWhiteLab(), LabColor(100, 0, 0));
}

TEST_F(ReaderTest, AnEngineBoundJobKeepsTheDisplayColoursOfItsPatches) {
    // With false the job is bound to the engine, so it converts each patch to a display colour.
    Profiler job(host, false);
    ASSERT_TRUE(job.IsAlive());
    std::vector<LabColor> labs = DistinctPatches(125);
    const auto file = Write("colours.xml", CurrentFileBytes(labs));
    ASSERT_TRUE(job.LoadMeasurementsFromFile(file, false, false));
    for (std::size_t i = 0; i < labs.size(); ++i) {
        std::int64_t r = 0, g = 0, b = 0;
        // The expected colour comes from the host's own Lab-to-RGB match, called with the same
        // values as the job receives.
        host.MatchLabToRGB(labs[i].L, labs[i].a, labs[i].b, r, g, b, 999);
        EXPECT_EQ(job.fColorList[i], PackRGB(r, g, b)) << i;
    }
    // A failing transform keeps the colour of the last conversion (black at first).
    host.transformWorks = false;
    ASSERT_TRUE(job.LoadMeasurementsFromFile(file, false, false));
    EXPECT_EQ(job.fColorList, std::vector<PackedColor>(125, 0));
}

// A chart window writes the shared list and so the job's patches; a load
// gives the job objects of its own again, and the next share holds its values.
TEST_F(ReaderTest, ASharedListIsTheJobsPatchesUntilTheNextLoad) {
    Profiler job(host, true);
    ASSERT_TRUE(job.LoadMeasurementsFromFile(Write("first.xml", CurrentFileBytes(DistinctPatches(125))), false, false));
    // The returned list is bound to the job: writes made through it show in LabValues until the
    // next load.
    std::vector<LabColor>& shared = job.ShareLabValues();
    EXPECT_EQ(shared, DistinctPatches(125));
    shared[7].Assign(50, 10, -10);
    EXPECT_EQ(job.LabValues()[7], LabColor(50, 10, -10)) << "the reading is the job's";

    std::vector<LabColor> other = DistinctPatches(150);
    other[7] = LabColor(20, 1, 1);
    // The second load gives the job patch objects of its own, no longer tied to the list.
    ASSERT_TRUE(job.LoadMeasurementsFromFile(Write("second.xml", CurrentFileBytes(other)), false, false));
    EXPECT_EQ(shared[7], LabColor(50, 10, -10)) << "the load wrote nothing into the list";
    // This write no longer reaches the job, as the next check shows.
    shared[7].Assign(1, 1, 1);
    EXPECT_EQ(job.LabValues(), other);
    // Sharing again returns the same list object, now refilled with the current patches and bound
    // to the job once more.
    EXPECT_EQ(&job.ShareLabValues(), &shared) << "the same list, refilled";
    EXPECT_EQ(shared, other);
    shared[8].Assign(2, 2, 2);
    EXPECT_EQ(job.LabValues()[8], LabColor(2, 2, 2));
}

class OlderFileTest : public ReaderTest {
protected:
    // Loads a 1.0.1 file of 125 patches and checks the rewritten file.
    void ConvertAndCheck(char decimalPoint, bool applyHeader) {
        std::vector<LabColor> labs = DistinctPatches(125);
        // Patch 0 gets a value chosen so that its rewritten line must read "1\t950\t-120\t305":
        // patch numbers start at 1, and values are in hundredths.
        labs[0] = LabColor(9.5f, -1.2f, 3.05f);
        const auto file = Write("older.xml", OlderFileBytes(labs, decimalPoint));
        Profiler job(host, true);
        ASSERT_TRUE(job.LoadMeasurementsFromFile(file, false, applyHeader));
        EXPECT_EQ(job.LabValues().size(), 125u);
        EXPECT_EQ(*job.fLabArray[0], LabColor(9.5f, -1.2f, 3.05f));
        // A single alert, the conversion notice, is expected; a failed rewrite would add a second.
        ASSERT_EQ(host.files.alerts,
                  std::vector<std::string>{"You have selected a file containing an older or outdated format. "
                                           "CorvexPRINT will now convert this to the current format."});

        const std::vector<std::string> lines = SplitLines(ReadBytes(file));
        ASSERT_EQ(lines.size(), 32u + 125u);
        // The header keeps the fixture's own values; only the version line changes, to 1.0.2.
        const std::pair<std::size_t, std::string> expected[] = {
            {1, "<CurrentVersion>1.0.2</CurrentVersion>"},
            {3, "<NumVals>125</NumVals>"},
            {4, "<Printer>R2400</Printer>"},
            {5, "<MediaType>Velvet Fine Art</MediaType>"},
            {6, "<Colorant>K3</Colorant>"},
            {7, "<MediaSetting>Velvet Fine Art Paper</MediaSetting>"},
            {8, "<Date>3/4/09, 10:15 AM</Date>"},
            {9, "<Target>2</Target>"},
            {10, "<ProfileName>R2400 Velvet</ProfileName>"},
            {13, "<ProfileLocation>1</ProfileLocation>"},
            {14, "<Precision>0</Precision>"},
            {15, "<ShowEdits>False</ShowEdits>"},
            {16, "<BrightnessSlider>-4</BrightnessSlider>"},
            {17, "<ContrastSlider>6</ContrastSlider>"},
            {21, "<BlueSlider>10</BlueSlider>"},
            {23, "<ViewingLightColorTemperature>-3</ViewingLightColorTemperature>"},
            {32, "<LabColor>1\t950\t-120\t305</LabColor>"},
        };
        for (const auto& [line, text] : expected) EXPECT_EQ(lines[line], text) << line;
        // The reference colours are the measured white (124) and black (0).
        EXPECT_EQ(lines[30], "<RefWhite>" + *cvx::datafiles::FormatLabTriple(labs[124]) + "</RefWhite>");
        EXPECT_EQ(lines[31], "<RefBlack>" + *cvx::datafiles::FormatLabTriple(labs[0]) + "</RefBlack>");

        // Read again, the file is current and holds the same values.
        host.files.alerts.clear();
        Profiler again(host, true);
        ASSERT_TRUE(again.LoadMeasurementsFromFile(file, false, false));
        EXPECT_TRUE(host.files.alerts.empty());
        // Hundredths hold a value to within half a hundredth, hence the tolerance of 0.005.
        for (std::size_t i = 0; i < labs.size(); ++i) {
            EXPECT_NEAR(again.fLabArray[i]->L, labs[i].L, 0.005f);
            EXPECT_NEAR(again.fLabArray[i]->a, labs[i].a, 0.005f);
            EXPECT_NEAR(again.fLabArray[i]->b, labs[i].b, 0.005f);
        }
    }
};

TEST_F(OlderFileTest, AFileOfVersion101ConvertsWithItsOwnDescription) {
    // The application has another printer open; the file keeps its own.
    ASSERT_EQ(host.files.texts[cvx::datafiles::DataFileApplication::Text::DeviceName], "Stylus Pro 3880");
    ConvertAndCheck('.', false);
}

TEST_F(OlderFileTest, AppliedOrNotTheConvertedHeaderIsTheFilesOwn) {
    // Wizard slider values that differ from the file's (-4, 6, 10, -3), so the header checks show
    // the converted file keeps the file's values even when the header is applied.
    host.files.wizardWindow.sliders = {20, 20, 20, 20, 20, 20, 15, 15};
    ConvertAndCheck('.', true);
    // The header was handed to the application and the wizard as well.
    EXPECT_EQ(host.files.texts[cvx::datafiles::DataFileApplication::Text::DeviceName], "R2400");
    EXPECT_EQ(host.files.wizardWindow.profileName, "R2400 Velvet");
}

// Decimal commas, with every number setting of the process saying comma:
// the C library's when a German locale is installed, the C++ library's and
// Qt's always.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(OlderFileTest, CommaDecimalsConvertUnderACommaLocale) {
    // std::locale::global returns the locale it replaces; that locale is kept so it can be
    // restored below.
    const std::locale cpp = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    // A default-built QLocale captures the current default so that it can be restored.
    const QLocale qt;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // setlocale returns null when the German locale is not installed; the C library then keeps its
    // setting, and only the C++ library and Qt say comma.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    ConvertAndCheck(',', false);
    // The C locale is reset only if it was changed, and the other two settings are restored, so
    // later tests run with dots again.
    if (german) std::setlocale(LC_ALL, "C");
    QLocale::setDefault(qt);
    std::locale::global(cpp);
}

// Values far beyond any colour are still single-precision values: the
// converted file holds them in hundredths and every later load reads them.
TEST_F(OlderFileTest, AHugeValueStillReadsAfterTheConversion) {
    std::vector<LabColor> labs = DistinctPatches(125);
    // -3.4e38 is close to the largest float; a hundred times it is about 3.4e40, more than a float
    // can hold, yet the test expects the value back to within EXPECT_FLOAT_EQ's few units in the
    // last place.
    labs[7] = LabColor(1e37f, -3.4e38f, 2.0f);
    const auto file = Write("huge.xml", OlderFileBytes(labs));
    Profiler job(host, true);
    ASSERT_TRUE(job.LoadMeasurementsFromFile(file, false, false));
    ASSERT_EQ(host.files.alerts.size(), 1u) << "the conversion notice only";
    // The version line shows the rewrite reached the file.
    ASSERT_EQ(SplitLines(ReadBytes(file))[1], "<CurrentVersion>1.0.2</CurrentVersion>");

    // Two separate loads show that reading the converted file yields the same values each time and
    // raises no alert.
    for (int load = 0; load < 2; ++load) {
        host.files.alerts.clear();
        Profiler again(host, true);
        ASSERT_TRUE(again.LoadMeasurementsFromFile(file, false, false)) << load;
        EXPECT_TRUE(host.files.alerts.empty());
        EXPECT_FLOAT_EQ(again.fLabArray[7]->L, 1e37f);
        EXPECT_FLOAT_EQ(again.fLabArray[7]->a, -3.4e38f);
        // 2.0 is exact in hundredths, so it is compared for equality.
        EXPECT_EQ(again.fLabArray[7]->b, 2.0f);
    }
}

TEST_F(OlderFileTest, AFileThatCannotBeRewrittenIsStillReadAndKeptAsItWas) {
    const std::string bytes = OlderFileBytes(DistinctPatches(125));
    const auto file = Write("Older.xml", bytes);
    Profiler job(host, true);
    {
        // A full disk (even for root): the rewrite fails while it writes.
        const cvx::datafiles::testing::FileSizeLimit full(1024);
        // The failed rewrite does not fail the load; the values read from the old file are kept.
        EXPECT_TRUE(job.LoadMeasurementsFromFile(file, false, false));
    }
    EXPECT_EQ(job.LabValues().size(), 125u);
    // The notice comes first, then the write error carrying EFBIG, the errno value for a file that
    // is too large.
    EXPECT_EQ(host.files.alerts,
              (std::vector<std::string>{"You have selected a file containing an older or outdated format. "
                                        "CorvexPRINT will now convert this to the current format.",
                                        "CorvexPRINT couldn't write to the measurement file. (Error code " +
                                            std::to_string(EFBIG) +
                                            "). You can continue measuring by reselecting and reopening the last "
                                            "saved measurement file."}));
    // The failed rewrite leaves the original bytes untouched.
    EXPECT_EQ(ReadBytes(file), bytes);
}

}  // namespace
}  // namespace cvx::profiling::testing
