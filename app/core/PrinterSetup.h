#pragma once
// The run's one page setup, on Qt print support. Its set-up string is our
// own versioned text form of the printer name, paper, orientation and
// margins:
//
//   CVXPAGESETUP 1
//   printer=<name or empty>
//   paper=<page size id key, or Custom:<width>x<height> in mm>
//   orientation=portrait|landscape
//   margins=<left> <top> <right> <bottom> in mm
//
// A string that does not read back completely is refused and changes
// nothing.

#include <QPrinter>
#include <memory>
#include <optional>
#include <string>

namespace cvx::core {

class PrinterSetup {
public:
    PrinterSetup();

    std::string SetupString() const;
    // Applies a stored string; false (nothing changed) when it is not ours
    // or malformed.
    bool SetSetupString(const std::string& text);

    // The platform's page-setup dialog, through the modal seam; true when
    // confirmed.
    bool ShowPageSetupDialog();

    bool Landscape() const;
    // Page size in 1/72 inch, in the chosen orientation.
    int64_t Width() const;
    int64_t Height() const;

    QPrinter& Printer() { return *printer_; }

    static constexpr const char* kHeader = "CVXPAGESETUP 1";

private:
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace cvx::core
