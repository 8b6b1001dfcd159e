// Printing page 3's chart through the page setup into a PDF file: every
// sheet of a multi-sheet chart in one file, the sheet shown alone, a
// cancelled print or page setup; the pause prompt; save as template; and
// pictures of the page with two different charts.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "AppDataFileHost.h"
#include "SaveTemplateDialog.h"
#include "TargetPageTestSupport.h"
#include "TextCatalogue.h"
#include "TextPromptWindowModal.h"
#include "YesOrNoDialog.h"

namespace cvx::wizard::testing {
namespace {

class TargetPrintingTest : public TargetPageTest {
protected:
    QString Pdf(const char* name) const { return pdfFolder.filePath(QString::fromLatin1(name)); }

    // The print button as the user presses it: the page setup is confirmed,
    // then the questions below are answered.
    void PressPrint() { W().PTargetFullButton().Push(); }

    // The next yes/no question: its prompt is kept; the yes or no button.
    void AnswerQuestion(bool yes, std::string* prompt = nullptr, bool tick = false) {
        script.Answer([yes, prompt, tick](cvx::fw::Window& w) {
            auto* q = dynamic_cast<YesOrNoDialog*>(&w);
            if (q == nullptr) {
                ADD_FAILURE() << "not a question";
                w.Hide();
                return;
            }
            if (prompt != nullptr) *prompt = q->PromptText().Text();
            if (tick) q->DontShowBox().SetValue(true);
            (yes ? q->OKButton() : q->CancelButton()).Push();
        });
    }
    // The printer dialog: confirmed into `file`, or cancelled.
    void AnswerPrinter(bool confirm, const QString& file) {
        script.AnswerSystem([this, confirm, file](const cvx::fw::SystemDialogRequest& r) {
            EXPECT_EQ(r.kind, cvx::fw::SystemDialogRequest::Kind::Print);
            ++printerDialogs;
            if (r.printer != nullptr && confirm) {
                r.printer->setOutputFormat(QPrinter::PdfFormat);
                r.printer->setOutputFileName(file);
            }
            cvx::fw::SystemDialogResult result;
            result.accepted = confirm;
            return result;
        });
    }

    static int PdfPageCount(const QString& file) {
        QProcess tool;
        tool.start(QStringLiteral("pdfinfo"), {file});
        if (!tool.waitForFinished(60000)) return -1;
        const QString info = QString::fromUtf8(tool.readAllStandardOutput());
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    QTemporaryDir pdfFolder;
    int printerDialogs = 0;
};

struct AllPagesCase {
    std::int64_t templateNumber;
    int sheets;
};

// "All" prints every sheet into one print job: the printer dialog opens
// once, the file has one page a sheet, and the sheet shown before comes back.
TEST_F(TargetPrintingTest, PrintingAllPagesOfAMultiPageChartGivesOnePdfWithEverySheet) {
    for (const AllPagesCase& c : {AllPagesCase{5, 4}, AllPagesCase{11, 7}}) {
        SCOPED_TRACE(c.templateNumber);
        if (Wizard() == nullptr) OpenPageThree(10);
        ProfilingMainDialog& w = W();
        ClickRow(c.templateNumber);
        w.PagePopupTargetFull().SetListIndex(1);
        const QString file = Pdf(c.templateNumber == 5 ? "five.pdf" : "eleven.pdf");
        printerDialogs = 0;

        AnswerPageSetup(true);
        std::string prompt;
        AnswerQuestion(true, &prompt);
        AnswerPrinter(true, file);
        PressPrint();

        EXPECT_EQ(prompt, Q7R_VQ3_Strings::kVQ3PrintAllPages());
        EXPECT_EQ(printerDialogs, 1);
        EXPECT_TRUE(w.fPrintAllPages);
        EXPECT_EQ(w.fLastPageNumber, c.sheets);
        EXPECT_EQ(PdfPageCount(file), c.sheets);
        // The page setup entered the page again; the sheet shown is back.
        EXPECT_EQ(w.PagePopupTargetFull().ListIndex(), 1);
        EXPECT_EQ(w.fTargetPage, 2);
        EXPECT_EQ(w.EmbeddedTarget()->Chart().fPage, 2);
        EXPECT_EQ(ReadPrefs().fQuitStandardFlag, 1);
        EXPECT_EQ(script.Pending(), 0u);
    }
}

// The finished print-all job does not take in a later print of the chart
// from its full-size view (File > Print): that one is sent at once as a
// job of its own.
TEST_F(TargetPrintingTest, AfterPrintingAllSheetsThePrintMenuPrintsOneSheetAsItsOwnJob) {
    OpenPageThree(10);
    AnswerPageSetup(true);
    AnswerQuestion(true);
    AnswerPrinter(true, Pdf("all.pdf"));
    PressPrint();
    ASSERT_EQ(PdfPageCount(Pdf("all.pdf")), 2);
    W().PLFullSizeButtonFullTarget().onMouseDown(2, 2);
    ASSERT_TRUE(W().EmbeddedTarget()->IsOnScreen());
    AnswerPrinter(true, Pdf("single.pdf"));
    bool printed = false;
    cvx::fw::Dispatch([&] { printed = app.DoPrint(); });
    EXPECT_TRUE(printed);
    EXPECT_EQ(PdfPageCount(Pdf("single.pdf")), 1);
}

TEST_F(TargetPrintingTest, OnePrintsOnlyTheSheetShown) {
    OpenPageThree(10);
    ProfilingMainDialog& w = W();
    w.PagePopupTargetFull().SetListIndex(1);
    AnswerPageSetup(true);
    AnswerQuestion(false);
    AnswerPrinter(true, Pdf("one.pdf"));
    PressPrint();
    EXPECT_FALSE(w.fPrintAllPages);
    EXPECT_EQ(w.fSavedPageNumber, 2);
    EXPECT_EQ(PdfPageCount(Pdf("one.pdf")), 1);
    EXPECT_EQ(ReadPrefs().fQuitStandardFlag, 1);
}

TEST_F(TargetPrintingTest, AOneSheetChartPrintsWithoutAsking) {
    OpenPageThree(4);
    ClickRow(4);
    AnswerPageSetup(true);
    AnswerPrinter(true, Pdf("large.pdf"));
    PressPrint();
    EXPECT_EQ(PdfPageCount(Pdf("large.pdf")), 1);
    EXPECT_EQ(script.Pending(), 0u);
}

// A cancelled printer dialog prints nothing, stops after the first sheet,
// shows the sheet of before and leaves the stored flag as it was.
TEST_F(TargetPrintingTest, ACancelledPrintAllStopsAtTheFirstSheetAndIsNotRecorded) {
    OpenPageThree(10);
    ProfilingMainDialog& w = W();
    ClickRow(5);
    w.PagePopupTargetFull().SetListIndex(2);
    const std::int64_t flagBefore = ReadPrefs().fQuitStandardFlag;
    AnswerPageSetup(true);
    AnswerQuestion(true);
    AnswerPrinter(false, Pdf("none.pdf"));
    PressPrint();
    EXPECT_EQ(printerDialogs, 1);
    EXPECT_FALSE(QFile::exists(Pdf("none.pdf")));
    EXPECT_EQ(w.PagePopupTargetFull().ListIndex(), 2);
    EXPECT_EQ(w.fTargetPage, 3);
    EXPECT_EQ(ReadPrefs().fQuitStandardFlag, flagBefore);
    EXPECT_EQ(app.fSettings.fQuitStandardFlag, flagBefore);
}

TEST_F(TargetPrintingTest, ACancelledPageSetupPrintsNothing) {
    OpenPageThree(10);
    W().EmbeddedTarget()->Chart().fMyInitialGroupScalingFactor = 0.5;
    AnswerPageSetup(false);
    PressPrint();
    // No question and no printer dialog followed; the page was not entered again.
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(W().EmbeddedTarget()->Chart().fMyInitialGroupScalingFactor, 0.5);
}

TEST_F(TargetPrintingTest, PageSetupFromTheMenuEntersOnlyThePrintingPagesAgain) {
    OpenPageThree(10);
    ProfilingMainDialog& w = W();
    for (const int page : {3, 5, 6, 11, 12}) {
        w.fPage = page;
        EXPECT_TRUE(w.IsaPageSetupPage()) << page;
    }
    for (const int page : {0, 1, 2, 4, 7, 8, 9, 10}) {
        w.fPage = page;
        EXPECT_FALSE(w.IsaPageSetupPage()) << page;
    }
    w.fPage = 3;
    w.EmbeddedTarget()->Chart().fMyInitialGroupScalingFactor = 0.5;
    // A portrait page is confirmed past the landscape suggestion.
    AnswerPageSetup(true, false);
    std::string suggestion;
    AnswerAlert(suggestion);
    EXPECT_TRUE(w.DoOurPageSetup());
    EXPECT_EQ(w.EmbeddedTarget()->Chart().fMyInitialGroupScalingFactor, -1.0)
        << "the page's chart is laid out for the new paper";
    EXPECT_LT(app.fPrinterWidth, app.fPrinterHeight);
}

TEST_F(TargetPrintingTest, ThePausePromptStoresItsBoxAndTurnsThePauseOffOnYes) {
    struct Case {
        bool yes, tick;
        bool pauseAfter, dontShow;
    };
    OpenPageThree(10);
    for (const Case& c : {Case{false, true, true, true}, Case{true, false, false, false}}) {
        app.fSettings.fPauseAfterPage = true;
        app.fSettings.fDSAPauseBetweenPages = !c.dontShow;
        std::string prompt;
        AnswerQuestion(c.yes, &prompt, c.tick);
        cvx::fw::Dispatch([&] { W().DoPauseBetweenPagesAlert(); });
        EXPECT_EQ(prompt, Q7R_VQ5_Strings::kVQ5PauseBetweenPageOffPrompt());
        const cvx::core::AppSettings stored = ReadPrefs();
        EXPECT_EQ(stored.fPauseAfterPage, c.pauseAfter);
        EXPECT_EQ(stored.fDSAPauseBetweenPages, c.dontShow);
    }
}

// Save as template writes a blank measurement file of the chart kind picked,
// into the measurement-file folder, which the program reads again.
TEST_F(TargetPrintingTest, SaveAsTemplateWritesAFileThatOpensAgain) {
    OpenPageThree(10);
    ProfilingMainDialog& w = W();
    Show(1);
    EXPECT_TRUE(w.PLSaveAsTemplate().isVisibleTo(&w.WizardPanel()));
    SavePicture(QStringLiteral("PrinterDescriptionPage_SaveAsTemplate.png"));
    script.Answer([](cvx::fw::Window& window) {
        auto& prompt = dynamic_cast<TextPromptWindowModal&>(window);
        prompt.ProfileNameText().setText(QStringLiteral("Blank 500"));
        prompt.OKButton().Push();
    });
    script.Answer([](cvx::fw::Window& window) {
        auto& dialog = dynamic_cast<SaveTemplateDialog&>(window);
        dialog.TemplatePopup().SetListIndex(5);
        dialog.OKButton().Push();
    });
    w.PLSaveAsTemplate().onMouseDown(2, 2);
    ASSERT_EQ(script.Pending(), 0u);

    const std::filesystem::path file = w.fXMLUserFolder / "Blank 500.xml";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::unique_ptr<cvx::datafiles::MeasurementJob> job = app.fXMLInfo->NewDataOnlyJob();
    ASSERT_NE(job, nullptr);
    ASSERT_TRUE(job->LoadMeasurementsFromFile(file));
    EXPECT_EQ(job->GetNumLabColors(), 463);
    for (const cvx::profiling::LabColor& lab : job->LabValues()) {
        ASSERT_EQ(lab.L, 100.0f);
        ASSERT_EQ(lab.a, 0.0f);
        ASSERT_EQ(lab.b, 0.0f);
    }
}

TEST_F(TargetPrintingTest, ACancelledTemplateNameShowsNoDialog) {
    OpenPageThree(10);
    script.Answer([](cvx::fw::Window& window) { dynamic_cast<TextPromptWindowModal&>(window).CancelButton().Push(); });
    W().PLSaveAsTemplate().onMouseDown(2, 2);
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(script.WindowsRun(), 1u);
}

// Page 3 with a one-sheet classic chart and with a seven-sheet EZ chart on
// its third sheet.
TEST_F(TargetPrintingTest, PicturesOfThePrintTargetPageWithTwoCharts) {
    OpenPageThree(2);
    ProfilingMainDialog& w = W();
    ClickRow(2);
    SavePicture(QStringLiteral("PrintTargetPage_225.png"));
    w.EZTargetsButton().Push();
    ClickRow(11);
    w.PagePopupTargetFull().SetListIndex(2);
    SavePicture(QStringLiteral("PrintTargetPage_729EZ_page3.png"));
    EXPECT_EQ(w.SelectedTargetDescription().Text(), Q7R_VQ5_Strings::kVQ5729EZColorsDescription());
}

}  // namespace
}  // namespace cvx::wizard::testing
