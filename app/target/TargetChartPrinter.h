#pragma once
// Printing a chart window's page (DoPrint): alone, with its own printer
// dialog, or as one page of a print-all job that keeps a single printer job
// open from its first page, where the dialog opens once, to its last, where
// the job is sent. The window owns one printer for its kept job.

#include <QPainter>
#include <memory>
#include <string>

#include "TargetTypes.h"

class QPrinter;

namespace cvx::target {

class TargetChartModel;

// What printing reads of the application, the wizard and the window.
class TargetPrintHost {
public:
    virtual ~TargetPrintHost() = default;
    // The wizard's print-all job runs (fPrintAllPages), the page being
    // printed (fTargetPage, from 1) and the job's number of pages
    // (fLastPageNumber).
    virtual bool PrintAllPages() const { return false; }
    virtual Integer TargetPage() const { return 1; }
    virtual Integer LastPageNumber() const { return 0; }
    // The application's printer set-up (DoOutputSetup(False)); false when it
    // failed.
    virtual bool DoOutputSetup() = 0;
    // The printer of the application's page setup (fPrintSetup).
    virtual QPrinter* Printer() = 0;
    virtual std::string AppName() const = 0;
    virtual std::string WindowTitle() const = 0;
    virtual void SetWindowTitle(const std::string& title) = 0;
};

class TargetChartPrinter {
public:
    static constexpr int kLocation = 17;

    ~TargetChartPrinter();

    // Prints the page shown; true when it went into the printer job, false
    // when the set-up failed, the dialog was cancelled or there is nothing
    // to print on.
    bool DoPrint(TargetChartModel& chart, TargetPrintHost& host);

    // A print-all job is open (fPrintAllGraphics).
    bool HoldsPrintAllJob() const { return fPrintAllGraphics != nullptr; }

private:
    // Ends the kept job, which sends it.
    void EndPrintAllJob();

    std::unique_ptr<QPainter> fPrintAllGraphics;
};

}  // namespace cvx::target
