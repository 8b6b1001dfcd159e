// The chart window with the chart page builder: its page carries the grid,
// the labels from the application's printer description and the logo, black
// frames only on the wizard's printing page; and the Print command prints
// the page through the application's page setup.

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "PrinterSetup.h"
#include "Target.h"
#include "TargetPatch.h"
#include "TargetRowIndicator.h"
#include "TargetString.h"
#include "TargetWindowChartHost.h"
#include "TargetWindowTestSupport.h"

namespace cvx::target::testing {
namespace {

class TargetWindowChartPages : public TargetWindowTest {
protected:
    // Each fixture replaces the window's static page builder with BuildChartPage before any test
    // makes a window.
    TargetWindowChartPages() { TargetWindow::PageBuilder() = BuildChartPage; }
};

// Compares each string's text with the Latin-1 text and stops at the first exact match.
bool HasText(const Target& page, const char* text) {
    for (Integer i = 0; i < page.StringCount(); ++i)
        if (page.String(i)->Shape()->Text == QString::fromLatin1(text)) return true;
    return false;
}

TEST_F(TargetWindowChartPages, PageCarriesItsGridLabelsAndFramesOnThePrintingPage) {
    app.fSettings.fDeviceName = "Studio 3800";
    app.fSettings.fMediaType = "Luster 260";
    // Page 3 is the wizard's printing page, the only page that draws black frames.
    host.page = 3;
    auto window = Make(2, false);
    const Target& page = *window->PageModel();
    Integer framedCells = 0;
    // Each true entry in the 225-patch gap list is one framed cell; adding a bool counts 0 or 1.
    for (bool f : window->Chart().BlackFrameLists().fBlackGapList225) framedCells += f;
    EXPECT_EQ(page.RowIndicatorCount(), 15);
    EXPECT_TRUE(HasText(page, "225 Patch Target"));
    EXPECT_TRUE(HasText(page, "Studio 3800"));
    EXPECT_TRUE(HasText(page, "Luster 260"));
    Integer grid = 0;
    // Grid patches are the ones that are not simple squares; kind 2 has a 225-patch grid.
    for (Integer i = 0; i < page.PatchCount(); ++i) grid += !page.Patch(i)->IsSimpleSquare();
    EXPECT_EQ(grid, 225);
    // The group holds every patch, string, pixmap and row indicator, plus one frame item for each
    // framed cell.
    EXPECT_EQ(page.Group().Count(), page.PatchCount() + framedCells + page.StringCount() + page.PixmapCount() +
                                        page.RowIndicatorCount());
    Render(*window, "target-window-chart-page");

    host.page = 5;  // measuring: no frames
    // The page is rebuilt after host.page changes; on measuring page 5 the count leaves out
    // framedCells.
    window->DoPage1(false, true);
    const Target& measured = *window->PageModel();
    EXPECT_EQ(measured.Group().Count(), measured.PatchCount() + measured.StringCount() + measured.PixmapCount() +
                                            measured.RowIndicatorCount());
}

// The full-size window of every chart of several pages, on a portrait and a
// landscape letter page and a landscape A4 page as the wizard lays them out on a 1280 x 1024
// screen: no control shown along the edges stands over the chart's ink or
// over another control.
TEST_F(TargetWindowChartPages, NoControlCoversTheChartsLabels) {
    app.fSettings.fDeviceName = "Studio 3800";
    app.fSettings.fMediaType = "Luster 260";
    app.fSettings.fDate = "17.12.2026";
    host.page = 5;
    struct Page {
        const char* name;
        TargetWindowParameters geometry;
    };
    // As TargetWindowTest::Parameters gives a full-size measuring window.
    auto page = [](Integer width, Integer height, Integer targetWidth, Integer targetHeight, double pageWidth,
                   double pageHeight, double chartWidth, double chartHeight) {
        // Every page shares a 720 dpi printer, measuring mode and a window that is not embedded.
        return TargetWindowParameters{.width = width, .height = height, .targetWidth = targetWidth,
                                      .targetHeight = targetHeight, .pageWidthInches = pageWidth,
                                      .pageHeightInches = pageHeight, .targetWidthInches = chartWidth,
                                      .targetHeightInches = chartHeight, .printerHorizontalDPI = 720,
                                      .measuring = true, .embedded = false};
    };
    const Page pages[] = {{"portrait", page(633, 819, 582, 451, 8.5, 11, 7.819, 6.069)},
                          {"landscape", page(1024, 791, 934, 727, 11, 8.5, 10.042, 7.819)},
                          {"A4 landscape", page(1023, 723, 854, 665, 11.694, 8.264, 9.764, 7.597)}};
    for (const Page& sheet : pages) {
        for (const Integer kind : {3, 5, 8, 9, 10, 11}) {
            // The second instrument model adds its reading-mode popup.
            host.torvane = kind == 5 || kind == 11;
            SCOPED_TRACE(std::string(sheet.name) + ", chart " + std::to_string(kind));
            // Fills the colour and Lab lists for this kind before the window reads them.
            FillLists(kind);
            TargetWindowParameters p = sheet.geometry;
            p.templateNumber = kind;
            RecordingTargetWindow window(p, colours, labs, host);
            // The host points at the window only while the window exists; it is cleared again
            // before the loop body ends.
            host.target = &window;
            ASSERT_TRUE(window.isVisible());
            // The window as it paints itself, its controls left out.
            std::vector<cvx::fw::Control*> shown;
            for (cvx::fw::Control* c : window.Controls()) {
                if (c->Widget()->isVisible()) shown.push_back(c);
            }
            for (cvx::fw::Control* c : shown) c->Widget()->hide();
            // In RGB32, pixel() returns opaque values, so it compares directly with qRgb(255, 255,
            // 255).
            const QImage chart = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (cvx::fw::Control* c : shown) c->Widget()->show();
            ASSERT_FALSE(chart.isNull());
            for (cvx::fw::Control* c : shown) {
                // The control's rectangle is clipped to the image so the pixel loops stay in
                // bounds. An empty intersection runs no iterations.
                const QRect r = c->Widget()->geometry() & chart.rect();
                int ink = 0;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x) ink += chart.pixel(x, y) != qRgb(255, 255, 255);
                EXPECT_EQ(ink, 0) << c->Name() << " covers chart ink at " << r.x() << ", " << r.y() << ", "
                                  << r.width() << " x " << r.height();
            }
            // Each unordered pair of shown controls is tested once (j > i).
            for (std::size_t i = 0; i < shown.size(); ++i) {
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    EXPECT_FALSE(shown[i]->Widget()->geometry().intersects(shown[j]->Widget()->geometry()))
                        << shown[i]->Name() << " and " << shown[j]->Name() << " overlap";
                }
            }
            Render(window, "target-window-controls-" + std::string(sheet.name) + "-" + std::to_string(kind));
            host.target = nullptr;
        }
    }
}

TEST_F(TargetWindowChartPages, PrintCommandPrintsThePageAlone) {
    // The folder and the PDF inside it are removed when folder goes out of scope.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
    app.fPrintSetup = std::make_unique<cvx::core::PrinterSetup>();
    app.fSettings.fPrintSetupString = app.fPrintSetup->SetupString();
    QPrinter& printer = app.fPrintSetup->Printer();
    // The printer writes a PDF file, so printing needs no real device.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    auto window = Make(2, false);
    const std::string title = window->Title();
    // The scripted system dialog checks that the request is a Print dialog and accepts it.
    script.AnswerSystem([](const cvx::fw::SystemDialogRequest& request) {
        EXPECT_EQ(request.kind, cvx::fw::SystemDialogRequest::Kind::Print);
        return cvx::fw::SystemDialogResult{true, {}};
    });
    EXPECT_TRUE(window->DoPrint());
    // Printing must leave the window title as it was.
    EXPECT_EQ(window->Title(), title);
    QProcess info;
    // Requires pdfinfo on the PATH and waits for it for up to 60 seconds.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    // The newline right after the 1 means exactly one page matches, so a count such as 12 fails.
    EXPECT_TRUE(QString::fromLocal8Bit(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
}

}  // namespace
}  // namespace cvx::target::testing
