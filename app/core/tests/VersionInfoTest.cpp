/*
 * Tests the application's version fields. The first test sets the version numbers and checks the
 * text GetVersionString builds from a template. The second checks the short mark and long name
 * GetStageStrings gives for each stage code. The third checks the built-in version values, the
 * engine version read through fLibVersionSource, and what happens when no engine binding is set.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

namespace {

using VersionInfoTest = CoreTest;

TEST_F(VersionInfoTest, VersionTexts) {
    struct Case {
        int64_t major, minor, bug, stage, nonRelease;
        const char* templateText;
        bool withStageName;
        const char* expected;
    };
    // Each row gives the five version numbers, the template, the stage-name switch and the exact
    // text expected. The rows from 89 upward pin the output for non-release numbers at and beyond
    // 90.
    const Case cases[] = {
        {6, 0, 1, 3, 0, "@@ Version ##", false, "Version 6.0.1"},
        {6, 0, 1, 3, 0, "CorvexPRINT", true, "CorvexPRINT 6.0.1"},
        {6, 0, 0, 2, 3, "@@ Version ##", false, "Version 6.0b3"},
        {6, 0, 0, 2, 3, "CorvexPRINT", true, "CorvexPRINT 6.0b3"},
        {6, 0, 0, 2, 3, "@@ Version ##", true, "BetaVersion 6.0b3"},
        {6, 1, 2, 0, 0, "## (build)", false, "6.1 (build).2d"},
        {6, 1, 0, 1, 89, "V ##", false, "V 6.1a89"},
        {6, 1, 0, 1, 90, "V ##", false, "V 6.1a90"},
        {6, 1, 0, 1, 91, "V ##", false, "V 6.1a1a"},
        {6, 1, 0, 1, 92, "V ##", false, "V 6.1a1b"},
        {6, 1, 0, 1, 116, "V ##", false, "V 6.1a1z"},
        {6, 1, 0, 1, 181, "V ##", false, "V 6.1a2a"},
        {6, 1, 0, 1, 117, "V ##", false, "V 6.1a117"},
        {7, 12, 0, 9, 0, "X", true, "X 7.12"},
    };
    for (const Case& c : cases) {
        app.MajorVersion = c.major;
        app.MinorVersion = c.minor;
        app.BugVersion = c.bug;
        app.StageCode = c.stage;
        app.NonReleaseVersion = c.nonRelease;
        // The streamed template and number name the failing row in the test output.
        EXPECT_EQ(app.GetVersionString(c.templateText, c.withStageName), c.expected)
            << c.templateText << " n=" << c.nonRelease;
    }
}

TEST_F(VersionInfoTest, StageStrings) {
    struct Case {
        int64_t stage;
        const char* shortMark;
        const char* longName;
    };
    // Stage 7 has no strings of its own, so both outputs must keep the "kept" values they had
    // before the call.
    const Case cases[] = {
        {0, "d", "Dev"}, {1, "a", "Alpha"}, {2, "b", "Beta"}, {3, "", "Release"}, {7, "kept", "kept too"},
    };
    for (const Case& c : cases) {
        app.StageCode = c.stage;
        // Both strings are filled before each call, so a stage that writes nothing is seen as
        // leaving them unchanged.
        std::string shortMark = "kept";
        std::string longName = "kept too";
        app.GetStageStrings(shortMark, longName);
        EXPECT_EQ(shortMark, c.shortMark) << c.stage;
        EXPECT_EQ(longName, c.longName) << c.stage;
    }
}

TEST_F(VersionInfoTest, BuildVersionAndEngineVersion) {
    EXPECT_EQ(app.MajorVersion, 6);
    EXPECT_EQ(app.MinorVersion, 0);
    EXPECT_EQ(app.BugVersion, 1);
    EXPECT_EQ(app.StageCode, 3);
    EXPECT_EQ(app.ShortVersion, "6.0.1");
    EXPECT_EQ(app.LongVersion, "CorvexPRINT 6.0.1");

    app.fLibVersionSource = [] { return 3.25; };
    EXPECT_EQ(app.GetLibVersion(), 3.25);

    // Without an engine binding the failure is reported and gives 0.
    app.fLibVersionSource = nullptr;
    std::string shown;
    // The scripted answer records the alert's text and closes it with OK, so the dispatched call
    // is not left waiting on the dialog.
    script.Answer([&](cvx::fw::Window& w) {
        shown = AlertMessage(w);
        static_cast<AlertDialog&>(w).OKButton().Push();
    });
    double version = -1;
    cvx::fw::Dispatch([&] { version = app.GetLibVersion(); });
    EXPECT_NE(shown.find("NilObjectException"), std::string::npos);
    EXPECT_NE(shown.find("[001:002]"), std::string::npos);
    // The version stays -1, which shows that the reported failure ended the dispatched call before
    // it returned a value.
    EXPECT_EQ(version, -1) << "the quit unwound the caller";
}

}  // namespace
