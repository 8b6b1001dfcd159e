// The profile name on the save page: completion and cleaning, the names
// that are refused and what the user is told, a name that is taken (asked
// once, replaced or kept), a profile another program holds, a folder that
// takes no profile, a profile the disk does not take, and the name field's
// keys.
#include <fcntl.h>
#include <unistd.h>

#include "FileSizeLimit.h"
#include "TextCatalogue.h"
#include "WizardProfileTestSupport.h"

namespace cvx::wizard::testing {
namespace {

// Base fixture for the save-page tests, adding a helper that types a name and pushes Save.
class WizardProfileNameTest : public WizardProfileTest {
protected:
    // Types the name and pushes Save inside Dispatch. Tests queue their alert answers with
    // AnswerAlertWith or script.Answer before calling this.
    void SaveAs(const std::string& name) {
        W().PNameAndSaveText().SetText(name);
        cvx::fw::Dispatch([&] { W().PNameAndSaveButton().Push(); });
    }
};

// One DoFixProfileName case: the typed name, the name expected back, and whether the call must
// report that it changed the name.
struct FixCase {
    const char* typed;
    const char* fixed;
    bool changed;
};
// Case names are cut to 20 characters so that the 300-character case prints short.
std::ostream& operator<<(std::ostream& out, const FixCase& c) { return out << std::string(c.typed).substr(0, 20); }

class FixProfileNameTest : public WizardProfileTest, public ::testing::WithParamInterface<FixCase> {};

TEST_P(FixProfileNameTest, TheNameGetsItsExtensionAndIsCleaned) {
    // The flag starts as the opposite of the expected value, so the test passes only if
    // DoFixProfileName actually writes it.
    bool changed = !GetParam().changed;
    EXPECT_EQ(W().DoFixProfileName(GetParam().typed, changed), GetParam().fixed);
    EXPECT_EQ(changed, GetParam().changed);
}

const std::string kTyped300(300, 'x');
// 251 characters plus ".icc" gives 255, the length a 300-character name is cut to.
const std::string kFitted = std::string(251, 'x') + ".icc";

INSTANTIATE_TEST_SUITE_P(Names, FixProfileNameTest,
                         ::testing::Values(FixCase{"Matte", "Matte.icc", false},
                                           FixCase{"Glossy.ICM", "Glossy.ICM", false},
                                           FixCase{"Glossy.icc", "Glossy.icc", false},
                                           FixCase{"Glossy.xml", "Glossy.xml.icc", false},
                                           FixCase{"My:Printer", "MyPrinter.icc", true},
                                           FixCase{".Glossy", "Glossy.icc", false},
                                           FixCase{"..Glossy", "Glossy.icc", true},  // else hidden
                                           FixCase{"????", "????", false},
                                           FixCase{kTyped300.c_str(), kFitted.c_str(), true},
                                           // Nothing of the base name is left: refused, never "icc".
                                           FixCase{".", "", true}, FixCase{"...", "", true},
                                           FixCase{"/.", "", true}, FixCase{":", "", true},
                                           FixCase{"....icc", "", true}));

// Fields set before DoSelectProfileName, with the name it should accept.
struct ProposalCase {
    const char* profileName;
    const char* sourceName;
    const char* accepted;  // null: refused
};
std::ostream& operator<<(std::ostream& out, const ProposalCase& c) {
    return out << std::string(c.profileName).substr(0, 20) << " / " << c.sourceName;
}

class ProposedNameTest : public WizardProfileTest, public ::testing::WithParamInterface<ProposalCase> {};

TEST_P(ProposedNameTest, AnEmptyNameIsTakenFromTheSourceAndLongNamesAreCut) {
    // Both fields are set before the call, because an empty profile name is built from the source
    // name.
    W().fProfileName = GetParam().profileName;
    W().fSourceFileName = GetParam().sourceName;
    cvx::fw::Dispatch([&] { W().DoSelectProfileName(true, false); });
    // A refusal shows as fUserCancel set and fGotProfileName clear.
    if (GetParam().accepted == nullptr) {
        EXPECT_TRUE(W().fUserCancel);
        EXPECT_FALSE(W().fGotProfileName);
        return;
    }
    EXPECT_FALSE(W().fUserCancel);
    EXPECT_TRUE(W().fGotProfileName);
    EXPECT_EQ(W().fProfileName, GetParam().accepted);
    // An accepted name also fixes the destination path inside the user's icc folder.
    EXPECT_EQ(W().fDestProfileAbsolutePath, (IccFolder() / GetParam().accepted).string());
}

const std::string kLong253(253, 'n');
// 253 characters cut to 251 plus ".icc", giving 255.
const std::string kCut251 = std::string(251, 'n') + ".icc";

// An empty name borrows the source name. The ".xml" of "Matte.xml" is replaced by ".icc", yet
// "A.B" keeps ".B" and gains ".icc". An empty name with no source is refused, and so is ":::",
// which cleans to nothing even though a source exists.
INSTANTIATE_TEST_SUITE_P(Proposals, ProposedNameTest,
                         ::testing::Values(ProposalCase{"", "Matte.xml", "Matte.icc"},
                                           ProposalCase{"", "A.B", "A.B.icc"},
                                           ProposalCase{"", "", nullptr},
                                           ProposalCase{":::", "Matte.xml", nullptr},
                                           ProposalCase{kLong253.c_str(), "", kCut251.c_str()}));

// A name the save page must refuse, and the alert text expected with it.
struct RefusedCase {
    const char* typed;
    const char* message;  // null: refused without a word
};
std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.typed; }

class RefusedNameTest : public WizardProfileNameTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedNameTest, ARefusedNameSavesNothingAndThePageStays) {
    // Page 9 is the page with the name field and the Save button.
    Show(9);
    std::string said;
    // An answer is queued only when an alert is expected; the silent cases raise none.
    if (GetParam().message != nullptr) AnswerAlertWith(said, false);
    SaveAs(GetParam().typed);
    if (GetParam().message != nullptr) {
        EXPECT_EQ(said, GetParam().message);
    }
    EXPECT_TRUE(W().fUserCancel);
    EXPECT_EQ(W().fPage, 9);
    EXPECT_EQ(W().PNameAndSaveText().Text(), GetParam().typed) << "the field keeps what was typed";
    std::error_code ec;
    // Nothing may be written: the icc folder is either empty or absent, and ec keeps is_empty from
    // throwing when it is absent.
    EXPECT_TRUE(std::filesystem::is_empty(IccFolder(), ec) || !std::filesystem::exists(IccFolder()));
}

const std::string kNonAscii =
    "This version of CorvexPRINT does not support non-ASCII characters in profile names. Please use a profile "
    "name which contains only ASCII characters.";

const char* const kBadChars = "Illegal characters in your file name have been removed.";

INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
                         ::testing::Values(RefusedCase{"Caf\xC3\xA9", kNonAscii.c_str()},
                                           RefusedCase{"????", nullptr}, RefusedCase{"::", nullptr},
                                           RefusedCase{"....", kBadChars}));

TEST_F(WizardProfileNameTest, ColonsAreRemovedAndTheProfileIsSavedUnderTheCleanedName) {
    LoadSource();
    Show(9);
    SaveAs("My:Printer");
    EXPECT_EQ(W().fPage, 10);
    // More than 128 bytes means more than an ICC header alone, so a profile body was written.
    EXPECT_GT(std::filesystem::file_size(IccFolder() / "MyPrinter.icc"), 128u);
}

TEST_F(WizardProfileNameTest, ATakenNameIsAskedOnceAndKeptOrReplaced) {
    LoadSource();
    const std::filesystem::path file = IccFolder() / "Glossy.icc";
    WriteFile(file, "old profile");
    Show(9);

    std::string question;
    // true answers Cancel, so the first try must keep both the page and the old file.
    AnswerAlertWith(question, true);
    SaveAs("Glossy");
    EXPECT_EQ(question, "A profile named \"Glossy.icc\" already exists at this location. You will replace it if you "
                        "build another with the same name. Do you still wish to use this name?");
    EXPECT_EQ(W().fPage, 9);
    EXPECT_EQ(ReadFile(file), "old profile");

    // Answered OK this time, so the old file is replaced by a real profile.
    AnswerAlertWith(question, false);
    SaveAs("Glossy");
    ASSERT_EQ(W().fPage, 10);
    EXPECT_NE(ReadFile(file), "old profile");
    // The replaced file must open as a profile in Little CMS, not just differ from the old bytes.
    cmsHPROFILE profile = cmsOpenProfileFromFile(file.c_str(), "r");
    ASSERT_NE(profile, nullptr);
    cmsCloseProfile(profile);
}

TEST_F(WizardProfileNameTest, AProfileAnotherProgramHoldsIsRefusedAndStays) {
    LoadSource();
    const std::filesystem::path file = IccFolder() / "Busy.icc";
    WriteFile(file, "held open");
    // Another program's write lock, as an open-file-description lock.
    const int fd = ::open(file.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // A zero l_start and l_len lock the whole file.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // An open-file-description lock conflicts with the wizard's own descriptors even inside this
    // same process, which a classic POSIX record lock would not.
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);

    Show(9);
    std::string question, busy;
    AnswerAlertWith(question, false);
    // Answers are used in order: first the taken-name question is answered OK, then the busy
    // alert.
    AnswerAlertWith(busy, false);
    SaveAs("Busy");
    ::close(fd);
    // The lock is already released here, yet the page has stayed at 9 and the old bytes are
    // untouched.
    EXPECT_EQ(busy, NVK_21_Strings::k20ProfileBusy());
    EXPECT_EQ(W().fPage, 9);
    EXPECT_EQ(ReadFile(file), "held open");

    // The question was answered in this pass: the next try asks nothing.
    SaveAs("Busy");
    // The retry raises no alert at all and saves, since the lock is gone and the question was
    // already answered.
    EXPECT_EQ(W().fPage, 10);
}

TEST_F(WizardProfileNameTest, AFolderThatTakesNoProfileRefusesTheName) {
    LoadSource();
    // The user's profile folder cannot be made: a file stands in its way.
    const std::filesystem::path blocker = (folders.Root() + "/blocker").toStdString();
    WriteFile(blocker, "a file");
    // The user's profile folder is pointed below that file.
    app.fFolders->fUserProfilesFolder = QString::fromStdString((blocker / "icc").string());
    Show(9);
    std::string said;
    AnswerAlertWith(said, false);
    SaveAs("Glossy");
    EXPECT_EQ(said, NVK_21_Strings::kProfilingErrBadName());
    EXPECT_EQ(W().fPage, 9);
}

TEST_F(WizardProfileNameTest, AReadOnlyFolderKeepsItsProfileAndTakesNoNewOne) {
    // The superuser ignores folder permissions, so the refusal could not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
    LoadSource();
    const std::filesystem::path file = IccFolder() / "Kept.icc";
    WriteFile(file, "old profile");
    // Owner read and execute only: the existing file stays readable, but nothing can be created or
    // replaced.
    std::filesystem::permissions(IccFolder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Show(9);
    // Each name gets one queued answer. For Kept, the alert seen is the folder error, not the
    // taken-name question.
    for (const char* name : {"Kept", "New"}) {
        std::string said;
        AnswerAlertWith(said, false);
        SaveAs(name);
        EXPECT_EQ(said, NVK_21_Strings::kProfilingErrBadName()) << name;
        EXPECT_EQ(W().fPage, 9);
    }
    // Write access is given back before the folder is read and whatever follows the test.
    std::filesystem::permissions(IccFolder(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadFile(file), "old profile");
}

TEST_F(WizardProfileNameTest, AThreeHundredCharacterNameIsSavedUnderItsLongestFittingName) {
    LoadSource();
    Show(9);
    SaveAs(std::string(300, 'L'));
    // 251 plus 4 gives 255 characters, the same cut DoFixProfileName makes.
    const std::string fitted = std::string(251, 'L') + ".icc";
    ASSERT_EQ(W().fPage, 10);
    EXPECT_EQ(W().fProfileName, fitted);
    // The sorted listing must hold exactly the profile, with no temporary file left beside it.
    EXPECT_EQ(Names(IccFolder()), std::vector<std::string>{fitted}) << "the profile, and nothing beside it";
    cmsHPROFILE profile = cmsOpenProfileFromFile((IccFolder() / fitted).c_str(), "r");
    ASSERT_NE(profile, nullptr);
    cmsCloseProfile(profile);
}

// A full disk: the name is accepted, the write fails.
TEST_F(WizardProfileNameTest, AProfileTheDiskDoesNotTakeLeavesTheSavePageWithItsAlert) {
    LoadSource();
    Show(9);
    std::string said;
    bool nextOnUnderTheAlert = true;
    // Reads the Next button's state while the alert is up, before button 0 closes the alert.
    script.Answer([&](cvx::fw::Window& alert) {
        said = AlertMessage(alert);
        // The window as the user sees it behind the alert.
        nextOnUnderTheAlert = W().NextButton().Enabled();
        Globals422::PushNormalButton(alert, 0);
    });
    {
        // The limit lasts only for this block, so the retry below writes without it.
        const cvx::datafiles::testing::FileSizeLimit full(1024);
        SaveAs("Full");
    }
    EXPECT_EQ(said, NVK_21_Strings::kProfilingErrorCouldntCreate());
    EXPECT_FALSE(nextOnUnderTheAlert) << "Next leads nowhere while the alert says the profile was not saved";
    EXPECT_EQ(W().fPage, 9);
    EXPECT_FALSE(W().NextButton().Enabled());
    // Next pushed in code must not advance either, even though the button is disabled.
    cvx::fw::Dispatch([&] { W().DoButtonNext(true); });
    EXPECT_EQ(W().fPage, 9) << "Next does not lead to the page that says the profile was saved";
    std::error_code ec;
    // ec keeps is_empty from throwing if the folder is absent, which makes the expectation fail
    // instead.
    EXPECT_TRUE(std::filesystem::is_empty(IccFolder(), ec)) << "no profile and no temporary file";

    // Once the disk takes it, the same name is saved.
    SaveAs("Full");
    EXPECT_EQ(W().fPage, 10);
    EXPECT_EQ(Names(IccFolder()), std::vector<std::string>{"Full.icc"});
}

TEST_F(WizardProfileNameTest, ReturnInTheNameFieldSavesOnlyWhenThereIsAName) {
    // The name field is prefilled from the source name, which here has no extension.
    LoadSource("Untitled");
    Show(9);
    EXPECT_EQ(W().PNameAndSaveText().Text(), "Untitled");
    // An emptied field disables Save.
    W().PNameAndSaveText().SetText("");
    EXPECT_FALSE(W().PNameAndSaveButton().Enabled());
    bool consumed = false;
    // Return is consumed even with no name, but nothing is saved.
    cvx::fw::Dispatch([&] { consumed = W().PNameAndSaveText_KeyDown("\r"); });
    EXPECT_TRUE(consumed);
    EXPECT_EQ(W().fPage, 9);
    cvx::fw::Dispatch([&] { consumed = W().PNameAndSaveText_KeyDown("a"); });
    EXPECT_FALSE(consumed) << "other keys reach the field";

    W().PNameAndSaveText().SetText("Typed");
    EXPECT_TRUE(W().PNameAndSaveButton().Enabled());
    // The \x03 key is consumed too and saves just as a push would.
    cvx::fw::Dispatch([&] { consumed = W().PNameAndSaveText_KeyDown("\x03"); });
    EXPECT_TRUE(consumed);
    EXPECT_EQ(W().fPage, 10);
    EXPECT_TRUE(std::filesystem::exists(IccFolder() / "Typed.icc"));
}

}  // namespace
}  // namespace cvx::wizard::testing

namespace cvx::wizard::testing {
namespace {

// Whether the all-users folder exists beforehand, and whether saving must succeed.
struct AllUsersCase {
    bool folderThere;
    bool saved;
};
std::ostream& operator<<(std::ostream& out, const AllUsersCase& c) { return out << "folder " << c.folderThere; }

class AllUsersFolderTest : public WizardProfileNameTest, public ::testing::WithParamInterface<AllUsersCase> {};

// The profile goes to the system profiles folder only when it already exists, and that folder is
// never created.
TEST_P(AllUsersFolderTest, WhenChosenTheProfileGoesToTheAllUsersFolderWhichIsNeverMade) {
    LoadSource();
    const std::filesystem::path shared = (folders.Root() + "/shared/color/icc").toStdString();
    // Created only in the case where saving should succeed.
    if (GetParam().folderThere) std::filesystem::create_directories(shared);
    app.fFolders->fSystemProfilesFolder = QString::fromStdString(shared.string());
    // This setting sends the profile to fSystemProfilesFolder instead of the user's folder.
    app.fSettings.fOSXAllUsers = true;
    Show(9);
    std::string said;
    // An answer is queued only for the refusal, whose alert is the same bad-name message.
    if (!GetParam().saved) AnswerAlertWith(said, false);
    SaveAs("Shared");
    if (GetParam().saved) {
        EXPECT_EQ(W().fPage, 10);
        EXPECT_GT(std::filesystem::file_size(shared / "Shared.icc"), 128u);
    } else {
        EXPECT_EQ(said, NVK_21_Strings::kProfilingErrBadName());
        EXPECT_EQ(W().fPage, 9);
        // A refusal must not create the missing shared folder either.
        EXPECT_FALSE(std::filesystem::exists(shared));
    }
    // In neither case does the profile fall back to the user's icc folder.
    EXPECT_FALSE(std::filesystem::exists(IccFolder() / "Shared.icc"));
}

INSTANTIATE_TEST_SUITE_P(Folders, AllUsersFolderTest,
                         ::testing::Values(AllUsersCase{true, true}, AllUsersCase{false, false}));

}  // namespace
}  // namespace cvx::wizard::testing
