// System and build queries of the application object.
#include <QSysInfo>

#include "Corvex3PrintApp.h"
#include "TextCatalogue.h"

// Sets the flags from a major and minor version number, and then lets the two platform tests
// decide the two newest-system flags. For example, (10, 9, false, false) sets only fIsMavericks
// among the minor flags and reports tooOld.
OSFlagsResult ComputeOSFlags(int major, int minor, bool platformIs11OrNewer, bool platformIs12OrNewer) {
    OSFlagsResult r;
    OSFlags& f = r.flags;
    if (major >= 11) {
        f.fIsBigSurOrLater = true;
        f.fIsMontereyOrLater = major >= 12;
        f.fIsVenturaOrLater = major >= 13;
        f.fIsSonomaOrLater = major >= 14;
        f.fIsSequoiaOrLater = major >= 15;
        f.fIsTahoeOrLater = major >= 26;
    } else {
        // This list is indexed by minor minus 2: minor 2 sets fIsJaguar and minor 15 sets
        // fIsCatalina, which is the last of its 14 entries.
        bool* byMinor[] = {&f.fIsJaguar,   &f.fIsPanther,       &f.fIsTiger,    &f.fIsLeopard,
                           &f.fIsSnowLeopard, &f.fIsLion,       &f.fIsMountainLion, &f.fIsMavericks,
                           &f.fIsYosemite, &f.fIsElCapitan,     &f.fIsSierra,   &f.fIsHighSierra,
                           &f.fIsMojave,   &f.fIsCatalina};
        if (minor < 2) {
            f.fIsOlderThanJaguar = true;
        } else if (minor >= 16) {
            f.fIsBigSurOrLater = true;
        } else {
            *byMinor[minor - 2] = true;
        }
    }
    // These two summary flags are derived only from the minor flags, so a major of 11 or more
    // leaves both false.
    f.fIsOlderThanSnowLeopard =
        f.fIsOlderThanJaguar || f.fIsJaguar || f.fIsPanther || f.fIsTiger || f.fIsLeopard;
    f.fIsOlderThanLion = f.fIsOlderThanSnowLeopard || f.fIsSnowLeopard;
    // Version 10.10 counts as too old and 10.11 does not; any major of 11 or more fails the first
    // test.
    r.tooOld = major < 11 && minor < 11;
    // The platform tests overwrite what the numbers set here. For example, (12, 0, false, false)
    // first sets fIsMontereyOrLater and then clears it.
    f.fIsBigSurOrLater = platformIs11OrNewer;
    f.fIsMontereyOrLater = platformIs12OrNewer;
    // Any newer-system flag that is still set clears tooOld, so a platform test answering yes
    // always lets the run continue.
    if (f.fIsBigSurOrLater || f.fIsMontereyOrLater || f.fIsVenturaOrLater || f.fIsSonomaOrLater ||
        f.fIsSequoiaOrLater || f.fIsTahoeOrLater) {
        r.tooOld = false;
    }
    return r;
}

bool Corvex3PrintApp::DoSetOSFlags() {
    mOSName = "OSX 10.";
    // Linux has no macOS version: it counts as a current system, so the two
    // platform tests answer yes, nothing is refused and no redraw fix applies.
    const OSFlagsResult result = ComputeOSFlags(11, 0, true, true);
    // Only the OSFlags base part of the application object is replaced; its other members keep
    // their values.
    static_cast<OSFlags&>(*this) = result.flags;
    // With the arguments above, tooOld is false because major 11 fails its first test.
    if (result.tooOld) {
        DoAlert(Q7R_VQ_Strings::kVQErrOSXTooOld(), false, false);
        Quit(0);
    }
    // Qt's product name replaces the provisional name set at the start.
    mOSName = QSysInfo::prettyProductName().toStdString();
    return true;
}

// True only for the minor flags 6 through 11, and ComputeOSFlags sets those only when major is
// below 11.
bool Corvex3PrintApp::NeedsRefreshFix() const {
    return fIsSnowLeopard || fIsLion || fIsMountainLion || fIsMavericks || fIsYosemite || fIsElCapitan;
}

// Each test compares the catalogue's three-letter language code, so any one build answers yes to
// at most one of these.
bool Corvex3PrintApp::IsFrenchBuild() const { return NVK_21_Strings::kLanguage() == "FRA"; }
bool Corvex3PrintApp::IsItalianBuild() const { return NVK_21_Strings::kLanguage() == "ITA"; }
bool Corvex3PrintApp::IsGermanBuild() const { return NVK_21_Strings::kLanguage() == "DEU"; }
bool Corvex3PrintApp::IsSpanishBuild() const { return NVK_21_Strings::kLanguage() == "ESP"; }
bool Corvex3PrintApp::IsRussianBuild() const { return NVK_21_Strings::kLanguage() == "RUS"; }
bool Corvex3PrintApp::IsJapaneseBuild() const { return NVK_21_Strings::kLanguage() == "JPN"; }
bool Corvex3PrintApp::IsKoreanBuild() const { return NVK_21_Strings::kLanguage() == "KOR"; }

// Japanese builds, Korean builds and any code not listed answer no.
bool Corvex3PrintApp::IsEuropeanBuild() const {
    return IsFrenchBuild() || IsGermanBuild() || IsItalianBuild() || IsSpanishBuild() ||
           IsRussianBuild();
}
