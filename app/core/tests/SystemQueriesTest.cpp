/*
 * Tests the table that maps a system's major and minor version to OS flags and a too-old refusal,
 * then the application's queries on those flags, on its running system and on its build language.
 * The OSFlags part of the fixture's app is reset by slicing assignment so that each case sets
 * exactly one flag.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

namespace {

TEST(OSFlagsTable, FlagsAndRefusalBySystemVersion) {
    {
        SCOPED_TRACE("10.11");
        // Of the cases here, 10.11 is the oldest that is not refused; 10.10 and 10.4 both come
        // back too old.
        OSFlagsResult r = ComputeOSFlags(10, 11, false, false);
        EXPECT_TRUE(r.flags.fIsElCapitan);
        EXPECT_FALSE(r.tooOld);
        EXPECT_FALSE(r.flags.fIsOlderThanLion);
    }
    {
        SCOPED_TRACE("10.10");
        OSFlagsResult r = ComputeOSFlags(10, 10, false, false);
        EXPECT_TRUE(r.flags.fIsYosemite);
        EXPECT_TRUE(r.tooOld);
    }
    {
        SCOPED_TRACE("10.16");
        OSFlagsResult r = ComputeOSFlags(10, 16, true, false);
        EXPECT_TRUE(r.flags.fIsBigSurOrLater);
        EXPECT_FALSE(r.tooOld);
    }
    {
        SCOPED_TRACE("10.4");
        OSFlagsResult r = ComputeOSFlags(10, 4, false, false);
        EXPECT_TRUE(r.flags.fIsTiger);
        EXPECT_TRUE(r.flags.fIsOlderThanSnowLeopard);
        EXPECT_TRUE(r.flags.fIsOlderThanLion);
        EXPECT_TRUE(r.tooOld);
    }
    {
        SCOPED_TRACE("14");
        // The "OrLater" flags are cumulative, so 14.2 sets every one up to Sonoma but not Sequoia
        // or Tahoe, while single-release flags such as fIsElCapitan stay false.
        OSFlagsResult r = ComputeOSFlags(14, 2, true, true);
        const OSFlags& f = r.flags;
        EXPECT_TRUE(f.fIsBigSurOrLater && f.fIsMontereyOrLater && f.fIsVenturaOrLater && f.fIsSonomaOrLater);
        EXPECT_FALSE(f.fIsSequoiaOrLater || f.fIsTahoeOrLater);
        EXPECT_FALSE(f.fIsElCapitan || f.fIsCatalina || f.fIsOlderThanLion);
        EXPECT_FALSE(r.tooOld);
    }
    {
        SCOPED_TRACE("26");
        const OSFlags f = ComputeOSFlags(26, 0, true, true).flags;
        EXPECT_TRUE(f.fIsBigSurOrLater && f.fIsMontereyOrLater && f.fIsVenturaOrLater &&
                    f.fIsSonomaOrLater && f.fIsSequoiaOrLater && f.fIsTahoeOrLater);
    }
}

using SystemQueriesTest = CoreTest;

TEST_F(SystemQueriesTest, RedrawFixFollowsTheFlags) {
    for (bool OSFlags::*flag : {&OSFlags::fIsSnowLeopard, &OSFlags::fIsLion, &OSFlags::fIsMountainLion,
                                &OSFlags::fIsMavericks, &OSFlags::fIsYosemite, &OSFlags::fIsElCapitan}) {
        // Assigning a fresh OSFlags through the base reference clears every flag before the next
        // one is set.
        static_cast<OSFlags&>(app) = OSFlags{};
        app.*flag = true;
        EXPECT_TRUE(app.NeedsRefreshFix());
    }
    static_cast<OSFlags&>(app) = OSFlags{};
    app.fIsSierra = true;
    // Sierra alone is outside the set of releases that need the redraw fix.
    EXPECT_FALSE(app.NeedsRefreshFix());
}

TEST_F(SystemQueriesTest, LinuxIsNeverRefusedAndNamesItself) {
    // DoSetOSFlags returns true here, meaning the system is accepted, and it leaves the
    // application not quitting.
    EXPECT_TRUE(app.DoSetOSFlags());
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_FALSE(app.NeedsRefreshFix());
    EXPECT_TRUE(app.fIsBigSurOrLater);
    EXPECT_FALSE(app.mOSName.empty());
    EXPECT_NE(app.mOSName, "OSX 10.");
}

TEST_F(SystemQueriesTest, EnglishBuildIsNoneOfTheOthers) {
    EXPECT_FALSE(app.IsFrenchBuild() || app.IsItalianBuild() || app.IsGermanBuild() ||
                 app.IsSpanishBuild() || app.IsRussianBuild() || app.IsJapaneseBuild() ||
                 app.IsKoreanBuild() || app.IsEuropeanBuild());
    // A leading dot alone does not make a name invisible to this query.
    EXPECT_FALSE(app.IsInvisible(".hidden"));
}

}  // namespace
