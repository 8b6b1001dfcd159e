/*
 * Prints a chart's page model on the host's printer. A page is printed either alone, with a
 * painter ended after it, or within a print-all job whose painter is kept across calls from the
 * first page to the last. The window title shows a printing message meanwhile and is put back
 * afterwards, even after a failure.
 */
#include "TargetChartPrinter.h"

#include <QPrinter>

#include "AppHooks.h"
#include "ModalSeam.h"
#include "Target.h"
#include "TargetChartModel.h"
#include "TextCatalogue.h"

namespace cvx::target {
namespace {

// No printer means no dialog and a refusal; otherwise the user's answer to the print dialog
// decides.
bool AskPrinter(QPrinter* printer) {
    if (printer == nullptr) return false;
    cvx::fw::SystemDialogRequest request;
    request.kind = cvx::fw::SystemDialogRequest::Kind::Print;
    request.printer = printer;
    return cvx::fw::RunSystemDialog(request).accepted;
}

}  // namespace

// A print-all job still open when this object goes is ended, which sends it.
TargetChartPrinter::~TargetChartPrinter() { EndPrintAllJob(); }

void TargetChartPrinter::EndPrintAllJob() {
    if (fPrintAllGraphics && fPrintAllGraphics->isActive()) fPrintAllGraphics->end();
    fPrintAllGraphics.reset();
}

bool TargetChartPrinter::DoPrint(TargetChartModel& chart, TargetPrintHost& host) {
    const std::string title = host.WindowTitle();
    bool printed = false;
    try {
        host.SetWindowTitle(
            cvx::core::ReplaceAll(NVK_21_Strings::kPrinting(), NVK_21_Strings::kAppNameSub(), host.AppName()));
        const bool printAll = host.PrintAllPages();
        const bool firstPage = host.TargetPage() == 1;
        // Short-circuit evaluation means pages after the first of a print-all job never call
        // DoOutputSetup.
        const bool setUp = (printAll && !firstPage) || host.DoOutputSetup();
        std::unique_ptr<QPainter> single;
        QPainter* graphics = nullptr;
        if (setUp) {
            if (!printAll) {
                // A print-all job left open (stopped early) ends before the
                // printer is used for this page alone.
                EndPrintAllJob();
                if (AskPrinter(host.Printer())) {
                    single = std::make_unique<QPainter>();
                    if (single->begin(host.Printer())) graphics = single.get();
                }
            } else if (firstPage) {
                EndPrintAllJob();
                if (AskPrinter(host.Printer())) {
                    auto kept = std::make_unique<QPainter>();
                    if (kept->begin(host.Printer())) fPrintAllGraphics = std::move(kept);
                }
                // This is null when the dialog was cancelled or begin failed, and later pages of
                // the job then find no painter either.
                graphics = fPrintAllGraphics.get();
            } else {
                graphics = fPrintAllGraphics.get();
            }
        }
        if (graphics != nullptr) {
            const QPaintDevice* device = graphics->device();
            graphics->fillRect(QRect(0, 0, device->width(), device->height()), Qt::white);
            // Without a page model the page stays white and still counts as printed.
            if (Target* page = chart.PageModel()) page->DrawWithin(*graphics, false);
            printed = true;
        }
        if (single) {
            single->end();
        } else if (printAll && fPrintAllGraphics) {
            // In a three-page job, pages 1 and 2 start a new sheet and page 3 ends the job.
            if (host.TargetPage() == host.LastPageNumber())
                EndPrintAllJob();
            else
                host.Printer()->newPage();
        }
    } catch (...) {
        chart.Services().Report(std::current_exception(), TargetChartModel::kModuleNumber, kLocation);
        printed = false;
    }
    host.SetWindowTitle(title);
    return printed;
}

}  // namespace cvx::target
