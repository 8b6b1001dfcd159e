/*
 * Tests the file-name cleaning rules, the extension helpers, the save-name prompts and the date
 * stamp. DoStripIllegalChars is driven by a table whose rows each state the cleaned name and the
 * returned flag. Every row must also stay within kMaxFileNameBytes and be whole UTF-8. The
 * SaveNamePrompts fixture points the fake application's print, presets and export folders into a
 * temporary folder. Before each DoSavePrepare call it queues the reply, so the alerts, questions
 * and prompts the fake records show what the user would have seen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "FakeDataFileHost.h"
#include "FileNameRules.h"
#include "SaveNamePrompts.h"
#include "TestSupport.h"
#include "TextCatalogue.h"

namespace cvx::datafiles {
namespace {

using testing::FakeApplication;
using testing::TempFolder;

// Builds the long names for the length rows; zero times gives an empty string.
std::string Repeat(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// Reads the lead byte of each character to learn its length: below 0x80 one byte, 110xxxxx two,
// 1110xxxx three, 11110xxx four. Example: 0xC3 >> 5 is 6, so "\xC3\xA9" is two bytes, and 0xA9 &
// 0xC0 is 0x80, so its second byte passes.
bool IsWholeUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Any other lead byte, such as a stray continuation byte, gives length 0 and fails the
        // text.
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A sequence that runs past the end is a character split by a cut, so the text fails.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// One row of the cleaning table; what names the row in failure messages, and changed is the value
// DoStripIllegalChars must return.
struct RuleCase {
    const char* what;
    std::string name;
    std::string cleaned;
    bool changed;
};

TEST(FileNameRules, CleanNamesSoTheyStayOneEntryOfTheirFolder) {
    // Worked lengths: 300 "b" plus ".xml" is 304 bytes, and keeping the four-byte extension leaves
    // 251 for the base. 100 euro signs are 300 bytes, and 85 whole ones fill exactly 255.
    // ".\xC3\xA9" three times is 7 bytes, which leaves 248 "c". Removing leading full stops alone
    // returns false, but a name reduced to ".", ".." or nothing returns true.
    const RuleCase cases[] = {
        {"colons go", "Luster: 3880:x.xml", "Luster 3880x.xml", true},
        {"slashes go", "../../etc/passwd", "...etcpasswd", true},
        {"NUL goes", std::string("ab\0c.xml", 8), "abc.xml", true},
        {"one leading full stop goes silently", ".hidden.xml", "hidden.xml", false},
        {"of two leading full stops one stays", "..twice.xml", ".twice.xml", false},
        {"\".\" is refused", ".", "", true},
        {"\"..\" is refused", "..", "", true},
        {"\"...\" leaves \"..\" and is refused", "...", "", true},
        {"\"./\" leaves \".\" and is refused", "./", "", true},
        {"empty stays empty", "", "", false},
        {"255 bytes stay", Repeat("a", 255), Repeat("a", 255), false},
        {"256 bytes are cut to 255", Repeat("a", 256), Repeat("a", 255), true},
        {"the base name is cut, the extension stays", Repeat("b", 300) + ".xml", Repeat("b", 251) + ".xml", true},
        // 130 two-byte characters and ".xml" are 264 bytes; 251 bytes would
        // split a character, so 250 stay.
        {"cut at a UTF-8 boundary", Repeat("\xC3\xA9", 130) + ".xml", Repeat("\xC3\xA9", 125) + ".xml", true},
        {"three-byte characters without extension", Repeat("\xE2\x82\xAC", 100), Repeat("\xE2\x82\xAC", 85), true},
        {"a multi-byte extension stays whole", Repeat("c", 260) + ".\xC3\xA9\xC3\xA9\xC3\xA9",
         Repeat("c", 248) + ".\xC3\xA9\xC3\xA9\xC3\xA9", true},
    };
    // Besides the expected text and flag, every row must meet the byte bound and whole UTF-8,
    // whatever it expects.
    for (const RuleCase& c : cases) {
        std::string name = c.name;
        EXPECT_EQ(DoStripIllegalChars(name), c.changed) << c.what;
        EXPECT_EQ(name, c.cleaned) << c.what;
        EXPECT_LE(name.size(), kMaxFileNameBytes) << c.what;
        EXPECT_TRUE(IsWholeUtf8(name)) << c.what;
    }
}

// An extension is the last four characters when they start with a full stop: "chart.ab" ends in
// "t.ab" and "chart.abcd" ends in "abcd", so neither has one.
TEST(FileNameRules, ExtensionsAreTheLastFourCharacters) {
    EXPECT_TRUE(HasExtension("chart.xml"));
    EXPECT_TRUE(HasExtension(".ab"));  // shorter than four: its first character counts
    EXPECT_FALSE(HasExtension("chart.ab"));
    EXPECT_FALSE(HasExtension("chart.abcd"));
    EXPECT_FALSE(HasExtension("xml"));
    EXPECT_EQ(ExtensionOf("chart.XML"), ".XML");
    EXPECT_EQ(ExtensionOf("chart.ab"), "");
    // Counted in characters, not bytes: ".\xC3\xA9\xC3\xA9\xC3\xA9" is four characters but seven
    // bytes.
    EXPECT_EQ(ExtensionOf("n.\xC3\xA9\xC3\xA9\xC3\xA9"), ".\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(GetFileNameNoExtension("chart.xml"), "chart");
    // Without an extension the whole name comes back.
    EXPECT_EQ(GetFileNameNoExtension("chart.abcd"), "chart.abcd");

    // DoFixNameForChar removes every occurrence and reports whether it removed any, so the second
    // call on "abc" returns false.
    std::string name = "a:b:c";
    EXPECT_TRUE(DoFixNameForChar(name, ":"));
    EXPECT_EQ(name, "abc");
    EXPECT_FALSE(DoFixNameForChar(name, ":"));
}

class SaveNamePrompts : public ::testing::Test {
protected:
    // Each prompt gets its own subfolder, so an existing file in one folder is not seen by another
    // prompt. The folders are created here so the tests' ofstream writes succeed.
    void SetUp() override {
        app.wizardWindow.userFolder = folder.Path() / "Print";
        app.wizardWindow.presetsFolder = folder.Path() / "Presets";
        app.exportFolder = folder.Path() / "Export";
        for (const auto& f : {app.wizardWindow.userFolder, app.wizardWindow.presetsFolder, app.exportFolder})
            std::filesystem::create_directories(f);
    }
    // The reply is queued before DoSavePrepare runs; std::nullopt is the cancelled reply, and
    // ".xml" is the extension added to names that lack one.
    std::string Ask(SaveNamePrompt prompt, std::optional<std::string> reply, std::string proposal = "proposed") {
        app.promptAnswers.push_back(std::move(reply));
        return DoSavePrepare(app, prompt, proposal, ".xml");
    }

    // Members are destroyed in reverse order, so app goes before the temporary folder does.
    TempFolder folder;
    FakeApplication app;
};

// "data.abcd" gains ".xml" because ".abcd" is not a four-character extension. For 150 two-byte
// characters, 125 of them (250 bytes) plus ".xml" make 254 bytes, while 126 would make 256. The
// notice appears only when a character was removed, never for shortening alone.
TEST_F(SaveNamePrompts, RepliesAreCompletedAndCleanedAtEveryPrompt) {
    const struct {
        std::string reply;
        std::string name;  // empty: refused, as an empty reply is
        bool told;         // the removed-characters notice is shown
    } cases[] = {
        {"my:file", "myfile.xml", true},
        {".name", "name.xml", false},
        {"..name", "name.xml", true},  // a hidden file no list would show
        {"data.txt", "data.txt", false},
        {"ab", "ab.xml", false},
        {"data.abcd", "data.abcd.xml", false},
        {"sub/dir", "subdir.xml", true},
        // Nothing of the base name is left: never the bare extension "xml".
        {".", "", true},
        {"..", "", true},
        {"...", "", true},
        {"/.", "", true},
        {":", "", true},
        {"..//", "", true},
        {".txt", "", true},
        // Only shortened: the notice would speak of removed characters.
        {Repeat("a", 300), Repeat("a", 251) + ".xml", false},
        {Repeat("\xC3\xA9", 150), Repeat("\xC3\xA9", 125) + ".xml", false},
        // Shortened and a character removed.
        {Repeat("b", 280) + ":", Repeat("b", 251) + ".xml", true},
        {"..." + Repeat("c", 300), Repeat("c", 251) + ".xml", true},
    };
    // A refused name asks nothing, not even about the file "xml".
    for (const auto& f : {app.wizardWindow.userFolder, app.wizardWindow.presetsFolder, app.exportFolder})
        std::ofstream(f / "xml") << "kept";
    // Every prompt kind runs the same table, so cleaning must not depend on the prompt.
    const SaveNamePrompt prompts[] = {SaveNamePrompt::Export,   SaveNamePrompt::Average,
                                      SaveNamePrompt::InfoSave, SaveNamePrompt::Preset,
                                      SaveNamePrompt::SaveTemplate, SaveNamePrompt::Merge};
    for (const SaveNamePrompt prompt : prompts) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "prompt " << static_cast<int>(prompt) << ", reply " << c.reply);
            // The fake application keeps its records between calls, so each case clears them
            // first.
            app.alerts.clear();
            app.questions.clear();
            EXPECT_EQ(Ask(prompt, c.reply), c.name);
            // No overwrite question, even though a file named "xml" waits in every folder.
            EXPECT_TRUE(app.questions.empty());
            EXPECT_EQ(app.alerts, c.told ? std::vector<std::string>{NVK_21_Strings::kErrBadFileNameChars()}
                                         : std::vector<std::string>{});
        }
    }
}

// app.prompts records each shown prompt as its text paired with the name it offered.
TEST_F(SaveNamePrompts, EachPromptOffersItsTextAndDefault) {
    const struct {
        SaveNamePrompt prompt;
        std::string text;
        std::string offered;
    } cases[] = {
        {SaveNamePrompt::Export, NVK_21_Strings::kExportToPrompt(), "Last export"},
        {SaveNamePrompt::Average, NVK_21_Strings::k11AverageToPrompt(), "Last average"},
        {SaveNamePrompt::InfoSave, NVK_21_Strings::k12SaveToPrompt(), ""},
        {SaveNamePrompt::Preset, NVK_21_Strings::k20SavePresetPrompt(), "????"},
        {SaveNamePrompt::SaveTemplate, NVK_21_Strings::k20SaveTemplatePrompt(), "Last template"},
        {SaveNamePrompt::Merge, Q7R_VQ_Strings::kVQMergePrompt(), "Last merge"},
    };
    for (const auto& c : cases) {
        app.prompts.clear();
        // An empty proposal makes the prompt offer its own default.
        EXPECT_EQ(Ask(c.prompt, "x", ""), "x.xml");
        ASSERT_EQ(app.prompts.size(), 1u);
        EXPECT_EQ(app.prompts[0].first, c.text);
        EXPECT_EQ(app.prompts[0].second, c.offered);
    }
    // A proposal is offered as it is.
    app.prompts.clear();
    // InfoSave has no default of its own, so a given proposal shows unchanged.
    Ask(SaveNamePrompt::InfoSave, "x", "Chart 5");
    EXPECT_EQ(app.prompts[0].second, "Chart 5");
}

// A cancelled reply and an empty reply both give no name and no notice.
TEST_F(SaveNamePrompts, CancelOrAnEmptyReplyGivesNoName) {
    EXPECT_EQ(Ask(SaveNamePrompt::Merge, std::nullopt), "");
    EXPECT_EQ(Ask(SaveNamePrompt::Merge, ""), "");
    EXPECT_TRUE(app.alerts.empty());
}

// cancelAnswers holds the reply to the replace question: true gives no name, false returns the
// name. The check then asks a different prompt whose folder lacks the file.
TEST_F(SaveNamePrompts, AnExistingFileIsReplacedOnlyAfterOK) {
    const struct {
        SaveNamePrompt prompt;
        std::filesystem::path folder;
    } cases[] = {{SaveNamePrompt::Export, app.exportFolder},
                 {SaveNamePrompt::Preset, app.wizardWindow.presetsFolder},
                 {SaveNamePrompt::Merge, app.wizardWindow.userFolder}};
    for (const auto& c : cases) {
        std::ofstream(c.folder / "taken.xml") << "old";
        app.questions.clear();
        app.cancelAnswers = {true};
        EXPECT_EQ(Ask(c.prompt, "taken"), "");
        ASSERT_EQ(app.questions.size(), 1u);
        EXPECT_NE(app.questions[0].find("A file named \"taken.xml\" already exists"), std::string::npos);
        app.cancelAnswers = {false};
        EXPECT_EQ(Ask(c.prompt, "taken"), "taken.xml");
        // Only the prompt's own folder counts.
        app.questions.clear();
        EXPECT_EQ(Ask(c.prompt == SaveNamePrompt::Export ? SaveNamePrompt::Average : SaveNamePrompt::Export,
                      "taken"),
                  "taken.xml");
        EXPECT_TRUE(app.questions.empty());
        // Removed so that a later row's other-prompt check, which asks Export, does not find this
        // file in the export folder.
        std::filesystem::remove(c.folder / "taken.xml");
    }
}

// TZ is set to UTC and tzset applies it, so local-time formatting of the fixed moment does not
// depend on the machine's zone.
TEST(DateStamp, HoldsTheShortDateAndTimeOfTheMoment) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    FakeApplication app;
    const std::time_t moment = 1797453819;  // 2026-12-16 20:43:39 UTC
    DoRefreshAppDate(app, moment);
    EXPECT_EQ(app.texts[DataFileApplication::Text::Date], "12/16/26, 20:43:39");  // the C locale's forms
    // ShortDateTimeText must give the same text DoRefreshAppDate stores.
    EXPECT_EQ(ShortDateTimeText(moment), app.texts[DataFileApplication::Text::Date]);
}

}  // namespace
}  // namespace cvx::datafiles
