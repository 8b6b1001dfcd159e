// Curves files: the block a good file becomes, a table of broken files each
// refused, and the import through the edit page's link, where a refused
// file leaves the loaded curve and its name as they were.
#include <cstring>

#include "EditPageTestSupport.h"
#include "ToneCurveBuffer.h"
#include "ToneCurveImport.h"

namespace cvx::wizard::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Version 4, one curve of two points: (0, 0) and (255, 255).
const std::vector<std::uint16_t> kOneCurve = {4, 1, 2, 0, 0, 255, 255};

// Version 5 with five curves, each of two points, (0, 0) and (255, 200 + c), so the curves differ
// only in their last value. That makes 2 + 5 * 5 = 27 words.
std::vector<std::uint16_t> FiveCurves() {
    std::vector<std::uint16_t> words = {5, 5};
    for (int c = 0; c < 5; ++c) words.insert(words.end(), {2, 0, 0, 255, static_cast<std::uint16_t>(200 + c)});
    return words;
}

// Reads the i-th 16-bit word of the block in host byte order. memcpy does not depend on how the
// vector's bytes are aligned.
std::int16_t BlockWord(const Bytes& block, std::size_t i) {
    std::int16_t value = 0;
    std::memcpy(&value, block.data() + 2 * i, sizeof value);
    return value;
}

// The block is the file size plus 16 bytes, but never under 268. Every whole file word is stored
// as a signed host-order word, and each byte after them is zero. One curve is 7 words, or 14
// bytes, so 14 + 16 = 30 gives a 268-byte block.
TEST(WizardToneCurveImportTest, AGoodFileBecomesHostOrderWordsWithZeroSpareBytes) {
    struct Case {
        const char* what;
        Bytes file;
        std::int64_t curves;
        std::size_t words;  // file words stored
    };
    // 15 bytes make a 268-byte block, but only 7 words are stored, so the 0x7F must not appear at
    // byte 14.
    Bytes odd = CurveFileBytes(kOneCurve);
    odd.push_back(0x7F);  // a trailing odd byte is not a word
    std::vector<std::uint16_t> big = FiveCurves();
    // 27 + 200 = 227 words, or 454 bytes; 454 + 16 = 470 is over 268, so the block is 470 bytes.
    // The curve count stays 5.
    big.resize(big.size() + 200, 0x1234);  // more than the smallest block
    const Case cases[] = {
        {"one curve", CurveFileBytes(kOneCurve), 1, kOneCurve.size()},
        {"odd length", odd, 1, kOneCurve.size()},
        {"five curves", CurveFileBytes(FiveCurves()), 5, FiveCurves().size()},
        {"longer than the smallest block", CurveFileBytes(big), 5, big.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToneCurveReading reading = DecodeToneCurve(c.file);
        ASSERT_TRUE(reading.curve.has_value()) << reading.reason;
        EXPECT_TRUE(reading.reason.empty());
        const Bytes& block = reading.curve->block;
        EXPECT_EQ(reading.curve->curvesNum, c.curves);
        EXPECT_EQ(block.size(), std::max<std::size_t>(c.file.size() + 16, 268));
        for (std::size_t i = 0; i < c.words; ++i) {
            // Rebuilds each big-endian file word as the signed value the block should hold; words
            // above 0x7FFF would compare as negatives.
            const auto expected = static_cast<std::int16_t>((c.file[2 * i] << 8) | c.file[2 * i + 1]);
            ASSERT_EQ(BlockWord(block, i), expected) << "word " << i;
        }
        for (std::size_t b = 2 * c.words; b < block.size(); ++b) ASSERT_EQ(block[b], 0) << "byte " << b;
        // The build hands exactly this block on.
        const cvx::profiling::ToneCurveBuffer buffer = cvx::profiling::MakeToneCurveBuffer(c.curves, block);
        // Given the decoded count and block, the build's buffer accepts them and carries exactly
        // these bytes.
        EXPECT_FALSE(buffer.refused);
        EXPECT_EQ(buffer.bytes, block);
    }
}

// Every case here decodes from memory, so each refusal must carry a reason and never be marked
// unreadable. That flag is kept for a file that cannot be opened.
TEST(WizardToneCurveImportTest, BrokenFilesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        Bytes file;
    };
    auto words = [](std::vector<std::uint16_t> w) { return CurveFileBytes(w); };
    Bytes truncated = CurveFileBytes(kOneCurve);
    // 14 bytes less 3 leaves 11, which ends partway through the last point.
    truncated.resize(truncated.size() - 3);
    std::vector<std::uint16_t> fiveShort = FiveCurves();
    fiveShort.resize(2 + 5 * 3);  // three whole curves of the four read
    const Case cases[] = {
        {"empty", {}},
        {"one byte", {4}},
        {"header only", words({4, 1})},
        {"truncated inside the points", truncated},
        {"more points declared than present", words({4, 1, 16, 0, 0, 255, 255})},
        {"five curves declared, three present", CurveFileBytes(fiveShort)},
        {"huge point count", words({4, 1, 0x7FFF, 0, 0})},
        {"negative point count", words({4, 1, 0xFFFF, 0, 0})},
        {"huge curve count", words({4, 0x7FFF, 2, 0, 0, 255, 255})},
        {"no curves", words({4, 0, 2, 0, 0, 255, 255})},
        {"three curves", words({4, 3, 2, 0, 0, 255, 255})},
        {"curve without points", words({4, 1, 0, 0, 0})},
        {"17 points", words({4, 1, 17, 0, 0})},
        {"version 3", words({3, 1, 2, 0, 0, 255, 255})},
        {"larger than any curves file", Bytes(kMaxToneCurveFileBytes + 2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToneCurveReading reading = DecodeToneCurve(c.file);
        EXPECT_FALSE(reading.curve.has_value());
        EXPECT_FALSE(reading.reason.empty());
        // A refusal of content is kept apart from a failure to open, which the next test covers.
        EXPECT_FALSE(reading.unreadable);
    }
}

TEST(WizardToneCurveImportTest, AFileThatCannotBeOpenedIsUnreadable) {
    const ToneCurveReading reading = ReadToneCurveFile("/nonexistent/folder/curve.acv");
    EXPECT_TRUE(reading.unreadable);
    EXPECT_FALSE(reading.curve.has_value());
}

class WizardCurveImportTest : public EditPageTest {};

TEST_F(WizardCurveImportTest, ABrokenFileIsAlertedAndChangesNothing) {
    EnterEditPage();
    const std::filesystem::path good = PresetsFolder() / "Warm.acv";
    WriteFile(good, CurveFileBytes(kOneCurve));
    cvx::fw::SystemDialogRequest asked;
    AnswerOpenFile(good, &asked);
    // The handler returns false even when the import succeeds. The assertions after it check the
    // request the chooser received.
    ASSERT_FALSE(W().PLAddCurveButton_MouseDown(0, 0));
    EXPECT_EQ(asked.kind, cvx::fw::SystemDialogRequest::Kind::OpenFile);
    EXPECT_EQ(asked.title, "Select a Photoshop .acv curves file:");
    EXPECT_EQ(asked.filter, "data/acv");
    EXPECT_EQ(std::filesystem::path(asked.initialFolder), PresetsFolder());
    ASSERT_EQ(W().AddCurveName().Text(), "Warm.acv");
    ASSERT_NE(W().CurveData(), nullptr);
    const Bytes loaded = *W().CurveData();
    // The point count follows the file's curve count, not the points per curve: 1 here, and 5 for
    // FiveCurves.
    EXPECT_EQ(W().CurvePointsNum(), 1);

    struct Case {
        const char* what;
        Bytes file;
    };
    Bytes truncated = CurveFileBytes(kOneCurve);
    truncated.resize(truncated.size() - 4);
    const Case cases[] = {
        {"empty", {}},
        {"truncated", truncated},
        {"counts larger than the file", CurveFileBytes({4, 5, 16, 0, 0})},
        {"huge counts", CurveFileBytes({4, 1, 0x7FFF})},
        {"too large", Bytes(kMaxToneCurveFileBytes + 10, 0)},
    };
    // Each broken file is offered through the same chooser and answered with one OK alert. The
    // loaded name, block and count must stay those of Warm.acv.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path bad = PresetsFolder() / "Broken.acv";
        WriteFile(bad, c.file);
        std::string said;
        AnswerOpenFile(bad);
        AnswerAlertWith(said, false);
        W().PLAddCurveButton_MouseDown(0, 0);
        EXPECT_NE(said.find("\"Broken.acv\" cannot be used"), std::string::npos) << said;
        EXPECT_EQ(W().AddCurveName().Text(), "Warm.acv");
        ASSERT_NE(W().CurveData(), nullptr);
        EXPECT_EQ(*W().CurveData(), loaded);
        EXPECT_EQ(W().CurvePointsNum(), 1);
    }

    // A cancelled chooser changes nothing either, and asks nothing more.
    AnswerOpenFile({});
    // An empty path makes the chooser's result not accepted. Pending() of zero shows this answer
    // was used and no alert was waited on.
    W().PLAddCurveButton_MouseDown(0, 0);
    EXPECT_EQ(W().AddCurveName().Text(), "Warm.acv");
    EXPECT_EQ(script.Pending(), 0u);
}

// The name label only acts while a curve is loaded, and clearing happens only when its alert is
// answered OK.
TEST_F(WizardCurveImportTest, ClearingAsksAndASecondImportReplacesWithoutAsking) {
    EnterEditPage();
    // The name label does nothing while no curve is loaded.
    EXPECT_FALSE(W().AddCurveName_MouseDown(0, 0));

    const std::filesystem::path first = PresetsFolder() / "First.acv", second = PresetsFolder() / "Second.acv";
    WriteFile(first, CurveFileBytes(kOneCurve));
    WriteFile(second, CurveFileBytes(FiveCurves()));
    AnswerOpenFile(first);
    W().PLAddCurveButton_MouseDown(0, 0);
    AnswerOpenFile(second);
    // No alert answer is scripted before this second import, so replacing the loaded curve must
    // not ask.
    W().PLAddCurveButton_MouseDown(0, 0);
    EXPECT_EQ(W().AddCurveName().Text(), "Second.acv");
    EXPECT_EQ(W().CurvePointsNum(), 5);
    SavePicture("edit_page_curve_loaded.png");

    std::string said;
    // Cancel keeps the curve: the name and data stay.
    AnswerAlertWith(said, true);
    W().AddCurveName_MouseDown(0, 0);
    EXPECT_EQ(said, "Clear the Photoshop curve?");
    EXPECT_EQ(W().AddCurveName().Text(), "Second.acv");
    EXPECT_NE(W().CurveData(), nullptr);

    // OK clears the name, the data and the count together.
    AnswerAlertWith(said, false);
    W().AddCurveName_MouseDown(0, 0);
    EXPECT_EQ(W().AddCurveName().Text(), "");
    EXPECT_EQ(W().CurveData(), nullptr);
    EXPECT_EQ(W().CurvePointsNum(), 0);
}

}  // namespace
}  // namespace cvx::wizard::testing
