// The same files are written and read identically under a German locale,
// whose decimal point is a comma and whose thousands separator is a full
// stop, in both the C and the C++ locale.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

#include "FakeDataFileHost.h"
#include "GermanCLocale.h"
#include "Localisation.h"
#include "MeasurementDataFile.h"
#include "TestSupport.h"
#include "XMLInfo.h"

namespace cvx::datafiles {
namespace {

using testing::FakeApplication;
using testing::Fixture;
using testing::UseGermanCLocale;

// German number punctuation for the C++ locale.
class GermanNumbers : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Everything one reading of a file yields, kept so each field of a German-locale reading can be
// compared with the same field of a classic-locale reading.
struct FileReading {
    std::int64_t count = 0;
    std::string header;  // every record field that the read sets, one a line
    std::vector<LabColor> labs;
    bool fingerprintValid = false;
};

// Reads the bytes twice: the first pass fills the header and the patches, and the second, on a
// fresh stream and record, checks the fingerprint. The first reader has already gone past the
// patch lines.
FileReading ReadFile(const std::string& bytes) {
    FakeApplication app;
    FileReading reading;
    {
        XMLInfo record(app);
        std::istringstream in(bytes);
        TextLineReader reader(in);
        reading.count = record.ReadHeaderFromFile(reader, false);
        std::ostringstream fields;
        // The header string is built under the classic locale. Otherwise the German global locale
        // would put commas into these numbers, and the comparison would measure this stream's
        // formatting rather than the reader's.
        fields.imbue(std::locale::classic());
        fields << record.fXMLVersion << '|' << record.fXMLVersionI << '|' << record.fXMLDescription << '|'
               << record.fDeviceName << '|' << record.fDate << '|' << record.fTemplate << '|' << record.fSavedChecksum
               << '|' << record.fRefWhiteLab.L << '|' << record.fRefWhiteLab.a << '|' << record.fRefBlackLab.b;
        reading.header = fields.str();
        if (auto labs = ReadPatchLines(record, reader, reading.count)) reading.labs = *labs;
    }
    XMLInfo check(app);
    std::istringstream in(bytes);
    TextLineReader reader(in);
    check.ReadHeaderFromFile(reader, false);
    reading.fingerprintValid = check.CompareChecksumWithXML(check, reader);
    return reading;
}

TEST(GermanLocale, FilesAreWrittenAndReadAsEverywhereElse) {
    cvx::text::SetActiveLocalisation(
        cvx::text::Localisation::FromText("NVK_21_Strings.kCopyright=Copyright (c) Test\n"));
    const std::vector<LabColor> labs = {{49.996f, -0.52f, 2.1f}, {-5.0f, 128.0f, -128.0f}, {0.0f, 0.0f, 0.0f}};
    const std::vector<std::string> files = {Fixture("v100.xml"), Fixture("v101.xml"), Fixture("v101_comma.xml"),
                                            Fixture("v102_golden.xml")};

    FakeApplication app;
    app.wizardWindow.sliders[0] = 12345;  // would be grouped as 12.345 by the locale
    XMLInfo plainRecord(app);
    // Written under the classic locale, as the reference that the German write must match byte for
    // byte.
    const std::optional<std::string> plainBytes = MakeMeasurementDataFile(plainRecord, labs, false);
    ASSERT_TRUE(plainBytes);
    std::vector<FileReading> plainReadings;
    for (const auto& file : files) plainReadings.push_back(ReadFile(file));

    testing::TempFolder folder;
    // The result tells whether the C locale became German. If it did not, only the C++ locale is
    // changed and the C probe is not checked.
    const bool cLocale = UseGermanCLocale(folder.Path());
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GermanNumbers));
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    std::ostringstream cxxProbe;
    cxxProbe << 1234.5;
    EXPECT_EQ(cxxProbe.str(), "1.234,5");
    if (cLocale) EXPECT_STREQ(probe, "1,5");
    else GTEST_LOG_(WARNING) << "de_DE.UTF-8 not available: only the C++ locale is German";

    XMLInfo germanRecord(app);
    const std::optional<std::string> germanBytes = MakeMeasurementDataFile(germanRecord, labs, false);
    std::vector<FileReading> germanReadings;
    for (const auto& file : files) germanReadings.push_back(ReadFile(file));

    // Both locales and the localisation are restored before the first ASSERT. A failing ASSERT
    // returns at once and would otherwise leave the German locale in place for later tests.
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
    cvx::text::SetActiveLocalisation({});

    ASSERT_TRUE(germanBytes);
    EXPECT_EQ(*germanBytes, *plainBytes);
    EXPECT_NE(plainBytes->find("<BrightnessSlider>12345</BrightnessSlider>"), std::string::npos);
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(germanReadings[i].count, 3) << i;
        EXPECT_EQ(germanReadings[i].count, plainReadings[i].count) << i;
        EXPECT_EQ(germanReadings[i].header, plainReadings[i].header) << i;
        EXPECT_EQ(germanReadings[i].labs, plainReadings[i].labs) << i;
        EXPECT_EQ(germanReadings[i].labs.size(), 3u) << i;
        EXPECT_EQ(germanReadings[i].fingerprintValid, plainReadings[i].fingerprintValid) << i;
    }
    // A file written under a comma locale reads to the values of its twin.
    EXPECT_EQ(plainReadings[2].labs, plainReadings[1].labs);
}

}  // namespace
}  // namespace cvx::datafiles
