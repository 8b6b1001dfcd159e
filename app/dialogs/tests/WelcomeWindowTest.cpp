/*
 * Tests the welcome window's fixed layout, how it sorts link clicks into outside opens, viewer
 * loads or nothing, which resources its viewer will read, the don't-show-again preference, its
 * modal run, its language-dependent height and its offscreen picture. Each test gets a fresh
 * temporary help tree built by the fixture, plus a RecordingOpener that catches outside opens.
 * DecideLink is tested directly with a case table and again through clicks on a real window. The
 * destructor removes the tree and clears the active localisation, so no test sees another's files
 * or language.
 */
#include <QTest>
#include <fstream>

#include "DialogsTestSupport.h"
#include "Localisation.h"
#include "WelcomeCorvexPrint.h"

using namespace cvx::fw;
using namespace cvx::dialogs::testing;
using cvx::dialogs::LinkAction;

namespace {

// Keeps each URL handed to Open as a string and launches nothing, so tests can count outside opens
// and compare their text.
class RecordingOpener : public cvx::dialogs::UrlOpener {
public:
    void Open(const QUrl& url) override { opened.push_back(url.toString().toStdString()); }
    std::vector<std::string> opened;
};

class WelcomeWindowTest : public DialogTest {
protected:
    WelcomeWindowTest() {
        // mkdtemp rewrites the trailing XXXXXX in place, so the pattern has to be a writable
        // buffer; data() on a non-const std::string provides one.
        std::string pattern = (std::filesystem::temp_directory_path() / "cvx-welcome-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        help = root / "Help Files";
        std::filesystem::create_directories(help / "ENU");
        // J02.htm is the only real page under the English help folder; the relative link cases
        // resolve against this folder.
        std::ofstream(help / "ENU" / "J02.htm") << "<html><body><p>Printer page</p></body></html>\n";
        // The file exists but is not HTML, so a link to it must not load as a page even though the
        // viewer may still read it as an image.
        std::ofstream(help / "ENU" / "pic.png") << "not a page";
        // Sits in the root, one level above the help folder, so both the relative
        // "../../outside.htm" and its absolute file URL point outside the help tree.
        std::ofstream(root / "outside.htm") << "<html><body>outside</body></html>\n";
        // A directory literally named "http:" gives a local file URL whose path contains a web
        // scheme, to show such a path is not taken for a web link.
        std::filesystem::create_directories(root / "http:");
        std::ofstream(root / "http:" / "x.htm") << "<html></html>\n";
    }
    ~WelcomeWindowTest() override {
        // Tests that switch language leave it set; clearing it here stops the next test from
        // inheriting that language.
        cvx::text::SetActiveLocalisation({});
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(root, ignored);
    }

    QString Url(const std::filesystem::path& p) const {
        return QUrl::fromLocalFile(QString::fromStdString(p.string())).toString();
    }

    std::filesystem::path root;
    std::filesystem::path help;
    RecordingOpener opener;
};

TEST_F(WelcomeWindowTest, ControlsSitWhereTheDesignPutsThem) {
    WelcomeCorvexPrint window(help, opener);
    EXPECT_EQ(window.size(), QSize(800, 540));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.Frame(), FrameKind::Document);
    EXPECT_FALSE(window.HasCloseButton());
    EXPECT_FALSE(window.HasBackgroundColor());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Title(), app.GetVersionString(app.fAppName, true));
    // Each entry is a control name followed by left, top, width and height; the viewer's 774 by
    // 468 matches the Width and Height checked in the language test.
    ExpectPlaces(window, {{"HTMLViewer1", 13, 14, 774, 468},
                          {"m_DontShowAgainLabel", 41, 500, 484, 20},
                          {"m_DontShowAgain", 13, 500, 16, 20},
                          {"PB_OK11", 692, 500, 88, 20}});
    EXPECT_EQ(window.m_DontShowAgainLabel().Text(), "Don't show this again");
    EXPECT_EQ(window.m_DontShowAgainLabel().palette().color(QPalette::WindowText), Colour(154, 154, 154));
    EXPECT_FALSE(window.m_DontShowAgain().Value());
    EXPECT_EQ(window.PB_OK11().Caption(), "OK");
    EXPECT_FALSE(window.PB_OK11().IsDefault());
    EXPECT_FALSE(window.PB_OK11().IsCancel());
    // The viewer does not follow anchors on its own; every click goes through the window's own
    // link decision.
    EXPECT_FALSE(window.HTMLViewer1().openLinks());
}

TEST_F(WelcomeWindowTest, LinksAreJudgedByTheirScheme) {
    const std::filesystem::path base = help / "ENU";
    // Scheme matching ignores case (HTTP, MailTo). Web and mail links open outside whatever their
    // query holds. Relative names count only when they name an existing .htm page inside the help
    // folder. A file: link counts only inside that folder. Other schemes, empty links and bare
    // fragments are ignored.
    const struct {
        QString url;
        LinkAction action;
    } cases[] = {
        {QString::fromLatin1(cvx::dialogs::kLearningPageUrl), LinkAction::OpenOutside},
        {"HTTP://Example.com/a", LinkAction::OpenOutside},
        {"https://example.com/?q=file://x", LinkAction::OpenOutside},
        {"ftp://files.example.com/x", LinkAction::OpenOutside},
        {"mailto:someone@example.com", LinkAction::OpenOutside},
        {"MailTo:someone@example.com", LinkAction::OpenOutside},
        {"J02.htm", LinkAction::LoadInViewer},
        {Url(base / "J02.htm"), LinkAction::LoadInViewer},
        {"J99.htm", LinkAction::Ignore},                         // no such page
        {"pic.png", LinkAction::Ignore},                         // not a page
        {"../../outside.htm", LinkAction::Ignore},               // out of the help folder
        {Url(root / "outside.htm"), LinkAction::Ignore},
        {Url(root / "http:" / "x.htm"), LinkAction::Ignore},     // "http:" in a local path
        {"file:///tmp/http://evil.htm", LinkAction::Ignore},
        {"x-help://http://example.com/", LinkAction::Ignore},
        {"javascript:alert(1)", LinkAction::Ignore},
        {"data:text/html,hello", LinkAction::Ignore},
        {"http:///no-host", LinkAction::Ignore},
        {"#top", LinkAction::Ignore},
        {"", LinkAction::Ignore},
    };
    for (const auto& c : cases) {
        // Streaming the URL names the failing case in the test output.
        EXPECT_EQ(cvx::dialogs::DecideLink(QUrl(c.url), help, base), c.action) << c.url.toStdString();
    }
    // With no help folder even an existing page name is ignored, while the web link below still
    // opens outside, so the outside decision does not depend on the folder.
    EXPECT_EQ(cvx::dialogs::DecideLink(QUrl("J02.htm"), std::nullopt, std::nullopt), LinkAction::Ignore)
        << "without a help folder no page loads";
    EXPECT_EQ(cvx::dialogs::DecideLink(QUrl("https://example.com/"), std::nullopt, std::nullopt),
              LinkAction::OpenOutside);
}

TEST_F(WelcomeWindowTest, ClickedLinksGoOutsideLoadOrAreIgnored) {
    WelcomeCorvexPrint window(help, opener);
    // ASSERT because every later check compares against this loaded welcome text.
    ASSERT_TRUE(window.LoadPage(cvx::dialogs::WelcomePageEnglish()));
    cvx::dialogs::WelcomeViewer& viewer = window.HTMLViewer1();
    const QString page = viewer.toPlainText();
    EXPECT_TRUE(page.contains("WELcome to the CorvexPRINT software"));

    // Emitting the signal directly stands for a click on the link, with no mouse involved.
    emit viewer.anchorClicked(QUrl(QString::fromLatin1(cvx::dialogs::kLearningPageUrl)));
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], cvx::dialogs::kLearningPageUrl);
    // An outside open must not replace what the viewer shows.
    EXPECT_EQ(viewer.toPlainText(), page) << "the welcome page stays";

    // Both links are ignored, so the opener count stays at one and the page is unchanged.
    emit viewer.anchorClicked(QUrl(Url(root / "http:" / "x.htm")));
    emit viewer.anchorClicked(QUrl("javascript:alert(1)"));
    EXPECT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(viewer.toPlainText(), page);

    // A relative help page replaces the welcome text in the viewer and does not reach the opener.
    emit viewer.anchorClicked(QUrl("J02.htm"));
    EXPECT_TRUE(viewer.toPlainText().contains("Printer page")) << "a help page loads in the viewer";
    EXPECT_EQ(opener.opened.size(), 1u);
}

TEST_F(WelcomeWindowTest, TheViewerReadsOnlyHelpFiles) {
    WelcomeCorvexPrint window(help, opener);
    window.LoadPage(cvx::dialogs::WelcomePageEnglish());
    cvx::dialogs::WelcomeViewer& viewer = window.HTMLViewer1();
    // Remote resources and files outside the help tree come back as an invalid QVariant, so the
    // page cannot pull them in.
    EXPECT_FALSE(viewer.loadResource(QTextDocument::ImageResource, QUrl("https://example.com/a.png")).isValid());
    EXPECT_FALSE(viewer.loadResource(QTextDocument::HtmlResource, QUrl(Url(root / "outside.htm"))).isValid());
    // Images inside the help folder load, even though the same file is refused as a link target.
    EXPECT_TRUE(viewer.loadResource(QTextDocument::ImageResource, QUrl("pic.png")).isValid());
    // For English the base folder is the ENU subfolder of the help folder given to the
    // constructor.
    EXPECT_EQ(window.BaseFolder(), help / "ENU");
}

TEST_F(WelcomeWindowTest, EachPressFlipsTheSettingAndWritesThePreferences) {
    WelcomeCorvexPrint window(help, opener);
    window.Show();
    // Set explicitly after construction so the first press is known to move the stored value from
    // false to true.
    settings.SetBoolean("fDSAWelcome", false);
    // A click on the label flips the box's tick and stores the new value, writing the preferences
    // once per press.
    QTest::mouseClick(&window.m_DontShowAgainLabel(), Qt::LeftButton);
    EXPECT_TRUE(window.m_DontShowAgain().Value()) << "the label flips the tick";
    EXPECT_TRUE(settings.GetBoolean("fDSAWelcome"));
    EXPECT_EQ(settings.Writes(), 1);
    QTest::mouseClick(&window.m_DontShowAgain(), Qt::LeftButton);
    EXPECT_FALSE(window.m_DontShowAgain().Value()) << "the box flips its own tick";
    EXPECT_FALSE(settings.GetBoolean("fDSAWelcome"));
    EXPECT_EQ(settings.Writes(), 2) << "two presses restore the state and write twice";
    // OK closes the window without touching the preference again.
    window.PB_OK11().Push();
    EXPECT_TRUE(window.IsClosed());
    EXPECT_EQ(settings.Writes(), 2) << "closing writes nothing";
}

TEST_F(WelcomeWindowTest, DoModalShowsThePageUntilOK) {
    // The callback runs while DoModal has the window open, and WindowsRun counts the windows it
    // was given.
    script.Answer([](Window& w) {
        auto& welcome = static_cast<WelcomeCorvexPrint&>(w);
        EXPECT_TRUE(welcome.isVisible());
        // Neither Return nor Escape closes the window, so the OK button is the only way out.
        QTest::keyClick(&welcome, Qt::Key_Return);
        QTest::keyClick(&welcome, Qt::Key_Escape);
        EXPECT_TRUE(welcome.isVisible()) << "no key closes it";
        QTest::mouseClick(&welcome.PB_OK11(), Qt::LeftButton);
        EXPECT_TRUE(welcome.IsClosed());
    });
    WelcomeCorvexPrint::DoModal(help, opener);
    EXPECT_EQ(script.WindowsRun(), 1u);
}

TEST_F(WelcomeWindowTest, APageThatCannotLoadShowsNothing) {
    // An empty welcome string leaves no page to load, so DoModal returns without ever showing a
    // window.
    cvx::text::SetActiveLocalisation(cvx::text::Localisation::FromText("WelcomeCorvexPrint.IDS_Welcome=\n"));
    WelcomeCorvexPrint::DoModal(help, opener);
    EXPECT_EQ(script.WindowsRun(), 0u);
}

TEST_F(WelcomeWindowTest, JapaneseAndKoreanBuildsChangeTheHeight) {
    const struct {
        const char* language;
        int windowHeight, viewerHeight, rowTop;
    } cases[] = {{"JPN", 618, 546, 578}, {"KOR", 490, 418, 450}, {"ENU", 540, 468, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        cvx::text::SetActiveLocalisation(
            cvx::text::Localisation::FromText(std::string("NVK_21_Strings.kLanguage=") + c.language + "\n"));
        WelcomeCorvexPrint window(help, opener);
        EXPECT_EQ(window.size(), QSize(800, c.windowHeight));
        EXPECT_EQ(window.HTMLViewer1().Height(), c.viewerHeight);
        EXPECT_EQ(window.HTMLViewer1().Width(), 774);
        EXPECT_EQ(window.m_DontShowAgainLabel().Top(), c.rowTop);
        EXPECT_EQ(window.m_DontShowAgain().Top(), c.rowTop);
        EXPECT_EQ(window.PB_OK11().Top(), c.rowTop);
        // Checks the table itself: for ENU, 540 − (500 + 20) = 20, so the 20-pixel row ends 20
        // pixels above the bottom.
        EXPECT_EQ(c.windowHeight - (c.rowTop + 20), 20) << "20 pixels from the bottom edge";
    }
}

TEST_F(WelcomeWindowTest, RendersOffscreenToAPicture) {
    WelcomeCorvexPrint window(help, opener);
    window.LoadPage(cvx::dialogs::WelcomePageEnglish());
    const QImage image = Render(window, "WelcomeCorvexPrint");
    EXPECT_EQ(image.size(), QSize(800, 540));
    // The pixel at 5,5 lies in the margin left of the viewer, which starts at 13,14.
    EXPECT_EQ(image.pixelColor(5, 5), Colour(47, 47, 47));
    EXPECT_EQ(image.pixelColor(700, 300), Colour(47, 47, 47)) << "the page background";
}

}  // namespace
