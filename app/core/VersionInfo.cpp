// Version texts of the application.
#include "Corvex3PrintApp.h"
#include "TextCatalogue.h"

namespace {

// These are the location numbers passed to Guarded, one for each guarded method.
constexpr int64_t kLocationGetLibVersion = 2;
constexpr int64_t kLocationGetStageStrings = 13;

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// matched again. An empty pattern returns at once because it would match at every position.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

// StageCode 3 selects the release case of GetStageStrings, so versions are shown without a short
// stage mark.
void ApplyBuildVersion(cvx::fw::Application& app) {
    app.MajorVersion = 6;
    app.MinorVersion = 0;
    app.BugVersion = 1;
    app.StageCode = 3;
    app.NonReleaseVersion = 0;
    app.ShortVersion = "6.0.1";
    app.LongVersion = "CorvexPRINT 6.0.1";
}

void Corvex3PrintApp::GetStageStrings(std::string& shortMark, std::string& longName) {
    Guarded(fMyModuleNumber, kLocationGetStageStrings, [&] {
        switch (StageCode) {
            case 0:
                shortMark = NVK_21_Strings::kStageDevShort();
                longName = NVK_21_Strings::kStageDevLong();
                break;
            case 1:
                shortMark = NVK_21_Strings::kStageAlphaShort();
                longName = NVK_21_Strings::kStageAlphaLong();
                break;
            case 2:
                shortMark = NVK_21_Strings::kStageBetaShort();
                longName = NVK_21_Strings::kStageBetaLong();
                break;
            case 3:
                shortMark.clear();
                longName = NVK_21_Strings::kStageReleaseLong();
                break;
            // An unknown stage code leaves both strings as the caller passed them.
            default:
                break;
        }
    });
}

// With the build values, the template "Version ##" gives "Version 6.0.1". A template without "##"
// gets " 6.0.1" appended, and the stage mark follows the bug-fix number.
std::string Corvex3PrintApp::GetVersionString(const std::string& templateText, bool withStageName) {
    const int64_t nonRelease = NonReleaseVersion;
    std::string shortMark;
    std::string longName;
    GetStageStrings(shortMark, longName);
    // The stage name is still looked up but is dropped, so "@@ " below is replaced with nothing.
    if (!withStageName) longName.clear();

    const std::string numbers = std::to_string(MajorVersion) + "." + std::to_string(MinorVersion);
    // A bug version of 0 adds nothing, so version 6.0 reads "6.0" and not "6.0.0".
    const std::string bugFix = BugVersion > 0 ? "." + std::to_string(BugVersion) : std::string();
    std::string text = templateText;
    if (text.find("##") != std::string::npos) {
        ReplaceAll(text, "##", numbers);
        // The bug-fix number and the stage mark go at the end of the text, not where "##" stood.
        text += bugFix + shortMark;
        ReplaceAll(text, "@@ ", longName);
    } else {
        text += " " + numbers + bugFix + shortMark;
    }
    // Values from 1 to 89 are appended as numbers. For example, 183 gives 183 / 90 = 2 and
    // remainder 3, which is written "2c"; 180 and 117 have remainders 0 and 27 and are written
    // whole.
    if (nonRelease >= 1) {
        if (nonRelease < 90) {
            text += std::to_string(nonRelease);
        } else {
            const int64_t letter = nonRelease % 90;
            // Remainders without a letter (0, or past "z") are written as the
            // whole number instead of a character outside the alphabet.
            if (letter >= 1 && letter <= 26) {
                text += std::to_string(nonRelease / 90) + static_cast<char>('a' + letter - 1);
            } else {
                text += std::to_string(nonRelease);
            }
        }
    }
    return text;
}

double Corvex3PrintApp::GetLibVersion() {
    return Guarded(fMyModuleNumber, kLocationGetLibVersion, [&] {
        // Without a bound source this throws inside the guard instead of calling an empty
        // function.
        if (!fLibVersionSource) throw cvx::fw::NilObjectException("no engine binding");
        return fLibVersionSource();
    });
}
