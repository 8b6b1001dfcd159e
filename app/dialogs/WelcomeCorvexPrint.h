#pragma once
// The start-up welcome page with its "Don't show this again" box. The page
// is shown in a text browser that loads nothing from the network; a link is
// judged by its parsed scheme: web and mail addresses go to the desktop's
// default application, pages of the help folder load in the viewer, and
// anything else is ignored.

#include <QUrl>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "DialogFrame.h"
#include "Framework.h"
#include "UrlOpener.h"

namespace cvx::dialogs {

enum class LinkAction { OpenOutside, LoadInViewer, Ignore };

// What a link does. `url` as the page gives it; relative ones resolve
// against `baseFolder`. Only an existing .htm or .html file inside
// `helpFolder` loads in the viewer.
LinkAction DecideLink(const QUrl& url, const std::optional<std::filesystem::path>& helpFolder,
                      const std::optional<std::filesystem::path>& baseFolder);

// The viewer: it only reads local files inside the help folder.
class WelcomeViewer : public cvx::fw::TextViewer {
public:
    using TextViewer::TextViewer;
    std::optional<std::filesystem::path> helpFolder;
    QVariant loadResource(int type, const QUrl& name) override;
};

// The English welcome page.
std::string WelcomePageEnglish();
// The maker's learning page, the page's one link.
inline constexpr const char* kLearningPageUrl = "https://www.corvexprint.com/learn/";

}  // namespace cvx::dialogs

class WelcomeCorvexPrint : public cvx::dialogs::DialogFrame {
public:
    WelcomeCorvexPrint(std::optional<std::filesystem::path> helpFolder, cvx::dialogs::UrlOpener& opener);

    // Creates the window, loads the page and runs it modally until OK
    // closes it. A page that cannot be loaded shows nothing.
    static void DoModal(const std::optional<std::filesystem::path>& helpFolder,
                        cvx::dialogs::UrlOpener& opener = cvx::dialogs::DesktopUrlOpener());

    cvx::dialogs::WelcomeViewer& HTMLViewer1() { return ControlAs<cvx::dialogs::WelcomeViewer>("HTMLViewer1"); }
    CVX_CONTROL(Label, m_DontShowAgainLabel)
    CVX_CONTROL(CheckBox, m_DontShowAgain)
    CVX_CONTROL(PushButton, PB_OK11)

    void Event_Open() override;
    // True when the viewer must not load the address itself.
    bool HTMLViewer1_CancelLoad(const QUrl& url);
    bool m_DontShowAgainLabel_MouseDown(int x, int y);
    bool m_DontShowAgain_MouseDown(int x, int y);
    void PB_OK11_Action();

    // Loads the page text with the base folder; false when it cannot.
    bool LoadPage(const std::string& html);
    const std::optional<std::filesystem::path>& BaseFolder() const { return fBaseFolder; }

    static const cvx::fw::WindowDesign& Design();
    static std::span<const cvx::fw::ControlDesign> ControlDesigns();

private:
    void FlipSetting();
    std::optional<std::filesystem::path> fHelpFolder;
    std::optional<std::filesystem::path> fBaseFolder;
    cvx::dialogs::UrlOpener& fOpener;
};
