// Printing chart pages to PDF (one page alone, all pages of a chart in one
// job, cancelled and failed set-ups), rendered back to pixels to check each
// patch's colour at its cell; drawing into pictures with the tutorial's
// instrument picture; and one picture of every chart kind's first page in
// the build folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "ChartKinds.h"
#include "ModalSeam.h"
#include "Pictures.h"
#include "Target.h"
#include "TargetChartDrawing.h"
#include "TargetChartPrinter.h"
#include "TargetPatch.h"
#include "TargetTestSupport.h"

namespace cvx::target {
namespace {

using testing::ChartUnderTest;
using testing::SolidPicture;

// A letter page in landscape at 5 device units per target pixel, as the
// wizard makes its charts for a 72-dpi page setup.
constexpr TargetPageGeometry kPrintGeometry{1000, 778, 11, 8.5, 10, 7.78, 5.0};
constexpr int kRenderDpi = 72;

// A letter page in landscape, printed whole into a PDF file.
void PrintToLetterPdf(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setFullPage(true);
}

struct PdfPrintHost : TargetPrintHost {
    explicit PdfPrintHost(const QString& file) { PrintToLetterPdf(printer, file); }
    bool PrintAllPages() const override { return printAll; }
    Integer TargetPage() const override { return targetPage; }
    Integer LastPageNumber() const override { return lastPage; }
    bool DoOutputSetup() override {
        ++setUps;
        return setUpSucceeds;
    }
    QPrinter* Printer() override { return &printer; }
    std::string AppName() const override { return "CorvexPRINT"; }
    std::string WindowTitle() const override { return title; }
    void SetWindowTitle(const std::string& t) override {
        title = t;
        titles.push_back(t);
    }

    QPrinter printer{QPrinter::HighResolution};
    bool printAll = false;
    Integer targetPage = 1;
    Integer lastPage = 0;
    int setUps = 0;
    bool setUpSucceeds = true;
    std::string title = "729 Patch Target";
    std::vector<std::string> titles;
};

// Answers the printer dialogs, counting them.
struct PrinterDialogs {
    explicit PrinterDialogs(bool confirm) : confirm(confirm) {}
    void Expect(int count) {
        for (int i = 0; i < count; ++i)
            script.AnswerSystem([this](const cvx::fw::SystemDialogRequest& request) {
                EXPECT_EQ(request.kind, cvx::fw::SystemDialogRequest::Kind::Print);
                ++shown;
                return cvx::fw::SystemDialogResult{confirm, {}};
            });
    }
    bool confirm;
    int shown = 0;
    cvx::fw::ModalScript script;
};

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed (poppler-utils is in deps/debian-packages.txt): "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

int PdfPageCount(const QString& file) {
    const QString info = RunTool(QStringLiteral("pdfinfo"), {file});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

QImage RenderPdfPage(const QString& file, int page, const QString& folder) {
    const QString prefix = QDir(folder).filePath(QStringLiteral("page%1").arg(page));
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kRenderDpi), QStringLiteral("-f"),
                                         QString::number(page), QStringLiteral("-l"), QString::number(page),
                                         QStringLiteral("-singlefile"), QStringLiteral("-png"), file, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// Each patch of the page model, sampled at its centre in the rendered page,
// shows its pure colour (printing uses the pure display).
void ExpectPatchColours(const Target& page, const QImage& rendered, double deviceDpi) {
    ASSERT_FALSE(rendered.isNull());
    const double toRendered = kRenderDpi / deviceDpi;
    Integer checked = 0;
    for (Integer i = 0; i < page.PatchCount(); ++i) {
        const TargetPatch& patch = *page.Patch(i);
        if (patch.IsSimpleSquare()) continue;
        const double s = page.GroupScaleFactor();
        const double x = (page.GroupOffsetX() + s * static_cast<double>(patch.XPos())) * toRendered;
        const double y = (page.GroupOffsetY() + s * static_cast<double>(patch.YPos())) * toRendered;
        // A little up and left of the centre: the triangle of the split
        // display lies lower right.
        const QColor seen = rendered.pixelColor(static_cast<int>(x - 2), static_cast<int>(y - 2));
        const PackedColor pure = patch.DoGetPureColor();
        EXPECT_NEAR(seen.red(), RedOf(pure), 2) << "patch " << i;
        EXPECT_NEAR(seen.green(), GreenOf(pure), 2) << "patch " << i;
        EXPECT_NEAR(seen.blue(), BlueOf(pure), 2) << "patch " << i;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// Prints every page of the chart as the wizard's print-all job does; each
// page in the split display, which prints its pure colours all the same.
void PrintAllPages(ChartUnderTest& t, PdfPrintHost& host, TargetChartPrinter& printer, Integer pages,
                   const std::function<void(Integer)>& afterPage = {}) {
    host.printAll = true;
    host.lastPage = pages;
    for (Integer p = 1; p <= pages; ++p) {
        host.targetPage = p;
        t.Build(p);
        t.chart->PageModel()->DoUpdatePatches(1);
        EXPECT_TRUE(printer.DoPrint(*t.chart, host)) << "page " << p;
        if (afterPage) afterPage(p);
    }
}

class ChartPrinting : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString Pdf(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
};

TEST_F(ChartPrinting, AllPagesOfA729ChartGoIntoOneJob) {
    ChartUnderTest t(3, kPrintGeometry);
    PdfPrintHost host(Pdf("729.pdf"));
    PrinterDialogs dialogs(true);
    dialogs.Expect(1);
    TargetChartPrinter printer;
    PrintAllPages(t, host, printer, 3, [&](Integer p) {
        EXPECT_EQ(printer.HoldsPrintAllJob(), p < 3);
        EXPECT_EQ(host.title, "729 Patch Target") << "title restored";
    });
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_EQ(host.setUps, 1) << "set up for the first page only";
    EXPECT_EQ(host.titles[0], "CorvexPRINT Test Image");
    EXPECT_EQ(PdfPageCount(host.printer.outputFileName()), 3);
    // Each page's colours: build the page again and compare with its render.
    for (Integer p = 1; p <= 3; ++p) {
        SCOPED_TRACE(::testing::Message() << "page " << p);
        t.Build(p);
        // Place the model as on the printed page.
        QPrinter sameDevice(QPrinter::HighResolution);
        PrintToLetterPdf(sameDevice, Pdf("probe.pdf"));
        QPainter painter(&sameDevice);
        t.Page().DrawWithin(painter, false);
        painter.end();
        ExpectPatchColours(t.Page(), RenderPdfPage(host.printer.outputFileName(), static_cast<int>(p), folder.path()),
                           sameDevice.resolution());
    }
    EXPECT_TRUE(t.services.failures.empty());
}

TEST_F(ChartPrinting, A225ChartPrintsAloneOnOnePage) {
    ChartUnderTest t(2, kPrintGeometry);
    t.host.texts = {"Studio 3800", "Luster", "K3", "Premium Luster", "", "12/17/2026"};
    t.host.wizardPage = 3;  // printing from the wizard: black frames
    PdfPrintHost host(Pdf("225.pdf"));
    PrinterDialogs dialogs(true);
    dialogs.Expect(1);
    TargetChartPrinter printer;
    t.Build(1);
    EXPECT_TRUE(printer.DoPrint(*t.chart, host));
    EXPECT_FALSE(printer.HoldsPrintAllJob());
    EXPECT_EQ(PdfPageCount(host.printer.outputFileName()), 1);
    ExpectPatchColours(t.Page(), RenderPdfPage(host.printer.outputFileName(), 1, folder.path()),
                       host.printer.resolution());
}

TEST_F(ChartPrinting, NinePagesOfTheLargestEZChartInOneJob) {
    ChartUnderTest t(12, kPrintGeometry);
    PdfPrintHost host(Pdf("ez.pdf"));
    PrinterDialogs dialogs(true);
    dialogs.Expect(1);
    TargetChartPrinter printer;
    PrintAllPages(t, host, printer, 9);
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_EQ(PdfPageCount(host.printer.outputFileName()), 9);

    // A single page after the job asks for the printer again.
    PdfPrintHost single(Pdf("single.pdf"));
    dialogs.Expect(1);
    EXPECT_TRUE(printer.DoPrint(*t.chart, single));
    EXPECT_EQ(dialogs.shown, 2);
    EXPECT_EQ(PdfPageCount(single.printer.outputFileName()), 1);

    // A print-all job the wizard stopped early is ended by the next single
    // page, which then prints alone.
    PdfPrintHost stopped(Pdf("stopped.pdf"));
    stopped.printAll = true;
    stopped.lastPage = 9;
    dialogs.Expect(2);
    EXPECT_TRUE(printer.DoPrint(*t.chart, stopped));
    EXPECT_TRUE(printer.HoldsPrintAllJob());
    stopped.printAll = false;
    EXPECT_TRUE(printer.DoPrint(*t.chart, stopped));
    EXPECT_FALSE(printer.HoldsPrintAllJob());
    EXPECT_EQ(dialogs.shown, 4) << "the single page asks for the printer";
    EXPECT_EQ(PdfPageCount(stopped.printer.outputFileName()), 1);
}

TEST_F(ChartPrinting, CancelledOrFailedSetUpPrintsNothing) {
    ChartUnderTest t(8, kPrintGeometry);
    t.Build(1);
    TargetChartPrinter printer;
    {
        PdfPrintHost host(Pdf("cancelled.pdf"));
        PrinterDialogs dialogs(false);
        dialogs.Expect(1);
        EXPECT_FALSE(printer.DoPrint(*t.chart, host));
        EXPECT_EQ(host.title, "729 Patch Target");
        EXPECT_FALSE(QFile::exists(host.printer.outputFileName()));
    }
    {
        // A print-all job cancelled at its first page prints none of the later ones.
        PdfPrintHost host(Pdf("cancelled-all.pdf"));
        PrinterDialogs dialogs(false);
        dialogs.Expect(1);
        host.printAll = true;
        host.lastPage = 2;
        EXPECT_FALSE(printer.DoPrint(*t.chart, host));
        host.targetPage = 2;
        EXPECT_FALSE(printer.DoPrint(*t.chart, host));
        EXPECT_EQ(dialogs.shown, 1);
        EXPECT_FALSE(QFile::exists(host.printer.outputFileName()));
    }
    {
        PdfPrintHost host(Pdf("no-setup.pdf"));
        host.setUpSucceeds = false;
        PrinterDialogs dialogs(true);  // no dialog expected
        EXPECT_FALSE(printer.DoPrint(*t.chart, host));
        EXPECT_EQ(dialogs.shown, 0);
        EXPECT_TRUE(dialogs.script.Failures().empty());
        EXPECT_EQ(host.title, "729 Patch Target");
    }
    EXPECT_TRUE(t.services.failures.empty());
}

TEST(ChartDrawing, PreviewKindsPaintNothingIntoThePictureButPrintTheirPage) {
    for (Integer kind : {15, 16}) {
        ChartUnderTest t(kind);
        t.host.labelling = false;
        t.host.previewPictures = true;
        t.host.preview = SolidPicture(40, 20, MakeColor(0, 0, 255));
        t.host.matched = SolidPicture(40, 20, MakeColor(0, 0, 255));
        t.Build(1);
        QImage picture = SolidPicture(200, 150, MakeColor(255, 0, 0));
        TargetChartDrawing::DoDrawIntoPicture(*t.chart, t.host, picture);
        EXPECT_EQ(picture.pixel(100, 75) & 0xFFFFFFu, MakeColor(255, 0, 0));
        // The page model itself draws the picture.
        QImage page = SolidPicture(1100, 850, MakeColor(255, 255, 255));
        QPainter painter(&page);
        t.Page().DrawWithin(painter, false);
        painter.end();
        EXPECT_EQ(page.pixel(550, 425) & 0xFFFFFFu, MakeColor(0, 0, 255));
    }
}

TEST(ChartDrawing, DisplayModeReachesEveryPatchAndNeedsAPageModel) {
    ChartUnderTest t(2);
    TargetChartDrawing::DoUpdateTarget(*t.chart);  // no page model yet: nothing
    QImage untouched = SolidPicture(50, 50, MakeColor(1, 2, 3));
    TargetChartDrawing::DoDrawIntoPicture(*t.chart, t.host, untouched);
    EXPECT_EQ(untouched.pixel(25, 25) & 0xFFFFFFu, MakeColor(1, 2, 3));
    t.chart->fShowType = 2;
    const Target& page = t.Build(1);  // the build applies the window's mode
    for (Integer i = 0; i < page.PatchCount(); ++i) {
        if (!page.Patch(i)->IsSimpleSquare()) {
            EXPECT_EQ(page.Patch(i)->ShowType(), 2) << i;
        }
    }
    t.chart->fShowType = 0;
    TargetChartDrawing::DoUpdateTarget(*t.chart);
    EXPECT_EQ(page.Patch(0)->ShowType(), 0);
    EXPECT_TRUE(t.services.failures.empty());
}

// Texts stand on their baseline at their position: the print-quality
// header, placed half a top margin down, ends above the first row.
TEST(ChartDrawing, PrintQualityHeaderClearsItsGrid) {
    ChartUnderTest t(14);
    t.host.labelling = false;
    const Target& page = t.Build(1);
    QImage picture(1100, 850, QImage::Format_RGB32);
    TargetChartDrawing::DoDrawIntoPicture(*t.chart, t.host, picture);
    const double s = page.GroupScaleFactor();
    const int gridTop = static_cast<int>(page.GroupOffsetY() + s * static_cast<double>(page.fPatchesTop));
    const TargetPatch& red = *page.Patch(0);
    const int left = static_cast<int>(page.GroupOffsetX() + s * static_cast<double>(red.XPos() - red.Width() / 2));
    const int right = static_cast<int>(page.GroupOffsetX() + s * static_cast<double>(red.XPos() + red.Width() / 2));
    int lowestInk = -1;
    for (int y = 0; y < gridTop + 20; ++y)
        for (int x = left; x < right; ++x)
            if (qGray(picture.pixel(x, y)) < 60) lowestInk = y;
    ASSERT_GT(lowestInk, 0) << "the header letter is drawn";
    EXPECT_LT(lowestInk, gridTop);
}

TEST(ChartDrawing, TutorialPictureSitsOverTheMeasuringColumn) {
    ChartUnderTest t(2);
    t.chart->fVisible = true;  // the full-size window fixes the scale the overlay is placed by
    constexpr PackedColor kMarker = MakeColor(3, 250, 7);  // no patch has it
    t.host.torvane = SolidPicture(30, 40, kMarker);
    t.host.measColumn = 4;
    t.host.slideOffset = 7;
    t.Build(1);
    QImage picture(1100, 850, QImage::Format_RGB32);
    TargetChartDrawing::DoDrawIntoPicture(*t.chart, t.host, picture);
    const auto markerBox = [&](const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFFu) == kMarker) box |= QRect(x, y, 1, 1);
        return box;
    };
    EXPECT_TRUE(markerBox(picture).isNull()) << "no tutorial, no picture";

    t.host.tutorial = true;
    TargetChartDrawing::DoDrawIntoPicture(*t.chart, t.host, picture);
    const QRect box = markerBox(picture);
    const Target& page = t.Page();
    const double s = page.GroupScaleAdjust();
    const Integer left = Trunc(page.GroupOffsetX() + s * static_cast<double>(page.fPatchesLeft));
    const Integer right = Trunc(page.GroupOffsetX() + s * static_cast<double>(page.fPatchesRight));
    const Integer top = Trunc(page.GroupOffsetY() + s * static_cast<double>(page.fPatchesTop));
    const Integer bottom = Trunc(page.GroupOffsetY() + s * static_cast<double>(page.fPatchesBottom));
    const double cell = static_cast<double>(right - left) / 15;
    const double rowHeight = static_cast<double>(bottom - top) / 15;
    EXPECT_EQ(box.size(), QSize(30, 40));
    EXPECT_EQ(box.left(), Trunc(static_cast<double>(left) + cell * 4 + cell / 2) - 15 + 7);
    EXPECT_EQ(box.top(), Trunc(static_cast<double>(top) + rowHeight / 2) - 70);
    // Centred over the column's patches.
    EXPECT_NEAR(box.center().x() - 7, page.GroupOffsetX() + s * static_cast<double>(page.Patch(4)->XPos()), cell / 4);
}

// One picture of every kind's first page, as the wizard's print page shows
// them, for anyone to look at.
TEST(ChartPictures, EveryKindsFirstPageIsWrittenToTheBuildFolder) {
    cvx::core::SetPictureFolder(cvx::core::ApplicationResourcesFolder(QStringLiteral(CVX_STAGE_DIR)));
    for (Integer kind = kFirstChartKind; kind <= kLastChartKind; ++kind) {
        ChartUnderTest t(kind);
        t.host.labelling = kind <= kLastMeasuringKind;
        t.host.wizardPage = 3;
        t.host.texts = {"Studio 3800", "Luster 260", "K3 Vivid", "Premium Luster", "check run", ""};
        if (const QImage* logo = cvx::core::LumoraLogo()) t.host.logo = *logo;
        t.Build(1);
        QImage picture(1100, 850, QImage::Format_RGB32);
        TargetChartDrawing::DoDrawIntoPicture(*t.chart, t.host, picture);
        EXPECT_TRUE(t.services.failures.empty()) << "kind " << kind;
        const QString file = QDir(QString::fromStdString(testing::PictureOutputFolder()))
                                 .filePath(QStringLiteral("chart-kind-%1.png").arg(kind, 2, 10, QLatin1Char('0')));
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
    }
}

}  // namespace
}  // namespace cvx::target
