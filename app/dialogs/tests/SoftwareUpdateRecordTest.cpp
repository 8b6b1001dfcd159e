// Reading the record of an update reply.
#include <gtest/gtest.h>

#include "SoftwareUpdateRecord.h"

using namespace cvx::dialogs::update;

namespace {

// Every case reads with the record name Macintosh, so only a child of the document element with
// that name, in any letter case, gives the record.
std::optional<UpdateRecord> Read(const char* xml) { return ReadUpdateRecord(QByteArray(xml), "Macintosh"); }

struct EntryCase {
    const char* label;
    const char* xml;
    const char* version;
    const char* reason;
};

// Each case pins one rule. Names match without letter case, and elements inside the record flatten
// into one set of entries by name. A later entry replaces an earlier one. Only plain text nodes
// give values, and the last text piece in an element wins.
const EntryCase kEntries[] = {
    {"plain", "<u><Macintosh><Version>6.0.2.3.0</Version><Reason>Fixes</Reason></Macintosh></u>", "6.0.2.3.0",
     "Fixes"},
    {"letter case ignored", "<U><macintosh><VERSION>6.1</VERSION><reason>r</reason></macintosh></U>", "6.1", "r"},
    {"nesting flattened", "<u><Macintosh><Info><Version>6.0.2</Version></Info></Macintosh></u>", "6.0.2", ""},
    {"the later of two wins", "<u><Macintosh><Version>1</Version><Version>2</Version></Macintosh></u>", "2", ""},
    {"CDATA counts as missing", "<u><Macintosh><Version><![CDATA[6.0.2]]></Version></Macintosh></u>", "", ""},
    {"attributes give nothing", "<u><Macintosh><Version v='9'/></Macintosh></u>", "", ""},
    {"last piece of mixed content", "<u><Macintosh><Reason>a<b>inner</b>c</Reason></Macintosh></u>", "", "c"},
    {"a comment splits the text", "<u><Macintosh><Reason>a<!-- x -->b</Reason></Macintosh></u>", "", "b"},
    {"entities resolved in one text", "<u><Macintosh><Reason>a &amp; b</Reason></Macintosh></u>", "", "a & b"},
    {"the first record counts",
     "<u><Macintosh><Version>1</Version></Macintosh><MACINTOSH><Version>2</Version></MACINTOSH></u>", "1", ""},
    {"other records are not read", "<u><Windows><Version>9</Version></Windows><Macintosh/></u>", "", ""},
    {"any document element", "<?xml version='1.0'?><anything><Macintosh><Version>3</Version></Macintosh></anything>",
     "3", ""},
};

TEST(SoftwareUpdateRecordTest, EntriesFollowTheFlatteningRules) {
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.label);
        const std::optional<UpdateRecord> record = Read(c.xml);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->Find("Version"), c.version);
        // Find ignores letter case too: the lower-case key finds the Reason entry.
        EXPECT_EQ(record->Find("reason"), c.reason);
        // A key absent from the record reads as an empty string, not an error.
        EXPECT_EQ(record->Find("URL"), "") << "missing reads empty";
    }
    // The nested b element of the mixed-content case keeps its own text as an entry, found here
    // under B.
    EXPECT_EQ(Read("<u><Macintosh><Reason>a<b>inner</b>c</Reason></Macintosh></u>")->Find("B"), "inner");
}

// A well-formed reply without the record gives an empty optional, not an exception. A deeper
// Macintosh, the document element itself and a mere text each fail to count.
TEST(SoftwareUpdateRecordTest, OnlyADirectChildOfTheDocumentElementIsTheRecord) {
    EXPECT_FALSE(Read("<u><Inner><Macintosh><Version>7</Version></Macintosh></Inner></u>").has_value());
    EXPECT_FALSE(Read("<Macintosh><Version>7</Version></Macintosh>").has_value()) << "the document element itself";
    EXPECT_FALSE(Read("<html><body>404 Not Found</body></html>").has_value());
    EXPECT_FALSE(Read("<u>Macintosh</u>").has_value()) << "a text never matches";
}

// Each reply is not well-formed XML: an empty one, unclosed elements, two document elements,
// trailing text, an undeclared prefix, and an HTML page with an unclosed br. Each must throw
// XmlException carrying a message and a non-zero number.
TEST(SoftwareUpdateRecordTest, MalformedRepliesThrowTheReadersFailure) {
    const char* bad[] = {"", "<html><body>Not Found</body>", "<u><Macintosh></u>", "<u/><v/>",
                         "<u><Macintosh><Version>6</Version></Macintosh></u> trailing", "<p:u/>",
                         "<!DOCTYPE html><html><body><p>Not found<br></p></body></html>"};
    for (const char* xml : bad) {
        try {
            Read(xml);
            ADD_FAILURE() << "accepted: " << xml;
        } catch (const XmlException& e) {
            EXPECT_FALSE(std::string(e.what()).empty()) << xml;
            EXPECT_NE(e.Number(), 0) << xml;
        }
    }
}

// 100000 nested d elements around the Version must still parse and flatten, which a reader
// recursing once per level could not do without running out of call stack.
TEST(SoftwareUpdateRecordTest, DeepNestingNeedsNoStack) {
    QByteArray xml = "<u><Macintosh>";
    for (int i = 0; i < 100000; ++i) xml += "<d>";
    xml += "<Version>8</Version>";
    for (int i = 0; i < 100000; ++i) xml += "</d>";
    xml += "</Macintosh></u>";
    const std::optional<UpdateRecord> record = ReadUpdateRecord(xml, "Macintosh");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Find("Version"), "8");
}

}  // namespace
