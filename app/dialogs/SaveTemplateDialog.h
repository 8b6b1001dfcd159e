#pragma once
// Writes a blank measurement data file (a template) for a chart kind the
// user picks: the header carries the current printer description and date,
// and every record the unmeasured value L 100, a 0, b 0. The file is named
// by the caller and goes into the wizard's measurement-file folder.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "DataFileHost.h"
#include "DialogFrame.h"
#include "Framework.h"
#include "LabColor.h"

namespace cvx::dialogs {

// One row of the chart-kind popup.
struct TemplateRow {
    cvx::fw::Text text;      // shown with its parentheses removed
    int64_t templateNumber;  // the chart kind
    int64_t records;         // record lines of the file
};
std::span<const TemplateRow> TemplateRows();

}  // namespace cvx::dialogs

class SaveTemplateDialog : public cvx::dialogs::DialogFrame {
public:
    // `fileName` is a bare name with its extension; the user has agreed to
    // replace a file of that name.
    SaveTemplateDialog(const std::string& fileName, cvx::datafiles::DataFileApplication& app);

    CVX_CONTROL(Canvas, AlertCanvas)
    CVX_CONTROL(Label, AlertText)
    CVX_CONTROL(PopupMenu, TemplatePopup)
    CVX_CONTROL(PushButton, OKButton)
    CVX_CONTROL(PushButton, CancelButton)

    void OKButton_Action();
    void CancelButton_Action();
    void Event_Open() override;

    // Writes the template for the selected row: 0, or -2 when the file
    // cannot be written (an older file of that name is then left as it was).
    int64_t DoSaveTemplate();

    bool fCancelled = false;
    std::string fFileName;
    std::vector<cvx::datafiles::LabColor> fZeroedLabArray;

    static const cvx::fw::WindowDesign& Design();
    static std::span<const cvx::fw::ControlDesign> ControlDesigns();

private:
    cvx::datafiles::DataFileApplication& fApp;
};
