// The update check against a local HTTPS server on 127.0.0.1 whose
// certificate, made for the test, is the only one the client trusts.
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "AlertDialog.h"
#include "DialogsTestSupport.h"
#include "LocalHttpsServer.h"
#include "SoftwareUpdateAvailable.h"
#include "SoftwareUpdateCheck.h"
#include "SoftwareUpdateCurrent.h"

using namespace cvx::fw;
using namespace cvx::dialogs::testing;

namespace {

// The path the check requests below the base address; the server serves each case's reply there,
// and UpdateUrl builds the full address that alerts are compared against.
constexpr const char* kPath = "/users/di_updates/CorvexPRINT.xml";
// The download address an accepted offer opens; here only this https address leads to an enabled
// OK button and an opened page.
constexpr const char* kDownload = "https://downloads.example.com/corvexprint";
constexpr const char* kUpToDate = "The newest version of the software is already installed on this computer.";
constexpr const char* kNewerNote = "This application is newer than the currently available version on the web.";
// The text carries the "alert " prefix because Look records alert windows that way.
constexpr const char* kNoServer =
    "alert No secure (https) address of an update server is set, so the check for updates cannot be made.";

// Records each address the check asks to open, so the tests can see which page would open without
// opening one.
struct RecordingOpener : cvx::dialogs::UrlOpener {
    void Open(const QUrl& url) override { opened.push_back(url.toString().toStdString()); }
    std::vector<std::string> opened;
};

// The certificate is made once for the whole test program and shared by every fixture, so openssl
// runs only once and the client trusts exactly the certificate the server presents.
const TestCertificate& Identity() {
    static const TestCertificate identity = MakeTestCertificate();
    return identity;
}

// Builds a reply with the update record inside updates/Macintosh. A null field leaves its element
// out, so a case can test a missing version, reason or address, and status lets a well-formed
// record arrive with an error status.
QByteArray Record(const char* version, const char* reason, const char* url, int status = 200) {
    QByteArray xml = "<?xml version=\"1.0\"?>\n<updates>\n  <Macintosh>\n";
    if (version != nullptr) xml += QByteArray("    <Version>") + version + "</Version>\n";
    if (reason != nullptr) xml += QByteArray("    <Reason>") + reason + "</Reason>\n";
    if (url != nullptr) xml += QByteArray("    <URL>") + url + "</URL>\n";
    return HttpReply(status, xml + "  </Macintosh>\n</updates>\n");
}

class SoftwareUpdateCheckTest : public DialogTest {
protected:
    // Trust is set before the server exists, and both use the same certificate. The running
    // version is 6.0.1 with stage 3 and non-release 0, which the cases compare against records
    // such as "6.0.1.3.0". Preferences go into a temporary folder, so PrefsWritten sees only this
    // test's file.
    SoftwareUpdateCheckTest() : trust(Identity().certificate), server(Identity()) {
        app.MajorVersion = 6;
        app.MinorVersion = 0;
        app.BugVersion = 1;
        app.StageCode = 3;
        app.NonReleaseVersion = 0;
        app.fSettings.fUpdateBaseAddress = server.BaseAddress().toStdString();
        app.fPrefs = std::make_unique<cvx::core::PrefsFile>(app.fSettings, app.fAppName, cvx::core::AppHooks{});
        app.fPrefs->SetFolder(prefsFolder.path());
    }
    // The preferences object is destroyed in the body, which runs before prefsFolder and the other
    // members are destroyed.
    ~SoftwareUpdateCheckTest() override { app.fPrefs.reset(); }

    std::string UpdateUrl() const { return (server.BaseAddress() + kPath).toStdString(); }
    bool PrefsWritten() const { return QFileInfo::exists(app.fPrefs->PrefsFileAbsolutePath()); }

    // What each modal window shows, in order; each is answered as a user
    // would: the check is waited for, the offer accepted when it can be (or
    // as `acceptOffer` says), the others dismissed.
    void Look(Window& w) {
        // The check window closes by itself once the answer is in, so only its hiding is awaited,
        // for up to 20 seconds of real time.
        if (auto* check = dynamic_cast<SoftwareUpdateCheck*>(&w)) {
            seen.push_back("check");
            EXPECT_TRUE(QTest::qWaitFor([check] { return !check->isVisible(); }, 20000)) << "no answer came";
        } else if (auto* offer = dynamic_cast<SoftwareUpdateAvailable*>(&w)) {
            // The entry holds the latest version and the reason; " | no OK" marks an offer whose
            // OK button is hidden.
            seen.push_back("offer " + offer->mLatest().Text() + " | " + offer->mInfo().Text() +
                           (offer->IDOK().Visible() ? "" : " | no OK"));
            // Recording the offer's tick lets the timing test measure how long after the check
            // window opened the offer appeared.
            offerShownAtTick = Ticks64();
            (acceptOffer && offer->IDOK().Enabled() ? offer->IDOK() : offer->IDCANCEL()).Push();
        } else if (auto* current = dynamic_cast<SoftwareUpdateCurrent*>(&w)) {
            seen.push_back("current " + current->mLatest().Text() + " | " + current->DescriptionText().Text());
            current->PB_OK1().Push();
        } else if (auto* alert = dynamic_cast<AlertDialog*>(&w)) {
            seen.push_back("alert " + alert->AlertText().Text());
            alert->OKButton().Push();
        } else {
            // Any other window is hidden, so its modal run ends and the check can go on.
            seen.push_back("other " + w.Title());
            w.Hide();
        }
    }

    // Runs the check and gives what it showed; `answers` modal windows are
    // expected.
    std::vector<std::string> RunCheck(bool automatic, size_t answers) {
        // One answer is queued for each expected window; answers still pending afterwards show
        // that fewer windows came.
        seen.clear();
        for (size_t i = 0; i < answers; ++i) script.Answer([this](Window& w) { Look(w); });
        Dispatch([&] { SoftwareUpdateCheck::Run(automatic, opener); });
        EXPECT_EQ(script.Pending(), 0u) << "fewer windows than expected";
        return seen;
    }

    // The virtual clock supplies the ticks the check and the offer see, and the timing test moves
    // it by hand.
    VirtualClock clock;
    QTemporaryDir prefsFolder;
    TrustOnly trust;
    LocalHttpsServer server;
    RecordingOpener opener;
    std::vector<std::string> seen;
    // When false, Look presses Cancel on the offer even when OK is enabled.
    bool acceptOffer = true;
    // Stays -1 until an offer has been shown.
    int64_t offerShownAtTick = -1;
};

// A reply and what each way of starting the check must show; opensDownload says whether kDownload
// is opened, and it holds for both runs.
struct CheckCase {
    const char* label;
    QByteArray reply;
    std::vector<std::string> menu;     // what the Help menu command shows
    std::vector<std::string> startUp;  // what the start-up check shows
    bool opensDownload;
};

// "{url}" stands for the requested address and one "*" for any text.
bool Matches(std::string expected, const std::string& actual, const std::string& url) {
    // Every "{url}" is replaced, not only the first one.
    for (size_t at; (at = expected.find("{url}")) != std::string::npos;) expected.replace(at, 5, url);
    // Only the first star counts; a later one is taken literally as part of the tail.
    const size_t star = expected.find('*');
    if (star == std::string::npos) return actual == expected;
    // The length check keeps head and tail from overlapping: "ab*bc" must not match "abc", which
    // has 3 characters where 4 are needed.
    const std::string head = expected.substr(0, star), tail = expected.substr(star + 1);
    return actual.size() >= head.size() + tail.size() && actual.compare(0, head.size(), head) == 0 &&
           actual.compare(actual.size() - tail.size(), tail.size(), tail) == 0;
}

// Each case runs from the menu and at start-up. The start-up check stays silent on an up-to-date
// or older version and on a failed retrieval, but it still shows offers and XML errors as the menu
// command does.
TEST_F(SoftwareUpdateCheckTest, EachReplyEndsAsTheMenuCommandAndTheStartUpCheckShowIt) {
    // The text ends with a space so that each case can append its code in parentheses, such as
    // "(404).".
    const std::string comm = "alert There was a problem retrieving information about the latest release. "
                             "Please try again later ";
    // The star takes whatever the XML error report says, and {url} becomes the full address
    // requested.
    const std::string xmlAlert =
        "alert SoftwareUpdateCheck.PageReceived.XmlException - there was an issue with the XML file. *) {url} ";
    // One mebibyte of body, sent with and without its length, must end the check with code 1002
    // either way.
    const QByteArray huge(1024 * 1024, 'x');
    // Element names match regardless of letter case, a version of 7 shows as "7.", and a
    // pre-release of the running numbers counts as up to date and shows as "6.0.1b5". A record
    // nested one level too deep gives two alerts in a row. An http redirect to this same server
    // must end with code 1001, and a download address that is not https gives an offer without OK
    // and opens nothing.
    const std::vector<CheckCase> cases = {
        {"a newer version with its reason", Record("6.0.2.3.0", "Fixes the strip reading.", kDownload),
         {"check", "offer Latest Version: 6.0.2 | Fixes the strip reading."},
         {"check", "offer Latest Version: 6.0.2 | Fixes the strip reading."}, true},
        {"a newer version without a reason", Record("6.1", nullptr, kDownload),
         {"check", "offer Latest Version: 6.1 | "}, {"check", "offer Latest Version: 6.1 | "}, true},
        {"the same version", Record("6.0.1.3.0", "r", kDownload),
         {"check", std::string("current Latest Version: 6.0.1 | ") + kUpToDate}, {"check"}, false},
        {"an older version", Record("6.0.0.3.0", "r", kDownload),
         {"check", std::string("current Latest Version: 6.0 | ") + kNewerNote}, {"check"}, false},
        {"a pre-release of the running numbers", Record("6.0.1.2.5", "r", kDownload),
         {"check", std::string("current Latest Version: 6.0.1b5 | ") + kUpToDate}, {"check"}, false},
        {"no version", Record(nullptr, "r", kDownload),
         {"check", std::string("current Latest Version: . | ") + kNewerNote}, {"check"}, false},
        {"mixed letter case",
         HttpReply(200, "<UPDATES><macintosh><VERSION>7</VERSION><url>https://downloads.example.com/corvexprint</url>"
                        "</macintosh></UPDATES>"),
         {"check", "offer Latest Version: 7. | "},
         {"check", "offer Latest Version: 7. | "}, true},
        {"a record nested too deep",
         HttpReply(200, "<updates><Products><Macintosh><Version>7</Version></Macintosh></Products></updates>"),
         {"check", "alert SoftwareUpdateCheck.ReadRecord.FindChild - there was an issue parsing the XML file Macintosh",
          "alert SoftwareUpdateCheck.PageReceived.ReadRecord - there was an issue parsing the XML file. {url}"},
         {"check", "alert SoftwareUpdateCheck.ReadRecord.FindChild - there was an issue parsing the XML file Macintosh",
          "alert SoftwareUpdateCheck.PageReceived.ReadRecord - there was an issue parsing the XML file. {url}"},
         false},
        {"malformed XML", HttpReply(200, "<updates><Macintosh><Version>7</Version></updates>"), {"check", xmlAlert},
         {"check", xmlAlert}, false},
        {"an HTML page with status 200", HttpReply(200, "<html><body><p>Moved<br></p></body></html>"),
         {"check", xmlAlert}, {"check", xmlAlert}, false},
        {"a 404", HttpReply(404, "<html><body>Not Found</body></html>"), {"check", comm + "(404)."}, {"check"},
         false},
        {"a well-formed record with status 500", Record("9.0.0.3.0", "r", kDownload, 500), {"check", comm + "(500)."},
         {"check"}, false},
        {"a redirect to http",
         HttpReply(301, "", "Location: http://127.0.0.1:" + server.BaseAddress().section(':', 2).toUtf8() + kPath +
                               "\r\n"),
         {"check", comm + "(1001)."}, {"check"}, false},
        {"a huge body", HttpReply(200, huge, {}, false), {"check", comm + "(1002)."}, {"check"}, false},
        {"a huge announced body", HttpReply(200, huge), {"check", comm + "(1002)."}, {"check"}, false},
        {"a download address with another scheme", Record("7", "r", "http://downloads.example.com/corvexprint"),
         {"check", "offer Latest Version: 7. | r | no OK"}, {"check", "offer Latest Version: 7. | r | no OK"},
         false},
        {"an empty download address", Record("7", "r", ""), {"check", "offer Latest Version: 7. | r | no OK"},
         {"check", "offer Latest Version: 7. | r | no OK"}, false},
    };
    // The same reply serves both runs of a case.
    for (const CheckCase& c : cases) {
        server.Serve(kPath, c.reply);
        for (bool automatic : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (automatic ? ", start-up" : ", menu"));
            // Cleared before each run, so each run's opened pages are judged on their own.
            opener.opened.clear();
            const std::vector<std::string>& expected = automatic ? c.startUp : c.menu;
            const std::vector<std::string> shown = RunCheck(automatic, expected.size());
            ASSERT_EQ(shown.size(), expected.size()) << ::testing::PrintToString(shown);
            for (size_t i = 0; i < shown.size(); ++i)
                EXPECT_TRUE(Matches(expected[i], shown[i], UpdateUrl())) << shown[i] << "\nexpected " << expected[i];
            EXPECT_EQ(opener.opened, c.opensDownload ? std::vector<std::string>{kDownload} : std::vector<std::string>{});
        }
    }
}

TEST_F(SoftwareUpdateCheckTest, AServerWithAnotherCertificateIsNotTrusted) {
    // A second server with its own newly made certificate, which the client does not trust; the
    // menu reports code 6 and the start-up check stays silent.
    LocalHttpsServer stranger(MakeTestCertificate());
    stranger.Serve(kPath, Record("9.0.0.3.0", "r", kDownload));
    app.fSettings.fUpdateBaseAddress = stranger.BaseAddress().toStdString();
    const std::vector<std::string> menu = RunCheck(false, 2);
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[1], "alert There was a problem retrieving information about the latest release. "
                       "Please try again later (6).");
    EXPECT_EQ(RunCheck(true, 1), std::vector<std::string>{"check"}) << "start-up says nothing";
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(SoftwareUpdateCheckTest, WithoutAnHttpsServerAddressOnlyTheMenuCommandSaysSo) {
    // The refused bases are an empty one, other schemes, https without a host, with a query, with
    // user info, and one with no scheme at all. For each, the menu shows one alert and start-up
    // opens no window, and no request reaches the server.
    const std::string refused[] = {"", "http://127.0.0.1:1", "ftp://updates.example.com", "https://",
                                   "https://updates.example.com/?q=1", "https://user@updates.example.com",
                                   "updates.example.com"};
    for (const std::string& base : refused) {
        SCOPED_TRACE(base);
        app.fSettings.fUpdateBaseAddress = base;
        EXPECT_EQ(RunCheck(false, 1), std::vector<std::string>{kNoServer});
        EXPECT_EQ(RunCheck(true, 0), std::vector<std::string>{});
    }
    EXPECT_TRUE(server.Requests().empty()) << "nothing was sent";
}

TEST_F(SoftwareUpdateCheckTest, TheRequestGoesToTheUpdatePathBelowTheBaseAddress) {
    // The update path is appended once, whether or not the base ends in a slash; an upper-case
    // scheme becomes lower case, and the port and base path are kept.
    const std::pair<const char*, const char*> addresses[] = {
        {"https://updates.example.com", "https://updates.example.com/users/di_updates/CorvexPRINT.xml"},
        {"https://updates.example.com/", "https://updates.example.com/users/di_updates/CorvexPRINT.xml"},
        {"HTTPS://updates.example.com:8443/base/", "https://updates.example.com:8443/base/users/di_updates/CorvexPRINT.xml"},
    };
    for (const auto& [base, address] : addresses) {
        const std::optional<QUrl> url = SoftwareUpdateCheck::UpdateAddress(base);
        ASSERT_TRUE(url.has_value()) << base;
        EXPECT_EQ(url->toString().toStdString(), address);
    }
    // The served version equals the running one, so the start-up check shows only its own window,
    // and the server must have seen exactly one request, for kPath.
    server.Serve(kPath, Record("6.0.1.3.0", "r", kDownload));
    RunCheck(true, 1);
    EXPECT_EQ(server.Requests(), std::vector<QByteArray>{kPath});
}

// Cancel on the offer must write the preferences. Once that file is removed, OK must open the
// download page and write nothing.
TEST_F(SoftwareUpdateCheckTest, CancelOnTheOfferWritesThePreferencesAndOpensNothing) {
    server.Serve(kPath, Record("6.0.2.3.0", "r", kDownload));
    acceptOffer = false;
    RunCheck(false, 2);
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(PrefsWritten());

    QFile::remove(app.fPrefs->PrefsFileAbsolutePath());
    acceptOffer = true;
    RunCheck(false, 2);
    EXPECT_EQ(opener.opened, std::vector<std::string>{kDownload});
    EXPECT_FALSE(PrefsWritten()) << "OK only opens the page";
}

// The reply comes `delayMs` after the window opened (on the test's clock).
TEST_F(SoftwareUpdateCheckTest, AQuickReplyWaitsUntilTheWindowHasBeenUpForMoreThanTwoSeconds) {
    server.Serve(kPath, Record("6.0.2.3.0", "r", kDownload));
    const struct {
        int64_t delayMs;
        int64_t firstTick, lastTick;  // when the offer may appear
    } timings[] = {{0, 121, 135}, {500, 121, 135}, {3000, 180, 180}};
    for (const auto& t : timings) {
        SCOPED_TRACE(t.delayMs);
        // The request is held so the test can set the clock before the reply goes out.
        server.hold = true;
        int64_t opened = -1;
        script.Answer([&](Window& w) {
            // mStartChecking is the tick the check window opened at, the zero point for the timing
            // checks.
            opened = static_cast<SoftwareUpdateCheck&>(w).mStartChecking;
            // Waits for this run's request, one more than the requests received in earlier runs.
            EXPECT_TRUE(server.WaitForRequests(server.Requests().size() + 1));
            clock.AdvanceMs(t.delayMs);
            server.Release();
            Look(w);
        });
        // The second answer handles the offer window.
        script.Answer([this](Window& w) { Look(w); });
        Dispatch([&] { SoftwareUpdateCheck::Run(false, opener); });
        EXPECT_GE(offerShownAtTick - opened, t.firstTick);
        EXPECT_LE(offerShownAtTick - opened, t.lastTick);
    }
}

TEST_F(SoftwareUpdateCheckTest, CancelAbandonsThePendingRequest) {
    server.Serve(kPath, Record("6.0.2.3.0", "r", kDownload));
    // Holding the request keeps it open, so Cancel meets it while it is still in flight.
    server.hold = true;
    SoftwareUpdateCheck* shown = nullptr;
    script.Answer([&](Window& w) {
        shown = &static_cast<SoftwareUpdateCheck&>(w);
        EXPECT_TRUE(server.WaitForRequests(1));
        EXPECT_TRUE(shown->hp().Busy());
        // Cancel must close the window and stop hp at once, before any reply can arrive.
        QTest::mouseClick(&shown->PB_Cancel1(), Qt::LeftButton);
        EXPECT_TRUE(shown->IsClosed());
        EXPECT_FALSE(shown->hp().Busy());
        // Releasing after the cancel sends the held reply to the abandoned request, and the wait
        // below gives that reply time to arrive.
        server.Release();
        QTest::qWait(200);  // a reply now would open a window the script does not expect
    });
    Dispatch([&] { SoftwareUpdateCheck::Run(false, opener); });
    EXPECT_NE(shown, nullptr);
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(SoftwareUpdateCheckTest, TheCheckWindowShowsItsProgressAndRendersOffscreen) {
    // Holding the reply keeps the check window up for the layout and render checks.
    server.hold = true;
    // The constructor alone shows the window and starts the request through hp.
    SoftwareUpdateCheck check(false, opener);
    EXPECT_TRUE(SoftwareUpdateCheck::OK2GoModal());
    EXPECT_EQ(check.size(), QSize(659, 197));
    EXPECT_EQ(check.minimumSize(), check.maximumSize());
    EXPECT_EQ(check.Frame(), FrameKind::MovableModal);
    EXPECT_FALSE(check.HasCloseButton());
    EXPECT_FALSE(check.HasBackgroundColor());
    EXPECT_EQ(check.Title(), "Software Update");
    EXPECT_TRUE(check.isVisible()) << "up while the request runs";
    ExpectPlaces(check, {{"ProgressBar1", 115, 68, 300, 20},
                         {"AlertCanvas", 30, 26, 64, 64},
                         {"StaticText1", 115, 26, 379, 23},
                         {"PB_Cancel1", 542, 154, 99, 22}});
    EXPECT_EQ(check.ProgressBar1().maximum(), 0) << "indeterminate";
    EXPECT_EQ(check.StaticText1().Text(), "Checking for updates...");
    EXPECT_EQ(check.StaticText1().palette().color(QPalette::WindowText), Colour(154, 154, 154));
    EXPECT_EQ(check.PB_Cancel1().Caption(), "Cancel");
    EXPECT_EQ(check.hp().objectName(), "hp");
    EXPECT_TRUE(check.hp().Busy()) << "the request left with the window's opening";
    const QImage image = Render(check, "SoftwareUpdateCheck");
    EXPECT_EQ(image.pixelColor(5, 5), Colour(47, 47, 47));
    EXPECT_EQ(image.pixelColor(60, 56), PictureColour("CorvexPrintLozenge"));
    // Escape pressed during the modal run must cancel and close the window, as PB_Cancel1 would.
    script.Answer([](Window& w) { QTest::keyClick(&w, Qt::Key_Escape); });
    check.ShowModal();
    EXPECT_TRUE(check.IsClosed()) << "Escape cancels";
}

}  // namespace
