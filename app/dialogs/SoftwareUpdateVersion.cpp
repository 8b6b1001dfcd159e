/*
 * Splits a dotted offered version into numbered fields, reads each field as a whole number from
 * its leading digits, and compares the first three fields with the running version. The stage and
 * non-release fields count only when those three tie and the running version is a pre-release. The
 * same field readers build the two version lines, and VersionLine adds the bug field and a stage
 * letter with the non-release number only when they are set.
 */
#include "SoftwareUpdateVersion.h"

#include <QString>
#include <cmath>

#include "Application.h"
#include "TextCatalogue.h"

namespace cvx::dialogs::update {

namespace {

// A version at this stage shows no stage suffix and is never offered a pre-release with its own
// three numbers.
constexpr int64_t kFinalStage = 3;

// "d", "a" or "b" for the development, alpha and beta stages.
std::string StageLetter(double stage) {
    if (stage == 0) return "d";
    if (stage == 1) return "a";
    if (stage == 2) return "b";
    // The final stage and any unknown value give no letter, so the suffix is then the non-release
    // number alone.
    return {};
}

// label, major.minor, then .bug when shown, then the stage suffix when shown.
std::string VersionLine(std::string label, const std::string& major, const std::string& minor,
                        const std::string* bug, double stage, const std::string* nonRelease) {
    // For example, label L, major "6", minor "0" and bug "2" with no suffix give "L 6.0.2".
    label += " " + major + "." + minor;
    if (bug != nullptr) label += "." + *bug;
    if (nonRelease != nullptr) label += StageLetter(stage) + *nonRelease;
    return label;
}

// Compares one of the first three fields; true when it decides.
bool Decides(double running, double offered, bool& current, bool& newer) {
    // Running ahead sets both flags; offered ahead clears current; equal values leave the decision
    // to the next field.
    if (running > offered) {
        newer = true;
        current = true;
        return true;
    }
    if (offered > running) {
        current = false;
        return true;
    }
    return false;
}

}  // namespace

RunningVersion RunningVersionOf(const cvx::fw::Application& app) {
    return {app.MajorVersion, app.MinorVersion, app.BugVersion, app.StageCode, app.NonReleaseVersion};
}

std::string VersionField(const std::string& version, int k) {
    // For example, "6.0.2" with k 3 gives "2", while k 4 gives empty because the search for a
    // third dot fails.
    size_t start = 0;
    for (int i = 1; i < k; ++i) {
        const size_t dot = version.find('.', start);
        if (dot == std::string::npos) return {};
        start = dot + 1;
    }
    const size_t end = version.find('.', start);
    return version.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

double VersionNumber(const std::string& field) {
    // Only digits are read, so "3b" gives 3, while "-1", "1.5" or an empty field give 0 and 0 and
    // 0 respectively for sign, point and empty.
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t' || field[i] == '\n' || field[i] == '\r')) ++i;
    double value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) value = value * 10 + (field[i] - '0');
    return value;
}

bool CheckVersion(const std::string& version, const RunningVersion& running, bool& newer) {
    newer = false;
    // A missing field reads as 0, so an empty version compares as 0.0.0.
    auto number = [&](int k) { return VersionNumber(VersionField(version, k)); };
    bool current = false;
    if (Decides(static_cast<double>(running.major), number(1), current, newer)) return current;
    if (Decides(static_cast<double>(running.minor), number(2), current, newer)) return current;
    if (Decides(static_cast<double>(running.bug), number(3), current, newer)) return current;
    // Same three numbers: a final running version is never offered a
    // pre-release of them.
    if (running.stage == kFinalStage || running.nonRelease == 0) return true;
    // For example, running 2.4 beta 3 (stage 2, non-release 3) against "2.4.0.2.5" has stages
    // equal and 3 < 5, so it is not current.
    const double stage = std::trunc(number(4));
    const double nonRelease = std::trunc(number(5));
    const auto s = static_cast<double>(running.stage);
    if (s < stage) return false;
    if (stage < s) {
        newer = true;
        return true;
    }
    // Equal non-release numbers count as current without setting newer.
    return !(static_cast<double>(running.nonRelease) < nonRelease);
}

std::string XMLVersionToString(const std::string& version) {
    const std::string bug = VersionField(version, 3);
    const std::string nonRelease = VersionField(version, 5);
    const double stage = VersionNumber(VersionField(version, 4));
    // For example, "6.0.2.3.0" is final and gives label plus " 6.0.2", while "2.4.0.2.3" gives "
    // 2.4b3" because bug 0 is left out.
    const bool withSuffix = stage != kFinalStage && VersionNumber(nonRelease) != 0;
    return VersionLine(SoftwareUpdateSTRs::IDS_SU_LatestVersion(), VersionField(version, 1),
                       VersionField(version, 2), VersionNumber(bug) != 0 ? &bug : nullptr, stage,
                       withSuffix ? &nonRelease : nullptr);
}

std::string InstalledVersionText(const RunningVersion& running) {
    const std::string bug = std::to_string(running.bug);
    const std::string nonRelease = std::to_string(running.nonRelease);
    // The same suffix and bug rules as the offered line, applied to the running fields.
    const bool withSuffix = running.stage != kFinalStage && running.nonRelease != 0;
    return VersionLine(SoftwareUpdateSTRs::IDS_SU_InstalledVersion(), std::to_string(running.major),
                       std::to_string(running.minor), running.bug != 0 ? &bug : nullptr,
                       static_cast<double>(running.stage), withSuffix ? &nonRelease : nullptr);
}

std::string UpdateWindowTitle() {
    QString title = QString::fromStdString(Q7R_VQ_Strings::kVQSoftwareUpdate());
    title.chop(3);
    return title.toStdString();
}

}  // namespace cvx::dialogs::update
