/*
 * Registers four file types once for the suite, then checks four things: the extensions that a
 * filter of type names offers, which file names such a filter matches, the type a file name
 * resolves to, and the Qt name filter text. A filter is a semicolon-separated list of type names,
 * and each type's Extensions field is a semicolon-separated list of extensions.
 */
#include <gtest/gtest.h>

#include "FileTypeRegistry.h"

using namespace cvx::fw;

namespace {

class FileTypeRegistryTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, and the registered types then serve every test in
    // the suite.
    static void SetUpTestSuite() {
        for (auto [name, extensions] : {std::pair{"test/Pic", ".tif;.tiff;.jfx"}, {"test/TextA", ".txt"},
                                        {"test/TextB", ".TXT"}, {"test/Data", ".xml"}}) {
            FileType type;
            type.Name = name;
            type.Extensions = extensions;
            RegisterFileType(type);
        }
    }
};

TEST_F(FileTypeRegistryTest, FiltersOfferTheNamedTypesExtensionsOnceRegardlessOfCase) {
    EXPECT_EQ(FilterExtensions("test/Pic"), (std::vector<std::string>{".tif", ".tiff", ".jfx"}));
    // TextA's ".txt" and TextB's ".TXT" collapse into one ".txt". The order follows the filter, so
    // Data's ".xml" comes first.
    EXPECT_EQ(FilterExtensions("test/Data;test/TextA;test/TextB"),
              (std::vector<std::string>{".xml", ".txt"}));
    EXPECT_TRUE(FilterExtensions("no/Such").empty());
    EXPECT_TRUE(FilterExtensions("").empty());

    struct Case {
        const char* filter;
        const char* file;
        bool offered;
    };
    // Only the extension of the last path part counts. A bare "xml" and a folder named "dir.xml"
    // both fail, while upper-case names and names with folders still match.
    const Case cases[] = {
        {"test/Data", "run.xml", true},     {"test/Data", "/a/b/RUN.XML", true},
        {"test/Data", "run.txt", false},    {"test/Data;test/TextA", "run.Txt", true},
        {"test/Pic", "scan.jfx", true},     {"test/Pic", "scan.tiff", true},
        {"test/Data", "xml", false},        {"test/Data", "dir.xml/file", false},
        {"test/TextB", "notes.txt", true},
    };
    for (const Case& c : cases) EXPECT_EQ(FilterMatches(c.filter, c.file), c.offered) << c.filter << " " << c.file;
}

TEST_F(FileTypeRegistryTest, TypeOfAFileIsTheFirstRegisteredMatch) {
    // ".TIF" matches regardless of case. "notes.txt" goes to TextA because TextA was registered
    // before TextB.
    EXPECT_EQ(FileTypeNameOf("a.TIF"), "test/Pic");
    EXPECT_EQ(FileTypeNameOf("notes.txt"), "test/TextA");
    EXPECT_EQ(FileTypeNameOf("noext"), "");
    EXPECT_EQ(FindFileType("test/Data")->Extensions, ".xml");
    EXPECT_EQ(FindFileType("test/data"), nullptr) << "names keep their capitals";
}

TEST_F(FileTypeRegistryTest, QtFilterMatchesEitherCase) {
    // Each extension letter becomes a bracket holding both cases. The two type names, joined by a
    // space, lead the pattern list.
    EXPECT_EQ(QtNameFilter("test/Data;test/TextA").toStdString(),
              "test/Data test/TextA (*.[xX][mM][lL] *.[tT][xX][tT])");
    EXPECT_TRUE(QtNameFilter("no/Such").isEmpty());
}

}  // namespace
