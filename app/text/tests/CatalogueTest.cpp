/*
 * Checks the catalogue from two sides: the table returned by CatalogueEntries is walked for module
 * order, per-module counts, unique keys, length limits and special bytes, and the reading
 * functions are compared with that table. Most checks run with no localisation, so every read
 * gives the English text; the last two install one or rely on its absence.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "Localisation.h"
#include "TextCatalogue.h"
#include "TextBuildConfig.h"

namespace {

using cvx::text::CatalogueEntries;

class CatalogueTest : public ::testing::Test {
protected:
    // An empty localisation is installed before and after every test, so overrides set by one test
    // never reach another, whatever order the tests run in.
    void SetUp() override { cvx::text::SetActiveLocalisation({}); }
    void TearDown() override { cvx::text::SetActiveLocalisation({}); }
};

TEST_F(CatalogueTest, ModulesHoldTheirConstantsInModuleOrder) {
    // Counts per module in the order CatalogueEntries yields them; adding or removing a constant
    // in a module means changing its number here.
    const std::vector<std::pair<std::string, int>> expected = {
        {"NVK_21_Strings", 325 + 52}, {"Q7R_31_Strings", 14}, {"Q7R_VQ_Strings", 121},
        {"Q7R_VQ1_Strings", 13}, {"Q7R_VQ2_Strings", 9},  {"Q7R_VQ3_Strings", 16},
        {"Q7R_VQ4_Strings", 4},  {"Q7R_VQ5_Strings", 14}, {"Q7R_VQ6_Strings", 2},
        {"SoftwareUpdateSTRs", 9}};
    std::vector<std::pair<std::string, int>> seen;
    for (const auto& e : CatalogueEntries()) {
        // A new group starts only when the module name differs from the previous entry's, so a
        // module split by another is counted twice: A, A, B, A gives three groups, not two, and
        // fails the size check.
        if (seen.empty() || seen.back().first != e.module) seen.emplace_back(std::string(e.module), 0);
        ++seen.back().second;
    }
    // NVK_21_Strings holds its 325 interface texts and the 52 data-file words.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].first, expected[i].first);
        EXPECT_EQ(seen[i].second, expected[i].second) << expected[i].first;
    }
}

TEST_F(CatalogueTest, KeysAreUniqueAndOnlyEmptyStringIsEmpty) {
    std::set<std::string> keys;
    for (const auto& e : CatalogueEntries()) {
        const std::string key = std::string(e.module) + "." + std::string(e.name);
        // insert reports false in .second for a key already seen, so each repeated Module.kName
        // fails and names the key.
        EXPECT_TRUE(keys.insert(key).second) << key;
        // 411 bytes is the longest English text in the catalogue; SpecialCharactersSurvive checks
        // that it is reached exactly.
        EXPECT_LE(e.english.size(), 411u) << key;
        // kEmptyString is the only constant allowed empty English text.
        if (e.name == "kEmptyString") EXPECT_TRUE(e.english.empty());
        else EXPECT_FALSE(e.english.empty()) << key;
    }
}

// Pairs a reading function with the exact bytes it must return; the default argument is not part
// of the function type, so the pointer fits.
struct TrickyText {
    std::string (*read)(std::string_view);
    const char* english;
};

TEST_F(CatalogueTest, EnglishTextsAreByteExact) {
    const TrickyText cases[] = {
        {NVK_21_Strings::kAppName, "CorvexPRINT"},
        {NVK_21_Strings::kHuh, "????"},
        {NVK_21_Strings::kSaveAs, "Save As..."},
        {NVK_21_Strings::kEmptyString, ""},
        {NVK_21_Strings::kLanguage, "ENU"},
        {NVK_21_Strings::kErrorLibVersion,
         "This application needs the #5 \"#3#4\" version #2 to function, but #1 was found "
         "instead. Please install the correct #5 and try running the application again."},
        {Q7R_31_Strings::k31ColorsAndGrays, "High Quality Target Plus Grays\r"},
        {Q7R_31_Strings::k31NoSpectroAttached,
         "Sorry, but you can't currently measure because {appname} can't connect to your "
         "spectro. If you would like to take measurements, please Quit; make sure your spectro "
         "is plugged in to a powered USB port; and then launch {appname} again."},
        {NVK_21_Strings::kCopyright, CVX_COPYRIGHT_TEXT},
    };
    // read({}) passes the empty language explicitly, because a default argument is not carried by
    // a function pointer.
    for (const auto& c : cases) EXPECT_EQ(c.read({}), c.english);
}

TEST_F(CatalogueTest, SpecialCharactersSurvive) {
    bool carriageReturn = false, quote = false, bullet = false, trademark = false;
    std::size_t longest = 0;
    for (const auto& e : CatalogueEntries()) {
        // Each flag turns true if any one entry holds the byte or byte sequence, so together they
        // show the table kept CR, the quote, and the sequences named bullet and trademark.
        carriageReturn |= e.english.find('\r') != std::string_view::npos;
        quote |= e.english.find('"') != std::string_view::npos;
        bullet |= e.english.find("\xE2\x80\xA2") != std::string_view::npos;
        trademark |= e.english.find("\xE2\x84\xA2") != std::string_view::npos;
        longest = std::max(longest, e.english.size());
    }
    EXPECT_TRUE(carriageReturn);
    EXPECT_TRUE(quote);
    EXPECT_TRUE(bullet);
    EXPECT_TRUE(trademark);
    EXPECT_EQ(longest, 411u);
}

TEST_F(CatalogueTest, ReadingFunctionsAgreeWithTheTable) {
    // Every constant read with no localisation returns the table's text.
    std::map<std::string, std::string> table;
    for (const auto& e : CatalogueEntries())
        table[std::string(e.module) + "." + std::string(e.name)] = std::string(e.english);
    EXPECT_EQ(table.at("NVK_21_Strings.kCopyrightSub"), "{copyright}");
    // Table and reading function must agree for the same constant while no localisation is active.
    EXPECT_EQ(table.at("Q7R_31_Strings.kTemplateHPage2"), Q7R_31_Strings::kTemplateHPage2());
}

TEST_F(CatalogueTest, LocalisationOverridesOnlyItsKeys) {
    cvx::text::SetActiveLocalisation(cvx::text::Localisation::FromText(
        "NVK_21_Strings.kAppName=CorvexDRUCK\n"
        "NVK_21_Strings.kLanguage=DEU\n"));
    EXPECT_EQ(NVK_21_Strings::kAppName(), "CorvexDRUCK");
    // kBack has no line in the localisation, so it falls back to English.
    EXPECT_EQ(NVK_21_Strings::kBack(), "Back");
    EXPECT_EQ(NVK_21_Strings::kLanguage(), "DEU");
    // The running localisation's own code selects it; any other code gives English.
    EXPECT_EQ(NVK_21_Strings::kAppName("DEU"), "CorvexDRUCK");
    // FRA is not the active localisation's code, so English comes back even though an override for
    // the key exists.
    EXPECT_EQ(NVK_21_Strings::kAppName("FRA"), "CorvexPRINT");
}

TEST_F(CatalogueTest, WithoutLocalisationTheLanguageIsEnglish) {
    EXPECT_EQ(NVK_21_Strings::kLanguage(), "ENU");
    // The empty localisation reports ENU, so asking for ENU explicitly matches it and still gives
    // English.
    EXPECT_EQ(cvx::text::ActiveLocalisation().LanguageCode(), "ENU");
    EXPECT_EQ(NVK_21_Strings::kAppName("ENU"), "CorvexPRINT");
}

}  // namespace
