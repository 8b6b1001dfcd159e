// Printing the check charts into a PDF file: each quarter and the full sheet
// land where the selector says on the printed page, the typed printer
// description is on the chart, and the chart window goes back into its page.
// The rendered pages and the two pages' screens are left in the build folder.
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "WizardCheckTestSupport.h"

namespace cvx::wizard::testing {
namespace {

constexpr int kRenderDpi = 72;

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed (poppler-utils is in deps/debian-packages.txt): "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QImage RenderFirstPage(const QString& pdf, const QString& prefix) {
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kRenderDpi), QStringLiteral("-f"),
                                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                         QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// The smallest rectangle holding every pixel that is not paper white.
QRect InkBounds(const QImage& page) {
    int left = page.width();
    int top = page.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (std::min({c.red(), c.green(), c.blue()}) < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

struct PrintCase {
    const CheckPage* page;
    int quadrant;  // 1 upper right, 2 upper left, 3 lower left, 4 lower right, 5 full sheet
};

class CheckPrintingTest : public CheckPageTest, public ::testing::WithParamInterface<PrintCase> {
protected:
    const CheckPage& P() const { return *GetParam().page; }
    QString Name() const {
        return QStringLiteral("%1_quadrant%2")
            .arg(P().page == 11 ? QStringLiteral("quality_check") : QStringLiteral("media_check"))
            .arg(GetParam().quadrant);
    }
    // The wizard's page setup prints into a letter-sized PDF file in
    // landscape; the print dialog is confirmed.
    QString PrintToPdf() {
        const QString pdf = folder.filePath(Name() + QStringLiteral(".pdf"));
        QPrinter& printer = app.fPrintSetup->Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        script.AnswerSystem([this](const cvx::fw::SystemDialogRequest& r) {
            EXPECT_EQ(r.kind, cvx::fw::SystemDialogRequest::Kind::Print);
            ++printDialogs;
            return cvx::fw::SystemDialogResult{true, {}};
        });
        cvx::fw::Dispatch([&] {
            if (P().page == 11)
                W().DoPrintQualityCheck();
            else
                W().DoPrintMediaSettingCheck();
        });
        return pdf;
    }
    // Types the printer description into the page's fields, then chooses
    // the case's place on the sheet, which builds the chart again.
    void TypeAndChoose() {
        ProfilingMainDialog& w = W();
        cvx::fw::Dispatch([&] {
            if (P().page == 11) {
                w.PCQDeviceNameText().SetText("Studio 3800");
                w.PCQNotesText().SetText("new black ink");
                w.PCQDateText().SetText("12/17/2026 10:30");
            } else {
                w.MDDeviceNameText().SetText("Studio 3800");
                w.MDMediaSettingsText().SetText("Premium Luster");
                w.MDDateText().SetText("12/17/2026 10:30");
            }
        });
        ClickFullSheetLabel(P());
        if (GetParam().quadrant == 5) {
            ClickFullSheetLabel(P());
        } else {
            Click(P(), GetParam().quadrant);
        }
        ASSERT_EQ(ChartQuadrant(), GetParam().quadrant);
    }

    QTemporaryDir folder;
    int printDialogs = 0;
};

TEST_P(CheckPrintingTest, TheChartIsPrintedInItsPlaceWithTheTypedDescription) {
    StartReturningUser();
    Enter(P());
    TypeAndChoose();
    W().Show();
    if (GetParam().quadrant == 2) SaveGrab(W(), "check_page_" + std::to_string(P().page) + ".png");

    const QString pdf = PrintToPdf();
    EXPECT_EQ(printDialogs, 1);
    ASSERT_NE(W().EmbeddedTarget(), nullptr);
    EXPECT_FALSE(W().EmbeddedTarget()->isVisible()) << "the chart window goes back into the page";
    EXPECT_EQ(W().fPage, P().page);

    const QImage page = RenderFirstPage(pdf, QStringLiteral(CVX_PICTURE_OUT_DIR "/printed_") + Name());
    ASSERT_FALSE(page.isNull());
    const QRect ink = InkBounds(page);
    ASSERT_FALSE(ink.isNull()) << "nothing printed";
    const int midX = page.width() / 2;
    const int midY = page.height() / 2;
    switch (GetParam().quadrant) {
        case 1:
            EXPECT_GT(ink.left(), midX);
            EXPECT_LT(ink.bottom(), midY);
            break;
        case 2:
            EXPECT_LT(ink.right(), midX);
            EXPECT_LT(ink.bottom(), midY);
            break;
        case 3:
            EXPECT_LT(ink.right(), midX);
            EXPECT_GT(ink.top(), midY);
            break;
        case 4:
            EXPECT_GT(ink.left(), midX);
            EXPECT_GT(ink.top(), midY);
            break;
        default:
            // The full sheet: across both middles, far larger than a quarter.
            EXPECT_LT(ink.left(), midX / 2);
            EXPECT_GT(ink.right(), midX + midX / 2);
            EXPECT_LT(ink.top(), midY);
            EXPECT_GT(ink.bottom(), midY);
            break;
    }
    if (GetParam().quadrant != 5) {
        EXPECT_GT(ink.width(), page.width() / 5) << "a quarter chart, not a speck";
    }

    const QString text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Studio 3800"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("12/17/2026 10:30"))) << text.toStdString();
    if (P().page == 11) {
        EXPECT_TRUE(text.contains(QStringLiteral("new black ink"))) << text.toStdString();
    } else {
        EXPECT_TRUE(text.contains(QStringLiteral("Premium Luster"))) << text.toStdString();
    }
}

std::vector<PrintCase> AllPlaces() {
    std::vector<PrintCase> cases;
    for (const CheckPage* page : {&kQualityCheckPage, &kMediaCheckPage})
        for (int q = 1; q <= 5; ++q) cases.push_back({page, q});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EachPlace, CheckPrintingTest, ::testing::ValuesIn(AllPlaces()), [](const auto& info) {
    return std::string(info.param.page->page == 11 ? "QualityCheck" : "MediaCheck") + "Quadrant" +
           std::to_string(info.param.quadrant);
});

// Printing with no chart window reports the failure instead of crashing.
TEST_F(CheckPageTest, PrintingWithoutAChartWindowIsReported) {
    StartReturningUser();
    std::string said;
    AnswerAlert(said);
    cvx::fw::Dispatch([&] { W().DoPrintMediaSettingCheck(); });
    EXPECT_NE(said.find("[002:098]"), std::string::npos) << said;
}

}  // namespace
}  // namespace cvx::wizard::testing
