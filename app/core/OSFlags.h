#pragma once
// The operating-system flags of the application object, derived once at
// start-up from the system's version numbers.

struct OSFlags {
    bool fIsOlderThanJaguar = false;
    bool fIsJaguar = false;
    bool fIsPanther = false;
    bool fIsTiger = false;
    bool fIsLeopard = false;
    bool fIsSnowLeopard = false;
    bool fIsLion = false;
    bool fIsMountainLion = false;
    bool fIsMavericks = false;
    bool fIsYosemite = false;
    bool fIsElCapitan = false;
    bool fIsSierra = false;
    bool fIsHighSierra = false;
    bool fIsMojave = false;
    bool fIsCatalina = false;
    bool fIsBigSurOrLater = false;
    bool fIsMontereyOrLater = false;
    bool fIsVenturaOrLater = false;
    bool fIsSonomaOrLater = false;
    bool fIsSequoiaOrLater = false;
    bool fIsTahoeOrLater = false;
    bool fIsOlderThanSnowLeopard = false;
    bool fIsOlderThanLion = false;
};

struct OSFlagsResult {
    OSFlags flags;
    bool tooOld = false;
};

// The flags of a system with these version numbers; the two platform tests
// (version 11 or newer, 12 or newer) have the last word on their flags.
OSFlagsResult ComputeOSFlags(int major, int minor, bool platformIs11OrNewer, bool platformIs12OrNewer);
