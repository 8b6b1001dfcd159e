/*
 * Checks the nine fixed file-type records and the filter helpers built on them. The records are
 * set up once for the whole suite by FileTypes::_Initialize, after which each accessor and
 * FindFileType hand back the same record. A filter is a list of file-type names joined by
 * semicolons, and extensions are matched without regard to case.
 */
#include <gtest/gtest.h>

#include "FileTypes.h"

using namespace cvx::fw;

namespace {

class FileTypesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FileTypes::_Initialize(); }
};

TEST_F(FileTypesTest, TheNineRecords) {
    struct Row {
        // Each row pairs an accessor with the name, the semicolon-separated extensions and the two
        // four-character codes its record must hold.
        const FileType* (*accessor)();
        const char* name;
        const char* extensions;
        const char* macType;
        const char* macCreator;
    };
    const Row rows[] = {
        {FileTypes::ImagePict, "image/pict", ".pict;.pic;.pct", "PICT", "????"},
        {FileTypes::ImageJpeg, "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "????"},
        {FileTypes::ImageTiff, "image/tiff", ".jfx;.tif;.tiff", "TIFF", "????"},
        {FileTypes::TextExcel, "text/Excel", ".txt", "TEXT", "XCEL"},
        {FileTypes::TextTeachText, "text/TeachText", ".txt", "TEXT", "ttxt"},
        {FileTypes::ProfileSync, "profile/sync", ".icc", "prof", "sync"},
        {FileTypes::TextXML, "text/XML", ".xml", "TEXT", "DMIL"},
        {FileTypes::DataAmp, "data/amp", ".amp", "8BLT", "8BIM"},
        {FileTypes::DataAcv, "data/acv", ".acv", "8BSC", "8BIM"},
    };
    for (const Row& r : rows) {
        const FileType* type = r.accessor();
        ASSERT_NE(type, nullptr) << r.name;
        // Calling the accessor again gives the same pointer, so a record is built once, not on
        // each call.
        EXPECT_EQ(type, r.accessor()) << "the same record every time";
        EXPECT_EQ(type->Name, r.name);
        EXPECT_EQ(type->Extensions, r.extensions);
        EXPECT_EQ(type->MacType, r.macType);
        EXPECT_EQ(type->MacCreator, r.macCreator);
        EXPECT_EQ(type->MIMEType, "");
        EXPECT_TRUE(type->Imported);
        EXPECT_EQ(type->ConformsTo, "");
        EXPECT_EQ(FindFileType(r.name), type);
    }
}

TEST_F(FileTypesTest, DialogFilters) {
    EXPECT_EQ(FilterExtensions("text/XML"), (std::vector<std::string>{".xml"}));
    EXPECT_TRUE(FilterMatches("text/XML", "Run 1.XML"));
    EXPECT_FALSE(FilterMatches("text/XML", "Run 1.txt"));
    // The two text types share ".txt"; the list holds it once, after ".xml", in the order the
    // names are given.
    EXPECT_EQ(FilterExtensions("text/XML;text/Excel;text/TeachText"),
              (std::vector<std::string>{".xml", ".txt"}));
    EXPECT_TRUE(FilterMatches("text/XML;text/Excel;text/TeachText", "export.TXT"));
    EXPECT_TRUE(FilterMatches("image/tiff;image/jpeg;image/pict", "scan.jfx"));
    EXPECT_TRUE(FilterMatches("data/acv", "curve.ACV"));
    // The lookup by extension ignores case, so ".JFX" finds image/tiff.
    EXPECT_EQ(FileTypeNameOf("scan.JFX"), "image/tiff");
    EXPECT_EQ(FileTypeNameOf("photo.jpe"), "image/jpeg");
    EXPECT_EQ(FileTypeNameOf("p.icc"), "profile/sync");
}

}  // namespace
