/*
 * Runs one update check. Run first confirms that the configured base address yields an https
 * update address, then builds the window and shows it modally; the constructor connects the
 * socket's reply and error callbacks to hp_PageReceived and hp_Error. Event_Open sends the
 * request. A reply with status 200 is read into an UpdateRecord, held until the minimum display
 * time has passed, and compared with the running version, which leads to AskUpgrade or
 * CurrentIsLatest. Every failure path hides the window before it alerts. All check windows share
 * the flag gOK2GoModal: hp_Error clears it, and Run shows an automatic check only while it is set.
 */
#include "SoftwareUpdateCheck.h"

#include "Corvex3PrintApp.h"
#include "SoftwareUpdateAvailable.h"
#include "SoftwareUpdateCurrent.h"
#include "SoftwareUpdateVersion.h"
#include "TextCatalogue.h"
#include "TextMatching.h"

using namespace cvx::fw;
using namespace cvx::dialogs;
using cvx::dialogs::update::UpdateRecord;

namespace {

// Appended after the base path's trailing slashes are removed, so base paths "/a/" and "/a" both
// give "/a" followed by this path, and an empty base path gives this path alone.
constexpr const char* kUpdatePath = "/users/di_updates/CorvexPRINT.xml";
// Name of the document element's direct child that ReadRecord looks for; it is matched without
// regard to letter case.
constexpr const char* kRecordName = "Macintosh";
// Any other status, other 2xx codes included, goes to hp_Error with the status as its code.
constexpr int kStatusOK = 200;
// Length of each pause while the minimum display time is polled, so the wait can run over the
// minimum by up to one pause.
constexpr int64_t kPauseMs = 250;

// The check's own failure texts are fixed English texts.
constexpr const char* kNoServerText =
    "No secure (https) address of an update server is set, so the check for updates cannot be made.";
// ReadRecord alerts with this text plus the record name, and hp_PageReceived then alerts again
// with kReadRecordText plus the URL, so a missing record gives two alerts in a row.
constexpr const char* kFindChildText =
    "SoftwareUpdateCheck.ReadRecord.FindChild - there was an issue parsing the XML file ";
constexpr const char* kReadRecordText =
    "SoftwareUpdateCheck.PageReceived.ReadRecord - there was an issue parsing the XML file. ";
constexpr const char* kXmlText =
    "SoftwareUpdateCheck.PageReceived.XmlException - there was an issue with the XML file. ";
constexpr const char* kOtherText = "SoftwareUpdateCheck PageReceived - there was an issue parsing the XML file. ";

// Set by the constructor and at the start of handling a status 200 reply, and cleared by hp_Error.
bool gOK2GoModal = false;

const WindowDesign kDesign =
    DialogDesign({.width = 659, .height = 197, .title = Q7R_VQ_Strings::kVQSoftwareUpdate, .visible = true});

// Escape cancels the check.
const ControlDesign kControls[] = {
    {.name = "ProgressBar1", .kind = ControlKind::ProgressBar, .bounds = {115, 68, 300, 20}, .tabIndex = 0},
    LozengeCanvas("AlertCanvas", 30, 26, 1),
    {.name = "StaticText1", .kind = ControlKind::Label, .bounds = {115, 26, 379, 23}, .tabIndex = 2,
     .text = SoftwareUpdateSTRs::IDS_SU_Checking, .fontSize = 13, .textColor = kLabelColor, .align = Align::Left,
     .multiline = true, .transparent = true},
    {.name = "PB_Cancel1", .kind = ControlKind::PushButton, .bounds = {542, 154, 99, 22}, .tabIndex = 3,
     .text = NVK_21_Strings::kCancel, .fontSize = 13, .isCancel = true},
};

// Only the cancel button is bound here; the socket's callbacks are assigned in the constructor
// instead.
const HandlerBinding<SoftwareUpdateCheck> kHandlers[] = {
    CVX_HANDLER(SoftwareUpdateCheck, PB_Cancel1, Action),
};

// `text` as an https address with a host (the only addresses the check
// requests or opens); none for any other text, the empty one included.
std::optional<QUrl> HttpsAddress(const std::string& text) {
    const QUrl url(QString::fromStdString(text).trimmed(), QUrl::StrictMode);
    // The empty test comes first because an empty text parses as a valid, empty URL; requiring a
    // host refuses text that has only the scheme.
    if (text.empty() || !url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

std::string FailureTail(const std::string& message, int number, const std::string& url) {
    // For example, message "bad", number 4 and url U give "bad (4) U " with a trailing space.
    return message + " (" + std::to_string(number) + ") " + url + " ";
}

}  // namespace

const WindowDesign& SoftwareUpdateCheck::Design() { return kDesign; }
std::span<const ControlDesign> SoftwareUpdateCheck::ControlDesigns() { return kControls; }

bool SoftwareUpdateCheck::OK2GoModal() { return gOK2GoModal; }
void SoftwareUpdateCheck::SetOK2GoModal(bool on) { gOK2GoModal = on; }

SoftwareUpdateCheck::SoftwareUpdateCheck(bool automatic, UrlOpener& opener) : fOpener(opener) {
    // Resets the shared flag, which a failed earlier check may have left cleared.
    SetOK2GoModal(true);
    automaticCheck = automatic;
    fSocket.setObjectName(QStringLiteral("hp"));
    fSocket.PageReceived = [this](const HTTPSocket::Page& page) { hp_PageReceived(page); };
    fSocket.Error = [this](int code) { hp_Error(code); };
    Create<SoftwareUpdateCheck>(kDesign, kControls, kHandlers);
}

// The socket goes with the window: a pending request is abandoned.
SoftwareUpdateCheck::~SoftwareUpdateCheck() { fSocket.Abort(); }

void SoftwareUpdateCheck::Run(bool automatic, UrlOpener& opener) {
    // The address is checked before any window exists, and Event_Open computes it again for the
    // request itself.
    if (!UpdateAddress(App().fSettings.fUpdateBaseAddress)) {
        if (!automatic) App().DoAlert(kNoServerText, false, false);
        return;
    }
    SoftwareUpdateCheck check(automatic, opener);
    // The menu check is always shown; an automatic one is shown only if no error has cleared the
    // flag since construction.
    if (!automatic || OK2GoModal()) check.ShowModal();
    // Close runs on both paths, including an automatic check that was never shown.
    check.Close();
}

std::optional<QUrl> SoftwareUpdateCheck::UpdateAddress(const std::string& base) {
    std::optional<QUrl> url = HttpsAddress(base);
    // Query, fragment and user info are refused outright rather than stripped.
    if (!url || url->hasQuery() || url->hasFragment() || !url->userInfo().isEmpty()) return std::nullopt;
    QString path = url->path();
    while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    // setPath replaces the whole path, and kUpdatePath starts with a slash, so the joined path has
    // exactly one separator at the join.
    url->setPath(path + QLatin1String(kUpdatePath));
    return url;
}

void SoftwareUpdateCheck::Event_Open() {
    DialogFrame::Event_Open();
    SetTitle(update::UpdateWindowTitle());
    // Start of the interval that WaitMinimumDisplayTime measures.
    mStartChecking = Ticks64();
    ProgressBar1().setMaximum(0);  // indeterminate
    // A refused address fails the request like any other failure.
    hp().Get(UpdateAddress(App().fSettings.fUpdateBaseAddress).value_or(QUrl()));
}

// Aborts the socket's request when the window closes; the destructor does the same again.
void SoftwareUpdateCheck::Event_Close() { fSocket.Abort(); }

bool SoftwareUpdateCheck::Event_KeyDown(const std::string& key) { return frame::KeyStep(*this, key); }

void SoftwareUpdateCheck::PB_Cancel1_Action() { Close(); }

// Called for socket errors and, from hp_PageReceived, for non-200 statuses, so code is either a
// socket code or an HTTP status. The automatic check stays silent.
void SoftwareUpdateCheck::hp_Error(int code) {
    SetOK2GoModal(false);
    Hide();
    if (automaticCheck) return;
    App().DoBeep();
    // For example, status 404 replaces the first "#1" in the catalogue text with "404".
    App().DoAlert(cvx::datafiles::text::ReplaceFirst(SoftwareUpdateSTRs::IDS_SU_CommError(), "#1",
                                                     std::to_string(code)),
                  false, false);
}

void SoftwareUpdateCheck::hp_PageReceived(const HTTPSocket::Page& page) {
    // Only a 200 reply carries update information; any other is a failed request.
    if (page.status != kStatusOK) {
        hp_Error(page.status);
        return;
    }
    // Taken before the try block so that every failure alert can name the requested address.
    const std::string url = page.url.toString().toStdString();
    try {
        SetOK2GoModal(true);
        UpdateRecord record;
        if (!ReadRecord(page.content, kRecordName, record)) {
            Hide();
            App().DoAlert(kReadRecordText + url, false, false);
            return;
        }
        // Blocks this handler until the checking window has been up for the minimum time, even
        // when the reply was fast.
        WaitMinimumDisplayTime();
        // Find returns the empty text for a missing key, which CheckVersion reads as 0.0.0.
        const std::string version = record.Find("Version");
        bool newer = false;
        const bool current = CheckVersion(version, newer);
        // Hidden before either result dialog opens, so the two never show at once.
        Hide();
        if (current) {
            // The up-to-date result is shown only for the menu check, while an offer is shown for
            // both kinds of check.
            if (!automaticCheck) CurrentIsLatest(version, newer);
        } else {
            AskUpgrade(version, record.Find("Reason"), record.Find("URL"));
        }
    } catch (const EndException&) {
        // EndException passes through untouched instead of being turned into an alert by the
        // catch-all below.
        throw;
    } catch (const update::XmlException& e) {
        Hide();
        // For example, a reader error numbered 3 shows as its message, then "(3)", then the URL.
        App().DoAlert(kXmlText + FailureTail(e.what(), e.Number(), url), false, false);
    } catch (...) {
        Hide();
        // Any other exception is reported with 0 as its number.
        App().DoAlert(kOtherText + FailureTail(DescribeException(std::current_exception()), 0, url), false, false);
    }
}

// The window stays up for more than two seconds: pauses of the main thread
// in which no user event is handled.
void SoftwareUpdateCheck::WaitMinimumDisplayTime() {
    while (Ticks64() - mStartChecking <= kMinimumDisplayTicks) PauseMs(kPauseMs);
}

bool SoftwareUpdateCheck::ReadRecord(const QByteArray& content, const std::string& name, UpdateRecord& record) {
    // An XmlException from the reader propagates to hp_PageReceived; only a missing record is
    // handled here.
    std::optional<UpdateRecord> found = update::ReadUpdateRecord(content, QString::fromStdString(name));
    if (!found) {
        // The check window is still up.
        App().DoAlert(kFindChildText + name, false, false);
        return false;
    }
    record = std::move(*found);
    return true;
}

bool SoftwareUpdateCheck::CheckVersion(const std::string& version, bool& newer) {
    return update::CheckVersion(version, update::RunningVersionOf(App()), newer);
}

void SoftwareUpdateCheck::AskUpgrade(const std::string& version, const std::string& reason,
                                     const std::string& url) {
    SoftwareUpdateAvailable offer;
    offer.mInfo().SetText(reason);
    offer.mLatest().SetText(update::XMLVersionToString(version));
    // Only an https address with a host can be opened; anything else, an empty URL entry included,
    // hides and disables OK.
    const std::optional<QUrl> download = HttpsAddress(url);
    if (!download) {
        // Nothing safe to open: no OK, and Return cannot push it either.
        offer.IDOK().SetEnabled(false);
        offer.IDOK().SetVisible(false);
    }
    PushButton* answer = offer.ShowModal();
    // Both conditions must hold, so an address that was refused never reaches the opener,
    // whichever button is returned.
    if (answer == &offer.IDOK() && download) {
        fOpener.Open(*download);
    } else if (answer == &offer.IDCANCEL()) {
        // Only the cancel answer writes the preferences.
        App().PrefsWrite();
    }
}

// mCurrent fills in its own installed-version line when it opens; only the latest version and,
// when the running version is ahead, the description are set here.
void SoftwareUpdateCheck::CurrentIsLatest(const std::string& version, bool newer) {
    SoftwareUpdateCurrent current;
    current.mLatest().SetText(update::XMLVersionToString(version));
    if (newer) current.DescriptionText().SetText(Q7R_VQ6_Strings::IDS_SU_NewerVersion());
    current.ShowModal();
}
