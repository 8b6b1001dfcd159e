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
    TargetWindowChartPages() { TargetWindow::PageBuilder() = BuildChartPage; }
};

bool HasText(const Target& page, const char* text) {
    for (Integer i = 0; i < page.StringCount(); ++i)
        if (page.String(i)->Shape()->Text == QString::fromLatin1(text)) return true;
    return false;
}

TEST_F(TargetWindowChartPages, PageCarriesItsGridLabelsAndFramesOnThePrintingPage) {
    app.fSettings.fDeviceName = "Studio 3800";
    app.fSettings.fMediaType = "Luster 260";
    host.page = 3;
    auto window = Make(2, false);
    const Target& page = *window->PageModel();
    Integer framedCells = 0;
    for (bool f : window->Chart().BlackFrameLists().fBlackGapList225) framedCells += f;
    EXPECT_EQ(page.RowIndicatorCount(), 15);
    EXPECT_TRUE(HasText(page, "225 Patch Target"));
    EXPECT_TRUE(HasText(page, "Studio 3800"));
    EXPECT_TRUE(HasText(page, "Luster 260"));
    Integer grid = 0;
    for (Integer i = 0; i < page.PatchCount(); ++i) grid += !page.Patch(i)->IsSimpleSquare();
    EXPECT_EQ(grid, 225);
    EXPECT_EQ(page.Group().Count(), page.PatchCount() + framedCells + page.StringCount() + page.PixmapCount() +
                                        page.RowIndicatorCount());
    Render(*window, "target-window-chart-page");

    host.page = 5;  // measuring: no frames
    window->DoPage1(false, true);
    const Target& measured = *window->PageModel();
    EXPECT_EQ(measured.Group().Count(), measured.PatchCount() + measured.StringCount() + measured.PixmapCount() +
                                            measured.RowIndicatorCount());
}

TEST_F(TargetWindowChartPages, PrintCommandPrintsThePageAlone) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
    app.fPrintSetup = std::make_unique<cvx::core::PrinterSetup>();
    app.fSettings.fPrintSetupString = app.fPrintSetup->SetupString();
    QPrinter& printer = app.fPrintSetup->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    auto window = Make(2, false);
    const std::string title = window->Title();
    script.AnswerSystem([](const cvx::fw::SystemDialogRequest& request) {
        EXPECT_EQ(request.kind, cvx::fw::SystemDialogRequest::Kind::Print);
        return cvx::fw::SystemDialogResult{true, {}};
    });
    EXPECT_TRUE(window->DoPrint());
    EXPECT_EQ(window->Title(), title);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_TRUE(QString::fromLocal8Bit(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
}

}  // namespace
}  // namespace cvx::target::testing
