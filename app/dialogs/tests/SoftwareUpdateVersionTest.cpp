// The offered version against the running one, and the version lines.
#include <gtest/gtest.h>

#include "SoftwareUpdateVersion.h"

using namespace cvx::dialogs::update;

namespace {

// Fields run major, minor, bug, stage and non-release number. Stage 3 is the final stage and stage
// 2 prints as b, as the installed-version lines below show.
constexpr RunningVersion kFinal601{6, 0, 1, 3, 0};
constexpr RunningVersion kBeta601b4{6, 0, 1, 2, 4};
constexpr RunningVersion kFinal609{6, 0, 9, 3, 0};

// current is what CheckVersion must return, true when the offer is not newer than the running
// version; newer is what it must write to its out flag.
struct CheckCase {
    RunningVersion running;
    const char* offered;
    bool current;
    bool newer;
};

// Fields compare as numbers, so 6.0.10 beats 6.0.9 and 06.00.09 equals 6.0.9. An empty or
// non-numeric offer reads as zeros, which leaves the running version ahead.
const CheckCase kChecks[] = {
    {kFinal601, "6.0.2.3.0", false, false},
    {kFinal601, "6.1", false, false},
    {kFinal601, "7", false, false},
    {kFinal601, "6.0.1.3.0", true, false},
    {kFinal601, "6.0.1.2.5", true, false},  // no pre-release of its own numbers
    {kFinal601, "6.0.0.3.0", true, true},
    {kFinal601, "5.9.9.3.0", true, true},
    {kFinal601, "", true, true},            // reads as 0.0.0
    {kFinal601, "x.y.z", true, true},
    {kFinal601, "6.0.1.3.0.9.9", true, false},  // fields after the fifth ignored
    {kBeta601b4, "6.0.1.3.0", false, false},
    {kBeta601b4, "6.0.1.2.7", false, false},
    {kBeta601b4, "6.0.1.2.4", true, false},
    {kBeta601b4, "6.0.1.2.3", true, false},
    {kBeta601b4, "6.0.1.1.9", true, true},
    {kFinal609, "6.0.10.3.0", false, false},  // numbers, not texts
    {kFinal609, "06.00.09.3.0", true, false},
    {kFinal609, "99999999999999999999999.0", false, false},
};

TEST(SoftwareUpdateVersionTest, CheckVersionOffersOnlyWhatIsNewer) {
    for (const CheckCase& c : kChecks) {
        SCOPED_TRACE(std::string(c.offered) + " against " + std::to_string(c.running.major) + "." +
                     std::to_string(c.running.minor) + "." + std::to_string(c.running.bug) + " stage " +
                     std::to_string(c.running.stage));
        // Starting the flag at the opposite of the expected value proves CheckVersion writes it in
        // every case.
        bool newer = !c.newer;
        EXPECT_EQ(CheckVersion(c.offered, c.running, newer), c.current);
        EXPECT_EQ(newer, c.newer);
    }
}

// Fields are copied as written, leading zeros included, and the bug field appears only when not 0.
// Stage 2 adds b, 1 adds a and 0 adds d, each followed by the non-release number. Stage 3 adds
// nothing, and stage 9 appends the number with no letter, giving 6.0.17. A lone 7 gives 7. because
// the empty minor field is still joined with a dot.
TEST(SoftwareUpdateVersionTest, LatestVersionCopiesTheFieldsAsWritten) {
    const std::pair<const char*, const char*> lines[] = {
        {"6.0.2.3.0", "Latest Version: 6.0.2"},  {"6.1.0.3.0", "Latest Version: 6.1"},
        {"6.0.1.2.5", "Latest Version: 6.0.1b5"}, {"7.0.0.0.12", "Latest Version: 7.0d12"},
        {"3.1.0.1.2", "Latest Version: 3.1a2"},   {"6.0.1.3.7", "Latest Version: 6.0.1"},
        {"6.0.1.9.7", "Latest Version: 6.0.17"},  {"7", "Latest Version: 7."},
        {"", "Latest Version: ."},                {"06.00.01.3.0", "Latest Version: 06.00.01"},
    };
    for (const auto& [version, line] : lines) EXPECT_EQ(XMLVersionToString(version), line) << version;
}

// The bug number shows only when non-zero. The stage letter and non-release number show only when
// that number is non-zero and the stage is not 3.
TEST(SoftwareUpdateVersionTest, InstalledVersionShowsBugAndSuffixOnlyWhenTheyCount) {
    const std::pair<RunningVersion, const char*> lines[] = {
        {{4, 0, 1, 3, 0}, "Installed Version: 4.0.1"},  {{2, 4, 0, 2, 3}, "Installed Version: 2.4b3"},
        {{2, 4, 2, 0, 0}, "Installed Version: 2.4.2"},  {{3, 1, 0, 1, 12}, "Installed Version: 3.1a12"},
        {{5, 0, 0, 3, 0}, "Installed Version: 5.0"},    {{5, 0, 0, 3, 7}, "Installed Version: 5.0"},
        {{5, 0, 0, 0, 0}, "Installed Version: 5.0"},
    };
    for (const auto& [running, line] : lines) EXPECT_EQ(InstalledVersionText(running), line);
}

TEST(SoftwareUpdateVersionTest, FieldsAndNumbers) {
    // Fields are numbered from 1; one past the end, or an empty field between two dots, gives an
    // empty string.
    EXPECT_EQ(VersionField("6.0.2", 3), "2");
    EXPECT_EQ(VersionField("6.0.2", 4), "");
    EXPECT_EQ(VersionField("6..2", 2), "");
    // VersionNumber skips leading white space and reads digits up to the first non-digit, giving 0
    // when there are none.
    EXPECT_EQ(VersionNumber("12b"), 12);
    EXPECT_EQ(VersionNumber("b12"), 0);
    EXPECT_EQ(VersionNumber("\n 6"), 6);
    EXPECT_EQ(UpdateWindowTitle(), "Software Update");
}

}  // namespace
