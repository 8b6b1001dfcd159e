/*
 * Checks how a localisation is built and chosen: FromText parses key=value lines and reports how
 * many it skipped, FromFile does the same for a file and signals whether it could read it,
 * FileForLocale picks a translation file in a folder from a locale name, and MessagesLocaleName
 * takes that name from the environment. A localisation answers with Find, which gives null for an
 * absent key, and with LanguageCode, which stays ENU unless a usable kLanguage line was read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Localisation.h"

namespace {

using cvx::text::Localisation;

// One parse case: input text, key looked up, expected translation, and how many lines FromText
// must report as skipped.
struct LineCase {
    const char* text;
    const char* key;
    const char* expected;  // nullptr: the key must be absent
    int skipped;
};

TEST(LocalisationTest, ParsesLinesAndSkipsBadOnes) {
    // A bad line is dropped whole and counted while the lines around it still parse, as the
    // junk-then-good case gives one skip and still finds A.kOne. kLanguage values are checked
    // further: empty, path-like or blank-holding codes are skipped.
    const LineCase cases[] = {
        {"A.kOne=One\n", "A.kOne", "One", 0},
        {"A.kOne=One", "A.kOne", "One", 0},                    // no final line end
        {"A.kOne=One\r\n", "A.kOne", "One", 0},                // CR-LF
        {"\xEF\xBB\xBF" "A.kOne=One\n", "A.kOne", "One", 0},   // byte-order mark
        {"A.kOne=a=b\n", "A.kOne", "a=b", 0},                  // first '=' separates
        {"A.kOne=\n", "A.kOne", "", 0},                        // empty translation
        {"A.kOne=x\\ry\\nz\\t\\\\\n", "A.kOne", "x\ry\nz\t\\", 0},
        {"A.kOne=caf\xC3\xA9 \xE2\x80\xA2\n", "A.kOne", "caf\xC3\xA9 \xE2\x80\xA2", 0},
        {"# comment\n\nA.kOne=One\n", "A.kOne", "One", 0},
        {"A.kOne=bad\\q\n", "A.kOne", nullptr, 1},             // unknown escape
        {"A.kOne=trailing\\\n", "A.kOne", nullptr, 1},         // lone backslash
        {"no equals sign\n", "no equals sign", nullptr, 1},
        {"=text\n", "", nullptr, 1},                           // empty key
        {"NoDot=text\n", "NoDot", nullptr, 1},
        {"A.k One=text\n", "A.k One", nullptr, 1},             // blank in key
        {"A.kOne=bad\xC3\n", "A.kOne", nullptr, 1},            // broken UTF-8
        {"A.kOne=\xFF\n", "A.kOne", nullptr, 1},
        {"junk\nA.kOne=One\n", "A.kOne", "One", 1},            // bad line then good line
        {"A.kOne=Old\nA.kOne=New\n", "A.kOne", "New", 0},      // the later line wins
        // The language code names a folder: a plain name or nothing.
        {"NVK_21_Strings.kLanguage=FRA\n", "NVK_21_Strings.kLanguage", "FRA", 0},
        {"NVK_21_Strings.kLanguage=\n", "NVK_21_Strings.kLanguage", nullptr, 1},
        {"NVK_21_Strings.kLanguage=../../etc\n", "NVK_21_Strings.kLanguage", nullptr, 1},
        {"NVK_21_Strings.kLanguage=F R\n", "NVK_21_Strings.kLanguage", nullptr, 1},
    };
    for (const auto& c : cases) {
        // Starts at -1 so the check below also fails if FromText never writes the count.
        int skipped = -1;
        const Localisation loc = Localisation::FromText(c.text, &skipped);
        const std::string* found = loc.Find(c.key);
        // A rejected line leaves no entry at all rather than an empty one; only the 'A.kOne=' case
        // yields an empty string.
        if (c.expected) {
            ASSERT_NE(found, nullptr) << c.text;
            EXPECT_EQ(*found, c.expected) << c.text;
        } else {
            EXPECT_EQ(found, nullptr) << c.text;
        }
        EXPECT_EQ(skipped, c.skipped) << c.text;
    }
}

TEST(LocalisationTest, AnUnusableLanguageCodeLeavesEnglishHelp) {
    // A skipped kLanguage line leaves ENU even while other keys parse, and a later bad kLanguage
    // line does not replace an earlier good one, so DEU stays.
    EXPECT_EQ(Localisation::FromText("NVK_21_Strings.kLanguage=\nA.kOne=Un\n").LanguageCode(), "ENU");
    EXPECT_EQ(Localisation::FromText("NVK_21_Strings.kLanguage=DEU\nNVK_21_Strings.kLanguage=/\n").LanguageCode(),
              "DEU");
}

TEST(LocalisationTest, MissingFileMeansEnglish) {
    bool ok = true;
    // ok starts true so the test proves FromFile set it false; a missing file gives an empty
    // localisation with the English code, not an error.
    const Localisation loc = Localisation::FromFile("/nonexistent/none.strings", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(loc.Size(), 0u);
    EXPECT_EQ(loc.LanguageCode(), "ENU");
}

TEST(LocalisationTest, ReadsAFile) {
    const auto path = std::filesystem::temp_directory_path() / "cvx_localisation_test.strings";
    {
        // Binary mode writes the CR-LF ends exactly as given on every platform, so the file
        // reader's CR-LF handling is what gets tested.
        std::ofstream out(path, std::ios::binary);
        out << "NVK_21_Strings.kLanguage=FRA\r\nNVK_21_Strings.kBack=Retour\r\n";
    }
    bool ok = false;
    const Localisation loc = Localisation::FromFile(path, &ok);
    // Removed before the checks, so a failing assertion cannot leave the file behind.
    std::filesystem::remove(path);
    EXPECT_TRUE(ok);
    EXPECT_EQ(loc.LanguageCode(), "FRA");
    ASSERT_NE(loc.Find("NVK_21_Strings.kBack"), nullptr);
    EXPECT_EQ(*loc.Find("NVK_21_Strings.kBack"), "Retour");
}

TEST(LocalisationTest, PicksTheFileOfTheUsersLocale) {
    const auto folder = std::filesystem::temp_directory_path() / "cvx_localisation_pick";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const char* name : {"de.txt", "fr_CA.txt", "fr.txt"}) std::ofstream(folder / name) << "A.kOne=x\n";
    // it.txt exists only as a folder, so the it_IT case shows a folder with a matching name is not
    // chosen.
    std::filesystem::create_directories(folder / "it.txt");  // a folder is no file
    // Language plus territory (fr_CA) is tried before the language alone (fr), with the .codeset
    // and @modifier parts dropped; locales with no matching file give an empty path, and a locale
    // holding path characters gives none even when its leading letters name an existing file, as
    // de_../fr shows.
    const struct {
        const char* locale;
        const char* expected;  // empty: English
    } cases[] = {
        {"de_DE.UTF-8", "de.txt"},  {"de", "de.txt"},          {"fr_CA.UTF-8@euro", "fr_CA.txt"},
        {"fr_FR", "fr.txt"},        {"en_GB.UTF-8", ""},       {"C", ""},
        {"POSIX", ""},              {"", ""},                  {"it_IT", ""},
        {"../de", ""},              {"de_../fr", ""},          {"de/x", ""},
        {"deutsch_DE", ""},
    };
    for (const auto& c : cases) {
        const auto file = Localisation::FileForLocale(folder, c.locale);
        // An empty path means no translation file, which the caller treats as English.
        EXPECT_EQ(file.empty() ? std::string() : file.filename().string(), c.expected) << c.locale;
    }
    std::filesystem::remove_all(folder);
}

TEST(LocalisationTest, MessagesLocaleFollowsThePosixOrder) {
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    ::setenv("LANG", "de_DE.UTF-8", 1);
    // LC_ALL set but empty counts as unset, so LC_MESSAGES wins over LANG.
    EXPECT_EQ(Localisation::MessagesLocaleName(), "fr_FR.UTF-8");
    ::setenv("LC_ALL", "it_IT", 1);
    // A non-empty LC_ALL overrides LC_MESSAGES and LANG.
    EXPECT_EQ(Localisation::MessagesLocaleName(), "it_IT");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    // With both unset, LANG is used.
    EXPECT_EQ(Localisation::MessagesLocaleName(), "de_DE.UTF-8");
}

}  // namespace
