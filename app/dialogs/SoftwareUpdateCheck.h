#pragma once
// The software update check: a small window ("Checking for updates...")
// that asks the update server for its update information over HTTPS and,
// when the reply has come, hides and offers a newer version, says that the
// installed one is current, or alerts. The Help menu command reports every
// outcome; the start-up check says nothing when the installed version is
// current or the request failed.
//
// Only an https base address is used, certificates are checked, a reply
// whose status is not 200 counts as a failed request, the body is capped
// and must be well-formed XML, and the offered download address is opened
// only when it is an https address (else the offer has no OK button).

#include <QByteArray>
#include <QUrl>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "DialogFrame.h"
#include "Framework.h"
#include "HTTPSocket.h"
#include "SoftwareUpdateRecord.h"
#include "UrlOpener.h"

class SoftwareUpdateCheck : public cvx::dialogs::DialogFrame {
public:
    // Builds the window, which sends the request at once.
    explicit SoftwareUpdateCheck(bool automaticCheck,
                                 cvx::dialogs::UrlOpener& opener = cvx::dialogs::DesktopUrlOpener());
    ~SoftwareUpdateCheck() override;

    // The whole check as the Help menu command (False) and start-up (True)
    // run it. Without a usable server address the menu command says so and
    // start-up stays silent.
    static void Run(bool automaticCheck, cvx::dialogs::UrlOpener& opener = cvx::dialogs::DesktopUrlOpener());

    // The address of the update information on the server at `base`; none
    // unless base is an https address with a host (and no query or fragment).
    static std::optional<QUrl> UpdateAddress(const std::string& base);

    CVX_CONTROL(ProgressBar, ProgressBar1)
    cvx::fw::HTTPSocket& hp() { return fSocket; }
    CVX_CONTROL(Canvas, AlertCanvas)
    CVX_CONTROL(Label, StaticText1)
    CVX_CONTROL(PushButton, PB_Cancel1)

    void Event_Open() override;
    void Event_Close() override;
    bool Event_KeyDown(const std::string& key) override;
    void hp_PageReceived(const cvx::fw::HTTPSocket::Page& page);
    void hp_Error(int code);
    void PB_Cancel1_Action();

    // Parses the reply and flattens its record `name`; False (after an
    // alert) when the document element has no such child.
    bool ReadRecord(const QByteArray& content, const std::string& name,
                    cvx::dialogs::update::UpdateRecord& record);
    // True when nothing is to be offered to the running application.
    static bool CheckVersion(const std::string& version, bool& newer);
    void AskUpgrade(const std::string& version, const std::string& reason, const std::string& url);
    void CurrentIsLatest(const std::string& version, bool newer);

    // Set from the start of every check; the start-up caller shows the
    // window only while it is set.
    static bool OK2GoModal();
    static void SetOK2GoModal(bool on);

    bool automaticCheck = false;
    int64_t mStartChecking = 0;

    // Ticks (1/60 s) that a quick reply waits after the window opened.
    static constexpr int64_t kMinimumDisplayTicks = 120;

    static const cvx::fw::WindowDesign& Design();
    static std::span<const cvx::fw::ControlDesign> ControlDesigns();

private:
    void WaitMinimumDisplayTime();

    cvx::fw::HTTPSocket fSocket;
    cvx::dialogs::UrlOpener& fOpener;
};
