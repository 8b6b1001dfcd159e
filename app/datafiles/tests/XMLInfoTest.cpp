/*
 * Tests the XMLInfo record's building blocks: the data-file vocabulary checked against the text
 * catalogue, cutting values out of element lines and building those lines, turning version strings
 * into numbers and judging them, and a new record's defaults. It also checks the header writer's
 * output with and without a wizard. Each test makes its own fake application and record; the one
 * test that installs a localisation removes it before its final comparison.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "DataFileVocabulary.h"
#include "FakeDataFileHost.h"
#include "Localisation.h"
#include "TextCatalogue.h"
#include "XMLInfo.h"

namespace cvx::datafiles {
namespace {

using testing::FakeApplication;

// Each of the 52 vocabulary keys must exist in the catalogue's NVK_21_Strings module with exactly
// this English text.
TEST(DataFileVocabulary, AllWordsAreTheCataloguesEnglishTexts) {
    const std::map<std::string, std::string> expected = {
        {"kXMLHeader", "<?xml version=\"1.0\" standalone=\"yes\"?>"},
        {"kXMLValCurrentVersion", "1.0.2"}, {"kXMLFirstVersion", "1.0.0"},
        {"kXMLValVersion101", "1.0.1"}, {"kXMLValVersion102", "1.0.2"}, {"kXMLValVersion103", "1.0.3"},
        {"kXMLPresetVersion", "1.0.1"},
        {"kXMLValDescription", "{appname}{appversion} measurement data file, {copyright}"},
        {"kXMLPresetDescription2", "{appname} adjustment presets file, {copyright}"},
        {"kXMLTagCurrentVersion", "CurrentVersion"}, {"kXMLTagPresetCurrentVersion", "PresetCurrentVersion"},
        {"kXMLTagDescription", "Description"}, {"kXMLTagNumVals", "NumVals"}, {"kXMLTagPrinter", "Printer"},
        {"kXMLTagMediaType", "MediaType"}, {"kXMLTagColorant", "Colorant"},
        {"kXMLTagMediaSetting", "MediaSetting"}, {"kXMLTagDate", "Date"}, {"kXMLTagTarget", "Target"},
        {"kXMLTagProfileName", "ProfileName"}, {"kXMLTagProfileGenerated", "ProfileGenerated"},
        {"kXMLTagProfileEdited", "ProfileEdited"}, {"kXMLTagProfileLocation", "ProfileLocation"},
        {"kXMLTagPrecision", "Precision"}, {"kXMLTagShowEdits", "ShowEdits"},
        {"kXMLTagBrightnessSlider", "BrightnessSlider"}, {"kXMLTagContrastSlider", "ContrastSlider"},
        {"kXMLTagSaturationSlider", "SaturationSlider"}, {"kXMLTagRedSlider", "RedSlider"},
        {"kXMLTagGreenSlider", "GreenSlider"}, {"kXMLTagBlueSlider", "BlueSlider"},
        {"kXMLTagViewingLightBrightnessSlider", "ViewingLightBrightness"},
        {"kXMLTagViewingLightColorTemperatureSlider", "ViewingLightColorTemperature"},
        {"kXMLTagUser", "User"}, {"kXMLTagPlatform", "Platform"}, {"kXMLTagSerial", "Serial"},
        {"kXMLTagDriver", "Driver"}, {"kXMLTagAlt", "Alt"}, {"kXMLTagChecksum", "Fingerprint"},
        {"kXMLTagRefWhite", "RefWhite"}, {"kXMLTagRefBlack", "RefBlack"}, {"kXMLTagLabColor", "LabColor"},
        {"kXMLTagCurveFileName", "CurveFileName"}, {"kXMLTagRShadowSlider", "RedShadowTint"},
        {"kXMLTagGShadowSlider", "GreenShadowTint"}, {"kXMLTagBShadowSlider", "BlueShadowTint"},
        {"kXMLTagRHighlightSlider", "RedHighlightTint"}, {"kXMLTagGHighlightSlider", "GreenHighlightTint"},
        {"kXMLTagBHighlightSlider", "BlueHighlightTint"}, {"kXMLTagShadowSlider", "ShadowAdjust"},
        {"kXMLTagHighlightSlider", "HighlightAdjust"}, {"kXMLTagAbsoluteGrays", "AbsoluteGrays"},
    };
    // The size guard catches an entry lost from the map, including one collapsed by a duplicate
    // key, which the map would otherwise drop without notice.
    ASSERT_EQ(expected.size(), 52u);
    std::map<std::string, std::string> catalogue;
    for (const auto& e : cvx::text::CatalogueEntries())
        if (e.module == "NVK_21_Strings") catalogue[std::string(e.name)] = std::string(e.english);
    for (const auto& [name, english] : expected) {
        ASSERT_TRUE(catalogue.count(name)) << name;
        EXPECT_EQ(catalogue.at(name), english) << name;
    }
    // The header line is 38 characters long: "<?xml" is 5, a space, version="1.0" is 13, a space,
    // standalone="yes" is 16, and "?>" is 2.
    EXPECT_EQ(vocab::kXMLHeader.size(), 38u);
    // The vocabulary constant for the checksum holds the element name Fingerprint, not Checksum.
    EXPECT_EQ(vocab::kXMLTagChecksum, "Fingerprint");
    // With no localisation active, the catalogue accessor returns the English text.
    EXPECT_EQ(NVK_21_Strings::kXMLTagRefWhite(), "RefWhite");
}

// Tag names match without regard to letter case, text around the element is ignored, the value
// runs to the first closing tag after the start tag, and missing is set only when no start tag is
// found.
TEST(XMLInfoRecord, GetXMLValueCutsValuesOutOfLines) {
    const struct {
        const char* line;
        const char* name;
        const char* value;
        bool missing;
    } cases[] = {
        {"<Printer>R2400</Printer>", "Printer", "R2400", false},
        {"<printer>R2400</PRINTER>", "Printer", "R2400", false},
        {"junk <Printer>R2400</Printer> more", "Printer", "R2400", false},
        {"<Printer></Printer>", "Printer", "", false},
        {"<Printer>A</Printer>B</Printer>", "Printer", "A", false},
        {"Printer R2400", "Printer", "", true},
        {"<MediaType>x</MediaType>", "Printer", "", true},
        {"", "Printer", "", true},
        {"<Printer>cut off", "Printer", "", false},  // no closing tag: no partial value
        {"</Printer><Printer>x</Printer>", "Printer", "x", false},
        {"<LabColor>1\t9537\t-52\t210</LabColor>", "LabColor", "1\t9537\t-52\t210", false},
    };
    for (const auto& c : cases) {
        // missing starts opposite to the expected value, so every case proves that the call writes
        // it.
        bool missing = !c.missing;
        EXPECT_EQ(XMLInfo::GetXMLValue(c.line, c.name, missing), c.value) << c.line;
        EXPECT_EQ(missing, c.missing) << c.line;
    }
}

TEST(XMLInfoRecord, ElementLinesKeepValuesOnTheirLine) {
    EXPECT_EQ(XMLInfo::MakeXMLStartTag("Date"), "<Date>");
    EXPECT_EQ(XMLInfo::MakeXMLEndTag("Date"), "</Date>");
    EXPECT_EQ(XMLInfo::MakeXMLString("Driver", ""), "<Driver></Driver>");
    // Each CR and each LF becomes one space, so "\r\n" turns into two spaces.
    EXPECT_EQ(XMLInfo::MakeXMLString("Printer", "Pro\r\n3880\rX\nY"), "<Printer>Pro  3880 X Y</Printer>");
}

TEST(XMLInfoRecord, VersionsConvertToNumbers) {
    const struct {
        const char* text;
        std::int64_t number;
    } cases[] = {
        {"1.0.2", 102}, {"1.0.0", 100}, {"1.0.3", 103}, {"1.0", 100}, {"1.0.10", 110}, {"", 0},
        {"2.0.0", 200}, {"1.x.2", 102}, {"abc", 0}, {"1.0.2.9", 102}, {" 1.0.1", 101}, {"1.2a.1", 121},
        {"99999999999999999999.0.0", 0}, {"92233720368547759.0.0", 0}, {"nan.0.2", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(XMLInfo::ConvertVersionToInteger(c.text), c.number) << c.text;

    FakeApplication app;
    XMLInfo record(app);
    const struct {
        std::int64_t number;
        bool legal;
    } legality[] = {{100, true}, {101, true}, {102, true}, {103, false}, {110, false}, {0, false}, {-102, false}};
    // Only 100, 101 and 102 are legal: 103 is rejected even though the catalogue has a 1.0.3 text,
    // and so are 110, 0 and negative numbers.
    for (const auto& c : legality) EXPECT_EQ(record.LegalVersion(c.number), c.legal) << c.number;
}

TEST(XMLInfoRecord, NewRecordIsOfTheCurrentVersion) {
    FakeApplication app;
    XMLInfo record(app);
    // A new record starts at 1.0.2, which has no decimal values and is neither 1.0.0 nor 1.0.1.
    EXPECT_EQ(record.fMyModuleNumber, 4);
    EXPECT_EQ(record.fVersion100, 100);
    EXPECT_EQ(record.fVersion103, 103);
    EXPECT_EQ(record.fXMLVersionI, 102);
    EXPECT_FALSE(record.HasDecimalValues());
    EXPECT_FALSE(record.IsVersion100());
    EXPECT_FALSE(record.IsVersion101());
    EXPECT_FALSE(record.WriteDecimalValues());
    EXPECT_EQ(record.fCurrentChecksum, 0);
    EXPECT_EQ(record.fRefWhiteLab, LabColor(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(record.fRefBlackLab, LabColor(0.0f, 0.0f, 0.0f));
    // Copying a new record to and from the fake application raises no alert.
    record.CopyToApp();
    record.GetFromApp();
    EXPECT_TRUE(app.alerts.empty());
    EXPECT_EQ(XMLPopupItem{}.fNumColors, -1);

    // Setting 101 turns on decimal values; ResetToCurrentVersion returns the record to 102.
    record.fXMLVersionI = 101;
    EXPECT_TRUE(record.HasDecimalValues());
    EXPECT_TRUE(record.IsVersion101());
    record.ResetToCurrentVersion();
    EXPECT_EQ(record.fXMLVersionI, 102);
}

// A new record writes a fingerprint of 0. The header writer uses the fixed vocabulary, so a
// localisation that translates its keys changes the accessor but not one written byte.
TEST(XMLInfoRecord, NewRecordWritesFingerprintZeroAndLocalisationChangesNoWord) {
    FakeApplication app;
    XMLInfo record(app);
    std::ostringstream english;
    ASSERT_TRUE(record.WriteHeaderToFile(english, 3, false));
    EXPECT_NE(english.str().find("<Fingerprint>0</Fingerprint>\n"), std::string::npos);

    // A localisation that translates the vocabulary keys changes no element.
    cvx::text::SetActiveLocalisation(cvx::text::Localisation::FromText(
        "NVK_21_Strings.kXMLTagPrinter=Drucker\n"
        "NVK_21_Strings.kXMLHeader=<?xml?>\n"
        "NVK_21_Strings.kXMLValCurrentVersion=9.9.9\n"));
    std::ostringstream localised;
    ASSERT_TRUE(record.WriteHeaderToFile(localised, 3, false));
    EXPECT_EQ(NVK_21_Strings::kXMLTagPrinter(), "Drucker");
    // The localisation is removed before the comparison so that later tests see English.
    cvx::text::SetActiveLocalisation({});
    EXPECT_EQ(localised.str(), english.str());
}

// Without a wizard the writer returns false, leaves the stream empty and records exactly one
// exception report with the pair the test pins.
TEST(XMLInfoRecord, WritingWithoutWizardIsReportedAndWritesNothing) {
    FakeApplication app;
    app.hasWizard = false;
    XMLInfo record(app);
    std::ostringstream out;
    EXPECT_FALSE(record.WriteHeaderToFile(out, 3, true));
    EXPECT_TRUE(out.str().empty());
    ASSERT_EQ(app.exceptionReports.size(), 1u);
    EXPECT_EQ(app.exceptionReports[0], std::make_pair(4, 8));
}

}  // namespace
}  // namespace cvx::datafiles
