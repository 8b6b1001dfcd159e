/*
 * Builds the welcome window, fills its viewer with the localized page or the built-in English one,
 * and routes clicked links. The browser's own link handling is turned off. A click reaches the
 * anchorClicked handler, which resolves relative links against the page shown and asks
 * HTMLViewer1_CancelLoad, which in turn asks DecideLink. Only LoadInViewer lets the viewer load
 * the page; web and mail links go to the UrlOpener instead. WelcomeViewer's loadResource reads
 * resources only from files inside the help folder, and LoadPage sets fBaseFolder, which relative
 * links resolve against. The check box and its label both toggle the fDSAWelcome setting and write
 * the preferences at once.
 */
#include "WelcomeCorvexPrint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include "Corvex3PrintApp.h"
#include "TextCatalogue.h"

using namespace cvx::fw;
using cvx::dialogs::LinkAction;
using cvx::dialogs::WelcomeViewer;

namespace {

// Height changes that Event_Open applies to the window, the viewer and the bottom row in Japanese
// and Korean builds.
constexpr int kJapaneseExtraHeight = 78;
constexpr int kKoreanLessHeight = 50;

const WindowDesign kDesign = cvx::dialogs::DialogDesign(
    {.width = 800, .height = 540, .title = "CorvexPRINT", .frame = FrameKind::Document});

// Makes HTMLViewer1 a WelcomeViewer, which HTMLViewer1() casts it to.
Control* MakeViewer(QWidget* parent) { return new WelcomeViewer(parent); }

// The bottom row (label, box, OK) follows the window's bottom edge.
const ControlDesign kControls[] = {
    {.name = "HTMLViewer1", .kind = ControlKind::TextViewer, .bounds = {13, 14, 774, 468}, .tabIndex = 0,
     .factory = MakeViewer},
    {.name = "m_DontShowAgainLabel", .kind = ControlKind::Label, .bounds = {41, 500, 484, 20}, .tabIndex = 1,
     .text = NVK_21_Strings::kDontShowThisAgain, .textColor = cvx::dialogs::kLabelColor, .align = Align::Left,
     .transparent = true},
    {.name = "m_DontShowAgain", .kind = ControlKind::CheckBox, .bounds = {13, 500, 16, 20}, .tabIndex = 2,
     .fontSize = 14},
    {.name = "PB_OK11", .kind = ControlKind::PushButton, .bounds = {692, 500, 88, 20}, .tabIndex = 3,
     .text = NVK_21_Strings::kOK},
};

// The viewer has no handler entry; the constructor connects its link clicks directly.
const HandlerBinding<WelcomeCorvexPrint> kHandlers[] = {
    CVX_HANDLER(WelcomeCorvexPrint, m_DontShowAgainLabel, MouseDown),
    CVX_HANDLER(WelcomeCorvexPrint, m_DontShowAgain, MouseDown),
    CVX_HANDLER(WelcomeCorvexPrint, PB_OK11, Action),
};

QString FolderText(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// The canonical path of `file` when it lies inside `folder`, else empty.
QString InsideFolder(const QString& file, const std::filesystem::path& folder) {
    // canonicalFilePath resolves ".." and symbolic links, and it is empty for a path that does not
    // exist. So "help/../x.htm" is judged by where it really lies.
    const QString root = QFileInfo(FolderText(folder)).canonicalFilePath();
    const QString path = QFileInfo(file).canonicalFilePath();
    if (root.isEmpty() || path.isEmpty()) return {};
    // The separator keeps a sibling folder such as "/a/help2" out when the root is "/a/help", and
    // it also keeps out the root folder itself.
    if (!path.startsWith(root + QLatin1Char('/'))) return {};
    return path;
}

// Absolute addresses pass unchanged; a relative one with no base folder gives an empty QUrl.
QUrl Resolve(const QUrl& url, const std::optional<std::filesystem::path>& baseFolder) {
    if (!url.isRelative()) return url;
    if (!baseFolder) return {};
    // The trailing slash makes the base a folder: "p.htm" against "/h/en/" gives "/h/en/p.htm",
    // where "/h/en" would give "/h/p.htm".
    return QUrl::fromLocalFile(FolderText(*baseFolder) + QLatin1Char('/')).resolved(url);
}

bool IsPageFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}

}  // namespace

namespace cvx::dialogs {

LinkAction DecideLink(const QUrl& url, const std::optional<std::filesystem::path>& helpFolder,
                      const std::optional<std::filesystem::path>& baseFolder) {
    if (!url.isValid()) return LinkAction::Ignore;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp")) {
        // A web address without a host, such as "http:page", is ignored instead of opened.
        return url.host().isEmpty() ? LinkAction::Ignore : LinkAction::OpenOutside;
    }
    if (scheme == QLatin1String("mailto")) return LinkAction::OpenOutside;
    // Everything else, including schemes not listed above, must resolve to an existing .htm or
    // .html file inside the help folder; any other result is ignored.
    const QUrl resolved = Resolve(url, baseFolder);
    if (!helpFolder || !resolved.isLocalFile()) return LinkAction::Ignore;
    const QString path = InsideFolder(resolved.toLocalFile(), *helpFolder);
    if (path.isEmpty() || !IsPageFile(path) || !QFileInfo(path).isFile()) return LinkAction::Ignore;
    return LinkAction::LoadInViewer;
}

// Without a help folder nothing loads at all.
QVariant WelcomeViewer::loadResource(int, const QUrl& name) {
    // Nothing from the network: only files of the help folder are read.
    if (!helpFolder) return {};
    QUrl url = name;
    // Relative names resolve against the base URL that LoadPage sets on the document. Unlike
    // DecideLink, there is no suffix check, so images in the help folder load too.
    if (url.isRelative()) url = document()->baseUrl().resolved(name);
    if (!url.isLocalFile()) return {};
    const QString path = InsideFolder(url.toLocalFile(), *helpFolder);
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Reads the whole file into memory.
    return file.readAll();
}

std::string WelcomePageEnglish() {
    // The fallback text for GetLocalizedString; only its tail is built at run time.
    std::string page(
               "<html><head><title>Welcome to CorvexPRINT</title><style type=\"text/css\">\n"
               "body { background-color: #2F2F2F; color: #EFEFEF; font-weight: 300;"
               " font-family: Arial, Trebuchet MS, Helvetica, sans-serif; }\n"
               ".red { color: #F00; }\n"
               "a:link { color: #99CCFF; }\n"
               "a:hover { color: #99FFFF; }\n"
               "a:active { color: #99CCFF; }\n"
               "</style></head>\n"
               "<body bgcolor=\"#2F2F2F\" text=\"#EFEFEF\" link=\"#99CCFF\">\n"
               "<h1>WELcome to the CorvexPRINT software</h1>\n"
               "<p>With this software you will be able to:</p>\n"
               "<ul>\n"
               "<li>Print and measure target images with assorted printer, paper, and ink combinations.</li>\n"
               "<li>Use your measurements to build custom printer profiles.</li>\n"
               "<li>Use CorvexProof to soft proof and print test images.</li>\n"
               "<li>Save custom printer profiles for use when printing from color-managed applications.</li>\n"
               "<li>Advanced features are also available for enhanced B&amp;W printing and for tweaking "
               "printer profiles as you build them.</li>\n"
               "</ul>\n"
               "<p>IMPORTANT! When printing calibration targets from CorvexPRINT 5.5 and later:</p>\n"
               "<ol>\n"
               "<li>Go to the Color Matching section of the printer driver.</li>\n"
               "<li>Choose ColorSync.</li>\n"
               "<li>Click in the Profile popup.</li>\n"
               "<li>Select &quot;Generic RGB Profile&quot;.</li>\n"
               "<li>(Use the &quot;Other Profiles&quot; command and choose &quot;Generic RGB Profile&quot; if "
               "it's not immediately shown.)</li>\n"
               "</ol>\n"
               "<p>To learn more about how to use CorvexPRINT, please click on: <a href=\"");
    // Appends the link's target, its closing quote, the same address as the visible link text, and
    // the closing tags.
    for (const char* part : {kLearningPageUrl, "\">", kLearningPageUrl, "</a></p>\n</body></html>\n"}) page += part;
    return page;
}

}  // namespace cvx::dialogs

const WindowDesign& WelcomeCorvexPrint::Design() { return kDesign; }
std::span<const ControlDesign> WelcomeCorvexPrint::ControlDesigns() { return kControls; }

WelcomeCorvexPrint::WelcomeCorvexPrint(std::optional<std::filesystem::path> helpFolder,
                                       cvx::dialogs::UrlOpener& opener)
    : fHelpFolder(std::move(helpFolder)), fOpener(opener) {
    Create<WelcomeCorvexPrint>(kDesign, kControls, kHandlers);
    WelcomeViewer& viewer = HTMLViewer1();
    viewer.helpFolder = fHelpFolder;
    // With both kinds of link following turned off, every click arrives only through anchorClicked
    // below.
    viewer.setOpenLinks(false);
    viewer.setOpenExternalLinks(false);
    // The page's own background shows through to the edges.
    QPalette palette = viewer.palette();
    // 47, 47, 47 is the page's own #2F2F2F background.
    palette.setColor(QPalette::Base, QColor(47, 47, 47));
    palette.setColor(QPalette::Text, QColor(0xEF, 0xEF, 0xEF));  // list marks follow the text
    viewer.setPalette(palette);
    QObject::connect(&viewer, &QTextBrowser::anchorClicked, &viewer, [this](const QUrl& url) {
        Dispatch([this, url] {
            // A relative link belongs to the page shown: the welcome page
            // (its base folder) or a help page loaded since.
            WelcomeViewer& v = HTMLViewer1();
            QUrl target = url;
            if (target.isRelative()) {
                // A help page loaded with setSource has a source; the welcome page set with
                // setHtml has none, so the base URL from LoadPage is used.
                const QUrl from = v.source().isEmpty() ? v.document()->baseUrl() : v.source();
                if (!from.isEmpty()) target = from.resolved(url);
            }
            // A target that is still relative, because there was nothing to resolve it against, is
            // resolved against fBaseFolder once more before it is loaded.
            if (!HTMLViewer1_CancelLoad(target)) v.setSource(Resolve(target, fBaseFolder));
        });
    });
}

void WelcomeCorvexPrint::Event_Open() {
    DialogFrame::Event_Open();
    Corvex3PrintApp& app = App();
    // The title is set to the application name first, because GetVersionString is built from the
    // current title.
    SetTitle(app.fAppName);
    SetTitle(app.GetVersionString(Title(), true));
    int delta = 0;
    if (app.IsJapaneseBuild()) {
        delta = kJapaneseExtraHeight;
    } else if (app.IsKoreanBuild()) {
        delta = -kKoreanLessHeight;
    }
    if (delta != 0) {
        // Example for a Japanese build: the window grows from 540 to 618, the viewer from 468 to
        // 546, and the bottom row moves from 500 to 578.
        setFixedSize(width(), height() + delta);
        HTMLViewer1().SetHeight(HTMLViewer1().Height() + delta);
        for (Control* c : {static_cast<Control*>(&m_DontShowAgainLabel()), static_cast<Control*>(&m_DontShowAgain()),
                           static_cast<Control*>(&PB_OK11())}) {
            c->SetTop(c->Top() + delta);
        }
    }
}

bool WelcomeCorvexPrint::LoadPage(const std::string& html) {
    // Worked out again on each call. Without a help folder it stays empty, so relative links are
    // ignored.
    fBaseFolder.reset();
    if (fHelpFolder) {
        const std::string language = NVK_21_Strings::kLanguage();
        fBaseFolder = language.empty() ? std::filesystem::path(QDir::homePath().toStdString())
                                       : *fHelpFolder / language;
    }
    // An empty page returns false, but fBaseFolder is already set.
    if (html.empty()) return false;
    WelcomeViewer& viewer = HTMLViewer1();
    // The base URL is set before setHtml, so relative resources in the page resolve while it
    // loads.
    if (fBaseFolder) viewer.document()->setBaseUrl(QUrl::fromLocalFile(FolderText(*fBaseFolder) + QLatin1Char('/')));
    viewer.setHtml(QString::fromStdString(html));
    return true;
}

void WelcomeCorvexPrint::DoModal(const std::optional<std::filesystem::path>& helpFolder,
                                 cvx::dialogs::UrlOpener& opener) {
    auto window = std::make_unique<WelcomeCorvexPrint>(helpFolder, opener);
    bool loaded = false;
    try {
        // Falls back to the built-in English page when no localized text is found.
        const std::string page =
            cvx::text::GetLocalizedString("WelcomeCorvexPrint.IDS_Welcome", cvx::dialogs::WelcomePageEnglish(), {});
        loaded = window->LoadPage(page);
    } catch (const EndException&) {
        // EndException passes through; any other failure counts as a page that did not load, and
        // the window closes without being shown.
        throw;
    } catch (...) {
        loaded = false;
    }
    if (!loaded) {
        window->Close();
        return;
    }
    window->ShowModal();
    // Closes the window only when ShowModal returned without closing it.
    if (!window->IsClosed()) window->Close();
}

// Returns true for every outcome except LoadInViewer, including failures other than EndException
// thrown by DecideLink or the opener.
bool WelcomeCorvexPrint::HTMLViewer1_CancelLoad(const QUrl& url) {
    try {
        switch (cvx::dialogs::DecideLink(url, fHelpFolder, fBaseFolder)) {
            case LinkAction::OpenOutside: fOpener.Open(url); return true;
            case LinkAction::LoadInViewer: return false;
            case LinkAction::Ignore: return true;
        }
    } catch (const EndException&) {
        throw;
    } catch (...) {
        // Dropped: the page stays as it is.
    }
    return true;
}

// Inverts the stored value instead of copying the box's state, and writes the preferences right
// away.
void WelcomeCorvexPrint::FlipSetting() {
    BooleanSettings& settings = App().Settings();
    settings.SetBoolean("fDSAWelcome", !settings.GetBoolean("fDSAWelcome"));
    settings.PrefsWrite();
}

bool WelcomeCorvexPrint::m_DontShowAgain_MouseDown(int, int) {
    FlipSetting();
    return false;
}

bool WelcomeCorvexPrint::m_DontShowAgainLabel_MouseDown(int, int) {
    // A click on the label toggles the box by hand, then flips the setting the same way a click on
    // the box does.
    m_DontShowAgain().SetValue(!m_DontShowAgain().Value());
    FlipSetting();
    return false;
}

void WelcomeCorvexPrint::PB_OK11_Action() { Close(); }
